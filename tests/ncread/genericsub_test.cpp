/*
 * Feeds short NC programs to the type 1 and type 19 readers and checks subprograms, jumps,
 * conditions, the postfix calculator and variables. A test picks the control with machine(), hands
 * its blocks to run(), then compares the recorded moves, the state in ncread.ncr and the message
 * log. Tests that look for a report set gfx.plotsuppress to 1 before running the blocks. The last
 * test does without run(): it reads a long file from disk itself, so that jumps have to move a
 * real file position.
 */
#include <cstdio>
#include <filesystem>

#include "tests/ncread/ncreadfixture.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"

namespace cnc::test {
namespace {

using GenericSub = NcReadTest;

// Variable n lives in slot n + 1, so V1 is cmvariables[2] and V99 is cmvariables[100].
float v(int n) { return ncread.ncr.cmvariables[static_cast<size_t>(n + 1)]; }

TEST_F(GenericSub, SubprogramRunsItsPassesAndReturns) {
    machine(1);
    // The body is not drawn while it is defined. C3 runs its two X1 blocks three times, which
    // gives 6 moves and x = 6; Y1 after the return is the seventh move.
    run({"G57R5", "X1", "X1", "G58", "G59R5C3", "Y1"});
    ASSERT_EQ(moves.size(), 7u);
    EXPECT_FLOAT_EQ(nctools.lastpos.x, 6);
    EXPECT_FLOAT_EQ(nctools.lastpos.y, 1);
    EXPECT_EQ(ncread.ncr.subdepth, 0);
}

TEST_F(GenericSub, SixthNestedCallStopsTheReading) {
    machine(1);
    gfx.plotsuppress = 1;
    // Subprogram 1 calls itself before its G58. Five levels are opened and the sixth call ends the
    // reading, so subdepth stays at 5 and the X1 is not drawn.
    run({"G57R1", "G59R1", "G58", "G59R1", "X1"});
    EXPECT_TRUE(logged("Sub overflow"));
    EXPECT_EQ(ncread.ncr.programend, 1);
    EXPECT_EQ(ncread.ncr.subdepth, 5);
    EXPECT_TRUE(moves.empty());
}

TEST_F(GenericSub, EndOfSubprogramInTheMainProgramIsSilent) {
    machine(1);
    gfx.plotsuppress = 1;
    run({"G58", "X1"});
    EXPECT_EQ(ncread.ncr.errorcount, 0);
    EXPECT_EQ(moves.size(), 1u);
}

TEST_F(GenericSub, PostfixCalculator) {
    struct Case {
        const char* calc;
        float v1;
        const char* message;
    } cases[] = {
        {"G56V1V2V3+", 7, nullptr},
        {"G56V1V2V3-", -1, nullptr},
        {"G56V1V2V3*", 12, nullptr},
        {"G56V1 V2 V3 .5 + +", 7.5f, nullptr},
        {"G56V1V2V4/", 9, "DIVISION BY ZERO"},
        {"G56V1V2@", -3, nullptr},
        {"G56V1V2V3V2V3V2V3V2V3V2", 9, "STACK FULL"},
    };
    for (const Case& c : cases) {
        // The control is set up again for each case, so that an error counted for the division by
        // zero cannot reach the @ case, which expects a count of 0.
        machine(1);
        gfx.plotsuppress = 1;
        headlessui().clearlog();
        // The variables start as V1 = 9, V2 = 3, V3 = 4, V4 = 0, and the first one named after G56
        // takes the result. With .5 on top of the stack, "+ +" gives 4 + 0.5 = 4.5, then 3 + 4.5 =
        // 7.5; @ negates the top value. After a reported fault V1 keeps its 9, as in the last
        // case, where nine operands are too many.
        run({"G55V1A9.V2A3.V3A4.V4A0", c.calc});
        EXPECT_FLOAT_EQ(v(1), c.v1) << c.calc;
        if (c.message) {
            EXPECT_TRUE(logged(c.message)) << c.calc;
        } else {
            EXPECT_EQ(ncread.ncr.errorcount, 0) << c.calc;
        }
    }
}

TEST_F(GenericSub, ConditionSkipsUpToItsEnd) {
    machine(1);
    // With V1 = 5 the G61 condition fails and X10 is passed over up to G62, leaving one move to x
    // = 1. The same value satisfies G60 below, so both X blocks are drawn there.
    run({"G55V1A5.", "G61AV1", "X10", "G62", "X1"});
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_FLOAT_EQ(nctools.lastpos.x, 1);
    machine(1);
    moves.clear();
    run({"G55V1A5.", "G60AV1", "X10", "G62", "X1"});
    EXPECT_EQ(moves.size(), 2u);
}

TEST_F(GenericSub, VariablesInsideNumbers) {
    machine(1, 10);
    // A variable may stand where digits would, with its sign in front: Y-V1 reads as -2.5.
    run({"G90", "G55V1A2.5", "G1XV1Y-V1"});
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_FLOAT_EQ(moves[0].px, 2.5f);
    EXPECT_FLOAT_EQ(moves[0].py, -2.5f);
}

TEST_F(GenericSub, AssignmentsPastATableAreReportedAndIgnored) {
    machine(1);
    gfx.plotsuppress = 1;
    // W99 lies outside its table and costs one error, but the next block is still read. V99 is
    // within range and lands in slot 100.
    run({"G55W99A1.", "G55V99A2."});
    EXPECT_TRUE(logged("Variable out of range"));
    EXPECT_EQ(ncread.ncr.errorcount, 1);
    EXPECT_FLOAT_EQ(ncread.ncr.cmvariables[100], 2);
}

TEST_F(GenericSub, LabelsOfAnEarlierProgramAreGone) {
    machine(1);
    run({"G57R30", "X1", "G58"});
    EXPECT_NE(ncread.ncr.sublines[30], 0);
    // Function 3 prepares for a new program and with it drops the label table, so R30 must not
    // lead back to a line of the program before.
    interp(3);
    gfx.plotsuppress = 1;
    run({"G59R30"});
    EXPECT_TRUE(logged("Subroutine undef"));
    EXPECT_EQ(ncread.ncr.subdepth, 0) << "an undefined call leaves no level behind";
}

TEST_F(GenericSub, RedefinitionIsAWarning) {
    machine(1);
    gfx.plotsuppress = 1;
    // The later definition wins: sublines holds the line of the second G57, which is 3. A warning
    // does not raise errorcount.
    run({"G57R2", "G58", "G57R2", "G58"});
    EXPECT_TRUE(logged("Sub re-defined"));
    EXPECT_EQ(ncread.ncr.errorcount, 0);
    EXPECT_EQ(ncread.ncr.sublines[2], 3);
}

TEST_F(GenericSub, CommaDialectSubprograms) {
    machine(19);
    // REPEAT gives the total number of passes: two X1 moves and one Y1 make three, with x = 2.
    run({"SUB \"HOLE\"", "X1", "SUBEND", "CALLS \"HOLE\" REPEAT 2", "Y1"});
    EXPECT_EQ(moves.size(), 3u);
    EXPECT_FLOAT_EQ(nctools.lastpos.x, 2);
    machine(19);
    gfx.plotsuppress = 1;
    run({"CALLS HOLE"});
    EXPECT_TRUE(logged("Quotation marks required"));
    machine(19);
    gfx.plotsuppress = 1;
    run({"SUB \"A\"", "SUBEND", "CALLS \"A\" TWICE"});
    EXPECT_TRUE(logged("Missing REPEAT"));
    machine(19);
    gfx.plotsuppress = 1;
    run({"CALLS \"NONE\""});
    EXPECT_TRUE(logged("Subroutine NONE undefined"));
}

TEST_F(GenericSub, CommaDialectStopsPastAHundredSubprograms) {
    machine(19);
    gfx.plotsuppress = 1;
    std::vector<std::string> program;
    // One definition more than the table holds. The hundredth is still taken; the next one ends
    // the reading and leaves subcount at 100.
    for (int i = 1; i <= 101; ++i) {
        program.push_back("SUB \"S" + inttext(i) + "\"");
        program.push_back("SUBEND");
    }
    run(program);
    EXPECT_TRUE(logged("Sub overflow"));
    EXPECT_EQ(ncread.ncr.programend, 1);
    EXPECT_EQ(ncread.ncr.subcount, 100);
}

TEST_F(GenericSub, JumpsPastThirtyTwoThousandLinesInAFile) {
    const auto path = std::filesystem::temp_directory_path() / "h21_longprogram.nc";
    {
        std::FILE* f = std::fopen(path.string().c_str(), "wb");
        for (int line = 1; line <= 40000; ++line) {
            const char* text = line == 35000 ? "G57R5" : line == 35001 ? "X1" : line == 35002 ? "G58"
                             : line == 36000 ? "G59R5C2" : line == 39999 ? "Y1" : "";
            std::fputs(text, f);
            std::fputs("\r\n", f);
        }
        std::fclose(f);
    }
    machine(1);
    ncread.ncr.ncinputfile = path.string();
    // With linesource 0 the program comes from the open file. A jump inside interp has to move
    // both the position of ncprogramfile and NL, because the loop below just reads on from
    // wherever they stand.
    ncread.ncr.linesource = 0;
    nctools.ncprogramfile = std::fopen(path.string().c_str(), "rb");
    ncread.ncr.NL = 0;
    std::string line;
    // The guard exceeds the 40000 lines plus the few read again, so it only ends a run whose jumps
    // never come back.
    for (int guard = 0; guard < 100000 && !ncread.ncr.programend; ++guard) {
        line.clear();
        int ch;
        while ((ch = std::fgetc(nctools.ncprogramfile)) != EOF && ch != '\n')
            if (ch != '\r') line += static_cast<char>(ch);
        if (ch == EOF && line.empty()) break;
        ++ncread.ncr.NL;
        core.qntext = line;
        interp(1);
    }
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[0].line, 35001);
    EXPECT_EQ(moves[1].line, 35001);
    EXPECT_EQ(moves[2].line, 39999);
    EXPECT_EQ(ncread.ncr.sublines[5], 35000);
    gfx.plotsuppress = 1;
    // A jump beyond the last line is reported and must leave NL where it was.
    ncread.ncr.jumpline = 50000;
    const int32_t at = ncread.ncr.NL;
    jumptoline();
    EXPECT_TRUE(logged("LINE  50000 not found"));
    EXPECT_EQ(ncread.ncr.NL, at);
    // The file is closed before it is removed, since Windows refuses to delete an open file, and
    // the shared pointer is nulled so that no later code uses a closed stream.
    std::fclose(nctools.ncprogramfile);
    nctools.ncprogramfile = nullptr;
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace cnc::test
