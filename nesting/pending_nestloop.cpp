// LEAST FORM of the nest main loop, until it is built: redrawnest (falls back on refreshnestview).
// labelnestedpart draws no labels; getpartbox adds nothing, the trim line being worked out again
// from all placements.
// The part loader's helpers: keepplatesize keeps and restores the plate length and width;
// getnestedpart loads the current placement's position,
// angle, flip and part into the trial registers.
// The run's plate steps: drawplate works out the area of a rectangular plate and draws its
// outline entities in pen 5; inittrimline does nothing.
// Of the nest display: indexsequence orders the placements by their sequence numbers (a number
// out of range or taken twice leaves the placement in entry order); labelnestedparts,
// plotpartlabel, setplateoutline and billofmaterials do nothing.
// refreshmovedpart does nothing; highlightpart highlights the placement only.
// mainloop waits for no command: it only runs the leaving step that writes the state file.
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
#include "core/corestate.h"
#include "graphics/graphicsstate.h"

namespace cnc {

void redrawnest() { refreshnestview(); }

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

void drawplate() {
    if (nest.irregularplate == 0 || nest.platefile.empty()) nest.curnest.areacut = nest.platesizex * nest.platesizey;
    const drawingrecord& d = core.DWG1;
    const entityrecord kept = core.workentity;
    for (int i = 1; i <= nest.platelastentity && i <= d.NLS && i <= d.entities.capacity(); ++i) {
        core.workentity = d.entities[i];
        drawentity(5);
    }
    core.workentity = kept;
}

void inittrimline() {}

// Sequence marks are not drawn yet: nothing to refresh.
void refreshmovedpart() {}

void highlightpart() { highlightnestedpart(); }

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


// No command is waited for: the program leaves at once, keeping its state file.
void mainloop() { writehandover(); }

}  // namespace cnc
