// Writing 100,000 moves through the Build dispatcher into an NC file (ESSI and generic
// word-address), beside a bare loop that formats the same numbers with std::to_chars and
// writes them. The builders should stay within three times the bare loop.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "config/config.h"
#include "core/core.h"
#include "nc/nc.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "config/settings.h"
#include "config/programstate.h"

namespace {

using namespace cnc;

constexpr int benchmoves = 100000;

struct move {
    float x, y;
};

// Filled on the first call and handed back by reference afterwards, so callers fetch it before
// their timed loop and the filling is not measured. Move 401, for example, is x = 1 * 0.1234 + 1 =
// 1.1234 and y = 2 * 2.5 - 7 = -2.
const std::vector<move>& moves() {
    static std::vector<move> m;
    if (!m.empty()) return m;
    m.reserve(benchmoves);
    for (int i = 0; i < benchmoves; ++i) m.push_back({static_cast<float>(i % 400) * 0.1234f + 1, static_cast<float>(i % 7) * 2.5f - 7});
    return m;
}

// The result ends in a slash because callers append bare file names to it. The first call also
// creates CONTROL.DAT with no content, which `machine` names as its control file.
std::string folder() {
    static std::string root;
    if (!root.empty()) return root;
    root = (std::filesystem::temp_directory_path() / "cncbuildbench").string() + "/";
    std::filesystem::create_directories(root);
    std::FILE* f = std::fopen((root + "CONTROL.DAT").c_str(), "wb");
    if (f) std::fclose(f);
    return root;
}

// The reset has to come first, or it could undo the choices made here. The loaded flag is cleared
// before the control file is read, and the remaining options are set after that read so that they
// have the last word.
void machine(int16_t type) {
    resetprogramstate();
    core.homedir = folder();
    settings.currentcontrol = type;
    settings.controlfilename = "CONTROL.DAT";
    nc.controlfileloaded = 0;
    readcontrolfile();
    cfg.noprogramhead = 1;
    settings.nccomments = 0;
    cfg.nounitsmodes = 1;
    settings.decimalplaces = 2;
}

void builderbench(benchmark::State& state, int16_t type) {
    machine(type);
    const auto& m = moves();
    // Each pass builds a whole program, so the opening and closing calls are timed too, spread
    // over 100,000 moves.
    for (auto _ : state) {
        nc.ncoutputfile = folder() + "BENCH.NC";
        nc.ncoutputactive = 1;
        buildnc(1);
        nc.motionword = "G";
        nc.motionnumber = 1;
        nc.movekind = 2;
        for (const move& v : m) {
            core.preg = {v.x, v.y};
            buildnc(3);
        }
        buildnc(5);
    }
    state.SetItemsProcessed(state.iterations() * benchmoves);
}

void BM_BuildEssi(benchmark::State& state) { builderbench(state, 0); }
BENCHMARK(BM_BuildEssi)->Unit(benchmark::kMillisecond);

void BM_BuildGeneric(benchmark::State& state) { builderbench(state, 1); }
BENCHMARK(BM_BuildGeneric)->Unit(benchmark::kMillisecond);

// The baseline: the same two numbers per move, formatted and written, one line each.
void BM_BareFormatter(benchmark::State& state) {
    const auto& m = moves();
    const std::string name = folder() + "BARE.NC";
    for (auto _ : state) {
        // Mode "wb" empties the file on each pass, so it does not grow, and keeps the CR LF pairs
        // as written.
        std::FILE* f = std::fopen(name.c_str(), "wb");
        char buffer[64];
        for (const move& v : m) {
            char* p = buffer;
            *p++ = 'X';
            // The limits at 30 and 60 leave room for the Y and for the line end in the 64 bytes.
            // The first move gives X1.00Y-7.00 and its line end, 13 bytes.
            p = std::to_chars(p, buffer + 30, v.x, std::chars_format::fixed, 2).ptr;
            *p++ = 'Y';
            p = std::to_chars(p, buffer + 60, v.y, std::chars_format::fixed, 2).ptr;
            *p++ = '\r';
            *p++ = '\n';
            std::fwrite(buffer, 1, static_cast<std::size_t>(p - buffer), f);
        }
        // Closing inside the loop counts the flush of buffered text in the time.
        std::fclose(f);
    }
    state.SetItemsProcessed(state.iterations() * benchmoves);
}
BENCHMARK(BM_BareFormatter)->Unit(benchmark::kMillisecond);

}  // namespace
