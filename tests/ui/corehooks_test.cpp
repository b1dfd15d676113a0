/*
 * Checks that connectcorehooks() ties the hook accessors to the registers held in uis, gfx, nc and
 * nest, so that a write on one side is seen on the other, and that a message raised by the
 * geometry code gets to the user's message line.
 */
#include <gtest/gtest.h>

#include "core/angles.h"
#include "core/corestate.h"
#include "core/hooks.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "platform/headless/headless.h"
#include "ui/corehooks.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

TEST(CoreHooks, ConnectedRegistersAreTheOwnersOwn) {
    connectcorehooks();
    hooks().strreg2() = "Line angle";
    hooks().choicereg() = 3;
    hooks().keycode() = 27;
    hooks().movekind() = 5;
    hooks().partspacing() = 0.25f;
    EXPECT_EQ(uis.strreg2, "Line angle");
    EXPECT_EQ(uis.choicereg, 3);
    EXPECT_EQ(gfx.keycode, 27);
    EXPECT_EQ(nc.movekind, 5);
    EXPECT_EQ(nest.partspacing, 0.25f);
    nest.nesteditstate = 3;
    EXPECT_EQ(hooks().nesteditstate(), 3);
}

TEST(CoreHooks, AGeometryMessageReachesTheMessageLine) {
    connectcorehooks();
    float i = 0, j = 0;
    int16_t dir = 1;
    // The end point is 10 away but a radius of 1 spans 2 at most, so no arc fits and dir falls to
    // 0.
    radiustocentre(10, 0, i, j, dir, 1);
    EXPECT_EQ(dir, 0);
    EXPECT_EQ(headlessui().usermsg, "In RADIUS DX,DY >2R");
}

TEST(CoreHooks, ConnectingTwiceChangesNothing) {
    connectcorehooks();
    const corehooks first = hooks();
    connectcorehooks();
    EXPECT_EQ(hooks().qn, first.qn);
    EXPECT_EQ(hooks().pathtotals, first.pathtotals);
    EXPECT_EQ(hooks().strreg2, first.strreg2);
}

}  // namespace
}  // namespace cnc
