#pragma once
// Path measurement: one pass over a path gives its signed area and direction, its cut or mark
// length, the first moments of its area, its box (itembox) and its point and text counts.

#include <cstdint>

#include "core/angles.h"

namespace cnc {

inline float patharea = 0;          // signed area, positive counter-clockwise
inline int16_t pathdirection = 0;   // +1 when patharea is 0 or above, else -1
inline float pathcutlength = 0;     // length of a cutting path's entities ("PLATE" left out)
inline float pathmarklength = 0;    // the same for a marking path
inline float pathtextlength = 0;    // text length of a text path (kept for the drawing totals)
inline int16_t pathpointcount = 0;  // point entities (and drill centres on the layer controls)
inline int16_t pathtextcount = 0;   // point entities of a text process
inline float momentx = 0;           // minus the integral of x over the area, drawing coordinates
inline float momenty = 0;           // the integral of y over the area, drawing coordinates
inline int16_t markpath = 0;        // the path measured last is a marking path
inline vector2 measureorigin;       // start point of the path being measured
inline vector2 measurepoint;        // current point of the pass, relative to the origin

void measurepath();                 // the path of NL; NL = the last entity measured
void measurestep(int16_t step);     // 1 start at entx1, enty1; 2 take in entity NL; 3 close

}  // namespace cnc
