#pragma once
// Routines of the entity editing, chain, intersection and arc-fit family that other files of
// the drawing database call.

#include <cstdint>

namespace cnc {

void clearlastkey();           // `lastkey` = 0 (core/entitypens.cpp)

}  // namespace cnc
