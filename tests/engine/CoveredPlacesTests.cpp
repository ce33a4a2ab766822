// What later opaque pictures cover: the covered places held against a plain map of pixels
// under seeded rectangles, and the opaque areas a picture keeps held against its own alphas.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/Compositor.h"
#include "engine/CoveredPlaces.h"

namespace {

using engine::software::CoveredPlaces;
using engine::software::PixelBox;

PixelBox RandomBox(std::mt19937& random, const PixelBox& around) {
    std::uniform_int_distribution<int> x(around.left - 10, around.right + 5),
        y(around.top - 10, around.bottom + 5), size(0, 40);
    const int left = x(random), top = y(random);
    return {left, top, left + size(random), top + size(random)};
}

// Every pixel of `box` (cut to the bounds) is in exactly one piece when nothing covers it and
// in none when something does; no piece reaches outside.
void ExpectUncoveredExactly(const std::vector<char>& covered, const PixelBox& bounds,
                            const PixelBox& box, const std::vector<PixelBox>& pieces) {
    const int w = bounds.right - bounds.left;
    for (int y = bounds.top; y < bounds.bottom; ++y)
        for (int x = bounds.left; x < bounds.right; ++x) {
            int in = 0;
            for (const PixelBox& p : pieces)
                in += x >= p.left && x < p.right && y >= p.top && y < p.bottom;
            const bool inBox = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
            const bool wanted =
                inBox && !covered[std::size_t((y - bounds.top) * w + x - bounds.left)];
            ASSERT_EQ(in, wanted ? 1 : 0) << "pixel " << x << ", " << y;
        }
    for (const PixelBox& p : pieces)
        ASSERT_FALSE(p.empty());
}

TEST(CoveredPlaces, LeaveUncoveredExactlyThePixelsNoRectangleCovers) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        const PixelBox bounds{int(seed % 7), int(seed % 5), 64 + int(seed % 9), 48};
        const int w = bounds.right - bounds.left, h = bounds.bottom - bounds.top;
        std::vector<char> covered(std::size_t(w * h), 0);
        CoveredPlaces places;
        places.Reset(bounds);
        for (int step = 0; step < 25; ++step) {
            const PixelBox add = RandomBox(random, bounds);
            places.Cover(add);
            for (int y = std::max(add.top, bounds.top); y < std::min(add.bottom, bounds.bottom);
                 ++y)
                for (int x = std::max(add.left, bounds.left); x < std::min(add.right, bounds.right);
                     ++x)
                    covered[std::size_t((y - bounds.top) * w + x - bounds.left)] = 1;
            for (int ask = 0; ask < 4; ++ask) {
                const PixelBox box = RandomBox(random, bounds);
                std::vector<PixelBox> pieces{{-99, -99, -98, -98}};  // what was there stays
                const std::size_t n = places.Uncovered(box, pieces, 1000);
                ASSERT_EQ(n, pieces.size() - 1);
                ASSERT_EQ(pieces.front(), (PixelBox{-99, -99, -98, -98}));
                pieces.erase(pieces.begin());
                ExpectUncoveredExactly(covered, bounds, box, pieces);
                // Past `most` pieces nothing is added and the caller is told.
                if (n > 1) {
                    std::vector<PixelBox> few;
                    EXPECT_EQ(places.Uncovered(box, few, n - 1), n);
                    EXPECT_TRUE(few.empty());
                }
            }
        }
    }
}

TEST(CoveredPlaces, RowsCoveredAlikeAreHeldAsOneBand) {
    CoveredPlaces places;
    places.Reset({0, 0, 100, 90});
    // The room's wall in two tiles side by side, the floor's below: all of it covered.
    places.Cover({0, 0, 40, 60});
    places.Cover({40, 0, 100, 60});
    places.Cover({0, 60, 100, 90});
    EXPECT_EQ(places.bands(), 1u);
    std::vector<PixelBox> pieces;
    EXPECT_EQ(places.Uncovered({0, 0, 100, 90}, pieces, 8), 0u);
    places.Cover({10, 20, 30, 40});  // inside what is covered already
    EXPECT_EQ(places.bands(), 1u);
}

// Pictures whose opaque pixels have a shape: the areas kept must be opaque to the last pixel,
// and large enough to spare most of an opaque body.
struct Shape {
    const char* name;
    int w, h;
    // The alpha of pixel (x, y).
    Uint8 (*alpha)(int x, int y, int w, int h, std::mt19937& random);
    double leastShare;  // of the opaque pixels, in the largest area
};

const Shape kShapes[] = {
    {"AllOpaque", 120, 70, [](int, int, int, int, std::mt19937&) { return Uint8(255); }, 1.0},
    {"SoftEdgesAndAHole", 90, 80,
     [](int x, int y, int w, int h, std::mt19937& random) {
         if (x < 3 || y < 2 || x >= w - 4 || y >= h - 2) return Uint8(random() % 255);
         if (x >= 40 && x < 44 && y >= 30 && y < 33) return Uint8(0);  // a hole
         return Uint8(255);
     },
     0.45},
    {"ADisc", 101, 101,
     [](int x, int y, int w, int, std::mt19937&) {
         const double r = w / 2.0, dx = x + 0.5 - r, dy = y + 0.5 - r;
         const double d = std::sqrt(dx * dx + dy * dy);
         return Uint8(d < r - 1 ? 255 : d < r ? 128 : 0);
     },
     0.5},
    {"OpaqueBands", 64, 64,  // stripes too thin to be worth an area between clear ones
     [](int, int y, int, int, std::mt19937&) { return Uint8(y % 4 == 0 ? 0 : 255); }, 0.0},
    {"Noise", 50, 40,
     [](int, int, int, int, std::mt19937& random) { return Uint8(random() % 3 ? 255 : 90); }, 0.0},
    {"SeeThrough", 40, 40, [](int, int, int, int, std::mt19937&) { return Uint8(200); }, 0.0},
};

TEST(CoveredPlaces, APicturesOpaqueAreasHoldOnlyOpaquePixels) {
    for (Uint32 format : {Uint32(SDL_PIXELFORMAT_RGBA32), Uint32(SDL_PIXELFORMAT_ARGB8888)})
        for (const Shape& shape : kShapes) {
            SCOPED_TRACE(shape.name);
            std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> source(
                SDL_CreateRGBSurfaceWithFormat(0, shape.w, shape.h, 32, format), SDL_FreeSurface);
            std::mt19937 random(5);
            long long opaque = 0;
            for (int y = 0; y < shape.h; ++y)
                for (int x = 0; x < shape.w; ++x) {
                    const Uint8 a = shape.alpha(x, y, shape.w, shape.h, random);
                    opaque += a == 255;
                    reinterpret_cast<Uint32*>(static_cast<Uint8*>(source->pixels) +
                                              y * source->pitch)[x] =
                        SDL_MapRGBA(source->format, Uint8(x * 3), Uint8(y * 5), 77, a);
                }
            engine::software::Frame frame;  // a headless frame's byte order
            const auto picture = engine::software::Picture::Make(*source, frame);
            ASSERT_TRUE(picture);
            const auto areas = picture->opaqueAreas();
            EXPECT_LE(areas.size(), engine::software::Picture::kMostOpaqueAreas);
            for (const auto& a : areas) {
                ASSERT_TRUE(a.left >= 0 && a.top >= 0 && a.right <= shape.w && a.bottom <= shape.h);
                ASSERT_TRUE(a.left < a.right && a.top < a.bottom);
                for (int y = a.top; y < a.bottom; ++y)
                    for (int x = a.left; x < a.right; ++x)
                        ASSERT_EQ(reinterpret_cast<const Uint8*>(picture->Row(y) + x)[3], 255)
                            << x << ", " << y;
            }
            const long long largest = areas.empty() ? 0
                                                    : (long long)(areas[0].right - areas[0].left) *
                                                          (areas[0].bottom - areas[0].top);
            EXPECT_GE(double(largest), shape.leastShare * double(opaque));
        }
}

}  // namespace
