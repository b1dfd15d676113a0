#include "core/plotent.h"
#include "core/pointinput.h"
#include "core/view.h"
#include "graphics/graphics.h"

namespace cnc {

void resetgraphicsregisters() {
    // Dispatcher and transform.
    plotdevice = hardcopykind = plotsuppress = 0;
    xscale = yscale = 1;
    devicewidth = deviceheight = devicesizex = devicesizey = 0;
    deviceoffsetx = deviceoffsety = deviceaspect = 0;
    displaypixels[0] = displaypixels[1] = displaysize[0] = displaysize[1] = 0;
    rawdevx = rawdevy = 0;
    ixpos = iypos = 0;
    devicex = devicey = 0;
    plotpagex = plotpagey = plotunits = plotoriginx = plotoriginy = 0;
    pennumber = 0;
    highlightmode = 0;
    linestyle = linestyleset = 1;
    markerkind = 0;
    realreg2 = realreg3 = realreg4 = 0;
    windowwidth = windowheight = windowmargin = 0;
    windowset = frameoption = outsidewindow = 0;
    lastpenpos = {};
    marksize = 0;
    for (float& e : extents) e = 0;
    rubberkind = 0;
    arrowsense = 1;

    // Screen driver and the drawing window's input.
    lastscreenx = lastscreeny = 0;
    cursorloaded = screeninitialised = 0;
    textescapement = 0;
    picturedrawn = boxrequested = reseqrequest = pickrequest = nestplot = 0;
    mousecode = keycode = keyflag = inputwait = clickbutton = clickflag = tracekey = 0;
    rubberon = rubberdrawn = rubberx0 = rubbery0 = rubberx1 = rubbery1 = 0;
    gestureanchorx = gestureanchory = 0;
    PLOTAREA = plotareacontrols{};
    clockbase = clockstart = 0;
    elapsedsecs = 0;
    clockrunning = 0;

    // Plot set-up, job label, previews, redraw.
    ncres = ncunit = 1;
    plotangle = 0;
    partmatrix = {};
    rotationon = 0;
    rapidlength = holecount = textcount = 0;
    labelcolour = listlinecount = listlinelimit = labellines = 0;
    previewbox = previewcontrol{};
    previewleft = previewtop = 0;
    previewscale = 1;
    previewcolour = 0;
    ncnestflag = bevelview = 0;
    entitykind = 0;

    // Entity plotting, point input, view control.
    plotlinetype = 1;
    noplot = forceplotflag = 0;
    defaultcolour = 15;
    penpos = lastpoint = {};
    refpoint = {};
    refset = pointmode = addpointsmode = pointwait = snapwait = 0;
    for (float& v : lastinput) v = 0;
    viewscale = 0;
    viewcentre = {};
    for (float& w : viewwindow) w = 0;
    for (float& v : lastview) v = 0;
    areawidth = areaheight = viewhalfwidth = viewhalfheight = zoomfactor = 0;
    for (int i = 0; i < viewslotcount; ++i) viewslotx[i] = viewsloty[i] = viewscales[i] = 0;
    viewindex = viewchanged = lastdisplaychoice = 0;

    // Stand-ins for registers of subsystems not built yet.
    for (int16_t& m : ncmodal) m = 0;  // the NC interpreters have no reset hook yet
    nestprogram = 0;
    subdefinition = 0;
    giotap = nullptr;
}

}  // namespace cnc
