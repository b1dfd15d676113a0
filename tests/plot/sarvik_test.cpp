// The plotting program as its own process in a scratch program folder, in the terminal edition:
// a start without work, and the CAD program's batch handing its NC program over by CHAIN.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cad/cadroutines.h"
#include "cad/cadstate.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "graphics/graphicsstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "platform/headless/headless.h"
#include "plot/plotshell.h"
#include "../nesting/programrun.h"
#include "tests/support/neststates.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

class SarvikProgram : public ProgramFolder {
protected:
    std::vector<std::string> programs() const override { return {"sarvik", "korvane"}; }
    std::string scratchname() const override { return "sarvik_scratch_"; }
    Outcome run(const std::string& name, const std::vector<std::string>& args) {
        return runprogram(folder, (folder / name).string(), args);
    }
};

TEST_F(SarvikProgram, StartWithoutWorkShowsTheBannerAndEnds) {
    const Outcome o = run("sarvik", {"--console"});
    EXPECT_EQ(o.status, 0) << o.output << o.errors;
    EXPECT_NE(o.output.find("Verification Utility 7.0.0"), std::string::npos) << o.output;
    EXPECT_EQ(run("sarvik", {"--console", "FLANGE.NC"}).status, 1);
}

TEST_F(SarvikProgram, TakesTheCadProgramsHandOverOnce) {
    std::ofstream(folder / "ONE.LST") << "FLANGE.CAM\r\n";
    const Outcome cad = run("korvane", {"--console", "AUTO", (folder / "ONE.LST").string()});
    ASSERT_EQ(cad.status, 0) << cad.output << cad.errors;
    ASSERT_TRUE(fs::exists(folder / "CHAIN"));
    const std::string chain = readall(folder / "CHAIN");
    EXPECT_NE(chain.find("FLANGE.NC"), std::string::npos) << chain;
    // Nobody answers "View other files": the program ends after the handed-over program.
    const Outcome plot = run("sarvik", {"--console"});
    EXPECT_EQ(plot.status, 0) << plot.output << plot.errors;
    EXPECT_NE(plot.output.find("View other files"), std::string::npos) << plot.output;
    EXPECT_FALSE(fs::exists(folder / "CHAIN"));
    EXPECT_EQ(readall(folder / "chain.old"), chain);
    // The program handed over is read whole and its block count shown.
    const std::string program = chain.substr(1, chain.find('"', 1) - 1);
    const std::string text = readall(fs::path(program).is_absolute() ? fs::path(program) : folder / program);
    std::size_t lines = 0;
    for (char c : text) lines += c == '\n';
    ASSERT_GT(lines, 1u) << program;
    EXPECT_NE(plot.output.find(" " + inttext(static_cast<long long>(lines)) + " BLOCKS"), std::string::npos) << plot.output;
    // Taken once: the next start finds no hand-over.
    const Outcome again = run("sarvik", {"--console"});
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.output.find("View other files"), std::string::npos) << again.output;
}

// The CAD program's offer, answered Yes, hands its program over and starts the plotting program
// of its own folder; that program, started there, takes the hand-over, reads the program whole
// and ends at the unanswered "View other files". Started headless on the same hand-over, it
// leaves the program's material in the drawing.
TEST_F(SarvikProgram, TheCadOfferStartsThePlottingProgramOnItsProgram) {
    std::ofstream(folder / "ONE.LST") << "FLANGE.CAM\r\n";
    const Outcome cad0 = run("korvane", {"--console", "AUTO", (folder / "ONE.LST").string()});
    ASSERT_EQ(cad0.status, 0) << cad0.output << cad0.errors;
    fs::remove(folder / "CHAIN");
    const std::string home = folder.string() + "/";
    headlessui().reset();
    core.homedir = home;
    core.workdir = home;
    core.cadmode = 1;
    settings.currentcontrol = 2;
    core.entitycapacity = 200;
    core.pathcapacity = 20;
    initcapacities();
    redimtables();
    cad.ncwritten = 1;
    cad.lastncfile = home + "FLANGE.NC";
    entityrecord e;
    e.kind = 1;
    e.x2 = 50;
    e.path = 1;
    core.DWG1.entities[1] = e;
    core.DWG1.NLS = 1;
    core.DWG1.paths[1].process = 1;
    core.DWG1.pathcount = 1;
    headlessui().queue(Answer::yes());
    offerverification();
    core.cadmode = 0;
    ASSERT_TRUE(fs::exists(folder / "CHAIN"));
    const std::string chain = readall(folder / "CHAIN");
    EXPECT_EQ(chain.rfind("\"" + home + "FLANGE.NC\",", 0), 0u) << chain;
    std::string started;
    for (const std::string& l : headlessui().log())
        if (l.rfind("START ", 0) == 0) started = l.substr(6);
    ASSERT_EQ(started, home + "sarvik");

    const Outcome plot = runprogram(folder, started, {"--console"});
    EXPECT_EQ(plot.status, 0) << plot.output << plot.errors;
    EXPECT_NE(plot.output.find(" 86 BLOCKS"), std::string::npos) << plot.output;
    EXPECT_NE(plot.output.find("View other files"), std::string::npos) << plot.output;
    EXPECT_FALSE(fs::exists(folder / "CHAIN"));
    EXPECT_EQ(readall(folder / "chain.old"), chain);

    // The same hand-over, headless: Escape leaves the editor, No ends.
    std::ofstream(folder / "CHAIN", std::ios::binary) << chain;
    headlessui().reset();
    gfx.PLOTAREA.enabled = false;
    core.plotmode = 1;
    core.nestmode = 0;
    core.DWG1.material.clear();
    core.DWG1.grade.clear();
    core.DWG1.thickness = 0;
    headlessui().queue({Answer::withkey(27), Answer::no()});
    plotmain();
    EXPECT_TRUE(headlessui().logged(" 86 BLOCKS"));
    EXPECT_EQ(nest.quitrequest, 1);
    // The demo table's material of two words, taken whole.
    EXPECT_EQ(core.DWG1.material, "MILD STEEL");
    EXPECT_EQ(core.DWG1.grade, "");
    EXPECT_FLOAT_EQ(static_cast<float>(core.DWG1.thickness), 20);
    ui().cancelclose();
    freshneststates();
    core.plotmode = 0;
}

}  // namespace
}  // namespace cnc
