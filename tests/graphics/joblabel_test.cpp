// The job label of the screen picture and the plot utilities beside it.
#include <sstream>

#include "config/controls.h"
#include "config/statefiles.h"
#include "screenfixture.h"
#include "ui/numtext.h"
#include "ui/title.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc::testing {
namespace {

// Each test sets the drawing, nest or settings, calls printjobsheet() and reads the panel's
// caption back as separate lines.
class JobLabelTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        settings.plotlabelflags = 1;
        core.viewscale = 2;
    }
    // Splits the caption at each CR LF. Text after the last line break is not returned, so a line
    // counts only once it is terminated.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        std::string caption = gfx.PLOTAREA.plotlabel.caption;
        std::size_t from = 0;
        for (std::size_t at; (at = caption.find("\r\n", from)) != std::string::npos; from = at + 2)
            out.push_back(caption.substr(from, at - from));
        return out;
    }
    // Compares only the beginning of each line, so a short label such as "Rev" is enough to prove
    // that no line of that kind was printed.
    bool hasline(const std::string& prefix) const {
        for (const auto& l : lines())
            if (l.rfind(prefix, 0) == 0) return true;
        return false;
    }
    // Formats the expected number with the program's own realtostr(), so the tests check which
    // value and how many decimals are used rather than the number format itself. It overwrites
    // core.realreg and core.strreg.
    static std::string R(float v, int16_t d) {
        core.realreg = v;
        realtostr(d);
        return core.strreg;
    }
};

// The panel starts out visible so that the test proves printjobsheet() hides it and empties its
// caption, rather than merely leaving it alone.
TEST_F(JobLabelTest, OptionOffHidesThePanel) {
    settings.plotlabelflags = 2;
    gfx.PLOTAREA.plotlabel.visible = true;
    printjobsheet();
    EXPECT_FALSE(gfx.PLOTAREA.plotlabel.visible);
    EXPECT_TRUE(gfx.PLOTAREA.plotlabel.caption.empty());
}

TEST_F(JobLabelTest, LinesAreCutTo25Characters) {
    core.DWG1.partname = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";
    printjobsheet();
    ASSERT_FALSE(lines().empty());
    // The label and its padding take 9 characters, which leaves 16 of the name, A to P, within the
    // limit of 25.
    EXPECT_EQ(lines()[0], "Part     ABCDEFGHIJKLMNOP");
    EXPECT_TRUE(gfx.PLOTAREA.plotlabel.visible);
    // The stored count is one more than the number of terminated lines.
    EXPECT_EQ(gfx.labellines, static_cast<int16_t>(lines().size() + 1));
}

TEST_F(JobLabelTest, ScaleDecimalsFollowTheScale) {
    struct {
        float scale;
        int16_t decimals;
    } cases[] = {{0.05f, 5}, {2, 2}};
    // A scale below one needs more decimals to stay readable: 0.05 is printed with five, 2 with
    // two.
    for (const auto& c : cases) {
        core.viewscale = c.scale;
        printjobsheet();
        EXPECT_TRUE(hasline("Scale    1:" + R(c.scale, c.decimals))) << c.scale;
    }
}

TEST_F(JobLabelTest, HeaderLinesOnlyWhenTheyHoldSomething) {
    core.DWG1.quantity = 3;
    core.DWG1.job = "J7";
    core.DWG1.drawing = "D-100";
    core.DWG1.customer = "ACME";
    core.DWG1.material = "S355";
    core.DWG1.thickness = 12;
    core.viewcentre.x = 50;
    core.viewcentre.y = 25;
    printjobsheet();
    EXPECT_TRUE(hasline("Qty       3"));
    EXPECT_TRUE(hasline("Job      J7"));
    EXPECT_TRUE(hasline("Dwg      D-100"));
    // No revision was set, so its line is left out altogether instead of showing a bare label.
    EXPECT_FALSE(hasline("Rev"));
    EXPECT_TRUE(hasline("Customer:ACME"));
    EXPECT_TRUE(hasline("Center   " + R(50, 1) + " " + R(25, 1)));
    EXPECT_TRUE(hasline("Material S355"));
    EXPECT_TRUE(hasline("Thickness " + R(12, 1) + cfg.lengthlabel));
}

TEST_F(JobLabelTest, PlateAndAreaLines) {
    // The CAD program without a plate: neither line.
    printjobsheet();
    EXPECT_FALSE(hasline("Plate"));
    EXPECT_FALSE(hasline("Area"));

    // Outside the CAD program an NC program with a plate size but no nest: the area line.
    core.cadmode = 0;
    settings.platelength = 3000;
    settings.platewidth = 1500;
    core.partarea = 2000000;
    printjobsheet();
    EXPECT_FALSE(hasline("Plate"));
    // The area is given in square metres with three decimals: 2,000,000 mm2 is 2.
    EXPECT_TRUE(hasline("Area   " + R(2, 3) + cfg.arealabel));

    // A nest on the plate: the plate and nested lines.
    gfx.ncnestflag = 1;
    printjobsheet();
    EXPECT_TRUE(hasline("Plate    " + R(3000, 1) + " x" + R(1500, 1) + cfg.lengthlabel));
    // The share of the plate that the parts cover: 2,000,000 of 3000 × 1500 = 4,500,000 mm2, about
    // 44.44%. The same part area now feeds this line instead of the area line.
    EXPECT_TRUE(hasline("Nested   " + R(100 * 2000000.0f / (3000 * 1500), 2) + "%"));
    EXPECT_FALSE(hasline("Area"));
}

TEST_F(JobLabelTest, TimeLineFromRoundedSeconds) {
    struct {
        float seconds;
        const char* line;
    } cases[] = {{61, "Time      1 Min 1 sec"}, {59.6f, "Time      1 Min 0 sec"}, {0.4f, nullptr}};
    // The total is rounded before it is split, so 59.6 seconds reads as a full minute, and 0.4
    // rounds to zero and prints no line. A null line marks the case where none is expected.
    for (const auto& c : cases) {
        nest.curnest.cuttime = c.seconds;
        printjobsheet();
        if (c.line) {
            EXPECT_TRUE(hasline(c.line)) << c.seconds;
        }
        else EXPECT_FALSE(hasline("Time")) << c.seconds;
    }
}

TEST_F(JobLabelTest, NestModeShowsNothing) {
    core.nestmode = 1;
    gfx.PLOTAREA.plotlabel.caption = "kept";
    printjobsheet();
    // The caption set beforehand survives, so in nest mode the routine neither rebuilds nor clears
    // the label.
    EXPECT_EQ(gfx.PLOTAREA.plotlabel.caption, "kept");
}

TEST_F(JobLabelTest, PointerToDrawingUnitsTreatsAZeroScaleAsOne) {
    core.viewwindow[0] = 10;
    core.viewwindow[3] = 20;
    gfx.xscale = 0;
    gfx.yscale = 2;
    gfx.ixpos = 5;
    gfx.iypos = 8;
    checkscales();
    // X is the left edge plus pixels over scale, 10 + 5 / 1. Y is measured down from the top edge,
    // 20 - 8 / 2 = 16, because screen Y grows downwards. The zero X scale is also replaced by 1 in
    // gfx itself, so later divisions use it too.
    EXPECT_FLOAT_EQ(core.extents[0], 15);
    EXPECT_FLOAT_EQ(core.extents[1], 16);
    EXPECT_FLOAT_EQ(gfx.xscale, 1);
}

TEST_F(JobLabelTest, RectangleLeavesPenAndPositionAsTheyWere) {
    view(0, 0, 400, 280);
    canvas.reset();
    gfx.pennumber = 4;
    // The view has 2.5 pixels per mm, so the kept X of 7 lies at pixel 17.5, which rounds half to
    // even to the 18 expected at the end.
    core.penpos = {7, 9};
    drawline(10, 10, 110, 60, 12);
    EXPECT_EQ(gfx.pennumber, 4);
    EXPECT_FLOAT_EQ(core.penpos.x, 7);
    EXPECT_FLOAT_EQ(core.penpos.y, 9);
    auto l = calls(Op::Line);
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0].colour, paletteRGB(12));
    // The final move puts the screen's last point back at the kept position.
    EXPECT_FLOAT_EQ(gfx.lastscreenx, 18);
}

TEST_F(JobLabelTest, ListLineGuardAndKeyWait) {
    gfx.listlinecount = -4;
    gfx.labelcolour = 9;
    clamppage();
    EXPECT_EQ(gfx.listlinecount, 0);  // raised to 1, then held at the limit of 0
    EXPECT_EQ(nctools.nctextcolour, 9);

    headlessui().queue(Answer::withkey('A'));
    waitkey();
    EXPECT_EQ(gfx.keycode, 'A');
    EXPECT_EQ(gfx.inputwait, 0);
    // A DXF name in the file register no longer decides; only the quiet-load flag does.
    core.filenamereg = "part.dxf";
    // Each wait must use up its queued answer; one left over in the script means that the routine
    // did not wait.
    headlessui().queue(Answer::withkey('B'));
    waitkey();
    EXPECT_EQ(headlessui().scriptleft(), 0u);
    uis.quietmessages = 1;
    headlessui().queue(Answer::withkey('C'));
    waitkey();
    EXPECT_EQ(headlessui().scriptleft(), 1u);
    // With quiet messages on, waitkey() returned at once and left 'C' in the queue. waitanykey()
    // ignores that flag and takes it.
    waitanykey();
    EXPECT_EQ(gfx.keycode, 'C');
}

}  // namespace
}  // namespace cnc::testing
