#pragma once
// Spline and ellipse fitting: a smooth curve is sampled and replaced by a chain of arcs (and
// lines where no arc fits), appended to DWG1.

#include <cstdint>

namespace cnc {

// Curve to fit: 0 a spline through the point entities whose erase mark is -1, walked from
// entity NL along the next links; 1 a full ellipse; 2 an elliptical arc. Back to 0 after the
// call. For the ellipse modes the two ends of the major axis are the current-entity start
// (entx1, enty1) and end (entx2, enty2).
inline int16_t ellipsemode = 0;
inline float majoraxis = 0;         // full length of the major axis, mm
inline float minoraxis = 0;         // full length of the minor axis, mm
inline float ellipsestart = 0;      // parameter where an elliptical arc begins, radians
inline float ellipseend = 0;        // parameter where it ends, radians
inline float ellipsetolerance = 0;  // largest distance of a sample from its fitted arc, mm

// Samples of a spline fit: 100, or twice the point count above 50 points.
constexpr int splinesamplesdefault = 100;
// Input points taken at most.
constexpr int splinepointlimit = 5000;

// Fits the curve chosen by `ellipsemode`. Every new entity gets erase mark 1 and is drawn;
// `qntext` keeps the text of the last message.
void splinepoints();

void resetsplineregisters();

}  // namespace cnc
