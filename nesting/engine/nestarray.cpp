// The plan of an automatic array: whether the part may be arrayed, its pattern (rectangular,
// paired rows or columns turned a half turn, or staggered), its pitches and its counts. The grid
// walk (arraywalk.cpp) carries the plan out.
#include <algorithm>
#include <cmath>

#include "core/numbers.h"
#include "nesting/engine/nestarray.h"
#include "nesting/engine/nestfit.h"
#include "nesting/engine/nestlists.h"
#include "nesting/engine/nestrun.h"
#include "core/corestate.h"
#include "nesting/engine/enginestate.h"
#include "nesting/engine/nestmodel.h"
#include "nesting/engine/nestindex.h"

namespace cnc {

namespace {

using nestindex::row;

// Width and height are those of the trial box, which setpartextents in nestfit.cpp writes for the
// present angle, so they must be up to date before a plan is made.
float nestarraypartw() { return core.DWG1.partwidth; }
float nestarrayparth() { return core.DWG1.partheight; }
float separation() { return model().partspacing; }

bool interactive() { return model().interactivemode != 0; }

// The X savings of the current part by case. Without a valid part an array of zeros is returned,
// so callers can index it freely and find nothing to save.
const std::array<float, 5>& xcases() {
    static const std::array<float, 5> none{};
    const parttablerecord& t = model().parttable;
    return t.valid(eng.curpart) && row(eng.curpart) < t.xpitch.size() ? t.xpitch[row(eng.curpart)] : none;
}
const std::array<float, 5>& ycases() {
    static const std::array<float, 5> none{};
    const parttablerecord& t = model().parttable;
    return t.valid(eng.curpart) && row(eng.curpart) < t.ypitch.size() ? t.ypitch[row(eng.curpart)] : none;
}
// Reads one value of the current part through f, or gives the fallback when no valid part is
// current, which spares the callers below their own check.
template <typename F>
float partvalue(F f, float otherwise) {
    const parttablerecord& t = model().parttable;
    return t.valid(eng.curpart) ? f(t, row(eng.curpart)) : otherwise;
}
int16_t nestarrayrotation() {
    return static_cast<int16_t>(partvalue([](const parttablerecord& t, std::size_t r) { return static_cast<float>(t.rotoption[r]); }, 0));
}
// The same flag makes checkinters in nestfit.cpp try a marked part of the outline first.
bool reduced() {
    return partvalue([](const parttablerecord& t, std::size_t r) { return static_cast<float>(t.boundary[r]); }, 0) != 0;
}
float xextent() { return partvalue([](const parttablerecord& t, std::size_t r) { return t.extlength[r]; }, 0); }
float yextent() { return partvalue([](const parttablerecord& t, std::size_t r) { return t.extwidth[r]; }, 0); }
float nestarrayshapeclass() { return partvalue([](const parttablerecord& t, std::size_t r) { return t.shapeclass[r]; }, 0); }

// One direction is enough: a part 1600 wide on a plate 2000 long takes 0.8 of it and counts as
// large. A plate without size has no large parts, which also avoids dividing by zero.
bool largepart() {
    const float l = model().curnest.platelength, w = model().curnest.platewidth;
    return l > 0 && w > 0 && (nestarraypartw() / l > 0.7f || nestarrayparth() / w > 0.7f);
}

// The case of two neighbouring copies that saves most; of two nearly equal the lower stays.
int bestcase(const std::array<float, 5>& saving, float extent) {
    int best = 0;
    float b = 0;
    for (int k = 1; k <= 4; ++k) {
        // A saving must exceed 1% of the extent to count. With an extent of 200, savings of 1.5,
        // 30, 30 and 12 give case 2: the first is below 2, and case 3 does not beat case 2. The
        // result is 0 when no case qualifies.
        if (saving[row(k)] > 0.01f * extent && saving[row(k)] > b + core.tolerance) {
            best = k;
            b = saving[row(k)];
        }
    }
    return best;
}

void pairrows() {
    const auto& y = ycases();
    // The two steps within a pair differ, and the grid uses their mean. A pitch of 110 with
    // savings 40 and 20 gives steps 70 and 90 and a pitch of 80. Both steps need the unpaired
    // pitch, so they come before it is overwritten.
    eng.pairstepy2 = eng.arraypitchy - y[2];
    eng.pairstepy3 = eng.arraypitchy - y[3];
    eng.arraypitchy = (eng.pairstepy2 + eng.pairstepy3) / 2;
    eng.pairedrows = 1;
    if (y[2] < core.tolerance) eng.arrayturned = 1;
}
// The pitch is worked out anew from the part, because pairrows has overwritten the plain one.
void unpairrows() {
    eng.pairedrows = 0;
    eng.arrayturned = 0;
    eng.arraypitchy = nestarrayparth() + separation();
}
void paircolumns() {
    const auto& x = xcases();
    eng.pairstepx2 = eng.arraypitchx - x[2];
    eng.pairstepx3 = eng.arraypitchx - x[3];
    eng.arraypitchx = (eng.pairstepx2 + eng.pairstepx3) / 2;
    eng.pairedcolumns = 1;
    if (x[2] < core.tolerance || x[2] < x[3]) eng.arrayturned = 1;
}
void unpaircolumns() {
    eng.pairedcolumns = 0;
    eng.arrayturned = 0;
    eng.arraypitchx = nestarraypartw() + separation();
}

void tryrows() {
    if (nestarrayrotation() == 0) return;
    const int k = bestcase(ycases(), yextent());
    // Only cases 2 and 3 pair rows; the saving of case 1 is taken off the plain pitch in arrayfit.
    if (k == 2 || k == 3) pairrows();
}

// Columns paired when that saves more than pairing the rows; true when the row pairing stays
// and the plan goes straight to its counts.
bool trycolumns() {
    const int16_t r = nestarrayrotation();
    if (r == 0 || r == 2) return false;
    const auto& x = xcases();
    const auto& y = ycases();
    const int k = bestcase(x, xextent());
    const float best = k != 0 ? x[row(k)] : 0;
    if (eng.pairedrows == 0 && y[1] > best) return false;
    if (k != 2 && k != 3) return false;
    if (eng.pairedrows != 0) {
        const float s = separation(), w = nestarraypartw(), h = nestarrayparth();
        const float rx = eng.remainingx - s, ry = eng.remainingy - s;
        // Each count is the columns times the rows that its pairing would give. With w 90, h 50, s
        // 10, room 900 by 480, mean X saving 10 and mean Y saving 12, columns give 10 * 8 = 80 and
        // rows 9 * 10 = 90, so the rows stay paired. On a tie the columns win.
        const int columns = fix16(rx / (w + s - (x[2] + x[3]) / 2)) * fix16(ry / (h + s));
        const int rows = fix16(rx / (w + s)) * fix16(ry / (h + s - (y[2] + y[3]) / 2));
        if (columns < rows) return true;
        // The row pitch goes back to its plain value before columns are paired, or the grid would
        // be tightened both ways.
        unpairrows();
    }
    paircolumns();
    return false;
}

// Counts of the rectangular plan from the room and the start position.
void fitcounts() {
    // Rows already lying below the last good position: at Y 250 with height 100 and pitch 100 that
    // is (250 - 50) / 100 = 2.
    eng.arrayrowoffset = cint16((eng.lastgood.y - nestarrayparth() / 2) / eng.arraypitchy);
    eng.arraycoloffset = 0;
    if (eng.arraymode != 0 || interactive()) return;
    // Counts that are both set are kept; arrayfit clears them when it wants them worked out again.
    if (eng.arrayrows != 0 && eng.arraycolumns != 0) return;
    const float px = eng.arraypitchx, py = eng.arraypitchy;
    if (eng.ignorecollisions != 0) {
        eng.arrayrows = fix16(eng.remainingy / py);
        eng.arraycolumns = fix16(eng.remainingx / px);
    } else {
        // Room is counted from the near edge of the first copy's cell: with 1000 of room, pitch
        // 100 and the start at 250, (1000 - 200) / 100 = 8 columns remain.
        eng.arraycolumns = fix16((eng.remainingx - (eng.xcd - px / 2)) / px);
        eng.arrayrows = fix16((eng.remainingy - (eng.ycd - py / 2)) / py);
    }
}

void nestarrayplacesingly() { placepart(0); }

}  // namespace

void setuparray() {
    eng.triangulararray = std::fabs(nestarrayshapeclass() - 3) < 0.5f ? 1 : 0;
    // Has to come first, because the test below reads the enclosing placement it finds.
    checkpartinside();
    if (eng.enclosingplacement != 0 && interactive()) {
        eng.arrayallowed = 0;
        return;
    }
    if (placedcount() == 0) {
        eng.arraymincopies = 0;
    } else {
        eng.arraymincopies = 10;
        if (largepart() || interactive() || eng.arraymode != 0) eng.arraymincopies = 2;
    }
    // Placed last on purpose: it overrides even the 0 of an empty plate.
    if (std::fabs(nestarrayshapeclass()) >= 0.5f) eng.arraymincopies = 2;
    calcarraycounts();
    // Cleared here because setarrayflood only sets it.
    eng.ignorecollisions = 0;
    setarrayflood();
}

void setarrayflood() {
    const float l = model().curnest.platelength;
    // More than 100 copies of a part narrower than 10.5% of the plate length count as a flood,
    // such as 200 wide on 2000. Labels are switched off along with the collision tests.
    if (l > core.tolerance && eng.copiesleft > 100 && nestarraypartw() / l < 0.105f) {
        eng.ignorecollisions = 1;
        model().partnumberlabels = 0;
    }
    if (eng.arraymode == 2) eng.ignorecollisions = 1;
}

void calcarraycounts() {
    const float tol = core.tolerance, w = nestarraypartw(), h = nestarrayparth(), s = separation();
    const float l = model().curnest.platelength, wp = model().curnest.platewidth;
    // A part without extent has no pitch: it is never arrayed.
    if (w < tol || h < tol) {
        eng.arrayallowed = 0;
        eng.arrayinprogress = 0;
        eng.arraycolumns = eng.arrayrows = 0;
        return;
    }
    eng.offsetrows = l > wp ? 1 : 0;
    eng.arraystartx = eng.xcd - w / 2 - s;
    const float starty = eng.ycd - h / 2 - s;
    int16_t columns = 0, rows = 0;
    if (w > tol && h > tol && eng.remainingx > tol && eng.remainingy > tol) {
        // A first estimate from the bare part size, without separation, used to choose the stagger
        // direction.
        columns = fix16(eng.remainingx / w);
        rows = fix16(eng.remainingy / h);
    }
    // When the room holds all copies left, its shape decides: 4 columns by 10 rows staggers the
    // columns, 10 by 4 the rows, and anything more even keeps the choice made from the plate's
    // sides.
    if (static_cast<int32_t>(columns) * rows >= eng.copiesleft) {
        if (rows > 2 * columns) eng.offsetrows = 0;
        else if (columns > 2 * rows) eng.offsetrows = 1;
    } else if (eng.triangulararray != 0) {
        // The stagger must hold at least as many copies as a plain grid from the same start.
        // bestarrayorientation overwrites offsetrows, so the earlier choice is kept for falling
        // back.
        const int32_t rect = static_cast<int32_t>(fix16((l - eng.arraystartx) / (w + s))) * fix16((wp - starty) / (h + s));
        const int16_t keptoffset = eng.offsetrows;
        bestarrayorientation();
        if (eng.arraycount >= rect) {
            columns = eng.arraycolumns;
            rows = eng.arrayrows;
        } else {
            eng.triangulararray = 0;
            eng.offsetrows = keptoffset;
        }
    }
    eng.arraycolumns = columns;
    eng.arrayrows = rows;
    arraypart();
}

void arraypart() {
    if (eng.triangulararray == 0) {
        arrayfit();
        return;
    }
    eng.arrayinprogress = 0;
    eng.copiestoplace = eng.copiesleft;
    if (eng.copiestoplace <= 0) return;
    if (nestarraypartw() < core.tolerance || nestarrayparth() < core.tolerance) return;
    if (eng.copiestoplace == 1) {
        nestarrayplacesingly();
        return;
    }
    savepartposition();
    calcarraypitch();
    eng.arraycopies = eng.copiestoplace;
    if (eng.copiesleft < eng.arraymincopies) eng.arrayrowoffset = eng.arraycoloffset = 0;
    eng.arrayinprogress = 1;
}

void calcarraypitch() {
    // Staggered rows of round parts sink into each other by the factor 0.866: a size of 100 with
    // separation 10 gives a pitch of 96.6 instead of 110 in the staggered direction.
    const float w = nestarraypartw(), h = nestarrayparth(), s = separation(), m = std::min(w, h) * std::sqrt(3.0f) / 2;
    eng.arraycolumns = eng.arrayrows = 0;
    if (eng.offsetrows != 0) {
        eng.trianglepitchx = w + s;
        eng.trianglepitchy = m + s;
    } else {
        eng.trianglepitchx = m + s;
        eng.trianglepitchy = h + s;
    }
    const float px = eng.trianglepitchx, py = eng.trianglepitchy;
    if (px < core.tolerance || py < core.tolerance) return;
    eng.arrayrowoffset = cint16((eng.lastgood.y - py / 2) / py);
    eng.arraycoloffset = 0;
    if (interactive() || eng.arraymode != 0) eng.arrayrowoffset = 0;
    int16_t columns = static_cast<int16_t>(std::abs(fix16(eng.remainingx / px)));
    const int16_t rows = static_cast<int16_t>(std::abs(fix16(eng.remainingy / py)));
    if (rows > 0) {
        const int band = rows + eng.arrayrowoffset;
        // No more columns than the copies need, with one to spare: 20 copies over a band of 5 rows
        // give 20 / 5 + 1 = 5 columns.
        if (band != 0) columns = std::min(columns, cint16(static_cast<double>(eng.copiestoplace) / band + 1));
    } else {
        columns = 0;
    }
    eng.arraycolumns = columns;
    eng.arrayrows = rows;
}

void arrayfit() {
    const float tol = core.tolerance, w = nestarraypartw(), h = nestarrayparth(), s = separation();
    eng.arrayinprogress = eng.pairedcolumns = eng.pairedrows = 0;
    eng.arraypitchx = w + s;
    eng.arraypitchy = h + s;
    eng.copiestoplace = eng.copiesleft;
    if (w < tol || h < tol || eng.copiestoplace <= 0) return;
    if (eng.copiestoplace == 1) {
        nestarrayplacesingly();
        return;
    }
    savepartposition();
    eng.arrayrowoffset = eng.arraycoloffset = 0;
    eng.arrayturned = std::fabs(eng.anglenest - core.pi) < tol ? 1 : 0;
    if (eng.arraymode != 1) {
        eng.arrayrows = fix16(eng.remainingy / eng.arraypitchy);
        if (eng.arrayrows > 1) {
            tryrows();
            // Counted again, because pairing has shortened the row pitch.
            eng.arrayrows = cint16(eng.remainingy / eng.arraypitchy);
        }
    }
    if (!trycolumns()) {
        const auto& x = xcases();
        const auto& y = ycases();
        eng.arraypitchx -= x[1];
        eng.arraypitchy -= y[1];
        // Only one direction may interlock. When both pitches fall under 99% of the part's size, X
        // returns to full width plus separation and the column pairing is given up.
        if (eng.arraypitchx / w < 0.99f && eng.arraypitchy / h < 0.99f) {
            eng.arraypitchx = w + s;
            eng.pairedcolumns = 0;
        }
        // fitcounts divides by the pitches, so one that a saving has used up is replaced by the
        // part's own size.
        if (eng.arraypitchx < tol) eng.arraypitchx = w;
        if (eng.arraypitchy < tol) eng.arraypitchy = h;
    }
    fitcounts();
    const bool automatic = eng.arraymode == 0 && !interactive();
    auto noarray = [] { eng.arrayinprogress = 0; };
    if (eng.arraycolumns < 1 || eng.arrayrows < 1) return noarray();
    if (automatic && !largepart() &&
        ((eng.arrayrows == 1 && eng.pairedrows != 0) || (eng.arraycolumns == 1 && eng.pairedcolumns != 0)))
        return noarray();
    if (eng.copiestoplace < 10 && automatic) {
        const int16_t n = static_cast<int16_t>(fix16(static_cast<double>(eng.copiestoplace) / eng.arrayrows) + 1);
        // Few copies need few columns: 6 copies over 3 rows allow at most 3.
        eng.arraycolumns = std::min(eng.arraycolumns, n);
        if (n < 2 && eng.pairedrows != 0 && !reduced()) return noarray();
        const int16_t m = static_cast<int16_t>(fix16(static_cast<double>(eng.copiestoplace) / eng.arraycolumns) + 1);
        if (m < 2 && eng.pairedcolumns != 0) return noarray();
    } else if (eng.arraymode != 1) {
        eng.arrayrows = fix16(eng.remainingy / eng.arraypitchy);
    }
    if (eng.arraycolumns == 0 || eng.arrayrows == 0) return noarray();
    if (eng.pairedcolumns != 0) {
        // Paired columns come in twos, so an odd last one is dropped while the array ends short of
        // three quarters of the plate.
        if (eng.arraycolumns % 2 != 0 && eng.arraycolumns * eng.arraypitchx + eng.xcd < 0.75f * model().curnest.platelength)
            --eng.arraycolumns;
        if (eng.arraycolumns < 2) {
            unpaircolumns();
            tryrows();
            // Zeroed so that fitcounts works out new counts for the changed pitches instead of
            // keeping the old ones.
            if (automatic) eng.arraycolumns = eng.arrayrows = 0;
            fitcounts();
            if (eng.arraycolumns < 1 || eng.arrayrows < 1) return noarray();
        }
    }
    eng.arraypass = 1;
    eng.arraycopies = eng.copiestoplace;
    if (eng.copiesleft < eng.arraymincopies || eng.arraymode != 0) eng.arrayrowoffset = 0;
    // Set last, once the plan is complete; the ways out above leave it 0.
    eng.arrayinprogress = 1;
}

// A position exactly on a box edge does not count as held, so a point where two boxes touch
// belongs to neither.
int16_t checkplacedextents() {
    const nestplacementarrays& a = core.nestarrays;
    const float x = eng.xcd, y = eng.ycd;
    for (int k = 1; k <= a.nplaced && a.xmin.valid(k); ++k)
        if (x > a.xmin[k] && x < a.xmax[k] && y > a.ymin[k] && y < a.ymax[k]) return static_cast<int16_t>(k);
    return 0;
}

}  // namespace cnc
