// LEAST FORM of the entry moves' rapid between paths, until it is built: plotrapidtonext draws a
// straight line in pen 12 (pen 0 while eraseflag is set) between the ends it joins. Left out:
// the rapid routes around holes and the rapid's own line style.
#include "core/drawing.h"
#include "nesting/entrymoves.h"
#include "nesting/nesting.h"
#include "paths/pathchains.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"

namespace cnc {

namespace {

void rapidline(vector2 from, vector2 to) {
    const entityrecord kept = core.workentity;
    core.workentity = entityrecord{};
    core.workentity.kind = 1;
    core.workentity.x1 = from.x, core.workentity.y1 = from.y, core.workentity.x2 = to.x, core.workentity.y2 = to.y;
    drawentity(nest.eraseflag != 0 ? 0 : 12);
    core.workentity = kept;
}

// Where path p starts (at its lead-in) or ends (at its lead-out); false when it has no entity.
bool pathend(int16_t p, bool start, vector2& at) {
    const drawingrecord& d = core.DWG1;
    const leadblock& lead = start ? d.paths[p].entrylead : d.paths[p].exitlead;
    if (entityinuse(lead.leadentity) && std::abs(d.entities[lead.leadentity].path) == p) {
        const entityrecord& e = d.entities[lead.leadentity];
        at = start ? vector2{e.x1, e.y1} : vector2{e.x2, e.y2};
        return true;
    }
    const int16_t keptpath = pth.curpath, keptnl = core.NL, keptfirst = pth.firstent, keptlast = pth.lastent;
    pth.curpath = p;
    findpathends();
    const int16_t e = start ? pth.firstent : pth.lastent;
    const bool found = entityinuse(e);
    if (found) at = start ? vector2{d.entities[e].x1, d.entities[e].y1} : vector2{d.entities[e].x2, d.entities[e].y2};
    pth.curpath = keptpath, core.NL = keptnl, pth.firstent = keptfirst, pth.lastent = keptlast;
    return found;
}

}  // namespace

void plotrapidtonext() {
    const int16_t c = pth.curpath;
    if (c < 1 || c >= core.DWG1.pathcount) return;
    vector2 from, to;
    if (pathend(c, false, from) && pathend(static_cast<int16_t>(c + 1), true, to)) rapidline(from, to);
}

}  // namespace cnc
