#pragma once
// Editing placed parts of the working plate: pushing a placement against its neighbours,
// drawing it normally or highlighted, taking it off with every list that numbers placements or
// entities closed up.

#include <cstdint>

namespace cnc {

// direction 0 left, 1 down, 2 up, 3 right: the current placement slides as far as it is free.
void movenestedpart(int16_t direction);
void highlightnestedpart();  // the current placement's part at the trial placement, highlighted
void drawnestedpart();       // the same in the nest colours (the erase colour while erasenested)
// keep 1 leaves an emptied plate; 0 drops an emptied last plate of several.
void deletenestedpart(int16_t keep);

}  // namespace cnc
