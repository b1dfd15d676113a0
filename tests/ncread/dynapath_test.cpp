/*
 * Feeds short blocks such as N1(1)X5.$ to the reader chosen by machine number 25 and checks the
 * outcome from three sides: the messages for faulty blocks, the moves that good blocks give, and
 * the state left in the ncread and nc globals. That state carries over from block to block, so the
 * order of the blocks within a case matters, and a later block is judged by what the earlier ones
 * left.
 */
#include "ncread/dialectreaders.h"
#include "tests/ncread/dialectcases.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"

namespace cnc::test {
namespace {

using Dynapath = DialectTest;

// One block may earn several messages: (1)X10.$ stands in two rows because it lacks its N and its
// opening bracket is then an unknown address as well.
TEST_F(Dynapath, FaultyBlocksAreReported) {
    expectreports(25, {
                          {"N0002(G)G1X5.$", "G code not implemented"},
                          {"N0004(1)X1.2.3$", "second ."},
                          {"N0004(1)X10.", "$ terminator missing"},
                          {"(1)X10.$", "N Missing"},
                          {"(1)X10.$", "Address Unknown"},
                          {"N1X1.$", "( Missing"},
                          {"N1(1X1.$", ") missing"},
                          {"N1()X1.$", "Mode missing"},
                          {"N1(12)X1.$", "Unknown mode"},
                          {"N1(1)SX1$", "Unknown address SX"},
                          {"N1(1)M99$", "Illegal M  99"},
                          {"N1(1)A5$", "Unexpected Address"},
                          {"N1(1)I5.$", "Unexpected Address"},
                          {"N1(1)Q5$", "Address Unknown"},
                          {"N1(1)G9$", "Unknown G code  9"},
                          {"N1(1)X#$", "number expected"},
                          {"N1(1)G6X1.$", "Unexpected characters after end"},
                      });
}

TEST_F(Dynapath, ModesAndMoves) {
    // The numbers are measured from the start of the last move, not from the origin. After X5.
    // both X10./ (an increment) and X15. (a position) give 10, and the centre I5./ gives 5.
    // Without a D word an arc turns as with D0, here -1, while D1 gives 1. After SM0 values are
    // inches, so X1. becomes 25.4.
    expectmoves(25, {
                        {{"N0001(1)X10.Y20.$"}, 10, 20},
                        {{"N0003(2)X10.Y0.I5.J0.$"}, 10, 0, 2, 5, 0, -1},
                        {{"N0003(2)X10.Y0.I5.J0.D1$"}, 10, 0, 2, 5, 0, 1},
                        {{"N1(1)X5.$", "N2(1)X10./$"}, 10, 0},
                        {{"N1(1)X5.$", "N2(2)X15.I5./J0./D0$"}, 10, 0, 2, 5, 0, -1},
                        {{"N0005(1)SM0$", "N6(1)X1.$"}, 25.4f, 0},
                        {{"N1(1)X1. Y2. $"}, 1, 2},
                    });
}

// Mode 0 positions and mode 1 cuts: the plot draws the one as a rapid, the other as a cut;
// "(G)" and the other modes keep the motion in force.
TEST_F(Dynapath, ModeZeroPositionsModeOneCuts) {
    // Second blocks that move use X5./ because a plain X5. would repeat the position already
    // reached.
    const struct {
        std::vector<std::string> blocks;
        int16_t motion;
    } cases[] = {
        {{"N1(1)X5.$"}, 1},
        {{"N1(0)X5.$"}, 0},
        {{"N1(1)X5.$", "N2(0)X5./$"}, 0},
        {{"N1(0)X5.$", "N2(1)X5./$"}, 1},
        {{"N1(1)X5.$", "N2(G)G6$"}, 1},
        {{"N1(0)X5.$", "N2(G)X5./$"}, 0},
        {{"N1(1)X5.$", "N2(9)M07$"}, 1},
        {{"N1(0)X5.$", "N2(2)X15.I5./J0./D1$"}, 3},
    };
    for (const auto& c : cases) {
        machine(25);
        // Leaves only this case's moves in the list; the blocks that follow build on one another.
        moves.clear();
        for (const std::string& b : c.blocks) block(b);
        EXPECT_EQ(ncread.ncr.errorcount, 0) << c.blocks.back();
        EXPECT_EQ(ncread.modals[1], c.motion) << c.blocks.back();
    }
}

// END has neither N, mode nor $, yet must count as no error, and the X2. behind it must add no
// move.
TEST_F(Dynapath, EndStopsTheProgram) {
    machine(25);
    run({"N1(1)X1.$", "END", "N2(1)X2.$"});
    EXPECT_EQ(ncread.ncr.programend, 1);
    EXPECT_EQ(moves.size(), 1u);
    EXPECT_EQ(ncread.ncr.errorcount, 0);
}

TEST_F(Dynapath, ToolFeedAndKerfWords) {
    machine(25);
    block("N1(0)T0003F250.C1$");
    EXPECT_EQ(nc.toolnumber, 3);
    EXPECT_FLOAT_EQ(nc.feedrate, 250);
    EXPECT_EQ(ncread.modals[5], -1);
    // Mode 8 replaces the motion 0 set by the block before with 4, unlike (G) and mode 9, which
    // leave it alone.
    block("N2(8)L2.$");
    EXPECT_EQ(ncread.modals[1], 4);
    EXPECT_EQ(ncread.ncr.errorcount, 0);
}

}  // namespace
}  // namespace cnc::test
