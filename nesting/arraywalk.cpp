// The grid walk of an array plan: a marking pass tests every grid position once and records
// the ones that fit; when more than two fit, a placing pass enters a copy at each of them.
#include <algorithm>
#include <cmath>

#include "nesting/enginehooks.h"
#include "nesting/nestarray.h"
#include "nesting/nestfit.h"
#include "nesting/nesting.h"
#include "nesting/nestlists.h"
#include "nesting/nestrun.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {

namespace {

// A plan of absurd size (a tiny pitch over a wide room) keeps a grid the memory can hold.
constexpr int32_t gridcells = 1 << 22;

// Row-major lookup with no range check of its own: r and c must lie inside the grid makegrid laid
// out, so flagged and the marking pass test the bounds before they come here.
int16_t& cell(int r, int c) {
    return nest.arrayfitgrid[static_cast<std::size_t>(r) * static_cast<std::size_t>(nest.arraygridcolumns) + static_cast<std::size_t>(c)];
}
bool flagged(int r, int c) {
    // A position off the grid reads as not fitting, so callers can ask about neighbours without
    // checking the edges themselves.
    if (r < 0 || c < 0 || r >= nest.arraygridrows || c >= nest.arraygridcolumns) return false;
    return cell(r, c) != 0;
}

// Sizes the grid for arraywalk, which stores row j at j + offset + 1 and column i at i + offset +
// 1. The two extra rows and columns leave an unmarked border on both sides. With 4 rows and a row
// offset of 1, j runs from -1 to 3, r from 1 to 5, and the grid has 7 rows, 0 to 6.
void makegrid() {
    if (nest.arrayrowoffset < 0) nest.arrayrowoffset = 0;
    const int rows = nest.arrayrows + nest.arrayrowoffset + 2;
    int columns = nest.arraycolumns + nest.arraycoloffset + 2;
    // An oversized plan loses columns, not rows, and arraycolumns is cut with them so the walk
    // stays on the grid. With 2000 rows and no column offset, 4194304 / 2000 leaves 2097 columns,
    // of which 2095 are walked.
    if (static_cast<int64_t>(rows) * columns > gridcells) {
        columns = std::max(3, gridcells / std::max(rows, 1));
        nest.arraycolumns = static_cast<int16_t>(std::min(columns - 2 - nest.arraycoloffset, 32767));
    }
    nest.arraygridrows = static_cast<int16_t>(std::min(rows, 32767));
    nest.arraygridcolumns = static_cast<int16_t>(std::min(columns, 32767));
    nest.arrayfitgrid.assign(static_cast<std::size_t>(nest.arraygridrows) * static_cast<std::size_t>(nest.arraygridcolumns), 0);
}

void freegrid() {
    nest.arrayfitgrid.clear();
    nest.arrayfitgrid.shrink_to_fit();
    nest.arraygridrows = nest.arraygridcolumns = 0;
}

void placesingly() { placepart(0); }

// Counts whole quarter turns without regard to sign. The added 0.1 lets an angle slightly short of
// a turn still count: half a turn gives 2.1, cut to 2.
int quarterturns(float angle) { return static_cast<int>((std::fabs(angle) + core.tolerance) / (core.pi / 2) + 0.1f); }

// Events are pumped first so that a pause requested during a long walk is seen here.
bool stopped() {
    enghooks().pumpevents();
    return nest.pauseflag != 0;
}

}  // namespace

// Chooses between an array and a single placement. The array needs permission, at least two copies
// left and an array in progress; otherwise the part is placed once.
void placearray() {
    if (core.cancelflag != 0) {
        placesingly();
        freegrid();
        return;
    }
    if (nest.arrayallowed == 0 || nest.copiesleft < 2) {
        nest.enclosingplacement = nest.enclosingpart = 0;
        placesingly();
        return;
    }
    enghooks().keeppicture() = true;
    checkpartinside();
    if (nest.arraymode == 0 && (nest.arraycolumns < 1 || nest.arrayrows < 1)) nest.arrayinprogress = 0;
    if (nest.arrayinprogress == 0) {
        placesingly();
        return;
    }
    makegrid();
    nest.arraypass = 1;
    arraywalk();
    // With two fits or fewer the part is placed singly. The marking pass has counted copiestoplace
    // down, so it is set again from arraycopies before the placing pass. A pause during marking
    // places nothing.
    if (nest.arrayfitcount > 2 && nest.pauseflag == 0) {
        nest.copiestoplace = nest.arraycopies;
        nest.arraypass = 2;
        arraywalk();
    } else if (nest.pauseflag == 0) {
        placesingly();
    }
    freegrid();
}

void arraywalk() {
    // The walk moves the shared nest position and angle to each trial copy; the starting values
    // are kept here and put back at the end.
    const float ox = nest.xcd, oy = nest.ycd, oangle = nest.anglenest;
    core.statusflag = 0;
    nest.arrayfitcount = 0;
    int rowtotal = nest.arrayrows + nest.arrayrowoffset + (nest.arrayrowoffset > 0 ? 1 : 0);
    if (rowtotal <= 0) {
        nest.arrayrowoffset = 0;
        rowtotal = nest.arrayrows + 1;
    }
    int rowspercolumn = nest.arrayrows;
    const int q = quarterturns(oangle);
    // The first copy stands turned: the two column steps change places, and so do the angles.
    const bool columnswap = q == 1 || q == 3 || nest.arrayturned != 0;
    const bool rowswap = q == 2;
    const bool marking = nest.arraypass != 2;
    const int host = nest.enclosingplacement;
    const int off = nest.arrayrowoffset, coff = nest.arraycoloffset;
    bool halted = false;
    for (int i = 0; i < nest.arraycolumns && !halted; ++i) {
        if (stopped() || nest.copiestoplace == 0) break;
        float x = ox;
        float angle = oangle;
        if (nest.triangulararray != 0) {
            x = i * nest.trianglepitchx + ox;
        } else if (nest.pairedcolumns != 0) {
            // Both passes walk the same grid: the turned start is spent by the placing pass.
            if (i == 0 && !marking) nest.arrayturned = 0;
            const int odd = (i + (columnswap ? 1 : 0)) % 2;
            angle = odd != 0 ? core.pi : 0;
            // The two pair steps alternate from column to column. Column 3 has a = 2 and b = 1, so
            // unswapped it stands at ox + 2 * pairstepx2 + pairstepx3.
            const int a = (i + 1) / 2, b = i / 2;
            x = ox + (columnswap ? a * nest.pairstepx3 + b * nest.pairstepx2 : a * nest.pairstepx2 + b * nest.pairstepx3);
        } else {
            x = i * nest.arraypitchx + ox;
        }
        // At the start of a column pair, when the copies left cannot fill two columns, the column
        // height drops to half of them so that both columns share the rest. With 10 copies, 8 rows
        // and no offset, 10 is below 16 and the height becomes 5. The odd column that follows
        // keeps this height.
        if (nest.pairedcolumns != 0 && i % 2 == 0 &&
            (i < nest.arraycolumns - 1 || x + nest.arraypitchx <= 0.9f * nest.curnest.platelength) &&
            nest.copiestoplace < 2 * rowtotal && nest.arraymode == 0)
            rowspercolumn = std::max(1, std::min(nest.copiestoplace / 2, static_cast<int>(nest.arrayrows)));
        int placedhere = 0;
        for (int j = -off; j < rowspercolumn; ++j) {
            if (stopped()) {
                halted = true;
                break;
            }
            if (nest.copiestoplace == 0) break;
            float px = x, py = oy, pangle = angle;
            if (nest.triangulararray != 0) {
                py = j * nest.trianglepitchy + oy;
                // The absolute value matters because j starts below zero when there is a row
                // offset, and -1 % 2 is -1 in C++.
                if (nest.offsetrows != 0 && std::abs(j) % 2 == 1) px += nest.trianglepitchx / 2;
                if (nest.offsetrows == 0 && i % 2 == 1) py += nest.trianglepitchy / 2;
            } else if (nest.pairedrows != 0) {
                // Floor keeps the alternation regular below the origin: j = -1 gives a = -1 and b
                // = 0, one pairstepy3 down, where integer division would give a = 0. For j = 3, a
                // is 1 and b is 2.
                int a = static_cast<int>(std::floor(j / 2.0)), b = j - a;
                if (rowswap) std::swap(a, b);
                const int odd = std::abs(j + (rowswap ? 1 : 0)) % 2;
                pangle = (odd != 0 ? core.pi : 0) + (rowswap ? 0 : oangle);
                py = oy + b * nest.pairstepy2 + a * nest.pairstepy3;
            } else {
                py = j * nest.arraypitchy + oy;
            }
            const int r = j + off + 1, c = i + coff + 1;
            bool fits = false;
            nest.xcd = px, nest.ycd = py, nest.anglenest = pangle;
            setpartangle();
            setpartextents();
            if (marking) {
                if (nest.diagnosticstate == 3) drawtrialpart(12);
                if (nest.diagnosticstate == 5) refreshnestview();
                // Cleared for each position, so a fit found at the previous one cannot carry over.
                nest.ifit = 0;
                legalposition();
                if (core.answerflag == 0) checkonce();
                if (nest.ifit != 0) {
                    const int16_t inbox = checkplacedextents();
                    // Without a host, a copy that falls in any placement's extents is refused.
                    // With a host it must report that same host: for host 7, a result of 7 passes
                    // and 0 does not.
                    if ((host == 0 && inbox != 0) || (host != 0 && inbox != host)) nest.ifit = 0;
                }
                if (nest.ifit != 0 && nest.irregular != 0) checkinplate();
                fits = nest.ifit != 0;
                if (fits && r < nest.arraygridrows && c < nest.arraygridcolumns) cell(r, c) = 1;
            } else {
                // The placing pass does not test the position again; it relies on the marks, so
                // both passes must compute the same r and c for a position.
                fits = flagged(r, c);
                if (fits) {
                    placepart(1);
                    if (core.statusflag == 1) {
                        nest.diagnosticstate = 0;
                        halted = true;
                        break;
                    }
                }
            }
            if (fits) {
                ++nest.arrayfitcount;
                --nest.copiestoplace;
                ++placedhere;
                continue;
            }
            // A miss does not always end the column. With ignorecollisions set the walk goes on to
            // the next row; otherwise the column ends when fewer than 5 copies are left, or, from
            // the third column and third row on, when the left or lower neighbour is unmarked too.
            if (nest.ignorecollisions != 0) continue;
            if (nest.copiesleft < 5) break;
            // The left and the lower neighbour, both written before this position.
            if (i >= 2 && j + off >= 2 && (!flagged(r, c - 1) || !flagged(r - 1, c))) break;
        }
        // A first column without a single fit ends the walk, since later columns are not tried
        // without it.
        if (halted || nest.copiestoplace == 0 || (i == 0 && placedhere == 0)) break;
    }
    nest.xcd = ox, nest.ycd = oy, nest.anglenest = oangle;
    setpartangle();
    setpartextents();
    nest.diagnosticstate = 0;
}

}  // namespace cnc
