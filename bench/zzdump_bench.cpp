// throw-away: dump the resulting paths of the identification and autopath benchmarks
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include "bench/benchdrawing.h"
#include "core/core.h"
#include "core/corestate.h"
#include "paths/paths.h"
#include "paths/pathsstate.h"
namespace {
using namespace cnc;
// Fills DWG1 with test drawings, runs identifypaths or autopath on them and writes the resulting
// entities and paths to one text file per case. The two generators here append by raising NLS
// before they write, so entities count from 1. The dump reads the same global drawing, so each
// case has to be written out before the next one is built.
void zzsquares(int count) {
    bench::largedrawing();
    const int perrow = static_cast<int>(std::sqrt(count / 4.0)) + 1;
    for (int k = 0; k < count; ++k) {
        const int square = k / 4, side = k % 4;
        const float x = 20.0f * static_cast<float>(square % perrow) + 3, y = 20.0f * static_cast<float>(square / perrow) + 3;
        const float corners[5][2] = {{x, y}, {x + 10, y}, {x + 10, y + 10}, {x, y + 10}, {x, y}};
        entityrecord& e = core.DWG1.entities[++core.DWG1.NLS];
        e.kind = 1;
        // Every third line is turned round. As 3 and 4 share no factor, the turned side shifts
        // from square to square: square 0 has sides 0 and 3 reversed, square 1 only side 2, so end
        // does not always meet start.
        const bool backwards = k % 3 == 0;
        const int a = backwards ? side + 1 : side, b = backwards ? side : side + 1;
        e.x1 = corners[a][0]; e.y1 = corners[a][1]; e.x2 = corners[b][0]; e.y2 = corners[b][1];
    }
}
// a tangle: lines between points of a coarse lattice, with jitter within the join distance
void zztangle(int count, unsigned seed) {
    bench::largedrawing();
    // A fixed seed repeats the same tangle on each run with one standard library; the
    // distributions may give other values with another.
    std::mt19937 g(seed);
    std::uniform_int_distribution<int> c(0, 60);
    std::uniform_real_distribution<float> j(-0.08f, 0.08f);
    for (int k = 0; k < count; ++k) {
        entityrecord& e = core.DWG1.entities[++core.DWG1.NLS];
        e.kind = 1;
        const int ax = c(g), ay = c(g);
        e.x1 = ax * 5.0f + (k % 5 == 0 ? j(g) : 0); e.y1 = ay * 5.0f;
        e.x2 = (ax + (c(g) % 3) - 1) * 5.0f; e.y2 = (ay + (c(g) % 3) - 1) * 5.0f + (k % 7 == 0 ? j(g) : 0);
        // The second end is at most one lattice step away in x and y, and when both steps are 0
        // the line would have no length, so it is stretched by one step.
        if (e.x1 == e.x2 && e.y1 == e.y2) e.x2 += 5;
        if (k % 11 == 0) e.layer = "L" + std::to_string(k % 3);
    }
}
void zzdump(const char* name) {
    // ZZTAG goes into the file name, so runs with different tags stay side by side.
    std::string f = std::string("/tmp/speed2/") + name + (std::getenv("ZZTAG") ? std::getenv("ZZTAG") : "") + ".txt";
    FILE* o = std::fopen(f.c_str(), "w");
    const drawingrecord& d = core.DWG1;
    std::fprintf(o, "NLS %d paths %d cancel %d\n", d.NLS, d.pathcount, core.cancelflag);
    for (int i = 1; i <= d.NLS; ++i) {
        const entityrecord& e = d.entities[i];
        // The %a format writes floats exactly, so a text comparison of two dumps shows even a
        // last-bit change.
        std::fprintf(o, "%d k%d p%d %d %d r%g %a %a %a %a %a %a %s\n", i, e.kind, e.path, e.prev, e.next, static_cast<double>(e.role), e.x1, e.y1, e.x2, e.y2, e.xc, e.yc, e.layer.c_str());
    }
    for (int p = 1; p <= d.pathcount; ++p) {
        const pathrecord& r = d.paths[p];
        std::fprintf(o, "P%d ks%d pr%d part%d dir%d %a %a %a %a %s seq%d\n", p, r.kerfside, r.process, r.pathpart, r.pathdirection, r.pathbox[0], r.pathbox[1], r.pathbox[2], r.pathbox[3], r.label.c_str(), r.sequence);
    }
    std::fclose(o);
}
void BM_zzdump(benchmark::State& state) {
    for (auto _ : state) {
        for (int n : {10000, 30000}) {
            zzsquares(n); core.noplot = 1; identifypaths();
            zzdump(("squares" + std::to_string(n)).c_str());
        }
        for (int n : {3000, 15000, 20000, 30000}) for (unsigned s : {1u, 2u}) {
            zztangle(n, s); core.noplot = 1; identifypaths();
            zzdump(("tangle" + std::to_string(n) + "_" + std::to_string(s)).c_str());
        }
        for (int holes : {2000, 8000}) {
            bench::holeplate(holes, static_cast<int>(std::sqrt(static_cast<double>(holes))) + 1, 20, 5, false);
            pth.outlinemode = 0; pth.tagmode = 0; core.plotmode = 1;
            core.cancelflag = core.statusflag = 0; pth.quietflag = 1;
            autopath();
            zzdump(("autopath" + std::to_string(holes)).c_str());
        }
    }
}
BENCHMARK(BM_zzdump)->Iterations(1)->Unit(benchmark::kMillisecond);
}
