// LEAST FORM of the resequence, until it is built: resequencemenu numbers the placements in
// their placement order and keeps the method; the label redraws draw nothing.
#include "nesting/mainloop.h"
#include "nesting/nestview.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {

void resequencemenu(int16_t) {
    nestplacementarrays& a = core.nestarrays;
    for (int k = 1; k <= a.nplaced; ++k) a.seqno[k] = static_cast<int16_t>(k);
    indexsequence();
    nest.curnest.resequenced = nest.resequencemethod;
}
void redrawsequencelabels() {}
void showsequencelabels() {}

}  // namespace cnc
