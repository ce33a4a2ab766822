// Clearing a frame drawn in memory by hand: the same pixels as SDL's clear, whatever the
// surface's byte order and row padding, with SDL's queued drawing landing before it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/FrameClear.h"

namespace {

struct Frame {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    // A surface of its own pixels with `pad` spare bytes at the end of each row.
    Frame(Uint32 format, int w, int h, int pad) : rows(std::size_t((w * 4 + pad) * h), 0x5a) {
        surface = SDL_CreateRGBSurfaceWithFormatFrom(rows.data(), w, h, 32, w * 4 + pad, format);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    }
    ~Frame() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    // A half-transparent square queued (not yet drawn), and a clip and a viewport that a clear
    // ignores.
    void QueueDrawingAndLimits() {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, 200, 30, 90, 128);
        SDL_Rect square{1, 1, 4, 4};
        SDL_RenderFillRect(renderer, &square);
        SDL_Rect view{2, 1, 5, 3};
        SDL_RenderSetViewport(renderer, &view);
        SDL_Rect clip{0, 0, 2, 2};
        SDL_RenderSetClipRect(renderer, &clip);
    }
    // A square drawn after the clear, through the viewport and clip, then everything flushed.
    void DrawAfter() {
        SDL_SetRenderDrawColor(renderer, 10, 220, 40, 160);
        SDL_Rect square{0, 0, 3, 3};
        SDL_RenderFillRect(renderer, &square);
        SDL_RenderFlush(renderer);
    }
    std::vector<Uint8> rows;
};

TEST(FrameClear, ClearsInMemoryExactlyAsSdlDoes) {
    struct Case {
        Uint32 format;
        int pad;
    };
    for (Case c : {Case{SDL_PIXELFORMAT_RGBA32, 0}, Case{SDL_PIXELFORMAT_RGB888, 0},
                   Case{SDL_PIXELFORMAT_ARGB8888, 12}, Case{SDL_PIXELFORMAT_RGB888, 4}}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(c.format));
        Frame bySdl(c.format, 9, 7, c.pad), byHand(c.format, 9, 7, c.pad);
        ASSERT_TRUE(bySdl.renderer && byHand.renderer) << SDL_GetError();
        bySdl.QueueDrawingAndLimits();
        byHand.QueueDrawingAndLimits();
        SDL_SetRenderDrawColor(bySdl.renderer, 37, 110, 201, 255);
        SDL_RenderClear(bySdl.renderer);
        engine::ClearFrame(byHand.renderer, byHand.surface, 37, 110, 201);
        bySdl.DrawAfter();
        byHand.DrawAfter();
        for (int y = 0; y < 7; ++y)  // the rows' padding is the surface's own to keep
            EXPECT_EQ(std::memcmp(&bySdl.rows[std::size_t(y * bySdl.surface->pitch)],
                                  &byHand.rows[std::size_t(y * byHand.surface->pitch)], 9 * 4),
                      0)
                << "row " << y;
        EXPECT_EQ(byHand.rows, bySdl.rows);
        Uint8 r, g, b;
        SDL_GetRGB(*reinterpret_cast<Uint32*>(&byHand.rows.back() - c.pad - 3),
                   byHand.surface->format, &r, &g, &b);
        EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{37, 110, 201})) << "corner";
    }
}

// A window's renderer batches its drawing until a flush: what it still holds queued lands before
// the clear, as with SDL's own clear.
TEST(FrameClear, QueuedDrawingOfAWindowLandsBeforeTheClear) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // the game's window without a card
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    struct Window {
        SDL_Window* window = SDL_CreateWindow("clear", 0, 0, 9, 7, SDL_WINDOW_HIDDEN);
        SDL_Renderer* renderer =
            window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        ~Window() {
            if (renderer) SDL_DestroyRenderer(renderer);
            if (window) SDL_DestroyWindow(window);
        }
        std::vector<Uint8> Pixels() {
            SDL_RenderFlush(renderer);
            SDL_Surface* s = SDL_GetWindowSurface(window);
            auto* p = static_cast<Uint8*>(s->pixels);
            return {p, p + std::size_t(s->pitch * s->h)};
        }
    } bySdl, byHand;
    ASSERT_TRUE(bySdl.renderer && byHand.renderer) << SDL_GetError();
    for (Window* w : {&bySdl, &byHand}) {
        SDL_SetRenderDrawColor(w->renderer, 200, 30, 90, 255);
        SDL_Rect square{1, 1, 4, 4};
        SDL_RenderFillRect(w->renderer, &square);
    }
    SDL_SetRenderDrawColor(bySdl.renderer, 37, 110, 201, 255);
    SDL_RenderClear(bySdl.renderer);
    engine::ClearFrame(byHand.renderer, SDL_GetWindowSurface(byHand.window), 37, 110, 201);
    EXPECT_EQ(byHand.Pixels(), bySdl.Pixels());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A texture as the target, or no pixels given: SDL clears, and the frame's pixels are left.
TEST(FrameClear, LeavesOtherTargetsToSdl) {
    Frame frame(SDL_PIXELFORMAT_RGBA32, 4, 4, 0);
    ASSERT_TRUE(frame.renderer);
    SDL_Texture* target =
        SDL_CreateTexture(frame.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 4, 4);
    ASSERT_TRUE(target);
    SDL_SetRenderTarget(frame.renderer, target);
    engine::ClearFrame(frame.renderer, frame.surface, 255, 255, 255);
    Uint32 texel = 0;
    SDL_Rect corner{0, 0, 1, 1};
    SDL_RenderReadPixels(frame.renderer, &corner, SDL_PIXELFORMAT_RGBA32, &texel, 4);
    EXPECT_EQ(texel, 0xffffffffu) << "the texture cleared";
    SDL_SetRenderTarget(frame.renderer, nullptr);
    SDL_RenderFlush(frame.renderer);
    EXPECT_EQ(frame.rows[0], 0x5a) << "the frame's pixels untouched";
    SDL_DestroyTexture(target);
}

}  // namespace
