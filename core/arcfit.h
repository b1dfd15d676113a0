#pragma once
// Arc fitting along the entity chains of DWG1.

#include <cstdint>

#include "core/angles.h"

namespace cnc {

// fitmaxlength (the longest line that may start a run) shares its storage with the chord height.



void fitarcs();
void fitcircle();        // circle through entx1/enty1, entx2/enty2 (through) and thirdpoint (end)
void flagentity();       // draws entity NL in the flag colour and sets its workmark

}  // namespace cnc
