// The programs from outside: the drawing program's and the nesting program's start-up to the
// point of waiting for work beside a bare process start (at most 10 times its cost), and the
// drawing program's AUTO batch over 100 and 200 copies of a demo part (200 within 2.5 times the
// time of 100).

#include <benchmark/benchmark.h>

#include <spawn.h>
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

// Runs a program to its end with its output thrown away; false when it could not run.
bool runprogram(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 1, 0);
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return started && waitpid(pid, &status, 0) == pid;
}

void BM_BareProcessStart(benchmark::State& state) {
    for (auto _ : state)
        if (!runprogram({"/bin/true"})) state.SkipWithError("cannot start /bin/true");
}
BENCHMARK(BM_BareProcessStart)->Unit(benchmark::kMillisecond);

void BM_KorvaneStartup(benchmark::State& state) {
    const std::string korvane = binfolder() + "korvane";
    if (!fs::exists(korvane)) {
        state.SkipWithError("korvane is not built beside the benchmarks");
        return;
    }
    for (auto _ : state)
        if (!runprogram({korvane})) state.SkipWithError("cannot start korvane");
}
BENCHMARK(BM_KorvaneStartup)->Unit(benchmark::kMillisecond);

// The nesting program's console start-up through its main loop and leaving steps, each run timed
// beside a bare start in the same iteration, so both see the same machine load.
void BM_LumetraStartup(benchmark::State& state) {
    const std::string lumetra = binfolder() + "lumetra";
    if (!fs::exists(lumetra)) {
        state.SkipWithError("lumetra is not built beside the benchmarks");
        return;
    }
    double program = 0, bare = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (!runprogram({lumetra, "--console"})) state.SkipWithError("cannot start lumetra");
        const auto t1 = std::chrono::steady_clock::now();
        state.PauseTiming();
        const auto b0 = std::chrono::steady_clock::now();
        runprogram({"/bin/true"});
        bare += std::chrono::duration<double>(std::chrono::steady_clock::now() - b0).count();
        state.ResumeTiming();
        program += std::chrono::duration<double>(t1 - t0).count();
    }
    state.counters["ratio"] = bare > 0 ? program / bare : 0;
    state.counters["target"] = 10;
}
BENCHMARK(BM_LumetraStartup)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_AutoBatch)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
