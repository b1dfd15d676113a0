// Totals of an NC run in the working plate record: the cycle time from the cut feed per minute
// and the rapid speed per second, counts held at the 16-bit limit, and the saved copy; the
// block table emptied.
#include <gtest/gtest.h>

#include "core/drawing.h"
#include "nctools/ncparts.h"
#include "nesting/costing/costing.h"
#include "nctools/pathstate.h"
#include "paths/pathsettings.h"
#include "paths/pathsstate.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"

namespace cnc {
namespace {

TEST(StoreNcTotals, CycleTimeCountsRapidsInSecondsAndKeepsItWithoutAFeed) {
    struct row {
        const char* what;
        float feed, rapidspeed, cut, rapid, before;
        float time, speedafter;
    } rows[] = {
        // 2400 mm at 1200 mm/min is 120 s; 552 mm of rapids at 4000 mm/min is 8.28 s, not 8 minutes.
        {"feed and rapids", 1200, 4000.0f / 60, 2400, 552, 0, 128.28f, 4000.0f / 60},
        {"no rapid speed set", 1200, 0, 2400, 552, 0, 128.28f, 4000.0f / 60},
        {"a fast machine", 6000, 500, 3000, 1000, 0, 32, 500},
        {"no programmed feed keeps the time", 0, 100, 2400, 552, 42, 42, 100},
        {"no rapids", 1000, 100, 500, 0, 7, 30, 100},
    };
    for (const row& r : rows) {
        nc.feedrate = r.feed;
        nc.controlsettings.rapidfeed = r.rapidspeed;
        core.cutlength = r.cut;
        gfx.rapidlength = r.rapid;
        nest.curnest.cuttime = r.before;
        storenctotals();
        EXPECT_NEAR(nest.curnest.cuttime, r.time, 1e-3) << r.what;
        EXPECT_NEAR(nc.controlsettings.rapidfeed, r.speedafter, 1e-4) << r.what;
        EXPECT_FLOAT_EQ(nest.curnest.rapid, r.rapid) << r.what;
        EXPECT_FLOAT_EQ(nest.curnest.cutlength, r.cut) << r.what;
    }
}

TEST(StoreNcTotals, CountsStopAtTheLargest16BitValueAndRoundHalvesToEven) {
    struct row {
        float pierces, holes, texts;
        int16_t npierces, ndrills, ntexts;
    } rows[] = {
        {200000, 40000, 32768, 32767, 32767, 32767},
        {32767, 32766.6f, 2.5f, 32767, 32767, 2},
        {3, 0, 3.5f, 3, 0, 4},
    };
    for (const row& r : rows) {
        core.piercecount = r.pierces;
        gfx.holecount = r.holes;
        gfx.textcount = r.texts;
        storenctotals();
        EXPECT_EQ(nest.curnest.npierces, r.npierces) << r.pierces;
        EXPECT_EQ(nest.curnest.ndrills, r.ndrills) << r.holes;
        EXPECT_EQ(nest.curnest.ntexts, r.ntexts) << r.texts;
    }
}

TEST(StoreNcTotals, TheWholeWorkingRecordIsSaved) {
    nest.curnest.platename = "P1";
    nest.curnest.thickness = 12;
    core.marklength = 75;
    core.partarea = -500;
    nc.feedrate = 1000;
    core.cutlength = 1000;
    storenctotals();
    EXPECT_FLOAT_EQ(nest.curnest.marklength, 75);
    EXPECT_FLOAT_EQ(nest.curnest.partsarea, 500);
    EXPECT_TRUE(nctools.nestbackup == nest.curnest);
    EXPECT_EQ(nctools.nestbackup.platename, "P1");
}

// Before a plot the plate totals go into the plate record and its backup, and the path
// parameters are kept as they stand; later changes leave the kept copy alone.
TEST(SavePathState, TotalsIntoThePlateAndTheParametersKept) {
    core.cutlength = 1500;
    gfx.rapidlength = 320;
    core.piercecount = 6;
    nc.feedrate = 1500;
    nc.controlsettings.rapidfeed = 40;
    nctools.nestbackup = nestrecord{};
    pth.entrylength = 7.5f;
    pth.exittype = 3;
    savepathstate();
    EXPECT_FLOAT_EQ(nest.curnest.cutlength, 1500);
    EXPECT_EQ(nest.curnest.npierces, 6);
    EXPECT_NEAR(nest.curnest.cuttime, 60 + 8, 1e-3);
    EXPECT_TRUE(nctools.nestbackup == nest.curnest);

    const auto kept = nctools.savedpathstate;
    ASSERT_EQ(kept.size(), mainrecordvalues().size() + leadrecordvalues().size() + bridgerecordvalues().size());
    pth.entrylength = 20;
    pth.exittype = 1;
    EXPECT_TRUE(nctools.savedpathstate == kept);
    // The kept values are the ones of the moment, in the order of the settings file.
    std::size_t k = 0;
    bool entryseen = false, exitseen = false;
    for (const pathvalue& v : mainrecordvalues()) {
        if (std::holds_alternative<float*>(v) && std::get<float*>(v) == &pth.entrylength) {
            EXPECT_FLOAT_EQ(std::get<float>(kept[k]), 7.5f);
            entryseen = true;
        }
        if (std::holds_alternative<int16_t*>(v) && std::get<int16_t*>(v) == &pth.exittype) {
            EXPECT_EQ(std::get<int16_t>(kept[k]), 3);
            exitseen = true;
        }
        ++k;
    }
    EXPECT_TRUE(entryseen && exitseen);
    savepathstate();
    EXPECT_FALSE(nctools.savedpathstate == kept) << "a second call keeps the new values";
}

TEST(ClearBlocks, NoBlocksRemainAndNoEntityKeepsOne) {
    core.entitycapacity = 20;
    core.pathcapacity = 5;
    initcapacities();
    redimtables();
    drawingrecord& d = core.DWG1;
    d.blockcount = 3;
    for (int b = 1; b <= 3; ++b) {
        d.blocks[b].firstentity = static_cast<int16_t>(b);
        d.blocks[b].entitycount = 2;
        d.blocks[b].blockname = "B" + std::to_string(b);
        d.blocks[b].labelx = 5;
    }
    d.NLS = 6;
    for (int i = 1; i <= 6; ++i) d.entities[i].block = static_cast<int16_t>((i + 1) / 2);
    clearblocks();
    EXPECT_EQ(d.blockcount, 0);
    for (int b = 1; b <= 3; ++b) {
        EXPECT_EQ(d.blocks[b].firstentity, 0) << b;
        EXPECT_EQ(d.blocks[b].entitycount, 0) << b;
        EXPECT_TRUE(d.blocks[b].blockname.empty()) << b;
        EXPECT_FLOAT_EQ(d.blocks[b].labelx, 5) << "the rest of the row stays";
    }
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(d.entities[i].block, 0) << i;
}

}  // namespace
}  // namespace cnc
