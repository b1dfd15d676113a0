// Whether the trial part keeps its separation from the placed parts and the plate outline:
// the entity intersection test with its line and arc cases, the contender lists narrowed by
// boxes, the fit test over the proposed entities, and the trial part's extents cache.
#include "nesting/engine/enginehooks.h"
#include "nesting/engine/nestfit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "core/angles.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "nesting/engine/nestlists.h"
#include "nesting/engine/placementgrid.h"
#include "core/corestate.h"
#include "nesting/engine/enginestate.h"
#include "nesting/engine/nestmodel.h"
#include "nesting/engine/nestindex.h"

namespace cnc {

namespace {

using nestindex::row;

void debugpause(const std::string& text) {
    core.qntext = text;
    enghooks().qn(5);
}

// Working geometry of one entity of the test.
struct geom {
    // 1 is a line and 2 an arc. The sign that gives an arc its direction is dropped here;
    // clearanceof reads it from the entity itself.
    int kind = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float chord = 0;
    float xc = 0, yc = 0, r = 0;
    bool full = false;
};

geom loadtrialgeom(const entityrecord& e) {
    geom g;
    g.kind = std::abs(e.kind);
    g.x1 = e.x1, g.y1 = e.y1, g.x2 = e.x2, g.y2 = e.y2;
    // Stored values are used only while geomvalid is 1; otherwise length, radius and closure are
    // worked out from the points. An arc whose ends are closer than the wide tolerance then counts
    // as a full circle.
    g.chord = e.geomvalid == 1 ? e.entlength : distanceof(e.x1, e.y1, e.x2, e.y2);
    if (g.kind == 2) {
        g.xc = e.xc, g.yc = e.yc;
        g.r = e.geomvalid == 1 ? e.entradius : distanceof(e.xc, e.yc, e.x1, e.y1);
        g.full = e.geomvalid == 1 ? e.closedarc == 1 : g.chord < core.widetolerance;
    }
    return g;
}

// The contender is loaded as the trial is: the mixed case exchanges the two records.
geom loadcontendergeom(const entityrecord& e) { return loadtrialgeom(e); }

// A test frame: the origin and the direction that becomes the positive X axis.
struct frame {
    float ox = 0, oy = 0, c = 1, s = 0;
    frame(float x, float y, float dx, float dy) : ox(x), oy(y) {
        const float l = distanceof(dx, dy);
        // A direction too short to normalise keeps the axes as they are, which avoids dividing by
        // zero.
        if (l >= core.tolerance) c = dx / l, s = dy / l;
    }
    // Shifts, then turns: with origin (10, 10) and direction (0, 5), the point (10, 14) becomes
    // (4, 0), 4 along the new X axis.
    void toentityframe(float& x, float& y) const {
        const float dx = x - ox, dy = y - oy;
        x = c * dx + s * dy;
        y = -s * dx + c * dy;
    }
    void fromentityframe(float& x, float& y) const {
        // Both inputs are copied, because x is overwritten before y is worked out from it.
        const float fx = x, fy = y;
        x = c * fx - s * fy + ox;
        y = s * fx + c * fy + oy;
    }
};

// The case tests share the two records, the separation in force and its band.
struct casetest {
    const entityrecord* trial = nullptr;  // the mixed case has the arc as contender
    const entityrecord* contender = nullptr;
    geom t, c;
    // The band is 0.99 of the separation, as checkinter sets it, so that rounding does not turn a
    // pair standing exactly at the separation into a hit.
    float sep = 0, band = 0;
    int16_t type = 0;
    // Measured in the frame of the case test, not in nest coordinates.
    float hx = 0, hy = 0;

    // The point (nest coordinates) lies on record e within mode m at the given spacing.
    static bool onentity(const entityrecord& e, float x, float y, int16_t m, float spacing) {
        // The test works through the core registers, so whatever they held before is lost.
        core.workentity = e;
        core.testpoint = {x, y};
        return ifonents(m, spacing);
    }
    void hit(int16_t code, float x, float y) {
        // A later hit replaces an earlier one: lineline goes on after code 3 and may end with
        // another. While type is 0 there is no hit.
        type = code;
        hx = x, hy = y;
    }

    void lineline();
    void arcarc();
    void arcline();
    bool botharcs(const frame& f, float px, float py);
    bool arcandline(const frame& f, float px, float py, float sx, float sy, float ex, float ey);
};

void casetest::lineline() {
    // In this frame the contender runs from (0, 0) to (L, 0), so heights of the trial's ends are
    // distances from its line and X values are positions along it.
    const frame f(c.x1, c.y1, c.x2 - c.x1, c.y2 - c.y1);
    const float L = c.chord;
    float sx = t.x1, sy = t.y1, ex = t.x2, ey = t.y2;
    f.toentityframe(sx, sy);
    f.toentityframe(ex, ey);
    const float A = L + band, s = sep;
    // With both ends beyond the same side of the widened contender the lines cannot come near each
    // other.
    if ((sy > band && ey > band) || (sy < -band && ey < -band) || (sx < -band && ex < -band) || (sx > A && ex > A)) return;
    if (std::fabs(ex - sx) < core.tolerance) {
        if ((std::fabs(L - sx) <= s || std::fabs(L - ex) <= s) && (std::fabs(sy) < s || std::fabs(ey) < s)) {
            hit(1, L, 0);
            return;
        }
    }
    // Parallel lines: one of the trial's ends lies beside the contender, or the trial spans it
    // whole, since the test above has ruled out both ends lying past the same end. The later tests
    // divide by ey - sy, so this case must leave here.
    if (std::fabs(ey - sy) < core.tolerance) {
        if (std::fabs(sy) >= band) return;
        if (-band < sx && sx < A) hit(2, sx, sy);
        else if (std::fabs(ey) < band && -band < ex && ex < A) hit(4, ex, ey);
        else hit(10, 0, sy);
        return;
    }
    // Where the trial's line meets the contender's: from (0, 10) to (20, -10) it is at 0 - 10 * 20
    // / -20 = 10.
    const float x0 = sx - sy * (ex - sx) / (ey - sy);
    if (-band < x0 && x0 < A) {
        float px = x0, py = 0;
        f.fromentityframe(px, py);
        // The crossing belongs to the endless line, so it counts only when it lies on the trial
        // itself within twice the separation.
        if (onentity(*trial, px, py, 0, 2 * sep)) hit(3, x0, 0);
    }
    float d = 0;
    if (std::fabs(ex - sx) > core.tolerance) {
        const float m = (ey - sy) / (ex - sx);
        // For ends on both sides of X = 0, y0 is the trial's height over the contender's start and
        // d its perpendicular distance. From (-4, 2) to (4, 8) the slope is 0.75, y0 is 5 and d is
        // 5 / 1.25 = 4.
        const float y0 = sy + (ey - sy) * std::fabs(sx) / (std::fabs(sx) + std::fabs(ex));
        d = y0 / std::sqrt(m * m + 1);
    }
    const float reach = L + s - core.endtolerance;
    // Counts the trial's ends that lie within the separation of the contender's line, whatever
    // their position along it.
    int nearcount = 0;
    if (std::fabs(sy) < s) {
        nearcount = 1;
        if (0 < sx && sx < reach) return hit(15, sx, sy);
        if (-s < sx && sx < 0 && 0 < d && d < s) return hit(17, sx, sy);
    }
    if (std::fabs(ey) < s) {
        ++nearcount;
        if (-s < ex && ex < reach) return hit(15, ex, ey);
    }
    // Both ends are near the line but outside either end of the contender, so the trial runs along
    // its whole length.
    if (nearcount == 2 && sx < -s && ex > reach) return hit(15, 0, 0);
    auto signof = [](float v) { return v > 0 ? 1 : v < 0 ? -1 : 0; };
    const bool signsdiffer = signof(sx) != signof(ex);
    const bool sameside = signof(sy) == signof(ey);
    if (signsdiffer && !(sameside && nearcount == 0) && 0 < d && d < s) return hit(16, 0, d);
    // What remains are the corners: an end of the trial near the contender's start, or near its
    // far end.
    if (distanceof(sx, sy) < s || distanceof(ex, ey) < s)
        hit(14, 0, 0);
    else if (distanceof(sx - L, sy) < s || distanceof(ex - L, ey) < s)
        hit(15, L, 0);
}

bool casetest::botharcs(const frame& f, float px, float py) {
    float x = px, y = py;
    f.fromentityframe(x, y);
    // The point comes from full circles, so it has to lie on each of the two arcs as well; a
    // closed circle needs no test.
    bool on = c.full || onentity(*contender, x, y, 3, sep);
    if (on && !t.full) on = onentity(*trial, x, y, 3, sep);
    if (on) hit(11, px, py);
    return on;
}

void casetest::arcarc() {
    const float D = distanceof(t.xc - c.xc, t.yc - c.yc);
    const float rc = c.r, rt = t.r;
    // Circles with one centre have no line of centres to build a frame on. Equal radii are a hit,
    // and unequal ones are left to the measured clearance in checkinter.
    if (D < core.tolerance) {
        if (std::fabs(rc - rt) < core.tolerance) hit(12, 0, 0);
        return;
    }
    // Apart from outside, or one well inside the other: with radii 100 and 20, separation 10 and
    // centres 60 apart, 80 - 9.9 = 70.1 exceeds 60, so the small one lies free inside.
    if (D > sep + rc + rt - core.tolerance || std::fabs(rc - rt) - band > D) return;
    if (c.full && t.full) return hit(6, 0, 0);
    const frame f(c.xc, c.yc, t.xc - c.xc, t.yc - c.yc);
    auto crossings = [&] {
        if (rc < core.tolerance) return;
        // The cosine rule gives the angle at the contender's centre: radii 5 and 5 with centres 6
        // apart give 36 / 60 = 0.6, hence the crossings (3, 4) and (3, -4). The trigonometry goes
        // through core registers, so each step must follow the one before.
        core.trigreg = (rc * rc + D * D - rt * rt) / (2 * rc * D);
        arccosine();
        core.anglereg = core.angleresult;
        calcangle(4);
        const float a = core.anglereg;
        const float x = rc * std::cos(a), y = rc * std::sin(a);
        if (!botharcs(f, x, y)) botharcs(f, x, -y);
    };
    // For a trial arc smaller than the separation a few points around it and its two ends are
    // tried instead of exact crossings.
    if (sep > rt) {
        float sx = t.x1, sy = t.y1, ex = t.x2, ey = t.y2;
        f.toentityframe(sx, sy);
        f.toentityframe(ex, ey);
        const float pts[6][2] = {{rc, rt}, {rc, -rt}, {rc - rt, -rt}, {rc + rt, 0}, {sx, sy}, {ex, ey}};
        for (const auto& p : pts)
            if (botharcs(f, p[0], p[1])) return;
        return;
    }
    // Circles that touch from outside meet at (rc, 0), on the side facing the trial's centre. When
    // they overlap slightly the two crossings are tried as well.
    if (std::fabs(D - rc - rt) < band) {
        if (!botharcs(f, rc, 0) && D - rc - rt < 0) crossings();
        return;
    }
    if (std::fabs(rc - rt - D) < band) {
        if (!botharcs(f, rc, 0) && rc - rt - D < 0) crossings();
        return;
    }
    // Here the contender lies inside the trial and they touch on the far side: with radii 20 and
    // 50 and centres 30 apart, both circles reach X = -20.
    if (std::fabs(rt - rc - D) < band) {
        if (!botharcs(f, -rc, 0) && rt - rc - D < 0) crossings();
        return;
    }
    crossings();
}

bool casetest::arcandline(const frame& f, float px, float py, float sx, float sy, float ex, float ey) {
    const float lt = t.chord;
    // A candidate lies between the trial's ends when it is no farther from either than the line is
    // long.
    if (!(distanceof(px - sx, py - sy) < lt + core.tolerance && distanceof(px - ex, py - ey) < lt + core.tolerance)) return false;
    const float rp = distanceof(px, py);
    if (std::fabs(rp - c.r) > sep) return false;
    bool on = c.full;
    if (!on) {
        float x = px, y = py;
        f.fromentityframe(x, y);
        // The candidate may stand off the circle by up to the separation, so it is first moved
        // straight onto it: around centre (0, 0) with radius 10, (9, 12) becomes (6, 8). A
        // candidate at the centre has no direction and takes the point at angle 0.
        const float dx = x - c.xc, dy = y - c.yc;
        const float l = distanceof(dx, dy);
        const float qx = l > 0 ? c.xc + c.r * dx / l : c.xc + c.r, qy = l > 0 ? c.yc + c.r * dy / l : c.yc;
        on = onentity(*contender, qx, qy, 1, sep);
    }
    if (on) hit(10, px, py);
    return on;
}

void casetest::arcline() {
    const float R = c.r;
    // The origin is the arc's centre and the trial's start lies on the positive X axis at distance
    // W.
    const frame f(c.xc, c.yc, t.x1 - c.xc, t.y1 - c.yc);
    float sx = t.x1, sy = t.y1, ex = t.x2, ey = t.y2;
    f.toentityframe(sx, sy);
    f.toentityframe(ex, ey);
    const float W = distanceof(t.x1 - c.xc, t.y1 - c.yc);
    core.vectorreg = {ex - sx, ey - sy};
    calcangle(1);
    calcangle(2);
    const float a0 = core.anglereg;
    core.anglereg = a0 + core.halfpi;
    calcangle(3);
    const float aN = core.anglereg;
    // h is the distance from the centre to the trial's endless line, and (fx, fy) is meant as its
    // foot on that line; the candidates below are reached from the foot along the line.
    const float h = std::fabs(W * std::cos(aN));
    const float fx = h * std::cos(aN), fy = h * std::sin(aN);
    const float ca = std::cos(a0), sa = std::sin(a0);
    auto test = [&](float px, float py) { return arcandline(f, px, py, sx, sy, ex, ey); };
    auto nohit = [this] { return type == 0; };
    const float degree = core.pi / 180;
    const float ds = distanceof(sx, sy), de = distanceof(ex, ey);
    auto radii = [&](bool firstalways) {
        // The line is tried where it meets the outer edge of the band, a slightly smaller circle
        // and the arc's own, and stops at the first hit. Half the chord is k: radius 10 and h 6
        // give 8.
        const float rs[3] = {R + band, R - 0.7f * sep, R};
        for (int i = 0; i < 3; ++i) {
            if (i > 0 || !firstalways) {
                if (!nohit()) break;
            }
            // The absolute value keeps the root real when h is larger than the radius; the point
            // is then judged by test like the others.
            const float k = std::sqrt(std::fabs(rs[i] * rs[i] - h * h));
            if (!test(fx + k * ca, fy + k * sa)) test(fx - k * ca, fy - k * sa);
        }
    };
    auto exit = [&] {
        // A line starting inside the circle and ending outside has to cross it; a full circle is
        // therefore a hit at once.
        if (!nohit() || !(ds < R && de > R)) return;
        if (c.full) return hit(14, ex, ey);
        const float b = 2 * W * ca, cc = W * W - R * R;
        // Distance from the start to the circle along the line: a start at (3, 0) going straight
        // up with radius 5 gives 4, the point (3, 4). On an open arc it still has to lie on the
        // arc.
        const float q = (-b + std::sqrt(std::fabs(b * b - 4 * cc))) / 2;
        if (test(sx + q * ca, sy + q * sa)) type = 14;
    };
    const float small = core.widetolerance;
    bool radial = std::fabs(ey - sy) < small;
    bool square = false;
    if (!radial) {
        // Lines within half a degree of the axes of the frame are handled apart.
        radial = std::fabs(a0) / degree < 0.5f || std::fabs(std::fabs(a0) - core.pi) / degree < 0.5f;
        if (!radial) square = std::fabs(ex - sx) < small || std::fabs(std::fabs(a0) - core.halfpi) / degree < 0.5f;
    }
    if (radial) {
        if (R + sep >= std::fabs(ey)) {
            if (std::fabs(std::fabs(ey) - R) < sep) {
                test(ex, ey);
            } else {
                const float k = std::sqrt(std::fabs(R * R - ey * ey));
                if (!test(k, ey)) test(-k, ey);
            }
        }
        radii(true);
        exit();
        return;
    }
    if (square) {
        if (std::fabs(sx) <= R - small) {
            if (std::fabs(sx - R) < sep) {
                test(sx, sy);
            } else {
                // The line stands upright at X = sx and meets the circle above and below: with sx
                // 6 and radius 10, at Y 8 and -8.
                const float k = std::sqrt(std::fabs(R * R - sx * sx));
                if (!test(sx, k)) test(sx, -k);
            }
        }
        if (nohit() && ey > R) test(sx, R);
        if (nohit() && ey < -R) test(sx, -R);
        exit();
        return;
    }
    // On an arc that is small against the band, the trial's ends are tried before the longer
    // tests.
    if (2 * band > R && !c.full) {
        if (test(sx, sy) || test(ex, ey)) return;
    }
    if (R - band < ds && ds < R + band && test(sx, sy)) return;
    if (R - band < de && de < R + band && test(ex, ey)) return;
    if (R + band < h) return exit();
    // Nearly tangent: the foot is the closest point of the line, so it is tried first.
    if (std::fabs(h - R) < band) {
        test(fx, fy);
        if (ds < R && de < R && test(ex, ey)) type = 13;
    }
    radii(true);
    exit();
}

// The least distance between two lines or arcs, worked out exactly, for the pairs the case
// tests above let pass: a vertex of the contender beside the trial line's middle, on the side
// the perpendicular test does not look at, or an arc's end beside the other entity. Done in
// double: the float case tests already round at the band.
struct clearanceshape {
    bool arc = false, full = false;
    // The arc covers the angles from a0 to a0 + sweep, anticlockwise, with sweep above 0 and up to
    // a full turn.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, xc = 0, yc = 0, r = 0, a0 = 0, sweep = 0;
};

clearanceshape clearanceof(const entityrecord& e) {
    clearanceshape s;
    s.x1 = e.x1, s.y1 = e.y1, s.x2 = e.x2, s.y2 = e.y2;
    if (std::abs(e.kind) != 2) return s;
    s.arc = true;
    s.xc = e.xc, s.yc = e.yc;
    s.r = std::hypot(s.x1 - s.xc, s.y1 - s.yc);
    s.full = e.geomvalid == 1 ? e.closedarc == 1 : std::hypot(s.x2 - s.x1, s.y2 - s.y1) < core.widetolerance;
    const double b0 = std::atan2(s.y1 - s.yc, s.x1 - s.xc), b1 = std::atan2(s.y2 - s.yc, s.x2 - s.xc);
    // Swept anticlockwise from a0; a clockwise arc is the same set from its end.
    s.a0 = e.kind > 0 ? b0 : b1;
    // remainder brings the difference to within half a turn and the next line lifts what is not
    // positive: from 170 to -170 degrees gives -340, hence 20, while from 0 to -90 gives 270.
    s.sweep = std::remainder(e.kind > 0 ? b1 - b0 : b0 - b1, 2 * M_PI);
    if (s.sweep <= 0) s.sweep += 2 * M_PI;
    if (s.full) s.a0 = 0, s.sweep = 2 * M_PI;
    return s;
}

bool clearanceonsweep(const clearanceshape& s, double x, double y) {
    if (s.full) return true;
    // The angle is counted from the start of the sweep and brought into one turn: with a0 at 170
    // degrees and a sweep of 20, a point at -175 lies 15 into it and is on the arc.
    double t = std::atan2(y - s.yc, x - s.xc) - s.a0;
    t = std::fmod(t, 2 * M_PI);
    if (t < 0) t += 2 * M_PI;
    return t <= s.sweep;
}

double clearancetopoint(const clearanceshape& s, double x, double y) {
    if (!s.arc) {
        const double dx = s.x2 - s.x1, dy = s.y2 - s.y1, l = dx * dx + dy * dy;
        // The clamp keeps the nearest point on the segment: from (0, 0) to (10, 0), the point (13,
        // 4) is measured to the end at (10, 0), which gives 5. A line without length is its start
        // point.
        const double t = l > 0 ? std::clamp(((x - s.x1) * dx + (y - s.y1) * dy) / l, 0.0, 1.0) : 0.0;
        return std::hypot(x - s.x1 - t * dx, y - s.y1 - t * dy);
    }
    // Within the sweep the nearest point lies on the ray from the centre; outside it one of the
    // ends is nearest.
    if (clearanceonsweep(s, x, y)) return std::abs(std::hypot(x - s.xc, y - s.yc) - s.r);
    return std::min(std::hypot(x - s.x1, y - s.y1), std::hypot(x - s.x2, y - s.y2));
}

double clearancebetween(const clearanceshape& a, const clearanceshape& b) {
    double best = 1e300;
    auto ends = [&best](const clearanceshape& p, const clearanceshape& q) {
        // Ends are measured against the other shape in both directions. A full circle has only its
        // start as an end, and its other points are handled further down.
        best = std::min(best, clearancetopoint(q, p.x1, p.y1));
        if (!p.full) best = std::min(best, clearancetopoint(q, p.x2, p.y2));
    };
    ends(a, b);
    ends(b, a);
    if (!a.arc && !b.arc) {
        // Two segments that cross are 0 apart; otherwise an end is nearest.
        const double d1x = a.x2 - a.x1, d1y = a.y2 - a.y1, d2x = b.x2 - b.x1, d2y = b.y2 - b.y1;
        const double den = d1x * d2y - d1y * d2x;
        if (std::abs(den) > 1e-12) {
            // Positions of the crossing along a and b as fractions of their length; both must lie
            // within 0..1. Parallel lines skip the division and keep the distance from the ends.
            const double t = ((b.x1 - a.x1) * d2y - (b.y1 - a.y1) * d2x) / den;
            const double u = ((b.x1 - a.x1) * d1y - (b.y1 - a.y1) * d1x) / den;
            if (t >= 0 && t <= 1 && u >= 0 && u <= 1) return 0;
        }
        return best;
    }
    if (a.arc != b.arc) {
        const clearanceshape& c = a.arc ? a : b;
        const clearanceshape& l = a.arc ? b : a;
        const double dx = l.x2 - l.x1, dy = l.y2 - l.y1, len = std::hypot(dx, dy);
        if (len <= 0) return best;
        const double ux = dx / len, uy = dy / len;
        // Position of the centre's foot along the line, in length units from its start, so that it
        // can be compared with 0 and len.
        const double along = (c.xc - l.x1) * ux + (c.yc - l.y1) * uy;
        const double fx = l.x1 + along * ux, fy = l.y1 + along * uy;
        const double h = std::hypot(c.xc - fx, c.yc - fy);
        if (h >= c.r) {
            // The line passes outside the circle: the nearest point faces the foot.
            if (along >= 0 && along <= len && h > 0) {
                const double px = c.xc + c.r * (fx - c.xc) / h, py = c.yc + c.r * (fy - c.yc) / h;
                if (clearanceonsweep(c, px, py)) best = std::min(best, h - c.r);
            }
        } else {
            // The endless line cuts the circle half a chord to either side of the foot. A cut that
            // lies on both the segment and the arc means contact.
            const double k = std::sqrt(c.r * c.r - h * h);
            for (const double at : {along - k, along + k})
                if (at >= 0 && at <= len && clearanceonsweep(c, l.x1 + at * ux, l.y1 + at * uy)) return 0;
        }
        return best;
    }
    // Two arcs: the points on the line of centres, and where the circles cross.
    const double ddx = b.xc - a.xc, ddy = b.yc - a.yc, d = std::hypot(ddx, ddy);
    // Around one centre there is no line of centres, so the distances from the ends have to do.
    if (d <= 0) return best;
    const double ux = ddx / d, uy = ddy / d;
    for (const double sa : {1.0, -1.0})
        for (const double sb : {1.0, -1.0}) {
            // The signs choose the facing and the averted point on each circle, which covers
            // circles side by side as well as one inside the other.
            const double pax = a.xc + sa * a.r * ux, pay = a.yc + sa * a.r * uy;
            const double pbx = b.xc + sb * b.r * ux, pby = b.yc + sb * b.r * uy;
            if (clearanceonsweep(a, pax, pay) && clearanceonsweep(b, pbx, pby)) best = std::min(best, std::hypot(pax - pbx, pay - pby));
        }
    if (d <= a.r + b.r && d >= std::abs(a.r - b.r)) {
        // Distance from a's centre to the chord through both crossings: radii 13 and 15 with
        // centres 14 apart give 140 / 28 = 5, and half the chord is 12.
        const double along = (a.r * a.r - b.r * b.r + d * d) / (2 * d);
        // Circles that only touch can round to slightly below zero here.
        const double k = std::sqrt(std::max(0.0, a.r * a.r - along * along));
        for (const double side : {1.0, -1.0}) {
            const double px = a.xc + along * ux - side * k * uy, py = a.yc + along * uy + side * k * ux;
            if (clearanceonsweep(a, px, py) && clearanceonsweep(b, px, py)) return 0;
        }
    }
    return best;
}

// The entity passes the box test against box b (xmin, ymin, xmax, ymax).
bool passesbox(const entityrecord& e, const std::array<float, 4>& b) {
    // A line is ruled out only when both ends lie beyond one side. A slanted line passing a corner
    // may still get through, which costs a test but loses no contact.
    if (e.kind == 1)
        return !((e.x1 < b[0] && e.x2 < b[0]) || (e.x1 > b[2] && e.x2 > b[2]) || (e.y1 < b[1] && e.y2 < b[1]) || (e.y1 > b[3] && e.y2 > b[3]));
    if (e.kind != 2 && e.kind != -2) return false;
    const float r = e.geomvalid == 1 ? e.entradius : distanceof(e.xc, e.yc, e.x1, e.y1);
    // The box of the whole circle is the cheap test; only an open arc that passes it needs its own
    // box.
    if (e.xc + r < b[0] || e.xc - r > b[2] || e.yc + r < b[1] || e.yc - r > b[3]) return false;
    const bool full = e.geomvalid == 1 ? e.closedarc == 1 : distanceof(e.x1, e.y1, e.x2, e.y2) < core.widetolerance;
    if (full) return true;
    // Starting at the centre can only make the box larger than the arc, so no arc that meets b is
    // lost.
    float box[4] = {e.xc, e.yc, e.xc, e.yc};
    widenbox(box, e);
    return !(box[2] < b[0] || box[0] > b[2] || box[3] < b[1] || box[1] > b[3]);
}

std::array<float, 4> grown(const std::array<float, 4>& b, float by) { return {b[0] - by, b[1] - by, b[2] + by, b[3] + by}; }

// Entity i of DWG2 (of the trial part) at the trial placement with its derived values.
const entityrecord& movedtrialentity(int i) {
    // A mark equal to the present stamp means the entity was already moved in this fit test. The
    // first request moves it through the shared tempentity register, which callers must save if
    // they need it.
    if (eng.movedmark[row(i)] != eng.proposedstamp) {
        core.tempentity = core.DWG2.entities[i];
        eng.n1 = eng.curpart;
        transformentity();
        calctempgeom();
        // Grows within the room that sizecontenderlists has reserved, so references given out
        // earlier stay valid.
        if (eng.movedtrial.size() <= row(i)) eng.movedtrial.resize(row(i) + 1);
        eng.movedtrial[row(i)] = core.tempentity;
        eng.movedmark[row(i)] = eng.proposedstamp;
    }
    return eng.movedtrial[row(i)];
}

// Entities of the trial part, moved to the trial placement, whose box test passes against b,
// appended to the proposed list once each.
void proposetrialentities(const std::array<float, 4>& b) {
    const parttablerecord& t = model().parttable;
    const int p = eng.curpart;
    if (!t.valid(p)) return;
    std::vector<int16_t>& list = eng.proposed;
    const entityrecord kept = core.tempentity;
    // A part without entities has 0 as its first and ends the loop at once.
    for (int i = t.dwgfirst[row(p)]; i >= 1 && i <= t.dwglast[row(p)] && i <= core.DWG2.NLS; ++i) {
        if (core.DWG2.entities[i].outline == 0) continue;
        // Several placements may face the same entity; the mark keeps it on the list once.
        if (eng.proposedmark[row(i)] == eng.proposedstamp) continue;
        if (!passesbox(movedtrialentity(i), b)) continue;
        eng.proposedmark[row(i)] = eng.proposedstamp;
        list[row(++eng.proposedcount)] = static_cast<int16_t>(i);
    }
    core.tempentity = kept;
}

// Does no checking: sizecontenderlists must have made room, and findcontenders has to visit an
// entity only once.
void addcontender(int e) { eng.contenders[row(++eng.contendercount)] = static_cast<int16_t>(e); }

}  // namespace

intersection checkinter(const entityrecord& trial, float partsep) {
    intersection found;
    const int16_t tk = static_cast<int16_t>(std::abs(trial.kind));
    // Only lines and arcs can meet anything; other kinds return without a test.
    if (tk != 1 && tk != 2) return found;
    const bool diag = eng.diagnosticstate == 4 || eng.diagnosticstate == 5;
    for (int i = 1; i <= eng.contendercount; ++i) {
        ++found.tried;
        const int n = eng.contenders[row(i)];
        if (n < 1 || n > core.DWG1.NLS) continue;
        casetest ct;
        ct.trial = &trial;
        ct.contender = &core.DWG1.entities[n];
        // The plate's own entities come first in the drawing, so the number alone tells whether
        // the plate's separation or the parts' applies.
        ct.sep = n <= model().platelastentity ? eng.plateseparation : partsep;
        ct.band = 0.99f * ct.sep;
        // arcline expects the arc as contender, so an arc on trial against a line changes places
        // with it. The geometry is loaded only after that.
        if (ct.contender->kind == 1 && tk == 2) std::swap(ct.trial, ct.contender);
        if (diag) {
            eng.n1 = eng.curpart;
            eng.plotoverride = 1;
            eng.overridepen = 15;
            enghooks().drawplacement();
            core.workentity = *ct.contender;
            drawentity(9);
            core.workentity = *ct.trial;
            drawentity(10);
        }
        ct.t = loadtrialgeom(*ct.trial);
        ct.c = loadcontendergeom(*ct.contender);
        if (ct.c.kind == 1 && ct.t.kind == 1) ct.lineline();
        else if (ct.c.kind == 2 && ct.t.kind == 1) ct.arcline();
        else if (ct.c.kind == 2 && ct.t.kind == 2) ct.arcarc();
        // What the case tests let pass is measured: no two copies come nearer than the band.
        // Lead-ins and lead-outs (chained, on no contour) lie in the scrap and keep no spacing.
        auto measured = [](const entityrecord& e) { return (e.kind == 1 || e.kind == 2 || e.kind == -2) && e.outline != -1; };
        if (ct.type == 0 && measured(*ct.trial) && measured(*ct.contender) &&
            clearancebetween(clearanceof(*ct.trial), clearanceof(*ct.contender)) < ct.band)
            ct.hit(18, 0, 0);
        if (ct.type != 0) {
            found.type = ct.type;
            // In the test frame of the case that hit, and (0, 0) for a measured clearance, so it
            // is no position on the plate.
            found.at = {ct.hx, ct.hy};
            if (diag) {
                core.workentity = *ct.contender;
                drawentity(4);
                core.workentity = *ct.trial;
                drawentity(4);
                debugpause(" <debug> intersection type " + strsingle(ct.type) + " found at " + strsingle(ct.hx) + strsingle(ct.hy) + " with " +
                           (ct.trial->kind == 1 ? " <debug> Line " : " <debug> Arc ") + "from " + strsingle(ct.trial->x1) + strsingle(ct.trial->y1) + " to " +
                           strsingle(ct.trial->x2) + strsingle(ct.trial->y2));
            }
            found.hit = true;
            break;
        }
    }
    if (diag)
        debugpause(std::string(found.hit ? " <debug> INTERSECTS" : " <debug> NO INTERSECTIONS") + enghooks().text(14, 27, " in ") + strsingle(found.tried) +
                   enghooks().text(2, 114, " tests"));
    return found;
}

void sizecontenderlists() {
    // Entity numbers index these lists directly, so they must hold the highest number of either
    // drawing plus the spare slot 0.
    const std::size_t n = row(std::max({static_cast<int>(core.entitycapacity), static_cast<int>(core.DWG1.NLS), static_cast<int>(core.DWG2.NLS), 1})) + 1;
    if (eng.contenders.size() < n) eng.contenders.resize(n, 0);
    if (eng.proposed.size() < n) eng.proposed.resize(n, 0);
    if (eng.proposedmark.size() < n) eng.proposedmark.resize(n, 0);
    if (eng.movedmark.size() < n) {
        eng.movedmark.resize(n, 0);
        // A moved copy is read only once made, so the copies are built as they are made, in
        // room taken now: a fit test pays for the entities it moves, not for the capacity.
        eng.movedtrial.reserve(n);
    }
    eng.contendercount = 0;
    eng.proposedcount = 0;
    // A fresh stamp empties the proposed marks without touching them.
    if (++eng.proposedstamp <= 0) {
        std::fill(eng.proposedmark.begin(), eng.proposedmark.end(), 0);
        std::fill(eng.movedmark.begin(), eng.movedmark.end(), 0);
        // New marks are 0, so a stamp in use must be above 0, or fresh slots would count as
        // already proposed and moved.
        eng.proposedstamp = 1;
    }
}

namespace {

// Development aids of diagnostic state 5: an entity of the nest drawing in a pen, and a moved
// trial entity drawn the same way from a slot past the drawing's last entity.
void drawnestentity(int e, int16_t pen) {
    // Drawing takes its entity and pen from shared registers, which are put back afterwards.
    const int16_t keptnl = core.NL, keptpen = enghooks().currentpen();
    core.NL = static_cast<int16_t>(e);
    enghooks().setcurrentpen(pen);
    enghooks().drawentity();
    core.NL = keptnl;
    enghooks().setcurrentpen(keptpen);
}

void drawmovedentity(const entityrecord& moved, int16_t pen) {
    drawingrecord& d = core.DWG1;
    if (d.NLS >= d.entities.capacity()) return;
    d.entities[d.NLS + 1] = moved;
    // The entity borrows the slot after the last one and the count is lowered again, so the nest
    // keeps its contents; with no slot free nothing is drawn.
    ++d.NLS;
    drawnestentity(d.NLS, pen);
    --d.NLS;
}

void drawbox(const std::array<float, 4>& b, int16_t pen) { enghooks().drawline(b[0], b[1], b[2], b[3], pen); }

}  // namespace

void findcontenders() {
    const float partsep = model().partspacing;
    // The separation in force: the plate's while the plate is looked at.
    float spacing = partsep;
    // Starts a new stamp and empties both lists, so moved copies from an earlier trial position
    // are not used again.
    sizecontenderlists();
    bool platesep = false;
    const drawingrecord& d = core.DWG1;
    const parttablerecord& t = model().parttable;
    const int p = eng.curpart;
    const bool trialset = t.valid(p);
    const bool hasentities = trialset && t.dwglast[row(p)] - t.dwgfirst[row(p)] + 1 >= 1;
    // The start placement holds for one search; each way out resets it, so the next search
    // includes the plate again.
    auto finish = [] { eng.startplacement = 0; };
    if (d.NLS == 0 || !hasentities) return finish();
    const std::array<float, 4>& trialbox = eng.trialextents;
    std::array<float, 4> box = grown(trialbox, spacing);
    const nestplacementarrays& a = core.nestarrays;
    const int k = model().curnest.curpart;
    const bool diag = eng.diagnosticstate == 5;
    eng.overlapcount = 0;
    auto placementbox = [&a](int i) -> std::array<float, 4> {
        // Placement 0 stands for the plate itself, with its own box and the first entities of the
        // drawing.
        if (i == 0) return eng.platebox;
        return {a.xmin[i], a.ymin[i], a.xmax[i], a.ymax[i]};
    };
    auto entityrange = [&a, &d](int i, int& first, int& last) {
        first = i == 0 ? 1 : a.firstent[i];
        last = std::min<int>(i == 0 ? model().platelastentity : a.lastent[i], d.NLS);
    };
    // The placements looked at, in order; with the grid only those whose boxes can meet.
    std::vector<int16_t>& order = eng.gridquery;
    order.clear();
    if (eng.startplacement == 0) order.push_back(0);
    std::vector<int16_t>& near = eng.gridentityquery;
    near.clear();
    // The diagnostic drawing frames every placement, so it walks them all.
    const bool usegrid = eng.usegrid != 0 && !diag;
    if (usegrid && a.nplaced > 0) {
        gridplacements(grown(trialbox, partsep), order);
        gridentities(grown(trialbox, partsep), near);
    } else {
        for (int i = 1; i <= a.nplaced; ++i) order.push_back(static_cast<int16_t>(i));
    }
    for (const int i : order) {
        // A placed part that is being moved must not collide with itself.
        if (i == k && i > 0 && (eng.skipown == 1 || eng.collisionmode != 0)) continue;
        if (diag) {
            drawbox(trialbox, 2);
            drawbox(grown(placementbox(i), spacing), 14);
        }
        // The separation changes when the walk passes from the plate to the parts, and the trial
        // box has to be grown again to match.
        if (i == 0 && !platesep) {
            platesep = true;
            spacing = eng.plateseparation;
            box = grown(trialbox, 0.99f * spacing);
        } else if (i > 0 && platesep) {
            platesep = false;
            spacing = partsep;
            box = grown(trialbox, 0.99f * spacing);
        }
        const std::array<float, 4> pb = placementbox(i);
        // Boxes that merely touch still count, as the exact tests decide later.
        if (!(box[2] >= pb[0] && pb[2] >= box[0] && box[3] >= pb[1] && pb[3] >= box[1])) continue;
        int first = 0, last = 0;
        entityrange(i, first, last);
        if (diag) {
            debugbox("<debug> Overlap and possible.  Check part #" + strsingle(i) + " from " + strsingle(first) + " to " + strsingle(last));
            drawbox(grown(pb, spacing), 14);
        }
        ++eng.overlapcount;
        if (usegrid && i > 0) {
            // The search relies on near being in rising order. With 3, 18, 21, 40 and a placement
            // holding entities 15 to 30, it starts at 18 and stops after 21.
            auto e = std::lower_bound(near.begin(), near.end(), first);
            for (; e != near.end() && *e <= last; ++e)
                if (passesbox(d.entities[*e], box)) addcontender(*e);
        } else {
            for (int e = first; e >= 1 && e <= last; ++e)
                if (passesbox(d.entities[e], box)) addcontender(e);
        }
        // Trial entities are moved only once some contender has been found, so a trial standing
        // free costs no transformations.
        if (eng.contendercount > 0 && trialset) proposetrialentities(grown(pb, spacing));
    }
    if (diag) {
        debugbox("<debug> Set " + strsingle(eng.overlapcount) + "Parts");
        for (int c = 1; c <= eng.contendercount; ++c) drawnestentity(eng.contenders[row(c)], 14);
        debugbox("<debug> showing " + strsingle(eng.contendercount) + " contenders in yellow");
        for (int c = 1; c <= eng.proposedcount; ++c) drawmovedentity(movedtrialentity(eng.proposed[row(c)]), 13);
        debugbox("<debug> showing " + strsingle(eng.proposedcount) + " proposed entities in magenta");
    }
    finish();
}

fitresult checkinters() {
    fitresult r;
    int pass = 1, hits = 0;
    const parttablerecord& t = model().parttable;
    const int p = eng.curpart;
    const bool valid = t.valid(p);
    const bool diag = eng.diagnosticstate == 5;
    // With a reduced boundary the first pass tries only the marked entities. A hit there settles
    // the answer cheaply, but a fit has to be confirmed by a second pass with the whole outline.
    bool reduced = valid && t.boundary[row(p)] != 0;
    // The trial's own fit state follows the answer for the trial steps that read it.
    auto answer = [&r] {
        // The answer goes into the shared state as well, and skipown is spent with it: a caller
        // must set it before each test.
        eng.ifit = r.fits ? 1 : 0;
        eng.skipown = 0;
        return r;
    };
    // A part without outline entities has nothing to keep clear: it never fits.
    bool outline = false;
    for (int i = valid ? t.dwgfirst[row(p)] : 0; !outline && i >= 1 && i <= t.dwglast[row(p)] && i <= core.DWG2.NLS; ++i)
        outline = core.DWG2.entities[i].outline != 0;
    if (!outline) return answer();
    for (;;) {
        bool hit = false;
        // Run again for the second pass, since it also renews the stamp and the moved copies.
        findcontenders();
        // With nothing near there is no entity to try, and the part fits as far as the neighbours
        // are concerned.
        if (eng.contendercount == 0) {
            if (eng.diagnosticstate >= 5 && eng.diagnosticstate <= 7) debugbox("<debug> no intersections");
        } else {
            r.fits = false;
            if (!valid || t.dwgfirst[row(p)] == 0 || t.dwglast[row(p)] - t.dwgfirst[row(p)] + 1 < 1) return answer();
            for (int j = 1; j <= eng.proposedcount; ++j) {
                const int e = eng.proposed[row(j)];
                const entityrecord& src = core.DWG2.entities[e];
                if (pass == 1 && reduced && src.nestmarks[0] == 0) continue;
                if (src.outline == 0) continue;
                const entityrecord trial = movedtrialentity(e);
                if (diag) debugpause(" <debug> Try entity #" + strsingle(e));
                if (!checkinter(trial, model().partspacing).hit) continue;
                // In this mode a hit does not end the search: the colliding entities are drawn and
                // counted.
                if (eng.collisionmode == 1) {
                    core.workentity = trial;
                    drawentity(12);
                    ++hits;
                    continue;
                }
                hit = true;
                if (diag) debugbox("<debug> intersection found");
                break;
            }
        }
        if (eng.collisionmode == 1) hit = static_cast<int16_t>(hits) != 0;
        if (!hit) {
            r.fits = true;
            if (diag) debugbox("<debug> Fits");
            if (reduced && pass == 1) {
                reduced = false;
                pass = 2;
                continue;
            }
        } else {
            r.fits = false;
            if (diag) debugbox("<debug> Intersects");
        }
        break;
    }
    const std::array<float, 4>& b = eng.trialextents;
    // A trial wholly beyond the plate touches nothing and would pass the tests above, so its box
    // is compared with the plate here and the result marked with -1.
    if (b[2] < 0 || b[3] < 0 || b[0] > model().curnest.platelength || b[1] > model().curnest.platewidth) {
        r.fits = false;
        r.collisions = -1;
    }
    if ((eng.diagnosticstate == 4 || eng.diagnosticstate == 5) && r.fits)
        debugbox("<debug> checkinters: fits part " + strsingle(p) + "angle " + strsingle(eng.anglenest) + " pos " + strsingle(eng.xcd) + strsingle(eng.ycd));
    // Counted hits replace the -1 set just above.
    if (hits > 0) r.collisions = static_cast<int16_t>(hits);
    return answer();
}

void clearextentscache() {
    // Slots 1 to 360 stand for 0 to 359 whole degrees; slot 0 is spare.
    eng.extentscache.assign(361, enginestate::extentslot{});
}

void setpartextents() {
    const int16_t operand = eng.curpart;
    // The cache holds boxes of one part only, so another part starts it afresh.
    if (operand != eng.extentsowner || eng.extentscache.size() < 361) clearextentscache();
    // Whole degrees; a full turn that falls a rounding short of 360 is still 360.
    const double degrees = static_cast<double>(eng.anglenest) * 180 / 3.14159265358979323846;
    // The small push before cutting makes 89.9999 degrees count as 90. A full turn then gives 0
    // and shares slot 1 with an unturned part.
    const double whole = std::trunc(degrees + (degrees >= 0 ? 1e-3 : -1e-3));
    const int slot = std::abs(static_cast<int>(std::fmod(whole, 360.0))) + 1;
    enginestate::extentslot& s = eng.extentscache[row(slot)];
    const bool diag4 = eng.diagnosticstate == 4;
    auto measure = [diag4] {
        eng.n1 = eng.curpart;
        setpartangle();
        if (diag4) {
            const int16_t keptoverride = eng.plotoverride, keptpen = eng.overridepen;
            eng.plotoverride = 1;
            eng.overridepen = 5;
            enghooks().drawplacement();
            eng.plotoverride = keptoverride, eng.overridepen = keptpen;
        }
        measureplacement();
    };
    std::array<float, 4>& b = eng.trialextents;
    if (eng.trialflip != 0) {
        // A mirrored box would be taken for the unmirrored one at this angle.
        measure();
    } else if (s.filled == 0) {
        const parttablerecord& t = model().parttable;
        eng.extentsownername = t.valid(operand) && row(operand) < t.partfile.size() ? t.partfile[row(operand)] : std::string();
        measure();
        // Stored relative to the position: a box from 80 to 120 around X 100 is kept as -20 and
        // 20, and at X 300 it becomes 280 to 320 without measuring again.
        s.offsets = {b[0] - eng.xcd, b[1] - eng.ycd, b[2] - eng.xcd, b[3] - eng.ycd};
        s.angle = eng.anglenest;
        s.filled = 1;
    } else if (std::fabs(eng.anglenest - s.angle) > core.tolerance && std::fabs(eng.anglenest - s.angle - core.twopi) > core.tolerance &&
               std::fabs(eng.anglenest - s.angle + core.twopi) > core.tolerance) {
        // Another angle owns the slot, as when 30.5 degrees comes after 30, or -90 after 90. It is
        // measured each time and the slot keeps its first angle; angles a full turn apart count as
        // equal.
        measure();
    } else {
        b = {eng.xcd + s.offsets[0], eng.ycd + s.offsets[1], eng.xcd + s.offsets[2], eng.ycd + s.offsets[3]};
    }
    // The array plan in nestarray.cpp takes its part size from here.
    core.DWG1.partwidth = b[2] - b[0];
    core.DWG1.partheight = b[3] - b[1];
    // Puts back the part the call started with, whatever measuring did to the register.
    eng.curpart = operand;
    eng.extentsowner = operand;
}

void debugbox(const std::string& text) { enghooks().messagebox(text); }

}  // namespace cnc
