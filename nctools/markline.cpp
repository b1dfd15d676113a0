#include "nctools/markline.h"

#include "core/angles.h"
#include "graphics/plotent.h"
#include "nctools/nctoolsroutines.h"
#include "core/corestate.h"
#include "nctools/nctoolsstate.h"

namespace cnc {

void drawmarkline() {
    setcurrentpen(nctools.partpen);
    // The pen-up move places the pen; the line then runs from there by the vector.
    const vector2 by = core.preg;
    const int16_t kind = core.LT;
    core.LT = 5;
    plotncmove();
    core.preg = by;
    core.LT = 1;
    plotncmove();
    core.LT = kind;
}

}  // namespace cnc
