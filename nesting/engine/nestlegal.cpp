// Whether a trial position is legal where no entities meet: on the plate, inside an irregular
// plate, clear of placed parts' material, in a hole big enough, covering no whole contour of
// a placed part; the vertical-ray point tests behind it; and the complete trial test with its
// last good position.
#include "nesting/engine/enginehooks.h"
#include "nesting/engine/nestfit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "core/angles.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "nesting/engine/nestedit.h"
#include "nesting/engine/nestlists.h"
#include "nesting/engine/placementgrid.h"
#include "core/corestate.h"
#include "nesting/engine/enginestate.h"
#include "nesting/engine/nestmodel.h"
#include "nesting/engine/nestindex.h"

namespace cnc {

namespace {

using nestindex::row;

// An end exactly on the ray has sign 0, so both lines meeting at a vertex on the ray record a
// crossing there. pointinplacementat merges such pairs after sorting.
int nestlegalsignof(float v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// The point lies on arc e's sweep; an arc under one degree also wants it in the box of its
// ends grown by the sixfold tolerance.
bool nestlegalonarcbox(const entityrecord& e, float x, float y) {
    // The test runs through shared registers: workentity, startangle, endangle, vectorreg and
    // answerflag are all overwritten, so a caller must not keep values in them across this call.
    core.workentity = e;
    calcworkgeom();
    const entityrecord& w = core.workentity;
    // A closed arc has every angle on its sweep. The assignment inside the return also sets
    // answerflag, as the other ways out do.
    if (w.closedarc == 1) return (core.answerflag = 1) == 1;
    core.startangle = w.dircos;
    // For an arc, dircos and dirsin are used here as its start and end angles.
    core.endangle = w.dirsin;
    core.vectorreg = {x - w.xc, y - w.yc};
    calcangle(1);
    angleonarc();
    if (core.answerflag == 1 && std::fabs(core.startangle - core.endangle) / (core.pi / 180) < 1) {
        // The point is dropped only when both ends lie beyond it on the same side by more than m.
        // With ends at x 5.0 and 5.1 and m 0.01, an x of 5.105 stays and 5.2 goes.
        const float m = core.endtolerance;
        if ((w.x1 - m > x && w.x2 - m > x) || (w.x1 + m < x && w.x2 + m < x) || (w.y1 - m > y && w.y2 - m > y) || (w.y1 + m < y && w.y2 + m < y))
            core.answerflag = 0;
    }
    return core.answerflag == 1;
}

// The count is raised before the entry is written, so entries run from 1. There is no bounds check
// here: the caller must have sized the list for two crossings per entity. A crossing level with
// testpoint goes to the lower side.
void nestlegaladdcrossing(float x, float y, int16_t e, int16_t path) {
    const float py = core.testpoint.y;
    eng.crossings[row(++eng.crossingcount)] = {x, y, e, path};
    if (y > py) {
        eng.nearestabove = eng.crossabove == 0 ? y : std::min(eng.nearestabove, y);
        ++eng.crossabove;
    } else {
        eng.nearestbelow = eng.crossbelow == 0 ? y : std::max(eng.nearestbelow, y);
        ++eng.crossbelow;
    }
}

// Number 0 stands for the plate here and in entityrange, so the same point test serves the plate
// and the placed parts.
std::array<float, 4> placementbox(int k) {
    if (k == 0) return eng.platebox;
    const nestplacementarrays& a = core.nestarrays;
    return {a.xmin[k], a.ymin[k], a.xmax[k], a.ymax[k]};
}

void entityrange(int k, int& first, int& last) {
    const nestplacementarrays& a = core.nestarrays;
    first = k == 0 ? 1 : a.firstent[k];
    // Capping at NLS spares the callers an upper bound check. An empty range comes out with last
    // below first and their loops do not run.
    last = std::min<int>(k == 0 ? model().platelastentity : a.lastent[k], core.DWG1.NLS);
}

// The crossing of the infinite line through a, b with entity e nearest the seed.
bool crossingwith(const entityrecord& e, float ax, float ay, float bx, float by, float seedx, float seedy, float& px, float& py) {
    const float dx = bx - ax, dy = by - ay;
    if (e.kind == 1) {
        const float ex = e.x2 - e.x1, ey = e.y2 - e.y1;
        const float den = dx * ey - dy * ex;
        // den is the product of the two lengths times the sine of the angle between them. Scaling
        // the limit by that product makes this a test of the angle, so long lines are not taken
        // for crossing just because den is large. The floor of 1 keeps the limit from shrinking
        // for short ones.
        if (std::fabs(den) < core.tolerance * std::max(1.0f, distanceof(dx, dy) * distanceof(ex, ey))) return false;
        // t is not limited to 0 to 1, so the point may lie beyond the ends of either line.
        const float t = ((e.x1 - ax) * ey - (e.y1 - ay) * ex) / den;
        px = ax + t * dx, py = ay + t * dy;
        return true;
    }
    if (e.kind != 2 && e.kind != -2) return false;
    const float l = distanceof(dx, dy);
    if (l < core.tolerance) return false;
    const float ux = dx / l, uy = dy / l;
    const float r = distanceof(e.x1 - e.xc, e.y1 - e.yc);
    // The centre is dropped onto the line, giving the foot (fx, fy), and k is half the chord.
    // Example: radius 5 about (0, 0) and the line y = 3 give h = 3 and k = 4, so the crossings are
    // (4, 3) and (-4, 3); a seed at (5, 0) picks the first.
    const float along = (e.xc - ax) * ux + (e.yc - ay) * uy;
    const float fx = ax + along * ux, fy = ay + along * uy;
    const float h = distanceof(e.xc - fx, e.yc - fy);
    // The line passes the circle by. The circle is taken whole, without regard to the arc's sweep.
    if (h > r) return false;
    const float k = std::sqrt(std::fabs(r * r - h * h));
    const float x1 = fx + k * ux, y1 = fy + k * uy, x2 = fx - k * ux, y2 = fy - k * uy;
    const bool first = distanceof(x1 - seedx, y1 - seedy) <= distanceof(x2 - seedx, y2 - seedy);
    px = first ? x1 : x2, py = first ? y1 : y2;
    return true;
}

// The hole fit test of placement k for a reference point within its outline: true legal.
bool holefits(int k, float x, float y, float w, float h) {
    // Two ways to decide. When the drawing has paths, the trial's box must fit the box of the hole
    // round the point. Without paths, a line from the point to the start of the trial's outline
    // must not cross an inner entity of the placement.
    drawingrecord& d = core.DWG1;
    if (d.pathcount > 0) {
        const int16_t keptpart = eng.curpart;
        // pathboxes reads a placement number from eng.curpart, which otherwise holds the cut-list
        // part here, so it is lent k and put back at once.
        eng.curpart = static_cast<int16_t>(k);
        pathboxes();
        eng.curpart = keptpart;
        for (int p = 1; p <= d.pathcount && p < d.paths.capacity() + 1; ++p) {
            const pathrecord& r = d.paths[p];
            if (r.placementtag != -k) continue;
            const float* b = r.pathbox;
            if (!(b[0] < x && x < b[2] && b[1] < y && y < b[3])) continue;
            // The first path box holding the point decides. For a box from 0 to 10 both ways and
            // the point (4, 5), a 6 by 4 part spans 1 to 7 and 3 to 7 and fits; a 10 wide part
            // would start at -1 and does not. Touching the box is allowed.
            return !(x - w / 2 < b[0] || y - h / 2 < b[1] || x + w / 2 > b[2] || y + h / 2 > b[3]);
        }
        return true;
    }
    const parttablerecord& t = model().parttable;
    const int part = eng.curpart;
    if (!t.valid(part)) return true;
    int outline = 0;
    for (int i = t.dwgfirst[row(part)]; i >= 1 && i <= t.dwglast[row(part)] && i <= core.DWG2.NLS; ++i)
        if (core.DWG2.entities[i].outline != 0) {
            outline = i;
            break;
        }
    if (outline == 0) return true;
    // The start of the first outline entity is carried from the part's own drawing to the trial
    // placement through tempentity; n1 names the part for that step.
    core.tempentity = core.DWG2.entities[outline];
    eng.n1 = static_cast<int16_t>(part);
    transformentity();
    calctempgeom();
    const float sx = core.tempentity.x1, sy = core.tempentity.y1;
    core.testpoint = {sx, sy};
    eng.placementreg = static_cast<int16_t>(k);
    pointinplacement(0);
    // The outline begins in the placement's material, so no line needs to be tried.
    if (core.answerflag == 1) return false;
    if (core.answerflag != 0) return true;
    if (d.NLS == 0) return true;
    // The test line is added to the real drawing for a moment. The count before it is kept, both
    // to see whether a line was added and to take it off again.
    const int16_t before = d.NLS;
    core.penpos = {x, y};
    core.preg = {sx - x, sy - y};
    core.ic = 1;
    addentity();
    core.statusflag = 0;
    // A line shorter than the tolerance is not added: nothing to cross, nothing to take off.
    if (d.NLS != before + 1) return true;
    entityrecord templine = d.entities[d.NLS];
    templine.geomvalid = 0;
    int first = 0, last = 0;
    entityrange(k, first, last);
    bool legal = true;
    for (int i = first; legal && i >= 1 && i <= last; ++i) {
        const entityrecord& e = d.entities[i];
        // Only inner entities are tried against the line; the outer outline is passed over.
        if (e.outline == 1) continue;
        const bool arc = e.kind == 2 || e.kind == -2;
        // A line can cut a circle twice. Seeding once with each end of the arc gives the crossing
        // nearest to each; a straight entity has one crossing and needs one seed.
        for (int seed = 0; seed < (arc ? 2 : 1) && legal; ++seed) {
            float px = 0, py = 0;
            if (!crossingwith(e, x, y, sx, sy, seed == 0 ? e.x1 : e.x2, seed == 0 ? e.y1 : e.y2, px, py)) continue;
            core.workentity = templine;
            core.testpoint = {px, py};
            ifonents(0);
            if (core.answerflag == 1) legal = false;
        }
    }
    // Restoring the count removes the test line. Once the line has been added, every way out must
    // pass here, or it would stay in the drawing as an entity.
    d.NLS = before;
    core.answerflag = legal ? 0 : 1;
    return legal;
}

// Every path of placement k: its box lies strictly inside the trial box.
bool coversacontour(int k, const float tb[4]) {
    // A trial part lying right round a contour meets none of its entities, so the intersection
    // test cannot see it. Comparing boxes finds that case.
    const drawingrecord& d = core.DWG1;
    int first = 0, last = 0;
    entityrange(k, first, last);
    for (int p = 1; p <= d.pathcount && p <= d.paths.capacity(); ++p) {
        const int16_t tag = d.paths[p].placementtag;
        // Both signs of the tag belong to placement k, so outer and inner paths are looked at
        // alike, unlike in pathboxes, which takes -k only.
        if (tag != k && tag != -k) continue;
        float b[4];
        emptybox(b);
        bool found = false;
        for (int i = first; i >= 1 && i <= last; ++i)
            if (std::abs(d.entities[i].path) == p) {
                widenbox(b, d.entities[i]);
                found = true;
            }
        // All four sides must be strictly outside: a trial box from 1 to 5 covers a path box from
        // 2 to 4, but not one that shares an edge with it. A path with no entities in the range is
        // skipped.
        if (found && tb[0] < b[0] && tb[1] < b[1] && tb[2] > b[2] && tb[3] > b[3]) return true;
    }
    return false;
}

// The point test of pointinnestedpart against placement k (0 the plate).
int16_t pointinplacementat(int k, int16_t mode) {
    // Cleared on every call, so a caller that wants enclosed set must set it after its last point
    // test.
    eng.enclosed = 0;
    const float x = core.testpoint.x, y = core.testpoint.y;
    const std::array<float, 4> pb = placementbox(k);
    if (x < pb[0] || x > pb[2] || y < pb[1] || y > pb[3]) return 0;
    eng.crossabove = eng.crossbelow = 0;
    if (eng.diagnosticstate == 6) {
        const vector2 kept = core.penpos;
        core.penpos = {x, y};
        enghooks().mark(14);
        core.penpos = kept;
    }
    // Beyond the plate's rectangle the answer is 1 for a placement as well as for the plate,
    // before any entity is looked at.
    if (x < 0 || x > model().curnest.platelength || y < 0 || y > model().curnest.platewidth) {
        return 1;
    }
    eng.nearestabove = eng.nearestbelow = y;
    eng.crossingx = x;
    eng.crossingcount = 0;
    int first = 0, last = 0;
    entityrange(k, first, last);
    // Room for two crossings of every entity: the list never fills.
    const std::size_t room = row(std::max(last - first + 1, 0)) * 2 + 1;
    if (eng.crossings.size() < room) eng.crossings.resize(room);
    const nestplacementarrays& a = core.nestarrays;
    const parttablerecord& t = model().parttable;
    const int part = k > 0 ? a.partno[k] : 0;
    // Inner entities are counted only for a part marked with a big hole, and then only when the
    // mode is not -1. Otherwise the part is taken as solid within its outline.
    const bool holes = k > 0 && t.valid(part) && t.bighole[row(part)] != 0;
    const drawingrecord& d = core.DWG1;
    // Arcs with a radius above this are crossed as their chord, by the line branch. On a plate of
    // 3000 by 1500 the limit is 15000.
    const float big = 10 * std::min(model().curnest.platelength, model().curnest.platewidth);
    for (int i = first; i >= 1 && i <= last; ++i) {
        const entityrecord& e = d.entities[i];
        // The plate outline carries no outline mark: all of it counts.
        if (k > 0 && e.outline == 0 && (mode == -1 || !holes)) continue;
        if (e.role != 0) continue;
        const int p = std::abs(e.path);
        if (p >= 1 && p <= d.pathcount && p <= d.paths.capacity() && d.paths[p].pathkind == 4) continue;
        if (k > 0 && (e.processclass == 1 || e.processclass == 3)) continue;
        const bool arc = e.kind == 2 || e.kind == -2;
        const float r = arc ? distanceof(e.x1 - e.xc, e.y1 - e.yc) : 0;
        if (e.kind == 1 || (arc && r > big)) {
            if (std::fabs(e.x2 - e.x1) < core.tolerance) continue;
            if (nestlegalsignof(e.x1 - x) == nestlegalsignof(e.x2 - x)) continue;
            const float cy = std::fabs(e.y2 - e.y1) < core.tolerance ? e.y1 : e.y1 + std::fabs((x - e.x1) / (e.x2 - e.x1)) * (e.y2 - e.y1);
            nestlegaladdcrossing(x, cy, static_cast<int16_t>(i), e.path);
        } else if (arc) {
            // A ray that only touches the circle's side is no crossing, as both roots would be the
            // same point.
            if (e.xc - r > x || e.xc + r < x || std::fabs(x - e.xc) >= r) continue;
            const float h = std::sqrt(std::fabs(r * r - (x - e.xc) * (x - e.xc)));
            for (const float cy : {e.yc + h, e.yc - h})
                if (nestlegalonarcbox(e, x, cy)) nestlegaladdcrossing(x, cy, static_cast<int16_t>(i), e.path);
        }
    }
    // Sorting puts equal heights next to each other, which the merging below relies on.
    sortcrossings();
    const float near = core.endtolerance;
    int kept = eng.crossingcount >= 1 ? 1 : 0;
    // Crossings nearer than endtolerance to the one before are merged and taken off the count of
    // their side. Two lines meeting on the ray at height 7 give two entries, which would turn an
    // odd count even; one remains. Each entry is compared with its sorted predecessor, even a
    // merged one, so a chain of close crossings becomes a single crossing.
    for (int i = 2; i <= eng.crossingcount; ++i) {
        const float before = eng.crossings[row(i - 1)].y;
        if (std::fabs(eng.crossings[row(i)].y - before) < near) {
            if (before >= y) --eng.crossabove;
            else --eng.crossbelow;
            continue;
        }
        eng.crossings[row(++kept)] = eng.crossings[row(i)];
    }
    eng.crossingcount = static_cast<int16_t>(kept);
    const int above = eng.crossabove, below = eng.crossbelow;
    if (k == 0) {
        // One crossing each way is the plain inside case of a plate without notches at this x.
        if ((above == 1 && below == 1) || (above == 0 && below == 0)) return 0;
        // The whole outline lies below the point, so nothing higher in this column can be on the
        // plate. A positive mode sends the trial Y to the plate's width.
        if (above == 0 && below == 2) {
            if (mode > 0) eng.ycd = model().curnest.platewidth;
            return 1;
        }
        // The whole outline lies above the point; a positive mode lifts the trial Y to where the
        // plate begins.
        if (above == 2 && below == 0) {
            if (mode > 0) eng.ycd = eng.nearestabove;
            return 1;
        }
        // With more crossings, both sides must be odd: 3 above and 1 below is inside, 2 and 2 lies
        // in a notch or between two stretches of plate.
        return (above % 2 != 0 && below % 2 != 0) ? 0 : 1;
    }
    // Material needs an edge on both sides of the point.
    if (above == 0 || below == 0) return 0;
    int answer = (above % 2) | (below % 2);
    if (answer != 0 && (above + below) % 2 != 0) answer = 1;
    // Even counts on both sides, none of them zero: the point is in no material but has the part
    // above and below it, as in a hole or a sideways notch.
    if (answer == 0) eng.enclosed = 1;
    if (mode > 0 && answer > 0) {
        // The trial Y jumps past the blocking edge by the part spacing, and only onward in the
        // scan's direction. Scanning up from 10 with the edge at 14 and a spacing of 2, it becomes
        // 16.
        if (eng.upwardscan != 0 && eng.nearestabove > eng.ycd) eng.ycd = eng.nearestabove + model().partspacing;
        else if (eng.upwardscan == 0 && eng.nearestbelow < eng.ycd) eng.ycd = eng.nearestbelow - model().partspacing;
    }
    return static_cast<int16_t>(answer);
}

}  // namespace

// model().curnest.curpart is a placement number, while legalposition uses eng.curpart as a
// cut-list part; the two must not be swapped.
bool pointinnestedpart(int16_t mode) { return pointinplacementat(model().curnest.curpart, mode) != 0; }

void pointinplacement(int16_t mode) { core.answerflag = pointinplacementat(eng.placementreg, mode); }

void findpointinpart() {
    const int k = model().curnest.curpart;
    // With no valid current placement both answerflag and testpoint stay as they were.
    if (core.nestarrays.nplaced == 0 || k < 1 || k > core.nestarrays.nplaced) return;
    const nestplacementarrays& a = core.nestarrays;
    core.answerflag = 0;
    core.testpoint = {a.placex[k], a.placey[k]};
    if (pointinnestedpart(0)) {
        core.answerflag = 1;
        return;
    }
    // When the placement's own origin is not in material, the vertical through it is sampled from
    // the bottom of the box in 30 steps; a box 60 high is sampled every 2.
    const float step = (a.ymax[k] - a.ymin[k]) / 30;
    float y = a.ymin[k], lastinside = y;
    int inside = 0;
    for (int i = 0; i < 30; ++i) {
        y += step;
        core.testpoint = {a.placex[k], y};
        const bool within = pointinnestedpart(0);
        core.answerflag = within ? 1 : 0;
        if (within) {
            lastinside = y;
            // The third inside sample is taken rather than the first, which puts the point some
            // way in from the edge where the run began.
            if (++inside == 3) return;
        } else if (inside > 0) {
            core.testpoint.y = lastinside;
            return;
        }
    }
}

bool pointinplate() {
    const drawingrecord& d = core.DWG1;
    const int n = std::min<int>(eng.plateoutlinecount, d.NLS);
    // No outline to wind round: the point is not shown inside one.
    if (d.NLS == 0 || n < 1) return false;
    core.anglereg = 0;
    double sum = 0;
    for (int i = 1; i <= n; ++i) {
        const entityrecord& e = d.entities[i];
        if (e.kind != 1 && e.kind != 2 && e.kind != -2) continue;
        // The entity is handed to the hook through these registers, and its term is read back from
        // anglereg. The sum is kept in double so that many small terms do not lose accuracy.
        core.entx1 = e.x1, core.enty1 = e.y1, core.entx2 = e.x2, core.enty2 = e.y2, core.entxc = e.xc, core.entyc = e.yc;
        core.ic = e.kind;
        enghooks().windingterm(core.testpoint);
        sum += core.anglereg;
    }
    core.anglereg = static_cast<float>(sum);
    // Inside, the terms add up to a full turn, in either sense depending on how the outline runs;
    // outside they cancel to about 0. The comparison allows one degree.
    return std::fabs(std::fabs(sum) - core.twopi) < core.twopi / 360;
}

// The cheap tests come first: the plate's rectangle, the array window, the irregular outline, then
// each placement whose box holds the point. The part's width and height in DWG1 must match the
// current trial angle, which checktrial sees to through setpartextents. testpoint, placementreg,
// penpos and n1 are overwritten on the way.
bool legalposition() {
    const float x = eng.xcd, y = eng.ycd;
    const float w = core.DWG1.partwidth, h = core.DWG1.partheight;
    const float L = model().curnest.platelength, W = model().curnest.platewidth;
    eng.enclosed = 0;
    auto illegal = [] {
        if (eng.diagnosticstate == 6) {
            const vector2 kept = core.penpos;
            core.penpos = core.testpoint;
            enghooks().mark(12);
            core.penpos = kept;
        }
        return false;
    };
    if (x < 0 || y < 0 || y > W || x > L) return illegal();
    // A box turned a quarter turn comes out a rounding wider than the part: flush with an edge
    // is still on the plate.
    const float e = core.tolerance;
    // (x, y) is taken as the middle of the part's box, so half the width and height are set off to
    // each side.
    if (x + w / 2 > L + e || x - w / 2 < -e || y + h / 2 > W + e || y - h / 2 < -e) return illegal();
    const std::array<float, 4>& aw = eng.arraywindow;
    if (eng.arraymode == 2 && (x - w / 2 < aw[0] || x + w / 2 > aw[2] || y - h / 2 < aw[1] || y + h / 2 > aw[3])) return illegal();
    if (eng.diagnosticstate == 6) {
        const vector2 kept = core.penpos;
        core.penpos = {x, y};
        enghooks().mark(14);
        core.penpos = kept;
    }
    if (model().irregular != 0) {
        core.testpoint = {x, y};
        eng.placementreg = 0;
        // Mode 1 lets a failed test move eng.ycd on for the scan. The locals x and y keep the
        // position that was tried.
        if (pointinplacementat(eng.placementreg, 1) != 0) return illegal();
        if (eng.diagnosticstate == 5) enghooks().messagebox("<debug> legal position");
    }
    const nestplacementarrays& a = core.nestarrays;
    if (a.nplaced == 0) return true;
    eng.lasttested = {x, y};
    const parttablerecord& t = model().parttable;
    const int part = eng.curpart;
    float rx = x, ry = y;
    // For a part with an anchor, the point tested is the anchor offset turned by the nest matrix,
    // which is why setpartangle comes first. With m11 = 0 and m21 = 1, an offset of (3, 0) gives
    // (x, y + 3).
    if (t.valid(part) && t.anchorent[row(part)] != 0) {
        setpartangle();
        const matrix2& m = model().nestmatrix;
        const float dx = t.anchordx[row(part)], dy = t.anchordy[row(part)];
        rx = x + m.m11 * dx + m.m12 * dy;
        ry = y + m.m21 * dx + m.m22 * dy;
    }
    const float tb[4] = {x - w / 2, y - h / 2, x + w / 2, y + h / 2};
    std::vector<int16_t>& order = eng.gridquery;
    order.clear();
    // The grid only narrows the list; the box test in the loop is still made on each placement it
    // returns.
    if (eng.usegrid != 0) {
        gridplacements({x, y, x, y}, order);
    } else {
        for (int k = 1; k <= a.nplaced; ++k) order.push_back(static_cast<int16_t>(k));
    }
    for (const int k : order) {
        if (eng.skipown != 0 && k == model().curnest.curpart) continue;
        if (!(a.xmin[k] <= x && x <= a.xmax[k] && a.ymin[k] <= y && y <= a.ymax[k])) continue;
        core.testpoint = {rx, ry};
        eng.placementreg = static_cast<int16_t>(k);
        const int16_t reference = pointinplacementat(eng.placementreg, -1);
        if (reference == 1) {
            // The point is within the outline. This second test counts the holes too: a nonzero
            // answer is material, while 0 means the point is in a hole, which is legal only if
            // holes may be used and the part fits.
            const int16_t inner = pointinplacementat(eng.placementreg, 1);
            // Set after the point test, because that test clears it.
            eng.enclosed = 1;
            if (inner != 0) return illegal();
            if (eng.nointernal != 0) return illegal();
            if (!holefits(k, x, y, w, h)) return illegal();
            continue;
        }
        bool sampled = false;
        if (t.valid(part)) {
            const int first = t.dwgfirst[row(part)];
            int i = t.dwglast[row(part)];
            // The reference point is clear, but other points of the part may not be. Up to three
            // are sampled, going back from its last entity by ten: entities 41 to 65 give 65, 55
            // and 45. A skipped entity still uses up one of the three tries.
            for (int visited = 0; visited < 3 && i >= first && i >= 1; ++visited, i -= 10) {
                if (i > core.DWG2.NLS) continue;
                const entityrecord& e = core.DWG2.entities[i];
                if (e.kind >= 3) continue;
                sampled = true;
                eng.n1 = static_cast<int16_t>(part);
                // nestpointnoflip works on penpos in place, so the point goes in and comes out
                // there.
                core.penpos = {e.x1, e.y1};
                nestpointnoflip();
                core.testpoint = core.penpos;
                const int16_t answer = pointinplacementat(eng.placementreg, -1);
                if (answer == 1 || (answer == -1 && reference == -1)) return illegal();
            }
        }
        if (!sampled && reference == -1) {
            return illegal();
        }
        // The contour walk is costly, so it is made only when the trial's box lies within the
        // placement's box.
        if (tb[0] >= a.xmin[k] && tb[1] >= a.ymin[k] && tb[2] <= a.xmax[k] && tb[3] <= a.ymax[k] && coversacontour(k, tb)) {
            return illegal();
        }
    }
    return true;
}

// checkinters settles ifit first, and legalposition, which looks for overlaps without crossing
// entities, can only turn it back to 0. The extents must be set before either, as both depend on
// the trial's current angle.
void checktrial() {
    const int16_t keptoverride = eng.plotoverride;
    // The plot override is off for the whole test and put back at the end, so that an override set
    // by the caller does not carry into it.
    eng.plotoverride = 0;
    setpartextents();
    if (checkinters().fits) {
        if (!legalposition()) {
            eng.ifit = 0;
            if (eng.diagnosticstate >= 3 && eng.diagnosticstate <= 6) {
                drawtrialpart(13);
                debugbox(enghooks().text(3, 114, "no intersection but illegal position"));
            }
        }
    }
    if (eng.diagnosticstate == 4) {
        // The highlight is a drawing only: the trial's operand and box stay.
        const int16_t keptoperand = eng.n1;
        const std::array<float, 4> keptbox = eng.trialextents;
        highlightnestedpart();
        eng.n1 = keptoperand;
        eng.trialextents = keptbox;
    }
    eng.plotoverride = keptoverride;
}

// The angle is kept along with X and Y, since a position is only known to fit at the angle it was
// tested with.
void savepartposition() {
    eng.lastgood = {eng.xcd, eng.ycd};
    eng.lastgoodangle = eng.anglenest;
}

void restorepartposition() {
    eng.xcd = eng.lastgood.x;
    eng.ycd = eng.lastgood.y;
    eng.anglenest = eng.lastgoodangle;
}

namespace {

// The trial is drawn in diagnostic states 5 to 7 only; in other states stepping back draws nothing
// here.
void drawtrial(int16_t pen) {
    if (eng.diagnosticstate >= 5 && eng.diagnosticstate <= 7) drawtrialpart(pen);
}

}  // namespace

// The current position must already be a good one, as it is saved untested before the step. From Y
// 12 with ydist 0.5, 11.5 is tried; if it fits it becomes the last good position, otherwise Y
// returns to 12.
void stepbacktrial() {
    savepartposition();
    eng.xcd -= eng.xdist;
    eng.ycd -= eng.ydist;
    drawtrial(11);
    checktrial();
    if (eng.ifit == 1) {
        savepartposition();
        return;
    }
    drawtrial(10);
    // This also undoes any move the failed test made to eng.ycd. ifit still tells of the failed
    // step, not of the position restored.
    restorepartposition();
}

// The pen and the override are put back, but n1 stays on the current part; a caller that needs its
// old operand must keep it.
void drawtrialpart(int16_t pen) {
    const int16_t keptoverride = eng.plotoverride, keptpen = eng.overridepen;
    eng.n1 = eng.curpart;
    eng.plotoverride = 1;
    eng.overridepen = pen;
    enghooks().drawplacement();
    eng.plotoverride = keptoverride, eng.overridepen = keptpen;
}

void pathboxes() {
    const drawingrecord& d = core.DWG1;
    if (d.NLS == 0 || d.pathcount == 0) return;
    // eng.curpart is read as a placement number here, so a caller working on a cut-list part has
    // to lend it the placement first, as holefits does.
    const int k = eng.curpart;
    const nestplacementarrays& a = core.nestarrays;
    if (k < 1 || k > a.nplaced) return;
    for (int p = 1; p <= d.pathcount; ++p) {
        if (d.paths[p].placementtag != -k) continue;
        float box[4];
        emptybox(box);
        bool found = false;
        // Entities carry the path number with either sign, and both belong to the path.
        for (int i = a.firstent[k]; i >= 1 && i <= a.lastent[k] && i <= d.NLS; ++i)
            if (d.entities[i].path == p || d.entities[i].path == -p) {
                widenbox(box, d.entities[i]);
                found = true;
            }
        // A path with no entities in the placement's range keeps the box it had, rather than being
        // given an empty one.
        if (found) std::copy(box, box + 4, core.DWG1.paths[p].pathbox);
    }
}

}  // namespace cnc
