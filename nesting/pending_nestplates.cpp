// LEAST FORM of the nest loop's plate navigator, until the nest main loop is built:
// setplatecontrol captions the navigator and shows it for two plates up to the limit, and
// hides it otherwise. Choosing a plate is left to the main loop.
#include "core/numbers.h"
#include "graphics/plotarea.h"
#include "nesting/nesting.h"
#include "ui/msgtable.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"

namespace cnc {

void setplatecontrol() {
    if (nest.platecount > 1 && nest.platecount <= nest.maxplates) {
        gfx.PLOTAREA.platenumber.caption = msg(178, 155, "Plate") + " " + inttext(nest.plateindex) + "/" + inttext(nest.platecount);
        setplatearrows();
        gfx.PLOTAREA.platecontrol.visible = true;
    } else {
        gfx.PLOTAREA.platecontrol.visible = false;
    }
}

}  // namespace cnc
