// LEAST FORM of the drill table of a printed picture, until the tool list of the last NC output
// is kept: printdrilltable prints nothing.
#include "nesting/nestview.h"

namespace cnc {

void printdrilltable() {}

}  // namespace cnc
