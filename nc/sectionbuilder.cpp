// The builder of the section-structured laser controller: bare rapids, LINE and ARC blocks.
// The section frame around them comes from the control file and the frame texts.
#include <cmath>

#include "config/config.h"
#include "core/core.h"
#include "nc/nc.h"
#include "ui/ui.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "config/settings.h"
#include "ui/uistate.h"
#include "nc/movehelpers.h"

namespace cnc {

namespace {

constexpr double fullturn = 360.0;

// One number in the NC number text; `written` gets the value the text stands for.
std::string sectionnumber(double v, double* written = nullptr) {
    if (!std::isfinite(v)) v = 0;
    const std::string text = ncnumber(v);
    if (written) *written = nc.numreg;
    return text;
}

// Incremental words carry what rounding left out into the next word, so a long program of
// small steps ends where the drawing ends.
std::string incrementwords() {
    double wx = 0, wy = 0;
    const double tx = core.preg.x + nc.remainderx, ty = core.preg.y + nc.remaindery;
    std::string text = "X" + sectionnumber(tx, &wx);
    text += "Y" + sectionnumber(ty, &wy);
    nc.remainderx = tx - wx;
    nc.remaindery = ty - wy;
    nc.ncposition.x = static_cast<float>(nc.ncposition.x + core.preg.x);
    nc.ncposition.y = static_cast<float>(nc.ncposition.y + core.preg.y);
    return text;
}

std::string coordinatewords() {
    if (!absolutewords()) return incrementwords();
    nc.ncposition.x += core.preg.x;
    nc.ncposition.y += core.preg.y;
    return "X" + sectionnumber(static_cast<double>(nc.ncposition.x) - nc.ncorigin.x) + " Y" +
           sectionnumber(static_cast<double>(nc.ncposition.y) - nc.ncorigin.y);
}

// A in degrees in [0, 360).
double degreesof(double radians) {
    double a = radians / (core.pi / 180.0);
    a = std::fmod(a, fullturn);
    if (a < 0) a += fullturn;
    return a;
}

// Start and end angle of the arc in degrees, counter-clockwise arcs rising, clockwise falling.
void arcangles(double& a0, double& a1, bool clockwise, bool full) {
    if (full) {
        a1 = clockwise ? a0 - fullturn : a0 + fullturn;
    } else {
        if (a1 > a0 && clockwise) a1 -= fullturn;
        if (a1 <= a0 && !clockwise) a1 += fullturn;
    }
    for (int guard = 0; guard < 4; ++guard) {
        if (!clockwise) {
            if (a1 - a0 > fullturn) a0 += fullturn;
            else break;
        } else {
            if (a0 - a1 > fullturn) a1 += fullturn;
            else break;
        }
    }
    for (int guard = 0; guard < 4 && (a0 < 0 || a1 < 0); ++guard) {
        a0 += fullturn;
        a1 += fullturn;
    }
}

std::string arcblock() {
    const bool clockwise = core.ic == -1;
    nc.motionnumber = clockwise ? 2 : 3;
    const double cx = static_cast<double>(nc.ncposition.x) + core.qreg.x;
    const double cy = static_cast<double>(nc.ncposition.y) + core.qreg.y;
    const double r = std::hypot(core.qreg.x, core.qreg.y);
    double a0 = degreesof(std::atan2(-core.qreg.y, -core.qreg.x));
    double a1 = degreesof(std::atan2(static_cast<double>(core.preg.y) - core.qreg.y, static_cast<double>(core.preg.x) - core.qreg.x));
    const bool full = std::hypot(core.preg.x, core.preg.y) < core.tolerance;
    arcangles(a0, a1, clockwise, full);
    // The centre is a position in both modes, counted from program zero: the origin of the
    // positions, or where an incremental program starts (counted from the drawing's zero, an
    // incremental program's arcs missed their circles).
    const vector2 zero = absolutewords() ? nc.ncorigin : nc.programstart;
    const double ox = zero.x, oy = zero.y;
    std::string text = "ARC X" + sectionnumber(cx - ox) + " Y" + sectionnumber(cy - oy) + " R" + sectionnumber(r) +
                       " A0" + sectionnumber(a0) + " A1" + sectionnumber(a1);
    nc.ncposition.x += core.preg.x;
    nc.ncposition.y += core.preg.y;
    return text;
}

// The text of the current move; empty for a motion the dialect has no block for.
std::string movetext() {
    if (nc.movekind == 5) return arcblock();
    switch (nc.motionnumber) {
    case 0: return coordinatewords();
    case 1: return "LINE " + coordinatewords();
    case 2:
    case 3: return arcblock();
    default: return {};
    }
}

bool finitemove() {
    return std::isfinite(core.preg.x) && std::isfinite(core.preg.y) && std::isfinite(core.qreg.x) && std::isfinite(core.qreg.y);
}

void step3() {
    uis.strreg2.clear();
    if (!finitemove()) return;
    if (nc.movekind == 2 && !absolutewords() && std::hypot(core.preg.x, core.preg.y) < core.tolerance) {
        carryshortmove();
        return;
    }
    if (nc.movekind == 5 && std::hypot(core.qreg.x, core.qreg.y) < core.tolerance) {
        carryshortmove();
        return;
    }
    if (core.cadmode == 0) scalemove();
    if (nc.ncoutputactive == 1 && (nc.movekind == 2 || nc.movekind == 5)) {
        uis.strreg2 = movetext();
        if (!uis.strreg2.empty()) ncoutputstep(4);
    }
    if (nc.moveprocess != 0) nc.lastmoveprocess = nc.moveprocess;
}

void start(int16_t step) {
    builderreset(1);
    ncoutputstep(step);
}

void moveword() {
    core.qntext = finitemove() && (nc.movekind == 2 || nc.movekind == 5) ? movetext() : std::string();
    uis.strreg2.clear();
}

const buildsteps steps = {start, textstep, step3, moveword, 8, " BUILD"};

}  // namespace

void buildsectionnc(int16_t& step) { runbuildstep(steps, step); }

}  // namespace cnc
