// The game binary plays the runner from a saved game with one pet: the player starts it from
// the room's play machine, holds the screen so the pet jumps (over at least one obstacle),
// pauses and resumes, lets go until three obstacles have hit it, and goes back to the room,
// where the score is paid in gold. The screenshots are kept when QUILLO_KEEP_SHOTS names a
// folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "core/GameConfigRepo.h"
#include "support/RunCommand.h"
#include "support/SaveJsonFixture.h"
#include "support/ScratchDir.h"
#include "support/TestClock.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr double kNoon = test::kNoon;

// Prefs keep integers as two parallel arrays, so a key's index in intKeys is also the index of its
// value in intValues. The first match wins, and an absent key reads as 0, just like a stored 0.
int IntSetting(const json& prefs, const std::string& key) {
    for (std::size_t i = 0; i < prefs["intKeys"].size(); ++i)
        if (prefs["intKeys"][i] == key) return prefs["intValues"][i].get<int>();
    return 0;
}

TEST(RunnerScript, JumpsAreScoredThreeHitsEndTheGameAndTheRoomPaysTheScore) {
    const test::ScratchDir scratch{"runner"};
    const fs::path& dir = scratch.path();
    fs::create_directories(dir / "data" / ".gamefiles");
    // The pet's times are offsets in seconds from kNoon, the same moment the game gets through
    // --now, so the real clock plays no part: the pet is two days old and its next sleep cycle is
    // an hour away.
    std::ofstream(dir / "save.json")
        << test::GameSave({test::Pet({.species = "BlackCat",
                                      .name = "Tom",
                                      .born = kNoon - 2 * 86400,
                                      .satedTill = kNoon + 20000,
                                      .happyTill = kNoon + 20000,
                                      .clearTill = kNoon + 30000,
                                      .lastPoo = kNoon - 600,
                                      .nextSleepCycle = kNoon + 3600})})
               .dump();
    // The save goes into .gamefiles below the folder later passed as --data-dir. The gold and pet
    // checks rest on it, so a failed conversion ends the test here.
    ASSERT_EQ(
        RunCommand(BuiltProgram("quillo-save") + " from-json game " + (dir / "save.json").string() +
                   " " + (dir / "data" / ".gamefiles" / "data.svgm").string())
            .exitCode,
        0);

    // Bare file names resolve against the game's working directory, which the command below sets
    // to the scratch folder.
    const char* shots[] = {"runner-1-running.png", "runner-2-jump.png", "runner-3-pause.png",
                           "runner-4-end.png", "runner-5-room.png"};
    // The stream is a temporary, so the script is flushed and closed at the end of this statement,
    // before the game opens it.
    std::ofstream(dir / "runner.txt")
        << "wait 30\n"
        << "tap-on DailyRewardView/Content/OkButton   # the first day's gold\n"
        << "wait 10\n"
        << "press 450 420\n"
        << "move 120 420 20   # drag the room to the play machine\n"
        << "release\n"
        << "wait 20\n"
        << "tap-on PlayMachine\n"
        << "wait 10\n"
        << "tap-on playButtonImage\n"
        << "wait 10\n"
        << "tap-on chooseGameScreen/RunnerMiniGame   # one battery: the runner starts\n"
        << "wait 30\n"
        << "screenshot " << shots[0] << "\n"
        << "press 270 300   # hold the sky: the pet jumps\n"
        << "wait 12\n"
        << "screenshot " << shots[1] << "\n"
        << "wait 150   # jumping at every landing\n"
        << "release\n"
        << "tap-on PauseButton\n"
        << "wait 2\n"
        << "screenshot " << shots[2] << "\n"
        << "tap-on MenuView/LowButton1   # resume; standing still, it is hit\n"
        << "wait 300\n"
        << "screenshot " << shots[3] << "\n"
        << "tap-on EndGameUI/BackToRoomButton\n"
        << "wait 30\n"
        << "screenshot " << shots[4] << "\n"
        << "quit\n";
    // The cast matters: std::to_string of a double would append six decimals to the --now value.
    // Seed and clock are fixed because the script times its jumps by waits, not by where the
    // obstacles are.
    CommandResult run =
        RunCommand("cd " + dir.string() + " && " + BuiltProgram("quillo") +
                   " --headless --seed 7 --now " + std::to_string(std::int64_t(kNoon)) +
                   " --data-dir " + (dir / "data").string() + " --script runner.txt");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* shot : shots)
        EXPECT_TRUE(fs::exists(dir / shot)) << shot;

    CommandResult dump = RunCommand(BuiltProgram("quillo-save") + " dump " +
                                    (dir / "data" / ".gamefiles" / "data.svgm").string());
    // With exceptions off, text that is no JSON gives a discarded value, so the assertion below
    // can print the tool's output instead of the test ending in a throw.
    json saved = json::parse(dump.output, nullptr, false);
    ASSERT_FALSE(saved.is_discarded()) << dump.output;
    CommandResult machineDump = RunCommand(BuiltProgram("quillo-save") + " dump " +
                                           (dir / "data" / ".gamefiles" / "pm_data.svgm").string());
    json machine = json::parse(machineDump.output, nullptr, false);
    ASSERT_FALSE(machine.is_discarded()) << machineDump.output;
    // The room paid the score in gold on arrival and set the key back to 0.
    const int score = machine["Runner_ScoresEarned"].get<int>();
    EXPECT_GE(score, 1) << "a jump over an obstacle scored";
    EXPECT_EQ(machine["Runner_GamesPlayed"].get<int>(), 1);
    EXPECT_LT(machine["BateriesAmount"].get<int>(), 10) << "the game took a battery";
    // The script took the first day's reward, so the sum has three parts. With a score of 2 the
    // gold must be exactly 2 above the other two: a score paid twice, or not at all, fails.
    EXPECT_EQ(saved["playerData"]["Gold"].get<int>(),
              GameConfigRepo::initGoldAmount + GameConfigRepo::day1GoldAmount + score);
    EXPECT_EQ(IntSetting(saved["prefs"], GameConfigRepo::MiniGAME_remainingScoresLocalSave), 0);
    EXPECT_EQ(saved["playerData"]["inventoryPets"].size(), 1u) << "the pet is still there";

    if (const char* keep = std::getenv("QUILLO_KEEP_SHOTS"))
        for (const char* shot : shots)
            fs::copy_file(dir / shot, fs::path(keep) / shot, fs::copy_options::overwrite_existing);
}

}  // namespace
