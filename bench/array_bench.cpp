// An automatic array during the nesting run: copies of a 20 x 10 part, its array distances
// measured when it is loaded, nested on an empty plate; 2000 copies beside 1000 in the same
// run. The larger should take within 2.5 times the smaller (`ratio` beside `target`). A run
// fails on a copy left or on two placements whose boxes come closer than the separation.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/numbers.h"
#include "nesting/plates/nestlists.h"
#include "nesting/engine/nestrun.h"
#include "nesting/parts/partstore.h"
#include "nesting/program/nestinstance.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace {

using namespace cnc;
using clock_type = std::chrono::steady_clock;

std::string partfile() {
    const std::string path = (std::filesystem::temp_directory_path() / "arraybench.dxf").string();
    std::string t = "0\nSECTION\n2\nENTITIES\n";
    const float x[] = {0, 20, 20, 0}, y[] = {0, 0, 10, 10};
    for (int i = 0; i < 4; ++i)
        t += "0\nLINE\n8\nCUT\n10\n" + strsingle(x[i]) + "\n20\n" + strsingle(y[i]) + "\n11\n" + strsingle(x[(i + 1) % 4]) +
             "\n21\n" + strsingle(y[(i + 1) % 4]) + "\n";
    t += "0\nENDSEC\n0\nEOF\n";
    std::ofstream(path, std::ios::binary) << t;
    return path;
}

// Copies placed closer than the separation, box against box (the array is a plain grid).
bool tooclose(float gap) {
    const nestplacementarrays& a = core.nestarrays;
    for (int i = 1; i <= a.nplaced; ++i)
        for (int j = 1; j < i; ++j)
            if (a.xmin[i] < a.xmax[j] + gap - 0.01f && a.xmin[j] < a.xmax[i] + gap - 0.01f &&
                a.ymin[i] < a.ymax[j] + gap - 0.01f && a.ymin[j] < a.ymax[i] + gap - 0.01f)
                return true;
    return false;
}

// Seconds of the nesting run of n copies; negative when a copy is left or placements meet.
double arrayrun(int n) {
    nestinstance::freshstore();
    nest.partspacing = eng.plateseparation = 5;
    eng.setarraydist = 1;
    checkpartlimit();
    nest.partfilereg = partfile();
    addnestpart();
    if (core.statusflag != 0) return -1;
    parttablerecord& t = nest.parttable;
    t.nreq[1] = static_cast<int16_t>(n);
    t.priority[1] = 5;
    t.rotoption[1] = 1;
    t.flipok[1] = 0;
    sizerunlists();
    nest.curnest.platelength = 2000, nest.curnest.platewidth = 1000;
    nest.curnest.platename.clear();
    nest.irregular = 0;
    const auto start = clock_type::now();
    nestrun(0);
    const double s = std::chrono::duration<double>(clock_type::now() - start).count();
    if (nestinstance::copiesleft() != 0 || core.nestarrays.nplaced != n || tooclose(nest.partspacing)) return -1;
    return s;
}

// The best of three runs: the first run of the process also pays for the store's first allocations.
double bestof3(int n) {
    double best = -1;
    for (int i = 0; i < 3; ++i) {
        const double s = arrayrun(n);
        if (s <= 0) return -1;
        if (best < 0 || s < best) best = s;
    }
    return best;
}

void BM_AutomaticArray1000And2000(benchmark::State& state) {
    double small = 0, large = 0, largest = 0;
    for (auto _ : state) {
        small = bestof3(1000);
        large = bestof3(2000);
        largest = bestof3(4000);
        if (small <= 0 || large <= 0 || largest <= 0) {
            state.SkipWithError("a run failed");
            return;
        }
    }
    state.counters["small_s"] = small;
    state.counters["large_s"] = large;
    state.counters["largest_s"] = largest;
    state.counters["ratio"] = large / small;
    state.counters["ratio4n"] = largest / large;
    state.counters["target"] = 2.5;
}

}  // namespace

BENCHMARK(BM_AutomaticArray1000And2000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
