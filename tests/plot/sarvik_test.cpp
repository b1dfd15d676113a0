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

#include "core/numbers.h"
#include "../nesting/programrun.h"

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

}  // namespace
}  // namespace cnc
