#include "config/listpaging.h"

#include <cmath>

#include "config/setup.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "platform/ui.h"
#include "ui/listwindow.h"
#include "ui/title.h"
#include "ui/uistate.h"

namespace cnc {

void printline() { listline(); }

namespace {

void newpage() {
    listform().cls();
    uis.listlines = 1;
    uis.listinuse = 1;
}

}  // namespace

void pagepause() {
    if (uis.listlines == 0) {
        newpage();
        return;
    }
    if (uis.listlines < 1) uis.listlines = 1;
    if (uis.listlines > listlinemax) uis.listlines = listlinemax;
    ++uis.listlines;
    uis.listinuse = 1;
    if (uis.listlines > listpagelength - 2) {
        presskey();
        newpage();
    }
}

// The drawing window's share of the screen, worked out once a run: a SCREEN line read again
// later (another machine) gets the first result back.
void setcolours() {
    if (screenrecord.computed) {
        screenwidth = screenrecord.screenwidth;
        screenheight = screenrecord.screenheight;
        pixelwidth = screenrecord.pixelwidth;
        pixelheight = screenrecord.pixelheight;
        return;
    }
    if (screenwidth == 0 || screenheight == 0) {
        const bool wide = pixelheight > 0 && static_cast<double>(pixelwidth) / pixelheight > 1.4;
        screenwidth = wide ? 480 : 400;
        screenheight = 300;
    }
    const WindowMetrics m = ui().windowmetrics();
    double w = 1, h = 1;
    if (m.screenwidth > 0 && m.screenheight > 0) {
        w = m.drawingwidth / m.screenwidth;
        h = (m.drawingheight - 1.6 * m.toolbarheight) / m.screenheight;
    }
    screenwidth = cint16(screenwidth * w);
    screenheight = cint16(screenheight * h);
    pixelwidth = cint16(pixelwidth * w);
    pixelheight = cint16(pixelheight * h);
    screenrecord = {1, screenwidth, screenheight, pixelwidth, pixelheight};
}

}  // namespace cnc
