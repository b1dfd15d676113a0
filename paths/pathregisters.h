#pragma once
// Registers of a pathing run that other subsystems set or read.

#include <cstdint>

namespace cnc {

inline int16_t pathreg = 0;    // the current path
extern int16_t currentprocess;  // NC generation: the current process
inline int16_t& processreg = currentprocess;  // a process number operand
inline int16_t quietflag = 0;  // suppresses the questions and status messages of the next routine; cleared after use

void resetpathregisters();

}  // namespace cnc
