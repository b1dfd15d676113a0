#pragma once
// The nest step that moves the parts of the drawing into place.

namespace cnc {

// True when the parts moved and the view must be fitted again.
bool moveparts();

}  // namespace cnc
