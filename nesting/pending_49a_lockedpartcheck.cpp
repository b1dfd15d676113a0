// LEAST FORM of the locked-part check, until the whole-nest commands are built: answerflag 1
// when the current placement's locked mark is set; nothing is shown.
#include "core/drawing.h"
#include "nesting/nestundo.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {

void lockedpartcheck(int16_t) {
    core.answerflag = 0;
    const nestplacementarrays& a = core.nestarrays;
    const int k = nest.curnest.curpart;
    if (k >= 1 && k <= a.nplaced && a.frozen.valid(k) && a.frozen[k] != 0) core.answerflag = 1;
}

}  // namespace cnc
