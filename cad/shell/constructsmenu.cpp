// The Constructs and Control points menus: one command per item, the constructions bracketed
// by undo snapshots.
#include "config/ncdisplay.h"
#include <string>

#include "cad/shell/camformat.h"
#include "cad/shell/cadmenus.h"
#include "cad/cadroutines.h"
#include "cad/cadstate.h"
#include "cad/shell/construct.h"
#include "cad/shell/constructions.h"
#include "config/about.h"
#include "config/machines.h"
#include "config/servicebundle.h"
#include "core/corestate.h"
#include "graphics/plotent.h"
#include "platform/ui.h"
#include "ui/helpers.h"
#include "ui/uistate.h"

namespace cnc {

// Runs the command for pendingitem between two undo snapshots. Item 0 means no choice was made and
// falls to 3, the Corners command. The first snapshot is taken only while undosaved is 0.
void constructsmenu() {
    // The first construction of a run can be undone to the drawing before it.
    if (cad.undosaved == 0) saveundo();
    int16_t item = core.pendingitem;
    if (item == 0) item = 3;
    uis.defaultanswer = item;
    uis.menumask = "       ";
    if (core.statusflag == 0 && core.cancelflag == 0) {
        switch (item) {
            case 1: drawellipse(); break;
            case 2: fairspline(); break;
            case 3: construct(1); break;
            case 4: kerfoffset(); break;
            case 5: notchline(); break;
            case 6: insertgap(); break;
            case 7:
            case 8:
                // bridgecommand tells item 7 from item 8 by reading pendingitem, so the register
                // must hold the item when it is called.
                core.pendingitem = item;
                bridgecommand();
                break;
            case 9: drawspiral(); break;
            case 10: pointarray(); break;
            case 11: kerfcompensate(); break;
            case 12: drawslot(); break;
            case 13: checkdimension(); break;
            case 14: drawpolygon(); break;
            default: break;
        }
    }
    // A cancelled command leaves no snapshot, but one that only raised statusflag still does. The
    // test has to come before cancelflag is cleared, and both flags go back to 0 so the result
    // does not carry over into the next command.
    if (core.cancelflag == 0) saveundo();
    core.cancelflag = 0;
    core.statusflag = 0;
}

void controlpointsmenu() {
    // The item is also passed on in choicereg before any of the routines runs.
    uis.choicereg = core.pendingitem;
    switch (core.pendingitem) {
        case 1: plotallentities(1); break;
        case 3: showabout(); break;
        case 4:
            changencmachine();
            readcamformatmode();
            break;
        case 5: showmachinedisplay(); break;
        case 6: deletetempfiles(); break;
        case 7: servicebundle(); break;
        default: break;
    }
}

}  // namespace cnc
