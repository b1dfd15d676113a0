// LEAST FORM of the nest main loop, until it is built: labelnestedpart draws no labels;
// getpartbox adds nothing, the trim line being worked out again from all placements.
// The run's plate steps: clearplot clears; inittrimline nothing.
// Of the nest display: indexsequence orders the placements by their sequence numbers (a number
// out of range or taken twice leaves the placement in entry order); labelnestedparts,
// plotpartlabel and setplateoutline do nothing.
// refreshmovedpart does nothing.
// setiscale, clearall and restartoopsring do nothing.
#include "config/statefiles.h"
#include "nesting/neststartup.h"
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
#include "nesting/nestview.h"
#include "nesting/neststate.h"
#include "nesting/platestore.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"

namespace cnc {

// No labels are drawn yet.
void labelnestedpart() {}
// calctrimline takes every placement's box when it runs.
void getpartbox() {}

void clearplot() { gio(18); }

void inittrimline() {}

// Sequence marks are not drawn yet: nothing to refresh.
void refreshmovedpart() {}

void indexsequence() {
    nestplacementarrays& a = core.nestarrays;
    const int n = a.nplaced < a.cutorder.capacity() ? a.nplaced : a.cutorder.capacity();
    for (int s = 1; s <= n; ++s) a.cutorder[s] = 0;
    bool whole = true;
    for (int k = 1; k <= n && whole; ++k) {
        const int s = a.seqno[k];
        if (s < 1 || s > n || a.cutorder[s] != 0) whole = false;
        else a.cutorder[s] = static_cast<int16_t>(k);
    }
    if (!whole)
        for (int k = 1; k <= n; ++k) a.cutorder[k] = static_cast<int16_t>(k);
}

void labelnestedparts() {}
void plotpartlabel() {}
void setplateoutline() {}


void setiscale() {}
void clearall() {}
void restartoopsring() {}

}  // namespace cnc
