// Command-line words, the hand-over at start-up and the change signature.
#include <filesystem>

#include "../../config/configfixture.h"
#include "cad/cad.h"
#include "core/core.h"
#include "nctools/nctoolsregisters.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "nctools/nctoolsstate.h"
#include "config/jobdefaults.h"

namespace cnc {
namespace {

// Follows a drawing name from the outside into the program and then tests how changes to the
// drawing are noticed. commandwords sorts the command line into a mode, a file and a plate number,
// while chainload takes a call from the clipboard, the CHAIN file or the command line and loads
// the drawing. A load also stores a signature of the drawing in slot 0. makedrawingsum later fills
// slot 1, and comparedrawingsum sets cad.drawingchanged from the two, so the slots must be filled
// in that order.
class CommandLine : public ConfigFolder {
protected:
    void copydemo(const std::string& part, const std::string& as) {
        std::filesystem::copy_file(sourcefolder() + "/demo/" + part, root + as);
    }
    static std::string sourcefolder() {
        // getenv gives null for an unset variable, which must not reach std::string; the current
        // folder then serves as the source.
        const char* s = std::getenv("CNC_SOURCE");
        return s ? s : ".";
    }
};

TEST_F(CommandLine, Words) {
    // The 77 is set before each line, so finding it afterwards means no plate number was taken.
    // The word matches in either case while the file name keeps its own, a one-letter name is not
    // accepted, and a number with letters behind it rejects the whole line.
    const struct {
        const char* line;
        int16_t mode;
        const char* file;
        int32_t plate;
    } cases[] = {
        {"AUTO /jobs/list.lst", 2, "/jobs/list.lst", 77},
        {"auto /Jobs/List.lst", 2, "/Jobs/List.lst", 77},
        {"AUTO x", 2, "", 77},
        {"QUORELL 1234", 3, "", 1234},
        {"QUORELL5", 3, "", 77},
        {"QUORELL 12AB", 0, "", 77},
        {"flange.cam", 0, "", 77},
    };
    for (const auto& c : cases) {
        cad.chainfile.clear();
        cad.platenumber = 77;
        cad.commandline = c.line;
        commandwords();
        EXPECT_EQ(nctools.chainmode, c.mode) << c.line;
        EXPECT_EQ(cad.chainfile, c.file) << c.line;
        EXPECT_EQ(cad.platenumber, c.plate) << c.line;
        // A plate line comes before lines of other modes, so this also shows that the flag is
        // cleared again.
        EXPECT_EQ(cad.trackingplate, c.mode == 3 ? 1 : 0) << c.line;
    }
}

TEST_F(CommandLine, ClipboardCallLoadsALowerCaseCamFileAndIsTakenOnce) {
    copydemo("FLANGE.CAM", "flange.cam");
    headlessui().setclipboardtext("LUMETRA CALL," + root + "flange.cam,10,20,1");
    chainload();
    EXPECT_EQ(nctools.chainmode, 2);
    EXPECT_GT(core.DWG1.NLS, 0);
    // Emptying the clipboard keeps the next start from loading the same call again.
    EXPECT_EQ(ui().clipboardtext(), "");
    EXPECT_EQ(cad.sumslots[0].count, core.DWG1.NLS);
}

TEST_F(CommandLine, OverlongClipboardTextIsIgnored) {
    copydemo("FLANGE.CAM", "flange.cam");
    // The call is well formed except for its length, so only the length can be the reason for
    // ignoring it. The text stays on the clipboard, as it may belong to another program.
    const std::string call = "LUMETRA CALL," + root + "flange.cam," + std::string(1000, '0');
    headlessui().setclipboardtext(call);
    chainload();
    EXPECT_EQ(core.DWG1.NLS, 0);
    EXPECT_EQ(ui().clipboardtext(), call);
}

TEST_F(CommandLine, ChainFileIsRenamedAndAFailedLoadIsReported) {
    write("CHAIN", "\"" + root + "MISSING.CAM\",1,2,3\r\n");
    // An older CHAIN.OLD is already there, so the rename has to replace it. It happens even though
    // the drawing fails to load, which keeps a bad call from coming back at every start.
    write("CHAIN.OLD", "older\r\n");
    chainload();
    EXPECT_FALSE(std::filesystem::exists(root + "CHAIN"));
    EXPECT_EQ(read("CHAIN.OLD"), "\"" + root + "MISSING.CAM\",1,2,3\r\n");
    EXPECT_EQ(core.DWG1.NLS, 0);
    EXPECT_TRUE(headlessui().logged("Drawing not loaded: " + root + "MISSING.CAM"));
}

// A drawing named on the command line that is missing, not a drawing or cut short: the reader
// says why, the drawing stays empty, and the program goes on with the name kept for leaving.
TEST_F(CommandLine, MissingOrCorruptCommandLineDrawingLeavesAnEmptyDrawingAndTheReadersMessage) {
    copydemo("FLANGE.CAM", "WHOLE.CAM");
    const std::string whole = read("WHOLE.CAM");
    const struct {
        const char* name;
        std::string content;  // empty: no such file
        const char* says;
    } cases[] = {
        {"MISSING.CAM", "", "Does not exist"},
        {"NOTCAM.CAM", "This is no drawing\r\n", "Not a CAM file"},
        {"SHORT.CAM", whole.substr(0, whole.size() / 2), "Unexpected end of file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.content.empty()) write(c.name, c.content);
        // The cases share one program state, so what the previous one left is reset before the
        // next load.
        core.DWG1.NLS = 0;
        nctools.chainmode = 0;
        headlessui().clearlog();
        cad.commandline = root + c.name;
        chainload();
        EXPECT_EQ(core.DWG1.NLS, 0);
        EXPECT_TRUE(logged(c.says));
        EXPECT_TRUE(logged("Drawing not loaded: "));
        EXPECT_EQ(cad.cmdlinefile, 1);
        EXPECT_EQ(core.statusflag, 0);
    }
}

TEST_F(CommandLine, EmptyChainFileLoadsNothingButIsStillTaken) {
    write("CHAIN", "");
    chainload();
    EXPECT_FALSE(std::filesystem::exists(root + "CHAIN"));
    EXPECT_TRUE(std::filesystem::exists(root + "CHAIN.OLD"));
    EXPECT_EQ(cad.chainfile, "");
}

TEST_F(CommandLine, DemoLoadsNothingAndLeavesTheSignatureEmpty) {
    cad.commandline = "demo";
    chainload();
    // The word counts as a command-line file although it names none, and with nothing loaded slot
    // 0 stays blank.
    EXPECT_EQ(cad.cmdlinefile, 1);
    EXPECT_EQ(cad.chainfile, "");
    EXPECT_EQ(cad.sumslots[0].count, 0);
    EXPECT_EQ(cad.sumslots[0].text, "");
}

TEST_F(CommandLine, NamedCamFileLoadsAndLeavingUnchangedIsNoChange) {
    copydemo("LBRACKET.CAM", "LBRACKET.CAM");
    // The file on disk has an upper-case name, so the load must find it whatever the case, even
    // where the file system tells the two apart.
    cad.commandline = root + "lbracket.cam";
    chainload();
    EXPECT_EQ(nctools.chainmode, 1);
    EXPECT_EQ(cad.cmdlinefile, 1);
    ASSERT_GT(core.DWG1.NLS, 0);
    int16_t slot = 1;
    makedrawingsum(slot);
    comparedrawingsum();
    EXPECT_EQ(cad.drawingchanged, 0);
}

TEST_F(CommandLine, SmallMovesAreNoChangeButATextChangeIs) {
    initjobdefaults();
    entityrecord line;
    line.kind = 1;
    line.x2 = 100;
    entityrecord text;
    text.kind = 3;
    text.text = "PART 1";
    core.DWG1.entities[1] = line;
    core.DWG1.entities[2] = text;
    core.DWG1.NLS = 2;
    int16_t slot = 0;
    makedrawingsum(slot);

    core.DWG1.entities[1].x1 += 0.05f;
    slot = 1;
    makedrawingsum(slot);
    comparedrawingsum();
    EXPECT_EQ(cad.drawingchanged, 0);

    core.DWG1.entities[2].text = "PART 2";
    makedrawingsum(slot);
    comparedrawingsum();
    EXPECT_EQ(cad.drawingchanged, 1);

    slot = 5;  // out of range: slot 0
    clearsignature(slot);
    // The corrected slot number is written back into the caller's variable.
    EXPECT_EQ(slot, 0);
}

TEST_F(CommandLine, RestoreWithoutBackupSaysSo) {
    restoredrawing();
    EXPECT_TRUE(headlessui().logged("Drawing not saved"));
}

}  // namespace
}  // namespace cnc
