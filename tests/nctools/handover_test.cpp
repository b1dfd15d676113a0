// The hand-over between the programs: CHAIN in each of its forms and the bad ones, taken once;
// the launchers and the drawing handed to the CAD program.
#include "../config/configfixture.h"

#include <cmath>

#include "nctools/handover.h"
#include "nctools/nctoolsroutines.h"
#include "nesting/loop/nestcommands.h"
#include "platform/headless/headless.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"

namespace cnc {
namespace {

// Gives each test a cleared headless log and the test folder as work folder, which is where the
// tests write CHAIN and the program files. A launcher that succeeds can leave a close request in
// the shared ui, so it is withdrawn before the folder is taken down.
class Handover : public ConfigFolder {
protected:
    void SetUp() override {
        ConfigFolder::SetUp();
        headlessui().reset();
        core.workdir = root;
    }
    void TearDown() override {
        ui().cancelclose();
        ConfigFolder::TearDown();
    }
};

TEST_F(Handover, ChainLinesGiveTheirHandOver) {
    struct Case {
        const char* name;
        std::string line;
        int16_t chainmode;
        const char* workdir;  // nullptr: left as it was
        const char* progname;
        float x, y, scale;
        bool taken;  // renamed to chain.old
    } cases[] = {
        {"four fields", "\"C:\\JOBS\\P1.NC\",120.5,80,2\r\n", 1, "C:\\JOBS\\", "P1.NC", 120.5f, 80, 2, true},
        {"scale 0 scales itself", "\"C:\\JOBS\\P1.NC\",1,2,0\r\n", 1, "C:\\JOBS\\", "P1.NC", 1, 2, 0, true},
        {"text numbers", "\"P2.NC\",abc,,x\n", 1, "", "P2.NC", 0, 0, 0, true},
        {"five fields", "\"P3.NC\",4,5,6,7\r\n", 1, "", "P3.NC", 4, 5, 6, true},
        {"two fields", "3,C:\\LISTS\\JOB.LST\r\n", 3, nullptr, "C:\\LISTS\\JOB.LST", 0, 0, 0, true},
        {"a CAM file stays for the CAD program", "C:\\PARTS\\A.CAM\r\n", 0, nullptr, "C:\\PARTS\\A.CAM", 0, 0, 0, false},
        {"a blank line names nothing", " \r\n", 0, nullptr, "", 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files must go: the CAM row expects no chain.old although the row before it has just
        // made one, and that row itself leaves CHAIN behind.
        std::filesystem::remove(root + "CHAIN");
        std::filesystem::remove(root + "chain.old");
        // Rows with a null workdir expect root, so a folder set by an earlier row, such as
        // C:\JOBS\, has to be undone.
        core.workdir = root;
        // The five-field row leaves 4, 5 and 6 here, while the rows after it carry no position and
        // expect zeros.
        nctools.chainx = nctools.chainy = nctools.chainscale = 0;
        write("CHAIN", c.line);
        checkchain();
        EXPECT_EQ(nctools.chainmode, c.chainmode);
        EXPECT_EQ(nctools.progname, c.progname);
        EXPECT_EQ(core.workdir, c.workdir ? std::string(c.workdir) : root);
        EXPECT_FLOAT_EQ(nctools.chainx, c.x);
        EXPECT_FLOAT_EQ(nctools.chainy, c.y);
        EXPECT_FLOAT_EQ(nctools.chainscale, c.scale);
        EXPECT_EQ(exists("CHAIN"), !c.taken);
        EXPECT_EQ(exists("chain.old"), c.taken);
        // The file is renamed, not rewritten, so its line comes back byte for byte with its line
        // ending.
        if (c.taken) {
            EXPECT_EQ(read("chain.old"), c.line);
        }
    }
    EXPECT_TRUE(headlessui().logged(" is a CAM file.  Ignore"));
}

// With 1 as the first field the name is looked for in the nest's part file, whereas the two-field
// line with 3 in the table above is checked by progname.
TEST_F(Handover, TwoFieldsGiveTheInputTypeAndTheCutList) {
    write("CHAIN", "1,/parts/JOB.LST\r\n");
    checkchain();
    EXPECT_EQ(nctools.chainmode, 1);
    EXPECT_EQ(settings.inputfiletype, 1);
    EXPECT_EQ(nest.partfilereg, "/parts/JOB.LST");
}

// The one-field 3 is taken only where CAM part files may be plotted; an empty file is dropped.
TEST_F(Handover, OneFieldThreeAndEmptyFiles) {
    // The outcomes differ in what remains on disk: a refused 3 and an empty file are deleted
    // without a chain.old, and only the accepted 3 is renamed. Accepting it also moves plotinput
    // from 1 to 2. The empty row follows the accepted one, so its expected mode of 0 shows that
    // the earlier 3 is cleared.
    struct Case {
        const char* name;
        std::string content;
        int16_t plotinput, chainmode, plotinputafter;
        bool chainleft, oldleft;
    } cases[] = {
        {"3 without CAM plotting", "3\r\n", 0, 0, 0, false, false},
        {"3 with CAM plotting", "3\r\n", 1, 3, 2, false, true},
        {"empty", "", 1, 0, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(root + "chain.old");
        write("CHAIN", c.content);
        nctools.plotinput = c.plotinput;
        checkchain();
        EXPECT_EQ(nctools.chainmode, c.chainmode);
        EXPECT_EQ(nctools.plotinput, c.plotinputafter);
        EXPECT_EQ(exists("CHAIN"), c.chainleft);
        EXPECT_EQ(exists("chain.old"), c.oldleft);
    }
}

TEST_F(Handover, BadChainFilesHandOverNothingHarmful) {
    // The length is given because the text holds a zero byte, at which a string built from the
    // bare literal would end.
    const std::string binary("\x01\xff\"\x00\x7f,\xfe,\x80\x81", 10);
    // Fifty thousand nines are far beyond the range of a float, so a plain conversion would give
    // infinity; the isfinite check below is aimed at this.
    const std::string longline = "\"" + std::string(100000, 'A') + ".NC\"," + std::string(50000, '9') + ",1,2";
    for (const std::string& content : {binary, longline, std::string("\"P.NC,1,2,3\n"), std::string(",,,,,,,,\n")}) {
        write("CHAIN", content);
        checkchain();
        EXPECT_GE(nctools.chainmode, 0);
        EXPECT_TRUE(std::isfinite(nctools.chainx) && std::isfinite(nctools.chainy) && std::isfinite(nctools.chainscale));
    }
    EXPECT_FALSE(exists("CHAIN"));
}

// Without CHAIN nothing is read, and a hand-over the start-up found stands.
TEST_F(Handover, NoChainFileLeavesTheHandOverAsItWas) {
    // Mode 3 is the telling case, since 0 would also pass if checkchain cleared the mode. It runs
    // last, so the empty CHAIN written further down has a 3 to clear.
    for (int16_t mode : {int16_t{0}, int16_t{3}}) {
        nctools.chainmode = mode;
        checkchain();
        EXPECT_EQ(nctools.chainmode, mode);
    }
    EXPECT_FALSE(headlessui().logged("Checking"));
    // A CHAIN that hands nothing over ends the earlier one.
    write("CHAIN", "");
    checkchain();
    EXPECT_EQ(nctools.chainmode, 0);
}

// Only the latest hand-over is kept: the text of the earlier chain.old is gone, not added to.
TEST_F(Handover, AnOlderChainOldIsReplaced) {
    write("chain.old", "\"OLD.NC\",0,0,0\r\n");
    write("CHAIN", "\"NEW.NC\",0,0,1\r\n");
    checkchain();
    EXPECT_EQ(read("chain.old"), "\"NEW.NC\",0,0,1\r\n");
    EXPECT_FALSE(exists("CHAIN"));
}

TEST_F(Handover, WriteChainSubtractsTheNestCorner) {
    core.filenamereg = "C:\\NC\\PLATE1.NC";
    core.viewcentre = {110, 220};
    core.viewscale = 2;
    core.nestmode = 1;
    // The corner is taken off the view centre, 110 - 10 = 100 and 220 - 20 = 200, and the scale is
    // written unchanged. Under control 40 the same values go out as 110 and 220.
    nest.cutstartpoint = {10, 20};
    settings.currentcontrol = 2;
    writechain();
    EXPECT_EQ(read("CHAIN"), "\"C:\\NC\\PLATE1.NC\",100,200,2\r\n");
    // These controls count from the plate's own origin.
    settings.currentcontrol = 40;
    writechain();
    EXPECT_EQ(read("CHAIN"), "\"C:\\NC\\PLATE1.NC\",110,220,2\r\n");
    // core is shared state, so nest mode is switched off again for whatever runs next.
    core.nestmode = 0;
}

// The launchers take the first name of their own list that is in the program folder.
TEST_F(Handover, LaunchersTryTheirNamesInOrder) {
    // The name lists differ between launchers: KORVN97 is known to chaintocad but not to
    // shelltocad or editincad, which report " not found" although the file is there.
    struct Case {
        const char* present;
        bool chainstarts, shellstarts;
    } cases[] = {{"korvane510", true, true}, {"KORVN97", true, false}, {nullptr, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.present ? c.present : "none");
        for (const char* n : {"korvane510", "KORVN97"}) std::filesystem::remove(root + n);
        if (c.present) write(c.present, "program");
        // With no program present the bare "START" is searched for, so a launch of any name at all
        // would fail the row.
        const std::string start = c.present ? "START " + root + c.present : std::string("START");
        headlessui().reset();
        // chaintocad raises this only when it starts a program, so a 1 left by the row before
        // would spoil the row without one.
        nest.quitrequest = 0;
        chaintocad();
        EXPECT_EQ(headlessui().logged(start), c.chainstarts);
        EXPECT_EQ(nest.quitrequest, c.chainstarts ? 1 : 0);
        EXPECT_EQ(headlessui().logged(" not found"), !c.chainstarts);
        ui().cancelclose();
        // Cleared before each launcher, so that a START or " not found" line can only come from
        // the call just made.
        headlessui().reset();
        shelltocad();
        EXPECT_EQ(headlessui().logged(start), c.shellstarts);
        EXPECT_EQ(headlessui().logged(" not found"), !c.shellstarts);
        headlessui().reset();
        settings.outputfiletype = 1;
        editincad();
        EXPECT_EQ(headlessui().logged(start), c.shellstarts);
        EXPECT_EQ(headlessui().logged(" not found"), !c.shellstarts);
    }
}

TEST_F(Handover, PlotProgramNamesAreTriedInOrder) {
    launchplotprogram();
    EXPECT_EQ(core.statusflag, 1);
    // Both names are present now, and sarvik5 wins although sarvik98 was written first. The
    // successful start also clears the status flag that the failed call set to 1.
    write("sarvik98", "program");
    write("sarvik5", "program");
    launchplotprogram();
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_TRUE(headlessui().logged("START " + root + "sarvik5"));
    EXPECT_FALSE(headlessui().logged("sarvik98"));
}

TEST_F(Handover, EditInCadSavesTheDrawingAndPutsTheCall) {
    write("korvane", "program");
    settings.outputfiletype = 1;
    core.viewcentre = {50, 60};
    core.viewscale = 1.5f;
    editincad();
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_TRUE(exists("CHAIN.CAM"));
    // The call carries the saved drawing's full path, then the view centre and the scale, with
    // whole numbers written without decimals.
    EXPECT_EQ(ui().clipboardtext(), "LUMETRA CALL," + root + "CHAIN.CAM,50,60,1.5");
    EXPECT_TRUE(headlessui().logged("START " + root + "korvane"));
}

TEST_F(Handover, EditInCadStopsWhenTheDrawingCannotBeSaved) {
    write("korvane", "program");
    settings.outputfiletype = 1;
    // The folder does not exist, so the save fails. The program is present, which means the
    // missing START comes from the failed save and not from a failed search; the clipboard stays
    // empty too.
    core.workdir = root + "missing/folder/";
    editincad();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(ui().clipboardtext(), "");
    EXPECT_FALSE(headlessui().logged("START"));
}

TEST_F(Handover, ContinueToCadWritesTheCamNameOnYes) {
    write("korvane", "program");
    nctools.outputfile = root + "PART.CAM";
    // Answers are queued before the call that asks for them. After No nothing is written, so the
    // CHAIN found later comes from the Yes.
    headlessui().queue(Answer::no());
    continuetocad();
    EXPECT_FALSE(exists("CHAIN"));
    headlessui().queue(Answer::yes());
    continuetocad();
    // The line is one bare name without quotes or numbers, the form that checkchain leaves in
    // place for the CAD program when it names a CAM file.
    EXPECT_EQ(read("CHAIN"), root + "PART.CAM\r\n");
    EXPECT_TRUE(headlessui().logged("START " + root + "korvane"));
    EXPECT_TRUE(headlessui().logged("Output file" + root + "PART.CAM prepared"));
}

}  // namespace
}  // namespace cnc
