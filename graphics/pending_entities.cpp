// LEAST FORM, written by the entity-editing helper until the drawing window's count label and
// the printed-drawing output are built: only what the entity routines ask of them. The owner
// replaces this file (and drops the lines from core/entityneighbours.h).
#include <string>

#include "core/drawing.h"
#include "core/numbers.h"
#include "core/entityneighbours.h"
#include "graphics/screen.h"

namespace cnc {

int16_t printrun = 0;

void entitynum() { PLOTAREA.entities.caption = inttext(DWG1.NLS); }

}  // namespace cnc
