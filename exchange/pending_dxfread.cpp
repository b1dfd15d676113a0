// LEAST FORM of the DXF import's arc-fit walk, until it is built: resetarcfit clears
// statusflag only (there are no walk registers yet).
#include "core/neighbourroutines.h"
#include "core/registers.h"

namespace cnc {

void resetarcfit() { statusflag = 0; }

}  // namespace cnc
