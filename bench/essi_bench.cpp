// A 100,000-block ESSI program through interp 4, beside a bare loop that only splits the same
// blocks into their signed numbers. The reader should stay within three times the bare loop
// and allocate nothing per block.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/allocationcount.h"
#include "config/setup.h"
#include "core/core.h"
#include "ncread/ncread.h"
#include "nctools/nctools.h"
#include "core/corestate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "config/settings.h"
#include "config/programstate.h"

namespace {

using namespace cnc;

// Builds one program in memory and sends it block by block through two loops, the interpreter and
// a plain number splitter. Both copy each block into the same global text register first, so that
// cost appears on both sides. Allocation figures come from the program-wide counter that the
// replaced operator new raises.
constexpr int essiblocks = 100000;

// A negative number brings its own minus, so only zero and positive values get a sign added: 155
// becomes +155 and 0 becomes +0.
std::string signedtext(int v) { return (v < 0 ? "" : "+") + inttext(v); }

const std::vector<std::string>& essiprogram() {
    static std::vector<std::string> p;
    if (!p.empty()) return p;
    p.reserve(essiblocks);
    p.push_back("81");
    for (int i = 1; i < essiblocks; ++i) {
        // The offset of 105 keeps x and y above zero, so the signs written in the cases alone
        // decide the direction. For i = 2, x is 155 and y is 131, which gives +155+131+77+0+ with
        // x / 2 cut to 77.
        const int x = (i % 400) * 25 + 105, y = (i % 97) * 13 + 105;
        switch (i % 6) {
            case 0: p.push_back("7"); break;
            case 1: p.push_back(signedtext(x) + signedtext(-y)); break;
            case 2: p.push_back(signedtext(x) + signedtext(y) + signedtext(x / 2) + "+0+"); break;
            case 3: p.push_back(signedtext(-x) + signedtext(y) + "+0" + signedtext(y / 2) + "-"); break;
            case 4: p.push_back("8"); break;
            default: p.push_back(signedtext(-x) + signedtext(-y)); break;
        }
    }
    return p;
}

void BM_EssiReader(benchmark::State& state) {
    const auto& lines = essiprogram();
    resetprogramstate();
    settings.currentcontrol = 0;
    interp(2);
    interp(3);
    long before = 0, after = 0;
    for (auto _ : state) {
        interp(3);
        // Taken after interp(3), so what that call allocates stays out of the count. Both marks
        // are overwritten on every pass, so the counter reports the last one.
        before = allocationcount;
        ncread.ncr.NL = 0;
        for (const std::string& line : lines) {
            ++ncread.ncr.NL;
            core.qntext = line;
            interp(4);
        }
        after = allocationcount;
        benchmark::DoNotOptimize(nctools.lastpos);
    }
    state.counters["allocations_per_block"] = static_cast<double>(after - before) / essiblocks;
    state.counters["errors"] = ncread.ncr.errorcount;
    state.SetItemsProcessed(state.iterations() * essiblocks);
}
BENCHMARK(BM_EssiReader)->Unit(benchmark::kMillisecond);

// The baseline: each block's signed numbers, each read by the shared reader.
void BM_EssiBareTokenizer(benchmark::State& state) {
    const auto& lines = essiprogram();
    for (auto _ : state) {
        double sum = 0;
        for (const std::string& line : lines) {
            core.qntext = line;
            std::size_t i = 0;
            while (i < core.qntext.size()) {
                // Stepping past the first character keeps a leading sign from ending its own
                // number and guarantees progress. +155+131+77+0+ splits into +155, +131, +77, +0
                // and a lone +.
                const std::size_t start = i++;
                while (i < core.qntext.size() && core.qntext[i] != '+' && core.qntext[i] != '-') ++i;
                sum += val(std::string_view(core.qntext).substr(start, i - start));
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * essiblocks);
}
BENCHMARK(BM_EssiBareTokenizer)->Unit(benchmark::kMillisecond);

}  // namespace
