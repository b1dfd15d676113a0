#pragma once
// Small double-precision helpers the construction commands share: vectors, rotated frames,
// lines of the entity table, crossings, and the checks before anything is added.

#include <cmath>
#include <cstdint>
#include <string>

#include "core/angles.h"

namespace cnc {

struct gvec {
    double x = 0, y = 0;
};
inline gvec operator+(gvec a, gvec b) { return {a.x + b.x, a.y + b.y}; }
inline gvec operator-(gvec a, gvec b) { return {a.x - b.x, a.y - b.y}; }
inline gvec operator*(double k, gvec a) { return {k * a.x, k * a.y}; }
inline double length(gvec a) { return std::hypot(a.x, a.y); }
inline double angleof(gvec a) { return std::atan2(a.y, a.x); }
inline gvec polar(double r, double a) { return {r * std::cos(a), r * std::sin(a)}; }
inline gvec rotated(gvec a, double by) {
    const double c = std::cos(by), s = std::sin(by);
    return {a.x * c - a.y * s, a.x * s + a.y * c};
}
inline gvec tovec(vector2 v) { return {v.x, v.y}; }
inline vector2 tofloat(gvec v) { return {static_cast<float>(v.x), static_cast<float>(v.y)}; }
inline int sgn(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// An angle brought into [lo, lo + 2 pi) by whole turns.
double foldangle(double a, double lo, double period);

// A line of the entity table: a point on it and its unit direction (start towards end).
struct geomline {
    gvec p, d;
};
geomline lineof(int16_t n);
// Crossing of two lines given by a point and a direction; false when they are parallel.
bool crosslines(gvec p1, gvec d1, gvec p2, gvec d2, gvec& x);
// Foot of the perpendicular from c onto a line.
gvec foot(gvec c, const geomline& l);

// Room for n new entities; otherwise the table-full message and statusflag 1.
bool roomfor(int n);
// The message of two lines without a crossing.
void parallelmessage();
// A length as messages show it: in display units unless raw.
std::string lengthtext(double v, bool raw = false);

// The second pick of a pair into pairentity2 and pairpick2, asked again for the first entity
// (and, for finite lines only, for an infinite line); false when cancelled.
bool picksecond(const char* prompt, int16_t filter, bool finiteonly);

// Start, end and centre of the arc about to be stored.
void setresult(gvec t1, gvec t2, gvec p, int16_t dir);

}  // namespace cnc
