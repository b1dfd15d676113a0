#pragma once
// The print preview's printer control, set up before a print, and the printed drawing.

namespace cnc {

// Orientation, paper and pens for the next print; cancelflag when cancelled.
void printviapreview();
// The current drawing or nest on paper, dressed with the report template when one is found.
void printdrawing();

}  // namespace cnc
