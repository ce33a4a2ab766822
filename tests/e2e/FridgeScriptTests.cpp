// The game binary plays the fridge script: a tap on the fridge opens its panel, the fish is
// dragged onto the hungry cat. The saved game then holds one fish less and a later hunger
// deadline; the screenshots are kept when QUILLO_KEEP_SHOTS names a folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/RunCommand.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr double kNoon = 1766491200.0;  // 2025-12-23 12:00 UTC

json HungryCatSave() {
    json cat = {{"AnilalSOName", "BlackCat"},
                {"Name", "Tom"},
                {"ID", kNoon - 2 * 86400},
                {"DateOfBirthTimestamp", kNoon - 2 * 86400},
                {"SatedTillTimestamp", kNoon - 3600},
                {"HungryPersent", 0.0},
                {"HappinesTillTimestamp", kNoon + 20000},
                {"HappinesPersent", 0.0},
                {"ClearTillTimestamp", kNoon + 30000},
                {"HygienePersent", 0.0},
                {"AliveTillTimestamp", kNoon + 86400},
                {"LastPooTimestamp", kNoon - 600},
                {"NextSleepCycleTimestamp", kNoon - 3600},
                {"AllDreamsDuration", 0.0},
                {"FeltAsleepTimeStamp", 0.0},
                {"IsFemale", false},
                {"IsX_X", false},
                {"IsX_XAcnowledged", false}};
    auto pad = [](json a, const json& fill) {
        while (a.size() < 100)
            a.push_back(fill);
        return a;
    };
    return {{"playerData",
             {{"DailyLoginsStreek", 0},
              {"Diamonds", 50},
              {"Gold", 1000},
              {"LastDailyRewardTimestamp", 0.0},
              {"PooAmount", 0},
              {"inventoryFoodKeys", json::array({"CatFish", "DogBone"})},
              {"inventoryFoodValues", json::array({2, 1})},
              {"inventoryPets", json::array({cat})},
              {"isSleepingTime", false}}},
            {"prefs",
             {{"intKeys", pad(json::array(), nullptr)},
              {"intValues", pad(json::array(), 0)},
              {"stringKeys", pad(json::array({"LanguageValue"}), nullptr)},
              {"stringValues", pad(json::array({"EN"}), nullptr)},
              {"boolKeys",
               pad(json::array({"MusicOnOff", "SoundOnOff", "NotificationOnOff"}), nullptr)},
              {"boolValues", pad(json::array({true, true, true}), false)}}}};
}

TEST(FridgeScriptTest, TheCatEatsTheFishDraggedOutOfTheFridge) {
    const fs::path dir =
        fs::temp_directory_path() / ("quillo-fridge-script-" + std::to_string(::getpid()));
    fs::remove_all(dir);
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
    EXPECT_NE(run.output.find("PET Tom"), std::string::npos) << "the cat ate";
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
    fs::remove_all(dir);
}

}  // namespace
