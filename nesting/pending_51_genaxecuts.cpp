// LEAST FORM of the gas-axe grid, until the gas-axe code builds it: no cuts are made, so the
// plate keeps the count it was given.
#include "nesting/nestdialogs.h"

namespace cnc {

void genaxecuts() {}

}  // namespace cnc
