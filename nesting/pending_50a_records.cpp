// LEAST FORM of the nest job records' sizing and the rotation choices, until they are built:
// initnestarrays and setrotoptions do nothing, so the plate and nest records keep the sizes
// they have.
#include "nesting/neststartup.h"

namespace cnc {

void initnestarrays(int16_t) {}

void setrotoptions() {}

}  // namespace cnc
