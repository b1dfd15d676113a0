#pragma once
// Registers of the drawing readers that other subsystems read.

namespace cnc {

// Factor applied to the coordinates, heights and radii of an import; 0: from the DXF file's
// units. An IGES read sets it from its file and gives the previous value back afterwards.
inline float dxfscale = 0;

}  // namespace cnc
