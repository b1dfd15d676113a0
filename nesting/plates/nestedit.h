#pragma once
// Editing placed parts of the working plate as the nest main loop does it; the moving, drawing
// and taking off of a placement are the engine's.

#include <cstdint>

#include "nesting/engine/nestedit.h"

namespace cnc {

// The part in DWG1 doubled about the picked edge (`core.NL`) into one path cut with the
// shared edge once; statusflag 1 without a kerf radius.
void makecommoncutpart();

void refreshmovedpart();  // the moved placement's sequence marks brought up to date
void redrawnestview();    // the nest view drawn again
void highlightpart();     // the current placement and its box highlighted

}  // namespace cnc
