// Reading a 100,000-block program of each laser dialect through interp 4, beside a bare loop
// that only splits the same lines into words and numbers. The readers should stay within
// three times the bare loop, and allocate nothing per block.

#include <benchmark/benchmark.h>

#include <atomic>
#include <string>
#include <vector>

#include "bench/allocationcount.h"
#include "config/setup.h"
#include "core/core.h"
#include "graphics/plotsetup.h"
#include "ncread/ncread.h"
#include "nctools/nctools.h"
#include "core/corestate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "config/settings.h"
#include "config/programstate.h"

namespace {

using namespace cnc;

// Builds two synthetic programs and times interp(4) over them line by line, with a plain tokenizer
// over the same lines as the yardstick. program() keeps its results in static vectors, so a reader
// and its baseline walk identical text that is ready before the timed loop starts. The reader side
// runs resetprogramstate, the control settings, interp(2) and interp(3) in that order, then
// repeats interp(3) ahead of each pass. Line text and line number reach interp(4) through the
// shared core.qntext and ncread.ncr.NL, not as arguments.
constexpr int benchblocks = 100000;

std::string coord(float v) { return numtext(v); }

// Section programs: moves in the plane. LST programs: the moves of the main program, numbered.
const std::vector<std::string>& program(bool lst) {
    // Google Benchmark may call a benchmark function several times while it settles the iteration
    // count. The static vectors let later calls return at once, and the returned reference stays
    // valid.
    static std::vector<std::string> section, lstlines;
    std::vector<std::string>& p = lst ? lstlines : section;
    if (!p.empty()) return p;
    p.reserve(benchblocks + 8);
    if (lst) {
        p = {"BEGIN_PROGRAMM", "DA, 'MAIN','HP', 'MAIN',' '", "START_TEXT"};
    } else {
        p = {"SECTION PLANE", "MILDPLANE  DIM_X 1000. DIM_Y 500.", "& ORIGIN = BOTTOM LEFT"};
    }
    // The bound is on p.size(), so the three header lines count: 99,997 moves are generated, and
    // the closing lines bring the total to 100,001 for the section program and 100,002 for LST.
    for (int i = 0; p.size() < static_cast<std::size_t>(benchblocks); ++i) {
        // A grid of 400 columns: i = 401 gives x = 2.5 and y = 1.25, and 401 % 3 = 2 makes it an
        // arc.
        const float x = static_cast<float>(i % 400) * 2.5f, y = static_cast<float>(i / 400) * 1.25f;
        std::string b;
        if (lst) {
            // Block numbers run from 1 to 30000 and then start over, so they repeat within the
            // program.
            b = "N" + inttext(i % 30000 + 1);
            switch (i % 3) {
                case 0: b += "G0X" + coord(x) + "Y" + coord(y); break;
                case 1: b += "G1X" + coord(x + 10.5f) + "Y" + coord(y); break;
                default: b += "G3X" + coord(x + 10.5f) + "Y" + coord(y + 10.5f) + "I0.J" + coord(10.5f); break;
            }
        } else {
            switch (i % 3) {
                case 0: b = "X" + coord(x) + " Y" + coord(y); break;
                case 1: b = "LINE X" + coord(x + 10.5f) + " Y" + coord(y); break;
                default: b = "ARC X" + coord(x) + " Y" + coord(y + 10.5f) + " R10.5 A0270. A1360."; break;
            }
        }
        p.push_back(b);
    }
    if (lst) {
        p.push_back("STOP_TEXT");
        p.push_back("ENDE_PROGRAMM");
    } else {
        p.push_back("END & PLANE");
    }
    return p;
}

void readall(const std::vector<std::string>& lines) {
    ncread.ncr.NL = 0;
    for (const std::string& line : lines) {
        ++ncread.ncr.NL;
        // This copy falls inside the counted stretch, so an allocation made here would show in the
        // result.
        core.qntext = line;
        interp(4);
    }
}

void readerbench(benchmark::State& state, bool lst) {
    resetprogramstate();
    settings.currentcontrol = lst ? 42 : 40;
    settings.ncunitsper = 1;
    interp(2);
    interp(3);
    const auto& lines = program(lst);
    long before = 0, after = 0;
    for (auto _ : state) {
        interp(3);
        // Both marks are overwritten in each iteration, so the counter describes the last pass.
        // The interp(3) above is left out of the count but not out of the time.
        before = allocationcount;
        readall(lines);
        after = allocationcount;
        benchmark::DoNotOptimize(nctools.lastpos);
    }
    state.counters["allocations_per_block"] = static_cast<double>(after - before) / static_cast<double>(lines.size());
    state.counters["errors"] = ncread.ncr.errorcount;
    state.SetItemsProcessed(state.iterations() * static_cast<long>(lines.size()));
}

void BM_SectionReader(benchmark::State& state) { readerbench(state, false); }
BENCHMARK(BM_SectionReader)->Unit(benchmark::kMillisecond);

void BM_LstReader(benchmark::State& state) { readerbench(state, true); }
BENCHMARK(BM_LstReader)->Unit(benchmark::kMillisecond);

// The baseline: the same lines split into words, every number read.
void baseline(benchmark::State& state, bool lst) {
    const auto& lines = program(lst);
    for (auto _ : state) {
        double sum = 0;
        for (const std::string& line : lines) {
            core.qntext = line;
            std::size_t i = 0;
            while (i < core.qntext.size()) {
                const char letter = core.qntext[i++];
                if (letter == ' ') continue;
                std::size_t start = i;
                // The number may be empty: the L, I, N and E of LINE each take a stretch of length
                // zero.
                while (i < core.qntext.size() && ((core.qntext[i] >= '0' && core.qntext[i] <= '9') || core.qntext[i] == '.' || core.qntext[i] == '-'))
                    ++i;
                sum += val(std::string_view(core.qntext).substr(start, i - start)) + letter;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(lines.size()));
}

void BM_BareTokenizerSection(benchmark::State& state) { baseline(state, false); }
BENCHMARK(BM_BareTokenizerSection)->Unit(benchmark::kMillisecond);

void BM_BareTokenizerLst(benchmark::State& state) { baseline(state, true); }
BENCHMARK(BM_BareTokenizerLst)->Unit(benchmark::kMillisecond);

}  // namespace
