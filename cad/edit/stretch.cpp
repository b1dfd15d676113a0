// Stretch of the Utility menu: a window round one end of a part, a line crossing it and the
// line's new length. Whatever lies wholly inside moves along the line, lines with one end
// inside stretch, and the user accepts, rejects or retries the result.
#include <cmath>

#include "cad/cadroutines.h"
#include "cad/cadstate.h"
#include "cad/edit/selectwindow.h"
#include "cad/shell/trim.h"
#include "cad/shell/utilities.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/pointinput.h"
#include "graphics/gioroutines.h"
#include "graphics/graphicsstate.h"
#include "graphics/plotent.h"
#include "graphics/plotfile.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

constexpr double stretchonepi = 3.141592653589793;

enum stretchmark : int16_t { untouched = 0, whole = 1, startinside = 2, endinside = 3 };

void messagebox(int16_t group, int16_t item, const char* english) {
    core.qntext = msg(group, item, english);
    uis.msgboxmode = 1;
    qn(7);
    core.cancelflag = 0;
}

bool stretchstrictlyinside(float x, float y) {
    const float* w = cad.pickwindow;
    return x > w[0] && x < w[2] && y > w[1] && y < w[3];
}

// Marks the entities the box selection left alone: texts anywhere, lines by the end inside.
void classify() {
    for (int16_t i = 1; i <= core.DWG1.NLS; ++i) {
        entityrecord& e = core.DWG1.entities[i];
        if (e.workmark != 0 || e.erasemark != 0) continue;
        if (e.kind == 3)
            e.workmark = startinside;
        else if (e.kind == 1 && stretchstrictlyinside(e.x1, e.y1))
            e.workmark = startinside;
        else if (e.kind == 1 && stretchstrictlyinside(e.x2, e.y2))
            e.workmark = endinside;
    }
}

void clearmarks() {
    for (int16_t i = 1; i <= core.DWG1.NLS; ++i) core.DWG1.entities[i].workmark = 0;
}

// The difference of two angles brought into (-pi, pi].
double turnbetween(double a, double b) {
    double d = std::fmod(a - b, 2 * stretchonepi);
    if (d > stretchonepi) d -= 2 * stretchonepi;
    if (d <= -stretchonepi) d += 2 * stretchonepi;
    return d;
}

bool parallel(double textangle, double lineangle) {
    return std::fabs(turnbetween(textangle, lineangle)) < core.tolerance ||
           std::fabs(turnbetween(textangle + stretchonepi, lineangle)) < core.tolerance;
}

void moveby(float& x, float& y, double dx, double dy) {
    x = static_cast<float>(x + dx);
    y = static_cast<float>(y + dy);
}

// Moves every marked entity by d and draws it again where it now lies.
void movemarked(double dx, double dy, double lineangle) {
    const int16_t pen = currentpen();
    for (int16_t i = 1; i <= core.DWG1.NLS; ++i) {
        entityrecord& e = core.DWG1.entities[i];
        if (e.workmark == untouched) continue;
        core.NL = i;
        setcurrentpen(0);
        plotent2();
        switch (e.workmark) {
            case whole:
                moveby(e.x1, e.y1, dx, dy);
                if (e.kind == 1 || std::abs(e.kind) == 2) moveby(e.x2, e.y2, dx, dy);
                if (std::abs(e.kind) == 2) moveby(e.xc, e.yc, dx, dy);
                break;
            case startinside:
                if (e.kind == 3 && settings.speciallayers != 0 && parallel(e.xc, lineangle))
                    moveby(e.x1, e.y1, dx / 2, dy / 2);
                else
                    moveby(e.x1, e.y1, dx, dy);
                break;
            case endinside: moveby(e.x2, e.y2, dx, dy); break;
            default: break;
        }
        e.geomvalid = 0;
        e.workmark = untouched;
        setcurrentpen(pen);
        plotent();
    }
    setcurrentpen(pen);
    setpencolour();
}

// The line to stretch, one with an end inside the window; 0 when cancelled.
int16_t pickline() {
    // Bounded by the user: every pass waits for a pick.
    for (;;) {
        const std::string prompt = msg(28, 25, "Choose line to be stretched");
        core.qntext = prompt;
        qn(5);
        uis.strreg2 = prompt;
        core.pickfilter = 1;
        core.pickedentity = 0;
        gpoint(3);
        core.pickfilter = 0;
        if (core.cancelflag != 0) return 0;
        const int16_t n = core.pickedentity;
        if (entityinuse(n) && core.DWG1.entities[n].kind == 1 && core.DWG1.entities[n].workmark >= startinside) return n;
        messagebox(28, 26, "Does not cross chosen window");
    }
}

// The new length; false when cancelled.
bool asklength(double oldlength, double& newlength) {
    // Bounded by the user: every pass waits for a number.
    for (;;) {
        core.realreg = oldlength;
        core.qntext = msg(28, 27, "Choose new length");
        qn(11);
        if (core.cancelflag != 0) return false;
        newlength = core.realreg;
        if (std::fabs(newlength) >= core.tolerance) return true;
    }
}

enum class stretchoutcome { ended, accepted, rejected, retry };

// One window, one line, one length; the drawing is back as it was unless accepted.
stretchoutcome stretchonce() {
    getbox();
    if (core.cancelflag != 0) return stretchoutcome::ended;
    core.pickselect = 0;
    selectwindow();
    if (cad.pickcount == 0) {
        messagebox(28, 24, "No entities inside box");
        return stretchoutcome::ended;
    }
    core.realreg = cad.pickwindow[0];
    uis.realreg2 = cad.pickwindow[1];
    gfx.realreg3 = cad.pickwindow[2];
    gfx.realreg4 = cad.pickwindow[3];
    gio(30);
    classify();
    const int16_t n = pickline();
    if (n == 0) return stretchoutcome::ended;
    const entityrecord& line = core.DWG1.entities[n];
    const double vx = static_cast<double>(line.x2) - line.x1, vy = static_cast<double>(line.y2) - line.y1;
    const double oldlength = std::hypot(vx, vy);
    double newlength = 0;
    if (!asklength(oldlength, newlength)) return stretchoutcome::ended;
    const double k = newlength / oldlength - 1;
    double dx = k * vx, dy = k * vy;
    if (line.workmark == startinside) dx = -dx, dy = -dy;
    movemarked(dx, dy, std::atan2(vy, vx));
    plotfile();
    core.qntext = msg(28, 28, "Satisfactory%Yes/No/Retry/");
    uis.defaultanswer = 1;
    qn(9);
    const int16_t choice = core.cancelflag != 0 ? 2 : uis.choicereg;
    core.cancelflag = 0;
    if (choice == 1) return stretchoutcome::accepted;
    restoreundo();
    plotfile();
    return choice == 3 ? stretchoutcome::retry : stretchoutcome::rejected;
}

}  // namespace

void stretchentities() {
    saveundo();
    const vector2 keptpen = core.penpos;
    const int16_t keptkind = core.ic;
    if (std::fabs(core.viewscale) < core.tolerance) {
        core.qntext = msg(16, 15, "No scale yet");
        qn(7);
    } else {
        // Bounded by the user: every Retry waits for a new window.
        for (;;) {
            const stretchoutcome how = stretchonce();
            if (how == stretchoutcome::accepted) saveundo();
            if (how != stretchoutcome::retry) break;
        }
    }
    clearmarks();
    core.pickfilter = 0;
    core.statusflag = 0;
    core.cancelflag = 0;
    core.penpos = keptpen;
    core.ic = keptkind;
    qn(2);
}

}  // namespace cnc
