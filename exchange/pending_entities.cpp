// LEAST FORM, written by the entity-editing helper until the IGES reader and the arc-fit walk
// registers of the DXF import exist: only what scalenewentity and fitarcs ask. The owner
// replaces this file (and drops the lines from core/entityneighbours.h).
#include "core/entityneighbours.h"
#include "core/registers.h"

namespace cnc {

float importscale = 1;

void resetarcfit() { statusflag = 0; }

}  // namespace cnc
