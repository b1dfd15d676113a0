#pragma once
// Registers of a pathing run that other subsystems set or read.

#include <cstdint>

#include "nc/nc.h"  // currentprocess

namespace cnc {

inline int16_t& processreg = currentprocess;  // a process number operand



void resetpathregisters();

}  // namespace cnc
