/*
 * Checks what settolerances() and initjobdefaults() leave in the global job state. The tests set
 * globals to known or spoiled values, make the call and read the globals back, so a value that was
 * not reset shows. What a reset keeps depends on other globals, such as nestmode and
 * keepplatevalues, which must be set before the call.
 */
#include <gtest/gtest.h>

#include "config/setup.h"
#include "core/arcfit.h"
#include "core/entityedit.h"
#include "core/intersect.h"
#include "core/pointinput.h"
#include "tests/core/drawingfixture.h"
#include "config/configstate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {
namespace {

class JobDefaults : public DrawingTest {};

// gaptolerance takes the setup distance when that is usable and 0.1 otherwise; endtolerance is six
// times the result and chaintolerance twice. A setup of 0.05 gives 0.3 and 0.1, while 0 and -1
// fall back to 0.1, 0.6 and 0.2.
TEST_F(JobDefaults, TolerancesFollowTheSetupJoinDistance) {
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
        EXPECT_FLOAT_EQ(gaptolerance, c.gap) << c.setup;
        EXPECT_FLOAT_EQ(endtolerance, c.end) << c.setup;
        EXPECT_FLOAT_EQ(chaintolerance, c.chain) << c.setup;
    }
}

// Controls 22 and 23 are neighbours with different answers, 9 and 20, so a change to the choice
// between them shows here.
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

// A zero scale, a window with no height (5 to 5) or one with no width (7 to 7) is each enough to
// replace the whole window. The scale itself is replaced only when it is zero; 2 and 3 stay.
TEST_F(JobDefaults, DegenerateViewBecomesTwoMetresAboutTheOrigin) {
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
        viewscale = c.scale;
        for (int i = 0; i < 4; ++i) viewwindow[i] = c.window[i];
        initjobdefaults();
        EXPECT_FLOAT_EQ(viewwindow[0], -1000) << c.name;
        EXPECT_FLOAT_EQ(viewwindow[1], -1000) << c.name;
        EXPECT_FLOAT_EQ(viewwindow[2], 1000) << c.name;
        EXPECT_FLOAT_EQ(viewwindow[3], 1000) << c.name;
        EXPECT_FLOAT_EQ(viewscale, c.expectscale) << c.name;
        EXPECT_FLOAT_EQ(viewcentre.x, 0) << c.name;
        EXPECT_FLOAT_EQ(lastview[2], 1000) << c.name;
    }

    // A sound view survives a job reset that keeps the plot window (an outline loading).
    viewscale = 4;
    const float window[4] = {10, 20, 30, 50};
    for (int i = 0; i < 4; ++i) viewwindow[i] = window[i];
    // Set right before the call, because initjobdefaults() leaves it at 0 and it covers one reset
    // only.
    keepplatevalues = 1;
    initjobdefaults();
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(viewwindow[i], window[i]);
    EXPECT_FLOAT_EQ(viewscale, 4);
}

TEST_F(JobDefaults, NewJobStartsFromAnEmptyDrawingAtFullCapacity) {
    // Starts from the defaults, so the second call has only the values spoiled below to undo.
    initjobdefaults();
    add(1, 0, 0, 1, 1);
    DWG1.pathcount = 3;
    DWG1.blockcount = 2;
    DWG1.dimcount = 1;
    DWG1.showdimensions = 1;
    DWG1.customer = "ACME";
    DWG1.thickness = 10;
    DWG1.quantity = 4;
    DWG1.kerfapplied = 1;
    DWG1.appliedkerf = 0.8f;
    rotmatrix = {0, -1, 1, 0};
    // Wrong on purpose: the call must set pi again, not keep what it finds.
    pi = 3;
    errorflag = 1;
    cadmode = 0;
    pickedentity = 5;
    pairentity1 = 3;
    pairentity2 = 4;
    pairpick1 = {1, 2};
    pickfilter = 2;
    snapfeature = 1;
    ctrlpointmode = 1;
    pth.curpath = 6;
    pointmode = 3;

    initjobdefaults();
    EXPECT_EQ(DWG1.NLS, 0);
    for (int16_t count : {DWG1.pathcount, DWG1.blockcount, DWG1.dimcount, DWG1.showdimensions, DWG1.quantity,
                          DWG1.kerfapplied})
        EXPECT_EQ(count, 0);
    EXPECT_TRUE(DWG1.customer.empty());
    EXPECT_FLOAT_EQ(DWG1.thickness, 0);
    EXPECT_FLOAT_EQ(DWG1.appliedkerf, 0);
    EXPECT_EQ(DWG1.entities.capacity(), 32000);
    EXPECT_EQ(DWG1.paths.capacity(), 10000);
    EXPECT_EQ(DWG1.blocks.capacity(), 1000);
    EXPECT_EQ(DWG1.dimensions.capacity(), 1000);
    EXPECT_EQ(DWG1.controlpoints.capacity(), 20);
    EXPECT_EQ(layertable.capacity(), 30);
    // Paths count from 1, so 1 and 10000 are the two ends of the table.
    EXPECT_EQ(DWG1.paths[1].pathpen, 2);
    EXPECT_EQ(DWG1.paths[10000].pathpen, 2);
    EXPECT_EQ(DWG1.entities[1], entityrecord{});
    EXPECT_EQ(rotmatrix.m12, 0);
    EXPECT_FLOAT_EQ(pi, 3.1415927f);
    EXPECT_FLOAT_EQ(degree, 6.2831855f / 360);
    EXPECT_EQ(escchar, "\x1b");
    EXPECT_EQ(ffchar, "\f");
    EXPECT_EQ(errorflag, 0);
    EXPECT_EQ(cadmode, 1);
    for (int16_t pick : {pickedentity, pairentity1, pairentity2, pickfilter, snapfeature, ctrlpointmode, pth.curpath})
        EXPECT_EQ(pick, 0);
    EXPECT_FLOAT_EQ(pairpick1.y, 0);
    EXPECT_EQ(pointmode, 1);

    // The 0 set earlier became 1, but a 2 must come through the reset unchanged.
    cadmode = 2;
    initjobdefaults();
    EXPECT_EQ(cadmode, 2);
}

// Either flag alone keeps the plate size and the pen position. Both are filled again for each row,
// since a row that clears them would leave nothing for the next to keep.
TEST_F(JobDefaults, PlateIsKeptWhileAnOutlineLoadsOrInsideTheNestLoop) {
    const struct {
        const char* name;
        int16_t nestmode, keep;
        bool cleared;
    } cases[] = {{"plain job", 0, 0, true}, {"outline loading", 0, 1, false}, {"nest loop", 1, 0, false}};
    for (const auto& c : cases) {
        nestmode = c.nestmode;
        keepplatevalues = c.keep;
        nest.platesizex = 3000;
        penpos = {5, 5};
        initjobdefaults();
        EXPECT_EQ(nest.platesizex == 0, c.cleared) << c.name;
        EXPECT_EQ(penpos.x == 0, c.cleared) << c.name;
        EXPECT_EQ(keepplatevalues, 0) << c.name;
    }
    // The last row set this global to 1; left so, later tests could keep plate values they expect
    // to be cleared.
    nestmode = 0;
}

}  // namespace
}  // namespace cnc
