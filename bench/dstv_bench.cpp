// A DSTV plate of 4,000 features through readdstv, beside a bare read of the same file split
// into lines. The reader should stay within three times the bare split.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/core.h"
#include "core/filenames.h"
#include "ncread/ncread.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "ui/uistate.h"
#include "config/programstate.h"

namespace {

using namespace cnc;

// Writes one generated DSTV text to disk on first use and times two ways of taking it in: the full
// import into the drawing tables, and a read that merely cuts lines. Both benchmarks get the path
// from the same cached builder, so they work on identical bytes whichever runs first. Each also
// reads the file inside its timed loop, so disk access weighs on both sides.
constexpr int dstvfeatures = 4000;

const std::string& dstvfile() {
    static std::string path;
    if (!path.empty()) return path;
    std::string s = "ST\n";
    const char* header[20] = {"J1", "D1", "1", "P1", "S355", "1", "PL20", "B", "3000", "2000",
                              "0", "20", "20", "0", "900", "0", "0", "0", "0", "0"};
    for (const char* h : header) s += std::string("  ") + h + "\n";
    s += "AK\n  v 0.00u 0.00 0.00\n  v 3000.00u 0.00 0.00\n  v 3000.00u 2000.00 0.00\n  v 0.00u 2000.00 0.00\n"
         "  v 0.00u 0.00 0.00\nBO\n";
    // Starting at 4 lets the four contour corners count towards the total, which leaves 3,996 hole
    // lines. The grid stays inside the 3000 by 2000 plate: x ends at 20 + 69 * 40 = 2780 and y at
    // 20 + 57 * 30 = 1730.
    for (int i = 4; i < dstvfeatures; ++i) {
        const float x = 20 + static_cast<float>(i % 70) * 40, y = 20 + static_cast<float>(i / 70) * 30;
        s += "  v " + fixedtext(x, 2) + "s " + fixedtext(y, 2) + (i % 5 == 0 ? "m 0.00" : " 22.00 20.00") + "\n";
    }
    s += "EN\n";
    path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/cncbench_plate.nc1";
    writefileatomic(path, s);
    return path;
}

void BM_DstvReader(benchmark::State& state) {
    const std::string& path = dstvfile();
    resetprogramstate();
    initcapacities();
    uis.quietload = 1;
    for (auto _ : state) {
        core.inputfilereg = path;
        core.statusflag = 0;
        readdstv();
        benchmark::DoNotOptimize(core.DWG1.NLS);
    }
    state.counters["features"] = core.DWG1.NLS;
    state.counters["failed"] = core.statusflag;
}
BENCHMARK(BM_DstvReader)->Unit(benchmark::kMillisecond);

void BM_DstvBareLineSplit(benchmark::State& state) {
    const std::string& path = dstvfile();
    for (auto _ : state) {
        std::string content;
        readwholefile(path, content);
        std::vector<std::string> lines;
        std::size_t from = 0;
        // Text after the last line feed would be dropped; the generated file ends with one, so all
        // 4,025 lines are kept.
        for (std::size_t k = 0; k < content.size(); ++k) {
            if (content[k] != '\n') continue;
            lines.push_back(content.substr(from, k - from));
            from = k + 1;
        }
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_DstvBareLineSplit)->Unit(benchmark::kMillisecond);

}  // namespace
