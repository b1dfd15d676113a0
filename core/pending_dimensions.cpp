// LEAST FORM of the parametric dimension routines applydimension and plotdimensions, until the
// parametric part editing is built: no entity moves and nothing is drawn.
#include "core/dimensions.h"

namespace cnc {

void applydimension() {}
void plotdimensions() {}

}  // namespace cnc
