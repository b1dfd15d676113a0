#pragma once
// Spline and ellipse fitting: a smooth curve is sampled and replaced by a chain of arcs (and
// lines where no arc fits), appended to DWG1.

#include <cstdint>

namespace cnc {


// Samples of a spline fit: 100, or twice the point count above 50 points.
constexpr int splinesamplesdefault = 100;
// Input points taken at most.
constexpr int splinepointlimit = 5000;

// Fits the curve chosen by `fitmode`. Every new entity gets erase mark 1 and is drawn;
// `qntext` keeps the text of the last message.
void splinepoints();


}  // namespace cnc
