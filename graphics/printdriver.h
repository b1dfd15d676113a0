#pragma once
// The printer driver: pictures on a printing surface in paper millimetres, sent in twips, and
// the text-line routines of the printed title block and index pages.

#include <memory>

#include "platform/printer.h"

namespace cnc {

// The pages of the print preview: every printed picture is drawn here first.
PageRecorder& previewpages();
// The surface pictures go on now: the preview's pages, or the printer `switchprinter` chose.
PrintSurface& printsurface();
// Takes `surface` as the printing surface; null: the preview's pages again.
void setprintsurface(std::unique_ptr<PrintSurface> surface);

// penpos on paper: newpos, mm from the top left corner of the page.
void pentopaper();
void printmove();
void setprinttextsize();
// strreg at printpos in 9 points; printpos moves down one line.
void printtextline();
void drawrotatedtext();
// The surface's page from the page set-up settings; devicesizex, devicesizey.
void setupprintpage();
void setprintpenwidth();
void setplatepenwidth();
void restorepenwidth();
// The standard title block at the end of a printed picture.
void printtitleblock();
// The chosen printer's font size 9 points.
void setprintfont();
// printernumber of the chosen printer by its device name.
void findprinternumber();
// The preview's surface bound to the chosen printer when its device differs.
void switchprinter();

}  // namespace cnc
