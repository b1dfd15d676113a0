// LEAST FORM of the box nest until the nest tools build it: boxnest writes no program.
#include "plot/plotshell.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {

void boxnest() {
    nest.ncoutputname.clear();
    core.statusflag = 1;
}

}  // namespace cnc
