#pragma once
// Small lane-wise steps of the readers: a point's two values scaled at once, the least and
// greatest of each field of rows of four 16-bit numbers. Each comes in a plain form and, where
// intrinsics are on, an SSE2 form that gives the same answer; `lanes::` names the form this
// build takes.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/intrinsics.h"

namespace cnc::lanes {

namespace plain {

// x, y = xy[0], xy[1] times scale.
inline void scalepair(float& x, float& y, const float* xy, float scale) {
    x = xy[0] * scale;
    y = xy[1] * scale;
}

// The least and greatest of each of the four fields over `count` (>= 1) rows of four.
inline void minmax4(const std::int16_t* rows, std::size_t count, int least[4], int most[4]) {
    for (int k = 0; k < 4; ++k) least[k] = most[k] = rows[k];
    for (std::size_t i = 1; i < count; ++i)
        for (int k = 0; k < 4; ++k) {
            least[k] = std::min<int>(least[k], rows[4 * i + k]);
            most[k] = std::max<int>(most[k], rows[4 * i + k]);
        }
}

}  // namespace plain

#if CNC_SSE2
namespace sse2 {

// The pair is read as the eight bytes it was stored in: a read of each value alone, just after
// both were stored together, waits until the store is done.
inline void scalepair(float& x, float& y, const float* xy, float scale) {
    const __m128 product = _mm_mul_ps(_mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(xy))), _mm_set1_ps(scale));
    x = _mm_cvtss_f32(product);
    y = _mm_cvtss_f32(_mm_shuffle_ps(product, product, 1));
}

// Two rows at a time; a last odd row the plain way.
inline void minmax4(const std::int16_t* rows, std::size_t count, int least[4], int most[4]) {
    const char* const at = reinterpret_cast<const char*>(rows);
    __m128i lo = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at));
    lo = _mm_unpacklo_epi64(lo, lo);
    __m128i hi = lo;
    std::size_t i = 0;
    for (; i + 2 <= count; i += 2) {
        const __m128i two = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 8 * i));
        lo = _mm_min_epi16(lo, two);
        hi = _mm_max_epi16(hi, two);
    }
    lo = _mm_min_epi16(lo, _mm_unpackhi_epi64(lo, lo));
    hi = _mm_max_epi16(hi, _mm_unpackhi_epi64(hi, hi));
    alignas(16) std::int16_t l[8], m[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(l), lo);
    _mm_store_si128(reinterpret_cast<__m128i*>(m), hi);
    for (int k = 0; k < 4; ++k) {
        least[k] = l[k];
        most[k] = m[k];
    }
    for (; i < count; ++i)
        for (int k = 0; k < 4; ++k) {
            least[k] = std::min<int>(least[k], rows[4 * i + k]);
            most[k] = std::max<int>(most[k], rows[4 * i + k]);
        }
}

}  // namespace sse2
using namespace sse2;
#else
using namespace plain;
#endif

}  // namespace cnc::lanes
