/*
 * Checks settolerances and initjobdefaults through the shared global state they work on: settings
 * goes in, and core, cfg, pth and nest are compared afterwards. The tests first put leftovers or
 * special values into those globals, then call the function and look at what was reset and what
 * was kept. Nothing resets the globals between the rows of a table, so each row sets the inputs it
 * depends on before the call.
 */
#include <gtest/gtest.h>

#include "config/setup.h"
#include "core/arcfit.h"
#include "core/entityedit.h"
#include "core/intersect.h"
#include "core/pointinput.h"
#include "tests/core/drawingfixture.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "config/jobdefaults.h"

namespace cnc {
namespace {

class JobDefaults : public DrawingTest {};

TEST_F(JobDefaults, TolerancesFollowTheSetupJoinDistance) {
    // A usable join distance becomes the gap, with six times that for the ends and twice for the
    // chains: 2 gives 2, 12 and 4. Zero, a negative value or one no larger than the base tolerance
    // falls back to a gap of 0.1, hence 0.6 and 0.2.
    const struct {
        float setup, gap, end, chain;
    } cases[] = {
        {0, 0.1f, 0.6f, 0.2f},
        {0.05f, 0.05f, 0.3f, 0.1f},
        {0.00001f, 0.1f, 0.6f, 0.2f},  // equal to the base tolerance: ignored
        {-1, 0.1f, 0.6f, 0.2f},
        {2, 2, 12, 4},
    };
    for (const auto& c : cases) {
        settings.joindistance = c.setup;
        settolerances();
        EXPECT_FLOAT_EQ(core.gaptolerance, c.gap) << c.setup;
        EXPECT_FLOAT_EQ(core.endtolerance, c.end) << c.setup;
        EXPECT_FLOAT_EQ(core.chaintolerance, c.chain) << c.setup;
    }
}

TEST_F(JobDefaults, ToolSlotsByControlType) {
    const struct {
        int16_t control, slots;
    } cases[] = {{41, 20}, {23, 20}, {22, 9}, {0, 9}};
    for (const auto& c : cases) {
        settings.currentcontrol = c.control;
        initjobdefaults();
        EXPECT_EQ(cfg.toolslots, c.slots) << c.control;
    }
}

TEST_F(JobDefaults, DegenerateViewBecomesTwoMetresAboutTheOrigin) {
    // The window holds low x, low y, high x, high y. A zero scale, a zero height (5 to 5) or a
    // zero width (7 to 7) is enough to replace the whole window by -1000 to 1000. The scale
    // becomes 1 only where it was 0; 2 and 3 are kept.
    const struct {
        const char* name;
        float scale, window[4];
        float expectscale;
    } cases[] = {
        {"no scale", 0, {0, 0, 100, 100}, 1},
        {"flat window", 2, {0, 5, 100, 5}, 2},
        {"narrow window", 3, {7, 0, 7, 100}, 3},
    };
    for (const auto& c : cases) {
        core.viewscale = c.scale;
        for (int i = 0; i < 4; ++i) core.viewwindow[i] = c.window[i];
        initjobdefaults();
        EXPECT_FLOAT_EQ(core.viewwindow[0], -1000) << c.name;
        EXPECT_FLOAT_EQ(core.viewwindow[1], -1000) << c.name;
        EXPECT_FLOAT_EQ(core.viewwindow[2], 1000) << c.name;
        EXPECT_FLOAT_EQ(core.viewwindow[3], 1000) << c.name;
        EXPECT_FLOAT_EQ(core.viewscale, c.expectscale) << c.name;
        EXPECT_FLOAT_EQ(core.viewcentre.x, 0) << c.name;
        EXPECT_FLOAT_EQ(core.lastview[2], 1000) << c.name;
    }

    // A sound view survives a job reset that keeps the plot window (an outline loading).
    core.viewscale = 4;
    const float window[4] = {10, 20, 30, 50};
    for (int i = 0; i < 4; ++i) core.viewwindow[i] = window[i];
    // The flag lasts for one call, because initjobdefaults clears it, so it has to be set right
    // before the reset it is meant for.
    core.keepplatevalues = 1;
    initjobdefaults();
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(core.viewwindow[i], window[i]);
    EXPECT_FLOAT_EQ(core.viewscale, 4);
}

TEST_F(JobDefaults, NewJobStartsFromAnEmptyDrawingAtFullCapacity) {
    // This first call gives a known starting state, so whatever the second call clears was put
    // there by the lines in between.
    initjobdefaults();
    add(1, 0, 0, 1, 1);
    core.DWG1.pathcount = 3;
    core.DWG1.blockcount = 2;
    core.DWG1.dimcount = 1;
    core.DWG1.showdimensions = 1;
    core.DWG1.customer = "ACME";
    core.DWG1.thickness = 10;
    core.DWG1.quantity = 4;
    core.DWG1.kerfapplied = 1;
    core.DWG1.appliedkerf = 0.8f;
    core.rotmatrix = {0, -1, 1, 0};
    // A wrong value on purpose: the second call must set the constants again and not rely on what
    // is already there.
    core.pi = 3;
    core.errorflag = 1;
    core.cadmode = 0;
    core.pickedentity = 5;
    core.pairentity1 = 3;
    core.pairentity2 = 4;
    core.pairpick1 = {1, 2};
    core.pickfilter = 2;
    core.snapfeature = 1;
    core.ctrlpointmode = 1;
    pth.curpath = 6;
    core.pointmode = 3;

    initjobdefaults();
    EXPECT_EQ(core.DWG1.NLS, 0);
    for (int16_t count : {core.DWG1.pathcount, core.DWG1.blockcount, core.DWG1.dimcount, core.DWG1.showdimensions, core.DWG1.quantity,
                          core.DWG1.kerfapplied})
        EXPECT_EQ(count, 0);
    EXPECT_TRUE(core.DWG1.customer.empty());
    EXPECT_FLOAT_EQ(core.DWG1.thickness, 0);
    EXPECT_FLOAT_EQ(core.DWG1.appliedkerf, 0);
    EXPECT_EQ(core.DWG1.entities.capacity(), 32000);
    EXPECT_EQ(core.DWG1.paths.capacity(), 10000);
    EXPECT_EQ(core.DWG1.blocks.capacity(), 1000);
    EXPECT_EQ(core.DWG1.dimensions.capacity(), 1000);
    EXPECT_EQ(core.DWG1.controlpoints.capacity(), 20);
    EXPECT_EQ(core.layertable.capacity(), 30);
    EXPECT_EQ(core.DWG1.paths[1].pathpen, 2);
    // Index 10000 equals the capacity, so slots are numbered from 1 and the last one is usable.
    // Checking both ends shows that the default pen reaches the whole array.
    EXPECT_EQ(core.DWG1.paths[10000].pathpen, 2);
    EXPECT_EQ(core.DWG1.entities[1], entityrecord{});
    EXPECT_EQ(core.rotmatrix.m12, 0);
    EXPECT_FLOAT_EQ(core.pi, 3.1415927f);
    EXPECT_FLOAT_EQ(core.degree, 6.2831855f / 360);
    EXPECT_EQ(core.escchar, "\x1b");
    EXPECT_EQ(core.ffchar, "\f");
    EXPECT_EQ(core.errorflag, 0);
    EXPECT_EQ(core.cadmode, 1);
    for (int16_t pick : {core.pickedentity, core.pairentity1, core.pairentity2, core.pickfilter, core.snapfeature, core.ctrlpointmode, pth.curpath})
        EXPECT_EQ(pick, 0);
    EXPECT_FLOAT_EQ(core.pairpick1.y, 0);
    EXPECT_EQ(core.pointmode, 1);

    // A mode of 0 was turned into 1 above, while a mode already at 2 has to come through the reset
    // unchanged.
    core.cadmode = 2;
    initjobdefaults();
    EXPECT_EQ(core.cadmode, 2);
}

TEST_F(JobDefaults, PlateIsKeptWhileAnOutlineLoadsOrInsideTheNestLoop) {
    // Plate and pen position are cleared only when neither nestmode nor keepplatevalues is set;
    // either one alone keeps them. keepplatevalues itself is 0 after the call in all three cases.
    const struct {
        const char* name;
        int16_t nestmode, keep;
        bool cleared;
    } cases[] = {{"plain job", 0, 0, true}, {"outline loading", 0, 1, false}, {"nest loop", 1, 0, false}};
    for (const auto& c : cases) {
        core.nestmode = c.nestmode;
        core.keepplatevalues = c.keep;
        nest.curnest.platelength = 3000;
        core.penpos = {5, 5};
        initjobdefaults();
        EXPECT_EQ(nest.curnest.platelength == 0, c.cleared) << c.name;
        EXPECT_EQ(core.penpos.x == 0, c.cleared) << c.name;
        EXPECT_EQ(core.keepplatevalues, 0) << c.name;
    }
    // The last row leaves nestmode at 1 in the shared state, where it would keep the plate in
    // later resets too.
    core.nestmode = 0;
}

}  // namespace
}  // namespace cnc
