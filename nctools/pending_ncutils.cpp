// LEAST FORM of the NC utilities, until they are built: showdistance measures nothing;
// clearpart is whole. ncutilities and checkinterference convert and check nothing.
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
void checkinterference() {}

void clearpart() {
    if (!core.DWG1.paths.valid(nctools.workpath)) return;
    pathrecord& p = core.DWG1.paths[nctools.workpath];
    p.kerfside = 0;
    p.pathpen = 2;
    p.process = 0;
    p.pathfeed = 0;
    p.label.clear();
}

}  // namespace cnc
