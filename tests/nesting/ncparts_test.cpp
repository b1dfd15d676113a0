// Arc centres of radius-programmed arcs: both signs of R, both directions, and the chords no
// arc of that radius spans.
#include <gtest/gtest.h>

#include <cmath>

#include "core/drawing.h"
#include "nesting/partstore.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {
namespace {

TEST(ArcCentre, TheSignOfRChoosesTheSideAndTheCentreIsRFromTheStart) {
    // Chord from (0, 0) to (10, 0), |R| = 5 * sqrt(2): centres (5, 5) or (5, -5).
    const float r = 5 * std::sqrt(2.0f);
    struct row {
        float r;
        int16_t direction;
        float qy;
    } rows[] = {{r, 1, 5}, {-r, 1, -5}, {r, -1, -5}, {-r, -1, 5}};
    for (const row& c : rows) {
        float qx = 0, qy = 0;
        ASSERT_TRUE(arccentrefromradius(10, 0, c.r, c.direction, qx, qy));
        EXPECT_NEAR(qx, 5, 1e-4) << c.r << " " << c.direction;
        EXPECT_NEAR(qy, c.qy, 1e-4) << c.r << " " << c.direction;
        EXPECT_NEAR(std::hypot(qx, qy), std::hypot(qx - 10, qy), 1e-4) << "both ends on the circle";
    }
}

TEST(ArcCentre, AChordOfTwoRadiiGivesItsMiddleAndLongerOnesNoArc) {
    float qx = 1, qy = 1;
    ASSERT_TRUE(arccentrefromradius(0, 8, -4, 1, qx, qy));
    EXPECT_FLOAT_EQ(qx, 0);
    EXPECT_FLOAT_EQ(qy, 4);
    core.errorflag = 0;
    EXPECT_FALSE(arccentrefromradius(0, 8.1f, 4, 1, qx, qy));
    EXPECT_EQ(core.errorflag, 1);
    core.errorflag = 0;
    EXPECT_FALSE(arccentrefromradius(0, 0, 4, 1, qx, qy));
    EXPECT_EQ(core.errorflag, 1);
}

// Moves of one cutting process split into paths at a gap; marks and process changes do not
// follow that rule.
TEST(NcPaths, CutsSplitAtAGapMarksDoNotAndAProcessChangeAlwaysDoes) {
    core.entitycapacity = 100;
    core.pathcapacity = 20;
    initcapacities();
    redimtables();
    nc.processclass[1] = 2;  // cut
    nc.processclass[2] = 1;  // mark
    settings.joindistance = 0.5f;
    pth.inputtype = 0;
    settings.existingentries = 0;
    struct move {
        float x1, x2;
        int16_t process;
    } moves[] = {{0, 10, 1}, {10, 20, 1}, {21, 30, 1}, {40, 50, 2}, {51, 60, 2}, {60, 70, 1}};
    drawingrecord& d = core.DWG1;
    d.NLS = 0;
    for (const move& m : moves) {
        entityrecord& e = d.entities[++d.NLS];
        e = entityrecord{};
        e.kind = 1, e.x1 = m.x1, e.x2 = m.x2, e.process = m.process, e.feedrate = m.x2;
    }
    buildncpaths();
    ASSERT_EQ(d.pathcount, 4);
    const int16_t paths[] = {-1, -1, -2, -3, -3, -4};
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(d.entities[i].path, paths[i - 1]) << i;
    EXPECT_EQ(d.entities[1].next, 2);
    EXPECT_EQ(d.entities[2].prev, 1);
    EXPECT_EQ(d.entities[2].next, 0);
    EXPECT_EQ(d.entities[5].prev, 4);
    EXPECT_EQ(d.paths[3].process, 2);
    EXPECT_FLOAT_EQ(d.paths[3].pathfeed, 60) << "the last entity's feed";
    // Not an NC program read as it stands: nothing is linked.
    d.pathcount = 0;
    settings.existingentries = 1;
    buildncpaths();
    EXPECT_EQ(d.pathcount, 0);
}

}  // namespace
}  // namespace cnc
