#include "engine/Compositor.h"

#include <SDL.h>

#include "engine/FrameDamage.h"
#include "engine/Simd.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine::software {

namespace {

// Shorter runs of opaque pixels are blended with their neighbours (the blend copies them all
// the same), shorter runs of see-through ones too: a run costs more than a few pixels.
constexpr int kShortestCopy = 8;
constexpr int kShortestGap = 4;

// floor(x / 255) for 0 <= x <= 255 * 255, as SDL's blend divides.
inline int Div255(int x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// The multipliers of a tinted draw, one a byte of a pixel: the tint's colours where the
// frame keeps them, its alpha fourth.
std::array<std::uint8_t, 4> Multipliers(const Frame& frame, Tint tint) {
    std::array<std::uint8_t, 4> m{};
    m[std::size_t(frame.redByte)] = tint.r;
    m[std::size_t(frame.greenByte)] = tint.g;
    m[std::size_t(frame.blueByte)] = tint.b;
    m[3] = tint.a;
    return m;
}

// SDL's copy of a picture with its own alpha over the frame: opaque pixels replace, clear
// ones leave the frame alone, the others add the picture's colour times alpha and the frame's
// times the rest, each rounded down on its own (the frame's alpha as if the colour were 255).
void BlendPixel(std::uint8_t* d, const std::uint8_t* s) {
    const int a = s[3];
    if (a == 0) return;
    if (a == 255) {
        std::memcpy(d, s, 4);
        return;
    }
    for (int c = 0; c < 3; ++c)
        d[c] = std::uint8_t(((s[c] * a) >> 8) + ((d[c] * (255 - a)) >> 8));
    d[3] = std::uint8_t(((255 * a) >> 8) + ((d[3] * (255 - a)) >> 8));
}

// The same for a picture whose bytes came in another order than the frame's (RGBA copies on a
// window's XRGB, ARGB letters on an RGBA frame): SDL's generic blend moves the frame's colour
// towards the picture's by their difference times alpha, and adds to the alpha what the frame's
// alpha keeps, both rounded down.
void BlendPixelAcross(std::uint8_t* d, const std::uint8_t* s) {
    const int a = s[3];
    if (a == 0) return;
    if (a == 255) {
        std::memcpy(d, s, 4);
        return;
    }
    for (int c = 0; c < 3; ++c)
        d[c] = std::uint8_t(d[c] + (((s[c] - d[c]) * a) >> 8));
    d[3] = std::uint8_t(a + ((d[3] * (255 - a)) >> 8));
}

// How a row is blended: plain, plain across byte orders, or tinted (by an opaque tint or not:
// an opaque pixel under an opaque tint comes out as its tinted colour, whatever was below).
enum Mode { kPlain, kAcross, kTinted, kTintedSolid };
constexpr bool Tinted(Mode mode) {
    return mode == kTinted || mode == kTintedSolid;
}

// SDL's tinted copy: the colours times the tint, the alpha times the tint's alpha, the colours
// then times that alpha, the frame's times the rest; every product divided by 255, rounded down.
void BlendPixelTinted(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* m) {
    const int a = Div255(s[3] * m[3]);
    for (int c = 0; c < 3; ++c)
        d[c] = std::uint8_t(Div255(Div255(s[c] * m[c]) * a) + Div255((255 - a) * d[c]));
    d[3] = std::uint8_t(a + Div255((255 - a) * d[3]));
}

#if defined(__SSE2__)
// Two pixels widened to 16 bits a byte: lanes 3 and 7 hold their alphas.
inline __m128i Div255(__m128i x) {
    const __m128i one = _mm_set1_epi16(1);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}
inline __m128i AlphaOf(__m128i pixels) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels, 0xFF), 0xFF);
}
inline __m128i WithAlphaLanes255(__m128i pixels) {
    const __m128i colours = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i full = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    return _mm_or_si128(_mm_and_si128(pixels, colours), full);
}

inline __m128i BlendTwo(__m128i s, __m128i d) {
    const __m128i a = AlphaOf(s);
    const __m128i p = _mm_srli_epi16(_mm_mullo_epi16(WithAlphaLanes255(s), a), 8);
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return _mm_add_epi16(p, _mm_srli_epi16(_mm_mullo_epi16(d, rest), 8));
}

// 16-bit lanes wrap, yet their low bytes come out exact: the result fits a byte.
inline __m128i BlendTwoAcross(__m128i s, __m128i d) {
    const __m128i a = AlphaOf(s);
    const __m128i moved = _mm_srli_epi16(_mm_mullo_epi16(_mm_sub_epi16(s, d), a), 8);
    const __m128i colours = _mm_and_si128(_mm_add_epi16(moved, d), _mm_set1_epi16(0xFF));
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), a);
    const __m128i alpha = _mm_add_epi16(a, _mm_srli_epi16(_mm_mullo_epi16(d, rest), 8));
    const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    return _mm_or_si128(_mm_and_si128(colourLanes, colours), _mm_andnot_si128(colourLanes, alpha));
}

inline __m128i BlendTwoTinted(__m128i s, __m128i d, __m128i m) {
    __m128i t = Div255(_mm_mullo_epi16(s, m));  // its alpha lanes: the alpha after the tint
    const __m128i a = AlphaOf(t);
    t = Div255(_mm_mullo_epi16(WithAlphaLanes255(t), a));
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return _mm_add_epi16(t, Div255(_mm_mullo_epi16(d, rest)));
}

// Four pixels at once; tinted with the multipliers of two pixels in 16-bit lanes.
template <Mode mode>
void BlendFour(std::uint32_t* dst, const std::uint32_t* src, __m128i m) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphas = _mm_set1_epi32(int(0xFF000000u));
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    const __m128i sa = _mm_and_si128(s, alphas);
    const __m128i clear = _mm_cmpeq_epi32(sa, zero);
    if (_mm_movemask_epi8(clear) == 0xFFFF) return;
    constexpr bool tinted = Tinted(mode);
    if constexpr (!tinted) {
        const __m128i opaque = _mm_cmpeq_epi32(sa, alphas);
        if (_mm_movemask_epi8(opaque) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), s);
            return;
        }
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    __m128i low, high;
    if constexpr (tinted) {
        low = BlendTwoTinted(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), m);
        high = BlendTwoTinted(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), m);
    } else if constexpr (mode == kAcross) {
        low = BlendTwoAcross(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        high = BlendTwoAcross(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    } else {
        low = BlendTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        high = BlendTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    }
    __m128i r = _mm_packus_epi16(low, high);
    if constexpr (!tinted) {
        const __m128i opaque = _mm_cmpeq_epi32(sa, alphas);
        r = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, r));
    }
    r = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, r));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), r);
}
#endif

#if defined(QUILLO_AVX2)
// The same eight pixels at a time, on processors with AVX2.
#define QUILLO_AVX2_FN __attribute__((target("avx2"), always_inline)) inline

QUILLO_AVX2_FN __m256i Div255(__m256i x) {
    const __m256i one = _mm256_set1_epi16(1);
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, one), _mm256_srli_epi16(x, 8)),
                             8);
}
QUILLO_AVX2_FN __m256i AlphaOf(__m256i pixels) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(pixels, 0xFF), 0xFF);
}
QUILLO_AVX2_FN __m256i WithAlphaLanes255(__m256i pixels) {
    const __m256i colours = _mm256_set1_epi64x(0x0000FFFFFFFFFFFFll);
    const __m256i full = _mm256_set1_epi64x(0x00FF000000000000ll);
    return _mm256_or_si256(_mm256_and_si256(pixels, colours), full);
}
QUILLO_AVX2_FN __m256i BlendFourWide(__m256i s, __m256i d) {
    const __m256i a = AlphaOf(s);
    const __m256i p = _mm256_srli_epi16(_mm256_mullo_epi16(WithAlphaLanes255(s), a), 8);
    const __m256i rest = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
    return _mm256_add_epi16(p, _mm256_srli_epi16(_mm256_mullo_epi16(d, rest), 8));
}
QUILLO_AVX2_FN __m256i BlendFourWideAcross(__m256i s, __m256i d) {
    const __m256i a = AlphaOf(s);
    const __m256i moved = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(s, d), a), 8);
    const __m256i colours = _mm256_and_si256(_mm256_add_epi16(moved, d), _mm256_set1_epi16(0xFF));
    const __m256i rest = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
    const __m256i alpha = _mm256_add_epi16(a, _mm256_srli_epi16(_mm256_mullo_epi16(d, rest), 8));
    const __m256i colourLanes = _mm256_set1_epi64x(0x0000FFFFFFFFFFFFll);
    return _mm256_or_si256(_mm256_and_si256(colourLanes, colours),
                           _mm256_andnot_si256(colourLanes, alpha));
}
QUILLO_AVX2_FN __m256i BlendFourWideTinted(__m256i s, __m256i d, __m256i m) {
    __m256i t = Div255(_mm256_mullo_epi16(s, m));
    const __m256i a = AlphaOf(t);
    t = Div255(_mm256_mullo_epi16(WithAlphaLanes255(t), a));
    const __m256i rest = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
    return _mm256_add_epi16(t, Div255(_mm256_mullo_epi16(d, rest)));
}

QUILLO_AVX2_FN __m256i Multipliers8(const std::uint8_t* bytes) {
    return _mm256_set1_epi64x(std::int64_t(bytes[0]) | std::int64_t(bytes[1]) << 16 |
                              std::int64_t(bytes[2]) << 32 | std::int64_t(bytes[3]) << 48);
}

// Eight pixels of a picture over eight of the frame; only the lanes of `keep` (all ones) when
// `partial`, the others then being clear in `s` and neither read nor written in the frame.
template <Mode mode, bool partial = false>
QUILLO_AVX2_FN void BlendEight(std::uint32_t* dst, __m256i s, __m256i m,
                               __m256i keep = _mm256_set1_epi32(-1)) {
    constexpr bool tinted = Tinted(mode);
    auto* to = reinterpret_cast<__m256i*>(dst);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphas = _mm256_set1_epi32(int(0xFF000000u));
    const __m256i sa = _mm256_and_si256(s, alphas);
    const __m256i clear = _mm256_cmpeq_epi32(sa, zero);
    if (_mm256_movemask_epi8(clear) == -1) return;
    const __m256i opaque = _mm256_cmpeq_epi32(sa, alphas);
    if (!partial && mode != kTinted && _mm256_movemask_epi8(opaque) == -1) {
        if constexpr (mode == kTintedSolid) {
            // Every byte times the tint's (the alpha stays 255), nothing of the frame's.
            s = _mm256_packus_epi16(Div255(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), m)),
                                    Div255(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), m)));
        }
        _mm256_storeu_si256(to, s);
        return;
    }
    const __m256i d = partial ? _mm256_maskload_epi32(reinterpret_cast<const int*>(dst), keep)
                              : _mm256_loadu_si256(to);
    __m256i low, high;
    if constexpr (tinted) {
        low = BlendFourWideTinted(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), m);
        high = BlendFourWideTinted(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), m);
    } else if constexpr (mode == kAcross) {
        low = BlendFourWideAcross(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero));
        high = BlendFourWideAcross(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero));
    } else {
        low = BlendFourWide(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero));
        high = BlendFourWide(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero));
    }
    __m256i r = _mm256_packus_epi16(low, high);
    if constexpr (!tinted) r = _mm256_blendv_epi8(r, s, opaque);
    r = _mm256_blendv_epi8(r, d, clear);
    if (partial)
        _mm256_maskstore_epi32(reinterpret_cast<int*>(dst), keep, r);
    else
        _mm256_storeu_si256(to, r);
}

// The lanes below `count` (1 to 7).
QUILLO_AVX2_FN __m256i FirstLanes(int count) {
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(count), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

template <Mode mode>
__attribute__((target("avx2"))) int BlendRowWide(std::uint32_t* dst, const std::uint32_t* src,
                                                 int count, const std::uint8_t* bytes) {
    const __m256i m = Multipliers8(bytes);
    int i = 0;
    for (; i + 8 <= count; i += 8)
        BlendEight<mode>(dst + i, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)), m);
    if (i < count) {
        const __m256i keep = FirstLanes(count - i);
        BlendEight<mode, true>(
            dst + i, _mm256_maskload_epi32(reinterpret_cast<const int*>(src + i), keep), m, keep);
    }
    return count;
}

// A turned row: the picture's pixels at the 16.16 places (u, v), (u + stepU, v + stepV)...
// fetched eight at a time and blended at once.
template <Mode mode>
__attribute__((target("avx2"))) int TurnedRowWide(std::uint32_t* dst, const Picture& picture,
                                                  std::int32_t u, std::int32_t v,
                                                  std::int32_t stepU, std::int32_t stepV, int count,
                                                  const std::uint8_t* bytes) {
    const __m256i m = Multipliers8(bytes);
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i us =
        _mm256_add_epi32(_mm256_set1_epi32(u), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(stepU)));
    __m256i vs =
        _mm256_add_epi32(_mm256_set1_epi32(v), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(stepV)));
    const __m256i eightU = _mm256_set1_epi32(stepU * 8), eightV = _mm256_set1_epi32(stepV * 8);
    const __m256i width = _mm256_set1_epi32(picture.width());
    const auto* pixels = reinterpret_cast<const int*>(picture.Row(0));
    int i = 0;
    for (; i < count; i += 8) {
        const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(vs, 16), width),
                                            _mm256_srai_epi32(us, 16));
        if (i + 8 <= count) {
            BlendEight<mode>(dst + i, _mm256_i32gather_epi32(pixels, at, 4), m);
        } else {
            const __m256i keep = FirstLanes(count - i);
            const __m256i s =
                _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), pixels, at, keep, 4);
            BlendEight<mode, true>(dst + i, s, m, keep);
        }
        us = _mm256_add_epi32(us, eightU);
        vs = _mm256_add_epi32(vs, eightV);
    }
    return count;
}
#endif

template <Mode mode>
void BlendRowAs(std::uint32_t* dst, const std::uint32_t* src, int count,
                const std::array<std::uint8_t, 4>& m) {
    int i = 0;
#if defined(QUILLO_AVX2)
    if (HasAvx2()) i = BlendRowWide<mode>(dst, src, count, m.data());
#endif
#if defined(__SSE2__)
    const __m128i lanes = _mm_set_epi16(m[3], m[2], m[1], m[0], m[3], m[2], m[1], m[0]);
    for (; i + 4 <= count; i += 4)
        BlendFour<mode>(dst + i, src + i, lanes);
#endif
    for (; i < count; ++i) {
        auto* d = reinterpret_cast<std::uint8_t*>(dst + i);
        const auto* s = reinterpret_cast<const std::uint8_t*>(src + i);
        if constexpr (Tinted(mode))
            BlendPixelTinted(d, s, m.data());
        else if constexpr (mode == kAcross)
            BlendPixelAcross(d, s);
        else
            BlendPixel(d, s);
    }
}

// Blends `count` pixels of a picture over as many of the frame, plain or tinted.
void BlendRow(std::uint32_t* dst, const std::uint32_t* src, int count, const Picture& picture,
              const Tint& tint, const std::array<std::uint8_t, 4>& m) {
    if (!tint.plain() && tint.a == 255)
        BlendRowAs<kTintedSolid>(dst, src, count, m);
    else if (!tint.plain())
        BlendRowAs<kTinted>(dst, src, count, m);
    else if (picture.across())
        BlendRowAs<kAcross>(dst, src, count, m);
    else
        BlendRowAs<kPlain>(dst, src, count, m);
}

// Always inlined, so that the turned rows' set-up is compiled for the processor they are.
#define QUILLO_INLINE __attribute__((always_inline)) inline

QUILLO_INLINE std::uint32_t* FrameRow(const Frame& frame, int y) {
    return reinterpret_cast<std::uint32_t*>(frame.pixels + std::ptrdiff_t(y) * frame.pitch);
}

// Narrows [from, to) to the places where start + slope * place lies in [0, size), give or take
// a pixel: each pixel is tested exactly as it is taken, and a turn by a hair off a right angle
// must not lose a row to rounding.
QUILLO_INLINE void KeepInside(double start, double slope, int size, double& from, double& to) {
    if (std::abs(slope) < 1e-9) {
        if (start < -1 || start >= size + 1) to = from;
        return;
    }
    double a = (-1 - start) / slope, b = (double(size) + 1 - start) / slope;
    if (a > b) std::swap(a, b);
    from = std::max(from, a);
    to = std::min(to, b);
}

// floor(n / d) for |n| < 2^40 and 0 < d <= 2^17, exactly: a quotient that is not whole lies at
// least 1 / d from the next whole number, far more than the division's rounding, so the
// processor's division of doubles (much quicker than of 64-bit integers) floors it right.
QUILLO_INLINE std::int64_t FloorDiv(std::int64_t n, std::int64_t d) {
    return std::int64_t(std::floor(double(n) / double(d)));
}

// Narrows [from, to) to the steps i at which the 16.16 place start + step * i falls on one of
// the pixels `low` to `high` (not included), that is in [low * 65536, high * 65536): the same
// pixels a test of each would keep.
QUILLO_INLINE void KeepOnPicture(std::int32_t start, std::int32_t step, int low, int high,
                                 int& from, int& to) {
    const std::int64_t a = std::int64_t(start) - (std::int64_t(low) << 16),
                       limit = std::int64_t(high - low) << 16;
    if (step == 0) {
        if (a < 0 || a >= limit) to = from;
        return;
    }
    std::int64_t first, last;  // the first and the last step inside
    if (step > 0) {
        first = -FloorDiv(a, step);  // ceil(-a / step)
        last = FloorDiv(limit - 1 - a, step);
    } else {
        first = -FloorDiv(limit - 1 - a, -step);
        last = FloorDiv(a, -step);
    }
    from = int(std::max<std::int64_t>(from, first));
    to = int(std::min<std::int64_t>(to, last + 1));
}

struct Attached {
    SDL_Renderer* renderer;
    SDL_Surface* pixels;
};
std::vector<Attached>& AttachedFrames() {
    static std::vector<Attached> frames;
    return frames;
}

// Where a colour of this format sits among a pixel's bytes in memory.
int ByteOf(Uint32 mask) {
    int shift = 0;
    while (shift < 32 && !((mask >> shift) & 1u))
        ++shift;
    return SDL_BYTEORDER == SDL_LIL_ENDIAN ? shift / 8 : 3 - shift / 8;
}

// Four bytes a pixel, its alpha (or nothing) in the fourth.
bool Drawable(const SDL_PixelFormat& f) {
    if (f.BytesPerPixel != 4 || !f.Rmask || !f.Gmask || !f.Bmask) return false;
    const int r = ByteOf(f.Rmask), g = ByteOf(f.Gmask), b = ByteOf(f.Bmask);
    return r != 3 && g != 3 && b != 3 && r != g && g != b && r != b;
}

}  // namespace

std::unique_ptr<Picture> Picture::Begin(const SDL_Surface& source, const Frame& layout,
                                        bool across) {
    static std::uint64_t made = 0;
    auto picture = std::make_unique<Picture>();
    picture->m_serial = ++made;
    picture->m_width = source.w;
    picture->m_height = source.h;
    picture->m_redByte = layout.redByte;
    picture->m_greenByte = layout.greenByte;
    picture->m_blueByte = layout.blueByte;
    picture->m_across = across;
    return picture;
}

std::unique_ptr<Picture> Picture::Make(const SDL_Surface& source, const Frame& layout) {
    const SDL_PixelFormat& f = *source.format;
    const bool across = f.BytesPerPixel != 4 || ByteOf(f.Rmask) != layout.redByte ||
                        ByteOf(f.Gmask) != layout.greenByte || ByteOf(f.Bmask) != layout.blueByte;
    SDL_Surface* rgba = const_cast<SDL_Surface*>(&source);
    if (source.format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_RGBA32, 0);
        if (!rgba) return nullptr;
    }
    auto picture = Begin(source, layout, across);
    picture->m_pixels.resize(std::size_t(source.w) * std::size_t(source.h));
    picture->m_rows = picture->m_pixels.data();
    const int to[3] = {layout.redByte, layout.greenByte, layout.blueByte};
    for (int y = 0; y < source.h; ++y) {
        const auto* in = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        auto* out = reinterpret_cast<std::uint8_t*>(
            &picture->m_pixels[std::size_t(y) * std::size_t(source.w)]);
        for (int x = 0; x < source.w; ++x, in += 4, out += 4) {
            for (int c = 0; c < 3; ++c)
                out[to[c]] = in[c];
            out[3] = in[3];
        }
    }
    if (rgba != &source) SDL_FreeSurface(rgba);
    picture->CutRuns();
    return picture;
}

std::unique_ptr<Picture> Picture::Make(std::shared_ptr<SDL_Surface> source, const Frame& layout) {
    if (!source) return nullptr;
    // RGBA32 keeps red, green and blue in the first three bytes of a pixel, in memory order.
    const bool sameBytes = source->format->format == SDL_PIXELFORMAT_RGBA32 &&
                           source->pitch == source->w * 4 && layout.redByte == 0 &&
                           layout.greenByte == 1 && layout.blueByte == 2;
    if (!sameBytes) return Make(*source, layout);
    auto picture = Begin(*source, layout, false);
    picture->m_rows = static_cast<const std::uint32_t*>(source->pixels);
    picture->m_source = std::move(source);
    picture->CutRuns();
    return picture;
}

std::size_t Picture::bytes() const {
    return std::size_t(m_width) * std::size_t(m_height) * sizeof(std::uint32_t) +
           m_runs.size() * sizeof(Run) + m_rowRuns.size() * sizeof(std::uint32_t);
}

bool Picture::Fits(const Frame& frame) const {
    return m_redByte == frame.redByte && m_greenByte == frame.greenByte &&
           m_blueByte == frame.blueByte;
}

// Each row: long stretches of clear pixels are left out, long stretches of opaque ones are
// runs to copy, and everything between them a run to blend.
void Picture::CutRuns() {
    m_rowRuns.assign(1, 0);
    m_visible = {m_width, m_height, 0, 0};
    for (int y = 0; y < m_height; ++y) {
        const auto* row = reinterpret_cast<const std::uint8_t*>(Row(y));
        Run blended{-1, 0, false};
        auto endBlended = [&](int at) {
            if (blended.start < 0) return;
            blended.length = at - blended.start;
            m_runs.push_back(blended);
            blended.start = -1;
        };
        for (int x = 0; x < m_width;) {
            const std::uint8_t alpha = row[x * 4 + 3];
            int end = x + 1;
            while (end < m_width && row[end * 4 + 3] == alpha)
                ++end;
            if (alpha != 255) m_opaque = false;
            if (alpha != 0) {
                m_visible.left = std::min(m_visible.left, x);
                m_visible.right = std::max(m_visible.right, end);
                m_visible.top = std::min(m_visible.top, y);
                m_visible.bottom = y + 1;
            }
            if (alpha == 0 && end - x >= kShortestGap) {
                endBlended(x);
            } else if (alpha == 255 && end - x >= kShortestCopy) {
                endBlended(x);
                m_runs.push_back({x, end - x, true});
            } else if (blended.start < 0) {
                blended.start = x;
            }
            x = end;
        }
        endBlended(m_width);
        m_rowRuns.push_back(std::uint32_t(m_runs.size()));
    }
    if (m_visible.empty()) m_visible = {};
    FindOpaqueAreas();
}

namespace {

// Opaque areas narrower or smaller than these are not worth keeping: what they would spare
// the frame costs less than keeping track of them.
constexpr int kNarrowestArea = 8;
constexpr std::int64_t kSmallestArea = 64;
// Rectangles grown at once while the rows are walked, and the best kept while looking.
constexpr std::size_t kMostGrowing = 16;
constexpr std::size_t kMostFound = 64;

std::int64_t Shared(const Picture::Area& a, const Picture::Area& b) {
    const int w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const int h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? std::int64_t(w) * h : 0;
}

void KeepLargest(std::vector<Picture::Area>& found, std::size_t count) {
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.area() > b.area(); });
    if (found.size() > count) found.resize(count);
}

}  // namespace

// Rectangles are grown down the rows over the opaque runs: one goes on while a run of the row
// holds its columns, narrows to the run that keeps the most of them when none does (the
// rectangle so far is a candidate), and each run starts one of its own. The few largest
// candidates that are mostly apart are kept. Every pixel of them is opaque; they are not
// the largest possible, only large enough to spare most of what the picture covers.
void Picture::FindOpaqueAreas() {
    struct Growing {
        int left, right, top;
    };
    std::vector<Growing> growing, next;
    std::vector<Area> found;
    auto done = [&](const Growing& g, int bottom) {
        const Area a{g.left, g.top, g.right, bottom};
        if (a.area() < kSmallestArea) return;
        found.push_back(a);
        if (found.size() >= 2 * kMostFound) KeepLargest(found, kMostFound);
    };
    for (int y = 0; y < m_height; ++y) {
        next.clear();
        for (const Growing& g : growing) {
            int left = 0, right = 0;  // the most of its columns one opaque run holds
            for (const Run* run = RunsBegin(y); run != RunsEnd(y); ++run) {
                if (!run->opaque) continue;
                const int l = std::max(g.left, run->start);
                const int r = std::min(g.right, run->start + run->length);
                if (r - l > right - left) left = l, right = r;
            }
            if (left == g.left && right == g.right) {
                next.push_back(g);
                continue;
            }
            done(g, y);
            if (right - left >= kNarrowestArea) next.push_back({left, right, g.top});
        }
        for (const Run* run = RunsBegin(y); run != RunsEnd(y); ++run)
            if (run->opaque) next.push_back({run->start, run->start + run->length, y});
        // Of rectangles over the same columns the one that began highest is kept.
        std::sort(next.begin(), next.end(), [](const Growing& a, const Growing& b) {
            return a.left != b.left     ? a.left < b.left
                   : a.right != b.right ? a.right < b.right
                                        : a.top < b.top;
        });
        next.erase(std::unique(next.begin(), next.end(),
                               [](const Growing& a, const Growing& b) {
                                   return a.left == b.left && a.right == b.right;
                               }),
                   next.end());
        if (next.size() > kMostGrowing) {
            const int h = m_height;
            std::sort(next.begin(), next.end(), [h](const Growing& a, const Growing& b) {
                return std::int64_t(a.right - a.left) * (h - a.top) >
                       std::int64_t(b.right - b.left) * (h - b.top);
            });
            next.resize(kMostGrowing);
        }
        std::swap(growing, next);
    }
    for (const Growing& g : growing)
        done(g, m_height);
    KeepLargest(found, found.size());
    m_opaqueCount = 0;
    for (const Area& a : found) {
        if (m_opaqueCount == kMostOpaqueAreas) break;
        std::int64_t fresh = a.area();
        for (std::size_t i = 0; i < m_opaqueCount; ++i)
            fresh -= Shared(a, m_opaqueAreas[i]);
        if (4 * fresh >= a.area() && fresh >= kSmallestArea) m_opaqueAreas[m_opaqueCount++] = a;
    }
}

void Draw(const Frame& frame, const Picture& picture, int x, int y, Tint tint) {
    if (KeepDraw(frame, picture, x, y, tint)) return;  // gathered, drawn where it changed
    if (tint.a == 0) return;
    const int left = frame.originX + x, top = frame.originY + y;
    const int fromRow = std::max(frame.top, top),
              toRow = std::min(frame.bottom, top + picture.height());
    const int fromColumn = frame.left - left, toColumn = frame.right - left;  // of the picture
    const bool plain = tint.plain();
    const std::array<std::uint8_t, 4> m = Multipliers(frame, tint);
    for (int row = fromRow; row < toRow; ++row) {
        const std::uint32_t* src = picture.Row(row - top);
        std::uint32_t* dst = FrameRow(frame, row) + left;
        for (const Picture::Run* run = picture.RunsBegin(row - top);
             run != picture.RunsEnd(row - top); ++run) {
            const int from = std::max(run->start, fromColumn);
            const int to = std::min(run->start + run->length, toColumn);
            if (from >= to) continue;
            if (plain && run->opaque)
                std::memcpy(dst + from, src + from, std::size_t(to - from) * 4);
            else
                BlendRow(dst + from, src + from, to - from, picture, tint, m);
        }
    }
}

namespace {

// What a turned draw works out once: the turn's cosine and sine, the centre, the rows gone over,
// the turned box's columns and SDL's steps in 16.16 fixed point.
struct Turn {
    int w, h;
    double c, s, cx, cy;
    int fromRow, toRow, boxLeft, boxRight;
    std::int64_t du, dv;
    std::int32_t stepU, stepV;
    Picture::Area seen;
};

// The rows of a turned draw, blended as `mode` has it, eight pixels at a time when `wide`.
template <Mode mode, bool wide>
QUILLO_INLINE void TurnedRows(const Frame& frame, const Picture& picture, const Turn& t,
                              Tint tint) {
    const int w = t.w, h = t.h;
    const double c = t.c, s = t.s, cx = t.cx, cy = t.cy;
    const int boxLeft = t.boxLeft, boxRight = t.boxRight;
    const std::int64_t du = t.du, dv = t.dv;
    const std::int32_t stepU = t.stepU, stepV = t.stepV;
    const Picture::Area& seen = t.seen;
    const std::array<std::uint8_t, 4> m = Multipliers(frame, tint);
    constexpr int kChunk = 256;
    std::uint32_t gathered[kChunk];
    for (int row = t.fromRow; row < t.toRow; ++row) {
        // The picture's place under the centre of output pixel X of this row, turning the
        // output back by the angle: u = uStart + c X, v = vStart - s X. SDL takes the pixel
        // half a pixel before that place.
        const double dy = row + 0.5 - cy;
        const double uStart = s * dy + w / 2.0 + c * (0.5 - cx) - 0.5;
        const double vStart = c * dy + h / 2.0 - s * (0.5 - cx) - 0.5;
        double from = boxLeft, to = boxRight;
        KeepInside(uStart, c, w, from, to);
        KeepInside(vStart, -s, h, from, to);
        const int first = std::max(boxLeft, int(std::floor(from)) - 1);
        const int last = std::min(boxRight, int(std::ceil(to)) + 1);
        std::uint32_t* dst = FrameRow(frame, row);
        // The row in stretches of a chunk, each starting from its own place; those left of
        // the frame's drawable columns are passed over.
        int at = first;
        if (frame.left > first) at += (frame.left - first) / kChunk * kChunk;
        for (; at < last && at < frame.right; at += kChunk) {
            const int count = std::min(kChunk, last - at);
            const double dx = at + 0.5 - cx;
            // Within a frame's reach these fit 32 bits.
            auto u = std::int32_t(std::int64_t(du * dx - dv * dy + (w / 2.0 - 0.5) * 65536.0));
            auto v = std::int32_t(std::int64_t(dv * dx + du * dy + (h / 2.0 - 0.5) * 65536.0));
            // Only the pixels that land on the picture and the frame's drawable columns are
            // taken and blended: the others would be see-through or are not to be touched.
            int i = std::max(0, frame.left - at), end = std::min(count, frame.right - at);
            KeepOnPicture(u, stepU, seen.left, seen.right, i, end);
            KeepOnPicture(v, stepV, seen.top, seen.bottom, i, end);
            if (i >= end) continue;
            u += stepU * i;
            v += stepV * i;
#if defined(QUILLO_AVX2)
            if constexpr (wide) {
                TurnedRowWide<mode>(dst + at + i, picture, u, v, stepU, stepV, end - i, m.data());
                continue;
            }
#endif
            const std::uint32_t* pixels = picture.Row(0);
            for (int n = 0; n < end - i; ++n, u += stepU, v += stepV)
                gathered[n] = pixels[std::size_t(v >> 16) * std::size_t(w) + std::size_t(u >> 16)];
            BlendRowAs<mode>(dst + at + i, gathered, end - i, m);
        }
    }
}

template <bool wide>
QUILLO_INLINE void TurnedRowsAs(const Frame& frame, const Picture& picture, const Turn& t,
                                Tint tint) {
    if (!tint.plain() && tint.a == 255)
        TurnedRows<kTintedSolid, wide>(frame, picture, t, tint);
    else if (!tint.plain())
        TurnedRows<kTinted, wide>(frame, picture, t, tint);
    else if (picture.across())
        TurnedRows<kAcross, wide>(frame, picture, t, tint);
    else
        TurnedRows<kPlain, wide>(frame, picture, t, tint);
}

void TurnedRowsPlain(const Frame& frame, const Picture& picture, const Turn& t, Tint tint) {
    TurnedRowsAs<false>(frame, picture, t, tint);
}

#if defined(QUILLO_AVX2)
// The same compiled for processors with AVX2 (which also round doubles to whole numbers in one
// instruction), the eight-pixel steps inlined in the rows; the same arithmetic (no fused
// multiplies), so the same pixels.
__attribute__((target("avx2"))) void TurnedRowsAvx2(const Frame& frame, const Picture& picture,
                                                    const Turn& t, Tint tint) {
    TurnedRowsAs<true>(frame, picture, t, tint);
}
#endif

}  // namespace

void DrawTurned(const Frame& frame, const Picture& picture, int x, int y, double degrees,
                Tint tint) {
    if (KeepTurned(frame, picture, x, y, degrees, tint)) return;
    if (tint.a == 0) return;
    Turn t;
    const int w = t.w = picture.width(), h = t.h = picture.height();
    const double radians = degrees * M_PI / 180.0;
    const double c = t.c = std::cos(radians), s = t.s = std::sin(radians);
    const double cx = t.cx = frame.originX + x + w / 2.0, cy = t.cy = frame.originY + y + h / 2.0;
    const double halfW = (std::abs(c) * w + std::abs(s) * h) / 2;
    const double halfH = (std::abs(s) * w + std::abs(c) * h) / 2;
    // Only the picture's pixels that are not see-through are taken, so only the rows that the
    // turned box of those reaches are gone over (give or take two, for the steps' rounding).
    const Picture::Area& seen = t.seen = picture.visible();
    if (seen.empty()) return;
    double reachTop = HUGE_VAL, reachBottom = -HUGE_VAL, reachLeft = HUGE_VAL,
           reachRight = -HUGE_VAL;
    for (const int u : {seen.left, seen.right})
        for (const int v : {seen.top, seen.bottom}) {
            const double dx = c * (u + 0.5 - w / 2.0) - s * (v + 0.5 - h / 2.0);
            const double dy = s * (u + 0.5 - w / 2.0) + c * (v + 0.5 - h / 2.0);
            reachLeft = std::min(reachLeft, dx);
            reachRight = std::max(reachRight, dx);
            reachTop = std::min(reachTop, dy);
            reachBottom = std::max(reachBottom, dy);
        }
    // A part of the frame beside them (a clip of the redraw) draws nothing of the picture.
    if (int(std::ceil(cx - 0.5 + reachRight)) + 3 <= frame.left ||
        int(std::floor(cx - 0.5 + reachLeft)) - 2 >= frame.right)
        return;
    const int fromRow = t.fromRow = std::max(
        {frame.top, int(std::floor(cy - halfH)), int(std::floor(cy - 0.5 + reachTop)) - 2});
    const int toRow = t.toRow = std::min(
        {frame.bottom, int(std::ceil(cy + halfH)), int(std::ceil(cy - 0.5 + reachBottom)) + 3});
    // The turned box's columns, wherever the frame is cut: a row's steps start from the same
    // place whatever part of it is drawn, so that each pixel comes out the same under any clip.
    const int boxLeft = t.boxLeft = int(std::floor(cx - halfW)),
              boxRight = t.boxRight = int(std::ceil(cx + halfW));
    if (fromRow >= toRow || boxRight <= frame.left || boxLeft >= frame.right) return;
    t.du = std::int64_t(c * 65536.0);
    t.dv = -std::int64_t(s * 65536.0);
    t.stepU = std::int32_t(t.du);
    t.stepV = std::int32_t(t.dv);
#if defined(QUILLO_AVX2)
    if (HasAvx2()) return TurnedRowsAvx2(frame, picture, t, tint);
#endif
    TurnedRowsPlain(frame, picture, t, tint);
}

void Fill(const Frame& frame, float x, float y, float width, float height, Tint colour) {
    if (KeepFill(frame, x, y, width, height, colour)) return;
    if (colour.a == 0) return;
    const int left = frame.originX + int(x), top = frame.originY + int(y);
    const int fromColumn = std::max(frame.left, left);
    const int toColumn = std::min(frame.right, left + std::max(int(width), 1));
    const int fromRow = std::max(frame.top, top);
    const int toRow = std::min(frame.bottom, top + std::max(int(height), 1));
    if (fromColumn >= toColumn) return;
    // The colour times its alpha, and what of the frame stays: SDL's fill, each product
    // divided by 255 and rounded down.
    const int a = colour.a, rest = 255 - a;
    std::array<std::uint8_t, 4> added = Multipliers(frame, colour);
    for (int c = 0; c < 3; ++c)
        added[std::size_t(c)] = std::uint8_t(Div255(added[std::size_t(c)] * a));
    std::uint32_t solid;
    std::memcpy(&solid, added.data(), 4);
    const int count = toColumn - fromColumn;
    for (int row = fromRow; row < toRow; ++row) {
        std::uint32_t* dst = FrameRow(frame, row) + fromColumn;
        if (a == 255) {
            std::fill(dst, dst + count, solid);
            continue;
        }
        int i = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        const __m128i add = _mm_unpacklo_epi8(_mm_set1_epi32(int(solid)), zero);
        const __m128i keep = _mm_set1_epi16(short(rest));
        for (; i + 4 <= count; i += 4) {
            __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
            __m128i low =
                _mm_add_epi16(add, Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep)));
            __m128i high =
                _mm_add_epi16(add, Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keep)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(low, high));
        }
#endif
        for (; i < count; ++i) {
            auto* d = reinterpret_cast<std::uint8_t*>(dst + i);
            for (std::size_t c = 0; c < 4; ++c)
                d[c] = std::uint8_t(added[c] + Div255(rest * d[c]));
        }
    }
}

void AttachFrame(SDL_Renderer* renderer, SDL_Surface* pixels) {
    auto& frames = AttachedFrames();
    std::erase_if(frames, [&](const Attached& a) { return a.renderer == renderer; });
    if (renderer && pixels && Drawable(*pixels->format)) frames.push_back({renderer, pixels});
}

bool FrameFor(SDL_Renderer* renderer, Frame& frame) {
    const auto& frames = AttachedFrames();
    auto found = std::find_if(frames.begin(), frames.end(),
                              [&](const Attached& a) { return a.renderer == renderer; });
    if (found == frames.end() || SDL_GetRenderTarget(renderer)) return false;
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    if (scaleX != 1 || scaleY != 1) return false;
    SDL_Surface& pixels = *found->pixels;
    SDL_Rect view;
    SDL_RenderGetViewport(renderer, &view);
    frame.pixels = static_cast<std::uint8_t*>(pixels.pixels);
    frame.pitch = pixels.pitch;
    frame.originX = view.x;
    frame.originY = view.y;
    frame.left = std::max(0, view.x);
    frame.top = std::max(0, view.y);
    frame.right = std::min(pixels.w, view.x + view.w);
    frame.bottom = std::min(pixels.h, view.y + view.h);
    if (SDL_RenderIsClipEnabled(renderer)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer, &clip);
        frame.left = std::max(frame.left, view.x + clip.x);
        frame.top = std::max(frame.top, view.y + clip.y);
        frame.right = std::min(frame.right, view.x + clip.x + clip.w);
        frame.bottom = std::min(frame.bottom, view.y + clip.y + clip.h);
    }
    frame.redByte = ByteOf(pixels.format->Rmask);
    frame.greenByte = ByteOf(pixels.format->Gmask);
    frame.blueByte = ByteOf(pixels.format->Bmask);
    SDL_RenderFlush(renderer);
    return true;
}

}  // namespace engine::software
