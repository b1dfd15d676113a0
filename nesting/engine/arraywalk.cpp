// The grid walk of an array plan: a marking pass tests every grid position once and records
// the ones that fit; when more than two fit, a placing pass enters a copy at each of them.
#include <algorithm>
#include <cmath>

#include "nesting/engine/enginehooks.h"
#include "nesting/engine/nestarray.h"
#include "nesting/engine/nestfit.h"
#include "nesting/engine/nestlists.h"
#include "nesting/engine/nestrun.h"
#include "core/corestate.h"
#include "nesting/engine/enginestate.h"
#include "nesting/engine/nestmodel.h"

namespace cnc {

namespace {

// A plan of absurd size (a tiny pitch over a wide room) keeps a grid the memory can hold.
constexpr int32_t gridcells = 1 << 22;

// Row-major index without a range check: with 5 columns, cell (2, 3) is element 13. Callers must
// test the range first, as `flagged` does.
int16_t& cell(int r, int c) {
    return eng.arrayfitgrid[static_cast<std::size_t>(r) * static_cast<std::size_t>(eng.arraygridcolumns) + static_cast<std::size_t>(c)];
}
// A position outside the grid counts as not fitting, so the neighbour tests in `arraywalk` can ask
// beyond the edge.
bool flagged(int r, int c) {
    if (r < 0 || c < 0 || r >= eng.arraygridrows || c >= eng.arraygridcolumns) return false;
    return cell(r, c) != 0;
}

// Two rows and two columns more than the plan leave an empty border round the walked cells: 10
// rows with offset 2 give 14 grid rows, of which 1 to 12 are used. The offset is raised to 0 first
// because the size depends on it.
void makegrid() {
    if (eng.arrayrowoffset < 0) eng.arrayrowoffset = 0;
    const int rows = eng.arrayrows + eng.arrayrowoffset + 2;
    int columns = eng.arraycolumns + eng.arraycoloffset + 2;
    if (static_cast<int64_t>(rows) * columns > gridcells) {
        // The plan is narrowed along with the grid, so the walk stays inside it. For 2000 rows by
        // 5000 columns, 4194304 / 2000 leaves 2097 grid columns, and `arraycolumns` becomes 2095
        // less the column offset.
        columns = std::max(3, gridcells / std::max(rows, 1));
        eng.arraycolumns = static_cast<int16_t>(std::min(columns - 2 - eng.arraycoloffset, 32767));
    }
    eng.arraygridrows = static_cast<int16_t>(std::min(rows, 32767));
    eng.arraygridcolumns = static_cast<int16_t>(std::min(columns, 32767));
    eng.arrayfitgrid.assign(static_cast<std::size_t>(eng.arraygridrows) * static_cast<std::size_t>(eng.arraygridcolumns), 0);
}

void freegrid() {
    eng.arrayfitgrid.clear();
    eng.arrayfitgrid.shrink_to_fit();
    eng.arraygridrows = eng.arraygridcolumns = 0;
}

void placesingly() { placepart(0); }

// Whole quarter turns regardless of sign. The 0.1 absorbs rounding before the cut to an integer:
// 3.10 radians is 1.97 quarters and counts as 2, while 45 degrees stays 0.
int quarterturns(float angle) { return static_cast<int>((std::fabs(angle) + core.tolerance) / (core.pi / 2) + 0.1f); }

bool stopped() {
    enghooks().pumpevents();
    return model().pauseflag != 0;
}

}  // namespace

// Chooses between one copy and a whole array. The array needs permission, at least two copies left
// and a plan that survives `checkpartinside`; otherwise a single copy is placed. After the marking
// pass, one or two fits also fall back to a single copy, and a pause places nothing more.
void placearray() {
    if (core.cancelflag != 0) {
        placesingly();
        freegrid();
        return;
    }
    if (eng.arrayallowed == 0 || eng.copiesleft < 2) {
        eng.enclosingplacement = eng.enclosingpart = 0;
        placesingly();
        return;
    }
    enghooks().keeppicture() = true;
    checkpartinside();
    if (eng.arraymode == 0 && (eng.arraycolumns < 1 || eng.arrayrows < 1)) eng.arrayinprogress = 0;
    if (eng.arrayinprogress == 0) {
        placesingly();
        return;
    }
    makegrid();
    eng.arraypass = 1;
    arraywalk();
    if (eng.arrayfitcount > 2 && model().pauseflag == 0) {
        // The marking pass counted `copiestoplace` down, so it is set again before the placing
        // pass counts the same copies.
        eng.copiestoplace = eng.arraycopies;
        eng.arraypass = 2;
        arraywalk();
    } else if (model().pauseflag == 0) {
        placesingly();
    }
    freegrid();
}

void arraywalk() {
    // The start position is kept because each trial overwrites these shared values. Row and column
    // steps are measured from it.
    const float ox = eng.xcd, oy = eng.ycd, oangle = eng.anglenest;
    core.statusflag = 0;
    eng.arrayfitcount = 0;
    int rowtotal = eng.arrayrows + eng.arrayrowoffset + (eng.arrayrowoffset > 0 ? 1 : 0);
    if (rowtotal <= 0) {
        eng.arrayrowoffset = 0;
        rowtotal = eng.arrayrows + 1;
    }
    int rowspercolumn = eng.arrayrows;
    const int q = quarterturns(oangle);
    // The first copy stands turned: the two column steps change places, and so do the angles.
    const bool columnswap = q == 1 || q == 3 || eng.arrayturned != 0;
    const bool rowswap = q == 2;
    const bool marking = eng.arraypass != 2;
    const int host = eng.enclosingplacement;
    const int off = eng.arrayrowoffset, coff = eng.arraycoloffset;
    bool halted = false;
    for (int i = 0; i < eng.arraycolumns && !halted; ++i) {
        if (stopped() || eng.copiestoplace == 0) break;
        float x = ox;
        float angle = oangle;
        if (eng.triangulararray != 0) {
            x = i * eng.trianglepitchx + ox;
        } else if (eng.pairedcolumns != 0) {
            // Both passes walk the same grid: the turned start is spent by the placing pass.
            if (i == 0 && !marking) eng.arrayturned = 0;
            const int odd = (i + (columnswap ? 1 : 0)) % 2;
            angle = odd != 0 ? core.pi : 0;
            // The two pair steps alternate, `a` counting the first kind and `b` the second.
            // Columns 0, 1, 2, 3 give (0,0), (1,0), (1,1), (2,1), so unswapped column 3 stands at
            // two of `pairstepx2` plus one of `pairstepx3`.
            const int a = (i + 1) / 2, b = i / 2;
            x = ox + (columnswap ? a * eng.pairstepx3 + b * eng.pairstepx2 : a * eng.pairstepx2 + b * eng.pairstepx3);
        } else {
            x = i * eng.arraypitchx + ox;
        }
        // When the remaining copies would not fill two columns, they are split between this column
        // and the next: 7 copies with 10 rows and no offset give 3 rows each. It is decided on
        // even columns, so both columns of a pair get the same height.
        if (eng.pairedcolumns != 0 && i % 2 == 0 &&
            (i < eng.arraycolumns - 1 || x + eng.arraypitchx <= 0.9f * model().curnest.platelength) &&
            eng.copiestoplace < 2 * rowtotal && eng.arraymode == 0)
            rowspercolumn = std::max(1, std::min(eng.copiestoplace / 2, static_cast<int>(eng.arrayrows)));
        int placedhere = 0;
        // Negative rows lie below the start position, and row 0 is the start row itself.
        for (int j = -off; j < rowspercolumn; ++j) {
            if (stopped()) {
                halted = true;
                break;
            }
            if (eng.copiestoplace == 0) break;
            float px = x, py = oy, pangle = angle;
            if (eng.triangulararray != 0) {
                py = j * eng.trianglepitchy + oy;
                if (eng.offsetrows != 0 && std::abs(j) % 2 == 1) px += eng.trianglepitchx / 2;
                if (eng.offsetrows == 0 && i % 2 == 1) py += eng.trianglepitchy / 2;
            } else if (eng.pairedrows != 0) {
                // `floor` keeps the alternation right below the start: row -1 gives a = -1 and b =
                // 0, one `pairstepy3` down. Integer division would give a = 0 and b = -1, the
                // wrong step.
                int a = static_cast<int>(std::floor(j / 2.0)), b = j - a;
                if (rowswap) std::swap(a, b);
                const int odd = std::abs(j + (rowswap ? 1 : 0)) % 2;
                pangle = (odd != 0 ? core.pi : 0) + (rowswap ? 0 : oangle);
                py = oy + b * eng.pairstepy2 + a * eng.pairstepy3;
            } else {
                py = j * eng.arraypitchy + oy;
            }
            // The lowest row, j = -off, lands in grid row 1, leaving row 0 as the empty border.
            const int r = j + off + 1, c = i + coff + 1;
            bool fits = false;
            eng.xcd = px, eng.ycd = py, eng.anglenest = pangle;
            setpartangle();
            setpartextents();
            if (marking) {
                if (eng.diagnosticstate == 3) drawtrialpart(12);
                if (eng.diagnosticstate == 5) enghooks().refreshnestview();
                // Cleared first, so a position refused by `legalposition` counts as not fitting
                // without running `checkonce`.
                eng.ifit = 0;
                if (legalposition()) checkonce();
                if (eng.ifit != 0) {
                    const int16_t inbox = checkplacedextents();
                    // Copies must stay on the same side as the start: outside every enclosing
                    // placement when `host` is 0, otherwise within that same one.
                    if ((host == 0 && inbox != 0) || (host != 0 && inbox != host)) eng.ifit = 0;
                }
                if (eng.ifit != 0 && model().irregular != 0) checkinplate();
                fits = eng.ifit != 0;
                if (fits && r < eng.arraygridrows && c < eng.arraygridcolumns) cell(r, c) = 1;
            } else {
                // The placing pass relies on the marks and does not test again. A status of 1
                // after `placepart` ends the whole walk before the copy is counted.
                fits = flagged(r, c);
                if (fits) {
                    placepart(1);
                    if (core.statusflag == 1) {
                        eng.diagnosticstate = 0;
                        halted = true;
                        break;
                    }
                }
            }
            if (fits) {
                ++eng.arrayfitcount;
                --eng.copiestoplace;
                ++placedhere;
                continue;
            }
            // A misfit is passed over when collisions are ignored. Otherwise it ends the column at
            // once with fewer than 5 copies left, or, from the third column and row on, when the
            // left or lower neighbour does not fit either.
            if (eng.ignorecollisions != 0) continue;
            if (eng.copiesleft < 5) break;
            // The left and the lower neighbour, both written before this position.
            if (i >= 2 && j + off >= 2 && (!flagged(r, c - 1) || !flagged(r - 1, c))) break;
        }
        if (halted || eng.copiestoplace == 0 || (i == 0 && placedhere == 0)) break;
    }
    // Put back for whatever follows: the placing pass and the single placement both begin from
    // this position.
    eng.xcd = ox, eng.ycd = oy, eng.anglenest = oangle;
    setpartangle();
    setpartextents();
    eng.diagnosticstate = 0;
}

}  // namespace cnc
