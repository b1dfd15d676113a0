/*
 * Counts the lines of a list window page by page, and scales the stored screen sizes to the part
 * of the screen the drawing window takes. The two jobs share no state: pagepause works on
 * uis.listlines, setcolours on settings and cfg.screenrecord.
 */
#include "config/listpaging.h"

#include <cmath>

#include "config/setup.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "platform/ui.h"
#include "ui/listwindow.h"
#include "ui/title.h"
#include "config/configstate.h"
#include "config/settings.h"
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
    // Clamped before the increment, so a stray count can neither start below 1 nor grow without
    // limit.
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
    if (cfg.screenrecord.computed) {
        settings.screenwidth = cfg.screenrecord.screenwidth;
        settings.screenheight = cfg.screenrecord.screenheight;
        settings.pixelwidth = cfg.screenrecord.pixelwidth;
        settings.pixelheight = cfg.screenrecord.pixelheight;
        return;
    }
    if (settings.screenwidth == 0 || settings.screenheight == 0) {
        // 1920 by 1080 gives 1.78 and counts as wide, 1280 by 1024 gives 1.25 and does not; a zero
        // height skips the division.
        const bool wide = settings.pixelheight > 0 && static_cast<double>(settings.pixelwidth) / settings.pixelheight > 1.4;
        settings.screenwidth = wide ? 480 : 400;
        settings.screenheight = 300;
    }
    const WindowMetrics m = ui().windowmetrics();
    // Factors of 1 leave the sizes unscaled when the screen size is unknown.
    double w = 1, h = 1;
    if (m.screenwidth > 0 && m.screenheight > 0) {
        w = m.drawingwidth / m.screenwidth;
        h = (m.drawingheight - 1.6 * m.toolbarheight) / m.screenheight;
    }
    settings.screenwidth = cint16(settings.screenwidth * w);
    settings.screenheight = cint16(settings.screenheight * h);
    settings.pixelwidth = cint16(settings.pixelwidth * w);
    settings.pixelheight = cint16(settings.pixelheight * h);
    cfg.screenrecord = {1, settings.screenwidth, settings.screenheight, settings.pixelwidth, settings.pixelheight};
}

}  // namespace cnc
