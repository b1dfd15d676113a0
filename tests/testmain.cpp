// Every test starts from the program's start state on the headless platform.
#include <gtest/gtest.h>

#include "core/registers.h"
#include "platform/headless/headless.h"
#include "config/programstate.h"
#include "ui/corehooks.h"

namespace {

class ResetListener : public testing::EmptyTestEventListener {
    // Runs before a fixture is built and its SetUp called, so the blocks or cells that a fixture
    // fills in are not wiped by this reset.
    void OnTestStart(const testing::TestInfo&) override {
        cnc::installheadless();
        cnc::headlessui().reset();
        cnc::fakeclock().now = 1000.0;
        cnc::resetprogramstate();
    }
};

}  // namespace

int main(int argc, char** argv) {
    cnc::connectcorehooks();
    testing::InitGoogleTest(&argc, argv);
    // The listener list takes ownership and deletes the object itself.
    testing::UnitTest::GetInstance()->listeners().Append(new ResetListener);
    return RUN_ALL_TESTS();
}
