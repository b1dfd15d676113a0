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
void filltemplate();       // strreg: template field name -> its value for the current job

}  // namespace cnc
