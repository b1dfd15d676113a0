// A demo part drawn on the recording surface: a plate with holes, fitted by the auto-scale and
// redrawn. What was drawn must cover exactly the part's extents, and the SVG picture of it is
// kept beside the tests for a person to look at.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "screenfixture.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"

namespace cnc::testing {
namespace {

class RenderTest : public ScreenTest {
protected:
    // A 300 x 200 plate with a rounded corner, four bolt holes, a slot and a label.
    void demoplate() {
        add(line(0, 0, 280, 0));
        add(arc(280, 0, 300, 20, 280, 20));  // corner radius 20
        add(line(300, 20, 300, 200));
        add(line(300, 200, 0, 200));
        add(line(0, 200, 0, 0));
        const float holes[4][2] = {{25, 25}, {25, 175}, {250, 25}, {250, 175}};
        for (const auto& h : holes) add(arc(h[0] + 8, h[1], h[0] + 8, h[1], h[0], h[1]));
        // Slot: two lines and two half circles.
        add(line(120, 80, 180, 80));
        add(arc(180, 80, 180, 120, 180, 100));
        add(line(180, 120, 120, 120));
        add(arc(120, 120, 120, 80, 120, 100));
        entityrecord text;
        text.kind = 3;
        text.x1 = 110, text.y1 = 160, text.xc = 0, text.yc = 8;
        text.text = "PLATE 1";
        add(text);
    }
};

TEST_F(RenderTest, DemoPlateDrawsExactlyItsExtents) {
    demoplate();
    dsplay(3);
    canvas.reset();
    plotfile();

    double minx = 1e9, miny = 1e9, maxx = -1e9, maxy = -1e9;
    int lines = 0;
    for (const auto& c : canvas.calls()) {
        if (c.op != Op::Line || c.xormode) continue;
        ++lines;
        minx = std::min({minx, c.a, c.c});
        maxx = std::max({maxx, c.a, c.c});
        miny = std::min({miny, c.b, c.d});
        maxy = std::max({maxy, c.b, c.d});
    }
    ASSERT_GT(lines, 20);
    // Back to drawing units: pixel Y grows downwards.
    double x0 = core.viewwindow[0] + minx / gfx.xscale, x1 = core.viewwindow[0] + maxx / gfx.xscale;
    double y1 = core.viewwindow[3] - miny / gfx.yscale, y0 = core.viewwindow[3] - maxy / gfx.yscale;
    calcextents();
    double pixel = 1 / gfx.xscale;
    EXPECT_NEAR(x0, core.extents[0], pixel);
    EXPECT_NEAR(x1, core.extents[2], pixel);
    EXPECT_NEAR(y0, core.extents[1], pixel);
    EXPECT_NEAR(y1, core.extents[3], pixel);
    EXPECT_NEAR(core.extents[2] - core.extents[0], 300, 1e-3);
    EXPECT_NEAR(core.extents[3] - core.extents[1], 200, 1e-3);

    // The label and the job panel.
    EXPECT_EQ(texts(), std::vector<std::string>{"PLATE 1"});
    EXPECT_TRUE(gfx.PLOTAREA.plotlabel.visible);

    std::string svg = canvas.svg();
    std::size_t count = 0;
    for (std::size_t at = 0; (at = svg.find("<line", at)) != std::string::npos; ++at) ++count;
    EXPECT_EQ(count, static_cast<std::size_t>(lines));
    EXPECT_NE(svg.find("PLATE 1"), std::string::npos);
    // Left in the temporary folder so a person can look at the picture.
    const std::string picture = (std::filesystem::temp_directory_path() / "demo_plate.svg").string();
    ASSERT_TRUE(canvas.writesvg(picture));
    std::ifstream written(picture);
    std::stringstream back;
    back << written.rdbuf();
    EXPECT_EQ(back.str(), svg);
}

TEST_F(RenderTest, ZoomedViewClipsTheDrawingToTheWindow) {
    demoplate();
    view(100, 50, 200, 150);
    canvas.reset();
    plotfile();
    for (const auto& c : canvas.calls()) {
        if (c.op != Op::Line) continue;
        EXPECT_GE(std::min(c.a, c.c), 0);
        EXPECT_LE(std::max(c.a, c.c), 1000);
        EXPECT_GE(std::min(c.b, c.d), 0);
        EXPECT_LE(std::max(c.b, c.d), 700);
    }
    // The slot lies inside the window and is drawn whole: its straight sides are 60 mm long.
    bool slotside = false;
    for (const auto& c : canvas.calls())
        if (c.op == Op::Line && std::fabs(std::fabs(c.c - c.a) - 60 * gfx.xscale) < 1) slotside = true;
    EXPECT_TRUE(slotside);
}

}  // namespace
}  // namespace cnc::testing
