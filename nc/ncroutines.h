#pragma once
// Routines of NC program generation; their registers are in nc/ncregisters.h.

#include <cstdint>

namespace cnc {

// NC output by step; step 0 reads the control file unless `controlfileread` is set.
void ncoutputstep(int16_t step);
// `realreg` into `strreg` with two decimals.
void twodecimals();
// Adds the DXF layer row given by the line in `strreg2`.
void adddxflayerrow();
// Finds the layer named in `strreg`: `dxflayerno` = its row, 0 when none; a row with a
// process makes it the current process.
void loaddxflayerprocs();
// The Build dispatcher: 0 initialise, 1 start of program, 2 text line, 3 move, 5 end.
void buildnc(int16_t step);
// Shows `qntext` on the message line.
void showerrormsg();

void resetncregisters();

}  // namespace cnc
