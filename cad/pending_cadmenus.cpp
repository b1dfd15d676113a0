// LEAST FORM of the CAD program's menu handlers, until their commands are built: filemenu (only
// item 1, Save: the drawing written through the save dialog when it has entities; no clear
// question, no other item, no undo snapshot), constructsmenu (only item 3, Corners, handed to
// the construction routine), linemenu, blockmenu, utilitymenu, textmarking, cadlayermenu, verifymenu, trimmenu and controlpointsmenu (nothing
// is run) and erasemenu (only items 15 UNDO and 16 REDO).
#include "cad/cadmenus.h"
#include "cad/construct.h"
#include "cad/cadregisters.h"
#include "cad/cadroutines.h"

#include "core/drawing.h"
#include "core/registers.h"
#include "exchange/camfile.h"

namespace cnc {

void filemenu() {
    if (pendingitem != 1 || statusflag != 0 || DWG1.NLS <= 0) return;
    if (!DWG1.filename.empty()) camfile = DWG1.filename;
    int16_t mode = 1;
    camfileio(mode);
}

void linemenu() {}
void constructsmenu() {
    if (pendingitem == 3) construct(1);
}
void blockmenu() {}
void utilitymenu() {}
void textmarking() {}
void cadlayermenu() {}
void verifymenu() {}
void trimmenu() {}
void controlpointsmenu() {}

void erasemenu() {
    if (pendingitem == 15) undochange();
    else if (pendingitem == 16) redochange();
}


}  // namespace cnc
