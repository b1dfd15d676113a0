#include "platform/canvas.h"

namespace cnc {

namespace {
Canvas defaultcanvas;
Canvas* currentcanvas = &defaultcanvas;
}  // namespace

Canvas& drawingcanvas() { return *currentcanvas; }
void setdrawingcanvas(Canvas* implementation) { currentcanvas = implementation ? implementation : &defaultcanvas; }

}  // namespace cnc
