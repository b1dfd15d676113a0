// Reading a 30,000-entity DXF file, in MB/s, beside a bare loop that only splits the same
// file into group pairs. The reader should stay within three times the bare loop.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/core.h"
#include "exchange/dxf.h"
#include "core/corestate.h"
#include "config/programstate.h"

namespace {

using namespace cnc;

constexpr int benchentities = 30000;

// The text as a file of the temporary folder; its path, or empty when it cannot be written.
std::string writebenchfile(const std::string& name, const std::string& text) {
    const std::filesystem::path p = std::filesystem::temp_directory_path() / name;
    return writefileatomic(p.string(), text) ? p.string() : std::string();
}

// Reads the file again and again; every read must give `entities` entities.
void readbench(benchmark::State& state, const std::string& path, int entities) {
    resetprogramstate();
    const auto size = static_cast<int64_t>(std::filesystem::file_size(path));
    // One read ahead of the timing: the tables are allocated once per program, not per import.
    core.filenamereg = path;
    readdxf();
    for (auto _ : state) {
        core.filenamereg = path;
        readdxf();
        if (core.statusflag != 0 || core.DWG1.NLS != entities) state.SkipWithError("the bench file did not read");
        benchmark::DoNotOptimize(core.DWG1.NLS);
    }
    state.SetBytesProcessed(state.iterations() * size);
}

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
    path = writebenchfile("CNCBENCH30K.DXF", s);
    return path;
}

void BM_DxfRead(benchmark::State& state) { readbench(state, benchfile(), benchentities); }
BENCHMARK(BM_DxfRead)->Unit(benchmark::kMillisecond);

// The bare loop: cut a file's text into (code, value) pairs, nothing more.
int64_t splitpairs(std::string_view rest) {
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
    return pairs;
}

void BM_DxfSplitPairs(benchmark::State& state) {
    const std::string& path = benchfile();
    const auto size = static_cast<int64_t>(std::filesystem::file_size(path));
    std::string data;
    for (auto _ : state) {
        readwholefile(path, data);
        benchmark::DoNotOptimize(splitpairs(data));
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_DxfSplitPairs)->Unit(benchmark::kMillisecond);

// A small part as one drawing of a nest is often given: a plate outline, a few holes, a slot
// and a note, about 2 KB. Its import should cost in proportion to its size, within three times
// of its own pair split.
const std::string& smallfile() {
    static std::string path;
    if (!path.empty()) return path;
    std::string s;
    auto g = [&s](int code, const std::string& value) {
        s += cnc::inttext(code);
        s += '\n';
        s += value;
        s += '\n';
    };
    g(0, "SECTION");
    g(2, "ENTITIES");
    const char* corners[][4] = {{"0.0", "0.0", "250.0", "0.0"}, {"250.0", "0.0", "250.0", "120.5"},
                                {"250.0", "120.5", "0.0", "120.5"}, {"0.0", "120.5", "0.0", "0.0"}};
    for (const auto& c : corners) {
        g(0, "LINE");
        g(8, "CUT");
        g(10, c[0]);
        g(20, c[1]);
        g(30, "0.0");
        g(11, c[2]);
        g(21, c[3]);
        g(31, "0.0");
    }
    const char* holes[][2] = {{"25.0", "25.0"}, {"225.0", "25.0"}, {"225.0", "95.5"}, {"25.0", "95.5"}, {"125.0", "60.25"}};
    for (const auto& h : holes) {
        g(0, "CIRCLE");
        g(8, "CUT");
        g(10, h[0]);
        g(20, h[1]);
        g(30, "0.0");
        g(40, "8.5");
    }
    g(0, "LWPOLYLINE");
    g(8, "CUT");
    g(90, "4");
    g(70, "1");
    g(10, "80.0");
    g(20, "50.0");
    g(10, "170.0");
    g(20, "50.0");
    g(42, "1.0");
    g(10, "170.0");
    g(20, "70.0");
    g(10, "80.0");
    g(20, "70.0");
    g(42, "1.0");
    g(0, "ARC");
    g(8, "CUT");
    g(10, "125.0");
    g(20, "60.25");
    g(30, "0.0");
    g(40, "30.0");
    g(50, "200.0");
    g(51, "340.0");
    g(0, "TEXT");
    g(8, "NOTE");
    g(10, "10.0");
    g(20, "105.0");
    g(30, "0.0");
    g(40, "5.0");
    g(1, "PLATE 250 X 120.5 S355 10MM");
    g(0, "ENDSEC");
    g(0, "EOF");
    path = writebenchfile("CNCBENCHSMALL.DXF", s);
    return path;
}

void BM_DxfReadSmall(benchmark::State& state) { readbench(state, smallfile(), 15); }
BENCHMARK(BM_DxfReadSmall)->Unit(benchmark::kMicrosecond);

void BM_DxfSplitPairsSmall(benchmark::State& state) {
    const std::string& path = smallfile();
    const auto size = static_cast<int64_t>(std::filesystem::file_size(path));
    std::string data;
    for (auto _ : state) {
        readwholefile(path, data);
        benchmark::DoNotOptimize(splitpairs(data));
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_DxfSplitPairsSmall)->Unit(benchmark::kMicrosecond);

}  // namespace
