/*
 * Keeps track of which pixels of a bounding box are already covered, and lists the rectangles
 * still bare within a given box. The box is held as horizontal bands from top to bottom without
 * gaps, each pointing at its slice of one shared span list, where spans run left to right and
 * never touch. Reset must come first, since it sets the bounds that Cover and Uncovered cut their
 * boxes to. Cover then adds boxes, and Uncovered reads the result without changing it.
 */
#include "engine/CoveredPlaces.h"

#include <algorithm>

namespace engine::software {

namespace {
// Boxes that do not meet give a right edge before the left or a bottom above the top, so callers
// test empty() before using the result.
PixelBox Within(const PixelBox& a, const PixelBox& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}
}  // namespace

void CoveredPlaces::Reset(const PixelBox& bounds) {
    m_bounds = bounds;
    m_bands.clear();
    m_spans.clear();
    // One band with no spans means nothing is covered yet; later calls only split or join bands,
    // so together they go on filling the bounds exactly.
    if (!bounds.empty()) m_bands.push_back({bounds.top, bounds.bottom, 0, 0});
}

// The bands are written anew into the spare lists (their room kept from frame to frame): those
// the box does not cross as they were, those it crosses cut at its top and bottom, its columns
// joined to their spans. Neighbouring bands left covered alike become one.
void CoveredPlaces::Cover(const PixelBox& wanted) {
    const PixelBox box = Within(wanted, m_bounds);
    if (box.empty()) return;
    m_nextBands.clear();
    m_nextSpans.clear();
    for (const Band& b : m_bands) {
        const Span* spans = m_spans.data() + b.first;
        if (b.bottom <= box.top || b.top >= box.bottom) {
            Keep(b.top, b.bottom, spans, b.count);
            continue;
        }
        if (b.top < box.top) Keep(b.top, box.top, spans, b.count);
        KeepWith(std::max(b.top, box.top), std::min(b.bottom, box.bottom), b,
                 {box.left, box.right});
        if (b.bottom > box.bottom) Keep(box.bottom, b.bottom, spans, b.count);
    }
    // The old lists had to stay whole until here, because Keep and KeepWith read spans from them
    // while writing the new ones.
    std::swap(m_bands, m_nextBands);
    std::swap(m_spans, m_nextSpans);
}

// Bands must arrive from top to bottom, as only the last one written is tried for joining.
void CoveredPlaces::Keep(int top, int bottom, const Span* spans, std::size_t count) {
    if (!m_nextBands.empty()) {
        Band& last = m_nextBands.back();
        if (last.bottom == top && last.count == count &&
            std::equal(spans, spans + count, m_nextSpans.data() + last.first)) {
            last.bottom = bottom;
            return;
        }
    }
    m_nextBands.push_back({top, bottom, std::uint32_t(m_nextSpans.size()), std::uint32_t(count)});
    m_nextSpans.insert(m_nextSpans.end(), spans, spans + count);
}

// Spans wholly to the left go out first, those that meet the new one are swallowed by it, and it
// is written before the first span past it. With [0, 10) and [20, 30) kept, adding [10, 20) leaves
// the single span [0, 30).
void CoveredPlaces::KeepWith(int top, int bottom, const Band& band, Span added) {
    const std::size_t first = m_nextSpans.size();
    bool placed = false;
    for (std::uint32_t i = 0; i < band.count; ++i) {
        const Span s = m_spans[band.first + i];
        if (s.right < added.left) {
            m_nextSpans.push_back(s);
        } else if (s.left > added.right) {
            if (!placed) m_nextSpans.push_back(added);
            placed = true;
            m_nextSpans.push_back(s);
        } else {  // overlapping or touching: one span
            added.left = std::min(added.left, s.left);
            added.right = std::max(added.right, s.right);
        }
    }
    if (!placed) m_nextSpans.push_back(added);
    const std::size_t count = m_nextSpans.size() - first;
    if (!m_nextBands.empty()) {
        Band& last = m_nextBands.back();
        if (last.bottom == top && last.count == count &&
            std::equal(m_nextSpans.begin() + std::ptrdiff_t(first), m_nextSpans.end(),
                       m_nextSpans.begin() + std::ptrdiff_t(last.first))) {
            last.bottom = bottom;
            // The band above already holds the same spans, so the copy just written is dropped.
            m_nextSpans.resize(first);
            return;
        }
    }
    m_nextBands.push_back({top, bottom, std::uint32_t(first), std::uint32_t(count)});
}

// The gaps between each crossed band's spans, within the box's columns; a gap over the same
// columns as one in the band above lengthens that rectangle instead of starting one.
std::size_t CoveredPlaces::Uncovered(const PixelBox& wanted, std::vector<PixelBox>& out,
                                     std::size_t most) const {
    const PixelBox box = Within(wanted, m_bounds);
    if (box.empty()) return 0;
    const std::size_t start = out.size();
    // Bands are sorted by their bottoms, so a binary search finds the first that reaches into the
    // box.
    auto band = std::partition_point(m_bands.begin(), m_bands.end(),
                                     [&](const Band& b) { return b.bottom <= box.top; });
    auto gap = [&](int left, int right, int top, int bottom) {
        // Only rectangles added by this call are lengthened; what the caller had in the list stays
        // as it was.
        for (std::size_t i = start; i < out.size(); ++i) {
            PixelBox& p = out[i];
            if (p.bottom == top && p.left == left && p.right == right) {
                p.bottom = bottom;
                return true;
            }
        }
        if (out.size() - start == most) return false;
        out.push_back({left, top, right, bottom});
        return true;
    };
    auto tooMany = [&] {
        // Too many pieces: the list goes back to its old length, and most + 1 tells this from a
        // full but complete answer.
        out.resize(start);
        return most + 1;
    };
    for (; band != m_bands.end() && band->top < box.bottom; ++band) {
        const int top = std::max(band->top, box.top), bottom = std::min(band->bottom, box.bottom);
        // x is the first column not yet accounted for. For columns 0 to 100 and spans [10, 20) and
        // [50, 120), the gaps are [0, 10) and [20, 50), and x ends at 120, leaving none on the
        // right.
        int x = box.left;
        for (std::uint32_t i = 0; i < band->count && x < box.right; ++i) {
            const Span& s = m_spans[band->first + i];
            if (s.right <= x) continue;
            if (s.left >= box.right) break;
            if (s.left > x && !gap(x, s.left, top, bottom)) return tooMany();
            x = s.right;
        }
        if (x < box.right && !gap(x, box.right, top, bottom)) return tooMany();
    }
    return out.size() - start;
}

}  // namespace engine::software
