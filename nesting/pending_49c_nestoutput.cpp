// LEAST FORM of the nest output, until it is built: nestoutput writes nothing and sets
// outputerror, so Generate Output asks nothing; shownestdata shows nothing.
#include "nesting/mainloop.h"
#include "nesting/neststate.h"

namespace cnc {

void nestoutput() { nest.outputerror = 1; }
void shownestdata() {}

}  // namespace cnc
