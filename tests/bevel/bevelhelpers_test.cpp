// Bevel run helpers: one joint definition or two, clearing bevel values, detaching marked
// entities and rebuilding a path as its kerf contour.
#include "tests/bevel/bevelfixture.h"

namespace cnc {

namespace {

// Covers the helpers that a bevel run uses to compare joints, clear them, cut links, swap a path
// for its kerf contour and draw the marker. Their inputs are split between arguments and
// registers: samebevel takes two entity numbers, clearing reads core.indexreg, the contour reads
// pth.curpath and bevel.contourdistance, and the marker reads core.penpos. Most checks pair a
// change that must happen with data that must stay as it was.
class BevelHelpers : public BevelTest {};

TEST_F(BevelHelpers, SameBevelComparesAllButTheDihedral) {
    const int16_t a = line(0, 0, 10, 0), b = line(10, 0, 20, 0);
    // A wide tolerance separates the cases: z differing by 0.05 is still the same joint, a1
    // differing by 0.5 is not.
    core.tolerance = 0.1f;
    struct Case {
        const char* what;
        void (*change)(weldjointrecord&);
        int16_t same;
    } cases[] = {
        {"identical", [](weldjointrecord&) {}, 1},
        {"dihedral only", [](weldjointrecord& w) { w.d = 120; }, 1},
        {"a1 by half a degree", [](weldjointrecord& w) { w.a1 += 0.5f; }, 0},
        {"faces", [](weldjointrecord& w) { w.ImpOpt = 2; }, 0},
        {"z within the tolerance", [](weldjointrecord& w) { w.z += 0.05f; }, 1},
        {"plan depth option", [](weldjointrecord& w) { w.nZopt = 3; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        row(a).weldjoint = yjoint();
        row(b).weldjoint = yjoint();
        c.change(row(b).weldjoint);
        int16_t x = a, y = b;
        samebevel(x, y);
        EXPECT_EQ(core.answerflag, c.same);
    }
    // An entity always matches itself, but entity number 0 on either side answers 0, so "not the
    // same" can also mean that there was nothing to compare.
    int16_t x = a, y = a, none = 0;
    samebevel(x, y);
    EXPECT_EQ(core.answerflag, 1);
    samebevel(x, none);
    EXPECT_EQ(core.answerflag, 0);
    samebevel(none, y);
    EXPECT_EQ(core.answerflag, 0);
}

TEST_F(BevelHelpers, ClearingKeepsDepthsOptionAndPassCount) {
    const int16_t e = line(0, 0, 10, 0);
    entityrecord& r = row(e);
    r.weldjoint = yjoint();
    r.weldjoint.G = 2, r.weldjoint.a1 = 10, r.weldjoint.z = 4;
    zwordof(r) = 1, passnumberof(r) = 3, passcountof(r) = 2;
    for (float& v : r.bevelhead) v = 0.5f;
    core.indexreg = e;
    // This call has to come before clearentitybevel, which zeroes the head values too; afterwards
    // nothing would show that clearjointfields leaves them alone.
    clearjointfields();
    EXPECT_EQ(r.bevelhead[0], 0.5f) << "the joint fields alone";
    clearentitybevel();
    const weldjointrecord& w = r.weldjoint;
    EXPECT_EQ(w.d + w.G + w.a1 + w.a3, 0);
    EXPECT_EQ(w.ImpOpt, 0);
    EXPECT_EQ(zwordof(r), 0);
    EXPECT_EQ(passnumberof(r), 0);
    for (float v : r.bevelhead) EXPECT_EQ(v, 0);
    EXPECT_EQ(w.z2, 20);
    EXPECT_EQ(w.z3, 10);
    EXPECT_EQ(w.nZopt, 1);
    EXPECT_EQ(w.z, 4);
    EXPECT_EQ(passcountof(r), 2);
    core.indexreg = 0;
    clearentitybevel();  // out of range: nothing
}

TEST_F(BevelHelpers, UnlinkMarkedDetachesOnlyTheMarked) {
    const int16_t a = line(0, 0, 10, 0), b = line(10, 0, 20, 0), c = line(20, 0, 30, 0);
    chain({a, b, c}, 1, false);
    row(b).erasemark = 1;
    unlinkmarked();
    // Only the links held by b are zeroed. The chain is left one-sided: a still leads to b, and a
    // walk from a ends there without reaching c.
    EXPECT_EQ(row(b).prev + row(b).next, 0);
    EXPECT_EQ(row(a).next, b) << "its neighbours keep their links";
    EXPECT_EQ(row(c).prev, b);
}

TEST_F(BevelHelpers, KerfContourReplacesThePathOnlyWhenItWasBuilt) {
    rectangle(0, 0, 100, 50, 1);
    makepath(1);
    const drawingrecord drawn = core.DWG1;
    pth.curpath = 1;
    bevel.contourdistance = 0;
    replacepathbykerfcontour();
    EXPECT_EQ(core.DWG1, drawn) << "no distance: the path stays";

    bevel.contourdistance = 1;
    replacepathbykerfcontour();
    const std::vector<int16_t> m = walk(1);
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(core.DWG1.NLS, 4) << "the drawn entities are erased";
    EXPECT_EQ(core.DWG1.kerfapplied, 1) << "the drawing now holds the kerf, so no kerf code is written for it";
    for (int16_t e : m) {
        const entityrecord& r = row(e);
        // Either side is accepted, as long as all corners have really moved. With distance 1 the
        // corner (0, 0) goes to (1, 1) or (-1, -1), and both clear the margin of 0.5.
        const bool inside = r.x1 > 0.5f && r.x1 < 99.5f && r.y1 > 0.5f && r.y1 < 49.5f;
        const bool outside = r.x1 < -0.5f || r.x1 > 100.5f || r.y1 < -0.5f || r.y1 > 50.5f;
        EXPECT_TRUE(inside || outside) << "each corner moved by the distance";
    }

    // A contour the builder refuses (a point in the chain) keeps the path's own entities.
    cleardrawing();
    // The entity of kind 0 is the point, lying at (10, 0) between the two lines. Since the contour
    // cannot be built, the drawn entities must survive field by field; erasing them before the
    // builder has succeeded would lose the profile.
    const int16_t a = line(0, 0, 10, 0), p = add(0, 10, 0, 0, 0), c = line(10, 0, 10, 10);
    chain({a, p, c}, 1, false);
    makepath(1);
    core.DWG1.kerfapplied = 0;
    const drawingrecord withpoint = core.DWG1;
    replacepathbykerfcontour();
    EXPECT_EQ(core.DWG1.NLS, withpoint.NLS);
    EXPECT_EQ(core.DWG1.kerfapplied, 0) << "the profile stays, and with it the kerf code";
    for (int16_t e : {a, p, c}) EXPECT_EQ(row(e), withpoint.entities[e]) << e;
}

TEST_F(BevelHelpers, MarkerOnlyInsideThePlotWindow) {
    core.viewwindow[0] = 0, core.viewwindow[1] = 0, core.viewwindow[2] = 100, core.viewwindow[3] = 100;
    bevel.markersize = 1;
    int moves = 0;
    // The tap lambda captures nothing, so it reaches the local count through this static pointer.
    static int* counter = nullptr;
    counter = &moves;
    nctools.plotncmovetap = [] { ++*counter; };
    core.penpos = {150, 50};
    plotbevelmarker();
    EXPECT_EQ(moves, 0);
    core.penpos = {100, 100};  // the limits belong to the window
    plotbevelmarker();
    // One marker takes five plot moves, and the point sits exactly on the upper corner of the
    // window.
    EXPECT_EQ(moves, 5);
    moves = 0;
    // Size 0 switches the marker off even at (50, 50), well inside the window.
    bevel.markersize = 0;
    core.penpos = {50, 50};
    plotbevelmarker();
    EXPECT_EQ(moves, 0);
    // The tap must not outlive the test, because counter points to a local variable that is gone
    // once the test returns.
    nctools.plotncmovetap = nullptr;
}

}  // namespace

}  // namespace cnc
