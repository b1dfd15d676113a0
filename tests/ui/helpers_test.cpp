/*
 * Checks small helpers that take their input from the shared program state and leave their results
 * there, mostly through registers such as core.strreg and core.filenamereg and flags such as
 * core.statusflag. A test sets that state, calls the helper and reads the state back. Files go to
 * scratch folders, and the headless platform supplies the answers to dialogs and logs what the
 * user would see. An answer has to be queued before the call that asks for it. Because the state
 * outlasts a call, loops set their inputs again for each case.
 */
#include "ui/helpers.h"

#include <gtest/gtest.h>

#include "config/machines.h"
#include "config/setup.h"
#include "core/core.h"
#include "../core/drawingfixture.h"
#include "cad/shell/recentfiles.h"
#include "ui/title.h"
#include "nc/processtable.h"
#include "nesting/shell/mainwindow.h"
#include "nesting/files/nestfiles.h"
#include "nesting/nesting.h"
#include "paths/pathsettings.h"
#include "platform/headless/headless.h"
#include "../core/tempfolder.h"
#include "graphics/graphics.h"
#include "graphics/screen.h"
#include "nesting/dialogs/partdata.h"
#include "ui/filehelpers.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

// The text is trimmed in place in core.strreg. Blanks go from both ends only: " A B " keeps its
// inner one, and a field of blanks becomes empty.
TEST(ProgramHelpers, TrimFieldText) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"  12.5 ", "12.5"}, {"   ", ""}, {"12.5", "12.5"}, {"MILD STEEL", "MILD STEEL"}, {" A B ", "A B"}};
    for (const auto& c : cases) {
        core.strreg = c.in;
        trimfieldtext();
        EXPECT_EQ(core.strreg, c.out) << '"' << c.in << '"';
    }
}

// An empty folder stays empty, since a lone separator would turn it into the root folder. A
// separator already there is not doubled.
TEST(ProgramHelpers, FixWorkdir) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"C:\\JOBS", "C:\\JOBS\\"}, {"C:\\JOBS\\", "C:\\JOBS\\"}, {"", ""}};
    for (const auto& c : cases) {
        core.workdir = c.in;
        fixworkdir();
        EXPECT_EQ(core.workdir, c.out) << '"' << c.in << '"';
    }
}

TEST(ProgramHelpers, CheckDataFilePrefixesOnlyBareNames) {
    ScratchFolder home, machine;
    home.write("FEEDS.DAT", "x");
    core.homedir = home.path;
    core.machinedir = machine.path;
    const struct {
        const char* name;
        int16_t machines;
        std::string expected;
    } cases[] = {
        {"FEEDS.DAT", 0, home.path + "FEEDS.DAT"},
        {"FEEDS.DAT", 2, machine.path + "FEEDS.DAT"},
        {"C:FEEDS.DAT", 0, "C:FEEDS.DAT"},
        {"DATA/FEEDS.DAT", 0, "DATA/FEEDS.DAT"},
        // A backslash names a folder too: no program folder goes in front of it.
        {"DATA\\FEEDS.DAT", 0, "DATA\\FEEDS.DAT"},
    };
    for (const auto& c : cases) {
        // With no machines a bare name gets the program folder, with a count of 2 the machine
        // folder. A name with a colon or either slash already says where it is and stays as typed.
        settings.machinecount = c.machines;
        core.filenamereg = c.name;
        checkdatafile();
        EXPECT_EQ(core.filenamereg, c.expected) << c.name;
    }
    // Only the program folder holds FEEDS.DAT, so the count goes back to 0 to look there;
    // answerflag 1 then reports the file as present.
    settings.machinecount = 0;
    core.filenamereg = "FEEDS.DAT";
    checkdatafile();
    EXPECT_EQ(core.answerflag, 1);
}

// Four entities, one on each layer of a three-row table and one on a layer outside it. Rows count
// from 1; the tests show rows 1 and 3 treated as special and row 2 as an ordinary layer.
class SpecialLayers : public DrawingTest {
protected:
    void SetUp() override {
        smalldrawing(20);
        nc.dxflayercount = 3;
        nc.dxflayertable[1].name = "ETCH";
        nc.dxflayertable[2].name = "CUT";
        nc.dxflayertable[3].name = "TEXT";
        const char* layers[] = {"ETCH", "CUT", "TEXT", "OTHER"};
        for (const char* l : layers) {
            // The count is raised first because entities are numbered from 1.
            entityrecord& e = core.DWG1.entities[++core.DWG1.NLS];
            e.kind = 1;
            e.layer = l;
            // Any path number other than 0 and -9999 would do: it makes both the exclusion and the
            // inclusion visible as a change.
            e.path = 4;
        }
    }
    std::vector<int16_t> paths() const {
        std::vector<int16_t> p;
        for (int n = 1; n <= core.DWG1.NLS; ++n) p.push_back(core.DWG1.entities[n].path);
        return p;
    }
};

TEST_F(SpecialLayers, ExcludedOnlyWithTheSwitchAndIncludedWhateverTheSwitch) {
    settings.speciallayers = 0;
    excludespeciallayers();
    EXPECT_EQ(paths(), (std::vector<int16_t>{4, 4, 4, 4}));
    settings.speciallayers = 1;
    excludespeciallayers();
    EXPECT_EQ(paths(), (std::vector<int16_t>{-9999, 4, -9999, 4}));
    // The switch goes off again to show that inclusion ignores it. The entities come back with
    // path 0, not 4, because the exclusion overwrote their old number.
    settings.speciallayers = 0;
    includespeciallayers();
    EXPECT_EQ(paths(), (std::vector<int16_t>{0, 4, 0, 4}));
}

TEST_F(SpecialLayers, TwoRowLayerTableHasNoSpecialLayers) {
    // Only the count is lowered; the names stay in the table. ETCH in row 1 is therefore left
    // alone because of the count, not because its name is gone.
    nc.dxflayercount = 2;
    settings.speciallayers = 1;
    excludespeciallayers();
    includespeciallayers();
    EXPECT_EQ(paths(), (std::vector<int16_t>{4, 4, 4, 4}));
}

TEST(ProgramHelpers, DeleteTempFilesOnlyAfterYes) {
    ScratchFolder home;
    core.homedir = home.path;
    home.write("NEST.DAT", "1");
    home.write("KORVANE.LST", "2");
    home.write("KEEP.DAT", "3");
    headlessui().queue(Answer::no());
    deletetempfiles();
    EXPECT_TRUE(home.exists("NEST.DAT"));
    EXPECT_TRUE(home.exists("KORVANE.LST"));
    headlessui().queue(Answer::yes());
    deletetempfiles();
    EXPECT_FALSE(home.exists("NEST.DAT"));
    EXPECT_FALSE(home.exists("KORVANE.LST"));
    EXPECT_TRUE(home.exists("KEEP.DAT"));
    EXPECT_TRUE(headlessui().logged("Deleting NEST.DAT"));
    // This file was not in the folder, so no deletion is announced: the log names only files that
    // were there.
    EXPECT_FALSE(headlessui().logged("Deleting SARVIK.TMP"));
    EXPECT_EQ(core.cancelflag, 0);
}

TEST(ProgramHelpers, ChangeFileNameFindsTheFileInTheWorkingFolder) {
    ScratchFolder work;
    work.write("PART.CAM", "x");
    core.workdir = work.path;
    // The folder is replaced and the name kept: PART.CAM is looked for in the working folder, and
    // the register is rewritten when it is found.
    core.filenamereg = "C:\\OLD\\PART.CAM";
    changefilename();
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(core.filenamereg, work.path + "PART.CAM");
    EXPECT_TRUE(headlessui().logged("Change C:\\OLD\\ > " + work.path));

    // When the name is in neither place, the message gives the full old path, not the working
    // folder that was tried.
    core.filenamereg = "C:\\OLD\\GONE.CAM";
    changefilename();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(headlessui().logged("File C:\\OLD\\GONE.CAM not found"));
}

TEST(ProgramHelpers, BackupNestNamesFilesWithoutFolderOrDriveSigns) {
    ScratchFolder work;
    core.workdir = work.path;
    fakeclock().date = std::tm{};
    // std::tm counts years from 1900 and months from 0, so 114 and 11 mean December 2014. Minute 5
    // must come out as 05 in the file names.
    fakeclock().date.tm_year = 114;
    fakeclock().date.tm_mon = 11;
    fakeclock().date.tm_mday = 15;
    fakeclock().date.tm_hour = 10;
    fakeclock().date.tm_min = 5;
    fakeclock().date.tm_sec = 30;
    cnc::nest.nestedparts = 2;
    // Row 0 is a filler because nested files are numbered from 1; the count of 2 leaves it out.
    cnc::nest.nestfilelist = {std::string(), "A.CAM", "B.CAM"};
    cnc::nest.nestfilecount = 2;
    cnc::nest.cutlistname = "JOB.LST";
    std::string cutlist, nest, pth;
    backupnest(cutlist, nest, pth);
    EXPECT_EQ(cutlist, work.path + "BACKUP 2014-12-15 10-05-30.LST");
    EXPECT_EQ(nest, work.path + "BACKUP 2014-12-15 10-05-30.NST");
    EXPECT_EQ(pth, work.path + "BACKUP 2014-12-15 10-05-30.PTH");
    EXPECT_TRUE(work.exists("BACKUP 2014-12-15 10-05-30.LST"));
    EXPECT_TRUE(work.exists("BACKUP 2014-12-15 10-05-30.NST"));
    EXPECT_TRUE(work.exists("BACKUP 2014-12-15 10-05-30.PTH"));
    // Writing the backup must not make its cut list the current one. The global needs its
    // namespace here because the local string nest hides it.
    EXPECT_EQ(cnc::nest.cutlistname, "JOB.LST");
}

TEST(ProgramHelpers, BackupNestWithoutNestedPartsWritesNothing) {
    ScratchFolder work;
    core.workdir = work.path;
    // The names start filled to prove that backupnest empties them when there is no nest, instead
    // of leaving old names with the caller.
    std::string cutlist = "x", nest = "y", pth = "z";
    backupnest(cutlist, nest, pth);
    EXPECT_TRUE(cutlist.empty() && nest.empty() && pth.empty());
    EXPECT_TRUE(headlessui().logged("Backup nest"));
}

TEST(ProgramHelpers, MenuStateFollowsTheProgramState) {
    nest.nestscreenmark = -99;
    settings.currentcontrol = 8;
    settings.weldprepmode = 1;
    // Menu 16 must have its entries before the loop and the check on entry 2 index into it.
    sizemainmenu(16, 3);
    // Everything in this menu starts disabled, so an enabled entry afterwards can only come from
    // setmenustate.
    for (auto& item : nest.mainmenus[16]) item.enabled = false;
    setmenustate();
    EXPECT_TRUE(nest.mainmenus[14][11].enabled);
    EXPECT_TRUE(nest.mainmenus[14][14].enabled);
    EXPECT_FALSE(nest.mainmenus[5][13].enabled);
    EXPECT_FALSE(nest.mainmenus[5][13].visible);
    EXPECT_TRUE(nest.mainmenus[16][2].enabled);
    // The second round reverses the state, since setmenustate must also switch off entries that it
    // enabled earlier.
    nest.nestscreenmark = 0;
    settings.currentcontrol = 1;
    settings.speciallayers = 0;
    setmenustate();
    EXPECT_FALSE(nest.mainmenus[14][11].enabled);
    EXPECT_FALSE(nest.mainmenus[14][14].enabled);
}

TEST(ProgramHelpers, OpenExplorerStartsTheProgramWithoutAShell) {
    ScratchFolder windows;
    // An empty file is enough: the headless platform logs the start instead of running the
    // program.
    windows.write("explorer.exe", "");
    headlessui().specialfolders[36] = windows.path;
    openexplorer();
    EXPECT_TRUE(headlessui().logged("START " + windows.path + "explorer.exe"));
    headlessui().specialfolders[36] = windows.path + "none/";
    openexplorer();
    EXPECT_TRUE(headlessui().logged("explorer.exe not found"));
    // A missing program is reported by message only; the status flag stays clear.
    EXPECT_EQ(core.statusflag, 0);
}

TEST(ProgramHelpers, StopCodeIsCtrlC) {
    gfx.keycode = 3;
    checkstopcode();
    EXPECT_EQ(core.stopflag, 1);
}

}  // namespace
}  // namespace cnc

namespace cnc {
namespace {

using SaveBackup = DrawingTest;

TEST_F(SaveBackup, WritesDrawingAndPathSettingsButNoRecentFile) {
    ScratchFolder work;
    core.workdir = work.path;
    core.homedir = work.path;
    core.cadmode = 1;
    smalldrawing(20);
    entityrecord& e = core.DWG1.entities[++core.DWG1.NLS];
    e.kind = 1;
    e.x2 = 50;
    // The name written into the drawing is taken from this path without folder and extension, here
    // FLANGE.
    uis.currentfile = "C:\\JOBS\\FLANGE.CAM";
    savebackup();
    EXPECT_TRUE(work.exists("BACKUP.CAM"));
    EXPECT_TRUE(work.exists("BACKUP.PTH"));
    EXPECT_NE(work.read("BACKUP.CAM").find("\"FLANGE\""), std::string::npos);
    // The name belongs to the written file alone: the drawing in memory still has none, and the
    // current file is still the user's own.
    EXPECT_EQ(core.DWG1.partname, "");
    EXPECT_EQ(uis.currentfile, "C:\\JOBS\\FLANGE.CAM");
    EXPECT_EQ(core.recentcount, 0);
    // The skip holds for one save. Back at 0, it cannot keep a later save out of the recent list.
    EXPECT_EQ(core.skiprecentonce, 0);
}

}  // namespace
}  // namespace cnc

namespace cnc {
namespace {

// The defaults file holds a kerf of 1.5 while memory holds 9. A kerf of 1.5 after a call therefore
// means the file was read again, and 9 means it was not.
class PartDataAndDefaults : public DrawingTest {
protected:
    void SetUp() override {
        smalldrawing(20);
        headlessui().reset();
        pth.pathfilename = folder.path + "OSTREL.PTH";
        pth.kerfwidth = 1.5f;
        savepathdefaults();
        // Without a written file the later kerf checks would prove nothing, so the test stops
        // here.
        ASSERT_EQ(core.statusflag, 0);
        pth.kerfwidth = 9;  // changed since the file was written
        core.DWG1.partname = "OLD";
        core.DWG1.thickness = 0;
    }
    void TearDown() override {
        settings.currentcontrol = 0;
        DrawingTest::TearDown();
    }
    ScratchFolder folder;
};

TEST_F(PartDataAndDefaults, ReloadOnlyForControlType37) {
    for (int16_t control : {2, 37}) {
        settings.currentcontrol = control;
        pth.kerfwidth = 9;
        // Starts at 1 to show that the flag is cleared for control type 2 as well, where nothing
        // is reloaded.
        core.statusflag = 1;
        reloaddefaults();
        EXPECT_FLOAT_EQ(pth.kerfwidth, control == 37 ? 1.5f : 9.0f) << control;
        EXPECT_EQ(core.statusflag, 0) << control;
    }
}

TEST_F(PartDataAndDefaults, EditPartDataTakesTheFormAndReloadsForAThickness) {
    struct Case {
        const char* name;
        const char* thickness;  // typed into the form; nullptr: the form is cancelled
        float kerf;             // path settings kerf afterwards (control type 37)
    };
    // A thickness of 0 still accepts the form, so the name becomes NEW, but it does not trigger
    // the reload and the kerf stays 9.
    const Case cases[] = {{"accepted with a thickness", "12", 1.5f}, {"accepted without thickness", "0", 9}, {"cancelled", nullptr, 9}};
    for (const Case& c : cases) {
        settings.currentcontrol = 37;
        pth.kerfwidth = 9;
        core.DWG1.partname = "OLD";
        core.DWG1.thickness = 0;
        // For the cancelled case no answer is queued, and the form then ends as a cancel.
        if (c.thickness) {
            const std::string typed = c.thickness;
            headlessui().queue(Answer::withaction([typed](Form& f) {
                // The cast is unchecked, so the next form to be shown must be the part data form.
                auto& form = static_cast<partdataform&>(f);
                form.txtpartname.text = "NEW";
                form.txtthickness.text = typed;
                form.ENTER();
            }));
        }
        editpartdata();
        EXPECT_EQ(core.DWG1.partname, c.thickness ? "NEW" : "OLD") << c.name;
        EXPECT_FLOAT_EQ(pth.kerfwidth, c.kerf) << c.name;
    }
}

TEST_F(PartDataAndDefaults, RedrawScreenFitsTheViewToThePartAndDrawsIt) {
    RecordingCanvas canvas;
    canvas.resize(1000, 700);
    setdrawingcanvas(&canvas);
    gfx.devicewidth = 1000;
    gfx.deviceheight = 700;
    gfx.devicesizex = 400;
    gfx.devicesizey = 280;
    core.cadmode = 1;
    // The two lines span x 100 to 300 and y 50 to 250, which puts the middle of the part at (200,
    // 150).
    add(1, 100, 50, 300, 50);
    add(1, 300, 50, 300, 250);
    // Scale 0 and a set flag are values the redraw has to replace, so the checks cannot pass on
    // leftovers.
    core.viewscale = 0;
    core.statusflag = 1;
    redrawscreen();
    // The canvas is local and must be detached before it goes out of scope. Its recorded calls can
    // still be read afterwards.
    setdrawingcanvas(nullptr);
    core.cadmode = 0;
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_GT(core.viewscale, 0);
    EXPECT_NEAR(core.viewcentre.x, 200, 1);
    EXPECT_NEAR(core.viewcentre.y, 150, 1);
    int lines = 0;
    for (const auto& call : canvas.calls())
        if (call.op == RecordingCanvas::Call::Op::Line) ++lines;
    // Two is a lower bound, one for each line of the part; a redraw may draw other lines too.
    EXPECT_GE(lines, 2);
}

}  // namespace
}  // namespace cnc
