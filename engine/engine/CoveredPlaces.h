#pragma once
#include <cstdint>
#include <span>
#include <vector>

// What of a frame later opaque pictures cover. A frame's list of draws is played from the last
// draw back to the first to learn it: each draw is left out wherever the draws after it have
// already put opaque pixels (the camera's clear under the wall and the floor, the wall under
// the furniture), then adds the places where it is opaque itself. The places are held as bands
// of rows, each with its covered spans apart and in order, so that a rectangle is added or
// looked up by walking the few bands it crosses. For the engine's drawing code.
namespace engine::software {

// A rectangle of a frame's pixels: columns [left, right), rows [top, bottom).
struct PixelBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return left >= right || top >= bottom; }
    long long area() const { return empty() ? 0 : (long long)(right - left) * (bottom - top); }
    bool operator==(const PixelBox&) const = default;
};

class CoveredPlaces {
public:
    struct Span {
        int left, right;  // columns [left, right)
        bool operator==(const Span&) const = default;
    };

    // Starts again with nothing covered, within `bounds` (the part of the frame played).
    void Reset(const PixelBox& bounds);
    // The pixels of `box` (cut to the bounds) are covered from now on.
    void Cover(const PixelBox& box);
    // Appends to `out` the parts of `box` (within the bounds) that nothing covers, as
    // rectangles apart from each other, and returns how many: none when all of it is covered,
    // `most` + 1 (and nothing appended) when they would be more than `most`.
    std::size_t Uncovered(const PixelBox& box, std::vector<PixelBox>& out, std::size_t most) const;
    // The covered spans of row y, in order. `band` remembers where the last row's were found, so
    // that rows asked from the top down are found at once: start it at 0.
    std::span<const Span> Row(int y, std::size_t& band) const {
        if (band >= m_bands.size() || m_bands[band].top > y) band = 0;
        while (band < m_bands.size() && m_bands[band].bottom <= y)
            ++band;
        if (band == m_bands.size() || y < m_bands[band].top) return {};
        return {m_spans.data() + m_bands[band].first, m_bands[band].count};
    }
    // The bands of rows the covered places are held in now (for tests and benchmarks).
    std::size_t bands() const { return m_bands.size(); }

private:
    // Rows [top, bottom), all covered alike: the spans [first, first + count).
    struct Band {
        int top, bottom;
        std::uint32_t first, count;
    };
    void Keep(int top, int bottom, const Span* spans, std::size_t count);
    void KeepWith(int top, int bottom, const Band& band, Span added);

    PixelBox m_bounds;
    // The bands follow each other from the bounds' top to their bottom, none empty.
    std::vector<Band> m_bands, m_nextBands;
    std::vector<Span> m_spans, m_nextSpans;
};

}  // namespace engine::software
