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

#if defined(QUILLO_AVX2)
// The multiply below, 32 bytes at a time on processors with AVX2. Returns how many bytes it did.

__attribute__((target("avx2"))) int MultiplyRowWide(std::uint8_t* pixels, const std::uint16_t* top,
                                                    const std::uint16_t* bottom, int weight,
                                                    int bytes) {
    const __m256i wTop = _mm256_set1_epi16(short((256 - weight) << 8));
    const __m256i wBottom = _mm256_set1_epi16(short(weight << 8));
    auto factors = [&](int at) __attribute__((target("avx2"))) {
        __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + at));
        if (weight == 0) return t;
        __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom + at));
        return _mm256_add_epi16(_mm256_mulhi_epu16(t, wTop), _mm256_mulhi_epu16(b, wBottom));
    };
    int i = 0;
    for (; i + 32 <= bytes; i += 32) {
        // Quarters reordered so that each half widens to 16 bytes in order.
        __m256i p = _mm256_permute4x64_epi64(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + i)), 0xD8);
        __m256i low =
            _mm256_srli_epi16(_mm256_mulhi_epu16(_mm256_unpacklo_epi8(p, p), factors(i)), 8);
        __m256i high =
            _mm256_srli_epi16(_mm256_mulhi_epu16(_mm256_unpackhi_epi8(p, p), factors(i + 16)), 8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + i),
                            _mm256_permute4x64_epi64(_mm256_packus_epi16(low, high), 0xD8));
    }
    return i;
}
#endif

// out = pixel * factor / 65535, rounded down, for every byte of a row: the pixel widened to
// 16 bits (p * 257) and multiplied by the factor keeps full light and darkness exact. The factor
// is the upper row's, or a blend of the upper and the lower rows' by `weight` (0..255).
void MultiplyRow(std::uint8_t* pixels, const std::uint16_t* top, const std::uint16_t* bottom,
                 int weight, int bytes) {
    int i = 0;
#if defined(QUILLO_AVX2)
    if (HasAvx2()) i = MultiplyRowWide(pixels, top, bottom, weight, bytes);
#endif
#if defined(__SSE2__)
    const __m128i wTop = _mm_set1_epi16(short((256 - weight) << 8));
    const __m128i wBottom = _mm_set1_epi16(short(weight << 8));
    auto factors = [&](int at) {
        __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + at));
        if (weight == 0) return t;
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + at));
        return _mm_add_epi16(_mm_mulhi_epu16(t, wTop), _mm_mulhi_epu16(b, wBottom));
    };
    for (; i + 16 <= bytes; i += 16) {
        __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
        __m128i low = _mm_srli_epi16(_mm_mulhi_epu16(_mm_unpacklo_epi8(p, p), factors(i)), 8);
        __m128i high = _mm_srli_epi16(_mm_mulhi_epu16(_mm_unpackhi_epi8(p, p), factors(i + 8)), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < bytes; ++i) {
        std::uint32_t f =
            weight == 0 ? top[i]
                        : ((std::uint32_t(top[i]) * std::uint32_t((256 - weight) << 8)) >> 16) +
                              ((std::uint32_t(bottom[i]) * std::uint32_t(weight << 8)) >> 16);
        std::uint32_t p = std::uint32_t(pixels[i]) * 257u;
        pixels[i] = std::uint8_t(((p * f) >> 16) >> 8);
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
// The pixels a pass goes over: the whole picture, or the part of it asked for.
struct Span {
    int left, top, right, bottom;
    bool empty() const { return left >= right || top >= bottom; }
};
Span SpanOf(const SDL_Surface& target, const SDL_Rect* only) {
    if (!only) return {0, 0, target.w, target.h};
    return {std::max(0, only->x), std::max(0, only->y), std::min(target.w, only->x + only->w),
            std::min(target.h, only->y + only->h)};
}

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
    s = {light.version, light.width, light.height, width, at, std::move(s.rows)};
}
}  // namespace

bool MultiplyByLight(SDL_Surface& target, const LightMap& light, StretchedLight* kept,
                     const SDL_Rect* only) {
    std::array<int, 3> at;
    if (!ColourBytes(target, at) || light.width <= 0 || light.height <= 0 ||
        light.rgb.size() < std::size_t(light.width) * std::size_t(light.height) * 3)
        return false;
    if (KeepLight(target, light, kept, only)) return true;  // gathered, drawn where it changed
    StretchedLight once;
    StretchedLight& stretched = kept ? *kept : once;
    Stretch(light, target.w, at, stretched);
    const std::size_t rowSize = std::size_t(target.w) * 4;
    const Span span = SpanOf(target, only);
    if (span.empty()) return true;
    Samples rows = SampleAxis(light.height, target.h, span.top, span.bottom - span.top, false);
    const std::size_t skip = std::size_t(span.left) * 4;
    for (int y = span.top; y < span.bottom; ++y) {
        const auto i = std::size_t(y - span.top);
        const std::uint16_t* top = &stretched.rows[rowSize * std::size_t(rows.first[i]) + skip];
        const std::uint16_t* bottom = &stretched.rows[rowSize * std::size_t(rows.second[i]) + skip];
        MultiplyRow(Row(target, y) + skip, top, bottom, rows.weight[i],
                    (span.right - span.left) * 4);
    }
    return true;
}

bool MultiplyByColour(SDL_Surface& target, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                      const SDL_Rect* only) {
    std::array<int, 3> at;
    if (!ColourBytes(target, at)) return false;
    if (KeepColour(target, r, g, b, only)) return true;  // gathered, drawn where it changed
    const Span span = SpanOf(target, only);
    if (span.empty()) return true;
    const int width = span.right - span.left;
    FactorRow factors(std::size_t(width) * 4, std::uint16_t(65535));
    const std::uint8_t colour[3] = {r, g, b};
    for (std::size_t x = 0; x < std::size_t(width); ++x)
        for (int c = 0; c < 3; ++c)
            factors[x * 4 + std::size_t(at[std::size_t(c)])] = std::uint16_t(colour[c] * 257);
    for (int y = span.top; y < span.bottom; ++y)
        MultiplyRow(Row(target, y) + std::size_t(span.left) * 4, factors.data(), factors.data(), 0,
                    width * 4);
    return true;
}

}  // namespace engine::software
