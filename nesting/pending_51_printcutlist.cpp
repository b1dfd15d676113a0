// LEAST FORM of the parts list's report, until the parts list builds it: nothing is printed.
#include "nesting/nestdialogs.h"

namespace cnc {

void PrintCutlist() {}

}  // namespace cnc
