// Graphics registers the entity routines set, under the names the graphics output gives them.

#include "core/neighbourroutines.h"
#include "core/hooks.h"

namespace cnc {

void clearlastkey() { hooks().keycode() = 0; }

}  // namespace cnc
