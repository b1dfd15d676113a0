// LEAST FORM of the undo snapshot, until the undo ring is built: saveoops keeps nothing.
#include "nesting/nestcommands.h"

namespace cnc {

void saveoops() {}

}  // namespace cnc
