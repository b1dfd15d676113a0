#pragma once
// Cut sequence: the new cutting paths renumbered so that path order is cutting order. Parts
// follow the nest sweep; inside a part the holes follow the internal sweep and come before
// the outer contour; a part with another part inside it waits for that part.

#include <cstdint>

namespace cnc {


void setcutsequence();

}  // namespace cnc
