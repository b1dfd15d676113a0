// Leads of the bevel passes: the ramp length, the pass list compaction and the ramps, loops
// and transitions at the ends of a run.
#include "tests/bevel/bevelfixture.h"

namespace cnc {

namespace {

// Builds straight passes on path 1 and lets addbevelleads put the ramps and joins at their ends.
// The three pass slots each hold the first entity of a pass or 0, n says how many are listed, and
// the call writes the slots and the mode back, which is why variables are passed. Results are read
// from the chain around the pass and from the markers in role: 3 for a ramp in, 4 for a ramp out,
// 6 for a transition.
class BevelLeads : public BevelTest {
protected:
    // A straight pass of `count` lines along +x from x0 with tilt and pass number, path 1.
    int16_t pass(float x0, int16_t number, double tilt, int count = 2) {
        // The lines are 20 long and get consecutive entity numbers, so callers reach the second
        // line of a pass as p + 1. Only the first number is returned.
        std::vector<int16_t> m;
        for (int k = 0; k < count; ++k) {
            const int16_t e = line(x0 + 20 * k, 0, x0 + 20 * (k + 1), 0);
            row(e).bevelhead[0] = row(e).bevelhead[1] = static_cast<float>(tilt);
            passnumberof(row(e)) = number;
            m.push_back(e);
        }
        chain(m, 1, false);
        return m.front();
    }
    static int count(float marker) {
        int n = 0;
        for (int i = 1; i <= core.DWG1.NLS; ++i) n += row(i).role == marker ? 1 : 0;
        return n;
    }
};

TEST_F(BevelLeads, RampLengthFromThicknessAndPercent) {
    struct Case {
        float thickness, percent;
        // The ramp is the percentage of the thickness in whole millimetres, but at least 10: 10 at
        // 50 percent would be 5 and becomes 10, and 25 gives 12 rather than 12.5. A percentage of
        // 0 works as 50, so 30 gives 15. With oxybevel set, thickness 10 gives 50.
        int16_t oxy, ramp;
    } cases[] = {{10, 50, 0, 10}, {30, 50, 0, 15}, {25, 50, 0, 12}, {30, 0, 0, 15}, {100, 50, 0, 50}, {10, 50, 1, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.thickness << " " << c.percent << " " << c.oxy);
        core.DWG1.thickness = c.thickness;
        pth.ramplength = c.percent;
        nc.oxybevel = c.oxy;
        setramplength();
        EXPECT_EQ(bevel.ramplengthmm, c.ramp);
    }
}

TEST_F(BevelLeads, PassListIsCompactedOrRefused) {
    makepath(1);
    pth.curpath = 1;
    const int16_t c = pass(0, 3, -0.5);
    // Only the third slot is filled while n is 1. The call moves the pass to the front and repeats
    // it in the slots behind, so all three end up naming c.
    int16_t rc = 2, p1 = 0, p2 = 0, p3 = c, n = 1, mode = 9, before = 0, after = 0;
    addbevelleads(rc, p1, p2, p3, n, mode, before, after);
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(p1, c);
    EXPECT_EQ(p2, c);
    EXPECT_EQ(p3, c);
    EXPECT_EQ(passnumberof(row(c)), 3) << "the single listed pass keeps its number";
    EXPECT_EQ(count(3), 1);
    EXPECT_EQ(count(4), 1);

    cleardrawing();
    makepath(1);
    const int16_t b = pass(0, 2, 0), d = pass(100, 3, -0.5);
    // Two passes behind an empty slot move up in order, and the last one fills the remaining slot:
    // 0, b, d becomes b, d, d.
    p1 = 0, p2 = b, p3 = d, n = 2;
    addbevelleads(rc, p1, p2, p3, n, mode, before, after);
    EXPECT_EQ(p1, b);
    EXPECT_EQ(p2, d);
    EXPECT_EQ(p3, d);

    cleardrawing();
    makepath(1);
    const int16_t a = pass(0, 1, 0.5), e = pass(100, 3, -0.5);
    const int16_t entities = core.DWG1.NLS;
    // Here n promises three passes but the middle slot is 0. The list is refused with statusflag 1
    // and mode 0, before any entity is added.
    p1 = a, p2 = 0, p3 = e, n = 3;
    addbevelleads(rc, p1, p2, p3, n, mode, before, after);
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(core.DWG1.NLS, entities) << "no lead added";
}

TEST_F(BevelLeads, SinglePassOneMeetsTheLinesBesideIt) {
    makepath(1);
    pth.curpath = 1;
    const int16_t before = line(-30, 1, -2, 1);
    const int16_t p = pass(0, 1, 0.4);
    const int16_t after = line(42, -1, 80, -1);
    // pass() has already chained its own two lines, so the four are chained again to put the
    // neighbours on either side.
    chain({before, p, static_cast<int16_t>(p + 1), after}, 1, false);
    int16_t rc = 2, p1 = p, p2 = 0, p3 = 0, n = 1, mode = 0, b = before, a = after;
    addbevelleads(rc, p1, p2, p3, n, mode, b, a);
    // No ramp is needed to close the gap: the end of the line before moves from (-2, 1) to the
    // pass start (0, 0), and the start of the line after moves from (42, -1) to the pass end (40,
    // 0).
    EXPECT_NEAR(row(before).x2, 0, 1e-5);
    EXPECT_NEAR(row(before).y2, 0, 1e-5);
    EXPECT_NEAR(row(after).x1, 40, 1e-5);
    EXPECT_NEAR(row(after).y1, 0, 1e-5);
}

TEST_F(BevelLeads, UprightLastPassHasNoRampOut) {
    makepath(1);
    pth.curpath = 1;
    // A tilt of 0.05 radians, just under 3 degrees, still counts as upright at the end of the run,
    // though the ramp in is added all the same.
    const int16_t p = pass(0, 2, 0.05);
    int16_t rc = 2, p1 = 0, p2 = p, p3 = 0, n = 1, mode = 0, b = 0, a = 0;
    addbevelleads(rc, p1, p2, p3, n, mode, b, a);
    EXPECT_EQ(count(3), 1);
    EXPECT_EQ(count(4), 0);
    // The second line of the pass stays the end of the chain.
    EXPECT_EQ(row(row(p).next).next, 0);
}

TEST_F(BevelLeads, ReversedPathHalvesRampsOfPositivePasses) {
    struct Case {
        double tilt;
        double ramp;
    } cases[] = {{0.3, 10}, {-0.3, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tilt);
        cleardrawing();
        core.DWG1.thickness = 40;
        pth.ramplength = 50;
        makepath(1);
        // Thickness 40 at 50 percent gives a ramp of 20. On a path of direction -1 a positive tilt
        // halves it to 10, while a negative tilt keeps the full 20.
        core.DWG1.paths[1].pathdirection = -1;
        pth.curpath = 1;
        const int16_t p = pass(0, 2, c.tilt);
        int16_t rc = 2, p1 = 0, p2 = p, p3 = 0, n = 1, mode = 0, b = 0, a = 0;
        addbevelleads(rc, p1, p2, p3, n, mode, b, a);
        const int16_t ramp = row(p).prev;
        ASSERT_EQ(bev::markerof(ramp), 3);
        EXPECT_NEAR(bev::chord(row(ramp)), c.ramp, 1e-3);
        EXPECT_NEAR(row(ramp).bevelhead[0], 0, 1e-6) << "the ramp starts upright";
        EXPECT_NEAR(row(ramp).bevelhead[1], c.tilt, 1e-6) << "and ends at the pass tilt";
        // The ramp in is linked just before the pass and ends where the pass starts, at x = 0.
        EXPECT_NEAR(row(ramp).x2, 0, 1e-4);
    }
}

TEST_F(BevelLeads, TangentJoinBridgesOnlyAGap) {
    struct Case {
        float gapx;
        // Gaps of 0 and 0.3 get no extra entity, while a gap of 2 gets one transition with marker
        // 6.
        int added;
    } cases[] = {{0, 0}, {0.3f, 0}, {2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gapx);
        cleardrawing();
        makepath(1);
        pth.curpath = 1;
        const int16_t before = line(-40, 0, -c.gapx, 0);
        const int16_t p = pass(0, 3, 0.4);
        chain({before, p, static_cast<int16_t>(p + 1)}, 1, false);
        bevel.junctionbefore = 4;
        bevel.junctionafter = 0;
        const int transitions = count(6);
        int16_t rc = 2, p1 = 0, p2 = 0, p3 = p, n = 1, mode = 0, b = before, a = 0;
        addbevelleads(rc, p1, p2, p3, n, mode, b, a);
        EXPECT_EQ(count(6) - transitions, c.added);
        // Bit 1 of mode reports the joined start in all three cases, including those where no
        // transition was needed.
        EXPECT_EQ(mode & 1, 1) << "the start is joined";
    }
}

}  // namespace

}  // namespace cnc
