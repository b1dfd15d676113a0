// The programs from outside: the three programs' console start-up to the point of waiting for
// work beside a bare process start (at most 10 times its CPU), and the drawing program's AUTO
// batch over 100, 200 and 400 copies of a demo part (each within 2.5 times the time of the one
// before).

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "cad/cad.h"
#include "config/setup.h"
#include "core/core.h"
#include "nctools/nctoolsregisters.h"
#include "platform/headless/headless.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "config/programstate.h"


namespace {

using namespace cnc;
namespace fs = std::filesystem;

std::string binfolder() {
    char buffer[PATH_MAX + 1] = {};
    const ssize_t n = readlink("/proc/self/exe", buffer, PATH_MAX);
    const std::string path(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
    return path.substr(0, path.find_last_of('/') + 1);
}

// Runs a program to its end with its output thrown away; false when it could not run. `cpu`
// gets the child's own CPU seconds (user and system).
bool runprogram(const std::vector<std::string>& argv, double* cpu = nullptr) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", 0, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 1, 0);
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    struct rusage use {};
    const bool ended = started && wait4(pid, &status, 0, &use) == pid;
    if (cpu != nullptr)
        *cpu = static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) + (use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
    return ended;
}

void BM_BareProcessStart(benchmark::State& state) {
    for (auto _ : state)
        if (!runprogram({"/bin/true"})) state.SkipWithError("cannot start /bin/true");
}
BENCHMARK(BM_BareProcessStart)->Unit(benchmark::kMillisecond);

// A program's console start-up to the point of waiting for work and its leaving steps, each run
// beside a bare start in the same iteration, so both see the same machine load: the ratio of
// their CPU time (goal at most 10) and of their wall time.
void startupbeside(benchmark::State& state, const char* name) {
    const std::string program = binfolder() + name;
    if (!fs::exists(program)) {
        state.SkipWithError("the program is not built beside the benchmarks");
        return;
    }
    double wall = 0, barewall = 0, cpu = 0, barecpu = 0;
    for (auto _ : state) {
        double c = 0;
        const auto t0 = std::chrono::steady_clock::now();
        if (!runprogram({program, "--console"}, &c)) state.SkipWithError("cannot start the program");
        const auto t1 = std::chrono::steady_clock::now();
        state.PauseTiming();
        double bc = 0;
        const auto b0 = std::chrono::steady_clock::now();
        runprogram({"/bin/true"}, &bc);
        barewall += std::chrono::duration<double>(std::chrono::steady_clock::now() - b0).count();
        state.ResumeTiming();
        wall += std::chrono::duration<double>(t1 - t0).count();
        cpu += c;
        barecpu += bc;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = runs > 0 ? 1000 * cpu / runs : 0;
    state.counters["bare_cpu_ms"] = runs > 0 ? 1000 * barecpu / runs : 0;
    state.counters["cpu_ratio"] = barecpu > 0 ? cpu / barecpu : 0;
    state.counters["ratio"] = barewall > 0 ? wall / barewall : 0;
    state.counters["target"] = 10;
}

void BM_KorvaneStartup(benchmark::State& state) { startupbeside(state, "korvane"); }
BENCHMARK(BM_KorvaneStartup)->Unit(benchmark::kMillisecond);

void BM_LumetraStartup(benchmark::State& state) { startupbeside(state, "lumetra"); }
BENCHMARK(BM_LumetraStartup)->Unit(benchmark::kMillisecond);

void BM_SarvikStartup(benchmark::State& state) { startupbeside(state, "sarvik"); }
BENCHMARK(BM_SarvikStartup)->Unit(benchmark::kMillisecond);

// A scratch program folder with `copies` copies of a demo part and their list file.
std::string batchfolder(int copies) {
    const std::string demo = binfolder();
    const std::string root = fs::temp_directory_path().string() + "/korvanebench" + std::to_string(copies) + "/";
    fs::remove_all(root);
    fs::create_directories(root);
    for (const char* name : {"SETUP.DAT", "CONTROL.DAT", "FEEDS.DAT", "DRILLTAP.DAT", "MATERIAL.DAT", "PROCESS.DAT"})
        if (fs::exists(demo + name)) fs::copy_file(demo + name, root + name);
    std::string list;
    for (int i = 1; i <= copies; ++i) {
        const std::string name = "PART" + std::to_string(i) + ".CAM";
        fs::copy_file(demo + "FLANGE.CAM", root + name);
        list += name + "\r\n";
    }
    writefileatomic(root + "PARTS.LST", list);
    return root;
}

void BM_AutoBatch(benchmark::State& state) {
    if (!fs::exists(binfolder() + "FLANGE.CAM")) {
        state.SkipWithError("the demo folder is not beside the benchmarks");
        return;
    }
    const int copies = static_cast<int>(state.range(0));
    const std::string root = batchfolder(copies);
    installheadless();
    for (auto _ : state) {
        state.PauseTiming();
        resetprogramstate();
        headlessui().reset();
        core.homedir = root;
        core.cadmode = 1;
        readsetup();
        cad.chainfile = root + "PARTS.LST";
        state.ResumeTiming();
        batchnc();
    }
    state.counters["produced"] = cad.batchcount;
    fs::remove_all(root);
}
BENCHMARK(BM_AutoBatch)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
