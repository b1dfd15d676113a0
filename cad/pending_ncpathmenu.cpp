// LEAST FORM of the NC paths menu (ncpathmenu) until the hand path definition is built: the
// entry steps, items 5 (output NC code), 10 (verify at once), 11 (the path tool, special
// layers set aside around it) and 12 (restore the drawing), and the common end with the verification offer after items 5
// and 11. Left out: the part-name check with the part data form, the popup enable mask and
// every other item (path definition, deletion, reports, DXF, bar fill, corners, feeds), which
// change nothing.
#include "cad/cadregisters.h"
#include "cad/cadroutines.h"

#include "config/setup.h"
#include "core/core.h"
#include "ui/helpers.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "config/settings.h"

namespace cnc {

void ncpathmenu() {
    const int16_t item = core.pendingitem;
    cad.plothandover = 0;
    saveundo();
    core.answerflag = 0;
    if (item == 10) {
        sarvikverify();
        return;
    }
    switch (item) {
    case 5: runncoutput(); break;
    case 11:
        if (settings.speciallayers != 0) excludespeciallayers();
        pathoptionsmenu();
        if (settings.speciallayers != 0) includespeciallayers();
        core.statusflag = 0;
        core.cancelflag = 0;
        break;
    case 12: restoredrawing(); break;
    default: break;
    }
    saveundo();
    if (item == 5 || item == 11) offerverification();
    core.answerflag = 0;
    cad.ncwritten = 0;
}

}  // namespace cnc
