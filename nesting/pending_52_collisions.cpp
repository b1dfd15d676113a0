// LEAST FORM of the collision check of all plates, until it is built: checkcollisions finds no
// nesting error.
#include "nesting/nestoutput.h"

#include "nesting/neststate.h"

namespace cnc {

void checkcollisions() { nest.outputerror = 0; }

}  // namespace cnc
