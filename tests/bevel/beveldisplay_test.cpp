// The bevel views: the sketch box beside a bevelled entity and the view of the whole drawing.
#include "graphics/graphicsstate.h"
#include "tests/bevel/bevelfixture.h"

namespace cnc {

namespace {

// Sets up a view of 200 by 100 drawing units on a plot area of 2000 by 1000, so one unit is ten
// device units, with a hidden sketch box of 400 by 300. The sketch test picks an entity through
// core.NL, puts the pointer in core.penpos and reads where the box lands. The other test compares
// the whole drawing record before and after the bevel view is plotted.
class BevelDisplay : public BevelTest {
protected:
    void SetUp() override {
        BevelTest::SetUp();
        core.viewwindow[0] = 0, core.viewwindow[1] = 0, core.viewwindow[2] = 200, core.viewwindow[3] = 100;
        gfx.xscale = gfx.yscale = 10;
        gfx.devicewidth = 2000, gfx.deviceheight = 1000;
        gfx.PLOTAREA.width = 2000, gfx.PLOTAREA.height = 1000;
        gfx.PLOTAREA.picb.place(0, 0, 400, 300);
        gfx.PLOTAREA.picb.visible = false;
    }
};

TEST_F(BevelDisplay, SketchBoxStaysInsideTheWindow) {
    struct Case {
        const char* what;
        float x1, y1, x2, y2;
        // The box hangs from the middle of the entity, with top counted downwards: midpoint (100,
        // 50) gives 100 * 10 = 1000 and (100 - 50) * 10 = 500. At the right edge 1950 + 400 would
        // pass 2000, so left is held at 2000 - 400 = 1600; at the bottom 980 + 300 would pass
        // 1000, so top is held at 700.
        double left, top;
    } cases[] = {
        {"middle", 90, 50, 110, 50, 1000, 500},
        {"near the right edge", 190, 50, 200, 50, 1600, 500},
        {"near the bottom edge", 90, 2, 110, 2, 1000, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cleardrawing();
        const int16_t e = line(c.x1, c.y1, c.x2, c.y2);
        row(e).weldjoint = vjoint();
        core.NL = e;
        core.penpos = {c.x1, c.y1};
        gfx.PLOTAREA.picb.visible = false;
        showentitybevel(0);
        EXPECT_TRUE(gfx.PLOTAREA.picb.visible);
        EXPECT_NEAR(gfx.PLOTAREA.picb.left, c.left, 1);
        EXPECT_NEAR(gfx.PLOTAREA.picb.top, c.top, 1);
    }
    // An entity without joint values gets no sketch; nor a pointer outside the view.
    cleardrawing();
    const int16_t plain = line(10, 10, 20, 10);
    core.NL = plain;
    core.penpos = {10, 10};
    gfx.PLOTAREA.picb.visible = false;
    showentitybevel(0);
    EXPECT_FALSE(gfx.PLOTAREA.picb.visible);
    row(plain).weldjoint = vjoint();
    core.penpos = {300, 10};
    showentitybevel(0);
    EXPECT_FALSE(gfx.PLOTAREA.picb.visible);
}

TEST_F(BevelDisplay, BevelViewLeavesTheDrawingAsItWas) {
    const int16_t lead = line(-10, 0, 0, 0);
    rectangle(0, 0, 200, 100, 1);
    chain({lead, 2, 3, 4, 5}, 1, false);
    row(lead).role = 1;
    makepath(1);
    row(2).weldjoint = row(3).weldjoint = vjoint();
    row(4).weldjoint = yjoint();
    const drawingrecord before = core.DWG1;
    plotbevelpaths();
    EXPECT_EQ(core.DWG1, before) << "the path steps of the view ran on a copy";
    EXPECT_EQ(core.DWG1.pathcount, 1);
}

}  // namespace

}  // namespace cnc
