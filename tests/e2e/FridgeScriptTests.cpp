// The game binary plays the fridge script: a tap on the fridge opens its panel, the fish is
// dragged onto the hungry cat. The saved game then holds one fish less and a later hunger
// deadline; the screenshots are kept when QUILLO_KEEP_SHOTS names a folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/RunCommand.h"
#include "support/SaveJsonFixture.h"
#include "support/ScratchDir.h"
#include "support/TestClock.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr double kNoon = test::kNoon;

// A hungry cat and two foods in the fridge.
json HungryCatSave() {
    json cat = test::Pet({.species = "BlackCat",
                          .name = "Tom",
                          .born = kNoon - 2 * 86400,
                          .satedTill = kNoon - 3600,
                          .happyTill = kNoon + 20000,
                          .clearTill = kNoon + 30000,
                          .lastPoo = kNoon - 600,
                          .nextSleepCycle = kNoon - 3600});
    // Today's reward claimed this morning: no reward view covers the room.
    return test::GameSave({cat}, {{"CatFish", 2}, {"DogBone", 1}}, 0, kNoon - 3600);
}

TEST(FridgeScriptTest, TheCatEatsTheFishDraggedOutOfTheFridge) {
    const test::ScratchDir scratch{"fridge-script"};
    const fs::path& dir = scratch.path();
    fs::create_directories(dir / "data" / ".gamefiles");
    std::ofstream(dir / "save.json") << HungryCatSave().dump();
    ASSERT_EQ(
        RunCommand(BuiltProgram("quillo-save") + " from-json game " + (dir / "save.json").string() +
                   " " + (dir / "data" / ".gamefiles" / "data.svgm").string())
            .exitCode,
        0);
    const std::string script =
        std::string(QUILLO_SOURCE_DIR) + "/tests/inventory/scripts/fridge-feed.txt";
    CommandResult run =
        RunCommand("cd " + dir.string() + " && " + BuiltProgram("quillo") +
                   " --headless --seed 3 --now " + std::to_string(std::int64_t(kNoon)) +
                   " --size 880x400 --data-dir " + (dir / "data").string() + " --script " + script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(GameLog((dir / "data").string()).find("PET Tom"), std::string::npos) << "the cat ate";
    for (const char* shot : {"fridge-1-open.png", "fridge-2-dragging.png", "fridge-3-fed.png"})
        EXPECT_TRUE(fs::exists(dir / shot)) << shot;

    CommandResult dump = RunCommand(BuiltProgram("quillo-save") + " dump " +
                                    (dir / "data" / ".gamefiles" / "data.svgm").string());
    json saved = json::parse(dump.output, nullptr, false);
    ASSERT_FALSE(saved.is_discarded()) << dump.output;
    const json& player = saved["playerData"];
    EXPECT_EQ(player["inventoryFoodKeys"], json::array({"CatFish", "DogBone"}));
    EXPECT_EQ(player["inventoryFoodValues"], json::array({1, 1}));
    EXPECT_GT(player["inventoryPets"][0]["SatedTillTimestamp"].get<double>(), kNoon);

    if (const char* keep = std::getenv("QUILLO_KEEP_SHOTS"))
        for (const char* shot : {"fridge-1-open.png", "fridge-2-dragging.png", "fridge-3-fed.png"})
            fs::copy_file(dir / shot, fs::path(keep) / shot, fs::copy_options::overwrite_existing);
}

}  // namespace
