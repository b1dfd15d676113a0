// Opening a cut list through the file dialog and adding part files with their refusals by type.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "nesting/files/cutlist.h"
#include "nesting/costing/partslist.h"
#include "../nestfixture.h"
#include "platform/headless/headless.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "nesting/costing/costingstate.h"
#include "nesting/files/filesstate.h"
#include "nesting/view/viewstate.h"
#include "paths/pathsstate.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

// Exercises the ways parts enter a nest: part files checked by input type and added through the
// file dialog, and whole cut lists opened by the dialog or from the parts list window. SetUp makes
// root the home folder and adds a jobs folder below it, so that a list can come from somewhere
// other than the working folder. square() supplies real part files, and queued headless answers
// stand for the user's choices. Results are read from the shared state, chiefly the status flag,
// the part count and the part table.
class OpenCutList : public PartFolder {
protected:
    void SetUp() override {
        PartFolder::SetUp();
        core.homedir = root;
        fs::create_directory(root + "jobs");
    }
    std::string square(const std::string& name) {
        std::string s = "0\nSECTION\n2\nENTITIES\n";
        const char* pts[] = {"0", "0", "40", "0", "40", "40", "0", "40"};
        // Side i runs from corner i to the next, and the modulo closes the outline: for i = 3 the
        // start is 0,40 and the end index 8 wraps to 0, giving 0,0. The content is DXF whatever
        // extension the name has.
        for (int i = 0; i < 4; ++i)
            s += std::string("0\nLINE\n8\nCUT\n10\n") + pts[2 * i] + "\n20\n" + pts[2 * i + 1] + "\n11\n" + pts[(2 * i + 2) % 8] + "\n21\n" +
                 pts[(2 * i + 3) % 8] + "\n";
        s += "0\nENDSEC\n0\nEOF\n";
        std::ofstream(root + name, std::ios::binary) << s;
        return root + name;
    }
};

TEST_F(OpenCutList, PartFilesAreRefusedByTheInputType) {
    struct row {
        int16_t type;
        const char* ncext;
        const char* name;
        bool refused;
    } rows[] = {
        {1, "", "C:\\PARTS\\A.DXF", false},
        {1, "", "C:\\PARTS\\B.DWG", false},
        {1, "", "C:\\PARTS\\C.CAM", true},
        {1, "", "C:\\PARTS\\D.IGS", true},
        {2, "", "d.igs", false},
        {3, "", "c.cam", false},
        {0, "NC", "PART.NC", false},
        {0, "", "PART.NC", false},
        {0, "TAP", "PART.NC", true},
        {5, "TAP", "PART.NC", false},
        {0, "TAP", "PART.TAP", false},
        {3, "", "JOB.LST", true},
        {1, "", "NEST.NST", true},
        {1, "", "LOGO.BMP", true},
        {1, "", "CUT.PTH", true},
        {1, "", "TOOL.EXE", true},
    };
    // The loop does not set statusflag itself, so an accepted name after a refused one, such as
    // d.igs after D.IGS, also needs the check to bring the flag back to 0.
    for (const row& r : rows) {
        settings.inputfiletype = r.type;
        settings.ncextension = r.ncext;
        core.fullpathreg = r.name;
        headlessui().clearlog();
        checkpartfiletype();
        EXPECT_EQ(core.statusflag, r.refused ? 1 : 0) << r.name << " type " << r.type << " ext " << r.ncext;
        EXPECT_EQ(headlessui().logged(std::string(r.name) + " file is wrong type"), r.refused) << r.name;
    }
    // A common-cut pair part may be a CAM file whatever the input type.
    settings.inputfiletype = 1;
    eng.partcount = 1;
    // Parts count from 1, so two elements are needed for one part and element 0 stays unused.
    filesroom.partx2.assign(2, 0);
    filesroom.partx2[1] = 1;
    core.fullpathreg = "PAIR-X2.CAM";
    checkpartfiletype();
    EXPECT_EQ(core.statusflag, 0);
}

TEST_F(OpenCutList, TheMaskFollowsTheInputType) {
    struct row {
        int16_t type;
        const char* remembered;
        const char* ncext;
        const char* mask;
    } rows[] = {
        {1, "", "", "*.DXF"}, {1, "*.DWG", "", "*.DWG"}, {1, "*.CAM", "", "*.DXF"}, {2, "", "", "*.IGS"}, {3, "", "", "*.CAM"},
        {5, "", "", "*.NC*"}, {0, "", "TAP", "*.TAP"}, {0, "", "", "*"},       {4, "", "NC", "*.NC"},
    };
    // A remembered mask is kept only if it suits the input type: for type 1, *.DWG stays but *.CAM
    // gives way to *.DXF. Types 0 and 4 build the mask from the NC extension, TAP giving *.TAP,
    // and an empty extension gives a bare *.
    for (const row& r : rows) {
        settings.inputfiletype = r.type;
        nest.partfilemask = r.remembered;
        settings.ncextension = r.ncext;
        partfilemasks();
        EXPECT_EQ(uis.filemask, r.mask) << r.type << " " << r.remembered;
    }
}

TEST_F(OpenCutList, OneChosenFileIsAddedInInteractiveMode) {
    const std::string a = square("A.DXF");
    headlessui().queue(Answer::withtext(a));
    addpartfiles();
    EXPECT_EQ(core.statusflag, 0);
    ASSERT_EQ(eng.partcount, 1);
    EXPECT_EQ(nest.parttable.partfile[1], a);
    EXPECT_EQ(nest.partlistrow, 1);
    // The mask is remembered for the next time the dialog opens.
    EXPECT_EQ(nest.partfilemask, "*.DXF");
}

TEST_F(OpenCutList, TheSelectionListIsAddedFileByFileAndDeleted) {
    nest.interactivemode = 0;
    const std::string a = square("A.DXF");
    square("C.CAM");
    headlessui().queue(Answer::withtext(a));
    addpartfiles();
    EXPECT_EQ(eng.partcount, 1);
    EXPECT_FALSE(fs::exists(root + "FILELIST.$$$"));
    // A cancel neither reads nor deletes a list left from before.
    std::ofstream(root + "FILELIST.$$$", std::ios::binary) << "0,\"" << root << "\"\r\n1,\"C.CAM\"\r\n2,\"A.DXF\"\r\n";
    headlessui().clearlog();
    headlessui().queue(Answer::cancel());
    addpartfiles();
    EXPECT_EQ(eng.partcount, 1) << "a cancel adds nothing";
    EXPECT_TRUE(fs::exists(root + "FILELIST.$$$"));
}

TEST_F(OpenCutList, ACancelledDialogOpensNothing) {
    headlessui().queue(Answer::cancel());
    opencutlistdialog();
    // Here a cancel is reported as status 1, unlike openpartslist(), which ends with status 0
    // after a cancel.
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(eng.partcount, 0);
}

TEST_F(OpenCutList, ACutListFromAnotherFolderBecomesTheWorkingFolderAndTakesTheExtension) {
    const std::string a = square("A.DXF");
    // The part is given by its full path because it lies in root, not beside the list in jobs. The
    // 3 after its name is the quantity expected in nreq[1].
    std::ofstream(root + "jobs/JOB.LST", std::ios::binary) << "1,2000,1000,10,0,2000,1000,1\r\n\"" << a << "\",3\r\n";
    core.workdir = root;
    // The name is given without an extension, so the dialog code has to add .LST before the file
    // can be found.
    headlessui().queue(Answer::withtext(root + "jobs/JOB"));
    opencutlistdialog();
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(nest.cutlistname, root + "jobs/JOB.LST");
    EXPECT_EQ(core.workdir, root + "jobs/");
    ASSERT_EQ(eng.partcount, 1);
    EXPECT_EQ(nest.parttable.nreq[1], 3);
    EXPECT_FLOAT_EQ(nest.curnest.platelength, 2000);
}

// The Parts menu's Open Cutlist: whatever the outcome the window shows, captioned with the
// list it holds; a cancel leaves a new empty nest rather than the old list.
TEST_F(OpenCutList, OpeningFromThePartsListShowsTheWindowEitherWay) {
    const std::string a = square("A.DXF"), b = square("B.DXF");
    // The two parts have different quantities, 3 and 2, so a mixed-up grid row would show.
    std::ofstream(root + "jobs/JOB.LST", std::ios::binary) << "2,2000,1000,10,0,2000,1000,1\r\n\"" << a << "\",3\r\n\"" << b << "\",2\r\n";
    fulldataform& f = viewroom.fulldata;
    headlessui().queue(Answer::withtext(root + "jobs/JOB.LST"));
    openpartslist();
    EXPECT_EQ(core.statusflag, 0);
    ASSERT_EQ(eng.partcount, 2);
    EXPECT_EQ(f.caption, "Cutlist " + root + "jobs/JOB.LST");
    EXPECT_TRUE(f.visible);
    // One heading row and two part rows; row 2 is B.DXF with its quantity 2.
    EXPECT_EQ(f.GRID1.rows(), 3);
    EXPECT_EQ(f.GRID1.at(2, 2).text, "2");
    EXPECT_EQ(nestcosting.rowpreviewon, 1);

    headlessui().queue(Answer::cancel());
    openpartslist();
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_EQ(eng.partcount, 0);
    // Only the heading row is left once the parts are gone.
    EXPECT_EQ(f.GRID1.rows(), 1);
    EXPECT_TRUE(f.visible);
    EXPECT_EQ(nestcosting.rowpreviewon, 1);
}

}  // namespace
}  // namespace cnc
