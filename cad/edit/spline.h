#pragma once
// The ellipse and the faired curve through picked points of the Constructs menu.

namespace cnc {

void drawellipse();
void fairspline();

}  // namespace cnc
