// Opening a cut list: 400 part lines beside 200 in the same run, each line a part file of its
// own. The larger should take within 2.5 times the smaller (`ratio` beside `target`). A run
// fails when a part is left out.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/numbers.h"
#include "nesting/files/cutlist.h"
#include "nesting/program/nestinstance.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace {

using namespace cnc;
using clock_type = std::chrono::steady_clock;

std::string folder() {
    const std::filesystem::path p = std::filesystem::temp_directory_path() / "cutlistbench";
    std::filesystem::create_directories(p);
    return p.string() + "/";
}

// A rectangle of its own size per part, so no two files are alike.
std::string partfile(int k) {
    const std::string path = folder() + "P" + inttext(k) + ".DXF";
    const float w = 20 + static_cast<float>(k % 37), h = 10 + static_cast<float>(k % 23);
    const float x[] = {0, w, w, 0}, y[] = {0, 0, h, h};
    std::string t = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < 4; ++i)
        t += "0\nLINE\n8\nCUT\n10\n" + strsingle(x[i]) + "\n20\n" + strsingle(y[i]) + "\n11\n" + strsingle(x[(i + 1) % 4]) +
             "\n21\n" + strsingle(y[(i + 1) % 4]) + "\n";
    t += "0\nENDSEC\n0\nEOF\n";
    std::ofstream(path, std::ios::binary) << t;
    return path;
}

std::string cutlist(int n) {
    const std::string path = folder() + "LIST" + inttext(n) + ".LST";
    std::string t = inttext(n) + ",3000,1500,10,0,3000,1500,1\r\n";
    for (int k = 1; k <= n; ++k) t += "\"" + partfile(k) + "\"," + inttext(1 + k % 5) + ",5,0,0,0,0,0,0,0,0,0,0\r\n";
    std::ofstream(path, std::ios::binary) << t;
    return path;
}

// Seconds to open the cut list of n lines; negative when a part is missing.
double openrun(const std::string& list, int n) {
    nestinstance::freshstore();
    core.workdir = folder();
    nest.cutlistname = list;
    const auto start = clock_type::now();
    loadcutlist();
    const double s = std::chrono::duration<double>(clock_type::now() - start).count();
    if (core.statusflag != 0 || eng.partcount != n) return -1;
    return s;
}

double bestof3(int n) {
    const std::string list = cutlist(n);
    double best = -1;
    for (int i = 0; i < 3; ++i) {
        const double s = openrun(list, n);
        if (s <= 0) return -1;
        if (best < 0 || s < best) best = s;
    }
    return best;
}

void BM_OpenCutList200And400(benchmark::State& state) {
    double small = 0, large = 0, largest = 0;
    for (auto _ : state) {
        small = bestof3(200);
        large = bestof3(400);
        largest = bestof3(800);
        if (small <= 0 || large <= 0 || largest <= 0) {
            state.SkipWithError("a part was left out");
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

BENCHMARK(BM_OpenCutList200And400)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
