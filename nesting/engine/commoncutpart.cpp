// The common-cut pair's geometry: the work entity turned about the rotation centre, shared with
// the plate outline's quarter turn.
#include "core/drawing.h"
#include "nesting/engine/nestlists.h"
#include "core/corestate.h"
#include "nesting/engine/enginestate.h"
#include "nesting/engine/nestmodel.h"

namespace cnc {

void rotateworkentity(vector2 centre) {
    entityrecord& e = core.workentity;
    const matrix2& m = core.rotmatrix;
    const vector2 c = centre;
    auto turn = [&](float& x, float& y) {
        const float dx = x - c.x, dy = y - c.y;
        x = c.x + dx * m.m11 + dy * m.m12;
        y = c.y + dx * m.m21 + dy * m.m22;
    };
    turn(e.x1, e.y1);
    if (e.kind == 1 || e.kind == 2 || e.kind == -2) turn(e.x2, e.y2);
    if (e.kind == 2 || e.kind == -2) turn(e.xc, e.yc);
    e.geomvalid = 0;
}

}  // namespace cnc
