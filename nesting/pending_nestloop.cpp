// LEAST FORM of the nest main loop, until it is built: getpartbox adds nothing, the trim line
// being worked out again from all placements.
// The run's plate steps: clearplot clears; inittrimline nothing.
// Of the nest display: setplateoutline and billofmaterials do nothing.
// unfreezeall clears the frozen marks of the working plate only; setiscale, clearall and
// restartoopsring do nothing.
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

// calctrimline takes every placement's box when it runs.
void getpartbox() {}

void clearplot() { gio(18); }

void inittrimline() {}

void setplateoutline() {}
void billofmaterials() {}


void unfreezeall() {
    nest.curnest.nestfrozen = 0;
    nestplacementarrays& a = core.nestarrays;
    for (int k = 1; k <= a.nplaced && k <= a.frozen.capacity(); ++k) a.frozen[k] = 0;
}
void setiscale() {}
void clearall() {}
void restartoopsring() {}

}  // namespace cnc
