#pragma once
// The parametric window of the drawing's dimensions.

#include <cstdint>

namespace cnc {

void checkdimension();
// Counts the parameters and, when the drawing has dimensions, shows and fills the window.
void buildparagrid();
// Puts the window's top right corner on the drawing window's top right corner.
void placeparawindow();
// The dimension nearest to a point the user indicates: its number (0 none) and length.
int16_t pickdimension(double& length);

}  // namespace cnc
