#pragma once
// Settings, machines and control types: the start-up configuration, the SETUP.DAT keywords,
// the machine list, controller names and units, the program state files and the machine's
// data tables (feeds, drills and taps, materials, processes).

#include "config/controls.h"
#include "config/controltraits.h"
#include "config/drilltap.h"
#include "config/feeds.h"
#include "config/jobdefaults.h"
#include "config/machines.h"
#include "config/materials.h"
#include "config/setup.h"
#include "config/statefiles.h"

namespace cnc {


}  // namespace cnc
