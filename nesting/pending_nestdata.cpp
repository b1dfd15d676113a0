// LEAST FORM of the nest data, until it is built: clearnestnames empties the nest job's texts
// and clears its thickness, density and the common-cut kerf.
// resetnestjob clears the drawing's entities; sizenestedarrays sizes the placement arrays.
// updateallplates rebuilds the current plate's rectangle only (no plates list to walk yet).
#include "nesting/nesting.h"
#include "nesting/nestlists.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "nesting/nestrun.h"
#include "nesting/neststate.h"

namespace cnc {

void clearnestnames() {
    const float feed = nest.nestjob.feedrate;
    nest.nestjob = nestjobvalues{};
    nest.nestjob.feedrate = feed;
    nest.commonkerf = 0;
}

void resetnestjob() { core.DWG1.NLS = 0; }

void sizenestedarrays() { sizenestarrays(); }

void updateallplates() {
    // Only a rectangle of its own four entities is rebuilt: anything else in DWG1 is left alone.
    if (nest.irregularplate == 0 && (core.DWG1.NLS == 0 || nest.platelastentity == 4)) makerectplate();
}

}  // namespace cnc
