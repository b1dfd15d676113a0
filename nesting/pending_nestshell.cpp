// LEAST FORM of the nesting program's plate choice at start-up, until it is built:
// showblanksandparts chooses no plate.
#include "nesting/neststartup.h"

namespace cnc {


// No plate is chosen: the plate size stays as it is.
void showblanksandparts() {}

}  // namespace cnc
