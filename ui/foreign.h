#pragma once
// What this subsystem reads of other subsystems: their headers, and stand-ins for the
// registers and routines whose owners have not declared them yet. Each stand-in line goes
// when its owner's header declares it; the routines' least forms live in the owners' folders.

#include <cstdint>
#include <string>

#include "config/machines.h"
#include "config/materials.h"
#include "config/setup.h"
#include "core/core.h"
#include "graphics/gio.h"
#include "graphics/screen.h"

namespace cnc {

// Nesting program and its dialogs (least forms in nesting/pending_ui.cpp).
inline int16_t inputtype = 0;          // input file type: 0 NC, 1 DXF, 2 IGES, 3 CAM, 4 DXF2, 5 DSTV
inline int16_t outputtype = 0;         // output file type, numbered as the input types
inline int16_t commoncut = 0;          // common-cut mode of the nest
inline std::string btntoolbarcaption;  // caption of the main window's toolbar button
inline int16_t parmdatapath = 0;       // plot parameters: show the working folder in the caption
inline int16_t verifystate = 0;        // NC verification state
void showunits();                      // toolbar button shows "Inch" or "Metric"; `strreg` = that text
void setunits();                       // toolbar button shows `strreg`
void inputtypename();                  // `strreg` = name of `inputtype`
void outputtypename();                 // `strreg` = name of `outputtype`
bool fulldatavisible();                // the parts list dialog is shown
void showgenlist();                    // the material picker, modal: `choicereg` or `cancelflag`
// Least forms in nesting/pending_gaps.cpp.
void menuselect(int16_t menu, int16_t item);  // records the command pair for the main loop
void redrawnest();                     // clears and redraws the current plate
void showpathsequence();               // path start and sequence marks of the current nest

// NC display tools (least forms in nctools/pending_gaps.cpp).
void initplotdev();                    // plot parameters form: code 12 for the selected device
void replotdrawing();                  // the drawing again in its process colours

}  // namespace cnc
