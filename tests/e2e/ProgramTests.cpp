#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct ProgramRun {
    int code;
    std::string output;
};

// Runs the game binary with arguments, capturing what it prints.
ProgramRun Quillo(const std::string& args) {
    std::string command = std::string(QUILLO_BINARY_DIR) + "/quillo " + args + " 2>&1";
    ProgramRun run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe))
        run.output += buffer;
    int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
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
    ASSERT_EQ(run.code, 0) << run.output;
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
        EXPECT_EQ(run.code, 2) << args << "\n" << run.output;
        EXPECT_NE(run.output.find("quillo: "), std::string::npos) << args;
    }
}

}  // namespace
