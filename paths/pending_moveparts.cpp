// LEAST FORM of the nest step moveparts, until it is built: nothing moves, so the view never
// needs fitting again.
#include "paths/moveparts.h"

namespace cnc {

bool moveparts() { return false; }

}  // namespace cnc
