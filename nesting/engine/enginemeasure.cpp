// A part's box at its trial placement: the entities of the stored part moved to the trial
// position and angle, their extents taken; nothing is drawn.
#include "core/drawing.h"
#include "nesting/engine/nestfit.h"
#include "nesting/engine/nestlists.h"
#include "core/corestate.h"
#include "nesting/engine/enginestate.h"
#include "nesting/engine/nestmodel.h"

namespace cnc {

void measureplacement() {
    const parttablerecord& t = model().parttable;
    const int p = eng.n1;
    if (p > eng.partcount || !t.valid(p)) return;
    const int first = t.dwgfirst[static_cast<std::size_t>(p)], last = t.dwglast[static_cast<std::size_t>(p)];
    if (first < 1 || last < first) return;
    const entityrecord kept = core.tempentity;
    float box[4];
    emptybox(box);
    for (int i = first; i <= last && i <= core.DWG2.NLS; ++i) {
        core.tempentity = core.DWG2.entities[i];
        transformentity();
        // Texts do not count towards the box.
        if (core.tempentity.kind != 3) widenbox(box, core.tempentity);
    }
    if (box[0] <= box[2]) eng.trialextents = {box[0], box[1], box[2], box[3]};
    else eng.trialextents = {eng.xcd, eng.ycd, eng.xcd, eng.ycd};
    core.tempentity = kept;
}

}  // namespace cnc
