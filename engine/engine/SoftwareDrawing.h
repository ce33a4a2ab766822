#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/CoveredPlaces.h"

struct SDL_Rect;
struct SDL_Surface;

// Drawing done by hand on pictures in memory, where SDL's software renderer would take a slow
// path: scaling a picture once to the size it is drawn at, and multiplying the frame by a light
// map or a colour in one pass. For the engine's drawing code only.
namespace engine::software {

// Scales a picture smoothly (bilinear, pixel centres aligned, edges clamped, straight alpha)
// to a whole size of `width` x `height` and returns the columns [firstColumn, firstColumn +
// columns) of the result, mirrored horizontally first when asked, as a new RGBA32 surface
// (the caller frees it). Any span of columns is exactly that part of the whole scaled picture,
// so a wide picture can be made and drawn in tiles. Nullptr when SDL has no memory for it.
SDL_Surface* Scaled(const SDL_Surface& rgba32, int width, int height, int firstColumn, int columns,
                    bool mirrored);

// The same from a part of the source picture: `part` holds the columns [partLeft, partLeft +
// part.w) of a source `sourceWidth` pixels wide, which must hold every column the result reads
// (SourceColumns tells them); nullptr when it does not.
SDL_Surface* ScaledPart(const SDL_Surface& part, int partLeft, int sourceWidth, int width,
                        int height, int firstColumn, int columns, bool mirrored);

// The source columns [first, first + count) that the columns [firstColumn, firstColumn +
// columns) of the source scaled to `width` read.
void SourceColumns(int sourceWidth, int width, int firstColumn, int columns, bool mirrored,
                   int& first, int& count);

// A map of light at a coarser resolution than the frame it lights: one RGB triple a cell,
// bytes, 255 = full light.
struct LightMap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // width * height * 3
    // Changed by whoever changes the map, so that rows stretched from it are made again.
    std::uint64_t version = 0;
};

// A light map's rows stretched over a frame's width, kept from frame to frame while the map
// (its version) and the frame's width stay the same: the lamps of a room seldom move.
struct StretchedLight {
    std::uint64_t version = ~std::uint64_t(0);
    int mapWidth = 0, mapHeight = 0, width = 0;
    std::array<int, 3> order{};
    std::vector<std::uint16_t> rows;  // mapHeight rows of width * 4 factors
    // For each row of a frame `frameHeight` high, the two stretched rows it lies between and
    // the weight of the second (in 1/256).
    int frameHeight = 0;
    std::vector<int> rowFirst, rowSecond, rowWeight;
};

// Multiplies every pixel's colour (not its alpha) of a 32-bit picture by the light map
// stretched smoothly over the whole picture, in one pass; with `kept`, the stretched rows are
// taken from there (and kept there). With `only`, just the pixels of that rectangle (the part of
// a frame drawn again), each as the whole pass gives it. False when the picture's format is not
// one of four bytes a pixel.
bool MultiplyByLight(SDL_Surface& target, const LightMap& light, StretchedLight* kept = nullptr,
                     const SDL_Rect* only = nullptr);

// Multiplies every pixel's colour of a 32-bit picture by one colour (bytes), in one pass; with
// `only`, just the pixels of that rectangle.
bool MultiplyByColour(SDL_Surface& target, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                      const SDL_Rect* only = nullptr);

// The pixels of each row of a frame that a set of rectangles covers, as spans apart and in
// order, widened to whole columns of eight pixels. Rows that the same rectangles cross share
// their spans.
class CoveredSpans {
public:
    using Span = CoveredPlaces::Span;
    CoveredSpans() = default;
    CoveredSpans(const std::vector<SDL_Rect>& areas, int width, int height) {
        Cover(areas, width, height);
    }
    // Takes new rectangles, cut to a frame of `width` x `height`; they may overlap.
    void Cover(const std::vector<SDL_Rect>& areas, int width, int height);
    int width() const { return m_width; }
    int height() const { return m_height; }
    // The covered spans of row y (see CoveredPlaces::Row).
    std::span<const Span> Row(int y, std::size_t& band) const { return m_places.Row(y, band); }

private:
    int m_width = 0, m_height = 0;
    CoveredPlaces m_places;
};

// The same for the pixels a set of rectangles covers only (each pixel once where they
// overlap), within `only` when given. False when the spans were made for another size of
// frame.
bool MultiplyByColour(SDL_Surface& target, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                      const CoveredSpans& within, const SDL_Rect* only = nullptr);

// The light and then a colour in one pass over the picture: to the bit what MultiplyByLight
// followed by MultiplyByColour gives (each pixel's byte rounded after each multiply, in that
// order), but reading and writing the pixels once. The pixels of `lightOnly` are only lit:
// what is drawn over them in between (the interface, lit by nothing but tinted like the rest)
// is then finished by MultiplyByColour with the same spans. With `only`, just the pixels of
// that rectangle, each as the whole pass gives it.
bool MultiplyByLightThenColour(SDL_Surface& target, const LightMap& light, StretchedLight* kept,
                               std::uint8_t r, std::uint8_t g, std::uint8_t b,
                               const CoveredSpans& lightOnly, const SDL_Rect* only = nullptr);

}  // namespace engine::software
