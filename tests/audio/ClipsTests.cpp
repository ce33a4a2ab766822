// The shipped sound clips, made at set-up (scripts/build-clips): each loads through SDL_mixer,
// none clips, all are about as loud as each other, and the music loops without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "support/SoundLevels.h"

namespace {

namespace fs = std::filesystem;
using test::Sound;

// Taken from the source tree, so the tests do not depend on the directory they are run from.
const fs::path kSounds = fs::path(QUILLO_SOURCE_DIR) / "assets" / "sounds";

class ShippedClipsTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, so the clips are decoded a single time and shared by its
    // tests.
    static void SetUpTestSuite() {
        ASSERT_TRUE(engine::Audio::Init());
        // Without this check a missing folder would make the iterator throw; now the map stays
        // empty and the tests fail with their own messages.
        if (fs::is_directory(kSounds))
            for (const auto& entry : fs::directory_iterator(kSounds))
                if (entry.path().extension() == ".ogg")
                    clips()[entry.path().stem().string()] = test::Decoded(entry.path());
    }
    static void TearDownTestSuite() {
        clips().clear();
        engine::Audio::Shutdown();
    }
    // A static inside the function is made on first use, so the map exists by the time the suite's
    // set-up fills it.
    static std::map<std::string, Sound>& clips() {
        static std::map<std::string, Sound> decoded;
        return decoded;
    }
};

TEST_F(ShippedClipsTest, EveryClipLoadsAndNoneReachesFullScale) {
    ASSERT_TRUE(clips().count("music") && clips().count("click"))
        << "no clips in " << kSounds << ": run ./scripts/setup, which makes them";
    for (const auto& [name, sound] : clips()) {
        ASSERT_GT(sound.frames(), 0u) << name << " did not load";
        double peak = test::PeakDb(sound);
        // Half a decibel below full scale is about 94 % of the largest sample value.
        EXPECT_LT(peak, -0.5) << name << " peaks at " << peak << " dBFS";
    }
}

TEST_F(ShippedClipsTest, AllClipsAreWithinAFewDecibelsOfEachOther) {
    ASSERT_FALSE(clips().empty());
    std::map<std::string, double> level;
    for (const auto& [name, sound] : clips())
        level[name] = test::KWeightedLevelDb(sound, /*trimmed=*/name != "music");
    // Compares levels, not names. The map is known to hold a clip, so both iterators can be read.
    auto [quietest, loudest] =
        std::minmax_element(level.begin(), level.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; });
    std::string table;
    for (const auto& [name, db] : level)
        table += "  " + name + " " + std::to_string(db) + " dB\n";
    // Limiting the whole spread limits each pair: levels from -20 to -23.5 dB pass, from -20 to
    // -24.5 dB fail.
    EXPECT_LE(loudest->second - quietest->second, 4.0)
        << quietest->first << " is far quieter than " << loudest->first << ":\n"
        << table;
    // The spread alone would accept clips that are all equally faint, so the quietest has a floor
    // too.
    EXPECT_GT(quietest->second, -30.0) << table;
}

// Where the music wraps around, the step from its last frame to its first is no larger than
// the steps the music takes anyway (no click), and neither side is silent (no gap).
TEST_F(ShippedClipsTest, TheMusicLoopsWithoutAJumpOrAGap) {
    ASSERT_TRUE(clips().count("music"));
    const Sound& music = clips().at("music");
    EXPECT_GE(music.seconds(), 60.0);
    std::size_t frames = music.frames();
    // More than one second of frames, so the windows of a tenth of a second below fit and the
    // subtractions from `frames` cannot wrap.
    ASSERT_GT(frames, std::size_t(music.rate));
    auto sample = [&](std::size_t frame, int channel) {
        // The channels are interleaved: in stereo, frame 10 of channel 1 is sample 21.
        return int(music.samples[frame * std::size_t(music.channels) + std::size_t(channel)]);
    };
    for (int c = 0; c < music.channels; ++c) {
        std::vector<int> steps;
        for (std::size_t f = 1; f < frames; ++f)
            steps.push_back(std::abs(sample(f, c) - sample(f - 1, c)));
        // Finds the step that 99.9 % of the others do not exceed, without a full sort: of 1000000
        // steps, the one at index 999000. The few largest steps thus cannot excuse a jump at the
        // seam.
        std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 999 / 1000),
                         steps.end());
        int usual = steps[steps.size() * 999 / 1000];
        int seam = std::abs(sample(0, c) - sample(frames - 1, c));
        EXPECT_LE(seam, usual) << "channel " << c << " jumps by " << seam << " at the loop";
    }
    // Measures a tenth of a second from frame `from`, 4410 frames at a rate of 44100.
    auto window = [&](std::size_t from) {
        Sound part{{music.samples.begin() + long(from * std::size_t(music.channels)),
                    music.samples.begin() +
                        long((from + std::size_t(music.rate) / 10) * std::size_t(music.channels))},
                   music.channels,
                   music.rate};
        return test::KWeightedLevelDb(part, /*trimmed=*/false);
    };
    // The first window starts a tenth of a second before the end, so it stops exactly at the last
    // frame.
    double end = window(frames - std::size_t(music.rate) / 10), start = window(0);
    EXPECT_GT(end, -45.0) << "the music fades out before it loops";
    EXPECT_GT(start, -45.0) << "the music starts after a silence";
}

}  // namespace
