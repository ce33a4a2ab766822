#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <string>
#include "support/RunCommand.h"
#include "support/TestClock.h"

namespace fs = std::filesystem;

namespace {

// A moment as the command line takes it, in whole unix seconds.
std::string At(double unixSeconds) {
    return std::to_string(static_cast<long long>(unixSeconds));
}

using ProgramRun = CommandResult;

// Runs the game binary with arguments, capturing what it prints.
ProgramRun Quillo(const std::string& args) {
    return RunCommand(BuiltProgram("quillo") + " " + args);
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("quillo-e2e-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(ProgramTest, HeadlessRunWritesAScreenshotOfTheLastFrame) {
    fs::path shot = dir / "out.png";
    ProgramRun run = Quillo("--headless --frames 10 --data-dir " + dir.string() + " --screenshot " +
                            shot.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(fs::exists(shot));
    std::ifstream png(shot, std::ios::binary);
    char magic[8] = {};
    png.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST_F(ProgramTest, BadCommandLinesEndWithCodeTwo) {
    for (const char* args :
         {"--bogus", "--frames", "--frames many", "--headless --scene Nowhere"}) {
        ProgramRun run = Quillo(std::string(args) + " --data-dir " + dir.string());
        EXPECT_EQ(run.exitCode, 2) << args << "\n" << run.output;
        EXPECT_NE(run.output.find("quillo: "), std::string::npos) << args;
    }
}

}  // namespace

namespace {

// What `quillo-save dump` says of a save file.
std::string Dump(const fs::path& file) {
    return RunCommand(BuiltProgram("quillo-save") + " dump " + file.string()).output;
}

TEST_F(ProgramTest, AFreshStartIsANewPlayerAndTheNextStartKeepsTheMoney) {
    fs::path save = dir / ".gamefiles" / "data.svgm";
    ProgramRun first = Quillo("--headless --frames 3 --now " + At(testclock::kMidnight) +
                              " --data-dir " + dir.string());
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("No savings found"), std::string::npos);
    std::string dump = Dump(save);
    EXPECT_NE(dump.find("\"Gold\": 1000"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"Diamonds\": 50"), std::string::npos) << dump;

    // The player spends money; the next start reads the file and writes it back unchanged.
    std::string json = dump;
    json.replace(json.find("\"Gold\": 1000"), 12, "\"Gold\": 4321");
    std::ofstream(dir / "edited.json") << json;
    std::string fromJson = std::string(QUILLO_BINARY_DIR) + "/quillo-save from-json game " +
                           (dir / "edited.json").string() + " " + save.string();
    ASSERT_EQ(std::system(fromJson.c_str()), 0);
    ProgramRun second = Quillo("--headless --frames 3 --now " + At(testclock::kMidnight + 100) +
                               " --data-dir " + dir.string());
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(second.output.find("No savings found\n"), std::string::npos) << second.output;
    dump = Dump(save);
    EXPECT_NE(dump.find("\"Gold\": 4321"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"Diamonds\": 50"), std::string::npos) << dump;
}

}  // namespace
