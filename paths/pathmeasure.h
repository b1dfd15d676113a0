#pragma once
// Path measurement: one pass over a path gives its signed area and direction, its cut or mark
// length, the first moments of its area, its box (itembox) and its point and text counts.

#include <cstdint>

#include "core/angles.h"

namespace cnc {


void measurepath();                 // the path of NL; NL = the last entity measured
void measurestep(int16_t step);     // 1 start at entx1, enty1; 2 take in entity NL; 3 close

}  // namespace cnc
