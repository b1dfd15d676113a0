#pragma once
// Small measures of drawing entities shared by the opportunity search and its leads.
#include <cmath>

#include "core/corestate.h"

namespace cnc::oppgeometry {

constexpr double twopi = 6.283185307179586;

// An angle brought into [0, 2 pi).
inline double fold(double a) {
    a = std::fmod(a, twopi);
    return a < 0 ? a + twopi : a;
}
inline double radiusof(const entityrecord& e) { return std::hypot(e.x1 - e.xc, e.y1 - e.yc); }
inline bool fullcircle(const entityrecord& e) { return std::hypot(e.x2 - e.x1, e.y2 - e.y1) < core.widetolerance; }
inline double dist(vector2 a, vector2 b) { return std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y); }
inline vector2 vec(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }
inline double linedirection(const entityrecord& e) { return std::atan2(static_cast<double>(e.y2) - e.y1, static_cast<double>(e.x2) - e.x1); }

}  // namespace cnc::oppgeometry
