// The printer driver: pictures on the preview's pages in paper millimetres sent as twips, the
// colours lines print in, texts, markers, the page set-up and the standard title block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "config/settings.h"
#include "core/core.h"
#include "graphics/gioroutines.h"
#include "graphics/indexpage.h"
#include "graphics/printdriver.h"
#include "platform/headless/headless.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

// Sends pictures through gio() to recorded preview pages and reads the printed items back. A
// picture is opened with gio(12), which the set-up calls once window, scale, margins and pens are
// in place; moves, lines, markers and texts then take their input from shared state, and gio(14)
// ends the picture with its title block. Tests that need a fresh page clear the recorder and open
// a picture again. The surface is reset after each test, so a failing one does not reach the next.
class PrintDriver : public ::testing::Test {
protected:
    void SetUp() override {
        setprintsurface(nullptr);
        previewpages().clear();
        previewpages().setpapersize(PAPER_A4);
        previewpages().marginleft = previewpages().margintop = 566.9;  // 10 mm
        previewpages().colourmode = 2;
        gfx.plotdevice = 1;
        gfx.hardcopykind = 0;
        for (int i = 1; i <= 15; ++i) settings.pencolours[i] = static_cast<int16_t>(i);
        core.viewwindow[0] = 0, core.viewwindow[1] = 0, core.viewwindow[2] = 400, core.viewwindow[3] = 280;
        core.viewscale = 1;
        gio(12);
    }
    void TearDown() override { setprintsurface(nullptr); }
    const std::vector<PrintedItem>& page() {
        // The function returns a reference, so the empty result must outlive the call; hence the
        // static vector.
        static const std::vector<PrintedItem> none;
        const auto& d = previewpages().document();
        return d.pages.empty() ? none : d.pages.back();
    }
    // Copies the items of one kind from the last page in the order they were printed, so back() is
    // the latest and indexes follow the drawing order.
    std::vector<PrintedItem> items(PrintedItem::Kind k) {
        std::vector<PrintedItem> out;
        for (const PrintedItem& i : page())
            if (i.kind == k) out.push_back(i);
        return out;
    }
    // gio(2) draws from the current position to penpos in the given pen, so successive calls
    // continue one another; gio(1) moves without drawing.
    void lineto(float x, float y, int16_t pen) {
        gfx.pennumber = pen;
        core.penpos = {x, y};
        gio(2);
    }
};

TEST_F(PrintDriver, LinesAreSentInWholeTwipsPerMillimetreFromTheMargins) {
    // y 280 is the top of the window, and paper Y runs downwards, so the line lies at the top
    // margin: 10 x 57 = 570. The right end is (400 + 10) x 57 = 23370; the exact 1440 / 25.4 twips
    // would give about 23244, well outside the tolerance.
    core.penpos = {0, 280};
    gio(1);
    lineto(400, 280, 0);
    const auto lines = items(PrintedItem::Kind::Line);
    ASSERT_EQ(lines.size(), 1u);
    // 57 twips a millimetre: the right edge of a 400 mm drawing 10 mm in is 23370.
    EXPECT_NEAR(lines[0].x, 570, 0.1);
    EXPECT_NEAR(lines[0].x2, 23370, 0.1);
    EXPECT_NEAR(lines[0].y, 570, 0.1);
    EXPECT_EQ(gfx.picturedrawn, 1);
}

TEST_F(PrintDriver, TheLightPensAndMonochromePrintBlack) {
    // Pens 7 and 15 turn black even in colour. Pen 12 keeps its colour until either the printer's
    // colour mode is 1 or monoprint is set; each of the two is enough alone.
    const struct {
        int16_t pen;
        int colourmode;
        int16_t mono;
        int colour;
    } cases[] = {
        {12, 2, 0, paletteRGB(12)}, {7, 2, 0, 0}, {15, 2, 0, 0}, {12, 1, 0, 0}, {12, 2, 1, 0}, {4, 2, 0, paletteRGB(4)},
    };
    for (const auto& c : cases) {
        previewpages().colourmode = c.colourmode;
        settings.monoprint = c.mono;
        lineto(10, 10, c.pen);
        EXPECT_EQ(items(PrintedItem::Kind::Line).back().colour, c.colour) << c.pen << " " << c.colourmode << " " << c.mono;
    }
}

TEST_F(PrintDriver, TextWithoutAHeightTakesAHundredthOfThePaper) {
    // 250 / 100 gives 2.5 mm, and the height is written back to the shared state. In points that
    // is 2.5 x 72 / 25.4 = 7.09, printed as 7.
    gfx.devicesizey = 250;
    core.textheight = 0;
    core.textangle = 0;
    core.enttext = "HOLE";
    core.penpos = {100, 100};
    gio(34);
    EXPECT_FLOAT_EQ(core.textheight, 2.5f);
    const auto t = items(PrintedItem::Kind::Rotated);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].text, "HOLE");
    EXPECT_EQ(t[0].points, 7);  // 2.5 mm
}

TEST_F(PrintDriver, LinesOfATurnedTextStepAcrossIt) {
    core.textheight = 10;
    core.textangle = static_cast<float>(3.14159265358979323846 / 2);
    core.enttext = "ONE\r\nTWO\r\nTHREE";
    core.penpos = {100, 100};
    gio(34);
    const auto t = items(PrintedItem::Kind::Rotated);
    ASSERT_EQ(t.size(), 3u);
    // Texts are placed with the exact 1440 / 25.4 twips and not the whole 57 used for lines: 110
    // mm is about 6236 twips, and one pitch of 10 mm about 567. The angle is sent in tenths of a
    // degree, so a quarter turn is 900.
    const double x0 = (100 + 10) * 1440 / 25.4;
    // Turned a quarter: the first line one pitch left of the point, the second on it, the
    // third one pitch right.
    EXPECT_NEAR(t[0].x, x0 - 10 * 1440 / 25.4, 2);
    EXPECT_NEAR(t[1].x, x0, 2);
    EXPECT_NEAR(t[2].x, x0 + 10 * 1440 / 25.4, 2);
    EXPECT_EQ(t[0].text, "ONE");
    EXPECT_EQ(t[2].text, "THREE");
    EXPECT_EQ(t[0].tenths, 900);
}

TEST_F(PrintDriver, MarkersAreBlackCrossesAndNothingWhileMeasuring) {
    core.penpos = {50, 50};
    gfx.markerkind = 1;
    // While suppressed, the marker leaves nothing on the page. The same call after clearing the
    // flag gives two strokes of 2 mm, 114 twips each, in black although pen 12 is selected.
    gfx.plotsuppress = 1;
    gio(21);
    EXPECT_TRUE(items(PrintedItem::Kind::Line).empty());
    gfx.plotsuppress = 0;
    gfx.pennumber = 12;
    gio(21);
    const auto l = items(PrintedItem::Kind::Line);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].colour, 0);
    EXPECT_NEAR(l[0].y2 - l[0].y, 2 * 57, 0.1);  // the vertical stroke first
    EXPECT_NEAR(l[1].x2 - l[1].x, 2 * 57, 0.1);
}

TEST_F(PrintDriver, ARefusedPaperBecomesA4) {
    // Setting 8 asks for A3, which the recorder refuses here; the setting itself is changed to 9,
    // so it agrees with the paper in use. A setting of 0 also ends as A4, even with nothing
    // refused.
    previewpages().refused = {PAPER_A3};
    settings.papersize = 8;
    setupprintpage();
    EXPECT_EQ(settings.papersize, 9);
    EXPECT_EQ(previewpages().papersize(), PAPER_A4);
    settings.papersize = 0;
    previewpages().refused.clear();
    setupprintpage();
    EXPECT_EQ(settings.papersize, 9);
    // Printable height less the margins, then 95 % of it.
    EXPECT_NEAR(gfx.devicesizey, (previewpages().pageheight() - 566.9 - 720) * 25.4 / 1440 * 0.95, 0.01);
}

TEST_F(PrintDriver, AFailingSurfaceShowsItsErrorOnceAPicture) {
    // The recorder is built to fail and handed over to the driver. All 50 lines meet the same
    // error, yet one message box is expected, or a long drawing would ask the user to dismiss one
    // per stroke.
    setprintsurface(std::make_unique<PageRecorder>(std::make_shared<PrintedDocument>(), true));
    gio(12);
    for (int k = 0; k < 50; ++k) lineto(10.0f + k, 10, 1);
    EXPECT_EQ(core.statusflag, 1);
    int boxes = 0;
    for (const std::string& l : headlessui().log()) boxes += l.find("GIOPLOT") != std::string::npos;
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(core.qntext, "Printer not defined");
}

// The printed lines, each from its first character (the block stands far right).
std::vector<std::string> printed() {
    std::vector<std::string> out = previewpages().document().alllines();
    // A line of blanks alone becomes empty: nothing is found, and erasing up to npos removes the
    // whole string.
    for (std::string& s : out) s.erase(0, s.find_first_not_of(' '));
    return out;
}

TEST_F(PrintDriver, NoLabelStyleNoTitleBlockButEventsStillRun) {
    settings.plotlabelflags = 1;
    // The count is taken before the call and compared as a difference, since earlier work has
    // already raised it.
    const long pumps = headlessui().pumps;
    gio(14);
    EXPECT_TRUE(printed().empty());
    EXPECT_GT(headlessui().pumps, pumps);
}

TEST_F(PrintDriver, TheTitleBlockOfADrawing) {
    settings.plotlabelflags = 2;
    core.cadmode = 0;
    uis.currentfile = "C:\\PARTS\\FLANGE.CAM";
    core.DWG1.job = "J7";
    core.DWG1.drawing = "D-100";
    core.viewscale = 0.05f;
    // The window is the 400 x 280 mm of the set-up times the scale of 0.05, with its middle at
    // (10, 7). The whole list is compared, so order matters and an extra line fails the test.
    core.viewwindow[2] = 20, core.viewwindow[3] = 14;
    core.viewcentre = {10, 7};
    nest.curnest.cuttime = 100;
    gio(14);
    const std::vector<std::string> want = {
        "Part     FLANGE.CAM", "Path     C:\\PARTS\\", "Job      J7", "Dwg      D-100", "Scale    1:.05", "Center   10. 7.",
        "Area   0 sq.m.", "Time      1 Min 40 sec",
    };
    EXPECT_EQ(printed(), want);
}

TEST_F(PrintDriver, TheNestedShareOfATwoTorchNest) {
    settings.plotlabelflags = 2;
    gfx.nestplot = 1;
    nest.nestnames.nestjobname = "NEST1.NC";
    settings.platelength = 3000;
    settings.platewidth = 1500;
    // The cut area equals the plate, 3000 x 1500 = 4,500,000. The parts area counts for each
    // torch: 2 x 1,125,000 / 4,500,000 = 50 %. The time of 59.6 s rounds to 60 before it is split,
    // giving 1 Min 0 sec and not 0 Min 60 sec.
    nest.curnest.areacut = 4500000;
    nest.curnest.ntorches = 2;
    nest.curnest.partsarea = 1125000;
    nest.curnest.cuttime = 59.6f;
    gio(14);
    const std::vector<std::string> l = printed();
    EXPECT_NE(std::find(l.begin(), l.end(), "Nested   50.%"), l.end());
    EXPECT_NE(std::find(l.begin(), l.end(), "Plate    3000. x1500. mm"), l.end());
    EXPECT_NE(std::find(l.begin(), l.end(), "Time      1 Min 0 sec"), l.end());
    EXPECT_NE(std::find(l.begin(), l.end(), "Torches  2"), l.end());
}

// The tools of the last output close the block on the two drilling controls that list them,
// outside the CAD program only.
TEST_F(PrintDriver, TheToolListOfTheLastOutputByControlType) {
    settings.plotlabelflags = 2;
    uis.currentfile = "C:\\PARTS\\FLANGE.CAM";
    // Tools count from 1. The first has its text in the tool record and the second in the
    // description table, and the list must show both in tool order.
    nc.drilltoolcount = 2;
    nc.drilltools[1].tooltext = "T1 DRILL 8.5";
    nc.tooldescriptions[2] = "T2 TAP M10";
    const struct {
        int16_t control, cadmode;
        bool listed;
    } cases[] = {{11, 0, true}, {23, 0, true}, {33, 0, false}, {0, 0, false}, {11, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "control " << c.control << " cad " << c.cadmode);
        // Each case gets an empty page and a newly opened picture, or the tool list of an earlier
        // case would still be found.
        previewpages().clear();
        gio(12);
        settings.currentcontrol = c.control;
        core.cadmode = c.cadmode;
        gio(14);
        const std::vector<std::string> l = printed();
        const auto head = std::find(l.begin(), l.end(), "Tool list");
        if (!c.listed) {
            EXPECT_EQ(head, l.end());
            continue;
        }
        ASSERT_NE(head, l.end());
        // The heading and two tools must be there before head[1] and head[2] are read past it.
        ASSERT_GE(l.end() - head, 3);
        EXPECT_EQ(head[1], "T1 DRILL 8.5");
        EXPECT_EQ(head[2], "T2 TAP M10");
    }
}

}  // namespace
}  // namespace cnc
