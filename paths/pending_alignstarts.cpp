// LEAST FORM until the alignment of path starts with the part's box sides is built:
// pathboxside takes the box side nearest to the middle of entity NL (an arc's chord middle).
// Left out: the walk to a long enough neighbour, the inside test of the box centre and the
// line-direction rules of the side choice.
#include <cmath>

#include "core/core.h"
#include "paths/pathchains.h"
#include "paths/pathqueries.h"
#include "core/corestate.h"
#include "paths/pathsstate.h"

namespace cnc {

int16_t pathboxside() {
    if (core.NL < 1 || core.NL > core.DWG1.NLS || !core.DWG1.entities.valid(core.NL)) return 0;
    if (pth.curpath < 1 || pth.curpath > core.DWG1.pathcount || !core.DWG1.paths.valid(pth.curpath)) return 0;
    const entityrecord& e = core.DWG1.entities[core.NL];
    const float* b = core.DWG1.paths[pth.curpath].pathbox;
    const float px = (e.x1 + e.x2) / 2, py = (e.y1 + e.y2) / 2;
    const float d[4] = {std::fabs(px - b[0]), std::fabs(py - b[1]), std::fabs(px - b[2]), std::fabs(py - b[3])};
    int16_t side = 1;
    for (int16_t s = 2; s <= 4; ++s)
        if (d[s - 1] < d[side - 1]) side = s;
    return side;
}

}  // namespace cnc
