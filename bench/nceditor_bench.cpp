// Opening a 10 MB NC program in the editor (read into the line store and the first screen
// drawn) beside a bare loop reading the same file's lines into memory: the editor should stay
// within three times the bare read.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/programstate.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/numbers.h"
#include "ncread/ncread.h"
#include "nctools/ncprogram.h"
#include "nctools/nctoolsstate.h"

namespace {

using namespace cnc;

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
    path = (std::filesystem::temp_directory_path() / ("editorbench" + std::to_string(::getpid()) + ".NC")).string();
    std::string text = "G90\r\n";
    for (int i = 0; text.size() < 10u * 1024 * 1024; ++i) {
        const float x = static_cast<float>(i % 1000), y = static_cast<float>(i / 1000);
        text += "G1X" + numtext(x) + "Y" + numtext(y) + "F1200\r\n";
    }
    text += "M30\r\n";
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

void BM_BareLineRead(benchmark::State& state) {
    const std::string& path = programfile();
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        std::vector<std::string> lines;
        std::string l;
        while (std::getline(in, l)) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            lines.push_back(l);
        }
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_BareLineRead)->Unit(benchmark::kMillisecond);

void BM_EditNcFileOpen(benchmark::State& state) {
    const std::string& path = programfile();
    for (auto _ : state) {
        resetprogramstate();
        settings.currentcontrol = 2;
        interp(2);
        core.strreg = path;
        editncfile();
        benchmark::DoNotOptimize(nctools.nlines);
    }
    state.counters["lines"] = nctools.nlines;
}
BENCHMARK(BM_EditNcFileOpen)->Unit(benchmark::kMillisecond);

}  // namespace
