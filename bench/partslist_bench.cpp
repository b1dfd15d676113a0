// Filling the parts list grid: setalldata over a 5000-part list beside a bare loop that formats
// and stores the same 45,000 cell texts. The grid should take within 3 times the bare loop
// (`ratio` beside `target`). A run fails when a cell differs from the bare loop's.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "nesting/loop/nestcommands.h"
#include "nesting/costing/partslist.h"
#include "nesting/program/nestinstance.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "nesting/view/viewstate.h"

namespace {

using namespace cnc;
using clock_type = std::chrono::steady_clock;
// The fill, the bare loop and the checks all take this length, and parts are numbered from 1, so
// 5000 is itself a valid index.
constexpr int partsinlist = 5000;

// Gives the fields that bareloop reads values that change from row to row, so a cell taken from
// the wrong row is likely to show as a difference. Part 8, for example, gets 2 required, priority
// 8, rotation option 2, 2 nested, 0 previous and a size of 28 by 18.
void filllist() {
    nestinstance::freshstore();
    nest.partlimit = partsinlist;
    nest.parttable.size(partsinlist);
    parttablerecord& t = nest.parttable;
    for (int p = 1; p <= partsinlist; ++p) {
        const std::size_t r = static_cast<std::size_t>(p);
        t.partfile[r] = "C:\\JOBS\\PART" + inttext(p) + ".DXF";
        t.nreq[r] = static_cast<int16_t>(1 + p % 7);
        t.priority[r] = static_cast<int16_t>(p % 10);
        // The remainder keeps the option within 0 to 5, the six entries of the names table that
        // bareloop indexes without a check.
        t.rotoption[r] = static_cast<int16_t>(p % 6);
        t.nnested[r] = static_cast<int16_t>(p % 3);
        t.nprev[r] = static_cast<int16_t>(p % 4);
        t.pxmin[r] = 0, t.pymin[r] = 0;
        t.pxmax[r] = 20.0f + static_cast<float>(p % 900), t.pymax[r] = 10.0f + static_cast<float>(p % 700);
    }
    eng.partcount = partsinlist;
    viewroom.fulldata.spread.width = 13000;
}

// The same texts, formatted and stored with nothing else around them.
std::vector<std::vector<std::string>> bareloop() {
    // Indexed by rotoption. The comparison is on exact text, so order and spelling here must match
    // what setalldata writes.
    static const char* const names[] = {"None", "Grain 0,180", "0,90", "0,90,180,270", "All", "0,180 + ALL"};
    const parttablerecord& t = nest.parttable;
    // Row 0 stays blank so that row r is part r, as in the grid. This allocation falls inside the
    // bare loop's timed span.
    std::vector<std::vector<std::string>> cells(static_cast<std::size_t>(partsinlist) + 1, std::vector<std::string>(9));
    for (int p = 1; p <= partsinlist; ++p) {
        const std::size_t r = static_cast<std::size_t>(p);
        std::vector<std::string>& line = cells[r];
        const std::string& file = t.partfile[r];
        line[0] = inttext(p);
        // When there is no backslash, npos + 1 wraps to 0 and the whole name is kept.
        line[1] = file.substr(file.find_last_of('\\') + 1);
        line[2] = inttext(t.nreq[r]);
        line[3] = inttext(t.priority[r]);
        line[4] = names[t.rotoption[r]];
        line[5] = inttext(t.nnested[r]);
        line[6] = partsizetext(t.pxmax[r] - t.pxmin[r]);
        line[7] = partsizetext(t.pymax[r] - t.pymin[r]);
        line[8] = inttext(t.nprev[r]);
    }
    return cells;
}

void BM_SetAllData5000BesideABareLoop(benchmark::State& state) {
    double grid = 0, bare = 0;
    for (auto _ : state) {
        filllist();
        std::vector<std::vector<std::string>> expected;
        // The shortest of three runs is kept, which lessens the effect of other load on the
        // machine; the grid is timed the same way.
        for (int i = 0; i < 3; ++i) {
            const auto start = clock_type::now();
            expected = bareloop();
            const double s = std::chrono::duration<double>(clock_type::now() - start).count();
            if (i == 0 || s < bare) bare = s;
        }
        for (int i = 0; i < 3; ++i) {
            // The cells are emptied and both row counters put back to 1 before the clock starts,
            // so each of the three fills begins from the same values.
            viewroom.fulldata.GRID1.cells.clear();
            eng.n1 = 1;
            nest.partlistrow = 1;
            const auto start = clock_type::now();
            setalldata();
            const double s = std::chrono::duration<double>(clock_type::now() - start).count();
            if (i == 0 || s < grid) grid = s;
        }
        const GridControl& g = viewroom.fulldata.GRID1;
        // One row more than the parts, because row 0 comes before them. Checking this first also
        // keeps the loop below from indexing rows that are missing.
        if (g.rows() != partsinlist + 1) {
            state.SkipWithError("the grid lost rows");
            return;
        }
        // Only the cells left by the last of the three fills are compared.
        for (int r = 1; r <= partsinlist; ++r)
            for (int c = 0; c < 9; ++c)
                if (g.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].text != expected[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]) {
                    state.SkipWithError("a cell differs from the bare loop's");
                    return;
                }
    }
    state.counters["grid_s"] = grid;
    state.counters["bare_s"] = bare;
    state.counters["ratio"] = bare > 0 ? grid / bare : 0;
    state.counters["target"] = 3;
}

}  // namespace

BENCHMARK(BM_SetAllData5000BesideABareLoop)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
