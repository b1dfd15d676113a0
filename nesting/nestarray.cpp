// The plan of an automatic array: whether the part may be arrayed, its pattern (rectangular,
// paired rows or columns turned a half turn, or staggered), its pitches and its counts. The grid
// walk (arraywalk.cpp) carries the plan out.
#include <algorithm>
#include <cmath>

#include "core/numbers.h"
#include "nesting/nestarray.h"
#include "nesting/nestfit.h"
#include "nesting/nestlists.h"
#include "nesting/nestrun.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {

namespace {

// Turns the current part's size, its stored pitch savings and the room left on the plate into an
// array plan. setuparray sets the limits and calls calcarraycounts, which chooses between
// staggered and rectangular and passes on to arraypart; that leads to arrayfit or calcarraypitch.
// The plan is left in the shared nest state as pitches, column and row counts and offsets, with
// arrayinprogress at 1 when a plan stands. A single remaining copy is placed directly instead.
std::size_t row(int p) { return static_cast<std::size_t>(p); }

float partw() { return core.DWG1.partwidth; }
float parth() { return core.DWG1.partheight; }
float separation() { return nest.partspacing; }

bool interactive() { return nest.interactivemode != 0; }

// Returns the part's column savings, indexed by neighbour case 1 to 4. A part without a row gets
// zeros, which leave the pitch unshortened; the fallback is static so that the returned reference
// stays valid.
const std::array<float, 5>& xcases() {
    static const std::array<float, 5> none{};
    const parttablerecord& t = nest.parttable;
    return t.valid(nest.curpart) && row(nest.curpart) < t.xpitch.size() ? t.xpitch[row(nest.curpart)] : none;
}
const std::array<float, 5>& ycases() {
    static const std::array<float, 5> none{};
    const parttablerecord& t = nest.parttable;
    return t.valid(nest.curpart) && row(nest.curpart) < t.ypitch.size() ? t.ypitch[row(nest.curpart)] : none;
}
template <typename F>
float partvalue(F f, float otherwise) {
    const parttablerecord& t = nest.parttable;
    // The callback runs only on a valid row, so the small readers below need no check of their
    // own.
    return t.valid(nest.curpart) ? f(t, row(nest.curpart)) : otherwise;
}
int16_t rotation() {
    return static_cast<int16_t>(partvalue([](const parttablerecord& t, std::size_t r) { return static_cast<float>(t.rotoption[r]); }, 0));
}
bool reduced() {
    return partvalue([](const parttablerecord& t, std::size_t r) { return static_cast<float>(t.boundary[r]); }, 0) != 0;
}
float xextent() { return partvalue([](const parttablerecord& t, std::size_t r) { return t.extlength[r]; }, 0); }
float yextent() { return partvalue([](const parttablerecord& t, std::size_t r) { return t.extwidth[r]; }, 0); }
float shapeclass() { return partvalue([](const parttablerecord& t, std::size_t r) { return t.shapeclass[r]; }, 0); }

bool largepart() {
    const float l = nest.curnest.platelength, w = nest.curnest.platewidth;
    // More than 70 percent of the plate in one direction is enough: on a 100 by 50 plate a part 36
    // high counts as large (0.72). The test for positive plate sizes comes first because both are
    // divisors.
    return l > 0 && w > 0 && (partw() / l > 0.7f || parth() / w > 0.7f);
}

// The case of two neighbouring copies that saves most; of two nearly equal the lower stays.
int bestcase(const std::array<float, 5>& saving, float extent) {
    int best = 0;
    float b = 0;
    for (int k = 1; k <= 4; ++k) {
        // A saving must exceed 1 percent of the extent and beat the best so far by more than the
        // tolerance. With extent 100 and savings 0.8, 5, 5, 0 for cases 1 to 4, case 1 is too
        // small and case 2 keeps its place against case 3. No usable case gives 0.
        if (saving[row(k)] > 0.01f * extent && saving[row(k)] > b + core.tolerance) {
            best = k;
            b = saving[row(k)];
        }
    }
    return best;
}

// Expects the plain pitch in arraypitchy. Paired rows alternate between two steps, and the mean
// serves for counting: pitch 21 with savings 6 and 2 gives steps 15 and 19 and a pitch of 17.
void pairrows() {
    const auto& y = ycases();
    nest.pairstepy2 = nest.arraypitchy - y[2];
    nest.pairstepy3 = nest.arraypitchy - y[3];
    nest.arraypitchy = (nest.pairstepy2 + nest.pairstepy3) / 2;
    nest.pairedrows = 1;
    if (y[2] < core.tolerance) nest.arrayturned = 1;
}
void unpairrows() {
    nest.pairedrows = 0;
    nest.arrayturned = 0;
    nest.arraypitchy = parth() + separation();
}
void paircolumns() {
    const auto& x = xcases();
    nest.pairstepx2 = nest.arraypitchx - x[2];
    nest.pairstepx3 = nest.arraypitchx - x[3];
    nest.arraypitchx = (nest.pairstepx2 + nest.pairstepx3) / 2;
    nest.pairedcolumns = 1;
    // The copies are also marked as turned when case 2 saves less than case 3, a test that the row
    // pairing does not make.
    if (x[2] < core.tolerance || x[2] < x[3]) nest.arrayturned = 1;
}
void unpaircolumns() {
    nest.pairedcolumns = 0;
    nest.arrayturned = 0;
    nest.arraypitchx = partw() + separation();
}

void tryrows() {
    if (rotation() == 0) return;
    const int k = bestcase(ycases(), yextent());
    // Cases 2 and 3 are the ones that pair rows. Case 1 is a saving between unpaired copies, which
    // arrayfit takes off the pitch itself.
    if (k == 2 || k == 3) pairrows();
}

// Columns paired when that saves more than pairing the rows; true when the row pairing stays
// and the plan goes straight to its counts.
bool trycolumns() {
    const int16_t r = rotation();
    if (r == 0 || r == 2) return false;
    const auto& x = xcases();
    const auto& y = ycases();
    const int k = bestcase(x, xextent());
    const float best = k != 0 ? x[row(k)] : 0;
    if (nest.pairedrows == 0 && y[1] > best) return false;
    if (k != 2 && k != 3) return false;
    // Rows are already paired, so both plans are counted over the same room. With 100 by 40 left,
    // plain pitches 20 and 10 and mean savings of 4 across and 2 up, columns give 6 * 4 = 24 and
    // rows 5 * 5 = 25, so the rows stay.
    if (nest.pairedrows != 0) {
        const float s = separation(), w = partw(), h = parth();
        const float rx = nest.remainingx - s, ry = nest.remainingy - s;
        const int columns = fix16(rx / (w + s - (x[2] + x[3]) / 2)) * fix16(ry / (h + s));
        const int rows = fix16(rx / (w + s)) * fix16(ry / (h + s - (y[2] + y[3]) / 2));
        if (columns < rows) return true;
        // The row pairing must be undone before columns are paired, since this restores the plain
        // y pitch.
        unpairrows();
    }
    paircolumns();
    return false;
}

// Counts of the rectangular plan from the room and the start position.
void fitcounts() {
    nest.arrayrowoffset = cint16((nest.lastgood.y - parth() / 2) / nest.arraypitchy);
    nest.arraycoloffset = 0;
    if (nest.arraymode != 0 || interactive()) return;
    // Counts already set are kept, so a caller that wants them worked out again must zero them
    // first, as arrayfit does after giving up paired columns.
    if (nest.arrayrows != 0 && nest.arraycolumns != 0) return;
    const float px = nest.arraypitchx, py = nest.arraypitchy;
    if (nest.ignorecollisions != 0) {
        nest.arrayrows = fix16(nest.remainingy / py);
        nest.arraycolumns = fix16(nest.remainingx / px);
    } else {
        // The room is reduced by the distance from 0 to the near edge of the first cell. With 100
        // left, the start at 30 and a pitch of 20, that is (100 - 20) / 20 = 4 columns, where
        // ignoring collisions gives 5.
        nest.arraycolumns = fix16((nest.remainingx - (nest.xcd - px / 2)) / px);
        nest.arrayrows = fix16((nest.remainingy - (nest.ycd - py / 2)) / py);
    }
}

void placesingly() { placepart(0); }

}  // namespace

void setuparray() {
    // shapeclass is a float, so class 3 is recognised within half a unit; it makes the part a
    // candidate for staggering.
    nest.triangulararray = std::fabs(shapeclass() - 3) < 0.5f ? 1 : 0;
    checkpartinside();
    if (nest.enclosingplacement != 0 && interactive()) {
        nest.arrayallowed = 0;
        return;
    }
    if (placedcount() == 0) {
        nest.arraymincopies = 0;
    } else {
        nest.arraymincopies = 10;
        if (largepart() || interactive() || nest.arraymode != 0) nest.arraymincopies = 2;
    }
    // Any shape class other than 0 sets the minimum to 2, overriding the values chosen above, even
    // on an empty plate.
    if (std::fabs(shapeclass()) >= 0.5f) nest.arraymincopies = 2;
    calcarraycounts();
    // setarrayflood can raise this flag but never lowers it, so it is cleared first.
    nest.ignorecollisions = 0;
    setarrayflood();
}

void setarrayflood() {
    const float l = nest.curnest.platelength;
    // Collision checks are dropped for many small parts: over 100 copies left and a width under
    // 10.5 percent of the plate length, such as 12 on a plate of 120. Array mode 2 drops them
    // whatever the size.
    if (l > core.tolerance && nest.copiesleft > 100 && partw() / l < 0.105f) {
        nest.ignorecollisions = 1;
        nest.partnumberlabels = 0;
    }
    if (nest.arraymode == 2) nest.ignorecollisions = 1;
}

void calcarraycounts() {
    const float tol = core.tolerance, w = partw(), h = parth(), s = separation();
    const float l = nest.curnest.platelength, wp = nest.curnest.platewidth;
    // A part without extent has no pitch: it is never arrayed.
    if (w < tol || h < tol) {
        nest.arrayallowed = 0;
        nest.arrayinprogress = 0;
        nest.arraycolumns = nest.arrayrows = 0;
        return;
    }
    nest.offsetrows = l > wp ? 1 : 0;
    nest.arraystartx = nest.xcd - w / 2 - s;
    const float starty = nest.ycd - h / 2 - s;
    int16_t columns = 0, rows = 0;
    if (w > tol && h > tol && nest.remainingx > tol && nest.remainingy > tol) {
        columns = fix16(nest.remainingx / w);
        rows = fix16(nest.remainingy / h);
    }
    // This rough count leaves out the spacing. If it already covers the copies left, only the
    // stagger direction is adjusted to the shape of the grid, and the two patterns are not
    // compared.
    if (static_cast<int32_t>(columns) * rows >= nest.copiesleft) {
        if (rows > 2 * columns) nest.offsetrows = 0;
        else if (columns > 2 * rows) nest.offsetrows = 1;
    } else if (nest.triangulararray != 0) {
        const int32_t rect = static_cast<int32_t>(fix16((l - nest.arraystartx) / (w + s))) * fix16((wp - starty) / (h + s));
        const int16_t keptoffset = nest.offsetrows;
        bestarrayorientation();
        // Staggering wins a tie with the rectangular count. If it loses, clearing triangulararray
        // sends arraypart to the rectangular plan, and the stagger direction is put back.
        if (nest.arraycount >= rect) {
            columns = nest.arraycolumns;
            rows = nest.arrayrows;
        } else {
            nest.triangulararray = 0;
            nest.offsetrows = keptoffset;
        }
    }
    nest.arraycolumns = columns;
    nest.arrayrows = rows;
    arraypart();
}

void arraypart() {
    if (nest.triangulararray == 0) {
        arrayfit();
        return;
    }
    nest.arrayinprogress = 0;
    nest.copiestoplace = nest.copiesleft;
    if (nest.copiestoplace <= 0) return;
    if (partw() < core.tolerance || parth() < core.tolerance) return;
    if (nest.copiestoplace == 1) {
        placesingly();
        return;
    }
    savepartposition();
    calcarraypitch();
    nest.arraycopies = nest.copiestoplace;
    // A run shorter than the minimum gets no offset rows or columns.
    if (nest.copiesleft < nest.arraymincopies) nest.arrayrowoffset = nest.arraycoloffset = 0;
    nest.arrayinprogress = 1;
}

void calcarraypitch() {
    // The √3/2 factor is the row distance of circles packed in a triangle pattern. A part 10 by 10
    // with spacing 1 gets pitches 11 and 9.66 when rows are offset.
    const float w = partw(), h = parth(), s = separation(), m = std::min(w, h) * std::sqrt(3.0f) / 2;
    nest.arraycolumns = nest.arrayrows = 0;
    if (nest.offsetrows != 0) {
        nest.trianglepitchx = w + s;
        nest.trianglepitchy = m + s;
    } else {
        nest.trianglepitchx = m + s;
        nest.trianglepitchy = h + s;
    }
    const float px = nest.trianglepitchx, py = nest.trianglepitchy;
    // Leaves both counts at 0 and avoids dividing by a vanishing pitch.
    if (px < core.tolerance || py < core.tolerance) return;
    nest.arrayrowoffset = cint16((nest.lastgood.y - py / 2) / py);
    nest.arraycoloffset = 0;
    if (interactive() || nest.arraymode != 0) nest.arrayrowoffset = 0;
    int16_t columns = static_cast<int16_t>(std::abs(fix16(nest.remainingx / px)));
    const int16_t rows = static_cast<int16_t>(std::abs(fix16(nest.remainingy / py)));
    if (rows > 0) {
        const int band = rows + nest.arrayrowoffset;
        // Limits the columns to what the copies need: 50 copies over 8 rows plus 2 offset rows
        // allow at most 50 / 10 + 1 = 6.
        if (band != 0) columns = std::min(columns, cint16(static_cast<double>(nest.copiestoplace) / band + 1));
    } else {
        columns = 0;
    }
    nest.arraycolumns = columns;
    nest.arrayrows = rows;
}

void arrayfit() {
    const float tol = core.tolerance, w = partw(), h = parth(), s = separation();
    nest.arrayinprogress = nest.pairedcolumns = nest.pairedrows = 0;
    // The plain pitches must be set before any pairing, because the pairing steps subtract their
    // savings from them.
    nest.arraypitchx = w + s;
    nest.arraypitchy = h + s;
    nest.copiestoplace = nest.copiesleft;
    if (w < tol || h < tol || nest.copiestoplace <= 0) return;
    if (nest.copiestoplace == 1) {
        placesingly();
        return;
    }
    savepartposition();
    nest.arrayrowoffset = nest.arraycoloffset = 0;
    nest.arrayturned = std::fabs(nest.anglenest - core.pi) < tol ? 1 : 0;
    if (nest.arraymode != 1) {
        nest.arrayrows = fix16(nest.remainingy / nest.arraypitchy);
        if (nest.arrayrows > 1) {
            tryrows();
            // The first count decides whether there are enough rows to pair; this one repeats it
            // with the pitch that pairing may have shortened.
            nest.arrayrows = cint16(nest.remainingy / nest.arraypitchy);
        }
    }
    if (!trycolumns()) {
        const auto& x = xcases();
        const auto& y = ycases();
        nest.arraypitchx -= x[1];
        nest.arraypitchy -= y[1];
        // When both pitches fall below 99 percent of the part size, the x saving is given up and y
        // keeps its own. A part 20 by 10 with spacing 1 and savings 3 and 2 has pitches 18 and 9;
        // x returns to 21.
        if (nest.arraypitchx / w < 0.99f && nest.arraypitchy / h < 0.99f) {
            nest.arraypitchx = w + s;
            nest.pairedcolumns = 0;
        }
        // Both pitches are divisors in fitcounts, so a vanishing one falls back to the part size.
        if (nest.arraypitchx < tol) nest.arraypitchx = w;
        if (nest.arraypitchy < tol) nest.arraypitchy = h;
    }
    fitcounts();
    const bool automatic = nest.arraymode == 0 && !interactive();
    auto noarray = [] { nest.arrayinprogress = 0; };
    if (nest.arraycolumns < 1 || nest.arrayrows < 1) return noarray();
    // In automatic mode a pairing with a single row or column has no partner to pair with, so no
    // array is planned unless the part is large.
    if (automatic && !largepart() &&
        ((nest.arrayrows == 1 && nest.pairedrows != 0) || (nest.arraycolumns == 1 && nest.pairedcolumns != 0)))
        return noarray();
    if (nest.copiestoplace < 10 && automatic) {
        // Few copies need few columns: 7 copies in 3 rows allow at most 3. Two copies in 5 rows
        // give n = 1, less than a full column, and paired rows are then refused unless the part's
        // boundary value is set.
        const int16_t n = static_cast<int16_t>(fix16(static_cast<double>(nest.copiestoplace) / nest.arrayrows) + 1);
        nest.arraycolumns = std::min(nest.arraycolumns, n);
        if (n < 2 && nest.pairedrows != 0 && !reduced()) return noarray();
        const int16_t m = static_cast<int16_t>(fix16(static_cast<double>(nest.copiestoplace) / nest.arraycolumns) + 1);
        if (m < 2 && nest.pairedcolumns != 0) return noarray();
    } else if (nest.arraymode != 1) {
        nest.arrayrows = fix16(nest.remainingy / nest.arraypitchy);
    }
    if (nest.arraycolumns == 0 || nest.arrayrows == 0) return noarray();
    if (nest.pairedcolumns != 0) {
        // An odd last column is dropped when the array ends short of 75 percent of the plate
        // length: 5 columns at pitch 10 from 10 reach 60 on a plate of 100, so 4 remain.
        if (nest.arraycolumns % 2 != 0 && nest.arraycolumns * nest.arraypitchx + nest.xcd < 0.75f * nest.curnest.platelength)
            --nest.arraycolumns;
        if (nest.arraycolumns < 2) {
            unpaircolumns();
            tryrows();
            if (automatic) nest.arraycolumns = nest.arrayrows = 0;
            fitcounts();
            if (nest.arraycolumns < 1 || nest.arrayrows < 1) return noarray();
        }
    }
    nest.arraypass = 1;
    nest.arraycopies = nest.copiestoplace;
    if (nest.copiesleft < nest.arraymincopies || nest.arraymode != 0) nest.arrayrowoffset = 0;
    // Raised last, so every earlier return leaves it at the 0 set on entry.
    nest.arrayinprogress = 1;
}

// Returns the first placement whose extents strictly contain the current position, or 0. A point
// exactly on an edge counts as outside.
int16_t checkplacedextents() {
    const nestplacementarrays& a = core.nestarrays;
    const float x = nest.xcd, y = nest.ycd;
    for (int k = 1; k <= a.nplaced && a.xmin.valid(k); ++k)
        if (x > a.xmin[k] && x < a.xmax[k] && y > a.ymin[k] && y < a.ymax[k]) return static_cast<int16_t>(k);
    return 0;
}

}  // namespace cnc
