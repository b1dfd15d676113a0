// LEAST FORM of the parts list's bridge and CAD hand-over commands, until they are built:
// makebridges does nothing; editincad hands nothing over. Left out: the CAD hand-over file.
#include "nesting/nestcommands.h"
#include "nesting/nestlists.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {

void makebridges() {}
void editincad() {}

}  // namespace cnc
