#pragma once
// Registers of the NC display, editing and conversion tools; the routines are in
// nctools/nctoolsroutines.h.

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/angles.h"

namespace cnc {





// Line store of the NC program: lines 1..nlines, capacity 30000.
constexpr int linestorecapacity = 30000;




}  // namespace cnc
