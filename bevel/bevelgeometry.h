#pragma once
// Small entity measures and chain edits the bevel routines share. Every walk they do is
// bounded by the entity count.

#include <cmath>
#include <cstdint>

#include "bevel/bevelfields.h"
#include "core/angles.h"
#include "core/corestate.h"
#include "core/drawing.h"

namespace cnc::bev {

constexpr double pi = 3.14159265358979323846;
constexpr double twopi = 2 * pi;

inline entityrecord& ent(int n) { return core.DWG1.entities[n]; }
inline int marker(const entityrecord& e) { return static_cast<int>(std::lround(e.role)); }
inline int markerof(int n) { return core.DWG1.entitynumberok(n) ? marker(ent(n)) : -100; }

inline double turn(double a) {  // into [0, 2 pi)
    a = std::fmod(a, twopi);
    if (a < 0) a += twopi;
    if (a >= twopi) a -= twopi;
    return a;
}
inline double half(double a) {  // into (-pi, pi]
    a = turn(a);
    return a > pi ? a - twopi : a;
}
inline double chord(const entityrecord& e) { return std::hypot(e.x2 - e.x1, e.y2 - e.y1); }
inline double radiusof(const entityrecord& e) { return std::hypot(e.x1 - e.xc, e.y1 - e.yc); }
inline double arcsign(const entityrecord& e) { return e.kind < 0 ? -1.0 : 1.0; }
// Sweep of an arc in its own sense, a full turn when its ends meet.
inline double sweepof(const entityrecord& e) {
    const double a = std::atan2(e.y1 - e.yc, e.x1 - e.xc), b = std::atan2(e.y2 - e.yc, e.x2 - e.xc);
    double s = arcsign(e) > 0 ? turn(b - a) : -turn(a - b);
    if (chord(e) < core.widetolerance) s = arcsign(e) * twopi;
    return s;
}
inline double lengthof(const entityrecord& e) { return isarc(e) ? radiusof(e) * std::fabs(sweepof(e)) : chord(e); }
// Direction of travel at the start and at the end.
inline double startdir(const entityrecord& e) {
    if (isarc(e)) return std::atan2(e.y1 - e.yc, e.x1 - e.xc) + arcsign(e) * pi / 2;
    return std::atan2(e.y2 - e.y1, e.x2 - e.x1);
}
inline double enddir(const entityrecord& e) {
    if (isarc(e)) return std::atan2(e.y2 - e.yc, e.x2 - e.xc) + arcsign(e) * pi / 2;
    return std::atan2(e.y2 - e.y1, e.x2 - e.x1);
}
inline vector2 startof(const entityrecord& e) { return {e.x1, e.y1}; }
inline vector2 endof(const entityrecord& e) { return {e.x2, e.y2}; }
inline vector2 along(vector2 p, double dir, double len) {
    return {static_cast<float>(p.x + len * std::cos(dir)), static_cast<float>(p.y + len * std::sin(dir))};
}
inline double gap(vector2 a, vector2 b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Side word of the current path, 0 taken as -1; and whether it runs reversed.
int16_t pathside();
bool pathisreversed();
// Corner angle from entity a into entity b on the path's side; pi is straight on.
double cornerangle(int16_t a, int16_t b);
// A new line entity from `from` to `to` with the attributes and joint block of `source`
// (head values cleared, no links, no marks). 0 when the line is too short or the table full;
// nothing else changes then.
int16_t newline(vector2 from, vector2 to, int16_t source);
// Links n into the chain right before `target` (right after `previous`).
void linkbefore(int16_t n, int16_t target);
void linkafter(int16_t n, int16_t previous);
// Draws entity n in pen-table entry `pen` (line style `style`).
void drawin(int16_t n, int16_t pen, int16_t style);

}  // namespace cnc::bev
