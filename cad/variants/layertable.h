#pragma once
// The drawing's layer table as the bar filling leaves it.

namespace cnc {

// Empties the drawing's layer table; the block table and the entities are left as they are.
void clearlayertable();

}  // namespace cnc
