// Interactive commands on single placements: picking by a click, jumping by sequence number,
// rows of copies and the paths of a mirrored placement.
#include <gtest/gtest.h>

#include <vector>

#include "nesting/loop/nestcommands.h"
#include "nesting/engine/nestrun.h"
#include "../nestviewfixture.h"
#include "ui/uistate.h"
#include "nesting/loop/loopstate.h"

namespace cnc {
namespace {

// Puts square parts on a plate at known centres, runs one interactive command and checks which
// placement is current or how the placements and paths changed. Placements are numbered from 1 in
// the order they are placed, and 0 stands for none. Clicks go in through nestloop.pickpoint and
// typed numbers through the headless answer queue, while the remaining tests set
// nest.curnest.curpart themselves. That field holds a placement number, whereas eng.curpart and
// the part table go by part number.
class PlacementCommands : public NestScreen {
protected:
    void SetUp() override {
        NestScreen::SetUp();
        core.viewscale = 1;
    }
    nestplacementarrays& a() { return core.nestarrays; }
    // Sets the net area by hand, 160000 for side 400 and 10000 for side 100, so that the pick has
    // areas to compare where outlines overlap.
    int squareofarea(float s) {
        const int p = square(s);
        nest.parttable.netarea[static_cast<std::size_t>(p)] = s * s;
        return p;
    }
    int16_t pickat(float x, float y) {
        nestloop.pickpoint = {x, y};
        findpartatpoint();
        return nestloop.pickedplacement;
    }
};

TEST_F(PlacementCommands, AClickPicksTheEntityItsOnOrElseTheSmallerOfTheOutlinesAroundIt) {
    const int big = squareofarea(400), small = squareofarea(100), tiny = squareofarea(50);
    plate();
    place(big, 500, 500);     // 1: box 300..700
    place(small, 500, 500);   // 2: box 450..550, over 1
    place(tiny, 620, 620);    // 3: box 595..645, inside the box of 1 only
    place(big, 1500, 500);    // 4
    struct row {
        vector2 at;
        int16_t want;
    };
    const std::vector<row> rows = {
        {{595, 620}, 3},    // on an edge of 3, inside the box of 1
        {{510, 505}, 2},    // inside both 1 and 2: the smaller part
        {{350, 350}, 1},    // inside 1 alone
        {{1500, 500}, 4},
        {{1000, 1000}, 0},  // empty space
        {{2900, 1400}, 0},
    };
    for (const row& r : rows) {
        // Set again for every row, so a click into empty space must be seen to leave 4 standing.
        nest.curnest.curpart = 4;
        EXPECT_EQ(pickat(r.at.x, r.at.y), r.want) << r.at.x << "," << r.at.y;
        EXPECT_EQ(nestloop.pickflag, r.want != 0 ? 1 : 0);
        EXPECT_EQ(nest.curnest.curpart, r.want != 0 ? r.want : 4);
    }
}

TEST_F(PlacementCommands, SelectingSetsTheListRowToThePickedPart) {
    const int big = squareofarea(400), small = squareofarea(100);
    plate();
    place(big, 500, 500);
    place(small, 1500, 500);
    nest.curnest.curpart = 1;
    nestloop.pickpoint = {1500, 500};
    selectpartatpoint();
    EXPECT_EQ(nest.curnest.curpart, 2);
    // The list row is the number of the part, not of the placement that was clicked.
    EXPECT_EQ(nest.partlistrow, small);
}

TEST_F(PlacementCommands, SequenceJumpSelectsByCuttingOrder) {
    const int part = square(50);
    plate();
    for (int k = 0; k < 3; ++k) place(part, 100 + 200 * k, 100);
    // The index is the placement and the value its turn, so the cutting order is 2, 3, 1. Asking
    // for 2 therefore selects placement 3.
    a().seqno[1] = 3, a().seqno[2] = 1, a().seqno[3] = 2;
    struct row {
        Answer answer;
        int16_t want;
    };
    const std::vector<row> rows = {
        {Answer::withnumber(2), 3},
        {Answer::withnumber(3), 1},
        {Answer::withnumber(4), 1},  // beyond the placements: nothing chosen
        {Answer::withnumber(0), 1},
        {Answer::cancel(), 1},
        {Answer::withnumber(1.4), 2},
    };
    // Set once only, as the rows build on each other: the second leaves placement 1 current, and
    // the numbers 4 and 0 and the cancel must keep it. The last row rounds 1.4 to 1, which is
    // placement 2.
    nest.curnest.curpart = 1;
    for (const row& r : rows) {
        headlessui().queue(r.answer);
        gotosequence();
        EXPECT_EQ(nest.curnest.curpart, r.want);
        EXPECT_EQ(nest.partnumberlabels, 0);
        // A cancelled question must not leave its flag behind for the next command.
        EXPECT_EQ(core.cancelflag, 0);
    }
}

TEST_F(PlacementCommands, ARowOfCopiesStopsAtThePlateEdge) {
    nest.curnest.platelength = 450;
    nest.curnest.platewidth = 300;
    const int part = square(100);
    plate();
    nest.partspacing = 10;
    eng.plateseparation = 5;
    place(part, 100, 150);
    // Three more copies are asked for but only two fit, so the plate edge ends the row and not the
    // quantity. With a step above 100 a fourth centre would lie beyond 400 and its side beyond
    // 450.
    nest.parttable.nreq[static_cast<std::size_t>(part)] = static_cast<int16_t>(nest.parttable.nnested[static_cast<std::size_t>(part)] + 3);
    nest.curnest.curpart = 1;
    eng.curpart = static_cast<int16_t>(part);
    fillcopies(1);
    EXPECT_EQ(core.statusflag, 0);
    // Stops here on a wrong count, since the lines below read placements 2 and 3.
    ASSERT_EQ(a().nplaced, 3);
    EXPECT_EQ(nest.curnest.curpart, 3);
    EXPECT_GT(a().placex[2], a().placex[1] + 100);
    EXPECT_NEAR(a().placex[3] - a().placex[2], a().placex[2] - a().placex[1], 0.5);
    EXPECT_FLOAT_EQ(a().placey[3], 150);
}

TEST_F(PlacementCommands, FillCopiesNeedsACurrentPlacement) {
    const int part = square(100);
    plate();
    place(part, 100, 150);
    // Only placement 1 exists, so none, one past the end and a negative number are each refused
    // with status 1.
    for (const int16_t current : {0, 2, -1}) {
        nest.curnest.curpart = current;
        fillcopies(1);
        EXPECT_EQ(core.statusflag, 1) << current;
    }
    nest.curnest.curpart = 1;
    // A value of 7 adds nothing even with a valid placement, and the count of 1 also shows that
    // the refused calls placed nothing.
    fillcopies(7);
    EXPECT_EQ(a().nplaced, 1);
}

TEST_F(PlacementCommands, ReversingFlippedPathsTouchesOnlyTheCurrentPlacement) {
    const int part = square(100);
    plate();
    place(part, 200, 200);
    place(part, 500, 200);
    drawingrecord& d = core.DWG1;
    d.pathcount = 3;
    d.paths[1] = pathrecord{}, d.paths[1].placementtag = 1, d.paths[1].pathdirection = 1;
    d.paths[2] = pathrecord{}, d.paths[2].placementtag = 2, d.paths[2].pathdirection = 1;
    // The tag -2 belongs to placement 2 as well; its path starts at -1 so that the reversal shows
    // in both directions.
    d.paths[3] = pathrecord{}, d.paths[3].placementtag = -2, d.paths[3].pathdirection = -1;
    nest.curnest.curpart = 2;
    // Without the flip the call must change nothing; with it, the paths of placement 2 change sign
    // and path 1 keeps its own.
    eng.trialflip = 0;
    reverseflippedpaths();
    EXPECT_EQ(d.paths[2].pathdirection, 1);
    eng.trialflip = 1;
    reverseflippedpaths();
    EXPECT_EQ(d.paths[1].pathdirection, 1);
    EXPECT_EQ(d.paths[2].pathdirection, -1);
    EXPECT_EQ(d.paths[3].pathdirection, 1);
}

}  // namespace
}  // namespace cnc
