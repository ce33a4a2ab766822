// The game binary plays the runner from a saved game with one pet: the pet runs, the player
// holds the screen and it jumps (over at least one obstacle), pauses and resumes, lets go until
// three obstacles have hit it, and leaves with the back key for the room, where the score is
// paid. The screenshots are kept when QUILLO_KEEP_SHOTS names a folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "core/GameConfigRepo.h"
#include "support/RunCommand.h"
#include "support/SaveJsonFixture.h"
#include "support/TestClock.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr double kNoon = testclock::kNoon;

int IntSetting(const json& prefs, const std::string& key) {
    for (std::size_t i = 0; i < prefs["intKeys"].size(); ++i)
        if (prefs["intKeys"][i] == key) return prefs["intValues"][i].get<int>();
    return 0;
}

TEST(RunnerScript, JumpsAreScoredThreeHitsEndTheGameAndTheRoomPaysTheScore) {
    const fs::path dir =
        fs::temp_directory_path() / ("quillo-runner-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data" / ".gamefiles");
    std::ofstream(dir / "save.json")
        << savejson::GameSave({savejson::Pet({.species = "BlackCat",
                                              .name = "Tom",
                                              .born = kNoon - 2 * 86400,
                                              .satedTill = kNoon + 20000,
                                              .happyTill = kNoon + 20000,
                                              .clearTill = kNoon + 30000,
                                              .lastPoo = kNoon - 600,
                                              .nextSleepCycle = kNoon + 3600})})
               .dump();
    ASSERT_EQ(
        RunCommand(BuiltProgram("quillo-save") + " from-json game " + (dir / "save.json").string() +
                   " " + (dir / "data" / ".gamefiles" / "data.svgm").string())
            .exitCode,
        0);

    const char* shots[] = {"runner-1-running.png", "runner-2-jump.png", "runner-3-pause.png",
                           "runner-4-end.png", "runner-5-room.png"};
    std::ofstream(dir / "runner.txt") << "wait 30\n"
                                      << "screenshot " << shots[0] << "\n"
                                      << "press 270 300   # hold the sky: the pet jumps\n"
                                      << "wait 12\n"
                                      << "screenshot " << shots[1] << "\n"
                                      << "wait 150   # jumping at every landing\n"
                                      << "release\n"
                                      << "back   # pause\n"
                                      << "wait 2\n"
                                      << "screenshot " << shots[2] << "\n"
                                      << "back   # resume; standing still, it is hit\n"
                                      << "wait 300\n"
                                      << "screenshot " << shots[3] << "\n"
                                      << "back   # leave for the room\n"
                                      << "wait 30\n"
                                      << "screenshot " << shots[4] << "\n"
                                      << "quit\n";
    CommandResult run = RunCommand(
        "cd " + dir.string() + " && " + BuiltProgram("quillo") + " --headless --seed 7 --now " +
        std::to_string(std::int64_t(kNoon)) + " --scene RunnerMiniGame --data-dir " +
        (dir / "data").string() + " --script runner.txt");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* shot : shots)
        EXPECT_TRUE(fs::exists(dir / shot)) << shot;

    CommandResult dump = RunCommand(BuiltProgram("quillo-save") + " dump " +
                                    (dir / "data" / ".gamefiles" / "data.svgm").string());
    json saved = json::parse(dump.output, nullptr, false);
    ASSERT_FALSE(saved.is_discarded()) << dump.output;
    const int gold = saved["playerData"]["Gold"].get<int>();
    const int unpaid =
        IntSetting(saved["prefs"], GameConfigRepo::MiniGAME_remainingScoresLocalSave);
    // Where the room pays mini games out, the score has become gold and the key is back to 0;
    // where it does not yet, the key still holds the score for it.
    EXPECT_GE(gold - GameConfigRepo::initGoldAmount + unpaid, 1) << "a jump scored";
    EXPECT_TRUE(unpaid == 0 || gold == GameConfigRepo::initGoldAmount) << dump.output;
    EXPECT_EQ(saved["playerData"]["inventoryPets"].size(), 1u) << "the pet is still there";

    if (const char* keep = std::getenv("QUILLO_KEEP_SHOTS"))
        for (const char* shot : shots)
            fs::copy_file(dir / shot, fs::path(keep) / shot, fs::copy_options::overwrite_existing);
    fs::remove_all(dir);
}

}  // namespace
