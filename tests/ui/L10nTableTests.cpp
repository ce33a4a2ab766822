#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "core/ConstPlayerPrefsKeys.h"
#include "ui/L10n.h"

namespace {

using L10n = UILocalisedText::L10n;

std::string ShippedTableText() {
    std::ifstream file(std::string(QUILLO_SOURCE_DIR) + "/assets/l10n.json", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::unique_ptr<L10n> ShippedTable() {
    std::string error;
    auto table = L10n::Parse(ShippedTableText(), error);
    EXPECT_NE(table, nullptr) << error;
    return table;
}

TEST(L10nTable, HasTheSixLanguagesInTheOrderTheMenuStepsThrough) {
    auto table = ShippedTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->languages, std::vector<std::string>(ConstPlayerPrefsKeys::Languages.begin(),
                                                         ConstPlayerPrefsKeys::Languages.end()));
}

TEST(L10nTable, EveryKeyIsUniqueAndHasATextInEveryLanguage) {
    auto table = ShippedTable();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->keys.has_value());
    ASSERT_EQ(table->keys->size(), table->translations.size());
    std::set<std::string> seen;
    for (std::size_t i = 0; i < table->keys->size(); ++i) {
        const std::string& key = (*table->keys)[i];
        // A second row of the same key would never be shown.
        EXPECT_TRUE(seen.insert(key).second) << "repeated key " << key;
        const auto& texts = table->translations[i].texts;
        ASSERT_EQ(texts.size(), table->languages.size()) << key;
        for (std::size_t j = 0; j < texts.size(); ++j)
            EXPECT_FALSE(texts[j].empty()) << key << " has no " << table->languages[j] << " text";
    }
}

}  // namespace
