// LEAST FORM of the part position dialog, until the nest dialogs are built: runposdata shows
// nothing and changes nothing.
#include "nesting/nestcommands.h"

namespace cnc {

void runposdata() {}

}  // namespace cnc
