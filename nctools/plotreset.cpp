// The resets of the plot state between runs, and the plotting program's NC File Edit with the
// setup read again when the edited file was one of its own.
#include <string>

#include "config/settings.h"
#include "config/setup.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "graphics/gioregisters.h"
#include "graphics/gioroutines.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nctools/ncplot.h"
#include "nctools/nctoolsroutines.h"
#include "nctools/nctoolsstate.h"
#include "ncread/ncread.h"
#include "ncread/ncreadstate.h"
#include "nctools/ncprogram.h"
#include "nctools/plotcommands.h"

namespace cnc {

void screenplot() {
    gfx.plotdevice = 0;
    gio(11);
}

void resetplot() {
    core.cancelflag = 0;
    core.statusflag = 0;
    nctools.nestingflag = 0;
    // The plotting program's conversions build drawings: its tables stand at their capacities
    // from the start (the nesting program sizes its own for each nest).
    if (core.nestmode == 0) {
        initcapacities();
        redimtables();
    }
    screenplot();
    startinterp();
    const int16_t labels = settings.plotlabelflags;
    resetinterp();
    settings.plotlabelflags = labels;
    screenplot();
    gfx.highlightmode = 0;
    ncread.ncw.nclisting = 0;
    nctools.nestingflag = 0;
}

void reloadsetup() {
    resetplot();
    if (nctools.chainmode != 0) {
        // The bevel output switch is the set-up's weld preparation mode.
        if (settings.weldprepmode > 0) nctools.showauxfun = 1;
        // Forgetting the table's program clears progname, which still holds the handed name.
        const std::string handed = nctools.progname;
        multi(3);
        startinterp();
        core.viewcentre = {nctools.chainx, nctools.chainy};
        nctools.progname = core.workdir + handed;
        core.viewscale = nctools.chainscale;
        if (nctools.chainmode == 1) settings.showdirections = 1;
        core.pendingitem = 1;
    }
    core.strreg.clear();
    editncfile();
    if (nctools.progname.find("SETUP.DAT") != std::string::npos) readsetup();
    if (!settings.controlfilename.empty() && nctools.progname.find(settings.controlfilename) != std::string::npos)
        nc.controlfileloaded = 0;
}

}  // namespace cnc
