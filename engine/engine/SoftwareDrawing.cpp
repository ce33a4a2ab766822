#include "engine/SoftwareDrawing.h"

#include <SDL.h>

#include "engine/FrameDamage.h"
#include "engine/Simd.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace engine::software {

namespace {

// One axis of a smooth scaling: for each output pixel, the two source pixels it lies
// between and the weight of the second, in 1/256.
struct Samples {
    std::vector<int> first, second, weight;
};

// Output pixel `i` of `outputSize` (of the whole picture) samples the source at the same
// relative place of its centre; the edges are clamped.
Samples SampleAxis(int sourceSize, int outputSize, int firstOutput, int count, bool mirrored) {
    Samples s;
    s.first.resize(std::size_t(count));
    s.second.resize(std::size_t(count));
    s.weight.resize(std::size_t(count));
    const double ratio = double(sourceSize) / double(outputSize);
    for (int i = 0; i < count; ++i) {
        int at = firstOutput + i;
        if (mirrored) at = outputSize - 1 - at;
        double x = std::clamp((at + 0.5) * ratio - 0.5, 0.0, double(sourceSize - 1));
        int x0 = int(x);
        int weight = int(std::lround((x - x0) * 256));
        if (weight == 256) ++x0, weight = 0;  // so a weight fits in a byte
        s.first[std::size_t(i)] = std::min(x0, sourceSize - 1);
        s.second[std::size_t(i)] = std::min(x0 + 1, sourceSize - 1);
        s.weight[std::size_t(i)] = weight;
    }
    return s;
}

const std::uint8_t* Row(const SDL_Surface& s, int y) {
    return static_cast<const std::uint8_t*>(s.pixels) + std::ptrdiff_t(y) * s.pitch;
}

std::uint8_t* Row(SDL_Surface& s, int y) {
    return static_cast<std::uint8_t*>(s.pixels) + std::ptrdiff_t(y) * s.pitch;
}

// Where red, green and blue sit among a 32-bit pixel's four bytes in memory; false for other
// formats.
bool ColourBytes(const SDL_Surface& s, std::array<int, 3>& at) {
    const SDL_PixelFormat* f = s.format;
    if (f->BytesPerPixel != 4) return false;
    auto byteOf = [](int shift) {
        return SDL_BYTEORDER == SDL_LIL_ENDIAN ? shift / 8 : 3 - shift / 8;
    };
    at = {byteOf(f->Rshift), byteOf(f->Gshift), byteOf(f->Bshift)};
    return true;
}

// Light factors for one row of pixels, bytes of the row in order: a colour byte's light as
// level * 257 (65535 is full light), the fourth byte's 65535 so that alpha stays.
using FactorRow = std::vector<std::uint16_t>;

// A colour's factors for the four bytes of a pixel, in the pixels' byte order (the fourth
// byte's 65535, so that alpha stays), as 16-bit lanes of one 64-bit word.
std::uint64_t ColourLanes(const std::array<int, 3>& at, std::uint8_t r, std::uint8_t g,
                          std::uint8_t b) {
    std::array<std::uint64_t, 4> lanes{65535, 65535, 65535, 65535};
    const std::uint8_t colour[3] = {r, g, b};
    for (std::size_t c = 0; c < 3; ++c)
        lanes[std::size_t(at[c])] = std::uint64_t(colour[c]) * 257;
    return lanes[0] | lanes[1] << 16 | lanes[2] << 32 | lanes[3] << 48;
}

#if defined(QUILLO_AVX2)
// The multiply below, 32 bytes at a time on processors with AVX2. Returns how many bytes it did.
template <bool Tinted>
__attribute__((target("avx2"))) int MultiplyRowWide(std::uint8_t* pixels, const std::uint16_t* top,
                                                    const std::uint16_t* bottom, int weight,
                                                    int bytes, std::uint64_t colour) {
    const __m256i wTop = _mm256_set1_epi16(short((256 - weight) << 8));
    const __m256i wBottom = _mm256_set1_epi16(short(weight << 8));
    const __m256i tint = _mm256_set1_epi64x(std::int64_t(colour));
    auto factors = [&](int at) __attribute__((target("avx2"))) {
        __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + at));
        if (weight == 0) return t;
        __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom + at));
        return _mm256_add_epi16(_mm256_mulhi_epu16(t, wTop), _mm256_mulhi_epu16(b, wBottom));
    };
    // A widened byte (p * 257) times its light, back to a byte in a 16-bit lane; then, when
    // tinted, that byte widened again and times the colour: the two passes' roundings, in turn.
    auto multiply = [&](__m256i widened, __m256i light) __attribute__((target("avx2"))) {
        __m256i lit = _mm256_srli_epi16(_mm256_mulhi_epu16(widened, light), 8);
        if constexpr (Tinted) {
            __m256i again = _mm256_or_si256(lit, _mm256_slli_epi16(lit, 8));
            lit = _mm256_srli_epi16(_mm256_mulhi_epu16(again, tint), 8);
        }
        return lit;
    };
    int i = 0;
    for (; i + 32 <= bytes; i += 32) {
        // Quarters reordered so that each half widens to 16 bytes in order.
        __m256i p = _mm256_permute4x64_epi64(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + i)), 0xD8);
        __m256i low = multiply(_mm256_unpacklo_epi8(p, p), factors(i));
        __m256i high = multiply(_mm256_unpackhi_epi8(p, p), factors(i + 16));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + i),
                            _mm256_permute4x64_epi64(_mm256_packus_epi16(low, high), 0xD8));
    }
    return i;
}
#endif

// out = pixel * factor / 65535, rounded down, for every byte of a row: the pixel widened to
// 16 bits (p * 257) and multiplied by the factor keeps full light and darkness exact. The factor
// is the upper row's, or a blend of the upper and the lower rows' by `weight` (0..255). When
// `Tinted`, each result is then multiplied the same way by the colour's factor of its byte
// (`colour`, see ColourLanes): the row must begin at a pixel.
template <bool Tinted>
void MultiplyRow(std::uint8_t* pixels, const std::uint16_t* top, const std::uint16_t* bottom,
                 int weight, int bytes, std::uint64_t colour = 0) {
    int i = 0;
#if defined(QUILLO_AVX2)
    if (HasAvx2()) i = MultiplyRowWide<Tinted>(pixels, top, bottom, weight, bytes, colour);
#endif
#if defined(__SSE2__)
    const __m128i wTop = _mm_set1_epi16(short((256 - weight) << 8));
    const __m128i wBottom = _mm_set1_epi16(short(weight << 8));
    const __m128i tint = _mm_set1_epi64x(std::int64_t(colour));
    auto factors = [&](int at) {
        __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + at));
        if (weight == 0) return t;
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + at));
        return _mm_add_epi16(_mm_mulhi_epu16(t, wTop), _mm_mulhi_epu16(b, wBottom));
    };
    auto multiply = [&](__m128i widened, __m128i light) {
        __m128i lit = _mm_srli_epi16(_mm_mulhi_epu16(widened, light), 8);
        if constexpr (Tinted) {
            __m128i again = _mm_or_si128(lit, _mm_slli_epi16(lit, 8));
            lit = _mm_srli_epi16(_mm_mulhi_epu16(again, tint), 8);
        }
        return lit;
    };
    for (; i + 16 <= bytes; i += 16) {
        __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
        __m128i low = multiply(_mm_unpacklo_epi8(p, p), factors(i));
        __m128i high = multiply(_mm_unpackhi_epi8(p, p), factors(i + 8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < bytes; ++i) {
        std::uint32_t f =
            weight == 0 ? top[i]
                        : ((std::uint32_t(top[i]) * std::uint32_t((256 - weight) << 8)) >> 16) +
                              ((std::uint32_t(bottom[i]) * std::uint32_t(weight << 8)) >> 16);
        std::uint32_t p = std::uint32_t(pixels[i]) * 257u;
        std::uint32_t lit = ((p * f) >> 16) >> 8;
        if constexpr (Tinted) {
            const std::uint32_t c = std::uint32_t(colour >> (16 * (i % 4))) & 0xFFFF;
            lit = ((lit * 257u * c) >> 16) >> 8;
        }
        pixels[i] = std::uint8_t(lit);
    }
}

// How the map's columns stretch over the frame's width: for each byte of a row of pixels,
// the map cells it lies between (as offsets into a row of cells) and their weights as 16-bit
// multipliers (65535 stands for 1).
struct ColumnStretch {
    std::vector<int> first, second;                        // per pixel
    std::vector<std::uint16_t> firstWeight, secondWeight;  // per byte
    ColumnStretch(int mapWidth, int width) {
        Samples s = SampleAxis(mapWidth, width, 0, width, false);
        first = std::move(s.first);
        second = std::move(s.second);
        firstWeight.resize(std::size_t(width) * 4);
        secondWeight.resize(std::size_t(width) * 4);
        for (std::size_t x = 0; x < std::size_t(width); ++x)
            for (std::size_t c = 0; c < 4; ++c) {
                firstWeight[x * 4 + c] = std::uint16_t(std::min(65535, (256 - s.weight[x]) << 8));
                secondWeight[x * 4 + c] = std::uint16_t(s.weight[x] << 8);
            }
    }
};

// One map row stretched over the frame's width. `cells` is scratch room for the row's light
// as factors in the pixels' byte order.
void ExpandMapRow(const LightMap& light, int mapRow, const ColumnStretch& columns,
                  const std::array<int, 3>& at, FactorRow& cells, FactorRow& out) {
    const std::uint8_t* row = light.rgb.data() + std::size_t(mapRow) * std::size_t(light.width) * 3;
    cells.assign(std::size_t(light.width) * 4, std::uint16_t(65535));
    for (std::size_t x = 0; x < std::size_t(light.width); ++x)
        for (std::size_t c = 0; c < 3; ++c)
            cells[x * 4 + std::size_t(at[c])] = std::uint16_t(row[x * 3 + c] * 257);
    const std::size_t width = columns.first.size();
    std::size_t x = 0;
#if defined(__SSE2__)
    for (; x + 2 <= width; x += 2) {
        auto pair = [&](const std::vector<int>& cell) {
            __m128i a = _mm_loadl_epi64(
                reinterpret_cast<const __m128i*>(cells.data() + std::size_t(cell[x]) * 4));
            __m128i b = _mm_loadl_epi64(
                reinterpret_cast<const __m128i*>(cells.data() + std::size_t(cell[x + 1]) * 4));
            return _mm_unpacklo_epi64(a, b);
        };
        __m128i wa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&columns.firstWeight[x * 4]));
        __m128i wb =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(&columns.secondWeight[x * 4]));
        __m128i f = _mm_add_epi16(_mm_mulhi_epu16(pair(columns.first), wa),
                                  _mm_mulhi_epu16(pair(columns.second), wb));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&out[x * 4]), f);
    }
#endif
    for (; x < width; ++x)
        for (std::size_t c = 0; c < 4; ++c)
            out[x * 4 + c] =
                std::uint16_t(((std::uint32_t(cells[std::size_t(columns.first[x]) * 4 + c]) *
                                columns.firstWeight[x * 4 + c]) >>
                               16) +
                              ((std::uint32_t(cells[std::size_t(columns.second[x]) * 4 + c]) *
                                columns.secondWeight[x * 4 + c]) >>
                               16));
}

// One source row scaled across: each output byte as the two source bytes it lies between,
// weighted in 1/256 (0 to 65280). `weights` holds each output pixel's two weights, each four
// times (as the SSE2 path multiplies them).
void ScaleRow(const std::uint8_t* row, const Samples& xs, const std::uint16_t* weights,
              std::uint16_t* out) {
    const std::size_t columns = xs.first.size();
    std::size_t x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // Both samples of a pixel side by side as eight 16-bit lanes, times their weights; the two
    // halves added give the pixel's four bytes (at most 255 * 256: no lane overflows).
    auto pixel = [&](std::size_t at) {
        std::uint32_t a, b;
        std::memcpy(&a, row + xs.first[at] * 4, 4);
        std::memcpy(&b, row + xs.second[at] * 4, 4);
        __m128i both = _mm_unpacklo_epi8(
            _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(a)), _mm_cvtsi32_si128(int(b))), zero);
        __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + at * 8));
        __m128i product = _mm_mullo_epi16(both, w);
        return _mm_add_epi16(product, _mm_srli_si128(product, 8));
    };
    for (; x + 2 <= columns; x += 2)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x * 4),
                         _mm_unpacklo_epi64(pixel(x), pixel(x + 1)));
#endif
    for (; x < columns; ++x) {
        const std::uint8_t* a = row + xs.first[x] * 4;
        const std::uint8_t* b = row + xs.second[x] * 4;
        const int wa = weights[x * 8], wb = weights[x * 8 + 4];
        for (std::size_t c = 0; c < 4; ++c)
            out[x * 4 + c] = std::uint16_t(a[c] * wa + b[c] * wb);
    }
}

// Two scaled rows blended down by `weight` (in 1/256) into bytes, rounded.
void BlendRows(const std::uint16_t* upper, const std::uint16_t* lower, int weight,
               std::uint8_t* out, std::size_t bytes) {
    const std::uint32_t wl = std::uint32_t(weight), wu = 256 - wl;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i wUpper = _mm_set1_epi16(short(wu)), wLower = _mm_set1_epi16(short(wl));
    const __m128i half = _mm_set1_epi32(32768);
    // Eight lanes at a time, widened to 32 bits for the products (at most 65280 * 256).
    auto eight = [&](std::size_t at) {
        __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + at));
        __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + at));
        __m128i uLo = _mm_mullo_epi16(u, wUpper), uHi = _mm_mulhi_epu16(u, wUpper);
        __m128i lLo = _mm_mullo_epi16(l, wLower), lHi = _mm_mulhi_epu16(l, wLower);
        __m128i first = _mm_add_epi32(_mm_unpacklo_epi16(uLo, uHi), _mm_unpacklo_epi16(lLo, lHi));
        __m128i second = _mm_add_epi32(_mm_unpackhi_epi16(uLo, uHi), _mm_unpackhi_epi16(lLo, lHi));
        first = _mm_srli_epi32(_mm_add_epi32(first, half), 16);
        second = _mm_srli_epi32(_mm_add_epi32(second, half), 16);
        return _mm_packs_epi32(first, second);  // each at most 255
    };
    for (; i + 16 <= bytes; i += 16)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_packus_epi16(eight(i), eight(i + 8)));
#endif
    for (; i < bytes; ++i)
        out[i] = std::uint8_t((upper[i] * wu + lower[i] * wl + 32768) >> 16);
}

}  // namespace

SDL_Surface* Scaled(const SDL_Surface& source, int width, int height, int firstColumn, int columns,
                    bool mirrored) {
    return ScaledPart(source, 0, source.w, width, height, firstColumn, columns, mirrored);
}

SDL_Surface* ScaledPart(const SDL_Surface& part, int partLeft, int sourceWidth, int width,
                        int height, int firstColumn, int columns, bool mirrored) {
    if (width <= 0 || height <= 0 || columns <= 0 || part.w <= 0 || part.h <= 0 || sourceWidth <= 0)
        return nullptr;
    Samples xs = SampleAxis(sourceWidth, width, firstColumn, columns, mirrored);
    for (std::size_t x = 0; x < xs.first.size(); ++x) {
        xs.first[x] -= partLeft;
        xs.second[x] -= partLeft;
        if (xs.first[x] < 0 || xs.second[x] >= part.w) return nullptr;  // not in the part
    }
    SDL_Surface* converted = nullptr;
    const SDL_Surface* src = &part;
    if (part.format->format != SDL_PIXELFORMAT_RGBA32) {
        converted =
            SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&part), SDL_PIXELFORMAT_RGBA32, 0);
        if (!converted) return nullptr;
        src = converted;
    }
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, columns, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (out) {
        // Each source row is scaled across once, kept at 16 bits, and the two rows an output
        // row lies between are blended down: rounded once, as one pass over both would.
        Samples ys = SampleAxis(src->h, height, 0, height, false);
        const std::size_t bytes = std::size_t(columns) * 4;
        std::vector<std::uint16_t> upper(bytes), lower(bytes), weights(std::size_t(columns) * 8);
        for (std::size_t x = 0; x < std::size_t(columns); ++x)
            for (std::size_t c = 0; c < 4; ++c) {
                weights[x * 8 + c] = std::uint16_t(256 - xs.weight[x]);
                weights[x * 8 + 4 + c] = std::uint16_t(xs.weight[x]);
            }
        int upperRow = -1, lowerRow = -1;
        for (int y = 0; y < height; ++y) {
            const int wantUpper = ys.first[std::size_t(y)], wantLower = ys.second[std::size_t(y)];
            if (wantUpper != upperRow && wantUpper == lowerRow) {
                std::swap(upper, lower);  // going down, the lower row becomes the upper one
                lowerRow = -1;
            } else if (wantUpper != upperRow) {
                ScaleRow(Row(*src, wantUpper), xs, weights.data(), upper.data());
            }
            upperRow = wantUpper;
            if (wantLower != lowerRow) {
                ScaleRow(Row(*src, wantLower), xs, weights.data(), lower.data());
                lowerRow = wantLower;
            }
            BlendRows(upper.data(), lower.data(), ys.weight[std::size_t(y)], Row(*out, y), bytes);
        }
    }
    if (converted) SDL_FreeSurface(converted);
    return out;
}

void SourceColumns(int sourceWidth, int width, int firstColumn, int columns, bool mirrored,
                   int& first, int& count) {
    first = 0;
    count = 0;
    if (sourceWidth <= 0 || width <= 0 || columns <= 0) return;
    Samples xs = SampleAxis(sourceWidth, width, firstColumn, columns, mirrored);
    first = *std::min_element(xs.first.begin(), xs.first.end());
    count = *std::max_element(xs.second.begin(), xs.second.end()) - first + 1;
}

namespace {
// Every row of the map stretched over the frame's width, unless they are kept from before.
void Stretch(const LightMap& light, int width, const std::array<int, 3>& at, StretchedLight& s) {
    if (s.version == light.version && s.mapWidth == light.width && s.mapHeight == light.height &&
        s.width == width && s.order == at)
        return;
    const std::size_t rowSize = std::size_t(width) * 4;
    s.rows.resize(rowSize * std::size_t(light.height));
    ColumnStretch columns(light.width, width);
    FactorRow cells, row(rowSize);
    for (int y = 0; y < light.height; ++y) {
        ExpandMapRow(light, y, columns, at, cells, row);
        std::copy(row.begin(), row.end(),
                  s.rows.begin() + std::ptrdiff_t(rowSize * std::size_t(y)));
    }
    s.version = light.version;
    s.mapWidth = light.width;
    s.mapHeight = light.height;
    s.width = width;
    s.order = at;
    s.frameHeight = 0;  // the rows' samples are made again with the map
}
}  // namespace

namespace {

// The light of one row of a frame: the two stretched map rows it lies between and the weight of
// the lower one.
struct LightRow {
    const std::uint16_t* top;
    const std::uint16_t* bottom;
    int weight;
};

// The map stretched over the whole frame, kept in `kept` when given; false when the frame or
// the map cannot be lit by hand.
bool PrepareLight(const SDL_Surface& target, const LightMap& light, StretchedLight* kept,
                  StretchedLight& once, std::array<int, 3>& at, StretchedLight*& stretched) {
    if (!ColourBytes(target, at) || light.width <= 0 || light.height <= 0 ||
        light.rgb.size() < std::size_t(light.width) * std::size_t(light.height) * 3)
        return false;
    stretched = kept ? kept : &once;
    Stretch(light, target.w, at, *stretched);
    if (stretched->frameHeight != target.h) {
        Samples rows = SampleAxis(light.height, target.h, 0, target.h, false);
        stretched->rowFirst = std::move(rows.first);
        stretched->rowSecond = std::move(rows.second);
        stretched->rowWeight = std::move(rows.weight);
        stretched->frameHeight = target.h;
    }
    return true;
}

LightRow LightOfRow(const StretchedLight& s, int y) {
    const std::size_t rowSize = std::size_t(s.width) * 4, at = std::size_t(y);
    return {&s.rows[rowSize * std::size_t(s.rowFirst[at])],
            &s.rows[rowSize * std::size_t(s.rowSecond[at])], s.rowWeight[at]};
}

}  // namespace

void CoveredSpans::Cover(const std::vector<SDL_Rect>& areas, int width, int height) {
    m_width = width;
    m_height = height;
    m_places.Reset({0, 0, width, height});
    for (const SDL_Rect& a : areas) {
        if (a.w <= 0 || a.h <= 0) continue;
        // Widened to whole columns of eight pixels, as the passes go over a row in steps of
        // eight: the rows are then cut only between steps.
        const int x0 = std::max(a.x, 0) / 8 * 8;
        const int x1 = std::min((std::min(a.x + a.w, width) + 7) / 8 * 8, width);
        m_places.Cover({x0, a.y, x1, a.y + a.h});
    }
}

namespace {

// The pixels a pass goes over: the whole picture, or the part of it asked for.
struct Box {
    int left, top, right, bottom;
    bool empty() const { return left >= right || top >= bottom; }
};
Box BoxOf(const SDL_Surface& target, const SDL_Rect* only) {
    if (!only) return {0, 0, target.w, target.h};
    return {std::max(0, only->x), std::max(0, only->y), std::min(target.w, only->x + only->w),
            std::min(target.h, only->y + only->h)};
}

// Calls `part(y, from, to, covered)` for the pixels [from, to) of each row of the box, from the
// top down, cut where the spans of `covered` (when given) begin and end. Each pixel is in one
// part, and its result does not depend on where a part begins.
template <class Part>
void ForEachPart(const Box& box, const CoveredSpans* covered, Part part) {
    std::size_t band = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        int x = box.left;
        if (covered)
            for (const CoveredSpans::Span& span : covered->Row(y, band)) {
                const int first = std::max(span.left, x), end = std::min(span.right, box.right);
                if (first >= end) continue;
                if (x < first) part(y, x, first, false);
                part(y, first, end, true);
                x = end;
            }
        if (x < box.right) part(y, x, box.right, false);
    }
}

// Lights the pixels [from, to) of row y, and tints them too when `tinted`.
void LightPart(SDL_Surface& target, const StretchedLight& stretched, int y, int from, int to,
               bool tinted, std::uint64_t colour) {
    const LightRow l = LightOfRow(stretched, y);
    const std::size_t at = std::size_t(from) * 4;
    std::uint8_t* row = Row(target, y) + at;
    if (tinted)
        MultiplyRow<true>(row, l.top + at, l.bottom + at, l.weight, (to - from) * 4, colour);
    else
        MultiplyRow<false>(row, l.top + at, l.bottom + at, l.weight, (to - from) * 4);
}

// A colour's factors over a whole row of the frame, for MultiplyRow.
FactorRow ColourRow(int width, std::uint64_t colour) {
    FactorRow factors(std::size_t(width) * 4);
    for (std::size_t i = 0; i < factors.size(); ++i)
        factors[i] = std::uint16_t(colour >> (16 * (i % 4)));
    return factors;
}

void TintPart(SDL_Surface& target, const FactorRow& factors, int y, int from, int to) {
    const std::size_t at = std::size_t(from) * 4;
    MultiplyRow<false>(Row(target, y) + at, factors.data() + at, factors.data() + at, 0,
                       (to - from) * 4);
}

bool Fits(const CoveredSpans& spans, const SDL_Surface& target) {
    return spans.width() == target.w && spans.height() == target.h;
}

}  // namespace

bool MultiplyByLight(SDL_Surface& target, const LightMap& light, StretchedLight* kept,
                     const SDL_Rect* only) {
    std::array<int, 3> at;
    StretchedLight once, *stretched = nullptr;
    if (!PrepareLight(target, light, kept, once, at, stretched)) return false;
    if (KeepLight(target, light, kept, only)) return true;  // gathered, drawn where it changed
    ForEachPart(BoxOf(target, only), nullptr, [&](int y, int from, int to, bool) {
        LightPart(target, *stretched, y, from, to, false, 0);
    });
    return true;
}

bool MultiplyByLightThenColour(SDL_Surface& target, const LightMap& light, StretchedLight* kept,
                               std::uint8_t r, std::uint8_t g, std::uint8_t b,
                               const CoveredSpans& lightOnly, const SDL_Rect* only) {
    std::array<int, 3> at;
    StretchedLight once, *stretched = nullptr;
    if (!Fits(lightOnly, target) || !PrepareLight(target, light, kept, once, at, stretched))
        return false;
    if (KeepLightThenColour(target, light, kept, r, g, b, lightOnly, only)) return true;
    const std::uint64_t colour = ColourLanes(at, r, g, b);
    ForEachPart(BoxOf(target, only), &lightOnly, [&](int y, int from, int to, bool covered) {
        LightPart(target, *stretched, y, from, to, !covered, colour);
    });
    return true;
}

bool MultiplyByColour(SDL_Surface& target, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                      const SDL_Rect* only) {
    std::array<int, 3> at;
    if (!ColourBytes(target, at)) return false;
    if (KeepColour(target, r, g, b, only)) return true;  // gathered, drawn where it changed
    const FactorRow factors = ColourRow(target.w, ColourLanes(at, r, g, b));
    ForEachPart(BoxOf(target, only), nullptr,
                [&](int y, int from, int to, bool) { TintPart(target, factors, y, from, to); });
    return true;
}

bool MultiplyByColour(SDL_Surface& target, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                      const CoveredSpans& within, const SDL_Rect* only) {
    std::array<int, 3> at;
    if (!Fits(within, target) || !ColourBytes(target, at)) return false;
    if (KeepColourWithin(target, r, g, b, within, only)) return true;
    const FactorRow factors = ColourRow(target.w, ColourLanes(at, r, g, b));
    ForEachPart(BoxOf(target, only), &within, [&](int y, int from, int to, bool covered) {
        if (covered) TintPart(target, factors, y, from, to);
    });
    return true;
}

}  // namespace engine::software
