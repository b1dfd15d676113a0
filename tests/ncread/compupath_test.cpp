/*
 * Feeds blocks to the reader of control type 6 and checks what each leaves behind in the log, the
 * error count, the moves handed on and the modal registers. The table tests set up the machine
 * afresh for each row. The tests that call block directly run several blocks on one machine, so a
 * mode set by one block still acts on the next.
 */
#include "ncread/dialectreaders.h"
#include "tests/ncread/dialectcases.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"

namespace cnc::test {
namespace {

using Compupath = DialectTest;

// The last row is 4 + 57 = 61 characters long, one over the limit of 60.
TEST_F(Compupath, FaultyBlocksAreReported) {
    expectreports(6, {
                         {"G98", "UNKNOWN G CODE  98"},
                         {"M3", "Illegal M  3"},
                         {"AL5.", "Invalid Address"},
                         {"B5", "Unexpected Address"},
                         {"D5", "Address Unknown"},
                         {"5X1.", "Address ?"},
                         {"X1.G1", "G scan ended"},
                         {"G1V2", "number expected"},
                         {"G1X1..", "second ."},
                         {"G1I5.", "Unexpected Address"},
                         {"G1X1" + std::string(57, '0'), "BLOCK EXCEEDS 60 CHARACTERS. USE FIRST 60"},
                     });
}

TEST_F(Compupath, MovesAndUnits) {
    // After G70 or G20 coordinates are scaled by 25.4, so X100 Y50 arrives as 2540, 1270.
    expectmoves(6, {
                       {{"N1 G01 X100 Y50"}, 100, 50},
                       {{"G70", "N1 G01 X100 Y50"}, 2540, 1270},
                       {{"X10.(CUT)"}, 10, 0},
                       {{"G2 X10. Y0 I5. J0"}, 10, 0, 2, 5, 0, -1},
                       {{"G90", "G2 X10. Y0 I5. J0"}, 10, 0, 2, 5, 0, -1},
                       {{"G41 X5."}, 5, 0},
                       {{"G20", "G1X1."}, 25.4f, 0},
                   });
}

TEST_F(Compupath, WordsKeepTheirValues) {
    machine(6);
    block("G41 D4.0");
    // The register holds half the D word.
    EXPECT_FLOAT_EQ(ncread.ncr.kerfvalue, 2);
    EXPECT_EQ(ncread.modals[5], -1);
    block("G42 D4.0");
    EXPECT_EQ(ncread.modals[5], 1);
    // A G41 without a D word clears the value left by the block before.
    block("G41 X5.");
    EXPECT_FLOAT_EQ(ncread.ncr.kerfvalue, 0);
    block("G4 X2.5");
    EXPECT_FLOAT_EQ(nc.dwelltime, 2.5f);
    // G4 stays in force, so a bare X is a new dwell time; the one move counted is from G41 X5.
    block("X3");
    EXPECT_FLOAT_EQ(nc.dwelltime, 3);
    EXPECT_EQ(moves.size(), 1u);
    block("M0");
    EXPECT_EQ(ncread.ncr.programend, 1);
    EXPECT_EQ(ncread.ncr.stopcount, 1);
    EXPECT_EQ(ncread.ncr.errorcount, 0);
}

// A Y word in dwell mode is no dwell time: it is reported once and the block ends.
TEST_F(Compupath, YWordInDwellModeEndsTheBlock) {
    machine(6);
    gfx.plotsuppress = 1;
    block("G4 X2.5");
    block("Y3.");
    EXPECT_TRUE(logged("Unexpected Address"));
    EXPECT_EQ(ncread.ncr.errorcount, 1);
    EXPECT_FLOAT_EQ(nc.dwelltime, 2.5f);
    block("X1.Y3.");
    EXPECT_EQ(ncread.ncr.errorcount, 2);
}

TEST_F(Compupath, WrongFunctionCodeIsShown) {
    machine(6);
    interp(7);
    EXPECT_TRUE(logged("Error in call to interp. INF= 7"));
}

}  // namespace
}  // namespace cnc::test
