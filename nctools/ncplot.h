#pragma once
// The NC motion plotter's own steps, its pens and the annotations it draws along moves; the
// entries every reader calls (plotncmove, setmovepen, plottext, resetplot) are declared in
// nctools/nctoolsroutines.h.

#include <cstdint>

#include "core/angles.h"

namespace cnc {

// One move of kind LT, without the copies for further torches.
void plotncentity();
// penpos becomes the current point: a move request when inside and drawing, lastpos := penpos.
void setcurrentpoint();
// Window test of penpos: penoutside, and a dot where the pen comes back inside.
void testpenwindow();
// Widens plotextents by penpos while nestingflag is set, otherwise the view window itself.
void growextents();
// Pen and style from the feed-rate pen table for the programmed feed.
void setfeedpen();
// The torch count the copies use: outside 1..20 it is 1.
int16_t plottorchcount();

// Annotations of a visible move.
void directionarrow(bool arcmove, vector2 centre, float radius, float a1, float a2);
void dimensionline(float length);
void arcdimension(vector2 centre, float radius, float a1, float a2);
// The bevel mark at `at` (kind 8, or the end of a bevelled move).
void bevelmark(vector2 at);

}  // namespace cnc
