// What stops the game before it starts, and says so: a missing assets or content folder, and a
// second game on a data folder that one already uses.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "support/RunCommand.h"
#include "support/SaveFixtures.h"
#include "support/TestClock.h"

namespace fs = std::filesystem;

namespace {

CommandResult Quillo(const std::string& args) {
    return RunCommand(BuiltProgram("quillo") + " --headless --frames 8 " + args);
}

TEST(StartChecks, AMissingAssetsOrContentFolderStopsTheGameWithItsPath) {
    test::TempDataDir dir;
    const fs::path nowhere = dir.Path() / "no-assets";
    // The shipped assets but their furniture.
    const fs::path partial = dir.Path() / "partial";
    fs::create_directories(partial);
    for (const auto& entry : fs::directory_iterator(QUILLO_SOURCE_DIR "/assets"))
        if (entry.path().filename() != "Furniture")
            fs::create_symlink(entry.path(), partial / entry.path().filename());
    const std::pair<fs::path, std::string> cases[] = {
        {nowhere, nowhere.string()},
        {partial, (partial / "Furniture").string()},
    };
    for (const auto& [assets, named] : cases) {
        SCOPED_TRACE(assets.string());
        CommandResult run =
            Quillo("--assets " + assets.string() + " --data-dir " + dir.Path().string());
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(named + " is missing"), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(dir.SaveFile("data")));
    }
}

// While one game holds the data folder, a second one says so and stops, its saves untouched.
TEST(StartChecks, ASecondGameOnTheSameDataFolderStopsWithoutTouchingTheSaves) {
    test::TempDataDir dir;
    CommandResult first = Quillo("--data-dir " + dir.Path().string());
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::vector<std::uint8_t> saved = test::ReadFile(dir.SaveFile("data"));
    const auto written = fs::last_write_time(dir.SaveFile("data"));

    const std::string lock = (dir.SavesDir() / ".lock").string();
    const int held = open(lock.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);  // the game already running
    CommandResult second = Quillo("--data-dir " + dir.Path().string());
    EXPECT_EQ(second.exitCode, 1) << second.output;
    EXPECT_NE(second.output.find("another game is running on"), std::string::npos) << second.output;
    EXPECT_EQ(test::ReadFile(dir.SaveFile("data")), saved);
    EXPECT_EQ(fs::last_write_time(dir.SaveFile("data")), written);
    close(held);

    CommandResult third = Quillo("--data-dir " + dir.Path().string());
    EXPECT_EQ(third.exitCode, 0) << third.output;
}

}  // namespace

namespace {

// A save that cannot be loaded, with no whole spare, makes a new game: the player is told so in
// the game, once, and the file is kept aside.
TEST(StartChecks, APlayerWhoseSaveIsLostIsToldInTheGame) {
    test::TempDataDir dir;
    fs::create_directories(dir.SavesDir());
    const std::vector<std::uint8_t> junk(300, 0x42);
    test::WriteFile(dir.SaveFile("data"), junk);
    const fs::path script = dir.Path() / "look.txt";
    const fs::path dump = dir.Path() / "dump.json";
    test::WriteFile(script, std::vector<std::uint8_t>{});
    {
        const std::string text = "wait 5\ndump " + dump.string() + "\n";
        test::WriteFile(script, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    CommandResult run =
        Quillo("--now " + std::to_string(std::int64_t(test::kMidnight)) + " --data-dir " +
               dir.Path().string() + " --script " + script.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::uint8_t> shown = test::ReadFile(dump);
    const std::string objects(shown.begin(), shown.end());
    EXPECT_NE(objects.find("Your save could not be loaded"), std::string::npos) << objects;
    EXPECT_EQ(test::ReadFile(dir.SavesDir() / "data.svgm.broken"), junk);
}

}  // namespace
