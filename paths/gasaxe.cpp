// Gas-axe lines written into a plate's NC program: each line is worked out from the entities
// its ends lie on, held inside the trim line, and cut from left to right.
#include "paths/gasaxe.h"

#include <algorithm>
#include <cmath>

#include "config/config.h"
#include "core/core.h"
#include "nc/ncregisters.h"
#include "nc/ncroutines.h"
#include "nc/processtable.h"
#include "core/arcfit.h"
#include "graphics/view.h"
#include "graphics/gioregisters.h"
#include "nesting/nesting.h"
#include "nesting/platedb.h"
#include "nesting/trimline.h"
#include "paths/pathchains.h"
#include "paths/pathsettings.h"
#include "ui/ui.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"
#include "paths/pathupkeep.h"

namespace cnc {

namespace {

bool entityinrange(int16_t e) { return e >= 1 && e <= core.DWG1.NLS && core.DWG1.entities.valid(e); }

// The point at distance s along entity e from its start; false when e has no length to hold it.
bool placeon(int16_t e, float s, vector2& point) {
    if (!entityinrange(e)) return false;
    const entityrecord& r = core.DWG1.entities[e];
    if (std::abs(r.kind) == 2) {
        const double radius = std::hypot(r.x1 - r.xc, r.y1 - r.yc);
        if (radius < core.tolerance) return false;
        const double a = std::atan2(r.y1 - r.yc, r.x1 - r.xc) + (r.kind > 0 ? 1 : -1) * s / radius;
        point = {static_cast<float>(r.xc + radius * std::cos(a)), static_cast<float>(r.yc + radius * std::sin(a))};
        return true;
    }
    const double length = std::hypot(r.x2 - r.x1, r.y2 - r.y1);
    if (length < core.tolerance) return false;
    point = {static_cast<float>(r.x1 + s / length * (r.x2 - r.x1)), static_cast<float>(r.y1 + s / length * (r.y2 - r.y1))};
    return true;
}

bool plateentity(int16_t e) { return e >= 1 && e <= nest.platelastentity; }

// A straight move from the NC position to `target`; a rapid between its RAPID ON and OFF.
void moveto(vector2 target, bool rapid) {
    core.preg = {target.x - nc.ncposition.x, target.y - nc.ncposition.y};
    if (rapid) rapidmove();
    else straightmove(core.preg, false);
}

// The lines drawn on the plate in list order, in the background colour while erasing.
void drawaxelines(int16_t rows) {
    const int16_t colour = nest.eraseflag ? settings.pencolours[16] : 14;
    for (int16_t i = 1; i <= rows; ++i) {
        axeline(i);
        vector2 a = pth.axepoint1, b = pth.axepoint2;
        if (!cutinsidetrim(a, b)) continue;
        core.penpos = a;
        core.preg = {b.x - a.x, b.y - a.y};
        plotdeltacolour(colour);
    }
    nest.eraseflag = 0;
}

}  // namespace

void axeline(int16_t i) {
    pth.axepoint1 = pth.axepoint2 = {};
    core.statusflag = 0;
    if (pth.axecount <= 0 || i < 1 || i > pth.axecount || i > axecapacity) return;
    axerow& row = pth.axelist[i];
    if (pth.axeoutput) {
        pth.axepoint1 = {row.x1, row.y1};
        pth.axepoint2 = {row.x2, row.y2};
        return;
    }
    // An end is worked out afresh only from an entity the drawing still has; a free end, or one
    // whose entity is gone, keeps its stored point as it stands. Only ends on a part are pushed
    // by the overcut and move start, so drawing the line again never moves it further.
    vector2 a{row.x1, row.y1}, b{row.x2, row.y2};
    const bool placeda = entityinrange(row.entitya), placedb = entityinrange(row.entityb);
    if (placeda && !placeon(row.entitya, row.positiona, a)) {
        core.statusflag = 1;
        return;
    }
    if (placedb && !placeon(row.entityb, row.positionb, b)) {
        core.statusflag = 1;
        b = {core.DWG1.entities[row.entityb].x1, core.DWG1.entities[row.entityb].y1};
    }
    const bool parta = placeda && !plateentity(row.entitya), partb = placedb && !plateentity(row.entityb);
    auto along = [](vector2 from, vector2 to, float& len) {
        len = std::hypot(to.x - from.x, to.y - from.y);
        return len > 0 ? vector2{(to.x - from.x) / len, (to.y - from.y) / len} : vector2{};
    };
    float len = 0;
    vector2 v = along(a, b, len);
    const axesettings& s = pth.axeparameters;
    if (len > core.tolerance && std::fabs(s.overcut) > core.tolerance && partb) b = {b.x + v.x * s.overcut, b.y + v.y * s.overcut};
    v = along(a, b, len);
    if (len > core.tolerance && std::fabs(s.movestart) > core.tolerance && s.movestart < len && parta)
        a = {a.x + v.x * s.movestart, a.y + v.y * s.movestart};
    if (placeda) row.x1 = a.x, row.y1 = a.y;
    if (placedb) row.x2 = b.x, row.y2 = b.y;
    pth.axepoint1 = a;
    pth.axepoint2 = b;
}

void addaxetonc() {
    if (pth.axecount <= 0) return;
    const int16_t rows = pth.axecount < axecapacity ? pth.axecount : axecapacity;
    if (pth.axeoutput) {
        core.qntext = msg(19, 17, "Add gas axe cutting to NC");
        uis.defaultanswer = 1;
        if (!nc.batchoutput) qn(8);
        else core.answerflag = 1, core.cancelflag = 0;
        if (core.answerflag != 1 || core.cancelflag) {
            pth.axeinnc = 0;
            if (nest.irregular && nest.platesource == 2 && settings.platedbmode != 0) makeplateinactive();
            core.cancelflag = 0;
            core.statusflag = 0;
            return;
        }
        pth.axeinnc = 1;
    }
    loadtemplatefeed();
    const int16_t keptcad = core.cadmode;
    core.cadmode = 1;
    if (!pth.axeoutput) {
        drawaxelines(rows);
        core.cadmode = keptcad;
        core.cancelflag = 0;
        core.statusflag = 0;
        return;
    }
    setplateref();
    moveto(nest.cutstartpoint, true);
    writencfunction("HOME");
    if (!processexists(nc.currentprocess) || nc.processclass[static_cast<std::size_t>(nc.currentprocess)] != 2) {
        for (int16_t p = 1; p <= nc.processcount; ++p)
            if (nc.processclass[static_cast<std::size_t>(p)] == 2) {
                nc.currentprocess = p;
                break;
            }
    }
    // Left to right by the smaller end X; a line wholly beyond the plate comes last.
    bool taken[axecapacity + 1] = {};
    for (int16_t n = 0; n < rows; ++n) {
        int16_t pick = 0, last = 0;
        float best = settings.platelength;
        for (int16_t i = 1; i <= rows; ++i) {
            if (taken[i]) continue;
            last = i;
            const float x = std::min(pth.axelist[i].x1, pth.axelist[i].x2);
            if (x < best) {
                best = x;
                pick = i;
            }
        }
        if (pick == 0) pick = last;
        if (pick == 0) break;
        taken[pick] = true;
        axeline(pick);
        vector2 a = pth.axepoint1, b = pth.axepoint2;
        if (!cutinsidetrim(a, b)) continue;
        moveto(a, true);
        pathprocesson();
        moveto(b, false);
        pathprocessoff();
        ++nc.gasaxecount;
    }
    core.cadmode = keptcad;
    core.cancelflag = 0;
    core.statusflag = 0;
}

}  // namespace cnc
