// The Utility menu's layout command: numbered layout points and an outline box round the
// whole drawing that is kept out of pathing.
#include <cmath>

#include "cad/cadroutines.h"
#include "cad/cadstate.h"
#include "cad/shell/utilities.h"
#include "core/addentity.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/pointinput.h"
#include "graphics/graphicsstate.h"
#include "graphics/plotent.h"
#include "graphics/plotfile.h"
#include "paths/blocks.h"
#include "paths/pathsstate.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/uistate.h"

namespace cnc {

// Runs the layout menu over the drawing's control point table and can add a rectangle of four
// lines along the drawing's extents. The table is used as a stack: pointcount is both the number
// of points and the 1-based index of the last one, so deleting means lowering it. A picked
// position travels through core.penpos to addlayoutpoint, is drawn, and then the undo state is
// saved. cad.outlineadded records that the box exists and withdraws the offers to add it.
void addlayoutpoint();

namespace {

constexpr int16_t layoutcapacity = 20;
constexpr int16_t keptoutofpaths = -9999;

// The sides are given as start and offset, not start and end. For extents (0,0) to (100,50) they
// are (0,0) by (100,0), (0,0) by (0,50), (0,50) by (100,0) and (100,0) by (0,50).
void addoutlinebox() {
    getdrawingbox();
    const float* box = pth.drawingextents;
    const float x0 = box[0], y0 = box[1], x1 = box[2], y1 = box[3];
    const vector2 from[] = {{x0, y0}, {x0, y0}, {x0, y1}, {x1, y0}};
    const vector2 by[] = {{x1 - x0, 0}, {0, y1 - y0}, {x1 - x0, 0}, {0, y1 - y0}};
    for (int k = 0; k < 4; ++k) {
        const int16_t before = core.DWG1.NLS;
        core.ic = 1;
        core.penpos = from[k];
        core.preg = by[k];
        addentity();
        core.statusflag = 0;
        // The path is set only when NLS grew; after a failed add the last entity is an older one,
        // whose path would be overwritten.
        if (core.DWG1.NLS > before) core.DWG1.entities[core.DWG1.NLS].path = keptoutofpaths;
    }
    plotfile();
    cad.outlineadded = 1;
}

}  // namespace

void addlayoutpoint() {
    drawingrecord& d = core.DWG1;
    // The smaller of both limits holds: with 20 points stored, the next call sets statusflag to 1
    // and leaves the table as it was.
    const int capacity = std::min<int>(layoutcapacity, d.controlpoints.capacity());
    if (d.pointcount + 1 > capacity) {
        core.statusflag = 1;
        return;
    }
    ++d.pointcount;
    controlpointrecord& p = d.controlpoints[d.pointcount];
    p.pointno = d.pointcount;
    p.x = core.penpos.x;
    p.y = core.penpos.y;
}

void layoutoutline() {
    drawingrecord& d = core.DWG1;
    if (d.NLS < 1) return;
    if (cad.outlineadded == 0) {
        core.qntext = msg(27, 87, "Add outline box");
        uis.defaultanswer = 1;
        qn(8);
        if (core.cancelflag == 0 && core.answerflag != 0) addoutlinebox();
        // Cancelling the box question declines the box, not the whole command, so the flag is
        // cleared before the menu.
        core.cancelflag = 0;
    }
    for (int guard = 0; guard < 100000; ++guard) {
        core.qntext = msg(27, 88, "Layout%Add points/Delete last/Delete all/");
        if (cad.outlineadded == 0) core.qntext += msg(27, 89, "Add boundary/");
        uis.defaultanswer = cad.layoutchoice;
        qn(9);
        if (core.cancelflag != 0) break;
        cad.layoutchoice = uis.choicereg;
        switch (uis.choicereg) {
            case 1:
                for (int pick = 0; pick < 100000; ++pick) {
                    uis.strreg2 = msg(27, 90, "Layout point");
                    core.pickfilter = 0;
                    gpoint(4);
                    if (core.cancelflag != 0) {
                        core.cancelflag = 0;
                        break;
                    }
                    addlayoutpoint();
                    if (d.pointcount >= 1) drawcontrolpoint(d.pointcount);
                    core.statusflag = 0;
                    saveundo();
                }
                break;
            case 2:
                if (d.pointcount >= 1) {
                    // The point is drawn in highlight mode while the count still includes it, and
                    // the former mode is put back before the full replot.
                    const int16_t kept = gfx.highlightmode;
                    gfx.highlightmode = 1;
                    drawcontrolpoint(d.pointcount);
                    gfx.highlightmode = kept;
                    --d.pointcount;
                    plotfile();
                    saveundo();
                }
                break;
            case 3:
                d.pointcount = 0;
                plotfile();
                saveundo();
                break;
            case 4:
                if (cad.outlineadded == 0) addoutlinebox();
                break;
            default: break;
        }
    }
    core.cancelflag = 0;
}

}  // namespace cnc
