#pragma once
// Device positions of the screen: the limiting and rounding of toscreen, inline for the
// drivers that convert many points in a row.

#include <cstdint>

namespace cnc {

// cint16 of any float; out of line, for the positions no surface takes.
[[gnu::cold]] int16_t screenpixelfar(float v);

inline float screenlimit(float v, float hi) {
    if (v < 0) return 0;
    if (v > hi) return hi;
    return v;
}

// cint16 of a float without the library call for the positions a surface takes: a float in
// 0..32767.5 plus 2^23 keeps no fraction, so the sum rounds it half to even as cint16 does
// (the program never leaves round-to-nearest); NaN is 0 there too. The rest goes to cint16.
inline int16_t screenpixel(float v) {
    if (v >= 0 && v < 32767.5f) return static_cast<int16_t>((v + 8388608.0f) - 8388608.0f);
    if (v != v) return 0;
    return screenpixelfar(v);
}

}  // namespace cnc
