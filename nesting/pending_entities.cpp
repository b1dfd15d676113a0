// LEAST FORM, written by the entity-editing helper until the nest main loop is built: only what
// calcarea asks of setpartsize. The owner replaces this file (and drops the line from
// core/entityneighbours.h).
#include <cmath>

#include "core/drawing.h"
#include "core/entityneighbours.h"

namespace cnc {

void setpartsize() {
    DWG1.partwidth = std::fabs(extents[2] - extents[0]);
    DWG1.partheight = std::fabs(extents[3] - extents[1]);
}

}  // namespace cnc
