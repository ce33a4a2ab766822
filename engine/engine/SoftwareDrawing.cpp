#include "engine/SoftwareDrawing.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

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

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define QUILLO_AVX2 1
// The multiply below, 32 bytes at a time on processors with AVX2 (asked once). Returns how many
// bytes it did.
bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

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

}  // namespace

SDL_Surface* Scaled(const SDL_Surface& source, int width, int height, int firstColumn, int columns,
                    bool mirrored) {
    if (width <= 0 || height <= 0 || columns <= 0 || source.w <= 0 || source.h <= 0) return nullptr;
    SDL_Surface* converted = nullptr;
    const SDL_Surface* src = &source;
    if (source.format->format != SDL_PIXELFORMAT_RGBA32) {
        converted =
            SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&source), SDL_PIXELFORMAT_RGBA32, 0);
        if (!converted) return nullptr;
        src = converted;
    }
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, columns, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (out) {
        Samples xs = SampleAxis(src->w, width, firstColumn, columns, mirrored);
        Samples ys = SampleAxis(src->h, height, 0, height, false);
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* top = Row(*src, ys.first[std::size_t(y)]);
            const std::uint8_t* bottom = Row(*src, ys.second[std::size_t(y)]);
            int wy = ys.weight[std::size_t(y)];
            std::uint8_t* dst = Row(*out, y);
            for (int x = 0; x < columns; ++x) {
                int x0 = xs.first[std::size_t(x)] * 4, x1 = xs.second[std::size_t(x)] * 4;
                int wx = xs.weight[std::size_t(x)];
                for (int c = 0; c < 4; ++c) {
                    // Kept at 16 bits between the two directions: rounded once.
                    int upper = top[x0 + c] * (256 - wx) + top[x1 + c] * wx;
                    int lower = bottom[x0 + c] * (256 - wx) + bottom[x1 + c] * wx;
                    dst[x * 4 + c] = std::uint8_t((upper * (256 - wy) + lower * wy + 32768) >> 16);
                }
            }
        }
    }
    if (converted) SDL_FreeSurface(converted);
    return out;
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
    s = {light.version, light.width, light.height, width, at, std::move(s.rows)};
}
}  // namespace

bool MultiplyByLight(SDL_Surface& target, const LightMap& light, StretchedLight* kept) {
    std::array<int, 3> at;
    if (!ColourBytes(target, at) || light.width <= 0 || light.height <= 0 ||
        light.rgb.size() < std::size_t(light.width) * std::size_t(light.height) * 3)
        return false;
    StretchedLight once;
    StretchedLight& stretched = kept ? *kept : once;
    Stretch(light, target.w, at, stretched);
    const std::size_t rowSize = std::size_t(target.w) * 4;
    Samples rows = SampleAxis(light.height, target.h, 0, target.h, false);
    for (int y = 0; y < target.h; ++y) {
        const std::uint16_t* top =
            &stretched.rows[rowSize * std::size_t(rows.first[std::size_t(y)])];
        const std::uint16_t* bottom =
            &stretched.rows[rowSize * std::size_t(rows.second[std::size_t(y)])];
        MultiplyRow(Row(target, y), top, bottom, rows.weight[std::size_t(y)], target.w * 4);
    }
    return true;
}

bool MultiplyByColour(SDL_Surface& target, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::array<int, 3> at;
    if (!ColourBytes(target, at)) return false;
    FactorRow factors(std::size_t(target.w) * 4, std::uint16_t(65535));
    const std::uint8_t colour[3] = {r, g, b};
    for (std::size_t x = 0; x < std::size_t(target.w); ++x)
        for (int c = 0; c < 3; ++c)
            factors[x * 4 + std::size_t(at[std::size_t(c)])] = std::uint16_t(colour[c] * 257);
    for (int y = 0; y < target.h; ++y)
        MultiplyRow(Row(target, y), factors.data(), factors.data(), 0, target.w * 4);
    return true;
}

}  // namespace engine::software
