// A line by the vector in preg from the pen position, in the current part pen, drawn through
// the NC motion plotter.
#pragma once

namespace cnc {

void drawmarkline();

}  // namespace cnc
