// LEAST FORM of the NC utilities, until they are built: showdistance measures nothing;
// ncutilities converts nothing.
#include "config/statefiles.h"
#include "core/drawing.h"
#include "nctools/nctoolsregisters.h"
#include "nctools/nctoolsroutines.h"
#include "paths/pathsettings.h"
#include "plot/plotshell.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "nctools/nctoolsstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {

void showdistance() {}
void ncutilities() {}

}  // namespace cnc
