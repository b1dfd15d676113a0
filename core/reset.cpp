#include "core/registers.h"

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

void resetcoreregisters() {
    qntext.clear();
    strreg.clear();
    realreg = 0;
    statusflag = 0;
    answerflag = 0;
    cancelflag = 0;
    filenamereg.clear();
    fullpathreg.clear();
    homedir.clear();
    workdir.clear();
    machinedir.clear();
    remnantdir.clear();
    fieldlist.assign(1, std::string());
    fieldcount = 0;
    pendingmenu = 0;
    pendingitem = 0;
    giocode = 0;
    LT = 0;
    nestmode = 0;
    cadmode = 0;
    plotmode = 0;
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
}

}  // namespace cnc
