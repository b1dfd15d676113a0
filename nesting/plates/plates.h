#pragma once
// The current plate: the irregular outline read as lines, its reference corner and area, the
// plate's drawing with its markers and torch strips, the plate window, and the plate files
// with PLATES.DAT and the plate list. The routines already declared elsewhere (drawplate,
// showplate, setplatewindow, setplateref, calctrimline, clearplate, keepplatesize) keep their
// declarations.

#include <cstdint>

namespace cnc {

// The outline of `platefile` (or of the plate stock database's plate `plateentry`); in the
// nesting program's loop through the plate loader into DWG1, otherwise into the outline table.
void readplatecam();
// The plate's reference corner for the nest start corner, once per plate record.
void findplatecorner();
// The plate area of the working plate (outside the nesting program's loop).
void calcplatearea();

// The markers of the plate drawing: the rotated-axes arrows and the start corner's square.
void drawaxismarker();
void drawcornermarker();
// A pen-up move to penpos; the plate pen chosen.
void positionpen();
void selectplatepen();

// The plates list dialog shown (modeless).
void showplatelist();
// Asks for one plate file and appends it to the plate list; the argument does not change it.
void pickplate(int16_t from);
// The current plate appended as a plate list row.
void addplaterow();
// A plate file asked for, loaded and shown.
void pickplatefile();
// "Plate name " asked for in the remnant folder and the chosen file loaded.
void chooseplatefile();
// Row 1 of the plate list made the current plate, or a plate asked for.
void firstplate();
// Row `selrow` of the plate list into the current plate.
void selectplaterow();
// `platefile` loaded as an irregular plate.
void loadplatefile();
// The current plate's line of PLATES.DAT beside its file; `statusflag` 2 when there is none.
void readplatesdat();

// Owned by the plate trim line and the plates list dialog; least forms until they are built.
void calctrimarea();       // the trim line clipped to the plate and the area up to it
void recalcplatetotals();  // the plate's totals from its placements
void setonerow();          // the plates list dialog's grid row `selrow`

}  // namespace cnc
