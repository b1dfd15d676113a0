// LEAST FORM of the CAD program's menu handlers, until their commands are built: cadlayermenu
// (only item 1, Show: layer colours switched over, the drawing redrawn and the layer list shown;
// the menu is not offered again as a popup) and
// erasemenu (only items 15 UNDO, 16 REDO and 17 By Layer: the layer chosen, a box indicated,
// every entity of that layer in it erased after the count question).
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

void cadlayermenu() {
    if (core.pendingitem != 1) return;
    settings.showdxflayers = settings.showdxflayers != 0 ? 0 : 1;
    redrawscreen();
    showlayerlist();
}

// ----------------------------------------------------------------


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
