// Free move distance: the smallest positive slide of the moving part's vertices onto the other
// part's entities and back, and of tangent contacts of arc pairs, less the separation in force.
#include "nesting/engine/enginehooks.h"
#include "nesting/engine/nestmove.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/angles.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "nesting/engine/nestlists.h"
#include "nesting/engine/placementgrid.h"
#include "core/corestate.h"
#include "nesting/engine/enginestate.h"
#include "nesting/engine/nestmodel.h"
#include "nesting/engine/nestindex.h"

namespace cnc {

namespace {

using nestindex::row;

// The geometry of one entity as the tests read it, taken from its stored derived values.
struct seg {
    // Stays 0 for kinds other than line and arc, and the measuring loops pass over such entries,
    // so text or points in a part take no part in the distance.
    int16_t kind = 0;  // 1 line, 2 arc, 0 anything else
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, xc = 0, yc = 0;
    float len = 0;            // line length, arc chord
    float c = 0, s = 0;       // line direction cosine and sine
    float r = 0;              // arc radius
    float a0 = 0, a1 = 0;     // arc start and end angle, ordered
    int16_t full = 0;
    int16_t open = 0;         // an end of its chain: no previous or no next entity
    // Both are filters. An entity with outline 0 drops out when inner contours are ignored, and
    // one with key 0 drops out when its part was loaded with entity reduction.
    int16_t outline = 0, key = 0;
    // Borrowed from the drawing's entity list and good only until that list changes. That is why
    // the lists are loaded after the trial part's entities have been appended and are not used
    // once it is taken off.
    const entityrecord* src = nullptr;
};

// Copies the ends for any kind but fills the derived values just for lines and arcs, where kind -2
// counts as an arc too. Stored values are used when geomvalid is 1, which spares the recalculation
// for nearly every pair test that follows.
seg makeseg(const entityrecord& e) {
    seg g;
    g.src = &e;
    g.x1 = e.x1, g.y1 = e.y1, g.x2 = e.x2, g.y2 = e.y2, g.xc = e.xc, g.yc = e.yc;
    g.open = e.prev == 0 || e.next == 0;
    g.outline = e.outline;
    g.key = e.nestmarks[0];
    const bool arc = e.kind == 2 || e.kind == -2;
    if (e.kind != 1 && !arc) return g;
    g.kind = arc ? 2 : 1;
    const entityrecord* d = &e;
    if (e.geomvalid != 1) {
        // Derived values worked out the way the drawing stores them.
        entityrecord& t = core.tempentity;
        // The shared tempentity serves as the work area, so whatever it held is lost, and d must
        // be read before the next entity is converted.
        t.x1 = e.x1, t.y1 = e.y1, t.x2 = e.x2, t.y2 = e.y2, t.xc = e.xc, t.yc = e.yc, t.kind = e.kind;
        t.geomvalid = 0;
        calctempgeom();
        d = &t;
    }
    g.len = d->entlength;
    if (arc) {
        // For an arc the record's dircos and dirsin fields carry the start and end angles, while
        // for a line they are the cosine and sine of its direction. Reading them without looking
        // at the kind would mix angles with ratios.
        g.r = d->entradius, g.full = d->closedarc, g.a0 = d->dircos, g.a1 = d->dirsin;
    } else {
        g.c = d->dircos, g.s = d->dirsin;
    }
    return g;
}

// Goes through the shared registers, so vectorreg and anglereg are overwritten by each sweep test.
float angleto(float dx, float dy) {
    core.vectorreg = {dx, dy};
    calcangle(1);
    return core.anglereg;
}

// The angle-on-arc test against an ordered sweep.
bool insweep(float a, float lo, float hi) {
    lo -= core.angletolerance;
    hi += core.angletolerance;
    // Angles repeat every full turn while the sweep may run past one, so the angle is tried as it
    // is and a turn either way. With a sweep from 5.5 to 7.0, an angle of 0.5 fails directly but
    // passes as 0.5 + 6.28 = 6.78.
    if (hi < lo) hi += core.twopi;
    for (float t : {a, a + core.twopi, a - core.twopi})
        if (t >= lo && t <= hi) return true;
    return false;
}

// Judges the direction from the centre only. The caller must already know that the point is at the
// right radius.
bool onarcsweep(const seg& g, float x, float y) { return g.full == 1 || insweep(angleto(x - g.xc, y - g.yc), g.a0, g.a1); }

bool nestmoveonarcbox(const seg& g, float x, float y) {
    if (!onarcsweep(g, x, y)) return false;
    // Below one degree of sweep the angle tolerance can be large beside the arc itself, so such a
    // short arc must also have the point within the box of its two ends, grown by the end
    // tolerance.
    if (g.full == 1 || std::fabs(g.a0 - g.a1) / (core.pi / 180) >= 1) return true;
    const float t = core.endtolerance;
    if ((g.x1 - t > x && g.x2 - t > x) || (g.x1 + t < x && g.x2 + t < x)) return false;
    if ((g.y1 - t > y && g.y2 - t > y) || (g.y1 + t < y && g.y2 + t < y)) return false;
    return true;
}

// The on-entity test with the margin of separation `sep`: code 1 0.45 x sep, 2 twice the small
// tolerance, 3 sep.
bool onentity(const seg& g, float x, float y, int16_t code, float sep) {
    // Keeps a usable margin when the separation is practically zero: code 1 then works with 0.45 x
    // 0.1 = 0.045 instead of nothing, and rounding cannot make a true contact miss.
    if (core.nestmode == 0 && sep < core.tolerance) sep = 0.1f;
    const float b = code == 2 ? 2 * core.widetolerance : code == 3 ? sep : 0.45f * sep;
    if (g.kind == 1) {
        // The point is turned into the line's own frame: distance along it from the first end, and
        // distance across it. The margin applies to both, so points slightly past an end still
        // count.
        const float dx = x - g.x1, dy = y - g.y1;
        const float along = dx * g.c + dy * g.s, across = -dx * g.s + dy * g.c;
        return along > -b && along < g.len + b && std::fabs(across) < b;
    }
    if (g.kind != 2) return false;
    const float d = distanceof(x - g.xc, y - g.yc);
    if (std::fabs(d - g.r) >= b) return false;
    // With the margin more than five times the distance to the centre, the direction from the
    // centre says nothing useful, so the angle is not asked for.
    if (g.full == 1 || b > 5 * d) return true;
    // An arc that closes to within the tolerance is taken as a full circle even if its closed mark
    // is not set.
    if (g.a1 - g.a0 + core.tolerance >= core.twopi) return true;
    return insweep(angleto(x - g.xc, y - g.yc), g.a0, g.a1);
}

// Zero gives 0, so a slide of exactly zero gets no separation added and is still turned away by
// submit.
float nestmovesignof(float v) { return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f; }

// One call's working values.
struct movecall {
    int16_t axis = 0;      // nonzero along X
    int16_t positive = 0;  // towards increasing coordinate
    // Slides are worked out as a difference of two coordinates, and this sign makes the ones in
    // the direction of motion positive: -1 for motion towards increasing coordinates, 1 for the
    // other way.
    int16_t dirsign = 1;
    int16_t h = 1;         // sign a hit gets in the current pass
    // The smallest slide so far, before the separation is taken off. It has a meaning only once
    // found is 1.
    float best = 0;
    int16_t found = 0, fromplate = 0;
    int16_t m = 0;
    bool plate = false;    // the entry walked is the plate
    float s = 0;           // separation in force
    // Set from growtrialbox, 0.99 of the separation. It widens a line's reach across the motion,
    // so a vertex that would pass the line's end too closely is stopped as well.
    float a = 0;           // band value
    int ecount = 0, tcount = 0;  // entities of the other and of the moving part last walked

    // Every contact ends up here. Slides of zero or against the motion are dropped, and on a tie
    // the earlier one stays. Whether the plate gave the winner is recorded with it, because the
    // separation taken off at the end depends on that.
    void submit(float v, float sign) {
        v *= sign;
        if (v > 0 && (found == 0 || v < best)) {
            best = v;
            found = 1;
            fromplate = plate ? 1 : 0;
        }
    }
    void submit(float v) { submit(v, h); }
};

// Stores the coordinate across the motion, which stays the same during the slide. For arcs the
// other half of the hit point is filled in later.
void sethit(bool alongx, float across) {
    if (alongx) eng.hity = across;
    else eng.hitx = across;
}

// A vertex slid along the axis onto entity g; u is the coordinate along the motion, w across.
void vertextest(movecall& mc, const seg& g, float px, float py) {
    const bool alongx = mc.axis != 0;
    const float st = core.widetolerance, kt = core.coarsetolerance, s = mc.s, a = mc.a;
    // These two readers let one body serve both axes: u always runs with the motion and w across
    // it.
    auto u = [alongx](float x, float y) { return alongx ? x : y; };
    auto w = [alongx](float x, float y) { return alongx ? y : x; };
    const float pu = u(px, py), pw = w(px, py);
    if (g.kind == 1) {
        if (eng.diagnosticstate == 6) {
            const vector2 kept = core.penpos;
            core.penpos = {px, py};
            enghooks().mark(14);
            core.penpos = {g.x1, g.y1};
            enghooks().mark(10);
            core.penpos = {g.x2, g.y2};
            enghooks().mark(9);
            core.penpos = kept;
        }
        const float u1 = u(g.x1, g.y1), w1 = w(g.x1, g.y1), u2 = u(g.x2, g.y2), w2 = w(g.x2, g.y2);
        core.answerflag = 0;
        // Both ends lie on the same side of the vertex's path by more than the band, so the line
        // is never met. The answer flag stays 0 in that case.
        if (w1 - st - a > pw && w2 - st - a > pw) return;
        if (w2 + st + a < pw && w1 + st + a < pw) return;
        core.answerflag = 1;
        sethit(alongx, pw);
        const float lower = u1 < u2 ? u1 : u2;
        // The line stands square to the motion, so either end's coordinate is the contact and the
        // slant correction is not needed.
        if (std::fabs(u1 - u2) < (alongx ? st : kt)) return mc.submit(u2 - pu);
        if (std::fabs(w2 - w1) < st) return mc.submit(lower - pu);
        float c = 0;
        // Within a tenth of the separation of an end, that end is taken as the contact instead of
        // the interpolated point. If it is also the end nearer to the vertex, the slide is final;
        // otherwise the slant correction below still applies.
        if (std::fabs(pw - w1) < s / 10) {
            c = u1;
            if (std::fabs(pu - u1) < std::fabs(pu - u2)) return mc.submit(c - pu);
        } else if (std::fabs(pw - w2) < s / 10) {
            c = u2;
            if (std::fabs(pu - u2) < std::fabs(pu - u1)) return mc.submit(c - pu);
        } else {
            // The crossing by proportion. For a line from u 0, w 0 to u 10, w 20 and a vertex at w
            // 5 this is 0 + 10 x 5 / 20 = 2.5. The division is sound because lines with nearly
            // equal w have already returned.
            c = u1 + (u2 - u1) * (pw - w1) / (w2 - w1);
            const bool atend = (std::fabs(c - u1) < kt && std::fabs(pw - w1) < kt) || (std::fabs(c - u2) < kt && std::fabs(pw - w2) < kt);
            if (atend || (pw - s > w1 && pw - s > w2) || (pw + s < w1 && pw + s < w2)) return mc.submit(c - pu);
        }
        // A slanted line: the hit moves towards the vertex so that the perpendicular gap left
        // across the line is the separation.
        auto at = [alongx, pw](float cu, float& x, float& y) { x = alongx ? cu : pw, y = alongx ? pw : cu; };
        float hx = 0, hy = 0;
        at(c, hx, hy);
        bool on = onentity(g, hx, hy, 2, s);
        const float height = std::fabs(w1 - w2);
        // The separation is later taken off along the motion, which on a slanted line leaves too
        // small a gap across it; the correction supplies the difference. At 45 degrees with height
        // 10, length 14.14 and separation 5 it is (1 - 1.414) x 5 = -2.07. The slide then stops
        // 7.07 short along the motion, which is 5 measured square to the line.
        const float corr = (1 - g.len / height) * s;
        if (std::fabs(corr) > height) {
            c = lower;
        } else if (corr < 0 && on) {
            const float k = c > pu ? 1.0f : -1.0f;
            c += k * corr;
            // More than twice the separation means the line runs at less than about 19.5 degrees
            // to the motion, and the shifted point can land well past its end. It is tested again
            // with the full separation as margin, and the hit is dropped if it lies off the line.
            if (std::fabs(corr) > 2 * s) {
                at(c, hx, hy);
                on = onentity(g, hx, hy, 3, s);
            }
        }
        core.answerflag = on ? 1 : 0;
        if (on) mc.submit(c - pu);
        return;
    }
    if (g.kind != 2) return;
    const float cu = u(g.xc, g.yc), cw = w(g.xc, g.yc), r = g.r;
    // The vertex's path misses the circle altogether. Contacts where the arc's side only grazes
    // the other part are found by the arc pair pass.
    if (cw - r > pw || cw + r < pw) return;
    const float dw = pw - cw;
    sethit(alongx, pw);
    // Half the chord that the path cuts from the circle: with radius 5 and the path 3 from the
    // centre it is 4. The absolute value guards against a slightly negative difference at the very
    // edge.
    const float m = std::sqrt(std::fabs(r * r - dw * dw));
    const float big = std::sqrt(std::fabs((r + s) * (r + s) - dw * dw));
    // Along X the crossing is corrected by the circle grown by the separation; along Y not.
    const float o = alongx ? big - m - s : 0;
    // Both crossings are tried, since an arc may have only the far one within its sweep. When both
    // count, submit keeps the nearer one that lies ahead.
    for (const float side : {1.0f, -1.0f}) {
        const float c = cu + side * m;
        const float hx = alongx ? c : px, hy = alongx ? py : c;
        if (alongx) eng.hitx = c;
        else eng.hity = c;
        core.answerflag = onarcsweep(g, hx, hy) ? 1 : 0;
        if (!alongx && side < 0 && eng.diagnosticstate == 5) {
            const vector2 kept = core.penpos;
            core.penpos = {hx, hy};
            enghooks().hilite();
            core.penpos = kept;
        }
        if (core.answerflag == 1) mc.submit(c - side * o - pu);
    }
}

void hilite(float x, float y) {
    // Drawing aid for diagnostic state 5 only. The pen position is shared, so it is put back
    // afterwards.
    if (eng.diagnosticstate != 5) return;
    const vector2 kept = core.penpos;
    core.penpos = {x, y};
    enghooks().hilite();
    core.penpos = kept;
}

// An arc A against a line B.
void arcline(movecall& mc, const seg& A, const seg& B, float h) {
    const float st = core.widetolerance, s = mc.s, R = A.r, cx = A.xc, cy = A.yc;
    // With radius 20, line length 10, separation 4 and the line's start 100 from the centre, none
    // of the three conditions holds (40 is below 100, 25 above 20, 16 below 20) and the pair is
    // skipped.
    const float d = distanceof(cx - B.x1, cy - B.y1);
    // A short line far from a large arc is left to the vertex tests.
    if (!(4 * B.len >= d || d / 4 <= R || 4 * s >= R)) return;
    float x1 = B.x1, y1 = B.y1, x2 = B.x2, y2 = B.y2;
    const float cosv = B.c, sinv = B.s;
    // The unit normal of the line. A circle can touch a slanted line only at its centre plus or
    // minus the radius along this normal, so the slanted cases below test just those two points.
    const float nx = -sinv, ny = cosv;
    // Slope and intercept give the line's coordinate at a tangent point. They mean nothing for a
    // line parallel to Y, which is handled before they are used.
    const float k = cosv != 0 ? sinv / cosv : 0;
    const float b = y1 - k * x1;
    if (mc.axis != 0) {
        if ((cy + R < y1 && cy + R < y2) || (cy - R > y1 && cy - R > y2)) return;
        if (std::fabs(y2 - y1) < st) {
            if (A.full != 1) return;
            // Ordering the ends lets the left end be tried against the circle's right side and the
            // right end against its left side.
            if (x1 > x2) std::swap(x1, x2), std::swap(y1, y2);
            const float dy = std::fabs(cy - y1);
            const float M = std::sqrt(std::fabs((R + s) * (R + s) - dy * dy));
            mc.submit((cx + M - s) - x1, h);
            mc.submit((cx - M + s) - x2, h);
            return;
        }
        if (std::fabs(x2 - x1) < st) {
            if ((cy - R > y2 + s && cy - R > y1 + s) || (cy + R < y2 - s && cy + R < y1 - s)) return;
            if (A.full == 1) {
                // A line wholly above or below the centre, by more than the separation, cannot be
                // touched by the circle's side point, so it is given up here.
                if ((y2 + s < cy && y1 + s < cy) || (y2 - s > cy && y1 - s > cy)) return;
                const bool level = (y1 == cy && y2 > cy) || (y2 == cy && y1 <= cy);
                if (!level) {
                    const float c = cx - R > x1 ? cx - R : cx + R;
                    mc.submit(c - x1, h);
                    return;
                }
                float xe = 0, ye = 0;
                if (y1 > cy - R && y1 < cy + R) xe = x1, ye = y1;
                else if (y2 > cy - R && y2 < cy + R) xe = x2, ye = y2;
                else return;
                const float M = std::sqrt(std::fabs((R + s) * (R + s) - (ye - cy) * (ye - cy)));
                float v = (cx + M) - xe;
                if (h * v > 0) v += h * s;
                mc.submit(v, h);
                return;
            }
            float box[4];
            emptybox(box);
            // The true box of the arc, with the quadrant points it passes, decides whether the
            // line can reach it. The whole circle's box would let through lines beside the missing
            // part.
            widenbox(box, *A.src);
            if ((y2 + s < box[1] && y1 + s < box[1]) || (y2 - s > box[3] && y1 - s > box[3])) return;
            bool first = true;
            // A line parallel to Y can touch an arc's side only at the leftmost or rightmost point
            // of its circle, and each counts only if the arc really contains it.
            for (const float ex : {cx + R, cx - R}) {
                if (onentity(A, ex, cy, 1, s)) {
                    if (first) hilite(ex, cy);
                    mc.submit(ex - x1, h);
                }
                first = false;
            }
            return;
        }
        // The line is almost parallel to the motion, so the tangent points have practically no
        // offset along X and the slope is too small to divide by.
        if (std::fabs(R * sinv) < st) return;
        const float p1x = cx + R * nx, p1y = cy + R * ny;
        if (onentity(A, p1x, p1y, 1, s)) {
            if (std::fabs(cosv) < st) return;
            const float xl = (p1y - b) / k;
            if (onentity(B, xl, p1y, 1, s)) mc.submit(p1x - xl, h);
        }
        const float p2x = cx - R * nx, p2y = cy - R * ny;
        if (onentity(A, p2x, p2y, 1, s)) {
            if (std::fabs(cosv) < st) return;
            const float xl = (p2y - b) / k;
            if (onentity(B, xl, p2y, 1, s)) {
                const float p3x = cx - (R + s) * nx, p3y = cy - (R + s) * ny;
                hilite(p2x, p2y);
                hilite(p3x, p3y);
                float v = p3x - (p3y - b) / k;
                v += nestmovesignof(v) * s;
                mc.submit(v, h);
            }
        }
        return;
    }
    // Along Y.
    if ((cx + R < x1 && cx + R < x2) || (cx - R > x1 && cx - R > x2)) return;
    // From here the X cases are repeated with the coordinates exchanged: first the line parallel
    // to the motion, then the level one, then the slanted one.
    if (std::fabs(x2 - x1) < st) {
        if (A.full != 1) return;
        if (y1 > y2) std::swap(x1, x2), std::swap(y1, y2);
        const float dx = std::fabs(cx - x1);
        const float M = std::sqrt(std::fabs((R + s) * (R + s) - dx * dx));
        mc.submit((cy + M - s) - y1, h);
        mc.submit((cy - M + s) - y2, h);
        return;
    }
    if (std::fabs(y2 - y1) < core.gaptolerance) {
        if ((cx - R > x2 + s && cx - R > x1 + s) || (cx + R < x2 - s && cx + R < x1 - s)) return;
        if (A.full == 1) {
            // The line spans the centre, so the circle's lowest or highest point meets it squarely
            // and no grown circle is needed.
            if ((x1 > cx && cx > x2) || (x1 < cx && cx < x2)) {
                const float c = cy - R > y1 ? cy - R : cy + R;
                mc.submit(c - y1, h);
                return;
            }
            float c = 0, ye = 0;
            if (cx - R < x1 && x1 < cx + R) {
                const float M = std::sqrt(std::fabs((R + s) * (R + s) - (x1 - cx) * (x1 - cx)));
                c = y1 < cy ? cy - M : cy + M;
                ye = y1;
            } else if (cx - R < x2 && x2 < cx + R) {
                const float M = std::sqrt(std::fabs((R + s) * (R + s) - (x2 - cx) * (x2 - cx)));
                c = cy + M;
                ye = y2;
            } else {
                return;
            }
            float v = c - ye;
            if (h * v > 0) v += h * s;
            mc.submit(v, h);
            return;
        }
        // For a part arc the top or bottom point counts only if the arc contains it, the line lies
        // outside it on that side, and the line passes over or under the centre.
        if (onentity(A, cx, cy + R, 1, s) && y1 > cy + R && onentity(B, cx, y1, 1, s)) mc.submit((cy + R) - y1, h);
        if (onentity(A, cx, cy - R, 1, s) && y1 < cy - R && onentity(B, cx, y1, 1, s)) mc.submit((cy - R) - y1, h);
        return;
    }
    if (std::fabs(R * cosv) < st) return;
    const float p1x = cx + R * nx, p1y = cy + R * ny;
    hilite(p1x, p1y);
    if (onentity(A, p1x, p1y, 1, s)) {
        // Near-level and near-upright lines have their own cases above and are not treated as
        // tangents here.
        if (std::fabs(cosv) < st || std::fabs(sinv) < st) return;
        const float yl = k * p1x + b;
        if (onentity(B, p1x, yl, 1, s)) mc.submit(p1y - yl, h);
    }
    const float p2x = cx - R * nx, p2y = cy - R * ny;
    if (onentity(A, p2x, p2y, 1, s)) {
        if (std::fabs(cosv) < st || std::fabs(sinv) < st) return;
        const float yl = k * p2x + b;
        if (onentity(B, p2x, yl, 1, s)) {
            const float p3x = cx - (R + s) * nx, p3y = cy - (R + s) * ny;
            hilite(p2x, p2y);
            hilite(p3x, p3y);
            float v = p3y - (k * p3x + b);
            v += nestmovesignof(v) * s;
            mc.submit(v, h);
        }
    }
}

// Two arcs; u is the coordinate along the motion, w across it.
void arcarc(movecall& mc, const seg* A, const seg* B, float h) {
    const bool alongx = mc.axis != 0;
    const float st = core.widetolerance, s = mc.s;
    auto pt = [alongx](float u, float w, float& x, float& y) { x = alongx ? u : w, y = alongx ? w : u; };
    auto on = [&pt, s](const seg& g, float u, float w) {
        float x = 0, y = 0;
        pt(u, w, x, y);
        return onentity(g, x, y, 1, s);
    };
    const float D = distanceof(A->xc - B->xc, A->yc - B->yc);
    const bool inside = D < A->r || D < B->r;
    // When a centre lies within the other circle the larger arc becomes A, so the radius
    // difference below is not negative. Slides are measured as A minus B, so exchanging the two
    // must also turn the sign.
    if (inside && A->r < B->r) std::swap(A, B), h = -h;
    const float ua = alongx ? A->xc : A->yc, wa = alongx ? A->yc : A->xc;
    const float ub = alongx ? B->xc : B->yc, wb = alongx ? B->yc : B->xc;
    const float ra = A->r, rb = B->r;
    // The centres lie on one line along the motion, so the arcs can meet only at their extreme
    // points on that line, and it matters which of those the arcs contain.
    if (std::fabs(wb - wa) < st) {
        const float e = ua - ub;
        if (inside) {
            if (on(*A, ua + h * ra, wa) && on(*B, ub + h * rb, wa)) mc.submit(e + h * (ra - rb), h);
            return;
        }
        const bool bhi = on(*B, ub + rb, wa), blo = on(*B, ub - rb, wa);
        const bool ahi = on(*A, ua + ra, wa), alo = on(*A, ua - ra, wa);
        if ((!bhi && !blo) || (!ahi && !alo)) return;
        // Lc is the circle with the smaller centre coordinate.
        const bool aleft = ua < ub;
        const float rl = aleft ? ra : rb, rr = aleft ? rb : ra;
        const bool lright = aleft ? ahi : bhi, rleft = aleft ? blo : alo;
        const float sg = nestmovesignof(e);
        float v = 0;
        // The four cases pair the sides that exist, the facing ones first. With centres at 0 and
        // 100 and radii 10 and 20, facing sides give 100 - 30 = 70, the left circle's right side
        // against the right circle's right side 110, the two left sides 90, and the two far sides
        // 130.
        if (lright && rleft) v = e - sg * (rl + rr);
        else if (lright) v = e - sg * (rl - rr);
        else if (rleft) v = e + sg * (rl - rr);
        else v = e + sg * (rl + rr);
        mc.submit(v, h);
        return;
    }
    // The distance between the centres at contact with the separation already included: the radii
    // added for arcs side by side, subtracted for one within the other. If nothing is left of it,
    // the smaller arc does not fit and there is no contact.
    const float rho = inside ? ra - rb - s : ra + rb + s;
    if (rho < core.tolerance) return;
    // The offset across the motion is fixed, so it gives the sine of the angle at contact. With
    // radii 10 and 20, separation 5 and offset 21 it is 21 / 35 = 0.6, which puts the centres 28
    // apart along the motion. Near 1 or above, the circles pass each other.
    const float sigma = (wb - wa) / rho;
    if (std::fabs(sigma) > 1 - st) return;
    core.trigreg = sigma;
    arcsine();
    const float alpha = core.angleresult;
    const float k = inside ? h : nestmovesignof(ub - ua);
    const float ca = std::cos(alpha), sa = std::sin(alpha);
    float v = ua + k * rho * ca - ub;
    // The separation has yet to be added and can only lengthen the slide, so a contact already
    // worse than the best is left before the costlier arc tests.
    if (mc.found == 1 && h * v > mc.best) return;
    const float au = ua + k * ra * ca, aw = rho > st ? wa + ra * sigma : wa;
    const float rs = inside ? ra - s : ra + s;
    // The touching point on B is taken back by the slide to where it lies before the move, because
    // B's arc is tested in its present position.
    const float bu = ua + k * rs * ca - v, bw = wa + rs * sa;
    if (eng.diagnosticstate == 5) {
        float x = 0, y = 0;
        pt(au, aw, x, y);
        hilite(x, y);
        pt(bu, bw, x, y);
        hilite(x, y);
    }
    if (!on(*A, au, aw) || !on(*B, bu, bw)) return;
    if (!inside) {
        // The other arc lies behind the moving one, so the contact would be on the trailing side
        // and is not a stop for this motion.
        if (mc.positive != 0 && ua < bu && bu < ub) return;
        if (mc.positive == 0 && ub < bu && bu < ua) return;
    }
    // The separation is already in rho. It is added once more so that the common subtraction at
    // the end leaves the right slide.
    v += h * s;
    mc.submit(v, h);
}

// A pair with at least one arc: A from the other part, B from the moving part.
void arcpair(movecall& mc, const seg& e, const seg& t) {
    // Puts the arc first when the pair is a line and an arc. The sign turns with the exchange,
    // because the slide is always the first one's coordinate less the second's.
    const seg* A = &e;
    const seg* B = &t;
    float h = mc.h;
    if (A->kind == 1 && B->kind == 2) std::swap(A, B), h = -h;
    if (B->kind == 1) arcline(mc, *A, *B, h);
    else arcarc(mc, A, B, h);
}

// The reusable entity lists of the two parts, so the walk allocates only when they grow.
struct scratch {
    std::vector<seg> other, moving;
};
scratch& work() {
    // One set of lists for the whole program: a second measurement started within a running one
    // would overwrite its entities.
    static scratch w;
    return w;
}

void loadsegs(std::vector<seg>& v, int first, int last) {
    v.clear();
    // The range is cut to the entities that exist, so a plate with last entity 0 gives an empty
    // list and is simply not measured.
    first = std::max(first, 1);
    last = std::min(last, static_cast<int>(core.DWG1.NLS));
    for (int i = first; i <= last; ++i) v.push_back(makeseg(core.DWG1.entities[i]));
}

bool reducedpart(int placement) {
    // A placement or part number outside its table counts as not reduced, so all its entities are
    // then tested.
    if (placement < 1 || placement > core.nestarrays.nplaced) return false;
    const int p = core.nestarrays.partno[placement];
    const parttablerecord& t = model().parttable;
    return p >= 1 && p < static_cast<int>(t.boundary.size()) && t.boundary[row(p)] != 0;
}

// The three passes against one candidate p.
void nestmovemeasure(movecall& mc, int p, int16_t beyond) {
    std::vector<seg>& P = work().other;
    const std::vector<seg>& M = work().moving;
    const nestplacementarrays& a = core.nestarrays;
    if (p == 0) loadsegs(P, 1, model().platelastentity);
    else loadsegs(P, a.firstent[p], a.lastent[p]);
    const bool part = p != 0;
    const bool preduced = part && reducedpart(p);
    const bool mreduced = reducedpart(mc.m);
    // Inner contours of the other part are left out when it lies wholly ahead of the moving part,
    // since its outside is met first, or when the settings disable internal placing.
    const bool holesout = beyond == 1 || (part && enghooks().settings().disableinternal == 1);
    // With a reduced other part the moving part offers every entity; else only its key ones.
    const bool keyonly = mreduced && !preduced && part;
    auto skipother = [&](const seg& g, bool outlinefilter) {
        if (preduced && g.key == 0) return true;
        return outlinefilter && g.outline == 0;
    };
    auto skipmoving = [&](const seg& g) { return keyonly && g.key == 0; };

    // Vertices of the other part against the moving part's entities. The difference is moving less
    // other, so for motion towards increasing coordinates, a moving edge at 40 and a vertex at 100
    // give -60, which the sign makes 60.
    mc.h = mc.dirsign;
    for (std::size_t i = 0; i < P.size(); ++i) {
        const seg& E = P[i];
        if (E.kind == 0 || skipother(E, holesout)) continue;
        mc.ecount = static_cast<int>(i);
        for (std::size_t j = 0; j < M.size(); ++j) {
            const seg& T = M[j];
            if (T.kind == 0 || skipmoving(T)) continue;
            mc.tcount = static_cast<int>(j);
            vertextest(mc, T, E.x1, E.y1);
        }
        // In a closed chain each end is the start of the next entity and gets tested there. At an
        // open end no neighbour covers the second point, so it needs its own test.
        if (E.open)
            for (const seg& T : M)
                if (T.kind != 0) vertextest(mc, T, E.x2, E.y2);
    }

    // The same test the other way round: the moving part's vertices against the other part's
    // entities. The difference is now other less moving, so the sign is reversed, and it stays so
    // for the arc pass.
    mc.h = static_cast<int16_t>(-mc.dirsign);
    for (std::size_t i = 0; i < P.size(); ++i) {
        const seg& E = P[i];
        if (E.kind == 0 || skipother(E, holesout)) continue;
        mc.ecount = static_cast<int>(i);
        for (std::size_t j = 0; j < M.size(); ++j) {
            const seg& T = M[j];
            if (T.kind == 0 || skipmoving(T) || T.outline == 0) continue;
            mc.tcount = static_cast<int>(j);
            vertextest(mc, E, T.x1, T.y1);
            if (T.kind == 2 && T.full != 1) vertextest(mc, E, T.x2, T.y2);
            if (T.open) vertextest(mc, E, T.x2, T.y2);
        }
    }

    // Curved sides can touch between their vertices, which the first two passes cannot see. Two
    // lines always meet first at an end of one of them, so those pairs are left out.
    for (std::size_t i = 0; i < P.size(); ++i) {
        const seg& E = P[i];
        if (E.kind == 0 || skipother(E, beyond == 1)) continue;
        mc.ecount = static_cast<int>(i);
        for (std::size_t j = 0; j < M.size(); ++j) {
            const seg& T = M[j];
            if (T.kind == 0 || skipmoving(T) || (E.kind == 1 && T.kind == 1)) continue;
            mc.tcount = static_cast<int>(j);
            arcpair(mc, E, T);
        }
    }
}

// Stored extents of placement p (0 the plate).
void boxof(int p, float box[4]) {
    const nestplacementarrays& a = core.nestarrays;
    // The plate's box is not in the placement arrays; index 0 must be caught here.
    if (p == 0) {
        for (int i = 0; i < 4; ++i) box[i] = eng.platebox[row(i)];
        return;
    }
    box[0] = a.xmin[p], box[1] = a.ymin[p], box[2] = a.xmax[p], box[3] = a.ymax[p];
}

// Every placement whose box, shrunk by the sixfold tolerance, lies across the band the grown
// trial box sweeps and not wholly behind it, in placement order; mbox is the moving placement's.
void collectcandidates(int16_t axis, int16_t positive, const float mbox[4]) {
    const nestplacementarrays& a = core.nestarrays;
    const int n = a.nplaced;
    const std::array<float, 4>& g = eng.growntrial;
    const float six = core.endtolerance;
    auto consider = [&](int c) {
        // Shrinking the box keeps neighbours that merely touch the edge of the band from counting
        // as obstacles.
        const float bx0 = a.xmin[c] + six, by0 = a.ymin[c] + six, bx1 = a.xmax[c] - six, by1 = a.ymax[c] - six;
        enginestate::movecandidate e;
        e.part = static_cast<int16_t>(c);
        if (axis != 0) {
            if (g[3] < by0 || g[1] > by1) return;
            if (positive != 0) {
                if (g[0] > bx1) return;
                // The key is the edge that the moving part reaches first. When that edge lies
                // ahead of the moving part's own box, beyond is set, which allows both the early
                // stop and leaving out inner contours.
                e.key = a.xmin[c];
                e.beyond = e.key > mbox[2] ? 1 : 0;
            } else {
                if (g[2] < bx0) return;
                e.key = a.xmax[c];
                e.beyond = e.key < mbox[0] ? 1 : 0;
            }
        } else {
            if (g[2] < bx0 || g[0] > bx1) return;
            if (positive != 0) {
                if (g[1] > by1) return;
                e.key = a.ymin[c];
                e.beyond = e.key > mbox[3] ? 1 : 0;
            } else {
                if (g[3] < by0) return;
                e.key = a.ymax[c];
                e.beyond = e.key < mbox[1] ? 1 : 0;
            }
        }
        // Entries start at 1, since slot 0 stands for the plate. The list must have been sized for
        // all placements beforehand.
        eng.movelist[row(++eng.movecount)] = e;
    };
    if (eng.usegrid == 0) {
        for (int c = 1; c <= n; ++c) consider(c);
        return;
    }
    // The strip the part sweeps, open toward the direction of motion: the grid gives every
    // placement whose box meets it, in placement order, and the test above decides as before.
    constexpr float far = 1e30f;
    // The grown trial box is stretched practically without limit on the side it moves to and keeps
    // its other three edges.
    std::array<float, 4> strip = g;
    if (axis != 0) (positive != 0 ? strip[2] : strip[0]) = positive != 0 ? far : -far;
    else (positive != 0 ? strip[3] : strip[1]) = positive != 0 ? far : -far;
    // The fit tests' query list is free here: no caller walks it around a free move.
    std::vector<int16_t>& near = eng.gridquery;
    near.clear();
    gridplacements(strip, near);
    for (const int16_t c : near) consider(c);
}

}  // namespace

bool hitonarc() {
    seg g;
    // The arc comes from the shared entity registers. No radius is set because the sweep test does
    // not use one.
    g.kind = 2, g.xc = core.entxc, g.yc = core.entyc, g.full = core.fullcircle, g.a0 = core.startangle, g.a1 = core.endangle;
    return onarcsweep(g, eng.hitx, eng.hity);
}

void hitonarcbox() {
    seg g;
    g.kind = 2, g.xc = core.entxc, g.yc = core.entyc, g.full = core.fullcircle, g.a0 = core.startangle, g.a1 = core.endangle;
    // Unlike hitonarc this needs the arc's ends too, for the extra box test of arcs under one
    // degree.
    g.x1 = core.entx1, g.y1 = core.enty1, g.x2 = core.entx2, g.y2 = core.enty2;
    core.answerflag = nestmoveonarcbox(g, eng.hitx, eng.hity) ? 1 : 0;
}

void growtrialbox(float spacing) {
    // Slightly less than the full spacing, so a neighbour standing exactly at the spacing does not
    // block the move: with spacing 10 the box grows by 9.9. The same value goes to moveband, which
    // the vertex test uses as its band.
    const float a = 0.99f * spacing;
    eng.moveband = a;
    const std::array<float, 4>& t = eng.trialextents;
    eng.growntrial = {t[0] - a, t[1] - a, t[2] + a, t[3] + a};
}

void listmovecandidates(int16_t axis, int16_t positive, int16_t m) {
    growtrialbox(model().partspacing);
    eng.movecount = 0;
    const nestplacementarrays& a = core.nestarrays;
    const int n = a.nplaced;
    // Sized for slot 0 and every placement before collecting, because entries are written by index
    // without a check.
    if (eng.movelist.size() < row(std::max<int>(n, core.maxnested)) + 1) eng.movelist.resize(row(std::max<int>(n, core.maxnested)) + 1);
    if (n == 0) return;
    if (n == 1) eng.movelist[0].beyond = 0;
    if (m > n) return;
    if (eng.diagnosticstate == 4 || eng.diagnosticstate == 5) {
        const int16_t keptoverride = eng.plotoverride, keptpen = eng.overridepen;
        eng.plotoverride = 1;
        eng.overridepen = enghooks().settings().markpen;
        enghooks().drawplacement();
        eng.plotoverride = keptoverride;
        eng.overridepen = keptpen;
    }
    float mbox[4] = {};
    if (m >= 1) boxof(m, mbox);
    collectcandidates(axis, positive, mbox);
    // Nearest first in the direction of motion. The early stop in calcmovedistance relies on this
    // order.
    if (eng.movecount > 1) sortmovecandidates(positive);
}

void sortmovecandidates(int16_t positive) {
    std::vector<enginestate::movecandidate>& v = eng.movelist;
    const int count = eng.movecount;
    // Towards increasing coordinates the keys rise, otherwise they fall.
    auto outoforder = [&v, positive](int i, int j) { return positive != 0 ? v[row(i)].key > v[row(j)].key : v[row(i)].key < v[row(j)].key; };
    // Exchange passes at a halving gap. At each gap the passes repeat until nothing is swapped,
    // and the last one at gap 1 makes the order complete. Candidates with equal keys may change
    // places.
    for (int gap = count / 2; gap > 0; gap /= 2) {
        int limit = count - gap;
        for (;;) {
            int last = 0;
            for (int i = 1; i <= limit; ++i) {
                if (outoforder(i, i + gap)) {
                    std::swap(v[row(i)], v[row(i + gap)]);
                    last = i;
                }
            }
            if (last == 0) break;
            // Everything past the last exchange is in order for this gap, so the next pass can end
            // earlier.
            limit = last - gap;
        }
    }
}

void calcmovedistance(int16_t axis, int16_t positive, int16_t skipplate, int16_t partindex) {
    // Both results are cleared, and only the one of the asked axis is set at the end; 0 means no
    // move. With partindex 0 the trial part is measured, otherwise that placement.
    eng.xdist = eng.ydist = 0;
    movecall mc;
    mc.axis = axis;
    mc.positive = positive;
    mc.dirsign = positive != 0 ? -1 : 1;
    const float savedsep = model().partspacing;
    float d = 0;
    nestplacementarrays& a = core.nestarrays;
    // Entering the trial part makes it the current placement while it is measured.
    const int16_t keptcurrent = model().curnest.curpart;
    // Every way out goes through here, so the current placement is restored even when nothing
    // could be measured.
    auto finish = [&] {
        model().curnest.curpart = keptcurrent;
        (axis != 0 ? eng.xdist : eng.ydist) = mc.found == 1 ? d : 0;
    };
    if (model().pauseflag != 0 || (a.nplaced == 0 && skipplate != 0)) return finish();
    if (partindex != 0) {
        if (partindex < 1 || partindex > a.nplaced) return finish();
        mc.m = partindex;
        getnestedpart(partindex);
        setpartangle();
        eng.plotoverride = 0;
        enghooks().drawplacement();
    } else {
        // The trial part is a placement only while it is measured; one that cannot be entered
        // is not measured, and nothing is taken off for it.
        const int16_t before = a.nplaced;
        // The flag is set only around the entering, to mark this placement as temporary.
        eng.tempplacement = 1;
        enterpart();
        eng.tempplacement = 0;
        if (a.nplaced != before + 1) return finish();
        mc.m = a.nplaced;
    }
    if (eng.diagnosticstate == 5) {
        enghooks().gio(18);
        enghooks().drawentities();
    }
    {
        std::vector<seg>& M = work().moving;
        // Loaded once for all candidates, and only now, because entering the trial part is what
        // puts its entities into the drawing.
        loadsegs(M, a.firstent[mc.m], a.lastent[mc.m]);
    }
    listmovecandidates(axis, positive, mc.m);
    float mbox[4];
    // Slot 0 is the plate, so it is measured before any placement unless skipplate is set; the
    // candidates follow from the nearest on.
    for (int k = 0; k <= eng.movecount; ++k) {
        enginestate::movecandidate& e = eng.movelist[row(k)];
        int p = e.part;
        if (k == 0) {
            p = 0;
            e.beyond = 0;
        }
        if (p == mc.m || (p == 0 && skipplate >= 1)) continue;
        mc.plate = p == 0;
        // The plate edge has its own separation. The band and the grown box are worked out again
        // for it, as the gap test below uses them.
        mc.s = p == 0 ? eng.plateseparation : savedsep;
        growtrialbox(mc.s);
        mc.a = eng.moveband;
        boxof(p, mbox);
        if (mc.found == 1 && e.beyond == 1) {
            const std::array<float, 4>& g = eng.growntrial;
            const float gap = axis != 0 ? (positive != 0 ? mbox[0] - g[2] : g[0] - mbox[2]) : (positive != 0 ? mbox[1] - g[3] : g[1] - mbox[3]);
            // The next candidate's box is already farther than the best slide, and all later ones
            // are farther still. With a best of 30, spacing 10 and a box starting 45 ahead, the
            // gap is 45 - 9.9 = 35.1, so the search ends.
            if (gap > 0 && gap > mc.best) break;
        }
        if (eng.diagnosticstate == 4 || eng.diagnosticstate == 5) {
            enghooks().drawline(mbox[0], mbox[1], mbox[2], mbox[3], 14);
            if (eng.diagnosticstate == 5) enghooks().drawentities();
        }
        nestmovemeasure(mc, p, e.beyond);
    }
    if (eng.diagnosticstate == 5) {
        std::string text = axis == 1 ? " <debug> XDIST" : " <debug> YDIST";
        if (mc.found == 1)
            text += "<debug>  distmove=" + strsingle(mc.best) + " from entity " + strsingle(static_cast<float>(mc.ecount)) + " to " +
                    strsingle(static_cast<float>(mc.tcount)) + "type" + strsingle(0);
        else
            text += enghooks().text(17, 114, " not set");
        text += "\n" + enghooks().text(18, 114, " cplate.numnested ") + strsingle(a.nplaced);
        enghooks().messagebox(text);
    }
    // The trial placement must stay until all candidates are measured, since its entities are read
    // from the drawing. A placement given by partindex was there before and is kept.
    if (partindex == 0) unplacelastpart();
    if (mc.found == 1) {
        const float s = mc.fromplate == 1 ? eng.plateseparation : savedsep;
        // The single place where the separation is taken off, with a small tolerance more so that
        // the part stops just short of contact. A best of 30 with separation 10 leaves a little
        // under 20. A remainder below the tolerance counts as no move.
        d = mc.best - s - core.widetolerance;
        if (d < core.widetolerance) d = 0, mc.found = 0;
    }
    if (mc.found == 0 && eng.diagnosticstate >= 5 && eng.diagnosticstate <= 7)
        enghooks().messagebox("<debug> cannot move down or no need " + strsingle(mc.m));
    finish();
}

}  // namespace cnc
