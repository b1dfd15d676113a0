// The window selection of the editing commands and its arc sweep test.
#include <cmath>

#include "tests/cad/constructfixture.h"
#include "cad/cadstate.h"
#include "cad/edit/selectwindow.h"
#include "core/corestate.h"

namespace cnc::testing {
namespace {

// Checks which entities a window selection flags, and whether a point on a circle lies within an
// arc's sweep. Both routines work through global state: a test fills cad.pickwindow, the mode
// flags and core.pickfilter, or the current entity and pen position, makes the call, and reads
// workmark, erasemark, pickcount or answerflag afterwards. The filter mask is used up by a
// selection, so a test that needs a mask other than 0 sets it again before the next call.
class SelectWindowTest : public ConstructTest {
protected:
    void SetUp() override {
        ConstructTest::SetUp();
        cad.pickoutside = cad.picklayeron = 0;
        cad.picklayer.clear();
        core.pickselect = 0;
        // The coordinates in the tests are chosen against this window, 0 to 100 on both axes.
        window(0, 0, 100, 100);
    }
    static void window(float x0, float y0, float x1, float y1) {
        cad.pickwindow[0] = x0, cad.pickwindow[1] = y0, cad.pickwindow[2] = x1, cad.pickwindow[3] = y1;
    }
    // Builds a text by turning a zero-length line into kind 3. Its layer is left unset, which the
    // layer test relies on.
    static int16_t text(float x, float y) {
        const int16_t n = line(x, y, x, y);
        row(n).kind = 3;
        row(n).text = "T";
        row(n).yc = 5;
        return n;
    }
    static int16_t infinite(float x, float y) {
        const int16_t n = line(x, y, 1, 0);
        row(n).kind = -1;
        return n;
    }
};

TEST_F(SelectWindowTest, EachKindInsideAndOutsideByItsOwnTest) {
    // Inside and outside are not opposites, so both are listed. The arc from (90, 10) to (90, 90)
    // about (90, 50) has radius 40 and reaches x = 130 counter-clockwise, so neither selection
    // takes it; swept the other way it only reaches x = 50 and is inside.
    struct entitycase {
        const char* what;
        // A function rather than a row number, because the entity must be made after the loop has
        // emptied the table.
        int16_t (*make)();
        int inside;   // flagged by an inside selection
        int outside;  // flagged by an outside selection
    } const cases[] = {
        {"line inside", [] { return line(10, 10, 90, 90); }, 1, 0},
        {"line with an end on the edge", [] { return line(0, 50, 50, 50); }, 0, 0},
        {"line through the window, ends outside", [] { return line(-10, 50, 110, 50); }, 0, 1},
        {"line wholly outside", [] { return line(200, 0, 300, 0); }, 0, 1},
        {"point inside", [] { return point(50, 50); }, 1, 0},
        {"point on the edge", [] { return point(100, 50); }, 0, 1},
        {"circle inside", [] { return circle(50, 50, 20); }, 1, 0},
        {"circle touching an edge from inside", [] { return circle(50, 50, 50); }, 0, 1},
        {"circle wholly outside", [] { return circle(300, 50, 10); }, 0, 1},
        // Both ends inside, the bulge leaves through x = 100.
        {"arc bulging over an edge", [] { return arc(90, 10, 90, 90, 90, 50); }, 0, 0},
        // The same ends swept the other way stay inside.
        {"arc with the short sweep", [] { return arc(90, 90, 90, 10, 90, 50, 2); }, 1, 0},
        {"clockwise arc bulging over an edge", [] { return arc(90, 90, 90, 10, 90, 50, -2); }, 0, 0},
        {"infinite line", [] { return infinite(50, 50); }, 0, 0},
    };
    for (const entitycase& c : cases) {
        SCOPED_TRACE(c.what);
        tablesize(10);
        const int16_t n = c.make();
        cad.pickoutside = 0;
        core.pickfilter = 0;
        selectwindow();
        EXPECT_EQ(row(n).workmark, c.inside);
        EXPECT_EQ(cad.pickcount, c.inside);
        cad.pickoutside = 1;
        // The mask needs no second reset here: the first selection left it at 0. This run must
        // also take back the earlier marks, as the inside line goes from 1 to 0.
        selectwindow();
        EXPECT_EQ(row(n).workmark, c.outside);
        EXPECT_EQ(cad.pickcount, c.outside);
    }
}

TEST_F(SelectWindowTest, MaskLayerAndSelectedFlagDecideWhatIsFlaggedAndCounted) {
    const int16_t l = line(10, 10, 20, 20);
    const int16_t a = circle(50, 50, 5);
    const int16_t p = point(30, 30);
    const int16_t t = text(40, 40);
    struct maskcase {
        // The bits are 1 for lines, 2 for arcs and circles, 4 for points and 8 for texts, so 15
        // asks for all four. Mask 0 is a default that takes the first three and leaves texts out.
        int16_t mask;
        int expect[4];  // line, arc, point, text
    } const cases[] = {
        {0, {1, 1, 1, 0}}, {1, {1, 0, 0, 0}}, {2, {0, 1, 0, 0}}, {4, {0, 0, 1, 0}}, {8, {0, 0, 0, 1}}, {15, {1, 1, 1, 1}},
    };
    for (const maskcase& c : cases) {
        SCOPED_TRACE(c.mask);
        core.pickfilter = c.mask;
        selectwindow();
        EXPECT_EQ(core.pickfilter, 0) << "the mask is spent by every selection";
        // Same order as the columns of expect, so index k means the same entity in both.
        const int16_t rows[] = {l, a, p, t};
        int count = 0;
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(row(rows[k]).workmark, c.expect[k]) << k;
            count += c.expect[k];
        }
        EXPECT_EQ(cad.pickcount, count);
    }

    // An entity already selected is passed over; another layer is left out.
    row(l).erasemark = 1;
    row(a).layer = "HOLES";
    row(p).layer = "MARK";
    cad.picklayeron = 1;
    cad.picklayer = "MARK";
    core.pickfilter = 15;
    selectwindow();
    EXPECT_EQ(row(l).workmark, 0);
    EXPECT_EQ(row(a).workmark, 0);
    EXPECT_EQ(row(p).workmark, 1);
    EXPECT_EQ(row(t).workmark, 0) << "a text with no layer is not on MARK";
    EXPECT_EQ(cad.pickcount, 1);
    cad.picklayer = "mark";
    core.pickfilter = 15;
    selectwindow();
    EXPECT_EQ(cad.pickcount, 0) << "layer names compare exactly";

    // Selected-flag mode sets the selected flag and counts nothing.
    cad.picklayeron = 0;
    core.pickselect = 1;
    core.pickfilter = 15;
    selectwindow();
    EXPECT_EQ(cad.pickcount, 0);
    // The line is left out of this loop because its selected flag was set by hand above and would
    // prove nothing.
    for (int16_t n : {a, p, t}) {
        EXPECT_EQ(row(n).erasemark, 1) << n;
        EXPECT_EQ(row(n).workmark, 0) << n;
    }
}

TEST_F(SelectWindowTest, NoScaleAndAnIllegalKindStopTheWalkWithTheirMessage) {
    // An empty drawing with a view: nothing, and nothing said.
    headlessui().clearlog();
    selectwindow();
    EXPECT_EQ(cad.pickcount, 0);
    EXPECT_FALSE(logged("No scale yet"));
    EXPECT_FALSE(logged("Illegal ic"));

    const int16_t first = line(10, 10, 20, 20);
    const int16_t bad = line(30, 30, 40, 40);
    row(bad).kind = 7;
    const int16_t after = line(50, 50, 60, 60);
    // Recognisable values, so the checks below can tell that the walk leaves the pen position and
    // current kind as it found them.
    core.penpos = {1, 2};
    core.ic = -2;
    selectwindow();
    EXPECT_TRUE(logged("Illegal ic at 10855,ic= 7at point  2"));
    // Rows before the bad one keep their marks and their count; the walk ends at row 2, so row 3
    // is never reached.
    EXPECT_EQ(row(first).workmark, 1);
    EXPECT_EQ(row(after).workmark, 0);
    EXPECT_EQ(cad.pickcount, 1);
    EXPECT_POINT(core.penpos.x, core.penpos.y, 1, 2);
    EXPECT_EQ(core.ic, -2) << "the current kind is kept";

    row(bad).kind = 1;
    const float keptscale = core.viewscale;
    core.viewscale = 0;
    selectwindow();
    // Put back before the checks, so that a failing one cannot leave the zero scale behind.
    core.viewscale = keptscale;
    EXPECT_TRUE(logged("No scale yet"));
    EXPECT_EQ(cad.pickcount, 1) << "the count is not started without a scale";
    // The first row was marked by the previous run, so marks are cleared before the scale is
    // looked at, while the count of 1 survives.
    for (int16_t n : {first, bad, after}) EXPECT_EQ(row(n).workmark, 0) << n;
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(core.cancelflag, 0);
}

TEST_F(SelectWindowTest, PointOnArcFollowsTheSweepOfEachDirection) {
    struct sweepcase {
        int16_t kind;
        float px, py;
        int on;
    } const cases[] = {
        {2, 0, 10, 1},    // ccw from (10,0) to (-10,0): the upper half
        {2, 0, -10, 0},
        {-2, 0, -10, 1},  // cw between the same ends: the lower half
        {-2, 0, 10, 0},
        {1, 0, 10, 0},    // not an arc
    };
    for (const sweepcase& c : cases) {
        // Gives each case its own number in a failure report, for example 2 * 100 - 10 = 190 for
        // the second.
        SCOPED_TRACE(c.kind * 100 + c.py);
        // A circle of radius 10 about the origin. The tested points all lie on it, so for the two
        // arc kinds only the sweep can decide.
        core.entx1 = 10, core.enty1 = 0;
        core.entx2 = -10, core.enty2 = 0;
        core.entxc = 0, core.entyc = 0;
        core.ic = c.kind;
        core.penpos = {c.px, c.py};
        pointonarc();
        EXPECT_EQ(core.answerflag, c.on);
    }
}

}  // namespace
}  // namespace cnc::testing
