// Reading a 100,000-block program of each reader family through interp 4, beside a bare loop
// that only splits the same blocks into letters and numbers. The readers should stay within
// three times the bare loop, and allocate nothing per block.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <new>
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

// Runs four reader families through one harness: readerbench() sets up the control with machine(),
// then feeds the prepared lines to interp(4) by way of core.qntext and ncread.ncr.NL. The programs
// come from program() and dialectprogram(), which build their text on first use and keep it in
// static vectors. baretokenizer() walks those same vectors, so a dialect reader and its baseline
// see identical characters. Building the text happens before the timed loop, while the interp(3)
// call that precedes each pass is inside it.
constexpr int benchblocks = 100000;

// Block texts written as numbers by the shared number text, so no locale enters.
std::string coord(float v) { return numtext(v); }

// The generic and Fanuc programs differ in their first line alone; the other 99,999 lines are the
// same text.
const std::vector<std::string>& program(bool fanuc) {
    static std::vector<std::string> generic, fanucprog;
    std::vector<std::string>& p = fanuc ? fanucprog : generic;
    if (!p.empty()) return p;
    p.reserve(benchblocks);
    p.push_back(fanuc ? "G92X0Y0" : "G90");
    p.push_back("G90");
    // Starting at 2 makes up for the two lines already pushed, so the program has exactly
    // benchblocks lines. The counters in readerbench() divide by that constant and rely on it.
    for (int i = 2; i < benchblocks; ++i) {
        // For i = 402 this gives x = 5 and y = 1.25. As 402 % 4 = 2, the block is an arc to X
        // 15.5, Y 11.75 with I 0 and J 10.5.
        const float x = static_cast<float>(i % 400) * 2.5f, y = static_cast<float>(i / 400) * 1.25f;
        std::string b = "N" + inttext(i % 9999);
        switch (i % 4) {
            case 0: b += "G0X" + coord(x) + "Y" + coord(y); break;
            case 1: b += "G1X" + coord(x + 10.5f) + "Y" + coord(y) + "F2000"; break;
            case 2: b += "G3X" + coord(x + 10.5f) + "Y" + coord(y + 10.5f) + "I0J" + coord(10.5f); break;
            default: b += "G1X" + coord(x) + "Y" + coord(y + 10.5f); break;
        }
        p.push_back(b);
    }
    return p;
}

void readall(const std::vector<std::string>& lines) {
    ncread.ncr.NL = 0;
    for (const std::string& line : lines) {
        ++ncread.ncr.NL;
        core.qntext = line;
        interp(4);
    }
}

// The control type and units are set after the reset and before interp(2) and interp(3), so both
// calls run with them in place.
void machine(int16_t type) {
    resetprogramstate();
    settings.currentcontrol = type;
    settings.ncunitsper = 1;
    interp(2);
    interp(3);
}

// One reader family over its 100,000-block program.
void readerbench(benchmark::State& state, const std::vector<std::string>& lines, int16_t type) {
    machine(type);
    long before = 0, after = 0;
    for (auto _ : state) {
        interp(3);
        // The marks are taken anew in each iteration, so allocations_per_block describes the last
        // pass, which leaves out one-time allocations of earlier passes if there were any.
        before = allocationcount;
        readall(lines);
        after = allocationcount;
        benchmark::DoNotOptimize(nctools.lastpos);
    }
    state.counters["allocations_per_block"] = static_cast<double>(after - before) / benchblocks;
    state.counters["errors"] = ncread.ncr.errorcount;
    state.SetItemsProcessed(state.iterations() * benchblocks);
}

void BM_GenericReader(benchmark::State& state) { readerbench(state, program(false), 1); }
BENCHMARK(BM_GenericReader)->Unit(benchmark::kMillisecond);

void BM_FanucReader(benchmark::State& state) { readerbench(state, program(true), 2); }
BENCHMARK(BM_FanucReader)->Unit(benchmark::kMillisecond);

// The same contour in the CM56/CM100 (absolute G21 to G23) and Allen Bradley dialects.
const std::vector<std::string>& dialectprogram(bool cm) {
    static std::vector<std::string> cmprog, abprog;
    std::vector<std::string>& p = cm ? cmprog : abprog;
    if (!p.empty()) return p;
    p.reserve(benchblocks);
    p.push_back("G71");
    p.push_back(cm ? "G21" : "G90");
    // Two header lines and a start at 2 again give exactly benchblocks lines, as readerbench() and
    // baretokenizer() assume.
    for (int i = 2; i < benchblocks; ++i) {
        const float x = static_cast<float>(i % 400) * 2.5f, y = static_cast<float>(i / 400) * 1.25f;
        std::string b = "N" + inttext(i % 9999);
        const char* line = cm ? "G21X" : "G1X";
        switch (i % 4) {
            case 0: b += std::string(cm ? "RG21X" : "G0X") + coord(x) + "Y" + coord(y); break;
            case 1: b += line + coord(x + 10.5f) + "Y" + coord(y) + "F2000"; break;
            case 2:
                b += std::string(cm ? "G23X" : "G3X") + coord(x + 10.5f) + "Y" + coord(y + 10.5f) + "I" + coord(x + 10.5f) +
                     "J" + coord(y + 10.5f + 10.5f);
                break;
            default: b += line + coord(x) + "Y" + coord(y + 10.5f); break;
        }
        p.push_back(b);
    }
    return p;
}

void BM_CmReader(benchmark::State& state) { readerbench(state, dialectprogram(true), 10); }
BENCHMARK(BM_CmReader)->Unit(benchmark::kMillisecond);

void BM_AllenBradleyReader(benchmark::State& state) { readerbench(state, dialectprogram(false), 12); }
BENCHMARK(BM_AllenBradleyReader)->Unit(benchmark::kMillisecond);

// The baseline: letters and their numbers, each number read by the shared reader.
void baretokenizer(benchmark::State& state, const std::vector<std::string>& lines) {
    for (auto _ : state) {
        double sum = 0;
        for (const std::string& line : lines) {
            // Copies the line just as readall() does, so that cost is present on both sides of the
            // comparison.
            core.qntext = line;
            std::size_t i = 0;
            while (i < core.qntext.size()) {
                const char letter = core.qntext[i++];
                std::size_t start = i;
                // The cast matters because isdigit is undefined for negative char values. In N2G1
                // the loop finds N with 2, then G with 1; a letter followed by another letter gets
                // an empty number.
                while (i < core.qntext.size() && (std::isdigit(static_cast<unsigned char>(core.qntext[i])) || core.qntext[i] == '.' ||
                                             core.qntext[i] == '-'))
                    ++i;
                // Adding the letter's code and handing the sum to DoNotOptimize keeps the compiler
                // from dropping the scan as unused.
                sum += val(std::string_view(core.qntext).substr(start, i - start)) + letter;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * benchblocks);
}

// One baseline serves both the generic and the Fanuc reader, since their programs are the same
// from the second line on.
void BM_BareTokenizer(benchmark::State& state) { baretokenizer(state, program(true)); }
BENCHMARK(BM_BareTokenizer)->Unit(benchmark::kMillisecond);

// The baselines of the two dialect readers: the same loop over their own programs.
void BM_BareTokenizerCm(benchmark::State& state) { baretokenizer(state, dialectprogram(true)); }
BENCHMARK(BM_BareTokenizerCm)->Unit(benchmark::kMillisecond);

void BM_BareTokenizerAllenBradley(benchmark::State& state) { baretokenizer(state, dialectprogram(false)); }
BENCHMARK(BM_BareTokenizerAllenBradley)->Unit(benchmark::kMillisecond);

}  // namespace
