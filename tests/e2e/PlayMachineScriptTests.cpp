// The game binary plays the play machine and the monetisation scripts: the last battery buys a
// mini game, the empty machine is refilled for gems, too few gems lead to the gem store where
// the test store sells gems (one purchase paid for just before the game quit is credited at the
// next start, once), and the television's advert pays a gem. The saves are checked with
// quillo-save dump; the screenshots are kept when QUILLO_KEEP_SHOTS names a folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/RunCommand.h"
#include "support/SaveJsonFixture.h"
#include "support/ScratchDir.h"
#include "support/TestClock.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr double kNoon = test::kNoon;

// One run's folder: the data directory with prepared saves, the screenshots beside it.
class ScriptRun {
public:
    explicit ScriptRun(const std::string& name) : scratch(name), dir(scratch.path()) {
        fs::create_directories(dir / "data" / ".gamefiles");
    }

    // A player with a content cat (so the room opens without the shelter), `gems` gems, the
    // language and a mini game's unpaid score, if any.
    void WriteGame(int gems, const std::string& language = "EN", int score = -1) {
        json cat = test::Pet({.species = "BlackCat",
                              .name = "Tom",
                              .born = kNoon - 2 * 86400,
                              .satedTill = kNoon + 20000,
                              .happyTill = kNoon + 20000,
                              .clearTill = kNoon + 30000,
                              .lastPoo = kNoon - 600,
                              .nextSleepCycle = kNoon + 3600});
        json save = test::GameSave({cat});
        save["playerData"]["Diamonds"] = gems;
        save["prefs"]["stringValues"][0] = language;
        if (score >= 0) {
            save["prefs"]["intKeys"][0] = "QuilloCat_reminingGoldOfMiniGame";
            save["prefs"]["intValues"][0] = score;
        }
        FromJson("game", save, "data.svgm");
    }
    void WriteMachine(int batteries) {
        FromJson("playmachine",
                 {{"BateriesAmount", batteries},
                  {"LastRecievedBateryTimestamp", kNoon},
                  {"Runner_GamesPlayed", 0},
                  {"Runner_MaxScore", 0},
                  {"Runner_ScoresEarned", 0}},
                 "pm_data.svgm");
    }
    // Plays a script of the source tree; `seconds` after noon the wall clock starts.
    CommandResult Play(const std::string& script, int seconds = 0) {
        return RunCommand("cd " + dir.string() + " && " + BuiltProgram("quillo") +
                          " --headless --seed 3 --now " +
                          std::to_string(std::int64_t(kNoon) + seconds) +
                          " --size 880x400 --data-dir " + (dir / "data").string() + " --script " +
                          std::string(QUILLO_SOURCE_DIR) + "/tests/" + script);
    }
    // What the last run logged.
    std::string Log() { return GameLog((dir / "data").string()); }
    json Dump(const std::string& file) {
        CommandResult dump = RunCommand(BuiltProgram("quillo-save") + " dump " +
                                        (dir / "data" / ".gamefiles" / file).string());
        json saved = json::parse(dump.output, nullptr, false);
        EXPECT_FALSE(saved.is_discarded()) << dump.output;
        return saved;
    }
    int Gems() { return Dump("data.svgm")["playerData"]["Diamonds"].get<int>(); }
    void ExpectShots(const std::vector<std::string>& shots) {
        const char* keep = std::getenv("QUILLO_KEEP_SHOTS");
        for (const std::string& shot : shots) {
            EXPECT_TRUE(fs::exists(dir / shot)) << shot;
            if (keep && fs::exists(dir / shot))
                fs::copy_file(dir / shot, fs::path(keep) / shot,
                              fs::copy_options::overwrite_existing);
        }
    }

    const test::ScratchDir scratch;
    const fs::path dir;

private:
    void FromJson(const std::string& kind, const json& record, const std::string& file) {
        const fs::path in = dir / (file + ".json");
        std::ofstream(in) << record.dump();
        ASSERT_EQ(RunCommand(BuiltProgram("quillo-save") + " from-json " + kind + " " +
                             in.string() + " " + (dir / "data" / ".gamefiles" / file).string())
                      .exitCode,
                  0);
    }
};

TEST(PlayMachineScriptTest, TheLastBatteryBuysAGameAndTheEmptyMachineIsRefilledForGems) {
    ScriptRun run("playmachine-script");
    run.WriteGame(20, "EN", 57);
    run.WriteMachine(1);
    CommandResult first = run.Play("playmachine/scripts/play-one-game.txt");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(run.Log().find("[I] Match3MiniGame"), std::string::npos) << "the game started";
    json machine = run.Dump("pm_data.svgm");
    EXPECT_EQ(machine["BateriesAmount"], 0) << "spent before the mini game's scene";
    EXPECT_EQ(machine["Runner_GamesPlayed"], 1);
    EXPECT_EQ(machine["Runner_ScoresEarned"], 57);
    EXPECT_EQ(run.Dump("data.svgm")["playerData"]["Gold"], 1000 + 57) << "the score paid out";

    CommandResult second = run.Play("playmachine/scripts/refill.txt", 60);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(run.Dump("pm_data.svgm")["BateriesAmount"], 10);
    EXPECT_EQ(run.Gems(), 20 - 10);
    run.ExpectShots({"pm-1-room.png", "pm-2-view.png", "pm-3-choose.png", "pm-4-match3.png",
                     "pm-5-empty.png", "pm-6-empty-view.png", "pm-7-refill.png", "pm-8-full.png"});
}

TEST(GemStoreScriptTest, TooFewGemsLeadToTheStoreAndAPurchaseCutOffByAQuitIsCreditedOnce) {
    ScriptRun run("gemstore-script");
    run.WriteGame(5, "DE");
    run.WriteMachine(0);
    CommandResult first = run.Play("monetisation/scripts/gem-store.txt");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(run.Log().find("ProcessPurchase: PASS. Product: 'gems10'"), std::string::npos);
    EXPECT_EQ(run.Log().find("ProcessPurchase: PASS. Product: 'gems25'"), std::string::npos)
        << "the game quit before the store's answer";
    EXPECT_EQ(run.Gems(), 5 + 10);
    EXPECT_EQ(run.Dump("pm_data.svgm")["BateriesAmount"], 0) << "no refill without the gems";

    CommandResult second = run.Play("monetisation/scripts/quit-at-once.txt", 60);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(run.Log().find("ProcessPurchase: PASS. Product: 'gems25'"), std::string::npos);
    EXPECT_EQ(run.Gems(), 5 + 10 + 25);
    CommandResult third = run.Play("monetisation/scripts/quit-at-once.txt", 120);
    ASSERT_EQ(third.exitCode, 0) << third.output;
    EXPECT_EQ(run.Gems(), 5 + 10 + 25) << "credited once";
    run.ExpectShots({"store-1-not-enough.png", "store-2-test-store.png", "store-3-bought.png"});
}

TEST(AdvertScriptTest, TheTelevisionsAdvertWatchedToTheEndPaysOneGem) {
    ScriptRun run("advert-script");
    run.WriteGame(50, "UA");
    run.WriteMachine(10);
    CommandResult played = run.Play("monetisation/scripts/tv-advert.txt");
    ASSERT_EQ(played.exitCode, 0) << played.output;
    EXPECT_NE(run.Log().find("RewardComplete"), std::string::npos);
    EXPECT_EQ(run.Gems(), 51);
    run.ExpectShots({"tv-1-off.png", "tv-2-on.png", "tv-3-offer.png", "tv-4-advert.png",
                     "tv-5-reward.png", "tv-6-collected.png"});
}

}  // namespace
