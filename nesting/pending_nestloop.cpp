// LEAST FORM of the nest main loop, until it is built: labelnestedpart draws no labels.
// Of the nest display: indexsequence orders the placements by their sequence numbers (a number
// out of range or taken twice leaves the placement in entry order); labelnestedparts,
// plotpartlabel, setplateoutline and billofmaterials do nothing.
// refreshmovedpart does nothing.
// unfreezeall clears the frozen marks of the working plate only; setiscale and clearall do
// nothing. askdiscardnest asks "Discard current file data" when there is a part list.
#include "config/statefiles.h"
#include "nesting/neststartup.h"
#include "nesting/nestlayout.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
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
void billofmaterials() {}


void unfreezeall() {
    nest.curnest.nestfrozen = 0;
    nestplacementarrays& a = core.nestarrays;
    for (int k = 1; k <= a.nplaced && k <= a.frozen.capacity(); ++k) a.frozen[k] = 0;
}
void setiscale() {}
void clearall() {}

void askdiscardnest() {
    core.cancelflag = 0;
    if (nest.partcount <= 0) return;
    core.qntext = msg(6, 25, "Discard current file data");
    qn(8);
    if (core.answerflag != 1) core.cancelflag = 1;
}

}  // namespace cnc
