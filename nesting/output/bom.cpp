// The bill of materials of a plate: the distinct parts in the order they are first cut, each
// with its file name and the pieces the plate yields, printed in the template's parts index or
// as a table.
#include "nesting/output/nestoutput.h"
#include "nesting/nesting.h"
#include "nesting/output/plateparts.h"
#include "nesting/plates/platestore.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "graphics/indexpage.h"
#include "graphics/printdriver.h"
#include "nesting/view/nestview.h"
#include "ui/msgtable.h"
#include "ui/printlayout.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"

namespace cnc {

namespace {

// Cuts after the last slash, backslash or colon, so "C:part.cam" gives "part.cam"; a path that
// ends in a separator gives an empty name.
std::string filepart(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\:");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The factor from placements to pieces; a torch count below 1 counts as one torch, so quantities
// do not drop to zero.
int torches() { return nest.curnest.ntorches < 1 ? 1 : nest.curnest.ntorches; }

// The file name column may be shorter than the part table, so the index is checked against both; a
// part without an entry gets an empty name.
std::string partfile(int16_t part) {
    return nest.parttable.valid(part) && static_cast<std::size_t>(part) < nest.parttable.partfile.size()
               ? nest.parttable.partfile[static_cast<std::size_t>(part)]
               : std::string();
}
// A part outside the column reads as 0.
float partvalue(const std::vector<float>& column, int16_t part) {
    return part >= 0 && static_cast<std::size_t>(part) < column.size() ? column[static_cast<std::size_t>(part)] : 0.0f;
}

// "#" digits: no leading zero, no trailing zeros, the point always written.
std::string hashformat(double v, int decimals) {
    // With three decimals 0.25 goes from "0.250" to "0.25" to ".25", and -0.5 ends as "-.5". Zero
    // is reduced to the point alone. Zeros are stripped only when a point is present, so 100 with
    // no decimals becomes "100." and keeps its digits.
    std::string s = fixedtext(v, decimals);
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
    }
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
    if (s.find('.') == std::string::npos) s += '.';
    return s;
}

// Counts one more placement of the part, or appends it with count 1. Appending puts the entry at
// index platepartcount + 1 only because listplateparts() has filled slot 0 beforehand.
void addrow(int16_t part) {
    for (int16_t t = 1; t <= nest.platepartcount; ++t)
        if (nest.platepartlist[static_cast<std::size_t>(t)].part == part) {
            ++nest.platepartlist[static_cast<std::size_t>(t)].count;
            return;
        }
    nest.platepartlist.push_back({part, 1});
    ++nest.platepartcount;
}

}  // namespace

// Rebuilds the part list from scratch, numbers the placements by it and copies it into the current
// nest. Order matters: a part gets its item number at its first appearance, so cutting order A, B,
// A gives A item 1 with count 2 and B item 2 with count 1.
void listplateparts() {
    // Slot 0 is a filler, so that item numbers starting at 1 serve directly as indexes.
    nest.platepartlist.assign(1, platepartrow{});
    nest.platepartcount = 0;
    nestplacementarrays& a = core.nestarrays;
    if (a.nplaced < 1) {
        // A drawing's own label list (no placement arrays) is listed in its order.
        for (int i = 1; i <= pth.placedcount && i < static_cast<int>(nest.placements.size()); ++i)
            addrow(nest.placements[static_cast<std::size_t>(i)].part);
    } else {
        for (int s = 1; s <= a.nplaced && s <= a.cutorder.capacity(); ++s) {
            int16_t p = a.cutorder[s];
            // A cutting order entry that names no placement falls back to the placement with the
            // position's own number.
            if (p < 1 || p > a.nplaced) p = static_cast<int16_t>(s);
            addrow(a.partno[p]);
            // The item number: the list entry of its part.
            for (int16_t t = 1; t <= nest.platepartcount; ++t)
                if (nest.platepartlist[static_cast<std::size_t>(t)].part == a.partno[p]) a.bomno[p] = t;
        }
    }
    nestrecord& r = nest.curnest;
    // The copies in the nest record also count from 1, hence the extra element whose slot 0 stays
    // 0.
    r.nbom = nest.platepartcount;
    r.bompart.assign(static_cast<std::size_t>(r.nbom) + 1, 0);
    r.bomcount.assign(static_cast<std::size_t>(r.nbom) + 1, 0);
    for (int16_t t = 1; t <= r.nbom; ++t) {
        r.bompart[static_cast<std::size_t>(t)] = nest.platepartlist[static_cast<std::size_t>(t)].part;
        r.bomcount[static_cast<std::size_t>(t)] = nest.platepartlist[static_cast<std::size_t>(t)].count;
    }
}

void printpartstable() {
    TabPrinter& printer = chosenprinter();
    printer.print("");
    PrintSurface* surface = printer.surface();
    if (!surface) return;
    // The usable width between the margins. The seven fractions add up to 1, and rounding each
    // down keeps the columns within it: 803 gives 80, 160, four of 100 and 160, together 800.
    const double w = surface->pagewidth() - surface->marginleft - surface->marginright;
    TableLayout table;
    for (double f : {0.1, 0.2, 0.125, 0.125, 0.125, 0.125, 0.2}) table.widths.push_back(std::floor(w * f));
    // The header text names the seven columns, split at its bars.
    const std::string header = msg(92, 110, "#|Part Name|Number|Area|Length|Width|Drawing| ");
    // Stops after seven pieces, so what follows the seventh bar is dropped; a text with fewer bars
    // is padded with empty headings by the resize below.
    std::size_t from = 0;
    while (table.heading.size() < 7) {
        const std::size_t bar = header.find('|', from);
        table.heading.push_back(header.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        if (bar == std::string::npos) break;
        from = bar + 1;
    }
    table.heading.resize(7);
    for (int16_t t = 1; t <= nest.platepartcount; ++t) {
        const platepartrow& row = nest.platepartlist[static_cast<std::size_t>(t)];
        const int16_t n = row.part;
        // Pieces are torches times placements: 3 torches and 4 placements print 12. The area is
        // divided by a million first, so 250000 prints as ".25". The last cell stays empty.
        table.rows.push_back({inttext(t), filepart(partfile(n)), inttext(static_cast<long long>(torches()) * row.count),
                              hashformat(partvalue(nest.parttable.netarea, n) / 1000000.0, 3),
                              hashformat(partvalue(nest.parttable.extlength, n), 2),
                              hashformat(partvalue(nest.parttable.extwidth, n), 2), std::string()});
    }
    layouttable(*surface, table);
}

// Without an index area the list is printed as a table; otherwise as numbered entries in the
// index, which also needs a print run and placements in the arrays.
void billofmaterials() {
    initprintfont();
    const bool inprint = gfx.printrun != 0;
    if (!gfx.indexareaset) {
        printpartstable();
        return;
    }
    if (!inprint || core.nestarrays.nplaced < 1) return;
    if (nest.platepartcount < 1) {
        // The cutting order has to be set up first, since listplateparts() walks it to number the
        // parts.
        indexsequence();
        listplateparts();
        if (nest.platepartcount < 1) return;
    }
    gfx.indexfullpage = 0;
    startindexpage();
    core.strreg = msg(92, 89, "Parts Index");
    printindexentry();
    // Cleared after the title, because the overflow step in the loop is taken only while this is
    // 0; that step sets it to 1.
    gfx.indexpagestarted = 0;
    for (int16_t t = 1; t <= nest.platepartcount; ++t) {
        const platepartrow& row = nest.platepartlist[static_cast<std::size_t>(t)];
        const int c = torches() * row.count;
        core.strreg = inttext(t) + " " + filepart(partfile(row.part));
        // The quantity is added only above one: 2 torches and 3 placements put 6 after the " x"
        // text, while a single piece shows its name alone.
        if (c > 1) core.strreg += msg(7, 15, " x") + strsingle(static_cast<float>(c));
        printindexentry();
        // A full box or page goes on in whole-page columns on the next page.
        if (gfx.indexfullpage && gfx.indexpagestarted == 0 && t < nest.platepartcount) {
            // Not reached for the last part, so a box filled exactly by it does not start an empty
            // page.
            core.qntext = msg(92, 90, "Bill of Materials area overflow. Start new page");
            qn(5);
            printsurface().newpage();
            gfx.indexpagestarted = 1;
            printpartsheading();
        }
    }
}

}  // namespace cnc
