// LEAST FORM of the CAD program's undo ring, until it is built: only the counts and the Trim
// mark the toolbar reads; no state is saved or restored.
#include "cad/undoring.h"
#include "core/startvalues.h"

namespace cnc {

const startvalues undoringstart{undocount, redocount, trimrunning};

void resetundoringregisters() { undoringstart.restore(); }

}  // namespace cnc
