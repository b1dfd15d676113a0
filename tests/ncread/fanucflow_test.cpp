/*
 * Feeds short programs and single blocks to the reader and checks where control goes: into
 * subprograms and back, round the main program again, to a block number or to the program end.
 * machine() picks the control type first; the outcome is then read from shared state, mainly
 * nctools.lastpos and ncread.ncr. Many moves are incremental steps of 1, so the final position
 * tells how often a line was carried out.
 */
#include "ncread/fanucreader.h"
#include "tests/ncread/ncreadfixture.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"

namespace cnc::test {
namespace {

using FanucFlow = NcReadTest;

// L3 makes three passes of X1., hence x = 3, and the Y1. shows that reading returns to the line
// behind the call. M30 stands before the header, so the subprogram is reached only through the
// call.
TEST_F(FanucFlow, MazakSubprogramRunsItsPasses) {
    machine(9);
    run({"G91", "M98P100L3", "Y1.", "M30", "O0100", "X1.", "M99"});
    EXPECT_FLOAT_EQ(nctools.lastpos.x, 3);
    EXPECT_FLOAT_EQ(nctools.lastpos.y, 1);
    EXPECT_EQ(ncread.ncr.programend, 1);
    EXPECT_EQ(ncread.ncr.subdepth, 0);
}

TEST_F(FanucFlow, ShortHeaderIsNotInTheTable) {
    machine(9);
    run({"G91", "M98P100", "Y1.", "M30", "O100", "X1.", "M99"});
    EXPECT_FLOAT_EQ(nctools.lastpos.x, 0);
    EXPECT_FLOAT_EQ(nctools.lastpos.y, 1);
}

// The main program calls 100 and 100 calls 200; the call of 300 would be the third level. After
// the refusal the M99 lines still unwind both levels, so M30 is reached at depth 0.
TEST_F(FanucFlow, ThirdNestedCallIsRefused) {
    machine(9);
    gfx.plotsuppress = 1;
    run({"G91", "M98P100", "M30", "O0100", "M98P200", "M99", "O0200", "M98P300", "M99", "O0300", "X1.", "M99"}, 1, 200);
    EXPECT_TRUE(logged("Stack overflow"));
    EXPECT_FLOAT_EQ(nctools.lastpos.x, 0) << "the refused call is not made";
    EXPECT_EQ(ncread.ncr.subdepth, 0);
    EXPECT_EQ(ncread.ncr.programend, 1);
}

TEST_F(FanucFlow, SelfCallEnds) {
    machine(9);
    gfx.plotsuppress = 1;
    run({"M98P100", "M30", "O0100", "M98P100", "M99"}, 1, 1000);
    EXPECT_TRUE(logged("Stack overflow"));
    EXPECT_EQ(ncread.ncr.programend, 1);
}

TEST_F(FanucFlow, FanucRecordsTheCallAndReadsOn) {
    machine(2);
    block("M98P100");
    EXPECT_EQ(ncread.ncr.subcallno, 100);
    EXPECT_EQ(ncread.ncr.subdepth, 0);
}

TEST_F(FanucFlow, MainProgramPassesAskedInTheScanPass) {
    machine(2);
    gfx.plotsuppress = 1;
    headlessui().queue(Answer::withnumber(3));
    run({"G91", "G1X1.", "M99"}, 1, 100);
    EXPECT_FLOAT_EQ(nctools.lastpos.x, 3);
    EXPECT_EQ(ncread.ncr.mainrepeats, 2);
    // The drawing pass repeats as often without asking.
    gfx.plotsuppress = 0;
    // Position and moves are cleared because G91 adds to the last position: without this the
    // second run would end at 6, not 3.
    interp(3);
    nctools.lastpos = core.penpos = {};
    moves.clear();
    run({"G91", "G1X1.", "M99"}, 1, 100);
    EXPECT_FLOAT_EQ(nctools.lastpos.x, 3);
}

// The answer less one is kept within 0 to 32766: 100000 gives 32766, 1 gives 0, and -5 gives 0
// rather than a negative count.
TEST_F(FanucFlow, PassCountIsClampedToSixteenBits) {
    struct Case {
        double answer;
        int16_t repeats;
    } cases[] = {{100000, 32766}, {0, 0}, {-5, 0}, {1, 0}};
    for (const Case& c : cases) {
        machine(2);
        ncread.ncr.mainrepeats = 0;
        gfx.plotsuppress = 1;
        headlessui().queue(Answer::withnumber(c.answer));
        block("M99", 1, 3);
        EXPECT_EQ(ncread.ncr.mainrepeats, c.repeats) << c.answer;
    }
}

// The first pass gives x = 1, y = 1. M99P50 starts the second at N50, so just the Y move is
// repeated and y becomes 2.
TEST_F(FanucFlow, BlockSearchAfterARestart) {
    machine(2);
    gfx.plotsuppress = 1;
    headlessui().queue(Answer::withnumber(2));
    run({"G91", "G1X1.", "N50G1Y1.", "M99P50"}, 1, 100);
    EXPECT_FLOAT_EQ(nctools.lastpos.x, 1) << "the restart skips to N50";
    EXPECT_FLOAT_EQ(nctools.lastpos.y, 2);
}

TEST_F(FanucFlow, MainProgramErrorsOfMNinetyNine) {
    machine(2);
    gfx.plotsuppress = 1;
    block("M99L2", 1, 3);
    EXPECT_TRUE(logged("L address in main routine"));
    machine(2);
    gfx.plotsuppress = 1;
    ncread.ncr.nestpartmode = 1;
    block("M99", 1, 3);
    EXPECT_TRUE(logged("M99 in nested program"));
}

TEST_F(FanucFlow, MCodeTables) {
    machine(2);
    block("M5");
    EXPECT_EQ(ncread.modals[3], 1);
    block("M1");
    EXPECT_TRUE(logged("Illegal M  1"));
    EXPECT_EQ(core.statusflag, 0) << "an illegal M code is shown, not counted";
    EXPECT_EQ(ncread.ncr.errorcount, 0);
    headlessui().clearlog();
    nc.mcodeused[1] = 1;
    block("M1");
    EXPECT_FALSE(logged("Illegal M"));
    machine(32);
    block("M200X5.");
    EXPECT_TRUE(moves.empty());
    machine(33);
    block("M151");
    EXPECT_FALSE(logged("Illegal M  151"));
}

TEST_F(FanucFlow, MazakProgramEnd) {
    machine(9);
    run({"G91", "M30", "X1.", "X1."});
    EXPECT_EQ(ncread.ncr.NL, 4);
    EXPECT_EQ(ncread.ncr.programend, 1);
    EXPECT_TRUE(moves.empty());
}

// The headers run from O1001 to O1101, one more than fits; none of them matches P9999.
TEST_F(FanucFlow, HeaderTableHoldsAHundred) {
    machine(9);
    std::vector<std::string> program = {"M98P9999", "M30"};
    for (int i = 1; i <= 101; ++i) program.push_back("O" + inttext(1000 + i));
    run(program);
    EXPECT_TRUE(logged("Too many subroutines"));
    EXPECT_EQ(ncread.ncr.subcount, 100);
}

TEST_F(FanucFlow, TanakaHandsLongCallsToTheChecks) {
    machine(27);
    block("M98P9810");
    EXPECT_EQ(ncread.ncr.subcallno, 9810);
    EXPECT_EQ(ncread.ncr.wordint, 98);
}

TEST_F(FanucFlow, JumpsBeyondTheStoreAreClamped) {
    machine(9);
    gfx.plotsuppress = 1;
    ncread.ncr.NL = 40;
    std::string t;
    int16_t n = 0, m = 0, s = 0;
    storeline(4, t, n, m, s);
    fanuclinecheck();
    EXPECT_TRUE(logged("Requested  40 exceeds  0 stored"));
    EXPECT_EQ(ncread.ncr.NL, 0);
}

}  // namespace
}  // namespace cnc::test
