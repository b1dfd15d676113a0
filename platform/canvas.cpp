/*
 * Hands out the current drawing surface through a pointer that is never null.
 */
#include "platform/canvas.h"

namespace cnc {

namespace {
BlankCanvas defaultcanvas;
Canvas* currentcanvas = &defaultcanvas;
unsigned generation = 0;
}  // namespace

Canvas& drawingcanvas() { return *currentcanvas; }
void setdrawingcanvas(Canvas* implementation) {
    currentcanvas = implementation ? implementation : &defaultcanvas;
    // Counts even when the same surface is installed again.
    ++generation;
}
unsigned drawingcanvasgeneration() { return generation; }

}  // namespace cnc
