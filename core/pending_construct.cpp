// LEAST FORM of the shared construction routine `construct` (the Arc menu and the Corners
// item), until the construction commands are built: nothing is drawn or asked; the corner kind
// a toolbar button chose stays for the Corners command to take.
#include "cad/cadmenus.h"

namespace cnc {

void construct(int16_t) {}

}  // namespace cnc
