// LEAST FORM of the nest main loop, until it is built: redrawnest (falls back on refreshnestview) and
// showpathsequence (no nest sequence exists: nothing is marked). labelnestedpart draws no
// labels; getpartbox adds nothing, the trim line being worked out again from all placements.
// The part loader's helpers: keepplatesize keeps and restores the plate length and width;
// setarraydistances saves nothing (every array distance 0).
#include <cmath>

#include "core/drawing.h"
#include "graphics/gioregisters.h"
#include "nesting/nesting.h"
#include "nesting/nestlists.h"
#include "nesting/partstore.h"
#include "nesting/neststate.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"

namespace cnc {

void redrawnest() { refreshnestview(); }

// No nest sequence exists yet: nothing to mark.
void showpathsequence() {}

// No labels are drawn yet.
void labelnestedpart() {}
// calctrimline takes every placement's box when it runs.
void getpartbox() {}

void keepplatesize(int16_t restore) {
    if (restore == 0) {
        nest.keptplatesizex = nest.platesizex, nest.keptplatesizey = nest.platesizey;
    } else {
        nest.platesizex = nest.keptplatesizex, nest.platesizey = nest.keptplatesizey;
    }
}

void setarraydistances() {
    const int p = nest.curpart;
    if (p >= 1 && p < static_cast<int>(nest.parttable.partxdist.size())) {
        nest.parttable.partxdist[static_cast<std::size_t>(p)] = {};
        nest.parttable.partydist[static_cast<std::size_t>(p)] = {};
    }
}

}  // namespace cnc
