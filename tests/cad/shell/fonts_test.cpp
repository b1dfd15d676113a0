/*
 * Checks the loading of the stroke font and the text entry form. The font tests put a file in a
 * scratch home folder, call ensurefonts() or loadfonts(), then read the outcome from
 * core.statusflag, core.fontsloaded and the headless log, and compare the drawing with a copy
 * taken beforehand. The form tests set the core globals, call load() to fill the fields, and then
 * leave by ENTER, textcancel or close to see which values are written back.
 */
#include "cad/shell/fonts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "cad/edit/cadlayers.h"
#include "config/setup.h"
#include "core/core.h"
#include "../../core/drawingfixture.h"
#include "exchange/dxf.h"
#include "platform/headless/headless.h"
#include "../../core/tempfolder.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "config/settings.h"

namespace cnc {
namespace {

// CNC_SOURCE names the source tree, with the current folder as the fallback. The file is read in
// binary so that line ends compare exactly; if it cannot be opened the result is empty.
std::string demofontfile() {
    const char* source = std::getenv("CNC_SOURCE");
    std::ifstream in(std::string(source ? source : ".") + "/demo/FONTS.CAM", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(DemoFont, FileInTheDemoFolderIsTheOneTheTableMakes) {
    const std::string made = demofonttext();
    // An unreadable demo file gives an empty string, so without this check two empty texts would
    // count as a match.
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(demofontfile(), made);
}

// The drawing holds one text entity in row 1 and one line in row 2. The text is what makes a font
// necessary, and a test turns it into a line to remove that need.
class StrokeFonts : public DrawingTest {
protected:
    void SetUp() override {
        smalldrawing(2000);
        core.homedir = home.path;
        core.cadmode = 1;
        entityrecord& t = core.DWG1.entities[++core.DWG1.NLS];
        t.kind = 3;
        t.text = "AB";
        t.layer = "TEXT";
        entityrecord& l = core.DWG1.entities[++core.DWG1.NLS];
        l.kind = 1;
        l.x2 = 10;
        l.layer = "CUT";
        // Taken last, once both entities are in, so that later comparisons cover the finished
        // drawing.
        before = core.DWG1;
    }
    ScratchFolder home;
    drawingrecord before;
};

TEST_F(StrokeFonts, TextLoadsTheFontOnceAndLeavesTheDrawingAlone) {
    home.write("FONTS.CAM", demofonttext());
    ensurefonts();
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(core.fontsloaded, 1);
    EXPECT_GT(core.fontcharcount, 50);
    EXPECT_EQ(core.fontdrawing.blocks[1].blockname, "65");
    // The font goes into core.fontdrawing, a drawing of its own, and the user's work must come
    // through the load unchanged.
    EXPECT_TRUE(core.DWG1 == before);
    // A second output reads no file: the font is gone from disk and nothing is reported.
    std::filesystem::remove(home.path + "FONTS.CAM");
    headlessui().clearlog();
    ensurefonts();
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_FALSE(headlessui().logged("FONTS.CAM"));
}

// The home folder has no font file here, so an attempt to load one would raise statusflag, as the
// missing file test shows. A flag of 0 therefore means that no load was tried, both with the name
// "0" and with no text entity.
TEST_F(StrokeFonts, NoTextOrFontSwitchedOffLoadsNothing) {
    settings.fontfilename = "0";
    ensurefonts();
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(core.fontsloaded, 0);
    EXPECT_TRUE(headlessui().log().empty());
    settings.fontfilename = "FONTS.CAM";
    core.DWG1.entities[1].kind = 1;
    ensurefonts();
    EXPECT_EQ(core.fontsloaded, 0);
    EXPECT_EQ(core.statusflag, 0);
}

TEST_F(StrokeFonts, MissingFileIsReported) {
    ensurefonts();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(headlessui().logged("FONTS.CAM not found"));
    EXPECT_TRUE(core.DWG1 == before);
}

// The first file has an entity but nothing under BLOCKS, the second is cut off after 300
// characters, and the third has good content under a name that does not end in .CAM, so it is
// refused for its name.
TEST_F(StrokeFonts, BadFontFilesFailAndKeepTheDrawing) {
    const struct {
        const char* name;
        std::string content;
        const char* message;
    } cases[] = {
        {"FONTS.CAM", "VERSION 3.7 KORVANE SAVE FILE.  1 Feb 2006, 46023\r\n\"X\",\"\",\"\",0,0,0,\"\",\"\",\"\",\"\",1,0,\"\",0,0,0,0,0\r\nENTITIES\r\n1,0,0,1,1,0,0,\"\",0,0,0,0,0,\"A\",0,0,1,0,100,0,0,0,0,0,0,0,0,0,0\r\nPATHS\r\n0,0\r\nBLOCKS\r\nEOF\r\n", "No fonts in "},
        {"FONTS.CAM", demofonttext().substr(0, 300), "No fonts in "},
        {"FONTS.TXT", demofonttext(), "not a CAM file"},
    };
    for (const auto& c : cases) {
        // loadfonts() is called directly, and the flag is cleared on each pass so that the check
        // after it reflects this file alone.
        core.fontsloaded = 0;
        settings.fontfilename = c.name;
        home.write(c.name, c.content);
        headlessui().clearlog();
        loadfonts();
        EXPECT_EQ(core.statusflag, 1) << c.name;
        EXPECT_EQ(core.fontsloaded, 0) << c.name;
        EXPECT_TRUE(headlessui().logged(c.message)) << c.name;
        EXPECT_TRUE(core.DWG1 == before) << c.name;
    }
    settings.fontfilename.clear();
    loadfonts();
    EXPECT_TRUE(headlessui().logged("No font name"));
    EXPECT_EQ(core.statusflag, 1);
}

TEST(TextEdit, LockedTextLayersAndUnits) {
    core.strreg = "LOCKED";
    core.textangle = static_cast<float>(M_PI / 2);
    // Heights are held in millimetres and shown in inches when inchinput is set: 12.7 / 25.4 gives
    // .5 in the field, and ENTER must turn it back into 12.7.
    core.textheight = 12.7f;
    settings.inchinput = 1;
    core.newlayer = "MARK";
    cad.cadlayernames = {std::string(), "CUT", "MARK"};
    cad.cadlayercount = 2;
    cad.TEXTEDIT.load();
    EXPECT_FALSE(cad.TEXTEDIT.textcontent.enabled);
    EXPECT_EQ(cad.TEXTEDIT.textcontent.text, "");
    EXPECT_EQ(cad.TEXTEDIT.textangle.text, "90");
    EXPECT_EQ(cad.TEXTEDIT.textsize.text, ".5");
    // The current layer heads the list, followed by the layer names from index 0 up to
    // cadlayercount, so MARK appears twice.
    EXPECT_EQ(cad.TEXTEDIT.cbolayername.items, (std::vector<std::string>{"MARK", "", "CUT", "MARK"}));
    EXPECT_EQ(cad.TEXTEDIT.cbolayername.listindex, 2);
    cad.TEXTEDIT.ENTER();
    EXPECT_EQ(core.strreg, "");
    EXPECT_NEAR(core.textheight, 12.7f, 1e-5);
    EXPECT_EQ(core.cancelflag, 0);
}

// The field is in degrees and core.textangle in radians, so "45abc" ends as about 0.7854. Text
// with no leading number counts as 0 and is not refused.
TEST(TextEdit, AngleTextsReadTheirLeadingNumber) {
    const struct {
        const char* typed;
        double degrees;
    } cases[] = {{"45abc", 45}, {"abc", 0}, {"-30", -30}};
    for (const auto& c : cases) {
        core.strreg = "T";
        cad.TEXTEDIT.load();
        cad.TEXTEDIT.textangle.text = c.typed;
        cad.TEXTEDIT.ENTER();
        EXPECT_NEAR(core.textangle, c.degrees * M_PI / 180, 1e-6) << c.typed;
    }
}

TEST(TextEdit, CancelAndCloseBox) {
    core.strreg = "T";
    core.cancelflag = 0;
    cad.TEXTEDIT.load();
    cad.TEXTEDIT.textcancel();
    EXPECT_EQ(core.cancelflag, 1);
    core.cancelflag = 0;
    cad.TEXTEDIT.load();
    cad.TEXTEDIT.textcontent.text = "CHANGED";
    // Closing the box is not a cancel: the flag stays 0, yet the typed text is dropped and strreg
    // keeps its old value.
    cad.TEXTEDIT.close();
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_EQ(core.strreg, "T");
}

}  // namespace
}  // namespace cnc
