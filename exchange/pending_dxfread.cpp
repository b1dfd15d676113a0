// LEAST FORM of the DXF import's arc-fit walk, until it is built: resetarcfit clears
// statusflag only (there are no walk registers yet).
#include "exchange/dxf.h"
#include "core/registers.h"
#include "core/corestate.h"

namespace cnc {

void resetarcfit() { core.statusflag = 0; }

}  // namespace cnc
