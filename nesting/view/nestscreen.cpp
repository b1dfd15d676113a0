// Start-of-nesting defaults, the plate menu state and the screen helpers of the nest window.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "config/controls.h"
#include "config/settings.h"
#include "exchange/exchangestate.h"
#include "graphics/graphicsstate.h"
#include "graphics/plotarea.h"
#include "graphics/view.h"
#include "ncread/ncread.h"
#include "nctools/nctoolsstate.h"
#include "nesting/shell/nestmenus.h"
#include "nesting/shell/nesttoolbar.h"
#include "nesting/parts/partstore.h"
#include "nesting/plates/plates.h"
#include "nesting/engine/nestrun.h"
#include "graphics/gioroutines.h"
#include "nesting/bridges/nestbridges.h"
#include "paths/pathsstate.h"
#include "nesting/shell/workflowmenus.h"
#include "platform/ui.h"
#include "ui/qn.h"
#include "nesting/shell/mainwindow.h"
#include "nesting/plates/nestedit.h"
#include "nesting/engine/nestfit.h"
#include "nesting/nesting.h"
#include "nesting/view/nestview.h"
#include "nesting/shell/neststartup.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "nesting/plates/platesstate.h"
#include "nesting/view/viewstate.h"
#include "nesting/shell/shellstate.h"

namespace cnc {

void initnestscreen() {
    // DXF parts are read with the Z-extrusion mirror, and several files may be chosen at once.
    exch.extrusionflip = 1;
    pth.sortmark = 1;
    setplatemenu();
    exch.multiplefiles = -99;
    // The View command takes its item from the menu pair while the nest window is up.
    nest.nestscreen = 1;
    nctools.showpath = 0;
    nctools.showcontrol = 0;
    nctools.shownestlabel = 1;
    platesroom.parteditflag = 1;
    gfx.nestplot = 1;
    setplotarea();
    toolbaron();
    initplatedisplay();
    setbridgemenu();
    sizemainmenu(7, 12);
    nest.mainmenus[7][12].enabled = true;
    setmenuoptions();
    nestshell.mainmenu.enabledform = true;
    menuenable();
    readnestdat();
    resetnestlists();
    hidemessagelabels();
    initplatedisplay();
    hidemessagelabels();
    interp(3);
    if (nest.irregular == 1) {
        firstplate();
        sizemainmenu(4, 17);
        nest.mainmenus[4][17].enabled = true;
    }
    initoopsring();
}

void initplatedisplay() {
    qn(2);
    if (nest.irregular != 1 || nest.nlistrows == 0) {
        if (nest.curnest.ntorches <= 0) nest.curnest.ntorches = 1;
    } else {
        if (nest.curplate == 0) nest.curplate = 1;
        nest.selrow = nest.curplate;
        selectplaterow();
    }
    // A plate of no size has nothing to fit the window to: the view stays as it was.
    if (std::fabs(nest.curnest.platelength) < core.tolerance && std::fabs(nest.curnest.platewidth) < core.tolerance) return;
    core.realreg = std::max(nest.curnest.platelength, nest.curnest.platewidth);
    setplatewindow();
    setplotwindow();
    setviewwindow();
    // Slot 11 keeps the scale the plate is shown at, beside the stored views.
    core.viewscales[11] = core.viewscale;
    drawplate();
}

void savenestdefaults() {
    nest.jobplatelength = nest.curnest.platelength;
    nest.jobplatewidth = nest.curnest.platewidth;
    if (nest.jobplatelength > core.tolerance && nest.jobplatewidth > core.tolerance) writenestdat();
}

void resettorches() {
    nest.torchpitchx = 0;
    nest.torchpitchy = 0;
    nest.curnest.ntorches = 1;
    setunitfactors();
}

void setplatemenu() {
    viewroom.platemenuflag = nest.irregular == 1 ? 1 : 0;
    sizemainmenu(4, 17);
    nest.mainmenus[4][17].enabled = viewroom.platemenuflag == 1;
}

void redrawnestview() {
    // One torch: the drawing is already what the command left.
    if (nest.curnest.ntorches <= 1) return;
    highlightpart();
    refreshnestview();
    highlightpart();
}

void getpartpoint() {
    const int k = nest.curnest.curpart;
    const nestplacementarrays& a = core.nestarrays;
    core.answerflag = 0;
    findpointinpart();
    if (core.answerflag != 0) core.penpos = core.testpoint;
    else if (k >= 1 && k <= a.nplaced) core.penpos = {a.placex[k], a.placey[k]};
}

}  // namespace cnc
