// The nesting program's batch as a shop runs it: `lumetra --console NEST` over a cut list of the
// demo's three CAM parts, 1000, 2000 and 4000 copies in all, on 3000 x 1500 plates, each run in
// a fresh copy of the program folder. Reported: the CPU seconds of each run (user and system,
// the child's own), the same for the program started with a list of one copy each (start-up and
// loading the parts, no nest to speak of), and the growth 2n / n, 4n / 2n. Goal: 2000 copies
// within 3 s of CPU on one core, the growth near 2.

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string nestbatchbinfolder() {
    char buffer[PATH_MAX + 1] = {};
    const ssize_t n = readlink("/proc/self/exe", buffer, PATH_MAX);
    const std::string path(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
    return path.substr(0, path.find_last_of('/') + 1);
}

// A scratch program folder: the demo's machine files and parts, and a cut list of `copies`
// copies in all spread over the three parts.
std::string nestbatchfolder(int copies) {
    const std::string demo = nestbatchbinfolder();
    const std::string root = fs::temp_directory_path().string() + "/nestbatchbench" + std::to_string(::getpid()) + "_" + std::to_string(copies) + "/";
    std::error_code ec;
    fs::remove_all(root, ec);
    fs::create_directories(root);
    for (const char* name : {"SETUP.DAT", "CONTROL.DAT", "FEEDS.DAT", "DRILLTAP.DAT", "MATERIAL.DAT", "PROCESS.DAT", "NEST.PTH",
                             "OSTREL.PTH", "KORVANE_ENGLISH.TXT", "FLANGE.CAM", "LBRACKET.CAM", "PLATEHOLES.CAM", "FONTS.CAM", "lumetra"})
        if (fs::exists(demo + name)) fs::copy_file(demo + name, root + name);
    const char* parts[] = {"FLANGE.CAM", "LBRACKET.CAM", "PLATEHOLES.CAM"};
    std::string list = "3,3000,1500,10,0,3000,1500,1,0,\"\",0,0,0,0,0,3,0,0,0,0,0,10,0,0,0,0,0,0,10,0,0,0,0,0,0,0\r\n";
    for (int i = 0; i < 3; ++i) {
        const int n = copies / 3 + (i < copies % 3 ? 1 : 0);
        list += "\"" + std::string(parts[i]) + "\"," + std::to_string(n) + ",5,0,0,0,0,0,0,0,0,0,0\r\n";
    }
    std::ofstream(root + "BENCH.LST", std::ios::binary) << list;
    return root;
}

// CPU seconds of one batch run in `root` (the child's user and system time); negative when it
// could not run or wrote nothing.
double nestbatchcpu(const std::string& root) {
    const std::string program = root + "lumetra";
    std::vector<std::string> argv = {program, "--console", "NEST", "BENCH.LST"};
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<std::string> env = {"HOME=" + root, "PATH=/usr/bin:/bin"};
    std::vector<char*> envp;
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 1, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 1, 0);
    posix_spawn_file_actions_addchdir_np(&actions, root.c_str());
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, program.c_str(), &actions, nullptr, args.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!started) return -1;
    int status = 0;
    struct rusage use {};
    if (wait4(pid, &status, 0, &use) != pid || !WIFEXITED(status) || WEXITSTATUS(status) == 1) return -1;
    return static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) + (use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

double nestbatchrun(int copies) {
    const std::string root = nestbatchfolder(copies);
    const double s = nestbatchcpu(root);
    std::error_code ec;
    fs::remove_all(root, ec);
    return s;
}

void BM_NestBatch1000To4000(benchmark::State& state) {
    if (!fs::exists(nestbatchbinfolder() + "lumetra") || !fs::exists(nestbatchbinfolder() + "FLANGE.CAM")) {
        state.SkipWithError("lumetra and the demo folder are not beside the benchmarks");
        return;
    }
    double load = 0, n1 = 0, n2 = 0, n4 = 0;
    for (auto _ : state) {
        load = nestbatchrun(3);
        n1 = nestbatchrun(1000);
        n2 = nestbatchrun(2000);
        n4 = nestbatchrun(4000);
        if (load <= 0 || n1 <= 0 || n2 <= 0 || n4 <= 0) {
            state.SkipWithError("a batch did not run");
            return;
        }
    }
    state.counters["load_s"] = load;
    state.counters["cpu1000_s"] = n1;
    state.counters["cpu2000_s"] = n2;
    state.counters["cpu4000_s"] = n4;
    state.counters["ratio2n"] = n2 / n1;
    state.counters["ratio4n"] = n4 / n2;
    state.counters["target_s"] = 3;
}

}  // namespace

BENCHMARK(BM_NestBatch1000To4000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
