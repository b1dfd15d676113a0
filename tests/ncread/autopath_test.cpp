/*
 * Checks the reader for control types 5 and 22 block by block and over whole programs: reports,
 * moves under the modal state and axis changes, kerf, dwell, subprograms and marked text. A bare
 * three-digit line opens a subprogram that is passed over up to its M2, and a Q3 word calls it.
 * machine() comes before the blocks, and settings such as axisturn or the process table are
 * written after it. Expected coordinates are the step of a move, not the position reached.
 */
#include "nc/processtable.h"
#include "ncread/dialectreaders.h"
#include "tests/ncread/dialectcases.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"

namespace cnc::test {
namespace {

using Autopath = DialectTest;

TEST_F(Autopath, FaultyBlocksAreReported) {
    // The last row has 61 characters, G1X1 and 57 zeros, one more than the limit of 60.
    expectreports(5, {
                         {"G1X10G0X5", "G scan ended"},
                         {"G81", "D expected "},
                         {"%12345678", "Main program must be 9 digits"},
                         {"1234", "1234 must be 3 or 9 digits for subprogram"},
                         {"M88X10", "Illegal M  88"},
                         {"G20", "Unknown G  20"},
                         {"X1..5", "second ."},
                         {"X#", "number expected"},
                         {"B5", "Illegal Address"},
                         {"Q2007", "Q3 expected"},
                         {"Q3009", "Subroutine undef"},
                         {"1X5", "Address ?"},
                         {"G41D3G92X0Y0", "Position Preset while Kerf ON"},
                         {"G1X1" + std::string(57, '0'), ">60 Chars."},
                     });
}

TEST_F(Autopath, MovesFollowTheModalStateAndTransforms) {
    // M12 swaps the axes, so X1.5Y2.25 moves 2.25 in x and 1.5 in y. M10 turns X2 into -2 and
    // takes the arc centre along, and after M13 X2 counts as written again. Under G90, X20 after
    // X10 is a step of 10, and G92X100 makes the next X110 a step of 10 as well.
    expectmoves(22, {
                        {{"G91", "G1X10Y5", "X20"}, 20, 0},
                        {{"G91", "G2X10Y0I5J0"}, 10, 0, 2, 5, 0, -1},
                        {{"G91", "M12", "G3X1.5Y2.25I.5J1"}, 2.25f, 1.5f, 2, 1, 0.5f, 1},
                        {{"G91", "M10", "G3X2Y0I1J0"}, -2, 0, 2, -1, 0, -1},
                        {{"G91", "M10", "M13", "G1X2Y0"}, 2, 0},
                        {{"G90", "G1X10Y10", "X20"}, 10, 0},
                        {{"G90", "G92X100Y0", "G1X110Y0"}, 10, 0},
                        {{"G91", "G1X10Y5M97"}, 10, 5},
                    });
    // With a resolution of 100 the number without a point counts hundredths, so X1234 is 12.34.
    expectmoves(5, {{{"G91", "G1X1234"}, 12.34f, 0}}, 100);
}

TEST_F(Autopath, IllegalMStillMovesAndNumbersAreCounted) {
    machine(5);
    block("G91");
    block("G1");
    // An unknown M code is counted as an error, but the rest of the block still takes effect: the
    // X10 is moved under the G1 of the block before.
    block("M88X10");
    EXPECT_EQ(ncread.ncr.errorcount, 1);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_FLOAT_EQ(moves[0].px, 10);
    block("%123456789");
    block("123456789");
    EXPECT_EQ(ncread.ncr.errorcount, 1);
}

TEST_F(Autopath, AxisTurnAndKerfWords) {
    machine(5);
    block("G91");
    // Value 1 is a quarter turn clockwise, taking +x to -y; value 2 is a quarter turn the other
    // way, taking +y to -x.
    ncread.ncr.axisturn = 1;
    block("G1X5");
    EXPECT_FLOAT_EQ(moves.back().py, -5);
    ncread.ncr.axisturn = 2;
    block("Y5");
    EXPECT_FLOAT_EQ(moves.back().px, -5);
    ncread.ncr.axisturn = 0;
    // Half the D word becomes the kerf value, 3 to 1.5. A G41 without D does not keep the last
    // value but sets it to 0.
    block("G41D3");
    EXPECT_FLOAT_EQ(ncread.ncr.kerfvalue, 1.5f);
    block("G41");
    EXPECT_FLOAT_EQ(ncread.ncr.kerfvalue, 0);
    EXPECT_EQ(ncread.ncr.errorcount, 0);
}

TEST_F(Autopath, DwellModeAsksForTheTime) {
    machine(5);
    gfx.plotsuppress = 1;
    block("G4F2.5");
    EXPECT_FLOAT_EQ(nc.dwelltime, 2.5f);
    // G4 stays in force for the next block, so X5 is taken as a dwell without its F and moves
    // nothing.
    block("X5");
    EXPECT_TRUE(logged("F expected "));
    EXPECT_TRUE(moves.empty());
}

TEST_F(Autopath, SubprogramsRunTheirRepeatsAndReturn) {
    machine(5);
    // Q300703 splits into Q3, subprogram 007 and 03 repeats: X1 three times, then Y1 from the
    // sixth line, the one after the call.
    run({"G91", "007", "G1X1", "M02", "Q300703", "G1Y1"});
    EXPECT_EQ(ncread.ncr.errorcount, 0);
    ASSERT_EQ(moves.size(), 4u);
    for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(moves[static_cast<size_t>(k)].px, 1);
    EXPECT_FLOAT_EQ(moves[3].py, 1);
    EXPECT_EQ(moves[3].line, 6);

    // Characters after M02 are reported each time the body is ended.
    machine(5);
    moves.clear();
    run({"G91", "007", "G1X1", "M02X5", "Q300702", "G1Y1"});
    EXPECT_EQ(ncread.ncr.errorcount, 1);

    // M21 holds M2: it ends the passing over of a body.
    machine(5);
    moves.clear();
    run({"G91", "005", "M21", "G1X5"});
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_FLOAT_EQ(moves[0].px, 5);
}

TEST_F(Autopath, RecursiveCallsStopAtTheFifthLevel) {
    machine(5);
    gfx.plotsuppress = 1;
    // Four calls are followed and each gives one X1. The fifth overflows the stack and ends the
    // program instead of returning, so the count stays at four.
    run({"G91", "001", "G1X1", "Q3001", "M2", "Q3001", "G1Y1"}, 1, 1000);
    EXPECT_TRUE(logged("Stack overflow"));
    EXPECT_EQ(ncread.ncr.programend, 1);
    EXPECT_EQ(moves.size(), 4u);
}

TEST_F(Autopath, TwentyFirstSubprogramIsRefused) {
    machine(5);
    std::vector<std::string> program;
    for (int n = 1; n <= 20; ++n) {
        // Subprogram numbers need three digits, so 1 is padded to 001 and 10 to 010. The M2 closes
        // each body; without it the next number would lie inside a body being passed over.
        program.push_back(std::string(n < 10 ? "00" : "0") + std::to_string(n));
        program.push_back("M2");
    }
    program.push_back("021");
    program.push_back("G1X5");
    run(program);
    EXPECT_TRUE(logged("Maximum 20 subroutines"));
    EXPECT_EQ(ncread.ncr.subcount, 20);
    // Nothing recorded: the block after it is read as usual.
    EXPECT_EQ(moves.size(), 1u);
}

TEST_F(Autopath, MarkedTextDropsItsBrackets) {
    machine(5);
    nc.processcount = 1;
    // The one process has class 6, and the text is expected as a move of that same kind.
    nc.processclass[1] = 6;
    block("G80");
    block("(ABC)");
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back().kind, 6);
    EXPECT_EQ(core.enttext, "ABC");
    gfx.plotsuppress = 1;
    block("G80");
    block("ABC");
    EXPECT_TRUE(logged("String needs brackets"));
    EXPECT_EQ(core.enttext, "ABC");
    // The missing brackets are logged but not counted as an error.
    EXPECT_EQ(ncread.ncr.errorcount, 0);
}

}  // namespace
}  // namespace cnc::test
