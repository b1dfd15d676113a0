#pragma once
// Clean-up commands of the CAD program for drawings from other systems: CAD Compress, which
// turns runs of short lines into arcs, and the orphan check for cutting entities that belong
// to no part.

#include "core/drawing.h"

namespace cnc {


void cadclean();
void eraseorphans();
// Shows the drawing window for inspection until Escape; a click zooms by two corners.
void inspectoverlay();
// Waits for a key, a click or a cancel in the drawing window.
void waitkeyorclick();

}  // namespace cnc
