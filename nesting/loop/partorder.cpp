// The order parts are nested in, the part store's resets, and the boxes of a placement's inner
// contours that the engine's legality test looks into.
#include <algorithm>
#include <utility>
#include <vector>

#include "core/drawing.h"
#include "graphics/gioroutines.h"
#include "graphics/joblabel.h"
#include "nc/ncroutines.h"
#include "ncread/ncread.h"
#include "nesting/nesting.h"
#include "nesting/loop/nestlists.h"
#include "nesting/loop/partstore.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"

namespace cnc {

namespace {
// Ranks the parts of a cut list by size, keeps the bounding boxes of paths, and resets counters,
// flags and labels between nests. The tables are counted from 1, and row only turns such a number
// into an index. sortpartsbysize leaves its result in the part table's sortorder, without moving
// the parts themselves. pathboxes stores boxes in DWG1 for one placement at a time, while
// drawpathboxes works out fresh extents for the paths it draws.
std::size_t row(int p) { return static_cast<std::size_t>(p); }
}  // namespace

void sortpartsbysize() {
    const int n = eng.partcount;
    parttablerecord& t = nest.parttable;
    if (n == 0 || !t.valid(n)) return;
    std::vector<float> weight(row(n) + 1);
    for (int i = 1; i <= n; ++i) {
        // Both sides are raised to at least the tolerance, so a part without extents cannot cause
        // a division by zero in the ratios below.
        const float w = t.extlength[row(i)] < core.tolerance ? core.tolerance : t.extlength[row(i)];
        const float h = t.extwidth[row(i)] < core.tolerance ? core.tolerance : t.extwidth[row(i)];
        float v = h * w;
        const float a = h / w, b = 1 / a;
        if (nest.lengthpriority != 0) {
            // Slender parts are moved forward, and the factors multiply: 1200 by 100 has ratio 12,
            // so its area of 120000 counts as 1800000. A ratio of exactly 5 gains nothing.
            if (a > 5 || b > 5) v *= 3;
            if (a > 10 || b > 10) v *= 5;
        }
        weight[row(i)] = v;
        t.sortorder[row(i)] = static_cast<int16_t>(i);
    }
    // A gapped exchange sort, largest weight first, with the part numbers swapped alongside. Equal
    // weights may change places: 1, 1, 2, 0 comes out as parts 3, 2, 1, 4.
    for (int gap = n / 2; gap >= 1; gap /= 2) {
        int limit = n - gap;
        while (limit >= 1) {
            int lastswap = 0;
            for (int j = 1; j <= limit; ++j)
                if (weight[row(j)] < weight[row(j + gap)]) {
                    std::swap(weight[row(j)], weight[row(j + gap)]);
                    std::swap(t.sortorder[row(j)], t.sortorder[row(j + gap)]);
                    lastswap = j;
                }
            if (lastswap == 0) break;
            limit = lastswap - gap;
        }
    }
}

// Only the counters go to zero. The rows of the part table stay, but sortpartsbysize ignores them
// while partcount is 0.
void resetpartdata() {
    eng.partcount = 0;
    eng.curpart = 0;
    eng.n1 = 0;
    eng.nestedtotal = 0;
    eng.partstotal = 0;
}

void pathboxes() {
    const drawingrecord& d = core.DWG1;
    if (d.NLS == 0 || d.pathcount == 0) return;
    const int k = eng.curpart;
    const nestplacementarrays& a = core.nestarrays;
    if (k < 1 || k > a.nplaced) return;
    for (int p = 1; p <= d.pathcount; ++p) {
        // Only paths tagged with the negative placement number get a box; for placement 3 that is
        // tag -3.
        if (d.paths[p].placementtag != -k) continue;
        float box[4];
        emptybox(box);
        bool found = false;
        for (int i = a.firstent[k]; i >= 1 && i <= a.lastent[k] && i <= d.NLS; ++i)
            if (d.entities[i].path == p || d.entities[i].path == -p) {
                widenbox(box, d.entities[i]);
                found = true;
            }
        // A path with no entity in the placement's range keeps its former box instead of taking
        // the empty one.
        if (found) std::copy(box, box + 4, core.DWG1.paths[p].pathbox);
    }
}

void resetnestsession() {
    gfx.printrun = 0;
    gfx.hardcopykind = 0;
    core.cancelflag = 0;
    core.statusflag = 0;
    gfx.ncplotstate = 0;
    nctools.verifystate = 0;
    startinterp();
    resetinterp();
    gio(12);
    // Programs read for a nest obey block delete.
    nctools.slashskip = 1;
}

void hidemessagelabels() {
    gfx.PLOTAREA.Label3.visible = false;
    gfx.PLOTAREA.label4.visible = false;
    gfx.PLOTAREA.usermsg.visible = false;
}

void drawpathboxes() {
    const drawingrecord& d = core.DWG1;
    if (d.pathcount == 0) return;
    gio(18);
    refreshnestview();
    drawentity(14);
    for (int p = 1; p <= d.pathcount; ++p) {
        const std::array<float, 4> b = getpathextents(static_cast<int16_t>(p));
        drawline(b[0], b[1], b[2], b[3], d.paths[p].placementtag <= 0 ? 13 : 14);
    }
}

}  // namespace cnc
