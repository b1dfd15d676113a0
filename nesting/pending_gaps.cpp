// LEAST FORM, written for the view keys and the redraw of the interaction layer until the
// nesting program's shell, main loop and engine exist: the command pair is only recorded (no
// main window dispatches it yet), and the nest redraws fall back on the nest view. The owner
// replaces this file (and drops the declarations from ui/foreign.h).
#include "core/registers.h"
#include "graphics/foreign.h"
#include "nesting/nesting.h"
#include "ui/foreign.h"

namespace cnc {

void menuselect(int16_t menu, int16_t item) {
    pendingmenu = menu;
    pendingitem = item;
}

void redrawnest() { refreshnestview(); }

// No nest sequence exists yet: nothing to mark.
void showpathsequence() {}

}  // namespace cnc
