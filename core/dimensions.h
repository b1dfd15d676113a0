#pragma once
// Dimensions of a parametric part: recalculating the drawing so that a dimension takes a new
// length, and drawing the dimension rows.

namespace cnc {

// Moves the entities so that dimension `pararow` takes the length `realreg` (mm), and redraws.
void applydimension();
// Draws the drawing's dimensions.
void plotdimensions();

}  // namespace cnc
