#pragma once
// Plot set-up and the helpers beside it: the reset of the plot state, NC units by control type,
// the plot rotation, the process totals of a plot, the extents box and a few text and file
// helpers.

#include <cstdint>
#include <string>

#include "core/angles.h"
#include "core/extents.h"

namespace cnc {



void initplot();
void resetdevice();
// The drawing window as the output device (code 12).
void setscreendevice();
void resetplotpos();
std::string clearnestlist();
void setncunits();
// The printer chosen at start-up becomes the current and the default printer again.
void pickprinter();
void setplotrotation();
void sumprocesstotals();
void updateextents();
void setcontroltype(int16_t value);
void packspaces();
void realtounitstr();
void filedate();
void readrawline();
// Costs the current nest in the cost cycle dialog.
void costnest();
// Path of a special system folder; empty (and statusflag 1) when the system has none.
std::string getfolderpath(int16_t folder);
// enttext: a template field's key -> its value for the job being printed.
void filltemplate();
// realreg: an area in mm2 -> strreg the weight of a plate of that area with its unit;
// realreg the weight in the shown unit.
void weighttext();
// realreg: an area in mm2 -> strreg the area in m2 or ft2 with its unit.
void areatext();
// The largest right-hand X of the placed parts, mm; 0 outside the nesting program.
float plateusedlength();

}  // namespace cnc
