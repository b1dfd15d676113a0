// LEAST FORM, stood in by the settings subsystem until the graphics output builds these: the
// drawing window's colour reset after a setup is read and the printer put back after a state
// file is written. Replace with the real ones and drop the declarations from config/neighbours.h.
#include "config/neighbours.h"

namespace cnc {

// No drawing window exists before the graphics output: nothing to recolour.
void resetcolor() {}

// The printer chosen at start-up stays current: nothing changes it yet.
void pickprinter() {}

}  // namespace cnc
