#include "core/plotent.h"
#include "core/pointinput.h"
#include "core/startvalues.h"
#include "core/view.h"
#include "graphics/extents.h"
#include "graphics/gioregisters.h"
#include "graphics/graphics.h"
#include "graphics/joblabel.h"
#include "graphics/plotarea.h"
#include "graphics/plotfile.h"
#include "graphics/plotsetup.h"
#include "graphics/plottemplate.h"
#include "graphics/preview.h"
#include "graphics/screen.h"
#include "ui/qn.h"
#include "ui/uistate.h"

namespace cnc {

// The start values of the registers reset here: their initialisers, copied at start-up.
const startvalues graphicsstart{
    refpoint, refset, pointmode, lastinput, addpointsmode, pointwait,
    snapwait, plotlinetype, noplot, forceplotflag, defaultcolour, penpos,
    lastpoint, viewscale, viewcentre, viewwindow, lastview, areawidth,
    areaheight, viewhalfwidth, viewhalfheight, zoomfactor, viewslotx, viewsloty,
    viewscales, viewindex, viewchanged, lastdisplaychoice, ncres, ncunit,
    plotangle, partmatrix, rotationon, rapidlength, holecount, textcount,
    plotdevice, hardcopykind, plotsuppress, xscale, yscale, devicewidth,
    deviceheight, devicesizex, devicesizey, deviceoffsetx, deviceoffsety, deviceaspect,
    displaypixels, displaysize, rawdevx, rawdevy, ixpos, iypos,
    devicex, devicey, plotpagex, plotpagey, plotunits, plotoriginx,
    plotoriginy, pennumber, highlightmode, linestyle, linestyleset, markerkind,
    realreg3, realreg4, windowwidth, windowheight, windowmargin, windowset,
    frameoption, lastpenpos, outsidewindow, marksize, extents, printrun,
    rubberkind, arrowsense, labelcolour, listlinecount, listlinelimit, labellines,
    entitykind, lastscreenx, lastscreeny, cursorloaded, screeninitialised, textescapement,
    picturedrawn, boxrequested, reseqrequest, pickrequest, nestplot, mousecode,
    keycode, keyflag, inputwait, clickbutton, clickflag, tracekey,
    rubberon, rubberdrawn, rubberx0, rubbery0, rubberx1, rubbery1,
    gestureanchorx, gestureanchory, clockbase, clockstart, elapsedsecs, clockrunning,
    PLOTAREA, previewbox, previewleft, previewtop, previewscale, previewcolour,
    ncnestflag, bevelview, ncplotstate, plotinprogress, traceon};

// The title-block template.
const startvalues plottemplatestart{templatefile, templateextents, templatelistbox, templatefound, plotcharsize,
                                    nestoriginreg};

void resetgraphicsregisters() {
    graphicsstart.restore();
    plottemplatestart.restore();
    resetplotarearegisters();

    // Dispatcher and transform.
    uis.realreg2 = realreg3 = realreg4 = 0;

    // Entity plotting, point input, view control.
    for (int i = 0; i < viewslotcount; ++i) viewslotx[i] = viewsloty[i] = viewscales[i] = 0;

    giotap = nullptr;
}

}  // namespace cnc
