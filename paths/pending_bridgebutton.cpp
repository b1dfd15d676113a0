// LEAST FORM of the bridge button of the path settings, until it is built: the BRIDGE button
// follows the bridge nesting mark alone.
#include "nesting/mainwindow.h"
#include "paths/nestbridges.h"
#include "nesting/neststate.h"

namespace cnc {

void setbridgebutton() {
    if (ToolButton* b = toolbarbutton("BRIDGE")) b->enabled = nest.bridgenesting != 0;
}

}  // namespace cnc
