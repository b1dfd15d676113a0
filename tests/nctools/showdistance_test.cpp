// Show Distance: the list of the distance between two picked points, its components and
// its angle, in millimetres or in inches with their feet-and-inches text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../graphics/screenfixture.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "nctools/nctoolsroutines.h"
#include "platform/headless/headless.h"
#include "ui/listwindow.h"

namespace cnc {
namespace {

// Scripts two picks ahead of the distance command, runs it and reads the outcome from the shared
// list window or the log. The measuring tests check the last four lines counted from the end, so
// lines above them do not matter.
class ShowDistance : public testing::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        core.cadmode = 0;
        view(0, 0, 400, 280);
    }
    std::vector<std::string> measure(float x1, float y1, float x2, float y2) {
        headlessui().queue({clickat(x1, y1), clickat(x2, y2)});
        showdistance();
        return listform().lines;
    }
};

TEST_F(ShowDistance, ListsTheDistanceItsComponentsAndTheAngle) {
    // The picks lie 60 apart in X and 40 in Y: the root of 3600 + 1600 is 72.11 and the arctangent
    // of 40 / 60 is 33.69 degrees. The second pick is left of and below the first, yet both
    // components are expected without a minus sign.
    const std::vector<std::string> l = measure(100, 50, 40, 10);
    ASSERT_GE(l.size(), 4u);
    const std::size_t n = l.size();
    EXPECT_NE(l[n - 4].find(" Total distance 72.1"), std::string::npos) << l[n - 4];
    EXPECT_NE(l[n - 3].find(" X distance 60"), std::string::npos) << l[n - 3];
    EXPECT_NE(l[n - 2].find(" Y distance 40"), std::string::npos) << l[n - 2];
    EXPECT_NE(l[n - 1].find("Angle 33.69 deg"), std::string::npos) << l[n - 1];
    EXPECT_NE(l[n - 3].find("mm"), std::string::npos);
    EXPECT_EQ(settings.showdirections, 0);
}

TEST_F(ShowDistance, OnePointTwiceIsNoDistance) {
    // Emptied first, so the empty list afterwards shows that the command itself added nothing.
    listform().cls();
    measure(100, 50, 100, 50);
    EXPECT_TRUE(headlessui().logged("Points identical"));
    EXPECT_TRUE(listform().lines.empty());
}

TEST_F(ShowDistance, InchesAreListedWithTheirFeetAndInches) {
    settings.inchinput = 1;
    settings.unitfactor = 25.4f;
    // 25.4 mm at a unit factor of 25.4 is one inch.
    const std::vector<std::string> l = measure(0, 0, 25.4f, 0);
    ASSERT_GE(l.size(), 4u);
    EXPECT_NE(l[l.size() - 4].find(" or "), std::string::npos) << l[l.size() - 4];
    EXPECT_NE(l[l.size() - 4].find("in"), std::string::npos);
}

}  // namespace
}  // namespace cnc
