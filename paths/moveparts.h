#pragma once
// The nest step that moves the parts of the drawing into place.

namespace cnc {

// Moves a drawing lying beyond a million units to the origin; true (and `answerflag` 1): the
// view must be worked out again.
bool moveparts();

}  // namespace cnc
