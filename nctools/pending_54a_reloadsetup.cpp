// LEAST FORM of the NC File Edit command until the NC verification builds it: reloadsetup takes
// the handed-over view and file into the registers, runs editncfile and reads the setup again
// when SETUP.DAT was the file edited. Left out: the bevel labels and the control-file reload.
#include "config/setup.h"
#include "nctools/nctoolsroutines.h"
#include "plot/plotshell.h"
#include "core/corestate.h"
#include "nctools/nctoolsstate.h"

namespace cnc {

void reloadsetup() {
    resetplot();
    if (nctools.chainmode != 0) {
        multi(3);
        core.viewcentre = {nctools.chainx, nctools.chainy};
        nctools.progname = core.workdir + nctools.progname;
        core.viewscale = nctools.chainscale;
        core.pendingitem = 1;
    }
    core.strreg.clear();
    editncfile();
    if (nctools.progname.find("SETUP.DAT") != std::string::npos) readsetup();
}

}  // namespace cnc
