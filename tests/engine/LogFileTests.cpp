/*
 * Writes real log files in a scratch folder and reads them back, to check the size limit, the
 * keeping of the previous run's file and the refusal of a path that can't be opened.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/Log.h"
#include "support/ScratchDir.h"

namespace {

using engine::Log;
namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetQuiet(true); }
    void TearDown() override {
        // Closes the log even when an assertion ends a test early, and before the scratch folder
        // member is destroyed.
        Log::CloseFile();
        Log::SetQuiet(false);
    }
    test::ScratchDir scratch{"log-file"};
    fs::path dir = scratch.path();
};

TEST_F(LogFileTest, EveryLevelGoesToTheFileUntilItIsFull) {
    const fs::path path = dir / "data" / "game.log";  // its folder is made
    // The first three lines take 8 + 8 + 10 = 26 of the 60 bytes and the long one needs 49, so the
    // notice replaces it. "four" would still fit but is left out too.
    ASSERT_TRUE(Log::OpenFile(path.string(), 60));
    Log::Info("one");
    Log::Warning("two");
    Log::Error("three");
    Log::Info("a line too long for what is left of the file");
    Log::Info("four");
    Log::CloseFile();
    EXPECT_EQ(Read(path),
              "[I] one\n[W] two\n[E] three\n[W] The log file is full; later lines are left out\n");
}

TEST_F(LogFileTest, OpeningKeepsThePreviousRunsFileOnly) {
    const fs::path path = dir / "game.log";
    // Each opening moves the existing file aside over the older copy, so "first" is lost at the
    // third.
    for (const char* run : {"first", "second", "third"}) {
        ASSERT_TRUE(Log::OpenFile(path.string()));
        Log::Info(run);
    }
    Log::CloseFile();
    EXPECT_EQ(Read(path), "[I] third\n");
    EXPECT_EQ(Log::PreviousFilePath(path.string()), (dir / "game.previous.log").string());
    EXPECT_EQ(Read(dir / "game.previous.log"), "[I] second\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

TEST_F(LogFileTest, AnUnwritableFileIsRefused) {
    fs::create_directories(dir);
    std::ofstream(dir / "blocker") << "a file where the log's folder would be";
    EXPECT_FALSE(Log::OpenFile((dir / "blocker" / "game.log").string()));
}

}  // namespace
