// LEAST FORM of the part and drawing plotting, until it is built: replotdrawing plots every
// entity of the drawing again (plotent takes the pen of its path's process), without the
// rapid moves between the paths. plotentities is whole: every entity in the current pen.
// plotnestedpart transforms part n1's entities to the trial placement, leaves their extents
// in the trial extents and draws them in pen 15 (or the override pen) unless only measuring;
// the entities' own colours and the labels are left out.
#include "core/drawing.h"
#include "graphics/plotent.h"
#include "nctools/nctoolsroutines.h"
#include "core/corestate.h"
#include "nesting/nesting.h"
#include "nesting/nestlists.h"
#include "nesting/neststate.h"

namespace cnc {

// Every entity again; plotent takes the pen of its path's process.
void replotdrawing() {
    const int16_t kept = core.NL;
    for (core.NL = 1; core.NL <= core.DWG1.NLS; ++core.NL) plotent();
    core.NL = kept;
}

void plotnestedpart() {
    const parttablerecord& t = nest.parttable;
    const int p = nest.n1;
    if (p > nest.partcount || !t.valid(p)) return;
    const int first = t.partfirst[static_cast<std::size_t>(p)], last = t.partlast[static_cast<std::size_t>(p)];
    float box[4];
    emptybox(box);
    const bool draw = nest.measureonly == 0 && core.noplot == 0;
    const entityrecord kept = core.tempentity, keptwork = core.workentity;
    for (int i = first; i >= 1 && i <= last && i <= core.DWG2.NLS; ++i) {
        core.tempentity = core.DWG2.entities[i];
        transformentity();
        if (core.tempentity.kind == 3) continue;
        widenbox(box, core.tempentity);
        if (draw) {
            core.workentity = core.tempentity;
            drawentity(nest.plotoverride ? nest.overridepen : 15);
        }
    }
    core.tempentity = kept;
    core.workentity = keptwork;
    if (box[0] <= box[2]) nest.trialextents = {box[0], box[1], box[2], box[3]};
    else nest.trialextents = {nest.xcd, nest.ycd, nest.xcd, nest.ycd};
}

void plotentities() {
    const int16_t kept = core.NL;
    for (core.NL = 1; core.NL <= core.DWG1.NLS; ++core.NL) plotent2();
    core.NL = kept;
}

}  // namespace cnc
