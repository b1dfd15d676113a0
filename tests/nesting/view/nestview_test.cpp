// The nest display: placements culled by their boxes against the view, torch copies one strip
// over in colour 8, frozen nests drawn from their entities, the registers the redraw keeps,
// the collisions of the current placement, the end-of-run label and the box-corner marker.
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/plotarea.h"
#include "paths/pathsstate.h"
#include "core/drawing.h"
#include "nesting/nesting.h"
#include "nesting/plates/nestlists.h"
#include "nesting/engine/nestrun.h"
#include "nesting/view/nestview.h"
#include "../nestviewfixture.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"
#include "nesting/view/viewstate.h"
#include "nctools/nctoolsstate.h"
#include "config/settings.h"

namespace cnc {
namespace {

// The base set-up runs first, then a square of side 100 and a plate are added. A placement of it
// at 500,500 therefore covers 450 to 550 both ways, which is where the tests look for its lines.
// No placement exists until a test makes one.
class NestDisplay : public NestScreen {
protected:
    int part = 0;
    void SetUp() override {
        NestScreen::SetUp();
        part = square(100);
        plate();
        nctools.rapidsoff = 1;
    }
};

TEST_F(NestDisplay, APlacementIsCulledByItsBoxAgainstTheView) {
    // The entities stand inside the view; only the recorded box decides.
    const int16_t k = place(part, 500, 500);
    // Placements are numbered from 1, so 0 means none is current and the square comes out in the
    // plain pen 15 that is counted below.
    nest.curnest.curpart = 0;
    view(0, 0, 1000, 1000);
    struct row {
        float xmin, xmax;
        int16_t torches;
        bool drawn;
    } rows[] = {{1000, 1100, 1, true}, {1001, 1100, 1, false}, {-100, 0, 1, true}, {-100, -0.5f, 1, false}, {1001, 1100, 2, true}};
    nestplacementarrays& a = core.nestarrays;
    for (const row& r : rows) {
        a.xmin[k] = r.xmin, a.xmax[k] = r.xmax;
        nest.curnest.ntorches = r.torches;
        lines.clear();
        refreshnestview();
        // A square has four sides, so the answer is 4 or 0; a placement drawn in part fails as
        // well.
        EXPECT_EQ(countin(15, 450, 450, 550, 550), r.drawn ? 4 : 0) << r.xmin << ".." << r.xmax << " torches " << r.torches;
    }
}

TEST_F(NestDisplay, TheSecondTorchCopyIsOneStripOverInColour8ByTheOriginCorner) {
    nest.curnest.platewidth = 500;
    place(part, 500, 100);
    nest.curnest.curpart = 0;
    nest.curnest.ntorches = 2;
    settings.torchoption = 1;
    // The strip is the plate width of 500 and the placement stands at y = 100. Corners 1 and 2 put
    // the copy at 100 + 500 = 600, corners 0 and 3 at 100 - 500 = -400.
    struct row {
        int16_t corner;
        float y;
    } rows[] = {{1, 600}, {2, 600}, {0, -400}, {3, -400}};
    for (const row& r : rows) {
        settings.neststartcorner = r.corner;
        lines.clear();
        refreshnestview();
        EXPECT_EQ(countin(15, 450, 50, 550, 150), 4) << r.corner;
        EXPECT_EQ(countin(8, 450, r.y - 50, 550, r.y + 50), 4) << r.corner;
        // The total in colour 8 is checked too, so two torches give one copy and not a further one
        // somewhere else.
        EXPECT_EQ(inpen(8).size(), 4u) << r.corner;
    }
    // The setup's TORCHES switch off: no copies.
    settings.torchoption = 0;
    lines.clear();
    refreshnestview();
    EXPECT_TRUE(inpen(8).empty());
}

TEST_F(NestDisplay, ARefreshKeepsTheTrialPlacementTheCurrentPlacementAndThePartOperand) {
    place(part, 500, 500);
    place(part, 800, 500);
    // The first of two placements is current and the trial values match neither of them. A redraw
    // that walked the placements and left the last one in the registers would show here as 2, 800
    // and 500.
    nest.curnest.curpart = 1;
    trial(part, 123, 456, 0.25f, 3);
    eng.n1 = 7;
    eng.trialextents = {1, 2, 3, 4};
    refreshnestview();
    EXPECT_EQ(nest.curnest.curpart, 1);
    EXPECT_EQ(eng.n1, 7);
    EXPECT_FLOAT_EQ(eng.xcd, 123);
    EXPECT_FLOAT_EQ(eng.ycd, 456);
    EXPECT_FLOAT_EQ(eng.anglenest, 0.25f);
    EXPECT_EQ(eng.trialflip, 3);
    EXPECT_EQ(eng.trialextents, (std::array<float, 4>{1, 2, 3, 4}));
}

TEST_F(NestDisplay, AFrozenNestIsDrawnFromItsEntitiesNeverPlacementByPlacement) {
    const int16_t k = place(part, 500, 500);
    // The lists say elsewhere; a frozen nest does not read them.
    core.nestarrays.placex[k] = 200, core.nestarrays.placey[k] = 200;
    core.nestarrays.xmin[k] = 150, core.nestarrays.xmax[k] = 250;
    core.nestarrays.ymin[k] = 150, core.nestarrays.ymax[k] = 250;
    // The unfrozen pass is the control: with the same data it must draw at the listed 200,200.
    // Without it, the frozen pass could succeed merely because the changed lists had no effect.
    for (const int16_t frozen : {0, 1}) {
        viewroom.platefrozen = frozen;
        lines.clear();
        refreshnestview();
        int there = 0, listed = 0;
        for (const drawnline& l : lines) {
            if (l.from.x >= 450 && l.from.x <= 550 && l.from.y >= 450 && l.from.y <= 550) ++there;
            if (l.from.x >= 150 && l.from.x <= 250 && l.from.y >= 150 && l.from.y <= 250) ++listed;
        }
        EXPECT_EQ(there > 0, frozen == 1) << frozen;
        EXPECT_EQ(listed > 0, frozen == 0) << frozen;
    }
}

TEST_F(NestDisplay, AFrozenCommonCutNestShowsItsPathedDrawingOnceAndKeepsTheWorkingDrawing) {
    place(part, 500, 500);
    viewroom.platefrozen = 1;
    nest.commoncut = 1;
    viewroom.pathednest = core.DWG1;
    entityrecord mark = line(700, 700, 800, 720);
    // Entities are numbered from 1 and NLS is the number of the last one, so it is raised before
    // the record is stored. The mark exists in the pathed drawing alone and tells the two drawings
    // apart.
    viewroom.pathednest.entities[++viewroom.pathednest.NLS] = mark;
    const drawingrecord working = core.DWG1;
    auto markdrawn = [&] {
        for (const drawnline& l : lines)
            if (l.from.x == 700 && l.from.y == 700 && l.to.x == 800 && l.to.y == 720) return true;
        return false;
    };
    refreshnestview();
    EXPECT_TRUE(markdrawn());
    // Showing the pathed drawing uses it up: NLS becomes -1, and the next refresh falls back to
    // the working drawing, which has no mark. The working drawing must come through both refreshes
    // unchanged.
    EXPECT_EQ(viewroom.pathednest.NLS, -1);
    EXPECT_TRUE(core.DWG1 == working);
    lines.clear();
    refreshnestview();
    EXPECT_FALSE(markdrawn());
    EXPECT_TRUE(core.DWG1 == working);
}

// NC output plotting every nest: a common-cut or bridge nest on the plot device is drawn from
// its entities like a frozen one; on the screen, or for a plain nest, placement by placement.
TEST_F(NestDisplay, PlottingAllNestsDrawsACommonCutNestFromItsEntitiesOnTheDevice) {
    const int16_t k = place(part, 500, 500);
    nest.curnest.curpart = 0;
    // The lists are moved to 200,200 while the entities stay at 500,500, so the place where lines
    // appear tells which source was drawn.
    core.nestarrays.placex[k] = 200, core.nestarrays.placey[k] = 200;
    core.nestarrays.xmin[k] = 150, core.nestarrays.xmax[k] = 250;
    core.nestarrays.ymin[k] = 150, core.nestarrays.ymax[k] = 250;
    viewroom.plotallnests = 1;
    struct row {
        int16_t device, commoncut, bridge;
        bool fromentities;
    } rows[] = {{1, 1, 0, true}, {1, 0, 1, true}, {1, 0, 0, false}, {0, 1, 0, false}};
    for (const row& r : rows) {
        gfx.plotdevice = r.device, gfx.hardcopykind = 1;
        nest.commoncut = r.commoncut, pth.bridgenest = r.bridge;
        lines.clear();
        refreshnestview();
        EXPECT_EQ(countin(15, 150, 150, 250, 250) > 0, !r.fromentities) << r.device << r.commoncut << r.bridge;
        int there = 0;
        // Pen 15 is left out because it is the pen of the placement-by-placement drawing; what
        // remains around 500,500 came from the entities.
        for (const drawnline& l : lines)
            if (l.pen != 15 && l.from.x >= 450 && l.from.x <= 550 && l.from.y >= 450 && l.from.y <= 550) ++there;
        EXPECT_EQ(there > 0, r.fromentities) << r.device << r.commoncut << r.bridge;
    }
    gfx.plotdevice = 0;
}

TEST_F(NestDisplay, TheCurrentPlacementShowsWhereItMeetsOthers) {
    nest.partspacing = 10;
    place(part, 500, 500);
    place(part, 560, 500);  // overlaps the first by 40
    place(part, 900, 500);
    struct row {
        int16_t current;
        int16_t reduced;
        bool marked;
    } rows[] = {{2, 0, true}, {3, 0, false}, {0, 0, false}, {2, 1, false}};
    for (const row& r : rows) {
        nest.curnest.curpart = r.current;
        nest.parttable.boundary[static_cast<std::size_t>(part)] = r.reduced;
        lines.clear();
        refreshnestview();
        EXPECT_EQ(!inpen(12).empty(), r.marked) << r.current << " reduced " << r.reduced;
        for (const drawnline& l : inpen(12)) {
            // The marks stay within 510 to 610, the width of the current square, and do not run on
            // over its neighbour, which begins at 450.
            EXPECT_GE(std::min(l.from.x, l.to.x), 510 - 0.01f);
            EXPECT_LE(std::max(l.from.x, l.to.x), 610 + 0.01f);
        }
    }
}

// A flange-like part: an outline of two half circles with a full-circle hole. Its arcs are
// drawn on their circles, as arcs, and nothing it draws leaves its box: the hole is no chord of
// no length and no arc becomes a line across the view.
TEST_F(NestDisplay, ArcsOfAPlacementAreDrawnOnTheirCirclesAndNothingLeavesItsBox) {
    // The hole's arc starts and ends at 70,0 about the centre 50,0, so it is a full circle of
    // radius 20 whose chord has no length. The outline's arcs have radius 50 about the same
    // centre, which makes that the centre of the box.
    const int flange = addpart({{arc(2, 0, 0, 100, 0, 50, 0), arc(2, 100, 0, 0, 0, 50, 0)}, {arc(-2, 70, 0, 70, 0, 50, 0)}});
    place(flange, 1000, 700);
    nest.curnest.curpart = 0;
    view(0, 0, 3000, 1500);
    lines.clear();
    refreshnestview();
    // The part's reference point (its box's centre) stands at the placement.
    const vector2 centre{1000, 700};
    double outer = 0, hole = 0;
    for (const drawnline& l : inpen(15)) {
        for (const vector2 p : {l.from, l.to}) {
            EXPECT_LE(std::fabs(p.x - centre.x), 50.5f) << p.x << "," << p.y;
            EXPECT_LE(std::fabs(p.y - centre.y), 50.5f) << p.x << "," << p.y;
        }
        const double r1 = std::hypot(l.from.x - centre.x, l.from.y - centre.y), r2 = std::hypot(l.to.x - centre.x, l.to.y - centre.y);
        const double length = std::hypot(l.to.x - l.from.x, l.to.y - l.from.y);
        // Both ends on a circle do not prove an arc, since a straight line across it passes as
        // well. The summed lengths settle that: a half circle measures about 157 but its chord
        // 100, and a missing or doubled arc upsets the sum too.
        if (std::fabs(r1 - 50) < 0.5 && std::fabs(r2 - 50) < 0.5) outer += length;
        else if (std::fabs(r1 - 20) < 0.5 && std::fabs(r2 - 20) < 0.5) hole += length;
        else ADD_FAILURE() << "off both circles: " << l.from.x << "," << l.from.y << " to " << l.to.x << "," << l.to.y;
    }
    EXPECT_NEAR(outer, 2 * M_PI * 50, 2) << "the outline's two half circles";
    EXPECT_NEAR(hole, 2 * M_PI * 20, 1) << "the hole";
    for (const drawnline& l : inpen(15)) EXPECT_EQ(l.style, 1) << "a part is drawn solid";
}

// The information panel after a redraw: in white on the window's black back, every line of it
// inside the label, the label inside the window at its bottom right corner.
TEST_F(NestDisplay, TheInformationPanelIsReadableAndWhollyInTheWindow) {
    nctools.shownestlabel = 1;
    Form_Load();
    plotareaform& w = gfx.PLOTAREA;
    w.width = 15000, w.height = 9000;
    // The window's size is set before this call, and the label's place is measured against that
    // size below.
    setplotarea();
    place(part, 500, 500);
    for (const int16_t current : {0, 1}) {
        nest.curnest.curpart = current;
        refreshnestview();
        const LabelControl& l = w.nestlabel;
        ASSERT_TRUE(l.visible) << current;
        EXPECT_EQ(l.forecolour, 15) << "white";
        EXPECT_NE(l.forecolour, w.backcolour);
        // The part's name belongs to the current placement, so it is missing when none is current,
        // while the plate size is shown either way.
        EXPECT_EQ(l.caption.find("Name") != std::string::npos, current == 1) << l.caption;
        EXPECT_NE(l.caption.find("Plate Size  3000x1500"), std::string::npos) << l.caption;
        // This local count hides the fixture's list of drawn lines for the rest of the loop.
        std::size_t lines = 0;
        for (char c : l.caption) lines += c == '\n';
        // A line of the 8.25 point font takes at least its 165 twips.
        EXPECT_GE(l.height, static_cast<double>(lines) * 165) << lines << " lines";
        EXPECT_GE(l.top, 0);
        EXPECT_NEAR(l.top + l.height, w.height, 1) << "at the bottom";
        EXPECT_NEAR(l.left + l.width, w.width, 1) << "at the right";
    }
}

TEST(NestDone, TheLabelFollowsTheClockOptionAndThePause) {
    struct row {
        int16_t clock, pause;
        bool visible;
        const char* caption;
    } rows[] = {{1, 0, true, "DONE"}, {1, 1, true, "PAUSED"}, {0, 0, false, ""}, {0, 1, false, ""}};
    for (const row& r : rows) {
        gfx.PLOTAREA.Done.caption.clear();
        // The label starts out visible and blank, so the rows without the clock pass only if the
        // call hides it, and the other captions cannot be left over from the row before.
        gfx.PLOTAREA.Done.visible = true;
        eng.showclock = r.clock, nest.pauseflag = r.pause;
        shownestdone();
        EXPECT_EQ(gfx.PLOTAREA.Done.visible, r.visible) << r.clock << r.pause;
        EXPECT_EQ(gfx.PLOTAREA.Done.caption, r.caption) << r.clock << r.pause;
    }
}

class BoxCorner : public NestScreen {};

TEST_F(BoxCorner, TwoSidesInTheGivenPenAndTheRegistersAsTheyWere) {
    struct request {
        int16_t code, pen, style;
        vector2 at;
    };
    // Static, so that the lambda can reach it without a capture. It outlives the test body and is
    // therefore emptied before use.
    static std::vector<request> seen;
    seen.clear();
    gfx.giotap = [] { seen.push_back({core.giocode, gfx.pennumber, gfx.linestyle, core.penpos}); };
    gfx.pennumber = 3, gfx.linestyle = 2;
    core.penpos = {5, 6};
    core.preg = {7, 8};
    // The box runs from 10,20 to 110,70. The path starts at 10,70, goes to 110,70 and ends at
    // 110,20, so the sides drawn are those that meet at 110,70.
    drawboxcorner(10, 20, 110, 70, 9);
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[0].code, 7);
    EXPECT_EQ(seen[0].pen, 9);
    EXPECT_EQ(seen[0].style, 1);
    EXPECT_EQ(seen[1].code, 1);
    EXPECT_EQ(seen[1].at, (vector2{10, 70}));
    EXPECT_EQ(seen[2].code, 2);
    EXPECT_EQ(seen[2].at, (vector2{110, 70}));
    EXPECT_EQ(seen[3].code, 2);
    EXPECT_EQ(seen[3].at, (vector2{110, 20}));
    EXPECT_EQ(seen[4].code, 7);
    EXPECT_EQ(seen[4].pen, 9);
    EXPECT_EQ(seen[5].code, 1);
    // The old pen 3 is back by the time of the last request, which returns to 5,6, the position
    // held before the call. Pen, style, position and preg must all read as they did before.
    EXPECT_EQ(seen[5].pen, 3);
    EXPECT_EQ(seen[5].at, (vector2{5, 6}));
    EXPECT_EQ(gfx.pennumber, 3);
    EXPECT_EQ(gfx.linestyle, 2);
    EXPECT_EQ(core.penpos, (vector2{5, 6}));
    EXPECT_EQ(core.preg, (vector2{7, 8}));
}

}  // namespace
}  // namespace cnc
