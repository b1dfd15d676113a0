// Array distances of a part: two copies on an empty trial plate, the second slid towards the
// first, straight and turned a half turn, tell how much closer than the box pitch an array of
// the part can stand. The working nest is put back as it was.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "nesting/engine/enginesettings.h"
#include "config/settings.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "nctools/nctoolsroutines.h"
#include "nesting/nesting.h"
#include "nesting/plates/nestlists.h"
#include "nesting/engine/nestmove.h"
#include "nesting/parts/partstore.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "nesting/engine/nestindex.h"
#include "nesting/engine/trial.h"

namespace cnc {

namespace {

using nestindex::row;

// One placement row of the nest lists, so the trial copies can borrow rows 1 and 2.
struct placementrow {
    // The zero defaults matter: a default row written with putrow blanks a placement.
    int16_t partno = 0, firstent = 0, lastent = 0, seqno = 0, cutorder = 0, frozen = 0, flip = 0, reseq = 0, bomno = 0, torchgroup = 0;
    float placex = 0, placey = 0, angle = 0, xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    placementmove movedata;
    int16_t movecandidate = 0;
};

template <typename F>
void eachcolumn(nestplacementarrays& a, placementrow& r, F f) {
    // This one pairing of columns and fields serves both takerow and putrow, so saving and
    // restoring cannot drift apart. A column left out here would keep the trial's values after the
    // measurement.
    f(a.partno, r.partno), f(a.firstent, r.firstent), f(a.lastent, r.lastent), f(a.seqno, r.seqno), f(a.cutorder, r.cutorder);
    f(a.frozen, r.frozen), f(a.flip, r.flip), f(a.reseq, r.reseq), f(a.bomno, r.bomno), f(a.torchgroup, r.torchgroup);
    f(a.placex, r.placex), f(a.placey, r.placey), f(a.angle, r.angle);
    f(a.xmin, r.xmin), f(a.ymin, r.ymin), f(a.xmax, r.xmax), f(a.ymax, r.ymax);
    f(a.movedata, r.movedata), f(a.movecandidates, r.movecandidate);
}

// A column too short for row k is skipped and its field stays 0.
placementrow takerow(int k) {
    placementrow r;
    eachcolumn(core.nestarrays, r, [k](auto& column, auto& field) {
        if (column.valid(k)) field = column[k];
    });
    return r;
}

// Takes the row by value because eachcolumn needs fields it may modify; columns without row k are
// skipped, as in takerow.
void putrow(int k, placementrow r) {
    eachcolumn(core.nestarrays, r, [k](auto& column, auto& field) {
        if (column.valid(k)) column[k] = field;
    });
}

// What the measurement borrows of the working nest.
struct keptnest {
    nestrecord plate;
    // internal keeps settings.disableinternal and separation keeps nest.partspacing; both are
    // changed for the trial.
    int16_t placed = 0, entities = 0, internal = 0;
    float separation = 0;
    std::vector<entityrecord> rows;  // DWG1 rows 1.. the copies write over
    // Zero-based: slots[0] holds placement row 1 and slots[1] row 2.
    placementrow slots[2];
    std::vector<platelistrecord> platelist;
    heldtrial held;
    int16_t tempplacement = 0;
};

// The trial part as it stands at (x, y), turned by angle, unmirrored.
void arraydisttrial(float x, float y, float angle) { settrial({eng.n1, x, y, angle, 0}); }

void status(const std::string& label) {
    // The label of the single case shows only from 101 drawing entities on; below that the general
    // text is used.
    core.qntext = core.DWG1.NLS < 101 ? msg(93, 31, "Setting array distances") : label + msg(93, 30, " array distance");
    qn(5);
}

void debugmessage(const std::string& text) {
    if (eng.diagnosticstate != 5) return;
    ui().messagebox(text, MB_OK);
    refreshnestview();
}

// The trial copy at (x, y) turned by angle slid towards the copy entered; the saving kept.
float saving(float x, float y, float angle, int16_t axis, const std::string& label, float s) {
    arraydisttrial(x, y, angle);
    setpartpen(0);
    plotnestedpart();
    status(label);
    // The distance found is read from eng: ydist for axis 0, xdist otherwise.
    calcmovedistance(axis, 0, 1, 0);
    const float d = axis != 0 ? eng.xdist : eng.ydist;
    // The first s of the slide only uses up the extra spacing the copy started with, so it is no
    // saving. With s = 10 a slide of 35 saves 25, and a slide of 4 saves 0, not -6.
    return std::max(d, s) - s;
}

// Needs exactly one copy entered, straight for v = 0 and half turned for v = 2. The second copy
// starts one box size plus 2s away: with h = 100 and s = 10 that is 120, and a slide of 10 leaves
// the plain pitch of 110. v = 0 fills entries 1 and 2 of each pitch array, v = 2 fills 3 and 4.
void arraydistmeasure(int p, int v, float s) {
    parttablerecord& t = nest.parttable;
    const float w = t.extlength[row(p)], h = t.extwidth[row(p)], gap = 2 * s;
    const float bx = w / 2, by = h / 2;
    std::array<float, 5>& xd = t.xpitch[row(p)];
    std::array<float, 5>& yd = t.ypitch[row(p)];
    yd[row(v + 1)] = saving(bx, by + h + gap, 0, 0, v == 0 ? "Y11" : "Y10", s);
    debugmessage(msg(93, 27, "*Max Distance down is ") + strsingle(yd[row(v + 1)]));
    if (v == 2) {
        // Two half-turned copies are the straight pair turned as a whole, so the saving is the
        // same and is copied. The v = 0 pass must therefore come first.
        yd[4] = yd[1];
    } else {
        yd[row(v + 2)] = saving(bx, by + h + gap, core.pi, 0, "Y01", s);
        debugmessage(msg(93, 28, "*MaxDistance down is ") + strsingle(yd[row(v + 2)]));
    }
    xd[row(v + 1)] = saving(bx + w + gap, by, 0, 1, v == 0 ? "X00" : "X10", s);
    debugmessage(msg(93, 29, "*Max Left distance is ") + strsingle(xd[row(v + 1)]));
    if (v == 2) {
        xd[4] = xd[1];
        return;
    }
    xd[row(v + 2)] = saving(bx + w + gap, by, core.pi, 1, "X01", s);
    debugmessage(msg(93, 29, "*Max Left distance is ") + strsingle(xd[row(v + 2)]));
}

// Which case beats the plain pitch most; shown only while debugging.
void bestfit(int p) {
    if (eng.diagnosticstate != 5) return;
    const parttablerecord& t = nest.parttable;
    // which stays 0 when no entry exceeds size by more than the tolerance, and the message then
    // says rectangular. On a near tie the lower index stays.
    auto best = [](const std::array<float, 5>& dist, float size, int& which) {
        float b = size;
        which = 0;
        for (int k = 1; k <= 4; ++k)
            if (dist[row(k)] > core.tolerance && dist[row(k)] > b + core.tolerance) b = dist[row(k)], which = k;
        return b;
    };
    int which = 0;
    float b = best(t.ypitch[row(p)], t.extwidth[row(p)], which);
    debugmessage(which != 0 ? msg(93, 23, "*best fit in Y is ") + strsingle(which) + msg(93, 24, " maximum ") + strsingle(b)
                            : msg(93, 22, "*rectangular"));
    b = best(t.xpitch[row(p)], t.extlength[row(p)], which);
    debugmessage(which != 0 ? msg(93, 25, "best fit in X is ") + strsingle(which) + msg(93, 26, "distance") + strsingle(b)
                            : msg(93, 22, "*rectangular"));
}

}  // namespace

// Measures the part numbered eng.partcount in two passes, with the fixed copy straight and then
// half turned. The trial works in the same global drawing, placement rows and settings as the real
// nest, so whatever it changes has to be saved before the first pass and put back after the last.
// A part without a valid table row returns before anything is touched.
void setarraydistances() {
    const int p = eng.partcount;
    parttablerecord& t = nest.parttable;
    if (!t.valid(p) || row(p) >= t.xpitch.size() || row(p) >= t.ypitch.size()) return;
    core.qntext = msg(93, 21, "Set array distances");
    qn(5);
    // Cleared first, so a pass whose copy is not entered leaves zeros, meaning no saving, instead
    // of old distances.
    t.xpitch[row(p)] = {};
    t.ypitch[row(p)] = {};

    drawingrecord& dwg = core.DWG1;
    keptnest kept;
    kept.plate = nest.curnest;
    kept.placed = placedcount();
    kept.entities = dwg.NLS;
    kept.internal = settings.disableinternal;
    kept.separation = nest.partspacing;
    kept.platelist = nest.platelist;
    kept.held = holdtrial();
    kept.tempplacement = eng.tempplacement;
    // The two copies write over the first entity rows and placement rows of the working nest.
    const int n = t.dwgfirst[row(p)] >= 1 ? t.dwglast[row(p)] - t.dwgfirst[row(p)] + 1 : 0;
    // A part on rows 11 to 30 has n = 20, so 40 rows are kept, limited to what the drawing can
    // hold. A part without a first row gives 0.
    const int borrowed = std::min(2 * std::max(n, 0), static_cast<int>(dwg.entities.capacity()));
    kept.rows.reserve(row(borrowed));
    for (int i = 1; i <= borrowed; ++i) kept.rows.push_back(dwg.entities[i]);
    for (int k = 1; k <= 2; ++k) {
        kept.slots[k - 1] = takerow(k);
        // Blanked only after it has been taken, so the trial copy inherits nothing from the real
        // placement.
        putrow(k, placementrow{});
    }

    // With no placements and no entities left, the slid copy can meet only the one entered below.
    setplacedcount(0);
    dwg.NLS = 0;
    settings.disableinternal = 1;
    // The spacing sets both the starting gap and the amount taken off each slide, so a practically
    // zero one is replaced by 10 for the trial. s must be read after this.
    if (nest.partspacing < core.tolerance) nest.partspacing = 10;
    const float s = nest.partspacing;
    workon(static_cast<int16_t>(p));
    const float bx = t.extlength[row(p)] / 2, by = t.extwidth[row(p)] / 2;

    arraydisttrial(bx, by, 0);
    enterpart();
    // Measured only if the copy really was entered; otherwise there is nothing to slide against.
    if (placedcount() == 1) arraydistmeasure(p, 0, s);
    unplacelastpart();
    // Empties the drawing again, so the second pass does not meet entities of the first.
    dwg.NLS = 0;
    core.qntext = msg(120, 2, "Flip");
    qn(5);
    arraydisttrial(bx, by, core.pi);
    workon(static_cast<int16_t>(p));
    enterpart();
    if (placedcount() == 1) arraydistmeasure(p, 2, s);
    if (placedcount() > 0) unplacelastpart();
    dwg.NLS = 0;
    bestfit(p);

    // The kept rows count from 0 and the drawing rows from 1, hence i - 1.
    for (int i = 1; i <= borrowed; ++i) dwg.entities[i] = kept.rows[row(i - 1)];
    for (int k = 1; k <= 2; ++k) putrow(k, kept.slots[k - 1]);
    dwg.NLS = kept.entities;
    nest.partspacing = kept.separation;
    settings.disableinternal = kept.internal;
    setplacedcount(kept.placed);
    nest.curnest = kept.plate;
    nest.platelist = kept.platelist;
    restoretrial(kept.held, true);
    setpartangle();
    // Set last, so a value left by the trial or by the restoring calls above does not survive.
    eng.tempplacement = kept.tempplacement;
}

}  // namespace cnc
