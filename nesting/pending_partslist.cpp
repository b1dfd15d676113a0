// LEAST FORM of the parts list's bridge command, until it is built: makebridges does nothing.
#include "nesting/nestcommands.h"
#include "nesting/nestlists.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {

void makebridges() {}

}  // namespace cnc
