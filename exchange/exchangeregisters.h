#pragma once
// Registers of the drawing readers that other subsystems read.

namespace cnc {

inline float importscale = 1;  // scale of the IGES reader

}  // namespace cnc
