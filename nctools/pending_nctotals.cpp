// LEAST FORM of storenctotals until the NC tools build it: the run's totals go into the
// working plate record; no cycle time is estimated and no saved copy of the record is kept.
#include <cmath>

#include "core/numbers.h"
#include "nesting/costing.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"

namespace cnc {

void storenctotals() {
    nestrecord& r = nest.curnest;
    r.partsarea = std::fabs(core.partarea);
    r.rapid = gfx.rapidlength;
    r.cutlength = core.cutlength;
    r.marklength = core.marklength;
    r.npierces = cint16(core.piercecount);
    r.ndrills = cint16(gfx.holecount);
    r.ntexts = cint16(gfx.textcount);
}

}  // namespace cnc
