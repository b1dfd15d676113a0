#pragma once
// Registers of the drawing readers that other subsystems read.

#include <cstdint>

namespace cnc {

// Factor applied to the coordinates, heights and radii of an import; 0: from the DXF file's
// units. An IGES read sets it from its file and gives the previous value back afterwards.
inline float dxfscale = 0;

// Options of the next DXF import, set in the DXF options dialog (0 off, 1 on).
inline int16_t cadcleanopt = 0;  // tidy the imported drawing
inline int16_t cadfixopt = 0;    // also close gaps (only with cadcleanopt)
inline int16_t orphansopt = 0;   // check for single entities outside closed boundaries

}  // namespace cnc
