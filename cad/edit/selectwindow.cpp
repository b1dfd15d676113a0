// The window selection of the editing commands: every entity of the wanted kinds inside (or
// outside) the pick window is flagged, optionally only on one layer. Nothing is asked and no
// geometry changes.
#include "cad/edit/selectwindow.h"

#include <cmath>

#include "cad/cadstate.h"
#include "cad/shell/trim.h"
#include "core/angles.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/neighbourroutines.h"
#include "core/numbers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"

namespace cnc {

namespace {

// The window holds low x, low y, high x and high y in that order. The comparisons are strict: with
// a window from 0 to 10, a point at x = 10 is not inside, so an outside selection accepts it.
bool strictlyinside(float x, float y) {
    const float* w = cad.pickwindow;
    return x > w[0] && x < w[2] && y > w[1] && y < w[3];
}

// The point test, inverted for an outside selection.
bool passes(float x, float y) {
    const bool in = strictlyinside(x, y);
    return cad.pickoutside != 0 ? !in : in;
}

bool invert(bool in) { return cad.pickoutside != 0 ? !in : in; }

// The window edge crossings of the current arc: a crossing on the swept part means the arc
// leaves the window between its ends.
bool crossesedge(float r) {
    const float* w = cad.pickwindow;
    // pointonarc takes its point from core.penpos, so each candidate is put there and the earlier
    // value comes back after the last edge.
    const vector2 keep = core.penpos;
    bool crossed = false;
    auto tryat = [&](float x, float y, bool inrange) {
        if (crossed || !inrange) return;
        core.penpos = {x, y};
        pointonarc();
        crossed = core.answerflag != 0;
    };
    // Edges 0 and 1 are the vertical ones at w[0] and w[2], edges 2 and 3 the horizontal ones at
    // w[1] and w[3]. Each is cut with the full circle: with centre (0, 0), r = 5 and an edge at x
    // = 3, q is 25 - 9 = 16 and the crossings are at y = 4 and y = -4. A negative q means the
    // circle does not reach the edge.
    for (int edge = 0; edge < 4 && !crossed; ++edge) {
        const bool vertical = edge < 2;
        const float at = w[edge < 2 ? edge * 2 : (edge - 2) * 2 + 1];
        const float off = at - (vertical ? core.entxc : core.entyc);
        const float q = r * r - off * off;
        if (q < 0) continue;
        const float d = std::sqrt(q);
        if (vertical) {
            for (float y : {core.entyc + d, core.entyc - d}) tryat(at, y, y > w[1] && y < w[3]);
        } else {
            for (float x : {core.entxc + d, core.entxc - d}) tryat(x, at, x > w[0] && x < w[2]);
        }
    }
    core.penpos = keep;
    return crossed;
}

bool arcfound() {
    const float* w = cad.pickwindow;
    float r = 0;
    calcdist(core.entx1 - core.entxc, core.enty1 - core.entyc, r);
    const float cx = core.entxc, cy = core.entyc;
    // The box around the full circle clears the window on one side, so no part of the arc can be
    // inside; an inside selection gets false, an outside one true.
    if (cx + r < w[0] || cx - r > w[2] || cy + r < w[1] || cy - r > w[3]) return invert(false);
    float chord = 0;
    calcdist(core.entx2 - core.entx1, core.enty2 - core.enty1, chord);
    // Ends closer than the tolerance stand for a full circle, which has no sweep to test; it is
    // inside when its extents lie strictly within all four edges.
    if (chord < core.tolerance) return invert(cx - r > w[0] && cx + r < w[2] && cy - r > w[1] && cy + r < w[3]);
    // Both ends on the wanted side are not enough: an arc may bulge across an edge and come back,
    // so the crossings decide last.
    if (!passes(core.entx1, core.enty1) || !passes(core.entx2, core.enty2)) return false;
    return !crossesedge(r);
}

void highlightat(float x, float y) {
    core.penpos = {x, y};
    highlightwork();
}

}  // namespace

// Measures the angles of the point and of the arc's end from its start, about the centre, and
// compares them; the sign of core.ic picks the comparison. Kinds other than 2 and -2 answer 0.
// anglereg and vectorreg are overwritten, so selectwindow saves them.
void pointonarc() {
    core.answerflag = 0;
    if (core.ic == 0 || std::abs(core.ic) != 2) return;
    auto angleof = [](float x, float y) {
        core.vectorreg = {x - core.entxc, y - core.entyc};
        calcangle(1);
        return core.anglereg;
    };
    const float ap = angleof(core.penpos.x, core.penpos.y);
    const float as = angleof(core.entx1, core.enty1);
    const float ae = angleof(core.entx2, core.enty2);
    core.anglereg = ae - as;
    calcangle(5);
    const float sweep = core.anglereg;
    core.anglereg = ap - as;
    calcangle(5);
    const float rel = core.anglereg;
    core.answerflag = (core.ic > 0 ? rel < sweep : rel > sweep) ? 1 : 0;
}

void selectwindow() {
    drawingrecord& d = core.DWG1;
    for (int i = 1; i <= d.NLS && d.entities.valid(i); ++i) d.entities[i].workmark = 0;
    const int16_t keptkind = core.ic;
    const vector2 keptpen = core.penpos;
    const float keptangle = core.anglereg;
    const vector2 keptvector = core.vectorreg;
    if (std::fabs(core.viewscale) < core.tolerance) {
        core.qntext = msg(16, 15, "No scale yet");
        qn(7);
    } else {
        core.cancelflag = 0;
        // The default of 7 is 1 for lines, 2 for arcs and 4 for points; kind 3 has its own bit, 8,
        // and is found only when that is asked for.
        if (core.pickfilter == 0) core.pickfilter = 7;
        cad.pickcount = 0;
        core.snapfeature = 0;
        const int16_t count = d.NLS;
        for (int16_t n = 1; n <= count && d.entities.valid(n); ++n) {
            if (d.entities[n].erasemark != 0) continue;
            const int16_t k = d.entities[n].kind;
            if (std::abs(k) > 3) {
                core.qntext = msg(16, 16, "Illegal ic at 10855,ic=") + strsingle(k) + msg(16, 17, "at point ") +
                              strsingle(n);
                qn(7);
                break;
            }
            core.indexreg = n;
            getentity();
            const int16_t mask = core.pickfilter;
            bool found = false;
            switch (k) {
                case 0:
                    found = (mask & 4) != 0 && passes(core.entx1, core.enty1);
                    if (found) highlightat(core.entx1, core.enty1);
                    break;
                case 3:
                    found = (mask & 8) != 0 && passes(core.entx1, core.enty1);
                    if (found) highlightat(core.entx1, core.enty1);
                    break;
                case 1:
                    found = (mask & 1) != 0 && passes(core.entx1, core.enty1) && passes(core.entx2, core.enty2);
                    break;
                case 2:
                case -2:
                    // pointonarc reads the direction from core.ic, so the entity's kind has to be
                    // there before arcfound runs.
                    core.ic = k;
                    found = (mask & 2) != 0 && arcfound();
                    break;
                default:  // an infinite line has no ends to test
                    break;
            }
            entityrecord& e = d.entities[n];
            if (!found) {
                e.workmark = 0;
                continue;
            }
            if (cad.picklayeron != 0 && e.layer != cad.picklayer) continue;
            if (core.pickselect != 0) {
                e.erasemark = 1;
            } else {
                e.workmark = 1;
                ++cad.pickcount;
            }
        }
    }
    clearlastkey();
    core.cancelflag = core.statusflag = 0;
    core.pickfilter = 0;
    // The arc tests and highlightat write to these registers, so the values from before the scan
    // go back whichever way it ended.
    core.penpos = keptpen;
    core.ic = keptkind;
    core.anglereg = keptangle;
    core.vectorreg = keptvector;
}

bool selectbox(int16_t mask) {
    core.pickfilter = mask;
    getbox();
    if (core.cancelflag != 0) return false;
    // Set again after getbox so that the scan uses the caller's mask whatever the register holds
    // by then; selectwindow turns a mask of 0 into 7.
    core.pickfilter = mask;
    core.pickselect = 0;
    selectwindow();
    return true;
}

}  // namespace cnc
