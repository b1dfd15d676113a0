#include "graphics/gio.h"

#include <cmath>

#include "core/angles.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "core/view.h"
#include "graphics/gioregisters.h"
#include "graphics/gioroutines.h"
#include "graphics/screen.h"
#include "graphics/screenpixels.h"
#include "ncread/ncread.h"
#include "nctools/nctoolsregisters.h"
#include "nctools/nctoolsroutines.h"
#include "nesting/nesting.h"
#include "ui/qn.h"
#include "graphics/graphicsstate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {
float limitto(float v, float hi) { return screenlimit(v, hi); }
int16_t pixel16(float v) { return screenpixel(v); }

// The hard-copy half of toscreen: the page runs up from its bottom edge and has an origin.
[[gnu::noinline]] void topage(float x, float y) {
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
    if (gfx.plotsuppress != 0 && (giocode == 16 || giocode == 17)) return;
    if (gfx.giotap) gfx.giotap();
    statusflag = 0;
    if (gfx.plotdevice == 0) giodevscreen();
    else if (gfx.hardcopykind == 1) giodevplotter();
    else giodevprinter();
}

void gio(int16_t code) {
    giocode = code;
    gio();
}

void checkscale() {
    if (gfx.plotsuppress == 1) return;
    if (std::fabs(plotscale) < 1e-9f) {
        qntext = "Zero scale in GIO. Key reading problem?";
        uis.msgboxmode = 1;
        qn(7);
        plotscale = 1;
        return;
    }
    gfx.xscale = gfx.yscale = 1 / plotscale;
    if (gfx.devicesizex > tolerance) gfx.xscale = gfx.devicewidth * gfx.xscale / gfx.devicesizex;
    if (gfx.devicesizey > tolerance) gfx.yscale = gfx.deviceheight * gfx.yscale / gfx.devicesizey;
}

void toscreen() {
    if (gfx.yscale < tolerance && gfx.yscale < 1e-9f) gfx.yscale = 1;
    if (gfx.xscale < tolerance && gfx.xscale < 1e-9f) gfx.xscale = 1;
    const float x = (penpos.x - winxmin) * gfx.xscale;
    const float y = (winymax - penpos.y) * gfx.yscale;
    gfx.rawdevx = x;
    if (gfx.plotdevice != 0) return topage(x, y);
    gfx.rawdevy = y;
    gfx.ixpos = pixel16(limitto(x, gfx.devicewidth));
    gfx.iypos = pixel16(limitto(y, gfx.deviceheight));
}

void todevicexy() {
    gfx.rawdevx = (penpos.x - winxmin) * gfx.xscale;
    gfx.rawdevy = (winymax - penpos.y) * gfx.yscale;
    if (gfx.plotdevice != 0) gfx.rawdevy = gfx.deviceheight + 1 - gfx.rawdevy;
    if (!(giocode == 34 && gfx.plotdevice == 0)) {
        gfx.rawdevx = limitto(gfx.rawdevx, gfx.devicewidth);
        gfx.rawdevy = limitto(gfx.rawdevy, gfx.deviceheight);
    }
    if (gfx.plotdevice != 0) {
        gfx.rawdevx -= gfx.deviceoffsetx;
        gfx.rawdevy -= gfx.deviceoffsety;
    }
    gfx.devicex = cint32(gfx.rawdevx);
    gfx.devicey = cint32(gfx.rawdevy);
}

void setdeviceaspect() { gfx.deviceaspect = gfx.devicesizey / gfx.devicesizex; }

void setplotwindow() {
    gfx.windowset = 1;
    gfx.windowwidth = std::fabs(winxmax - winxmin);
    gfx.windowheight = std::fabs(winymax - winymin);
    if (gfx.windowwidth < tolerance) {
        gfx.windowwidth = gfx.windowheight;
        winxmin = winxmin - gfx.windowheight / 2;
        winxmax = winxmin + gfx.windowheight;
    }
    if (gfx.windowheight < tolerance) {
        gfx.windowheight = gfx.windowwidth;
        winymin = winymin - gfx.windowwidth / 2;
        winymax = winymin + gfx.windowwidth;
    }
    if (gfx.devicesizex > tolerance) gfx.deviceaspect = gfx.devicesizey / gfx.devicesizex;
    if (gfx.windowwidth + gfx.windowheight < tolerance) {
        qntext = "**NO PLOT DATA";
        qn(5);
        checkscale();
        return;
    }
    if (gfx.windowwidth < tolerance) {
        gfx.windowwidth = gfx.windowheight / gfx.deviceaspect;
        winxmin = -gfx.windowwidth / 2;
        winxmax = gfx.windowwidth / 2;
    }
    if (gfx.windowheight < tolerance) {
        gfx.windowheight = gfx.deviceaspect * gfx.windowwidth;
        winymin = -gfx.windowheight / 2;
        winymax = gfx.windowheight / 2;
    }
    if (std::fabs(gfx.windowwidth) < tolerance || gfx.windowheight / gfx.windowwidth > gfx.deviceaspect) {
        plotscale = gfx.windowheight / gfx.devicesizey;
        gfx.windowmargin = (plotscale * gfx.devicesizex - gfx.windowwidth) / 2;
        winxmin -= gfx.windowmargin;
        winxmax = winxmin + plotscale * gfx.devicesizex;
    } else {
        plotscale = gfx.windowwidth / gfx.devicesizex;
        gfx.windowmargin = (plotscale * gfx.devicesizey - gfx.windowheight) / 2;
        winymin -= gfx.windowmargin;
        winymax = winymin + plotscale * gfx.devicesizey;
    }
    viewcx = (winxmin + winxmax) / 2;
    viewcy = (winymin + winymax) / 2;
    gio(19);
    if (gfx.frameoption) drawwindowframe();
    checkscale();
}

void drawwindowframe() {
    auto to = [](int16_t code, float x, float y) {
        penpos = {x, y};
        gio(code);
    };
    float x0 = winxmin, y0 = winymin, x1 = winxmax, y1 = winymax;
    to(1, x0, y0);
    to(2, x1, y0);
    to(2, x1, y1);
    to(2, x0, y1);
    to(2, x0, y0);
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
    gfx.lastpenpos = penpos;
    gfx.textescapement = 0;
    gfx.outsidewindow = 1;
    bool keep = nctools.editorkeepflag != 0 || nest.platedrawn != 0 || ncread.nestprogram != 0 || gfx.plotsuppress != 0;
    if (gfx.plotdevice == 0 && !keep) gio(18);
    if (penpos.x >= winxmin && penpos.x <= winxmax && penpos.y >= winymin && penpos.y <= winymax) {
        gfx.outsidewindow = 0;
        gio(1);
    }
    LT = 3;
    gfx.marksize = 2 * plotscale;
    plotncmove();
    nctools.prevlinestyle = gfx.linestyle;
}

void vectorangle() {
    float dx = vectorreg.x, dy = vectorreg.y;
    float a = std::fabs(dx) < tolerance ? halfpi : std::atan(std::fabs(dy / dx));
    if (dy >= 0) anglereg = dx >= 0 ? a : pi - a;
    else anglereg = dx >= 0 ? twopi - a : pi + a;
}

}  // namespace cnc

namespace cnc {

void getareasize() {
    checkscale();
    areawidth = gfx.devicesizex;
    areaheight = gfx.devicesizey;
}

}  // namespace cnc
