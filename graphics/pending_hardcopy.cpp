// LEAST FORM of the pen-plotter and printer drivers (giodevplotter, giodevprinter), until they
// are built: only the codes the screen relies on (19, the pen plotter's scale check; 15, the
// window events the printer lets run when a page ends, and the page sent to the platform's
// printer). Every other code does nothing: no picture reaches the page. printdrilltable prints
// nothing.
#include "core/registers.h"
#include "graphics/gioroutines.h"
#include "platform/ui.h"
#include "core/corestate.h"

namespace cnc {

void giodevplotter() {
    if (core.giocode == 19) checkscale();
}

void giodevprinter() {
    if (core.giocode != 15) return;
    ui().pumpevents();
    ui().printendpage();
}

void printdrilltable() {}

}  // namespace cnc
