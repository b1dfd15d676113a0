// LEAST FORM of the nesting engine's pause, until the engine is built: stopnestclock stops the
// drawing window's clock, clears the abort flag, marks the run paused and hides the result
// label. drawentity draws workentity in the colour given on the drawing window (not on the
// plotter output). Nothing else of the engine exists yet.
#include "core/drawing.h"
#include "core/plotent.h"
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

void drawentity(int16_t colour) {
    if (noplot != 0) return;
    const int16_t kept = currentpen();
    getentityrec();
    setcurrentpen(colour);
    plotelement();
    setcurrentpen(kept);
}

}  // namespace cnc
