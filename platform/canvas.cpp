#include "platform/canvas.h"

namespace cnc {

namespace {
Canvas defaultcanvas;
Canvas* currentcanvas = &defaultcanvas;
unsigned generation = 0;
}  // namespace

Canvas& drawingcanvas() { return *currentcanvas; }
void setdrawingcanvas(Canvas* implementation) {
    currentcanvas = implementation ? implementation : &defaultcanvas;
    ++generation;
}
unsigned drawingcanvasgeneration() { return generation; }

}  // namespace cnc
