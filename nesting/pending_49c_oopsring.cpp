// LEAST FORM of the undo ring, until it is built: saveoops counts a snapshot in oopscount
// without keeping the plate; emptyoopsring sets the count to 0; oopsundo restores nothing.
#include "nesting/mainloop.h"
#include "nesting/neststate.h"

namespace cnc {

void saveoops() { ++nest.oopscount; }
void emptyoopsring() { nest.oopscount = 0; }
void oopsundo() {}

}  // namespace cnc
