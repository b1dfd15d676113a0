#pragma once
// The machine's process table as the drawing exchange and the path settings read it: name,
// class, colour and per-process kerf width of processes 1..processcount. Minimal form: the
// control-file reader fills and owns these columns; their start values are an empty table.

#include <array>
#include <cstdint>
#include <string>

#include "nc/nc.h"

namespace cnc {

constexpr int16_t processtablesize = 25;
inline std::array<std::string, processtablesize + 1> processname;  // 0 is the rapid move
inline std::array<int16_t, processtablesize + 1> processclass{};    // 0 point, 1 mark, 2 cut, 3/4 plasma bevel, 5 oxy bevel, 6 text, 7 variable bevel, 8 drill, 9/10 punch
inline std::array<int16_t, processtablesize + 1> processcolour{};   // screen colour 0..15
inline std::array<float, processtablesize + 1> processkerfwidth{};  // per-process kerf (control type 40)

// True when p names a process of the table.
inline bool processexists(int p) { return p >= 1 && p <= processcount && p <= processtablesize; }

void resetprocesstable();

}  // namespace cnc
