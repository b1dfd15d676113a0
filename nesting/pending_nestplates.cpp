// LEAST FORM of the nest loop's plate navigator, until the nest main loop is built:
// setplatecontrol captions the navigator and shows it for two plates up to the limit, and
// hides it otherwise. Choosing a plate is left to the main loop.
#include "core/numbers.h"
#include "graphics/plotarea.h"
#include "nesting/nesting.h"
#include "ui/msgtable.h"
#include "nesting/neststate.h"

namespace cnc {

void setplatecontrol() {
    if (nest.platecount > 1 && nest.platecount <= nest.maxplates) {
        PLOTAREA.platenumber.caption = msg(178, 155, "Plate") + " " + inttext(nest.plateindex) + "/" + inttext(nest.platecount);
        setplatearrows();
        PLOTAREA.platecontrol.visible = true;
    } else {
        PLOTAREA.platecontrol.visible = false;
    }
}

}  // namespace cnc
