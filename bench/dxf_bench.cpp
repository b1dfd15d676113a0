// Reading a 30,000-entity DXF file, in MB/s, beside a bare loop that only splits the same
// file into group pairs. The reader should stay within three times the bare loop.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/core.h"
#include "exchange/dxf.h"

namespace {

using namespace cnc;

constexpr int benchentities = 30000;

// A drawing of lines, arcs, circles, points and texts with the handles, subclass markers and
// layer groups a modern writer puts in.
const std::string& benchfile() {
    static std::string path;
    if (!path.empty()) return path;
    std::string s;
    s.reserve(5 << 20);
    auto g = [&s](int code, const std::string& value) {
        s += cnc::inttext(code);
        s += '\n';
        s += value;
        s += '\n';
    };
    auto num = [](double v) { return cnc::fixedtext(v, 6); };
    g(0, "SECTION");
    g(2, "HEADER");
    g(9, "$ACADVER");
    g(1, "AC1009");
    g(0, "ENDSEC");
    g(0, "SECTION");
    g(2, "ENTITIES");
    for (int i = 0; i < benchentities; ++i) {
        const double x = (i % 200) * 12.5, y = (i / 200) * 9.25;
        const std::string handle = cnc::hextext(static_cast<unsigned>(0x100 + i));
        switch (i % 5) {
        case 0:
        case 1:
            g(0, "LINE");
            g(5, handle);
            g(100, "AcDbEntity");
            g(8, "CUT");
            g(100, "AcDbLine");
            g(10, num(x));
            g(20, num(y));
            g(30, "0.0");
            g(11, num(x + 10));
            g(21, num(y + 4));
            g(31, "0.0");
            break;
        case 2:
            g(0, "ARC");
            g(5, handle);
            g(100, "AcDbEntity");
            g(8, "CUT");
            g(100, "AcDbCircle");
            g(10, num(x));
            g(20, num(y));
            g(30, "0.0");
            g(40, num(3.5));
            g(100, "AcDbArc");
            g(50, num(15));
            g(51, num(200));
            break;
        case 3:
            g(0, "CIRCLE");
            g(5, handle);
            g(100, "AcDbEntity");
            g(8, "HOLES");
            g(100, "AcDbCircle");
            g(10, num(x));
            g(20, num(y));
            g(30, "0.0");
            g(40, num(2.25));
            break;
        default:
            g(0, "TEXT");
            g(5, handle);
            g(100, "AcDbEntity");
            g(8, "NOTE");
            g(100, "AcDbText");
            g(10, num(x));
            g(20, num(y));
            g(30, "0.0");
            g(40, num(2.5));
            g(1, "P" + cnc::inttext(i));
            g(50, num(0));
            break;
        }
    }
    g(0, "ENDSEC");
    g(0, "EOF");
    const std::filesystem::path p = std::filesystem::temp_directory_path() / "CNCBENCH30K.DXF";
    if (!writefileatomic(p.string(), s)) return path;
    path = p.string();
    return path;
}

void BM_DxfRead(benchmark::State& state) {
    resetprogramstate();
    const std::string& path = benchfile();
    const auto size = static_cast<int64_t>(std::filesystem::file_size(path));
    for (auto _ : state) {
        filenamereg = path;
        readdxf();
        if (statusflag != 0 || DWG1.NLS != benchentities) state.SkipWithError("the bench file did not read");
        benchmark::DoNotOptimize(DWG1.NLS);
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_DxfRead)->Unit(benchmark::kMillisecond);

// The bare loop: read the file and cut it into (code, value) pairs, nothing more.
void BM_DxfSplitPairs(benchmark::State& state) {
    const std::string& path = benchfile();
    const auto size = static_cast<int64_t>(std::filesystem::file_size(path));
    std::string data;
    for (auto _ : state) {
        readwholefile(path, data);
        std::string_view rest = data;
        int64_t pairs = 0;
        while (!rest.empty()) {
            const std::size_t a = rest.find('\n');
            if (a == std::string_view::npos) break;
            const std::string_view code = rest.substr(0, a);
            rest.remove_prefix(a + 1);
            const std::size_t b = rest.find('\n');
            if (b == std::string_view::npos) break;
            const std::string_view value = rest.substr(0, b);
            rest.remove_prefix(b + 1);
            benchmark::DoNotOptimize(code.data());
            benchmark::DoNotOptimize(value.data());
            ++pairs;
        }
        benchmark::DoNotOptimize(pairs);
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_DxfSplitPairs)->Unit(benchmark::kMillisecond);

}  // namespace
