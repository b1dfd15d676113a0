// Dimensions of the drawing: drawn through the motion plotter, and driven, so that a new value
// of a dimension's parameter stretches or moves the geometry it measures.
#include <cmath>

#include "cad/shell/construct.h"
#include "cad/shell/constructgeometry.h"
#include "config/feeds.h"
#include "config/setup.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "graphics/plotent.h"
#include "core/registers.h"
#include "graphics/view.h"
#include "graphics/gioroutines.h"
#include "graphics/gioregisters.h"
#include "graphics/plotfile.h"
#include "nctools/nctoolsregisters.h"
#include "nctools/nctoolsroutines.h"
#include "ui/qn.h"
#include "cad/cadstate.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nctools/nctoolsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

bool dimensionsisarc(int16_t kind) { return kind == 2 || kind == -2; }

void replotunlessquiet() {
    if (core.noplot == 0) plotfile();
}

// Whether the angle a lies on the current arc (its angles loaded by calcentityends).
bool withinsweep(double a) {
    // Tests the angle on a counterclockwise sweep, so a clockwise arc swaps its ends first. An arc
    // from 350 to 30 degrees is read as 350 to 390: 0 becomes 360 and is on it, 180 becomes 540
    // and is not.
    double s = core.startangle, e = core.endangle;
    if (core.ic < 0) std::swap(s, e);
    if (e < s) e += 2 * M_PI;
    if (a < s) a += 2 * M_PI;
    return a >= s - core.tolerance && a <= e + core.tolerance;
}

// Both points of dimension dimindex; false when either names no entity.
bool dimensionends(gvec& p1, gvec& p2) {
    // dimpoint returns both ends in vectorreg, so the first must be copied out before the second
    // call.
    int16_t end = 0;
    dimpoint(end);
    if (core.statusflag != 0) return false;
    p1 = tovec(core.vectorreg);
    end = 1;
    dimpoint(end);
    if (core.statusflag != 0) return false;
    p2 = tovec(core.vectorreg);
    return true;
}

void offer(vector2 p, int16_t code) {
    core.penpos = p;
    uis.choicereg = code;
    addtouch();
}

}  // namespace

// Turns pointcode into coordinates in vectorreg for the entity that getentity has just loaded. For
// anything but an arc, every code other than 0 gives the end point.
void dimcoord() {
    if (cad.pointcode == 0) {
        core.vectorreg = {core.entx1, core.enty1};
        return;
    }
    if (!dimensionsisarc(core.ic) || cad.pointcode < 2) {
        core.vectorreg = {core.entx2, core.enty2};
        return;
    }
    // Centre and radius are read only after this call; the start and end points above do without
    // it.
    getentitychecked();
    if (cad.pointcode == 2) {
        core.vectorreg = {core.entxc, core.entyc};
        return;
    }
    // Codes 3 to 6 stand for 0, 90, 180 and 270 degrees. On a circle of radius 10 about 50,20,
    // code 4 gives 50,30.
    const float a = static_cast<float>(cad.pointcode - 3) * core.halfpi;
    core.vectorreg = {core.entxc + core.radius * std::cos(a), core.entyc + core.radius * std::sin(a)};
}

// end 0 takes the first point of dimension dimindex, any other value the second. A dimension or
// entity number out of range sets statusflag to 1 and leaves vectorreg untouched. Otherwise
// indexreg, dimparam and pointcode are overwritten too, so callers must save what they need of
// them.
void dimpoint(int16_t& end) {
    core.statusflag = 0;
    if (cad.dimindex < 1 || cad.dimindex > core.DWG1.dimcount) {
        core.statusflag = 1;
        return;
    }
    const dimensionrecord& r = core.DWG1.dimensions[cad.dimindex];
    const int16_t n = end != 0 ? r.entity2 : r.entity1;
    core.indexreg = n;
    if (n < 1 || n > core.DWG1.NLS) {
        core.statusflag = 1;
        return;
    }
    cad.dimparam = r.parameter;
    getentity();
    cad.pointcode = end != 0 ? r.point2 : r.point1;
    dimcoord();
}

void plotdimension() {
    if (cad.dimindex <= core.DWG1.dimcount) {
        const int16_t keptoption = nctools.autodimoption;
        // The option is 0 while the pen travels to the first point and 1 only for the move that
        // draws the dimension; the caller's value returns at the end.
        nctools.autodimoption = 0;
        int16_t end = 0;
        dimpoint(end);
        const vector2 p1 = core.vectorreg;
        core.realreg = p1.x;
        uis.realreg2 = p1.y;
        bool drawn = core.statusflag == 0;
        vector2 p2;
        if (drawn) {
            end = 1;
            dimpoint(end);
            p2 = core.vectorreg;
            drawn = core.statusflag == 0;
        }
        if (drawn) {
            const int16_t keptpen = gfx.pennumber;
            core.LT = 5;
            core.penpos = p1;
            plotncmove();
            core.preg = {p2.x - p1.x, p2.y - p1.y};
            // Two points that coincide give no direction to draw along, so nothing is drawn.
            if (distanceof(core.preg.x, core.preg.y) >= core.tolerance) {
                const dimensionrecord& r = core.DWG1.dimensions[cad.dimindex];
                if (cad.dimparam != 0) {
                    core.enttext = r.dimtext;
                    // Dimensions driven by the selected parameter get pen colour entry 12, other
                    // driven ones entry 10. Those with parameter 0 keep the current pen.
                    gfx.pennumber = settings.pencolours[r.parameter == cad.selectedparam ? 12 : 10];
                }
                nctools.autodimoption = 1;
                core.LT = 7;
                cad.offsetreg = r.dimoffset;
                core.penpos = p1;
                plotncmove();
                gfx.pennumber = keptpen;
                gio(17);
            }
        }
        nctools.autodimoption = keptoption;
    }
    // A dimension whose entity number is out of range is skipped without a message, and clearing
    // the flag keeps it from affecting the ones after it.
    core.statusflag = 0;
    cad.dimparam = 0;
}

void plotdimensions() {
    // The loop counter is the register plotdimension and dimpoint read, so nothing called from
    // here may change it. It ends one past the last dimension.
    for (cad.dimindex = 1; cad.dimindex <= core.DWG1.dimcount; ++cad.dimindex) plotdimension();
}

void addtouch() {
    // Compares penpos with the point in pairpick1 and records loopindex with the code in
    // choicereg, so all four must be set before the call.
    if (distanceof(core.penpos.x - core.pairpick1.x, core.penpos.y - core.pairpick1.y) >= core.endtolerance) return;
    // Every touching point is held: a dimension that moved only some of them would tear the drawing.
    if (cad.touchcount >= cad.touchcap) cad.touchcap = static_cast<int16_t>(std::min(2 * static_cast<int>(cad.touchcap), 32000));
    // The limit doubles from 100 up to 32000, which still fits the 16-bit count; further points
    // are dropped.
    if (cad.touchcount >= cad.touchcap) return;
    ++cad.touchcount;
    // Rows are numbered from 1 and row 0 stays unused, hence one element more than the count.
    if (static_cast<int>(cad.touchlist.size()) <= cad.touchcount) cad.touchlist.resize(static_cast<size_t>(cad.touchcount) + 1);
    cad.touchlist[static_cast<size_t>(cad.touchcount)] = {cfg.loopindex, uis.choicereg};
}

void findtouchpoints() {
    // Lists every entity point lying at pairpick1, starting from an empty list. An entity gets one
    // row for each of its points that touches.
    cad.touchcount = 0;
    cad.touchcap = 100;
    cad.touchlist.assign(static_cast<size_t>(cad.touchcap) + 1, touchrow{});
    for (int16_t i = 1; i <= core.DWG1.NLS; ++i) {
        cfg.loopindex = i;
        core.indexreg = i;
        getentity();
        const int16_t kind = core.DWG1.entities[i].kind;
        if (kind == 0 || kind == 3) {
            offer({core.entx1, core.enty1}, 0);
        } else if (kind == 1) {
            offer({core.entx1, core.enty1}, 0);
            offer({core.entx2, core.enty2}, 1);
        } else if (dimensionsisarc(kind)) {
            getentitychecked();
            offer({core.entx1, core.enty1}, 0);
            offer({core.entx2, core.enty2}, 1);
            offer({core.entxc, core.entyc}, 2);
            for (int k = 1; k <= 4; ++k) {
                const double a = (k - 1) * M_PI / 2;
                // A quadrant point counts only where the arc really passes through it; a full
                // circle has all four. k + 2 gives the same codes 3 to 6 that dimcoord reads.
                if (core.fullcircle == 0 && !withinsweep(a)) continue;
                offer({core.entxc + core.radius * static_cast<float>(std::cos(a)), core.entyc + core.radius * static_cast<float>(std::sin(a))},
                      static_cast<int16_t>(k + 2));
            }
        }
    }
}

void applydimension() {
    // Takes the parameter from dimparam and its new value from realreg. Both are copied first
    // because dimpoint overwrites dimparam. The first dimension carrying the parameter is the one
    // that drives the geometry.
    const int16_t p = cad.dimparam;
    const double v = core.realreg;
    if (p < 1 || p > core.DWG1.dimcount) return;
    int16_t found = 0;
    for (int16_t k = 1; k <= core.DWG1.dimcount; ++k) {
        if (core.DWG1.dimensions[k].parameter == p) {
            found = k;
            break;
        }
    }
    if (found == 0) return;
    cad.dimindex = found;
    const int16_t e1 = core.DWG1.dimensions[found].entity1, e2 = core.DWG1.dimensions[found].entity2;
    if (!entityinuse(e1) || !entityinuse(e2)) return;
    entityrecord& t = core.DWG1.entities[e2];

    // When the dimension measures a single entity, or ends on a point, only that entity changes
    // and whatever touches it stays where it is.
    if (e1 == e2 || t.kind == 0) {
        if (t.kind == 0) {
            gvec p1, p2;
            if (!dimensionends(p1, p2)) return;
            const double a = angleof(p2 - p1);
            // The point goes from the first dimension point, whichever point of e1 that is.
            const gvec q = p1 + polar(v, a);
            t.x1 = static_cast<float>(q.x);
            t.y1 = static_cast<float>(q.y);
        } else if (t.kind == 1) {
            // The start stays fixed and the end moves along the line's present direction until the
            // length is v.
            const double a = std::atan2(t.y2 - t.y1, t.x2 - t.x1);
            t.x2 = t.x1 + static_cast<float>(v * std::cos(a));
            t.y2 = t.y1 + static_cast<float>(v * std::sin(a));
        } else if (dimensionsisarc(t.kind)) {
            // Here v is the new radius. Centre and angles are loaded before the ends are
            // rewritten, so the arc keeps both and only its size changes.
            core.indexreg = e2;
            getentitychecked();
            t.x1 = core.entxc + static_cast<float>(v * std::cos(core.startangle));
            t.y1 = core.entyc + static_cast<float>(v * std::sin(core.startangle));
            t.x2 = core.entxc + static_cast<float>(v * std::cos(core.endangle));
            t.y2 = core.entyc + static_cast<float>(v * std::sin(core.endangle));
        } else {
            return;
        }
        t.geomvalid = 0;
        replotunlessquiet();
        return;
    }

    gvec p1, p2;
    if (!dimensionends(p1, p2)) return;
    // The shift is the change in length along the direction from p1 to p2. From 0,0 to 30,40 the
    // length is 50; a new value of 60 moves the second point by 6,8.
    const double l = length(p2 - p1), a = angleof(p2 - p1);
    // This is the point addtouch compares with, so it must be set before the search. The search
    // finishes before anything moves, otherwise moved points would no longer match.
    core.pairpick1 = tofloat(p2);
    findtouchpoints();
    const float dx = static_cast<float>((v - l) * std::cos(a)), dy = static_cast<float>((v - l) * std::sin(a));
    if (cad.touchcount == 0) return;
    // An arc touching by its centre and a quadrant point is listed twice but moves once.
    std::vector<char> arcmoved(static_cast<size_t>(core.DWG1.NLS) + 1, 0);
    for (int16_t r = 1; r <= cad.touchcount; ++r) {
        const touchrow row = cad.touchlist[static_cast<size_t>(r)];
        if (!entityinuse(row.entity)) continue;
        entityrecord& e = core.DWG1.entities[row.entity];
        if (e.kind == 0 || e.kind == 3) {
            e.x1 += dx;
            e.y1 += dy;
        } else if (e.kind == 1) {
            // Only the touching end moves, so the line stretches or turns about its other end. A
            // line with both ends listed has two rows and moves as a whole.
            if (row.code == 0) {
                e.x1 += dx;
                e.y1 += dy;
            } else {
                e.x2 += dx;
                e.y2 += dy;
            }
        } else if (dimensionsisarc(e.kind)) {
            // Arcs move whole, with unchanged radius, and only through a centre or quadrant row;
            // rows for their start or end are passed over.
            if (row.code < 2 || arcmoved[static_cast<size_t>(row.entity)] != 0) continue;
            arcmoved[static_cast<size_t>(row.entity)] = 1;
            e.x1 += dx;
            e.y1 += dy;
            e.x2 += dx;
            e.y2 += dy;
            e.xc += dx;
            e.yc += dy;
        } else {
            continue;
        }
        e.geomvalid = 0;
    }
    replotunlessquiet();
}

}  // namespace cnc
