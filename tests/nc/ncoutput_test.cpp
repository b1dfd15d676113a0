// NC output steps: head of the program by control type, units and modes, the frame texts of
// programs and subroutines, and the Build dispatcher's gates.
#include <cerrno>
#include <cstring>

#include "ncfixture.h"

#include "ncread/ncread.h"
#include "tests/core/filesizelimit.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

using lines_t = std::vector<std::string>;

// Runs the NC output steps against small control files in a test folder and compares the lines
// that reach PART.NC. Control type, settings and modal flags are globals, so a test sets them
// before the step that reads them, and table tests set them again for each case. Further down, the
// subroutine frames are checked by control type, and the Build dispatcher is watched through an
// observer that sees the registers during a step.
class NcOutput : public NcFolder {};

TEST_F(NcOutput, IncrementalType4CommentsUnitsAndNoOrigin) {
    machine(4, "/PRECOMMENTS/\n%\n");
    settings.absoluteoutput = 0;
    core.DWG1.partname = "P1";
    settings.controllername = "ANCA 2000";
    open();
    close();
    const lines_t l = lines("PART.NC");
    // The fixed indexes below need at least five lines, so a shorter program must stop the test
    // here.
    ASSERT_GE(l.size(), 5u);
    EXPECT_EQ(l[0], "%");
    EXPECT_EQ(l[1], "( PART PART.NC");
    EXPECT_EQ(l[3], "( TYPE ANCA 2000");
    EXPECT_EQ(l[4], "( DATE JAN-15-2024");
    EXPECT_EQ(l[l.size() - 2], "G71");
    EXPECT_EQ(l.back(), "G91");
    // Incremental output sets no origin, so no line may hold a G50.
    for (const std::string& line : l) EXPECT_EQ(line.find("G50"), std::string::npos) << line;
}

TEST_F(NcOutput, UnitsAndModesFollowTheModalFlags) {
    machine(2, "");
    settings.absoluteoutput = 1;
    settings.nccomments = 0;
    headlessui().queue(Answer::ok());
    open();
    EXPECT_EQ(written(), (lines_t{"O0001", "G21", "G90", "G50X0.Y0."}));
    // In force after a G90 line: the block writes no second G90, and G21 stays in force.
    bareopen();
    cfg.nounitsmodes = 0;
    nc.modalg21 = 1;
    nc.modalg90 = 1;
    setunitsmodes();
    EXPECT_EQ(written(), (lines_t{"G50X0.Y0."}));
}

// For type 2, switch 10 overrides the default origin line: 54 writes G54 and -1 writes nothing. A
// null line in the table means that no output is expected.
TEST_F(NcOutput, OriginBlockByControlType) {
    const struct {
        int16_t type;
        float switch10;
        const char* line;
    } cases[] = {{21, 0, "G92X0.Y0."}, {5, 0, "G98X0.Y0."}, {25, 0, "(0)X0.Y0.G6$"}, {2, 54, "G54"}, {2, -1, nullptr},
                 // The generic types keep their G50 even where their own readers know none.
                 {6, 0, "G50X0.Y0."}, {7, 0, "G50X0.Y0."}, {22, 0, "G50X0.Y0."}, {29, 0, "G50X0.Y0."}, {36, 0, nullptr}};
    for (const auto& c : cases) {
        machine(c.type, "");
        settings.absoluteoutput = 1;
        nc.controlsettings.switchvalues[10] = c.switch10;
        const lines_t l = linesof([] {
            cfg.nounitsmodes = 0;
            // With the modes marked as already in force, the origin line is all that can remain.
            nc.modalg90 = nc.modalg21 = nc.modalg71 = 1;
            setunitsmodes();
        });
        if (c.line) {
            EXPECT_EQ(l, lines_t{c.line}) << c.type;
        }
        else EXPECT_TRUE(l.empty()) << c.type;
    }
}

// The head depends on more than the type: for type 13 the control file name and the comment
// setting change the first line as well.
TEST_F(NcOutput, ProgramNumberLines) {
    const struct {
        int16_t type;
        const char* controlfile;
        int16_t comments;
        lines_t head;
    } cases[] = {
        {8, "CONTROL.DAT", 0, {"MPF  12"}},
        {13, "MC611.DAT", 0, {"%12"}},
        {13, "CONTROL.DAT", 1, {"%KORVANE,MX,"}},
        {13, "CONTROL.DAT", 0, {"%, MX,"}},
        {30, "CONTROL.DAT", 0, {"%", "O0012"}},
        {21, "CONTROL.DAT", 0, {"", ";0012"}},
    };
    for (const auto& c : cases) {
        write(c.controlfile, "X\n");
        settings.currentcontrol = c.type;
        settings.controlfilename = c.controlfile;
        // Clearing the flag makes the newly written control file count, not the one loaded for the
        // case before.
        nc.controlfileloaded = 0;
        // PNUM is written again for each case so that the next number is 12 every time.
        write("PNUM", "11\r\n");
        pth.quietflag = 1;
        lines_t l = linesof([&] {
            settings.nccomments = c.comments;
            writesectionhead();
        });
        EXPECT_EQ(l, c.head) << c.type << " " << c.controlfile;
    }
}

TEST_F(NcOutput, ClosingFunctionOfANest) {
    machine(2, "/CLOSING STATEMENTS/\nM30\n/END OF NEST/\nM02\n");
    bareopen();
    // With the nest flag set, the program ends with the END OF NEST text, M02, in place of the
    // closing statement M30.
    nc.nestprogram = 1;
    EXPECT_EQ(written(), lines_t{"M02"});
}

// A disk that fills up while the program is written, early or late: the output says it
// cannot be written, and why, and fails, and the program written before keeps every byte.
TEST_F(NcOutput, ProgramThatRunsOutOfRoomLeavesTheOldProgramWhole) {
    machine(2, "");
    const std::string old = "%\r\nTHE OLD PROGRAM\r\n";
    write("PART.NC", old);
    // The limits make the write fail at the first byte, after one byte, or well into the program.
    // The 5000 lines hold about 48000 characters before line ends, so even 40000 is exceeded.
    for (std::size_t limit : {std::size_t{0}, std::size_t{1}, std::size_t{4096}, std::size_t{40000}}) {
        SCOPED_TRACE(limit);
        headlessui().clearlog();
        {
            // The limit lives in its own block so that it is gone before the checks below read
            // files.
            filesizelimit full(limit);
            bareopen();
            for (int i = 0; i < 5000; ++i) put("X" + inttext(i) + "Y" + inttext(2 * i));
            close();
        }
        EXPECT_EQ(core.statusflag, 1);
        EXPECT_TRUE(logged("Cannot write " + root + "PART.NC: " + std::strerror(EFBIG)));
        EXPECT_EQ(read("PART.NC"), old);
        // The exact file list also proves that the failed output leaves no partial file behind.
        EXPECT_EQ(files(), (std::vector<std::string>{"CONTROL.DAT", "PART.NC"}));
    }
}

// An unknown step code is reported in core.qntext, with the code in the text.
TEST_F(NcOutput, StepCodeOutsideTheRange) {
    ncoutputstep(7);
    EXPECT_EQ(core.qntext, "Call NCIO ifn2= 7");
}

// The first word sets the letters and number, but a later M word is still marked as used: G01 M08
// reports G 1 and marks 8. For type 0, 39+100 counts as M 39 with 100 as second number. An mcode
// of 0 in the table skips the check of the marks.
TEST_F(NcOutput, ScannerOfCodeWords) {
    const struct {
        int16_t type;
        const char* code;
        const char* letters;
        int16_t number, second, mcode;
    } cases[] = {
        {2, "M07", "M", 7, 0, 7},
        {2, "G01 M08", "G", 1, 0, 8},
        {0, "39+100", "M", 39, 100, 39},
        {2, "(NOTE) M09", "", 0, 0, 0},
        {2, "M998", "M", 998, 0, 998},
        {2, "G41HNN", "G", 41, 0, 0},
    };
    for (const auto& c : cases) {
        settings.currentcontrol = c.type;
        // Marks from the case before would otherwise let a missing one pass.
        nc.mcodeused.fill(0);
        core.qntext = c.code;
        scancodeword();
        EXPECT_EQ(nc.wordletters, c.letters) << c.code;
        EXPECT_EQ(nc.wordnumber, c.number) << c.code;
        EXPECT_EQ(nc.wordsecond, c.second) << c.code;
        if (c.mcode) {
            EXPECT_EQ(nc.mcodeused[static_cast<std::size_t>(c.mcode)], 1) << c.code;
        }
    }
}

class Frames : public NcFolder {};

// Types 5 and 22 build the call as Q3, the three-digit number and 00, so 12 gives Q301200. For
// type 1 a repeat of 0 is written as C1. Type 14 writes a blank head line and neither call nor
// end.
TEST_F(Frames, HeadCallAndEndByControlType) {
    const struct {
        int16_t type, prog;
        int32_t repeat;
        lines_t head, call, end;
    } cases[] = {
        {2, 7, 1, {"", "O0007"}, {"M98P7"}, {"M99", " "}},
        {5, 12, 1, {"", "%012"}, {"Q301200"}, {"M02", " "}},
        {1, 3, 0, {"", "G57R3"}, {"G59R3C1"}, {"G58", " "}},
        {22, 4, 0, {"", "%004"}, {"Q300400"}, {"M02", " "}},
        {19, 2, 1, {"", "SUB PT2"}, {"CALLS \"PT2\""}, {"SUBEND", " "}},
        {10, 5, 1, {"", "G92B2-5"}, {"B-5"}, {"G93", " "}},
        {14, 5, 1, {""}, {}, {}},
    };
    for (const auto& c : cases) {
        machine(c.type, "");
        nc.progno = c.prog;
        nc.subrepeat = c.repeat;
        EXPECT_EQ(linesof(buildproghead), c.head) << c.type;
        EXPECT_EQ(linesof(writesubcall), c.call) << c.type;
        EXPECT_EQ(linesof(buildprogend), c.end) << c.type;
    }
}

// Program 0 and -1 have fixed names whatever the part is called. Others take the part name without
// folder and extension, with spaces turned into underscores.
TEST_F(Frames, LstSubroutineNames) {
    settings.currentcontrol = 42;
    const struct {
        int16_t prog;
        const char* part;
        const char* name;
    } cases[] = {{0, "X", "CUTOFF"}, {-1, "X", "GASAXE"}, {3, "C:\\PARTS\\FLANGE PLATE.CAM", "FLANGE_PLATE"}};
    for (const auto& c : cases) {
        nc.progno = c.prog;
        core.DWG1.partname = c.part;
        lstsubname();
        EXPECT_EQ(uis.strreg2, c.name);
    }
}

// A number too long for the width is returned whole, not cut, and a negative one is not padded;
// both leave a note in core.qntext.
TEST_F(Frames, ZeroPaddedNumbers) {
    EXPECT_EQ(formatzeronum(12, 4), "0012");
    EXPECT_EQ(formatzeronum(0, 3), "000");
    EXPECT_EQ(formatzeronum(12345, 4), "12345");
    EXPECT_EQ(core.qntext, "Too many12345");
    EXPECT_EQ(formatzeronum(-3, 2), "-3");
    EXPECT_EQ(core.qntext, "-value -3");
}

class Dispatcher : public NcFolder {};

TEST_F(Dispatcher, GatesLeaveRegistersAlone) {
    settings.currentcontrol = 2;
    int calls = 0;
    // The observer refers to a local counter, so it must be cleared before the test returns.
    nc.buildobserver = [&](int16_t) { ++calls; };
    core.preg = {10, 0};
    nc.ncposition = {5, 5};
    buildnc(3);
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(nc.ncposition.x, 5);
    nc.ncoutputactive = 1;
    // An open subroutine definition holds the step back even though output is now active.
    takeread({.subdefinition = 1});
    buildnc(3);
    EXPECT_EQ(calls, 0);
    takeread({.subdefinition = 0});
    nc.nestprogram = 1;
    nc.ncoutputactive = 0;
    buildnc(2);
    EXPECT_EQ(core.qntext, "Build");
    nc.buildobserver = nullptr;
}

TEST_F(Dispatcher, UnknownControlType) {
    settings.currentcontrol = 51;
    buildnc(0);
    EXPECT_TRUE(headlessui().logged("BUILD  51"));
    EXPECT_TRUE(headlessui().logged("Waiting"));
}

// A turn of 1 rotates the move by +90 degrees, so (10, 0) is seen as (0, 10); -1 rotates it the
// other way. The rotation lasts for the step alone, and the move is back to (10, 0) afterwards.
TEST_F(Dispatcher, AxisRotationAroundOneMove) {
    const struct {
        int16_t axes;
        vector2 seen;
    } cases[] = {{1, {0, 10}}, {-1, {0, -10}}, {0, {10, 0}}};
    for (const auto& c : cases) {
        settings.currentcontrol = 2;
        settings.axesturn = c.axes;
        settings.absoluteoutput = 1;
        nc.ncoutputactive = 1;
        nc.ncorigin = {3, 4};
        core.preg = {10, 0};
        vector2 seen{};
        nc.buildobserver = [&](int16_t) {
            seen = core.preg;
            // Overwriting the origin during the step shows that a turned step puts back the saved
            // (3, 4).
            nc.ncorigin = {99, 99};
        };
        nc.movekind = 2;
        buildnc(3);
        EXPECT_FLOAT_EQ(seen.x, c.seen.x) << c.axes;
        EXPECT_FLOAT_EQ(seen.y, c.seen.y) << c.axes;
        EXPECT_FLOAT_EQ(core.preg.x, 10) << c.axes;
        EXPECT_FLOAT_EQ(core.preg.y, 0) << c.axes;
        if (c.axes != 0) {
            EXPECT_FLOAT_EQ(nc.ncorigin.x, 3) << c.axes;
            EXPECT_FLOAT_EQ(nc.ncorigin.y, 4) << c.axes;
        }
    }
    nc.buildobserver = nullptr;
}

TEST_F(Dispatcher, BlockNumbersRestartAtSteps0And1) {
    machine(2, "");
    settings.blocknumbermode = 2;
    settings.blocknumberstep = 10;
    bareopen();
    put("G1");
    put("G2");
    EXPECT_EQ(nc.blocknumber, 20);
    // Step 5 leaves the counter at 20, whereas step 0 below sets it back to 0.
    buildnc(5);
    EXPECT_EQ(nc.blocknumber, 20);
    EXPECT_EQ(lines("PART.NC"), (lines_t{"N10G1", "N20G2"}));
    buildnc(0);
    EXPECT_EQ(nc.blocknumber, 0);
}

}  // namespace
}  // namespace cnc
