/*
 * Maps drawing coordinates to device positions and passes each graphics code to the screen,
 * plotter or printer routine. setplotwindow fits the view window to the device's proportions and
 * sets viewscale; checkscale derives xscale and yscale from it, and toscreen and todevicexy apply
 * them to core.penpos. Everything travels through the shared core and gfx records, so a caller
 * stores the position first and then calls gio with a code.
 */
#include "graphics/gio.h"

#include <cmath>

#include "core/angles.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "graphics/view.h"
#include "graphics/gioregisters.h"
#include "graphics/gioroutines.h"
#include "graphics/screen.h"
#include "graphics/screenpixels.h"
#include "nctools/nctoolsroutines.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {
float limitto(float v, float hi) { return screenlimit(v, hi); }
int16_t pixel16(float v) { return screenpixel(v); }

// The hard-copy half of toscreen: the page runs up from its bottom edge and has an origin.
[[gnu::noinline]] void topage(float x, float y) {
    // Turns the downward y of toscreen into an upward one: on a device 1000 high, y = 1 becomes
    // 1000 and y = 1000 becomes 1.
    gfx.rawdevy = gfx.deviceheight + 1 - y;
    float limitedx = limitto(x, gfx.devicewidth);
    float limitedy = limitto(gfx.rawdevy, gfx.deviceheight);
    // The offsets apply to the limited position, so a far point stays on the page edge and
    // its 16-bit position cannot overflow; a device wider than the 16-bit range saturates.
    gfx.rawdevx = limitedx - gfx.deviceoffsetx;
    gfx.rawdevy = limitedy - gfx.deviceoffsety;
    gfx.ixpos = pixel16(gfx.rawdevx);
    gfx.iypos = pixel16(gfx.rawdevy);
}
}  // namespace

[[gnu::cold, gnu::noinline]] int16_t screenpixelfar(float v) { return cint16(v); }

void gio() {
    // While plotting is suppressed, codes 16 and 17 are dropped before the tap sees them and
    // before statusflag is cleared; other codes still go through.
    if (gfx.plotsuppress != 0 && (core.giocode == 16 || core.giocode == 17)) return;
    if (gfx.giotap) gfx.giotap();
    core.statusflag = 0;
    if (gfx.plotdevice == 0) giodevscreen();
    else if (gfx.hardcopykind == 1) giodevplotter();
    else giodevprinter();
}

void gio(int16_t code) {
    core.giocode = code;
    gio();
}

void checkscale() {
    if (gfx.plotsuppress == 1) return;
    // The scale is inverted below, so a value near zero is reported and replaced by 1 instead of
    // being divided by.
    if (std::fabs(core.viewscale) < 1e-9f) {
        core.qntext = "Zero scale in GIO. Key reading problem?";
        uis.msgboxmode = 1;
        qn(7);
        core.viewscale = 1;
        return;
    }
    gfx.xscale = gfx.yscale = 1 / core.viewscale;
    // Gives device steps per drawing unit: with devicewidth 800, devicesizex 200 and viewscale 2,
    // xscale is 800 * 0.5 / 200 = 2. A device without a size keeps the plain inverse.
    if (gfx.devicesizex > core.tolerance) gfx.xscale = gfx.devicewidth * gfx.xscale / gfx.devicesizex;
    if (gfx.devicesizey > core.tolerance) gfx.yscale = gfx.deviceheight * gfx.yscale / gfx.devicesizey;
}

void toscreen() {
    // A scale that is zero or negative would collapse or mirror the picture, so 1 is used in its
    // place.
    if (gfx.yscale < core.tolerance && gfx.yscale < 1e-9f) gfx.yscale = 1;
    if (gfx.xscale < core.tolerance && gfx.xscale < 1e-9f) gfx.xscale = 1;
    const float x = (core.penpos.x - core.viewwindow[0]) * gfx.xscale;
    // Measured down from the window's top edge, because the drawing's y grows upward and the
    // screen's downward.
    const float y = (core.viewwindow[3] - core.penpos.y) * gfx.yscale;
    gfx.rawdevx = x;
    if (gfx.plotdevice != 0) return topage(x, y);
    gfx.rawdevy = y;
    gfx.ixpos = pixel16(limitto(x, gfx.devicewidth));
    gfx.iypos = pixel16(limitto(y, gfx.deviceheight));
}

void todevicexy() {
    gfx.rawdevx = (core.penpos.x - core.viewwindow[0]) * gfx.xscale;
    gfx.rawdevy = (core.viewwindow[3] - core.penpos.y) * gfx.yscale;
    if (gfx.plotdevice != 0) gfx.rawdevy = gfx.deviceheight + 1 - gfx.rawdevy;
    // Code 34 on the screen keeps positions beyond the device edge; in other cases the point is
    // limited before the page offsets are taken off.
    if (!(core.giocode == 34 && gfx.plotdevice == 0)) {
        gfx.rawdevx = limitto(gfx.rawdevx, gfx.devicewidth);
        gfx.rawdevy = limitto(gfx.rawdevy, gfx.deviceheight);
    }
    if (gfx.plotdevice != 0) {
        gfx.rawdevx -= gfx.deviceoffsetx;
        gfx.rawdevy -= gfx.deviceoffsety;
    }
    // The results are 32-bit, unlike the 16-bit ixpos and iypos that toscreen fills.
    gfx.devicex = cint32(gfx.rawdevx);
    gfx.devicey = cint32(gfx.rawdevy);
}

void setdeviceaspect() { gfx.deviceaspect = gfx.devicesizey / gfx.devicesizex; }

void setplotwindow() {
    gfx.windowset = 1;
    gfx.windowwidth = std::fabs(core.viewwindow[2] - core.viewwindow[0]);
    gfx.windowheight = std::fabs(core.viewwindow[3] - core.viewwindow[1]);
    // A window without width is made square around its line: x from 50 to 50 with a height of 100
    // becomes 0 to 100. A window without height is treated likewise below.
    if (gfx.windowwidth < core.tolerance) {
        gfx.windowwidth = gfx.windowheight;
        core.viewwindow[0] = core.viewwindow[0] - gfx.windowheight / 2;
        core.viewwindow[2] = core.viewwindow[0] + gfx.windowheight;
    }
    if (gfx.windowheight < core.tolerance) {
        gfx.windowheight = gfx.windowwidth;
        core.viewwindow[1] = core.viewwindow[1] - gfx.windowwidth / 2;
        core.viewwindow[3] = core.viewwindow[1] + gfx.windowwidth;
    }
    if (gfx.devicesizex > core.tolerance) gfx.deviceaspect = gfx.devicesizey / gfx.devicesizex;
    // Only a window that is a single point is still empty here, since the steps above had no other
    // side to copy.
    if (gfx.windowwidth + gfx.windowheight < core.tolerance) {
        core.qntext = "**NO PLOT DATA";
        qn(5);
        checkscale();
        return;
    }
    if (gfx.windowwidth < core.tolerance) {
        gfx.windowwidth = gfx.windowheight / gfx.deviceaspect;
        core.viewwindow[0] = -gfx.windowwidth / 2;
        core.viewwindow[2] = gfx.windowwidth / 2;
    }
    if (gfx.windowheight < core.tolerance) {
        gfx.windowheight = gfx.deviceaspect * gfx.windowwidth;
        core.viewwindow[1] = -gfx.windowheight / 2;
        core.viewwindow[3] = gfx.windowheight / 2;
    }
    // The side that is tighter on the device sets the scale, and the other is widened equally at
    // both ends. A 100 by 100 window on a 200 by 100 device gets scale 1 and a margin of 50, so x
    // runs from 50 before its old start to 50 past its old end.
    if (std::fabs(gfx.windowwidth) < core.tolerance || gfx.windowheight / gfx.windowwidth > gfx.deviceaspect) {
        core.viewscale = gfx.windowheight / gfx.devicesizey;
        gfx.windowmargin = (core.viewscale * gfx.devicesizex - gfx.windowwidth) / 2;
        core.viewwindow[0] -= gfx.windowmargin;
        core.viewwindow[2] = core.viewwindow[0] + core.viewscale * gfx.devicesizex;
    } else {
        core.viewscale = gfx.windowwidth / gfx.devicesizex;
        gfx.windowmargin = (core.viewscale * gfx.devicesizey - gfx.windowheight) / 2;
        core.viewwindow[1] -= gfx.windowmargin;
        core.viewwindow[3] = core.viewwindow[1] + core.viewscale * gfx.devicesizey;
    }
    core.viewcentre.x = (core.viewwindow[0] + core.viewwindow[2]) / 2;
    core.viewcentre.y = (core.viewwindow[1] + core.viewwindow[3]) / 2;
    gio(19);
    if (gfx.frameoption) drawwindowframe();
    checkscale();
}

void drawwindowframe() {
    auto to = [](int16_t code, float x, float y) {
        core.penpos = {x, y};
        gio(code);
    };
    float x0 = core.viewwindow[0], y0 = core.viewwindow[1], x1 = core.viewwindow[2], y1 = core.viewwindow[3];
    to(1, x0, y0);
    to(2, x1, y0);
    to(2, x1, y1);
    to(2, x0, y1);
    to(2, x0, y0);
    // The axis lines through zero are drawn only when zero lies strictly inside the window, so
    // they never double an edge of the frame.
    if (x0 < 0 && 0 < x1) {
        to(1, 0, y0);
        to(2, 0, y1);
    }
    if (y0 < 0 && 0 < y1) {
        to(1, x0, 0);
        to(2, x1, 0);
    }
}

void penmove() {
    if (gfx.plotdevice == 0) gio(7);
    gfx.lastpenpos = core.penpos;
    gfx.textescapement = 0;
    gfx.outsidewindow = 1;
    // Any one of these flags holds back code 18 on the screen.
    bool keep = nctools.editorkeepflag != 0 || nest.platedrawn != 0 || nc.nestprogram != 0 || gfx.plotsuppress != 0;
    if (gfx.plotdevice == 0 && !keep) gio(18);
    // Points on the window's edge count as inside. For a point outside, code 1 is not sent and
    // outsidewindow stays 1, but the move is still passed to plotncmove.
    if (core.penpos.x >= core.viewwindow[0] && core.penpos.x <= core.viewwindow[2] && core.penpos.y >= core.viewwindow[1] && core.penpos.y <= core.viewwindow[3]) {
        gfx.outsidewindow = 0;
        gio(1);
    }
    core.LT = 3;
    // viewscale is drawing units per device unit, so the mark keeps the same size on the device at
    // any zoom.
    gfx.marksize = 2 * core.viewscale;
    plotncmove();
    nctools.prevlinestyle = gfx.linestyle;
}

void vectorangle() {
    float dx = core.vectorreg.x, dy = core.vectorreg.y;
    // A nearly vertical vector takes 90 degrees directly, which avoids dividing by zero. The signs
    // then choose the quadrant: (-1, 1) has a = 45 and gives 135, (-1, -1) gives 225. A zero
    // vector ends up as 90.
    float a = std::fabs(dx) < core.tolerance ? core.halfpi : std::atan(std::fabs(dy / dx));
    if (dy >= 0) core.anglereg = dx >= 0 ? a : core.pi - a;
    else core.anglereg = dx >= 0 ? core.twopi - a : core.pi + a;
}

}  // namespace cnc

namespace cnc {

void getareasize() {
    // Refreshes the scales first, so that they match the area size handed out.
    checkscale();
    core.areawidth = gfx.devicesizex;
    core.areaheight = gfx.devicesizey;
}

}  // namespace cnc
