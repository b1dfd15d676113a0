// LEAST FORM of the nest main loop, until it is built: redrawnest (falls back on refreshnestview) and
// showpathsequence (no nest sequence exists: nothing is marked). labelnestedpart draws no
// labels; getpartbox adds nothing, the trim line being worked out again from all placements.
// The part loader's helpers: keepplatesize keeps and restores the plate length and width;
// getnestedpart loads the current placement's position,
// angle, flip and part into the trial registers.
// The run's plate steps: storeplate keeps the drawing and the placed count of the plate shown;
// drawplate only works out the area of a rectangular plate; clearplot clears; inittrimline nothing.
// refreshmovedpart does nothing; redrawnestview redraws the nest, highlightpart the placement only;
// indexsequence is whole.
#include <cmath>

#include "core/drawing.h"
#include "graphics/gioregisters.h"
#include "nesting/nesting.h"
#include "graphics/gioroutines.h"
#include "nesting/nestrun.h"
#include "nesting/nestlists.h"
#include "nesting/nestmove.h"
#include "nesting/nestedit.h"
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

void getnestedpart() {
    const int k = nest.curnest.currentplacement;
    const nestplacementarrays& a = core.nestarrays;
    if (k < 1 || k > a.nplaced) return;
    nest.xcd = a.placex[k], nest.ycd = a.placey[k];
    nest.anglenest = a.angle[k];
    nest.trialflip = a.flip[k];
    nest.n1 = a.partno[k];
}

void storeplate() {
    const int k = nest.plateindex;
    if (k < 1) return;
    const std::size_t r = static_cast<std::size_t>(k);
    if (nest.storedplates.size() <= r) nest.storedplates.resize(r + 1);
    if (nest.platesplaced.size() <= r) nest.platesplaced.resize(r + 1, 0);
    nest.storedplates[r] = core.DWG1;
    nest.platesplaced[r] = placedcount();
}

void drawplate() {
    if (nest.irregularplate == 0 || nest.platefile.empty()) nest.curnest.areacut = nest.platesizex * nest.platesizey;
}

void clearplot() { gio(18); }

void inittrimline() {}

// Sequence marks are not drawn yet: nothing to refresh.
void refreshmovedpart() {}

void redrawnestview() { redrawnest(); }

void highlightpart() { highlightnestedpart(); }

void indexsequence() {
    nestplacementarrays& a = core.nestarrays;
    const int n = a.nplaced;
    for (int s = 1; s <= n && a.cutorder.valid(s); ++s) a.cutorder[s] = 0;
    for (int k = 1; k <= n; ++k) {
        const int s = a.seqno[k];
        if (s >= 1 && s <= n && a.cutorder.valid(s)) a.cutorder[s] = static_cast<int16_t>(k);
    }
}

}  // namespace cnc
