#pragma once
// Construction commands of the Constructs menu that live outside the construction frame: each
// runs on DWG1 until done or cancelled (cancelflag).

namespace cnc {

void drawellipse();
void fairspline();
void drawspiral();
void drawslot();
void drawpolygon();
void checkdimension();   // the parametric part editing
void notchline();
void insertgap();
void bridgecommand();    // Simple Bridge (item 7) or Overcut Bridge (item 8) by pendingitem
void kerfoffset();       // Offset Contour
void pointarray();       // Contour Points

}  // namespace cnc
