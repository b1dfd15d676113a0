// LEAST FORM of the nest loop's plate navigator, until the nest main loop is built:
// setplatecontrol captions the navigator and shows it for two plates up to the limit, and
// hides it otherwise. Choosing a plate is left to the main loop.
#include "core/numbers.h"
#include "graphics/plotarea.h"
#include "nesting/nesting.h"
#include "ui/msgtable.h"

namespace cnc {

void setplatecontrol() {
    if (platecount > 1 && platecount <= maxplates) {
        PLOTAREA.platenumber.caption = msg(178, 155, "Plate") + " " + inttext(plateindex) + "/" + inttext(platecount);
        setplatearrows();
        PLOTAREA.platecontrol.visible = true;
    } else {
        PLOTAREA.platecontrol.visible = false;
    }
}

}  // namespace cnc
