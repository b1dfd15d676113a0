// LEAST FORM, written by the graphics output until the nesting program's shell and nest loop
// exist: what point input and the view commands ask of the main window's menus, the nest
// display and the plate window. The owner replaces this file.
#include "config/statefiles.h"
#include "core/core.h"
#include "graphics/foreign.h"
#include "graphics/gio.h"
#include "nesting/nesting.h"

namespace cnc {

// No main window menus exist yet: nothing to disable or enable.
void menudisable() {}
void menuenable() {}
void allmenudisable() {}
void allmenuenable() {}

// No nest display yet.
void refreshnestview() {}

// The view fitted to the current plate (origin at the plate's corner).
void setplatewindow() {
    viewwindow[0] = 0;
    viewwindow[1] = 0;
    viewwindow[2] = platelength;
    viewwindow[3] = platewidth;
    setplotwindow();
}

// No costing dialog yet: nothing is costed.
void costcycle() {}

}  // namespace cnc
