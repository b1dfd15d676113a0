// LEAST FORM of the plot parameters dialog, until it is built: runplotparms shows nothing and
// keeps the parameters; initplotdev sends code 12 to the dispatcher.
#include "graphics/gioroutines.h"
#include "nctools/nctoolsroutines.h"

namespace cnc {

void runplotparms() {}

void initplotdev() { gio(12); }

}  // namespace cnc
