// The README's pictures: scripts/screenshots plays its input scripts with the game binary into a
// scratch folder; every picture must come out, at its size, drawn (not one flat colour) and its
// own (not a copy of another: a view that failed to open, a pet that did not change).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/RunCommand.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

struct Picture {
    int w = 0, h = 0;
    std::vector<Uint32> pixels;  // RGBA
};

Picture Read(const fs::path& png) {
    Picture picture;
    SDL_Surface* raw = IMG_Load(png.string().c_str());
    if (!raw) return picture;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    picture.w = rgba->w;
    picture.h = rgba->h;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba->pixels) +
                                                          y * rgba->pitch);
        picture.pixels.insert(picture.pixels.end(), row, row + rgba->w);
    }
    SDL_FreeSurface(rgba);
    return picture;
}

// Colours that cover at least a few pixels: a flat or nearly empty frame has one or two.
std::size_t Colours(const Picture& p) {
    std::map<Uint32, int> counts;
    for (Uint32 c : p.pixels)
        ++counts[c & 0xF0F0F0F0];  // near colours count once
    return std::count_if(counts.begin(), counts.end(),
                         [](const auto& e) { return e.second >= 20; });
}

int ChannelDistance(Uint32 a, Uint32 b) {
    int d = 0;
    for (int shift = 0; shift < 24; shift += 8)
        d += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
    return d;
}

// Pixels that visibly differ between two pictures of one size.
int Differing(const Picture& a, const Picture& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        n += ChannelDistance(a.pixels[i], b.pixels[i]) > 24 ? 1 : 0;
    return n;
}

// Every picture the script makes, with its size.
struct Expected {
    const char* name;
    int w = 540, h = 960;
};
const Expected kPictures[] = {
    {"room-day.png"},     {"room-night.png"}, {"sleeping.png"},    {"mood-hungry.png"},
    {"mood-dirty.png"},   {"mood-sad.png"},   {"mood-sleepy.png"}, {"mood-happy.png"},
    {"age-baby.png"},     {"age-young.png"},  {"age-adult.png"},   {"fridge-drag.png"},
    {"eating.png"},       {"dead.png"},       {"shop.png"},        {"pet-book.png"},
    {"daily-reward.png"}, {"style-list.png"}, {"settings-ru.png"}, {"desktop.png", 1280, 720},
    {"match3.png"},       {"runner.png"},
};

class ScreenshotsScript : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        out = new test::ScratchDir("screenshots");
        result =
            RunCommand(std::string("node ") + QUILLO_SOURCE_DIR + "/scripts/screenshots --out " +
                       out->string() + " --build " + QUILLO_BINARY_DIR + " --no-optimise");
    }
    static void TearDownTestSuite() {
        delete out;
        out = nullptr;
    }
    static inline test::ScratchDir* out = nullptr;
    static inline CommandResult result;
};

TEST_F(ScreenshotsScript, EveryPictureIsWrittenDrawnAndItsOwn) {
    ASSERT_EQ(result.exitCode, 0) << result.output;
    std::vector<std::pair<std::string, Picture>> read;
    for (const Expected& e : kPictures) {
        SCOPED_TRACE(e.name);
        Picture p = Read(*out / e.name);
        ASSERT_EQ(p.w, e.w) << "written at its size";
        ASSERT_EQ(p.h, e.h);
        EXPECT_GE(Colours(p), 12u) << "drawn, not blank";
        read.emplace_back(e.name, std::move(p));
    }
    std::size_t written = 0;
    for (const auto& entry : fs::directory_iterator(out->path()))
        written += entry.path().extension() == ".png" ? 1 : 0;
    EXPECT_EQ(written, std::size(kPictures)) << "no picture left out of the list above";
    for (std::size_t i = 0; i < read.size(); ++i)
        for (std::size_t j = i + 1; j < read.size(); ++j)
            if (read[i].second.w == read[j].second.w) {
                EXPECT_GT(Differing(read[i].second, read[j].second), 300)
                    << read[i].first << " and " << read[j].first << " show the same";
            }
}

// The committed copies in docs/screenshots are the pictures the script makes, by name (the
// script's own run is checked above; this one reads only the folder).
TEST(ScreenshotsFolder, HoldsThePicturesTheScriptMakes) {
    std::set<std::string> committed, expected;
    for (const auto& entry :
         fs::directory_iterator(fs::path(QUILLO_SOURCE_DIR) / "docs/screenshots"))
        if (entry.path().extension() == ".png") committed.insert(entry.path().filename().string());
    for (const Expected& e : kPictures)
        expected.insert(e.name);
    EXPECT_EQ(committed, expected);
}

}  // namespace
