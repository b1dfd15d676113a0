// LEAST FORM of the pen-plotter and printer drivers, until they are built: the codes the
// dispatcher routes to them that the screen relies on (the scale check of the pen plotter,
// the window events the printer lets run when a page ends). Every other code does nothing.
#include "graphics/gio.h"
#include "platform/ui.h"

namespace cnc {

void giodevplotter() {
    if (giocode == 19) checkscale();
}

void giodevprinter() {
    if (giocode == 15) ui().pumpevents();
}

}  // namespace cnc
