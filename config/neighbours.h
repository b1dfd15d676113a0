#pragma once
// What the settings read and call of other subsystems: their headers, and declarations of
// what those headers do not have yet. Each declaration goes when its owner's header has it;
// the least forms live in the owners' folders (nctools/, graphics/, core/
// pending_config.cpp; ncread/pending_gaps.cpp).

#include <cstdint>
#include <string>

#include "graphics/plotsetup.h"
#include "nc/nc.h"
#include "nc/processtable.h"
#include "paths/paths.h"
#include "ui/ui.h"

namespace cnc {

// NC program interpreters.
extern int16_t genericoption;     // dialect switch of control types 41 and 46 (NC reader and output)

// Application shell of the nesting program.
void showkerf();                  // main window: the kerf indicator

// NC display, editing and conversion tools.
extern int16_t chainmode;         // hand-over found at start-up, 0 none
// Clears `adjustgeometry` when the input file type is NC.
void clearadjustgeom();

// Graphics output and the drawing window.
void resetcolor();

// Recent-files list of the CAD program.
void loadrecentfiles();
void saverecentfiles();

}  // namespace cnc
