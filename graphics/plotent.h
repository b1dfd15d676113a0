#pragma once
// Entity plotting: the entities of DWG1 drawn as NC motions through the motion plotter, with
// the pen of their path's process, of their layer or the default, infinite lines clipped to
// the view, bevel labels of bevelled paths, process names of points, and the "+" marks of
// picks and control points. Also the pen routines the plotting shares.

#include <cstdint>

#include "config/statefiles.h"

namespace cnc {


void plotent();          // entity NL with its pen and labels
void plotent2();         // entity NL in the current pen
void plotelement();      // the element in the current-entity values
void clipxline();        // line move; an infinite line clipped to the view window
void plotdelta();        // straight move from penpos by preg
void plotarcmove();      // arc move (penpos, preg, qreg, ic)
void plottextentity();   // the current text entity
void labelprocess();     // "+" at penpos and the name of the current process
void newestasmove();     // entity NLS as the current arc move
void plothilite();       // "+" at penpos in the colour of pen 12
void plotcolour12();
void plotcolour14();
void plotcolour9();
void plotcolour10();
void forceplot();        // plothilite with forced plotting
// Marks the control points of every entity; flag not 0 adds the quadrant points of arcs.
void markcontrolpoints(int16_t flag, int16_t& unused);
void plotallentities(int16_t flag);

// Pen routines.
void setpencolour();     // default pen, then the current pen colour when one is set
void setlayerpen();      // pen 14 and selectlayercolour
void selectlayercolour();  // the current point entity: layer pen, move, "+" mark
void plotwithhighlight();  // entity NL with forced plotting
// The pen register for callers that only read or set the colour.
int16_t currentpen();
void setcurrentpen(int16_t colour);

}  // namespace cnc
