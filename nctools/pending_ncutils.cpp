// LEAST FORM of the NC utilities, until they are built: showdistance measures nothing;
// clearadjustgeom clears adjustgeometry when the input file type is NC, nothing else.
#include "config/statefiles.h"
#include "nctools/nctoolsroutines.h"
#include "paths/pathsettings.h"

namespace cnc {

void showdistance() {}

void clearadjustgeom() {
    if (inputfiletype == 0) adjustgeometry = 0;
}

}  // namespace cnc
