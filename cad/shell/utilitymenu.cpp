// The Utility menu: Change Units, Break, Pts to Holes and Holes to Points are carried out here,
// the other items hand over to their commands.
#include <cmath>
#include <string>
#include <vector>

#include "cad/shell/cadmenus.h"
#include "cad/cadroutines.h"
#include "cad/cadstate.h"
#include "cad/shell/mainmenu.h"
#include "cad/edit/selectwindow.h"
#include "cad/shell/trim.h"
#include "cad/shell/utilities.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/numbers.h"
#include "core/pointinput.h"
#include "graphics/graphicsstate.h"
#include "graphics/plotent.h"
#include "graphics/plotfile.h"
#include "paths/pathchains.h"
#include "paths/pathjoints.h"
#include "ui/msgtable.h"
#include "ui/numtext.h"
#include "ui/qn.h"
#include "ui/title.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

void utilitymenusay(int16_t item, const char* english, int16_t fn) {
    core.qntext = msg(33, item, english);
    qn(fn);
    core.cancelflag = 0;
}

void utilitymenudraw(int n) {
    core.indexreg = static_cast<int16_t>(n);
    replotentity();
}

// Draws the entity in the background pen, which takes it off the screen.
void utilitymenuwipe(int n) {
    if (!entityinuse(n)) return;
    const int16_t kept = gfx.highlightmode;
    const int16_t pen = currentpen();
    gfx.highlightmode = 1;
    utilitymenudraw(n);
    gfx.highlightmode = kept;
    setcurrentpen(pen);
}

void drawinpen(int n, int16_t entry) {
    setcurrentpen(cad.penmap[entry]);
    setpencolour();
    core.NL = static_cast<int16_t>(n);
    plotent2();
}

bool utilitymenuisfullcircle(const entityrecord& e) {
    return std::abs(e.kind) == 2 && distanceof(e.x2 - e.x1, e.y2 - e.y1) < 100 * core.tolerance;
}
float utilitymenuradiusof(const entityrecord& e) { return distanceof(e.x1 - e.xc, e.y1 - e.yc); }

// ---------------------------------------------------------------- Change Units

void changeunits() {
    settings.inchinput = static_cast<int16_t>((settings.inchinput + 1) % 2);
    settings.unitfactor = settings.inchinput == 1 ? 25.4f : 1.0f;
    unitstitle();
    setunitnames();
}

// ---------------------------------------------------------------- Break

bool utilitymenuonline(const entityrecord& e, vector2 p) {
    const float dx = e.x2 - e.x1, dy = e.y2 - e.y1;
    const float length = distanceof(dx, dy);
    if (length < core.tolerance) return false;
    const float u = ((p.x - e.x1) * dx + (p.y - e.y1) * dy) / length;
    const float v = ((p.y - e.y1) * dx - (p.x - e.x1) * dy) / length;
    return std::fabs(v) <= 100 * core.tolerance && u >= core.tolerance && u <= length + core.tolerance;
}

// Radial only: a point on the circle beyond the arc's sweep passes.
bool onarc(const entityrecord& e, vector2 p) {
    return std::fabs(distanceof(p.x - e.xc, p.y - e.yc) - utilitymenuradiusof(e)) <= 1000 * core.tolerance;
}

enum class breakstep { again, pickagain, finished };

// The break point for entity n and the break itself.
breakstep breakpointof(int16_t n) {
    const int16_t kind = core.DWG1.entities[n].kind;
    // Bounded by the user: every pass waits for a point.
    for (;;) {
        const std::string prompt = msg(33, 78, "Break Point ");
        core.errorflag = 0;
        core.qntext = msg(33, 79, "Indicate ") + prompt;
        qn(5);
        uis.strreg2 = prompt;
        core.pickfilter = 7;
        if (core.pointmode == 1) core.pointmode = 6;
        gpoint(1);
        core.pickfilter = 0;
        if (core.cancelflag != 0) return breakstep::finished;
        if (core.statusflag != 0) {
            core.statusflag = 0;
            continue;
        }
        const vector2 p = core.penpos;
        const entityrecord& e = core.DWG1.entities[n];
        if (distanceof(p.x - e.x1, p.y - e.y1) < core.tolerance || distanceof(p.x - e.x2, p.y - e.y2) < core.tolerance) {
            core.qntext = msg(33, 80, "No need to break at end of item ") + strsingle(n);
            qn(7);
            core.cancelflag = 0;
            return breakstep::pickagain;
        }
        if (kind == -1) {
            utilitymenusay(82, "Infinite line.  Trim required", 5);
            return breakstep::pickagain;
        }
        if (kind != 1 && kind != 2 && kind != -2) {
            utilitymenusay(49, "Line expected", 5);
            core.errorflag = 1;
            return breakstep::pickagain;
        }
        if (kind == 1 && !utilitymenuonline(e, p)) {
            utilitymenusay(81, "Point chosen not on line chosen", 7);
            continue;
        }
        if (kind != 1 && !onarc(e, p)) {
            utilitymenusay(83, "Point chosen not on arc chosen", 7);
            continue;
        }
        utilitymenuwipe(n);
        core.breakpoint = p;
        breakatpoint(n);
        const bool broken = core.statusflag == 0;
        core.statusflag = 0;
        drawinpen(n, 12);
        if (broken) drawinpen(core.DWG1.NLS, 13);
        clearusermsg();
        if (broken) saveundo();
        return breakstep::again;
    }
}

void breakentities() {
    // Bounded by the user: every pass waits for a pick.
    for (;;) {
        core.errorflag = 0;
        core.qntext = msg(33, 76, "entity to break");
        qn(5);
        uis.strreg2 = core.qntext;
        core.pickfilter = 3;
        gpoint(3);
        core.pickfilter = 0;
        if (core.cancelflag != 0) break;
        const int16_t n = core.pickedentity;
        if (!entityinuse(n)) continue;
        drawinpen(n, 5);
        if (core.DWG1.entities[n].block != 0) {
            utilitymenusay(77, "Cannot break entity in group.  Remove blocking first", 7);
            break;
        }
        if (breakpointof(n) == breakstep::finished) break;
    }
    core.cancelflag = 0;
    plotfile();
    core.statusflag = 0;
}

// ---------------------------------------------------------------- Pts to Holes

// The flagged entities of the last selection.
std::vector<int> flaggedentities() {
    std::vector<int> out;
    for (int i = 1; i <= core.DWG1.NLS; ++i)
        if (core.DWG1.entities[i].workmark != 0) out.push_back(i);
    return out;
}

void pointstoholes() {
    for (;;) {
        core.realreg = cad.holeradius > core.tolerance ? 2 * cad.holeradius : 0;
        core.qntext = msg(33, 66, "Hole diameter");
        qn(11);
        if (core.cancelflag != 0) break;
        cad.holeradius = static_cast<float>(core.realreg / 2);
        if (cad.holeradius < core.tolerance) {
            utilitymenusay(67, "Zero diameter", 7);
            continue;
        }
        bool cancelled = false;
        for (;;) {
            if (!selectbox(4)) {
                cancelled = true;
                break;
            }
            if (cad.pickcount > 0) break;
            utilitymenusay(68, "None found", 7);
        }
        if (cancelled) break;
        const std::vector<int> points = flaggedentities();
        std::vector<entityrecord> before;
        const float r = cad.holeradius;
        for (int n : points) {
            utilitymenuwipe(n);
            entityrecord& e = core.DWG1.entities[n];
            before.push_back(e);
            const float x = e.x1, y = e.y1;
            e.kind = 2;
            e.xc = x;
            e.yc = y;
            e.x1 = e.x2 = x + r;
            e.y1 = e.y2 = y;
            e.geomvalid = 0;
            utilitymenudraw(n);
        }
        showsatisfactory();
        if (core.answerflag == 1 && core.cancelflag == 0) {
            saveundo();
        } else {
            for (std::size_t k = 0; k < points.size(); ++k) {
                utilitymenuwipe(points[k]);
                core.DWG1.entities[points[k]] = before[k];
                utilitymenudraw(points[k]);
            }
        }
        core.cancelflag = 0;
    }
    core.cancelflag = 0;
    clearentityflags();
}

// ---------------------------------------------------------------- Holes to Points

// Every flagged full circle of the remembered radius becomes a point at its centre.
void convertholes() {
    int matched = 0;
    for (int n : flaggedentities()) {
        entityrecord& e = core.DWG1.entities[n];
        if (!utilitymenuisfullcircle(e) || std::fabs(utilitymenuradiusof(e) - cad.holeradius) > core.tolerance) continue;
        ++matched;
        utilitymenuwipe(n);
        e.kind = 0;
        e.x1 = e.xc;
        e.y1 = e.yc;
        e.x2 = e.y2 = e.xc = e.yc = 0;
        e.geomvalid = 0;
        utilitymenudraw(n);
    }
    if (matched == 0) utilitymenusay(74, "No matching holes found", 7);
    else saveundo();
}

void holestopoints() {
    // Bounded by the user: every pass waits for a pick.
    for (;;) {
        uis.strreg2 = msg(33, 69, "Select sample hole");
        core.pickfilter = 2;
        gpoint(3);
        core.pickfilter = 0;
        if (core.cancelflag != 0) break;
        const int16_t n = core.pickedentity;
        if (!entityinuse(n)) {
            utilitymenusay(70, "Full circle not found", 7);
            continue;
        }
        const entityrecord& sample = core.DWG1.entities[n];
        cad.holeradius = utilitymenuradiusof(sample);
        if (cad.holeradius < core.tolerance) {
            utilitymenusay(67, "Zero diameter", 7);
            continue;
        }
        if (!utilitymenuisfullcircle(sample)) {
            utilitymenusay(71, "Full circle required", 7);
            continue;
        }
        bool end = false;
        for (;;) {
            core.realreg = cad.holeradius;
            lengthtostr();
            uis.strreg2 = msg(33, 72, "Full circles of radius ") + core.strreg + (settings.inchinput ? " in" : " mm");
            core.qntext = uis.strreg2;
            qn(5);
            core.qntext = msg(33, 73, "Select holes%All drawing/Indicate window/");
            qn(9);
            if (core.cancelflag != 0) {
                core.cancelflag = 0;
                break;
            }
            if (uis.choicereg == 1) {
                for (int i = 1; i <= core.DWG1.NLS; ++i) core.DWG1.entities[i].workmark = 1;
                cad.pickcount = core.DWG1.NLS;
            } else if (!selectbox(2)) {
                end = true;
                break;
            }
            if (cad.pickcount == 0) {
                utilitymenusay(68, "None found", 7);
                continue;
            }
            convertholes();
            break;
        }
        if (end) break;
    }
    core.cancelflag = 0;
    clearentityflags();
}

}  // namespace

void setunitnames() {
    core.qntext = settings.inchinput != 0 ? msg(33, 105, "Metric") : msg(33, 106, "Inch");
    std::vector<MenuControl>& items = cad.mainmenu.items(9);
    if (items.size() > 1) items[1].caption = core.qntext;
}

void utilitymenu() {
    switch (core.pendingitem) {
        case 1: changeunits(); break;
        case 2: breakentities(); break;
        case 3:
            listncprocess();
            uis.strreg2.clear();
            break;
        case 4: setupdisplay(); break;
        case 5: syncpathpoint(); break;
        case 6: listentities(); break;
        case 7: editentity(); break;
        case 8: stretchentities(); break;
        case 9: pointstoholes(); break;
        case 10: layoutoutline(); break;
        case 11: printdrawing(); break;
        case 12: smoothdrawing(); break;
        case 13: slotpaths(); break;
        case 14: holestopoints(); break;
        case 15: splitcommonlines(); break;
        default: break;
    }
    core.statusflag = 0;
    core.cancelflag = 0;
    core.errorflag = 0;
}

}  // namespace cnc
