// LEAST FORM of the nesting engine's pause, until the engine is built: stopnestclock stops the
// drawing window's clock, clears the abort flag, marks the run paused and hides the result
// label. drawentity draws workentity in the colour given on the drawing window (not on the
// plotter output). alignplatelong turns an upright outline a quarter turn; it has no "do not
// rotate plates" option to obey and keeps no plate-turned flag. Nothing else of the engine
// exists yet.
#include "core/drawing.h"
#include "core/angles.h"
#include "paths/blocks.h"
#include "graphics/plotent.h"
#include "core/registers.h"
#include "graphics/plotarea.h"
#include "graphics/screen.h"
#include "nesting/nesting.h"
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

void drawentity(int16_t colour) {
    if (core.noplot != 0) return;
    const int16_t kept = currentpen();
    getentityrec();
    setcurrentpen(colour);
    plotelement();
    setcurrentpen(kept);
}

void alignplatelong() {
    getdrawingbox();
    const float xmin = pth.drawingextents[0], ymin = pth.drawingextents[1];
    const float w = pth.drawingextents[2] - pth.drawingextents[0], h = pth.drawingextents[3] - pth.drawingextents[1];
    if (!(w > core.tolerance && h > core.tolerance && h / w > 1.5f)) return;
    // A quarter turn clockwise about the lower left corner, then up by the old width: the
    // outline lies above ymin again, long side along X.
    auto turn = [&](float& x, float& y) {
        const float dx = x - xmin, dy = y - ymin;
        x = xmin + dy;
        y = ymin - dx + w;
    };
    for (int16_t i = 1; i <= core.DWG1.NLS; ++i) {
        entityrecord& e = core.DWG1.entities[i];
        turn(e.x1, e.y1);
        if (e.kind == 1 || e.kind == 2 || e.kind == -2) {
            turn(e.x2, e.y2);
            if (e.kind != 1) turn(e.xc, e.yc);
        } else if (e.kind == -1) {
            const float dx = e.x2;
            e.x2 = e.y2;
            e.y2 = -dx;
        } else if (e.kind == 3) {
            e.xc -= static_cast<float>(core.pi / 2);
        }
        e.geomvalid = 0;
    }
}

}  // namespace cnc
