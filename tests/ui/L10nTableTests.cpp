/*
 * Checks the shipped translation table, both in itself and against the game's source code. Each
 * test parses assets/l10n.json anew; the first two look at its languages, keys and texts, and the
 * last one searches the sources for strings shaped like keys and looks them up. Both the table and
 * the sources are found through QUILLO_SOURCE_DIR, so the source tree must be present when the
 * tests run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/ConstPlayerPrefsKeys.h"
#include "ui/L10n.h"

namespace {

using L10n = UILocalisedText::L10n;

std::string ShippedTableText() {
    // A file that can't be opened raises no error at this point; the text is just empty.
    std::ifstream file(std::string(QUILLO_SOURCE_DIR) + "/assets/l10n.json", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::unique_ptr<L10n> ShippedTable() {
    std::string error;
    auto table = L10n::Parse(ShippedTableText(), error);
    // ASSERT_NE can't be used in a function that returns a value, so the failure is only recorded
    // and each caller checks for null again.
    EXPECT_NE(table, nullptr) << error;
    return table;
}

TEST(L10nTable, HasTheSixLanguagesInTheOrderTheMenuStepsThrough) {
    auto table = ShippedTable();
    ASSERT_NE(table, nullptr);
    // Comparing vectors checks the order as well as the contents.
    EXPECT_EQ(table->languages, std::vector<std::string>(ConstPlayerPrefsKeys::Languages.begin(),
                                                         ConstPlayerPrefsKeys::Languages.end()));
}

TEST(L10nTable, EveryKeyIsUniqueAndHasATextInEveryLanguage) {
    auto table = ShippedTable();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->keys.has_value());
    // Row i of the translations belongs to key i, so the sizes must agree before the loop indexes
    // both.
    ASSERT_EQ(table->keys->size(), table->translations.size());
    std::set<std::string> seen;
    for (std::size_t i = 0; i < table->keys->size(); ++i) {
        const std::string& key = (*table->keys)[i];
        // A second row of the same key would never be shown.
        EXPECT_TRUE(seen.insert(key).second) << "repeated key " << key;
        const auto& texts = table->translations[i].texts;
        // Stops the test here, as the inner loop uses one index for texts and languages.
        ASSERT_EQ(texts.size(), table->languages.size()) << key;
        for (std::size_t j = 0; j < texts.size(); ++j)
            EXPECT_FALSE(texts[j].empty()) << key << " has no " << table->languages[j] << " text";
    }
}

// Every string in the game's code shaped like a key of the table ("menu.sound": words joined by
// dots, starting with one of the table's first words), with the file it is in.
std::vector<std::pair<std::string, std::string>> KeysInTheGamesCode(
    const std::set<std::string>& prefixes) {
    namespace fs = std::filesystem;
    // The quotes are part of the pattern, so the whole literal must have the shape. "menu.sound"
    // splits into "menu" and ".sound"; "menu" alone does not match.
    static const std::regex literal(R"re("([a-z][A-Za-z0-9]*)((?:\.[A-Za-z0-9]+)+)")re");
    std::vector<std::pair<std::string, std::string>> found;
    for (const auto& entry :
         fs::recursive_directory_iterator(std::string(QUILLO_SOURCE_DIR) + "/src")) {
        const std::string path = entry.path().string();
        if (!entry.is_regular_file()) continue;
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
        std::ifstream file(path);
        std::string code((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // The default-made `end` marks the end of the matches. File names such as "a.png" have the
        // shape too and are dropped unless their first word also starts a key.
        for (std::sregex_iterator m(code.begin(), code.end(), literal), end; m != end; ++m)
            if (prefixes.count((*m)[1])) found.emplace_back((*m)[1].str() + (*m)[2].str(), path);
    }
    return found;
}

TEST(L10nTable, EveryKeyWrittenInTheGamesCodeIsInTheTable) {
    auto table = ShippedTable();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->keys.has_value());
    std::set<std::string> keys(table->keys->begin(), table->keys->end());
    std::set<std::string> prefixes;
    // "menu.sound" gives "menu"; a key without a dot gives the whole key.
    for (const std::string& key : keys)
        prefixes.insert(key.substr(0, key.find('.')));
    auto found = KeysInTheGamesCode(prefixes);
    // With nothing found, the loop below would pass without checking a single key.
    EXPECT_FALSE(found.empty()) << "the room's labels name their keys in the code";
    for (const auto& [key, file] : found)
        EXPECT_TRUE(keys.count(key)) << key << " (" << file << ") is not in l10n.json";
}

}  // namespace
