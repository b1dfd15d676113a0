/*
 * Checks the reader for control type 10: units and resolution, arithmetic inside coordinate words,
 * the variable table, and part programs that are defined, deleted and called. G92 opens a
 * definition and G93 closes it; the blocks between are passed over until a B2 call runs them.
 * skipstate and subcount show where the reader stands in this, and moves shows which blocks took
 * effect. Expected coordinates are in millimetres, also where the program is in inches.
 */
#include <cmath>

#include "ncread/dialectreaders.h"
#include "tests/ncread/dialectcases.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "config/settings.h"

namespace cnc::test {
namespace {

using Cm = DialectTest;

TEST_F(Cm, FaultyBlocksAreReported) {
    // X1 with 66 zeros is 68 characters, over the limit of 64. X1 with 40 zeros and a point is
    // short enough, but its value of 1e40 is beyond the range of a float.
    expectreports(10, {
                          {"G1X10G41", "G scan ended"},
                          {"G7", "UNKNOWN G  7"},
                          {"G4X5", "V expected"},
                          {"M30", "Illegal M  30"},
                          {"G71X10.*Q5.", "C or S expected"},
                          {"G92", "B expected"},
                          {"G92B3-A", "B2 DRAM expected"},
                          {"G92B2A", "Missing - after B2"},
                          {"G92B2-", "No part program name"},
                          {"G93", "G93 without G92"},
                          {"G94B2-NAME", "Part name NAME not found"},
                          {"B2-NAME", "Subroutine NAME undef"},
                          {"V5", "Unexpected Address"},
                          {"X1..5", "second ."},
                          {"X1" + std::string(66, '0'), ">64 CHARACTERS"},
                          {"X1" + std::string(40, '0') + ".", "Number out of range"},
                          {"G71X1." + std::string(40, 'D') + "1.", "Number out of range"},
                      });
}

// A program starts in the units of the setup: numbers without a point count hundredths until
// G71, which also makes them whole units.
TEST_F(Cm, NumberScaleFollowsTheResolutionAndUnits) {
    // Letters inside a coordinate calculate with the number after them: A adds, S subtracts, D
    // adds twice the number (10 + 2 x 5 = 20), H adds half of it (10 + 4 / 2 = 12), and *C
    // multiplies by the cosine (10 x cos 60 = 5). They run from left to right, so X10.S4.A1. is 7.
    expectmoves(10, {
                        {{"X1000"}, 10, 0},
                        {{"G71", "X1000"}, 1000, 0},
                        {{"X1.5"}, 1.5f, 0},
                        {{"X10.A5."}, 15, 0},
                        {{"X10.S4."}, 6, 0},
                        {{"X10.*C60."}, 5, 0},
                        {{"X10.D5."}, 20, 0},
                        {{"X10.H4.Y2."}, 12, 2},
                        {{"X.5Y-2.5"}, 0.5f, -2.5f},
                        {{"X10.S4.A1.Y007.25"}, 7, 7.25f},
                        {{"G2X10.Y0I5.J0"}, 10, 0, 2, 5, 0, -1},
                        {{"G22X10.Y0I5.J0"}, 10, 0, 2, 5, 0, -1},
                        {{"M21", "X1."}, -1, 0},
                        {{"M22", "X1.Y1."}, 1, 1},
                        {{"RG1X5.Y5."}, 5, 5},
                        {{"G4 V043 0", "X1."}, 25.4f, 0},
                    });
    // The closing 0 gives no resolution, and the results stay the same: numbers without a point
    // still count hundredths until G71.
    expectmoves(10, {
                        {{"X1000"}, 10, 0},
                        {{"G71", "X1000"}, 1000, 0},
                        {{"X1.5"}, 1.5f, 0},
                    },
                0);
}

// An inch setup's program starts in inch, with the type's own resolution of a hundred steps to
// the inch when the setup gives none.
TEST_F(Cm, AnInchSetupsProgramStartsInInch) {
    settings.inchoutput = 1;
    // X1000 is a thousand hundredths of an inch, 10 inches or 254 mm. G71 and V043 set to 1 both
    // change to millimetres, so X1.5 then stays 1.5.
    expectmoves(10, {
                        {{"X1000"}, 254, 0},
                        {{"X1.5"}, 38.1f, 0},
                        {{"G71", "X1.5"}, 1.5f, 0},
                        {{"G4 V043 1.", "X1.5"}, 1.5f, 0},
                    });
    expectmoves(10, {
                        {{"X1000"}, 2.54f, 0},
                        {{"G71", "X1000"}, 10, 0},
                    },
                0);
    settings.inchoutput = 0;
}

TEST_F(Cm, VariablesAndFeedOverride) {
    machine(10);
    block("G71");
    block("G4 V005 12.5");
    EXPECT_FLOAT_EQ(ncread.ncr.cmvariables[5], 12.5f);
    block("X+V4");
    EXPECT_FLOAT_EQ(moves.back().px, 12.5f);
    // Variable 43 also switches the units: 0 sets the inch modal, any move after it counting in
    // inches, and 1 clears it.
    block("G4 V043 0");
    EXPECT_EQ(ncread.modals[6], 1);
    block("G4 V043 1.");
    EXPECT_EQ(ncread.modals[6], 0);
    block("G4 V045 150.");
    block("F100");
    EXPECT_FLOAT_EQ(nc.feedrate, 150);
    // K takes its 2 as the kerf value, and the Y5 behind it does not reach the move, whose y stays
    // 0.
    block("X10 K2 Y5");
    EXPECT_FLOAT_EQ(ncread.ncr.kerfvalue, 2);
    EXPECT_FLOAT_EQ(moves.back().py, 0);
    EXPECT_EQ(ncread.ncr.errorcount, 0);
}

// The table holds entries 1 to 120: 0 and 121 are warned about and nothing is written.
TEST_F(Cm, VariableNumbersOutsideTheTable) {
    machine(10);
    gfx.plotsuppress = 1;
    block("G71");
    block("G4 V000 5.");
    EXPECT_TRUE(logged("Variable  0 outside 0-120"));
    block("G4 V121 5.");
    EXPECT_TRUE(logged("Variable  121 outside 0-120"));
    // The whole table is looked at, not just its ends, so a value written to a wrong entry would
    // show as well.
    for (float v : ncread.ncr.cmvariables) EXPECT_EQ(v, 0);
}

TEST_F(Cm, PartProgramsAreDefinedDeletedAndCalled) {
    machine(10);
    block("G92 B2-PART1", 1, 4);
    EXPECT_EQ(ncread.ncr.subcount, 1);
    EXPECT_EQ(ncread.ncr.skipstate, 1);
    block("G1X10");
    EXPECT_TRUE(moves.empty());
    block("G93");
    EXPECT_EQ(ncread.ncr.skipstate, 0);
    gfx.plotsuppress = 1;
    // A name used twice is only warned about: the second definition is still recorded and the
    // count goes to 2.
    block("G92 B2-PART1", 1, 8);
    EXPECT_TRUE(logged("Subroutine PART1already used"));
    EXPECT_EQ(ncread.ncr.subcount, 2);
    block("G93");
    // G94 without a name deletes all definitions, and on an empty table it changes nothing.
    block("G94");
    EXPECT_EQ(ncread.ncr.subcount, 0);
    block("G94");
    EXPECT_EQ(ncread.ncr.subcount, 0);
    // The table is filled with P0 to P19. Each G92 needs its G93, or the next definition would
    // fall into a body being passed over.
    for (int k = 0; k < 20; ++k) {
        block("G92B2-P" + std::to_string(k));
        block("G93");
    }
    // The log is emptied here so that the message can only come from the twenty-first definition.
    headlessui().clearlog();
    block("G92B2-LAST");
    EXPECT_TRUE(logged("Maximum 20 subs defined"));
    EXPECT_EQ(ncread.ncr.subcount, 20);
}

// A call returns after its calling block when the body reaches G93; a call from a called
// body is reported and not followed, so reading never loops.
TEST_F(Cm, CallsReturnAfterTheCallingBlock) {
    machine(10);
    // The four moves are X1 from the first call, Y1, X1 from the second call, and Y2; the body
    // adds none where it is defined.
    run({"G71", "G92B2-P", "G1X1.", "G93", "B2-P", "G1Y1.", "B2-P", "G1Y2."});
    EXPECT_EQ(ncread.ncr.errorcount, 0);
    ASSERT_EQ(moves.size(), 4u);
    EXPECT_FLOAT_EQ(moves[0].px, 1);
    EXPECT_FLOAT_EQ(moves[1].py, 1);
    EXPECT_FLOAT_EQ(moves[2].px, 1);
    EXPECT_FLOAT_EQ(moves[3].py, 2);

    machine(10);
    moves.clear();
    linesread.clear();
    gfx.plotsuppress = 1;
    // The body holds nothing but a call of itself. That call is refused, G93 then returns as
    // usual, and X1 after the outer call is the only move.
    run({"G71", "G92B2-A", "B2-A", "G93", "B2-A", "G1X1."}, 1, 1000);
    EXPECT_TRUE(logged("ILLEGAL NESTED CALL"));
    EXPECT_LT(linesread.size(), 20u);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_FLOAT_EQ(moves[0].px, 1);
}

TEST_F(Cm, HeaderSectionAndComments) {
    machine(10);
    // L3 starts a section that is passed over until L4. It has its own skip state, 2, apart from
    // the 1 of a part program definition.
    block("L3");
    EXPECT_EQ(ncread.ncr.skipstate, 2);
    block("X10");
    EXPECT_TRUE(moves.empty());
    block("L4");
    EXPECT_EQ(ncread.ncr.skipstate, 0);
    // The bracket is never closed, yet the block counts as a comment and not as an error.
    block("(TEXT");
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(ncread.ncr.errorcount, 0);
}

}  // namespace
}  // namespace cnc::test
