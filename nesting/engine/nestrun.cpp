// The nesting run: one call fills the current plate with copies of the cut-list parts, part by
// part, until none can be chosen or the operator pauses. The plate sequence belongs to the
// nest main loop.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "nesting/engine/enginehooks.h"
#include "core/drawing.h"
#include "nesting/engine/nestlists.h"
#include "nesting/engine/nestfit.h"
#include "nesting/engine/nestrun.h"
#include "core/corestate.h"
#include "nesting/engine/enginestate.h"
#include "nesting/engine/nestmodel.h"
#include "nesting/engine/nestindex.h"

namespace cnc {

namespace {

using nestindex::row;

// Picks the next part by priority and size order, checks that it can be tried, hands it to
// scanpart, and marks as skipped a part that found no place, so the candidates run out. Results
// travel through the shared registers in eng, core and model() rather than return values:
// choosenextpart leaves curpart and copiesleft, setuptrialpart the trial extents and statusflag. A
// caller must therefore read them before another call overwrites them. Part numbers start at 1 and
// 0 means none. sizerunlists has to run before a per-part run column is indexed, and
// sortpartsbysize before the first choice, which walks sortorder.
parttablerecord& parts() { return model().parttable; }

// The used percentage the room rule reads, worked out from the plate totals after every change.
void keeputilisation() {
    // Parts covering 30 of a 120 plate give 25. A plate area within the tolerance gives 0, which
    // avoids a division by zero.
    nestrecord& c = model().curnest;
    c.utilization = c.areacut > core.tolerance ? c.partsarea * 100 / c.areacut : 0;
}

// A part back to "0,180 + ALL" once its "0,180" pass is over.
void settlerotation() {
    auto& r = eng.nestrunstate;
    if (r.pendingrotation == 0) return;
    r.pendingrotation = 0;
    if (parts().valid(eng.previouspart) && eng.previouspart <= eng.partcount) parts().rotoption[row(eng.previouspart)] = 5;
}

// The mark is what lets the part loop end: without it choosenextpart would offer the same
// unplaceable part on the next pass.
void skippart(int p) {
    sizerunlists();
    if (p >= 1 && p < static_cast<int>(eng.partskip.size())) eng.partskip[row(p)] = 1;
}

}  // namespace

// The lists only grow and new entries start at 0, so the call can be repeated in the middle of a
// run without losing skip marks.
void sizerunlists() {
    const std::size_t n = row(std::max<int>(eng.partcount, 0)) + 1;
    if (eng.partskip.size() < n) eng.partskip.resize(n, 0);
    if (eng.partsearchstep.size() < n) eng.partsearchstep.resize(n, 0);
    if (eng.partnoarray.size() < n) eng.partnoarray.resize(n, 0);
}

void clearskipflags() {
    sizerunlists();
    std::fill(eng.partskip.begin(), eng.partskip.end(), int16_t{0});
}

void clearnestedcounts() {
    parttablerecord& t = parts();
    for (int p = 1; p <= eng.partcount && t.valid(p); ++p) t.nnested[row(p)] = 0;
}

void partsleft(int16_t part) {
    // Both results are cleared before the checks, so a part number outside the table reports no
    // copies and no arrays.
    eng.copiesleft = 0;
    eng.arrayallowed = 0;
    const parttablerecord& t = parts();
    if (!t.valid(part) || part > eng.partcount) return;
    sizerunlists();
    int left = std::max(0, t.nreq[row(part)] - t.nnested[row(part)]);
    // A placement uses one copy per torch, so a remainder too small for all torches counts as
    // nothing left: 10 wanted, 3 nested and 2 torches give 7 / 2 = 3.
    if (model().curnest.ntorches != 0) left /= model().curnest.ntorches;
    eng.copiesleft = static_cast<int16_t>(std::max(left, 0));
    eng.arrayallowed = eng.partnoarray[row(part)] == 0 ? 1 : 0;
}

// The highest priority number wins, and a tie goes to the part earlier in sortorder, because a
// later one must exceed bestpriority. Sort order 4, 2, 7 with priorities 1, 3, 3 chooses part 2.
// Priority 0 takes a part out of the nest.
void choosenextpart(int16_t mode) {
    sizerunlists();
    auto& r = eng.nestrunstate;
    if (placedcount() == 0) r.lastchosen = 0;
    const parttablerecord& t = parts();
    const float platearea = model().curnest.areacut;
    const float f = 1 - model().curnest.utilization / 100;
    int best = 0, bestpriority = 0;
    for (int i = 1; i <= eng.partcount && t.valid(i); ++i) {
        const int p = t.sortorder[row(i)];
        if (!t.valid(p) || p > eng.partcount) continue;
        if (eng.partskip[row(p)] != 0) continue;
        partsleft(static_cast<int16_t>(p));
        if (eng.copiesleft == 0) continue;
        const int priority = t.priority[row(p)];
        if (priority == 0 || priority <= bestpriority) continue;
        // The room rule of a fresh nest compares the part's extent rectangle with the free share f
        // of the plate. At 50 percent used, a part may take up to 0.5 of the plate. Below a free
        // share of 0.4 the limit drops to a quarter of it: at 70 percent used, f is 0.3 and a part
        // above 0.075 is passed over.
        if (mode == 0 && platearea > core.tolerance) {
            const float room = t.extlength[row(p)] * t.extwidth[row(p)] / platearea;
            if (room > f || (f < 0.4f && room > f / 4)) continue;
        }
        best = p;
        bestpriority = priority;
    }
    eng.curpart = static_cast<int16_t>(best);
    eng.copiesleft = 0;
    if (best == 0) {
        eng.runfinished = 1;
        return;
    }
    // The loop above called partsleft for other candidates, so the registers are worked out again
    // for the part that won.
    partsleft(eng.curpart);
    if (eng.curpart != eng.previouspart) {
        eng.n1 = eng.curpart;
        core.strreg = t.partfile[row(best)];
        enghooks().splitfilename();
        sizenestarray();
    }
    if (r.lastchosen == 0) {
        eng.xcd = eng.ycd = 0;
        eng.anglenest = 0;
    }
    r.lastchosen = eng.curpart;
    setpartangle();
}

void checkparttoobig() { checkparttoobig(eng.curpart); }

void checkparttoobig(int16_t p) {
    eng.toobig = 0;
    const parttablerecord& t = parts();
    if (!t.valid(p) || p > eng.partcount) return;
    const float s = model().partspacing;
    float e = t.extlength[row(p)] - 2 * s, f = t.extwidth[row(p)] - 2 * s;
    const int16_t rot = t.rotoption[row(p)];
    // An outline filling less than half of its rectangle can take less room when turned, so its
    // sides are shortened for the test: area 4000 in 100 by 100 is 0.4, tested as 70 by 70. The
    // tolerance checks come first because e * f is a divisor.
    if (e > core.tolerance && f > core.tolerance && (rot == 4 || rot == 5) && t.outarea[row(p)] / (e * f) < 0.5f) {
        e *= 0.7f;
        f *= 0.7f;
    }
    const float l = model().curnest.platelength, w = model().curnest.platewidth;
    // This is a coarse test: both sides must exceed both plate sides. On a 100 by 50 plate 120 by
    // 110 is too big, while 120 by 30 goes on to the scan.
    if (e > l && f > l && e > w && f > w) eng.toobig = 1;
}

void settrialsize() {
    core.DWG1.partwidth = eng.trialextents[2] - eng.trialextents[0];
    core.DWG1.partheight = eng.trialextents[3] - eng.trialextents[1];
}

// Extents must be stored before settrialsize derives the width and height from them, and
// setsearchsteps then reads those sizes. Each refusal ends with statusflag 1, which the caller has
// to clear before it goes on.
void setuptrialpart() {
    core.statusflag = 0;
    const parttablerecord& t = parts();
    const int p = eng.curpart;
    if (!t.valid(p) || p > eng.partcount) {
        core.statusflag = 1;
        return;
    }
    const std::size_t r = row(p);
    eng.trialextents = {t.pxmin[r], t.pymin[r], t.pxmax[r], t.pymax[r]};
    settrialsize();
    const float w = core.DWG1.partwidth, h = core.DWG1.partheight;
    // A part without outline entities has nothing to test: it never fits.
    const bool entities = t.dwgfirst[r] >= 1 && t.dwglast[r] >= t.dwgfirst[r];
    if (entities && w >= core.tolerance && h >= core.tolerance) {
        eng.trialclass = t.shapeclass[r];
        eng.trialrotation = t.rotoption[r];
        if (!(w > model().curnest.platelength && h > model().curnest.platewidth)) {
            setsearchsteps();
            return;
        }
    }
    core.statusflag = 1;
}

void sizenestarray() { clearextentscache(); }

void setremainingroom() {
    if (eng.arraymode == 2) return;
    eng.remainingx = model().curnest.platelength - (eng.xcd - core.DWG1.partwidth);
    eng.remainingy = model().curnest.platewidth - (eng.ycd - core.DWG1.partheight);
}

void resetnest() {
    clearnestlists();
    model().curplate = model().nplates = 1;
    model().curnest.curpart = 0;
    setplacedcount(0);
    model().curnest.axecuts.count = 0;
    enghooks().clearbridges();
    clearnestedcounts();
}

void emptyplate() {
    setplacedcount(0);
    core.DWG1.NLS = 0;
    model().pauseflag = 0;
    resetnestjob();
}

void newplate() {
    // Cleared first, so that a status left over from earlier work is not taken for a failed plate
    // load below.
    core.statusflag = 0;
    setplacedcount(0);
    sizenestedarrays();
    sortpartsbysize();
    eng.runfinished = 0;
    emptyplate();
    enghooks().loadplate();
    // A plate whose outline cannot be read would be nested without one.
    if (core.statusflag != 0) {
        core.statusflag = 1;
        return;
    }
    clearplot();
    enghooks().setplatewindow();
    drawplate();
    keeputilisation();
}

// The run does not end inside this call. It sets pauseflag, which scanpart polls between trials
// and answers by returning stopped.
void stopnestclock() {
    enghooks().stopclock();
    core.cancelflag = 0;
    model().pauseflag = 1;
    if (eng.undoshown == 0) enghooks().hidedone();
}

// Modes 1 to 3 go on with the present plate, other modes load one through newplate. Two results
// are kept apart: stored decides whether the end-of-plate steps run, and failed becomes the final
// statusflag. A cut list with nothing wanted clears stored without counting as a failure.
void nestrun(int16_t mode) {
    auto& r = eng.nestrunstate;
    enginehooks& h = enghooks();
    // Preparation.
    h.keeppicture() = false;
    r.keptsequencelabels = model().partnumberlabels;
    if (eng.progressbars != 0) h.showprogressbars(true);
    enghooks().settoolbarstate();
    if (mode == 0) {
        resetnest();
    } else if (mode == 1) {
        if (model().nplates == 0) model().curplate = model().nplates = 1;
    } else if (mode == 4) {
        clearskipflags();
    }
    sizerunlists();
    h.hideruncontrols();
    enghooks().menudisable();
    model().pauseflag = 0;
    // From the first run on, a trial point found inside a placed part moves the trial up past it.
    eng.upwardscan = 1;
    // The run works with gaps a thousandth wider than asked, 10 becoming 10.01, which leaves a
    // margin for float rounding at the limit.
    eng.spacingrun = 1.001f * model().partspacing;
    eng.platespacingrun = 1.001f * eng.plateseparation;
    core.nestmode = 1;
    eng.diagnosticstate = 0;
    core.coarsetolerance = 1000 * core.tolerance;
    if (eng.showclock != 0 && eng.partcount > 0) enghooks().startclock();
    eng.runfinished = 0;
    bool stored = true;  // the plate is ready: the end-of-plate steps run
    if (mode < 1 || mode > 3) {
        newplate();
        if (core.statusflag != 0) stored = false;
        else {
            inittrimline();
            h.enableview();
        }
    } else {
        enghooks().drawnestextras();
    }
    bool failed = !stored;
    if (stored) {
        initholelist();
        // No part has number 0, so the first choice counts as a change of part and empties the
        // extents cache.
        eng.previouspart = 0;
        eng.anglenest = 0;
        eng.trialflip = 0;
        setpartangle();
        eng.curpart = 0;
        eng.angleindex = 0;
        eng.firstpartmode = 1;
        drawplate();
        keeputilisation();
        int32_t wanted = 0;
        const parttablerecord& t = parts();
        for (int p = 1; p <= eng.partcount && t.valid(p); ++p)
            if (t.priority[row(p)] != 0) wanted += t.nreq[row(p)];
        r.totalwanted = wanted;
        if (wanted == 0) stored = false;
    }
    // Part loop: each pass chooses a part and scans the plate for it; the scan itself moves on
    // to the next part after a placement.
    while (stored) {
        enghooks().pumpevents();
        h.enableview();
        choosenextpart(mode);
        if (eng.curpart == 0) {
            eng.runfinished = 1;
            break;
        }
        parttablerecord& t = parts();
        // Option 5 is tried in two passes: first as option 1, then, if no place was found, with
        // its full set of angles.
        if (t.rotoption[row(eng.curpart)] == 5) {
            t.rotoption[row(eng.curpart)] = 1;
            r.pendingrotation = 1;
        }
        eng.previouspart = eng.curpart;
        checkparttoobig();
        r.flipsequence = t.flipok[row(eng.curpart)] > 0 ? 1 : 0;
        if (eng.toobig != 0) {
            core.qntext = enghooks().text(1, 114, "Too big");
            enghooks().qn(5);
            skippart(eng.curpart);
            continue;
        }
        setuptrialpart();
        if (core.statusflag != 0) {
            // One unusable part must not stop the run: scanpart returns stopped when it meets a
            // nonzero statusflag after a failed trial.
            core.statusflag = 0;
            skippart(eng.curpart);
            continue;
        }
        scanend end = scanpart(mode);
        // The option goes back to 5 before setangleset, which reads it. This is a loop because
        // scanpart may place copies, move on to another part and end with that part's own first
        // pass still pending.
        while (end == scanend::noplace && r.pendingrotation != 0) {
            r.pendingrotation = 0;
            t.rotoption[row(eng.curpart)] = 5;
            eng.firstpartmode = 0;
            setangleset();
            end = scanpart(mode);
        }
        keeputilisation();
        if (end == scanend::stopped) {
            // A pause leaves statusflag at 0 and is no failure; a placement refused by the nest
            // lists leaves it at 1.
            failed = core.statusflag != 0;
            break;
        }
        if (end == scanend::nextpart) {
            // No part could be chosen after the last placement.
            eng.runfinished = 1;
            break;
        }
        // The part found no place, or the part chosen after a placement could not be tried.
        skippart(eng.curpart);
    }
    if (stored) {
        // E1: end of the plate.
        if (eng.showclock != 0) enghooks().stopclock();
        settlerotation();
        shownestdone();
        storeplate();
    }
    // E3: common end. A plate the run left while parts are still wanted is full.
    model().platefullflag = 0;
    if (!failed && model().pauseflag == 0) {
        const parttablerecord& t = parts();
        for (int p = 1; p <= eng.partcount && t.valid(p) && model().platefullflag == 0; ++p)
            if (t.priority[row(p)] != 0 && t.nnested[row(p)] < t.nreq[row(p)]) model().platefullflag = 1;
    }
    h.keeppicture() = true;
    enghooks().refreshnestview();
    core.statusflag = failed ? 1 : 0;
    enghooks().menuenable();
    h.showprogressbars(false);
    enghooks().settoolbardraw();
    model().partnumberlabels = r.keptsequencelabels;
    eng.diagnosticstate = 0;
}

// ---------------------------------------------------------------- likeness and counts

bool withinpercent(double a, double b, float percent) {
    // The difference is measured against b, so the order of the operands matters: 80 against 100
    // differs by 20 percent, 100 against 80 by 25. A zero operand gives false.
    return percent >= core.tolerance && a != 0 && b != 0 && percent > std::fabs(a / b - 1) * 100;
}

bool checkpartalike(int previous, float percent) {
    const int p = eng.curpart, q = previous;
    if (p == q) return true;
    const parttablerecord& t = parts();
    if (p == 0 || q == 0 || !t.valid(p) || !t.valid(q)) return false;
    if (percent < 2) percent = 2;
    // The first match stores the size of the previous part, and later calls compare with that
    // stored size, so small differences cannot add up along a row of parts. At 5 percent, lengths
    // 100, 104, 108 match once: 108 is within 5 percent of 104 but not of the stored 100, and the
    // chain ends.
    auto& r = eng.nestrunstate;
    const float a = t.extwidth[row(p)], b = r.alikechain != 0 ? r.alikeheight : t.extwidth[row(q)];
    if (a < core.tolerance || b < core.tolerance) return false;
    if (withinpercent(a, b, percent) && withinpercent(t.extlength[row(p)], r.alikechain != 0 ? r.alikewidth : t.extlength[row(q)], percent)) {
        if (r.alikechain == 0) {
            r.alikechain = 1;
            r.alikewidth = t.extlength[row(q)];
            r.alikeheight = t.extwidth[row(q)];
        }
        return true;
    }
    r.alikechain = 0;
    return false;
}

void halvecount(int16_t n) {
    eng.halffirst = static_cast<int16_t>(n / 2);
    // Division truncates toward zero, so -7 gives -3 and is lowered to -4, leaving -3 for the
    // second half; 7 splits into 3 and 4.
    if (n < 0 && n % 2 != 0) --eng.halffirst;  // rounded down
    eng.halfsecond = static_cast<int16_t>(n - eng.halffirst);
}

void sortpartsbysize() {
    const int n = eng.partcount;
    parttablerecord& t = model().parttable;
    if (n == 0 || !t.valid(n)) return;
    std::vector<float> weight(row(n) + 1);
    for (int i = 1; i <= n; ++i) {
        const float w = t.extlength[row(i)] < core.tolerance ? core.tolerance : t.extlength[row(i)];
        const float h = t.extwidth[row(i)] < core.tolerance ? core.tolerance : t.extwidth[row(i)];
        float v = h * w;
        const float a = h / w, b = 1 / a;
        // Long parts move forward in the order, and above a ratio of 10 both factors apply. A 60
        // by 5 part weighs 300 * 3 * 5 = 4500 and comes before a 50 by 50 part with 2500.
        if (model().lengthpriority != 0) {
            if (a > 5 || b > 5) v *= 3;
            if (a > 10 || b > 10) v *= 5;
        }
        weight[row(i)] = v;
        t.sortorder[row(i)] = static_cast<int16_t>(i);
    }
    // Sorts by descending weight with shrinking gaps, swapping weight and sortorder together so
    // they stay matched: weights 10, 40, 20 give the order 2, 3, 1. Pairs beyond the last swap of
    // a pass are settled, so the next pass stops one gap short of it.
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

}  // namespace cnc
