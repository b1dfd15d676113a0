// The order parts are nested in, the part store's resets, and the boxes of a placement's inner
// contours that the engine's legality test looks into.
#include <algorithm>
#include <utility>
#include <vector>

#include "nesting/engine/enginesettings.h"
#include "core/drawing.h"
#include "graphics/gioroutines.h"
#include "graphics/joblabel.h"
#include "nc/ncroutines.h"
#include "ncread/ncread.h"
#include "nesting/nesting.h"
#include "nesting/plates/nestlists.h"
#include "nesting/parts/partstore.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "nesting/engine/trial.h"

namespace cnc {

void resetpartdata() {
    keepstoredparts(0);
    workon(0);
    clearnestedtotals();
}

void resetnestsession() {
    gfx.printrun = 0;
    gfx.hardcopykind = 0;
    core.cancelflag = 0;
    core.statusflag = 0;
    gfx.ncplotstate = 0;
    nctools.verifystate = 0;
    startinterp();
    resetinterp();
    gio(12);
    // Programs read for a nest obey block delete.
    nctools.slashskip = 1;
}

void hidemessagelabels() {
    gfx.PLOTAREA.Label3.visible = false;
    gfx.PLOTAREA.label4.visible = false;
    gfx.PLOTAREA.usermsg.visible = false;
}

void drawpathboxes() {
    const drawingrecord& d = core.DWG1;
    if (d.pathcount == 0) return;
    gio(18);
    refreshnestview();
    drawentity(14);
    for (int p = 1; p <= d.pathcount; ++p) {
        const std::array<float, 4> b = getpathextents(static_cast<int16_t>(p));
        drawline(b[0], b[1], b[2], b[3], d.paths[p].placementtag <= 0 ? 13 : 14);
    }
}

}  // namespace cnc
