#include "graphics/plotsetup.h"
#include "ncread/dialectreaders.h"
#include "tests/ncread/dialectcases.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"

namespace cnc::test {
namespace {

class Peddimat : public DialectTest {
protected:
    // Letters a control file of another type may have made legal before.
    void legal(const char* letters) {
        for (const char* c = letters; *c; ++c) ncread.ncr.legalletters[static_cast<size_t>(*c - 64)] = 1;
    }
};

TEST_F(Peddimat, FaultyBlocksAreReported) {
    expectreports(8, {
                         {"G57", "Unknown G Code  57"},
                         {"G58", "Unknown G Code  58"},
                         {"X1X2", "REPEAT OF X ADDRESS "},
                         {"G4Y5", "X EXPECTED"},
                         {"G4X-5", "NEGATIVE DELAY."},
                         {"G1I5", "Unexpected address"},
                         {"T5", "Address ?"},
                         {"X1..5", "second ."},
                         {"X#", "number expected"},
                         {"F32015", "Integer > 32000."},
                         {"X1" + std::string(68, '0'), "> 64 Chars"},
                     });
}

// Metric numbers count centimetres, inch numbers inches: the units the builder writes.
TEST_F(Peddimat, MetricNumbersAreCentimetresInchNumbersInches) {
    expectmoves(8, {
                       {{"X100"}, 1000, 0},
                       {{"X1.5"}, 15, 0},
                       {{"G70", "X1.5"}, 38.1f, 0},
                       {{"G70", "X100"}, 2540, 0},
                       {{"G70", "G71", "X1.5"}, 15, 0},
                       {{"G90", "G1X1.Y2."}, 10, 20},
                       {{"M55X1."}, 10, 0},
                   });
}

TEST_F(Peddimat, DwellKerfAndMCodes) {
    machine(8);
    legal("D");
    block("G4X2.5");
    EXPECT_FLOAT_EQ(nc.dwelltime, 2.5f);
    block("X3");
    EXPECT_TRUE(moves.empty());
    gfx.plotsuppress = 1;
    block("G4X130");
    EXPECT_TRUE(logged("LONG DELAY") && logged("130 SECONDS"));
    gfx.plotsuppress = 0;
    block("G0");
    block("G41X10");
    EXPECT_FLOAT_EQ(ncread.ncr.kerfvalue, 0);
    EXPECT_TRUE(moves.empty());
    block("G42D1.5");
    EXPECT_FLOAT_EQ(ncread.ncr.kerfvalue, 15);
    // In inch the kerf is a length in inches and the dwell still seconds.
    block("G70");
    block("G42D.1");
    EXPECT_FLOAT_EQ(ncread.ncr.kerfvalue, 2.54f);
    block("G4X2.5");
    EXPECT_FLOAT_EQ(nc.dwelltime, 2.5f);
    block("G71");
    block("G0");
    headlessui().clearlog();
    block("M47X1.");
    EXPECT_TRUE(logged("Illegal M  47"));
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_FLOAT_EQ(moves[0].px, 10);
}

TEST_F(Peddimat, CentreWordsBeforeTheEndPointStartASecondArc) {
    machine(8);
    block("G2 I5 J0 X10");
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_FLOAT_EQ(moves[0].px, 0);
    EXPECT_FLOAT_EQ(moves[0].qx, 50);
    EXPECT_FLOAT_EQ(moves[1].px, 100);
    EXPECT_FLOAT_EQ(moves[1].qx, 0);
}

// Reading without drawing advances the position, so a program loaded as a part has its shape.
TEST_F(Peddimat, ReadingWithoutDrawingAdvancesThePosition) {
    machine(8);
    block("G1X10Y5", 4);
    EXPECT_FLOAT_EQ(core.penpos.x, 100);
    EXPECT_FLOAT_EQ(core.penpos.y, 50);
    block("G90", 4);
    block("G1X0Y0", 4);
    EXPECT_FLOAT_EQ(core.penpos.x, 0);
}

TEST_F(Peddimat, LabelsAreRecorded) {
    machine(8);
    legal("R");
    block("O1234 R1", 1, 7);
    EXPECT_EQ(ncread.ncr.sublines[2], 7);
    EXPECT_EQ(ncread.ncr.progno, 1234);
    EXPECT_EQ(ncread.ncr.skipstate, 0);
    EXPECT_EQ(ncread.ncr.errorcount, 0);
    gfx.plotsuppress = 1;
    block("O1234 R2 X10");
    EXPECT_TRUE(logged("Address ?"));
    EXPECT_TRUE(moves.empty());
    block("O12 X10");
    EXPECT_TRUE(logged("MISSING R LABEL"));
}

// A signed label has no entry in the table: it is reported and nothing is stored.
TEST_F(Peddimat, SignedLabelIsRefused) {
    machine(8);
    legal("R");
    gfx.plotsuppress = 1;
    block("O5 R-1", 1, 9);
    EXPECT_TRUE(logged("R LABEL OUT OF RANGE"));
    for (int32_t line : ncread.ncr.sublines) EXPECT_EQ(line, 0);
    EXPECT_EQ(ncread.ncr.skipstate, 0);
}

// G50, the preset the builder writes, names the pen position as G92 does; words left out keep
// their last value in absolute mode and count as 0 in incremental mode.
TEST_F(Peddimat, OriginPresets) {
    expectmoves(8, {
                       {{"G90", "G50X1.Y2.", "G1X3.Y4."}, 20, 20},
                       {{"G90", "G92X1.Y2.", "G1X3.Y4."}, 20, 20},
                       {{"G90", "G1X1.Y1.", "G50", "G1X3.Y4."}, 20, 30},
                       {{"G90", "G1X1.Y1.", "G50X0", "G1X1.Y1."}, 10, 0},
                       {{"G1X1.", "G50", "G90", "G1X3.Y4."}, 30, 40},
                       {{"G70", "G90", "G50X1.", "G1X2."}, 25.4f, 0},
                   });
}

TEST_F(Peddimat, OffsetWords) {
    machine(8);
    legal("D");
    gfx.plotsuppress = 1;
    block("D5");
    EXPECT_TRUE(logged("G40 OR G42 REQUIRED"));
    block("D33");
    EXPECT_TRUE(logged("OFFSET # >32"));
}

TEST_F(Peddimat, PenShiftsByTheProcessOffset) {
    machine(8);
    nc.processcount = 1;
    nc.processclass[1] = 2;
    nc.processdialectvalue[1] = 5;
    nc.currentprocess = 1;
    core.penpos = nctools.lastpos = {};
    shiftprocesspen(0);
    EXPECT_FLOAT_EQ(core.penpos.x, -5);
    shiftprocesspen(1);
    EXPECT_FLOAT_EQ(core.penpos.x, 0);
    nc.currentprocess = 0;
}

}  // namespace
}  // namespace cnc::test
