// LEAST FORM of the plate display, until it is built: initplatedisplay fits the view to the
// plate (no pixel scale of its own).
#include "core/numbers.h"
#include "graphics/plotarea.h"
#include "nesting/nesting.h"
#include "ui/msgtable.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"

namespace cnc {

void initplatedisplay() { setplatewindow(); }

}  // namespace cnc
