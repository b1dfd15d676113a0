// LEAST FORM of the program store's file commands, until they are built: multi does nothing
// for any function (no program file is kept open).
#include <cstdint>

#include "nctools/nctoolsroutines.h"

namespace cnc {

void multi(int16_t) {}

}  // namespace cnc
