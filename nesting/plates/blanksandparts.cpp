// The plate list at start-up when no plate size is known, and the plate shown again after it.
#include "nesting/shell/neststartup.h"

#include <cmath>

#include "graphics/gioroutines.h"
#include "nesting/nesting.h"
#include "nesting/engine/nestrun.h"
#include "nesting/plates/plates.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {

void redrawplatedisplay() {
    gio(12);
    // No plate was chosen (nobody to ask): there is nothing to frame or draw, and a window of no
    // size has no scale.
    if (std::fabs(nest.curnest.platelength) < core.tolerance && std::fabs(nest.curnest.platewidth) < core.tolerance) return;
    setplatewindow();
    drawplate();
    calcplatearea();
}

void showblanksandparts() {
    showplatelist();
    redrawplatedisplay();
}

}  // namespace cnc
