// The triangular fit of a part in the array room, the better of its two orientations, and the
// Array dialog driven headless.
#include <gtest/gtest.h>

#include <string>

#include "nesting/engine/nestarray.h"
#include "nesting/costing/nesttools.h"
#include "../nestfixture.h"
#include "platform/headless/headless.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {
namespace {

// Fixture that feeds the fit through global state: part() writes the part's size, gap and plate
// into core, nest and eng, and the functions under test take them from there. columns and rows
// begin at -1, below every expected count, so an output left unwritten can be told from a count of
// 0.
class ArrayFit : public PartStore {
protected:
    int16_t columns = -1, rows = -1;
    // A w x h rectangle made current with gap g; the room is rx by ry from the start copy.
    int part(float w, float h, float g, float rx, float ry, float shapeclass = 1) {
        const int p = addpart({polygon({{0, 0}, {w, 0}, {w, h}, {0, h}})});
        nest.parttable.shapeclass[static_cast<std::size_t>(p)] = shapeclass;
        trial(p, w / 2, h / 2, 0, 0);
        core.DWG1.partwidth = w;
        core.DWG1.partheight = h;
        nest.partspacing = g;
        // Must come after the part height and the gap are set, because room() works ycd out from
        // both.
        room(rx, ry);
        return p;
    }
    void room(float rx, float ry) {
        eng.arraystartx = 0;
        nest.curnest.platelength = rx;
        // Half the part height plus the gap, so that the whole of ry counts as room for the start
        // copy; for a part 100 high and a gap of 10 this is 60.
        eng.ycd = core.DWG1.partheight / 2 + nest.partspacing;
        nest.curnest.platewidth = ry;
    }
};

TEST_F(ArrayFit, CountsOfOneOrientation) {
    struct Case {
        const char* what;
        float w, h, g, rx, ry;
        int16_t mode;
        int16_t count, columns, rows, offsetrows;
    };
    // A 100 square part with gap 10 has a pitch of 110: in the straight direction 1000 holds 9 and
    // 500 holds 4, in the staggered one each holds one more. Mode 1 counts 10 x 4 = 40, but mode 0
    // counts 43, two short of 9 x 5, so the count is not a plain product. The 300 x 100 part gets
    // one row out of 500, which agrees with 500 / 310 and not with 500 / 110: the longer side sets
    // the pitch. A negative room gives 0.
    const Case cases[] = {
        {"columns stacked", 100, 100, 10, 1000, 500, 1, 40, 10, 4, 0},
        {"rows stacked", 100, 100, 10, 1000, 500, 0, 43, 9, 5, 1},
        {"a column narrower than the part", 100, 100, 10, 50, 500, 1, 0, 0, 4, 0},
        {"a room of no height, columns", 100, 100, 10, 1000, 0, 1, 0, 10, 0, 0},
        {"a room of no height, rows", 100, 100, 10, 1000, 0, 0, 0, 9, 0, 1},
        {"a room left of the part", 300, 100, 10, -200, 500, 1, 0, 0, 1, 0},
        {"a room below the part", 100, 300, 10, 1000, -400, 0, 0, 3, 0, 1},
    };
    for (const Case& c : cases) {
        part(c.w, c.h, c.g, c.rx, c.ry);
        // Set back on each pass, or a count from the case before could satisfy the checks.
        columns = rows = -1;
        arrayfitcount(c.mode, columns, rows);
        EXPECT_EQ(eng.arraycount, c.count) << c.what;
        EXPECT_EQ(columns, c.columns) << c.what;
        EXPECT_EQ(rows, c.rows) << c.what;
        EXPECT_EQ(eng.offsetrows, c.offsetrows) << c.what;
    }
}

TEST_F(ArrayFit, AnotherModeCountsNothingAndLeavesTheRest) {
    part(100, 100, 10, 1000, 500);
    // Set to 1 beforehand so that a reset to 0 would show.
    eng.offsetrows = 1;
    arrayfitcount(2, columns, rows);
    EXPECT_EQ(eng.arraycount, 0);
    EXPECT_EQ(columns, -1);
    EXPECT_EQ(rows, -1);
    EXPECT_EQ(eng.offsetrows, 1);
}

TEST_F(ArrayFit, TheBetterOrientationIsKept) {
    part(100, 100, 10, 1000, 500);
    bestarrayorientation();
    EXPECT_EQ(eng.offsetrows, 1) << "rows stacked fit 43, columns 40";
    EXPECT_EQ(eng.arraycount, 43);
    EXPECT_EQ(eng.arraycolumns, 9);
    EXPECT_EQ(eng.arrayrows, 5);
    // A square room and a square part give both orientations the same count. offsetrows still
    // holds 1 from the call above, so the 0 shows that a tie is written too.
    room(1000, 1000);
    bestarrayorientation();
    EXPECT_EQ(eng.offsetrows, 0) << "equal counts keep columns stacked";
}

TEST_F(ArrayFit, APointOnAnExtentEdgeIsOutside) {
    nestplacementarrays& a = core.nestarrays;
    a.nplaced = 2;
    // Placed copies are numbered from 1. The two extents overlap for x from 50 to 100 and y from 0
    // to 50.
    a.xmin[1] = 0, a.xmax[1] = 100, a.ymin[1] = 0, a.ymax[1] = 50;
    a.xmin[2] = 50, a.xmax[2] = 200, a.ymin[2] = 0, a.ymax[2] = 100;
    struct Case {
        float x, y;
        int16_t found;
    };
    // (60, 10) lies in both extents and gives the lower number. (100, 25) is on the right edge of
    // copy 1, so it falls through to copy 2, and (150, 100) on the top edge of copy 2 finds none,
    // which gives 0.
    const Case cases[] = {{10, 10, 1}, {60, 10, 1}, {60, 60, 2}, {100, 25, 2}, {0, 25, 0}, {150, 100, 0}, {300, 10, 0}};
    for (const Case& c : cases) {
        eng.xcd = c.x, eng.ycd = c.y;
        EXPECT_EQ(checkplacedextents(), c.found) << c.x << "," << c.y;
    }
    // The extents stay in the arrays, and (10, 10) was inside copy 1 before, so the 0 comes from
    // nplaced alone.
    a.nplaced = 0;
    eng.xcd = eng.ycd = 10;
    EXPECT_EQ(checkplacedextents(), 0);
}

class ArrayDialog : public ArrayFit {
protected:
    // load() fills the form from the globals, so each test sets up the part first and loads
    // afterwards.
    arraydataform& form = arraydatadialog();
};

TEST_F(ArrayDialog, ARectangularPartOpensWithTheOrientationDisabled) {
    part(100, 100, 10, 1000, 500);
    eng.arrayrows = 0, eng.arraycolumns = 4;
    eng.copiesleft = 11;
    eng.ignorecollisions = 1;
    form.load();
    EXPECT_EQ(form.caption, "Array");
    EXPECT_EQ(form.rectangular[0].value, 1);
    EXPECT_EQ(form.rectangular[1].value, 0);
    EXPECT_FALSE(form.tritype.enabled);
    EXPECT_FALSE(form.touchtype[0].enabled);
    EXPECT_FALSE(form.touchtype[1].enabled);
    // copiesleft leaves out the start copy: 11 left are shown as 12 in all, and Enter takes the 1
    // off again.
    EXPECT_EQ(form.arraytotal.text, "12");
    EXPECT_EQ(form.rows.text, "1") << "shown rows never below 1";
    EXPECT_EQ(form.columns.text, "4");
    EXPECT_EQ(form.floodpart.value, 1);
    // Choosing the triangular pattern enables the orientation and runs "Rows".
    form.rectangular[1].setvalue(1);
    EXPECT_EQ(form.rectangular[0].value, 0);
    EXPECT_TRUE(form.tritype.enabled);
    EXPECT_TRUE(form.touchtype[0].enabled);
    EXPECT_EQ(form.touchtype[0].value, 1);
    EXPECT_EQ(eng.triangulararray, 1);
    EXPECT_EQ(form.columns.text, "10") << "fit columns 9, plus 1";
    EXPECT_EQ(form.rows.text, "6") << "fit rows 5, plus 1";
    // Columns stacked fits 10 columns and 4 rows, and each box shows one more: 11 and 5.
    form.touchtype[1].setvalue(1);
    EXPECT_EQ(form.touchtype[0].value, 0);
    EXPECT_EQ(form.columns.text, "11");
    EXPECT_EQ(form.rows.text, "5");
    form.rectangular[0].setvalue(1);
    EXPECT_FALSE(form.tritype.enabled);
    EXPECT_EQ(eng.triangulararray, 0);
}

TEST_F(ArrayDialog, ATriangularPartOpensInItsOrientation) {
    struct Case {
        int16_t offsetrows;
        int rowsoption, columnsoption;
        const char* columns;
        const char* rows;
    };
    // touchtype[0] stands for rows and touchtype[1] for columns, the reverse of offsetrows. Shape
    // class 3 opens the form as triangular with the fit already in the boxes.
    const Case cases[] = {{1, 1, 0, "10", "6"}, {0, 0, 1, "11", "5"}};
    for (const Case& c : cases) {
        part(100, 100, 10, 1000, 500, 3);
        eng.offsetrows = c.offsetrows;
        form.load();
        EXPECT_EQ(form.rectangular[1].value, 1);
        EXPECT_TRUE(form.tritype.enabled);
        EXPECT_EQ(form.touchtype[0].value, c.rowsoption) << c.offsetrows;
        EXPECT_EQ(form.touchtype[1].value, c.columnsoption) << c.offsetrows;
        EXPECT_EQ(form.columns.text, c.columns) << c.offsetrows;
        EXPECT_EQ(form.rows.text, c.rows) << c.offsetrows;
    }
}

TEST_F(ArrayDialog, APartWithoutExtentKeepsTheShownCounts) {
    part(100, 100, 10, 1000, 500);
    // Set to 0 only after part() has worked out the room. With no extent there is no fit, so
    // choosing the triangular pattern must leave 3 and 2 in the boxes.
    core.DWG1.partheight = 0;
    eng.arrayrows = 3, eng.arraycolumns = 2;
    form.load();
    form.rectangular[1].setvalue(1);
    EXPECT_EQ(form.rows.text, "3");
    EXPECT_EQ(form.columns.text, "2");
}

TEST_F(ArrayDialog, EnterTakesTheBoxesAndCancelSetsTheCancelFlag) {
    struct Case {
        const char* rows;
        const char* columns;
        const char* total;
        int16_t wantrows, wantcolumns, copiesleft;
    };
    const Case cases[] = {
        {"3", "4", "12", 3, 4, 11},
        {"2.6", "abc", "7", 3, 0, 6},  // rounded; no number gives 0
        {"-5", "2", "", 0, 2, -1},      // a count typed below 0 is no count
    };
    part(100, 100, 10, 1000, 500);
    for (const Case& c : cases) {
        form.load();
        // Both options come before the typing, since choosing one writes its fit counts into the
        // boxes and would overwrite the typed text.
        form.rectangular[1].setvalue(1);
        form.touchtype[1].setvalue(1);
        form.rows.settext(c.rows);
        form.columns.settext(c.columns);
        form.arraytotal.settext(c.total);
        form.floodpart.setvalue(1);
        // Raised beforehand so that the check shows Enter clearing it.
        core.cancelflag = 1;
        form.acceptclick();
        EXPECT_EQ(core.cancelflag, 0);
        EXPECT_EQ(eng.arrayrows, c.wantrows) << c.rows;
        EXPECT_EQ(eng.arraycolumns, c.wantcolumns) << c.columns;
        EXPECT_EQ(form.fitrows, c.wantrows);
        EXPECT_EQ(form.fitcolumns, c.wantcolumns);
        EXPECT_EQ(eng.copiesleft, c.copiesleft) << c.total;
        EXPECT_EQ(eng.offsetrows, 0) << "columns chosen";
        EXPECT_EQ(eng.triangulararray, 1);
        EXPECT_EQ(eng.ignorecollisions, 1);
    }
    form.load();
    form.rejectclick();
    EXPECT_EQ(core.cancelflag, 1);
    EXPECT_TRUE(form.cancelled);
}

TEST_F(ArrayDialog, ResetWorksThePlanOutAgain) {
    part(100, 50, 10, 1000, 500);
    // The flag and the counts stand for a plan already worked out. After the reset the boxes read
    // 1 because a shown count does not go below 1.
    eng.arrayallowed = 1;
    eng.arrayrows = eng.arraycolumns = 5;
    form.load();
    EXPECT_EQ(form.rows.text, "5");
    // A part that lost its extent has no plan: the counts are worked out again as none.
    core.DWG1.partheight = 0;
    form.resetclick();
    EXPECT_EQ(eng.arrayallowed, 0);
    EXPECT_EQ(form.rows.text, "1");
    EXPECT_EQ(form.columns.text, "1");
}

}  // namespace
}  // namespace cnc
