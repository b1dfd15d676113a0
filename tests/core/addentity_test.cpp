/*
 * Exercises the routines that build drawing entities from global work registers in core. A test
 * loads registers such as entx1, penpos, preg and ic, calls a routine, and then checks the result
 * registers or the rows of core.DWG1, which count from 1 up to NLS. ic selects the entity kind or
 * direction on the way in, and circle3points returns the arc direction in it. Where input is
 * refused with a message, core.statusflag is 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/core/entityfixture.h"
#include "core/corestate.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

class AddEntity : public EntityTest {
protected:
    // Loads the start, the end and the third point; the centre registers keep their old values.
    static void points(vector2 s, vector2 e, vector2 t) {
        core.entx1 = s.x;
        core.enty1 = s.y;
        core.entx2 = e.x;
        core.enty2 = e.y;
        core.thirdpoint = t;
    }
};

TEST_F(AddEntity, CircleThroughThreePoints) {
    const struct {
        const char* name;
        vector2 through;
        vector2 centre;
        // The sign tells the arcs apart: positive up to a half circle, negative beyond it. Through
        // (5, 25) with the centre at (5, 12) the distance is 13, and the long arc makes it -13.
        float radius;
        // 1 runs counter-clockwise and -1 clockwise: from (0, 0) over the top to (10, 0) is
        // clockwise.
        int16_t direction;
    } cases[] = {
        {"half circle, centre on the chord", {5, 5}, {5, 0}, 5, -1},
        {"short arc below the chord", {5, -1}, {5, 12}, 13, 1},
        {"long arc above the chord", {5, 25}, {5, 12}, -13, -1},
        {"long arc below the chord", {5, -25}, {5, -12}, -13, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        points({0, 0}, {10, 0}, c.through);
        circle3points();
        EXPECT_EQ(core.statusflag, 0);
        EXPECT_NEAR(core.entxc, c.centre.x, 1e-4);
        EXPECT_NEAR(core.entyc, c.centre.y, 1e-4);
        EXPECT_NEAR(core.centreij.x, c.centre.x, 1e-4);
        EXPECT_NEAR(core.radiusreg, c.radius, 1e-4);
        EXPECT_EQ(core.ic, c.direction);
    }
}

TEST_F(AddEntity, CircleThroughThreePointsRefusesDegenerateInput) {
    const struct {
        const char* name;
        vector2 s, e, t;
        // The message numbers the points 1 for the start, 2 for the through-point and 3 for the
        // end.
        const char* message;
    } cases[] = {
        {"start on end", {1, 1}, {1, 1}, {4, 4}, "Points identical1,3 "},
        {"through-point on end", {0, 0}, {10, 0}, {10, 0}, "Points identical2,3 "},
        {"through-point on start", {0, 0}, {10, 0}, {0, 0}, "Points identical1,2 "},
        {"collinear", {0, 0}, {10, 0}, {4, 0}, "Points collinear"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        points(c.s, c.e, c.t);
        // Cleared for each case, so that a flag raised by the previous one cannot pass for this
        // one's.
        core.errorflag = 0;
        circle3points();
        EXPECT_EQ(core.statusflag, 1);
        EXPECT_EQ(core.errorflag, 1);
        EXPECT_EQ(core.ic, 0);
        EXPECT_TRUE(logged(c.message));
    }
}

TEST_F(AddEntity, ArcOfRadiusThroughTwoPoints) {
    const struct {
        const char* name;
        float r;
        vector2 side;
        // 1 puts the centre on the side of the side point, -1 on the opposite side: side point
        // (10, 5) with -1 gives a negative centre y.
        int16_t sign;
        bool ok;
        // Half the chord is 10, so radius 13 puts the centre sqrt(169 - 100) = 8.307 off it. For
        // 9.996 the expected 0.2828 is the root of 0.08, the amount by which its square falls
        // short of 100.
        float cy;
    } cases[] = {
        {"radius a hair too small gives the half circle", 9.996f, {10, 5}, 1, true, 0.2828f},
        {"other side", 13, {10, -5}, 1, true, -std::sqrt(169.0f - 100)},
        {"long arc", 13, {10, 5}, -1, true, -std::sqrt(169.0f - 100)},
        {"radius too small", 9.9f, {10, 5}, 1, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        points({0, 0}, {20, 0}, {});
        core.radius = c.r;
        core.sidepoint = c.side;
        core.arcsign = c.sign;
        // An impossible centre, so one left over from the previous case cannot be taken for a
        // result.
        core.entxc = core.entyc = -99;
        arc2points();
        EXPECT_EQ(core.statusflag, c.ok ? 0 : 1);
        // The distance between the points is delivered even when the radius is refused.
        EXPECT_FLOAT_EQ(core.lengthreg, 20);
        if (c.ok) {
            EXPECT_NEAR(core.entxc, 10, 1e-4);
            EXPECT_NEAR(core.entyc, c.cy, 2e-3);
        } else {
            EXPECT_TRUE(logged("2xRadius19.8 is less than the point separation 20"));
            EXPECT_EQ(uis.listlines, 24);
        }
    }
}

TEST_F(AddEntity, LinesRefuseZeroLengthAndTakeTheNewLayer) {
    core.newlayer = "CUT";
    core.penpos = {1, 2};
    // An offset from the pen position: (1, 2) plus (3, 4) puts the end at (4, 6).
    core.preg = {3, 4};
    core.ic = 0;
    core.entbevel[0] = 7;
    addentity();
    ASSERT_EQ(core.DWG1.NLS, 1);
    EXPECT_EQ(row(1).kind, 1);
    EXPECT_EQ(row(1).x2, 4);
    EXPECT_EQ(row(1).y2, 6);
    EXPECT_EQ(row(1).layer, "CUT");
    EXPECT_EQ(row(1).bevelhead[0], 7);

    // Shorter than the routine accepts as a line, so the row count must stay at 1.
    core.preg = {0.000005f, 0};
    core.ic = 1;
    addentity();
    EXPECT_EQ(core.DWG1.NLS, 1);
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(core.qntext, "Line zero length - ignored");

    core.preg = {0.6f, 0.8f};
    core.ic = -1;
    addentity();
    ASSERT_EQ(core.DWG1.NLS, 2);
    EXPECT_EQ(row(2).kind, -1);
    EXPECT_FLOAT_EQ(row(2).x2, 0.6f) << "an infinite line keeps its direction";
}

TEST_F(AddEntity, NewRowsStartClean) {
    // A row above NLS keeps what an erased entity left; the add routines clear its attributes.
    entityrecord& stale = core.DWG1.entities[1];
    stale.path = 5;
    stale.prev = 3;
    stale.next = 4;
    stale.block = 2;
    stale.erasemark = 1;
    stale.role = 8;
    stale.layer = "OLD";
    stale.weldjoint.d = 3;
    // With no new layer the row must end up with an empty name, not with the OLD left in it.
    core.newlayer.clear();
    core.penpos = {0, 0};
    core.preg = {1, 0};
    core.ic = 1;
    addentity();
    const entityrecord& e = row(1);
    EXPECT_EQ(e.path, 0);
    EXPECT_EQ(e.prev, 0);
    EXPECT_EQ(e.next, 0);
    EXPECT_EQ(e.block, 0);
    EXPECT_EQ(e.erasemark, 0);
    EXPECT_EQ(e.role, 0);
    EXPECT_EQ(e.layer, "");
    EXPECT_EQ(e.weldjoint.d, 0);
}

TEST_F(AddEntity, ArcEndsAreBroughtOntoOneRadius) {
    const struct {
        const char* name;
        vector2 s, e, c;
        // In the third case the start lies 10 from the given centre and the end 95. A radius of 10
        // cannot span the chord of 100, so 95 is used and the centre goes to (50, 80.78).
        vector2 centre;
    } cases[] = {
        {"within 0.1 mm: unchanged", {50, 0}, {0, 50.05f}, {0, 0}, {0, 0}},
        {"0.5 mm apart: recentred at radius 50", {50, 0}, {0, 50.5f}, {0, 0}, {0, 0}},
        {"short start radius: the end's radius", {0, 0}, {100, 0}, {5.375f, 8.43267f}, {50, std::sqrt(95.0f * 95 - 50 * 50)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        smalldrawing(60);
        core.entx1 = c.s.x;
        core.enty1 = c.s.y;
        core.entx2 = c.e.x;
        core.enty2 = c.e.y;
        core.entxc = c.c.x;
        core.entyc = c.c.y;
        // The recentred arc has both ends on one radius about a centre on the chord's bisector.
        const float r1 = std::hypot(c.c.x - c.s.x, c.c.y - c.s.y);
        const float r2 = std::hypot(c.c.x - c.e.x, c.c.y - c.e.y);
        core.ic = 1;
        addarc();
        ASSERT_EQ(core.DWG1.NLS, 1);
        const entityrecord& a = row(1);
        EXPECT_EQ(a.kind, 2);
        const float d1 = std::hypot(a.xc - a.x1, a.yc - a.y1), d2 = std::hypot(a.xc - a.x2, a.yc - a.y2);
        // The radii differ by 0.05, 0.5 and 85 in the three cases; only the first is within
        // tolerance and keeps its centre.
        if (std::fabs(r1 - r2) <= 0.1f) {
            EXPECT_EQ(a.xc, c.c.x);
            EXPECT_EQ(a.yc, c.c.y);
        } else {
            EXPECT_NEAR(d1, d2, 1e-3);
            // Tests for a name beginning with "short", so renaming that case would send it to the
            // radius 50 check, which its radius of 95 fails.
            if (std::string(c.name).rfind("short", 0) == 0) {
                EXPECT_NEAR(a.xc, c.centre.x, 1e-3);
                EXPECT_NEAR(a.yc, c.centre.y, 1e-2);
            } else {
                EXPECT_NEAR(d1, 50, 1e-3);
            }
        }
    }
}

TEST_F(AddEntity, ShorteningAtEitherEnd) {
    line(0, 0, 10, 0);
    // 10 x 1.01 = 10.1 is more than the length of 10, so the start stays where it is.
    pointalong(1, 10);  // the 1.01 margin refuses the whole length
    EXPECT_EQ(row(1).x1, 0);
    pointalong(1, 4);
    EXPECT_FLOAT_EQ(row(1).x1, 4);
    // After the start moved to 4, exactly 6 is left; taking it all off is accepted and brings the
    // end onto the start.
    trimentityend(1, 6);  // no margin at the end
    EXPECT_FLOAT_EQ(row(1).x2, 4);

    arc(2, 10, 0, 0, 10, 0, 0);
    const float quarter = 10 * 3.14159265f / 2;
    // Half the arc length of a quarter circle turns the start from 0 to 45 degrees, to about
    // (7.07, 7.07).
    pointalong(2, quarter / 2);
    EXPECT_NEAR(row(2).x1, 10 * std::cos(3.14159265f / 4), 1e-4);
    EXPECT_NEAR(row(2).y1, 10 * std::sin(3.14159265f / 4), 1e-4);
}

TEST_F(AddEntity, LayerCensusInOrderOfFirstUse) {
    line(0, 0, 1, 0);
    collectlayers();
    EXPECT_EQ(core.layercensuscount, 0);
    // The empty name is not counted, and b is a layer apart from B, which leaves three entries
    // from index 1 on.
    const char* names[] = {"B", "A", "", "B", "b", "A", "B"};
    for (const char* n : names) row(line(0, 0, 1, 1)).layer = n;
    collectlayers();
    ASSERT_EQ(core.layercensuscount, 3);
    EXPECT_EQ(core.layercensus[1].layername, "B");
    EXPECT_EQ(core.layercensus[1].usecount, 3);
    EXPECT_EQ(core.layercensus[2].layername, "A");
    EXPECT_EQ(core.layercensus[2].usecount, 2);
    EXPECT_EQ(core.layercensus[3].layername, "b");
    // The shared counter NL is left one past the last row, here 9 after 8 lines.
    EXPECT_EQ(core.NL, core.DWG1.NLS + 1);
}

TEST_F(AddEntity, StoreWorkEntityByKind) {
    core.entlayer = "WORK";
    core.entx1 = 1;
    core.enty1 = 1;
    core.entx2 = 5;
    core.enty2 = 1;
    core.entxc = 3;
    core.entyc = 1;
    core.ic = -2;
    storeworkentity();
    ASSERT_EQ(core.DWG1.NLS, 1);
    EXPECT_EQ(row(1).kind, -2);
    EXPECT_EQ(row(1).layer, "WORK");
    // Here 0 stores kind 0, whereas addentity makes a line of kind 1 from the same value.
    core.ic = 0;
    storeworkentity();
    ASSERT_EQ(core.DWG1.NLS, 2);
    EXPECT_EQ(row(2).kind, 0);
    EXPECT_EQ(row(2).x1, 1);
    // A kind the routine does not know adds no row.
    core.ic = 7;
    storeworkentity();
    EXPECT_EQ(core.DWG1.NLS, 2);
}

}  // namespace
}  // namespace cnc
