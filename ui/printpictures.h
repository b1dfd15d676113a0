#pragma once
// The pictures the print preview's cell hook recorded are drawn by the report that recorded
// them, each into its square, whenever the preview puts a page on a surface.

#include "ui/printpreview.h"

namespace cnc {

class PrintSurface;

// Draws one recorded picture on the surface; none set: every square stays blank.
using picturedrawer = void (*)(const printpicture& picture, PrintSurface& surface);
void setpicturedrawer(picturedrawer drawer);
picturedrawer currentpicturedrawer();

}  // namespace cnc
