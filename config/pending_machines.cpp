// LEAST FORM of the machine command, until its dialog is built: changencmachine keeps the
// machine in use, shows nothing and reports failure (statusflag 1).
#include "config/machines.h"
#include "core/corestate.h"

namespace cnc {

void changencmachine() { core.statusflag = 1; }

}  // namespace cnc
