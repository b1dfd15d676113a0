// Reading a 30,000-entity IGES file, in MB/s, beside a bare loop that only cuts the same file
// into 80-column records. The reader should stay within three times the bare loop.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "bench/benchdrawing.h"
#include "core/core.h"
#include "exchange/camfile.h"
#include "exchange/iges.h"
#include "platform/headless/headless.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "ui/uistate.h"

namespace {

using namespace cnc;

constexpr int benchentities = 30000;

// Lines, arcs both ways, full circles and points, written by the IGES writer.
const std::string& benchfile() {
    static const std::string path = bench::igesbenchfile(benchentities, "CNCBENCH30K");
    return path;
}

void BM_IgesRead(benchmark::State& state) {
    const std::string& path = benchfile();
    bench::largedrawing();
    const auto size = static_cast<int64_t>(std::filesystem::file_size(path));
    uis.previewbusy = 1;
    core.filenamereg = path;
    readiges();  // the tables are allocated once per program, not per import
    for (auto _ : state) {
        core.filenamereg = path;
        readiges();
        if (core.statusflag != 0 || core.DWG1.NLS != benchentities) state.SkipWithError("the bench file did not read");
        benchmark::DoNotOptimize(core.DWG1.NLS);
    }
    uis.previewbusy = 0;
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_IgesRead)->Unit(benchmark::kMillisecond);

// The bare loop: cut the text into lines of 80 data columns, nothing more.
int64_t splitrecords(std::string_view rest) {
    int64_t records = 0;
    while (!rest.empty()) {
        std::size_t e = rest.find('\n');
        if (e == std::string_view::npos) e = rest.size();
        const std::string_view record = rest.substr(0, e < 80 ? e : 80);
        benchmark::DoNotOptimize(record.data());
        rest.remove_prefix(e < rest.size() ? e + 1 : e);
        ++records;
    }
    return records;
}

void BM_IgesSplitRecords(benchmark::State& state) {
    const std::string& path = benchfile();
    const auto size = static_cast<int64_t>(std::filesystem::file_size(path));
    std::string data;
    for (auto _ : state) {
        readwholefile(path, data);
        benchmark::DoNotOptimize(splitrecords(data));
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_IgesSplitRecords)->Unit(benchmark::kMillisecond);

}  // namespace
