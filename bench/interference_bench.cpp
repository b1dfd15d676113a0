// The interference check of a 5,000-move program beside the same program read by
// loadncentities alone: the touch search goes through its grid, so the check should stay
// within five times the read.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "config/setup.h"
#include "core/core.h"
#include "core/drawing.h"
#include "ncread/ncread.h"
#include "nctools/ncparts.h"
#include "nesting/parts/partstore.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nctools/nctoolsstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "config/programstate.h"

namespace {

using namespace cnc;

// Times loading a generated NC program alone, and loading it followed by the overlap check, so the
// difference between the two figures is the cost of the check. Both set up the same machine first,
// then go through one shared loading step that gets the file path from a cached builder. The
// program is written to the temporary folder on first use and removed when the process exits
// normally.
constexpr int squares = 1250;  // four cut moves each

std::string coord(float v) { return numtext(v); }

// Squares of 8 mm on a 10 mm pitch, every tenth shifted onto its neighbour so that some cross.
struct benchfile {
    std::string path;
    ~benchfile() {
        if (!path.empty()) std::remove(path.c_str());
    }
};

const std::string& programfile() {
    static benchfile file;
    std::string& path = file.path;
    if (!path.empty()) return path;
    // The process id in the name keeps two runs at the same time from overwriting each other's
    // file.
    path = (std::filesystem::temp_directory_path() / ("interferencebench" + std::to_string(::getpid()) + ".NC")).string();
    std::string text = "G90\r\n";
    for (int s = 0; s < squares; ++s) {
        float x = static_cast<float>(s % 50) * 10, y = static_cast<float>(s / 50) * 10;
        // Square 9 moves from x = 90 to 85 and so overlaps square 8, which spans 80 to 88, by 3
        // mm.
        if (s % 10 == 9) x -= 5;
        text += "G0X" + coord(x) + "Y" + coord(y) + "\r\nM7\r\n";
        text += "G1X" + coord(x + 8) + "Y" + coord(y) + "\r\n";
        text += "G1X" + coord(x + 8) + "Y" + coord(y + 8) + "\r\n";
        text += "G1X" + coord(x) + "Y" + coord(y + 8) + "\r\n";
        text += "G1X" + coord(x) + "Y" + coord(y) + "\r\nM8\r\n";
    }
    text += "M30\r\n";
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

void machine() {
    resetprogramstate();
    // The capacities are set after the reset and before the tables are sized; they leave room for
    // 5,000 cut moves and 1,250 squares.
    core.entitycapacity = 6000;
    core.pathcapacity = 2000;
    initcapacities();
    redimtables();
    settings.currentcontrol = 1;
    settings.ncunitsper = 1;
    settings.joindistance = 0.5f;
    settings.inputfiletype = 0;
    settings.existingentries = 0;
    nc.processcount = 1;
    nc.processclass[1] = 2;
    nc.processname[1] = "PLASMA";
    nc.processlabel[1] = 'P';
    // These codes must match the M7 and M8 that programfile writes around the four cuts of a
    // square.
    nc.oncode[1] = "M7", nc.onword[1] = "M", nc.onnumber[1] = 7;
    nc.offcode[1] = "M8", nc.offword[1] = "M", nc.offnumber[1] = 8;
    interp(2);
}

void read() {
    core.filenamereg = programfile();
    loadncentities();
}

void BM_LoadNcEntities(benchmark::State& state) {
    machine();
    for (auto _ : state) {
        read();
        benchmark::DoNotOptimize(core.DWG1.NLS);
    }
    state.counters["moves"] = core.DWG1.NLS;
}
BENCHMARK(BM_LoadNcEntities)->Unit(benchmark::kMillisecond);

void BM_InterferenceCheck(benchmark::State& state) {
    machine();
    for (auto _ : state) {
        // The check works on what the load left in the program state, so every pass loads again
        // first.
        read();
        checkloadedprogram();
        benchmark::DoNotOptimize(nctools.overlapcount);
    }
    state.counters["moves"] = core.DWG1.NLS;
    state.counters["overlaps"] = nctools.overlapcount;
}
BENCHMARK(BM_InterferenceCheck)->Unit(benchmark::kMillisecond);

}  // namespace
