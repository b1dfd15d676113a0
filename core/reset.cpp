#include "core/registers.h"


#include "core/startvalues.h"
#include "core/corestate.h"

namespace cnc {

// Each subsystem resets its own registers; add the folder's hook here when it gets one.
void resetdrawingregisters();
void resetuiregisters();
void resetconfigregisters();
void resetexchangeregisters();
void resetpathsregisters();
void resetgraphicsregisters();
void resetentityregisters();
void resetdxfregisters();
void resetncregisters();
void resetncreadregisters();
void resetnestingregisters();
void resetnctoolsregisters();
void resetbevelregisters();
// Program helpers, fonts, recent files and the least forms they read.
void resethelperregisters();
void resetcadregisters();

// The start values of the registers reset here: their initialisers, copied at start-up.
const startvalues corestart{
    core.inputfilereg,
    core.qntext, core.strreg, core.realreg, core.statusflag, core.answerflag, core.cancelflag,
    core.filenamereg, core.fullpathreg, core.homedir, core.workdir, core.machinedir, core.remnantdir,
    core.fieldlist, core.fieldcount, core.pendingmenu, core.pendingitem, core.giocode, core.LT,
    core.nestmode, core.cadmode, core.plotmode, core.partproblems};

void resetcoreregisters() {
    corestart.restore();
    core.fieldlist.assign(1, std::string());
}

void resetprogramstate() {
    resetcoreregisters();
    resetdrawingregisters();
    resetuiregisters();
    resetconfigregisters();
    resetexchangeregisters();
    resetpathsregisters();
    resetentityregisters();
    resetgraphicsregisters();
    resetdxfregisters();
    resetncregisters();
    resetncreadregisters();
    resetnestingregisters();
    resetnctoolsregisters();
    resetbevelregisters();
    resethelperregisters();
    resetcadregisters();
}

}  // namespace cnc
