// Preview pictures in dialogs: the fit of the control's coordinate system and the drawing.
#include "screenfixture.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc::testing {
namespace {

// Fits a preview drawing into a recorded 200 x 200 control and checks the scale, the calls made on
// the canvas and the pens chosen. The fit works from the shared extents and leaves its result in
// the shared preview state, which drawing then uses or, on request, keeps from the time before.
// The preview box points at a canvas owned by the fixture, and the preview drawing needs its
// entity storage created before anything is added. The pen test uses the working drawing instead.
class PreviewTest : public ScreenTest {
protected:
    RecordingCanvas control;
    void SetUp() override {
        ScreenTest::SetUp();
        control.resize(200, 200);
        gfx.previewbox.surface = &control;
        core.previewdwg.entities.create(100);
    }
    // NLS is raised first, as entities count from 1. There is no check against the 100 entities
    // created in the set-up.
    void addpreview(const entityrecord& e) { core.previewdwg.entities[++core.previewdwg.NLS] = e; }
    void extentsbox(float x0, float y0, float x1, float y1) {
        core.extents[0] = x0, core.extents[1] = y0, core.extents[2] = x1, core.extents[3] = y1;
    }
};

TEST_F(PreviewTest, FitWidensByTwoAndAHalfPercentAndCentresTheShortSide) {
    // Scale is control units per drawing unit, and the height is negative because drawing Y runs
    // upwards. In the tall case 100 becomes 105, so the top is 102.5; 1 % of 105 more gives
    // 103.55. The height is then 107.1 x 1500 / 105 = 1530, while the width of 105 centred on 25
    // starts at -27.5.
    struct {
        const char* name;
        float box[4];
        float left, top, scale, width, height;
    } cases[] = {
        // 100 x 50 in a square control: 105 x 52.5, the vertical span becomes 105, centred.
        {"wide", {0, 0, 100, 50}, -2.5f, 25 + 52.5f, 1500 / 105.0f, 1500, -1500},
        // 100 000 wide: brought down to 25 000 control units across.
        {"very wide", {0, 0, 100000, 1000}, -2500, 500 + 52500, 25000 / 105000.0f, 25000, -25000},
        // Taller than the control: 1 % more above and below, the horizontal span centred.
        {"tall", {0, 0, 50, 100}, -27.5f, 103.55f, 1500 / 105.0f, 1500, -1530},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        extentsbox(c.box[0], c.box[1], c.box[2], c.box[3]);
        fitpreviewbox();
        EXPECT_EQ(core.statusflag, 0);
        EXPECT_NEAR(gfx.previewleft, c.left, 1e-2);
        EXPECT_NEAR(gfx.previewtop, c.top, 1e-2);
        EXPECT_NEAR(gfx.previewscale, c.scale, 1e-5);
        EXPECT_NEAR(gfx.previewbox.scalewidth, c.width, 1e-2);
        EXPECT_NEAR(gfx.previewbox.scaleheight, c.height, 1e-1);
    }
}

TEST_F(PreviewTest, NothingWithoutSize) {
    // A flat box has no height to scale by. The second half gives the box a size again and takes
    // the control's width away instead.
    extentsbox(0, 0, 100, 0);
    fitpreviewbox();
    EXPECT_EQ(core.statusflag, 1);
    extentsbox(0, 0, 100, 50);
    control.resize(0, 200);
    fitpreviewbox();
    EXPECT_EQ(core.statusflag, 1);
}

TEST_F(PreviewTest, FullCircleIsOneCircleAndAHalfCircleTenChords) {
    // Equal start and end points mean a full circle, sent as one Arc call. The half circle is sent
    // as 10 chords, which with the single straight line makes the 11 lines counted below.
    addpreview(arc(10, 0, 10, 0, 0, 0));
    addpreview(arc(10, 0, -10, 0, 0, 0));
    addpreview(line(-10, -10, 10, -10));
    entityrecord text;
    text.kind = 3;
    text.x1 = 3;
    text.y1 = 4;
    addpreview(text);
    plotpreview(0);
    int circles = 0, lines = 0, texts = 0;
    for (const auto& c : control.calls()) {
        circles += c.op == Op::Arc;
        lines += c.op == Op::Line;
        texts += c.op == Op::Text;
    }
    EXPECT_EQ(circles, 1);
    EXPECT_EQ(lines, 11);
    EXPECT_EQ(texts, 0);
    // The text is not drawn, but the current point still moves to its position. It was added last,
    // so that position is what remains.
    EXPECT_FLOAT_EQ(gfx.previewbox.currentx, 3);
    EXPECT_FLOAT_EQ(gfx.previewbox.currenty, 4);
    // The picture lies inside the control.
    for (const auto& c : control.calls())
        if (c.op == Op::Line) {
            EXPECT_GE(c.a, 0);
            EXPECT_LE(c.a, 200);
            EXPECT_GE(c.b, 0);
            EXPECT_LE(c.b, 200);
        }
}

TEST_F(PreviewTest, FailedFitDrawsNothingAndAsksForAMessageBox) {
    entityrecord point;
    point.kind = 0;
    addpreview(point);
    plotpreview(0);
    // The failure is handled inside plotpreview: the status is cleared again for the caller and
    // the request for a message box is what remains of it.
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(uis.msgboxmode, 1);
    for (const auto& c : control.calls()) EXPECT_NE(c.op, Op::Line);
}

TEST_F(PreviewTest, KeepUsesThePreviousFit) {
    addpreview(line(0, 0, 100, 50));
    plotpreview(0);
    float scale = gfx.previewscale, left = gfx.previewleft;
    // Setting the count to 0 reuses slot 1 for a drawing 5000 high. A fit of its own would give a
    // scale of 1500 / 5250, about 0.29, where the first gave 1500 / 105, about 14.3, so a new fit
    // could not go unnoticed.
    core.previewdwg.NLS = 0;
    addpreview(line(0, 0, 1000, 5000));
    plotpreview(1);
    EXPECT_FLOAT_EQ(gfx.previewscale, scale);
    EXPECT_FLOAT_EQ(gfx.previewleft, left);
}

TEST_F(PreviewTest, BevelAndCutLayerPens) {
    // Each pen maps to its own number, so the expected values below can be read as pen numbers
    // directly.
    for (int i = 1; i <= 15; ++i) settings.pencolours[i] = static_cast<int16_t>(i);
    entityrecord e = line(0, 0, 1, 1);
    e.bevelhead[0] = 1;
    int16_t n = add(e);
    cfg.bevelcolours = 1;
    gfx.pennumber = 1;
    entitypen(n);
    EXPECT_EQ(gfx.pennumber, 12);
    // The entity is changed through its index because e is a separate copy. With both heads set
    // the pen is 9, so the second head decides over the first.
    core.DWG1.entities[n].bevelhead[1] = 1;
    entitypen(n);
    EXPECT_EQ(gfx.pennumber, 9);
    // Layer names for control types 23 and 41 with a layer table.
    cfg.bevelcolours = 0;
    settings.currentcontrol = 23;
    nc.dxflayercount = 1;
    struct {
        const char* layer;
        int16_t pen;
    } cases[] = {{"", 1}, {"PLASMA-CUT-1", 12}, {"XCUTS", 9}, {"CUT", 1}};
    for (const auto& c : cases) {
        core.DWG1.entities[n].layer = c.layer;
        // Set back for each case, since a layer that selects no pen leaves the number as it was.
        gfx.pennumber = 1;
        entitypen(n);
        EXPECT_EQ(gfx.pennumber, c.pen) << c.layer;
    }
    // An entity number the working drawing does not hold changes nothing.
    gfx.pennumber = 1;
    entitypen(static_cast<int16_t>(n + 1));
    EXPECT_EQ(gfx.pennumber, 1);
}

}  // namespace
}  // namespace cnc::testing
