// The measure tool, the parts-list preview pick and the cut-list replace question.
#include "nesting/loop/measuretool.h"

#include <cmath>
#include <string>
#include <utility>

#include "config/settings.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/intersect.h"
#include "core/pointinput.h"
#include "graphics/extents.h"
#include "graphics/gioroutines.h"
#include "graphics/graphicsstate.h"
#include "graphics/joblabel.h"
#include "graphics/plotent.h"
#include "graphics/plotfile.h"
#include "nesting/loop/nestcommands.h"
#include "nesting/plates/nestlists.h"
#include "nesting/neststate.h"
#include "nesting/engine/trial.h"
#include "nesting/view/viewstate.h"
#include "nesting/view/nestview.h"
#include "paths/pathupkeep.h"
#include "ui/listwindow.h"
#include "ui/msgtable.h"
#include "ui/numtext.h"
#include "ui/qn.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// Measures between two picked points, finds the entity under a click in a part preview, and asks
// before a loaded cut list is replaced. The routines talk through shared registers: prompts go out
// in qntext and strreg2, points come back in penpos, and cancelflag, statusflag and pickedentity
// tell how a pick ended. Because those registers and DWG1 belong to whoever called, the two
// picking commands copy what they borrow first and put it back last. checkcutlist only reports,
// through statusflag.
constexpr float mmperinch = 25.4f;

// A length in the display unit: 2 decimals, 4 for a small one; in inches also in feet and
// inches.
std::string lengthtext(float mm) {
    const bool inches = settings.inchinput != 0;
    const float shown = inches ? mm / mmperinch : mm;
    core.realreg = shown;
    // The number passes through registers: realreg must be set before realtostr, and strreg is
    // read straight after. The limit applies to the displayed unit, so 2 mm shows 2 decimals in
    // millimetres but 4 in inches, where it is 0.0787.
    realtostr(std::fabs(shown) < 0.1f ? 4 : 2);
    std::string text = core.strreg;
    if (!inches) return text + msg(7, 31, "mm");
    float whole = shown;
    // The sign is read before feetinches is given the variable, and is put in front of the trimmed
    // text by hand.
    const bool negative = whole < 0;
    std::string feet = feetinches(whole);
    feet.erase(0, feet.find_first_not_of(' '));
    return text + msg(27, 14, "in") + msg(22, 35, " or ") + (negative ? "-" : "") + feet;
}

void listed(const std::string& text) {
    core.qntext = text;
    listline();
}

void measuretoolprompt(const std::string& text) {
    uis.strreg2 = text;
    core.qntext = text;
    qn(5);
}

}  // namespace

void measuredistance() {
    drawingrecord& d = core.DWG1;
    // Putting this count back at the end drops whatever entities were appended to the drawing
    // while measuring.
    const int16_t keptcount = d.NLS;
    const vector2 keptpen = core.penpos;
    const int16_t keptkind = core.ic;
    showlistform();
    // Bounded by the operator: every pass waits for two points, and a cancel ends it.
    for (;;) {
        listform().cls();
        measuretoolprompt(msg(33, 20, "First point"));
        snaptoentity();
        if (core.cancelflag != 0) break;
        // A failed pick, or one that hit no entity, starts again at the first point; only a cancel
        // leaves the loop.
        if (core.statusflag != 0 || core.pickedentity == 0) continue;
        const vector2 a = core.penpos;
        measuretoolprompt(msg(26, 16, "Second point"));
        pickentitypoint();
        if (core.cancelflag != 0) break;
        const vector2 b = core.penpos;
        const vector2 v{b.x - a.x, b.y - a.y};
        const float distance = std::hypot(v.x, v.y);
        // Two points this close give no usable direction, so the angle is never computed for them.
        if (distance < core.tolerance) {
            core.qntext = msg(16, 5, "Points identical");
            qn(5);
            continue;
        }
        core.vectorreg = v;
        calcangle(1);
        const float angle = core.anglereg;
        const int16_t keptpen2 = currentpen();
        setcurrentpen(12);
        // The line is described by its start in penpos and its offset in preg, not by two end
        // points.
        core.penpos = a;
        core.preg = v;
        plotdeltacolour(12);
        setcurrentpen(keptpen2);
        gio(17);
        // penpos is left at the middle of the line: from (0, 0) to (30, 40) the offset is (30,
        // 40), the distance 50 and the middle (15, 20).
        core.penpos = {a.x + v.x / 2, a.y + v.y / 2};
        listed(msg(27, 74, "Total distance ") + lengthtext(distance));
        listed(msg(27, 75, "X distance ") + lengthtext(v.x));
        listed(msg(27, 76, "Y distance ") + lengthtext(v.y));
        // anglereg is in radians, so pi / 2 is listed as 90.
        core.realreg = angle * 180 / core.pi;
        realtostr(2);
        listed(msg(27, 42, "Angle ") + core.strreg + msg(27, 16, " deg"));
        waitlistkey();
    }
    // The cancel that ended the loop is the normal way out and must not reach the caller as a
    // refusal.
    core.cancelflag = 0;
    core.penpos = keptpen;
    core.ic = keptkind;
    d.NLS = keptcount;
    uis.strreg2.clear();
}

void loadcutlistparts() {
    const int16_t part = eng.curpart;
    if (core.nestmode == 0 || part < 1 || part > eng.partcount) return;
    const parttablerecord& t = nest.parttable;
    if (!t.valid(part)) return;
    const vector2 click = core.penpos;
    // A full copy of the drawing, since DWG1 is refilled with the single part below and is moved
    // back only after the pick.
    drawingrecord spare = core.DWG1;
    initcapacities();
    const drawingrecord& store = core.DWG2;
    const int first = t.dwgfirst[static_cast<std::size_t>(part)], last = t.dwglast[static_cast<std::size_t>(part)];
    const int16_t keptpart = eng.curpart;
    const int16_t keptcount = core.nestarrays.nplaced;
    bool any = false;
    if (first >= 1 && first <= last && last <= store.NLS) {
        for (int e = first; e <= last; ++e) {
            if (!store.entities.valid(e)) continue;
            // Room is tested before each entity is added; a full drawing ends the copying, and the
            // pick goes on with the entities already in.
            if (core.DWG1.NLS >= core.DWG1.entities.capacity()) {
                core.qntext = inttext(core.DWG1.NLS) + msg(110, 2, " reached maximum");
                qn(5);
                break;
            }
            core.tempentity = store.entities[e];
            addnestentity();
            any = true;
        }
    }
    core.penpos = click;
    saveplotwindow();
    if (any) {
        // The view over the rebuilt part, one preview unit a pick's reach.
        float box[4] = {};
        for (int16_t e = 1; e <= core.DWG1.NLS; ++e) {
            core.tempentity = core.DWG1.entities[e];
            plotentityrec(e == 1 ? 0 : 1);
            // The first entity sets the box outright. Starting from the zeros would stretch a part
            // lying between 100 and 200 back to 0.
            if (e == 1) for (int i = 0; i < 4; ++i) box[i] = core.extents[i];
            box[0] = std::min(box[0], core.extents[0]), box[1] = std::min(box[1], core.extents[1]);
            box[2] = std::max(box[2], core.extents[2]), box[3] = std::max(box[3], core.extents[3]);
        }
        for (int i = 0; i < 4; ++i) core.viewwindow[i] = box[i];
        const double across = viewroom.fulldata.Preview.width > 0 ? viewroom.fulldata.Preview.width : 1;
        const float width = box[2] - box[0];
        // Drawing units per preview unit, from the width alone: a part 500 wide in a preview of
        // 250 gives 2. A part with almost no width falls back to 1.
        core.viewscale = width > core.tolerance ? static_cast<float>(width / across) : 1.0f;
    }
    core.penpos = click;
    const int16_t keptfilter = core.pickfilter;
    core.pickfilter = 0;
    findnearest(0, 0, 0, 0);
    core.pickfilter = keptfilter;
    core.penpos = click;
    core.DWG1 = std::move(spare);
    restoreplotwindow();
    selectpart(keptpart);
    core.nestarrays.nplaced = keptcount;
}

void checkcutlist() {
    core.statusflag = 0;
    if (eng.partcount > 0) {
        uis.defaultanswer = 0;
        core.qntext = msg(110, 3, "Cutlist already loaded.  Continue");
        qn(8);
        // A cancelled question counts as a No. With no parts loaded nothing is asked and
        // statusflag stays 0.
        if (core.cancelflag != 0 || core.answerflag != 1) core.statusflag = 1;
    }
    core.cancelflag = 0;
}

}  // namespace cnc
