#pragma once
// What the settings read and call of other subsystems: their headers, and declarations of
// what those headers do not have yet. Each declaration goes when its owner's header has it;
// the least forms live in the owners' folders (nc/, nctools/, graphics/, core/
// pending_config.cpp).

#include <cstdint>
#include <string>

#include "graphics/plotsetup.h"
#include "nc/nc.h"
#include "nc/processtable.h"
#include "ncread/ncread.h"
#include "paths/paths.h"
#include "ui/ui.h"

namespace cnc {

// NC program generation.
extern int16_t controlfileread;   // the machine's control file has been read
extern int16_t currentprocess;    // number of the current process
// NC output by step; step 0 reads the control file unless `controlfileread` is set.
void ncoutputstep(int16_t step);
// `realreg` into `strreg` with two decimals.
void twodecimals();

// DXF layer table (`dxflayers`, `dxflayercount`): stood in for by the graphics output's list
// of foreign registers for now.
// Adds the row given by the line in `strreg2`.
void adddxflayerrow();
// Finds the layer named in `strreg`: `dxflayerno` = its row, 0 when none.
void loaddxflayerprocs();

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
