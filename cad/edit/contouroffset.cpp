// Offset Contour of the Constructs menu: a copy of a traced contour at a distance to one side,
// the source kept or erased.
#include <cmath>

#include "cad/edit/blocks.h"
#include "cad/cadroutines.h"
#include "cad/cadstate.h"
#include "cad/shell/constructions.h"
#include "config/settings.h"
#include "core/angles.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/pointinput.h"
#include "graphics/graphicsstate.h"
#include "graphics/plotent.h"
#include "graphics/plotfile.h"
#include "paths/pathchains.h"
#include "paths/pathjoints.h"
#include "paths/pathsstate.h"
#include "paths/pipeline.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/uistate.h"

namespace cnc {

void offsetcontour();
void eraseoriginalcontour();
void replotcontour();

namespace {

// The chain from the contour's first entity, bounded by the table.
template <class F> void alongcontour(F f) {
    // Stops at a missing neighbour, on return to the first entity, or after as many steps as the
    // table could need. The link is read after f has run, so f must leave next intact.
    const drawingrecord& d = core.DWG1;
    int16_t n = cad.contourfirst;
    for (int steps = 0; steps <= d.NLS && n >= 1 && n <= d.NLS; ++steps) {
        f(n);
        n = d.entities[n].next;
        if (n == cad.contourfirst) break;
    }
}

}  // namespace

// Leaves its answer in offsetdistance and offsetside, where side 0 means none was chosen. The side
// is judged against the contour's first entity alone, wherever on the contour the user points.
void offsetcontour() {
    pth.offsetside = 0;
    for (;;) {
        core.realreg = pth.offsetdistance;
        core.qntext = msg(26, 82, "Offset Distance");
        qn(11);
        if (core.cancelflag != 0) return;
        pth.offsetdistance = static_cast<float>(core.realreg);
        // The size is tested without its sign, so a negative distance is accepted; one too close
        // to zero is asked for again.
        if (std::fabs(pth.offsetdistance) >= 100 * core.tolerance) break;
        core.qntext = msg(26, 83, "Zero distance");
        qn(5);
        core.errorflag = 1;
    }
    vector2 s;
    uis.strreg2.clear();
    core.qntext = msg(26, 84, "Indicate side");
    qn(5);
    uis.strreg2 = msg(26, 84, "Indicate side");
    core.errorflag = 1;
    gpoint(2);
    if (core.cancelflag != 0) return;
    s = core.penpos;
    const entityrecord& e = core.DWG1.entities[cad.contourfirst];
    core.indexreg = cad.contourfirst;
    getentity();
    if (e.kind == 1) {
        core.vectorreg = {e.x2 - e.x1, e.y2 - e.y1};
        calcangle(1);
        // Turning by minus the line's angle lays the line along the x axis, so the sign of y tells
        // the side. For a line from (0,0) to (0,10) and a point at (-3,5), the turned point is
        // (5,3) and the side is -1.
        core.anglereg = -core.anglereg;
        setrotation2();
        core.vectorreg = {s.x - e.x1, s.y - e.y1};
        applymatrix2();
        pth.offsetside = core.vectorreg.y > 0 ? int16_t{-1} : int16_t{1};
    } else if (e.kind == 2 || e.kind == -2) {
        const float r = std::hypot(e.x1 - e.xc, e.y1 - e.yc);
        const float dc = std::hypot(s.x - e.xc, s.y - e.yc);
        const int16_t sign = e.kind > 0 ? 1 : -1;
        // For kind 2 with radius 5, a point 8 from the centre gives 1 and a point 3 from it gives
        // -1. Kind -2 reverses both, and a point exactly on the arc counts as outside.
        pth.offsetside = dc >= r ? sign : static_cast<int16_t>(-sign);
    } else {
        core.qntext = msg(26, 85, "Illegal entity");
        qn(7);
        // Makes the calling command stop, as no side can be told for other kinds.
        core.cancelflag = 1;
    }
}

void eraseoriginalcontour() {
    drawingrecord& d = core.DWG1;
    // The path number is read before the erase, while contourfirst still points at the contour.
    // Erasing path 5 of 5 lowers the count to 4; erasing path 3 of 5 leaves it, because the higher
    // numbers are still in use.
    const int16_t path = cad.contourfirst >= 1 && cad.contourfirst <= d.NLS ? static_cast<int16_t>(std::abs(d.entities[cad.contourfirst].path)) : int16_t{0};
    clearerasemarks();
    alongcontour([&](int16_t n) { d.entities[n].erasemark = 1; });
    core.quieterase = 1;
    erasemarked();
    // Only a last path that was this contour's goes with it.
    if (d.pathcount > 0 && path != 0 && path == d.pathcount) --d.pathcount;
}

void replotcontour() {
    alongcontour([](int16_t n) {
        core.NL = n;
        plotent2();
    });
}

// Traces a contour, asks for distance and side, builds the copy and lets the user judge it. Only
// an empty contour leads to another round; otherwise one offset ends the command.
void kerfoffset() {
    drawingrecord& d = core.DWG1;
    for (int guard = 0; guard < 100000; ++guard) {
        getcontour();
        if (core.cancelflag != 0 || cad.contourfirst == 0) break;
        setcurrentpen(settings.pencolours[12]);
        setpencolour();
        core.NL = cad.contourfirst;
        plotent2();
        if (cad.contourcount < 1) {
            core.qntext = msg(26, 87, "No items in contour");
            qn(7);
            if (core.cancelflag != 0) break;
            continue;
        }
        offsetcontour();
        if (core.cancelflag != 0) break;
        if (pth.offsetside == 0) {
            core.qntext = msg(26, 90, "No kerf");
            qn(7);
            break;
        }
        // Marks where the copy begins, so that a refused one can be taken off the end of the
        // table.
        const int16_t before = d.NLS;
        pth.walkedcount = cad.contourcount;
        pth.entitya = cad.contourfirst;
        // The traced chain's ends tell the builder whether the contour closes.
        pth.sectionfirst = cad.contourfirst;
        // A contour without a recorded last entity is treated as starting and ending at the same
        // one.
        pth.sectionlast = cad.contourlast > 0 ? cad.contourlast : cad.contourfirst;
        // Cleared so that a failure seen after buildcontour is really its own.
        core.statusflag = 0;
        buildcontour();
        if (core.statusflag != 0) break;
        plotfile();
        showsatisfactory();
        if (core.answerflag != 0 && core.cancelflag == 0) {
            core.qntext = msg(26, 91, "Erase original");
            uis.defaultanswer = 0;
            qn(8);
            if (core.answerflag != 0 && core.cancelflag == 0) eraseoriginalcontour();
            else replotcontour();
            core.cancelflag = 0;
        } else {
            const int16_t keptmode = gfx.highlightmode;
            gfx.highlightmode = 1;
            // The refused copy is drawn once more in this mode while its entries still count, and
            // only then is the table cut back. With 40 entities before and 4 in the contour, these
            // are 41 to 44.
            for (int n = before + 1; n <= d.NLS && n <= before + cad.contourcount; ++n) {
                core.NL = static_cast<int16_t>(n);
                plotent2();
            }
            gfx.highlightmode = keptmode;
            d.NLS = before;
        }
        plotfile();
        break;
    }
    // Reached on every way out of the loop, so marks and flags never carry over into the next
    // command.
    clearmarks();
    clearentityflags();
    core.statusflag = core.cancelflag = 0;
}

}  // namespace cnc
