// LEAST FORM of the CAD program's menu handlers, until their commands are built: filemenu (only
// item 1, Save: the drawing written through the save dialog when it has entities, no undo
// snapshot; and items 6 and 7, IGES Restore and Save, with the clear question before a restore
// and the undo snapshot after a save; no other item), constructsmenu (only item 3, Corners,
// handed to the construction routine), cadlayermenu (only item 1, Show: layer colours switched
// over, the drawing redrawn and the layer list shown; the menu is not offered again as a popup),
// blockmenu, utilitymenu, verifymenu and controlpointsmenu
// (nothing is run) and erasemenu (only items 15 UNDO and 16 REDO).
#include "cad/cadmenus.h"
#include "cad/construct.h"
#include "cad/cadregisters.h"
#include "cad/cadroutines.h"

#include "core/drawing.h"
#include "ui/helpers.h"
#include "graphics/plotent.h"
#include "core/registers.h"
#include "exchange/camfile.h"
#include "exchange/iges.h"
#include "exchange/layerlist.h"
#include "graphics/plotsetup.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "config/settings.h"
#include "ui/uistate.h"
#include "config/jobdefaults.h"

namespace cnc {

// ---------------------------------------------------------------- IGES and layer list items

namespace {

// File menu items 6 (IGES Restore) and 7 (IGES Save).
void igesitem() {
    if (core.pendingitem == 6 && core.DWG1.NLS > 0) {
        core.qntext = msg(72, 5, "Clear all existing work");
        uis.defaultanswer = 0;
        qn(8);
        if (core.answerflag != 1 || core.cancelflag != 0) {
            core.cancelflag = 0;
            return;
        }
        initplot();
        initjobdefaults();
    }
    if (core.pendingitem == 6) readiges();
    else writeiges();
    if (core.cancelflag != 0) core.cancelflag = 0;
    else if (core.pendingitem == 7) saveundo();
    if (core.statusflag != 0) {
        core.statusflag = 0;
        core.cancelflag = 0;
    }
}

}  // namespace

void cadlayermenu() {
    if (core.pendingitem != 1) return;
    settings.showdxflayers = settings.showdxflayers != 0 ? 0 : 1;
    redrawscreen();
    showlayerlist();
}

// ----------------------------------------------------------------

void filemenu() {
    if (core.pendingitem == 6 || core.pendingitem == 7) return igesitem();
    if (core.pendingitem != 1 || core.statusflag != 0 || core.DWG1.NLS <= 0) return;
    if (!core.DWG1.filename.empty()) exch.camfile = core.DWG1.filename;
    int16_t mode = 1;
    camfileio(mode);
}

void constructsmenu() {
    if (core.pendingitem == 3) construct(1);
}
void blockmenu() {}
void utilitymenu() {}
void verifymenu() {}
void controlpointsmenu() {}

void erasemenu() {
    if (core.pendingitem == 15) undochange();
    else if (core.pendingitem == 16) redochange();
}


}  // namespace cnc
