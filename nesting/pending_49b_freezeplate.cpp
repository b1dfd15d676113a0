// LEAST FORM of freezing a plate, until Generate Output is built: freezeplate sets the working
// plate's frozen flag and locks placements 1..placed count.
#include "nesting/nestcommands.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {

void freezeplate() {
    nest.curnest.nestfrozen = 1;
    nestplacementarrays& a = core.nestarrays;
    for (int k = 1; k <= a.nplaced && k <= a.frozen.capacity(); ++k) a.frozen[k] = 1;
}

}  // namespace cnc
