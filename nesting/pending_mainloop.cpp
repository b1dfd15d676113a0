// LEAST FORM of the nest main loop, until its commands are built: mainloop sets up the nest
// window, then waits for command pairs while someone is there to give them and carries out only
// File Cut List > Exit (asking "Exit nesting" when the plate holds parts); the close box posts
// that pair. Every other pair is taken and dropped. Left out: the hand-over check, the hole
// filling start, the pseudo-menus of the drawing window and every menu's commands.
#include "config/statefiles.h"
#include "nesting/mainwindow.h"
#include "nesting/nesting.h"
#include "nesting/nestmenus.h"
#include "nesting/neststartup.h"
#include "paths/nestbridges.h"
#include "platform/idle.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// Waits for the next command pair; false when nobody is left to give one.
bool nextpair() {
    core.pendingmenu = 0;
    while (core.pendingmenu == 0) {
        if (ui().closerequested()) {
            // The close box asks for File Cut List > Exit, which may still be refused.
            ui().cancelclose();
            core.cancelflag = 0;
            nest.mainmenu.queryunload(0);
            break;
        }
        if (runidlecommands()) continue;
        if (!ui().attended()) return false;
        const InputEvent e = ui().waitinput();
        if (ui().inputhandler()) ui().inputhandler()(e);
    }
    return true;
}

// File Cut List > Exit: true when nesting ends.
bool exitnesting() {
    if (core.nestarrays.nplaced <= 0) return true;
    uis.defaultanswer = 0;
    core.qntext = msg(92, 37, "Exit nesting");
    qn(8);
    return core.answerflag == 1;
}

}  // namespace

void mainloop() {
    initnestscreen();
    for (;;) {
        core.statusflag = 0;
        core.cancelflag = 0;
        nest.mainidle = 1;
        const bool given = nextpair();
        nest.mainidle = 0;
        if (!given) break;
        menudisable();
        if (core.pendingmenu == 1 && core.pendingitem == nest.exititem && exitnesting()) break;
        core.pendingitem = 0;
        menuenable();
        setplatemenu();
    }
    writehandover();
}

}  // namespace cnc
