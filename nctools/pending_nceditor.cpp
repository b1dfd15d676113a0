// LEAST FORM of the full-screen NC editor, until it is built: on a program handed over by
// another program it plots the program once (as the editor's plot keys would: with no scale
// set, the automatic scaling first) and returns; otherwise it returns at once. The program is
// never changed, so nothing is saved.
#include <cmath>

#include "core/corestate.h"
#include "graphics/gioroutines.h"
#include "graphics/plotfile.h"
#include "graphics/view.h"
#include "nctools/ncprogram.h"
#include "nctools/nctoolsstate.h"

namespace cnc {

void nceditor() {
    nctools.editoron = 1;
    if (nctools.chainmode != 0) {
        nctools.nprogs = 1;
        nctools.currentpart = 1;
        nctools.progsource = 1;
        if (std::fabs(core.viewscale) < core.tolerance) {
            dsplay(3);
            setplotwindow();
            dsplay(4);
        }
        plotfile();
    }
    nctools.editoron = 0;
}

}  // namespace cnc
