// LEAST FORM of the nest loop's New Nest, until the loop builds it: the placements of every
// plate and the working plate are cleared and the nest starts again on plate 1; the plate list,
// the parts and the display are left to the caller.
#include "core/corestate.h"
#include "nesting/nestdialogs.h"
#include "nesting/nestjob.h"
#include "nesting/nestrun.h"
#include "nesting/neststate.h"

namespace cnc {

void newnest() {
    initnestarrays(1);
    resetnest();
    core.nestarrays.nplaced = 0;
}

}  // namespace cnc
