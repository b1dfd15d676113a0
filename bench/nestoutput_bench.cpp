// Generate Output of a nest of 20 plates beside one of 10 in the same run: the demo flange
// nested unattended four to a plate, then every plate's program written. Only the output is
// timed. The larger should take within 2.5 times the smaller (`ratio` beside `target`). A run
// fails when a plate gets no program.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/numbers.h"
#include "nesting/files/cutlist.h"
#include "nesting/loop/mainloop.h"
#include "nesting/output/nestoutput.h"
#include "nesting/shell/neststartup.h"
#include "paths/pathsettings.h"
#include "platform/console/console.h"
#include "ui/msgtable.h"
#include "config/programstate.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "nesting/output/outputstate.h"
#include "paths/pathsstate.h"

namespace {

using namespace cnc;
namespace fs = std::filesystem;
using clock_type = std::chrono::steady_clock;

// A scratch program folder holding the demo files and a cut list of the flange for n plates.
std::string programfolder(int plates) {
    const fs::path p = fs::temp_directory_path() / ("nestoutputbench" + inttext(plates));
    fs::remove_all(p);
    fs::create_directories(p);
    for (const auto& entry : fs::directory_iterator(fs::path(CNC_SOURCE_DIR) / "demo"))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), p / entry.path().filename());
    std::ofstream(p / "BENCH.LST", std::ios::binary)
        << "1,600,300,10,0,600,300,1,0,\"\",0,0,0,0,0,3,0,0,0,0,0,10,0,0,0,0,0,0,10,0,0,0,0,0,0,0\r\n"
        << "\"FLANGE.CAM\"," << inttext(4 * plates) << ",5,0,0,0,0,0,0,0,0,0,0\r\n";
    return p.string() + "/";
}

// Seconds of Generate Output for a nest of the given plates; negative, with the reason in
// `why`, when a plate was not written or the nest came out with another plate count.
double outputrun(int plates, std::string& why) {
    const std::string folder = programfolder(plates);
    // From the program's start state, whatever ran before in this process: a nesting run
    // leaves its plate, spacing and options behind, which nest this list on other plates.
    resetprogramstate();
    // As the batch runs: unattended, its notices on the console.
    installconsole();
    core.homedir = folder;
    settings.inputfiletype = 0;
    nest.cutlistname = folder + "BENCH.LST";
    try {
        nestprogramentry();
    } catch (const ProgramEnd&) {
        why = "the start-up ended the program";
        return -1;
    }
    nc.batchoutput = 1;
    if (pth.selectedcount < 1) readpathdefaults();
    opencutlist();
    if (core.statusflag != 0 || eng.partcount < 1) {
        why = "the cut list gave no parts";
        return -1;
    }
    core.pendingmenu = 3;
    core.pendingitem = 2;
    nestingcommand();
    if (nest.nplates != plates) {
        why = inttext(nest.nplates) + " plates nested for " + inttext(plates);
        return -1;
    }
    const auto start = clock_type::now();
    nestoutput();
    const double s = std::chrono::duration<double>(clock_type::now() - start).count();
    nc.batchoutput = 0;
    for (int p = 1; p <= plates; ++p)
        if (static_cast<std::size_t>(p) >= outputroom.outputfiles.size() || outputroom.outputfiles[static_cast<std::size_t>(p)].empty()) {
            why = "plate " + inttext(p) + " of " + inttext(plates) + " got no program";
            return -1;
        }
    return s;
}

void BM_GenerateOutput10And20Plates(benchmark::State& state) {
    double small = 0, large = 0, largest = 0;
    std::string why;
    for (auto _ : state) {
        small = outputrun(10, why);
        if (small > 0) large = outputrun(20, why);
        if (large > 0) largest = outputrun(40, why);
        if (small <= 0 || large <= 0 || largest <= 0) {
            state.SkipWithError(why.c_str());
            return;
        }
    }
    // The folders go once both runs are over: the program keeps the first one's name.
    for (int plates : {10, 20, 40}) fs::remove_all(fs::temp_directory_path() / ("nestoutputbench" + inttext(plates)));
    state.counters["small_s"] = small;
    state.counters["large_s"] = large;
    state.counters["largest_s"] = largest;
    state.counters["ratio"] = large / small;
    state.counters["ratio4n"] = largest / large;
    state.counters["target"] = 2.5;
}

}  // namespace

BENCHMARK(BM_GenerateOutput10And20Plates)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
