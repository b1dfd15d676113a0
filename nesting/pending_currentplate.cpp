// LEAST FORM of the current plate's trim calculation, until the current plate and its outline
// are built: calctrimline keeps the trim line as it stands. Left out: restarting the line from
// the boxes of the placements, the used area and the fit of the line to the plate outline.
#include "nesting/nesting.h"

namespace cnc {

void calctrimline() {}

}  // namespace cnc
