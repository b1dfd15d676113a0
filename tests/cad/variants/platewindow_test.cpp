// The plot window round the plate as the CAD program shows it: a margin of a two-hundredth of
// the plate's larger side on every side.
#include "tests/cad/constructfixture.h"
#include "core/corestate.h"
#include "nesting/nesting.h"
#include "nesting/neststate.h"

namespace cnc::testing {
namespace {

class PlateWindowTest : public ConstructTest {};

TEST_F(PlateWindowTest, APlateOf3000By1500HasAMarginOf15) {
    core.nestmode = 0;
    nest.irregular = 0;
    nest.curnest.platelength = 3000;
    nest.curnest.platewidth = 1500;
    setplatewindow();
    // Across, the margins stand; up, the plot window is widened about the middle of the plate
    // to the drawing window's shape, from the same margins.
    EXPECT_FLOAT_EQ(core.viewwindow[0], -15);
    EXPECT_FLOAT_EQ(core.viewwindow[2], 3015);
    EXPECT_FLOAT_EQ((core.viewwindow[1] + core.viewwindow[3]) / 2, 750);
    EXPECT_GE(core.viewwindow[3] - core.viewwindow[1], 1530);
}

}  // namespace
}  // namespace cnc::testing
