/*
 * Runs path queries on small hand-made drawings and checks what they leave in shared state. The
 * routines take few or no arguments: a test puts its inputs in pth, core or the entity rows, makes
 * the call and reads the result from a flag, a register or the drawing itself. Entities are
 * numbered from 1 in the order they are added, and smalldrawing starts the count again, so the
 * literal numbers in chain and row depend on the calls before them.
 */
#include <gtest/gtest.h>

#include "nctools/nctoolsregisters.h"
#include "nctools/nctoolsroutines.h"
#include "tests/paths/pathfixture.h"
#include "core/corestate.h"
#include "nctools/nctoolsstate.h"
#include "paths/pathsstate.h"

namespace cnc {
namespace {

class PathQueries : public PathTest {};

TEST_F(PathQueries, PointInPath) {
    struct Case {
        const char* name;
        bool square;
        float x, y;
        int16_t inside;
    } cases[] = {
        {"centre of square", true, 5, 5, 1},
        {"outside square", true, 15, 5, 0},
        {"centre of circle", false, 0, 0, 1},
        {"beside the circle", false, 5.5f, 0, 0},
        {"between chord and arc", false, 0, 4.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        smalldrawing(60);
        if (c.square) {
            looserectangle(0, 0, 10, 10, false);
            chain({1, 2, 3, 4}, 1, false);
        } else {
            // Both half circles have their chord on y = 0, so their end points alone enclose no
            // area. The point (0, 4.5) is inside only if the bulge up to radius 5 counts.
            arc(2, 5, 0, -5, 0, 0, 0), arc(2, -5, 0, 5, 0, 0, 0);
            chain({1, 2}, 1, false);
        }
        core.DWG1.pathcount = 1;
        pth.curpath = 1;
        pth.workpoint = {c.x, c.y};
        pointinpath();
        EXPECT_EQ(core.answerflag, c.inside);
    }
    smalldrawing(60);
    circle(0, 0, 5);
    chain({1}, 1, false);
    pth.curpath = 1;
    // The point lies exactly on the circle, and the border counts as inside.
    pth.workpoint = {5, 0};
    pointinpath();
    EXPECT_EQ(core.answerflag, 1);
}

TEST_F(PathQueries, SlotTest) {
    struct Case {
        const char* name;
        std::vector<int16_t> kinds;  // 1 line, 2 arc
        int16_t slot;
    } cases[] = {
        {"line arc line arc", {1, 2, 1, 2}, 1},
        {"arc line arc line", {2, 1, 2, 1}, 1},
        {"two lines together", {1, 1, 2, 2}, 0},
        {"five entities", {1, 2, 1, 2, 1}, 0},
        {"three entities", {1, 2, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        smalldrawing(60);
        std::vector<int16_t> ids;
        for (std::size_t k = 0; k < c.kinds.size(); ++k) {
            // Entity k runs from x = 10k to 10k + 10, and arcs have radius 5. The chain never
            // closes: only the number and order of the kinds differ between cases, and the slot
            // width of 10 is the arc diameter.
            const float x = static_cast<float>(k) * 10;
            ids.push_back(c.kinds[k] == 1 ? line(x, 0, x + 10, 0) : arc(2, x, 0, x + 10, 0, x + 5, 0));
        }
        chain(ids, 1, false);
        core.DWG1.pathcount = 1;
        pth.curpath = 1;
        isslotpath();
        EXPECT_EQ(core.answerflag, c.slot);
        if (c.slot) {
            EXPECT_FLOAT_EQ(pth.slotwidth, 10);
        }
    }
    smalldrawing(60);
    circle(0, 0, 5);
    chain({1}, 1, false);
    pth.curpath = 1;
    isslotpath();
    EXPECT_EQ(core.answerflag, 0);
}

// Later paths move down whole: every field of their records goes with them.
TEST_F(PathQueries, DeletePathMovesWholeRecords) {
    // Each record gets values of its own, so a field left behind by the move shows up in the
    // comparison.
    for (int p = 1; p <= 3; ++p) {
        line(10.0f * p, 0, 10.0f * p + 5, 0);
        chain({static_cast<int16_t>(p)}, static_cast<int16_t>(p), false);
        core.DWG1.paths[p].label = "L" + std::to_string(p);
        core.DWG1.paths[p].pathpart = static_cast<int16_t>(p);
        core.DWG1.paths[p].pathbox[2] = static_cast<float>(p);
        core.DWG1.paths[p].entrylead.leadlength = static_cast<float>(p);
    }
    core.DWG1.pathcount = 3;
    const pathrecord third = core.DWG1.paths[3];
    pth.deletepathno = 2;
    // Record 3 moves to slot 2 and slot 3 is emptied; entity 2 loses its path and entity 3 follows
    // its record from 3 to 2.
    deletepath();
    EXPECT_EQ(core.DWG1.pathcount, 2);
    EXPECT_EQ(core.DWG1.paths[2], third);
    EXPECT_EQ(core.DWG1.paths[3], pathrecord{});
    EXPECT_EQ(row(2).path, 0);
    EXPECT_EQ(row(3).path, 2);

    pth.partfirstpath = 1;
    core.DWG1.pathcount = 2;
    // Negative path numbers are renumbered by size and keep their sign: once path 1 is gone, -2
    // becomes -1.
    row(1).path = -1;
    row(3).path = -2;
    const pathrecord second = core.DWG1.paths[2];
    pth.removepathno = 1;
    removepartpath();
    EXPECT_EQ(core.DWG1.pathcount, 1);
    EXPECT_EQ(core.DWG1.paths[1], second);
    EXPECT_EQ(row(1).path, 0);
    EXPECT_EQ(row(3).path, -1);

    // Entity 3 now carries -1, so deleting path 1 has to match the number whatever its sign.
    pth.deletepathno = 1;
    deletepath();
    EXPECT_EQ(core.DWG1.pathcount, 0);
    for (int i = 1; i <= core.DWG1.NLS; ++i) EXPECT_EQ(row(i).path, 0);
}

// Emptying a path record clears what the path was cut with and keeps where it lies.
TEST_F(PathQueries, ClearPartEmptiesThePathOfWorkpath) {
    for (int p = 1; p <= 2; ++p) {
        pathrecord& r = core.DWG1.paths[p];
        r.kerfside = 1, r.pathpen = 6, r.process = 3, r.pathfeed = 900, r.label = "CUT";
        r.pathpart = 1, r.pathbox[2] = 10;
    }
    core.DWG1.pathcount = 2;
    nctools.workpath = 2;
    clearpart();
    const pathrecord& r = core.DWG1.paths[2];
    EXPECT_EQ(r.kerfside, 0);
    EXPECT_EQ(r.pathpen, 2);
    EXPECT_EQ(r.process, 0);
    EXPECT_EQ(r.pathfeed, 0);
    EXPECT_EQ(r.label, "");
    EXPECT_EQ(r.pathpart, 1);
    EXPECT_EQ(r.pathbox[2], 10);
    EXPECT_EQ(core.DWG1.paths[1].process, 3);
    nctools.workpath = 0;
    clearpart();  // no such path: nothing happens
    nctools.workpath = 32000;
    clearpart();
}

TEST_F(PathQueries, EdgeLineTakesTheFirstOfEqualMeasures) {
    // Starts at -1 so that the 0 for an empty drawing is seen to be written by the call.
    int16_t found = -1;
    findedgeline(1, found);
    EXPECT_EQ(found, 0);
    line(0, 0, 0, 10);   // left
    line(0, 20, 0, 30);  // equally left
    line(50, 0, 60, 0);  // bottom, right
    line(70, 5, 70, 9);
    findedgeline(1, found);
    EXPECT_EQ(found, 1);
    findedgeline(2, found);
    EXPECT_EQ(found, 3);
    findedgeline(3, found);
    EXPECT_EQ(found, 4);
    findedgeline(4, found);
    EXPECT_EQ(found, 2);
    findedgeline(5, found);
    EXPECT_EQ(found, 0);
}

TEST_F(PathQueries, ArcBoxAndMidpoint) {
    arc(2, 10, 0, 0, 10, 0, 0);
    core.indexreg = 1;
    // getentity picks the entity by core.indexreg and has to run before arcextents; arcmidpoint
    // below goes by core.NL instead.
    getentity();
    arcextents();
    EXPECT_NEAR(core.itembox[0], 0, 1e-5);
    EXPECT_NEAR(core.itembox[1], 0, 1e-5);
    EXPECT_NEAR(core.itembox[2], 10, 1e-5);
    EXPECT_NEAR(core.itembox[3], 10, 1e-5);
    core.NL = 1;
    arcmidpoint();
    EXPECT_NEAR(pth.workpoint.x, 10 / std::sqrt(2.0), 1e-4);
    EXPECT_NEAR(pth.workpoint.y, 10 / std::sqrt(2.0), 1e-4);
    EXPECT_NEAR(core.anglereg, kPi / 4, 1e-5);
    // The same quarter run clockwise: the angle turns negative although the middle stays where it
    // was, so it carries the sense of the arc.
    arc(-2, 0, 10, 10, 0, 0, 0);
    core.NL = 2;
    arcmidpoint();
    EXPECT_NEAR(core.anglereg, -kPi / 4, 1e-5);
}

TEST_F(PathQueries, JointCorners) {
    struct Case {
        const char* name;
        // Start and end point of each line as x, y, x, y. The two angles of a case add up to a
        // full turn, and the sign is -1 where the left one is smaller.
        float a[4], b[4];
        int16_t sign;
        double left, right;
    } cases[] = {
        {"left turn", {0, 0, 10, 0}, {10, 0, 10, 10}, -1, kPi / 2, 3 * kPi / 2},
        {"right turn", {0, 0, 10, 0}, {10, 0, 10, -10}, 1, 3 * kPi / 2, kPi / 2},
        {"straight on", {0, 0, 10, 0}, {10, 0, 20, 0}, 0, kPi, kPi},
        {"both stored backwards", {10, 0, 0, 0}, {10, 10, 10, 0}, -1, kPi / 2, 3 * kPi / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        smalldrawing(60);
        pth.entitya = line(c.a[0], c.a[1], c.a[2], c.a[3]);
        pth.entityb = line(c.b[0], c.b[1], c.b[2], c.b[3]);
        jointcorner();
        EXPECT_EQ(core.statusflag, 0);
        EXPECT_EQ(core.indexreg, c.sign);
        EXPECT_NEAR(pth.leftangle, c.left, 1e-5);
        EXPECT_NEAR(pth.rightangle, c.right, 1e-5);
    }
    // Ends that meet only at A's start and B's end.
    smalldrawing(60);
    pth.entitya = line(10, 0, 20, 0);
    pth.entityb = line(0, 5, 10, 0);
    findjointends();
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(pth.jointendflags[0], 1);
    EXPECT_EQ(pth.jointendflags[1], 1);
    // A missing entity changes nothing.
    pth.leftangle = 7;
    pth.entitya = 0;
    jointcorner();
    EXPECT_EQ(core.statusflag, 1);
    // 7 is more than a full turn (about 6.28), so it cannot be mistaken for a computed angle.
    EXPECT_EQ(pth.leftangle, 7);
}

TEST_F(PathQueries, BevelledJointMeetsWithinTheOffset) {
    pth.entitya = line(0, 0, 10, 0);
    pth.entityb = line(10.5f, 0, 10.5f, 10);
    findjointends();
    EXPECT_EQ(core.statusflag, 1);
    // The ends are 0.5 apart, too far for a plain joint. An offset of size 1 together with a bevel
    // value on entity 1 bridges the gap; the offset's negative sign does not prevent it.
    pth.offsetdistance = -1;
    row(1).weldjoint.a3 = 30;
    findjointends();
    EXPECT_EQ(core.statusflag, 0);
}

TEST_F(PathQueries, StartAndEndAngles) {
    line(0, 0, 10, 0);
    core.indexreg = 1;
    setstartangle();
    // Both angles point out of the line: backwards (pi) at its start, forwards (0) at its end.
    EXPECT_NEAR(core.anglereg, kPi, 1e-6);
    setendangle();
    EXPECT_NEAR(core.anglereg, 0, 1e-6);
    add(0, 1, 1, 0, 0);
    core.indexreg = 2;
    // Cleared first, so that the 1 can only come from the entity of kind 0.
    core.statusflag = 0;
    setendangle();
    EXPECT_EQ(core.statusflag, 1);
}

TEST_F(PathQueries, ValidatePathNumbersKeepsTheFirstPaths) {
    line(0, 0, 1, 0), line(1, 0, 2, 0), line(2, 0, 3, 0), line(3, 0, 4, 0);
    chain({1}, 1, false), chain({2}, 2, false), chain({3}, -3, false);
    // Entity 4 is in no chain but names entity 2 as its predecessor. Everything after path 1 is
    // dropped, this stray link included, and the count falls from 3 to 1.
    row(4).prev = 2;
    core.DWG1.pathcount = 3;
    pth.firstnewpath = 1;
    validatepathnums();
    EXPECT_EQ(core.DWG1.pathcount, 1);
    EXPECT_EQ(row(1).path, 1);
    for (int i : {2, 3, 4}) {
        EXPECT_EQ(row(i).path, 0);
        EXPECT_EQ(row(i).prev, 0);
    }
}

TEST_F(PathQueries, KeyEntitiesOfTheStoredPart) {
    struct Case {
        int count;
        int every;
        int16_t status;
    } cases[] = {{250, 2, 0}, {40, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        core.DWG2 = drawingrecord{};
        core.DWG2.entities.create(300);
        for (int i = 1; i <= c.count; ++i) {
            entityrecord& e = core.DWG2.entities[i];
            e.kind = 1;
            e.x1 = static_cast<float>(i);
            e.x2 = static_cast<float>(i) + 0.5f;
            e.y2 = 0.5f;
        }
        // With 250 entities every second one is marked, starting at 1, which would pass over
        // number 250; it is marked all the same. With 40 entities all are marked and the status is
        // 1.
        core.DWG2.entities[c.count].y2 = 100;  // one long entity
        core.DWG2.NLS = static_cast<int16_t>(c.count);
        core.statusflag = 0;
        markkeyentities();
        EXPECT_EQ(core.statusflag, c.status);
        for (int i = 1; i <= c.count; ++i) {
            const bool key = (i - 1) % c.every == 0 || i == c.count;
            EXPECT_EQ(core.DWG2.entities[i].nestmarks[0], key ? 1 : 0) << i;
        }
    }
}

}  // namespace
}  // namespace cnc
