#pragma once
// The nest lists of the working plate as the nest main loop keeps them: loading the plate and
// the placement's upkeep that belongs to the loop. The transform and the placing routines are
// the engine's.

#include <cstdint>

#include "nesting/engine/nestlists.h"

namespace cnc {

void labelnestedpart();   // the current placement's labels
void getpartbox();        // the current placement's box into the trim line

// ---------------------------------------------------------------- plate
void loadplate();
void clearplateflags();
void moveplatetoorigin();
void setplatestart();

}  // namespace cnc
