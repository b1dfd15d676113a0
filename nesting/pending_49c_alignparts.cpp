// LEAST FORM of Align and Set Gap, until they are built: alignparts and setgap move nothing.
#include "nesting/mainloop.h"

namespace cnc {

void alignparts() {}
void setgap() {}

}  // namespace cnc
