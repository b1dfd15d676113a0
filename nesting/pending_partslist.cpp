// LEAST FORM of the parts list's nest side, until the parts list is built:
// setalldata and makebridges do nothing;
// getonepart takes the parts-list row as it stands (cancelflag when it is no part); addkb
// places the part-number register at the trial position with placepart 1. Left out: the grid
// and its dialog.
#include "nesting/nestcommands.h"
#include "nesting/nestlists.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {

void setalldata() {}
void getonepart() {
    core.cancelflag = nest.partlistrow >= 1 && nest.partlistrow <= nest.partcount ? 0 : 1;
}
void addkb() {
    nest.curpart = nest.n1;
    placepart(1);
}
void makebridges() {}

}  // namespace cnc
