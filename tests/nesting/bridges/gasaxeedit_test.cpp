// Gas-axe lines of a plate edited by hand on the nest view, and laid along the grid: the rows
// they leave, the picks that are asked again, and the stretches of grid line kept.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "graphics/gioroutines.h"
#include "nesting/dialogs/nestdialogs.h"
#include "nesting/loop/mainloop.h"
#include "nesting/shell/neststartup.h"
#include "nesting/plates/nestundo.h"
#include "../nestviewfixture.h"
#include "nesting/bridges/gasaxe.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

// Runs the hand-editing and grid commands from a queue of scripted answers, then checks the rows
// in pth.axelist, the log and the answers left over. Answers are taken in the order the command
// asks, so a script must match its prompts one for one. Clicks are made in screen coordinates from
// the current view, so the view has to be set before clickat is called. GasAxeGrid works the same
// way on a plate whose part has a hole.
class GasAxeEdit : public NestScreen {
protected:
    int part = 0;
    void SetUp() override {
        NestScreen::SetUp();
        part = square(100);
        plate();
        // The part is centred on this point, so its sides lie at 450 and 550 both ways.
        place(part, 500, 500);
        view(-100, -100, 900, 600);
        setplotwindow();
        pth.axecount = 0;
        headlessui().reset();
    }
    Answer clickat(float x, float y) {
        // toscreen takes its input from core.penpos and leaves the pixel in gfx, so the pen
        // position is borrowed and put back.
        const vector2 kept = core.penpos;
        core.penpos = {x, y};
        toscreen();
        core.penpos = kept;
        return Answer::click(gfx.ixpos, gfx.iypos);
    }
    // The entity that runs from a to b.
    static int16_t entityfrom(vector2 a, vector2 b) {
        for (int16_t e = 1; e <= core.DWG1.NLS; ++e) {
            const entityrecord& r = core.DWG1.entities[e];
            // Direction counts: an edge running from b to a does not match. Distances are measured
            // from an entity's start, so the tests need to know which way it runs.
            if (std::fabs(r.x1 - a.x) < 0.01 && std::fabs(r.y1 - a.y) < 0.01 && std::fabs(r.x2 - b.x) < 0.01 && std::fabs(r.y2 - b.y) < 0.01) return e;
        }
        return 0;
    }
};

TEST_F(GasAxeEdit, ALineByHandFromThePlateEdgeToAPart) {
    const int16_t bottom = entityfrom({0, 0}, {3000, 0});
    const int16_t left = entityfrom({450, 550}, {450, 450});
    ASSERT_NE(bottom, 0);
    ASSERT_NE(left, 0);
    // Empty space first (asked again), then the plate edge; the second pick on the same edge
    // is refused, then the part's side; the next line is cancelled at its first point.
    headlessui().queue({clickat(300, 300), clickat(300, 0), clickat(350, 0), clickat(450, 520), Answer::cancel()});
    // Mode 0 adds lines and mode 1, used further down, deletes them.
    editaxecuts(0);
    ASSERT_EQ(pth.axecount, 1);
    const axerow& r = pth.axelist[1];
    EXPECT_EQ(r.entitya, bottom);
    // A click is rounded to a screen position, hence the wide tolerance of 1.
    EXPECT_NEAR(r.positiona, 300, 1);
    EXPECT_EQ(r.entityb, left);
    // The left side runs down from Y 550, so a pick at Y 520 is 30 along it.
    EXPECT_NEAR(r.positionb, 30, 1);
    EXPECT_TRUE(headlessui().logged("Same entity"));
    EXPECT_TRUE(headlessui().scriptempty());
    // The plate's own record must follow the list as well.
    EXPECT_EQ(nest.curnest.axecuts.count, 1);
}

TEST_F(GasAxeEdit, OopsTakesBackTheLineAdded) {
    // The level count has to be set before the ring is set up, and the state saved before the
    // edit, or there is nothing to go back to.
    settings.undolevels = 5;
    initoopsring();
    saveoops();
    headlessui().queue({clickat(300, 0), clickat(450, 520), Answer::cancel()});
    editaxecuts(0);
    ASSERT_EQ(pth.axecount, 1);
    oopsundo();
    EXPECT_EQ(pth.axecount, 0);
}

TEST_F(GasAxeEdit, AFullListTakesNoMoreLines) {
    pth.axecount = 500;
    headlessui().queue({clickat(300, 0), clickat(450, 520), Answer::cancel()});
    editaxecuts(0);
    EXPECT_EQ(pth.axecount, 500);
    EXPECT_TRUE(headlessui().logged("Too many axe movements"));
    // All three answers are still queued, so the list is checked before the first pick.
    EXPECT_EQ(headlessui().scriptleft(), 3u) << "no pick was asked for";
}

TEST_F(GasAxeEdit, DeletingALineByAPickBesideIt) {
    // Two free lines: a vertical one at X 200 and a horizontal one at Y 300.
    for (const auto& [a, b] : std::vector<std::pair<vector2, vector2>>{{{200, 100}, {200, 400}}, {{600, 300}, {900, 300}}}) {
        // Entity 0 makes both ends free, so these rows keep their points as given.
        nest.axefirstpoint = a, nest.axefirstentity = 0;
        nest.axesecondpoint = b, nest.axesecondentity = 0;
        addaxeline(1);
    }
    ASSERT_EQ(pth.axecount, 2);
    const struct {
        const char* what;
        std::vector<Answer> script;
        int16_t left;
        const char* asked;
    } rows[] = {
        {"a pick on a part's side is passed over, the line beside the next pick is asked and kept on No",
         {clickat(450, 500), clickat(751, 300), Answer::no()}, 2, "Delete gas axe line 2"},
        {"a pick far from every line is asked again", {clickat(750, 330), Answer::cancel()}, 2, nullptr},
        {"Yes deletes it", {clickat(201, 250), Answer::yes()}, 1, "Delete gas axe line 1"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // Clears the log too; otherwise the question from the first case would fail the check that
        // the second asks none.
        headlessui().reset();
        for (const Answer& a : r.script) headlessui().queue(a);
        editaxecuts(1);
        EXPECT_EQ(pth.axecount, r.left);
        if (r.asked) EXPECT_TRUE(headlessui().logged(r.asked));
        else EXPECT_FALSE(headlessui().logged("Delete gas axe line"));
        EXPECT_TRUE(headlessui().scriptempty());
    }
    // The line left is the horizontal one.
    EXPECT_FLOAT_EQ(pth.axelist[1].y1, 300);
    // The former row 2 has moved down to row 1, so the list has no gap.
    EXPECT_FLOAT_EQ(pth.axelist[1].x2, 900);
}

// The grid over a 3000 x 1500 plate: a 400 mm square part with a 100 mm hole at (1000, 500).
class GasAxeGrid : public NestScreen {
protected:
    void SetUp() override {
        NestScreen::SetUp();
        const int p = addpart({polygon({{0, 0}, {400, 0}, {400, 400}, {0, 400}}), polygon({{150, 150}, {250, 150}, {250, 250}, {150, 250}}, 0)});
        nest.parttable.bighole[static_cast<std::size_t>(p)] = 1;
        plate();
        // The part covers 800 to 1200 by 300 to 700 with its hole at the centre, so grid lines X
        // 1000 and Y 500 both cross the part and the hole.
        place(p, 1000, 500);
        view(-100, -100, 3100, 2140);
        setplotwindow();
        pth.axecount = 0;
        // No overcut or move start, so the ends fall exactly on the edges, and a maximum of 0 sets
        // no limit: a line of 1800 is kept.
        nest.axeparameters = {};
        nest.axeparameters.xgrid = 1000;
        nest.axeparameters.ygrid = 500;
        headlessui().reset();
    }
    struct cut {
        vector2 a, b;
    };
    static std::vector<cut> cuts() {
        std::vector<cut> out;
        for (int i = 1; i <= pth.axecount; ++i) out.push_back({{pth.axelist[i].x1, pth.axelist[i].y1}, {pth.axelist[i].x2, pth.axelist[i].y2}});
        return out;
    }
};

TEST_F(GasAxeGrid, OnlyTheStretchesThroughTheSkeletonBecomeLines) {
    // The grid is drawn into the nest for a while, so the entity count shows whether it was taken
    // out again.
    const int16_t before = core.DWG1.NLS;
    headlessui().queue(Answer::yes());
    // X lines come before Y lines. X 1000 meets the part at Y 300 and 700, which leaves 0 to 300
    // and 700 to 1500; the stretch across the hole lies inside the part and makes no line.
    genaxecuts();
    // X 2000 and Y 1000 cross only the plate's edges, X 3000 and Y 1500 run along them; the
    // hole's crossings are passed over.
    const std::vector<cut> want = {{{1000, 0}, {1000, 300}}, {{1000, 700}, {1000, 1500}}, {{0, 500}, {800, 500}}, {{1200, 500}, {3000, 500}}};
    const std::vector<cut> got = cuts();
    // Stops here on a wrong count, since the loop below reads both lists by the same index.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(got[k].a.x, want[k].a.x, 0.01);
        EXPECT_NEAR(got[k].a.y, want[k].a.y, 0.01);
        EXPECT_NEAR(got[k].b.x, want[k].b.x, 0.01);
        EXPECT_NEAR(got[k].b.y, want[k].b.y, 0.01);
    }
    // Every end lies on an entity of the nest, and the grid is gone again.
    for (int i = 1; i <= pth.axecount; ++i) {
        // 0 would mean a free end.
        EXPECT_GE(pth.axelist[i].entitya, 1);
        EXPECT_GE(pth.axelist[i].entityb, 1);
    }
    EXPECT_EQ(core.DWG1.NLS, before);
    // The grid lines were shown: the vertical ones in pen 12 at X 1000, 2000 and 3000.
    int verticals = 0;
    for (const drawnline& l : lines)
        if (std::fabs(l.from.x - l.to.x) < 0.01 && std::fabs(std::fabs(l.to.y - l.from.y) - 1500) < 0.01 && std::fmod(l.from.x, 1000) < 0.01 && l.from.x > 1)
            ++verticals;
    // At least three, because the plate's right edge at X 3000 has the same shape as a grid line.
    EXPECT_GE(verticals, 3);
}

TEST_F(GasAxeGrid, GridsThatMakeNothing) {
    const int16_t before = core.DWG1.NLS;
    const struct {
        const char* what;
        // In the last case the four stretches are 300, 800, 800 and 1800 long, so a maximum of 900
        // leaves three.
        float xgrid, ygrid, maxaxe;
        bool placed;
        std::vector<Answer> script;
        const char* message;
        int16_t rows;
    } rows[] = {
        {"X grid below 50", 49, 500, 0, true, {}, "X grid spacing too small", 0},
        {"Y grid below 50", 1000, 49, 0, true, {}, "Y grid spacing too small", 0},
        {"no parts on the plate", 1000, 500, 0, false, {}, "No parts nested", 0},
        {"the question answered No", 1000, 500, 0, true, {Answer::no()}, "Generate axe cuts", 0},
        {"lines longer than the maximum are left out", 1000, 500, 900, true, {Answer::yes()}, "Generate axe cuts", 3},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        headlessui().reset();
        for (const Answer& a : r.script) headlessui().queue(a);
        pth.axecount = 0;
        nest.axeparameters.xgrid = r.xgrid, nest.axeparameters.ygrid = r.ygrid, nest.axeparameters.maxaxe = r.maxaxe;
        // An empty plate is imitated by setting the count to 0 for one call, then restoring it for
        // the cases that follow.
        const int16_t placed = core.nestarrays.nplaced;
        if (!r.placed) core.nestarrays.nplaced = 0;
        genaxecuts();
        core.nestarrays.nplaced = placed;
        // The question's text is logged as well, so it serves as the message when the answer is No
        // or Yes.
        EXPECT_TRUE(headlessui().logged(r.message));
        EXPECT_EQ(pth.axecount, r.rows);
        // Holds for the refusals too: no way out may leave grid entities behind.
        EXPECT_EQ(core.DWG1.NLS, before);
        EXPECT_EQ(core.statusflag, 0);
    }
}

}  // namespace
}  // namespace cnc

namespace cnc {
namespace {

TEST_F(GasAxeGrid, ThePopupsUseGridSetParametersAndDeleteAll) {
    const struct {
        const char* what;
        std::vector<Answer> script;
        // Rows expected after the step. The list carries over, so the four lines made by Use Grid
        // are the ones that Delete all first keeps and then removes.
        int16_t rows;
    } steps[] = {
        {"Set parameters stores the dialog and makes no lines", {Answer::withchoice(5), Answer::ok()}, 0},
        {"Use Grid makes the grid's lines", {Answer::withchoice(4), Answer::ok(), Answer::yes()}, 4},
        {"Delete all answered No keeps them", {Answer::withchoice(3), Answer::no()}, 4},
        {"Delete all", {Answer::withchoice(3), Answer::yes()}, 0},
        {"a cancelled popup does nothing", {Answer::cancel()}, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        headlessui().reset();
        for (const Answer& a : s.script) headlessui().queue(a);
        gasaxepopup();
        EXPECT_EQ(pth.axecount, s.rows);
        EXPECT_TRUE(headlessui().scriptempty());
        // The dialog is accepted unchanged, so the spacing from SetUp must come through each step.
        EXPECT_FLOAT_EQ(nest.axeparameters.xgrid, 1000);
    }
}

}  // namespace
}  // namespace cnc
