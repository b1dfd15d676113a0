// Removing the cutting layers of a part that arrives pathed: which paths go by their process
// class, which loose lines are marked as leads left at a contour, the lead switch, and the
// question and progress shown when not quiet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "paths/pathparts.h"
#include "pathfixture.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"

namespace cnc {
namespace {

// Each test runs removecuttinglayers on a hand-built drawing. Marking only sets erasemark, so the
// entities can still be checked by number afterwards.
class CuttingLayers : public PathTest {
protected:
    void SetUp() override {
        PathTest::SetUp();
        // Process 1 cuts, 2 marks, 3 drills.
        nc.processcount = 3;
        // The class decides what goes, not the process number: paths of classes 2 and 1 are
        // removed, those of class 8 stay.
        nc.processclass[1] = 2;
        nc.processclass[2] = 1;
        nc.processclass[3] = 8;
    }
    // Starts from a fresh record, so nothing of an earlier path remains. Entities are not touched;
    // their path numbers come from rectangle or chain.
    static void path(int16_t p, int16_t process) {
        core.DWG1.paths[p] = pathrecord{};
        core.DWG1.paths[p].process = process;
        if (core.DWG1.pathcount < p) core.DWG1.pathcount = p;
    }
    static std::vector<int16_t> marked() {
        std::vector<int16_t> out;
        for (int16_t n = 1; n <= core.DWG1.NLS; ++n)
            if (core.DWG1.entities[n].erasemark) out.push_back(n);
        return out;
    }
};

TEST_F(CuttingLayers, OnlyPathsOfPointAndDrillProcessesStay) {
    rectangle(0, 0, 100, 50, 1);
    path(1, 1);
    rectangle(200, 0, 300, 50, 2);
    path(2, 2);
    const int16_t hole = circle(50, 200, 10);
    chain({hole}, 3, true);
    path(3, 3);
    pth.quietflag = 1;
    removecuttinglayers();
    // Old path 3 is the one left and moves down to number 1, and the path number of its circle
    // must follow.
    ASSERT_EQ(core.DWG1.pathcount, 1);
    EXPECT_EQ(core.DWG1.paths[1].process, 3);
    EXPECT_EQ(row(hole).path, 1);
    // The cut and marked rectangles are loose lines now, held at both ends: none is marked.
    EXPECT_TRUE(marked().empty());
    EXPECT_EQ(row(1).path, 0);
    EXPECT_EQ(core.cancelflag, 0);
}

// A loose line is marked when one end lies on a contour and the other is free. In the hole case
// the line ends at x 60, the centre 50 plus the radius 10, so it touches the circle. Two open
// lines meeting end to end make no contour, so neither is marked.
TEST_F(CuttingLayers, LooseLinesHangingOffAContourAreMarked) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas can capture nothing and must reach the drawing
        // through static helpers.
        void (*build)();
        std::vector<int16_t> want;
    } cases[] = {
        // Entities 1 to 4 the contour, 5 the lead into its corner.
        {"a lead into a corner", [] { looserectangle(0, 0, 100, 50), line(-10, -10, 0, 0); }, {5}},
        {"a lead to a hole", [] { circle(50, 50, 10), line(80, 50, 60, 50); }, {2}},
        {"a line on a line", [] { line(0, 0, 10, 0), line(10, 0, 20, 5); }, {}},
        {"held at both ends", [] { looserectangle(0, 0, 100, 50); }, {}},
        {"touching nothing", [] { line(0, 0, 10, 0); }, {}},
        {"a lead on a named layer", [] {
             looserectangle(0, 0, 100, 50);
             row(line(-10, -10, 0, 0)).layer = "CUT";
         }, {}},
        {"a lead of a path", [] {
             looserectangle(0, 0, 100, 50);
             // Chaining gives the line a path number, so it no longer counts as loose.
             chain({line(-10, -10, 0, 0)}, 1, false);
         }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cleardrawing();
        pth.erasecount = 0;
        c.build();
        pth.quietflag = 1;
        removecuttinglayers();
        EXPECT_EQ(marked(), c.want);
        EXPECT_EQ(pth.erasecount, static_cast<int32_t>(c.want.size()));
    }
}

TEST_F(CuttingLayers, TheLeadSwitchMarksEveryLeadOnceAndIsCleared) {
    looserectangle(0, 0, 100, 50);
    const int16_t lead = line(-10, -10, 0, 0);
    row(lead).role = 1;
    const int16_t out = line(100, 50, 110, 60);
    row(out).role = 8;
    pth.leadremoveflag = 1;
    pth.erasecount = 0;
    pth.quietflag = 1;
    removecuttinglayers();
    EXPECT_EQ(marked(), (std::vector<int16_t>{lead, out}));
    EXPECT_EQ(pth.erasecount, 2);  // the lead found loose is not marked twice
    // The switch serves one call; left on, it would mark the leads in the next removal too.
    EXPECT_EQ(pth.leadremoveflag, 0);
}

TEST_F(CuttingLayers, DecliningKeepsThePathsAndTheLooseLinesButNotTheLeads) {
    rectangle(0, 0, 100, 50, 1);
    path(1, 1);
    const int16_t loose = line(-10, -10, 0, 0);
    // Touches nothing, so only its role together with the switch can get it marked.
    const int16_t lead = line(200, 0, 210, 0);
    row(lead).role = 1;
    pth.leadremoveflag = 1;
    // The quiet flag is not set in this test, so the question is asked and takes this answer.
    headlessui().queue(Answer::no());
    removecuttinglayers();
    EXPECT_TRUE(logged("Remove cutting layers"));
    EXPECT_EQ(core.DWG1.pathcount, 1);
    EXPECT_EQ(row(loose).erasemark, 0);
    EXPECT_EQ(row(lead).erasemark, 1);
    EXPECT_EQ(core.cancelflag, 0);
}

TEST_F(CuttingLayers, ProgressShowsEveryFiftiethEntityAndTheLast) {
    smalldrawing(130);
    for (int k = 0; k < 120; ++k) line(1000.0f * static_cast<float>(k), 0, 1000.0f * static_cast<float>(k) + 10, 0);
    headlessui().clearlog();
    removecuttinglayers();
    std::vector<std::string> shown;
    for (const std::string& l : headlessui().log())
        if (l.find("Entity ") != std::string::npos) shown.push_back(l.substr(l.find("Entity ")));
    EXPECT_EQ(shown, (std::vector<std::string>{"Entity 1", "Entity 51", "Entity 101", "Entity 120"}));
    EXPECT_TRUE(marked().empty());
}

}  // namespace
}  // namespace cnc
