// LEAST FORM of the nest loop's move of the current placement, until the loop builds it: the
// placement takes penpos and anglereg; its entities, extents and drawing are left as they were.
#include "core/corestate.h"
#include "nesting/nestdialogs.h"
#include "nesting/neststate.h"

namespace cnc {

void setpartposition() {
    nestplacementarrays& a = core.nestarrays;
    const int16_t p = nest.curnest.curpart;
    if (p < 1 || p > a.nplaced || p > a.placex.capacity()) return;
    a.placex[p] = core.penpos.x;
    a.placey[p] = core.penpos.y;
    a.angle[p] = core.anglereg;
}

}  // namespace cnc
