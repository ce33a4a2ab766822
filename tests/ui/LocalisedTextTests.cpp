/*
 * Checks the component that keeps a label's text in the player's language, on labels made in a
 * scene. A label takes its first text as it wakes, from the stored language and the table, and
 * later follows the static OnLanguageChange event. The language therefore has to be stored before
 * the label is made, and the scene has to be unloaded afterwards so that no label stays
 * subscribed.
 */
#include <gtest/gtest.h>

#include <string>

#include "TempAssets.h"
#include "UiTestControls.h"
#include "core/ConstPlayerPrefsKeys.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "persistence/Save.h"
#include "support/TempDataDir.h"
#include "ui/UILocalisedText.h"
#include "ui/UIMenuView.h"

namespace {

// Both rows are full, so a label that keeps its text does so because of the key or the language
// and not because of a gap in the table.
const char* const kTable = R"({
  "keys": ["menu.sound", "menu.music"],
  "languages": ["EN", "ES", "DE", "UA", "RU", "PL"],
  "translations": [
    {"texts": ["Sound", "Sonido", "Sound", "Звуки", "Звуки", "Dźwięki"]},
    {"texts": ["Music", "Música", "Musik", "Музика", "Музыка", "Muzyka"]}
  ]
})";

class LocalisedTextTest : public ::testing::Test {
protected:
    void SetUp() override { assets.WriteTable(kTable); }
    // The event is static and outlives the scene. Unloading takes the labels' subscriptions back,
    // so the counts of the next test start from zero.
    void TearDown() override { scene.Unload(); }

    // A label as the scene authors it: a text with its key.
    engine::ui::Text* MakeLabel(const std::string& name, const std::string& key,
                                const std::string& authored = "authored") {
        // Holds back the waking of the components until the object is complete. The key is set
        // after AddComponent returns, so without the scope the component would wake with an empty
        // key.
        engine::BuildScope build(scene);
        engine::GameObject* object = scene.CreateGameObject(name);
        auto* label = AddText(object, authored);
        object->AddComponent<UILocalisedText>()->localisationKey = key;
        return label;
    }

    // Members are destroyed in reverse order, so the scene goes before the table and the settings
    // that its labels read.
    test::TempDataDir settings;
    TempAssets assets;
    engine::LogCapture log;
    engine::Scene scene{"Labels"};
};

TEST_F(LocalisedTextTest, ALabelShowsTheTextOfTheStoredLanguage) {
    Save::Prefs()->SetString(ConstPlayerPrefsKeys::LanguageValue, "ES");
    EXPECT_EQ(MakeLabel("Sound", "menu.sound")->text, "Sonido");
}

TEST_F(LocalisedTextTest, AnEmptyStoredLanguageBecomesEnglishBeforeTheFirstLabel) {
    Save::Prefs()->SetString(ConstPlayerPrefsKeys::LanguageValue, "");
    EXPECT_EQ(MakeLabel("Music", "menu.music")->text, "Music");
    // The replacement is written back to the settings, not just used for this one label.
    EXPECT_EQ(Save::Prefs()->GetString(ConstPlayerPrefsKeys::LanguageValue), "EN");
}

TEST_F(LocalisedTextTest, TheFirstLabelLoadsTheTableOnceForAll) {
    MakeLabel("Sound", "menu.sound");
    MakeLabel("Music", "menu.music");
    int loads = 0;
    // rfind from position 0 can match only at the start of the line, which makes it a prefix test;
    // the bool then adds 0 or 1.
    for (const auto& line : log.Lines())
        loads += line.text.rfind("L10N = ", 0) == 0;
    EXPECT_EQ(loads, 1);
}

TEST_F(LocalisedTextTest, EveryLabelFollowsALanguageChange) {
    engine::ui::Text* sound = MakeLabel("Sound", "menu.sound");
    engine::ui::Text* music = MakeLabel("Music", "menu.music");
    // The event carries the code itself. The stored language is not changed here, so the labels
    // have to take it from the argument.
    UIMenuView::OnLanguageChange.Invoke("UA");
    EXPECT_EQ(sound->text, "Звуки");
    EXPECT_EQ(music->text, "Музика");
}

TEST_F(LocalisedTextTest, AnUnknownLanguageLeavesEveryLabelAndReportsEach) {
    engine::ui::Text* sound = MakeLabel("Sound", "menu.sound");
    engine::ui::Text* music = MakeLabel("Music", "menu.music");
    // Cleared once both labels are made, since loading the table writes to the log too.
    log.Clear();
    UIMenuView::OnLanguageChange.Invoke("FR");
    EXPECT_EQ(sound->text, "Sound");
    EXPECT_EQ(music->text, "Music");
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{"Value missed menu.sound\n", "Value missed menu.music\n"}));
}

TEST_F(LocalisedTextTest, ALabelWithoutAKeyKeepsItsTextIsReportedAndStillListens) {
    engine::ui::Text* label = MakeLabel("Caption", "", "Hello");
    EXPECT_EQ(label->text, "Hello");
    EXPECT_TRUE(log.Contains("Caption localisationKey missed"));
    EXPECT_EQ(log.Lines().back().level, engine::Log::Level::Warning);
    EXPECT_EQ(UIMenuView::OnLanguageChange.Count(), 1u);
}

TEST_F(LocalisedTextTest, ABrokenOrMissingTableLeavesTheAuthoredTexts) {
    // The empty string stands for no file at all: it leads to RemoveTable, since writing it would
    // leave an empty file to be read.
    for (const char* table : {"{ not json", ""}) {
        UILocalisedText::L10n::Reset();
        if (*table)
            assets.WriteTable(table);
        else
            assets.RemoveTable();
        log.Clear();
        // The second pass adds another label of the same name beside the first, so the check uses
        // the returned pointer and not a search by name.
        engine::ui::Text* label = MakeLabel("Sound", "menu.sound", "Sound (authored)");
        EXPECT_EQ(label->text, "Sound (authored)") << table;
        EXPECT_EQ(log.Lines().back().level, engine::Log::Level::Error);
    }
}

TEST_F(LocalisedTextTest, ADestroyedLabelNoLongerListens) {
    MakeLabel("Sound", "menu.sound");
    // Counted before the unload as well, so that the 0 afterwards shows a removal and not a label
    // that never listened.
    EXPECT_EQ(UIMenuView::OnLanguageChange.Count(), 1u);
    scene.Unload();
    EXPECT_EQ(UIMenuView::OnLanguageChange.Count(), 0u);
}

}  // namespace
