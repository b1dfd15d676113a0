/*
 * Checks what a default-constructed hook table does when core code calls it, with the fixture
 * swapping the shared table around each test and the answers read from core, the headless window
 * and the table's registers.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "core/angles.h"
#include "core/corestate.h"
#include "core/hooks.h"
#include "platform/headless/headless.h"

namespace cnc {
namespace {

// Each test runs on an unconnected table and gives the connected one back.
class UnconnectedHooks : public ::testing::Test {
protected:
    void SetUp() override { hooks() = corehooks{}; }
    void TearDown() override { hooks() = kept; }
    // Copied while the fixture is constructed, before SetUp() clears the table; copied any later,
    // it would hold the empty one.
    corehooks kept = hooks();
};

TEST_F(UnconnectedHooks, QuestionsAnswerCancelAndMessagesLeaveTheFlagAlone) {
    const struct {
        int16_t kind;
        int16_t cancel;
    } cases[] = {{2, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 1}, {9, 1}, {10, 1}, {11, 1}, {12, 1}, {19, 1}};
    for (const auto& c : cases) {
        // Without this, kind 9 would pass on the 1 left by kind 8.
        core.cancelflag = 0;
        hooks().qn(c.kind);
        EXPECT_EQ(core.cancelflag, c.cancel) << "kind " << c.kind;
    }
}

TEST_F(UnconnectedHooks, AGeometryMessageReachesNoWindow) {
    // 1 + 1 is less than 5, so no triangle closes.
    core.sidea = 1;
    core.sideb = 1;
    core.lengthreg = 5;
    triangleangles();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(core.qntext.rfind("Impossible calculation", 0), 0u);
    EXPECT_TRUE(headlessui().usermsg.empty());
}

TEST_F(UnconnectedHooks, RegistersAreCellsOfTheirOwn) {
    const int16_t answer = hooks().defaultanswer();
    const int16_t key = hooks().keycode();
    // One more than the value read, so a shared cell would show.
    hooks().choicereg() = static_cast<int16_t>(answer + 1);
    hooks().clickbutton() = static_cast<int16_t>(key + 1);
    EXPECT_EQ(hooks().defaultanswer(), answer);
    EXPECT_EQ(hooks().keycode(), key);
    hooks().strreg2() = "kept";
    hooks().delimiter() = "/";
    EXPECT_EQ(hooks().strreg2(), "kept");
}

}  // namespace
}  // namespace cnc
