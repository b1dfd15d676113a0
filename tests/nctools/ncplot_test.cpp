// The NC motion plotter: the kinds of move, the arc checks and their messages, clipping and
// line styles, torch copies, statistics and the nearest-move search, as the requests reach the
// dispatcher.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../graphics/screenfixture.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nctools/ncplot.h"
#include "nctools/nctoolsroutines.h"
#include "nctools/nctoolsstate.h"
#include "ncread/ncreadstate.h"
#include "ui/uistate.h"

namespace cnc::testing {
namespace {

// Drives plotncmove with moves set up by hand and checks the requests it sends, recorded with
// their pen and style through gfx.giotap. A move starts at nctools.lastpos; core.LT gives its
// kind, core.preg the departure, core.qreg the arc centre relative to the start and core.ic the
// direction. The end is left in lastpos, so successive line calls join into a contour. Errors come
// back in nctools.ncerror with their text in uis.strreg2, and requests has to be cleared wherever
// a test looks at one move alone.
struct Request {
    int16_t code;
    vector2 at;
    int16_t pen, style;
};
std::vector<Request> requests;
// Pen and style are noted at the moment of the request, because torch copies are drawn with others
// than the move itself.
void seerequest() { requests.push_back({core.giocode, core.penpos, gfx.pennumber, gfx.linestyle}); }

class NcPlot : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        core.cadmode = 0;
        view(0, 0, 400, 280);
        requests.clear();
        gfx.giotap = seerequest;
    }
    void TearDown() override {
        gfx.giotap = nullptr;
        ScreenTest::TearDown();
    }
    // Sets the start directly in both registers, without a positioning move, so that no request is
    // recorded for it.
    void from(float x, float y) { nctools.lastpos = core.penpos = {x, y}; }
    void line(float dx, float dy) {
        core.LT = 1;
        core.preg = {dx, dy};
        plotncmove();
    }
    // A departure of zero with a centre makes a full circle: from (100, 100), arcby(0, 0, 10, 0)
    // runs about (110, 100). In arc mode 2 the centre passed in does not count; it is worked out
    // from the radius and written back to qreg.
    void arcby(float dx, float dy, float qx, float qy, int16_t dir = 1) {
        core.LT = 2;
        core.preg = {dx, dy};
        core.qreg = {qx, qy};
        core.ic = dir;
        plotncmove();
    }
    std::vector<Request> withcode(int16_t code) const {
        std::vector<Request> out;
        for (const auto& r : requests)
            if (r.code == code) out.push_back(r);
        return out;
    }
    // Requests that put something on the surface (draws and dots).
    std::size_t marks() const { return withcode(2).size() + withcode(3).size(); }
};

TEST_F(NcPlot, KindsWithoutAPathAndAnUnknownKind) {
    from(10, 10);
    core.LT = 9;
    plotncmove();
    EXPECT_EQ(nctools.ncerror, 1);
    EXPECT_EQ(uis.strreg2, "UNKNOWN ENTITY LT= 9");
    EXPECT_FLOAT_EQ(nctools.lastpos.x, 10);
    EXPECT_TRUE(requests.empty());

    // Follows a failed move, so the zero error also shows that a call clears what the one before
    // left.
    core.LT = 0;
    plotncmove();
    EXPECT_EQ(nctools.ncerror, 0);
    EXPECT_TRUE(requests.empty());

    // Kinds 5 and 4 take their target from penpos as an absolute point, unlike lines and arcs,
    // which add preg to the last position.
    core.LT = 5;
    core.penpos = {50, 60};
    plotncmove();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].code, 1);
    EXPECT_FLOAT_EQ(nctools.lastpos.y, 60);

    requests.clear();
    core.LT = 4;
    core.penpos = {70, 80};
    plotncmove();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].code, 1);
    EXPECT_EQ(requests[1].code, 21);
    EXPECT_EQ(requests[2].code, 17);
    EXPECT_FLOAT_EQ(nctools.lastpos.x, 70);
}

TEST_F(NcPlot, ArcChecksAndTheirMessages) {
    struct Case {
        const char* what;
        int16_t arcmode;
        float radius, dx, dy, qx, qy;
        int16_t error;
        const char* text;  // the start of strreg2
        bool drawn;
    };
    // Arc mode 0 goes by the centre, mode 2 by the radius. In the row off the circle the radius is
    // 11 but the end lies 9 from the centre, 2 short: that is reported and still drawn. A chord of
    // 30 on a radius of 10 cannot be drawn, while one of exactly 20 is accepted.
    const Case cases[] = {
        {"centre on the start", 0, 0, 10, 0, 0, 0, 2, "ZERO RADIUS", false},
        {"radius given, no chord", 2, 10, 0, 0, 0, 0, 1, "Departure required", false},
        {"chord beyond the diameter", 2, 10, 30, 0, 0, 0, 1, "DEPARTURE > 2*RADIUS", false},
        {"chord exactly the diameter", 2, 10, 20, 0, 0, 0, 0, "", true},
        {"end point off the circle", 0, 0, 20, 0, 11, 0, 2, "End point off radius by", true},
        {"half circle by its centre", 0, 0, 20, 0, 10, 0, 0, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        requests.clear();
        uis.strreg2.clear();
        nctools.arcmode = c.arcmode;
        nctools.arcradius = c.radius;
        from(100, 100);
        arcby(c.dx, c.dy, c.qx, c.qy);
        EXPECT_EQ(nctools.ncerror, c.error);
        // With position 0, rfind can match at the start only, so this compares the beginning of
        // the message and leaves out the figures behind it.
        EXPECT_EQ(uis.strreg2.rfind(c.text, 0), 0u) << uis.strreg2;
        EXPECT_EQ(marks() > 0, c.drawn);
        // The position moves on by the departure even when the arc was refused, so the next block
        // starts where the program expects it.
        EXPECT_FLOAT_EQ(nctools.lastpos.x, 100 + c.dx);
    }
    // The diameter chord's centre is its middle.
    nctools.arcmode = 2;
    nctools.arcradius = 10;
    from(100, 100);
    arcby(20, 0, 0, 0);
    // The chord uses up the whole diameter, so the centre has no height above it: the root of 10 *
    // 10 - 10 * 10 is 0.
    EXPECT_NEAR(core.qreg.x, 10, 1e-4);
    EXPECT_NEAR(core.qreg.y, 0, 1e-4);
}

TEST_F(NcPlot, RadiusSignChoosesTheCentre) {
    // A quarter chord of radius 10: the short arc's centre on one side, the long arc's on the other.
    nctools.arcmode = 2;
    nctools.arcradius = 10;
    from(100, 100);
    arcby(10, 10, 0, 0, 1);
    const vector2 shortcentre{100 + core.qreg.x, 100 + core.qreg.y};
    // Chord and direction stay the same and only the sign changes. Both (100, 110) and (110, 100)
    // lie 10 from either end; the positive radius takes the first for the quarter arc, the
    // negative one the second for the three quarters.
    nctools.arcradius = -10;
    from(100, 100);
    arcby(10, 10, 0, 0, 1);
    const vector2 longcentre{100 + core.qreg.x, 100 + core.qreg.y};
    EXPECT_EQ(nctools.ncerror, 0);
    EXPECT_NEAR(shortcentre.x, 100, 1e-3);
    EXPECT_NEAR(shortcentre.y, 110, 1e-3);
    EXPECT_NEAR(longcentre.x, 110, 1e-3);
    EXPECT_NEAR(longcentre.y, 100, 1e-3);
}

TEST_F(NcPlot, ArcsAboveTheMachineRadiusWarnAndStillDraw) {
    // The limit is 1000 and the circle below has a radius of 2000; the message gives both in
    // metres, 2 and 1.
    settings.maxarcradius = 1000;
    from(0, 0);
    arcby(0, 0, 2000, 0);
    EXPECT_EQ(nctools.ncerror, 1);
    EXPECT_EQ(uis.strreg2, "Radius  2 Metres>  1 Metres");
    EXPECT_GT(marks(), 0u);

    // The CAD program and the nest loop give no warning.
    core.cadmode = 1;
    from(0, 0);
    arcby(0, 0, 2000, 0);
    EXPECT_EQ(nctools.ncerror, 0);
}

TEST_F(NcPlot, TypeTenTriesTheOtherCentreSigns) {
    settings.currentcontrol = 10;
    // With the retry on, the signs of the centre are changed when the end misses the circle. About
    // (-10, 0) the radius is 10 but the end is 30 away; about (+10, 0) it is 10 away, and that
    // centre is left in qreg.
    nctools.centresignretry = 1;
    from(100, 100);
    // The centre is programmed as (-10, 0) but the end lies on the circle about (+10, 0).
    arcby(20, 0, -10, 0);
    EXPECT_EQ(nctools.ncerror, 0);
    EXPECT_FLOAT_EQ(core.qreg.x, 10);

    // The same arc under the same control, so error 2 shows that the retry hangs on this flag and
    // not on the control alone.
    nctools.centresignretry = 0;
    from(100, 100);
    arcby(20, 0, -10, 0);
    EXPECT_EQ(nctools.ncerror, 2);
}

TEST_F(NcPlot, ScanPassArcMissingItsEndGivesNoExtents) {
    gfx.plotsuppress = 1;
    // The box starts inside out, so the first point taken sets all four sides.
    core.viewwindow[0] = core.viewwindow[1] = 1e30f;
    core.viewwindow[2] = core.viewwindow[3] = -1e30f;
    from(100, 100);
    // The radius is 11 and the end lies 9 from the centre. The circle itself reaches up to y 111,
    // so a top of 100 shows that its sides were left out.
    arcby(20, 0, 11, 0);
    EXPECT_EQ(nctools.ncerror, 2);
    // The scan pass words this message in capitals, unlike the drawing pass, and the comparison
    // minds the case.
    EXPECT_EQ(uis.strreg2.rfind("END POINT OFF RADIUS BY", 0), 0u) << uis.strreg2;
    // Only the end is taken, not the circle's sides.
    EXPECT_FLOAT_EQ(core.viewwindow[3], 100);
}

TEST_F(NcPlot, LineCrossingTheWindowIsClippedAndTheReturnMarked) {
    // The fixture's window runs from x 0 to 400 and the line from -100 to 500, so a move to 0 and
    // a draw to 400 are what remains of it.
    from(-100, 140);
    line(600, 0);
    const auto draws = withcode(2);
    ASSERT_FALSE(draws.empty());
    EXPECT_FLOAT_EQ(draws.back().at.x, 400);
    const auto moves = withcode(1);
    ASSERT_FALSE(moves.empty());
    EXPECT_FLOAT_EQ(moves.front().at.x, 0);
    // The pen ended outside; on a hard copy coming back inside leaves a dot.
    requests.clear();
    gfx.plotdevice = 1;
    gfx.hardcopykind = 1;
    core.LT = 5;
    core.penpos = {200, 100};
    plotncmove();
    ASSERT_FALSE(withcode(3).empty());
    EXPECT_FLOAT_EQ(withcode(3)[0].at.x, 200);
}

TEST_F(NcPlot, StylesFollowThePlotScaleAndDrawSolidWithoutOne) {
    struct Case {
        const char* what;
        float scale;
        bool solid;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"a usable scale", 1, false},
        {"zero", 0, true},
        {"negative", -1, true},
        {"not a number", std::nanf(""), true},
        {"infinite", inf, true},
    };
    // On a hard copy: the screen draws styles itself.
    gfx.plotdevice = 1;
    gfx.hardcopykind = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int16_t style : {2, 3, 4}) {
            requests.clear();
            core.viewscale = c.scale;
            gfx.linestyle = style;
            from(100, 100);
            line(40, 0);
            if (c.solid) {
                EXPECT_EQ(withcode(2).size(), 1u) << style;
            } else {
                // A styled line of 40 is broken into many short requests on a hard copy, whereas a
                // solid one is a single draw.
                EXPECT_GT(requests.size(), 10u) << style;
            }
            EXPECT_FLOAT_EQ(nctools.lastpos.x, 140);
            requests.clear();
            from(200, 100);
            arcby(0, 0, 20, 0);
            // Solid chords are never finer than 0.005 radian.
            if (c.solid) {
                // A full circle in steps of 0.005 radian takes about 1257 chords, so 1300 leaves a
                // little room for the other requests.
                EXPECT_LE(requests.size(), 1300u);
            }
        }
    }
}

TEST_F(NcPlot, RapidsOffHidesRapidsAndTheNextCutMovesFirst) {
    nctools.rapidsoff = 1;
    gfx.linestyle = 2;
    from(100, 100);
    // The hidden rapid still carries the position on to (150, 100), although nothing is sent.
    line(50, 0);
    EXPECT_TRUE(requests.empty());
    gfx.linestyle = 1;
    line(0, 50);
    ASSERT_GE(requests.size(), 2u);
    // The pen was left behind by the hidden rapid, so the cut has to begin with a move to x 150;
    // otherwise it would be drawn from the old place.
    EXPECT_EQ(requests[0].code, 1);
    EXPECT_FLOAT_EQ(requests[0].at.x, 150);
    EXPECT_EQ(withcode(2).size(), 1u);
}

TEST_F(NcPlot, TorchCopiesAndTheirCount) {
    struct Case {
        int16_t torches;
        std::size_t drawn;
    };
    // A "SET" comment may leave any count; outside 1..20 there is one torch.
    const Case cases[] = {{3, 3}, {1, 1}, {0, 1}, {-4, 1}, {20, 20}, {21, 1}, {30000, 1}};
    nc.currentprocess = 1;
    nctools.torchspacing = 5;
    // Without a scale every copy is one solid draw.
    core.viewscale = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.torches);
        requests.clear();
        nctools.torchcount = c.torches;
        from(10, 10);
        line(20, 0);
        EXPECT_EQ(withcode(2).size(), c.drawn);
        EXPECT_FLOAT_EQ(nctools.lastpos.x, 30);
        EXPECT_FLOAT_EQ(nctools.lastpos.y, 10);
        // The copy mark must be back at zero, or the next move would be given the pen and style of
        // a copy.
        EXPECT_EQ(nctools.torchcopy, 0);
    }
}

TEST_F(NcPlot, TorchCopiesAreAboveInStyleThreeAndPenTwo) {
    nc.currentprocess = 1;
    nctools.torchcount = 3;
    // Each copy lies one spacing above the last: the torches run at y 10, 60 and 110.
    nctools.torchspacing = 50;
    gfx.linestyle = 1;
    from(10, 10);
    line(20, 0);
    std::vector<float> ys;
    for (const auto& r : requests)
        if (r.code == 2) {
            ys.push_back(r.at.y);
            if (r.at.y > 10) {
                EXPECT_EQ(r.pen, 2);
                EXPECT_EQ(r.style, 3);
            }
        }
    // The copies in dash-dot end at the end of their own move.
    ASSERT_FALSE(ys.empty());
    EXPECT_FLOAT_EQ(ys.front(), 10);
    EXPECT_FLOAT_EQ(ys.back(), 110);
    // The position returns to the first torch; otherwise the next move would start from the top
    // copy.
    EXPECT_FLOAT_EQ(nctools.lastpos.y, 10);

    // No copies without a process, or with the torches too close.
    for (int variant = 0; variant < 2; ++variant) {
        requests.clear();
        // Each variant lacks one condition: the first has a good spacing but no process, the
        // second a process but a spacing of 0.05.
        nc.currentprocess = variant == 0 ? 0 : 1;
        nctools.torchspacing = variant == 0 ? 50 : 0.05f;
        from(10, 10);
        line(20, 0);
        EXPECT_EQ(withcode(2).size(), 1u) << variant;
    }
}

TEST_F(NcPlot, ScanPassCopiesWidenTheExtents) {
    nc.currentprocess = 1;
    nctools.torchcount = 3;
    nctools.torchspacing = 500;
    gfx.plotsuppress = 1;
    core.viewwindow[0] = core.viewwindow[1] = 1e30f;
    core.viewwindow[2] = core.viewwindow[3] = -1e30f;
    from(0, 0);
    line(100, 0);
    EXPECT_FLOAT_EQ(core.viewwindow[0], 0);
    EXPECT_FLOAT_EQ(core.viewwindow[2], 100);
    EXPECT_FLOAT_EQ(core.viewwindow[1], 0);
    // The third torch runs two spacings of 500 above the first, so the top is 1000.
    EXPECT_FLOAT_EQ(core.viewwindow[3], 1000);
}

TEST_F(NcPlot, NestingFlagWidensThePlotExtents) {
    // The flag gathers a box of its own in plotextents: the end (10 + 30, 20 + 40) gives 40 and
    // 60, and the view window keeps its 400.
    nctools.nestingflag = 1;
    nctools.plotextents[0] = nctools.plotextents[1] = 1e30f;
    nctools.plotextents[2] = nctools.plotextents[3] = -1e30f;
    from(10, 20);
    line(30, 40);
    EXPECT_FLOAT_EQ(nctools.plotextents[2], 40);
    EXPECT_FLOAT_EQ(nctools.plotextents[3], 60);
    EXPECT_FLOAT_EQ(core.viewwindow[2], 400);
}

TEST_F(NcPlot, StatisticsByProcess) {
    nc.currentprocess = 2;
    nc.processclass[2] = 2;
    // The time is length over feed: 400 at 1000 gives 0.4.
    nc.basefeed = 1000;
    from(0, 0);
    // Four sides of 100 that end where they began; the area builds up move by move and comes to
    // 10000 for the closed square.
    line(100, 0);
    line(0, 100);
    line(-100, 0);
    line(0, -100);
    EXPECT_FLOAT_EQ(nctools.processlengths[2], 400);
    EXPECT_FLOAT_EQ(nctools.movetimes[2], 0.4f);
    EXPECT_FLOAT_EQ(ncread.ncw.cutarea, 10000);
    // A full circle of radius 10 as an arc by its centre.
    ncread.ncw.cutarea = 0;
    from(100, 100);
    arcby(0, 0, 10, 0);
    // The length runs on from the square's 400, while the area was set back to zero and holds the
    // circle alone.
    EXPECT_NEAR(nctools.processlengths[2], 400 + 20 * M_PI, 1e-2);
    EXPECT_NEAR(ncread.ncw.cutarea, 100 * M_PI, 1e-1);

    // Marks add length but no area, and the CAD program keeps no statistics.
    nc.processclass[2] = 1;
    ncread.ncw.cutarea = 0;
    from(0, 0);
    line(10, 10);
    EXPECT_FLOAT_EQ(ncread.ncw.cutarea, 0);
    core.cadmode = 1;
    const float before = nctools.processlengths[2];
    line(10, 0);
    EXPECT_FLOAT_EQ(nctools.processlengths[2], before);
}

TEST_F(NcPlot, NearestMoveSearch) {
    nctools.nearestsearch = 1;
    nctools.searchpoint = {55, 12};
    // Larger than any distance below, so the first move becomes the nearest one to begin with.
    nctools.nearestdist = 9999;
    nctools.nearestblock = 0;
    from(0, 0);
    // The block number is set before each move, since it is what the search keeps for the nearest
    // one. The distances are 12, 45, 22 and 5.1, so block 1 leads until block 4 replaces it.
    ncread.ncr.NL = 1;
    line(100, 0);  // 12 away along its middle
    ncread.ncr.NL = 2;
    line(0, 100);  // its end is farther
    ncread.ncr.NL = 3;
    from(55, 50);
    arcby(0, 0, 0, -30);  // circle about (55, 20) of radius 30: 22 away
    ncread.ncr.NL = 4;
    from(50, 10);
    line(0, 1);  // outside its span: its nearer end at (50, 11) is about 5.1 away
    EXPECT_EQ(nctools.nearestblock, 4);
    // From (55, 12) to the end (50, 11) is 5 across and 1 down: the root of 25 + 1.
    EXPECT_NEAR(nctools.nearestdist, std::sqrt(26.0f), 1e-4);
    EXPECT_TRUE(withcode(2).empty());
}

TEST_F(NcPlot, OneShotStyleLastsForOneMove) {
    nctools.nextlinestyle = 4;
    gfx.linestyle = 1;
    from(100, 100);
    line(10, 0);
    // The style stays in gfx after the move; what is used up is the request for it, which goes
    // back to zero.
    EXPECT_EQ(gfx.linestyle, 4);
    EXPECT_EQ(nctools.nextlinestyle, 0);
    // The bevel pen flag is used up by one move in the same way.
    nctools.penbybevel = 1;
    line(10, 0);
    EXPECT_EQ(nctools.penbybevel, 0);
}

}  // namespace
}  // namespace cnc::testing
