// The drawing plot of the redraw routine. The NC program plot (interpreters, block trace,
// conversion) joins this file when the NC interpreters are built; until then every program
// plots the working drawing here.
#include "graphics/plotfile.h"

#include "cad/construct.h"
#include "config/statefiles.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "core/plotent.h"
#include "core/registers.h"
#include "core/view.h"
#include "graphics/gioregisters.h"
#include "graphics/gioroutines.h"
#include "graphics/plotsetup.h"
#include "graphics/screen.h"
#include "nctools/nctoolsregisters.h"
#include "nesting/nesting.h"
#include "platform/canvas.h"
#include "ui/title.h"

namespace cnc {

namespace {
struct keptwindow {
    float window[4] = {};
    float scale = 0;
    vector2 centre;
};
keptwindow savedwindow;
}  // namespace

void plotfile() {
    if (bevelview && !plotsuppress) {
        NL = 0;
        return;
    }
    int16_t keptnl = NL;
    clickflag = 0;
    int keptpointer = PLOTAREA.mousepointer;
    PLOTAREA.mousepointer = 11;
    NL = 0;
    plotsource = 1;
    gio(19);
    setncunits();
    if (cadmode) ncnestflag = (platelength > tolerance || platewidth > tolerance || irregularplate) ? 1 : 0;
    if (!nestplot && ncnestflag == 1) gio(12);
    penmove();

    // One entity per step; a failed drawing ends the pass.
    for (NL = 1; NL <= DWG1.NLS; ++NL) {
        errorflag = 0;
        plotent();
        if (errorflag) break;
        if (plotinterval > 0 && NL % plotinterval == 0) drawingcanvas().refresh();
    }
    if (DWG1.showdimensions == 1 && cadmode == 1 && DWG1.dimcount > 0) plotdimensions();
    keycode = 0;
    if (plotsuppress) {
        for (int i = 0; i < 4; ++i) extents[i] = viewwindow[i];
    } else {
        endplotpass();
    }
    plotsuppress = 0;

    setusermsg(std::string(), false);
    unitstitle();
    if (cadmode && !nestmode) PLOTAREA.entities.visible = true;
    entitynum();
    PLOTAREA.mousepointer = keptpointer;
    NL = keptnl;
    if (!cadmode) sumprocesstotals();
}

void endplotpass() {
    if (plotscale >= tolerance && !nestplot) {
        if (frameoption) drawwindowframe();
        gio(14);
        if (plotdevice != 0) plotpagex = plotpagey = 0;
    }
    penpos = lastpenpos;
}

void saveplotwindow() {
    for (int i = 0; i < 4; ++i) savedwindow.window[i] = viewwindow[i];
    savedwindow.scale = plotscale;
    savedwindow.centre = viewcentre;
}

void restoreplotwindow() {
    for (int i = 0; i < 4; ++i) viewwindow[i] = savedwindow.window[i];
    plotscale = savedwindow.scale;
    viewcentre = savedwindow.centre;
    checkscale();
}

}  // namespace cnc
