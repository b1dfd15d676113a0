// The NC program plot's per-move routines shared with the program reader and the nest display.
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "graphics/plotfile.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctools.h"

namespace cnc {

namespace {
vector2 rotated(vector2 v) {
    const matrix2& m = core.rotmatrix;
    return {m.m11 * v.x + m.m12 * v.y, m.m21 * v.x + m.m22 * v.y};
}
}  // namespace

void plotmove() {
    const bool turn = gfx.rotationon && gfx.nestplot;
    if (turn) core.preg = rotated(core.preg);
    if (gfx.nestplot && ncread.ncr.INF == 4 && nc.currentprocess == 0) {
        core.LT = 5;
        core.penpos = {core.penpos.x + core.preg.x, core.penpos.y + core.preg.y};
    } else if (nc.movekind == 5) {
        if (turn) core.qreg = rotated(core.qreg);
        core.LT = 2;
    } else {
        core.LT = 1;
    }
    plotncmove();
}

}  // namespace cnc
