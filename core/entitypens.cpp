// Graphics registers the entity routines set, under the names the graphics output gives them.

#include "core/neighbourroutines.h"
#include "graphics/screen.h"

namespace cnc {

void clearlastkey() { lastkey = 0; }

}  // namespace cnc
