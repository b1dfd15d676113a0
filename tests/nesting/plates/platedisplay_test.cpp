// The plate drawn on a recording screen: its rectangle in plate and NC coordinates, the torch
// strips and their labels, the rotated-axes marker, the irregular outline; the plate window and
// the cut start point.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "nesting/dialogs/nestdialogs.h"
#include "nesting/nesting.h"
#include "nesting/shell/neststartup.h"
#include "nesting/engine/nestrun.h"
#include "nesting/plates/plates.h"
#include "../nestviewfixture.h"
#include "platform/headless/headless.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"
#include "nesting/plates/platesstate.h"

namespace cnc {
namespace {

// One text caught on the recording screen. The position is the pen position at the moment the text
// code arrives, so tests on a label's place check where the pen stood and not the extent of the
// letters.
struct drawntext {
    vector2 at;
    std::string text;
};

class PlateScreen : public NestScreen {
protected:
    // Static because the tap is a static function with no fixture object to write to. The list
    // therefore outlives a test, and SetUp has to empty it.
    static inline std::vector<drawntext> texts;
    // Sorts by giocode: 4 is a text, 1 moves the pen without drawing, 2 draws from the last
    // position to the new one, and other codes are ignored. Both 1 and 2 update the last position,
    // so a move to (0, 0) followed by draws to (3000, 0) and (3000, 2000) records two joined
    // lines.
    static void taptexts() {
        if (core.giocode == 4) texts.push_back({core.penpos, core.enttext});
        if (core.giocode == 1) at = core.penpos;
        if (core.giocode != 2) return;
        lines.push_back({at, core.penpos, gfx.pennumber, gfx.linestyle});
        at = core.penpos;
    }
    void SetUp() override {
        NestScreen::SetUp();
        texts.clear();
        // Set after the base SetUp, so that this tap, which records texts as well as lines, is the
        // one in force when the test draws.
        gfx.giotap = taptexts;
        nest.curnest.platelength = 3000, nest.curnest.platewidth = 2000;
        // With one torch the spacing equals the plate width, so a single strip covers the whole
        // plate.
        nest.curnest.torchspacing = 2000;
        nest.curnest.ntorches = 1;
        nest.irregular = 0;
        settings.neststartcorner = 1;
        core.viewscale = 1;
    }
    // The direction counts: a line drawn from b to a does not match. Each coordinate may differ by
    // less than 0.01, and the line style is not compared.
    bool hasline(int16_t pen, vector2 a, vector2 b) const {
        for (const drawnline& l : lines)
            if (l.pen == pen && std::fabs(l.from.x - a.x) < 0.01f && std::fabs(l.from.y - a.y) < 0.01f && std::fabs(l.to.x - b.x) < 0.01f &&
                std::fabs(l.to.y - b.y) < 0.01f)
                return true;
        return false;
    }
};

TEST_F(PlateScreen, ThreeTorchesDrawThreeStripsAndTheirLabels) {
    nest.curnest.ntorches = 3;
    nest.curnest.torchspacing = 500;
    drawplate();
    const std::vector<drawnline> strips = inpen(platesroom.strippen);
    ASSERT_EQ(strips.size(), 3u);
    // Strip i ends at y = 500 * i, so the third line lies at 1500 and the strips stop short of the
    // plate's edge at 2000.
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(hasline(platesroom.strippen, {0, 500.0f * i}, {3000, 500.0f * i})) << i;
    ASSERT_EQ(texts.size(), 3u);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(texts[static_cast<std::size_t>(i - 1)].text, "Torch # " + std::to_string(i));
        EXPECT_FLOAT_EQ(texts[static_cast<std::size_t>(i - 1)].at.x, 1500);
        // Labels sit at half the plate length and half a strip below their line: for torch 2 that
        // is 1000 - 250 = 750.
        EXPECT_FLOAT_EQ(texts[static_cast<std::size_t>(i - 1)].at.y, 500.0f * i - 250);
    }
    // The whole plate counts, 3000 x 2000, and not just the 3000 x 1500 under the three strips.
    EXPECT_FLOAT_EQ(nest.curnest.areacut, 6000000);
}

TEST_F(PlateScreen, OneTorchDrawsTheRectangleAlone) {
    drawplate();
    EXPECT_TRUE(inpen(platesroom.strippen).empty());
    EXPECT_TRUE(texts.empty());
    const std::vector<drawnline> sides = inpen(platesroom.platepen);
    ASSERT_EQ(sides.size(), 4u);
    // The sides run counter-clockwise from the origin, each starting where the one before ended;
    // hasline would miss a side drawn backwards.
    EXPECT_TRUE(hasline(platesroom.platepen, {0, 0}, {3000, 0}));
    EXPECT_TRUE(hasline(platesroom.platepen, {3000, 0}, {3000, 2000}));
    EXPECT_TRUE(hasline(platesroom.platepen, {3000, 2000}, {0, 2000}));
    EXPECT_TRUE(hasline(platesroom.platepen, {0, 2000}, {0, 0}));
}

// An NC program with a NEST header, plotted outside the drawing mode, puts the plate on the
// far side of its start corner.
TEST_F(PlateScreen, AnNcProgramStartingTopRightDrawsThePlateBelowAndLeftOfTheOrigin) {
    core.nestmode = 0, core.cadmode = 0;
    platesroom.nestdisplay = 0, nest.ncnestheader = 1;
    settings.neststartcorner = 3;
    // The window has to reach into negative coordinates, since the plate now covers x from -3000
    // to 0 and y from -2000 to 0.
    view(-4000, -3000, 1000, 1000);
    drawplate();
    // Every corner is shifted by the full plate size: (3000, 0) becomes (0, -2000), and the far
    // corner (3000, 2000) lands on the origin.
    EXPECT_TRUE(hasline(platesroom.platepen, {-3000, -2000}, {0, -2000}));
    EXPECT_TRUE(hasline(platesroom.platepen, {0, -2000}, {0, 0}));
    EXPECT_TRUE(hasline(platesroom.platepen, {0, 0}, {-3000, 0}));
    EXPECT_TRUE(hasline(platesroom.platepen, {-3000, 0}, {-3000, -2000}));
    EXPECT_FLOAT_EQ(core.penpos.x, 0);
    EXPECT_FLOAT_EQ(core.penpos.y, 0);
}

TEST_F(PlateScreen, RotatedAxesLabelTheArrows) {
    struct row {
        int16_t setting;
        const char* y;
        const char* x;
    } rows[] = {{1, "Y", "X"}, {-1, "-Y", "-X"}};
    for (const row& r : rows) {
        texts.clear();
        nest.rotatedaxes = r.setting;
        drawaxismarker();
        ASSERT_EQ(texts.size(), 2u) << r.setting;
        // The Y label is issued before the X label, so the index into the list also fixes the
        // order of drawing.
        EXPECT_EQ(texts[0].text, r.y);
        EXPECT_EQ(texts[1].text, r.x);
        // 3k inside the top-left corner of the nesting strip; the Y label at the arrow's tip.
        EXPECT_FLOAT_EQ(texts[0].at.x, 13);
        EXPECT_FLOAT_EQ(texts[0].at.y, 1997);
        EXPECT_FLOAT_EQ(texts[1].at.y, 1997 - 13);
    }
    // Off the window nothing is drawn.
    texts.clear();
    lines.clear();
    // The setting is still -1 from the last row, so only the window, which lies clear of the
    // marker near (13, 1997), can keep it from being drawn.
    view(100, 100, 200, 200);
    drawaxismarker();
    EXPECT_TRUE(texts.empty());
    EXPECT_TRUE(lines.empty());
    nest.rotatedaxes = 0;
    // The window takes in the marker's place again, so this time the empty list is owed to the
    // setting 0 alone.
    view(-2000, -2000, 5000, 4000);
    drawaxismarker();
    EXPECT_TRUE(lines.empty());
}

TEST_F(PlateScreen, TheCornerMarkerIsASquareWithItsDiagonals) {
    drawcornermarker();
    const std::vector<drawnline> m = inpen(platesroom.platelabelpen);
    ASSERT_EQ(m.size(), 8u);
    // The marker's size at view scale 1. Line starts must lie between half of it and one and a
    // half times it, that is x from 1.65 to 4.95.
    const float d = 3.3f;
    for (const drawnline& l : m) {
        EXPECT_GE(l.from.x, d / 2 - 0.01f);
        EXPECT_LE(l.from.x, 1.5f * d + 0.01f);
    }
    // The erase switch draws it once in the background colour.
    lines.clear();
    // The switch works for one drawing only: the marker comes out in pen 0 and the call itself
    // sets the flag back to 0, so a caller must set it again before each erase.
    platesroom.eraseflag = 1;
    drawcornermarker();
    EXPECT_EQ(inpen(0).size(), 8u);
    EXPECT_EQ(platesroom.eraseflag, 0);
}

TEST_F(PlateScreen, AnIrregularOutlineIsDrawnFromItsLines) {
    core.nestmode = 0;
    nest.irregular = 1;
    nest.curnest.platename = "R1.CAM";
    nest.outlinecount = 3;
    // Outline lines are counted from 1. The leading zero in each array fills the unused slot 0,
    // and the three lines of the triangle are in slots 1 to 3.
    platesroom.outlinex1 = {0, 0, 100, 100}, platesroom.outliney1 = {0, 0, 0, 100};
    platesroom.outlinex2 = {0, 100, 100, 0}, platesroom.outliney2 = {0, 0, 100, 0};
    showplate();
    EXPECT_TRUE(hasline(platesroom.platepen, {0, 0}, {100, 0}));
    EXPECT_TRUE(hasline(platesroom.platepen, {100, 0}, {100, 100}));
    EXPECT_TRUE(hasline(platesroom.platepen, {100, 100}, {0, 0}));
    EXPECT_EQ(core.cadmode, 0);
    // Fewer than two lines: the message and nothing drawn.
    lines.clear();
    // The arrays still hold the triangle; the count alone decides that there is no outline to
    // draw.
    nest.outlinecount = 1;
    showplate();
    EXPECT_TRUE(lines.empty());
    EXPECT_NE(headlessui().log().back().find("No plate stored"), std::string::npos);
}

TEST_F(PlateScreen, ThePlateWindowHasAHalfPercentMargin) {
    // A device taller for its width than the window: the width stands, the height may grow.
    nest.curnest.stocklength = 3000;
    gfx.devicewidth = 3000, gfx.deviceheight = 2400;
    gfx.devicesizex = 300, gfx.devicesizey = 240;
    gfx.deviceaspect = 0.8f;
    setplatewindow();
    // Half a percent of 3000 is 15, giving x from -15 to 3015. At an aspect of 0.8 a window 3030
    // wide is 2424 high, more than the 2030 the plate needs, so the y limits are only checked as
    // bounds.
    EXPECT_NEAR(core.viewwindow[0], -15, 0.01);
    EXPECT_NEAR(core.viewwindow[2], 3015, 0.01);
    EXPECT_LE(core.viewwindow[1], -15 + 0.01);
    EXPECT_GE(core.viewwindow[3], 2015 - 0.01);
    // A wide device widens the window about the plate's middle.
    gfx.devicewidth = 4000, gfx.deviceheight = 1000;
    setplatewindow();
    EXPECT_NEAR((core.viewwindow[0] + core.viewwindow[2]) / 2, 1500, 0.5);
    EXPECT_GT(core.viewwindow[2] - core.viewwindow[0], 3030);
}

TEST_F(PlateScreen, TheCutStartPointFollowsTheStartCorner) {
    struct row {
        int16_t corner;
        int16_t torches;
        vector2 expected;
    } rows[] = {{1, 1, {0, 0}}, {2, 1, {3000, 0}}, {3, 1, {3000, 2000}}, {0, 3, {0, 500}}};
    for (const row& r : rows) {
        settings.neststartcorner = r.corner;
        nest.curnest.ntorches = r.torches;
        nest.curnest.torchspacing = r.torches > 1 ? 500 : 2000;
        setplateref();
        EXPECT_FLOAT_EQ(nest.cutstartpoint.x, r.expected.x) << r.corner;
        EXPECT_FLOAT_EQ(nest.cutstartpoint.y, r.expected.y) << r.corner;
    }
    // Corner 0 and three torches are still set from the last row, which shows that an irregular
    // plate takes its stored origin and disregards both.
    nest.irregular = 1;
    nest.curnest.originx = 12, nest.curnest.originy = 34;
    setplateref();
    EXPECT_FLOAT_EQ(nest.cutstartpoint.x, 12);
    EXPECT_FLOAT_EQ(nest.cutstartpoint.y, 34);
}

// At start-up without a plate size the plate list comes up with a row for each plate, the
// current row kept, and the plate is shown again: its window around it and its rectangle drawn.
TEST_F(PlateScreen, TheStartUpPlateListShowsEveryRowAndDrawsThePlateAgain) {
    nest.platelist.assign(10, platelistrecord{});
    nest.nlistrows = 0;
    for (const auto& [name, length, width] : {std::tuple{"P3000X2000.CAM", 3000.0f, 2000.0f}, std::tuple{"P1500X800.CAM", 1500.0f, 800.0f}}) {
        // The count is raised before it is used as an index, so the plates go into slots 1 and 2
        // and slot 0 stays blank.
        platelistrecord& r = nest.platelist[static_cast<std::size_t>(++nest.nlistrows)];
        r = platelistrecord{};
        r.name = name, r.length = length, r.width = width, r.area = length * width, r.thickness = 10;
    }
    nest.selrow = 2;
    platesroom.platelistshown = 0;
    nest.curnest.stocklength = 3000;
    gfx.devicewidth = 3000, gfx.deviceheight = 2400;
    gfx.devicesizex = 300, gfx.devicesizey = 240;
    gfx.deviceaspect = 0.8f;
    // A unit window that cannot fit the plate, so the limits checked below must have been set by
    // the call.
    core.viewwindow[0] = core.viewwindow[1] = 0;
    core.viewwindow[2] = core.viewwindow[3] = 1;
    lines.clear();
    showblanksandparts();
    EXPECT_EQ(platesroom.platelistshown, 1);
    EXPECT_EQ(nest.selrow, 2);
    const GridControl& grid = blanksdatadialog().GRID1;
    // Two plates need at least three grid rows, because row 0 is not a plate and list row n is
    // shown in grid row n.
    ASSERT_GE(grid.rows(), 3);
    EXPECT_EQ(grid.cells[1][1].text, "P3000X2000.CAM");
    EXPECT_EQ(grid.cells[2][1].text, "P1500X800.CAM");
    // The selected row is the 1500 x 800 plate, yet the window and rectangle are those of the 3000
    // x 2000 current plate: showing the list does not load its selected row.
    EXPECT_NEAR(core.viewwindow[0], -15, 0.01);
    EXPECT_NEAR(core.viewwindow[2], 3015, 0.01);
    EXPECT_TRUE(hasline(platesroom.platepen, {0, 0}, {3000, 0}));
    EXPECT_TRUE(hasline(platesroom.platepen, {0, 2000}, {0, 0}));
}

}  // namespace
}  // namespace cnc
