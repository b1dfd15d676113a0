// The collision check of every plate before output: each placement is tested again against the
// other nested parts and the plate, however it got there; errors are counted and reported,
// never repaired. Also the part store's consistency check of the part dialog.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "nesting/engine/enginesettings.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "nesting/plates/nestedit.h"
#include "nesting/files/nestfiles.h"
#include "nesting/nesting.h"
#include "nesting/plates/nestlists.h"
#include "nesting/engine/nestmove.h"
#include "nesting/engine/nestfit.h"
#include "nesting/engine/nestrun.h"
#include "nesting/plates/nestundo.h"
#include "nesting/view/nestview.h"
#include "nesting/engine/placementgrid.h"
#include "nesting/plates/trimline.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "nesting/engine/trial.h"
#include "nesting/files/filesstate.h"
#include "nesting/engine/nestindex.h"

namespace cnc {

namespace {

// Goes through the plates one at a time and sorts the faults of each into parts that cross others
// and parts that lie off the plate. checkcollisions drives the loop and leaves the total in
// filesroom.outputerror, and checkallplatescommand carries that total past its own redrawing. The
// tests work on shared state (current plate, current placement, trial, part spacing), so a plate
// is selected and the grid cleared before its placements are loaded, and each placement gets its
// angle and extents before it is tested. checkpartstore stands apart: it only reads the part
// drawing and part table and reports mismatches.
void statusline(const std::string& text) {
    core.qntext = text;
    qn(4);
}

void okbox(const std::string& text) { ui().messagebox(text, MB_OK); }
void warningbox(const std::string& text) { ui().messagebox(text, MB_ICONEXCLAMATION); }

using nestindex::at;

// The part's extents leave the nesting area: below 0 or beyond its length or width.
bool outsidearea(const std::array<float, 4>& b) {
    // A nesting length or width of zero or less falls back to the plate's own size. The
    // comparisons are strict, so a part that ends exactly on the border, or up to the tolerance
    // beyond it, still counts as inside.
    const float l = nest.nestinglength > 0 ? nest.nestinglength : nest.curnest.platelength;
    const float w = nest.nestingwidth > 0 ? nest.nestingwidth : nest.curnest.platewidth;
    const float e = core.widetolerance;
    return b[0] < -e || b[1] < -e || b[2] > l + e || b[3] > w + e;
}

}  // namespace

// A placement adds to at most one of the two counts, so their sum is the number of faulty
// placements.
void checkplatecollisions(int16_t& intersecting, int16_t& offplate) {
    intersecting = offplate = 0;
    nestplacementarrays& a = core.nestarrays;
    const int16_t count = a.nplaced;
    for (int16_t k = 1; k <= count && k <= a.partno.capacity(); ++k) {
        nest.curnest.curpart = k;
        highlightpart();
        getnestedpart();
        workon(a.partno[k]);
        setpartangle();
        setpartextents();
        // -1 means the crossing test was not run because the extents leave the area. Such a part
        // counts as off the plate, even where it also overlaps a neighbour.
        int16_t crossings = -1;
        if (!outsidearea(eng.trialextents)) crossings = checkintersas({.collisionmode = 1, .skipown = 0}).collisions;
        if (crossings == 0) {
            // No crossing: the part must still lie on the plate, not over another's outline.
            if (!legalpositionas({.skipown = 1}) && eng.enclosed == 0) ++offplate;
        } else if (crossings > 0) {
            // Counted once per placement: seven crossings of one part still add 1.
            ++intersecting;
        } else {
            ++offplate;
        }
        // 100.0 makes the division floating point: placement 3 of 8 shows 37.5.
        statusline(msg(92, 117, "Plate #") + strsingle(static_cast<float>(nest.curplate)) + msg(92, 118, " Collision check is ") +
                   fixedtext(100.0 * k / count, 1) + msg(92, 119, "% Complete"));
        highlightpart();
    }
    enddiagnostics(5);
}

void checkcollisions() {
    statusline(msg(92, 111, "Checking all plates for nesting errors"));
    const float keptsep = nest.partspacing;
    const int16_t keptplate = nest.curplate;
    // Testing at 80% of the spacing leaves a margin for parts set slightly too close: a spacing of
    // 10 is tested as 8. Each way out has to put keptsep back, the early return included.
    nest.partspacing = keptsep * 0.8f;
    core.cancelflag = 0;
    core.statusflag = 0;
    // Cleared ahead of the early return, so that no count from a previous run is left standing.
    filesroom.outputerror = 0;
    int total = 0;
    const int16_t plates = nest.nplates;
    if (plates == 1 && core.nestarrays.nplaced == 1) {
        nest.partspacing = keptsep;
        return;
    }
    for (int16_t p = 1; p <= plates; ++p) {
        nest.curplate = p;
        selectplate();
        if (core.statusflag != 0) break;
        // The placement grid may still hold another plate of the same count and size.
        gridclear();
        int16_t crossing = 0, off = 0;
        checkplatecollisions(crossing, off);
        if (crossing != 0 || off != 0) {
            std::string text = msg(92, 112, "Collision errors in plate #") + strsingle(static_cast<float>(p));
            if (plates > 1) text += msg(27, 106, " of ") + strsingle(static_cast<float>(plates));
            okbox(text);
            if (crossing != 0) warningbox(strsingle(static_cast<float>(crossing)) + msg(92, 113, " Parts intersect"));
            if (off != 0) warningbox(strsingle(static_cast<float>(off)) + msg(92, 114, " Parts off plate "));
            total += crossing + off;
        }
    }
    if (total != 0)
        okbox(strsingle(static_cast<float>(total)) + msg(92, 116, " errors found in ") + strsingle(static_cast<float>(plates)) +
              msg(79, 22, " Plates"));
    else
        okbox(strsingle(static_cast<float>(plates)) + msg(92, 115, " nests passed collision check"));
    nest.partspacing = keptsep;
    core.statusflag = 0;
    nest.curplate = keptplate;
    if (keptplate >= 1 && keptplate <= plates) selectplate();
    nest.curnest.curpart = 0;
    // Held to the int16_t limit: a total of 40000 is stored as 32767 and cannot turn negative.
    filesroom.outputerror = static_cast<int16_t>(std::min(total, 32767));
}

void checkallplatescommand() {
    const int16_t keptpart = eng.curpart;
    // The part is selected again at the end, so without a valid one the command does nothing.
    if (keptpart < 1 || keptpart > eng.partcount) return;
    highlightpart();
    labelnestedparts();
    // The working plate has to be stored before the check selects others, or its latest changes
    // would not be in the plate that is tested.
    storeplate();
    checkcollisions();
    const int16_t errors = filesroom.outputerror;
    // The command ends on the last plate, not on the one it was started from.
    nest.curplate = nest.nplates;
    if (nest.nplates >= 1) {
        selectplate();
        gridclear();
        refreshnestextras();
        labelnestedparts();
        highlightpart();
    }
    filesroom.outputerror = errors;
    selectpart(keptpart);
}

void checkpartstore() {
    const drawingrecord& d = core.DWG2;
    const parttablerecord& t = nest.parttable;
    const int parts = std::min<int>(eng.partcount, static_cast<int>(t.firstpath.size()) - 1);
    const int paths = std::min<int>(d.pathcount, d.paths.capacity());
    // Path numbers start at 1, hence the extra slot; slot 0 stays unused.
    std::vector<int> entries(at(std::max(paths, 0)) + 1, 0);
    for (int i = 1; i <= d.NLS && i <= d.entities.capacity(); ++i) {
        const int path = std::abs(d.entities[i].path);
        if (path >= 1 && path <= paths) ++entries[at(path)];
    }
    for (int path = 1; path <= paths; ++path) {
        int holder = 0;
        for (int p = 1; p <= parts && holder == 0; ++p) {
            const int first = t.firstpath[at(p)];
            // A part holds firstpath up to, but not including, firstpath + npaths: first 4 with 3
            // paths covers 4, 5 and 6.
            if (first >= 1 && path >= first && path < first + t.npaths[at(p)]) holder = p;
        }
        if (holder == 0) {
            okbox("***DEBUG*** LAYER #" + strsingle(static_cast<float>(path)) + " DOES NOT MATCH PART STORAGE IN DWG2");
            continue;
        }
        // The limit is the part's entity count, and one entry more is tolerated: entities 11 to 20
        // give 10, so a path is reported from 12 entries on.
        const int limit = t.dwglast[at(holder)] - t.dwgfirst[at(holder)] + 1;
        if (entries[at(path)] > limit + 1)
            okbox("**DEBUG** ERROR IN LAYER" + strsingle(static_cast<float>(path)) + " FOR PART #" + strsingle(static_cast<float>(holder)) +
                  " NLENTRY=" + strsingle(static_cast<float>(entries[at(path)])) + "LIMIT " + strsingle(static_cast<float>(limit)));
    }
}

}  // namespace cnc
