// LEAST FORM, written for the plot and redraw of the interaction layer until the plot
// parameters form and the process-colour redraw exist. The owner replaces this file (and drops
// the declarations from ui/foreign.h).
#include "core/plotent.h"
#include "graphics/gio.h"
#include "ui/foreign.h"

namespace cnc {

void initplotdev() { gio(12); }

// Every entity again; plotent takes the pen of its path's process.
void replotdrawing() {
    const int16_t kept = NL;
    for (NL = 1; NL <= DWG1.NLS; ++NL) plotent();
    NL = kept;
}

}  // namespace cnc
