// The plate list at start-up when no plate size is known, and the plate shown again after it.
#include "nesting/shell/neststartup.h"

#include "graphics/gioroutines.h"
#include "nesting/nesting.h"
#include "nesting/engine/nestrun.h"
#include "nesting/loop/plates.h"

namespace cnc {

void redrawplatedisplay() {
    gio(12);
    setplatewindow();
    drawplate();
    calcplatearea();
}

void showblanksandparts() {
    showplatelist();
    redrawplatedisplay();
}

}  // namespace cnc
