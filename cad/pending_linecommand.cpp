// LEAST FORM of the Line menu's constructions from angles, entities and tangents, until they are
// built: items 5 Angle only, 6 Tan to circle, 7 Tan to 2 circles, 8 Parallel at dist., 9 at
// Rt.Angles and 11 Bisect Angles add nothing and end the Line command (statusflag 1).
#include "cad/linecommand.h"
#include "core/corestate.h"

namespace cnc {

void lineconstruction(int16_t item) {
    (void)item;
    core.statusflag = 1;
}

}  // namespace cnc
