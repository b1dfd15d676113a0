// Simplification: keeps the points where the traced outline turns or drifts from a straight
// chord, so pixel staircases become sloped segments.

#include "r2v.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace cnc {

namespace {

// Stretches a chord from the last kept point, testing the points it skips for distance and its
// heading for sudden turns; a failed test keeps the preceding point and restarts there. The
// survivors go to writepolyline, so its length limit applies to the simplified path.
constexpr double twopi = 6.283185307179586;
constexpr double turnlimit = 2.0943951023931953; // 120 degrees

struct Line {
    double a = 0, b = 0, c = 0;
};

// The normal (a, b) has unit length, so signeddistance needs no division. Coinciding points give
// all zeros, hence distance 0 everywhere, as when a chord spans a whole closed outline.
Line linethrough(Point p, Point q) {
    const double dx = static_cast<double>(p.x) - q.x;
    const double dy = static_cast<double>(p.y) - q.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d == 0) return {};
    return {(static_cast<double>(q.y) - p.y) / d, -(static_cast<double>(q.x) - p.x) / d,
            (static_cast<double>(q.x) * p.y - static_cast<double>(p.x) * q.y) / d};
}

double signeddistance(const Line& l, Point r) { return l.a * r.x + l.b * r.y + l.c; }

double directionof(Point from, Point to) {
    return directionangle(static_cast<double>(to.x) - from.x, static_cast<double>(to.y) - from.y);
}

} // namespace

double directionangle(double dx, double dy) {
    if (dx == 0 && dy == 0) return 0;
    const double r = std::sqrt(dx * dx + dy * dy);
    // acos covers only 0 to pi, so negative dy is mirrored: (0, -1) gives 3pi/2.
    const double angle = std::acos(dx / r);
    return dy >= 0 ? angle : twopi - angle;
}

int simplifypolyline(std::FILE* file, const Point* p, size_t n, double tolerance, double minimumlength) {
    if (n < 8) return writepolyline(file, p, n, minimumlength);
    try {
        std::vector<Point> out;
        out.push_back(p[0]);
        size_t a = 0;
        double previous = directionof(p[0], p[1]);
        for (size_t j = 1; j < n; ++j) {
            const double e = directionof(p[a], p[j]);
            const Line chord = linethrough(p[a], p[j]);
            double f = 0;
            // For the stair (0,0), (1,0), (1,1), (2,1), both inner points lie about 0.45 off the
            // chord, so tolerance 1 drops them.
            for (size_t k = a + 1; k < j && f < tolerance; ++k)
                f = std::max(f, std::fabs(signeddistance(chord, p[k])));
            // The angles are compared as plain numbers in [0, 2pi): a direction just below 2pi
            // against 0 counts as a turn.
            if (f >= tolerance || std::fabs(e - previous) >= turnlimit) {
                out.push_back(p[j - 1]);
                a = j - 1;
                previous = directionof(p[j - 1], p[j]);
            } else {
                previous = e;
            }
        }
        // The loop keeps nothing beyond p[n - 2], so the end is added here and closed outlines
        // stay closed.
        out.push_back(p[n - 1]);
        return writepolyline(file, out.data(), out.size(), minimumlength);
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

} // namespace cnc
