// The whole game killed with SIGKILL again and again while it runs on all three saves: at a
// file call of its save path drawn at random (so at random frames), each run killed once.
// After every kill each file loads whole, and nothing the player had before is lost. Each lane
// makes QUILLO_KILLS / 4 kills (25 by default); `ctest --preset long` runs many more.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "engine/Log.h"
#include "persistence/ImprovableItemsData.h"
#include "persistence/Save.h"
#include "support/RunCommand.h"
#include "support/SaveFixtures.h"
#include "support/TestClock.h"

namespace fs = std::filesystem;

namespace {

constexpr double kNow = test::kMidnight;
constexpr int kLanes = 4;

int KillsPerLane() {
    const char* kills = std::getenv("QUILLO_KILLS");
    return std::max(1, (kills ? std::atoi(kills) : 100) / kLanes);
}

// What the player has and must never lose.
struct Progress {
    std::int32_t gold = 0;
    std::vector<double> petIds;
    std::int32_t batteries = 0;
    ImprovableItemsData room;
};

// Loads the three saves as a new game would; fails the test when one is not whole.
Progress Load(const std::string& after) {
    Save::Reset();
    engine::LogCapture log;
    Progress progress;
    std::shared_ptr<GameSaveData> game = Save::LoadGame();
    std::shared_ptr<PlayMachineData> machine = Save::LoadPlayMachine();
    std::shared_ptr<ImprovableItemsData> room = Save::LoadData<ImprovableItemsData>();
    for (const std::string& line : log.Texts()) {
        EXPECT_EQ(line.find("broken"), std::string::npos) << after << ": " << line;
        EXPECT_EQ(line.find("cannot read"), std::string::npos) << after << ": " << line;
    }
    EXPECT_TRUE(game && machine && room) << after;
    if (game) {
        progress.gold = game->playerData->Gold;
        for (const auto& pet : game->playerData->inventoryPets)
            progress.petIds.push_back(pet->ID);
    }
    if (machine) progress.batteries = machine->BateriesAmount;
    if (room) progress.room = *room;
    Save::Reset();
    return progress;
}

class KillTest : public ::testing::TestWithParam<int> {};

TEST_P(KillTest, EveryFileLoadsWholeAfterAKillAndNothingEarlierIsLost) {
    test::TempDataDir dir;
    const std::string game = BuiltProgram("quillo") + " --headless --frames 8 --now " +
                             std::to_string(std::int64_t(kNow)) + " --data-dir " +
                             dir.Path().string();
    {
        test::FakeGame player = test::MakeGame(4, 9);
        player.gold = 4321;
        player.lastDailyRewardTimestamp = kNow - 60;  // no daily reward in these runs
        player.dailyLoginsStreek = 1;
        Save::SaveGame(player);
        auto machine = std::make_shared<PlayMachineData>();
        machine->BateriesAmount = 7;
        Save::SavePlayMachine(machine);
        Save::Reset();
    }
    CommandResult first = RunCommand("exec " + game);
    ASSERT_EQ(first.exitCode, 0) << first.output;  // the room is made and saved
    const Progress before = Load("the first run");
    ASSERT_EQ(before.gold, 4321);
    ASSERT_EQ(before.petIds.size(), 4u);

    std::mt19937 random(std::uint32_t(20261224 + GetParam()));
    long calls = 600;  // more than a run makes; lowered to what a whole run made
    int kills = 0, runs = 0;
    while (kills < KillsPerLane()) {
        ASSERT_LT(++runs, 4 * KillsPerLane() + 20) << "the runs stopped being killed";
        const long at = std::uniform_int_distribution<long>(0, calls - 1)(random);
        CommandResult run =
            RunCommand("exec env QUILLO_KILL_AT_FILE_CALL=" + std::to_string(at) + " " + game);
        const std::string after = "the kill at file call " + std::to_string(at);
        if (run.exitCode == -1) {
            ++kills;
        } else {
            ASSERT_EQ(run.exitCode, 0) << run.output;
            calls = at;  // the run ended before that call
        }
        const Progress now = Load(after);
        ASSERT_EQ(now.gold, before.gold) << after;
        ASSERT_EQ(now.petIds, before.petIds) << after;
        ASSERT_EQ(now.batteries, before.batteries) << after;
        ASSERT_EQ(now.room, before.room) << after;
        for (const auto& entry : fs::directory_iterator(dir.SavesDir()))
            ASSERT_NE(entry.path().extension(), ".broken") << after;
    }
    RecordProperty("kills", kills);
}

INSTANTIATE_TEST_SUITE_P(Lanes, KillTest, ::testing::Range(0, kLanes));

}  // namespace
