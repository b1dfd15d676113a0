// LEAST FORM of the parts list's nest side, until the parts list is built:
// setalldata and makebridges do nothing;
// getonepart takes the parts-list row as it stands (cancelflag when it is no part); addkb
// places the part-number register at the trial position with placepart 1; editincad hands
// nothing over. Left out: the grid, its dialog and the CAD hand-over file.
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
void editincad() {}

}  // namespace cnc
