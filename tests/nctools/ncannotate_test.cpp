// Annotations of NC moves: automatic dimensions of lines and arcs, direction arrows, bevel
// marks, as the requests reach the dispatcher.
#include <cmath>
#include <string>
#include <vector>

#include "../graphics/screenfixture.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nctools/ncplot.h"
#include "nctools/nctoolsroutines.h"
#include "nctools/nctoolsstate.h"
#include "ncread/ncreadstate.h"

namespace cnc::testing {
namespace {

struct Seen {
    int16_t code;
    vector2 at;
    std::string text;
};
std::vector<Seen> seen;
void tap() { seen.push_back({core.giocode, core.penpos, core.giocode == 34 ? core.enttext : std::string()}); }

class NcAnnotate : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        core.cadmode = 0;
        view(0, 0, 400, 280);
        core.viewscale = 1;
        seen.clear();
        gfx.giotap = tap;
    }
    void TearDown() override {
        gfx.giotap = nullptr;
        ScreenTest::TearDown();
    }
    std::size_t count(int16_t code) const {
        std::size_t n = 0;
        for (const auto& s : seen) n += s.code == code;
        return n;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& s : seen)
            if (s.code == 34) out.push_back(s.text);
        return out;
    }
    void linefrom(vector2 at, vector2 by) {
        nctools.lastpos = core.penpos = at;
        core.LT = 1;
        core.preg = by;
        plotncmove();
    }
};

TEST_F(NcAnnotate, LineDimensionsByLength) {
    nctools.autodimoption = 1;
    struct Case {
        float length;
        std::size_t texts;
    };
    const Case cases[] = {{9, 0}, {12, 1}, {16, 1}};
    std::size_t draws[3] = {};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].length);
        seen.clear();
        linefrom({100, 100}, {cases[i].length, 0});
        EXPECT_EQ(texts().size(), cases[i].texts);
        draws[i] = count(2);
        EXPECT_FLOAT_EQ(nctools.lastpos.x, 100 + cases[i].length);
    }
    // Only the longer one has its two arrowheads of five strokes each.
    EXPECT_GE(draws[2], draws[1] + 10);
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0].rfind("16", 0), 0u) << texts()[0];
}

TEST_F(NcAnnotate, DimensionStartingOutsideDrawsOnlyItsFirstMove) {
    nctools.autodimoption = 1;
    view(0, 0, 400, 280);
    core.viewscale = 1;
    linefrom({-50, 100}, {200, 0});
    EXPECT_TRUE(texts().empty());
}

TEST_F(NcAnnotate, ArcRadiusLeader) {
    nctools.autodimoption = 1;
    struct Case {
        float radius;
        bool dimensioned;
        float leaderfrom;  // distance of the leader's start from the centre
    };
    const Case cases[] = {{50, true, 40}, {15, true, 0}, {4, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        seen.clear();
        const vector2 centre{200, 140};
        // A half circle counter-clockwise from the right of the centre: its middle is straight up.
        nctools.lastpos = core.penpos = {centre.x + c.radius, centre.y};
        core.LT = 2;
        core.preg = {-2 * c.radius, 0};
        core.qreg = {-c.radius, 0};
        core.ic = 1;
        plotncmove();
        const auto t = texts();
        ASSERT_EQ(t.size(), c.dimensioned ? 1u : 0u);
        if (!c.dimensioned) continue;
        EXPECT_EQ(t[0].back(), 'R');
        // The leader starts with a move on the middle line of the arc.
        bool found = false;
        for (const auto& s : seen)
            if (s.code == 1 && std::fabs(s.at.x - centre.x) < 1e-3f && std::fabs(s.at.y - (centre.y + c.leaderfrom)) < 1e-3f) found = true;
        EXPECT_TRUE(found);
    }
}

TEST_F(NcAnnotate, DirectionArrowNeedsTenPlotUnits) {
    settings.showdirections = 1;
    for (float length : {9.0f, 12.0f}) {
        seen.clear();
        linefrom({100, 100}, {length, 0});
        // The move itself is one draw; an arrowhead adds five.
        EXPECT_EQ(count(2) > 1, length > 10) << length;
    }
}

TEST_F(NcAnnotate, BevelTickAcrossThePlate) {
    const float degree = core.twopi / 360;
    settings.bevelrotation = 1;
    core.DWG1.thickness = 20;
    nctools.bevelrotation = 0;
    struct Case {
        float bevel;
        float tick;
        std::size_t draws;  // the tick, and the arrowhead's five strokes above 4 degrees
    };
    const Case cases[] = {{30, std::tan(30 * degree) * 20, 6}, {3, std::tan(3 * degree) * 20, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bevel);
        seen.clear();
        ncread.essi.bevelangle = c.bevel * degree;
        core.penpos = {200, 140};
        core.LT = 8;
        plotncmove();
        ASSERT_GE(count(2), 1u);
        std::vector<vector2> draws;
        for (const auto& s : seen)
            if (s.code == 2) draws.push_back(s.at);
        EXPECT_EQ(draws.size(), c.draws);
        // A positive bevel ticks against the rotation.
        EXPECT_NEAR(draws[0].x, 200 - c.tick, 1e-3);
        EXPECT_NEAR(draws[0].y, 140, 1e-3);
        EXPECT_FLOAT_EQ(core.penpos.x, 200);
    }
}

}  // namespace
}  // namespace cnc::testing
