#pragma once
// Registers of a pathing run that other subsystems set or read.

#include <cstdint>

#include "nc/nc.h"  // currentprocess

namespace cnc {

inline int16_t& processreg = currentprocess;  // a process number operand

// File types dialog.
inline int16_t inputtype = 0;  // input file type: 0 NC, 1 DXF, 2 IGES, 3 CAM, 4 DXF2, 5 DSTV
inline int16_t outputtype = 0; // output file type, numbered as the input types

inline int16_t quietflag = 0;  // suppresses the questions and status messages of the next routine; cleared after use

void resetpathregisters();

}  // namespace cnc
