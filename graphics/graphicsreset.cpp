/*
 * Puts the drawing, view and plotting registers in core and gfx back to the values they held at
 * program start. Two constant lists copy the registers while the program initialises, and the
 * reset routine restores both, then sets a few registers by hand. A register missing from both
 * lists, such as gfx.printpos, is not brought back by the restores, so a new one that must be
 * reset has to be added to a list or assigned in the routine.
 */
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
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "ui/uistate.h"

namespace cnc {

// The start values of the registers reset here: their initialisers, copied at start-up.
const startvalues graphicsstart{
    core.refpoint, core.refset, core.pointmode, core.lastinput, core.addpointsmode, core.pointwait,
    core.snapwait, core.plotlinetype, core.noplot, core.forceplotflag, core.defaultcolour, core.penpos,
    core.lastpoint, core.viewscale, core.viewcentre, core.viewwindow, core.lastview, core.areawidth,
    core.areaheight, core.viewhalfwidth, core.viewhalfheight, core.zoomfactor, core.viewslotx, core.viewsloty,
    core.viewscales, core.viewindex, core.viewchanged, core.lastdisplaychoice, gfx.ncres, gfx.ncunit,
    gfx.plotangle, gfx.partmatrix, gfx.rotationon, gfx.rapidlength, gfx.holecount, gfx.textcount,
    gfx.plotdevice, gfx.hardcopykind, gfx.plotsuppress, gfx.xscale, gfx.yscale, gfx.devicewidth,
    gfx.deviceheight, gfx.devicesizex, gfx.devicesizey, gfx.deviceoffsetx, gfx.deviceoffsety, gfx.deviceaspect,
    gfx.displaypixels, gfx.displaysize, gfx.rawdevx, gfx.rawdevy, gfx.ixpos, gfx.iypos,
    gfx.devicex, gfx.devicey, gfx.plotpagex, gfx.plotpagey, gfx.plotunits, gfx.plotoriginx,
    gfx.plotoriginy, gfx.pennumber, gfx.highlightmode, gfx.linestyle, gfx.linestyleset, gfx.markerkind,
    gfx.realreg3, gfx.realreg4, gfx.windowwidth, gfx.windowheight, gfx.windowmargin, gfx.windowset,
    gfx.frameoption, gfx.lastpenpos, gfx.outsidewindow, gfx.marksize, gfx.extents, gfx.printrun,
    gfx.rubberkind, gfx.arrowsense, gfx.labelcolour, gfx.listlinecount, gfx.listlinelimit, gfx.labellines,
    gfx.entitykind, gfx.lastscreenx, gfx.lastscreeny, gfx.cursorloaded, gfx.screeninitialised, gfx.textescapement,
    gfx.picturedrawn, gfx.boxrequested, gfx.reseqrequest, gfx.pickrequest, gfx.nestplot, gfx.mousecode,
    gfx.keycode, gfx.keyflag, gfx.inputwait, gfx.clickbutton, gfx.clickflag, gfx.tracekey,
    gfx.rubberon, gfx.rubberdrawn, gfx.rubberx0, gfx.rubbery0, gfx.rubberx1, gfx.rubbery1,
    gfx.gestureanchorx, gfx.gestureanchory, gfx.clockbase, gfx.clockstart, gfx.elapsedsecs, gfx.clockrunning,
    gfx.PLOTAREA, gfx.previewbox, gfx.previewleft, gfx.previewtop, gfx.previewscale, gfx.previewcolour,
    gfx.ncnestflag, gfx.bevelview, gfx.ncplotstate, gfx.plotinprogress, gfx.traceon};

// The title-block template.
const startvalues plottemplatestart{gfx.templatefile, gfx.templateextents, gfx.templatelistbox, gfx.templatefound, gfx.plotcharsize,
                                    gfx.nestoriginreg};

// Relies on the lists having been filled before anything changed the registers. That holds because
// gfx is an inline variable defined above them, so its initialisers have run when they copy it.
void resetgraphicsregisters() {
    // Copies back rather than zeroes, since several registers start at something else: a
    // gfx.xscale left at 40 returns to 1, not 0, and gfx.linestyle and gfx.arrowsense also return
    // to 1.
    graphicsstart.restore();
    // Brings gfx.templatefound back to 0 and gfx.plotcharsize to 2.5; gfx.templateloaded and
    // gfx.templatedrawing are not in this list.
    plottemplatestart.restore();
    // Must follow the first restore, which overwrites gfx.PLOTAREA as a whole.
    resetplotarearegisters();

    // Dispatcher and transform.
    uis.realreg2 = gfx.realreg3 = gfx.realreg4 = 0;

    // Entity plotting, point input, view control.
    for (int i = 0; i < viewslotcount; ++i) core.viewslotx[i] = core.viewsloty[i] = core.viewscales[i] = 0;

    // The tap is in neither list, so it is cleared by hand; whoever wants one after a reset must
    // install it again.
    gfx.giotap = nullptr;
}

}  // namespace cnc
