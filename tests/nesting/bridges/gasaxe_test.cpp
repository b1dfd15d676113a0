// Gas-axe lines worked out from their rows: ends on a part are pushed by the overcut and the
// move start once, free ends and ends on the plate stay, and drawing the plate again, as every
// plate select does, leaves every row as it was.
#include "nesting/bridges/gasaxe.h"
#include "tests/paths/pathfixture.h"

#include "core/corestate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"

namespace cnc {
namespace {

// Checks axe rows in both directions: axeline turns a stored row into the two points in nest, and
// addaxeline turns two picks held in nest into a new row. Rows sit in pth.axelist from index 1,
// with pth.axecount as the last one used. The tests share the globals nest, pth and core, so SetUp
// fills them before a row is added and TearDown clears them again. Entity numbers 1 and 2 in the
// tests are the two lines drawn in SetUp.
class GasAxe : public PathTest {
protected:
    void SetUp() override {
        PathTest::SetUp();
        smalldrawing(20);
        // The numbers follow from the order of these calls, so a line drawn earlier would shift
        // every entity number used in the tests.
        line(0, 0, 0, 200);      // 1: the plate's own edge
        line(100, 0, 100, 200);  // 2: a part's side
        // This divides the plate from the parts: entity 1 counts as plate, so an end on it stays,
        // while an end on entity 2 is pushed.
        nest.platelastentity = 1;
        core.nestmode = 1;
        nest.axeoutput = 0;
        // Overcut and move start differ so that a result shows which one was applied: X 105 is the
        // overcut, X 103 the move start.
        nest.axeparameters.overcut = 5;
        nest.axeparameters.movestart = 3;
    }
    void TearDown() override {
        pth.axecount = 0;
        nest.axeparameters = {};
        nest.platelastentity = 0;
        core.nestmode = 0;
    }
    static void addrow(int16_t ea, float pa, int16_t eb, float pb, vector2 p1, vector2 p2) {
        // The count goes up first, so the first row lands at index 1. The list's limit of 500 is
        // not checked here.
        axerow& r = pth.axelist[++pth.axecount];
        // The slot may still hold a row from an earlier test, since only the count is reset.
        r = axerow{};
        r.entitya = ea, r.positiona = pa, r.entityb = eb, r.positionb = pb;
        r.x1 = p1.x, r.y1 = p1.y, r.x2 = p2.x, r.y2 = p2.y;
    }
};

TEST_F(GasAxe, EndsOnPartsArePushedOnceAndDrawingAgainChangesNoRow) {
    const struct {
        const char* what;
        int16_t ea;
        float pa;
        int16_t eb;
        float pb;
        // Left empty for an end on an entity, whose place comes from the distance along it: 50
        // along entity 2 is (100, 50), and the overcut then makes it (105, 50).
        vector2 p1, p2;      // stored points
        vector2 want1, want2;
    } rows[] = {
        {"free to free", 0, 0, 0, 0, {10, 10}, {50, 10}, {10, 10}, {50, 10}},
        {"plate edge to part: the overcut only", 1, 50, 2, 50, {}, {}, {0, 50}, {105, 50}},
        {"part to free: the move start only", 2, 20, 0, 0, {}, {150, 20}, {103, 20}, {150, 20}},
        {"free to part", 0, 0, 2, 120, {40, 120}, {}, {40, 120}, {105, 120}},
        {"entities the drawing no longer has: the stored points stand", 99, 5, -4, 5, {60, 150}, {90, 150}, {60, 150}, {90, 150}},
    };
    for (const auto& r : rows) addrow(r.ea, r.pa, r.eb, r.pb, r.p1, r.p2);
    // The first drawing writes its points into the row, so later ones start from changed data.
    // Were the push added to the stored point, the second pass would give 110 instead of 105.
    for (int pass = 1; pass <= 3; ++pass) {
        addaxetonc();
        for (int16_t i = 1; i <= pth.axecount; ++i) {
            const auto& r = rows[i - 1];
            SCOPED_TRACE(std::string(r.what) + ", drawing " + std::to_string(pass));
            axeline(i);
            EXPECT_EQ(core.statusflag, 0);
            EXPECT_NEAR(nest.axepoint1.x, r.want1.x, 1e-4f);
            EXPECT_NEAR(nest.axepoint1.y, r.want1.y, 1e-4f);
            EXPECT_NEAR(nest.axepoint2.x, r.want2.x, 1e-4f);
            EXPECT_NEAR(nest.axepoint2.y, r.want2.y, 1e-4f);
            // What the NC output takes: the row's stored points.
            const axerow& s = pth.axelist[i];
            // The same wanted values as above, because axeline writes the points it works out back
            // to the row.
            EXPECT_NEAR(s.x1, r.want1.x, 1e-4f);
            EXPECT_NEAR(s.y1, r.want1.y, 1e-4f);
            EXPECT_NEAR(s.x2, r.want2.x, 1e-4f);
            EXPECT_NEAR(s.y2, r.want2.y, 1e-4f);
        }
    }
}

TEST_F(GasAxe, AMoveStartAsLongAsTheLineIsIgnoredAndANegativeOvercutStopsShort) {
    nest.axeparameters.overcut = -5;
    nest.axeparameters.movestart = 100;
    // The length of 100 equals the move start, which is the limit case: it must be shorter than
    // the line to be used.
    addrow(2, 50, 2, 150, {}, {});  // along the part's side, 100 long
    axeline(1);
    EXPECT_NEAR(nest.axepoint1.y, 50, 1e-4f) << "the move start is not shorter than the line";
    // The line runs up from 50 to 150, so an overcut of -5 ends it at 145.
    EXPECT_NEAR(nest.axepoint2.y, 145, 1e-4f) << "held 5 short";
}

TEST_F(GasAxe, AnEntityTooShortToHoldTheFirstPointFailsAndKeepsTheRow) {
    // Start and end coincide, so no distance along it can be found.
    const int16_t dot = line(30, 30, 30, 30);
    addrow(dot, 0, 0, 0, {1, 2}, {3, 4});
    axeline(1);
    EXPECT_EQ(core.statusflag, 1);
    // The stored numbers all differ, so one coordinate from each end is enough to show an
    // overwrite.
    EXPECT_EQ(pth.axelist[1].x1, 1);
    EXPECT_EQ(pth.axelist[1].y2, 4);
}

}  // namespace
}  // namespace cnc

namespace cnc {
namespace {

// Lines appended from their two picked points: each end is kept as a distance along its
// entity that gives the same point back, a free end as its point.
class AxeLineAdd : public GasAxe {
protected:
    // Stands in for the two picks addaxeline reads from nest. Entity 0 marks a free end.
    static void put(vector2 a, int16_t ea, vector2 b, int16_t eb) {
        nest.axefirstpoint = a, nest.axefirstentity = ea;
        nest.axesecondpoint = b, nest.axesecondentity = eb;
    }
};

TEST_F(AxeLineAdd, EndsAreKeptAsDistancesAlongTheirEntities) {
    // With no push at either end, axeline must give back the picked point itself.
    nest.axeparameters.overcut = 0;
    nest.axeparameters.movestart = 0;
    const int16_t ccw = arc(2, 300, 100, 200, 200, 200, 100);   // a quarter from 0 to 90 degrees
    const int16_t cw = arc(-2, 200, 200, 300, 100, 200, 100);   // the same quarter the other way
    // The picked point (500, 50) is at 270 degrees, so its distance is 4.712 * 50 = 235.6 and not
    // the 78.5 of the short way back.
    const int16_t full = circle(500, 100, 50);                  // starts at 0 degrees
    const float r45 = 100 * 0.70710678f;
    const struct {
        const char* what;
        int16_t entity;
        vector2 point;
        float along;
    } rows[] = {
        {"on a line", 2, {100, 70}, 70},
        {"on a counter-clockwise arc", ccw, {200 + r45, 100 + r45}, 3.14159265f / 4 * 100},
        {"on a clockwise arc, measured its own way", cw, {200 + r45, 100 + r45}, 3.14159265f / 4 * 100},
        {"three quarters round a circle", full, {500, 50}, 3 * 3.14159265f / 2 * 50},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // Each case then lands in row 1, the one read below.
        pth.axecount = 0;
        put({0, 150}, 1, r.point, r.entity);
        addaxeline(1);
        ASSERT_EQ(pth.axecount, 1);
        const axerow& row = pth.axelist[1];
        EXPECT_EQ(row.entitya, 1);
        EXPECT_NEAR(row.positiona, 150, 1e-3);
        EXPECT_EQ(row.entityb, r.entity);
        EXPECT_NEAR(row.positionb, r.along, 1e-2);
        // The way back: the point is worked out again from the entity and distance just stored.
        axeline(1);
        EXPECT_EQ(core.statusflag, 0);
        EXPECT_NEAR(nest.axepoint2.x, r.point.x, 1e-2);
        EXPECT_NEAR(nest.axepoint2.y, r.point.y, 1e-2);
    }
    // A free end keeps its point and no entity.
    pth.axecount = 0;
    put({10, 20}, 0, {30, 40}, 0);
    addaxeline(1);
    ASSERT_EQ(pth.axecount, 1);
    EXPECT_EQ(pth.axelist[1].entitya, 0);
    EXPECT_EQ(pth.axelist[1].entityb, 0);
    EXPECT_FLOAT_EQ(pth.axelist[1].x1, 10);
    EXPECT_FLOAT_EQ(pth.axelist[1].y2, 40);
}

TEST_F(AxeLineAdd, RefusedLines) {
    // Held against generated lines (mode 0) only; a line added by hand (mode 1) may be longer.
    nest.axeparameters.maxaxe = 100;
    // Puts the plate's end at X 1000, so the line from 800 to 1000, 200 long, is let through only
    // when it is horizontal and a trim line is set.
    nest.curnest.platelength = 1000;
    const struct {
        const char* what;
        int16_t mode, trim;
        vector2 a, b;
        bool added;
    } rows[] = {
        {"two points at one place", 1, 0, {5, 5}, {5, 5}, false},
        {"a generated line over the maximum", 0, 0, {0, 10}, {150, 10}, false},
        {"a line by hand over the maximum", 1, 0, {0, 10}, {150, 10}, true},
        {"a generated line at the maximum", 0, 0, {0, 10}, {100, 10}, true},
        {"over the maximum to the plate's end with a trim line", 0, 2, {800, 10}, {1000, 10}, true},
        {"the same without a trim line", 0, 0, {800, 10}, {1000, 10}, false},
        {"over the maximum with a trim line, not to the plate's end", 0, 2, {700, 10}, {900, 10}, false},
        {"over the maximum with a trim line, not horizontal", 0, 2, {800, 10}, {1000, 60}, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        pth.axecount = 0;
        nest.trimsettings.trimtype = r.trim;
        put(r.a, 0, r.b, 0);
        addaxeline(r.mode);
        EXPECT_EQ(pth.axecount, r.added ? 1 : 0);
    }
    // TearDown does not reset the trim settings, so a later test would inherit the last case's
    // type.
    nest.trimsettings.trimtype = 0;
}

TEST_F(AxeLineAdd, TheListHoldsFiveHundredLines) {
    // Only the count matters here; the 499 rows before it are never filled.
    pth.axecount = 499;
    put({0, 0}, 0, {0, 50}, 0);
    addaxeline(1);
    EXPECT_EQ(pth.axecount, 500);
    EXPECT_FLOAT_EQ(pth.axelist[500].y2, 50);
    // A different end point, so that overwriting row 500 would show as 70 instead of 50.
    put({0, 0}, 0, {0, 70}, 0);
    addaxeline(1);
    EXPECT_EQ(pth.axecount, 500);
    EXPECT_FLOAT_EQ(pth.axelist[500].y2, 50);
}

}  // namespace
}  // namespace cnc
