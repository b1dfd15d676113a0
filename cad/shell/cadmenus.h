#pragma once
// The CAD program's menu handlers as the dispatcher calls them: each reads `pendingitem`, runs
// one item of its menu and reports through `statusflag` and `cancelflag`.

#include <cstdint>

namespace cnc {

void filemenu();           // menu 1, items 1..15
// New: the drawing emptied and the job reset, after a question when it has entities.
void clearwork();
void linemenu();           // menu 2
void constructsmenu();     // menu 5
void erasemenu();          // menu 6
void blockmenu();          // menu 7
void utilitymenu();        // menu 9
void textmarking();        // menu 10
void cadlayermenu();       // menu 11
void verifymenu();         // menu 12
void trimmenu();           // menu 13
void ncpathmenu();         // menu 14
void controlpointsmenu();  // menu 15

// Finishes loading a CAM file chosen from the recent files: view, working folder, title, list.
void finishcamload();
// Writes the drawing's CAM text back into the tracking database's plate record, unless another
// user changed the record since it was loaded; `statusflag` 1 when it was not written.
void saveplaterecord();

}  // namespace cnc
