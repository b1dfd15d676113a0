// LEAST FORM of the nesting engine's pause, until the engine is built: stopnestclock stops the
// drawing window's clock, clears the abort flag, marks the run paused and hides the result
// label. checkpartalike compares the boxes of the current and the previous part without the chain
// of alike parts.
#include <cmath>

#include "core/drawing.h"
#include "core/angles.h"
#include "paths/blocks.h"
#include "graphics/plotent.h"
#include "core/registers.h"
#include "graphics/plotarea.h"
#include "graphics/screen.h"
#include "nctools/nctoolsroutines.h"
#include "nesting/nesting.h"
#include "nesting/nestlists.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"

namespace cnc {

void stopnestclock() {
    stopclock();
    core.cancelflag = 0;
    nest.pauseflag = 1;
    gfx.PLOTAREA.Done.visible = false;
}

void checkpartalike(float percent) {
    const int p = nest.curpart, q = nest.previouspart;
    if (p == q) {
        core.answerflag = 1;
        return;
    }
    core.answerflag = 0;
    const parttablerecord& t = nest.parttable;
    if (p == 0 || q == 0 || !t.valid(p) || !t.valid(q)) return;
    if (percent < 2) percent = 2;
    auto within = [percent](float a, float b) { return a >= core.tolerance && b >= core.tolerance && percent > std::fabs(a / b - 1) * 100; };
    const std::size_t i = static_cast<std::size_t>(p), j = static_cast<std::size_t>(q);
    if (within(t.partheight[i], t.partheight[j]) && within(t.partwidth[i], t.partwidth[j])) core.answerflag = 1;
}

}  // namespace cnc
