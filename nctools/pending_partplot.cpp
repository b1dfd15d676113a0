// LEAST FORM of the part and drawing plotting, until it is built: replotdrawing plots every
// entity of the drawing again (plotent takes the pen of its path's process), without the
// rapid moves between the paths. plotentities is whole: every entity in the current pen.
#include "core/drawing.h"
#include "core/plotent.h"
#include "nctools/nctoolsroutines.h"

namespace cnc {

// Every entity again; plotent takes the pen of its path's process.
void replotdrawing() {
    const int16_t kept = NL;
    for (NL = 1; NL <= DWG1.NLS; ++NL) plotent();
    NL = kept;
}

void plotentities() {
    const int16_t kept = NL;
    for (NL = 1; NL <= DWG1.NLS; ++NL) plotent2();
    NL = kept;
}

}  // namespace cnc
