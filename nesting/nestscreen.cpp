// Start-of-nesting defaults, the plate menu state and the screen helpers of the nest window.
#include <cstddef>

#include "config/controls.h"
#include "nesting/mainwindow.h"
#include "nesting/nestedit.h"
#include "nesting/nestfit.h"
#include "nesting/nesting.h"
#include "nesting/nestview.h"
#include "nesting/neststartup.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {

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
    nest.platemenuflag = nest.irregular == 1 ? 1 : 0;
    sizemainmenu(4, 17);
    nest.mainmenus[4][17].enabled = nest.platemenuflag == 1;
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
