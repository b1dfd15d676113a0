// The two bevel views of the drawing window: the joint sketch of one entity beside the pointer
// and the view of the whole drawing with its pass lines and a marker where the joint changes.
#include <algorithm>
#include <cmath>

#include "bevel/bevel.h"
#include "bevel/bevelgeometry.h"
#include "bevel/bevelstate.h"
#include "bevel/weldform.h"
#include "config/settings.h"
#include "core/drawing.h"
#include "exchange/exchangehelpers.h"
#include "graphics/gioroutines.h"
#include "graphics/graphicsstate.h"
#include "graphics/plotent.h"
#include "nc/ncstate.h"
#include "nesting/nesting.h"
#include "paths/pathidentify.h"
#include "paths/pathmeasure.h"
#include "paths/pathchains.h"
#include "paths/pathparts.h"
#include "paths/pathsstate.h"
#include "paths/pathupkeep.h"
#include "paths/pipeline.h"

namespace cnc {

using namespace bev;

// Shows bevel data in two ways: a joint sketch placed at an entity's midpoint, and a redraw of the
// whole drawing with pass lines. Both make sure the weld form is initialised, since its fields and
// ShowBev supply the joint values. The sketch is skipped when the pointer is outside the view
// window, and it clears the cancel and status flags once it has run. The full view lets the path
// steps change DWG1 and the registers, draws from the result, then puts the saved values back.
void showentitybevel(int16_t view) {
    if (bevel.bevelformready == 0) initbevelform();
    const float* w = core.viewwindow;
    const vector2 p = core.penpos;
    if (!core.DWG1.entitynumberok(core.NL) || p.x < w[0] || p.x > w[2] || p.y < w[1] || p.y > w[3]) return;
    core.indexreg = core.NL;
    getentity();
    entitymidpoint();
    const vector2 mid{core.entx1, core.enty1};
    const entityrecord& e = ent(core.NL);
    frmPBform& f = bevel.frmPB;
    f.t = core.DWG1.thickness;
    f.nZopt = e.weldjoint.nZopt, f.z = e.weldjoint.z, f.ImpOpt = e.weldjoint.ImpOpt, f.d = e.weldjoint.d;
    f.G = e.weldjoint.G, f.a1 = e.weldjoint.a1, f.z2 = e.weldjoint.z2, f.a3 = e.weldjoint.a3, f.z3 = e.weldjoint.z3;
    isbeveled();
    if (core.answerflag == 1) {
        bevel.entitybuffer = e;
        drawentity(settings.pencolours[14]);
        const vector2 keptpen = core.penpos;
        // The midpoint is lent to penpos for the conversion to device coordinates, then the
        // pointer position returns.
        core.penpos = mid;
        todevicexy();
        core.penpos = keptpen;
        Control& box = gfx.PLOTAREA.picb;
        // The lower bound of 0 keeps the clamp range valid when the box is larger than the plot
        // area. With an area 800 wide and a box 200 wide, left stays within 0 to 600.
        const double right = std::max(0.0, gfx.PLOTAREA.width - box.width);
        const double bottom = std::max(0.0, gfx.PLOTAREA.height - box.height);
        const double left = std::clamp<double>(gfx.devicex, 0.0, right);
        const double top = std::clamp<double>(gfx.devicey, 0.0, bottom);
        box.visible = true;
        f.Loading = 0;
        box.left = left;
        box.top = top;
        // A joint without d and a3 still makes the box visible but gets no sketch.
        if (bevel.entitybuffer.weldjoint.d > 0 || bevel.entitybuffer.weldjoint.a3 > 0) {
            int16_t noshow = view != 0 ? int16_t{-1} : int16_t{-2};
            f.ShowBev(noshow, &gfx.PLOTAREA);
        }
    }
    core.cancelflag = 0;
    core.statusflag = 0;
}

void plotbevelpaths() {
    if (bevel.bevelformready == 0) initbevelform();
    // The path steps of the view run on a copy: the drawing itself stays as it was.
    const drawingrecord kept = core.DWG1;
    // The view's path steps may wait for an answer nobody gives: the key in hand stays.
    const int16_t keptkey = gfx.keycode, keptflag = gfx.keyflag, keptcancel = core.cancelflag;
    // These registers lie outside DWG1, so the copy of the drawing does not cover them and they
    // are saved one by one.
    const int16_t keptquiet = core.noplot, keptfirst = pth.firstnewpath, keptpath = pth.curpath, keptprocess = nc.currentprocess;
    const int16_t count = core.DWG1.pathcount;
    core.noplot = 1;
    // Paths numbered above count are the ones made for this view. The loop also ends at count, so
    // paths added on the way are not processed again.
    pth.firstnewpath = static_cast<int16_t>(count + 1);
    for (int16_t p = 1; p <= count; ++p) {
        if (!core.DWG1.paths.valid(p) || core.DWG1.paths[p].process == 0) continue;
        pth.curpath = p;
        nc.currentprocess = core.DWG1.paths[p].process;
        // The test answers for nc.currentprocess, which is why the path's process is set first;
        // paths that are not cut keep their entities as they are.
        iscutoperation();
        if (core.answerflag != 1) continue;
        findpathfirst();
        if (!core.DWG1.entitynumberok(core.NL)) continue;
        measurepath();
        setpathentry();
        findpaths();
        processallpaths();
    }
    identifypaths();
    // The second round is needed only if identification or the steps before it left more paths
    // than the drawing had.
    if (core.DWG1.pathcount > count) {
        core.noplot = 1;
        findpaths();
        fixpathdirections();
    }
    // The caller's setting returns before the drawing starts, as noplot was raised only for the
    // path steps.
    core.noplot = keptquiet;
    initbevelform();
    gio(18);
    for (int16_t n = 1; n <= core.DWG1.NLS; ++n) {
        core.NL = n;
        isbeveled();
        if (core.answerflag == 1) {
            plotentitypasses();
            // A marker goes where this entity ends and a next one with a different joint begins.
            // The next one must have a1 or d above the tolerance, so a change to a plain entity
            // draws no marker. Copies are passed because samebevel takes references.
            int16_t a = n, b = ent(n).next;
            if (core.DWG1.entitynumberok(b) && (ent(b).weldjoint.a1 > core.tolerance || ent(b).weldjoint.d > core.tolerance)) {
                samebevel(a, b);
                if (core.answerflag == 0) {
                    core.penpos = endof(ent(n));
                    plotbevelmarker();
                }
            }
        } else {
            // Pass lines leave style 1 or 2 behind, so a plain entity sets both styles back to 0
            // first.
            bevel.plotstyle = 0;
            gfx.linestyle = 0;
            core.NL = n;
            plotent();
        }
    }
    // Everything the path steps added or changed in the drawing is dropped here, so this must
    // follow the last plot.
    core.DWG1 = kept;
    pth.firstnewpath = keptfirst;
    pth.curpath = keptpath;
    nc.currentprocess = keptprocess;
    gfx.keycode = keptkey;
    gfx.keyflag = keptflag;
    core.cancelflag = keptcancel;
    bevel.plotstyle = 0;
}

}  // namespace cnc
