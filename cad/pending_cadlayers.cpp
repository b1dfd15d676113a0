// LEAST FORM of the CAD program's layer list, until its layer commands are built: a plain list
// that the start-up (or a test) fills.
#include "cad/cadlayers.h"
#include "core/startvalues.h"
#include "cad/cadstate.h"

namespace cnc {

const startvalues cadlayerstart{cad.cadlayernames, cad.cadlayercount};

void resetcadlayerregisters() { cadlayerstart.restore(); }

}  // namespace cnc
