// LEAST FORM of the plate display, until it is built: setplateref for a rectangular plate of
// one torch strip (the nesting width is the plate width) and, in the CAD program, the corner of
// the drawing extents. Left out: the stored reference corner of an irregular plate (it takes
// the rectangular rule) and the nesting width of several torches. showplate draws nothing:
// the irregular outline and the "No plate stored" message are left out.
#include "config/setup.h"
#include "core/registers.h"
#include "graphics/gioregisters.h"
#include "nesting/nesting.h"
#include "nesting/nestlists.h"
#include "nesting/nestrun.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"
#include "config/settings.h"

namespace cnc {

void setplateref() {
    const bool right = settings.neststartcorner == 2 || settings.neststartcorner == 3;
    const bool top = settings.neststartcorner == 0 || settings.neststartcorner == 3;
    if (core.nestmode != 0 || core.cadmode == 0) {
        nest.cutstartpoint = {right ? nest.curnest.platelength : 0.0f, top ? nest.curnest.platewidth : 0.0f};
        return;
    }
    nest.cutstartpoint = {right ? core.extents[2] : core.extents[0], top ? core.extents[3] : core.extents[1]};
}

void showplate() {}


}  // namespace cnc
