#pragma once
// The demo machine's process table as its control file names it, with PLASMA the one process
// chosen, and the settings the demo parts are pathed with.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "config/statefiles.h"
#include "core/core.h"
#include "core/entityedit.h"
#include "graphics/plotent.h"
#include "exchange/camfile.h"
#include "nc/processtable.h"
#include "paths/paths.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/jobdefaults.h"

namespace cnc {

inline void demoprocesses(int16_t kerf) {
    nc.processcount = 3;
    nc.processname[1] = "PLASMA";
    nc.processclass[1] = 2;
    nc.processname[2] = "MARK";
    nc.processclass[2] = 1;
    nc.processname[3] = "DRILL";
    nc.processclass[3] = 8;
    pth.selectedcount = 1;
    pth.selectedprocesses[1] = 1;
    pth.processkerf[1] = kerf;
    pth.outlinemode = 0;
    pth.tagmode = 0;
}

// Loads a demo part without the leads saved with it; false when it could not be read.
inline bool loaddemopart(const std::string& file) {
    initjobdefaults();
    const char* source = std::getenv("CNC_SOURCE");
    core.fullpathreg = std::string(source ? source : ".") + "/demo/" + file;
    exch.noreplot = 1;
    int16_t mode = 3;
    camfileio(mode);
    if (core.DWG1.NLS <= 0) return false;
    core.noplot = 1;
    for (int i = 1; i <= core.DWG1.NLS; ++i) core.DWG1.entities[i].erasemark = core.DWG1.entities[i].role != 0 ? 1 : 0;
    core.quieterase = 1;
    erasemarked();
    return true;
}

}  // namespace cnc
