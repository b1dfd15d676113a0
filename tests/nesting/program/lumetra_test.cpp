// The nesting program run as its own process in a scratch program folder: a start with no work
// leaves its state file and NEST.DAT and ends with status 0; a cut list that is not there ends with status 1
// and names the list.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../programrun.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

class LumetraProgram : public ProgramFolder {
protected:
    std::vector<std::string> demofiles() const override { return {"KORVANE_ENGLISH.TXT", "SETUP.DAT"}; }
    std::string scratchname() const override { return "lumetra_scratch_"; }
};

TEST_F(LumetraProgram, StartWithNoWorkLeavesTheStateFileAndEndsWell) {
    const Outcome o = run({"--console"});
    EXPECT_EQ(o.status, 0) << o.errors;
    EXPECT_TRUE(fs::exists(folder / "LUMETRA.TMP"));
    // No NEST.DAT and nobody to choose a plate: the setup's sheet is the plate, kept in NEST.DAT,
    // and the window is fitted to it, not to nothing.
    for (const char* fault : {"NO PLOT DATA", "Zero scale"}) EXPECT_EQ(o.output.find(fault), std::string::npos) << o.output;
    const std::string nestdat = readall(folder / "NEST.DAT");
    EXPECT_NE(nestdat.find("\"PLATE SIZE\",3000,2000,1,2000"), std::string::npos) << nestdat;
    // The second start takes its plate from there and asks nothing new.
    const Outcome again = run({"--console"});
    EXPECT_EQ(again.status, 0) << again.errors;
    EXPECT_EQ(readall(folder / "NEST.DAT").find("\"PLATE SIZE\",3000,2000"), nestdat.find("\"PLATE SIZE\",3000,2000"));
}

TEST_F(LumetraProgram, CutListThatIsNotThereOrAFolderEndsWithStatusOne) {
    fs::create_directories(folder / "LISTS.LST");
    for (const char* list : {"nothere.LST", "LISTS.LST"}) {
        SCOPED_TRACE(list);
        const Outcome o = run({"--console", "NEST", list});
        EXPECT_EQ(o.status, 1);
        EXPECT_NE(o.errors.find(list), std::string::npos) << o.errors;
        EXPECT_FALSE(fs::exists(folder / "LUMETRA.TMP")) << "nothing written";
    }
}

// A bare cut-list name is the current folder's, wherever the program lies; the version is
// the program's own line.
TEST_F(LumetraProgram, ABareCutListNameIsTheCurrentFolders) {
    const char* source = std::getenv("CNC_SOURCE");
    ASSERT_NE(source, nullptr);
    for (const auto& e : fs::directory_iterator(fs::path(source) / "demo"))
        if (!fs::exists(folder / e.path().filename())) fs::copy_file(e.path(), folder / e.path().filename());
    fs::create_directories(folder / "jobs");
    for (const char* f : {"NESTDEMO.LST", "FLANGE.CAM"}) fs::copy_file(fs::path(source) / "demo" / f, folder / "jobs" / f);
    const Outcome o = runprogram(folder, program.string(), {"--console", "NEST", "NESTDEMO.LST"}, folder / "jobs");
    EXPECT_EQ(o.status, 0) << o.output << o.errors;
    EXPECT_TRUE(fs::exists(folder / "jobs" / "N1.NC")) << o.output;

    const Outcome version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, "lumetra 7.0\n");
}

}  // namespace
}  // namespace cnc
