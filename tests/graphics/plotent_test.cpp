// Entity plotting: the motions and pens handed to the motion plotter, the labels, the clipping
// of infinite lines and the control-point marks.
#include <cmath>
#include <vector>

#include "../graphics/screenfixture.h"
#include "graphics/plotent.h"
#include "nc/processtable.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nctools/nctoolsstate.h"
#include "config/settings.h"

namespace cnc::testing {
namespace {

// Plots entities and checks what reaches two observers: a tap on the motion plotter's hook, which
// copies the registers into a shared list at each motion, and the recording canvas, which keeps
// the drawn texts and lines. The fixture sets the window, empties both records and then installs
// the tap, so a test sees just its own output. Tests add an entity, select it through core.NL and
// compare the motions, pens, switches and labels. The clipping tests reuse the fixture but load
// the registers directly.
struct Motion {
    int16_t lt;
    int16_t pen;
    vector2 pos, p, q;
};
std::vector<Motion> motions;
void tap() { motions.push_back({core.LT, gfx.pennumber, core.penpos, core.preg, core.qreg}); }

class PlotentTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        view(0, 0, 400, 280);
        // Comes after the view is set, so that anything drawn while setting it is not counted.
        canvas.reset();
        motions.clear();
        nctools.plotncmovetap = tap;
    }
    std::vector<int16_t> lts() const {
        std::vector<int16_t> out;
        for (const auto& m : motions) out.push_back(m.lt);
        return out;
    }
    // The entity is passed through core.NL and counts from 1, so 1 replots the first entity of the
    // table.
    void plot(int16_t n) {
        core.NL = n;
        plotent();
    }
    // Path 1 of process 1 with the given class, and its bevel row.
    void pathwithprocess(int16_t cls, std::initializer_list<float> bevelvalues = {}) {
        nc.processcount = 1;
        nc.processclass[1] = cls;
        nc.processcolour[1] = 6;
        nc.processname[1] = "OXY";
        core.DWG1.pathcount = 1;
        core.DWG1.paths[1].process = 1;
        core.DWG1.paths[1].kerfside = -1;
        // Row 1 belongs to path 1, and its value 8 names the row holding the bevel values, here
        // row 2, filled from index 1 up. Without values both the link and the row stay as an
        // earlier call left them.
        if (bevelvalues.size()) {
            core.DWG1.bevels[1].values[8] = 2;
            int i = 1;
            for (float v : bevelvalues) core.DWG1.bevels[2].values[i++] = v;
        }
    }
};

TEST_F(PlotentTest, MotionsAndPensByKind) {
    // The pens equal their slot numbers, so a wrong slot shows up as a wrong pen: 11 for lines and
    // arcs, 14 for texts and points.
    settings.pencolours[11] = 11;
    settings.pencolours[14] = 14;
    entityrecord text;
    text.kind = 3;
    text.x1 = 10, text.y1 = 10, text.xc = 0, text.yc = 5;
    text.text = "TAG";
    entityrecord point;
    point.kind = 0;
    point.x1 = 50, point.y1 = 60;
    struct {
        const char* name;
        entityrecord e;
        std::vector<int16_t> lts;
        int16_t pen;
    } cases[] = {
        {"line", line(10, 10, 110, 10), {5, 1}, 11},
        {"arc", arc(110, 10, 110, 110, 110, 60), {5, 2}, 11},
        {"text", text, {5, 6}, 14},
        {"point", point, {5}, 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core.DWG1.NLS = 0;
        motions.clear();
        plot(add(c.e));
        EXPECT_EQ(lts(), c.lts);
        EXPECT_EQ(motions.back().pen, c.pen);
        // The position register must already hold the entity's start when the first motion, the
        // move of type 5, is handed over.
        EXPECT_FLOAT_EQ(motions.front().pos.x, c.e.x1);
    }
    // The arc goes from its start by the chord with the centre offset.
    core.DWG1.NLS = 0;
    motions.clear();
    plot(add(arc(110, 10, 110, 110, 110, 60, -2)));
    // Both vectors are relative to the start: the chord is 110 - 10 = 100 and the centre offset 60
    // - 10 = 50. The -2 given to the arc comes out as direction -1.
    EXPECT_FLOAT_EQ(motions[1].p.y, 100);
    EXPECT_FLOAT_EQ(motions[1].q.y, 50);
    EXPECT_EQ(core.ic, -1);
    EXPECT_EQ(nctools.plotswitches[1], 1);  // line type 1 off paths
}

TEST_F(PlotentTest, PointOffAPathIsAPlusMark) {
    entityrecord point;
    point.kind = 0;
    point.x1 = 100, point.y1 = 100;
    plot(add(point));
    EXPECT_EQ(texts(), std::vector<std::string>{"+"});
}

TEST_F(PlotentTest, PointOnAPathIsLabelledWithItsProcess) {
    pathwithprocess(0);
    core.DWG1.paths[1].pathpen = 3;
    entityrecord point;
    point.kind = 0;
    point.x1 = 100, point.y1 = 100;
    point.path = 1;
    plot(add(point));
    EXPECT_EQ(texts(), (std::vector<std::string>{"+", "OXY"}));
    // The helper gives the process colour 6, so 3 can come only from the path's own pen.
    EXPECT_EQ(gfx.pennumber, 3);
    // Both in the path's pen; the mark centred on the point, the name just right of it.
    std::vector<RecordingCanvas::Call> drawn;
    for (const auto& c : canvas.calls())
        if (c.op == RecordingCanvas::Call::Op::Text) drawn.push_back(c);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].colour, drawn[1].colour);
    EXPECT_LT(drawn[0].a, drawn[1].a);
}

TEST_F(PlotentTest, LineOnAPathTakesTheProcessPenAndKerfSide) {
    pathwithprocess(2);
    entityrecord e = line(10, 10, 110, 10);
    e.path = 1;
    // Preset to 1 so that the zeros expected below in 1 and 17 must come from the plot itself.
    // Switch 5 takes the path's kerf side, -1.
    nctools.plotswitches[1] = nctools.plotswitches[9] = nctools.plotswitches[17] = 1;
    plot(add(e));
    EXPECT_EQ(lts(), (std::vector<int16_t>{5, 1}));
    EXPECT_EQ(motions.back().pen, 6);
    EXPECT_EQ(nctools.plotswitches[5], -1);
    EXPECT_EQ(nctools.plotswitches[1], 0);
    EXPECT_EQ(nctools.plotswitches[17], 0);
    // Unlike a point, a line on a path does not get the process name as a label.
    EXPECT_TRUE(texts().empty());
}

TEST_F(PlotentTest, BevelLabels) {
    struct {
        const char* name;
        int16_t cls;
        std::vector<float> values;  // bevel values 1..7
        std::vector<std::string> labels;
    } cases[] = {
        // Oxy bevel: left angle 30, left height 2, no right bevel.
        {"oxy left only", 5, {30, 0, 2, 0, 0, 0, 0}, {"AL30HL2"}},
        {"oxy both sides", 5, {30, 15, 2, 0, 0, 4, 0}, {"AL30HL2AR15HR4"}},
        {"fixed bevel", 3, {45, 20, 0, 0, 0, 0, 0}, {"45"}},
        {"fixed bevel, two angles", 4, {45, 20, 0, 0, 0, 0, 0}, {"45", "20"}},
        {"variable bevel", 7, {45, 20, 0, 0, 0, 0, 0}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core.DWG1.NLS = 0;
        canvas.reset();
        pathwithprocess(c.cls);
        // The helper gets no values here and so leaves the link alone. All seven values are then
        // overwritten, and none survives from the case before.
        core.DWG1.bevels[1].values[8] = 2;
        for (int i = 0; i < 7; ++i) core.DWG1.bevels[2].values[i + 1] = c.values[static_cast<std::size_t>(i)];
        entityrecord e = line(100, 100, 200, 100);
        e.path = 1;
        plot(add(e));
        EXPECT_EQ(texts(), c.labels);
        EXPECT_EQ(gfx.markerkind, 1);
    }
    // No bevel row, or a measuring pass: no label.
    core.DWG1.NLS = 0;
    canvas.reset();
    pathwithprocess(5);
    // Row 2 still holds 45 and 20 from the last case, so the zero link alone has to keep the label
    // away.
    core.DWG1.bevels[1].values[8] = 0;
    entityrecord e = line(100, 100, 200, 100);
    e.path = 1;
    plot(add(e));
    EXPECT_TRUE(texts().empty());
}

TEST_F(PlotentTest, HeightsAreShownInNcUnits) {
    settings.ncfactor = 25.4f;
    pathwithprocess(5, {30, 0, 25.4f, 0, 0, 0, 0});
    entityrecord e = line(100, 100, 200, 100);
    e.path = 1;
    plot(add(e));
    // The height is divided by the factor, 25.4 / 25.4 = 1, while the angle stays 30.
    EXPECT_EQ(texts(), std::vector<std::string>{"AL30HL1"});
}

TEST_F(PlotentTest, LayerColours) {
    settings.showdxflayers = 1;
    settings.pencolours[14] = 14;
    entityrecord e = line(100, 100, 200, 100);
    e.layer = "HOLES";
    // No layer table: the layer name at the midpoint in pen 14.
    plot(add(e));
    auto t = calls(Op::Text);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].text, "HOLES");
    EXPECT_EQ(t[0].colour, paletteRGB(14));
    // The window's 400 units cover 1000 pixels, 2.5 per unit, so X 150 falls at 375, with 4 pixels
    // allowed either way.
    EXPECT_NEAR(t[0].a, 150 * 2.5 - 3 + 3, 4);  // at X 150

    // A layer whose table colour is 0 draws in colour 12.
    nc.dxflayercount = 2;
    nc.dxflayertable[1].name = "OTHER";
    nc.dxflayertable[1].colour = 3;
    nc.dxflayertable[2].name = "HOLES";
    nc.dxflayertable[2].colour = 0;
    motions.clear();
    plot(1);
    EXPECT_EQ(motions.back().pen, 12);
    nc.dxflayertable[2].colour = 5;
    plot(1);
    EXPECT_EQ(motions.back().pen, 5);
}

TEST_F(PlotentTest, EntityBeyondTheTableIsReported) {
    add(line(0, 0, 1, 1));
    plot(2);
    EXPECT_TRUE(headlessui().logged("NL,nls in plot= 2 1"));
    EXPECT_EQ(core.errorflag, 1);
    EXPECT_TRUE(motions.empty());
    // plotent2 makes its own range check, so the index is set by hand and the routine called
    // directly.
    core.NL = 5;
    plotent2();
    EXPECT_TRUE(headlessui().logged("*ERROR* IN PLOTENT2.  NL= 5 DWG1.NLS = 1"));
}

TEST_F(PlotentTest, NoplotSkipsUnlessForced) {
    core.noplot = 1;
    plot(add(arc(110, 10, 110, 110, 110, 60)));
    EXPECT_TRUE(motions.empty());
    // The skip flag stays at 1; the force flag has to override it.
    core.forceplotflag = 1;
    plot(1);
    EXPECT_EQ(lts(), (std::vector<int16_t>{5, 2}));
}

class ClipTest : public PlotentTest {
protected:
    // Takes a point on the line, which may lie far outside the window, and a direction. With ic at
    // -1 the line is endless; with 1, as in the finite test, preg is the displacement to the end.
    // Only the canvas is reset here, so motions pile up between calls.
    void infinite(float x, float y, float dx, float dy) {
        canvas.reset();
        core.penpos = {x, y};
        core.preg = {dx, dy};
        core.ic = -1;
        clipxline();
    }
};

TEST_F(ClipTest, InfiniteLinesSpanTheWindow) {
    // Vertical: exactly the window's height.
    infinite(100, -5000, 0, 1);
    auto l = calls(Op::Line);
    ASSERT_EQ(l.size(), 1u);
    // Pixels count down from the top: X 100 is 250, the window's bottom is 280 * 2.5 = 700 and its
    // top 0.
    EXPECT_DOUBLE_EQ(l[0].a, 250);
    EXPECT_DOUBLE_EQ(l[0].b, 700);
    EXPECT_DOUBLE_EQ(l[0].d, 0);
    // Horizontal: the window's width.
    infinite(-9000, 100, 1, 0);
    l = calls(Op::Line);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_DOUBLE_EQ(l[0].a, 0);
    EXPECT_DOUBLE_EQ(l[0].c, 1000);
    // Diagonal through the window: from the left edge to the top edge.
    infinite(0, 100, 1, 1);
    EXPECT_FLOAT_EQ(core.entx1, 0);
    EXPECT_FLOAT_EQ(core.enty1, 100);
    // From (0, 100) the line climbs 180 to reach the top at 280, so X is 180 as well. These
    // registers hold drawing units, not pixels.
    EXPECT_FLOAT_EQ(core.entx2, 180);
    EXPECT_FLOAT_EQ(core.enty2, 280);
    ASSERT_EQ(calls(Op::Line).size(), 1u);
    // A line that misses the window is not drawn.
    infinite(1000, 0, 1, 1);
    // Here Y = X - 1000, which is still -600 at the right edge, X 400, so the line passes below
    // the window.
    EXPECT_TRUE(calls(Op::Line).empty());
    // Measuring passes leave infinite lines out.
    gfx.plotsuppress = 1;
    motions.clear();
    infinite(100, 0, 0, 1);
    EXPECT_TRUE(motions.empty());
}

TEST_F(ClipTest, FiniteLineIsAMoveThenALine) {
    core.penpos = {10, 10};
    core.preg = {20, 0};
    core.ic = 1;
    clipxline();
    EXPECT_EQ(lts(), (std::vector<int16_t>{5, 1}));
    EXPECT_FLOAT_EQ(motions[1].p.x, 20);
    EXPECT_EQ(core.plotlinetype, 1);
}

TEST_F(PlotentTest, ControlPointMarks) {
    settings.pencolours[10] = 10;
    settings.pencolours[12] = 12;
    add(line(10, 10, 110, 10));
    add(arc(210, 100, 110, 100, 160, 100));  // half circle through the top (90 degrees)
    entityrecord point;
    point.kind = 0;
    point.x1 = 5, point.y1 = 5;
    add(point);
    int16_t unused = 0;
    // The point adds no mark of its own, so the count is 2 + 3 = 5.
    markcontrolpoints(0, unused);
    // Line: 2, arc: start, end and centre.
    EXPECT_EQ(calls(Op::Text).size(), 5u);
    canvas.reset();
    markcontrolpoints(1, unused);
    // With the quadrant points on the sweep: 0, 90 and 180 degrees (two coincide with the ends).
    EXPECT_EQ(calls(Op::Text).size(), 8u);
    auto marks = calls(Op::Text);
    // Marks follow the order of the entities: 0 and 1 are the line's ends, 2 and 3 the arc's, then
    // its centre.
    EXPECT_EQ(marks[4].colour, paletteRGB(10));  // the centre
}

TEST_F(PlotentTest, NoEntitiesToMark) {
    int16_t unused = 0;
    markcontrolpoints(0, unused);
    EXPECT_TRUE(headlessui().logged("No entities defined"));
}

}  // namespace
}  // namespace cnc::testing
