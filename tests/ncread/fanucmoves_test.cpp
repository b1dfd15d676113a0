#include "tests/ncread/ncreadfixture.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "config/settings.h"

namespace cnc::test {
namespace {

using FanucMoves = NcReadTest;

TEST_F(FanucMoves, AbsoluteMoveFromThePen) {
    machine(2);
    block("G90");
    core.penpos = nctools.lastpos = {5, 5};
    block("G1X10.Y20.");
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_FLOAT_EQ(moves[0].px, 5);
    EXPECT_FLOAT_EQ(moves[0].py, 15);
}

TEST_F(FanucMoves, AxisTurn) {
    machine(2);
    ncread.ncr.axisturn = 1;
    block("G90");
    block("G1X10.Y20.");
    EXPECT_FLOAT_EQ(ncread.ncr.wordY, -10);
    EXPECT_FLOAT_EQ(ncread.ncr.wordX, 20);
}

TEST_F(FanucMoves, RadiusArcUsesTheChord) {
    machine(2);
    run({"G91", "G2X20.R10."});
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].kind, 2);
    EXPECT_FLOAT_EQ(moves[0].px, 20);
    EXPECT_NEAR(moves[0].qx, 10, 1e-4);
    EXPECT_NEAR(moves[0].qy, 0, 1e-4);
}

// An arc whose radius is too small for its chord is shown as such; the words after it in the
// same block are still the block's own (the message must not be read as the rest of the block),
// both in the measuring pass (faults shown with their block) and in the drawing pass.
TEST_F(FanucMoves, WordsAfterAnArcTooSmallForItsChordAreReadFromTheBlock) {
    struct Case {
        const char* arc;
        const char* next;
        int16_t nextkind;  // the move the next block makes
        float nextx;
        const char* fault;  // the fault the block has of its own, "" none
    } cases[] = {
        {"G2X50.R10.G1", "X5.", ltstraight, 5, ""},  // the G1 holds for the next block
        {"G2 X50. R10. G1", "X5.", ltstraight, 5, ""},
        {"G2X50.R10.F2000.", "G1X5.", ltstraight, 5, "G2X50.R10.F2000.  Block # 2"},  // the block's own fault
    };
    for (const Case& c : cases) {
        for (const bool measuring : {true, false}) {
            SCOPED_TRACE(std::string(c.arc) + (measuring ? " measuring" : " drawing"));
            machine(2);
            moves.clear();
            headlessui().clearlog();
            const std::vector<std::string> program = {"G91", c.arc, c.next};
            if (measuring) {
                storeprogram(program);
                readstoredprogram();
            } else {
                run(program);
            }
            EXPECT_TRUE(logged("In RADIUS DX,DY >2R"));
            EXPECT_FALSE(logged("G41 OR G42 REQUIRED"));
            EXPECT_EQ(ncread.ncr.errorcount, *c.fault ? 1 : 0);
            if (measuring && *c.fault) EXPECT_TRUE(logged(c.fault));
            ASSERT_EQ(moves.size(), 2u);
            EXPECT_EQ(moves[0].kind, ltarc);
            EXPECT_FLOAT_EQ(moves[0].px, 50);
            EXPECT_EQ(moves[1].kind, c.nextkind);
            EXPECT_FLOAT_EQ(moves[1].px, c.nextx);
            EXPECT_FLOAT_EQ(moves[1].py, 0);
        }
    }
}

TEST_F(FanucMoves, ArcModeAloneMovesNothing) {
    machine(2);
    block("G91");
    block("G2");
    EXPECT_TRUE(moves.empty());
    block("X10.I5.");
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].dir, -1);
    EXPECT_FLOAT_EQ(moves[0].qx, 5);
}

TEST_F(FanucMoves, PlateSizeBlock) {
    machine(2, 1);
    block("X3000Y1500I1", 1, 1);
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(ncread.ncr.ncplategiven, 1);
    EXPECT_FLOAT_EQ(ncread.ncr.ncplatesize[0], 3000);
    EXPECT_FLOAT_EQ(ncread.ncr.ncplatesize[1], 1500);
    machine(2, 1);
    ncread.ncr.ncplategiven = 0;
    block("G91");
    block("G2");
    block("X3000Y1500I1J0", 1, 1);
    EXPECT_EQ(ncread.ncr.ncplategiven, 0);
    EXPECT_EQ(moves.size(), 1u);
    // A second arc of the same direction loses its G2 and its zero J: still an arc.
    moves.clear();
    block("X20.Y.5I10.", 1, 2);
    EXPECT_EQ(ncread.ncr.ncplategiven, 0);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].kind, 2);
    EXPECT_FLOAT_EQ(moves[0].qx, 10);
    EXPECT_FLOAT_EQ(moves[0].qy, 0);
}

TEST_F(FanucMoves, MazakAddsTheOriginToAbsoluteTargets) {
    machine(9);
    run({"G92X100.Y50.", "G90", "G1X0Y0"});
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_FLOAT_EQ(moves[0].px, 100);
    EXPECT_FLOAT_EQ(moves[0].py, 50);
    machine(2);
    run({"G92X100.Y50.", "G90", "G1X0Y0"});
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_FLOAT_EQ(moves[1].px, 0);
}

TEST_F(FanucMoves, HeadHeightOfKomo) {
    struct Case {
        const char* controller;
        float z;
        int16_t current;
    } cases[] = {{"CNC10", 5, 1}, {"CNC10", 20, 0}, {"", 5, 1}, {"", -1, 1}, {"", 20, 0}};
    for (const Case& c : cases) {
        machine(30);
        nc.processcount = 1;
        nc.processclass[1] = 2;
        settings.controllername = c.controller;
        cfg.curthickness = 10;
        ncread.ncr.selprocess = 1;
        ncread.ncr.lastZ = 0;
        block("G90");
        block("G1X1.Z" + inttext(static_cast<int>(c.z)) + ".");
        EXPECT_EQ(nc.currentprocess, c.current) << c.controller << " " << c.z;
    }
}

TEST_F(FanucMoves, ShortKomoMovesAreNotTranslated) {
    int built = 0;
    nc.buildobserver = [&](int16_t step) { built += step == 3; };
    machine(30);
    ncread.ncr.translating = 1;
    nc.ncoutputactive = 1;
    block("G90");
    block("G1X0.001");
    EXPECT_EQ(built, 0);
    block("G1X5.");
    EXPECT_GE(built, 1);
    nc.buildobserver = nullptr;
}

}  // namespace
}  // namespace cnc::test
