/*
 * Checks the texts that depend on a number, using the translation table of the source tree and not
 * one made for the test. The plural rule is tested alone, from a language code and a count. The
 * pet's age and the counted rows go through the table that the fixture puts in place and the
 * language stored in the settings. The last test holds the table against the pet asset folders and
 * the language list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "core/ConstPlayerPrefsKeys.h"
#include "persistence/Save.h"
#include "support/TempDataDir.h"
#include "ui/L10n.h"
#include "ui/L10nTexts.h"
#include "views/UIPetBookView.h"

namespace {

using L10n = UILocalisedText::L10n;
using Form = L10nTexts::PluralForm;
namespace fs = std::filesystem;

// Binary mode keeps the bytes as the file has them. A file that cannot be opened gives an empty
// text here, not an error.
std::string ShippedTableText() {
    std::ifstream file(std::string(QUILLO_SOURCE_DIR) + "/assets/l10n.json", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The shipped translation table held, in a new player's settings.
class L10nTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // Placed straight into the static holder, so the lookups find a table held and do not load
        // one from the assets path.
        L10n::instance = L10n::Parse(ShippedTableText(), error);
        // A fatal failure in SetUp keeps the test body from running, and the last test
        // dereferences the instance without a check.
        ASSERT_NE(L10n::instance, nullptr) << error;
    }
    void TearDown() override { L10n::Reset(); }
    void Speak(const std::string& lang) {
        Save::Prefs()->SetString(ConstPlayerPrefsKeys::LanguageValue, lang);
    }
    test::TempDataDir settings;
};

TEST(L10nTextsPlural, EachLanguageCountsInItsOwnForms) {
    struct Case {
        const char* lang;
        long count;
        Form form;
    };
    // In the Slavic rows the last digit decides, except for 11 to 14: Russian 24 is Few, but 12
    // and 14 are Many. Polish keeps One for 1 itself, so 21 is One in Russian and Many in Polish,
    // while 22 is Few in Polish too.
    const std::vector<Case> cases = {
        {"EN", 1, Form::One},   {"EN", 2, Form::Many},   {"EN", 0, Form::Many},
        {"ES", 1, Form::One},   {"DE", 21, Form::Many},  {"RU", 1, Form::One},
        {"RU", 21, Form::One},  {"RU", 101, Form::One},  {"RU", 11, Form::Many},
        {"RU", 2, Form::Few},   {"RU", 24, Form::Few},   {"RU", 12, Form::Many},
        {"RU", 14, Form::Many}, {"RU", 5, Form::Many},   {"RU", 0, Form::Many},
        {"UA", 22, Form::Few},  {"UA", 111, Form::Many}, {"PL", 1, Form::One},
        {"PL", 21, Form::Many}, {"PL", 22, Form::Few},   {"PL", 12, Form::Many},
        {"PL", 5, Form::Many},  {"PL", 104, Form::Few},  {"PL", 0, Form::Many},
    };
    for (const Case& c : cases)
        EXPECT_EQ(L10nTexts::FormFor(c.lang, c.count), c.form) << c.lang << " " << c.count;
}

TEST_F(L10nTextsTest, ThePetsAgeReadsInThePlayersLanguage) {
    constexpr double kMinute = 60, kHour = 3600, kDay = 86400;
    struct Case {
        const char* lang;
        double age;
        const char* text;
    };
    // Ages are in seconds: 2 * 3600 + 5 * 60 = 7500 reads as 2 H. 5 Min. Each unit picks its form
    // from its own number, so 21 days and 5 hours in Russian take the One form for the days and
    // the Many form for the hours.
    const std::vector<Case> cases = {
        {"EN", kDay + kHour, "1 Days, 1 Hours"},  // as the game always said it
        {"EN", kMinute, "1 Minutes"},
        {"EN", 2 * kHour + 5 * kMinute, "2 H. 5 Min"},
        {"ES", kDay + 2 * kHour, "1 día, 2 horas"},
        {"DE", 3 * kDay + kHour, "3 Tage, 1 Stunde"},
        {"DE", 2 * kHour + 5 * kMinute, "2 Std. 5 Min."},
        {"RU", kDay + 2 * kHour, "1 день, 2 часа"},
        {"RU", 21 * kDay + 5 * kHour, "21 день, 5 часов"},
        {"RU", 11 * kMinute, "11 минут"},
        {"UA", 3 * kDay + 21 * kHour, "3 дні, 21 година"},
        {"UA", 22 * kMinute, "22 хвилини"},
        {"PL", 22 * kMinute, "22 minuty"},
        {"PL", 25 * kMinute, "25 minut"},
        {"PL", kDay + 12 * kHour, "1 dzień, 12 godzin"},
    };
    for (const Case& c : cases) {
        Speak(c.lang);
        EXPECT_EQ(UIPetBookView::AgeText(c.age), c.text) << c.lang << " " << c.age;
    }
}

// Each species has its breed's row, and each counted row gives every form its number.
TEST_F(L10nTextsTest, TheTableHasEveryBreedAndCountedFormsThatShowTheirNumber) {
    // Each file name without its extension counts as a species, so a file of another kind in these
    // folders would be asked for a breed row as well.
    std::vector<std::string> species;
    for (const char* folder : {"Cats", "Dogs"})
        for (const auto& entry :
             fs::directory_iterator(std::string(QUILLO_SOURCE_DIR) + "/assets/Pets/" + folder))
            species.push_back(entry.path().stem().string());
    // Adding or removing a species means changing this number. It also keeps the loop below from
    // passing over an empty list.
    ASSERT_EQ(species.size(), 6u);
    const std::vector<std::string>& keys = *L10n::instance->keys;
    for (const std::string& name : species)
        EXPECT_NE(std::find(keys.begin(), keys.end(), "breed." + name), keys.end()) << name;
    for (const char* key : {"pet.age.days", "pet.age.hours", "pet.age.minutes"})
        for (const std::string& lang : ConstPlayerPrefsKeys::Languages) {
            std::string forms = L10n::instance->GetTranslations(key, lang).value_or("");
            // Forms are separated by '|', so a text has one form more than it has bars: "a|b|c"
            // has two bars and counts 3.
            std::size_t count = 1, at = 0;
            // Stepping past the bar just found is what ends the loop; without it find would return
            // the same place again.
            while ((at = forms.find('|', at)) != std::string::npos)
                ++count, ++at;
            EXPECT_LE(count, 3u) << key << " " << lang;
            Speak(lang);
            // The counts reach all three forms: in Polish 1 is One, 22 is Few and 5 is Many. A
            // form with no place for its number fails here.
            for (long n : {1L, 2L, 5L, 22L})
                EXPECT_NE(L10nTexts::Counted(key, n, "").find(std::to_string(n)), std::string::npos)
                    << key << " " << lang << " " << n;
        }
}

}  // namespace
