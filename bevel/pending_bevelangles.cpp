// LEAST FORM until the bevel head geometry is built: bevelheadangle, entitybevelangle,
// isbeveled2 and findbevelentity. The bevel side is taken as -1 (no side sign is kept yet). Left out: the
// continuous arc tangent of arcbevelangle along a whole arc (the start tangent serves).
#include <cmath>

#include "bevel/bevel.h"
#include "core/core.h"
#include "nc/ncregisters.h"
#include "nc/ncroutines.h"
#include "core/corestate.h"
#include "paths/pathsstate.h"

namespace cnc {

namespace {
constexpr double fullturn = 6.283185307179586;
}

float bevelheadangle(float direction, float previous) {
    const int side = -1;
    double a = direction + side * fullturn / 4;
    while (a < 0) a += fullturn;
    while (a >= fullturn) a -= fullturn;
    while (a - previous >= fullturn) a -= fullturn;
    while (previous - a >= fullturn) a += fullturn;
    return static_cast<float>(a);
}

float entitybevelangle(int16_t entity, float previous) {
    if (entity < 1 || entity > core.DWG1.NLS || !core.DWG1.entities.valid(entity)) return previous;
    const entityrecord& e = core.DWG1.entities[entity];
    double dir = std::atan2(e.y2 - e.y1, e.x2 - e.x1);
    if (std::abs(e.kind) == 2) {
        const double radial = std::atan2(e.y1 - e.yc, e.x1 - e.xc);
        dir = radial + (e.kind > 0 ? fullturn / 4 : -fullturn / 4);
    }
    return bevelheadangle(static_cast<float>(dir + fullturn / 2), previous);
}

bool isbeveled2(int16_t entity) {
    if (entity < 1 || entity > core.DWG1.NLS || !core.DWG1.entities.valid(entity)) return false;
    const entityrecord& e = core.DWG1.entities[entity];
    return std::fabs(e.bevelhead[0]) > core.tolerance || std::fabs(e.bevelhead[1]) > core.tolerance;
}

void findbevelentity() {
    core.answerflag = 0;
    const std::vector<int16_t>& members = pathentitylist(pth.curpath);
    if (members.empty()) return;
    auto inpath = [](int16_t e) {
        return e >= 1 && e <= core.DWG1.NLS && core.DWG1.entities.valid(e) && std::abs(core.DWG1.entities[e].path) == pth.curpath;
    };
    // Back to the start of the chain, then along it; a ring is walked once.
    int16_t first = members.front();
    for (int steps = 0; steps <= core.DWG1.NLS; ++steps) {
        const int16_t back = core.DWG1.entities[first].prev;
        if (!inpath(back) || back == members.front()) break;
        first = back;
    }
    int16_t e = first;
    for (int steps = 0; steps <= core.DWG1.NLS && inpath(e); ++steps) {
        if (isbeveled2(e)) {
            core.NL = e;
            core.answerflag = 1;
            return;
        }
        e = core.DWG1.entities[e].next;
        if (e == first) break;
    }
}

}  // namespace cnc
