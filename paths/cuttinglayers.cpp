// A part that arrives pathed loses its cutting and marking paths (points, texts, drills and
// punches keep theirs), and the loose lead lines left at its contours are marked for the
// caller to erase; with the lead switch on, every lead entity is marked too.
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/extents.h"
#include "core/numbers.h"
#include "graphics/plotarea.h"
#include "nc/processtable.h"
#include "paths/pathparts.h"
#include "paths/pathqueries.h"
#include "ui/helpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "ui/uistate.h"
#include "ui/askyes.h"

namespace cnc {

namespace {

void givemark(int16_t n) {
    core.DWG1.entities[n].erasemark = 1;
    ++pth.erasecount;
}

// The paths of processes that cut with a kerf (cutting and marking) go, last first.
void removekerfpaths() {
    drawingrecord& d = core.DWG1;
    const int16_t keptprocess = nc.currentprocess;
    for (int16_t p = d.pathcount; p >= 1; --p) {
        if (!d.paths.valid(p)) continue;
        nc.currentprocess = d.paths[p].process;
        classifyprocess();
        if (nc.nokerfflag) continue;
        pth.deletepathno = p;
        deletepath();
    }
    nc.currentprocess = keptprocess;
    nc.nokerfflag = 0;
}

bool fullcircle(const entityrecord& e) {
    return std::abs(e.kind) == 2 && std::hypot(e.x2 - e.x1, e.y2 - e.y1) < core.tolerance;
}

// The free line or arc n: marked when it hangs off a contour by one end only.
void examine(int16_t n) {
    core.NL = n;
    chainnext(1);
    const int16_t a = core.nextentity, ca = core.candidatecount;
    core.NL = n;
    flipentity();  // it stays reversed
    core.NL = n;
    chainnext(1);
    const int16_t b = core.nextentity, cb = core.candidatecount;
    if ((a == 0) == (b == 0)) return;  // loose at both ends, or held at both
    if (ca > 1 || cb > 1) {
        givemark(n);
        return;
    }
    const int16_t t = a > 0 ? a : b;
    if (t < 0 || t > core.DWG1.NLS) return;
    if (fullcircle(core.DWG1.entities[t])) givemark(n);
}

}  // namespace

void removecuttinglayers() {
    core.cancelflag = 0;
    drawingrecord& d = core.DWG1;
    const bool quiet = pth.quietflag != 0;
    bool scan = true;
    if (d.pathcount > 0) {
        if (!quiet && !askyes(msg(19, 10, "Remove cutting layers"))) {
            core.cancelflag = 0;
            scan = false;
        }
        if (scan) {
            gfx.PLOTAREA.mousepointer = 11;
            removekerfpaths();
        }
    }
    if (scan) {
        const int16_t keptnl = core.NL;
        const int16_t count = d.NLS;
        for (int16_t n = 1; n <= count && n <= d.entities.capacity(); ++n) {
            if (stoprequested()) break;
            const entityrecord& e = d.entities[n];
            if (e.path != 0 || !e.layer.empty()) continue;
            if (e.kind != 1 && e.kind != 2 && e.kind != -2) continue;
            if (!quiet && (n % 50 == 1 || n == count)) {
                core.qntext = msg(33, 89, "Entity ") + inttext(n);
                qn(5);
            }
            if (fullcircle(e)) continue;
            examine(n);
        }
        core.NL = keptnl;
    }
    if (pth.leadremoveflag) {
        for (int16_t n = 1; n <= d.NLS && n <= d.entities.capacity(); ++n)
            if (d.entities[n].role > 0 && d.entities[n].erasemark == 0) givemark(n);
    }
    gfx.PLOTAREA.mousepointer = 0;
    pth.leadremoveflag = 0;
}

}  // namespace cnc
