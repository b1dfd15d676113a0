// LEAST FORM of the part and drawing plotting, until it is built: replotdrawing plots every
// entity of the drawing again (plotent takes the pen of its path's process), without the
// rapid moves between the paths. plotentities is whole: every entity in the current pen.
#include "core/drawing.h"
#include "graphics/plotent.h"
#include "nctools/nctoolsroutines.h"
#include "core/corestate.h"

namespace cnc {

// Every entity again; plotent takes the pen of its path's process.
void replotdrawing() {
    const int16_t kept = core.NL;
    for (core.NL = 1; core.NL <= core.DWG1.NLS; ++core.NL) plotent();
    core.NL = kept;
}

void plotentities() {
    const int16_t kept = core.NL;
    for (core.NL = 1; core.NL <= core.DWG1.NLS; ++core.NL) plotent2();
    core.NL = kept;
}

}  // namespace cnc
