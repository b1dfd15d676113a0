// Loading part files into the part store and placing copies of a part, each measured at a
// count and at twice the count in the same run. Both should grow with the count: the larger
// run within 2.2 times the smaller one (`ratio` beside `target`).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "config/programstate.h"
#include "core/core.h"
#include "core/numbers.h"
#include "nesting/plates/nestlists.h"
#include "nesting/parts/partstore.h"
#include "nesting/program/nestinstance.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"

namespace {

using cnc::nestinstance::freshstore;

using namespace cnc;
using clock_type = std::chrono::steady_clock;

// A folder of n small DXF parts (an L of six lines with a round hole), written once.
std::string partfolder(int n) {
    static std::string folder;
    static int written = 0;
    if (folder.empty()) folder = (std::filesystem::temp_directory_path() / "partstorebench").string() + "/";
    std::filesystem::create_directories(folder);
    for (; written < n; ++written) {
        const float s = 20 + static_cast<float>(written % 37);
        const float x[] = {0, 3 * s, 3 * s, s, s, 0}, y[] = {0, 0, s, s, 2 * s, 2 * s};
        std::string t = "0\nSECTION\n2\nENTITIES\n";
        for (int i = 0; i < 6; ++i)
            t += "0\nLINE\n8\nCUT\n10\n" + strsingle(x[i]) + "\n20\n" + strsingle(y[i]) + "\n11\n" + strsingle(x[(i + 1) % 6]) +
                 "\n21\n" + strsingle(y[(i + 1) % 6]) + "\n";
        t += "0\nCIRCLE\n8\nCUT\n10\n" + strsingle(s / 2) + "\n20\n" + strsingle(s / 2) + "\n40\n" + strsingle(s / 5) + "\n";
        t += "0\nENDSEC\n0\nEOF\n";
        std::ofstream(folder + "P" + inttext(written) + ".DXF", std::ios::binary) << t;
    }
    return folder;
}

// Seconds to add n part files to an empty store.
double loadparts(int n) {
    const std::string folder = partfolder(n);
    freshstore();
    const auto start = clock_type::now();
    for (int i = 0; i < n; ++i) {
        checkpartlimit();
        nest.partfilereg = folder + "P" + inttext(i) + ".DXF";
        addnestpart();
        if (core.statusflag != 0) return -1;
    }
    return std::chrono::duration<double>(clock_type::now() - start).count();
}

// Seconds to place n copies of one stored part on an empty plate, untested.
double placecopies(int n) {
    freshstore();
    core.maxnested = 5000;
    sizenestarrays();
    checkpartlimit();
    nest.partfilereg = partfolder(1) + "P0.DXF";
    addnestpart();
    if (core.statusflag != 0) return -1;
    nest.curnest.platelength = 12000, nest.curnest.platewidth = 6000;
    nest.curnest.platename.clear();
    loadplate();
    const auto start = clock_type::now();
    for (int i = 0; i < n; ++i) {
        eng.curpart = eng.n1 = 1;
        eng.xcd = static_cast<float>(100 + (i % 80) * 140);
        eng.ycd = static_cast<float>(100 + (i / 80) * 100);
        eng.anglenest = (i % 4) * 1.5707964f;
        eng.trialflip = static_cast<int16_t>(i % 4);
        placepart(1);
        if (core.statusflag != 0) return -1;
    }
    return std::chrono::duration<double>(clock_type::now() - start).count();
}

// n and 2n, and 4n where `quadruple` is set.
void sidebyside(benchmark::State& state, double (*run)(int), int n, bool quadruple) {
    double small = 0, large = 0, largest = 0;
    for (auto _ : state) {
        small = run(n);
        large = run(2 * n);
        if (quadruple) largest = run(4 * n);
        if (small <= 0 || large <= 0 || (quadruple && largest <= 0)) {
            state.SkipWithError("a run failed");
            return;
        }
    }
    state.counters["small_s"] = small;
    state.counters["large_s"] = large;
    state.counters["ratio"] = large / small;
    if (quadruple) {
        state.counters["largest_s"] = largest;
        state.counters["ratio4n"] = largest / large;
    }
    state.counters["target"] = 2.2;
}

void BM_LoadPartFiles400And800(benchmark::State& state) { sidebyside(state, loadparts, 400, true); }
BENCHMARK(BM_LoadPartFiles400And800)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_PlaceCopies2000And4000(benchmark::State& state) { sidebyside(state, placecopies, 2000, false); }  // 8000 copies' entities overfill the drawing
BENCHMARK(BM_PlaceCopies2000And4000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
