// LEAST FORM of the collision check of all plates, until it is built: checkcollisions reports
// nothing.
#include "nesting/mainloop.h"

namespace cnc {

void checkcollisions() {}

}  // namespace cnc
