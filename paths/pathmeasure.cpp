// Path measurement. Coordinates are taken relative to the path's start so that the area and
// moment sums of a part far from the origin keep their precision.

#include "paths/pathmeasure.h"

#include <cmath>
#include <cstdlib>

#include "config/controls.h"
#include "config/controltraits.h"
#include "config/setup.h"
#include "core/core.h"
#include "core/extents.h"
#include "core/registers.h"
#include "graphics/gioregisters.h"
#include "nc/processtable.h"
#include "paths/pathchains.h"
#include "paths/pathqueries.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nesting/engine/nestmodel.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {

namespace {

// Measures a path by walking its entities and adding each one's share of the boundary integrals
// for area and moments, its length and its reach to running totals. The totals live in the shared
// path state, so a pass can be driven one entity at a time: step 1 once, step 2 per entity in path
// order, then step 3, which closes the outline and moves the results back to drawing coordinates.
// The path number comes from the entity in NL, and a marking path gets length and box but no area.
measuresums& sums = pth.measuretotals;


void widenbox(double x, double y) {
    core.itembox[0] = std::min(core.itembox[0], static_cast<float>(x));
    core.itembox[1] = std::min(core.itembox[1], static_cast<float>(y));
    core.itembox[2] = std::max(core.itembox[2], static_cast<float>(x));
    core.itembox[3] = std::max(core.itembox[3], static_cast<float>(y));
}

// Counterclockwise travel counts positive in area and my, but mx carries the opposite sign: a unit
// square drawn counterclockwise from 0, 0 sums to area 1, mx -0.5 and my 0.5. The arc terms keep
// the same signs.
void straightterms(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1, dy = y2 - y1;
    sums.area += (x1 * dy - y1 * dx) / 2;
    sums.mx += (x1 + x2) * (x2 * y1 - x1 * y2) / 2 + (x1 * x1 + x1 * x2 + x2 * x2) * dy / 3;
    sums.my += (y1 + y2) * (y2 * x1 - y1 * x2) / 2 + (y1 * y1 + y1 * y2 + y2 * y2) * dx / 3;
}

double pathmeasurefold(double a) {
    a = std::fmod(a, 2 * M_PI);
    // fmod keeps the sign of its argument, so -90 degrees needs a full turn added to become 270.
    if (a < 0) a += 2 * M_PI;
    return a;
}

int pathprocessclass(int path) {
    if (!core.DWG1.paths.valid(path)) return -1;
    const int16_t process = core.DWG1.paths[path].process;
    return processclassof(process);
}

}  // namespace

void measurestep(int16_t step) {
    if (step < 1 || step > 3) return;
    const drawingrecord& d = core.DWG1;
    if (step == 3) {
        // The last point is relative to the start, so its distance from 0, 0 is the closing gap.
        // An open path gets a straight closing edge for area and moments, which adds nothing to
        // its length.
        if (std::hypot(pth.measurepoint.x, pth.measurepoint.y) >= core.endtolerance) {
            pth.joinflag = 0;
            if (pth.markpath == 0) straightterms(pth.measurepoint.x, pth.measurepoint.y, 0, 0);
        } else {
            pth.joinflag = 1;
        }
        const double ox = pth.measureorigin.x, oy = pth.measureorigin.y;
        pth.patharea = static_cast<float>(sums.area);
        // Clockwise paths give -1; an area of zero, as every marking path has, gives 1.
        pth.pathdirection = static_cast<int16_t>(pth.patharea < 0 ? -1 : 1);
        pth.pathcutlength = static_cast<float>(sums.cut);
        pth.pathmarklength = static_cast<float>(sums.mark);
        // Back to drawing coordinates: x over the area gains the origin times the area.
        pth.momentx = static_cast<float>(sums.mx - ox * sums.area);
        // The unit square started at 10, 20 ends with momentx -10.5 and momenty 20.5; the negated
        // x sum is why the origin's share is subtracted there and added here.
        pth.momenty = static_cast<float>(sums.my + oy * sums.area);
        pth.workpoint = {static_cast<float>(pth.workpoint.x + ox), static_cast<float>(pth.workpoint.y + oy)};
        core.itembox[0] = static_cast<float>(core.itembox[0] + ox);
        core.itembox[1] = static_cast<float>(core.itembox[1] + oy);
        core.itembox[2] = static_cast<float>(core.itembox[2] + ox);
        core.itembox[3] = static_cast<float>(core.itembox[3] + oy);
        return;
    }
    // This guards step 1 as well: without a usable entity in NL the totals of the previous path
    // stay in place.
    if (!entityinuse(core.NL)) return;
    const entityrecord& e = d.entities[core.NL];
    // markpath and the point and text counts are left alone here, so whoever drives the steps sets
    // them beforehand, as measurepath does.
    if (step == 1) {
        pth.measureorigin = {core.entx1, core.enty1};
        pth.measurepoint = {0, 0};
        pth.workpoint = {0, 0};
        sums = measuresums{};
        pth.patharea = pth.pathcutlength = 0;
        core.itembox[0] = core.itembox[1] = core.itembox[2] = core.itembox[3] = 0;
        pth.momentx = pth.momenty = 0;
        return;
    }
    const double ox = pth.measureorigin.x, oy = pth.measureorigin.y;
    const double x1 = e.x1 - ox, y1 = e.y1 - oy, x2 = e.x2 - ox, y2 = e.y2 - oy;
    // An entity that is skipped or is a point leaves the pass standing at its start, and step 3
    // measures the gap from there.
    pth.measurepoint = {static_cast<float>(x1), static_cast<float>(y1)};
    const int path = std::abs(e.path);
    // An edge shared by two parts of a common-cut nest was cut with the lower path: while the
    // program is plotted it counts there only.
    if (core.nestmode != 0 && model().commoncut != 0 && gfx.ncplotstate != 0 && entityinuse(e.commonpartner) &&
        std::abs(d.entities[e.commonpartner].path) < path)
        return;
    // A point has no length or area, and it returns before the drill count below, so it is counted
    // once.
    if (e.kind == 0) {
        if (e.processclass == 6)
            ++pth.pathtextcount;
        else
            ++pth.pathpointcount;
        widenbox(x1, y1);
        return;
    }
    const bool arc = e.kind == 2 || e.kind == -2;
    if (e.kind != 1 && !arc) return;
    const bool plate = e.layer == "PLATE";
    if (!arc) {
        if (pth.markpath == 0) straightterms(x1, y1, x2, y2);
        const double length = std::hypot(x2 - x1, y2 - y1);
        // Edges on the PLATE layer shape the area and the box but are not counted as cut or
        // marked.
        if (!plate) (pth.markpath != 0 ? sums.mark : sums.cut) += length;
        widenbox(x1, y1);
        widenbox(x2, y2);
    } else {
        const double cx = e.xc - ox, cy = e.yc - oy;
        const double r = std::hypot(x1 - cx, y1 - cy);
        const int dir = e.kind > 0 ? 1 : -1;
        const double a1 = pathmeasurefold(std::atan2(y1 - cy, x1 - cx));
        double a2 = pathmeasurefold(std::atan2(y2 - cy, x2 - cx));
        // Coinciding ends would otherwise give a sweep of zero, so an arc with ends nearer than
        // widetolerance is measured as a full circle.
        const bool full = std::hypot(x2 - x1, y2 - y1) < core.widetolerance;
        if (full) {
            a2 = a1 + dir * 2 * M_PI;
        } else if (dir > 0) {
            // The sweep must have the sign of the travel: counterclockwise from 350 to 10 degrees
            // the end becomes 370, sweep 20; clockwise from 10 to 350 it becomes -10, sweep -20.
            if (a2 <= a1) a2 += 2 * M_PI;
        } else if (a2 >= a1) {
            a2 -= 2 * M_PI;
        }
        const double sweep = a2 - a1;
        const double s1 = std::sin(a1), c1 = std::cos(a1), s2 = std::sin(a2), c2 = std::cos(a2);
        if (pth.markpath == 0) {
            sums.area += (sweep * r * r + r * (cx * (s2 - s1) - cy * (c2 - c1))) / 2;
            sums.mx += r * (cx * cy * (c2 - c1) - cx * r / 2 * (sweep - (s2 * c2 - s1 * c1)) - cy * r / 2 * (s2 * s2 - s1 * s1) -
                            r * r / 3 * (s2 * s2 * s2 - s1 * s1 * s1));
            sums.my += r * (cx * cy * (s2 - s1) + cy * r / 2 * (sweep + (s2 * c2 - s1 * c1)) + cx * r / 2 * (s2 * s2 - s1 * s1) -
                            r * r / 3 * (c2 * c2 * c2 - c1 * c1 * c1));
        }
        if (!plate) (pth.markpath != 0 ? sums.mark : sums.cut) += r * std::fabs(sweep);
        if (full) {
            widenbox(cx - r, cy);
            widenbox(cx + r, cy);
            widenbox(cx, cy - r);
            widenbox(cx, cy + r);
        } else {
            const double lo = std::min(a1, a2) - core.tolerance, hi = std::max(a1, a2) + core.tolerance;
            for (int k = -4; k <= 4; ++k) {
                const double q = k * M_PI / 2;
                if (q > lo && q < hi) widenbox(cx + r * std::cos(q), cy + r * std::sin(q));
            }
            widenbox(x1, y1);
            widenbox(x2, y2);
        }
    }
    // The layer controls count drill centres of their drill process as points.
    const int cls = pathprocessclass(path);
    // An arc counts when either control trait holds, a line only with countsdrillpoints.
    if (cls == 8 && ((arc && countsarcdrillpoints(settings.currentcontrol)) || countsdrillpoints(settings.currentcontrol))) ++pth.pathpointcount;
    // The pass goes on from the entity's end.
    pth.measurepoint = {static_cast<float>(x2), static_cast<float>(y2)};
}

void measurepath() {
    pth.patharea = pth.pathcutlength = pth.pathmarklength = 0;
    pth.pathpointcount = pth.pathtextcount = 0;
    pth.markpath = 0;
    sums = measuresums{};
    // With no usable entity the lengths, area and counts are zero, but direction, box, moments and
    // joinflag still belong to the path measured before.
    if (!entityinuse(core.NL)) return;
    const drawingrecord& d = core.DWG1;
    const int path = std::abs(d.entities[core.NL].path);
    if (pathprocessclass(path) == 1) {
        // Marking strokes need not be linked: every entity of the path is measured.
        pth.markpath = 1;
        int16_t last = 0;
        for (int i = 1; i <= d.NLS; ++i) {
            if (std::abs(d.entities[i].path) != path) continue;
            core.NL = static_cast<int16_t>(i);
            // The origin is the path's first member in entity order, not the entity NL came in
            // with.
            if (last == 0) {
                core.entx1 = d.entities[i].x1;
                core.enty1 = d.entities[i].y1;
                measurestep(1);
            }
            measurestep(2);
            last = core.NL;
        }
        core.NL = last;
        measurestep(3);
        return;
    }
    const int16_t first = core.NL;
    core.entx1 = d.entities[first].x1;
    core.enty1 = d.entities[first].y1;
    measurestep(1);
    int16_t e = first, last = first;
    // The walk follows next links onward from NL, so the caller puts the path's first entity
    // there. A closed ring stops back at first, and the step limit ends a chain whose links loop
    // elsewhere.
    for (int steps = 0; steps < d.NLS && entityinuse(e); ++steps) {
        core.NL = e;
        measurestep(2);
        last = e;
        const int16_t next = d.entities[e].next;
        if (next == 0 || next == e || next == first) break;
        e = next;
    }
    core.NL = last;
    measurestep(3);
}

}  // namespace cnc
