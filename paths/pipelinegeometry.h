#pragma once
// Small geometry of one line or arc record shared by the pipeline steps: lengths, directions of
// travel, points along an entity. Arcs: kind 2 counter-clockwise, -2 clockwise; a chord below
// widetolerance is a full circle.

#include <cmath>

#include "core/angles.h"
#include "core/drawing.h"
#include "core/corestate.h"

namespace cnc::pipe {

using cnc::isarc;
using cnc::isline;
inline bool isprofile(const entityrecord& e) { return isline(e) || isarc(e); }
inline int arcdir(const entityrecord& e) { return e.kind < 0 ? -1 : 1; }
inline double radiusof(const entityrecord& e) { return std::hypot(e.x1 - e.xc, e.y1 - e.yc); }
inline bool isfullcircle(const entityrecord& e) {
    return isarc(e) && std::hypot(e.x2 - e.x1, e.y2 - e.y1) < core.widetolerance;
}

// Angle folded into [0, 2 pi).
inline double fold(double a) {
    const double t = 2 * M_PI;
    a = std::fmod(a, t);
    if (a < 0) a += t;
    if (a >= t) a -= t;
    return a;
}
// Angle folded into (-pi, pi].
inline double foldsigned(double a) {
    a = fold(a);
    return a > M_PI ? a - 2 * M_PI : a;
}

// Signed sweep of an arc in its direction of travel (a full circle: a whole turn).
inline double sweepof(const entityrecord& e) {
    if (isfullcircle(e)) return arcdir(e) * 2 * M_PI;
    const double a1 = std::atan2(e.y1 - e.yc, e.x1 - e.xc), a2 = std::atan2(e.y2 - e.yc, e.x2 - e.xc);
    double s = a2 - a1;
    if (arcdir(e) > 0) {
        while (s <= 0) s += 2 * M_PI;
    } else {
        while (s >= 0) s -= 2 * M_PI;
    }
    return s;
}

inline double lengthof(const entityrecord& e) {
    if (isarc(e)) return radiusof(e) * std::fabs(sweepof(e));
    return std::hypot(e.x2 - e.x1, e.y2 - e.y1);
}

// Direction of travel at the start and at the end.
inline double startdirection(const entityrecord& e) {
    if (isarc(e)) return fold(std::atan2(e.y1 - e.yc, e.x1 - e.xc) + arcdir(e) * M_PI / 2);
    return fold(std::atan2(e.y2 - e.y1, e.x2 - e.x1));
}
inline double enddirection(const entityrecord& e) {
    if (isarc(e)) return fold(std::atan2(e.y2 - e.yc, e.x2 - e.xc) + arcdir(e) * M_PI / 2);
    return fold(std::atan2(e.y2 - e.y1, e.x2 - e.x1));
}

// Point at distance m along the entity from its start, and the direction of travel there.
inline vector2 pointalongentity(const entityrecord& e, double m, double* direction = nullptr) {
    if (isarc(e)) {
        const double r = radiusof(e);
        const double a = std::atan2(e.y1 - e.yc, e.x1 - e.xc) + (r < core.tolerance ? 0 : arcdir(e) * m / r);
        if (direction) *direction = fold(a + arcdir(e) * M_PI / 2);
        return {static_cast<float>(e.xc + r * std::cos(a)), static_cast<float>(e.yc + r * std::sin(a))};
    }
    const double l = std::hypot(e.x2 - e.x1, e.y2 - e.y1);
    const double ux = l > 0 ? (e.x2 - e.x1) / l : 1, uy = l > 0 ? (e.y2 - e.y1) / l : 0;
    if (direction) *direction = fold(std::atan2(uy, ux));
    return {static_cast<float>(e.x1 + ux * m), static_cast<float>(e.y1 + uy * m)};
}

// Reverses the geometry of a line or arc in place (links untouched).
inline void flipgeometry(entityrecord& e) {
    std::swap(e.x1, e.x2);
    std::swap(e.y1, e.y2);
    if (isarc(e)) e.kind = static_cast<int16_t>(-e.kind);
    e.geomvalid = 0;
}

}  // namespace cnc::pipe
