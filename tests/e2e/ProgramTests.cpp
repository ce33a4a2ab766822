#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <string>
#include "support/RunCommand.h"
#include "support/ScratchDir.h"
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
    test::ScratchDir scratch{"e2e"};
    fs::path dir = scratch.path();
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
         {"--bogus", "--frames", "--frames many", "--headless --scene Nowhere", "--fps 0"}) {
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
    ProgramRun first = Quillo("--headless --frames 3 --now " + At(test::kMidnight) +
                              " --data-dir " + dir.string());
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(GameLog(dir.string()).find("No savings found"), std::string::npos);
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
    ProgramRun second = Quillo("--headless --frames 3 --now " + At(test::kMidnight + 100) +
                               " --data-dir " + dir.string());
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(GameLog(dir.string()).find("No savings found\n"), std::string::npos);
    dump = Dump(save);
    EXPECT_NE(dump.find("\"Gold\": 4321"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"Diamonds\": 50"), std::string::npos) << dump;
}

}  // namespace

namespace {

TEST_F(ProgramTest, HelpAndVersionAnswerAndEndWithCodeZero) {
    for (const char* option : {"--help", "-h", "--headless --help"}) {
        ProgramRun run = Quillo(option);
        EXPECT_EQ(run.exitCode, 0) << option << "\n" << run.output;
        EXPECT_EQ(run.output.rfind("usage: quillo", 0), 0u) << option << "\n" << run.output;
        for (const char* listed :
             {"--headless", "--script FILE", "--verbose", "--version", "--fps N", "--timings"})
            EXPECT_NE(run.output.find(listed), std::string::npos) << option << ": " << listed;
    }
    ProgramRun version = Quillo("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, std::string("quillo ") + QUILLO_VERSION + "\n");
}

// A headless run opens no sound device unless SDL_AUDIODRIVER names a driver (the sound check
// records with the disk one); --timings tells a benchmark when the game's code began, when its
// services and its scene were ready, when the first frame was drawn and when it quit.
TEST_F(ProgramTest, AHeadlessRunOpensASoundDeviceOnlyWhenADriverIsNamed) {
    const std::string run = BuiltProgram("quillo") + " --headless --frames 2 --verbose --timings" +
                            " --data-dir " + dir.string();
    ProgramRun silent = RunCommand("env -u SDL_AUDIODRIVER " + run);
    ASSERT_EQ(silent.exitCode, 0) << silent.output;
    EXPECT_NE(silent.output.find("[I] No sound in a headless run"), std::string::npos)
        << silent.output;
    long long firstFrame = 0, quit = 0, game = 0, services = 0, scene = 0;
    std::size_t at = silent.output.find("timings: ");
    ASSERT_NE(at, std::string::npos) << silent.output;
    ASSERT_EQ(std::sscanf(silent.output.c_str() + at,
                          "timings: first-frame %lld quit %lld run %lld services %lld scene %lld",
                          &firstFrame, &quit, &game, &services, &scene),
              5);
    EXPECT_GT(game, 0);
    EXPECT_GE(services, game);
    EXPECT_GE(scene, services);
    EXPECT_GE(firstFrame, scene);
    EXPECT_GE(quit, firstFrame);

    ProgramRun named = RunCommand("SDL_AUDIODRIVER=dummy " + run);
    ASSERT_EQ(named.exitCode, 0) << named.output;
    EXPECT_EQ(named.output.find("No sound"), std::string::npos) << named.output;
}

// The sound mixer and its codecs are loaded only by a run that wants sound: a headless run
// without a sound driver named starts without them. The system's loader tells which libraries
// it loads (LD_DEBUG, glibc's).
TEST_F(ProgramTest, OnlyARunWithSoundLoadsTheMixer) {
    const std::string args = " --headless --frames 2 --data-dir " + dir.string();
    ProgramRun silent =
        RunCommand("env -u SDL_AUDIODRIVER LD_DEBUG=files " + BuiltProgram("quillo") + args);
    ASSERT_EQ(silent.exitCode, 0) << silent.output;
    if (silent.output.find("file=libSDL2-2.0.so") == std::string::npos)
        GTEST_SKIP() << "the system's loader does not tell what it loads";
    EXPECT_EQ(silent.output.find("libSDL2_mixer"), std::string::npos);
    EXPECT_EQ(silent.output.find("libvorbisfile"), std::string::npos);

    ProgramRun withSound =
        RunCommand("env SDL_AUDIODRIVER=dummy LD_DEBUG=files " + BuiltProgram("quillo") + args);
    ASSERT_EQ(withSound.exitCode, 0) << withSound.output;
    EXPECT_NE(withSound.output.find("file=libSDL2_mixer"), std::string::npos);
}

TEST_F(ProgramTest, WithoutADisplayTheGameSaysSoAndEnds) {
    // --frames keeps a game that does not notice from running for ever.
    ProgramRun run = RunCommand("env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY " +
                                BuiltProgram("quillo") + " --frames 30 --data-dir " + dir.string());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("No display"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
}

// A fresh start logs "No savings found" as information; the next start finds the save.
TEST_F(ProgramTest, InformationGoesToTheLogFileOfTheLastTwoRuns) {
    const fs::path log = dir / "quillo.log", previous = dir / "quillo.previous.log";
    auto read = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    };
    const std::string run = "--headless --frames 3 --now " +
                            std::to_string(std::int64_t(test::kMidnight)) + " --data-dir " +
                            dir.string();
    ProgramRun first = Quillo(run);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(first.output.find("[I] "), std::string::npos) << "the terminal: " << first.output;
    EXPECT_NE(read(log).find("[I] No savings found"), std::string::npos);

    ASSERT_EQ(Quillo(run).exitCode, 0);
    EXPECT_NE(read(previous).find("No savings found"), std::string::npos) << "the first run's";
    EXPECT_EQ(read(log).find("No savings found"), std::string::npos);
    EXPECT_NE(read(log).find("[I] "), std::string::npos);

    ProgramRun verbose = Quillo(run + " --verbose");
    ASSERT_EQ(verbose.exitCode, 0);
    EXPECT_NE(verbose.output.find("[I] "), std::string::npos) << "--verbose prints everything";
    EXPECT_EQ(read(previous).find("No savings found"), std::string::npos)
        << "the second run's: the first one's is gone";
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir))
        files += entry.path().extension() == ".log";
    EXPECT_EQ(files, 2u);
}

}  // namespace
