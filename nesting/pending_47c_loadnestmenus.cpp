// LEAST FORM of the nesting program's menus, until the menu builder is built: loadnestmenus
// sizes the eight menus to the items the start-up and the nest window switch, with no texts,
// and marks the menus built.
#include "nesting/mainwindow.h"
#include "nesting/neststartup.h"
#include "nesting/neststate.h"

namespace cnc {

void loadnestmenus() {
    sizemainmenu(2, 7);
    sizemainmenu(4, 17);
    sizemainmenu(7, 12);
    nest.nestmenus = 1;
}

}  // namespace cnc
