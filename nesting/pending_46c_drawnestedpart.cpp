// LEAST FORM of drawnestedpart, until the moving of nested parts is built: the current
// placement drawn in pen 15 where it stands.
#include "nctools/nctoolsroutines.h"
#include "nesting/nestmove.h"
#include "nesting/nestview.h"
#include "nesting/nestlists.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {

void drawnestedpart() {
    const int16_t k = nest.curnest.currentplacement;
    if (k < 1 || k > core.nestarrays.nplaced) return;
    getnestedpart();
    setpartangle();
    const int16_t kept = nest.plotoverride;
    nest.plotoverride = 0;
    plotnestedpart();
    nest.plotoverride = kept;
}

}  // namespace cnc
