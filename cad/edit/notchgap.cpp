// Line Notch and Insert Gap of the Constructs menu: a rectangular notch cut into a line, a gap
// opened in a line or arc.
#include <cmath>

#include "cad/cadroutines.h"
#include "cad/shell/constructions.h"
#include "cad/cadstate.h"
#include "core/addentity.h"
#include "core/angles.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/intersect.h"
#include "core/pointinput.h"
#include "graphics/graphicsstate.h"
#include "graphics/plotent.h"
#include "paths/pathsstate.h"
#include "paths/pipeline.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// Runs two pick loops that change entities in place. The notch command shortens the picked line to
// the notch's first corner and adds four lines for the three notch sides and the rest of the line.
// The gap command finds an entity and leaves the cutting to cutgap. In both, gpoint delivers the
// position in core.penpos, findnearest the entity in core.pickedentity, and cancelflag and
// statusflag must be looked at after each step, because the next step uses the same registers.
constexpr float pi = 3.14159265358979f;

// An error message; false when the user cancelled it.
bool said(int16_t item, const char* english) {
    core.qntext = msg(27, item, english);
    qn(7);
    return core.cancelflag == 0;
}

// addentity wants a start and an offset, so the end point is converted here. A failed add is
// cleared and not drawn; after a good one the new entity is the last in the table, which is why NL
// is set to NLS.
void addfrom(vector2 from, vector2 to) {
    core.penpos = from;
    core.preg = {to.x - from.x, to.y - from.y};
    addentity();
    if (core.statusflag != 0) {
        core.statusflag = 0;
        return;
    }
    core.NL = core.DWG1.NLS;
    plotent();
}

}  // namespace

void notchline() {
    drawingrecord& d = core.DWG1;
    for (int guard = 0; guard < 100000; ++guard) {
        uis.strreg2 = msg(27, 78, "Center point");
        gpoint(1);
        if (core.cancelflag != 0) break;
        // The pick filter is shared state: it is set for this search and returned to 0 at once,
        // before any of the exits below.
        core.pickfilter = 1;
        core.statusflag = 0;
        findnearest(0, 0, 0, 0);
        core.pickfilter = 0;
        const int16_t n = core.pickedentity;
        if (core.statusflag != 0 || n < 1 || n > d.NLS) {
            core.statusflag = 0;
            if (!said(79, "Not on line")) break;
            continue;
        }
        if (d.entities[n].kind == -1) {
            if (!said(80, "Not infinite line")) break;
            continue;
        }
        // The notch's middle is copied because the pick for the side overwrites penpos.
        const vector2 m = core.penpos;
        bool cancelled = false;
        // The question repeats until width and depth both reach the tolerance. Accepted values are
        // kept as the next defaults, while a cancel leaves the old ones.
        for (;;) {
            core.qntext = msg(27, 81, "Notch Width, Depth");
            core.realreg = cad.notchwidth;
            uis.realreg2 = cad.notchdepth;
            qn(12);
            if (core.cancelflag != 0) {
                cancelled = true;
                break;
            }
            const float w = static_cast<float>(core.realreg), dp = static_cast<float>(uis.realreg2);
            if (w >= core.tolerance && dp >= core.tolerance) {
                cad.notchwidth = w, cad.notchdepth = dp;
                break;
            }
        }
        if (cancelled) break;
        core.qntext = msg(27, 82, "Indicate Notch side of line");
        qn(5);
        gpoint(2);
        if (core.cancelflag != 0) break;
        const vector2 side = core.penpos;
        entityrecord& e = d.entities[n];
        const float theta = std::atan2(e.y2 - e.y1, e.x2 - e.x1);
        // The side from the turn of the side point against the line's direction: a point on
        // the line (no turn) is the right-hand side.
        core.vectorreg = {side.x - m.x, side.y - m.y};
        float s = -1.0f;
        if (std::hypot(core.vectorreg.x, core.vectorreg.y) >= core.tolerance) {
            calcangle(1);
            core.anglereg -= theta;
            calcangle(2);
            if (core.anglereg > 0) s = 1.0f;
        }
        // A notch must lie between the line's ends and its four sides must all find room:
        // refused before the line is touched.
        const float along = (m.x - e.x1) * std::cos(theta) + (m.y - e.y1) * std::sin(theta);
        const float length = std::hypot(e.x2 - e.x1, e.y2 - e.y1);
        if (along < cad.notchwidth / 2 || length - along < cad.notchwidth / 2) {
            if (!said(83, "Notch does not fit between the ends of the line")) break;
            continue;
        }
        // Four entities are added below, so room for all of them is checked while the line is
        // still whole.
        if (d.NLS + 4 > d.entities.capacity()) {
            core.qntext = msg(26, 100, "Too many entities. ");
            qn(7);
            break;
        }
        // u runs along the line for the width, and nn stands square to it for the depth, to the
        // left when s is 1 and to the right when it is -1. For a line (0,0) to (100,0), middle
        // (50,0), width 20, depth 5 and the left side, p1 to p4 are (40,0), (40,5), (60,5) and
        // (60,0).
        const vector2 u{cad.notchwidth * std::cos(theta), cad.notchwidth * std::sin(theta)};
        const vector2 nn{cad.notchdepth * std::cos(theta + s * pi / 2), cad.notchdepth * std::sin(theta + s * pi / 2)};
        const vector2 p1{m.x - u.x / 2, m.y - u.y / 2};
        const vector2 p2{p1.x + nn.x, p1.y + nn.y};
        const vector2 p3{p2.x + u.x, p2.y + u.y};
        const vector2 p4{p3.x - nn.x, p3.y - nn.y};
        // The old end is saved before x2 and y2 are overwritten; the last added line runs to it.
        const vector2 end{e.x2, e.y2};
        core.indexreg = n;
        core.NL = n;
        {
            const int16_t keptmode = gfx.highlightmode, pen = currentpen();
            // The line is drawn in highlight mode while it still has its full length, so this must
            // come before its end is moved. Mode and pen are then restored for the new lines.
            gfx.highlightmode = 1;
            plotent();
            gfx.highlightmode = keptmode;
            setcurrentpen(pen);
        }
        d.entities[n].x2 = p1.x, d.entities[n].y2 = p1.y;
        d.entities[n].geomvalid = 0;
        replotentity();
        addfrom(p1, p2);
        addfrom(p2, p3);
        addfrom(p3, p4);
        addfrom(p4, end);
        // addfrom moved penpos to the start of the last piece, so it is set back to the notch's
        // middle.
        core.penpos = m;
        forceplot();
        saveundo();
    }
    core.cancelflag = 0;
}

// The outer loop asks for the width, the inner one takes picks with it. Cancelling a pick returns
// to the width question; cancelling the width, a message or cutgap ends the command.
void insertgap() {
    for (int outer = 0; outer < 100000; ++outer) {
        core.qntext = msg(27, 84, "Gap Width");
        core.realreg = pth.gapwidth;
        qn(11);
        if (core.cancelflag != 0) break;
        // A width below the tolerance, negative ones included, is not stored and the question
        // comes again.
        if (core.realreg < core.tolerance) continue;
        pth.gapwidth = static_cast<float>(core.realreg);
        bool end = false;
        for (int inner = 0; inner < 100000; ++inner) {
            uis.strreg2 = msg(27, 85, "Centered gap");
            gpoint(1);
            if (core.cancelflag != 0) {
                core.cancelflag = 0;
                break;
            }
            // The undo state is saved before cutgap changes the drawing, unlike in notchline,
            // where it is saved after the change.
            saveundo();
            core.pickfilter = 3;
            core.statusflag = 0;
            findnearest(0, 0, 0, 0);
            core.pickfilter = 0;
            forceplot();
            const int16_t n = core.pickedentity;
            if (core.statusflag == 0 && n >= 1 && n <= core.DWG1.NLS) {
                // cutgap receives no arguments here: the entity goes to it in pth.foundentity, and
                // the width was stored in pth.gapwidth above.
                pth.foundentity = n;
                cutgap();
                if (core.cancelflag != 0) {
                    end = true;
                    break;
                }
                continue;
            }
            core.statusflag = 0;
            if (!said(86, "Not on entity")) {
                end = true;
                break;
            }
        }
        if (end) break;
    }
    core.cancelflag = 0;
}

}  // namespace cnc
