#pragma once
// The drawing tidy-up run before paths are found: the entities it finds superfluous get the
// erase mark, for `erasemarked` to remove. With CAD Fix it also turns tiny arcs into lines and
// closes small gaps between end points; arcs above the machine's maximum radius become chains
// of lines.

#include <cstdint>

namespace cnc {


void tidydrawing();
// Length of entity indexreg into vectorlength (0 for points and texts); the entity is loaded.
void entitylength();


}  // namespace cnc
