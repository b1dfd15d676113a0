// The reference corner of each plate goes into the layout with the plate: a corner pointed at
// on one plate is not taken for the others, nor lost on a plate visited after it.
#include "nesting/plates/platestore.h"
#include "../nestlayoutfixture.h"

#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {
namespace {

TEST_F(Layout, EachPlateKeepsItsOwnCornerKnownFlag) {
    threeplates();
    nest.curplate = 2;
    selectplate();
    nest.curnest.originset = 1;
    nest.curnest.originx = 25, nest.curnest.originy = 35;
    storeplate();
    // The plate saved last carries none: a layout-wide flag would be taken from it.
    nest.curplate = 3;
    selectplate();
    ASSERT_EQ(nest.curnest.originset, 0);
    savenestfile();
    ASSERT_EQ(core.statusflag, 0) << logtext();

    cleared();
    nest.nestfilename = root + "JOB7.NST";
    readnestfile();
    ASSERT_EQ(core.statusflag, 0) << logtext();
    ASSERT_EQ(nest.nplates, 3);
    const int16_t want[] = {0, 1, 0};
    for (int16_t p = 1; p <= 3; ++p) {
        nest.curplate = p;
        selectplate();
        EXPECT_EQ(nest.curnest.originset, want[p - 1]) << "plate " << p;
    }
    nest.curplate = 2;
    selectplate();
    EXPECT_FLOAT_EQ(nest.curnest.originx, 25);
    EXPECT_FLOAT_EQ(nest.curnest.originy, 35);
}

}  // namespace
}  // namespace cnc
