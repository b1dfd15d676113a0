// LEAST FORM of the drawing window's colour reset, until the colour setup is built: resetcolor
// leaves the colours as they are.
#include "graphics/screen.h"

namespace cnc {

// No drawing window exists before the graphics output: nothing to recolour.
void resetcolor() {}

}  // namespace cnc
