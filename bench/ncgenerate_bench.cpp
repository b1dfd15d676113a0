// Generating the NC program of 10,000 paths (circles of two arcs) on a word-address machine,
// beside a bare loop that writes the same number of lines through the same file API. The
// generator should stay within three times the bare loop.

#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/benchdrawing.h"
#include "config/config.h"
#include "core/core.h"
#include "nc/nc.h"
#include "paths/paths.h"
#include "platform/headless/headless.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

using namespace cnc;

namespace {

// Fills the drawing with a grid of two-arc circles, runs generatenc() on it, and compares that
// with writing equally many lines through AtomicFile. Both benchmarks share one scratch folder
// from folder(), which holds the control file and receives the output. builddrawing() must come
// first, as it sets the directories, reads the control file and fills the records;
// setupgenerator() then sets the switches for generatenc(). The line count can be taken only from
// a program already on disk, so the bare loop generates one before its timing starts.
constexpr int benchpaths = 10000;

std::string folder() {
    static std::string name;
    if (!name.empty()) return name;
    // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
    // array and not a string literal.
    char pattern[] = "/tmp/cncncgenXXXXXX";
    name = std::string(mkdtemp(pattern)) + "/";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // readcontrolfile() opens it.
    std::ofstream(name + "CONTROL.DAT", std::ios::binary) << "OPERATIONS\r\nPLASMA,2,1,12,80,2,M07,M08,,,\r\n"
                                                             "/KERF LEFT/\r\nG41\r\n/KERF RIGHT/\r\nG42\r\n/KERF OFF/\r\nG40\r\n"
                                                             "/CLOSING STATEMENTS/\r\nM30\r\n%\r\n";
    return name;
}

void builddrawing() {
    installheadless();
    bench::largedrawing();
    const std::string root = folder();
    core.homedir = root;
    core.workdir = root;
    settings.currentcontrol = 2;
    settings.controlfilename = "CONTROL.DAT";
    nc.controlfileloaded = 0;
    readcontrolfile();
    settings.decimalplaces = 3;
    core.DWG1.partname = "BENCH";
    core.DWG1.material = "MILD STEEL";
    core.DWG1.thickness = 10;
    core.DWG1.feedrate = 2000;
    // Entities are numbered from 1. Two per path bring n to 20,000, which still fits int16_t; more
    // than 16,383 paths would not.
    int16_t n = 0;
    for (int p = 1; p <= benchpaths; ++p) {
        // For p = 1 the centre is (20, 0), and the arcs run from (25, 0) to (15, 0) and back.
        // Centres lie 20 apart with radius 5, so neighbouring circles never touch.
        const float cx = static_cast<float>(p % 100) * 20.0f, cy = static_cast<float>(p / 100) * 20.0f, r = 5;
        const auto first = static_cast<int16_t>(n + 1);
        for (int k = 0; k < 2; ++k) {
            entityrecord& e = core.DWG1.entities[++n];
            e = entityrecord{};
            e.kind = 2;
            e.x1 = k == 0 ? cx + r : cx - r;
            e.y1 = cy;
            e.x2 = k == 0 ? cx - r : cx + r;
            e.y2 = cy;
            e.xc = cx;
            e.yc = cy;
            e.path = static_cast<int16_t>(p);
            // The two arcs name each other as both next and prev, which closes the ring: path 1
            // links entities 1 and 2, path 2 links 3 and 4.
            e.next = e.prev = k == 0 ? static_cast<int16_t>(first + 1) : first;
        }
        core.DWG1.paths[p] = pathrecord{};
        core.DWG1.paths[p].process = 1;
        core.DWG1.paths[p].kerfside = 1;
    }
    core.DWG1.NLS = n;
    core.DWG1.pathcount = benchpaths;
}

void setupgenerator() {
    core.cadmode = 1;
    pth.holeavoid = 0;
    pth.prepierce = 0;
    nc.usesequence = 0;
    nc.batchoutput = 1;
    core.noplot = 1;
    nc.ncfolder = folder();
}

// The program's name: the demo machine's control type gives no extension.
std::string benchprogram() {
    // Looks at the disk, so it has to be called after generatenc().
    const std::string plain = folder() + "BENCH";
    return std::filesystem::exists(plain) ? plain : plain + ".NC";
}

// A last line without a line end still counts, and a file that cannot be opened gives 0.
std::size_t linecount(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::size_t lines = 0;
    for (std::string l; std::getline(in, l);) ++lines;
    return lines;
}

void BM_GenerateTenThousandCircles(benchmark::State& state) {
    builddrawing();
    for (auto _ : state) {
        setupgenerator();
        generatenc();
        benchmark::DoNotOptimize(core.statusflag);
    }
    state.counters["lines"] = static_cast<double>(linecount(benchprogram()));
}
BENCHMARK(BM_GenerateTenThousandCircles)->Unit(benchmark::kMillisecond);

// The bare loop: as many lines of the same shape written through the same file.
void BM_BareLineLoop(benchmark::State& state) {
    builddrawing();
    setupgenerator();
    generatenc();
    const std::size_t lines = linecount(benchprogram());
    const std::string target = folder() + "BARE.NC";
    for (auto _ : state) {
        // Creating the file and committing it are both inside the timed loop, so their cost is
        // part of the baseline.
        AtomicFile out(target);
        for (std::size_t k = 0; k < lines; ++k) {
            const float v = static_cast<float>(k % 1000) * 0.5f;
            out.write("G2 X" + ncnumber(v) + " Y" + ncnumber(v) + " I" + ncnumber(v) + " J0");
            out.write("\r\n");
        }
        out.commit();
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_BareLineLoop)->Unit(benchmark::kMillisecond);

}  // namespace
