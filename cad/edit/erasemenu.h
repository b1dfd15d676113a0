#pragma once
// The Entity Erase menu's plate data and part items.

namespace cnc {

// A part picked by its outline: the outline and everything inside it get the erase mark. None
// is marked when the pick is cancelled or finds no part.
void erasepart();

// The drawing's plate and pipe values back to none: no plate size, one torch, no plate file.
void clearplatedata();

}  // namespace cnc
