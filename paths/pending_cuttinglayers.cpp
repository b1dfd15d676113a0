// LEAST FORM until the layer upkeep of the path steps is built: removecuttinglayers marks
// nothing for erasure. Left out: the entities of the lead and cutting layers an earlier run
// added.
#include "nesting/partstore.h"

namespace cnc {

void removecuttinglayers() {}

}  // namespace cnc
