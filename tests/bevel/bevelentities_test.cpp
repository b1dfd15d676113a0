// Bevel data of entities: the three bevel tests, the parallel offset, the joint copied to and
// from the dialog, and the comparison helpers.
#include <type_traits>

#include "tests/bevel/bevelfixture.h"

namespace cnc {

namespace {

// Exercises the routines that read or write the bevel data of one entity. They take their input
// from shared registers rather than arguments: core.NL or bevel.probeentity names the entity, and
// answers come back in core.answerflag, core.statusflag or the core.ent fields. Each test
// therefore sets the registers just before the call and also tries an entity number outside the
// drawing.
class BevelEntities : public BevelTest {};

TEST_F(BevelEntities, TestsTellGroovesFromFixedTilts) {
    struct Case {
        const char* what;
        float a1, a3, tilt;
        // The three answers differ by design of the cases: a head tilt alone counts for isbeveled
        // but not for the other two, while an a3 exactly equal to the tolerance counts only for
        // isbeveledpick. A groove of 30 degrees counts for all three.
        int16_t beveled, beveled2, pick;
    } cases[] = {
        {"fixed tilt only", 0, 0, -0.5f, 1, 0, 0},
        {"upper groove at the tolerance", 0, 0.00001f, 0, 0, 0, 1},
        {"lower groove", 30, 0, 0, 1, 1, 1},
        {"nothing", 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cleardrawing();
        const int16_t e = line(0, 0, 10, 0);
        core.tolerance = 0.00001f;
        row(e).weldjoint.a1 = c.a1;
        row(e).weldjoint.a3 = c.a3;
        row(e).bevelhead[0] = c.tilt;
        core.NL = e;
        isbeveled();
        EXPECT_EQ(core.answerflag, c.beveled);
        isbeveledpick();
        EXPECT_EQ(core.answerflag, c.pick);
        bevel.probeentity = e;
        core.NL = 0;  // the second test reads its own register, not NL
        isbeveled2();
        EXPECT_EQ(core.answerflag, c.beveled2);
    }
    // Out of range: no answer, whatever the flag held.
    core.answerflag = 1;
    // The last case leaves a single line in the drawing, so 99 lies past the entity count and -3
    // below it. The flag is set to 1 first, which shows that the routine clears it rather than
    // leaving it alone.
    core.NL = 99;
    isbeveled();
    EXPECT_EQ(core.answerflag, 0);
    bevel.probeentity = -3;
    core.answerflag = 1;
    isbeveled2();
    EXPECT_EQ(core.answerflag, 0);
}

TEST_F(BevelEntities, OffsetMovesLinesSidewaysAndArcsRadially) {
    const int16_t l = line(0, 0, 10, 0);
    const int16_t ccw = arc(2, 10, 0, 0, 10, 0, 0);
    const int16_t cw = arc(-2, 0, 10, 10, 0, 0, 0);
    struct Case {
        // Side 0 is the right hand of the direction of travel and side 1 the left. With distance 2
        // the line along +x goes to y = -2 on side 0. The counterclockwise arc of radius 10 grows
        // to 12 on side 0, while the clockwise one shrinks to 8, because its centre lies on its
        // right.
        int16_t entity, side;
        float x1, y1, x2, y2;
    } cases[] = {
        {l, 0, 0, -2, 10, -2},
        {l, 1, 0, 2, 10, 2},
        {ccw, 0, 12, 0, 0, 12},
        {ccw, 1, 8, 0, 0, 8},
        {cw, 0, 0, 8, 8, 0},
        {cw, 1, 0, 12, 12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entity << " side " << c.side);
        core.NL = c.entity;
        bevel.offsetdist = 2;
        bevel.entityoffsetside = c.side;
        offsetentity();
        EXPECT_EQ(core.statusflag, 0);
        EXPECT_NEAR(core.entx1, c.x1, 1e-4);
        EXPECT_NEAR(core.enty1, c.y1, 1e-4);
        EXPECT_NEAR(core.entx2, c.x2, 1e-4);
        EXPECT_NEAR(core.enty2, c.y2, 1e-4);
        // The side falls back to 0 after each call, even a refused one, so a caller who wants side
        // 1 has to set it again every time.
        EXPECT_EQ(bevel.entityoffsetside, 0);
        EXPECT_EQ(row(c.entity).x1 + row(c.entity).y1 + row(c.entity).x2 + row(c.entity).y2, c.entity == l ? 10 : 20)
            << "the entity itself stays";
    }
    core.NL = 0;
    bevel.entityoffsetside = 1;
    offsetentity();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(bevel.entityoffsetside, 0);
}

TEST_F(BevelEntities, JointTravelsBetweenEntityAndDialogAlone) {
    const int16_t e = line(0, 0, 10, 0);
    row(e).weldjoint = yjoint();
    row(e).bevelhead[0] = 0.25f;
    core.NL = e;
    getbeveldata(0);
    EXPECT_EQ(bevel.frmPB.a3, 45);
    EXPECT_EQ(bevel.frmPB.ImpOpt, 6);
    EXPECT_EQ(bevel.frmPB.z3, 10);
    bevel.frmPB.a3 = 30;
    bevel.frmPB.G = 2;
    bevel.frmPB.nZopt = 3;
    const entityrecord before = row(e);
    storebeveldata();
    EXPECT_EQ(row(e).weldjoint.a3, 30);
    EXPECT_EQ(row(e).weldjoint.G, 2);
    EXPECT_EQ(row(e).weldjoint.nZopt, 3);
    // Putting the old joint back into a copy of the changed entity leaves any other difference
    // visible, for example a head tilt that no longer holds 0.25.
    entityrecord same = row(e);
    same.weldjoint = before.weldjoint;
    EXPECT_EQ(same, before) << "only the joint block changes";
    // Out of range: nothing is copied.
    bevel.frmPB.a3 = 5;
    core.NL = 0;
    storebeveldata();
    getbeveldata(0);
    EXPECT_EQ(row(e).weldjoint.a3, 30);
    EXPECT_EQ(bevel.frmPB.a3, 5);
}

TEST_F(BevelEntities, EditWaitsWhileAPointIsIndicated) {
    const int16_t e = line(0, 0, 10, 0);
    core.NL = e;
    core.pointwait = 1;
    bevel.frmPB.a3 = 33;
    // With pointwait set the edit returns before the dialog is made ready, and the 33 waiting in
    // the form never reaches the entity.
    editentitybevel();
    EXPECT_EQ(row(e).weldjoint.a3, 0);
    EXPECT_EQ(bevel.bevelformready, 0);
    core.pointwait = 0;
}

TEST(BevelValues, MaxAndMinKeepTheFirstOnATie) {
    // The result has the type of the first argument, so an integer there makes the result an
    // integer whatever the second one is.
    static_assert(std::is_same_v<decltype(maxvar(3, 3.0)), int>);
    EXPECT_EQ(maxvar(3, 3.0), 3);
    EXPECT_EQ(maxvar(2.5, 7), 7.0);
    EXPECT_EQ(minvar(2, 5), 2);
    EXPECT_EQ(minvar(5.5f, 2), 2.0f);
}

}  // namespace

}  // namespace cnc
