/*
 * Feeds ESSI blocks to the reader and checks what comes out: the moves handed on, the messages
 * logged and the modal state left in ncread, nc and core. A test picks a control type with
 * machine(), then sends single lines with block() or a list with run(), and the outcome collects
 * in moves and the headless log. Most of that state is global and carries from block to block, so
 * the order of the calls is part of each test. Setting gfx.plotsuppress to 1 stands for the scan
 * pass, 0 for the drawing pass. readessiblock() is also tested alone, since it must turn a line
 * into a block without touching that state.
 */
#include <cmath>
#include <string>
#include <vector>

#include "config/setup.h"
#include "ncread/essireader.h"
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

using Essi = NcReadTest;

// One row of the table: a control type, a block, the move it must give and the reports it must
// cause. The numbers q and dir count for arcs only, and reports must be complete, because the test
// also compares their number with the log.
struct movecase {
    int16_t type;
    std::string block;
    int16_t kind;  // 0: no move
    // End point and arc centre, both relative to the start and in millimetres. Type 0 writes
    // tenths, so +1000 gives 100; type 26 writes hundredths, so the same +1000 gives 10.
    float px, py, qx, qy;
    int16_t dir;
    std::vector<std::string> reports;
};

// Builds a block of exactly width characters that ends in tail, with blanks between. The tail must
// not be longer than width, since the subtraction is unsigned; a head that does not fit in front
// of the tail is cut by resize. With a 10 character head, width 80 and a 14 character tail, 56
// blanks are put in between.
std::string padded(const std::string& head, std::size_t width, const std::string& tail) {
    std::string s = head;
    s.resize(width - tail.size(), ' ');
    return s + tail;
}

// Runs each row as a block of its own and compares the move and the reports. Pairs of rows differ
// in one detail, such as the type or a single character, so that a failure points at one rule.
TEST_F(Essi, BlocksTable) {
    const std::string arctail = "+500+0+1234567";  // 14 characters: an arc when read whole
    // A leading digit makes an auxiliary code and a leading sign a coordinate, hence the different
    // reports for 40000 and -40000. A sign without digits reads as zero: "+-" is a move of 0,0,
    // and "++++" is four zeros that still lack the direction. In the 81 character rows the arc
    // tail starts at offset 67, behind the 64 characters that are kept, so a straight move
    // remains; types 49 and 26 read the whole length and get the arc.
    const std::vector<movecase> cases = {
        {0, "+1000+2000", 1, 100, 200, 0, 0, 0, {}},
        {0, "+1000+2000+500+0+", 2, 100, 200, 50, 0, 1, {}},
        {26, "+1000+2000+500+0+", 2, 10, 20, 5, 0, 1, {}},
        {0, "+1000-2000+500+0-", 2, 100, -200, 50, 0, -1, {}},
        {0, "+1000+2000+500+0+5", 2, 100, 200, 50, 0, 1, {}},
        {0, "+1000+2000+500+0+-", 2, 100, 200, 50, 0, 1, {"Unexpected characters after end"}},
        {0, "+1000", 0, 0, 0, 0, 0, 0, {"only one coordinate"}},
        {0, "+1000+2000+500", 0, 0, 0, 0, 0, 0, {"only one radius distance"}},
        {0, "+1000+2000+500+0", 0, 0, 0, 0, 0, 0, {"no circle direction"}},
        {0, "+1000+2A00", 0, 0, 0, 0, 0, 0, {"Illegal character", "Unexpected characters after end"}},
        {0, "+1000 + 2000", 1, 100, 200, 0, 0, 0, {}},
        {0, "+1000+2000/3000", 1, 100, 200, 0, 0, 0, {}},
        {0, "+1000+2000/", 0, 0, 0, 0, 0, 0, {}},
        {0, "+-", 1, 0, 0, 0, 0, 0, {}},
        {0, "++++", 0, 0, 0, 0, 0, 0, {"no circle direction"}},
        {0, "40000", 0, 0, 0, 0, 0, 0, {"Illegal M code  40000"}},
        {0, "-40000", 0, 0, 0, 0, 0, 0, {"only one coordinate"}},
        {0, "1000", 0, 0, 0, 0, 0, 0, {"optional Auxiliary function.  Not installed."}},
        {0, "44", 0, 0, 0, 0, 0, 0, {"unknown auxiliary function 44"}},
        {0, "5X", 0, 0, 0, 0, 0, 0, {"Illegal character"}},
        {0, padded("+1000+2000", 80, arctail), 2, 100, 200, 50, 0, 1, {}},
        {0, padded("+1000+2000", 81, arctail), 1, 100, 200, 0, 0, 0, {"Block exceeds 80 characters"}},
        {43, padded("+1000+2000", 81, arctail), 1, 100, 200, 0, 0, 0, {"Block exceeds 80 characters"}},
        {49, padded("+1000+2000", 200, arctail), 2, 100, 200, 50, 0, 1, {}},
        {26, padded("+1000+2000", 200, arctail), 2, 10, 20, 5, 0, 1, {}},
        {26, "+100+200;COMMENT", 1, 1, 2, 0, 0, 0, {}},
        {26, ";+100+200", 0, 0, 0, 0, 0, 0, {}},
        {26, "P1", 0, 0, 0, 0, 0, 0, {}},
        {26, "V2", 0, 0, 0, 0, 0, 0, {}},
        {0, "%", 0, 0, 0, 0, 0, 0, {}},
        {0, "V2", 0, 0, 0, 0, 0, 0, {"Illegal character", "Unexpected characters after end"}},
    };
    for (const movecase& c : cases) {
        SCOPED_TRACE(inttext(c.type) + " [" + c.block + "]");
        machine(c.type);
        gfx.plotsuppress = 1;
        // Moves and log are emptied for each row, because the checks below count entries and would
        // otherwise see those of the row before.
        moves.clear();
        headlessui().clearlog();
        block(c.block);
        if (c.kind == 0) {
            EXPECT_TRUE(moves.empty());
        } else {
            // The size must be asserted, not just expected, since moves[0] is read next. A failure
            // here leaves the whole test, so later rows are not run.
            ASSERT_EQ(moves.size(), 1u);
            const handed& m = moves[0];
            EXPECT_EQ(m.kind, c.kind);
            EXPECT_NEAR(m.px, c.px, 1e-3);
            EXPECT_NEAR(m.py, c.py, 1e-3);
            if (c.kind == 2) {
                EXPECT_NEAR(m.qx, c.qx, 1e-3);
                EXPECT_NEAR(m.qy, c.qy, 1e-3);
                EXPECT_EQ(m.dir, c.dir);
            }
        }
        for (const std::string& r : c.reports) EXPECT_TRUE(logged(r)) << r;
        // An error count of zero is required only where no report is listed; rows with reports are
        // judged by the log alone.
        if (c.reports.empty()) {
            EXPECT_EQ(ncread.ncr.errorcount, 0);
        }
        // Counts the log lines that look like block reports, so that a report the row does not
        // list also fails. The search is case sensitive, which is why both spellings of auxiliary
        // are there. A line holding two of the markers would count twice, and a report with a new
        // wording needs its marker added here to be noticed.
        int reports = 0;
        for (const std::string& line : headlessui().log())
            for (const char* known : {"coordinate", "radius distance", "circle direction", "Illegal", "Unexpected",
                                      "Auxiliary", "auxiliary", "exceeds 80"})
                if (line.find(known) != std::string::npos) ++reports;
        EXPECT_EQ(reports, static_cast<int>(c.reports.size()));
    }
}

// Reading a block only fills the block: the numbers as written, the kind by the modes and the
// leading character, a fault left for carrying out. Nothing of the reader's state moves.
struct essireadcase {
    // Control type and the two switches the reading depends on; the loop sets them before it takes
    // the modes.
    int16_t type;
    bool headermode, textswitch;
    std::string line;
    essiblockkind kind;
    std::vector<std::string> numbers;  // a trailing "?" marks the number an illegal character ends
    std::string fault;                 // of the block, or of its last number
    // The text the block keeps after cutting. An empty string here means the row does not check
    // it, as in the overflow row.
    std::string kept;
};

// Calls readessiblock() directly and compares the state before and after, then the block itself.
// Faults have to come back inside the block, not through the log.
TEST_F(Essi, ReadingABlockFillsOnlyTheBlock) {
    const std::string toolong = padded("+1000+2000", 81, "+500+0+1234567");
    // The same line can change its kind with the modes: with the text switch on, HELLO WORLD is
    // text while "5+10" is still an auxiliary code, because it starts with a digit. A slash or a
    // semicolon ends the kept text, so "+1000+2000/3000" keeps "+1000+2000". An overlong block
    // carries its fault and still delivers the numbers found in the first 64 characters.
    const std::vector<essireadcase> cases = {
        {0, false, false, "+1000 + 2000", essiblockkind::move, {"+1000", "+2000"}, "", "+1000 + 2000"},
        {0, false, false, "+1000+2A00", essiblockkind::move, {"+1000", "+2?"}, "Illegal character", "+1000+2A00"},
        {0, false, false, "+-", essiblockkind::move, {"+", "-"}, "", "+-"},
        {0, false, false, "29+35", essiblockkind::aux, {"29", "+35"}, "", "29+35"},
        {0, false, false, "5X", essiblockkind::aux, {"5?"}, "Illegal character", "5X"},
        {0, false, false, "1" + std::string(40, '0'), essiblockkind::aux, {"1" + std::string(40, '0')}, "Overflow", ""},
        {0, false, false, "+1000+2000/3000", essiblockkind::move, {"+1000", "+2000"}, "", "+1000+2000"},
        {0, false, false, "/", essiblockkind::aux, {}, "", ""},
        {0, false, false, "P1", essiblockkind::aux, {"?"}, "Illegal character", "P1"},
        {26, false, false, "P1", essiblockkind::skipped, {}, "", "P1"},
        {26, false, false, "V2", essiblockkind::skipped, {}, "", "V2"},
        {0, false, false, "%", essiblockkind::skipped, {}, "", "%"},
        {26, false, false, "+100+200;COMMENT", essiblockkind::move, {"+100", "+200"}, "", "+100+200"},
        {26, false, false, ";+100+200", essiblockkind::empty, {}, "", ""},
        {0, false, false, toolong, essiblockkind::move, {"+1000", "+2000"}, "Block exceeds 80 characters", toolong.substr(0, 64)},
        {49, false, false, toolong, essiblockkind::move, {"+1000", "+2000", "+500", "+0", "+1234567"}, "", toolong},
        {0, true, false, "PART 12", essiblockkind::header, {}, "", "PART 12"},
        {0, true, false, "4", essiblockkind::aux, {"4"}, "", "4"},
        {0, false, true, "HELLO WORLD", essiblockkind::text, {}, "", "HELLO WORLD"},
        {0, false, true, "5+10", essiblockkind::aux, {"5", "+10"}, "", "5+10"},
    };
    for (const essireadcase& c : cases) {
        SCOPED_TRACE(inttext(c.type) + " [" + c.line + "]");
        machine(c.type);
        ncread.essi.headermode = c.headermode;
        ncread.essi.textswitch = c.textswitch;
        headlessui().clearlog();
        // A marker text in the block register: had the reader used the register as its work space,
        // the marker would be gone afterwards.
        core.qntext = "as called";
        // A full copy, so the later comparison covers the whole reader state. Of nc only the move
        // kind and the tool number are compared.
        const ncreadstate before = ncread;
        const int16_t kind = nc.movekind, tool = nc.toolnumber;
        // The modes are taken here, after the switches were set, and passed in as an argument.
        const essiblock b = readessiblock(c.line, essimodesnow());
        EXPECT_TRUE(ncread == before);
        EXPECT_EQ(nc.movekind, kind);
        EXPECT_EQ(nc.toolnumber, tool);
        EXPECT_EQ(core.qntext, "as called");
        // Holds for the faulty rows too: reading a bad block logs nothing.
        EXPECT_TRUE(headlessui().log().empty());

        EXPECT_EQ(b.kind, c.kind);
        if (!c.kept.empty()) EXPECT_EQ(b.kept, c.kept);
        std::vector<std::string> numbers;
        // Starts with the fault of the block and lets a fault of a number replace it. For
        // "+1000+2A00" the numbers become "+1000" and "+2?", and the fault comes from the second
        // one.
        std::string fault = b.block.fault;
        for (const ncword& w : b.block.words) {
            numbers.push_back(w.text + (w.letter == essiillegal ? "?" : ""));
            if (!w.fault.empty()) fault = w.fault;
        }
        EXPECT_EQ(numbers, c.numbers);
        EXPECT_EQ(fault, c.fault);
    }
}

// A remark read while the header is open goes to the header reader whole, before its block is
// cut at the remark.
TEST_F(Essi, HeaderRemarkIsTakenBeforeTheBlockIsCut) {
    machine(26);
    ncread.essi.headermode = 1;
    const essiblock b = readessiblock("MATERIAL S355;NOTE", essimodesnow());
    EXPECT_TRUE(b.headerremark);
    // MATERIAL S355 is 13 characters long, so the semicolon stands at offset 13, counted from
    // zero.
    EXPECT_EQ(b.remarkat, 13u);
    EXPECT_EQ(b.kind, essiblockkind::header);
    // With the header closed, the same kind of remark is no longer marked for the header reader.
    ncread.essi.headermode = 0;
    EXPECT_FALSE(readessiblock("+100+200;NOTE", essimodesnow()).headerremark);
}

// Follows the two error records over three blocks. statusflag tells about the latest block and
// goes back to 0 after a good one, while errorcount only adds up: 1 after the lone coordinate,
// still 1 after the good block, 2 after the long one.
TEST_F(Essi, ReportsCountOutsideTheScanPass) {
    machine(0);
    block("+1000");
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(ncread.ncr.errorcount, 1);
    block("+1000+0");
    EXPECT_EQ(core.statusflag, 0) << "an accepted block clears the status";
    block(padded("+1000+2000", 81, "+500+0+1234567"));
    EXPECT_EQ(ncread.ncr.errorcount, 2) << "the long block is counted and still read";
}

// Code 22 turns the sign of y, for end points and arc centres alike: +1000 becomes -100 and the
// centre +500 becomes -50. Mirroring one axis also reverses the sense of rotation, so the arc
// written with + arrives with direction -1. The codes themselves hand on no move, which leaves
// four.
TEST_F(Essi, MirrorCodesTurnMovesAndArcDirection) {
    machine(0);
    block("22");
    block("+1000+0");
    block("+0+1000");
    block("+0+1000+0+500+");
    block("21");
    block("+0+1000");
    ASSERT_EQ(moves.size(), 4u);
    EXPECT_FLOAT_EQ(moves[0].px, 100);
    EXPECT_FLOAT_EQ(moves[0].py, 0);
    EXPECT_FLOAT_EQ(moves[1].py, -100);
    EXPECT_FLOAT_EQ(moves[2].py, -100);
    EXPECT_FLOAT_EQ(moves[2].qx, 0);
    EXPECT_FLOAT_EQ(moves[2].qy, -50);
    EXPECT_EQ(moves[2].dir, -1);
    EXPECT_FLOAT_EQ(moves[3].py, 100) << "21 restores";
    EXPECT_EQ(ncread.ncr.errorcount, 0);
}

// Sends codes one after another and looks at the modals after each; the later checks depend on the
// codes before them.
TEST_F(Essi, ModalCodes) {
    machine(0);
    block("53");
    EXPECT_EQ(ncread.modals[1], 1);
    EXPECT_EQ(ncread.modals[25], 1);
    block("70");
    block("+254+0");
    ASSERT_EQ(moves.size(), 1u);
    // With 70 in force the number is still in tenths, then taken as inches: 254 gives 25.4, times
    // 25.4 gives 645.16. Code 71 below goes back to millimetres.
    EXPECT_NEAR(moves[0].px, 645.16f, 1e-3);
    block("71");
    block("82");
    EXPECT_EQ(ncread.modals[7], 1);
    // A pen away from the origin is needed to tell absolute from incremental: the point 100,50
    // less 10,10 gives 90,40, where an incremental reading would give 100,50.
    core.penpos = nctools.lastpos = {10, 10};
    block("+1000+500");
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_FLOAT_EQ(moves[1].px, 90) << "absolute: the end point less the pen";
    EXPECT_FLOAT_EQ(moves[1].py, 40);
    block("29+35");
    EXPECT_EQ(ncread.modals[5], -1);
    EXPECT_FLOAT_EQ(ncread.ncr.kerfvalue, 4) << "3.5 rounds to the even 4";
    block("38");
    EXPECT_EQ(ncread.modals[5], 0);
    block("63");
    EXPECT_EQ(ncread.ncr.programend, 1);
}

// The codes for head up and head down come from the control settings instead of being fixed. With
// 45 and 46 entered there, modals[29] goes to 1 and back to 0.
TEST_F(Essi, HeadCodesOfTheControlFile) {
    nc.controlsettings.headupvalue = 45;
    nc.controlsettings.headdownvalue = 46;
    machine(0);
    block("45");
    EXPECT_EQ(ncread.modals[29], 1);
    EXPECT_EQ(ncread.modals[28], 0) << "the head code replaces the table's meaning";
    block("46");
    EXPECT_EQ(ncread.modals[29], 0);
}

// The number of runs is asked for once, at the 98 of the scan pass, and must still be known in the
// drawing pass.
TEST_F(Essi, RepeatPassesAskedInTheScanPassAndKept) {
    machine(0);
    gfx.plotsuppress = 1;
    headlessui().queue(Answer::withnumber(3));
    run({"97", "+10+0", "+10+0", "+10+0", "98", "+0+10"});
    // Three moves run three times plus the one after 98 make 10. Nine steps of 1 mm bring x to 9,
    // and the last block brings y to 1.
    EXPECT_EQ(moves.size(), 10u);
    EXPECT_FLOAT_EQ(nctools.lastpos.x, 9);
    EXPECT_FLOAT_EQ(nctools.lastpos.y, 1);
    // Holds the runs still to add, one less than the answer, because the section has already run
    // once when 98 is met.
    EXPECT_EQ(ncread.essi.repeat.passes, 2);
    // The drawing pass runs as often without asking.
    gfx.plotsuppress = 0;
    moves.clear();
    interp(3);
    // Both positions go back to the origin, so the second pass starts where the first one did.
    nctools.lastpos = core.penpos = {};
    run({"97", "+10+0", "+10+0", "+10+0", "98", "+0+10"});
    EXPECT_EQ(moves.size(), 10u);
    // One answer was queued for both passes, and it was used up in the first.
    EXPECT_TRUE(headlessui().scriptempty());
    EXPECT_EQ(ncread.ncr.errorcount, 0);
}

// An answer beyond 16 bits is limited to 32767 before the first run is taken off, which leaves
// 32766.
TEST_F(Essi, RepeatPassesAnswerClampedTo16Bits) {
    machine(0);
    gfx.plotsuppress = 1;
    headlessui().queue(Answer::withnumber(100000));
    run({"97", "+10+0", "98"}, 1, 10);
    EXPECT_EQ(ncread.essi.repeat.passes, 32766);
}

// Covers a 98 that has nothing to go back to: no 97 before it, no answer given, or a start block
// that is not in the stored program. In each case reading goes on without a jump.
TEST_F(Essi, RepeatWithoutStartAndOutsideTheProgram) {
    machine(0);
    gfx.plotsuppress = 1;
    run({"+10+0", "98"});
    EXPECT_TRUE(logged("98 without prior 97"));
    EXPECT_EQ(moves.size(), 1u);
    // Outside the scan pass a 98 with nothing answered runs nothing again.
    gfx.plotsuppress = 0;
    moves.clear();
    interp(3);
    run({"+10+0", "98"});
    EXPECT_EQ(moves.size(), 1u);
    // The start block is 32-bit, like the reading line.
    block("97", 1, 40000);
    // 40000 is above 32767, so a 16-bit field could not hold it.
    EXPECT_EQ(ncread.essi.repeat.startblock, 40000);
    gfx.plotsuppress = 1;
    headlessui().queue(Answer::withnumber(2));
    block("98", 1, 40001);
    EXPECT_TRUE(logged("Requested  40000 exceeds "));
    EXPECT_EQ(ncread.ncr.NL, 40001) << "no jump to a block that is not stored";
}

// In a nested program the section runs once and the 98 is reported. No answer is queued, since the
// repeat is refused.
TEST_F(Essi, NestedProgramRefusesTheRepeat) {
    machine(0);
    ncread.ncr.nestpartmode = 1;
    gfx.plotsuppress = 1;
    run({"97", "+10+0", "98"});
    EXPECT_TRUE(logged("98 in nested program"));
    EXPECT_EQ(moves.size(), 1u);
}

// Code 3 opens the header and 4 closes it. Between them a line is neither a move nor an error,
// whatever it says, and after 4 coordinates count again.
TEST_F(Essi, HeaderBlocksGoToTheHeaderReader) {
    machine(0);
    block("3");
    EXPECT_EQ(ncread.essi.headermode, 1);
    block("PART 12");
    EXPECT_EQ(core.qntext, "PART 12") << "the block keeps its spaces for the header reader";
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(ncread.ncr.errorcount, 0);
    block("4");
    EXPECT_EQ(ncread.essi.headermode, 0);
    block("+10+0");
    EXPECT_EQ(moves.size(), 1u);
}

// An ESSI header line ends in its value's last character: the programmer is kept whole.
TEST_F(Essi, HeaderProgrammerIsReadWhole) {
    machine(0);
    core.plotmode = 1;
    // Emptied first, so that the name found at the end can only come from the header line.
    core.DWG1.programmer.clear();
    run({"3", "PROGRAMMER DEMO", "4", "+10+0", "64"});
    EXPECT_EQ(core.DWG1.programmer, "DEMO");
}

// Follows a header text from the header to the marking: it is kept between 3 and 4, drawn at 13,
// and moves up to 14 only shift the pen. After 14 the same block "+100+0" is a straight cut again.
TEST_F(Essi, BurnyHeaderBecomesThePendingMarkingText) {
    // The file name has to be set before machine(0): right after that call the text flag and the
    // text height are already expected to suit it.
    settings.controlfilename = "burny3.dat";
    nc.processcount = 1;
    nc.processclass[1] = 6;
    nc.processpen[1] = 4;
    machine(0);
    EXPECT_EQ(ncread.essi.burnytextflag, 2);
    EXPECT_FLOAT_EQ(core.textheight, 30);
    block("3");
    block("    PART 12    ");
    EXPECT_EQ(ncread.essi.pendingtext, "    PART 12    ");
    block("4");
    block(">IGNORED");
    EXPECT_TRUE(moves.empty());
    ncread.ncr.selprocess = 1;
    block("13");
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].kind, lttext);
    // The pending text is stored with its blanks and shortened only at 13: 15 characters less four
    // at each end leave the 7 of PART 12.
    EXPECT_EQ(core.enttext, "PART 12") << "four characters off each end";
    EXPECT_EQ(ncread.essi.burnymarking, 1);
    EXPECT_FLOAT_EQ(core.textheight, 32);
    block("+100+0");
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[1].kind, ltmovepen) << "marking moves only advance the pen";
    block("14");
    block("+100+0");
    EXPECT_EQ(moves.back().kind, ltstraight);
}

// Two ways to a text. After 224 the next line that is not blank is drawn at once and the switch
// goes off; with the option set, each 101 adds one line and 102 draws them together, joined by a
// bar.
TEST_F(Essi, PlainAndCollectedTexts) {
    nc.processcount = 1;
    nc.processclass[1] = 6;
    nc.processpen[1] = 0;
    machine(0);
    ncread.ncr.selprocess = 1;
    block("224");
    block("   ");
    EXPECT_EQ(ncread.essi.textswitch, 1) << "an empty text line keeps the switch";
    block("HELLO WORLD");
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(core.enttext, "HELLO WORLD");
    EXPECT_EQ(ncread.essi.textswitch, 0);
    EXPECT_EQ(ncread.essi.textpen, 2);

    cfg.collectedtextoption = 1;
    moves.clear();
    block("101");
    block("LINE ONE");
    block("101");
    block("LINE TWO");
    // The lines are only gathered so far; the single move comes with 102.
    EXPECT_TRUE(moves.empty());
    block("102");
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(core.enttext, "LINE ONE|LINE TWO");
    EXPECT_FLOAT_EQ(core.textheight, 30);
}

// While translating, the BURNY marking text (13) and the collected text (102) are handed to the
// output through the block register, and the output leaves its own line there; the check for
// characters after the block's end still reads the block: none too many, none missed, and the
// fault shown with the block.
TEST_F(Essi, TextHandedOnLeavesTheEndCheckToTheBlock) {
    struct Case {
        bool burny;         // a BURNY control file: the header's text is marked at 13
        const char* text;   // the header line (BURNY) or the collected text line (101)
        const char* block;
        int16_t output;     // the output open
        // True where characters follow the code: 13 and 102 take no value, so "+5" is too much.
        bool unexpected;
    } cases[] = {
        {true, "    PART 12    ", "13", 0, false},
        {true, "    PART 12    ", "13", 1, false},
        {true, "    AB    ", "13+5", 0, true},
        {true, "    PART 12    ", "13+5", 1, true},
        {false, "LINE ONE", "102", 1, false},
        {false, "LINE ONE", "102+5", 1, true},
    };
    // Both settings are global and changed by every row, so their values are kept here and put
    // back after the loop.
    const std::string keptcontrolfile = settings.controlfilename;
    const int16_t keptcollected = cfg.collectedtextoption;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block + std::string(" after \"") + c.text + "\" output " + std::to_string(c.output));
        settings.controlfilename = c.burny ? "burny3.dat" : "";
        cfg.collectedtextoption = c.burny ? 0 : 1;
        nc.processcount = 1;
        nc.processclass[1] = 6;
        nc.processpen[1] = 4;
        machine(0);
        ncread.ncr.selprocess = 1;
        // Brings the reader to the point just before the tested block, with a text waiting:
        // through the header for BURNY, through 101 otherwise.
        if (c.burny) {
            block("3", 1, 1);
            block(c.text, 1, 2);
            block("4", 1, 3);
        } else {
            block("101", 1, 2);
            block(c.text, 1, 3);
        }
        moves.clear();
        headlessui().clearlog();
        std::vector<std::string> handed;
        // Records the block register at step 3 of the output. The lambda refers to handed, which
        // lives for one row only, so the observer must be taken off before the row ends.
        nc.buildobserver = [&](int16_t step) {
            if (step == 3) handed.push_back(core.qntext);
        };
        ncread.ncr.translating = 1;
        nc.ncoutputactive = c.output;
        gfx.plotsuppress = 1;
        block(c.block, 1, 5);
        gfx.plotsuppress = 0;
        nc.buildobserver = nullptr;
        nc.ncoutputactive = 0;
        ncread.ncr.translating = 0;
        EXPECT_EQ(ncread.ncr.errorcount, c.unexpected ? 1 : 0);
        EXPECT_EQ(logged("Unexpected characters after end"), c.unexpected);
        // The report must show the block as written, "13+5", and its number, not the text that
        // went through the register in the meantime.
        if (c.unexpected) EXPECT_TRUE(logged(c.block + std::string("  Block # 5")));
        // The text itself is drawn, and the BURNY text goes on to the output.
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_EQ(moves[0].kind, lttext);
        // The same cut of four characters at each end: "    AB    " has 10, so 2 remain.
        EXPECT_EQ(core.enttext, c.burny ? std::string(c.text).substr(4, std::string(c.text).size() - 8) : c.text);
        if (c.burny && c.output) {
            ASSERT_FALSE(handed.empty());
            EXPECT_EQ(handed.front(), core.enttext);
        }
    }
    settings.controlfilename = keptcontrolfile;
    cfg.collectedtextoption = keptcollected;
    machine(0);
}

// Codes that type 43 reads in its own way, such as 98, which switches modals[13] here instead of
// repeating a section.
TEST_F(Essi, Type43Specials) {
    nc.processcount = 2;
    nc.processclass[1] = 2;
    nc.processclass[2] = 5;
    nc.startcode[1] = "T7";
    nc.startcode[2] = "T7";
    machine(43);
    block("31+7");
    // Both processes start with T7, and the one of class 5 is chosen, although the other comes
    // first in the table.
    EXPECT_EQ(ncread.ncr.selprocess, 2);
    EXPECT_EQ(ncread.ncw.bevelprocess, 1);
    block("122+300");
    // The angle is written in tenths of a degree and kept in radians: 300 is 30 degrees, -455
    // below is -45.5 degrees.
    EXPECT_NEAR(ncread.essi.leftbevel, 30 * core.pi / 180, 1e-6);
    block("123-455");
    EXPECT_NEAR(ncread.essi.rightbevel, -45.5 * core.pi / 180, 1e-6);
    block("51");
    EXPECT_EQ(ncread.modals[13], 1);
    block("98");
    EXPECT_EQ(ncread.modals[13], -1);
    block("37");
    EXPECT_EQ(ncread.ncr.errorcount, 0);
}

// A coordinate of 60 digits is too large to be read. The block is given up with a report and no
// move, and the next block reads as usual. A call with an unknown INF is reported as well.
TEST_F(Essi, FaultsInsideABlockAreShownAndReadingGoesOn) {
    machine(0);
    block(std::string("+") + std::string(60, '9') + "+0");
    EXPECT_TRUE(logged(" Error in INTERPE "));
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(core.statusflag, 1);
    block("+10+0");
    EXPECT_EQ(moves.size(), 1u);
    interp(7);
    EXPECT_TRUE(logged("Error in call to interp. INF= 7"));
}

TEST_F(Essi, RealShapedProgramReadsWithoutReports) {
    // As a cutting program from another system: a "%" line, lower-case header text, blanks
    // between words, a kerf with its value, arcs both ways, and no end code.
    machine(0);
    gfx.plotsuppress = 1;
    run({"%", "3", "part no 7 rev b", "4", "81", "29+10", "7", "+2000+0", "+0+1000+0+500+", "-2000+0",
         "+0-1000-0-500-", "8", "38", "5", "+500 +500", "6"});
    EXPECT_EQ(ncread.ncr.errorcount, 0);
    // The contour runs to 200,0, by an arc to 200,100, back to 0,100, by an arc to 0,0, and then
    // to 50,50: five moves, with the arcs at index 1 and 3.
    ASSERT_EQ(moves.size(), 5u);
    EXPECT_NEAR(nctools.lastpos.x, 50, 1e-3);
    EXPECT_NEAR(nctools.lastpos.y, 50, 1e-3);
    EXPECT_EQ(moves[1].kind, ltarc);
    EXPECT_EQ(moves[1].dir, 1);
    EXPECT_EQ(moves[3].kind, ltarc);
    EXPECT_EQ(moves[3].dir, -1);
}

// With INF 4 no move is handed on, yet the position must stay right. Absolute blocks lead to
// 100,50 and 150,50; then, incremental and mirrored, +100 takes 10 off y, which leaves 150,40.
TEST_F(Essi, WithoutDrawingThePositionFollowsMirrorAndAbsolute) {
    machine(0);
    run({"82", "+1000+500", "+1500+500", "81", "22", "+0+100"}, 4);
    EXPECT_TRUE(moves.empty());
    EXPECT_FLOAT_EQ(nctools.lastpos.x, 150);
    EXPECT_FLOAT_EQ(nctools.lastpos.y, 40);
}

// 20000 steps of 1 mm add up to exactly 20000, as a float holds whole numbers of this size without
// rounding.
TEST_F(Essi, LongProgramReadsWithoutDrawing) {
    machine(49);
    std::vector<std::string> program(20000, "+10+0");
    run(program, 4);
    EXPECT_FLOAT_EQ(nctools.lastpos.x, 20000);
    EXPECT_EQ(ncread.ncr.NL, 20000);
}

}  // namespace
}  // namespace cnc::test
