// LEAST FORM, stood in by the settings subsystem until the NC tools build these: the hand-over
// mark and the adjust-geometry reset the state-file readers use. Replace with the real ones
// and drop the declarations from config/neighbours.h.
#include "config/config.h"
#include "config/neighbours.h"

namespace cnc {

int16_t chainmode = 0;

void clearadjustgeom() {
    if (inputfiletype == 0) adjustgeometry = 0;
}

}  // namespace cnc
