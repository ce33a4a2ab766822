#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/CoveredPlaces.h"

struct SDL_Renderer;
struct SDL_Surface;

// Pictures put into a frame's pixels by hand, for a renderer that draws in memory (headless
// frames, a window without a graphics card). SDL's software renderer blends every pixel of a
// copy through a generic loop and turns a picture by making new pictures on every draw; here a
// picture is kept with each row cut into runs, so that see-through runs are skipped, opaque
// runs are plain copies and only the pixels in between are blended, four at a time where the
// processor has SSE2. The results are SDL's own to the bit for upright copies: its rounding is
// kept. Defining QUILLO_PLAIN_DRAWING leaves AVX2 out (and a build without SSE2, as for ARM,
// has only the plain loops), to check the plain code on a desktop. For the engine's drawing
// code only.
namespace engine::software {

// The colour and alpha a picture is multiplied by as it is drawn (bytes; 255 changes nothing).
struct Tint {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool plain() const { return (r & g & b & a) == 255; }
};

// The pixels of the frame being drawn and where a picture may land on them.
struct Frame {
    std::uint8_t* pixels = nullptr;
    int pitch = 0;  // bytes a row
    // Where the renderer's point (0, 0) lies (its viewport), and the rectangle drawing may
    // touch (the viewport, cut by the renderer's clip rectangle), in the frame's pixels.
    int originX = 0, originY = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    // Where red, green and blue sit among a pixel's four bytes; alpha is always the fourth.
    int redByte = 0, greenByte = 1, blueByte = 2;
    bool empty() const { return left >= right || top >= bottom; }
};

// A picture kept for drawing by hand: its colours in a frame's byte order, as the raster has
// them (not premultiplied: SDL's blend rounds from those), and each row's runs of opaque and
// blended pixels. Runs of see-through pixels are not kept at all.
class Picture {
public:
    struct Run {
        std::int32_t start = 0, length = 0;
        bool opaque = false;  // every pixel of it; otherwise blended (some may be either)
    };
    // A rectangle of the picture's pixels: columns [left, right), rows [top, bottom).
    using Area = PixelBox;
    // At most this many opaque areas are kept a picture.
    static constexpr std::size_t kMostOpaqueAreas = 4;

    // From a picture with straight alpha (any format SDL converts), in the byte order of
    // `layout`; nullptr when SDL cannot convert it.
    static std::unique_ptr<Picture> Make(const SDL_Surface& source, const Frame& layout);
    // The same from a surface the picture may keep: an RGBA32 surface with rows of exactly its
    // width, for a frame of that byte order (headless frames), is drawn from where its pixels
    // are, nothing copied (a tile mapped from the disk cache stays the file's pages); any
    // other is copied as above.
    static std::unique_ptr<Picture> Make(std::shared_ptr<SDL_Surface> source, const Frame& layout);

    int width() const { return m_width; }
    int height() const { return m_height; }
    // No pixel lets what is below show through.
    bool opaque() const { return m_opaque; }
    // A few large rectangles where every pixel is opaque (they may overlap), the largest
    // first: an upright copy under no alpha tint replaces whatever was below them, so what a
    // frame drew there before is left out (a furniture's body over the wall). Not every opaque
    // pixel is in one; the edges and small parts are left to be blended.
    std::span<const Area> opaqueAreas() const { return {m_opaqueAreas.data(), m_opaqueCount}; }
    // The smallest box holding every pixel that is not see-through (left and top in it, right
    // and bottom past it; empty for a picture that is clear throughout): drawing the pixels
    // outside it changes nothing, so a turned draw passes them over.
    const Area& visible() const { return m_visible; }
    // The memory the picture holds.
    std::size_t bytes() const;
    // Whether it was made in this frame's byte order.
    bool Fits(const Frame& frame) const;
    // Whether the picture it was made from kept its bytes in another order than the frame:
    // SDL copies such a picture through its generic blend, which rounds otherwise, and so does
    // the drawing here.
    bool across() const { return m_across; }
    // A number no other picture made in this run has: a picture made where a freed one was
    // (a label whose text changed) is told apart from it.
    std::uint64_t serial() const { return m_serial; }

    const std::uint32_t* Row(int y) const { return m_rows + std::size_t(y) * std::size_t(m_width); }
    const Run* RunsBegin(int y) const { return m_runs.data() + m_rowRuns[std::size_t(y)]; }
    const Run* RunsEnd(int y) const { return m_runs.data() + m_rowRuns[std::size_t(y) + 1]; }

private:
    static std::unique_ptr<Picture> Begin(const SDL_Surface& source, const Frame& layout,
                                          bool across);
    void CutRuns();
    void FindOpaqueAreas();

    int m_width = 0, m_height = 0;
    int m_redByte = 0, m_greenByte = 1, m_blueByte = 2;
    bool m_opaque = true;
    bool m_across = false;
    Area m_visible;
    std::uint64_t m_serial = 0;
    std::vector<std::uint32_t> m_pixels;    // a copy of the source's pixels, or nothing when
    std::shared_ptr<SDL_Surface> m_source;  // the source is kept and drawn from
    const std::uint32_t* m_rows = nullptr;  // the first row, in either
    std::vector<Run> m_runs;
    std::vector<std::uint32_t> m_rowRuns;  // each row's first run; one more for the end
    std::array<Area, kMostOpaqueAreas> m_opaqueAreas{};
    std::size_t m_opaqueCount = 0;
};

// Draws a picture upright with its top-left corner at (x, y) of the renderer's output.
void Draw(const Frame& frame, const Picture& picture, int x, int y, Tint tint);

// Draws a picture turned by `degrees` clockwise around its centre, its upright top-left
// corner at (x, y): every output pixel whose centre falls on the turned picture takes the
// nearest of its pixels, as SDL's turn without smoothing does, blended as an upright copy is.
void DrawTurned(const Frame& frame, const Picture& picture, int x, int y, double degrees,
                Tint tint);

// Fills a rectangle of the renderer's output (SDL's whole pixels: the corner and the size cut
// toward zero, at least one pixel) with a colour blended by its alpha, as SDL's blended fill
// does, to the bit.
void Fill(const Frame& frame, float x, float y, float width, float height, Tint colour);

// Tells the drawing code which pixels a renderer that draws in software puts its frame into;
// nullptr when there are none to draw into by hand (SDL draws everything then). Pixels of a
// format other than four bytes with alpha (or nothing) fourth are refused.
void AttachFrame(SDL_Renderer* renderer, SDL_Surface* pixels);

// The frame to draw into by hand for this renderer now. False when SDL must draw: no pixels
// are attached, a texture is the render target, or the output is scaled. Whatever SDL still
// had to draw is drawn first, so that the order of drawing stays.
bool FrameFor(SDL_Renderer* renderer, Frame& frame);

}  // namespace engine::software
