// LEAST FORM of the NC verification helpers until the NC tools build them: plotnclabel draws
// the label text in `strreg` at the current point as a marker text (graphics request 24);
// no label options, no screen-width fitting. verifync verifies nothing: no file is chosen,
// scanned or plotted.
#include "core/core.h"
#include "graphics/gio.h"
#include "nctools/nctools.h"
#include "plot/plotshell.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"

namespace cnc {

void plotnclabel() {
    if (gfx.plotsuppress) return;
    core.enttext = core.strreg;
    gfx.markerkind = 0;
    gio(24);
}

void verifync() {}

}  // namespace cnc
