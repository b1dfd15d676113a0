// "Fill Bar": copies of the pathed part laid along a bar, and the corner items of the Program
// Path menu, which hand over to the corner constructions.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "cad/edit/blocks.h"
#include "cad/cadstate.h"
#include "cad/shell/construct.h"
#include "cad/variants/handpaths.h"
#include "cad/variants/layertable.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/numbers.h"
#include "graphics/gioroutines.h"
#include "graphics/plotfile.h"
#include "graphics/view.h"
#include "paths/pathsstate.h"
#include "ui/qn.h"
#include "ui/uistate.h"
#include "cad/entityat.h"

namespace cnc {

namespace {

using cadentity::at;

void fillbaracknowledge(const std::string& text) {
    core.qntext = text;
    qn(7);
}

// Two numbers; false on a cancel.
bool asktwo(const std::string& prompt, float& a, float& b) {
    // The values passed in become the proposed answers. They are written back only when nothing
    // was cancelled, so a caller keeps its own numbers after a false.
    core.qntext = prompt;
    core.realreg = a;
    uis.realreg2 = b;
    qn(12);
    if (core.cancelflag != 0) return false;
    a = static_cast<float>(core.realreg);
    b = static_cast<float>(uis.realreg2);
    return true;
}

// Stricter than asktwo: a raised statusflag also counts as a refusal, and v then stays as it was.
bool askone(const std::string& prompt, float& v) {
    core.qntext = prompt;
    core.realreg = v;
    qn(11);
    if (core.cancelflag != 0 || core.statusflag != 0) return false;
    v = static_cast<float>(core.realreg);
    return true;
}

// The bar outline as four lines at the end of the table; the rows actually added, which are
// all a refused layout may take away again.
std::vector<int16_t> addoutline(float x0, float y0, float length, float height) {
    // The fifth corner repeats the first, so that line k can run from corner k to corner k + 1 and
    // the last line closes the rectangle.
    const vector2 corners[5] = {{x0, y0}, {x0 + length, y0}, {x0 + length, y0 + height}, {x0, y0 + height}, {x0, y0}};
    std::vector<int16_t> added;
    for (int k = 0; k < 4; ++k) {
        // Cleared before the call, so that a raised flag afterwards can only come from newentity.
        // The loop stops at the first refusal, and the returned list may then hold fewer than four
        // rows.
        core.statusflag = 0;
        newentity();
        if (core.statusflag != 0) break;
        entityrecord& e = at(core.DWG1.NLS);
        e = entityrecord{};
        e.kind = 1;
        e.x1 = corners[k].x, e.y1 = corners[k].y;
        e.x2 = corners[k + 1].x, e.y2 = corners[k + 1].y;
        added.push_back(core.DWG1.NLS);
    }
    core.statusflag = 0;
    return added;
}

// Old erase marks are cleared first, or erasemarked would take them along with the outline. A row
// that has since gone or joined a path is left alone.
void removeoutline(const std::vector<int16_t>& lines) {
    clearerasemarks();
    for (int16_t n : lines)
        if (entityinuse(n) && at(n).path == 0) at(n).erasemark = 1;
    const int16_t kept = core.quieterase;
    core.quieterase = 1;
    erasemarked();
    core.quieterase = kept;
}

// Has to run before addoutline: the block takes in rows 1 to NLS, and bar lines already in the
// table would be copied along with the part.
void makeblock() {
    drawingrecord& d = core.DWG1;
    if (!d.blocks.valid(1)) return;
    d.blockcount = 1;
    blockrecord& b = d.blocks[1];
    b.blockname = "1";
    b.firstentity = 1;
    b.entitycount = d.NLS;
    for (int n = 1; n <= d.NLS; ++n) at(n).block = 1;
    pth.rangefirst = 1;
    pth.rangelast = d.NLS;
    pth.currentblock = 1;
}

void showbar(float length, float height) {
    // The margin is a twentieth of the longer side: a bar of 6000 by 300 gives 300, so the window
    // runs from -300 to 6300 across and from -300 to 600 up.
    const float m = 0.05f * std::max(length, height);
    core.viewwindow[0] = -m;
    core.viewwindow[1] = -m;
    core.viewwindow[2] = length + m;
    core.viewwindow[3] = height + m;
    setplotwindow();
    dsplay(4);
    plotfile();
}

// One layout; true when the operator refused it and wants to try again.
bool layout() {
    drawingrecord& d = core.DWG1;
    handpathstate& h = cad.handpath;
    if (d.pathcount == 0) {
        fillbaracknowledge("Allocate cut paths first");
        return false;
    }
    float left = 0, right = 0, bottom = 0, top = 0;
    auto widen = [&](float x, float y) {
        left = std::min(left, x), right = std::max(right, x);
        bottom = std::min(bottom, y), top = std::max(top, y);
    };
    for (int n = 1; n <= d.NLS; ++n) {
        const entityrecord& e = at(n);
        if (e.kind == 1) {
            widen(e.x1, e.y1);
            widen(e.x2, e.y2);
        } else if (e.kind == 2 || e.kind == -2) {
            // An arc counts with its whole circle, whatever its sweep, so a quarter arc can make
            // the box larger than the drawn shape.
            const float r = std::hypot(e.x1 - e.xc, e.y1 - e.yc);
            widen(e.xc - r, e.yc);
            widen(e.xc + r, e.yc);
            widen(e.xc, e.yc - r);
            widen(e.xc, e.yc + r);
        }
    }
    d.partwidth = right - left;
    d.partheight = top - bottom;
    if (d.partwidth < core.tolerance) {
        fillbaracknowledge("Zero part width");
        return false;
    }
    clearlayertable();
    float length = 6000.0f, height = d.partheight;
    if (!asktwo("Bar length,height", length, height) || length < core.tolerance || height < core.tolerance) return false;
    makeblock();
    float ox = -left, oy = -bottom;
    if (!asktwo("Offset from corner of bar (x,y)", ox, oy)) return false;
    cad.startoffset = {ox, oy};
    float separation = h.barseparation;
    if (!askone("Part separation (0=common cut)", separation)) return false;
    separation = std::fabs(separation);
    h.barseparation = separation;
    // The part stays where it is drawn and the bar is placed around it. Offsets 20 and 10 with a
    // separation of 5 put the bar corner at (-25, -10).
    const std::vector<int16_t> outline = addoutline(-ox - separation, -oy, length, height);
    showbar(length, height);
    float kerf = d.kerf;
    if (!askone("Oxy Kerf", kerf)) return false;
    kerf = std::fabs(kerf);
    d.kerf = kerf;
    float width = d.partwidth;
    fillbaracknowledge("Part Width" + strsingle(width));
    if (separation < core.tolerance) {
        width -= kerf;
        fillbaracknowledge(" less " + strsingle(kerf) + " is " + strsingle(width));
        if (core.cancelflag != 0) return false;
    }
    // With a part width of 100 and a kerf of 2, a separation of 5 gives 100 + 5 + 4 = 109. A
    // common cut has already taken one kerf off the width, so 98 + 0 + 4 = 102 leaves a single
    // kerf between neighbours.
    const float repeat = width + separation + 2 * kerf;
    fillbaracknowledge("Repeat distance " + strsingle(repeat));
    if (repeat < core.tolerance) return false;
    // Only whole repeats are proposed: 6000 / 109 is 55.05, so 55. The operator may type another
    // count.
    float count = std::trunc(length / repeat);
    uis.plainnumber = 1;
    if (!askone("Number of parts", count)) return false;
    // In the default rounding mode nearbyint takes a half to the even number, so 2.5 becomes 2,
    // where lround alone would give 3.
    const long n = std::lround(std::nearbyint(count));
    core.anglereg = 0;
    // The part itself is the first of the n, so copies start at 1 and a count of 1 makes none. The
    // last argument is 0 here and 1 once the layout is accepted.
    for (long i = 1; i < n; ++i) transformblock(static_cast<float>(i * repeat), 0, 0);
    core.qntext = "Satisfactory";
    uis.defaultanswer = 1;
    qn(8);
    if (core.cancelflag == 0 && core.answerflag == 1) {
        for (long i = 1; i < n && core.statusflag == 0; ++i) {
            core.anglereg = 0;
            transformblock(static_cast<float>(i * repeat), 0, 1);
        }
        plotfile();
        return false;
    }
    // Reached by a "no" and by a cancel alike. Both take the outline away, but only the "no"
    // returns true and so brings another try.
    removeoutline(outline);
    plotfile();
    return core.cancelflag == 0;
}

}  // namespace

void clearlayertable() { core.layertable.create(core.layertable.capacity()); }

void fillbar() {
    for (int tries = 0; tries < 1000 && layout(); ++tries) {
    }
    clearlayertable();
}

void roundcorners() {
    core.pendingitem = 5;
    core.noplot = 0;
    construct(0);
}

void sharpencorners() {
    core.pendingitem = 6;
    core.qntext = "Sharpen corners%Inside/Outside/Both/";
    uis.defaultanswer = 3;
    qn(9);
    if (core.cancelflag != 0) return;
    // The menu choice is stored negated: 1 to 3 become -1 to -3. A cancel has returned before
    // this, leaving the earlier setting in place.
    settings.cornerprofile = static_cast<int16_t>(-uis.choicereg);
    core.noplot = 0;
    construct(0);
}

}  // namespace cnc
