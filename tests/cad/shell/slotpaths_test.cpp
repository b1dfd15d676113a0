// Contour to Slot: the outline of one indicated centre line with and without it, a closed
// contour, every qualifying path at a fixed width, and the nearest-neighbour path order.
#include <cmath>
#include <string>
#include <vector>

#include "tests/cad/constructfixture.h"
#include "cad/cadstate.h"
#include "cad/shell/utilities.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"

namespace cnc::testing {
namespace {

// Each test starts with an empty undo ring and no remembered slot width, draws its centre lines,
// and lets slotpaths() take its answers from a script. Results are checked by geometry, because
// the numbering and direction of the new lines may vary.
class SlotPathsTest : public ConstructTest {
protected:
    void SetUp() override {
        ConstructTest::SetUp();
        cad.undosaved = cad.undopointer = 0;
        cad.undoring.clear();
        cad.slotwidth = 0;
    }
    // The answers must be queued before slotpaths() starts, in the order it asks: mode, width,
    // whether the centre line is deleted, then the clicks until a cancel. Mode 2 with a fixed
    // width needs no click.
    static void run(std::initializer_list<Answer> answers) {
        script(answers);
        slotpaths();
    }
    // Index of the line a-b (either way round), 0 when missing.
    static int findline(vector2 a, vector2 b) {
        auto near = [](float x, float y, vector2 p) { return std::fabs(x - p.x) < 1e-4 && std::fabs(y - p.y) < 1e-4; };
        for (int i = 1; i <= core.DWG1.NLS; ++i) {
            const entityrecord& e = row(i);
            if (e.kind != 1) continue;
            if ((near(e.x1, e.y1, a) && near(e.x2, e.y2, b)) || (near(e.x1, e.y1, b) && near(e.x2, e.y2, a))) return i;
        }
        return 0;
    }
    static void expectlines(const std::vector<std::pair<vector2, vector2>>& lines) {
        // The count catches surplus entities and the search catches missing ones; together they
        // demand exactly the given lines, provided the list has no duplicates.
        EXPECT_EQ(core.DWG1.NLS, static_cast<int>(lines.size()));
        for (const auto& [a, b] : lines)
            EXPECT_NE(findline(a, b), 0) << a.x << "," << a.y << " - " << b.x << "," << b.y;
    }
    // The outline of a horizontal centre line at y from x 0 to 100, whichever way the path runs:
    // one cap across the start, two caps meeting at the end.
    static void addslot(std::vector<std::pair<vector2, vector2>>& lines, float y, float h) {
        const int centre = findline({0, y}, {100, y});
        // A failed assertion leaves only this helper; the calling test goes on with a list that
        // lacks this slot.
        ASSERT_NE(centre, 0);
        // The stored direction decides which end gets the undivided cap. For y 0 and h 5 with the
        // line running from 0 to 100, that cap is (0,5)-(0,-5), and the two halves meet at
        // (100,0).
        const float start = row(centre).x1, end = row(centre).x2;
        lines.push_back({{0, y}, {100, y}});
        lines.push_back({{0, y + h}, {100, y + h}});
        lines.push_back({{0, y - h}, {100, y - h}});
        lines.push_back({{start, y + h}, {start, y - h}});
        lines.push_back({{end, y}, {end, y + h}});
        lines.push_back({{end, y - h}, {end, y}});
    }
    // Answers left over mean that slotpaths() asked fewer questions than the test expects.
    void expectended() { EXPECT_EQ(headlessui().scriptleft(), 0u) << "the script was not used up"; }
};

TEST_F(SlotPathsTest, SingleKeepsTheCentreLineAndSplitsTheEndCapAtItsEnd) {
    line(0, 0, 100, 0, "CUT");
    run({choice(1), num(10), Answer::no(), clickat(50, 0), Answer::cancel(), Answer::cancel()});
    std::vector<std::pair<vector2, vector2>> expected;
    // Width 10 puts the sides 5 away from the centre line: six lines with the centre line and
    // three caps.
    addslot(expected, 0, 5);
    expectlines(expected);
    EXPECT_EQ(core.DWG1.pathcount, 0);
    for (int i = 1; i <= core.DWG1.NLS; ++i) {
        EXPECT_EQ(row(i).path, 0) << i;
        EXPECT_EQ(row(i).layer, "CUT") << i;
    }
    EXPECT_FLOAT_EQ(cad.slotwidth, 10);
    EXPECT_GE(cad.undosaved, 2);
    expectended();
}

TEST_F(SlotPathsTest, SingleWithTheCentreDeletedHasOneLineAtEachEnd) {
    line(0, 0, 100, 0, "CUT");
    run({choice(1), num(10), Answer::yes(), clickat(50, 0), Answer::cancel(), Answer::cancel()});
    // With no centre line to end on, the far cap is not divided, so four lines remain.
    expectlines({{{0, 5}, {100, 5}}, {{0, -5}, {100, -5}}, {{0, 5}, {0, -5}}, {{100, 5}, {100, -5}}});
    expectended();
}

TEST_F(SlotPathsTest, AClosedContourWithTheCentreDeletedGetsNoCaps) {
    line(0, 0, 100, 0);
    line(100, 0, 100, 100);
    line(100, 100, 0, 100);
    line(0, 100, 0, 0);
    run({choice(1), num(10), Answer::yes(), clickat(50, 0), Answer::cancel(), Answer::cancel()});
    // One click on the bottom side takes in the whole square. Each side is offset by 5 inwards and
    // outwards with sharp corners, which gives two closed outlines of four lines.
    expectlines({{{5, 5}, {95, 5}}, {{95, 5}, {95, 95}}, {{95, 95}, {5, 95}}, {{5, 95}, {5, 5}},
                 {{-5, -5}, {105, -5}}, {{105, -5}, {105, 105}}, {{105, 105}, {-5, 105}}, {{-5, 105}, {-5, -5}}});
}

TEST_F(SlotPathsTest, AWidthBelowTheToleranceIsAskedAgain) {
    line(0, 0, 100, 0);
    // Width 0 is refused and the next answer, 4, is used, so the sides lie at 2 and -2.
    run({choice(1), num(0), num(4), Answer::no(), clickat(50, 0), Answer::cancel(), Answer::cancel()});
    EXPECT_NE(findline({0, 2}, {100, 2}), 0);
    EXPECT_NE(findline({0, -2}, {100, -2}), 0);
    expectended();
}

TEST_F(SlotPathsTest, AllContoursAtAFixedWidthSlotsEveryCuttingPathAndLeavesNoPath) {
    nc.dxflayercount = 1;
    nc.dxflayertable[1] = dxflayerrecord{};
    nc.dxflayertable[1].name = "CUT";
    nc.dxflayertable[1].process = 1;
    nc.processclass[1] = 2;
    line(0, 0, 100, 0, "CUT");
    // The lower case layer name still matches the table entry CUT. MARK has no entry, so its line
    // gets no slot: three slots of six lines and this one make 19.
    line(0, 50, 100, 50, "cut");
    line(0, 100, 100, 100, "CUT");
    line(0, 150, 100, 150, "MARK");
    run({choice(2), num(10), Answer::no()});
    std::vector<std::pair<vector2, vector2>> expected{{{0, 150}, {100, 150}}};
    for (float y : {0.0f, 50.0f, 100.0f}) addslot(expected, y, 5);
    expectlines(expected);
    // Each slot dropped its own path only; the one path without a slot went afterwards.
    EXPECT_EQ(core.DWG1.pathcount, 0);
    for (int i = 1; i <= core.DWG1.NLS; ++i) EXPECT_EQ(row(i).path, 0) << i;
    expectended();
}

TEST_F(SlotPathsTest, ThePathOrderStartsNearestTheStartCornerAndLeavesPathsWithoutProcessLast) {
    struct box {
        float x0, y0, x1, y1;
        int16_t process;
    };
    // P2 lies at the origin and comes first. From there P4 is nearest, then P1, and P3 goes last
    // because its process is 0.
    const std::vector<box> boxes{{50, 50, 60, 60, 1}, {0, 0, 10, 10, 1}, {100, 0, 110, 10, 0}, {20, 0, 30, 10, 1}};
    core.DWG1.pathcount = static_cast<int16_t>(boxes.size());
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        pathrecord& p = core.DWG1.paths[static_cast<int>(k) + 1];
        p.pathbox[0] = boxes[k].x0, p.pathbox[1] = boxes[k].y0, p.pathbox[2] = boxes[k].x1, p.pathbox[3] = boxes[k].y1;
        p.process = boxes[k].process;
        p.label = "P" + std::to_string(k + 1);
        const int16_t n = line(boxes[k].x0, boxes[k].y0, boxes[k].x1, boxes[k].y1);
        // Every second entity carries its path number negated, here -2 and -4.
        row(n).path = static_cast<int16_t>(k % 2 == 0 ? k + 1 : -static_cast<int>(k + 1));
    }
    pth.neststart = 1;
    reorderpaths();
    const std::vector<std::string> order{"P2", "P4", "P1", "P3"};
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(core.DWG1.paths[k].label, order[static_cast<std::size_t>(k - 1)]) << k;
    // Every entity follows its path, by the magnitude of its old number.
    EXPECT_EQ(row(1).path, 3);
    // Old number -2 becomes 1: the entity follows P2 to the front and the sign is dropped.
    EXPECT_EQ(row(2).path, 1);
    EXPECT_EQ(row(3).path, 4);
    EXPECT_EQ(row(4).path, 2);
    // The path with a process gets side -1, while the one without keeps 0.
    EXPECT_EQ(core.DWG1.paths[1].kerfside, -1);
    EXPECT_EQ(core.DWG1.paths[4].kerfside, 0);
}

TEST_F(SlotPathsTest, LinkBetweenPutsAnEntityIntoAChain) {
    const int16_t a = line(0, 0, 10, 0), b = line(10, 0, 20, 0), c = line(20, 0, 30, 0);
    row(a).next = b;
    row(b).prev = a;
    // The new entity comes first, then its two neighbours. The chain 1-2 becomes 1-3-2 with all
    // four links set, and the coordinates play no part: line c starts at x 20, beyond both.
    linkbetween(c, a, b);
    EXPECT_EQ(row(a).next, c);
    EXPECT_EQ(row(c).prev, a);
    EXPECT_EQ(row(c).next, b);
    EXPECT_EQ(row(b).prev, c);
}

}  // namespace
}  // namespace cnc::testing
