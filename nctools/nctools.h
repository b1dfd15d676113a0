#pragma once
// NC display, editing and conversion tools.

#include <cstdint>

namespace cnc {

inline int16_t expanding = 0;   // set while every NC move is scaled by expandfactor
inline float expandfactor = 1;  // move scaling factor

void resetnctoolsregisters();

}  // namespace cnc
