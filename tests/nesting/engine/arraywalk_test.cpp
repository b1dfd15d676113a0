// The grid walk: a marking pass finds the positions that fit, a placing pass enters them, and a
// miss ends a column by the rules of few copies and of the left and lower neighbours.
#include <cmath>
#include <set>
#include <utility>

#include "nesting/engine/nestarray.h"
#include "nesting/engine/nestfit.h"
#include "nesting/engine/nestrun.h"
#include "nesting/costing/nesttools.h"
#include "platform/headless/headless.h"
#include "../nestfixture.h"

namespace cnc {

namespace {

constexpr float arraywalkpi = 3.14159265f;

std::size_t walkrow(int p) { return static_cast<std::size_t>(p); }

// A test lays obstacles, sets up a plan, calls placearray() and reads back which grid cells were
// filled. Cells are counted from 0 as (column, row), so (1, 2) lies at x 20 + 25 = 45 and y 20 + 2
// * 15 = 50.
class ArrayWalk : public PartStore {
protected:
    int part = 0, block = 0;
    // The grid: origin (20, 20), pitches 25 x 15 of a 20 x 10 part with separation 5.
    static constexpr float ox = 20, oy = 20, px = 25, py = 15;
    void SetUp() override {
        PartStore::SetUp();
        nest.curnest.platelength = 1000;
        nest.curnest.platewidth = 600;
        nest.partspacing = 5;
        eng.plateseparation = 0;
        sizerunlists();
        plate();
        part = addpart({polygon({{0, 0}, {20, 0}, {20, 10}, {0, 10}})});
        block = addpart({polygon({{0, 0}, {6, 0}, {6, 4}, {0, 4}})});
        for (int p : {part, block}) {
            nest.parttable.nreq[walkrow(p)] = 100;
            nest.parttable.priority[walkrow(p)] = 5;
            nest.parttable.shapeclass[walkrow(p)] = 1;
        }
        sizerunlists();
    }
    // A small part in the way of grid position (column, row).
    void obstacle(int column, int row) {
        // The block is small enough to spoil its own cell and leave the neighbouring ones usable.
        // It is a real placement, so it counts in nplaced.
        trial(block, ox + column * px, oy + row * py, 0, 0);
        setpartextents();
        placepart(1);
        ASSERT_EQ(core.statusflag, 0);
    }
    // A rectangular plan at the origin.
    void plan(int16_t columns, int16_t rows, int16_t copies) {
        // Makes the part the trial part again at the origin, so obstacles, which put the block on
        // trial, must be laid before the plan.
        trial(part, ox, oy, 0, 0);
        setpartextents();
        eng.copiesleft = eng.copiestoplace = eng.arraycopies = copies;
        eng.arrayallowed = eng.arrayinprogress = 1;
        eng.arraycolumns = columns, eng.arrayrows = rows;
        eng.arrayrowoffset = eng.arraycoloffset = 0;
        eng.arraypitchx = px, eng.arraypitchy = py;
        // Stagger and pairing are cleared here; a test that wants them sets them after calling
        // plan().
        eng.triangulararray = eng.pairedcolumns = eng.pairedrows = 0;
    }
    // Grid positions (column, row) of the array's copies.
    std::set<std::pair<int, int>> copies() const {
        std::set<std::pair<int, int>> s;
        const nestplacementarrays& a = core.nestarrays;
        for (int i = 1; i <= a.nplaced; ++i) {
            // Obstacles share the placement lists with the array's copies and are left out by
            // their part number.
            if (a.partno[i] != part) continue;
            // Rounds to the nearest cell, and the checks below then hold the copy to that cell's
            // exact place: x 70 gives (70 - 20) / 25 = column 2. Being a set, the result holds a
            // cell once however many copies lie on it.
            const int c = static_cast<int>(std::lround((a.placex[i] - ox) / px));
            const int k = static_cast<int>(std::lround((a.placey[i] - oy) / py));
            EXPECT_NEAR(a.placex[i], ox + c * px, 0.01f);
            EXPECT_NEAR(a.placey[i], oy + k * py, 0.01f);
            s.insert({c, k});
        }
        return s;
    }
    int count() const { return static_cast<int>(copies().size()); }
};

TEST_F(ArrayWalk, ThePlacingPassStopsAtTheLastCopy) {
    // The plan offers 80 positions for 20 copies. The walk fills a column from the bottom up
    // before it goes to the next, so columns 0 and 1 take ten each and the other six stay empty.
    plan(8, 10, 20);
    placearray();
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(core.nestarrays.nplaced, 20);
    EXPECT_EQ(eng.copiestoplace, 0);
    std::set<std::pair<int, int>> want;
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < 10; ++k) want.insert({c, k});
    EXPECT_EQ(copies(), want);
    // The trial registers are back at the origin.
    EXPECT_FLOAT_EQ(eng.xcd, ox);
    EXPECT_FLOAT_EQ(eng.ycd, oy);
    EXPECT_FLOAT_EQ(eng.anglenest, 0);
}

TEST_F(ArrayWalk, SinglyPlacedWhenTheArrayIsGivenUp) {
    // Each case has one reason to give the array up, and what is left is a single copy at the
    // origin. In the first, a grid of 1 by 2 offers just two positions for ten copies.
    struct Case {
        const char* what;
        int16_t columns, rows, copies, cancelled, allowed, inprogress;
    } cases[] = {
        {"two positions fit", 1, 2, 10, 0, 1, 1},
        {"dialog cancelled", 4, 4, 10, 1, 1, 1},
        {"not allowed", 4, 4, 10, 0, 0, 1},
        {"one copy", 4, 4, 1, 0, 1, 1},
        {"no plan", 4, 4, 10, 0, 1, 0},
        {"no rows", 4, 0, 10, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes back the previous case's copies: no placements, the drawing cut back to the
        // plate's own entities, and the nest lists cleared. Without this the old copy would still
        // occupy the origin.
        setplacedcount(0);
        core.DWG1.NLS = nest.platelastentity;
        clearnestlists();
        plan(c.columns, c.rows, c.copies);
        core.cancelflag = c.cancelled;
        eng.arrayallowed = c.allowed;
        eng.arrayinprogress = c.inprogress;
        placearray();
        EXPECT_EQ(copies(), (std::set<std::pair<int, int>>{{0, 0}}));
        EXPECT_TRUE(eng.arrayfitgrid.empty());
    }
    core.cancelflag = 0;
}

TEST_F(ArrayWalk, WithFewCopiesAMissEndsTheColumn) {
    // With only four copies to place, the miss at (0, 1) ends column 0 even though (0, 2) is free.
    // One copy stands in column 0, and the remaining three fill column 1.
    obstacle(0, 1);
    plan(3, 3, 4);
    placearray();
    EXPECT_EQ(copies(), (std::set<std::pair<int, int>>{{0, 0}, {1, 0}, {1, 1}, {1, 2}}));
}

TEST_F(ArrayWalk, AStartColumnWithoutAFitEndsTheWalk) {
    // The whole first column is blocked. Columns 1 and 2 are free, yet the walk does not go on to
    // them, and the four placements counted at the end are the obstacles themselves.
    for (int k = 0; k < 4; ++k) obstacle(0, k);
    plan(3, 4, 20);
    placearray();
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(core.nestarrays.nplaced, 4);
}

TEST_F(ArrayWalk, AMissEndsItsColumnWhenTheLeftOrLowerNeighbourMissed) {
    // In the first case the miss at (1, 2) does not end column 1, which is only the second column.
    // The miss at (2, 2) then finds its left neighbour missed, so (2, 3) and (2, 4) stay empty
    // although nothing lies there.
    struct Case {
        std::vector<std::pair<int, int>> obstacles;
        std::vector<std::pair<int, int>> missing;  // grid positions left empty
    } cases[] = {
        // Its left neighbour missed: column 2 ends at row 2.
        {{{1, 2}, {2, 2}}, {{1, 2}, {2, 2}, {2, 3}, {2, 4}}},
        // Both neighbours fit: the column goes on past the miss.
        {{{2, 3}}, {{2, 3}}},
        // Its lower neighbour missed: column 3 ends at row 3.
        {{{3, 2}, {3, 3}}, {{3, 2}, {3, 3}, {3, 4}}},
        // Before the third column and the third row a miss never ends a column.
        {{{1, 1}, {1, 2}}, {{1, 1}, {1, 2}}},
    };
    for (const Case& c : cases) {
        setplacedcount(0);
        core.DWG1.NLS = nest.platelastentity;
        clearnestlists();
        for (const auto& o : c.obstacles) obstacle(o.first, o.second);
        // A hundred copies for 20 cells keeps the rule for few copies out of play, so only the
        // neighbour rules can end a column.
        plan(4, 5, 100);
        placearray();
        std::set<std::pair<int, int>> want;
        for (int col = 0; col < 4; ++col)
            for (int k = 0; k < 5; ++k) want.insert({col, k});
        for (const auto& m : c.missing) want.erase(m);
        EXPECT_EQ(copies(), want) << "first obstacle " << c.obstacles[0].first << "," << c.obstacles[0].second;
    }
}

TEST_F(ArrayWalk, IgnoredCollisionsNeverEndAColumn) {
    obstacle(0, 1);
    plan(2, 3, 4);
    // Again four copies and a miss at (0, 1), but the column now goes on to (0, 2). The blocked
    // cell itself still stays empty.
    eng.ignorecollisions = 1;
    placearray();
    EXPECT_EQ(copies(), (std::set<std::pair<int, int>>{{0, 0}, {0, 2}, {1, 0}, {1, 1}}));
}

TEST_F(ArrayWalk, StaggeredRowsMoveByHalfAPitch) {
    plan(3, 2, 6);
    eng.triangulararray = eng.offsetrows = 1;
    // These pitches replace the 25 by 15 of the plan. The upper row starts half of 30 further
    // right, at x 35, and lies 20 higher, at y 40.
    eng.trianglepitchx = 30, eng.trianglepitchy = 20;
    placearray();
    const nestplacementarrays& a = core.nestarrays;
    ASSERT_EQ(a.nplaced, 6);
    std::set<std::pair<float, float>> at;
    for (int i = 1; i <= 6; ++i) at.insert({a.placex[i], a.placey[i]});
    EXPECT_EQ(at, (std::set<std::pair<float, float>>{{20, 20}, {35, 40}, {50, 20}, {65, 40}, {80, 20}, {95, 40}}));
}

TEST_F(ArrayWalk, PairedRowsAlternateAHalfTurn) {
    plan(2, 4, 8);
    nest.parttable.rotoption[walkrow(part)] = 1;
    eng.pairedrows = 1;
    // The two steps alternate up the column: 16, 17, 16 gives y 20, 36, 53 and 69.
    eng.pairstepy2 = 16, eng.pairstepy3 = 17;
    placearray();
    const nestplacementarrays& a = core.nestarrays;
    ASSERT_EQ(a.nplaced, 8);
    // The first four placements are column 0, because the walk goes up a column first.
    for (int i = 1; i <= 4; ++i) {
        const int j = i - 1;
        EXPECT_NEAR(a.placey[i], oy + (j - j / 2) * 16 + (j / 2) * 17, 0.01f);
        // The angle's size is compared because a half turn may be held as plus or minus pi.
        EXPECT_NEAR(std::fabs(a.angle[i]), j % 2 != 0 ? arraywalkpi : 0, 1e-5f);
    }
}

TEST_F(ArrayWalk, PairedColumnsAlternateAHalfTurnAndATurnedStartSwapsTheSteps) {
    // From an upright start the column steps are 26, 27, 26, and the second and fourth columns are
    // turned. From a turned start they are 27, 26, 27, and the first and third are turned.
    struct Case {
        int16_t turned;
        float x[4];
        int firstturned;  // the parity of the columns at a half turn
    } cases[] = {
        {0, {20, 46, 73, 99}, 1},
        {1, {20, 47, 73, 100}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turned);
        setplacedcount(0);
        core.DWG1.NLS = nest.platelastentity;
        clearnestlists();
        plan(4, 2, 8);
        nest.parttable.rotoption[walkrow(part)] = 1;
        eng.pairedcolumns = 1;
        eng.arrayturned = c.turned;
        eng.pairstepx2 = 26, eng.pairstepx3 = 27;
        placearray();
        const nestplacementarrays& a = core.nestarrays;
        ASSERT_EQ(a.nplaced, 8);
        // The turned start applies to one array only: the flag is back at 0 afterwards.
        EXPECT_EQ(eng.arrayturned, 0);
        for (int i = 1; i <= 8; ++i) {
            // Two rows to a column: placements 1 and 2 are column 0, 3 and 4 are column 1.
            const int column = (i - 1) / 2;
            EXPECT_NEAR(a.placex[i], c.x[column], 0.01f);
            EXPECT_NEAR(std::fabs(a.angle[i]), column % 2 == c.firstturned ? arraywalkpi : 0, 1e-5f);
        }
    }
}

TEST_F(ArrayWalk, TheArrayDialogGivesTheCommandItsGrid) {
    trial(part, ox, oy, 0, 0);
    setpartextents();
    eng.arraymode = 1;
    eng.arrayallowed = 1;
    eng.copiesleft = 20;
    setremainingroom();
    setuparray();
    // The answer has to be queued before showarraydata() runs the dialog. It asks for 7 copies on
    // a grid of 2 by 3, which holds 6, so 6 is what the command gets.
    headlessui().queue(Answer::withaction([](Form& f) {
        auto& d = static_cast<arraydataform&>(f);
        d.rows.settext("2");
        d.columns.settext("3");
        d.arraytotal.settext("7");
        d.accept.onclick();
    }));
    showarraydata();
    EXPECT_EQ(eng.copiesleft, 6);
    arraypart();
    placearray();
    EXPECT_EQ(core.nestarrays.nplaced, 6);
    eng.arraymode = 0;
    // Cancelled: the one copy.
    setplacedcount(0);
    core.DWG1.NLS = nest.platelastentity;
    clearnestlists();
    headlessui().queue(Answer::cancel());
    showarraydata();
    placearray();
    EXPECT_EQ(core.nestarrays.nplaced, 1);
    core.cancelflag = 0;
}

TEST_F(ArrayWalk, TheRunArraysEveryCopyApart) {
    // Takes the block out of the run, so that all 150 placements are copies of the part.
    nest.parttable.nreq[walkrow(block)] = 0;
    nest.parttable.nreq[walkrow(part)] = 150;
    nest.parttable.rotoption[walkrow(part)] = 1;
    eng.setarraydist = 1;
    nestrun(0);
    const nestplacementarrays& a = core.nestarrays;
    ASSERT_EQ(a.nplaced, 150);
    EXPECT_EQ(nest.parttable.nnested[walkrow(part)], 150);
    for (int i = 1; i <= a.nplaced; ++i) {
        EXPECT_GE(a.xmin[i], -0.01f);
        EXPECT_LE(a.xmax[i], nest.curnest.platelength + 0.01f);
        EXPECT_GE(a.ymin[i], -0.01f);
        EXPECT_LE(a.ymax[i], nest.curnest.platewidth + 0.01f);
        for (int j = 1; j < i; ++j) {
            // Two boxes are apart when a gap of the part separation lies between them along x or
            // along y. The 4.99 is the separation of 5 less a little for rounding.
            const bool apart = a.xmin[i] >= a.xmax[j] + 4.99f || a.xmin[j] >= a.xmax[i] + 4.99f ||
                               a.ymin[i] >= a.ymax[j] + 4.99f || a.ymin[j] >= a.ymax[i] + 4.99f;
            ASSERT_TRUE(apart) << j << " and " << i;
        }
    }
}

}  // namespace

}  // namespace cnc
