// The settings store: defaults, slots, the three independent tables and a full table.
#include <gtest/gtest.h>

#include <functional>

#include "core/ConstPlayerPrefsKeys.h"
#include "core/GameConfigRepo.h"
#include "engine/Log.h"
#include "persistence/Prefs.h"
#include "persistence/SaveDecoder.h"
#include "persistence/SaveEncoder.h"
#include "persistence/nrbf/FormatError.h"

TEST(Prefs, ANewStoreHasTheSwitchesOnAndEnglish) {
    Prefs prefs;
    EXPECT_TRUE(prefs.GetBool("MusicOnOff"));
    EXPECT_TRUE(prefs.GetBool("SoundOnOff"));
    EXPECT_TRUE(prefs.GetBool("NotificationOnOff"));
    EXPECT_EQ(prefs.GetString("LanguageValue"), "EN");
    // The defaults are ordinary entries: they take the first three slots of the bool table in this
    // order, and slot 3 is the first one free for a new key.
    EXPECT_EQ(prefs.boolKeys[0], "MusicOnOff");
    EXPECT_EQ(prefs.boolKeys[1], "SoundOnOff");
    EXPECT_EQ(prefs.boolKeys[2], "NotificationOnOff");
    EXPECT_FALSE(prefs.boolKeys[3].has_value());
    EXPECT_FALSE(prefs.HasInt(GameConfigRepo::MiniGAME_remainingScoresLocalSave));
    // An absent int reads as 0. The slot check after it shows that reading does not add the key to
    // the table.
    EXPECT_EQ(prefs.GetInt(GameConfigRepo::MiniGAME_remainingScoresLocalSave), 0);
    EXPECT_FALSE(prefs.intKeys[0].has_value());
}

TEST(Prefs, AnExistingKeyKeepsItsSlotAndANewKeyTakesTheNextOne) {
    Prefs prefs;
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    // The key is looked up before a free slot is taken, so this overwrites the 1 in slot 0 and
    // leaves slot 2 empty.
    prefs.SetInt("a", 3);
    EXPECT_EQ(prefs.intKeys[0], "a");
    EXPECT_EQ(prefs.intValues[0], 3);
    EXPECT_EQ(prefs.intKeys[1], "b");
    EXPECT_FALSE(prefs.intKeys[2].has_value());
    EXPECT_EQ(prefs.GetInt("a"), 3);
    // The defaults follow the same rule: the switch changes its value in slot 1 and is not added
    // again behind the others.
    prefs.SetBool("SoundOnOff", false);
    EXPECT_EQ(prefs.boolKeys[1], "SoundOnOff");
    EXPECT_FALSE(prefs.GetBool("SoundOnOff"));
    prefs.SetString("LanguageValue", "PL");
    EXPECT_EQ(prefs.GetString("LanguageValue"), "PL");
    EXPECT_FALSE(prefs.stringKeys[1].has_value());
}

TEST(Prefs, TheThreeTablesAreIndependentAndKeysAreExact) {
    Prefs prefs;
    prefs.SetInt("shared", 5);
    EXPECT_FALSE(prefs.HasBool("shared"));
    EXPECT_FALSE(prefs.HasString("shared"));
    EXPECT_EQ(prefs.GetString("shared"), "");
    // The same name now stands in two tables, and the int stored under it must still be 5.
    prefs.SetString("shared", "text");
    EXPECT_EQ(prefs.GetInt("shared"), 5);
    // Keys are compared with case, so "Shared" is a different key, and so is the lower-case
    // spelling of the default language key.
    EXPECT_FALSE(prefs.HasInt("Shared"));
    EXPECT_FALSE(prefs.HasString("languagevalue"));
}

TEST(Prefs, ReadingAnAbsentBoolIsALoggedErrorThatAnswersFalse) {
    // The capture has to exist before the read, because it is what collects the error line checked
    // below.
    engine::LogCapture log;
    Prefs prefs;
    EXPECT_FALSE(prefs.GetBool("Vibration"));
    // False is also a valid stored value, so this one line is all that tells a missing key from a
    // switch that is off.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "[Prefs] No bool value for: Vibration");
    EXPECT_EQ(log.Lines()[0].level, engine::Log::Level::Error);
}

TEST(Prefs, AFullTableKeepsItsKeysAndRefusesANewOne) {
    engine::LogCapture log;
    Prefs prefs;
    // Keys key0 to key99 take all 100 slots of the int table. The empty log afterwards shows that
    // the last of them still fitted.
    for (int i = 0; i < 100; ++i)
        prefs.SetInt("key" + std::to_string(i), i);
    EXPECT_TRUE(log.Lines().empty());
    // Comparing against a copy of the whole store shows that the refused key changed nothing,
    // neither an existing entry nor another table.
    const Prefs full = prefs;
    prefs.SetInt("one too many", 7);
    EXPECT_EQ(prefs, full);
    EXPECT_FALSE(prefs.HasInt("one too many"));
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"[Prefs] No free slot for: one too many"});
    prefs.SetInt("key42", -1);  // the keys it has still change
    EXPECT_EQ(prefs.GetInt("key42"), -1);
}

TEST(Prefs, AStoreReadBackKeepsItsSlotOrder) {
    Prefs prefs;
    prefs.SetInt("notificationEvent:Food", 12);
    prefs.SetInt(GameConfigRepo::MiniGAME_remainingScoresLocalSave, 300);
    prefs.SetString("LanguageValue", "RU");
    GameSaveData save;
    save.playerData = std::make_shared<PlayerData>();
    // The save gets its own copy, so the local store stays as the untouched side of the comparison
    // after the round trip.
    save.prefs = std::make_shared<Prefs>(prefs);
    SaveEncoder encoder;
    EXPECT_EQ(*SaveDecoder::Decode(encoder.Encode(save)).game->prefs, prefs);
}

TEST(Prefs, AStoredTableWithAGapOrATwiceUsedKeyIsBroken) {
    // Each reason is both the label of its case and the text the error must contain. In the first,
    // slots 0 to 3 of the new int table are empty before slot 4. In the second, slot 3 is the next
    // free one, so the repeated key leaves no gap and is the only damage.
    const std::pair<const char*, std::function<void(Prefs&)>> cases[] = {
        {"a key after an empty slot", [](Prefs& p) { p.intKeys[4] = "late"; }},
        {"holds the key \"MusicOnOff\" twice", [](Prefs& p) { p.boolKeys[3] = "MusicOnOff"; }},
    };
    for (const auto& [reason, damage] : cases) {
        GameSaveData save;
        save.playerData = std::make_shared<PlayerData>();
        save.prefs = std::make_shared<Prefs>();
        // The arrays are written directly, because the setters reuse a key's slot or take the next
        // free one and so cannot produce either state.
        damage(*save.prefs);
        SaveEncoder encoder;
        try {
            SaveDecoder::Decode(encoder.Encode(save));
            // Reached only when decoding did not throw. The failure is not fatal, so the remaining
            // case still runs.
            ADD_FAILURE() << "decoded a store with " << reason;
        } catch (const nrbf::FormatError& error) {
            EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << error.what();
        }
    }
}
