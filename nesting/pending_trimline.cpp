// LEAST FORM of the trim line's area routines, until the plate trim line is built:
// calctrimarea takes the plate strip's rectangle as the area up to the line (the line is not clipped
// to the plate outline); recalcplatetotals leaves the plate's totals as they stand.
#include <cmath>

#include "nesting/plates.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {

void calctrimarea() { core.partarea = std::fabs(nest.curnest.platelength * nest.curnest.platewidth); }
void recalcplatetotals() {}

}  // namespace cnc
