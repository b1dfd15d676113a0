// LEAST FORM of the nest main loop, until it is built: setpartsize (part width and height from
// the extents; the box area is left as it is), redrawnest (falls back on refreshnestview) and
// showpathsequence (no nest sequence exists: nothing is marked).
#include <cmath>

#include "core/drawing.h"
#include "graphics/gioregisters.h"
#include "nesting/nesting.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"

namespace cnc {

void redrawnest() { refreshnestview(); }

// No nest sequence exists yet: nothing to mark.
void showpathsequence() {}

void setpartsize() {
    core.DWG1.partwidth = std::fabs(core.extents[2] - core.extents[0]);
    core.DWG1.partheight = std::fabs(core.extents[3] - core.extents[1]);
}

}  // namespace cnc
