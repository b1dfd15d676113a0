// LEAST FORM of the plates list's rebuild, until it is built: updateallplates rebuilds the
// current plate's rectangle only (no plates list to walk yet).
#include "nesting/nesting.h"
#include "nesting/nestlists.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "nesting/nestrun.h"
#include "nesting/neststate.h"

namespace cnc {

void updateallplates() {
    // Only a rectangle of its own four entities is rebuilt: anything else in DWG1 is left alone.
    if (nest.irregular == 0 && (core.DWG1.NLS == 0 || nest.platelastentity == 4)) makerectplate();
}

}  // namespace cnc
