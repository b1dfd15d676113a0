// Corner loops, the oxy bevel lead pattern and the section-end breaks.
#include "tests/bevel/bevelfixture.h"

namespace cnc {

namespace {

// Draws a few lines, chains them into a path and calls the bevel routines on them directly, then
// reads the resulting chain back for end points, tilts, markers and order. The corner tests share
// one setup, which leaves the two entity numbers in a and b along with the path and head state, so
// it has to run before the routine under test. Where a test loops over cases, it clears the
// drawing first, so entity counts and numbers start again.
class BevelLoops : public BevelTest {
protected:
    // A pass of tilt `tilt` degrees: a line along +x to (50,0), then a line turning up or down.
    void corner(double tilt, double turn, float firstlength = 50) {
        core.DWG1.thickness = 20;
        // The corner stays at (50,0) whatever the length: a firstlength of 5 starts the line at x
        // = 45.
        a = line(50 - firstlength, 0, 50, 0);
        const double dir = turn * kDeg;
        b = line(50, 0, static_cast<float>(50 + 50 * std::cos(dir)), static_cast<float>(50 * std::sin(dir)));
        chain({a, b}, 1, false);
        makepath(1);
        pth.curpath = 1;
        for (int16_t e : {a, b}) {
            row(e).bevelhead[0] = row(e).bevelhead[1] = static_cast<float>(tilt * kDeg);
            passnumberof(row(e)) = 3;
        }
        bevel.bevelangle = static_cast<float>(tilt * kDeg);
        bevel.headside = -1;
    }
    int16_t a = 0, b = 0;
};

TEST_F(BevelLoops, ReflexCornerGetsCompoundTiltPieces) {
    corner(30, 90);
    float c = static_cast<float>(3 * kPi / 2);
    int16_t flag = 0;
    addcornerloop(a, b, c, flag);
    // Two lines were drawn, so four means one new piece on each side; the checks below follow
    // links to those pieces.
    ASSERT_EQ(core.DWG1.NLS, 4) << "both sides broken";
    // 135 is half the 270 degree corner: 20 * 0.577 / 1 = 11.55.
    const double L = 20 * std::tan(30 * kDeg) / std::fabs(std::tan(135 * kDeg));
    EXPECT_NEAR(L, 11.55, 0.01);
    // The same half angle steepens the tilt: 0.577 / 0.707 = 0.816, whose arctangent is 39.2
    // degrees.
    const double r = std::atan(std::tan(30 * kDeg) / std::sin(135 * kDeg));
    EXPECT_NEAR(r / kDeg, 39.2, 0.05);
    // Before the corner: the new piece from L before it, with the compound tilt at its end.
    const entityrecord& before = row(row(a).next);
    EXPECT_NEAR(before.x1, 50 - L, 1e-3);
    EXPECT_NEAR(before.bevelhead[1], r, 1e-5);
    EXPECT_EQ(bev::marker(before), 6);
    EXPECT_EQ(before.next, b);
    // After it: b runs from the corner for L, starts at the compound tilt and ends at the pass tilt.
    EXPECT_NEAR(row(b).y2, L, 1e-3);
    EXPECT_NEAR(row(b).bevelhead[0], r, 1e-5);
    EXPECT_NEAR(row(b).bevelhead[1], 30 * kDeg, 1e-5);
    EXPECT_EQ(bev::marker(row(b)), 7);
    EXPECT_EQ(passnumberof(row(row(b).next)), 3) << "the rest keeps the pass";
}

TEST_F(BevelLoops, NearlyStraightCornersAndCapAndShortEntities) {
    struct Case {
        const char* what;
        double tilt, cornerdeg;
        float firstlength;
        int16_t added;
        double endtilt;  // of the piece before the corner, degrees; nan: untouched
    } cases[] = {
        {"175 degrees", 30, 175, 50, 0, NAN},
        {"185 degrees", 30, 185, 50, 0, NAN},
        {"-45 at 60 degrees is capped", -45, 60, 50, 2, -45},
        {"short entity before the corner", 30, 270, 5, 1, 39.2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        cleardrawing();
        corner(k.tilt, 90, k.firstlength);
        // The angle handed over decides the outcome here; the drawn lines turn by 90 degrees in
        // every case.
        float c = static_cast<float>(k.cornerdeg * kDeg);
        const int16_t count = core.DWG1.NLS;
        int16_t flag = 0;
        addcornerloop(a, b, c, flag);
        EXPECT_EQ(core.DWG1.NLS - count, k.added);
        if (std::isnan(k.endtilt)) {
            EXPECT_EQ(bev::marker(row(b)), 0);
            continue;
        }
        // An unsplit a still links straight to b and is itself the piece before the corner.
        const int16_t piece = row(a).next == b ? a : row(a).next;
        EXPECT_NEAR(row(piece).bevelhead[1] / kDeg, k.endtilt, 0.05);
        EXPECT_EQ(bev::marker(row(piece)), 6);
        if (k.firstlength < 50) {
            EXPECT_EQ(piece, a) << "too short to break: it takes the corner values itself";
        }
    }
}

TEST_F(BevelLoops, LoopsOnlyWhereTheCornerOpensAgainstTheTilt) {
    struct Case {
        double tilt, turn;
        bool loop;
    } cases[] = {{30, 90, false}, {30, -90, true}, {-30, 90, true}, {-30, -90, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.tilt << " " << k.turn);
        cleardrawing();
        corner(k.tilt, k.turn);
        // Measured before the call, while a and b still meet at the corner.
        const double c = bev::cornerangle(a, b);
        int16_t p1 = 0, p2 = 0, p3 = a, n = 1, rc = 2;
        const int16_t count = core.DWG1.NLS;
        addcornerloops(rc, p1, p2, p3, n);
        EXPECT_EQ(core.DWG1.NLS > count, k.loop) << "corner " << c / kDeg;
    }
}

TEST_F(BevelLoops, OxyPatternAndApproach) {
    nc.oxybevel = 1;
    pth.offsetside = -1;
    const int16_t pass = line(100, 0, 200, 0);
    const int16_t ramp = line(40, 0, 100, 0);  // the ramp in, the newest entity
    chain({ramp, pass}, 1, false);
    row(pass).weldjoint.ImpOpt = 6;
    addoxyleads();
    std::vector<int16_t> m;
    // The size limit ends the walk even if the links form a ring that misses the pass.
    for (int16_t e = ramp; e != pass && e != 0 && m.size() < 20; e = row(e).next) m.push_back(e);
    ASSERT_EQ(m.size(), 9u);
    // S lies 50 before the pass start at x = 100, so the chain no longer begins at the ramp's
    // drawn start, x = 40.
    const vector2 S{50, 0};
    EXPECT_NEAR(row(m[0]).x1, S.x, 1e-4);
    // The six pieces end 30 mm from S a quarter turn to the side.
    EXPECT_NEAR(row(m[5]).x2, 50, 1e-3);
    EXPECT_NEAR(row(m[5]).y2, 30, 1e-3);
    EXPECT_NEAR(row(m[6]).x1, 50, 1e-3);
    EXPECT_NEAR(row(m[8]).x2, 100, 1e-3);
    const float markers[9] = {9, 9, 9, 9, 9, 9, -9, -9, 9};
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(row(m[k]).role, markers[k]) << k;
        // The last three pieces carry the faces set on the pass, the six before them none.
        EXPECT_EQ(row(m[k]).weldjoint.ImpOpt, k < 6 ? 0 : 6) << k;
    }
    EXPECT_EQ(row(m[0]).percent, 100);
    EXPECT_EQ(row(m[3]).percent, 0);
    EXPECT_EQ(row(m[7]).percent, 60);
    EXPECT_EQ(row(m[8]).next, pass);
}

TEST_F(BevelLoops, SectionEndBreaksMeasureFromTheChosenEnd) {
    struct Case {
        float length;
        int16_t which;
        float at;
    } cases[] = {{200, 0, 30}, {200, 1, 170}, {80, 0, 20}, {80, 1, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " " << c.which);
        cleardrawing();
        const int16_t e = line(0, 0, c.length, 0);
        row(e).weldjoint = vjoint();
        chain({e}, 1, false);
        // The routine is given no entity, so the line to break is selected here as the current
        // one.
        core.NL = e;
        int16_t which = c.which;
        float length = 30;
        breakoxylead(which, length);
        ASSERT_EQ(core.DWG1.NLS, 2);
        EXPECT_EQ(core.NL, 2) << "the new piece is current";
        EXPECT_NEAR(row(e).x2, c.at, 1e-3);
        EXPECT_NEAR(row(2).x1, c.at, 1e-3);
        EXPECT_EQ(row(2).weldjoint, vjoint());
    }
}

}  // namespace

}  // namespace cnc
