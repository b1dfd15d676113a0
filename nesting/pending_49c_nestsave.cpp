// LEAST FORM of the nest save and retrieve commands, until they are built: savenest and
// retrievenest do nothing.
#include "nesting/mainloop.h"

namespace cnc {

void savenest() {}
void retrievenest() {}

}  // namespace cnc
