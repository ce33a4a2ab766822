// The game binary plays the match-3 as a player would: from the room's play machine into the
// game, a swap that makes a run, the cascade it sets off, and the back key to the room: a free
// advert first, then the room pays the score in gold. A first run goes as far as the board and
// dumps it, so that the swap is one the seeded board really offers; the second run plays it.
// The screenshots are kept when QUILLO_KEEP_SHOTS names a folder.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>

#include "core/GameConfigRepo.h"
#include "support/RunCommand.h"
#include "support/ScratchDir.h"
#include "support/TestClock.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kRows = 12, kColumns = 8;
using Board = std::array<std::array<std::string, kColumns>, kRows>;  // the picture of each cell

// From a new player's first start (1280 x 720: the whole room in view) into the match-3.
const char* kIntoTheGame =
    "wait 30\n"
    "tap-on DailyRewardView/OkButton\n"
    "wait 5\n"
    "tap-on ShelterView/Close\n"
    "wait 5\n"
    "tap-on PlayMachine\n"
    "wait 5\n"
    "tap-on playScreen/playButtonImage\n"
    "wait 5\n"
    "tap-on chooseGameScreen/Match3MiniGame\n"
    "wait 30\n";

class Match3Script : public ::testing::Test {
protected:
    // Runs the game on a fresh data directory with a script; the exit code and the output.
    CommandResult Play(const std::string& name, const std::string& script) {
        fs::remove_all(dir / "data");
        std::ofstream(dir / name) << script;
        return RunCommand(
            "cd " + dir.string() + " && " + BuiltProgram("quillo") + " --headless --seed 7 --now " +
            std::to_string(std::int64_t(test::kNoon)) + " --size 1280x720 --data-dir " +
            (dir / "data").string() + " --script " + name);
    }

    test::ScratchDir scratch{"match3"};
    const fs::path dir = scratch.path();
};

Board BoardFromDump(const json& dump) {
    Board board;
    const std::regex picture(R"(Board/Item_r(\d+)_c(\d+)/Picture)");
    for (const json& object : dump) {
        std::smatch cell;
        const std::string path = object["path"];
        if (std::regex_match(path, cell, picture) && object.contains("sprite"))
            board.at(std::stoul(cell[1])).at(std::stoul(cell[2])) = object["sprite"];
    }
    return board;
}

// The length of the longest line of equal pictures through a cell.
int RunThrough(const Board& b, int row, int column) {
    int longest = 0;
    for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
        int length = 1;
        for (int sign : {-1, 1})
            for (int r = row + sign * dr, c = column + sign * dc;
                 r >= 0 && r < kRows && c >= 0 && c < kColumns && b[r][c] == b[row][column];
                 r += sign * dr, c += sign * dc)
                ++length;
        longest = std::max(longest, length);
    }
    return longest;
}

struct Swap {
    int row1, column1, row2, column2;
};

std::optional<Swap> FindSwap(Board b) {
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            for (auto [r, c] : {std::pair{row, column + 1}, std::pair{row + 1, column}}) {
                if (r >= kRows || c >= kColumns || b[row][column] == b[r][c]) continue;
                std::swap(b[row][column], b[r][c]);
                const bool run = RunThrough(b, row, column) >= 3 || RunThrough(b, r, c) >= 3;
                std::swap(b[row][column], b[r][c]);
                if (run) return Swap{row, column, r, c};
            }
    return std::nullopt;
}

std::string ItemName(int row, int column) {
    return "Item_r" + std::to_string(row) + "_c" + std::to_string(column);
}

int IntSetting(const json& prefs, const std::string& key) {
    for (std::size_t i = 0; i < prefs["intKeys"].size(); ++i)
        if (prefs["intKeys"][i] == key) return prefs["intValues"][i].get<int>();
    return -1;
}

TEST_F(Match3Script, FromThePlayMachineASwapScoresAndTheRoomPaysIt) {
    CommandResult look = Play("look.txt", std::string(kIntoTheGame) + "dump board.json\nquit\n");
    ASSERT_EQ(look.exitCode, 0) << look.output;
    const Board board = BoardFromDump(json::parse(std::ifstream(dir / "board.json")));
    for (const auto& row : board)
        for (const std::string& cell : row)
            ASSERT_FALSE(cell.empty()) << "every cell of the board holds a picture";
    const std::optional<Swap> swap = FindSwap(board);
    ASSERT_TRUE(swap) << "the seeded board offers a swap that makes a run";

    const char* shots[] = {"match3-1-before.png", "match3-2-cascade.png", "match3-3-after.png",
                           "match3-4-advert.png", "match3-5-room.png"};
    std::string script = std::string(kIntoTheGame) + "screenshot " + shots[0] + "\n" + "tap-on " +
                         ItemName(swap->row1, swap->column1) + "\n" + "tap-on " +
                         ItemName(swap->row2, swap->column2) + "\n" +
                         "wait 14   # the run is gone, the items above fall\n"
                         "screenshot " +
                         shots[1] + "\n" +
                         "wait 120\n"
                         "screenshot " +
                         shots[2] + "\n" +
                         "back      # to the room, a free advert first\n"
                         "wait 30\n"
                         "screenshot " +
                         shots[3] + "\n" +
                         "wait 620  # the advert runs to its end\n"
                         "screenshot " +
                         shots[4] + "\n" + "quit\n";
    CommandResult run = Play("match3.txt", script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* shot : shots)
        EXPECT_TRUE(fs::exists(dir / shot)) << shot;

    CommandResult dump = RunCommand(BuiltProgram("quillo-save") + " dump " +
                                    (dir / "data" / ".gamefiles" / "data.svgm").string());
    const json saved = json::parse(dump.output, nullptr, false);
    ASSERT_FALSE(saved.is_discarded()) << dump.output;
    // A new player's 1000 gold and the first day's 100, then the score.
    EXPECT_GT(saved["playerData"]["Gold"].get<int>(),
              GameConfigRepo::initGoldAmount + GameConfigRepo::day1GoldAmount)
        << "the room paid the score in gold";
    EXPECT_EQ(IntSetting(saved["prefs"], GameConfigRepo::MiniGAME_remainingScoresLocalSave), 0)
        << "and nothing is left to pay";
    EXPECT_NE(GameLog((dir / "data").string()).find("nextAdAvailableAt"), std::string::npos)
        << "a free advert showed on the way";

    if (const char* keep = std::getenv("QUILLO_KEEP_SHOTS"))
        for (const char* shot : shots)
            fs::copy_file(dir / shot, fs::path(keep) / shot, fs::copy_options::overwrite_existing);
}

}  // namespace
