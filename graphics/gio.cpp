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
    rawdevy = deviceheight + 1 - y;
    float limitedx = limitto(x, devicewidth);
    float limitedy = limitto(rawdevy, deviceheight);
    // The offsets apply to the limited position, so a far point stays on the page edge and
    // its 16-bit position cannot overflow; a device wider than the 16-bit range saturates.
    rawdevx = limitedx - deviceoffsetx;
    rawdevy = limitedy - deviceoffsety;
    ixpos = pixel16(rawdevx);
    iypos = pixel16(rawdevy);
}
}  // namespace

[[gnu::cold, gnu::noinline]] int16_t screenpixelfar(float v) { return cint16(v); }

void gio() {
    if (plotsuppress != 0 && (giocode == 16 || giocode == 17)) return;
    if (giotap) giotap();
    statusflag = 0;
    if (plotdevice == 0) giodevscreen();
    else if (hardcopykind == 1) giodevplotter();
    else giodevprinter();
}

void gio(int16_t code) {
    giocode = code;
    gio();
}

void checkscale() {
    if (plotsuppress == 1) return;
    if (std::fabs(plotscale) < 1e-9f) {
        qntext = "Zero scale in GIO. Key reading problem?";
        uis.msgboxmode = 1;
        qn(7);
        plotscale = 1;
        return;
    }
    xscale = yscale = 1 / plotscale;
    if (devicesizex > tolerance) xscale = devicewidth * xscale / devicesizex;
    if (devicesizey > tolerance) yscale = deviceheight * yscale / devicesizey;
}

void toscreen() {
    if (yscale < tolerance && yscale < 1e-9f) yscale = 1;
    if (xscale < tolerance && xscale < 1e-9f) xscale = 1;
    const float x = (penpos.x - winxmin) * xscale;
    const float y = (winymax - penpos.y) * yscale;
    rawdevx = x;
    if (plotdevice != 0) return topage(x, y);
    rawdevy = y;
    ixpos = pixel16(limitto(x, devicewidth));
    iypos = pixel16(limitto(y, deviceheight));
}

void todevicexy() {
    rawdevx = (penpos.x - winxmin) * xscale;
    rawdevy = (winymax - penpos.y) * yscale;
    if (plotdevice != 0) rawdevy = deviceheight + 1 - rawdevy;
    if (!(giocode == 34 && plotdevice == 0)) {
        rawdevx = limitto(rawdevx, devicewidth);
        rawdevy = limitto(rawdevy, deviceheight);
    }
    if (plotdevice != 0) {
        rawdevx -= deviceoffsetx;
        rawdevy -= deviceoffsety;
    }
    devicex = cint32(rawdevx);
    devicey = cint32(rawdevy);
}

void setdeviceaspect() { deviceaspect = devicesizey / devicesizex; }

void setplotwindow() {
    windowset = 1;
    windowwidth = std::fabs(winxmax - winxmin);
    windowheight = std::fabs(winymax - winymin);
    if (windowwidth < tolerance) {
        windowwidth = windowheight;
        winxmin = winxmin - windowheight / 2;
        winxmax = winxmin + windowheight;
    }
    if (windowheight < tolerance) {
        windowheight = windowwidth;
        winymin = winymin - windowwidth / 2;
        winymax = winymin + windowwidth;
    }
    if (devicesizex > tolerance) deviceaspect = devicesizey / devicesizex;
    if (windowwidth + windowheight < tolerance) {
        qntext = "**NO PLOT DATA";
        qn(5);
        checkscale();
        return;
    }
    if (windowwidth < tolerance) {
        windowwidth = windowheight / deviceaspect;
        winxmin = -windowwidth / 2;
        winxmax = windowwidth / 2;
    }
    if (windowheight < tolerance) {
        windowheight = deviceaspect * windowwidth;
        winymin = -windowheight / 2;
        winymax = windowheight / 2;
    }
    if (std::fabs(windowwidth) < tolerance || windowheight / windowwidth > deviceaspect) {
        plotscale = windowheight / devicesizey;
        windowmargin = (plotscale * devicesizex - windowwidth) / 2;
        winxmin -= windowmargin;
        winxmax = winxmin + plotscale * devicesizex;
    } else {
        plotscale = windowwidth / devicesizex;
        windowmargin = (plotscale * devicesizey - windowheight) / 2;
        winymin -= windowmargin;
        winymax = winymin + plotscale * devicesizey;
    }
    viewcx = (winxmin + winxmax) / 2;
    viewcy = (winymin + winymax) / 2;
    gio(19);
    if (frameoption) drawwindowframe();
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
    if (plotdevice == 0) gio(7);
    lastpenpos = penpos;
    textescapement = 0;
    outsidewindow = 1;
    bool keep = nctools.editorkeepflag != 0 || nest.platedrawn != 0 || ncread.nestprogram != 0 || plotsuppress != 0;
    if (plotdevice == 0 && !keep) gio(18);
    if (penpos.x >= winxmin && penpos.x <= winxmax && penpos.y >= winymin && penpos.y <= winymax) {
        outsidewindow = 0;
        gio(1);
    }
    LT = 3;
    marksize = 2 * plotscale;
    plotncmove();
    nctools.prevlinestyle = linestyle;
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
    areawidth = devicesizex;
    areaheight = devicesizey;
}

}  // namespace cnc
