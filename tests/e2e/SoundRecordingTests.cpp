// The game binary, headless, with SDL's disk audio driver: what the player would hear while
// tapping the fridge and stroking the cat until it pays a coin is recorded to a file. With the
// switches on the recording holds the sounds; with them off it is digital silence.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/RunCommand.h"
#include "support/SaveJsonFixture.h"
#include "support/ScratchDir.h"
#include "support/SoundLevels.h"
#include "support/TestClock.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr double kNoon = test::kNoon;

struct Recording {
    test::Sound sound;
    int goldAfter = 0;
    std::string output;
};

// Plays the fridge-and-coins script from a save with one cat and the two switches as given,
// recording the sound device.
Recording Play(bool soundOn, bool musicOn) {
    const test::ScratchDir scratch{"sound"};
    const fs::path& dir = scratch.path();
    fs::create_directories(dir / "data" / ".gamefiles");
    json cat = test::Pet({.species = "BlackCat",
                          .name = "Tom",
                          .born = kNoon - 2 * 86400,
                          .satedTill = kNoon + 20000,
                          .happyTill = kNoon + 2000,
                          .clearTill = kNoon + 30000,
                          .lastPoo = kNoon - 600,
                          .nextSleepCycle = kNoon - 3600});
    json save = test::GameSave({cat});
    save["prefs"]["boolValues"][0] = musicOn;  // "MusicOnOff"
    save["prefs"]["boolValues"][1] = soundOn;  // "SoundOnOff"
    std::ofstream(dir / "save.json") << save.dump();
    const std::string gameSave = (dir / "data" / ".gamefiles" / "data.svgm").string();
    Recording made;
    if (RunCommand(BuiltProgram("quillo-save") + " from-json game " + (dir / "save.json").string() +
                   " " + gameSave)
            .exitCode != 0)
        return made;
    CommandResult run =
        RunCommand("cd " + dir.string() + " && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" +
                   (dir / "room.raw").string() + " " + BuiltProgram("quillo") +
                   " --headless --seed 3 --now " + std::to_string(std::int64_t(kNoon)) +
                   " --size 880x400 --data-dir " + (dir / "data").string() + " --script " +
                   QUILLO_SOURCE_DIR + "/tests/audio/scripts/fridge-and-coins.txt");
    made.output = run.output;
    if (run.exitCode == 0) made.sound = test::ReadRaw(dir / "room.raw");
    json saved = json::parse(RunCommand(BuiltProgram("quillo-save") + " dump " + gameSave).output,
                             nullptr, false);
    if (!saved.is_discarded()) made.goldAfter = saved["playerData"]["Gold"].get<int>();
    fs::remove_all(dir);
    return made;
}

// The headless run is not paced: the recording lasts as long as the run took (a fifth of a
// second or less), so it is asked only to hold some sound, not a length of the game's time.
TEST(SoundRecordingTest, TheFridgeAndTheCoinsAreHeardOnlyWhileTheSoundSwitchIsOn) {
    Recording on = Play(/*soundOn=*/true, /*musicOn=*/false);
    ASSERT_GT(on.sound.seconds(), 0.05) << on.output;
    EXPECT_GT(on.goldAfter, 1000) << "stroking paid a coin";
    EXPECT_FALSE(test::IsSilent(on.sound, 0));
    EXPECT_GT(test::PeakDb(on.sound), -30.0) << "heard at a normal level";

    Recording off = Play(/*soundOn=*/false, /*musicOn=*/false);
    ASSERT_GT(off.sound.seconds(), 0.05) << off.output;
    EXPECT_GT(off.goldAfter, 1000) << "the same game was played";
    EXPECT_TRUE(test::IsSilent(off.sound, 0))
        << "peak " << test::PeakDb(off.sound) << " dBFS with both switches off";

    Recording music = Play(/*soundOn=*/false, /*musicOn=*/true);
    ASSERT_GT(music.sound.seconds(), 0.05) << music.output;
    EXPECT_GT(test::PeakDb(music.sound), -30.0) << "the music plays on its own switch";
}

}  // namespace
