/*
 * Runs the built game as a process of its own, driven by a written input script, and judges it
 * from outside: by its exit code, by its log and by the pictures it saves.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "support/RunCommand.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

// A file that is not there gives an empty string, which the size check in the test then reports
// under its language.
std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The game as the player runs it, headless, pressing through the settings view: the menu
// button, then the language button five times, with a picture after each press.
TEST(SettingsScript, TheLanguageButtonStepsThroughEveryLanguageOnScreen) {
    const test::ScratchDir scratch{"settings"};
    const fs::path& dir = scratch.path();
    std::ofstream script(dir / "languages.txt");
    script << "wait 20\n"
              "back                # away with the shelter a new player sees first\n"
              "tap-on MenuButton\n"
              "wait 5\n"
              "screenshot "
           << (dir / "EN.png").string() << "\n";
    // EN is left out because a new data folder starts in it; its picture is taken before the first
    // press.
    const std::vector<std::string> next = {"ES", "DE", "UA", "RU", "PL"};
    for (const std::string& lang : next)
        script << "tap-on MenuView/LanguageButton\nwait 3\nscreenshot "
               << (dir / (lang + ".png")).string() << "\n";
    script << "quit\n";
    // Closing writes out what is still buffered; otherwise the game could read a script without
    // its last lines.
    script.close();

    std::string command = std::string(QUILLO_BINARY_DIR) + "/quillo --headless --data-dir " +
                          (dir / "data").string() + " --script " + (dir / "languages.txt").string();
    CommandResult run = RunCommand(command);
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(0, 2000);
    const std::string output = GameLog((dir / "data").string());

    std::size_t at = 0;
    for (const std::string& lang : next) {
        // Each search starts at the previous match, so the steps have to appear in this order.
        // After a miss the position is npos, and the searches that follow fail too.
        at = output.find("nextLang = " + lang, at);
        EXPECT_NE(at, std::string::npos) << "no step to " << lang;
    }
    // A set keeps equal contents once, so two languages that drew the same screen would leave
    // fewer than 6.
    std::set<std::string> pictures;
    for (const char* lang : {"EN", "ES", "DE", "UA", "RU", "PL"}) {
        std::string png = ReadFile(dir / (std::string(lang) + ".png"));
        ASSERT_GT(png.size(), 8u) << lang;
        EXPECT_EQ(png.substr(1, 3), "PNG") << lang;
        pictures.insert(png);
    }
    EXPECT_EQ(pictures.size(), 6u) << "each language shows a picture of its own";
}

}  // namespace
