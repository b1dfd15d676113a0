#pragma once
// The CAM targets' common start: small tables, so that each input is quick and the table
// limits are reached too.
#include "config/setup.h"
#include "core/core.h"
#include "exchange/camfile.h"
#include "exchange/exchange.h"
#include "fuzzsupport.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"

namespace fuzzcam {

inline bool begin() {
    using namespace cnc;
    if (!fuzzsupport::begin()) return false;
    core.entitycapacity = 1000;
    core.pathcapacity = 100;
    core.blockcapacity = 20;
    core.bevelcapacity = 20;
    core.workarraycapacity = 4000;
    core.capacitiesset = 1;
    initcapacities();
    exch.camsubmode = 0;
    exch.camtomemory = 0;
    exch.pathsequence = 0;
    exch.multiplefiles = 0;
    return true;
}

inline void load(const std::string& name, bool quiet) {
    using namespace cnc;
    core.fullpathreg = name;
    exch.noreplot = quiet ? 1 : 0;
    int16_t mode = 3;
    camfileio(mode);
}

}  // namespace fuzzcam
