// LEAST FORM of the nesting engine's pause, until the engine is built: stopnestclock stops the
// drawing window's clock, clears the abort flag, marks the run paused and hides the result
// label. Nothing else of the engine exists yet.
#include "core/registers.h"
#include "graphics/plotarea.h"
#include "graphics/screen.h"
#include "nesting/nesting.h"

namespace cnc {

void stopnestclock() {
    stopclock();
    cancelflag = 0;
    pauseflag = 1;
    PLOTAREA.Done.visible = false;
}

}  // namespace cnc
