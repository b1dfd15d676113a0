// LEAST FORM of the nest name, until it is built: "N" followed by nestno.
#include "core/numbers.h"
#include "nesting/neststate.h"
#include "nesting/platestore.h"

namespace cnc {

void nestname() { nest.curnest.nestfile = "N" + inttext(nest.nestno); }

}  // namespace cnc
