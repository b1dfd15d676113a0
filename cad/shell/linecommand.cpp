// The Line command: one call repeats the chosen item, cycle after cycle, until its popup is
// cancelled or a cycle ends it.
#include <cmath>

#include "cad/shell/cadmenus.h"
#include "cad/cadroutines.h"
#include "cad/cadstate.h"
#include "cad/shell/linecommand.h"
#include "cad/shell/mainmenu.h"
#include "core/addentity.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "core/pointinput.h"
#include "graphics/gioroutines.h"
#include "graphics/plotent.h"
#include "nesting/nesting.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/toolbar.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// A point with the prompt; false when cancelled. statusflag tells a failed input.
bool askpoint(const std::string& prompt) {
    // A failed input still gives true here, unlike askpointagain, so the caller must test
    // statusflag before it uses penpos.
    uis.strreg2 = prompt;
    gpoint(1);
    return core.cancelflag == 0;
}

// The reference of items 2 and 3 confirmed or indicated anew; false when cancelled.
bool confirmreference() {
    for (;;) {
        gio(25);
        core.qntext = msg(33, 16, "Last point was ") + strsingle(core.penpos.x) + "," + strsingle(core.penpos.y);
        qn(5);
        const int16_t kept = uis.defaultanswer;
        uis.defaultanswer = 1;
        core.qntext = msg(33, 17, "Use this position for reference");
        qn(8);
        uis.defaultanswer = kept;
        gio(26);
        if (core.cancelflag == 0 && core.answerflag == 1) return true;
        // A cancelled question counts as a no: a new point is asked for, and the outer loop then
        // shows that one for confirmation. Cancelling the point input is the only way to get
        // false.
        core.cancelflag = 0;
        for (;;) {
            core.qntext = msg(33, 18, "Indicate existing point");
            qn(5);
            if (!askpoint(msg(33, 19, "New reference"))) return false;
            if (core.statusflag == 0) break;
            core.statusflag = 0;
        }
    }
}

// Runs from linesaved to the new point, then moves linesaved on. From (10,5) to (40,25), penpos
// becomes (10,5), preg (30,20) and linesaved (40,25).
void nextpoint() {
    if (!askpointagain(msg(33, 13, "Next point."))) return;
    const vector2 p = core.penpos;
    core.preg = {p.x - cad.linesaved.x, p.y - cad.linesaved.y};
    core.penpos = cad.linesaved;
    cad.linesaved = p;
}

void lengthandangle() {
    if (!confirmreference()) return;
    const vector2 reference = core.penpos;
    core.realreg = cad.linedefaults[0];
    core.qntext = msg(15, 10, "Length");
    qn(11);
    if (core.cancelflag != 0) return;
    cad.linedefaults[0] = static_cast<float>(core.realreg);
    const float length = cad.linedefaults[0];
    // The test ignores the sign, so -10 at angle 0 passes and gives preg (-10,0). A length under
    // the tolerance raises statusflag, which ends the command in linemenu.
    if (std::fabs(length) < core.tolerance) {
        core.statusflag = 1;
        return;
    }
    uis.strreg2 = msg(33, 14, "Line angle");
    getangle();
    if (core.cancelflag != 0) return;
    core.preg = {length * std::cos(core.angleresult), length * std::sin(core.angleresult)};
    core.penpos = reference;
}

void twosides() {
    if (!confirmreference()) return;
    const vector2 reference = core.penpos;
    core.realreg = 0;
    uis.realreg2 = 0;
    core.qntext = msg(33, 15, "Side lengths X,Y");
    qn(12);
    if (core.cancelflag != 0) return;
    const float x = static_cast<float>(core.realreg), y = static_cast<float>(uis.realreg2);
    core.penpos = reference;
    // One side may be zero, giving a line along an axis; with both under the tolerance there is no
    // line and the command ends.
    if (std::fabs(x) < core.tolerance && std::fabs(y) < core.tolerance) {
        core.statusflag = 1;
        return;
    }
    core.preg = {x, y};
}

void twopoints() {
    const vector2 kept = core.penpos;
    if (!askpointagain(msg(33, 20, "First point"))) {
        core.penpos = kept;
        return;
    }
    const vector2 first = core.penpos;
    const int16_t mode = core.pointmode;
    if (mode == 3) core.refset = 1;
    core.lastpoint = first;
    const bool got = askpoint(msg(26, 16, "Second point"));
    // A second point that fails is not asked for again as the first is: statusflag stays up and
    // linemenu ends the command.
    if (!got || core.statusflag != 0) {
        core.penpos = first;
        core.pointmode = mode;
        return;
    }
    core.preg = {core.penpos.x - first.x, core.penpos.y - first.y};
    core.penpos = first;
    core.pointmode = mode;
}

void addside(vector2 from, vector2 to) {
    core.ic = 1;
    core.penpos = from;
    core.preg = {to.x - from.x, to.y - from.y};
    addentity();
    // A refused side only has its flag cleared, so the remaining sides are still tried and
    // linemenu sees no failure.
    if (core.statusflag != 0) {
        core.statusflag = 0;
        return;
    }
    core.ic = 1;
    clipxline();
}

// Corners (0,0) and (50,30) give sides to (50,0), (50,30) and (0,30); penpos (0,30) with preg
// (0,-30) then closes the outline. settoolbarcad is reached after a cancel too, so the two toolbar
// calls stay paired.
void box() {
    settoolbarstate();
    vector2 a, b;
    bool done = false;
    if (askpointagain(msg(33, 41, "First corner"))) {
        a = core.penpos;
        if (askpointagain(msg(33, 42, "Opposite corner"))) {
            b = core.penpos;
            done = true;
        }
    }
    if (done && (std::fabs(b.x - a.x) < core.tolerance || std::fabs(b.y - a.y) < core.tolerance ||
                 distanceof(b.x - a.x, b.y - a.y) < core.tolerance)) {
        core.qntext = msg(33, 43, "Second point not opposite corner");
        qn(7);
        done = core.cancelflag == 0;
    }
    if (done) {
        addside(a, {b.x, a.y});
        addside({b.x, a.y}, b);
        addside(b, {a.x, b.y});
        // The fourth side goes through the command's own add step.
        core.penpos = {a.x, b.y};
        core.preg = {0, a.y - b.y};
    }
    settoolbarcad();
}

void runitem(int16_t item) {
    switch (item) {
        case 1: nextpoint(); break;
        case 2: lengthandangle(); break;
        case 3: twosides(); break;
        case 4: twopoints(); break;
        case 10: box(); break;
        default: lineconstruction(item); break;
    }
}

void chooseitem() {
    firstundo();
    cad.lineitem = uis.choicereg;
    // Kind -1 is an infinite line, whose preg is only a direction; kind 1 has two ends. Tan to
    // circle and Parallel may change linekind during their cycle, and this line sets it afresh
    // when an item is chosen.
    cad.linekind = cad.lineitem == 5 || cad.lineitem == 9 || cad.lineitem == 11 ? -1 : 1;
    core.ic = cad.linekind;
    cad.linesaved = core.lastpoint;
}

}  // namespace

bool askpointagain(const std::string& prompt) {
    for (;;) {
        uis.strreg2 = prompt;
        gpoint(1);
        if (core.cancelflag != 0) return false;
        if (core.statusflag == 0) return true;
        core.statusflag = 0;
    }
}

// Each cycle has runitem leave a line in penpos and preg, which the inner loop adds and clips. The
// first item comes from pendingitem, so the popup appears only after a cancel.
void linemenu() {
    saveundo();
    uis.choicereg = core.pendingitem;
    if (core.pointmode != 1 && core.pointmode != 6) core.pointmode = 6;
    core.cancelflag = 0;
    chooseitem();
    // Bounded by the user: every pass waits for an input.
    for (;;) {
        if (cad.lineitem < 1 || cad.lineitem > 11) break;
        core.statusflag = 0;
        runitem(cad.lineitem);
        if (cad.lineitem > 2) cad.chainstop = 1;
        bool popup = false, end = false;
        for (;;) {
            core.ic = cad.linekind;
            // Both flags are read before addentity, so the values of a cancelled or failed input
            // are not added. Cancel is tested first and leads to the popup; a failure puts penpos
            // back and ends the command.
            if (core.cancelflag != 0) {
                core.cancelflag = 0;
                popup = true;
                break;
            }
            if (core.statusflag != 0) {
                core.statusflag = 0;
                core.penpos = cad.linesaved;
                end = true;
                break;
            }
            addentity();
            // A refused line is dropped with neither popup nor end set, so the same item runs
            // again.
            if (core.statusflag != 0) {
                core.statusflag = 0;
                break;
            }
            core.ic = cad.linekind;
            clipxline();
            if (cad.lineitem != 1 || cad.chainstop != 0) break;
            uis.strreg2.clear();
            // The chain goes on from lastpoint: from (40,25), a point at (40,60) gives preg
            // (0,35). The flags of this gpoint are read at the top of the loop, and saveundo runs
            // before that line is added.
            cad.linesaved = core.lastpoint;
            gpoint(1);
            core.preg = {core.penpos.x - cad.linesaved.x, core.penpos.y - cad.linesaved.y};
            core.penpos = cad.linesaved;
            saveundo();
        }
        if (end) break;
        if (popup) {
            core.qntext = msg(33, 12, "Line%Next point/Length and Angle/Two sides/Two points/Angle only/Tan to circle/"
                                      "Tan to 2 circles/Parallel at dist./at Rt.Angles/Box/Bisect Angles/");
            // Choices count from 1 in the order of the text, so Box is 10 and Bisect Angles 11, as
            // runitem expects. A cancel here ends the command.
            qn(9);
            if (core.cancelflag != 0) {
                core.cancelflag = 0;
                break;
            }
            chooseitem();
            continue;
        }
        uis.strreg2.clear();
        saveundo();
        if (cad.lineitem == 1) cad.chainstop = 0;
    }
    cad.chainstop = 0;
    menuenable();
}

}  // namespace cnc
