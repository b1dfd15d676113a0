// LEAST FORM of the nest parameters dialog, until the nest dialogs are built: runnestparms
// shows nothing and keeps every parameter.
#include "nesting/nestcommands.h"

namespace cnc {

void runnestparms() {}

}  // namespace cnc
