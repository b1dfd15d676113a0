// Graphics registers the entity routines set, under the names the graphics output gives them.

#include "core/neighbourroutines.h"
#include "graphics/screen.h"
#include "graphics/graphicsstate.h"

namespace cnc {

void clearlastkey() { gfx.keycode = 0; }

}  // namespace cnc
