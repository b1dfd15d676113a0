// LEAST FORM, written by the entity-editing helper until the text list window is built: only
// the register the two-point arc sets. The owner replaces this file (and drops the line from
// core/entityneighbours.h).
#include "core/entityneighbours.h"

namespace cnc {

int16_t listlines = 0;

}  // namespace cnc
