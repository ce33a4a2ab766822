// Pictures drawn by hand into a frame's pixels, held against SDL's own software renderer drawing
// the same picture onto the same frame: upright copies and fills to the bit (plain, tinted,
// cut at every edge of the frame or of a clip rectangle), turned copies pixel for pixel except
// along the outline, where the two may disagree on whether a pixel's centre is inside.
#include <SDL.h>

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/Compositor.h"
#include "engine/OffscreenRenderer.h"

namespace {

using engine::software::Tint;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

constexpr int kFrameW = 40, kFrameH = 30;

// Random colours with every kind of alpha: clear and opaque stretches long enough to become
// runs of their own, single clear and opaque pixels among blended ones.
SurfacePtr Picture(int w, int h, unsigned seed) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    std::mt19937 random(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            for (int c = 0; c < 3; ++c)
                p[c] = Uint8(random());
            const int band = (x + 2 * y) % 23;
            p[3] = band < 5 ? 0 : band < 14 ? 255 : Uint8(random());
        }
    return s;
}

// The same background on both frames: random colours and alphas.
void Background(engine::OffscreenRenderer& target) {
    SDL_Surface& s = *target.graphics().pixels;
    std::mt19937 random(7);
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x)
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) + y * s.pitch)[x] =
                Uint32(random());
}

// Two frames: one SDL draws into, one drawn by hand.
struct TwoFrames {
    TwoFrames() {
        engine::software::AttachFrame(sdl.renderer(), nullptr);  // SDL draws this one itself
        Background(sdl);
        Background(hand);
    }
    engine::software::Frame Frame() {
        engine::software::Frame frame;
        EXPECT_TRUE(engine::software::FrameFor(hand.renderer(), frame));
        return frame;
    }
    void CopyWithSdl(SDL_Surface& picture, SDL_Rect at, Tint tint, double degrees = 0) {
        SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl.renderer(), &picture);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        SDL_RenderCopyEx(sdl.renderer(), texture, nullptr, &at, degrees, nullptr, SDL_FLIP_NONE);
        SDL_RenderFlush(sdl.renderer());
        SDL_DestroyTexture(texture);
    }
    const Uint32* Pixel(engine::OffscreenRenderer& target, int x, int y) {
        SDL_Surface& s = *target.graphics().pixels;
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch) +
               x;
    }
    // Pixels that differ, and of those, how many SDL left as they were.
    struct Differences {
        int differ = 0, untouchedBySdl = 0, changedBySdl = 0;
    };
    Differences Compare() {
        engine::OffscreenRenderer before(kFrameW, kFrameH);
        Background(before);
        Differences d;
        for (int y = 0; y < kFrameH; ++y)
            for (int x = 0; x < kFrameW; ++x) {
                const bool sdlChanged = *Pixel(sdl, x, y) != *Pixel(before, x, y);
                d.changedBySdl += sdlChanged;
                if (*Pixel(sdl, x, y) == *Pixel(hand, x, y)) continue;
                ++d.differ;
                d.untouchedBySdl += !sdlChanged;
            }
        return d;
    }
    engine::OffscreenRenderer sdl{kFrameW, kFrameH}, hand{kFrameW, kFrameH};
};

struct UprightCase {
    std::string name;
    SDL_Rect at;  // the picture's size and place on the frame
    Tint tint;
    SDL_Rect clip{0, 0, 0, 0};  // none when empty
};

TEST(Compositor, UprightCopiesAreSdlsToTheBit) {
    const UprightCase cases[] = {
        {"plain", {5, 4, 23, 17}, {}},
        {"tinted colour", {5, 4, 23, 17}, {200, 90, 30, 255}},
        {"tinted alpha", {5, 4, 23, 17}, {255, 255, 255, 100}},
        {"tinted both", {5, 4, 23, 17}, {10, 250, 128, 7}},
        {"see-through tint draws nothing", {5, 4, 23, 17}, {255, 255, 255, 0}},
        {"cut at the left", {-9, 4, 23, 17}, {}},
        {"cut at the right", {30, 4, 23, 17}, {}},
        {"cut at the top", {5, -11, 23, 17}, {}},
        {"cut at the bottom", {5, 22, 23, 17}, {200, 90, 30, 160}},
        {"larger than the frame", {-3, -2, 61, 37}, {}},
        {"off the frame", {41, 4, 23, 17}, {}},
        {"within a clip rectangle", {5, 4, 23, 17}, {}, {9, 7, 11, 6}},
        {"tinted within a clip rectangle", {-4, -3, 30, 25}, {90, 90, 200, 200}, {0, 2, 17, 30}},
    };
    for (const UprightCase& c : cases) {
        TwoFrames frames;
        SurfacePtr picture = Picture(c.at.w, c.at.h, 11);
        if (c.clip.w > 0) {
            SDL_RenderSetClipRect(frames.sdl.renderer(), &c.clip);
            SDL_RenderSetClipRect(frames.hand.renderer(), &c.clip);
        }
        frames.CopyWithSdl(*picture, c.at, c.tint);
        const engine::software::Frame frame = frames.Frame();
        auto kept = engine::software::Picture::Make(*picture, frame);
        ASSERT_TRUE(kept);
        engine::software::Draw(frame, *kept, c.at.x, c.at.y, c.tint);
        EXPECT_EQ(frames.Compare().differ, 0) << c.name;
    }
}

TEST(Compositor, FillsAreSdlsToTheBit) {
    struct FillCase {
        std::string name;
        SDL_FRect at;
        Tint colour;
    };
    const FillCase cases[] = {
        {"see-through, on fractions of pixels", {3.7f, 2.2f, 20.9f, 11.5f}, {60, 44, 30, 90}},
        {"opaque", {3, 2, 20, 11}, {60, 44, 30, 255}},
        {"thinner than a pixel", {3.5f, 9.9f, 25, 0.3f}, {250, 10, 99, 128}},
        {"cut at every edge", {-5, -5, 60, 50}, {1, 2, 3, 200}},
    };
    for (const FillCase& c : cases) {
        TwoFrames frames;
        SDL_SetRenderDrawBlendMode(frames.sdl.renderer(), SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(frames.sdl.renderer(), c.colour.r, c.colour.g, c.colour.b,
                               c.colour.a);
        SDL_RenderFillRectF(frames.sdl.renderer(), &c.at);
        SDL_RenderFlush(frames.sdl.renderer());
        engine::software::Fill(frames.Frame(), c.at.x, c.at.y, c.at.w, c.at.h, c.colour);
        EXPECT_EQ(frames.Compare().differ, 0) << c.name;
    }
}

TEST(Compositor, TurnedCopiesTakeTheSamePixelsAsSdlsTurn) {
    const double angles[] = {10, -30, 45, 90, 137.5, 180, -100};
    const Tint tints[] = {{}, {200, 90, 30, 140}};
    for (double degrees : angles)
        for (const Tint& tint : tints) {
            TwoFrames frames;
            SurfacePtr picture = Picture(23, 13, 5);
            const SDL_Rect at{7, 8, 23, 13};
            frames.CopyWithSdl(*picture, at, tint, degrees);
            const engine::software::Frame frame = frames.Frame();
            auto kept = engine::software::Picture::Make(*picture, frame);
            engine::software::DrawTurned(frame, *kept, at.x, at.y, degrees, tint);
            TwoFrames::Differences d = frames.Compare();
            const std::string what =
                std::to_string(degrees) + " degrees, alpha " + std::to_string(tint.a);
            // The turned picture lands where SDL's does, its pixels taken from the same place;
            // only pixels of the outline that SDL leaves out may be drawn.
            EXPECT_GT(d.changedBySdl, 150) << what;
            EXPECT_EQ(d.differ, d.untouchedBySdl) << what;
            EXPECT_LE(d.differ, d.changedBySdl / 20) << what;
        }
}

// A frame drawn again only where it changed plays each draw clipped to a rectangle: every
// pixel of a turned picture must come out as the whole draw gives it, whatever columns the clip
// leaves (the steps along a row start from the turned box's edge, not from the clip's). These
// places and angles are ones where starting from the clip's edge took a neighbouring pixel.
TEST(Compositor, TurnedCopiesGiveTheSamePixelsUnderAnyClip) {
    struct Case {
        int w, h, x, y;
        double degrees;
        int left;  // of the clip
    };
    const Case cases[] = {{286, 164, 90, 53, 263.1467, 219},  {395, 224, 167, 262, 302.9606, 212},
                          {303, 184, 147, 81, 350.9243, 185}, {304, 183, -80, 160, 310.45, 155},
                          {247, 208, 42, 108, 314.9787, 114}, {40, 30, 5, 5, 12.5, 17}};
    constexpr int kW = 600, kH = 500;
    for (const Case& c : cases) {
        SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_RGBA32));
        std::mt19937 random(5);
        for (int i = 0; i < c.w * c.h; ++i)
            static_cast<Uint32*>(picture->pixels)[i] = Uint32(random()) | 0xFF000000u;
        std::vector<Uint32> whole(std::size_t(kW) * kH, 0x4D4D4D4Du), clipped = whole;
        engine::software::Frame frame;
        frame.pitch = kW * 4;
        frame.right = kW;
        frame.bottom = kH;
        auto kept = engine::software::Picture::Make(*picture, frame);
        frame.pixels = reinterpret_cast<std::uint8_t*>(whole.data());
        engine::software::DrawTurned(frame, *kept, c.x, c.y, c.degrees, {});
        // Cut on every side: the clip's own left, and a band of rows and columns within.
        const int right = std::min(kW, c.left + 150), top = 20, bottom = kH - 30;
        frame.pixels = reinterpret_cast<std::uint8_t*>(clipped.data());
        frame.left = c.left;
        frame.right = right;
        frame.top = top;
        frame.bottom = bottom;
        engine::software::DrawTurned(frame, *kept, c.x, c.y, c.degrees, {});
        int inside = 0, outside = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const std::size_t i = std::size_t(y) * kW + std::size_t(x);
                if (x >= c.left && x < right && y >= top && y < bottom)
                    inside += whole[i] != clipped[i];
                else
                    outside += clipped[i] != 0x4D4D4D4Du;
            }
        const std::string what = std::to_string(c.degrees) + " degrees";
        EXPECT_EQ(inside, 0) << what;
        EXPECT_EQ(outside, 0) << what;
    }
}

// The plain way of drawing a turned picture, to hold the game's quicker drawing against: every
// output pixel of the turned box is tested on its own and takes the picture's pixel at its place
// when that falls on the picture, and each row's pixels are then copied upright (an upright copy
// is SDL's to the bit). The places along a row are the game's own, which the test above holds
// against SDL's turn: a row's steps start a pixel before the picture, afresh every 256 pixels.
void TurnedOneByOne(const engine::software::Frame& frame, const SDL_Surface& source, int x, int y,
                    double degrees, Tint tint) {
    const int w = source.w, h = source.h;
    const double radians = degrees * M_PI / 180.0;
    const double c = std::cos(radians), s = std::sin(radians);
    const double cx = frame.originX + x + w / 2.0, cy = frame.originY + y + h / 2.0;
    const double halfW = (std::abs(c) * w + std::abs(s) * h) / 2;
    const double halfH = (std::abs(s) * w + std::abs(c) * h) / 2;
    const int boxLeft = int(std::floor(cx - halfW)), boxRight = int(std::ceil(cx + halfW));
    const auto du = std::int64_t(c * 65536.0), dv = -std::int64_t(s * 65536.0);
    const int fromRow = std::max(frame.top, int(std::floor(cy - halfH)));
    const int toRow = std::min(frame.bottom, int(std::ceil(cy + halfH)));
    for (int row = fromRow; row < toRow; ++row) {
        const double dy = row + 0.5 - cy;
        const double uStart = s * dy + w / 2.0 + c * (0.5 - cx) - 0.5;
        const double vStart = c * dy + h / 2.0 - s * (0.5 - cx) - 0.5;
        double from = boxLeft, to = boxRight;
        const double starts[] = {uStart, vStart}, slopes[] = {c, -s};
        const int sizes[] = {w, h};
        for (int k = 0; k < 2; ++k) {
            if (std::abs(slopes[k]) < 1e-9) {
                if (starts[k] < -1 || starts[k] >= sizes[k] + 1) to = from;
                continue;
            }
            double a = (-1 - starts[k]) / slopes[k], b = (sizes[k] + 1 - starts[k]) / slopes[k];
            if (a > b) std::swap(a, b);
            from = std::max(from, a);
            to = std::min(to, b);
        }
        const int first = std::max(boxLeft, int(std::floor(from)) - 1);
        const int last = std::min(boxRight, int(std::ceil(to)) + 1);
        if (first >= last) continue;
        SurfacePtr taken(
            SDL_CreateRGBSurfaceWithFormat(0, last - first, 1, 32, source.format->format));
        for (int at = first; at < last; ++at) {
            const int chunk = first + (at - first) / 256 * 256;
            const double dx = chunk + 0.5 - cx;
            auto u = std::int32_t(std::int64_t(du * dx - dv * dy + (w / 2.0 - 0.5) * 65536.0));
            auto v = std::int32_t(std::int64_t(dv * dx + du * dy + (h / 2.0 - 0.5) * 65536.0));
            u += std::int32_t(du) * (at - chunk);
            v += std::int32_t(dv) * (at - chunk);
            Uint32 pixel = 0;  // see-through
            if (u >= 0 && u < (w << 16) && v >= 0 && v < (h << 16))
                pixel = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source.pixels) +
                                                        (v >> 16) * source.pitch)[u >> 16];
            static_cast<Uint32*>(taken->pixels)[at - first] = pixel;
        }
        auto kept = engine::software::Picture::Make(*taken, frame);
        engine::software::Draw(frame, *kept, first - frame.originX, row - frame.originY, tint);
    }
}

// Pictures with see-through margins, holes and thin strokes, as the pets' layers and the
// particles are, turned at random angles, places, tints and clips (seeded), each also as a
// picture in another byte order than the frame's: the game's drawing, which passes over the
// see-through parts, gives every byte the plain way gives.
TEST(Compositor, TurnedCopiesGiveThePixelsOfTestingEachPixel) {
    struct Shape {
        std::string name;
        int w, h;
        // The alpha of pixel (x, y), or -1 for a random one.
        int (*alpha)(int x, int y, int w, int h);
    };
    const Shape shapes[] = {
        {"a blob in a clear margin", 37, 23,
         [](int x, int y, int w, int h) {
             const double dx = (x - 0.6 * w) / (0.3 * w), dy = (y - 0.45 * h) / (0.35 * h);
             const int band = (x + 2 * y) % 7;
             return dx * dx + dy * dy > 1 ? 0 : band < 3 ? 255 : -1;
         }},
        {"a thin diagonal stroke", 64, 29,
         [](int x, int y, int w, int h) { return std::abs(x * h - y * w) < w ? -1 : 0; }},
        {"one pixel in a corner", 19, 11,
         [](int x, int y, int w, int) { return x == w - 1 && y == 0 ? 255 : 0; }},
        {"only the outermost ring", 23, 17,
         [](int x, int y, int w, int h) {
             return x == 0 || y == 0 || x == w - 1 || y == h - 1 ? -1 : 0;
         }},
        {"opaque throughout", 31, 20, [](int, int, int, int) { return 255; }},
        {"see-through throughout", 15, 15, [](int, int, int, int) { return 0; }},
        {"wider than a row's fresh start", 300, 9,
         [](int x, int y, int, int) { return x < 40 || x > 290 ? 0
                                             : (x + y) % 5     ? 255
                                                               : -1; }},
    };
    const Tint tints[] = {{}, {200, 90, 30, 255}, {10, 250, 128, 77}, {255, 255, 255, 140}};
    constexpr int kW = 160, kH = 120;
    std::mt19937 random(20);
    for (const Shape& shape : shapes)
        for (Uint32 format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888}) {
            SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, shape.w, shape.h, 32, format));
            for (int y = 0; y < shape.h; ++y)
                for (int x = 0; x < shape.w; ++x) {
                    const int alpha = shape.alpha(x, y, shape.w, shape.h);
                    const Uint32 colour = Uint32(random()) & 0xFFFFFFu;
                    const Uint8 a = alpha < 0 ? Uint8(1 + random() % 254) : Uint8(alpha);
                    static_cast<Uint32*>(picture->pixels)[y * picture->pitch / 4 + x] = SDL_MapRGBA(
                        picture->format, Uint8(colour), Uint8(colour >> 8), Uint8(colour >> 16), a);
                }
            for (int round = 0; round < 40; ++round) {
                const double special[] = {90, -90, 180, 270, 95, -78, 10.2, 0.4};
                const double degrees = round < 8
                                           ? special[round]
                                           : std::uniform_real_distribution(-360.0, 360.0)(random);
                const int x = int(random() % (kW + 40)) - 20 - shape.w / 2;
                const int y = int(random() % (kH + 40)) - 20 - shape.h / 2;
                const Tint tint = tints[random() % 4];
                std::vector<Uint32> plain(std::size_t(kW) * kH);
                for (Uint32& p : plain)
                    p = Uint32(random());
                std::vector<Uint32> quick = plain;
                engine::software::Frame frame;
                frame.pitch = kW * 4;
                frame.right = kW;
                frame.bottom = kH;
                if (round % 3 == 2) {  // a clip rectangle, as the redraw of a changed part has
                    frame.left = int(random() % 60);
                    frame.top = int(random() % 50);
                    frame.right = frame.left + 30 + int(random() % 70);
                    frame.bottom = frame.top + 20 + int(random() % 50);
                }
                auto kept = engine::software::Picture::Make(*picture, frame);
                ASSERT_TRUE(kept);
                frame.pixels = reinterpret_cast<std::uint8_t*>(quick.data());
                engine::software::DrawTurned(frame, *kept, x, y, degrees, tint);
                frame.pixels = reinterpret_cast<std::uint8_t*>(plain.data());
                TurnedOneByOne(frame, *picture, x, y, degrees, tint);
                int differ = 0;
                for (std::size_t i = 0; i < plain.size(); ++i)
                    differ += plain[i] != quick[i];
                EXPECT_EQ(differ, 0)
                    << shape.name << ", " << SDL_GetPixelFormatName(format) << ", " << degrees
                    << " degrees at " << x << ", " << y << ", alpha " << int(tint.a);
            }
        }
}

TEST(Compositor, AFrameIsDrawnByHandOnlyWhereItsPixelsCanBe) {
    engine::OffscreenRenderer target(20, 10);
    engine::software::Frame frame;
    ASSERT_TRUE(engine::software::FrameFor(target.renderer(), frame));
    EXPECT_EQ(frame.right - frame.left, 20);
    EXPECT_EQ(frame.bottom - frame.top, 10);
    // Drawn into a texture, or scaled, SDL must draw.
    SDL_RenderSetScale(target.renderer(), 2, 2);
    EXPECT_FALSE(engine::software::FrameFor(target.renderer(), frame));
    SDL_RenderSetScale(target.renderer(), 1, 1);
    SDL_Texture* texture = SDL_CreateTexture(target.renderer(), SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_TARGET, 4, 4);
    SDL_SetRenderTarget(target.renderer(), texture);
    EXPECT_FALSE(engine::software::FrameFor(target.renderer(), frame));
    SDL_SetRenderTarget(target.renderer(), nullptr);
    SDL_DestroyTexture(texture);
    // Pixels of two bytes cannot be drawn into by hand.
    SurfacePtr narrow(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 16, SDL_PIXELFORMAT_RGB565));
    engine::software::AttachFrame(target.renderer(), narrow.get());
    EXPECT_FALSE(engine::software::FrameFor(target.renderer(), frame));
    engine::software::AttachFrame(target.renderer(), target.graphics().pixels);
    EXPECT_TRUE(engine::software::FrameFor(target.renderer(), frame));
}

// A window without a graphics card keeps its pixels as XRGB, and the interface's letters come
// as ARGB: the pictures are kept in the frame's order, and SDL's copy rounds its own way when the
// picture's order and the frame's differ.
TEST(Compositor, PicturesAndFramesInOtherByteOrdersGetSdlsPixels) {
    struct Orders {
        Uint32 picture, frame;
    };
    const Orders orders[] = {{SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGB888},
                             {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGBA32},
                             {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}};
    const Tint tints[] = {{}, {200, 90, 30, 140}};
    for (const Orders& order : orders)
        for (const Tint& tint : tints) {
            SurfacePtr sdlPixels(
                SDL_CreateRGBSurfaceWithFormat(0, kFrameW, kFrameH, 32, order.frame));
            SurfacePtr handPixels(
                SDL_CreateRGBSurfaceWithFormat(0, kFrameW, kFrameH, 32, order.frame));
            std::mt19937 random(3);
            for (int i = 0; i < kFrameW * kFrameH; ++i) {
                const Uint32 pixel = Uint32(random()) | 0xFF000000u;
                static_cast<Uint32*>(sdlPixels->pixels)[i] = pixel;
                static_cast<Uint32*>(handPixels->pixels)[i] = pixel;
            }
            SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(sdlPixels.get());
            SDL_Renderer* hand = SDL_CreateSoftwareRenderer(handPixels.get());
            engine::software::AttachFrame(hand, handPixels.get());
            SurfacePtr picture(
                SDL_ConvertSurfaceFormat(Picture(23, 17, 4).get(), order.picture, 0));
            SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, picture.get());
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
            SDL_SetTextureAlphaMod(texture, tint.a);
            const SDL_Rect at{6, 5, 23, 17};
            SDL_RenderCopy(sdl, texture, nullptr, &at);
            SDL_RenderFlush(sdl);
            engine::software::Frame frame;
            ASSERT_TRUE(engine::software::FrameFor(hand, frame));
            auto kept = engine::software::Picture::Make(*picture, frame);
            engine::software::Draw(frame, *kept, at.x, at.y, tint);
            // A frame without alpha keeps nothing in its fourth byte.
            const Uint32 shown = order.frame == SDL_PIXELFORMAT_RGB888 ? 0xFFFFFFu : ~0u;
            int differ = 0;
            for (int i = 0; i < kFrameW * kFrameH; ++i) {
                const Uint32 a = static_cast<Uint32*>(sdlPixels->pixels)[i];
                const Uint32 b = static_cast<Uint32*>(handPixels->pixels)[i];
                differ += (a & shown) != (b & shown);
            }
            EXPECT_EQ(differ, 0) << SDL_GetPixelFormatName(order.picture) << " onto "
                                 << SDL_GetPixelFormatName(order.frame) << ", alpha "
                                 << int(tint.a);
            engine::software::AttachFrame(hand, nullptr);
            SDL_DestroyTexture(texture);
            SDL_DestroyRenderer(sdl);
            SDL_DestroyRenderer(hand);
        }
}

}  // namespace

namespace {

// A picture made from a surface it may keep draws what a copy of it draws; in the frame's own
// byte order it is drawn from the surface's pixels, nothing copied.
TEST(Compositor, APictureKeepingItsSurfaceDrawsAsACopyDoes) {
    for (Uint32 format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888}) {
        engine::OffscreenRenderer copied(kFrameW, kFrameH), kept(kFrameW, kFrameH);
        Background(copied);
        Background(kept);
        engine::software::Frame copiedFrame, keptFrame;
        ASSERT_TRUE(engine::software::FrameFor(copied.renderer(), copiedFrame));
        ASSERT_TRUE(engine::software::FrameFor(kept.renderer(), keptFrame));
        std::shared_ptr<SDL_Surface> surface(
            SDL_ConvertSurfaceFormat(Picture(23, 17, 5).get(), format, 0), SDL_FreeSurface);
        auto copy = engine::software::Picture::Make(*surface, copiedFrame);
        auto keeping = engine::software::Picture::Make(surface, keptFrame);
        ASSERT_TRUE(copy && keeping);
        const bool inPlace = format == SDL_PIXELFORMAT_RGBA32 && keptFrame.redByte == 0;
        EXPECT_EQ(keeping->Row(0) == surface->pixels, inPlace) << SDL_GetPixelFormatName(format);
        EXPECT_EQ(keeping->bytes(), copy->bytes());
        for (Tint tint : {Tint{}, Tint{200, 90, 30, 140}}) {
            engine::software::Draw(copiedFrame, *copy, 6, 5, tint);
            engine::software::Draw(keptFrame, *keeping, 6, 5, tint);
        }
        const SDL_Surface& a = *copied.graphics().pixels;
        const SDL_Surface& b = *kept.graphics().pixels;
        EXPECT_EQ(std::memcmp(a.pixels, b.pixels, std::size_t(a.pitch) * std::size_t(a.h)), 0)
            << SDL_GetPixelFormatName(format);
    }
}

}  // namespace
