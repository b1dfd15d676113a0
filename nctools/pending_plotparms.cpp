// LEAST FORM of the plot parameters dialog, until it is built: runplotparms shows nothing and
// keeps the parameters; initplotdev sends code 12 to the dispatcher; savepathstate keeps no
// copy of the path parameters, which nothing reads back yet.
#include "graphics/gioroutines.h"
#include "nctools/nctoolsroutines.h"
#include "nctools/pathstate.h"

namespace cnc {

void runplotparms() {}

void initplotdev() { gio(12); }

void savepathstate() {}

}  // namespace cnc
