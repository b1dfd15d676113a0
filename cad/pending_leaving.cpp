// LEAST FORM of the leaving path: savestate writes the program's state file and MACHINE.DAT.
// Left out: the hand-back to the program or database that started this one.
#include "cad/cadroutines.h"
#include "config/statefiles.h"

namespace cnc {

void savestate() { writehandover(); }

}  // namespace cnc
