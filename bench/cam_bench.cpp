// Writing and reading a CAM file of 30,000 entities (lines and arcs chained into 5,000 paths).
// Reported as bytes per second of CAM text.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "core/core.h"
#include "core/numberchars.h"
#include "exchange/exchange.h"
#include "paths/paths.h"
#include "platform/headless/headless.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "config/programstate.h"
#include "config/jobdefaults.h"

using namespace cnc;

namespace {

constexpr int entitycount = 30000;

void builddrawing() {
    installheadless();
    resetprogramstate();
    initjobdefaults();
    drawingrecord& d = core.DWG1;
    d.partname = "BENCH";
    core.viewscale = 1;
    // Rings of six: four lines and two arcs, each ring its own path.
    for (int i = 1; i <= entitycount; ++i) {
        entityrecord& e = d.entities[i];
        e = entityrecord{};
        int ring = (i - 1) / 6, k = (i - 1) % 6;
        float x = static_cast<float>(ring % 100) * 30.125f, y = static_cast<float>(ring / 100) * 30.125f;
        e.kind = k < 4 ? 1 : 2;
        e.x1 = x + k * 1.5f;
        e.y1 = y + k * 0.75f;
        e.x2 = x + (k + 1) * 1.5f;
        e.y2 = y + (k + 1) * 0.75f;
        if (k >= 4) {
            e.xc = x + 3.25f;
            e.yc = y + 2.5f;
        }
        e.layer = "CUT";
        e.path = static_cast<int16_t>(ring + 1);
        e.process = 1;
        int first = ring * 6 + 1;
        e.next = static_cast<int16_t>(k == 5 ? first : i + 1);
        e.prev = static_cast<int16_t>(k == 0 ? first + 5 : i - 1);
    }
    d.NLS = entitycount;
    d.pathcount = entitycount / 6;
    for (int p = 1; p <= d.pathcount; ++p) {
        d.paths[p].process = 1;
        d.paths[p].kerfside = -1;
    }
}

std::string benchfile() {
    static std::string name = (std::filesystem::temp_directory_path() / ("cam_bench_" + cnc::inttext(::getpid()) + ".CAM")).string();
    return name;
}

void BM_CamWrite(benchmark::State& state) {
    builddrawing();
    std::string name = benchfile();
    std::size_t bytes = 0;
    for (auto _ : state) {
        exch.camfile = name;
        int16_t mode = 5;
        camfileio(mode);
        if (core.statusflag) state.SkipWithError("save failed");
        bytes += std::filesystem::file_size(name);
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    std::remove(name.c_str());
}
BENCHMARK(BM_CamWrite)->Unit(benchmark::kMillisecond);

// The bench drawing saved as the bench file; its size.
std::size_t savebenchfile() {
    builddrawing();
    exch.camfile = benchfile();
    int16_t mode = 5;
    camfileio(mode);
    return std::filesystem::file_size(benchfile());
}

void BM_CamRead(benchmark::State& state) {
    const std::string name = benchfile();
    const std::size_t size = savebenchfile();
    std::size_t bytes = 0;
    for (auto _ : state) {
        core.fullpathreg = name;
        exch.noreplot = 1;
        int16_t load = 6;
        camfileio(load);
        if (core.statusflag || core.DWG1.NLS != entitycount) state.SkipWithError("load failed");
        bytes += size;
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    std::remove(name.c_str());
}
BENCHMARK(BM_CamRead)->Unit(benchmark::kMillisecond);

// The bare loop beside them: read the same CAM file and cut it into lines, nothing more.
void BM_CamSplitLines(benchmark::State& state) {
    const std::string name = benchfile();
    const std::size_t size = savebenchfile();
    std::size_t bytes = 0;
    std::string data;
    for (auto _ : state) {
        readwholefile(name, data);
        std::string_view rest = data;
        int64_t lines = 0;
        while (!rest.empty()) {
            std::size_t n = rest.find('\n');
            if (n == std::string_view::npos) n = rest.size() - 1;
            std::string_view line = rest.substr(0, n);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            benchmark::DoNotOptimize(line.data());
            rest.remove_prefix(n + 1);
            ++lines;
        }
        benchmark::DoNotOptimize(lines);
        bytes += size;
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    std::remove(name.c_str());
}
BENCHMARK(BM_CamSplitLines)->Unit(benchmark::kMillisecond);

// The same split as a plain program writes it: each line read from the file into a string.
void BM_CamGetlineSplit(benchmark::State& state) {
    const std::string name = benchfile();
    const std::size_t size = savebenchfile();
    std::size_t bytes = 0;
    std::string line;
    for (auto _ : state) {
        std::ifstream in(name, std::ios::binary);
        int64_t lines = 0;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            benchmark::DoNotOptimize(line.data());
            ++lines;
        }
        benchmark::DoNotOptimize(lines);
        bytes += size;
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    std::remove(name.c_str());
}
BENCHMARK(BM_CamGetlineSplit)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The writer's own work without the file: the text of the bench drawing built in memory.
void BM_CamWriteText(benchmark::State& state) {
    builddrawing();
    std::string text;
    for (auto _ : state) {
        text.clear();
        writecamtext(text, 45000);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(text.size()) * state.iterations());
}
BENCHMARK(BM_CamWriteText)->Unit(benchmark::kMillisecond);

// A plain loop beside the writer: the same values and texts, already in a flat list, printed
// with the number printer into one buffer, joined by commas into the same lines, and written
// to the file as the writer writes it (a temporary beside it, flushed and renamed into place).
// Its one call site for every kind of field makes it no faster than the writer itself.
void BM_CamPrintFloor(benchmark::State& state) {
    const std::string name = benchfile();
    const std::size_t size = savebenchfile();
    std::string data;
    readwholefile(name, data);
    // Each field a number, or a text kept as it stands; a line end after the last of a line.
    struct field {
        float value;
        std::string_view text;
        bool last;
    };
    std::vector<field> fields;
    std::string_view rest = data;
    while (!rest.empty()) {
        std::size_t n = rest.find('\n');
        std::string_view line = rest.substr(0, n);
        rest.remove_prefix(n == std::string_view::npos ? rest.size() : n + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        while (true) {
            std::size_t c = line.find(',');
            std::string_view t = line.substr(0, c);
            const bool number = !t.empty() && (t[0] == '-' || t[0] == '.' || (t[0] >= '0' && t[0] <= '9'));
            fields.push_back({number ? static_cast<float>(val(t)) : 0.0f, number ? std::string_view() : t, c == std::string_view::npos});
            if (c == std::string_view::npos) break;
            line.remove_prefix(c + 1);
        }
    }
    std::string out;
    std::size_t bytes = 0;
    for (auto _ : state) {
        out.resize(size + 4096);
        char* p = out.data();
        bool first = true;
        for (const field& f : fields) {
            if (!first) *p++ = ',';
            if (f.text.data()) {
                std::memcpy(p, f.text.data(), f.text.size());
                p += f.text.size();
            } else {
                p += numchars(f.value, p);
            }
            first = f.last;
            if (f.last) {
                *p++ = '\r';
                *p++ = '\n';
            }
        }
        out.resize(static_cast<std::size_t>(p - out.data()));
        AtomicFile file(name);
        if (!file.write(out) || !file.commit()) state.SkipWithError("write failed");
        bytes += out.size();
    }
    if (out.size() != size) state.SkipWithError("the floor's text is not the file's size");
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    std::remove(name.c_str());
}
BENCHMARK(BM_CamPrintFloor)->Unit(benchmark::kMillisecond);

}  // namespace
