/*
 * Checks tidydrawing(), which puts an erase mark on repeated or contained entities, on ones of
 * almost no length and on blank texts, removes blocks, and can turn tiny arcs into lines, close
 * gaps and replace arcs above the machine's radius by chains of lines. The tests draw into the
 * core.DWG1 table, queue answers for the expected questions, run the tidy-up and then read the
 * table rows and the log. resetprogramstate() also clears settings, so a loop calls it first, then
 * smalldrawing(), then sets options, draws and runs. Row numbers start at 1 and follow the order
 * of drawing, which the expected lists rely on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "config/setup.h"
#include "core/entityedit.h"
#include "ui/helpers.h"
#include "exchange/dxf.h"
#include "exchange/exchangeregisters.h"
#include "graphics/gioregisters.h"
#include "graphics/plotarea.h"
#include "platform/headless/headless.h"
#include "tests/paths/pathfixture.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"
#include "config/programstate.h"

namespace cnc {
namespace {

// Gives the tests an empty drawing with a table of 1000 rows. A test that resets the program state
// has to call smalldrawing() again before it draws.
class Tidy : public PathTest {
protected:
    void SetUp() override {
        PathTest::SetUp();
        smalldrawing(1000);
    }
    // Returns the numbers of the marked rows in ascending order, so that a result can be compared
    // with a literal list. A mark alone does not remove a row; the entity stays in the table until
    // an erasing step runs.
    static std::vector<int> marked() {
        std::vector<int> out;
        for (int i = 1; i <= core.DWG1.NLS; ++i)
            if (row(i).erasemark != 0) out.push_back(i);
        return out;
    }
    static int16_t text(const std::string& s) {
        const int16_t n = add(3, 1, 1, 0, 0);
        row(n).text = s;
        return n;
    }
    // Draws an arc by centre, radius and angles in degrees. Kind 2 runs counterclockwise and -2
    // clockwise from the first angle to the second, so 0 to 90 covers a quarter with 2 and three
    // quarters with -2. The end points are computed in double and then narrowed to float.
    static int16_t arcdeg(float cx, float cy, float r, double from, double to, int16_t kind = 2) {
        const double a = from * kPi / 180, b = to * kPi / 180;
        return arc(kind, static_cast<float>(cx + r * std::cos(a)), static_cast<float>(cy + r * std::sin(a)),
                   static_cast<float>(cx + r * std::cos(b)), static_cast<float>(cy + r * std::sin(b)), cx, cy);
    }
};

struct markcase {
    const char* name;
    // Runs on an empty table, so the first entity it draws is row 1, the second row 2.
    std::function<void()> draw;
    std::vector<int> expected;  // entities that get the erase mark
};

TEST_F(Tidy, MarksDuplicatesOverlapsAndDebris) {
    // Being short is not judged alike for all kinds. A line of .005 goes, and so does an arc whose
    // ends lie .004 apart, but ends .0005 apart count as a closed circle and stay, unless the
    // radius itself is only .005. For a clockwise arc the direction matters: from 180 to 0 degrees
    // it passes over the top and so covers 20 to 90. For distant lines the start point decides; a
    // far end alone is accepted.
    const std::vector<markcase> cases = {
        {"a line on a longer line from a common start", [] { line(0, 0, 10, 0), line(0, 0, 4, 0); }, {2}},
        {"the same, met from the common end", [] { line(0, 0, 10, 0), line(6, 0, 10, 0); }, {2}},
        {"an overlap running back from the end", [] { line(0, 0, 10, 0), line(10, 0, 4, 0); }, {2}},
        {"an overlap running back into the start", [] { line(0, 0, 10, 0), line(5, 0, 0, 0); }, {2}},
        {"lines continuing each other", [] { line(0, 0, 10, 0), line(10, 0, 20, 0); }, {}},
        {"lines continuing each other, drawn head to head", [] { line(0, 0, 10, 0), line(20, 0, 10, 0); }, {}},
        {"a corner", [] { line(0, 0, 10, 0), line(10, 0, 10, 10); }, {}},
        {"a full circle with an arc on it", [] { circle(0, 0, 5), arcdeg(0, 0, 5, 30, 120); }, {2}},
        {"an arc on a full circle drawn after it", [] { arcdeg(0, 0, 5, 30, 120), circle(0, 0, 5, -2); }, {1}},
        {"an arc inside a longer arc", [] { arcdeg(0, 0, 5, 0, 180), arcdeg(0, 0, 5, 20, 90); }, {2}},
        {"an arc inside a clockwise arc of the circle", [] { arcdeg(0, 0, 5, 180, 0, -2), arcdeg(0, 0, 5, 20, 90); }, {2}},
        {"arcs overlapping in part", [] { arcdeg(0, 0, 5, 0, 90), arcdeg(0, 0, 5, 45, 135); }, {}},
        {"arcs of two circles", [] { arcdeg(0, 0, 5, 0, 90), arcdeg(0, 0, 6, 0, 90); }, {}},
        {"two points at one place", [] { add(0, 3, 3, 0, 0), add(0, 3.00001f, 3, 0, 0), add(0, 4, 3, 0, 0); }, {2}},
        {"a line of almost no length", [] { line(0, 0, 10, 0), line(5, 5, 5.005f, 5); }, {2}},
        {"an arc of a tiny chord", [] { line(0, 0, 10, 0), arc(2, 5, 5, 5.004f, 5, 5, 0); }, {2}},
        {"a closed arc stays", [] { line(0, 0, 10, 0), arc(2, 5, 5, 5.0005f, 5, 5, 0); }, {}},
        {"an arc of radius below the coarse tolerance", [] { line(0, 0, 10, 0), arc(2, 5, 5.005f, 5, 5.005f, 5, 5); }, {2}},
        {"a line starting far away", [] { line(2e8f, 0, 10, 0), line(0, 0, 0, 10); }, {1}},
        {"a line only ending far away", [] { line(0, 0, 2e8f, 0), line(0, 0, 0, 10); }, {}},
        {"an arc centred far away", [] { line(0, 0, 10, 0), arc(2, 0, 5, 0, 5, 0, -2e8f); }, {2}},
    };
    for (const markcase& c : cases) {
        resetprogramstate();
        smalldrawing(50);
        c.draw();
        // The quiet flag is cleared by the tidy-up, so it has to be set again in each round;
        // without it the run could stop at a question that has no answer queued.
        pth.quietflag = 1;
        tidydrawing();
        EXPECT_EQ(marked(), c.expected) << c.name;
        // The counter has to agree with the marks, so that an entity met in two comparisons is not
        // counted twice.
        EXPECT_EQ(pth.erasecount, static_cast<int32_t>(c.expected.size())) << c.name;
    }
}

TEST_F(Tidy, OfTwoEqualEntitiesOneGoes) {
    for (int16_t kind : {1, 2}) {
        resetprogramstate();
        smalldrawing(50);
        for (int k = 0; k < 2; ++k) kind == 1 ? line(0, 0, 10, 5) : arcdeg(0, 0, 5, 10, 100);
        pth.quietflag = 1;
        tidydrawing();
        // Which of the two goes is left open on purpose; what matters is that they do not mark
        // each other and both disappear.
        EXPECT_EQ(marked().size(), 1u) << kind;
    }
}

TEST_F(Tidy, QuietRunShowsOnlyBlankTextsAndRemovesBlocks) {
    // Rows 2 and 3 are a contained line and one .001 long. The next two are a text of spaces and
    // an empty one, and the text A is row 6, which has to stay: hence the expected marks 2, 3, 4,
    // 5.
    line(0, 0, 10, 0), line(0, 0, 5, 0), line(3, 3, 3.001f, 3);
    text("   "), text(""), text("A");
    row(1).block = 1;
    core.DWG1.blocks[1] = {1, "B", 1, 0, 0, {}};
    core.DWG1.blockcount = 1;
    core.DWG1.pathcount = 1;
    headlessui().clearlog();
    pth.quietflag = 1;
    tidydrawing();
    EXPECT_EQ(core.DWG1.blockcount, 0);
    EXPECT_EQ(row(1).block, 0);
    EXPECT_EQ(marked(), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_TRUE(logged("Blank text"));
    // These are messages and the progress figure of a loud run. None may appear in a quiet one,
    // although blocks are removed and a zero-length line is found.
    for (const char* t : {"Remove blocks", "Zero length", "marking layers", "%"}) EXPECT_FALSE(logged(t)) << t;
    // The quiet flag holds for one run and is 0 again afterwards.
    EXPECT_EQ(pth.quietflag, 0);
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_TRUE(headlessui().scriptempty());
}

TEST_F(Tidy, BlocksAreRemovedOnlyWithConsent) {
    struct blockcase {
        const char* name;
        int16_t control;
        std::vector<Answer> answers;
        bool removed;
    };
    const std::vector<blockcase> cases = {
        {"Yes", 0, {Answer::yes()}, true},
        {"No", 0, {Answer::no()}, false},
        {"Cancel", 0, {Answer::cancel()}, false},
        {"control type 24 asks nothing", 24, {}, true},
    };
    for (const blockcase& c : cases) {
        resetprogramstate();
        smalldrawing(50);
        // The duplicate and the blank text give both marking steps something to find, so an empty
        // list after a refusal proves that neither ran.
        line(0, 0, 10, 0), line(0, 0, 10, 0), text(" ");
        row(1).block = 1;
        core.DWG1.blockcount = 1;
        settings.currentcontrol = c.control;
        headlessui().clearlog();
        // The script holds just the answers the row expects to be used. The check that it is empty
        // at the end shows that the question was in fact asked, and control type 24 has none to
        // use up.
        for (const Answer& a : c.answers) headlessui().queue(a);
        tidydrawing();
        EXPECT_EQ(core.DWG1.blockcount == 0, c.removed) << c.name;
        EXPECT_EQ(logged("Remove blocks"), c.control != 24) << c.name;
        // A refusal ends the tidy-up before anything is marked.
        EXPECT_EQ(marked().empty(), !c.removed) << c.name;
        EXPECT_TRUE(headlessui().scriptempty()) << c.name;
    }
}

TEST_F(Tidy, LoudRunCountsZeroLengthsAndMarkingPaths) {
    cuttingprocess(1);
    nc.processcount = 2;
    // Class 1 makes process 2 a marking process. Paths 1 and 3 use it and path 2 uses the cutting
    // process, which gives the 2 in the message.
    nc.processclass[2] = 1;
    // Rows 2 to 4 are two lines of .001 and .002 and an arc of radius .005. They raise the
    // zero-length counter in the log one at a time up to 3.
    line(0, 0, 10, 0), line(5, 5, 5.001f, 5), line(6, 6, 6, 6.002f), arc(2, 7, 7.005f, 7, 7.005f, 7, 7);
    core.DWG1.pathcount = 3;
    core.DWG1.paths[1].process = 2;
    core.DWG1.paths[2].process = 1;
    core.DWG1.paths[3].process = 2;
    headlessui().clearlog();
    tidydrawing();
    EXPECT_TRUE(logged(" 2 marking layers found"));
    for (const char* t : {"Zero length 1", "Zero length 2", "Zero length 3"}) EXPECT_TRUE(logged(t)) << t;
    EXPECT_TRUE(logged(" 100%"));
    EXPECT_EQ(core.DWG1.pathcount, 3);  // paths are kept on the screen
    EXPECT_EQ(marked(), (std::vector<int>{2, 3, 4}));
}

TEST_F(Tidy, OneEntitySkipsToTheEnd) {
    // With a single entity there is nothing to compare, so the run leaves early: neither the
    // short-length test nor the block question is reached, and no answer is queued. Tests that
    // want one entity examined therefore draw a second one out of the way.
    line(0, 0, 0.001f, 0);  // would be zero length in a larger drawing
    row(1).block = 1;
    core.DWG1.blockcount = 1;
    headlessui().clearlog();
    tidydrawing();
    EXPECT_TRUE(marked().empty());
    EXPECT_EQ(core.DWG1.blockcount, 1);
    EXPECT_FALSE(logged("Remove blocks"));
}

TEST_F(Tidy, LeavesTheWiderToleranceForLaterUsers) {
    line(0, 0, 10, 0);
    // The value is taken before the run, because comparing the two tolerances afterwards would not
    // show whether both had changed together.
    const float before = core.coarsetolerance;
    tidydrawing();
    EXPECT_FLOAT_EQ(core.widetolerance, core.coarsetolerance);
    EXPECT_FLOAT_EQ(core.coarsetolerance, before);
    EXPECT_FLOAT_EQ(core.widetolerance, 1000 * core.tolerance);
}

TEST_F(Tidy, StopRequestLeavesTheScanButNotTheRun) {
    line(0, 0, 10, 0), line(0, 0, 10, 0), text("");
    // Code 3 waits in the keyboard register when the scan starts, and Yes confirms the stop. The
    // duplicate in row 2 therefore stays unmarked, while the text step that follows still marks
    // row 3. The run counts as finished, so no cancel flag is set.
    gfx.keycode = 3;  // Ctrl+C in the drawing window
    headlessui().queue(Answer::yes());
    headlessui().clearlog();
    tidydrawing();
    EXPECT_TRUE(logged("Exit"));
    EXPECT_EQ(marked(), (std::vector<int>{3}));  // the blank text still goes
    EXPECT_EQ(core.cancelflag, 0);

    resetprogramstate();
    smalldrawing(50);
    line(0, 0, 10, 0), line(0, 0, 10, 0);
    gfx.keycode = 3;
    // Eight answers are a supply and not a count: the scan may ask more than once, and this half
    // does not check that the script has been used up.
    for (int k = 0; k < 8; ++k) headlessui().queue(Answer::no());
    tidydrawing();
    EXPECT_EQ(marked().size(), 1u);  // No goes on scanning
}

TEST_F(Tidy, EntityLengthAndArcAngles) {
    line(0, 0, 3, 4);
    arcdeg(0, 0, 2, 0, 90);
    arcdeg(0, 0, 2, 0, 90, -2);
    circle(0, 0, 1, -2);
    text("AB");
    // The worked lengths are 5 for the 3-4-5 line, radius 2 times a quarter turn for pi, the same
    // ends clockwise for three quarters or 3 pi, and a full turn of radius 1 for 2 pi. A text has
    // length 0.
    const float expected[] = {5, static_cast<float>(kPi), static_cast<float>(3 * kPi), static_cast<float>(2 * kPi), 0};
    for (int n = 1; n <= 5; ++n) {
        // entitylength() takes its row from this register and returns through two others, the
        // length and the entity kind. The kind keeps its sign, so a clockwise arc reports -2.
        core.indexreg = static_cast<int16_t>(n);
        entitylength();
        EXPECT_NEAR(core.vectorlength, expected[n - 1], 1e-4) << n;
        EXPECT_EQ(core.ic, row(n).kind) << n;
    }
}

// ---------------------------------------------------------------- CAD Fix

class TidyFix : public Tidy {
protected:
    void SetUp() override {
        Tidy::SetUp();
        exch.cadfixopt = 1;
        pth.quietflag = 1;
    }
};

TEST_F(TidyFix, TinyArcsBecomeLines) {
    struct arccase {
        const char* name;
        float radius, sweepdeg;
        bool line;
    };
    // Bulge r (1 - cos(sweep / 2)).
    const std::vector<arccase> cases = {
        {"5 degrees, bulge .05", 52.5f, 5, true},
        {"5 degrees, bulge .15", 157.6f, 5, false},
        {"15 degrees stays whatever its bulge", 10, 15, false},
        {"a chord of .3 over .05 radian", 6, 0.05f * 180 / static_cast<float>(kPi), true},
    };
    for (const arccase& c : cases) {
        resetprogramstate();
        smalldrawing(50);
        exch.cadfixopt = 1;
        pth.quietflag = 1;
        // This line lies far off and serves as the second entity, without which the run would end
        // early.
        line(-100, -100, -50, -100);
        const int16_t a = arcdeg(0, 0, c.radius, 30, 30 + c.sweepdeg);
        const entityrecord before = row(a);
        tidydrawing();
        EXPECT_EQ(row(a).kind, c.line ? 1 : 2) << c.name;
        // The change of kind must leave the end points exactly where they were, or neighbours
        // joined there would come apart.
        EXPECT_EQ(row(a).x1, before.x1) << c.name;
        EXPECT_EQ(row(a).y2, before.y2) << c.name;
    }
    resetprogramstate();
    smalldrawing(50);
    exch.cadfixopt = 1;
    line(-100, -100, -50, -100);
    arcdeg(0, 0, 52.5f, 30, 35);
    arcdeg(0, 0, 6, 30, 32.8f);  // also a chord of .3: counted twice
    // The quiet flag is not set after this reset, so the report appears and waits for an answer.
    // The 5-degree arc adds one to the count and the short-chord arc two, which makes 3.
    headlessui().queue(Answer::ok());
    headlessui().clearlog();
    tidydrawing();
    EXPECT_TRUE(logged(" 3 Tiny arcs converted to lines"));
}

TEST_F(TidyFix, GapsCloseOntoTheShorterOrTheArc) {
    // Two lines .05 apart: the longer one's end moves onto the shorter one's.
    line(0, 0, 20, 0);
    line(20.05f, 0, 20.05f, 5);
    tidydrawing();
    EXPECT_FLOAT_EQ(row(1).x2, 20.05f);
    EXPECT_FLOAT_EQ(row(2).x1, 20.05f);

    // A line ending .05 short of an arc: the line moves, the arc stays.
    resetprogramstate();
    smalldrawing(50);
    exch.cadfixopt = 1;
    pth.quietflag = 1;
    const int16_t a = arcdeg(50, 0, 10, 0, 90);
    const int16_t l = line(60, -10, 60, -0.05f);
    const entityrecord arcbefore = row(a);
    tidydrawing();
    // The whole record is compared, so a change to any field of the arc would show, its centre and
    // direction included.
    EXPECT_EQ(row(a), arcbefore);
    EXPECT_FLOAT_EQ(row(l).x2, row(a).x1);
    EXPECT_FLOAT_EQ(row(l).y2, row(a).y1);
}

TEST_F(TidyFix, GapLimitFollowsTheShortestEntity) {
    struct limitcase {
        float shortest, gap;
        bool closed;
    };
    const std::vector<limitcase> cases = {
        {0.4f, 0.1f, true},    // the limit stays .2
        {0.3f, 0.1f, false},   // the limit falls to .075
        {0.3f, 0.07f, true},
    };
    for (const limitcase& c : cases) {
        resetprogramstate();
        smalldrawing(50);
        exch.cadfixopt = 1;
        pth.quietflag = 1;
        // The entity that sets the limit is row 1 and stands apart at (50, 50), where it cannot
        // take part in the joint. The gap under test is between rows 2 and 3. With a shortest
        // length of .3 the limit is a quarter of it, .075: a gap of .1 stays open and one of .07
        // closes.
        line(50, 50, 50 + c.shortest, 50);
        line(0, 0, 20, 0);
        line(20 + c.gap, 0, 20 + c.gap, 5);
        tidydrawing();
        EXPECT_EQ(row(2).x2 == row(3).x1, c.closed) << c.shortest << " " << c.gap;
        // The lowered limit applies within the run; the stored tolerance must read .2 again, or a
        // later drawing would inherit the smaller one.
        EXPECT_FLOAT_EQ(pth.fixgaptolerance, 0.2f);
    }
}

TEST_F(TidyFix, ArcsJoinAlongTheirCircleOrAreRefitted) {
    // Two arcs of one circle with a .05 gap: the first met is stretched along the circle.
    const int16_t a = arcdeg(30, 0, 10, 0, 90);
    // On radius 10 an angle of .005 radian is an arc length of .05, which gives the gap. Since
    // both arcs lie on one circle, moving an end along it needs no new centre, and both centres
    // have to stay at 30.
    const int16_t b = arcdeg(30, 0, 10, 90 + 0.005 * 180 / kPi, 180);
    const entityrecord keptb = row(b);
    tidydrawing();
    EXPECT_EQ(row(b).x1, row(a).x2);
    EXPECT_EQ(row(b).y1, row(a).y2);
    EXPECT_EQ(row(b).x2, keptb.x2);
    EXPECT_FLOAT_EQ(row(a).xc, 30);
    EXPECT_FLOAT_EQ(row(b).xc, 30);

    // Arcs of different circles with a gap above the coarse tolerance: the second is refitted
    // through its far end, its old midpoint and the first one's end.
    resetprogramstate();
    smalldrawing(50);
    exch.cadfixopt = 1;
    pth.quietflag = 1;
    const int16_t c = arcdeg(30, 0, 10, 0, 90);
    // The second arc has its centre at (20, 0) and starts at (30.05, 10.05), while the first ends
    // at (30, 10). The gap is about .07, and the radius near 14.2 differs from 10, so no shift
    // along a common circle can join them.
    const float r0 = std::hypot(10.05f, 10.05f);
    const int16_t d = arc(2, 30.05f, 10.05f, 20 - r0, 0, 20, 0);  // from 45 to 180 degrees about (20, 0)
    const entityrecord old = row(d);
    tidydrawing();
    const entityrecord& n = row(d);
    EXPECT_FLOAT_EQ(n.x1, old.x2);  // it now runs from its far end
    EXPECT_FLOAT_EQ(n.y1, old.y2);
    EXPECT_FLOAT_EQ(n.x2, row(c).x2);
    EXPECT_FLOAT_EQ(n.y2, row(c).y2);
    // Both ends have to be equally far from the new centre; otherwise the refitted record would
    // not describe an arc.
    const float r = std::hypot(n.x1 - n.xc, n.y1 - n.yc);
    EXPECT_NEAR(std::hypot(n.x2 - n.xc, n.y2 - n.yc), r, 1e-3);
    EXPECT_EQ(n.kind, -2);  // from its far end over the top to the joint runs clockwise
}

// ---------------------------------------------------------------- arcs above the machine maximum

class TidyLargeArcs : public Tidy {
protected:
    void SetUp() override {
        Tidy::SetUp();
        settings.maxarcradius = 5000;
        settings.pencolours[9] = 9;
    }
    // The lines from..to form one chain from (x0, y0) to (x1, y1) within `divergence` of the circle.
    static void expectchain(int from, int to, float x0, float y0, float x1, float y1, float cx, float cy, float r, float divergence) {
        EXPECT_FLOAT_EQ(row(from).x1, x0);
        EXPECT_FLOAT_EQ(row(from).y1, y0);
        EXPECT_FLOAT_EQ(row(to).x2, x1);
        EXPECT_FLOAT_EQ(row(to).y2, y1);
        for (int k = from; k <= to; ++k) {
            const entityrecord& s = row(k);
            ASSERT_EQ(s.kind, 1) << k;
            // Neighbouring lines must share their joint exactly, since even a rounding difference
            // would leave a gap in the contour. The outer ends may differ by float rounding.
            if (k > from) {
                EXPECT_EQ(s.x1, row(k - 1).x2) << k;
                EXPECT_EQ(s.y1, row(k - 1).y2) << k;
            }
            EXPECT_NEAR(std::hypot(s.x1 - cx, s.y1 - cy), r, 0.01) << k;
            // A chord lies deepest inside the circle at its midpoint, so the radius less the
            // midpoint's distance from the centre is the largest error of that line.
            const float mx = (s.x1 + s.x2) / 2, my = (s.y1 + s.y2) / 2;
            EXPECT_LT(r - std::hypot(mx - cx, my - cy), divergence) << k;
        }
    }
};

TEST_F(TidyLargeArcs, ReplacedByAnEvenNumberOfLines) {
    const int16_t marker = line(0, -100, 0, -100.005f);  // marked by the scan, erased with the arc
    const int16_t a = arcdeg(0, 0, 6000, 0, 90);
    const entityrecord old = row(a);
    // The rows at this point are the marker 1, the arc 2, the line before it 3 and the line after
    // it 4. Once the marker and the arc are erased, the two lines move up to rows 1 and 2 and the
    // new ones fill 3 to 152, so the links checked below also show that the renumbering reached
    // them.
    const int16_t before = line(old.x1, -10, old.x1, old.y1), after = line(old.x2, old.y2, -10, 6000);
    chain({before, a, after}, 1, false);
    core.DWG1.pathcount = 1;
    (void)marker;
    // The answers follow the order of the prompts: the question, the maximum radius in metres, the
    // divergence and the closing report. The quiet flag does not suppress them. On radius 5000 a
    // chord of about 63.2 departs by .1 from the circle; the arc is about 9425 long and needs just
    // over 149 such chords, so the next even number is 150. The report says 149, being 150 lines
    // less one arc.
    headlessui().queue({Answer::yes(), Answer::withnumber(5), Answer::withnumber(0.1), Answer::ok()});
    headlessui().clearlog();
    pth.quietflag = 1;
    tidydrawing();
    EXPECT_TRUE(logged("Radius  6 Metres found > machine maximum 5  Replace with multiple line segments")) << "question";
    EXPECT_TRUE(logged(" 149 Entities added"));
    // The arc and the zero-length line are gone: two lines, then the 150 new ones.
    ASSERT_EQ(core.DWG1.NLS, 2 + 150);
    expectchain(3, 152, old.x1, old.y1, old.x2, old.y2, 0, 0, 6000, 0.1f);
    // The new lines take the arc's place in its path.
    EXPECT_EQ(row(1).next, 3);
    EXPECT_EQ(row(3).prev, 1);
    EXPECT_EQ(row(152).next, 2);
    EXPECT_EQ(row(2).prev, 152);
    for (int k = 3; k <= 152; ++k) EXPECT_EQ(row(k).path, 1) << k;
    EXPECT_FLOAT_EQ(pth.arcdivergence, 0.1f);
    EXPECT_TRUE(headlessui().scriptempty());
}

TEST_F(TidyLargeArcs, FullCirclesCloseInEitherDirection) {
    for (int16_t kind : {2, -2}) {
        resetprogramstate();
        smalldrawing(1000);
        settings.maxarcradius = 5000;
        line(0, 0, 1, 0);
        circle(0, 0, 6000, kind);
        headlessui().queue({Answer::yes(), Answer::withnumber(5), Answer::withnumber(0.1), Answer::ok()});
        pth.quietflag = 1;
        tidydrawing();
        // The short line is row 1 and the circle was row 2. Erasing the circle lets the new lines
        // begin at row 2, and nothing follows them.
        const int first = 2, last = core.DWG1.NLS;
        EXPECT_EQ((last - first + 1) % 2, 0) << kind;
        // The circumference is about 37700, which at some 63 for a chord gives nearly 600 lines.
        // The bound of 500 catches a circle treated as an arc of no length, whose start and end
        // are the same point.
        EXPECT_GT(last - first + 1, 500) << kind;
        expectchain(first, last, 6000, 0, 6000, 0, 0, 0, 6000, 0.1f);
        // The way round follows the circle's direction.
        EXPECT_EQ(row(first).y2 > 0, kind > 0) << kind;
    }
}

TEST_F(TidyLargeArcs, ReportCountsLinesAddedLessArcsFound) {
    for (int k = 0; k < 3; ++k) arcdeg(0, 0, 6000 + 1000.0f * k, 0, 90);
    // Chords of 150 segments on each: the divergence fits radius 5000 over the longest arc.
    headlessui().queue({Answer::yes(), Answer::withnumber(5), Answer::withnumber(0.1), Answer::ok()});
    headlessui().clearlog();
    tidydrawing();
    // The drawing holds nothing but the three arcs, with radii of 6000, 7000 and 8000. Once they
    // are erased, the row count is the number of lines added, and the report must show 3 less.
    const int added = core.DWG1.NLS;
    EXPECT_TRUE(logged(" " + std::to_string(added - 3) + " Entities added"));
    EXPECT_EQ(added % 2, 0);
}

TEST_F(TidyLargeArcs, DeclineAndCancel) {
    struct declinecase {
        const char* name;
        std::vector<Answer> answers;
        bool erased;    // the entities marked earlier are erased
        bool blanks;    // the blank-text step ran
    };
    const std::vector<declinecase> cases = {
        {"No to the question", {Answer::no()}, false, false},
        {"Cancel of the maximum radius", {Answer::yes(), Answer::cancel()}, false, false},
        {"A maximum radius of 0", {Answer::yes(), Answer::withnumber(0)}, false, false},
        {"Cancel of the divergence", {Answer::yes(), Answer::withnumber(5), Answer::cancel()}, true, true},
    };
    for (const declinecase& c : cases) {
        resetprogramstate();
        smalldrawing(50);
        settings.maxarcradius = 5000;
        // Four rows are drawn: a line, its duplicate, the large arc and a blank text. Giving up
        // before the radius is settled leaves all four with just the duplicate marked. Giving up
        // at the divergence comes after that erasure, so three remain and the text, now row 3,
        // gets its mark.
        line(0, 0, 10, 0), line(0, 0, 10, 0);
        arcdeg(0, 0, 6000, 0, 90);
        text(" ");
        for (const Answer& a : c.answers) headlessui().queue(a);
        pth.quietflag = 1;
        tidydrawing();
        EXPECT_TRUE(headlessui().scriptempty()) << c.name;
        // The table rows lie one after another in memory, so a pointer to row 1 can serve as an
        // iterator. The arc must survive all four ways of declining.
        const int arcs = static_cast<int>(std::count_if(&row(1), &row(1) + core.DWG1.NLS, [](const entityrecord& e) { return e.kind == 2; }));
        EXPECT_EQ(arcs, 1) << c.name;
        if (c.erased) {
            EXPECT_EQ(core.DWG1.NLS, 3) << c.name;  // the duplicate went; the text is marked afterwards
            EXPECT_EQ(marked(), (std::vector<int>{3})) << c.name;
        } else {
            EXPECT_EQ(core.DWG1.NLS, 4) << c.name;
            EXPECT_EQ(marked().size(), 1u) << c.name;  // the duplicate, left for the caller
            EXPECT_EQ(row(4).erasemark, 0) << c.name;
        }
        EXPECT_EQ(uis.plainnumber, 0) << c.name;
        EXPECT_EQ(core.cancelflag, 0) << c.name;
    }
}

TEST_F(TidyLargeArcs, NoArcIsLostForWantOfLines) {
    // A table too small for the 150 lines: the arc stays whole.
    smalldrawing(100);
    arcdeg(0, 0, 6000, 0, 90);
    line(0, 0, 10, 0);
    headlessui().queue({Answer::yes(), Answer::withnumber(5), Answer::withnumber(0.1), Answer::ok()});
    tidydrawing();
    ASSERT_EQ(core.DWG1.NLS, 2);
    EXPECT_EQ(row(1).kind, 2);

    // A divergence as large as the circle: still a closed chain, not a line of no length.
    resetprogramstate();
    smalldrawing(100);
    settings.maxarcradius = 5000;
    circle(0, 0, 6000);
    line(0, 0, 10, 0);
    // So large a divergence would allow a single chord, which on a circle begins and ends at one
    // point. The minimum of four gives a square whose side midpoints lie about 4243 from the
    // centre, within the 6000 allowed to the check below.
    headlessui().queue({Answer::yes(), Answer::withnumber(5), Answer::withnumber(50000), Answer::ok()});
    tidydrawing();
    ASSERT_EQ(core.DWG1.NLS, 1 + 4);
    expectchain(2, 5, 6000, 0, 6000, 0, 0, 0, 6000, 6000);
}

TEST_F(TidyLargeArcs, NestingProgramAsksOnlyTheQuestion) {
    core.nestmode = 1;
    // With no stored divergence the default has to come in by itself. One answer is queued, so a
    // prompt for a radius or a divergence would find the script empty.
    pth.arcdivergence = 0;
    arcdeg(0, 0, 6000, 0, 90);
    line(0, 0, 10, 0);
    headlessui().queue(Answer::yes());
    headlessui().clearlog();
    tidydrawing();
    EXPECT_TRUE(headlessui().scriptempty());
    // Divergence .1 (the point-match tolerance) over radius 5000: 150 lines.
    EXPECT_EQ(core.DWG1.NLS, 1 + 150);
    EXPECT_TRUE(logged(" 149 Entities added"));
    EXPECT_EQ(uis.plainnumber, 0);  // no entry followed, so none is left raw for the next one
}

TEST_F(TidyLargeArcs, FeetInInchMode) {
    settings.inchinput = 1;
    settings.unitfactor = 25.4f;
    // A foot is 304.8 mm, so 6096 is 20 feet and the machine maximum of 5000 is 16.404. The run is
    // cancelled at the divergence, because only the wording of the question matters here.
    arcdeg(0, 0, 6096, 0, 90);  // 20 feet
    line(0, 0, 10, 0);
    headlessui().queue({Answer::yes(), Answer::withnumber(10), Answer::cancel()});
    headlessui().clearlog();
    tidydrawing();
    EXPECT_TRUE(logged("Radius  20 Feet found > machine maximum 16.404")) << "question";
}

}  // namespace
}  // namespace cnc

namespace cnc {
namespace {

// A drawing as other CAD systems export it: the outline written twice, circles repeated as
// arcs, a piece of an edge drawn again, a point-like line, a blank text; CR LF line ends and
// padded group codes.
TEST_F(Tidy, ImportedDrawingLosesItsRepeats) {
    smalldrawing(200);
    const char* folder = std::getenv("CNC_TESTDATA");
    ASSERT_NE(folder, nullptr);
    core.filenamereg = std::string(folder) + "/DUPLICATES.DXF";
    readdxf();
    ASSERT_EQ(core.statusflag, 0);
    const int16_t read = core.DWG1.NLS;
    // The file has to bring in enough entities before the tidy-up; otherwise the small counts
    // below could come from an incomplete import and not from the repeats being removed.
    ASSERT_GE(read, 20);
    pth.quietflag = 1;
    tidydrawing();
    // Marking and erasing are separate steps. The flag goes before erasemarked() to keep it from
    // reporting, and afterwards the table holds just the entities that remain, 11 by the counts
    // below.
    core.quieterase = 1;
    erasemarked();
    int lines = 0, circles = 0, arcs = 0, texts = 0;
    for (int i = 1; i <= core.DWG1.NLS; ++i) {
        const entityrecord& e = row(i);
        if (e.kind == 1) ++lines;
        if (e.kind == 3) {
            ++texts;
            EXPECT_EQ(e.text, "PLATE 12");
        }
        // Arcs may run either way, so the sign of the kind is dropped. Equal start and end points
        // mean a full circle; anything else is counted as an arc.
        if (std::abs(e.kind) == 2) (e.x1 == e.x2 && e.y1 == e.y2) ? ++circles : ++arcs;
    }
    EXPECT_EQ(lines, 4 + 2);   // the outline and the slot's sides
    EXPECT_EQ(circles, 1);
    EXPECT_EQ(arcs, 1 + 2);    // the quarter arc and the slot's ends
    EXPECT_EQ(texts, 1);
    // The outline still closes.
    std::vector<std::pair<float, float>> corners;
    // The outline's lines are picked out by starting at x 0 or 200, which the slot's sides do not.
    // Four such starts remain when one line is left for each side of the outline.
    for (int i = 1; i <= core.DWG1.NLS; ++i)
        if (row(i).kind == 1 && (row(i).x1 == 0 || row(i).x1 == 200)) corners.emplace_back(row(i).x1, row(i).y1);
    EXPECT_EQ(corners.size(), 4u);
}

}  // namespace
}  // namespace cnc
