#pragma once
// The vector instructions the software drawing may use. SSE2 is there whenever the compiler
// targets it (every x86-64 processor); AVX2 is compiled in beside it on x86 with GCC or Clang
// and chosen at run time, since a player's processor may lack it. Defining
// QUILLO_PLAIN_DRAWING leaves AVX2 out; a build for ARM uses the plain loops.
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__)) && \
    !defined(QUILLO_PLAIN_DRAWING)
#include <immintrin.h>
#define QUILLO_AVX2 1
#endif

namespace engine::software {

#if defined(QUILLO_AVX2)
// Whether this processor runs AVX2, asked once.
inline bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

}  // namespace engine::software
