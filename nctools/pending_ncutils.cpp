// LEAST FORM of the NC utilities, until they are built: showdistance measures nothing;
// clearadjustgeom clears adjustgeometry when the input file type is NC, nothing else;
// ncutilities and kerfremove convert nothing; translatenc translates no file.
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
void kerfremove() {}
void translatenc() { nest.translatedcount = 0; }

void clearadjustgeom() {
    if (settings.inputfiletype == 0) pth.adjustgeometry = 0;
}

}  // namespace cnc
