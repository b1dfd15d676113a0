#pragma once
// The line width of the drawing window, in pixels. Lines take it; markers, labels and cursors
// stay one pixel wide. Callers that widen the lines set the width back to 1.
#include <cstdint>

namespace cnc {

void setlinewidth(int16_t pixels);
int16_t linewidth();

}  // namespace cnc
