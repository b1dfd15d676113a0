/*
 * Feeds single blocks and short programs to the reader for control type 12 and checks the moves,
 * modal state and reports that come out. A test that drives the reader itself calls machine(12)
 * first, then block() for one block or run() for a program whose calls and jumps are to be
 * followed. Moves and lines read pile up during a test, so a second program clears the lists its
 * checks use. The loop cases also bound the lines read or the moves, because a wrong return would
 * read the same lines again and again.
 */
#include "ncread/dialectreaders.h"
#include "tests/ncread/dialectcases.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"

namespace cnc::test {
namespace {

using AllenBradley = DialectTest;

TEST_F(AllenBradley, FaultyBlocksAreReported) {
    // The last row is 70 characters long, an X1 and 68 zeros, so it passes the limit of 64 by six.
    expectreports(12, {
                          {"X1.G1", "G scan ended"},
                          {"G1G90X1.", "G scan ended"},
                          {"G5", "UNKNOWN G CODE  5"},
                          {"G74", "Quadrant programming not supported"},
                          {"G4X1.", "F EXPECTED"},
                          {"M12", "Illegal M  12"},
                          {"U5", "Illegal Address"},
                          {"G1I5", "Unexpected Address"},
                          {"X-A", "number expected"},
                          {"(CM,NONE)", "Subroutine NONE undef"},
                          {"(AP,1)", "Not supported"},
                          {"(DM,A", "Missing )"},
                          {"X1" + std::string(68, '0'), "BLOCK EXCEEDS 64 CHARACTERS. USE FIRST 64"},
                      });
}

TEST_F(AllenBradley, InchIncrementalByDefault) {
    // Without G71 the numbers are inches: X2 gives 50.8 mm. In the G76 row the written I-1. still
    // puts the centre at +1, halfway between the start at 0 and the end at 2.
    expectmoves(12, {
                        {{"N10 G01 X2 Y-0.5"}, 2 * 25.4f, -0.5f * 25.4f},
                        {{"G71 G90 G1 X10. Y20."}, 10, 20},
                        {{"G71", "G2 X1. Y0 I.5 J0"}, 1, 0, 2, 0.5f, 0, -1},
                        {{"G71G90", "G76", "G2 X2. Y0 I-1. J0"}, 2, 0, 2, 1, 0, -1},
                        {{"G71", "X5"}, 5, 0},
                        {{"G71", "G1X1"}, 1, 0},
                    });
    // With a resolution of 1000, a number without a point counts thousandths: X1000 is one inch,
    // 25.4 mm. X1.0 has a point and is not divided, so it gives the same length.
    machine(12, 1000);
    block("G1X1000");
    EXPECT_NEAR(moves.back().px, 25.4f, 1e-4);
    block("X1.0");
    EXPECT_NEAR(moves.back().px, 25.4f, 1e-4);
}

TEST_F(AllenBradley, WordsAndModes) {
    machine(12);
    block("G71G1R5X1.");
    EXPECT_EQ(ncread.modals[1], 0);
    // Beside G41 the D word is halved, 20 to 10; a D20 in a block of its own is kept whole.
    block("G41 D20");
    EXPECT_FLOAT_EQ(ncread.ncr.kerfvalue, 10);
    block("D20");
    EXPECT_FLOAT_EQ(ncread.ncr.kerfvalue, 20);
    block("T12");
    EXPECT_EQ(ncread.allenbradley.T, 1);
    block("G4F2.5");
    EXPECT_FLOAT_EQ(nc.dwelltime, 2.5f);
    block("(MSG,HELLO)");
    block("X10.(REMARK)");
    // The count runs from the start of the test: of the two X blocks read so far just one has
    // handed on a move, and L100X5. adds none.
    EXPECT_EQ(moves.size(), 1u);
    block("L100X5.");
    EXPECT_EQ(moves.size(), 1u);
    EXPECT_EQ(ncread.ncr.errorcount, 0);
}

TEST_F(AllenBradley, SubroutinesReturnAfterTheCall) {
    machine(12);
    // The body is passed over where it is defined and runs once per call, giving X1, Y1, X1, Y2.
    // Running it at its definition too would make five moves.
    run({"G71G91", "(DM,PLATE)", "G1X1.", "(EM)", "(CM,PLATE)", "G1Y1.", "(CM,PLATE)", "G1Y2."});
    EXPECT_EQ(ncread.ncr.errorcount, 0);
    ASSERT_EQ(moves.size(), 4u);
    EXPECT_FLOAT_EQ(moves[0].px, 1);
    EXPECT_FLOAT_EQ(moves[1].py, 1);
    EXPECT_FLOAT_EQ(moves[2].px, 1);
    EXPECT_FLOAT_EQ(moves[3].py, 2);
}

// A call from a running subroutine, and a subroutine calling itself, are refused: with one
// return line the outer return could never come back.
TEST_F(AllenBradley, NestedCallsAreRefused) {
    machine(12);
    gfx.plotsuppress = 1;
    run({"G71G91", "(DM,INNER)", "G1X1.", "(EM)", "(DM,OUTER)", "(CM,INNER)", "G1Y1.", "(EM)", "(CM,OUTER)", "G1X5."}, 1,
        1000);
    EXPECT_TRUE(logged("ILLEGAL NESTED CALL"));
    // The program has ten lines, so fewer than 50 lines read shows that no return went round in a
    // loop. The closing X5 shows that reading got past the refused call.
    EXPECT_LT(linesread.size(), 50u);
    ASSERT_FALSE(moves.empty());
    EXPECT_FLOAT_EQ(moves.back().px, 5);

    machine(12);
    moves.clear();
    linesread.clear();
    run({"G71G91", "(DM,SELF)", "G1X1.", "(CM,SELF)", "(EM)", "(CM,SELF)", "G1Y1."}, 1, 1000);
    EXPECT_LT(linesread.size(), 50u);
    EXPECT_FLOAT_EQ(moves.back().py, 1);
}

TEST_F(AllenBradley, LoopMarkAndLabelJump) {
    machine(12);
    // The moves are X1 and X2 up to M2, then Y1 and X2 on the pass that starts again after E5,
    // four in all.
    run({"G71G91", "G1X1.", "E5", "N5G1Y1.", "G1X2.", "M2"});
    EXPECT_EQ(ncread.ncr.errorcount, 0);
    // First pass: N5 skipped; second pass from the line after E5: N5 read.
    ASSERT_EQ(moves.size(), 4u);
    EXPECT_FLOAT_EQ(moves[1].px, 2);
    EXPECT_FLOAT_EQ(moves[2].py, 1);

    machine(12);
    moves.clear();
    // The label is compared as a whole number: H7 must not stop at N70, whose digits begin the
    // same, so X9 is missing and only X1 is moved.
    run({"G71G91", "H7", "N70G1X9.", "N7G1X1."});
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_FLOAT_EQ(moves[0].px, 1);
}

TEST_F(AllenBradley, LabelJumpBackIsBounded) {
    // A jump back to an earlier line, or to its own line, has no condition that ends it: the
    // run follows it up to the limit, reports it once and reads on.
    const struct {
        std::vector<std::string> program;
        // In the first program X1 and Y1 are read once and again for each jump followed, then X5
        // comes once. In the second the jump line moves nothing, so X1 and X5 remain.
        std::size_t moves;
    } cases[] = {
        {{"G71G91", "N7G1X1.", "G1Y1.", "H7", "G1X5."}, 2 * (abbackjumplimit + 1) + 1},
        {{"G71G91", "G1X1.", "N7H7", "G1X5."}, 2},
    };
    for (const auto& c : cases) {
        machine(12);
        moves.clear();
        headlessui().clearlog();
        // A round of the first program is three lines, so this allowance is far above what the
        // permitted jumps need, and it is the reader's own limit that has to end the loop.
        run(c.program, 1, 100 * abbackjumplimit);
        EXPECT_FALSE(ncread.ncr.NL < nctools.nlines && !ncread.ncr.programend) << "the run did not end";
        EXPECT_EQ(ncread.ncr.errorcount, 1);
        ASSERT_FALSE(moves.empty());
        EXPECT_FLOAT_EQ(moves.back().px, 5) << "the block after the jump is read";
        EXPECT_EQ(moves.size(), c.moves);
    }
}

TEST_F(AllenBradley, ProgramEndAndDefinitionRules) {
    machine(12);
    run({"G71G91", "G1X1.", "M30", "G1X2."});
    EXPECT_EQ(moves.size(), 1u);
    machine(12);
    moves.clear();
    ncread.ncr.nestpartmode = 1;
    gfx.plotsuppress = 1;
    // In this mode the definition is refused, so its body is not passed over: X1 is read as an
    // ordinary block and makes the one move.
    run({"G71G91", "(DM,A)", "G1X1.", "(EM)"});
    EXPECT_TRUE(logged("Cannot nest subroutined programs"));
    EXPECT_EQ(moves.size(), 1u);
    ncread.ncr.nestpartmode = 0;
}

}  // namespace
}  // namespace cnc::test
