// The game binary, headless, played the same way twice: once drawing every frame again only
// where it changed (as it does by default), once drawing every frame whole (--full-redraw).
// A new player collects the reward, names a cat (the text field's caret is drawn by SDL), strokes
// it (hearts), opens the shop, drags the room (the camera moves), drags food out of the fridge
// and switches the night on and off; every screenshot must be the same to the bit.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/RunCommand.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

const char* const kPlay = R"(wait 30
tap-on DailyRewardView/OkButton
wait 5
screenshot reward-taken.png
tap-on BlackCat/BuyButton
wait 5
tap-on SetPetDataView/PetInput
type Mia
wait 3
screenshot naming.png
tap-on IsFemale
wait 2
tap-on ConfirmBuy
wait 60
screenshot adopted.png
press 380 600
wait 60
screenshot stroking.png
release
tap-on ShopButton
wait 10
screenshot shop.png
back
wait 10
screenshot shop-closed.png
press 500 440
move 20 440 30
screenshot dragging.png
release
press 400 440
move 200 440 30
release
wait 5
tap-on Fridge
wait 10
press 80 760
move 270 560 20
screenshot food-dragged.png
release
wait 30
back
wait 5
press 200 440
move 400 440 30
release
press 20 440
move 500 440 30
release
wait 5
screenshot back.png
tap-on Lamp
wait 60
screenshot night.png
tap-on Lamp
wait 60
screenshot day.png
quit
)";

const char* const kShots[] = {"reward-taken", "naming",      "adopted",  "stroking",
                              "shop",         "shop-closed", "dragging", "food-dragged",
                              "back",         "night",       "day"};

std::vector<Uint32> Pixels(const fs::path& png) {
    std::vector<Uint32> pixels;
    SDL_Surface* raw = IMG_Load(png.string().c_str());
    if (!raw) return pixels;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba->pixels) +
                                                          y * rgba->pitch);
        pixels.insert(pixels.end(), row, row + rgba->w);
    }
    SDL_FreeSurface(rgba);
    return pixels;
}

// Plays the script in `dir` (its screenshots land there); the game's output on failure.
std::string Play(const fs::path& dir, const std::string& options) {
    fs::create_directories(dir / "data");
    std::ofstream(dir / "play.txt") << kPlay;
    CommandResult run = RunCommand("cd " + dir.string() + " && " + BuiltProgram("quillo") +
                                   " --headless --seed 5 --now 1766491200 --data-dir " +
                                   (dir / "data").string() + " --script play.txt " + options);
    return run.exitCode == 0 ? "" : run.output;
}

TEST(RedrawScriptTest, DrawingOnlyWhatChangedShowsWhatAWholeRedrawShows) {
    const test::ScratchDir scratch{"redraw"};
    const fs::path changed = scratch.path() / "changed", whole = scratch.path() / "whole";
    ASSERT_EQ(Play(changed, ""), "");
    ASSERT_EQ(Play(whole, "--full-redraw"), "");
    for (const char* shot : kShots) {
        const std::string name = std::string(shot) + ".png";
        std::vector<Uint32> a = Pixels(changed / name), b = Pixels(whole / name);
        ASSERT_FALSE(b.empty()) << name;
        ASSERT_EQ(a.size(), b.size()) << name;
        std::size_t differ = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            differ += a[i] != b[i];
        EXPECT_EQ(differ, 0u) << name << ": pixels that differ";
    }
}

}  // namespace
