#pragma once
// The Entity Erase menu's plate data item.

namespace cnc {

// The drawing's plate and pipe values back to none: no plate size, one torch, no plate file.
void clearplatedata();

}  // namespace cnc
