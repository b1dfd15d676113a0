// The readers of the section-structured and LST laser programs: keyword blocks, calls and
// returns, the reports of malformed blocks, and the sheet message.
#include <cmath>

#include "config/statefiles.h"
#include "graphics/gioregisters.h"
#include "nesting/nesting.h"
#include "ncreadfixture.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "nesting/neststate.h"

namespace cnc::test {
namespace {

using lines_t = std::vector<std::string>;

// Fixture for the two laser controls, type 40 for the section-structured programs and type 42 for
// LST. Tests call fresh() with the type, feed lines through run() or block(), and compare the
// result with expectmoves() and the log.
class LaserReaders : public NcReadTest {
protected:
    void SetUp() override {
        NcReadTest::SetUp();
        gfx.plotsuppress = 1;  // reports go to the message line, where the log sees them
        headlessui().clearlog();
    }
    // gfx outlives the test, so the flag goes back to 0 for the tests that follow.
    void TearDown() override {
        gfx.plotsuppress = 0;
        NcReadTest::TearDown();
    }
    // Each triple is kind, x, y, where x and y are the step from the previous point and not a
    // position. The size is asserted first because the loop indexes moves by the length of want; a
    // failed assertion leaves only this helper, and the calling test goes on.
    void expectmoves(const std::vector<std::array<float, 3>>& want, const char* what) {
        ASSERT_EQ(moves.size(), want.size()) << what;
        for (std::size_t k = 0; k < want.size(); ++k) {
            EXPECT_EQ(moves[k].kind, static_cast<int16_t>(want[k][0])) << what << " move " << k;
            EXPECT_NEAR(moves[k].px, want[k][1], 1e-4) << what << " move " << k;
            EXPECT_NEAR(moves[k].py, want[k][2], 1e-4) << what << " move " << k;
        }
    }
    static std::string logtext() {
        std::string t;
        for (const std::string& l : headlessui().log()) t += l + "\n";
        return t;
    }
    // Lets one test read several programs in a row. The log is emptied before machine(), so a
    // message from setting up the control would remain visible.
    void fresh(int16_t type) {
        moves.clear();
        linesread.clear();
        headlessui().clearlog();
        machine(type);
    }
};

TEST_F(LaserReaders, SectionBlocksAndTheirReports) {
    // Words must come in order and with blanks between them: Y before X is reported as "X
    // Expected". A call of an undefined program is reported and still hands its move to the
    // offset, here of zero length, so that row has both a report and a kind. A line with an
    // unknown keyword is passed over without a report.
    const struct {
        const char* block;
        const char* report;  // empty: none
        int16_t kind;        // move handed, 0 none
        float x, y;
    } cases[] = {
        {"X10.5 Y3", "", 1, 10.5f, 3},
        {"LINE X-2 Y4.25", "", 1, -2, 4.25f},
        {"X", "No value for address X", 0, 0, 0},
        {"LINE X10.Y5.", "Y Expected", 0, 0, 0},  // incremental words joined
        {"LINE Y5 X1", "X Expected", 0, 0, 0},
        {"ARC X1 Y1 R", "No value for address R", 0, 0, 0},
        {"CALL PROG5 X0 Y0 TH0", "Program  5 undefined", 1, 0, 0},
        {"CALL PRO X0 Y0 TH0", "PROG expected", 0, 0, 0},
        {"END", "Unexpected END", 0, 0, 0},
        {"HEAD 99", "HEAD 99 not in the process table", 0, 0, 0},
        {"SOMETHING ELSE", "", 0, 0, 0},
    };
    for (const auto& c : cases) {
        fresh(40);
        block(c.block);
        const std::string report = c.report;
        if (report.empty()) {
            EXPECT_EQ(ncread.ncr.errorcount, 0) << c.block;
        } else {
            EXPECT_TRUE(logged(report)) << c.block << logtext();
        }
        // A row of kind 0 also demands that a faulty block draws nothing, not even the words
        // before the fault.
        if (c.kind == 0) {
            EXPECT_TRUE(moves.empty()) << c.block;
        } else {
            expectmoves({{static_cast<float>(c.kind), c.x, c.y}}, c.block);
        }
    }
}

TEST_F(LaserReaders, SectionCallPlacesTheBodyAndEndReturns) {
    fresh(40);
    // TH90 turns the body by 90 degrees, so the line to (10, 0) becomes a step of (0, 10). The arc
    // names its centre (10, 5): it runs from 270 degrees, at (10, 0), to 360, at (15, 5), a step
    // of (5, 5) that turns into (-5, 5), with its centre at (-5, 0) from the start. The pen is
    // then at (95, 65), and X0. Y0. after the return refers to the plane again, a step of (-95,
    // -65).
    run({"SECTION PROGRAM", "PROGRAM 1", "LINE X10. Y0.", "ARC X10. Y5. R5. A0270. A1360.", "END & CLOSE PROGRAM 1",
         "END & CLOSE SECTION PROGRAM", "SECTION PLANE", "CALL PROG1 X100. Y50. TH90.", "X0. Y0.", "END & SECTION PLANE"});
    EXPECT_EQ(ncread.ncr.errorcount, 0);
    expectmoves({{1, 100, 50}, {1, 0, 10}, {2, -5, 5}, {1, -95, -65}}, "placed body");
    EXPECT_EQ(moves[2].dir, 1);
    EXPECT_NEAR(moves[2].qx, -5, 1e-4);
    EXPECT_NEAR(moves[2].qy, 0, 1e-4);
    // The body's own PROGRAM line is not read again on the jump.
    EXPECT_EQ(linesread, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 3, 4, 5, 9, 10}));
}

TEST_F(LaserReaders, SectionProgramsAsTheBuilderWritesThemReadQuietly) {
    fresh(40);
    // Offsets count from the origin of the plane and not from the end of the previous body: after
    // PROG1 the pen is at x = 1, so the call at X10. is a step of 9. The NAME, MILDPLANE and
    // closing lines must pass without an error.
    run({"SECTION PROGRAM", "PROGRAM 1", "NAME 'A'", "LINE X1. Y0.", "END & CLOSE PROGRAM 1", "PROGRAM 2", "LINE X2. Y0.",
         "END & CLOSE PROGRAM 2", "END & CLOSE SECTION PROGRAM", "SECTION PLANE", "MILDPLANE  DIM_X 100. DIM_Y 50.",
         "CALL PROG1 X0. Y0. TH0.", "CALL PROG2 X10. Y0. TH0.", "END & PLANE", "END & SECTION PLANE", "END & CLOSE FILE"});
    EXPECT_EQ(ncread.ncr.errorcount, 0) << logtext();
    expectmoves({{1, 0, 0}, {1, 1, 0}, {1, 9, 0}, {1, 2, 0}}, "two programs");
}

TEST_F(LaserReaders, SectionNestedAndSelfCallsEnd) {
    // Program 1 calls itself. The inner call is refused and hands no move, so the body runs once
    // and then returns.
    const lines_t selfcall = {"SECTION PROGRAM", "PROGRAM 1", "LINE X1. Y0.", "CALL PROG1 X0. Y0. TH0.",
                              "END & CLOSE PROGRAM 1", "END & CLOSE SECTION PROGRAM", "SECTION PLANE",
                              "CALL PROG1 X0. Y0. TH0.", "END & PLANE"};
    // Program 1 has no END, so its body runs on into the very CALL that started it. The reader has
    // to notice this by itself.
    const lines_t noend = {"PROGRAM 1", "LINE X1. Y0.", "SECTION PLANE", "CALL PROG1 X5. Y0. TH0.", "END"};
    for (const lines_t* program : std::initializer_list<const lines_t*>{&selfcall, &noend}) {
        fresh(40);
        run(*program, 1, 1000);
        // Following the call once reads 8 + 3 + 1 = 12 lines of selfcall; a count below 20 shows
        // that the reader did not go round again.
        EXPECT_LT(linesread.size(), 20u);
        EXPECT_GE(ncread.ncr.errorcount, 1);
    }
    // The log now holds only the messages of noend, because fresh() empties it on each pass. That
    // is why selfcall is run once more below for its own message.
    EXPECT_TRUE(logged("PROG call without END. Looping."));
    fresh(40);
    run(selfcall, 1, 1000);
    EXPECT_TRUE(logged("CALL inside called PROG 1 not followed"));
    expectmoves({{1, 0, 0}, {1, 1, 0}}, "self call");
}

TEST_F(LaserReaders, SectionTableHasACapacity) {
    lines_t program = {"SECTION PROGRAM"};
    // The loop defines one program more than the table holds. The last one is reported and
    // subcount stays at the capacity.
    for (int k = 1; k <= lasersubcapacity + 1; ++k) {
        program.push_back("PROGRAM " + inttext(k));
        program.push_back("END");
    }
    fresh(40);
    // Function 4 follows the program without drawing, which is enough to fill the table.
    run(program, 4);
    EXPECT_TRUE(logged("Too many subprograms. Max of  5000"));
    EXPECT_EQ(ncread.sectionreader.subcount, lasersubcapacity);
}

TEST_F(LaserReaders, SectionSettingsAndOffsets) {
    fresh(40);
    nc.processcount = 2;
    nc.processkerfside[2] = 1;
    // The OFFSET rows are process number and kerf width. The row for process 13, beyond the two
    // set up here, must not count as an error. The two END lines close the OFFSET block and the
    // header, which brings sectionopen back to 0. HEAD 2 makes process 2 current and takes its
    // kerf side, 1, into modals[5].
    run({"SECTION HEADER", "OFFSET", "1 0.25", "2 0.4", "13 9", "END", "END", "& ORIGIN = BOTTOM RIGHT", "HEAD 2"});
    EXPECT_FLOAT_EQ(nc.processkerfwidth[1], 0.25f);
    EXPECT_FLOAT_EQ(nc.processkerfwidth[2], 0.4f);
    EXPECT_EQ(ncread.sectionreader.origincorner, 2);
    EXPECT_EQ(ncread.sectionreader.sectionopen, 0);
    EXPECT_EQ(nc.currentprocess, 2);
    EXPECT_EQ(ncread.modals[5], 1);
    EXPECT_EQ(ncread.ncr.errorcount, 0);
    // nc is shared by all tests, so the process count set above is withdrawn.
    nc.processcount = 0;
}

// Subprogram SPA stands first and moves incrementally between G91 and G90; the main program then
// positions absolutely and calls it. Two tests erase or insert lines by index, so a line added
// here shifts their positions.
const lines_t lstprogram = {"BEGIN_PROGRAMM", "DA, 'SPA','UP', 'A', ' '", "START_TEXT", "N10G91", "N20G1X10.",
                            "N30Y5.", "N40G90", "N50M17", "N60M02", "STOP_TEXT", "DA, 'MAIN','HP', 'MAIN',' '",
                            "START_TEXT", ";(COMMENT)", "N70G0X100.Y50.", "N80SPA", "N90TC_LASER_OFF(2)", "N100M30",
                            "STOP_TEXT", "ENDE_PROGRAMM", "ED"};

TEST_F(LaserReaders, LstCallsReturnByM17OrStopText) {
    lines_t bystop = lstprogram;
    // Removes elements 7 and 8, the M17 and M02 blocks. STOP_TEXT must then bring the reader back
    // to the main program, with the same moves.
    bystop.erase(bystop.begin() + 7, bystop.begin() + 9);  // no M17, no M02
    for (const lines_t* program : std::initializer_list<const lines_t*>{&lstprogram, &bystop}) {
        fresh(42);
        run(*program);
        EXPECT_EQ(ncread.ncr.errorcount, 0) << logtext();
        expectmoves({{1, 100, 50}, {1, 10, 0}, {1, 0, 5}}, "main absolute, body incremental");
    }
}

TEST_F(LaserReaders, LstBlocksAndTheirReports) {
    // Words need no blanks between them here, unlike in the section programs. Words are carried
    // out as they are read, so G70 scales only what follows it: X1. after it is 25.4 mm, X1.
    // before it stays 1 mm.
    const struct {
        const char* block;
        const char* report;
        int16_t kind;
        float x, y;
    } cases[] = {
        {"N10 G1 X10. Y5.", "", 1, 10, 5},
        {"N10G1X10.Y5.", "", 1, 10, 5},
        {"N12345G1X1.", "", 1, 1, 0},          // five-digit block numbers read
        {"N11G2X10.Y0.I5.", "", 2, 10, 0},
        {"G1X10.", "N block number missing", 0, 0, 0},
        {"N12G1G1X1.", "G scan ended", 0, 0, 0},
        {"N13G1X1..", "second .", 0, 0, 0},
        {"N14G1X", "number expected", 0, 0, 0},
        {"N15SPB", "program SPB undefined", 0, 0, 0},
        {"N16M77", "Illegal M  77", 0, 0, 0},
        {"N17M17", "", 0, 0, 0},                // no call: nothing to return to
        {"N18G90X1.", "Unexpected characters after end", 0, 0, 0},
        {"N19#", "Address ?", 0, 0, 0},
        {"N20G4Y1.", "X EXPECTED", 0, 0, 0},
        {"N21G70X1.", "", 1, 25.4f, 0},         // inches from the word after the G70 on
        {"N22X1.G70", "", 1, 1, 0},
        {"N23F100.X1..", "second .", 0, 0, 0},  // the words before a fault are carried out
        {"TC_LASERCORR_ON(T_LEFT)", "", 0, 0, 0},
    };
    for (const auto& c : cases) {
        fresh(42);
        // The block is wrapped in a main program because blocks ahead of BEGIN_PROGRAMM are
        // skipped and would show neither a move nor a report.
        run({"BEGIN_PROGRAMM", "DA, 'MAIN','HP', 'MAIN',' '", "START_TEXT", c.block});
        const std::string report = c.report;
        if (report.empty()) {
            EXPECT_EQ(ncread.ncr.errorcount, 0) << c.block << logtext();
        } else {
            EXPECT_TRUE(logged(report)) << c.block;
        }
        if (c.kind == 0) {
            EXPECT_TRUE(moves.empty()) << c.block;
        } else {
            expectmoves({{static_cast<float>(c.kind), c.x, c.y}}, c.block);
        }
    }
    EXPECT_EQ(ncread.modals[5], -1);  // the last case: the kerf side, with no move
}

TEST_F(LaserReaders, LstCallOrderAndNesting) {
    fresh(42);
    // SPB is defined after the main program that calls it. The reader knows only definitions it
    // has already passed, so the call is undefined and nothing is drawn.
    run({"BEGIN_PROGRAMM", "DA, 'MAIN','HP', 'MAIN',' '", "START_TEXT", "N10SPB", "STOP_TEXT", "ED",
         "DA, 'SPB','UP', 'B', ' '", "START_TEXT", "N20G1X1.", "STOP_TEXT"});
    EXPECT_TRUE(logged("program SPB undefined"));
    EXPECT_TRUE(moves.empty());

    lines_t selfcall = lstprogram;
    // Puts a call of SPA between the two moves of SPA itself. The call is refused and the body
    // continues, so its second move still appears.
    selfcall.insert(selfcall.begin() + 5, "N25SPA");
    fresh(42);
    run(selfcall, 1, 1000);
    EXPECT_LT(linesread.size(), 40u);
    EXPECT_TRUE(logged("SP call inside called program SPA not followed"));
    expectmoves({{1, 100, 50}, {1, 10, 0}, {1, 0, 5}}, "self call refused");

    fresh(42);
    // A subprogram definition while MAIN is open ends the program. Four of the five lines are
    // read, so N20 is never reached.
    run({"BEGIN_PROGRAMM", "DA, 'MAIN','HP', 'MAIN',' '", "DA, 'SPA','UP', 'A', ' '", "N10G1X1.", "N20G1X2."});
    EXPECT_TRUE(logged("Defining subprogram during mainprogram"));
    EXPECT_EQ(ncread.ncr.programend, 1);
    EXPECT_EQ(linesread.size(), 4u);
}

TEST_F(LaserReaders, LstSheetMessage) {
    // The message gives thickness, length and width, in that order. Double quotes are accepted and
    // single quotes are not. A second blank between the numbers spoils the message after the plate
    // sizes were already cleared, and then the thickness keeps its old value.
    const struct {
        const char* line;
        bool taken;    // thickness and plate set
        bool cleared;  // plate sizes cleared
    } cases[] = {
        {"MSG(SHEET DIMENSIONS 3 x 3000 x 1500)", true, true},
        {"MSG(\"SHEET DIMENSIONS 3 x 3000 x 1500\")", true, true},
        {"MSG('SHEET DIMENSIONS 3 x 3000 x 1500')", false, false},
        {"MSG(SHEET DIMENSIONS 3 x  3000 x 1500)", false, true},
        {"MSG(SHEET DIMENSIONS", false, false},
    };
    for (const auto& c : cases) {
        fresh(42);
        // The starting values 7 and 9 differ from 0 and from the numbers in the message, so a
        // kept, a cleared and a set value can be told apart.
        core.DWG1.thickness = 7;
        nest.curnest.platelength = nest.curnest.platewidth = 9;
        ncread.lstreader.origincorner = 0;
        ncread.ncr.ncplategiven = 0;
        run({"BEGIN_PROGRAMM", c.line});
        EXPECT_FLOAT_EQ(core.DWG1.thickness, c.taken ? 3.0f : 7.0f) << c.line;
        EXPECT_FLOAT_EQ(nest.curnest.platelength, c.taken ? 3000.0f : c.cleared ? 0.0f : 9.0f) << c.line;
        EXPECT_FLOAT_EQ(nest.curnest.platewidth, c.taken ? 1500.0f : c.cleared ? 0.0f : 9.0f) << c.line;
        EXPECT_EQ(ncread.lstreader.origincorner, c.taken ? 1 : 0) << c.line;
        EXPECT_EQ(ncread.ncr.ncplategiven, c.taken ? 1 : 0) << c.line;
    }
    // Quotes are removed only as a pair. A single quote is first and last character at once and
    // must stay as it is.
    EXPECT_EQ(stripsinglequotes("'AB'"), "AB");
    EXPECT_EQ(stripsinglequotes("'"), "'");
    EXPECT_EQ(stripsinglequotes("AB"), "AB");
}

TEST_F(LaserReaders, LstSkippedSectionsAndTableCapacity) {
    fresh(42);
    // Neither the N10 block inside the technology section, nor N20 between the sections, nor the
    // garbage line in the load section may draw or report anything.
    run({"BEGIN_SHEET_TECH", "N10G1X5.", "ENDE_SHEET_TECH", "N20G1X5.", "BEGIN_PROGRAMM", "BEGIN_SHEET_LOAD",
         "garbage", "ENDE_SHEET_LOAD", "DA, 'MAIN','HP', 'MAIN',' '", "N30G1X1."});
    EXPECT_EQ(ncread.ncr.errorcount, 0);
    expectmoves({{1, 1, 0}}, "only the program's block");

    lines_t many = {"BEGIN_PROGRAMM"};
    // Counting from 0 up to and including the capacity gives one definition too many, which is
    // reported and not stored.
    for (int k = 0; k <= lasersubcapacity; ++k) {
        many.push_back("DA, 'S" + inttext(k) + "','UP', 'S', ' '");
        many.push_back("STOP_TEXT");
    }
    fresh(42);
    run(many, 4);
    EXPECT_TRUE(logged("Too many subprograms. Max of  5000"));
    EXPECT_EQ(ncread.lstreader.subcount, lasersubcapacity);
}

}  // namespace
}  // namespace cnc::test
