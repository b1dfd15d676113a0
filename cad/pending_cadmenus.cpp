// LEAST FORM of the CAD program's menu handlers, until their commands are built: filemenu (only
// item 1, Save: the drawing written through the save dialog when it has entities, no undo
// snapshot; and items 6 and 7, IGES Restore and Save, with the clear question before a restore
// and the undo snapshot after a save; no other item), cadlayermenu (only item 1, Show: layer colours switched
// over, the drawing redrawn and the layer list shown; the menu is not offered again as a popup),
// blockmenu and verifymenu
// (nothing is run) and erasemenu (only items 15 UNDO, 16 REDO and 17 By Layer: the layer
// chosen, a box indicated, every entity of that layer in it erased after the count question).
#include "cad/cadmenus.h"
#include "cad/construct.h"
#include "cad/cadregisters.h"
#include "cad/cadroutines.h"
#include "cad/cadstate.h"
#include "cad/layerchoice.h"
#include "cad/selectwindow.h"
#include "cad/trim.h"
#include "core/entityedit.h"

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

void blockmenu() {}
void verifymenu() {}

namespace {

void erasebylayer() {
    picklayerfilter();
    if (core.cancelflag != 0) return;
    getbox();
    if (core.cancelflag == 0) {
        core.pickfilter = 15;
        core.pickselect = 0;
        selectwindow();
        clearerasemarks();
        for (int i = 1; i <= core.DWG1.NLS; ++i)
            if (core.DWG1.entities[i].workmark != 0) core.DWG1.entities[i].erasemark = 1;
        if (cad.pickcount > 0) erasemarked();
        if (core.cancelflag == 0) saveundo();
    }
    cad.picklayeron = 0;
}

}  // namespace

void erasemenu() {
    if (core.pendingitem == 15) undochange();
    else if (core.pendingitem == 16) redochange();
    else if (core.pendingitem == 17) erasebylayer();
}


}  // namespace cnc
