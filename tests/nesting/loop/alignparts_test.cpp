// Set gap: the moving part goes along the line through the two picked points until they are
// the gap apart; picks that name no movable part move nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "graphics/gioroutines.h"
#include "nesting/loop/nestcommands.h"
#include "../nestviewfixture.h"
#include "ui/uistate.h"
#include "nesting/loop/loopstate.h"

namespace cnc {
namespace {

// Checks the set gap command by clicking on placed squares and reading back where they end up.
// SetUp prepares one square part of side 100, a plate and a view; each test places two copies,
// queues the gap and the picks, then runs setgap(). The first copy is the one to move, and the
// second must stay where it is.
class SetGap : public NestScreen {
protected:
    int part = 0;
    void SetUp() override {
        NestScreen::SetUp();
        part = square(100);
        plate();
        view(400, 400, 700, 610);
        setplotwindow();
    }
    nestplacementarrays& a() { return core.nestarrays; }
    Answer clickat(float x, float y) {
        const vector2 kept = core.penpos;
        // toscreen() works on the shared pen position and the current view, so the pen is set for
        // the conversion and then put back, and the view must be set before a click is made.
        core.penpos = {x, y};
        toscreen();
        core.penpos = kept;
        return Answer::click(gfx.ixpos, gfx.iypos);
    }
};

TEST_F(SetGap, TheMovingPartEndsTheGapFromTheFixedPoint) {
    struct row {
        float gap, fixedx;  // the fixed part's centre; its left edge is 50 less
        float wantx;        // the moving part's centre afterwards
    };
    // In the first two rows the wanted centre is fixedx less two half widths and the gap: 620 -
    // 100 - 5 = 515 and 603 - 100 - 5 = 498.
    const std::vector<row> rows = {
        {5, 620, 515},  // points 20 apart: 15 towards
        {5, 603, 498},  // points 3 apart: 2 away
        {10, 600, 500}, // already at the gap
    };
    for (const row& r : rows) {
        setplacedcount(0);
        // Dropping the entities after the plate's last one removes the squares of the row before,
        // so the new ones are again parts 1 and 2.
        core.DWG1.NLS = nest.platelastentity;
        core.DWG1.pathcount = 0;
        place(part, 500, 500);
        place(part, r.fixedx, 500);
        headlessui().reset();
        headlessui().queue({Answer::withnumber(r.gap), clickat(550, 500), clickat(r.fixedx - 50, 500), Answer::cancel(), Answer::cancel()});
        setgap();
        EXPECT_NEAR(a().placex[1], r.wantx, 0.3) << "gap " << r.gap << " fixed at " << r.fixedx;
        EXPECT_NEAR(a().placey[1], 500, 0.3);
        EXPECT_FLOAT_EQ(a().placex[2], r.fixedx);
        // The extents and the drawn lines must move with the centre: for 515, the right edge is at
        // 565 and the left at 465.
        EXPECT_NEAR(a().xmax[1], r.wantx + 50, 0.3);
        EXPECT_NEAR(core.DWG1.entities[a().firstent[1]].x1, r.wantx - 50, 0.3);
        EXPECT_FLOAT_EQ(nestloop.desiredgap, r.gap);
    }
}

TEST_F(SetGap, PicksOffAMovablePartMoveNothing) {
    place(part, 500, 500);
    place(part, 620, 500);
    struct row {
        const char* what;
        float viewbottom;
        vector2 moving, fixed;
        const char* message;
    };
    const std::vector<row> rows = {
        {"moving pick on the plate's bottom edge", 0, {420, 0}, {420, 0}, "Error in selection"},
        {"both on one part", 400, {550, 500}, {450, 520}, "Same part selected"},
    };
    for (const row& r : rows) {
        // The first row needs the view lowered to 0..210, where the plate's edge lies but neither
        // square, as they span 450 to 550.
        view(400, r.viewbottom, 700, r.viewbottom + 210);
        setplotwindow();
        headlessui().reset();
        // No cancel is queued after the picks.
        headlessui().queue({Answer::withnumber(5), clickat(r.moving.x, r.moving.y), clickat(r.fixed.x, r.fixed.y)});
        setgap();
        EXPECT_TRUE(headlessui().logged(r.message)) << r.what;
        EXPECT_FLOAT_EQ(a().placex[1], 500) << r.what;
        EXPECT_FLOAT_EQ(a().placex[2], 620) << r.what;
        EXPECT_EQ(core.statusflag, 0);
        EXPECT_EQ(core.cancelflag, 0);
    }
}

}  // namespace
}  // namespace cnc
