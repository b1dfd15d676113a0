/*
 * Feeds G code blocks to the readers of several control types and checks the words read, the moves
 * handed on and the reports. machine() selects the type, block() sends one line and run() a
 * program, while modals, origin and positions carry over from block to block. Many tests send the
 * same kind of block to two types, because limits and meanings differ between them. The last test
 * sends a file of malformed lines through several readers, which must report the faults and come
 * to an end.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/ncread/ncreadfixture.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "config/settings.h"

namespace cnc::test {
namespace {

using Fanuc = NcReadTest;

TEST_F(Fanuc, PointlessNumbersAndTheModalMotion) {
    // The 1000 is the divisor for numbers without a decimal point: X1000 reads as 1, while
    // "Y2000." has its point and stays 2000.
    machine(2, 1000);
    block("G90");
    block("G1X1000Y2000.");
    EXPECT_FLOAT_EQ(ncread.ncr.wordX, 1);
    EXPECT_FLOAT_EQ(ncread.ncr.wordY, 2000);
    // A block without a G word goes on with the last motion, G1. In absolute mode the move is the
    // difference, 1.5 less 1.
    block("X1.5");
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(ncread.modals[1], 1);
    EXPECT_FLOAT_EQ(moves[1].px, 0.5f);
}

// The block is one character over the limit. Type 2 reports it and reads the first 64, which would
// leave "Y2."; type 30 has no such limit, so Y must be 2.5.
TEST_F(Fanuc, LongBlocksByControlType) {
    const std::string longblock = "G1X1." + std::string(56, '0') + "Y2.5";  // 65 characters
    machine(2);
    gfx.plotsuppress = 1;
    block(longblock);
    EXPECT_TRUE(logged("Block exceeds 64 characters.  Use first 64"));
    EXPECT_EQ(ncread.ncr.errorcount, 1);
    machine(30);
    gfx.plotsuppress = 1;
    headlessui().clearlog();
    block(longblock);
    EXPECT_FALSE(logged("Block exceeds"));
    EXPECT_FLOAT_EQ(ncread.ncr.wordY, 2.5f);
}

TEST_F(Fanuc, BlanksTabsAndControlCharactersBeforeTheCommentGo) {
    machine(2);
    block("G90");
    // The literal is split after \x7f because a hex escape takes in every hex digit that follows,
    // and the 10 would become part of it.
    block("G \t0\b1 X\x7f" "10 (A B)");
    EXPECT_EQ(ncread.ncr.Gcode, 1);
    EXPECT_FLOAT_EQ(ncread.ncr.wordX, 10);
    // Blanks go only up to the bracket; the comment keeps its own.
    EXPECT_EQ(core.qntext, "G01X10(A B)");
}

// Each row is a program with one thing to report. A warning is logged without raising errorcount,
// an error counts one. A row with an empty message expects no error count and does not look at the
// log.
TEST_F(Fanuc, BlockErrors) {
    struct Case {
        int16_t type;
        std::vector<std::string> program;
        const char* message;
        bool warning;
    } cases[] = {
        {2, {"G1X1.X2."}, "REPEAT OF X ADDRESS ", false},
        {2, {"G1K5"}, "Address ?", false},
        {2, {"G93"}, "UNKNOWN G CODE  93", false},
        {2, {"G4X150."}, "LONG DELAY  150 SECONDS", true},
        {2, {"G4X-1."}, "NEGATIVE DELAY.", false},
        {2, {"G1D5"}, "G41 OR G42 REQUIRED", false},
        {9, {"G41D33"}, "OFFSET # >32", false},
        {2, {"G41X5."}, "D EXPECTED", false},
        {27, {"G100S1T0"}, "Thickness missing", false},
        {2, {"G1X1.2.3"}, "second .", false},
        {2, {"G1X-"}, "", false},
        {2, {"G4Y1."}, "X EXPECTED", false},
        {2, {"N33001"}, "", false},
        {2, {"O33001"}, "INTEGER > 32000.", false},
        {2, {"G90", "G1X5."}, "G92 should precede G90", true},
        {2, {"X[1+2"}, "Missing ]", true},
        {2, {"G1Z1."}, "Unexpected Address", false},
        {2, {"G1X5.H2"}, "Address Unknown", false},
    };
    for (const Case& c : cases) {
        machine(c.type);
        gfx.plotsuppress = 1;
        headlessui().clearlog();
        run(c.program);
        if (*c.message) {
            EXPECT_TRUE(logged(c.message)) << c.program[0];
        }
        EXPECT_EQ(ncread.ncr.errorcount, (*c.message && !c.warning) ? 1 : 0) << c.program[0];
    }
}

// The writer's head sets the origin (G50, or G92) right after G90: an origin set before the
// first move is as good as one before G90, so only a move without any origin is warned.
TEST_F(Fanuc, TheOriginWarningWaitsForTheFirstMove) {
    struct Case {
        std::vector<std::string> program;
        bool warned;
    } cases[] = {
        {{"G21", "G90", "G50X0.Y0.", "G42D1", "M07", "G1X6.Y0."}, false},
        {{"G90", "G92X0Y0", "G1X5."}, false},
        {{"G92X0Y0", "G90", "G1X5."}, false},
        {{"G50X0.Y0.", "G90", "G1X5."}, false},
        {{"G90", "G1X5.", "G92X0Y0", "G1X6."}, true},
        {{"G90", "M07", "G1X5."}, true},
    };
    for (const Case& c : cases) {
        // The trace names three blocks, so each row needs at least that many.
        SCOPED_TRACE(c.program[0] + " " + c.program[1] + " " + c.program[2]);
        machine(2);
        gfx.plotsuppress = 1;
        headlessui().clearlog();
        run(c.program);
        // The log has to be searched, since a warning leaves errorcount at 0 either way.
        EXPECT_EQ(logged("G92 should precede G90"), c.warned);
        EXPECT_EQ(ncread.ncr.errorcount, 0);
    }
}

TEST_F(Fanuc, DwellIsKeptAfterTheLongDelayWarning) {
    machine(2);
    block("G4X150.");
    EXPECT_FLOAT_EQ(nc.dwelltime, 150);
}

// G90 and the first motion stand in one block here, and the origin set in the block before must
// still be known at that point.
TEST_F(Fanuc, GNinetyAndGOneTogetherReportNothingAfterGNinetyTwo) {
    machine(2);
    gfx.plotsuppress = 1;
    run({"G92X0Y0", "G90G01X5."});
    EXPECT_EQ(ncread.ncr.errorcount, 0);
    EXPECT_FALSE(logged("Warning"));
    EXPECT_EQ(moves.size(), 1u);
}

// The bracket is passed over as a value of 0, and reading resumes behind it, so Y is still found.
TEST_F(Fanuc, BracketedValuesReadAsZero) {
    machine(2);
    block("G90");
    block("G1X[#1+2]Y3.");
    EXPECT_FLOAT_EQ(ncread.ncr.wordX, 0);
    EXPECT_FLOAT_EQ(ncread.ncr.wordY, 3);
}

// The exponent is applied before the unit: 1.5E2 is 150, and with modals[6] at 1 that is 150
// inches, or 3810 mm.
TEST_F(Fanuc, ExponentsOfJoluma) {
    machine(31);
    ncread.modals[6] = 0;
    block("G1X1.5E2");
    EXPECT_FLOAT_EQ(ncread.ncr.wordX, 150);
    ncread.modals[6] = 1;
    block("G1X1.5E2");
    EXPECT_NEAR(ncread.ncr.wordX, 150 * 25.4f, 1e-2);
}

// G41 without a D word passes when the block has no coordinates, unlike "G41X5." among the block
// errors. D33 is accepted by type 2, while type 9 stops at 32.
TEST_F(Fanuc, KerfWords) {
    machine(2);
    gfx.plotsuppress = 1;
    block("G41M7");
    EXPECT_EQ(ncread.ncr.errorcount, 0);
    block("G41D33");
    EXPECT_EQ(ncread.ncr.errorcount, 0) << "the D word right after G41 has no limit";
    EXPECT_EQ(ncread.modals[5], -1);
}

// GOTO drops the whole block, including the G1 in front of it, and is not an error.
TEST_F(Fanuc, GotoBlocksOfMazakAreIgnored) {
    machine(9);
    block("G1X5.GOTO10");
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(core.statusflag, 0);
}

TEST_F(Fanuc, ThicknessOfTanaka) {
    machine(27);
    block("T6");
    EXPECT_FLOAT_EQ(cfg.curthickness, 6);
    settings.inchoutput = 1;
    block("T2");
    EXPECT_FLOAT_EQ(cfg.curthickness, 2 * 25.4f);
}

// The head many CAM systems write: G17 (the XY plane, the only plane here) leaves the rest of
// its block to be read, on the Fanuc family (2) and the generic reader (1) alike. A square of
// 100 x 50 (or 4 x 2 inches), absolute from the origin, moves to its corners, not by them.
TEST_F(Fanuc, PlaneSelectionLeavesTheRestOfItsBlockRead) {
    struct Case {
        int16_t type;
        const char* head;
        float scale;  // millimetres per program unit
    } cases[] = {
        {2, "G17 G90", 1}, {2, "G17 G20 G90 G94", 25.4f}, {1, "G17 G90", 1}, {1, "G17G90G94", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.head);
        machine(c.type);
        moves.clear();
        const bool inch = c.scale > 1;
        // The program starts with G91, so it ends up absolute only if the G90 behind G17 is really
        // read.
        const std::vector<std::string> program = {"G91", c.head, "G92X0Y0", inch ? "G1X4.Y0." : "G1X100.Y0.", inch ? "X4.Y2." : "X100.Y50.", inch ? "X0.Y2." : "X0.Y50."};
        // The measuring pass reads the head as the drawing pass does: no fault, absolute, in
        // the head's units.
        storeprogram(program);
        readstoredprogram();
        EXPECT_EQ(ncread.ncr.errorcount, 0);
        EXPECT_EQ(ncread.modals[7], 1);
        EXPECT_EQ(ncread.modals[6], inch ? 1 : 0);
        // Set up again so that the second reading does not profit from modes the first one left
        // behind.
        machine(c.type);
        moves.clear();
        run(program);
        EXPECT_EQ(ncread.ncr.errorcount, 0);
        EXPECT_EQ(ncread.modals[7], 1) << "absolute";
        // The origin block may hand on a move of nothing.
        moves.erase(std::remove_if(moves.begin(), moves.end(), [](const handed& h) { return h.px == 0 && h.py == 0; }), moves.end());
        ASSERT_EQ(moves.size(), 3u);
        // The inch square is 4 by 2, or 101.6 by 50.8 mm, which is 1.016 times the metric one. In
        // absolute mode the second block repeats X and so moves by 0; read as incremental it would
        // move by the full width again.
        EXPECT_NEAR(moves[0].px, 100 * (inch ? 1.016f : 1), 1e-3);
        EXPECT_NEAR(moves[1].px, 0, 1e-3);
        EXPECT_NEAR(moves[1].py, 50 * (inch ? 1.016f : 1), 1e-3);
        EXPECT_NEAR(moves[2].px, -100 * (inch ? 1.016f : 1), 1e-3);
    }
    // A word after G17 in incremental mode moves by it.
    machine(2);
    moves.clear();
    block("G91");
    block("G17G1X10.");
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_FLOAT_EQ(moves[0].px, 10);
}

// The percent sign in the first line is passed over, the one in line four ends the program, and
// "X5." behind it gives no move.
TEST_F(Fanuc, PercentEndsTheProgramFromLineFour) {
    machine(2);
    run({"%", "G91", "G1X1.", "%", "X5."});
    EXPECT_EQ(ncread.ncr.programend, 1);
    EXPECT_EQ(moves.size(), 1u);
}

// Type 2 puts the program origin where the pen stands, here 100,50. Type 9 leaves it at 0,0 for
// the same block.
TEST_F(Fanuc, OriginOfGNinetyTwo) {
    machine(2);
    core.penpos = nctools.lastpos = {100, 50};
    block("G92X0Y0");
    EXPECT_FLOAT_EQ(ncread.ncr.originX, 100);
    EXPECT_FLOAT_EQ(ncread.ncr.originY, 50);
    machine(9);
    core.penpos = nctools.lastpos = {100, 50};
    block("G92X0Y0");
    EXPECT_FLOAT_EQ(ncread.ncr.originX, 0);
    EXPECT_FLOAT_EQ(ncread.ncr.originY, 0);
}

// slashskip decides about the same block: at 1 everything behind the slash is left out, at 0 the
// slash has no effect.
TEST_F(Fanuc, SlashSkipsTheRestWhenAsked) {
    machine(2);
    block("G90");
    nctools.slashskip = 1;
    block("/G1X5.");
    EXPECT_TRUE(moves.empty());
    nctools.slashskip = 0;
    block("/G1X5.");
    EXPECT_EQ(moves.size(), 1u);
}

TEST_F(Fanuc, AbsurdAndBinaryInput) {
    machine(30);
    gfx.plotsuppress = 1;
    block("G1X" + std::string(40, '9') + ".");
    // The length is given so that exactly these five bytes, unprintable ones included, make up the
    // block.
    block(std::string("G1X\x01\xfe", 5));
    block(std::string(3000, '9'));
    EXPECT_TRUE(moves.empty());
    // One error for each block: a number too large, bytes that are no number, and 3000 digits
    // without an address.
    EXPECT_EQ(ncread.ncr.errorcount, 3);
}

}  // namespace
}  // namespace cnc::test

namespace cnc::test {
namespace {

// Every reader meets the malformed corpus with block reports, in its scan pass, and ends.
TEST_F(Fanuc, MalformedCorpusGivesBlockReports) {
    const char* dir = std::getenv("CNC_TESTDATA");
    // Without the variable the test fails; it is not skipped.
    ASSERT_NE(dir, nullptr);
    std::FILE* f = std::fopen((std::string(dir) + "/corpus/malformed.nc").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // Starts with one empty line, so back() is valid from the first byte on.
    std::vector<std::string> program(1);
    // ch is an int so that the byte 0xFF, which binary input may hold, differs from EOF.
    for (int ch; (ch = std::fgetc(f)) != EOF;) {
        if (ch == '\n') program.emplace_back();
        else program.back() += static_cast<char>(ch);
    }
    std::fclose(f);
    program[0].erase(0, 1);  // the fuzzer's option byte
    for (int16_t type : {1, 19, 41, 2, 9, 30, 31}) {
        machine(type);
        gfx.plotsuppress = 1;
        headlessui().clearlog();
        run(program, 1, 1000);
        EXPECT_GT(ncread.ncr.errorcount, 2) << type;
        EXPECT_TRUE(logged("  Block # ")) << type;
    }
}

}  // namespace
}  // namespace cnc::test
