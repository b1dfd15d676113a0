// Bevel passes of whole paths: runs split by their joint, passes offset and tilted from the
// dialog's layout, linked in pass order with their leads, and the failures that stop the
// calculation.
#include <set>

#include "tests/bevel/bevelfixture.h"

namespace cnc {

namespace {

class BevelPaths : public BevelTest {
protected:
    // The 200 x 100 part, counter-clockwise from the origin, one closed path.
    void part(const weldjointrecord& bottomright, const weldjointrecord& topleft) {
        rectangle(0, 0, 200, 100, 1);
        makepath(1);
        row(1).weldjoint = row(2).weldjoint = bottomright;
        row(3).weldjoint = row(4).weldjoint = topleft;
        drawn = {{0, 0}, {200, 0}, {200, 100}, {0, 100}};
    }
    // Every entity of the chain is live, unmarked and linked both ways.
    static void expectsoundchain(const std::vector<int16_t>& m) {
        for (std::size_t k = 0; k < m.size(); ++k) {
            const entityrecord& r = row(m[k]);
            EXPECT_EQ(r.erasemark, 0) << m[k];
            if (k + 1 < m.size()) {
                EXPECT_EQ(row(m[k + 1]).prev, m[k]) << "back link of " << m[k + 1];
            }
        }
    }
    std::vector<vector2> drawn;
};

TEST_F(BevelPaths, PathWithoutJointValuesIsLeftAlone) {
    const int16_t lead = line(-10, 0, 0, 0);
    rectangle(0, 0, 200, 100, 1);
    chain({lead, 2, 3, 4, 5}, 1, false);
    row(lead).role = 1;
    makepath(1);
    const drawingrecord before = core.DWG1;
    calcbevelpaths(0);
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(core.DWG1, before);
}

TEST_F(BevelPaths, DemoPartGetsItsPassesInOrder) {
    part(vjoint(), yjoint());
    const frmPBform v = joint(vjoint()), y = joint(yjoint());
    calcbevelpaths(0);
    ASSERT_EQ(core.statusflag, 0);
    const std::vector<int16_t> m = walk(1);
    ASSERT_GT(m.size(), 4u);
    ASSERT_LT(m.size(), static_cast<std::size_t>(core.DWG1.NLS + 1)) << "the chain ends";
    expectsoundchain(m);
    // The runs: the V (bottom, right) is one upper-groove pass, the Y a root-face pass then
    // an upper-groove pass, each pass entity with its tilt and its place beside its edge.
    std::vector<int16_t> passes;
    for (int16_t e : m)
        if (passnumberof(row(e)) != 0 && bev::marker(row(e)) == 0) passes.push_back(e);
    ASSERT_FALSE(passes.empty());
    int order = 0;
    std::vector<int> sequence;
    for (int16_t e : passes) {
        const entityrecord& r = row(e);
        const bool vrun = passcountof(r) == 1;
        const frmPBform& f = vrun ? v : y;
        const float degrees = passnumberof(r) == 1 ? f.b1r : (passnumberof(r) == 2 ? f.b2r : f.b3r);
        const float offset = passnumberof(r) == 1 ? f.e1 : (passnumberof(r) == 2 ? f.e2 : f.e3);
        EXPECT_NEAR(r.bevelhead[0], -degrees * kDeg, 1e-5) << e;
        EXPECT_NEAR(r.bevelhead[1], r.bevelhead[0], 1e-7) << e;
        EXPECT_EQ(passcountof(r), vrun ? 1 : 2) << e;
        EXPECT_EQ(r.weldjoint.a3, 0) << "a pass has no joint of its own";
        // Nearest drawn edge of the entity's mid point lies at the pass offset.
        const float mx = (r.x1 + r.x2) / 2, my = (r.y1 + r.y2) / 2;
        double best = 1e9;
        for (std::size_t k = 0; k < 4; ++k) best = std::min(best, offline(mx, my, drawn[k], drawn[(k + 1) % 4]));
        EXPECT_NEAR(best, std::fabs(offset), 1e-3) << e;
        if (sequence.empty() || sequence.back() != passnumberof(r) + (vrun ? 10 : 0)) sequence.push_back(passnumberof(r) + (vrun ? 10 : 0));
        ++order;
    }
    EXPECT_EQ(sequence, (std::vector<int>{13, 2, 3})) << "V pass, then the Y's root face and upper groove";
    std::set<int> markers;
    for (int16_t e : m) markers.insert(bev::marker(row(e)));
    EXPECT_TRUE(markers.count(3)) << "ramps in";
    EXPECT_TRUE(markers.count(4)) << "ramps out";
    EXPECT_TRUE(markers.count(5)) << "offset steps";
    // The drawn edges are gone: nothing of the path lies on them unless a pass is there.
    for (int16_t e : m) EXPECT_NE(row(e).weldjoint.d, 90) << e;
}

TEST_F(BevelPaths, TwoJointsMakeTwoRunsAndFacesChooseThePasses) {
    weldjointrecord both;
    both.d = 90, both.a1 = 30, both.a3 = 30, both.z3 = 5, both.z2 = 15, both.ImpOpt = 5, both.nZopt = 3;
    const int16_t a = line(0, 0, 100, 0), b = line(100, 0, 200, 0);
    chain({a, b}, 1, false);
    makepath(1);
    row(a).weldjoint = both;
    row(b).weldjoint = vjoint();
    calcbevelpaths(0);
    ASSERT_EQ(core.statusflag, 0);
    std::vector<int> numbers;
    for (int16_t e : walk(1)) {
        const entityrecord& r = row(e);
        if (passnumberof(r) == 0 || bev::marker(r) != 0) continue;
        if (numbers.empty() || numbers.back() != passnumberof(r) * 10 + passcountof(r)) numbers.push_back(passnumberof(r) * 10 + passcountof(r));
    }
    EXPECT_EQ(numbers, (std::vector<int>{12, 32, 31})) << "passes 1 and 3 of two, then the V's single pass";
}

// A joint stored with more faces than it has: the layout takes the missing ones out, and the
// passes are those of the faces left. A V stored with all three faces (7) is cut as the V
// (upper groove alone, 4): one pass of pass count 1, nothing along the drawn edge, no tilt
// past the horizontal. A Y stored with 7 has no lower groove: root face and groove (6).
TEST_F(BevelPaths, FacesTheJointLacksGetNoPass) {
    struct Case {
        const char* what;
        weldjointrecord stored;
        int16_t cut;  // the faces the joint has
        std::vector<int> passes;
    };
    weldjointrecord v7 = vjoint(), y7 = yjoint();
    v7.ImpOpt = 7, y7.ImpOpt = 7;
    const Case cases[] = {
        {"V stored with 7", v7, 4, {3}},
        {"Y stored with 7", y7, 6, {2, 3}},
        {"V stored with 6", [] { weldjointrecord w = vjoint(); w.ImpOpt = 6; return w; }(), 4, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<entityrecord> reference;  // the passes of the joint as stored
        for (const bool stored : {true, false}) {
            cleardrawing();
            core.DWG1.thickness = 20;
            const int16_t a = line(0, 0, 200, 0);
            chain({a}, 1, false);
            makepath(1);
            weldjointrecord w = c.stored;
            if (!stored) w.ImpOpt = c.cut;
            row(a).weldjoint = w;
            calcbevelpaths(0);
            ASSERT_EQ(core.statusflag, 0);
            std::vector<int> numbers;
            std::vector<entityrecord> passes;
            for (int16_t e : walk(1)) {
                const entityrecord& r = row(e);
                EXPECT_LT(std::fabs(r.bevelhead[0]), kPi / 2) << "entity " << e << " tilted past the horizontal";
                EXPECT_LT(std::fabs(r.bevelhead[1]), kPi / 2) << "entity " << e << " tilted past the horizontal";
                if (passnumberof(r) == 0 || bev::marker(r) != 0) continue;
                EXPECT_EQ(passcountof(r), static_cast<int16_t>(c.passes.size())) << e;
                if (numbers.empty() || numbers.back() != passnumberof(r)) numbers.push_back(passnumberof(r));
                passes.push_back(r);
            }
            EXPECT_EQ(numbers, c.passes) << (stored ? "as stored" : "with the faces it has");
            // The stored joint is cut exactly as the joint of the faces it has.
            if (!stored) {
                ASSERT_EQ(passes.size(), reference.size());
                for (std::size_t k = 0; k < passes.size(); ++k) {
                    EXPECT_NEAR(passes[k].y1, reference[k].y1, 1e-4) << k;
                    EXPECT_NEAR(passes[k].bevelhead[0], reference[k].bevelhead[0], 1e-6) << k;
                }
            } else {
                reference = passes;
            }
        }
    }
}

TEST_F(BevelPaths, FailuresStopTheCalculationAndReportIt) {
    struct Case {
        const char* what;
        float d;
        int16_t faces, adjust;
        float thickness;
        const char* text;
        int16_t status;
    } cases[] = {
        {"dihedral out of range", 170, 4, 0, 20, "Error in bevel calculation 2", 1},
        {"no face chosen", 90, 0, 0, 20, "Beveled section but no torch passes", 0},
        {"kerf contour without thickness", 90, 4, 1, 0, "Plate thickness required or kerf", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cleardrawing();
        headlessui().clearlog();
        const int16_t a = line(0, 0, 100, 0), b = line(100, 0, 200, 0);
        chain({a, b}, 1, false);
        makepath(1);
        weldjointrecord w = vjoint();
        w.d = c.d;
        w.ImpOpt = c.faces;
        row(a).weldjoint = row(b).weldjoint = w;
        core.DWG1.thickness = c.thickness;
        pth.adjustgeometry = c.adjust;
        const drawingrecord before = core.DWG1;
        calcbevelpaths(0);
        EXPECT_EQ(core.statusflag, c.status);
        EXPECT_TRUE(logged(c.text));
        EXPECT_EQ(core.DWG1.NLS, before.NLS) << "no pass built";
        for (int16_t e : {a, b}) EXPECT_EQ(row(e).weldjoint, before.entities[e].weldjoint);
        pth.adjustgeometry = 0;
    }
}

// One pass after a profile line that runs on tangentially into the run: a transition line
// takes the pass's first quarter thickness (at most a quarter of its chord) from the line's end.
TEST_F(BevelPaths, TangentPredecessorGetsATransitionToASinglePass) {
    struct Case {
        const char* what;
        double turn;  // direction of the line before the run, degrees off straight
        float length; // of the bevelled line
        bool y;       // the Y joint's two passes instead of the V's one
        double q;     // the pass start moved on by this much; 0: no transition
    } cases[] = {
        {"straight on", 0, 100, false, 5},
        {"a short first entity gives a quarter of its chord", 0, 12, false, 3},
        {"10 degrees off is still tangent", 10, 100, false, 5},
        {"20 degrees off is a corner", 20, 100, false, 0},
        {"two passes get none", 0, 100, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cleardrawing();
        core.DWG1.thickness = 20;
        nc.controlsettings.beveloptions[1] = 1;  // passes alone, no ramps or steps to join them
        const double a = c.turn * kDeg;
        const int16_t before = line(static_cast<float>(-50 * std::cos(a)), static_cast<float>(-50 * std::sin(a)), 0, 0);
        const int16_t run = line(0, 0, c.length, 0);
        chain({before, run}, 1, false);
        makepath(1);
        row(run).weldjoint = c.y ? yjoint() : vjoint();
        const frmPBform f = joint(row(run).weldjoint);
        calcbevelpaths(0);
        ASSERT_EQ(core.statusflag, 0);
        const std::vector<int16_t> m = walk(1);
        ASSERT_GE(m.size(), 2u);
        int transitions = 0;
        for (int16_t e : m) transitions += bev::marker(row(e)) == 6 ? 1 : 0;
        if (c.q == 0) {
            EXPECT_EQ(transitions, 0);
            continue;
        }
        ASSERT_EQ(transitions, 1);
        ASSERT_EQ(m.size(), 3u) << "before, transition, pass";
        const entityrecord &t = row(m[1]), &pass = row(m[2]);
        EXPECT_EQ(bev::marker(t), 6);
        EXPECT_EQ(t.path, row(m[0]).path);
        EXPECT_NEAR(t.x1, row(m[0]).x2, 1e-5);
        EXPECT_NEAR(t.y1, row(m[0]).y2, 1e-5);
        EXPECT_NEAR(t.x2, pass.x1, 1e-5);
        EXPECT_NEAR(t.y2, pass.y1, 1e-5);
        EXPECT_EQ(passnumberof(pass), 3);
        EXPECT_NEAR(pass.x1, c.q, 1e-3) << "the pass now starts a quarter thickness on";
        EXPECT_NEAR(std::fabs(pass.y1), std::fabs(f.e3), 1e-3);
        EXPECT_NEAR(pass.x2, c.length, 1e-3);
    }
}

// A run that starts with a full circle has no chord to lead on from: passes, but no ramps,
// steps or transitions.
TEST_F(BevelPaths, RunStartingWithAClosedArcGetsPassesButNoJoins) {
    const int16_t lead = line(30, 0, 10, 0);
    const int16_t hole = circle(0, 0, 10);
    chain({lead, hole}, 1, false);
    makepath(1);
    row(hole).weldjoint = vjoint();
    calcbevelpaths(0);
    ASSERT_EQ(core.statusflag, 0);
    int passes = 0, leads = 0;
    for (int16_t e : walk(1)) {
        passes += passnumberof(row(e)) == 3 ? 1 : 0;
        const int k = bev::marker(row(e));
        leads += k >= 3 && k <= 6 ? 1 : 0;
    }
    EXPECT_GE(passes, 1);
    EXPECT_EQ(leads, 0);
}

TEST_F(BevelPaths, WalkStaysBoundedOnAFullTable) {
    smalldrawing(12);
    core.DWG1.thickness = 20;
    const int16_t a = line(0, 0, 100, 0), b = line(100, 0, 200, 0), c = line(200, 0, 200, 100);
    chain({a, b, c}, 1, false);
    makepath(1);
    row(a).weldjoint = row(b).weldjoint = yjoint();
    calcbevelpaths(0);  // leads that find no room are left out
    EXPECT_LE(core.DWG1.NLS, 12);
    const std::vector<int16_t> m = walk(1);
    EXPECT_LE(m.size(), 12u);
    expectsoundchain(m);
}

}  // namespace

}  // namespace cnc

namespace cnc {

namespace {

// With corner loops asked for, the V's pass turning round the part's corner gets the pieces
// over which the head changes to the corner's tilt, and the chain stays whole.
TEST_F(BevelPaths, CornerLoopsJoinTheChainAtTheCorners) {
    settings.weldprepmode = 2;
    rectangle(0, 0, 200, 100, 1);
    makepath(1);
    for (int16_t e = 1; e <= 4; ++e) row(e).weldjoint = vjoint();
    calcbevelpaths(0);
    ASSERT_EQ(core.statusflag, 0);
    const std::vector<int16_t> m = walk(1);
    int transitions = 0, loops = 0;
    for (std::size_t k = 0; k < m.size(); ++k) {
        const entityrecord& r = row(m[k]);
        if (k + 1 < m.size()) {
            EXPECT_EQ(row(m[k + 1]).prev, m[k]);
        }
        if (passnumberof(r) != 3) continue;
        transitions += bev::marker(r) == 6;
        loops += bev::marker(r) == 7;
    }
    EXPECT_EQ(transitions, 3) << "one before each inner corner of the open ring";
    EXPECT_EQ(loops, 3);
    settings.weldprepmode = 1;
}

}  // namespace

}  // namespace cnc
