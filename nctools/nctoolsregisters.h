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
// A read raises the line store to its file's line count, never past this.
constexpr int linestorelimit = 4000000;
// Plot state store: slots 1..plotstatedefault until a read needs more.
constexpr int plotstatedefault = 32000;
// Program table slots, one per cut-list part.
constexpr int progtablesize = 1000;




}  // namespace cnc
