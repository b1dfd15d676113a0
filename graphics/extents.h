#pragma once
// Extents of single entity records and of whole drawings, and the drawing of one entity record
// through the dispatcher on the current device.

#include <cstdint>

#include "core/drawing.h"

namespace cnc {


// Widens the running extents (xcursor .. ycursor2) by `tempentity`; flag 0 starts them at
// its start point.
void plotentityrec(int16_t flag);
// Running extents of DWG1 and its X and Y size.
void calcextents();
// The same for the preview drawing.
void calcpreviewextents();
// calcextents, then the view window = the extents.
void windowtoextents();
// Draws `tempentity` in the current pen.
void plotentity();
// Draws `tempentity2`, leaving `tempentity` and the current start point as they were.
void plotentitycopy();

}  // namespace cnc
