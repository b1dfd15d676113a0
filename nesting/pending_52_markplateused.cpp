// LEAST FORM of marking a plate's parts as cut, until the whole-nest commands are built:
// markplateused counts each placement of the working plate into its part's taken copies.
// Left out: the plates-list row and the output-done check of a plate already marked.
#include "nesting/nestoutput.h"

#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {

void markplateused() {
    const nestplacementarrays& a = core.nestarrays;
    for (int k = 1; k <= a.nplaced && k <= a.partno.capacity(); ++k) {
        const int p = a.partno[k];
        if (nest.parttable.valid(p) && static_cast<std::size_t>(p) < nest.parttable.partdone.size()) ++nest.parttable.partdone[static_cast<std::size_t>(p)];
    }
}

}  // namespace cnc
