/*
 * Exercises the translation lookup through its static Get, by writing small JSON tables into a
 * temporary assets folder and reading back both the text and the log. The first lookup that reads
 * a good table keeps it in static state, so a case that needs another table has to call Reset. The
 * fixture's assets member does this before and after each test. A failed lookup gives an empty
 * optional whatever went wrong, so the tests tell the causes apart by the log lines.
 */
#include <gtest/gtest.h>

#include <string>

#include "TempAssets.h"
#include "engine/Log.h"
#include "ui/L10n.h"

namespace {

using L10n = UILocalisedText::L10n;

// The second row is short on purpose: two texts for six languages, so DE and the columns after it
// have nothing for menu.music. The first key comes again as the third, with a row that a lookup
// must not reach.
const char* const kSixLanguages = R"({
  "keys": ["menu.sound", "menu.music", "menu.sound"],
  "languages": ["EN", "ES", "DE", "UA", "RU", "PL"],
  "translations": [
    {"texts": ["Sound", "Sonido", "Sound", "Звуки", "Звуки", "Dźwięki"]},
    {"texts": ["Music", "Música"]},
    {"texts": ["Second row", "Segunda fila", "x", "x", "x", "x"]}
  ],
  "comment": "members the table does not know are ignored"
})";

class L10nTest : public ::testing::Test {
protected:
    void WriteTable(const std::string& text) { assets.WriteTable(text); }

    // Declared before log, so the capture starts once the folder is in place and ends before the
    // table is forgotten.
    TempAssets assets;
    engine::LogCapture log;
};

TEST_F(L10nTest, EachLanguageReadsItsOwnColumn) {
    WriteTable(kSixLanguages);
    const std::pair<const char*, const char*> cases[] = {
        {"EN", "Sound"}, {"ES", "Sonido"}, {"UA", "Звуки"}, {"PL", "Dźwięki"}};
    for (auto [lang, expected] : cases)
        EXPECT_EQ(L10n::Get("menu.sound", lang), expected) << lang;
}

TEST_F(L10nTest, ARepeatedKeyUsesItsFirstRow) {
    WriteTable(kSixLanguages);
    EXPECT_EQ(L10n::Get("menu.sound", "ES"), "Sonido");
}

TEST_F(L10nTest, TheTableIsReadAndLoggedOnceForAllLookups) {
    WriteTable(kSixLanguages);
    L10n::Get("menu.sound", "EN");
    L10n::Get("menu.music", "ES");
    L10n::Get("menu.sound", "PL");
    EXPECT_EQ(log.Count(std::string("L10N = ") + kSixLanguages), 1);
    // The short row is named once, with its key, when the table is read.
    EXPECT_EQ(log.Count("l10n: the row menu.music has 2 texts for 6 languages"), 1);
    // Two lines in all, the table and its short row: the three lookups found their texts and added
    // nothing.
    EXPECT_EQ(log.Lines().size(), 2u);
    // The held table outlives the file: a scene change or a deleted asset does not reload it.
    WriteTable("{}");
    // WriteTable also clears the resource cache, so a second read would find the empty table.
    // Music can come only from the one held.
    EXPECT_EQ(L10n::Get("menu.music", "EN"), "Music");
}

TEST_F(L10nTest, MissingKeysAndTextsAreReportedAndGiveNothing) {
    WriteTable(kSixLanguages);
    ASSERT_TRUE(L10n::Get("menu.sound", "EN"));  // the load and its log line come first
    struct Case {
        const char* key;
        const char* lang;
        std::string line;
    };
    // The line for a missed value ends in a newline and the one for a missed key does not. The
    // comparison below is exact, so the difference counts.
    const Case cases[] = {
        {"menu.nothing", "EN", "Key missed menu.nothing"},
        {"menu.sound", "FR", "Value missed menu.sound\n"},  // language not in the table
        {"menu.sound", "en", "Value missed menu.sound\n"},  // codes are case-sensitive
        {"menu.music", "DE", "Value missed menu.music\n"},  // row too short for the column
    };
    for (const Case& c : cases) {
        log.Clear();
        EXPECT_FALSE(L10n::Get(c.key, c.lang).has_value()) << c.key << " " << c.lang;
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, engine::Log::Level::Error);
        EXPECT_EQ(log.Lines()[0].text, c.line);
    }
}

TEST_F(L10nTest, ATableWithoutKeysOrRowsFindsNothing) {
    // Each of these texts parses. Without usable keys the key is missed; with the key there but no
    // rows, or no languages to pick a column by, the value is.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"languages": ["EN"], "translations": []})", "Key missed menu.sound"},
        {R"({"keys": null, "languages": ["EN"]})", "Key missed menu.sound"},
        {R"({"keys": ["menu.sound"], "languages": ["EN"]})", "Value missed menu.sound\n"},
        {R"({"keys": ["menu.sound"], "translations": [{"texts": ["Sound"]}]})",
         "Value missed menu.sound\n"},
    };
    for (auto [table, line] : cases) {
        L10n::Reset();
        WriteTable(table);
        log.Clear();
        EXPECT_FALSE(L10n::Get("menu.sound", "EN").has_value()) << table;
        // Contains and not an exact match, because the lookup that loads a table also logs its
        // text.
        EXPECT_TRUE(log.Contains(line)) << table;
    }
}

TEST_F(L10nTest, AMissingAssetIsReportedAndTriedAgainAtTheNextLookup) {
    EXPECT_FALSE(L10n::Get("menu.sound", "EN").has_value());
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().back().text, "NO FILE: l10n");
    EXPECT_EQ(log.Lines().back().level, engine::Log::Level::Error);
    // The holder stays null after a failed load, which is how the next lookup knows that it has to
    // try again.
    EXPECT_EQ(L10n::instance, nullptr);

    WriteTable(kSixLanguages);
    EXPECT_EQ(L10n::Get("menu.sound", "DE"), "Sound");
}

TEST_F(L10nTest, ATextThatIsNotATableIsReportedWithTheParserReasonAndTriedAgain) {
    const char* const broken[] = {
        R"({"keys": ["menu.sound")",                             // cut short
        R"(["menu.sound"])",                                     // not an object
        R"({"keys": "menu.sound"})",                             // keys not an array
        R"({"keys": ["a"], "translations": [{"texts": [1]}]})",  // a text that is not a string
        "",
    };
    for (const char* text : broken) {
        L10n::Reset();
        WriteTable(text);
        log.Clear();
        EXPECT_FALSE(L10n::Get("menu.sound", "EN").has_value()) << text;
        ASSERT_EQ(log.Lines().size(), 2u) << text;
        EXPECT_EQ(log.Lines()[0].text, std::string("L10N = ") + text);
        // The error repeats the text and goes on with the parser's own words. Those are not pinned
        // down; the size check only asks that something follows the prefix.
        const std::string prefix = std::string("NULL. l10n:") + text + "\n";
        EXPECT_EQ(log.Lines()[1].level, engine::Log::Level::Error);
        EXPECT_EQ(log.Lines()[1].text.rfind(prefix, 0), 0u) << log.Lines()[1].text;
        EXPECT_GT(log.Lines()[1].text.size(), prefix.size()) << "the parser's reason is missing";
        EXPECT_EQ(L10n::instance, nullptr);
    }
    // No Reset here: the last broken text left nothing held, so a plain lookup has to read the
    // good table.
    WriteTable(kSixLanguages);
    EXPECT_EQ(L10n::Get("menu.sound", "RU"), "Звуки");
}

}  // namespace
