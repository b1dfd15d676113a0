// The redraw routine: the drawing plot of the working drawing here, the NC program plot in
// graphics/ncplotfile.cpp.
#include "bevel/bevel.h"
#include "graphics/plotfile.h"
#include "config/controltraits.h"
#include "graphics/ncplotfile.h"

#include <string>
#include <utility>

#include "cad/shell/construct.h"
#include "config/statefiles.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "graphics/plotent.h"
#include "core/registers.h"
#include "graphics/view.h"
#include "graphics/gioregisters.h"
#include "graphics/gioroutines.h"
#include "graphics/plotsetup.h"
#include "graphics/screen.h"
#include "nc/ncregisters.h"
#include "nctools/nctoolsroutines.h"
#include "nesting/output/nestoutput.h"
#include "nesting/engine/nestrun.h"
#include "platform/canvas.h"
#include "ui/title.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "config/settings.h"

namespace cnc {

namespace {
keptwindow& savedwindow = gfx.plotsavedwindow;

// The length plotent would leave for the last plain entity, worked out only before anything
// else may read it: nothing on the plain route does, and the next entity mostly overwrites it.
vector2& lengthdue = gfx.plotlengthdue;
bool& haslengthdue = gfx.plothaslengthdue;

void settlelength() {
    if (!haslengthdue) return;
    calcdist(lengthdue.x, lengthdue.y, core.vectorlength);
    haslengthdue = false;
}

// A line or arc off the paths, as plotent takes it there, without loading the entity: the
// same moves reach the motion plotter and leave the registers as plotent does (the values it
// loads and this leaves out are loaded again by the last entity, which plotent always takes).
// False for every other entity, and whenever a tap sees the moves or nothing is to be plotted:
// plotent takes it.
bool plotplain(const entityrecord& e) {
    if (nctools.plotncmovetap || core.noplot != 0 || settings.showdxflayers != 0 || nc.dxflayercount > 0 || e.path >= 1) return false;
    const int16_t kind = e.kind;
    if (kind != 1 && kind != 2 && kind != -2) return false;
    core.indexreg = core.NL;
    if (core.plotlinetype < 1 || core.plotlinetype > 4) core.plotlinetype = 1;
    if (core.plotlinetype == 1) nctools.plotswitches[1] = 1;
    else nctools.plotswitches[9] = 1;
    gfx.pennumber = settings.pencolours[11];
    nc.currentprocess = 0;
    core.penpos = {e.x1, e.y1};
    core.preg = {e.x2 - e.x1, e.y2 - e.y1};
    core.vectorreg = core.preg;
    lengthdue = core.preg;
    haslengthdue = true;
    core.ic = kind > 0 ? 1 : -1;
    if (kind == 1) {
        nctools.plotswitches[5] = 0;
        plotdelta();
    } else {
        core.qreg = {e.xc - e.x1, e.yc - e.y1};
        plotarcmove();
    }
    return true;
}

bool plainkind(const entityrecord& e) { return e.path < 1 && (e.kind == 1 || e.kind == 2 || e.kind == -2); }

bool plainpoint(const entityrecord& e) { return e.path < 1 && e.kind == 0; }

// The last point of a run whose loading is put off: until the run ends nothing reads the
// values it loads but its text, which is emptied at once (its marker may set it).
int& pointdue = gfx.plotpointdue;

void settlepoint() {
    if (pointdue == 0) return;
    std::string marked;
    marked.swap(core.enttext);
    const int16_t keptic = core.ic, keptindex = core.indexreg;
    core.indexreg = static_cast<int16_t>(pointdue);
    getentity();
    core.enttext.swap(marked);
    core.ic = keptic;
    core.indexreg = keptindex;
    pointdue = 0;
}

// The lines, arcs and points from entity n on (n is one), as plotplain takes the lines and
// arcs and plotent the points when no layer decides their pen, one at a time, up to `end` and
// the next refresh: the motion plotter draws them in one go, and the registers each sets are
// set once, as the last of them leaves them. The last one's number.
int plotplainsegment(int n, int end) {
    // The line type as the first finds it; the first line or arc's motion makes it 1.
    if (core.plotlinetype < 1 || core.plotlinetype > 4) core.plotlinetype = 1;
    if (core.plotlinetype == 1) nctools.plotswitches[1] = 1;
    else nctools.plotswitches[9] = 1;
    nc.currentprocess = 0;
    const plainrun run = plotplainrun(n, end);
    if (run.firstplain != 0) {
        core.plotlinetype = 1;
        if (run.last > run.firstplain) nctools.plotswitches[1] = 1;
        core.vectorreg = core.preg;
        lengthdue = core.preg;
        haslengthdue = true;
    }
    if (run.lines) nctools.plotswitches[5] = 0;
    if (run.lastpoint != 0) pointdue = run.lastpoint;
    const int16_t kind = std::as_const(core.DWG1.entities)[run.last].kind;
    core.NL = static_cast<int16_t>(run.last);
    core.indexreg = core.NL;
    core.ic = kind == 0 ? 0 : kind > 0 ? 1 : -1;
    nc.movekind = kind == 0 ? 0 : kind == 1 ? 2 : 5;
    return run.last;
}

// Plain entities and points from NL on, up to the next refresh, as plotplain or plotent takes
// each. Only the screen sees anything meanwhile, and it reads none of the registers the lines
// and arcs leave out. False when the route does not apply to entity NL; NL is left on the
// last one.
bool drawplainrun() {
    if (nctools.plotncmovetap || gfx.giotap || gfx.plotdevice != 0 || core.noplot != 0 || settings.showdxflayers != 0 || nc.dxflayercount > 0) return false;
    const auto& entities = std::as_const(core.DWG1.entities);
    // The last entity goes through plotent; one beyond the table goes the way that reports it.
    const int end = core.DWG1.NLS - 1 < entities.capacity() ? core.DWG1.NLS - 1 : entities.capacity();
    const int first = core.NL;
    if (first > end) return false;
    const entityrecord* rows = entities.data(end);
    if (!plainkind(rows[first]) && !plainpoint(rows[first])) return false;
    plotplainsegment(first, end);
    settlepoint();
    return true;
}

// The drawing plot: every entity of the working drawing, or only measured.
void plotdrawing() {
    nctools.plotsource = 1;
    plotstartsequence();
    // One entity per step; a failed drawing ends the pass.
    // The last entity goes through plotent whatever it is, so that the pass ends with the
    // current-entity values as plotent leaves them.
    for (core.NL = 1; core.NL <= core.DWG1.NLS; ++core.NL) {
        core.errorflag = 0;
        if (core.NL < core.DWG1.NLS && drawplainrun()) {
        } else if (!(core.NL < core.DWG1.NLS && plotplain(std::as_const(core.DWG1.entities)[core.NL]))) {
            settlelength();
            plotent();
            if (core.errorflag) break;
        }
        if (core.plotinterval > 0 && core.NL % core.plotinterval == 0) {
            settlelength();
            drawingcanvas().refresh();
        }
    }
    if (core.DWG1.showdimensions == 1 && core.cadmode == 1 && core.DWG1.dimcount > 0) plotdimensions();
    gfx.keycode = 0;
    if (gfx.plotsuppress) {
        for (int i = 0; i < 4; ++i) core.extents[i] = core.viewwindow[i];
    } else {
        endplotpass();
    }
}
}  // namespace

void plotstartsequence() {
    gio(19);
    setncunits();
    if (core.cadmode) gfx.ncnestflag = (settings.platelength > core.tolerance || settings.platewidth > core.tolerance || nest.irregular) ? 1 : 0;
    bool platedrawn = false;
    if (!gfx.nestplot && gfx.ncnestflag == 1 && nest.submode == 0) {
        gio(12);
        // The plate under the moves: the program's plate, or in the CAD program its own.
        const float length = core.cadmode ? settings.platelength : nest.curnest.platelength;
        const float width = core.cadmode ? settings.platewidth : nest.curnest.platewidth;
        if (length > core.tolerance && width > core.tolerance && nctools.editorkeepflag == 0) {
            if (gfx.plotdevice != 0 && core.cancelflag) {
                gfx.plotdevice = 0;
                gio(11);
            }
            const float keptlength = nest.curnest.platelength, keptwidth = nest.curnest.platewidth;
            nest.curnest.platelength = length;
            nest.curnest.platewidth = width;
            drawplate();
            nest.curnest.platelength = keptlength;
            nest.curnest.platewidth = keptwidth;
            platedrawn = true;
        }
    }
    if (writessections(settings.currentcontrol)) setcornerpoint();
    // The plate just drawn stays: the start of the path does not clear the picture.
    const int16_t keptdrawn = nest.platedrawn;
    if (platedrawn) nest.platedrawn = 1;
    penmove();
    nest.platedrawn = keptdrawn;
}

void plotfile() {
    if (gfx.bevelview && !gfx.plotsuppress) {
        plotbevelpaths();
        core.NL = 0;
        return;
    }
    int16_t keptnl = core.NL;
    gfx.clickflag = 0;
    int keptpointer = gfx.PLOTAREA.mousepointer;
    gfx.PLOTAREA.mousepointer = 11;
    core.NL = 0;
    if (ncplotapplies()) {
        plotncprogram();
    } else {
        plotdrawing();
    }
    gfx.plotsuppress = 0;

    setusermsg(std::string(), false);
    unitstitle();
    // The count is the CAD program's: the plotting program converts in the drawing mode.
    if (core.cadmode && !core.nestmode && !core.plotmode) gfx.PLOTAREA.entities.visible = true;
    entitynum();
    gfx.PLOTAREA.mousepointer = keptpointer;
    core.NL = keptnl;
    if (!core.cadmode) sumprocesstotals();
}

void endplotpass() {
    if (core.viewscale >= core.tolerance && !gfx.nestplot) {
        if (gfx.frameoption) drawwindowframe();
        gio(14);
        if (gfx.plotdevice != 0) gfx.plotpagex = gfx.plotpagey = 0;
    }
    core.penpos = gfx.lastpenpos;
}

void saveplotwindow() {
    for (int i = 0; i < 4; ++i) savedwindow.window[i] = core.viewwindow[i];
    savedwindow.scale = core.viewscale;
    savedwindow.centre = core.viewcentre;
}

float savedplotscale() { return savedwindow.scale; }

void setsavedplotscale(float scale) { savedwindow.scale = scale; }

void restoreplotwindow() {
    for (int i = 0; i < 4; ++i) core.viewwindow[i] = savedwindow.window[i];
    core.viewscale = savedwindow.scale;
    core.viewcentre = savedwindow.centre;
    checkscale();
}

void saveplotwindow2() {
    gfx.savedplotwindow2[0] = core.viewscale;
    for (int i = 0; i < 4; ++i) gfx.savedplotwindow2[i + 1] = core.viewwindow[i];
    gfx.savedviewcentre2[0] = core.viewcentre.x;
    gfx.savedviewcentre2[1] = core.viewcentre.y;
}

void restoreplotwindow2() {
    core.viewscale = gfx.savedplotwindow2[0];
    for (int i = 0; i < 4; ++i) core.viewwindow[i] = gfx.savedplotwindow2[i + 1];
    checkscale();
    core.viewcentre = {gfx.savedviewcentre2[0], gfx.savedviewcentre2[1]};
}

}  // namespace cnc
