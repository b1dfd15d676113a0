// LEAST FORM of the plot templates and the printer choice, until they are built: filltemplate
// (no template fields are known: every field reads as an empty text) and pickprinter (the
// printer chosen at start-up stays current) and printviapreview (no printer control to set up:
// nothing is asked and nothing cancelled).
#include "core/registers.h"
#include "graphics/plotsetup.h"
#include "graphics/printvia.h"
#include "core/corestate.h"

namespace cnc {

// No template fields are known yet: a field reads as an empty text.
void filltemplate() { core.strreg.clear(); }

// The printer chosen at start-up stays current: nothing changes it yet.
void pickprinter() {}

void printviapreview() {}

}  // namespace cnc
