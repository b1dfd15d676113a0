// Contour to Slot for all contours in Layers to NC mode: each slot becomes one cutting path of
// its layer's process, run from the centre line round the outline and back.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "tests/cad/constructfixture.h"
#include "cad/cadstate.h"
#include "cad/shell/utilities.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"

namespace cnc::testing {
namespace {

class SlotLayersTest : public ConstructTest {
protected:
    void SetUp() override {
        ConstructTest::SetUp();
        cad.undosaved = cad.undopointer = 0;
        cad.undoring.clear();
        cad.slotwidth = 0;
        nc.dxflayercount = 1;
        nc.dxflayertable[1] = dxflayerrecord{};
        nc.dxflayertable[1].name = "SLOT";
        nc.dxflayertable[1].process = 1;
        nc.dxflayertable[1].value = 8;   // the slot width
        nc.dxflayertable[1].value5 = 1;  // the centre line stays as the lead-in
        nc.processclass[1] = 2;
    }
    void TearDown() override {
        nc.dxflayercount = 0;
        nc.dxflayertable[1] = dxflayerrecord{};
        ConstructTest::TearDown();
    }
};

TEST_F(SlotLayersTest, EachSlotIsOnePathFromTheCentreLineRoundTheOutline) {
    line(0, 0, 100, 0, "SLOT");
    line(0, 50, 100, 50, "OTHER");  // a layer without a width: no slot
    script({choice(2), choice(2), Answer::cancel(), Answer::cancel(), Answer::cancel()});
    slotpaths();
    EXPECT_EQ(cad.slotlayersnc, 1);
    EXPECT_EQ(cad.slotsingle, 0);
    // The slot's entities share one path of the layer's process.
    int16_t path = 0;
    std::vector<int> members;
    for (int i = 1; i <= core.DWG1.NLS; ++i) {
        if (row(i).layer != "SLOT") continue;
        members.push_back(i);
        if (path == 0) path = row(i).path;
        EXPECT_EQ(row(i).path, path) << i;
    }
    ASSERT_GT(path, 0);
    ASSERT_EQ(members.size(), 6u) << "centre, two offsets and three caps";
    EXPECT_EQ(core.DWG1.paths[path].process, 1);
    EXPECT_EQ(core.DWG1.paths[path].label, "SLOT");
    // Walked from its first entity the path is one unbroken chain ending on the centre line's
    // end, through both sides of the slot.
    int first = 0;
    for (int i : members)
        if (row(i).prev == 0) first = i;
    ASSERT_NE(first, 0);
    std::vector<int> walked;
    bool up = false, down = false;
    for (int n = first, steps = 0; n != 0 && steps < 20; n = row(n).next, ++steps) {
        if (!walked.empty()) {
            const entityrecord& before = row(walked.back());
            EXPECT_NEAR(before.x2, row(n).x1, 1e-3) << n;
            EXPECT_NEAR(before.y2, row(n).y1, 1e-3) << n;
        }
        up = up || std::fabs(row(n).y1 - 4) < 1e-3;
        down = down || std::fabs(row(n).y1 + 4) < 1e-3;
        walked.push_back(n);
    }
    ASSERT_EQ(walked.size(), 6u);
    EXPECT_TRUE(up && down);
    // It starts on the centre line, shortened by the entry length, and closes where that line
    // ends, whichever way the path order turned it.
    const entityrecord& centre = row(walked.front());
    EXPECT_NEAR(std::fabs(centre.y1) + std::fabs(centre.y2), 0, 1e-3);
    EXPECT_NEAR(std::hypot(centre.x2 - centre.x1, centre.y2 - centre.y1), 100 - pth.entrylength, 1e-3);
    EXPECT_NEAR(row(walked.back()).x2, centre.x2, 1e-3);
    EXPECT_NEAR(row(walked.back()).y2, centre.y2, 1e-3);
    EXPECT_NE(std::abs(row(2).path), path) << "the layer without a width is no part of it";
}

}  // namespace
}  // namespace cnc::testing
