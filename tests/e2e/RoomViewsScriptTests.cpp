// The room's own loops played by scripts of the game binary on a 540 x 960 screen, from
// prepared saves: the style list of edit mode buys a couch style, and the seventh day of the
// login reward brings a new style in a delivery box that the player unpacks. The saves are
// read back with quillo-save; the screenshots are kept when QUILLO_KEEP_SHOTS names a folder.
// The steps find the controls and the room's objects by name.
#include <gtest/gtest.h>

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

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr double kNoon = test::kNoon;
constexpr double kDay = 86400;

// A player without pets (so no shelter) who claimed a reward at `lastReward`, with a streak, in
// a language, by day or by night.
json PlayerSave(double lastReward, int streak, const std::string& language, bool night) {
    json save = test::GameSave({}, {}, 0, lastReward);
    save["playerData"]["DailyLoginsStreek"] = streak;
    save["playerData"]["isSleepingTime"] = night;
    save["prefs"]["stringValues"][0] = language;
    return save;
}

// The room record of the shipped furniture: every style owned (the first placed) but the pet
// bed's tent, the last locked style of the room.
json RoomWithOneLockedStyle() {
    json items = json::array();
    for (const auto& file :
         fs::directory_iterator(fs::path(QUILLO_SOURCE_DIR) / "assets" / "Furniture")) {
        json so = json::parse(std::ifstream(file.path()));
        json ids = json::array(), states = json::array();
        for (const json& style : so["sprites"]) {
            ids.push_back(style["id"]);
            states.push_back(states.empty() ? 3 : 2);
        }
        if (file.path().stem() == "PetBed") states.back() = 0;
        items.push_back(
            {{"soName", file.path().stem().string()}, {"ids", ids}, {"states", states}});
    }
    return {{"improvableItems", items}};
}

// One run of the game in a scratch folder: the saves written first, the script played, the
// saves read back.
class ScriptedRun {
public:
    explicit ScriptedRun(const std::string& name)
        : m_scratch(name), m_dir(m_scratch.path()), m_name(name) {
        fs::create_directories(m_dir / "data" / ".gamefiles");
    }

    bool Write(const std::string& kind, const json& content, const std::string& file) {
        std::ofstream(m_dir / "in.json") << content.dump();
        return RunCommand(BuiltProgram("quillo-save") + " from-json " + kind + " " +
                          (m_dir / "in.json").string() + " " + Saved(file))
                   .exitCode == 0;
    }
    // A screenshot step; the picture is kept under the run's name.
    std::string Shot(const std::string& name) {
        m_shots.push_back(name + ".png");
        return "screenshot " + (m_dir / m_shots.back()).string() + "\n";
    }
    CommandResult Play(const std::string& script) {
        std::ofstream(m_dir / "script.txt") << script << "quit\n";
        return RunCommand(BuiltProgram("quillo") + " --headless --seed 3 --now " +
                          std::to_string(std::int64_t(kNoon)) + " --data-dir " +
                          (m_dir / "data").string() + " --script " +
                          (m_dir / "script.txt").string());
    }
    // The information lines of the last run: the game writes them to its log file.
    std::string Log() const { return GameLog((m_dir / "data").string()); }
    json Dump(const std::string& file) const {
        CommandResult dump = RunCommand(BuiltProgram("quillo-save") + " dump " + Saved(file));
        return json::parse(dump.output, nullptr, false);
    }
    // Every screenshot was taken; kept when asked for.
    void CheckShots() const {
        const char* keep = std::getenv("QUILLO_KEEP_SHOTS");
        for (const std::string& shot : m_shots) {
            EXPECT_TRUE(fs::exists(m_dir / shot)) << shot;
            if (keep && fs::exists(m_dir / shot))
                fs::copy_file(m_dir / shot, fs::path(keep) / (m_name + "_" + shot),
                              fs::copy_options::overwrite_existing);
        }
    }

private:
    std::string Saved(const std::string& file) const {
        return (m_dir / "data" / ".gamefiles" / file).string();
    }
    test::ScratchDir m_scratch;
    fs::path m_dir;
    std::string m_name;
    std::vector<std::string> m_shots;
};

// The states of one piece of furniture in a dumped room save.
json StatesOf(const json& room, const std::string& furniture) {
    for (const json& item : room["improvableItems"])
        if (item["soName"] == furniture) return item["states"];
    return json();
}

struct Look {
    const char* language;
    bool night;
};

class StyleListScript : public ::testing::TestWithParam<Look> {};

// In edit mode the couch's pencil opens its styles (the camera is dragged over to the couch
// first); the seat is tried, bought for 400 gold, and stays placed once edit mode ends.
TEST_P(StyleListScript, ACouchStyleIsPreviewedBoughtAndPlaced) {
    const Look look = GetParam();
    ScriptedRun run(std::string("styles-") + look.language);
    ASSERT_TRUE(
        run.Write("game", PlayerSave(kNoon - 3600, 0, look.language, look.night), "data.svgm"));
    const std::string script =
        "wait 20\n"
        "tap-on EditButton\n"
        "wait 5\n"
        "press 100 650   # the camera dragged over to the couch\n"
        "move 300 650 10\n"
        "move 500 650 10\n"
        "release\n"
        "wait 30\n" +
        run.Shot("1_edit") +
        "tap-on Couch/EditItemIcon\n"
        "wait 10\n" +
        run.Shot("2_list") +
        "tap-on ItemsList/icon_couch_seat   # locked\n"
        "wait 5\n" +
        run.Shot("3_preview") +
        "tap-on SelectItemStyleView/BuyButton\n"
        "wait 5\n" +
        run.Shot("4_bought") +
        "tap-on SelectItemStyleView/OkButton\n"
        "wait 5\n"
        "tap-on EditButton   # edit mode ends\n"
        "wait 10\n" +
        run.Shot("5_placed");
    CommandResult played = run.Play(script);
    ASSERT_EQ(played.exitCode, 0) << played.output;
    run.CheckShots();
    const json game = run.Dump("data.svgm");
    ASSERT_FALSE(game.is_discarded());
    EXPECT_EQ(game["playerData"]["Gold"], 1000 - 400);
    const json room = run.Dump("ImprovableItemsData.svgm");
    ASSERT_FALSE(room.is_discarded());
    EXPECT_EQ(StatesOf(room, "Couch"), json::array({2, 0, 3})) << "the seat placed, bought";
}

INSTANTIATE_TEST_SUITE_P(Looks, StyleListScript,
                         ::testing::Values(Look{"EN", false}, Look{"DE", false}),
                         [](const auto& info) { return std::string(info.param.language); });

class SeventhDayScript : public ::testing::TestWithParam<Look> {};

// The seventh day of the reward with one locked style left in the room: OK closes the reward,
// the style goes into a box on the pet bed and the new item view opens; OK there, then a tap
// on the box unpacks the style, which is placed.
TEST_P(SeventhDayScript, TheRewardBoxesTheLastStyleAndTheBoxUnpacksIt) {
    const Look look = GetParam();
    ScriptedRun run(std::string("day7-") + look.language + (look.night ? "-night" : ""));
    ASSERT_TRUE(
        run.Write("game", PlayerSave(kNoon - kDay, 6, look.language, look.night), "data.svgm"));
    ASSERT_TRUE(run.Write("items", RoomWithOneLockedStyle(), "ImprovableItemsData.svgm"));
    const std::string script = "wait 30\n" + run.Shot("1_reward") +
                               "tap-on DailyRewardView/OkButton\n"
                               "wait 10\n" +
                               run.Shot("2_new_item") +
                               "tap-on NewItemView/OkButton\n"
                               "wait 10\n" +
                               run.Shot("3_box") +
                               "tap-on PetBed/DeliveryBox\n"
                               "wait 20\n" +
                               run.Shot("4_opening") + "wait 150\n" + run.Shot("5_unpacked");
    CommandResult played = run.Play(script);
    ASSERT_EQ(played.exitCode, 0) << played.output;
    EXPECT_NE(run.Log().find("[I] Reward DAY 6\n"), std::string::npos);
    EXPECT_NE(run.Log().find("[I] ImprovedPetBed\n"), std::string::npos);
    run.CheckShots();
    const json game = run.Dump("data.svgm");
    ASSERT_FALSE(game.is_discarded());
    EXPECT_EQ(game["playerData"]["Diamonds"], 50) << "a style, not gems";
    EXPECT_EQ(game["playerData"]["DailyLoginsStreek"], 7);
    const json room = run.Dump("ImprovableItemsData.svgm");
    ASSERT_FALSE(room.is_discarded());
    EXPECT_EQ(StatesOf(room, "PetBed"), json::array({2, 2, 3})) << "the tent unpacked and placed";
}

INSTANTIATE_TEST_SUITE_P(Looks, SeventhDayScript,
                         ::testing::Values(Look{"EN", false}, Look{"PL", true}),
                         [](const auto& info) {
                             return std::string(info.param.language) +
                                    (info.param.night ? "AtNight" : "");
                         });

}  // namespace
