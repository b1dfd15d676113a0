// The part preview of the parts list: its user scale fitted to the part or shared by the
// list, the entity colours by contour class, arcs as circles or 40 chords, and the marks.
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/gioroutines.h"
#include "nesting/files/nestfiles.h"
#include "nesting/view/nestview.h"
#include "../nestfixture.h"
#include "platform/headless/headless.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "nesting/costing/costingstate.h"
#include "nesting/view/viewstate.h"
#include "config/settings.h"

namespace cnc {
namespace {

using Op = RecordingCanvas::Call::Op;

// Stores parts, makes one current through eng.n1 and draws it on the parts list's preview, whose
// surface is a canvas that records its calls. previewscale() sets the user scale from the part and
// the picture size, and previewpart() does the drawing. The tests then read the recorded lines,
// arcs, pens and texts in drawing order and compare them in pixels. Where a test draws twice,
// canvas.reset() comes between, or the first drawing would be counted again.
class Preview : public PartStore {
protected:
    RecordingCanvas canvas;
    void SetUp() override {
        PartStore::SetUp();
        canvas.resize(400, 400);
        picturebox& box = viewroom.fulldata.Preview;
        box.surface = &canvas;
        box.width = 400, box.height = 400;
    }
    int count(Op op) const {
        int n = 0;
        for (const auto& c : canvas.calls())
            if (c.op == op) ++n;
        return n;
    }
    // Returns copies in drawing order, so an index tells which side or mark was drawn, and the
    // list stays valid after canvas.reset().
    std::vector<RecordingCanvas::Call> calls(Op op) const {
        std::vector<RecordingCanvas::Call> out;
        for (const auto& c : canvas.calls())
            if (c.op == op) out.push_back(c);
        return out;
    }
    // The corners run from the lower left to the right and then up, so the sides come as bottom,
    // right, top, left.
    int rectangle(float x, float y, float w, float h) { return addpart({polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}})}); }
};

TEST_F(Preview, TheScaleFitsThePartWithAMarginOfTwoAndAHalfPercent) {
    // The filled side gets 5 percent more, half at each end. The 200 wide part takes 210 units
    // around its centre x = 200, from 95 to 305; in a square picture the height also spans 210,
    // around y = 100, from 205 down to -5. Top is greater than bottom because Y grows upwards.
    struct row {
        float w, h, boxw, boxh;
        float left, right, top, bottom;  // the part stands at (100, 50)
    } rows[] = {
        // Flatter than the picture: the width is filled, the height centred on the part.
        {200, 100, 400, 400, 95, 305, 205, -5},
        // Taller than the picture: the height is filled, the width centred.
        {100, 200, 400, 400, 45, 255, 255, 45},
        // A picture twice as wide as high, a part of the same shape: both fill.
        {200, 100, 800, 400, 95, 305, 152.5f, 47.5f},
    };
    for (const row& r : rows) {
        eng.partcount = 0;
        core.DWG2.NLS = 0;
        eng.n1 = static_cast<int16_t>(rectangle(100, 50, r.w, r.h));
        // The picture size must be set before previewscale(), as its shape decides which side is
        // filled.
        viewroom.fulldata.Preview.width = r.boxw, viewroom.fulldata.Preview.height = r.boxh;
        previewscale();
        const picturebox& b = viewroom.fulldata.Preview;
        EXPECT_NEAR(b.scaleleft, r.left, 1e-3) << r.w << "x" << r.h;
        EXPECT_NEAR(b.scaleright, r.right, 1e-3) << r.w << "x" << r.h;
        EXPECT_NEAR(b.scaletop, r.top, 1e-3) << r.w << "x" << r.h;
        EXPECT_NEAR(b.scalebottom, r.bottom, 1e-3) << r.w << "x" << r.h;
    }
}

TEST_F(Preview, WithTheCommonScaleAHalfSizePartFillsAboutHalfThePicture) {
    rectangle(0, 0, 200, 100);
    // Placed far from the larger part, so the shared scale has to take its size from that part but
    // its position from this one.
    const int small = rectangle(1000, 1000, 100, 50);
    eng.n1 = static_cast<int16_t>(small);
    for (const int16_t common : {0, 1}) {
        nestcosting.commonscaleflag = common;
        canvas.reset();
        previewpart();
        double xmin = 1e9, xmax = -1e9, ymin = 1e9, ymax = -1e9;
        for (const auto& c : calls(Op::Line)) {
            xmin = std::min({xmin, c.a, c.c}), xmax = std::max({xmax, c.a, c.c});
            ymin = std::min({ymin, c.b, c.d}), ymax = std::max({ymax, c.b, c.d});
        }
        // Alone, the 100 wide part spans 105 units of the picture; with the common scale the
        // picture spans 200 * 1.05 = 210 units. The part then fills 0.476 of the width instead of
        // 0.952.
        const double share = common ? 100.0 / 210 : 100.0 / 105;
        EXPECT_NEAR((xmax - xmin) / 400, share, 1e-3) << common;
        EXPECT_NEAR((ymax - ymin) / 400, share / 2, 1e-3) << common;
    }
}

TEST_F(Preview, APartWithoutEntitiesLeavesThePictureClearedWithoutMarks) {
    const int p = rectangle(0, 0, 10, 10);
    // A first entity of 0 marks a part without drawing data.
    nest.parttable.dwgfirst[static_cast<std::size_t>(p)] = 0;
    eng.n1 = static_cast<int16_t>(p);
    previewpart();
    EXPECT_EQ(count(Op::Clear), 1);
    EXPECT_EQ(count(Op::Line), 0);
    EXPECT_EQ(count(Op::Text), 0);
}

TEST_F(Preview, NothingForPartZeroOrBeyondTheList) {
    rectangle(0, 0, 10, 10);
    // One part is stored, so 0, 2 and -1 all miss the list. Here not even a clear is recorded,
    // unlike for a part without entities.
    for (const int16_t n : {0, 2, -1}) {
        eng.n1 = n;
        previewpart();
        EXPECT_TRUE(canvas.calls().empty()) << n;
    }
}

TEST_F(Preview, AFullCircleIsACircleAndAHalfCircleFortyChords) {
    // Start and end coincide, which makes the arc a full circle, of radius 50 around (100, 100).
    const int full = addpart({{arc(2, 150, 100, 150, 100, 100, 100)}});
    const int half = addpart({{arc(2, 150, 100, 50, 100, 100, 100), line(50, 100, 150, 100)}});
    eng.n1 = static_cast<int16_t>(full);
    previewpart();
    EXPECT_EQ(count(Op::Arc), 1);
    EXPECT_EQ(count(Op::Line), 0);
    const auto circle = calls(Op::Arc)[0];
    EXPECT_NEAR(circle.a, 200, 1e-6);
    // The diameter of 100 plus margin is 105 units over 400 pixels, so the radius is 50 * 400 /
    // 105, the same as 200 / 1.05.
    EXPECT_NEAR(circle.c, 200 / 1.05, 1e-3);
    canvas.reset();
    eng.n1 = static_cast<int16_t>(half);
    previewpart();
    EXPECT_EQ(count(Op::Arc), 0);
    const auto drawn = calls(Op::Line);
    // 40 chords and the closing line; the checks below index up to 40, so a wrong count has to
    // stop the test.
    ASSERT_EQ(drawn.size(), 41u);
    // The chords run over the top half, from the start to the end of the arc.
    for (int i = 0; i < 40; ++i) EXPECT_LE(drawn[static_cast<std::size_t>(i)].b, drawn[40].b + 1e-6) << i;
    // The closing line runs from the arc's end back to its start, so its second point meets the
    // first chord and its first point the last chord.
    EXPECT_NEAR(drawn[0].a, drawn[40].c, 1e-3);
    EXPECT_NEAR(drawn[39].c, drawn[40].a, 1e-3);
}

TEST_F(Preview, ColoursByContourClassAndTheThreeMarks) {
    std::vector<entityrecord> outer = polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 1);
    std::vector<entityrecord> inner = polygon({{40, 40}, {60, 40}, {60, 60}}, 0);
    const int p = addpart({outer, inner});
    // Kept away from the middle at (50, 50) and from the origin, so that the three marks stand at
    // different places.
    nest.parttable.cgx[static_cast<std::size_t>(p)] = 30;
    nest.parttable.cgy[static_cast<std::size_t>(p)] = 20;
    eng.n1 = static_cast<int16_t>(p);
    settings.pencolours[1] = 10, settings.pencolours[2] = 12, settings.pencolours[3] = 14;
    previewpart();
    std::vector<int> colours;
    // Lines are matched with the pen set last before them; -1 would show a line drawn before a pen
    // was chosen.
    int colour = -1;
    for (const auto& c : canvas.calls()) {
        if (c.op == Op::Pen) colour = c.colour;
        if (c.op == Op::Line) colours.push_back(colour);
    }
    // Four outer sides come first, then the three sides of the inner contour.
    ASSERT_EQ(colours.size(), 7u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(colours[static_cast<std::size_t>(i)], paletteRGB(10)) << i;
    for (int i = 4; i < 7; ++i) EXPECT_EQ(colours[static_cast<std::size_t>(i)], paletteRGB(12)) << i;
    const auto marks = calls(Op::Text);
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0].text, "+");
    EXPECT_EQ(marks[1].text, "< C.O.G.");
    EXPECT_EQ(marks[2].text, "-Origin");
    const picturebox& b = viewroom.fulldata.Preview;
    EXPECT_NEAR(marks[0].a, b.pixelx(50), 1e-3);
    EXPECT_NEAR(marks[1].a, b.pixelx(30), 1e-3);
    EXPECT_NEAR(marks[1].b, b.pixely(20), 1e-3);
    EXPECT_NEAR(marks[2].a, b.pixelx(0), 1e-3);
    EXPECT_NEAR(marks[2].b, b.pixely(0), 1e-3);
    EXPECT_EQ(marks[0].colour, paletteRGB(14));
    // Pixel rows count downwards, so the lower mark has the larger value.
    EXPECT_GT(marks[2].b, marks[0].b) << "Y grows upwards";
    // A centre of gravity far out leaves the print position at the reference point.
    nest.parttable.cgx[static_cast<std::size_t>(p)] = 2e6f;
    canvas.reset();
    previewpart();
    // The centre of gravity text is still printed, now starting at the x of the "+" mark.
    EXPECT_NEAR(calls(Op::Text)[1].a, b.pixelx(50), 1e-3);
}

}  // namespace
}  // namespace cnc
