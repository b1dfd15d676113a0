// Gas-axe lines of a plate: each end is kept as a position along the entity it lies on, so a
// line follows the parts when the plate is rebuilt. The lines are added and deleted by hand,
// drawn with the nest, and written into the plate's program inside the trim line, cut from
// left to right.
#include "nesting/bridges/gasaxe.h"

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
#include "graphics/gioroutines.h"
#include "graphics/graphicsstate.h"
#include "graphics/plotent.h"
#include "core/intersect.h"
#include "core/pointinput.h"
#include "nesting/plates/nestundo.h"
#include "nesting/output/nestoutput.h"
#include "core/numbers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "nesting/nesting.h"
#include "nesting/dialogs/platedb.h"
#include "nesting/plates/trimline.h"
#include "paths/pathchains.h"
#include "paths/pathsettings.h"
#include "ui/ui.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "nesting/plates/platesstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"
#include "paths/pathupkeep.h"

namespace cnc {

namespace {

// The point at distance s along entity e from its start; false when e has no length to hold it.
bool placeon(int16_t e, float s, vector2& point) {
    if (!core.DWG1.entitynumberok(e)) return false;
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

// A straight move from the NC position to `target`: a rapid while the process is off.
void moveto(vector2 target) { straightmove({target.x - nc.ncposition.x, target.y - nc.ncposition.y}, nc.processonnow == 0); }

// `text`, then `n` after one blank.
std::string numbered(const std::string& text, int n) {
    return text + (!text.empty() && text.back() == ' ' ? "" : " ") + inttext(n);
}

void gasaxeprompt(const std::string& text) {
    uis.strreg2 = text;
    core.qntext = text;
    qn(5);
}

// The distance along entity e from its start to `point` (on it), as addaxeline keeps it.
float gasaxedistancealong(int16_t e, vector2 point) {
    const entityrecord& r = core.DWG1.entities[e];
    if (std::abs(r.kind) == 2) {
        const double radius = std::hypot(r.x1 - r.xc, r.y1 - r.yc);
        const double start = std::atan2(r.y1 - r.yc, r.x1 - r.xc), at = std::atan2(point.y - r.yc, point.x - r.xc);
        double sweep = (r.kind > 0 ? 1 : -1) * (at - start);
        const double turn = 2 * 3.14159265358979323846;
        sweep = std::fmod(sweep, turn);
        if (sweep < 0) sweep += turn;
        return static_cast<float>(sweep * radius);
    }
    return static_cast<float>(std::hypot(point.x - r.x1, point.y - r.y1));
}

// One pick in the drawing window, the rubber line from `origin` when one is given; a view
// change is carried out and the pick asked again. False when cancelled; `found` is the
// entity near the pick (0 none) and penpos the point taken on it, or the pick itself.
bool axepick(const vector2* origin, int16_t& found, vector2& click) {
    for (;;) {
        if (origin) {
            const vector2 kept = core.penpos;
            core.penpos = *origin;
            toscreen();
            core.penpos = kept;
            gfx.rubberkind = 1;
            gfx.rubberx0 = gfx.ixpos;
            gfx.rubbery0 = gfx.iypos;
            gfx.rubberon = 1;
        }
        nest.viewrequest = -1;
        waitpoint();
        const bool viewchanged = nest.viewrequest >= 1;
        nest.viewrequest = 0;
        gfx.rubberon = 0;
        if (core.cancelflag != 0) return false;
        if (viewchanged) {
            dsplay(1);
            refreshnestview();
            continue;
        }
        click = core.penpos;
        core.pickfilter = 0;
        core.ctrlpointmode = 0;
        findnearest(0, 0, 0, 0);
        if (core.cancelflag != 0) return false;
        found = core.pickedentity;
        // A line cannot start at an arc's centre: nothing of the nest lies there.
        if (found != 0 && core.snapfeature == 3) continue;
        if (found == 0) core.penpos = click;
        return true;
    }
}

void addbyhand() {
    for (;;) {
        const int16_t n = static_cast<int16_t>(pth.axecount + 1);
        if (n > axecapacity) {
            core.qntext = msg(19, 14, "Too many axe movements");
            qn(7);
            return;
        }
        int16_t first = 0, second = 0;
        vector2 click;
        do {
            gasaxeprompt(numbered(msg(19, 15, "First point #"), n));
            if (!axepick(nullptr, first, click)) return;
        } while (first == 0);
        const vector2 a = core.penpos;
        plothilite();
        for (;;) {
            gasaxeprompt(numbered(msg(26, 16, "Second point"), n));
            if (!axepick(&a, second, click)) {
                core.NL = first;
                plotent();
                return;
            }
            if (second == 0) continue;
            if (second == first) {
                uis.msgboxmode = 1;
                core.qntext = msg(34, 82, "Same entity");
                qn(7);
                core.cancelflag = 0;
                continue;
            }
            break;
        }
        const vector2 b = core.penpos;
        core.penpos = a;
        core.preg = {b.x - a.x, b.y - a.y};
        plotdeltacolour(14);
        nest.axefirstpoint = a, nest.axefirstentity = first;
        nest.axesecondpoint = b, nest.axesecondentity = second;
        addaxeline(1);
        core.NL = first;
        plotent();
        saveoops();
    }
}

void deletebypick() {
    for (;;) {
        gasaxeprompt(msg(19, 13, "Delete gas axe"));
        int16_t found = 0;
        vector2 click;
        if (!axepick(nullptr, found, click)) return;
        if (found != 0) continue;
        if (pth.axecount <= 0) return;
        const int16_t rows = pth.axecount < axecapacity ? pth.axecount : axecapacity;
        int16_t hit = 0;
        for (int16_t i = 1; i <= rows && hit == 0; ++i) {
            axeline(i);
            if (core.statusflag != 0) continue;
            const vector2 a = nest.axepoint1, b = nest.axepoint2;
            const double d1 = std::hypot(click.x - a.x, click.y - a.y), d2 = std::hypot(click.x - b.x, click.y - b.y);
            const double d = std::hypot(b.x - a.x, b.y - a.y);
            if ((d1 + d2 - d) * gfx.xscale < 3) hit = i;
        }
        core.statusflag = 0;
        if (hit == 0) continue;
        uis.defaultanswer = 1;
        core.qntext = numbered(msg(19, 16, "Delete gas axe line "), hit);
        qn(8);
        if (core.cancelflag != 0 || core.answerflag != 1) {
            core.cancelflag = 0;
            return;
        }
        platesroom.eraseflag = 1;
        addaxetonc();
        platesroom.eraseflag = 0;
        for (int16_t i = hit; i < rows; ++i) pth.axelist[i] = pth.axelist[i + 1];
        pth.axelist[rows] = axerow{};
        pth.axecount = static_cast<int16_t>(rows - 1);
        nest.curnest.axecuts.count = pth.axecount;
        addaxetonc();
        saveoops();
        core.cancelflag = 1;
        return;
    }
}

// The lines drawn on the plate in list order, in the background colour while erasing.
void drawaxelines(int16_t rows) {
    const int16_t colour = platesroom.eraseflag ? settings.pencolours[16] : 14;
    for (int16_t i = 1; i <= rows; ++i) {
        axeline(i);
        vector2 a = nest.axepoint1, b = nest.axepoint2;
        if (!cutinsidetrim(a, b)) continue;
        core.penpos = a;
        core.preg = {b.x - a.x, b.y - a.y};
        plotdeltacolour(colour);
    }
    platesroom.eraseflag = 0;
}

}  // namespace

void axeline(int16_t i) {
    nest.axepoint1 = nest.axepoint2 = {};
    core.statusflag = 0;
    if (pth.axecount <= 0 || i < 1 || i > pth.axecount || i > axecapacity) return;
    axerow& row = pth.axelist[i];
    if (nest.axeoutput) {
        nest.axepoint1 = {row.x1, row.y1};
        nest.axepoint2 = {row.x2, row.y2};
        return;
    }
    // An end is worked out afresh only from an entity the drawing still has; a free end, or one
    // whose entity is gone, keeps its stored point as it stands. Only ends on a part are pushed
    // by the overcut and move start, so drawing the line again never moves it further.
    vector2 a{row.x1, row.y1}, b{row.x2, row.y2};
    const bool placeda = core.DWG1.entitynumberok(row.entitya), placedb = core.DWG1.entitynumberok(row.entityb);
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
    const axesettings& s = nest.axeparameters;
    if (len > core.tolerance && std::fabs(s.overcut) > core.tolerance && partb) b = {b.x + v.x * s.overcut, b.y + v.y * s.overcut};
    v = along(a, b, len);
    if (len > core.tolerance && std::fabs(s.movestart) > core.tolerance && s.movestart < len && parta)
        a = {a.x + v.x * s.movestart, a.y + v.y * s.movestart};
    if (placeda) row.x1 = a.x, row.y1 = a.y;
    if (placedb) row.x2 = b.x, row.y2 = b.y;
    nest.axepoint1 = a;
    nest.axepoint2 = b;
}

void addaxeline(int16_t mode) {
    if (pth.axecount >= axecapacity || pth.axecount < 0) return;
    const vector2 a = nest.axefirstpoint, b = nest.axesecondpoint;
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    if (len < core.tolerance) return;
    if (mode == 0 && nest.axeparameters.maxaxe > core.tolerance && len > nest.axeparameters.maxaxe) {
        // A line along to the plate's far end is kept when a trim line cuts it back anyway.
        const bool totrim = nest.trimsettings.trimtype != 0 && std::fabs(a.y - b.y) < core.endtolerance &&
                            std::fabs(b.x - nest.curnest.platelength) < core.endtolerance;
        if (!totrim) return;
    }
    axerow& row = pth.axelist[++pth.axecount];
    row = axerow{};
    // The points are kept beside the positions: they stand for an end whose entity goes.
    row.x1 = a.x, row.y1 = a.y, row.x2 = b.x, row.y2 = b.y;
    if (core.DWG1.entitynumberok(nest.axefirstentity)) {
        row.entitya = nest.axefirstentity;
        row.positiona = gasaxedistancealong(row.entitya, a);
    }
    if (core.DWG1.entitynumberok(nest.axesecondentity)) {
        row.entityb = nest.axesecondentity;
        row.positionb = gasaxedistancealong(row.entityb, b);
    }
    nest.curnest.axecuts.count = pth.axecount;
}

void editaxecuts(int16_t mode) {
    const int16_t keptcad = core.cadmode;
    if (mode == 0) addbyhand();
    else deletebypick();
    core.cadmode = keptcad;
    uis.strreg2.clear();
}

void addaxetonc() {
    if (pth.axecount <= 0) return;
    const int16_t rows = pth.axecount < axecapacity ? pth.axecount : axecapacity;
    if (nest.axeoutput) {
        core.qntext = msg(19, 17, "Add gas axe cutting to NC");
        uis.defaultanswer = 1;
        if (!nc.batchoutput) qn(8);
        else core.answerflag = 1, core.cancelflag = 0;
        if (core.answerflag != 1 || core.cancelflag) {
            nest.axeinnc = 0;
            if (nest.irregular && nest.platesource == 2 && settings.platedbmode != 0) makeplateinactive();
            core.cancelflag = 0;
            core.statusflag = 0;
            return;
        }
        nest.axeinnc = 1;
    }
    loadtemplatefeed();
    const int16_t keptcad = core.cadmode, keptdirections = settings.showdirections;
    core.cadmode = 1;
    settings.showdirections = 0;
    if (!nest.axeoutput) {
        drawaxelines(rows);
        core.cadmode = keptcad;
        settings.showdirections = keptdirections;
        core.cancelflag = 0;
        core.statusflag = 0;
        return;
    }
    setplateref();
    moveto(nest.cutstartpoint);
    writencfunction("HOME");
    // A cutting process: the first of class Cut the operator selected, else the machine's first.
    const auto iscut = [](int16_t p) { return processexists(p) && nc.processclass[static_cast<std::size_t>(p)] == 2; };
    if (!iscut(nc.currentprocess)) {
        int16_t chosen = 0;
        for (int16_t k = 1; k <= pth.selectedcount && k < static_cast<int16_t>(pth.selectedprocesses.size()) && chosen == 0; ++k)
            if (iscut(pth.selectedprocesses[static_cast<std::size_t>(k)])) chosen = pth.selectedprocesses[static_cast<std::size_t>(k)];
        for (int16_t p = 1; p <= nc.processcount && chosen == 0; ++p)
            if (iscut(p)) chosen = p;
        if (chosen != 0) nc.currentprocess = chosen;
    }
    // The scrap lines are cut on their centre: the kerf side of the last part's path is not
    // theirs.
    const int16_t keptpath = pth.curpath;
    pth.curpath = 0;
    // Left to right by the smaller end X; a line wholly beyond the plate comes last.
    bool taken[axecapacity + 1] = {};
    for (int16_t n = 0; n < rows; ++n) {
        int16_t pick = 0, last = 0;
        float best = nest.curnest.platelength;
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
        vector2 a = nest.axepoint1, b = nest.axepoint2;
        if (!cutinsidetrim(a, b)) continue;
        rapidon();
        moveto(a);
        rapidoff();
        processon();
        moveto(b);
        processoff();
        ++nc.gasaxecount;
    }
    pth.curpath = keptpath;
    core.cadmode = keptcad;
    settings.showdirections = keptdirections;
    core.cancelflag = 0;
    core.statusflag = 0;
}

}  // namespace cnc
