// Joins of the passes to the profile: an offset step rounded into an arc that runs on into the
// ramp in, and the pass tilt that the two ESAB bevel dialects carry over to the ramps and steps
// beside a run.
#include "tests/bevel/bevelfixture.h"

namespace cnc {

namespace {

class BevelJoins : public BevelTest {
protected:
    static void mark(int16_t e, float marker) { row(e).role = marker; }
    static void tilt(int16_t e, double start, double end) {
        row(e).bevelhead[0] = static_cast<float>(start);
        row(e).bevelhead[1] = static_cast<float>(end);
    }
};

TEST_F(BevelJoins, OffsetStepBecomesAnArcRunningOnIntoTheRampIn) {
    struct Case {
        const char* what;
        float bx, by;       // start of the ramp in, which runs along +x for 10
        int16_t outkind;    // kind of the ramp out ending at (10, 0)
        float nextmarker;   // marker of the entity after the step
        bool arc;
        float cx, cy;       // centre of the arc
    } cases[] = {
        {"step between two lines", 30, 10, 1, 3, true, 30, -15},
        {"step to the other side", 30, -10, 1, 3, true, 30, 15},
        {"chord below the tolerance", 10, 0, 1, 3, false, 0, 0},
        {"chord along the ramp in", 30, 0, 1, 3, false, 0, 0},
        {"ramp out an arc", 30, 10, 2, 3, false, 0, 0},
        {"no ramp in after the step", 30, 10, 1, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cleardrawing();
        makepath(1);
        pth.curpath = 1;
        const int16_t out = c.outkind == 1 ? line(0, 0, 10, 0) : arc(2, 0, -10, 10, 0, 0, 0);
        const int16_t in = line(c.bx, c.by, c.bx + 10, c.by);
        const int16_t step = line(10, 0, c.bx, c.by);
        chain({out, step, in}, 1, false);
        mark(out, 4), mark(in, c.nextmarker), mark(step, 5);
        roundbevelstep();
        const entityrecord& s = row(step);
        if (!c.arc) {
            EXPECT_EQ(s.kind, 1);
            continue;
        }
        ASSERT_EQ(std::abs(s.kind), 2);
        EXPECT_NEAR(s.x1, 10, 1e-5);
        EXPECT_NEAR(s.y1, 0, 1e-5);
        EXPECT_NEAR(s.x2, c.bx, 1e-5);
        EXPECT_NEAR(s.y2, c.by, 1e-5);
        EXPECT_NEAR(s.xc, c.cx, 1e-4);
        EXPECT_NEAR(s.yc, c.cy, 1e-4);
        // Its direction at its end is the ramp in's direction, +x.
        const double rx = s.x2 - s.xc, ry = s.y2 - s.yc, sense = s.kind > 0 ? 1.0 : -1.0;
        EXPECT_GT(-ry * sense, 0) << "the arc meets the ramp in going its way";
        EXPECT_NEAR(rx * sense, 0, 1e-4);
    }
}

// Before a run: ramp out Q, offset step P, ramp in B, then the pass whose tilt is carried over.
TEST_F(BevelJoins, EsabDialectsCarryThePassTiltBackOverTheRampIn) {
    struct Case {
        const char* what;
        int16_t control;
        double pass;     // the pass's start tilt, degrees
        double qstart;   // start tilt of the ramp out
        double b, p, qend;
    } cases[] = {
        {"below 30 degrees reaches the step", 43, 20, 10, 20, 20, 10},
        {"30 degrees or more: the step keeps the ramp out's", 44, 35, 10, 35, 10, 10},
        {"the size counts, not the sign", 44, -35, 10, -35, 10, 10},
        {"an upright ramp out keeps its end", 43, 20, 0, 20, 20, 5},
        {"other dialects carry nothing", 41, 20, 10, 0, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cleardrawing();
        makepath(1);
        pth.curpath = 1;
        settings.currentcontrol = c.control;
        const int16_t q = line(0, 0, 10, 0), p = line(10, 0, 10, 5), b = line(10, 5, 20, 5), x = line(20, 5, 60, 5);
        chain({q, p, b, x}, 1, false);
        mark(q, 4), mark(p, 5), mark(b, 3);
        tilt(q, c.qstart * kDeg, 5 * kDeg);
        tilt(x, c.pass * kDeg, c.pass * kDeg);
        core.NL = x;
        const int16_t entities = core.DWG1.NLS;
        joinbevelsection(b, 0, 3);
        EXPECT_EQ(core.DWG1.NLS, entities) << "mode 3 joins nothing";
        EXPECT_NEAR(row(b).bevelhead[0], c.b * kDeg, 1e-6);
        EXPECT_NEAR(row(b).bevelhead[1], c.b * kDeg, 1e-6);
        EXPECT_NEAR(row(p).bevelhead[0], c.p * kDeg, 1e-6);
        EXPECT_NEAR(row(p).bevelhead[1], c.p * kDeg, 1e-6);
        EXPECT_NEAR(row(q).bevelhead[1], c.qend * kDeg, 1e-6);
    }
}

// The join before a run on a plain profile line: ramp out and offset step, whose tilts follow
// the first pass when that stays below 30 degrees.
TEST_F(BevelJoins, EsabDialectsGiveTheNewStepThePassTilt) {
    struct Case {
        int16_t control;
        double pass;  // end tilt of the first pass, degrees
        double step;  // tilt of the step and the ramp out's end tilt
    } cases[] = {{43, 20, 20}, {44, 20, 20}, {44, 35, 0}, {41, 20, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.control << ", pass " << c.pass);
        cleardrawing();
        makepath(1);
        pth.curpath = 1;
        settings.currentcontrol = c.control;
        pth.ramplength = 50;
        const int16_t before = line(-50, 0, 0, 0), first = line(2, 3, 80, 3);
        chain({before, first}, 1, false);
        tilt(first, 0, c.pass * kDeg);
        bevel.junctionbefore = 2;
        core.NL = first;
        joinbevelsection(before, 0, 2);
        const int16_t ramp = row(before).next;
        ASSERT_EQ(bev::markerof(ramp), 4);
        const int16_t step = row(ramp).next;
        ASSERT_EQ(bev::markerof(step), 5);
        ASSERT_EQ(row(step).next, first);
        EXPECT_NEAR(row(step).x2, 2, 1e-5);
        EXPECT_NEAR(row(step).y2, 3, 1e-5);
        EXPECT_NEAR(row(step).bevelhead[0], c.step * kDeg, 1e-6);
        EXPECT_NEAR(row(step).bevelhead[1], c.step * kDeg, 1e-6);
        EXPECT_NEAR(row(ramp).bevelhead[1], c.step * kDeg, 1e-6);
        EXPECT_NEAR(row(first).bevelhead[0], c.step == 0 ? 0 : c.pass * kDeg, 1e-6);
    }
}

}  // namespace

}  // namespace cnc
