// The game binary plays the match-3 on a seeded board: a swap that makes a run (found on the
// same seeded board built here), the cascade it sets off, and the back key to the room: a free
// advert first, then the room pays the score in gold. The screenshots are kept when
// QUILLO_KEEP_SHOTS names a folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/GameConfigRepo.h"
#include "engine/Camera.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "minigames/match3/Cell.h"
#include "minigames/match3/M3_Board.h"
#include "scenes/Match3Scene.h"
#include "support/RunCommand.h"
#include "support/ScopedDataDir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr std::uint32_t kSeed = 7;
constexpr double kNoon = 1766491200.0;  // 2025-12-23 12:00 UTC

// Two neighbouring cells whose swap makes a run, as screen points on a 540 x 960 screen.
struct Swap {
    engine::Vector2 from, to;
};

bool MakesARun(M3_Board& board, Cell* a, Cell* b) {
    board.Swap(a, b);
    const bool run = board.GetMatch(a).Count() + board.GetMatch(b).Count() > 0;
    board.UndoLastSwap();
    return run;
}

// The game binary seeds the same generator before it builds the same scene, so its first
// fill is this one.
std::optional<Swap> FindSwapOnTheSeededBoard() {
    ScopedDataDir data;
    engine::Time::Reset();
    engine::Random::InitState(kSeed);
    Match3SceneObjects made;
    engine::SceneManager::Register(
        kMatch3SceneName, [&made](engine::Scene& scene) { made = BuildMatch3Scene(scene); });
    engine::SceneManager::LoadSceneNow(kMatch3SceneName);
    engine::SceneManager::Tick(1.0f / 60);
    std::optional<Swap> found;
    M3_Board& board = *made.board;
    const engine::Camera& camera = *engine::Camera::main();
    for (int row = 0; row < board.rows && !found; ++row)
        for (int column = 0; column < board.columns && !found; ++column) {
            Cell* here = board(row, column);
            for (Cell* next : {column + 1 < board.columns ? board(row, column + 1) : nullptr,
                               row + 1 < board.rows ? board(row + 1, column) : nullptr})
                if (next && !found && MakesARun(board, here, next))
                    found = Swap{
                        camera.WorldToScreenPoint(board.CellPosition(row, column)),
                        camera.WorldToScreenPoint(board.CellPosition(next->Row, next->Column))};
        }
    engine::SceneManager::Shutdown();
    engine::SceneManager::ClearRegistry();
    return found;
}

std::string At(engine::Vector2 p) {
    return std::to_string(int(p.x)) + " " + std::to_string(int(p.y));
}

int IntSetting(const json& prefs, const std::string& key) {
    for (std::size_t i = 0; i < prefs["intKeys"].size(); ++i)
        if (prefs["intKeys"][i] == key) return prefs["intValues"][i].get<int>();
    return 0;
}

TEST(Match3Script, ASwapOnTheSeededBoardScoresAndTheRoomPaysIt) {
    std::optional<Swap> swap = FindSwapOnTheSeededBoard();
    ASSERT_TRUE(swap) << "the seeded board has a swap that makes a run";

    const fs::path dir =
        fs::temp_directory_path() / ("quillo-match3-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const char* shots[] = {"match3-1-before.png", "match3-2-cascade.png", "match3-3-after.png",
                           "match3-4-advert.png", "match3-5-room.png"};
    std::ofstream(dir / "match3.txt") << "wait 20\n"
                                      << "screenshot " << shots[0] << "\n"
                                      << "tap " << At(swap->from) << "   # pick an item\n"
                                      << "tap " << At(swap->to) << "   # and its neighbour\n"
                                      << "wait 14   # the run is gone, the items above fall\n"
                                      << "screenshot " << shots[1] << "\n"
                                      << "wait 120\n"
                                      << "screenshot " << shots[2] << "\n"
                                      << "back   # to the room, a free advert first\n"
                                      << "wait 30\n"
                                      << "screenshot " << shots[3] << "\n"
                                      << "wait 620   # the advert runs to its end\n"
                                      << "screenshot " << shots[4] << "\n"
                                      << "quit\n";
    CommandResult run = RunCommand(
        "cd " + dir.string() + " && " + BuiltProgram("quillo") + " --headless --seed " +
        std::to_string(kSeed) + " --now " + std::to_string(std::int64_t(kNoon)) + " --scene " +
        kMatch3SceneName + " --data-dir " + (dir / "data").string() + " --script match3.txt");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* shot : shots)
        EXPECT_TRUE(fs::exists(dir / shot)) << shot;

    CommandResult dump = RunCommand(BuiltProgram("quillo-save") + " dump " +
                                    (dir / "data" / ".gamefiles" / "data.svgm").string());
    json saved = json::parse(dump.output, nullptr, false);
    ASSERT_FALSE(saved.is_discarded()) << dump.output;
    const int gold = saved["playerData"]["Gold"].get<int>();
    EXPECT_GT(gold, GameConfigRepo::initGoldAmount) << "the room paid the score in gold";
    EXPECT_EQ(IntSetting(saved["prefs"], GameConfigRepo::MiniGAME_remainingScoresLocalSave), 0)
        << "and nothing is left to pay";
    EXPECT_NE(run.output.find("nextAdAvailableAt"), std::string::npos) << "a free advert showed";

    if (const char* keep = std::getenv("QUILLO_KEEP_SHOTS"))
        for (const char* shot : shots)
            fs::copy_file(dir / shot, fs::path(keep) / shot, fs::copy_options::overwrite_existing);
    fs::remove_all(dir);
}

}  // namespace
