// LEAST FORM of the plot templates, until they are built: filltemplate (no template fields are
// known: every field reads as an empty text).
#include "core/registers.h"
#include "graphics/plotsetup.h"
#include "core/corestate.h"

namespace cnc {

// No template fields are known yet: a field reads as an empty text.
void filltemplate() { core.strreg.clear(); }

}  // namespace cnc
