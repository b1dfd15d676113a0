#pragma once
// The print preview's printer control, set up before a print.

namespace cnc {

// Orientation, paper and pens for the next print; cancelflag when cancelled.
void printviapreview();

}  // namespace cnc
