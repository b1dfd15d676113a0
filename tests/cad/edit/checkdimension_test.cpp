// Parametric: dimensions picked into lettered parameters, removed, and applied from the window.
#include <cmath>
#include <string>

#include "tests/cad/constructfixture.h"
#include "cad/cadstate.h"
#include "cad/edit/checkdimension.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "ui/uistate.h"

namespace cnc::testing {
namespace {

// Runs the parametric dimension command on a small drawing of four lines and three dimensions.
// Button presses, typed values and clicks are queued first; checkdimension then uses them up one
// by one while its window or a pick waits, so a script must follow the order in which the command
// asks. The results are read back from the dimension records, the grid in the window and the ends
// of the lines. SetUp rebuilds the drawing and the window state, and tests with several runs call
// it again themselves.
class CheckDimensionTest : public ConstructTest {
protected:
    int16_t first = 0, second = 0, base = 0, spare = 0;

    void SetUp() override {
        ConstructTest::SetUp();
        core.noplot = 1;
        core.pointmode = 1;
        settings.ncfactor = 1;
        cad.paracount = 0;
        cad.dimensionsshown = 0;
        uis.para = paraform();
        headlessui().clearlog();
        first = line(0, 0, 0, 50);
        second = line(100, 0, 100, 50);
        base = line(0, 0, 100, 0);
        spare = line(200, 0, 260, 0);
        dimension(first, 0, second, 0, 0, 0, 100, 0);  // 1: across the plate along the base
        dimension(first, 0, first, 1, 0, 0, 0, 50);    // 2: the first side's length
        dimension(spare, 0, spare, 1, 200, 0, 260, 0); // 3: the spare line's length
    }
    // The count is raised before it serves as the index, so dimensions are numbered from 1 and the
    // three calls in SetUp make numbers 1, 2 and 3.
    static void dimension(int16_t e1, int16_t p1, int16_t e2, int16_t p2, float x1, float y1, float x2, float y2) {
        dimensionrecord& d = core.DWG1.dimensions[++core.DWG1.dimcount];
        d = dimensionrecord{};
        d.entity1 = e1, d.point1 = p1, d.entity2 = e2, d.point2 = p2;
        d.dimvalues[0] = x1, d.dimvalues[1] = y1, d.dimvalues[2] = x2, d.dimvalues[3] = y2;
    }
    static Answer press(void (*button)()) { return Answer::inwait(button); }
    static void add() { uis.para.addclick(); }
    // The row is captured by value because the callback runs later, inside the command's wait,
    // when this function has already returned.
    static Answer removerow(int r) {
        return Answer::inwait([r] {
            uis.para.paragrid.row = r;
            uis.para.minusclick();
        });
    }
    // The text goes into the value column before the key is sent, since the key is what makes the
    // window apply it.
    static Answer type(int r, const std::string& value, int key) {
        return Answer::inwait([r, value, key] {
            uis.para.paragrid.row = r;
            uis.para.paragrid.col = 1;
            uis.para.paragrid.cell(r, 1) = value;
            uis.para.keydown(key);
        });
    }
    // With number 0 the letter is not compared, so callers pass an empty one for a dimension
    // outside the list.
    static void expectparameter(int k, int16_t number, const std::string& letter) {
        SCOPED_TRACE("dimension " + std::to_string(k));
        EXPECT_EQ(core.DWG1.dimensions[k].parameter, number);
        if (number != 0) {
            EXPECT_EQ(core.DWG1.dimensions[k].dimtext, letter);
        }
    }
    // Row 0 holds the headings, so parameter n stands in row n.
    static void expectrow(int r, const std::string& letter, const std::string& value) {
        SCOPED_TRACE("row " + std::to_string(r));
        EXPECT_EQ(uis.para.paragrid.cell(r, 0), letter);
        EXPECT_EQ(uis.para.paragrid.cell(r, 1), value);
    }
    static void expectended() {
        EXPECT_FALSE(uis.para.visible);
        EXPECT_EQ(core.statusflag, 0);
        EXPECT_EQ(core.cancelflag, 0);
        EXPECT_EQ(headlessui().scriptleft(), 0u) << "the script was not used up";
    }
};

TEST_F(CheckDimensionTest, PickedDimensionsBecomeLetteredRows) {
    script({press(add), clickat(50, 0), press(add), clickat(0, 24), press(add), clickat(230, 0), Answer::cancel()});
    checkdimension();
    EXPECT_EQ(cad.paracount, 3);
    expectparameter(1, 1, "A");
    expectparameter(2, 2, "B");
    expectparameter(3, 3, "C");
    ASSERT_EQ(uis.para.paragrid.rows(), 4);
    expectrow(0, "Parameter", "Value");
    expectrow(1, "A", "100");
    expectrow(2, "B", "50");
    expectrow(3, "C", "60");
    EXPECT_EQ(cad.dimensionsshown, 1);
    expectended();
}

TEST_F(CheckDimensionTest, RemovingAMiddleRowRenumbersAndTheNextLetterFollowsTheCount) {
    script({press(add), clickat(50, 0), press(add), clickat(0, 24), press(add), clickat(230, 0), removerow(2),
            press(add), clickat(0, 24), Answer::cancel()});
    checkdimension();
    // Without row 2, dimension 3 moves from number 3 to 2 but keeps its letter C. Two parameters
    // are left, so the next one added is the third and is lettered C as well: letters can repeat,
    // numbers cannot.
    expectparameter(1, 1, "A");
    expectparameter(3, 2, "C");
    expectparameter(2, 3, "C");
    ASSERT_EQ(uis.para.paragrid.rows(), 4);
    expectrow(2, "C", "60");
    expectrow(3, "C", "50");
    expectended();

    // The parameters live in the dimensions: the grid is built from them the next time.
    script({removerow(1), removerow(1), removerow(1), removerow(1), Answer::cancel()});
    // The rows below move up after each removal, so row 1 is removed three times; the fourth press
    // finds no parameter left and must do no harm.
    checkdimension();
    EXPECT_EQ(cad.paracount, 0);
    for (int k = 1; k <= 3; ++k) expectparameter(k, 0, "");
    EXPECT_FALSE(uis.para.Text1.visible);
    expectended();
}

TEST_F(CheckDimensionTest, PicksThatFindNoDimensionOrOneAlreadyInTheList) {
    // The misses are derived from the view scale, so they stay out of reach at any zoom. The
    // second one lies on the extension of dimension 1, beyond its end, where a distance to the
    // endless line would be zero. A miss leaves the command running for the next press.
    const double reach = 2.5 * std::fabs(core.viewscale);
    const float far = static_cast<float>(2 * reach);
    script({press(add), clickat(50, far), press(add), clickat(-2 * far, 0), press(add), clickat(50, 0), press(add),
            clickat(60, 0), Answer::cancel()});
    checkdimension();
    EXPECT_EQ(cad.paracount, 1) << "a dimension already in the list keeps its one row";
    expectparameter(1, 1, "A");
    expectparameter(2, 0, "");
    EXPECT_EQ(uis.para.paragrid.rows(), 2);
    expectended();
}

// Both dimensions have the same end points and so the same distance from the click; a later one
// must be strictly nearer to win.
TEST_F(CheckDimensionTest, OfTwoEquallyNearDimensionsTheEarlierIsTaken) {
    dimension(base, 0, base, 1, 0, 0, 100, 0);  // 4: on top of dimension 1
    script({press(add), clickat(50, 0), Answer::cancel()});
    checkdimension();
    expectparameter(1, 1, "A");
    expectparameter(4, 0, "");
    expectended();
}

TEST_F(CheckDimensionTest, TypedValuesApplyBeforeTheRowChanges) {
    struct applycase {
        const char* name;
        int key;
        const char* value;
        float secondx;  // where the plate's second side ends up
        int row;        // current row afterwards
    } const cases[] = {
        {"unchanged", 13, "100", 100, 1},
        {"Enter", 13, "120", 120, 1},
        {"Down", 40, "130", 130, 2},
        {"Up on the first row", 38, "90", 90, 1},
    };
    for (const applycase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case moves lines, so the drawing and the window are built afresh before the next
        // one.
        SetUp();
        script({press(add), clickat(50, 0), press(add), clickat(230, 0), type(1, c.value, c.key), Answer::cancel()});
        checkdimension();
        // Applied by the key and once more by the command: the second time moves nothing.
        EXPECT_POINT(row(second).x1, row(second).y1, c.secondx, 0);
        EXPECT_POINT(row(base).x2, row(base).y2, c.secondx, 0);
        // Only the end named by the dimension moves, and the base line's end at the same place
        // goes with it; the far end stays, so the side leans.
        EXPECT_POINT(row(second).x2, row(second).y2, 100, 50);
        EXPECT_POINT(row(spare).x2, row(spare).y2, 260, 0);
        EXPECT_EQ(uis.para.paragrid.row, c.row);
        expectended();
    }
    // Up from the second row applies the second parameter, the spare line's length.
    SetUp();
    // The spare line starts at 200, so a length of 80 puts its end at 280. The plate's value is
    // still 100 and its side does not move.
    script({press(add), clickat(50, 0), press(add), clickat(230, 0), type(2, "80", 38), Answer::cancel()});
    checkdimension();
    EXPECT_POINT(row(spare).x2, row(spare).y2, 280, 0);
    EXPECT_POINT(row(second).x1, row(second).y1, 100, 0);
    EXPECT_EQ(uis.para.paragrid.row, 1);
}

TEST_F(CheckDimensionTest, DrawingsWithoutEntitiesOrDimensionsEndAtOnce) {
    core.DWG1.NLS = 0;
    checkdimension();
    EXPECT_TRUE(logged("Must have existing drawing"));
    expectended();

    SetUp();
    core.DWG1.dimcount = 0;
    script({press(add)});
    checkdimension();
    EXPECT_FALSE(logged("SHOW"));
    // The unused press is the proof that no window opened, which is why expectended, with its
    // check for an empty script, is not called here.
    EXPECT_EQ(headlessui().scriptleft(), 1u) << "nothing waited for a button";
}

TEST_F(CheckDimensionTest, ClosingTheWindowOrNobodyThereEndsTheCommand) {
    script({press(add), clickat(50, 0), Answer::close()});
    checkdimension();
    EXPECT_EQ(cad.paracount, 1);
    // The close request is withdrawn, so that the next run ends for want of answers and not
    // because of this one.
    ui().cancelclose();
    expectended();

    // Nobody answers: the window ends as if closed.
    checkdimension();
    expectended();
}

TEST_F(CheckDimensionTest, APickCancelledEndsTheCommand) {
    // One cancel is enough: given during the pick it ends the whole command, with no second one
    // for the window.
    script({press(add), Answer::cancel()});
    checkdimension();
    EXPECT_EQ(cad.paracount, 0);
    expectended();
}

}  // namespace
}  // namespace cnc::testing
