#pragma once
// Names the NC process listing writes: colour numbers and line styles into `strreg2`.

#include <cstdint>

namespace cnc {

// Colours 0..15 by name; any other number leaves `strreg2` as it was.
void colourname(int16_t colour);
// 2 Dash-Dash, 3 Dot-Dash, 4 Dotted, any other Solid.
void linestylename(int16_t style);

}  // namespace cnc
