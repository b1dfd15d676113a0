/*
 * Runs the find-file dialog's preview on real files in a temporary folder and checks what it shows
 * and what it leaves in memory. A test puts a path in core.strreg and calls openselected, or
 * clicks the list; drawings are read into core.previewdwg and text goes to RichTextBox1. The job
 * in core.DWG1, the status flags and uis.previewbusy are shared globals, so the tests compare them
 * after the preview.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "config/settings.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "graphics/graphicsstate.h"
#include "platform/headless/headless.h"
#include "ui/filehelpers.h"
#include "ui/findfile.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

// CNC_SOURCE wins when set; otherwise the root is three levels above this file, which needs the
// source tree to be still where it was compiled.
std::string source() {
    const char* s = std::getenv("CNC_SOURCE");
    return s ? s : fs::path(__FILE__).parent_path().parent_path().parent_path().string();
}

// A folder of one file of each kind the preview meets, and a drawing in memory to protect.
class Preview : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/cncpreviewXXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        // File names are appended to root directly, so it must end in a slash.
        root = std::string(pattern) + "/";
        core.homedir = root;
        core.workdir = root;
        core.entitycapacity = 2000;
        core.pathcapacity = 200;
        initcapacities();
        redimtables();
        fs::copy_file(source() + "/demo/FLANGE.CAM", root + "FLANGE.CAM");
        write("JOB.PTH", "PATH SETTINGS\r\n");
        write("JOB.NST", "NEST\r\n");
        write("M.CON", "CONTROL\r\n");
        write("NOTE.TXT", "{\\rtf1\\ansi Hello\\par World}");
        write("BAD.DXF", "this is no drawing exchange file");
        write("EMPTY.NC", "");
        write("PIC.BMP", "BM not really");
        write("LIST.LST", "A\r\nB\r\n");
        // The explicit length keeps all five bytes; without it the string would end at the leading
        // zero byte and the file would be empty.
        write("BIN.NC", std::string("\0\1\2\3\xff", 5));
        settings.ncextension = "NC";
    }
    void TearDown() override { fs::remove_all(root); }
    // Binary mode keeps the line ends as given, and the temporary stream closes at the end of the
    // statement, so the file is complete before a preview reads it.
    void write(const std::string& name, const std::string& text) { std::ofstream(root + name, std::ios::binary) << text; }

    // A drawing of two lines the job holds before the dialog opens.
    void job() {
        // A reference, so the lines go straight into the shared drawing. They are stored from
        // index 1, matching a count of 2.
        drawingrecord& d = core.DWG1;
        d.NLS = 2;
        d.entities[1].kind = 1;
        d.entities[1].x1 = 0;
        d.entities[1].x2 = 10;
        d.entities[2].kind = 1;
        d.entities[2].y2 = 7;
        d.partname = "JOB";
    }
    void preview(findfileform& form, const std::string& name) {
        core.strreg = root + name;
        form.openselected();
    }
    std::string root;
};

TEST_F(Preview, PreviewsNeverChangeTheNestJob) {
    core.nestmode = 1;
    job();
    const drawingrecord before = core.DWG1;
    findfileform form;
    form.visible = true;
    // The list includes a file that cannot be parsed, an empty one and GONE.CAM, which is never
    // created, so failed reads must leave the job alone too.
    for (const char* name : {"FLANGE.CAM", "JOB.PTH", "JOB.NST", "M.CON", "NOTE.TXT", "BAD.DXF", "EMPTY.NC", "PIC.BMP", "BIN.NC", "GONE.CAM"})
        preview(form, name);
    EXPECT_EQ(core.DWG1.NLS, before.NLS);
    EXPECT_EQ(core.DWG1.partname, "JOB");
    EXPECT_EQ(core.DWG1.entities[2].y2, 7);
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_EQ(uis.previewbusy, 0);
    EXPECT_EQ(gfx.clickflag, 0);
}

// Outside the nest loop a drawing in memory comes back after a preview; an empty one keeps
// what was previewed, as the restore of a drawing file relies on.
TEST_F(Preview, TheDrawingInMemoryComesBackAfterAPreview) {
    core.cadmode = 1;
    job();
    findfileform form;
    preview(form, "FLANGE.CAM");
    EXPECT_EQ(core.DWG1.partname, "JOB");
    EXPECT_EQ(core.DWG1.NLS, 2);
    EXPECT_GT(core.previewdwg.NLS, 0) << "the preview drew the file";

    // A line count of 0 marks the drawing as empty, so the same preview now leaves its lines in
    // DWG1 instead of putting the job back.
    core.DWG1.NLS = 0;
    preview(form, "FLANGE.CAM");
    EXPECT_GT(core.DWG1.NLS, 0);
    EXPECT_EQ(core.workdir, root) << "the folder of the previewed file";
}

TEST_F(Preview, TextFilesAndTheTextSwitch) {
    struct Case {
        const char* name;
        int check;
        int16_t control;
        bool text;
        const char* shows;  // part of the text shown, or empty
    } cases[] = {
        {"JOB.PTH", 0, 0, true, "PATH SETTINGS"},
        {"JOB.NST", 0, 0, true, "NEST"},
        {"M.CON", 0, 0, true, "CONTROL"},
        {"LIST.LST", 0, 0, true, "A\r\nB"},
        {"LIST.LST", 0, 19, true, "A\r\nB"},
        {"NOTE.TXT", 1, 0, true, "Hello\r\nWorld"},
        {"FLANGE.CAM", 1, 0, true, "VERSION"},
        {"FLANGE.CAM", 0, 0, false, ""},
    };
    for (const Case& c : cases) {
        settings.currentcontrol = c.control;
        // A new form for each case, so that visibility set by one preview cannot carry over to the
        // next.
        findfileform form;
        // With the box checked even a drawing is shown as its text: FLANGE.CAM appears in the text
        // box with 1 and in the drawing pane with 0.
        form.Check1.value = c.check;
        preview(form, c.name);
        EXPECT_EQ(form.RichTextBox1.visible, c.text) << c.name;
        EXPECT_EQ(form.genpreview.visible, !c.text) << c.name;
        if (*c.shows) {
            EXPECT_NE(form.RichTextBox1.text.find(c.shows), std::string::npos) << c.name << ": " << form.RichTextBox1.text;
        }
        if (c.text) {
            EXPECT_EQ(form.RichTextBox1.left, form.genpreview.left) << "the text lies over the drawing pane";
        }
    }
}

TEST_F(Preview, APictureIsNotDrawnAndAClickDuringAPreviewWaits) {
    findfileform form;
    form.RichTextBox1.visible = true;
    core.previewdwg.NLS = 0;
    preview(form, "PIC.BMP");
    EXPECT_EQ(core.previewdwg.NLS, 0);

    // A second click while a preview reads only asks the reader to stop.
    uis.filemask = "*.CAM";
    form.visible = true;
    form.load();
    // FLANGE.CAM is the one file in the folder that matches the mask, so index 0 selects it.
    form.filelist.listindex = 0;
    // Set by hand to stand for a read in progress. The click must then raise clickflag and draw
    // nothing; both flags are cleared before the second click so that it previews normally.
    uis.previewbusy = 1;
    core.previewdwg.NLS = 0;
    form.filelist_Click();
    EXPECT_EQ(gfx.clickflag, 1);
    EXPECT_EQ(core.previewdwg.NLS, 0);
    uis.previewbusy = 0;
    gfx.clickflag = 0;
    form.filelist_Click();
    EXPECT_GT(core.previewdwg.NLS, 0);
}

TEST_F(Preview, SaveModeShowsNothing) {
    // The job gives the drawing a known name, so a preview that replaced it would show in
    // partname.
    job();
    findfileform form;
    form.savemode = true;
    preview(form, "FLANGE.CAM");
    EXPECT_EQ(core.DWG1.partname, "JOB");
    EXPECT_EQ(uis.previewbusy, 0);
}

}  // namespace
}  // namespace cnc
