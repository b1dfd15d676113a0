// LEAST FORM of the bridge button of the path settings, until it is built: the BRIDGE button
// and the Utilities menu's bridge item follow the bridge nesting mark alone. Left out: the
// bridge page of the path settings dialog.
#include "nesting/mainwindow.h"
#include "nesting/neststartup.h"
#include "paths/nestbridges.h"
#include "nesting/neststate.h"

namespace cnc {

void setbridgebutton() {
    if (ToolButton* b = toolbarbutton("BRIDGE")) b->enabled = nest.bridgenesting != 0;
}

void setbridgemenu() {
    setbridgebutton();
    sizemainmenu(7, 10);
    nest.mainmenus[7][10].enabled = nest.bridgenesting != 0;
}

}  // namespace cnc
