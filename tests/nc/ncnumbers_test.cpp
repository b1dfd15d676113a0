// NC number texts, address word values, code templates and program numbers.
#include "ncfixture.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

// Checks how numbers and placeholder templates become NC text: a test sets global registers, calls
// one routine and reads the text it leaves. Number routines answer in core.strreg, while template
// filling edits uis.strreg2 in place. The program number tests also use the PNUM file, which holds
// the last number used, and dialog answers queued in the order the routine asks for them.
class NcNumbers : public NcFolder {};

// A whole result drops its fraction digits but keeps the point (12 gives 12.); otherwise the set
// places are filled and a leading zero goes (0.5 gives .50). Values rounding to zero give 0., yet
// 0.000001 gives a bare 0. The float 10.005f is stored slightly above 10.005 and still gives 10.
TEST_F(NcNumbers, NumberTexts) {
    const struct {
        int16_t places;
        double value;
        const char* text;
    } cases[] = {
        {2, 12.5, "12.50"}, {2, 12, "12."}, {2, 0.5, ".50"}, {2, -3.256, "-3.26"}, {2, 3.2549, "3.25"},
        {2, 10.005f, "10."}, {2, 10.006f, "10.01"}, {2, -0.25, "-.25"}, {3, 0.000001, "0"}, {3, 0.0001, "0."},
        {3, 100, "100."}, {1, 0.04, "0."},
    };
    for (const auto& c : cases) {
        settings.decimalplaces = c.places;
        nc.numreg = c.value;
        initncmachine();
        EXPECT_EQ(core.strreg, c.text) << c.value;
    }
}

// With maxarcradius 100, 200 passes and 200.5 is reported, so the report starts above twice the
// limit. The number is written all the same.
TEST_F(NcNumbers, RadiusLimitIsReportedAndWritten) {
    settings.decimalplaces = 1;
    settings.maxarcradius = 100;
    nc.numreg = 200;
    initncmachine();
    EXPECT_FALSE(headlessui().logged("exceeds RMAX"));
    nc.numreg = 200.5;
    initncmachine();
    EXPECT_EQ(core.strreg, "200.5");
    EXPECT_TRUE(headlessui().logged("exceeds RMAX machine limit in setup.dat"));
    EXPECT_FLOAT_EQ(settings.ncfactor, 1);
    // An inch machine keeps its output scale after the report.
    settings.ncfactor = 0.5f;
    nc.numreg = 300;
    initncmachine();
    EXPECT_FLOAT_EQ(settings.ncfactor, 0.5f);
}

// Unlike initncmachine, this keeps the leading zero and both decimals. 0.125 is an exact binary
// tie and goes to the even digit, 0.12; 0.135 is stored slightly high and gives 0.14.
TEST_F(NcNumbers, TwoDecimals) {
    const struct {
        double v;
        const char* text;
    } cases[] = {{5, "5.00"}, {5.1, "5.10"}, {0.125, "0.12"}, {0.135, "0.14"}, {-2.5, "-2.50"}};
    for (const auto& c : cases) {
        core.realreg = c.v;
        twodecimals();
        EXPECT_EQ(core.strreg, c.text) << c.v;
    }
}

class Templates : public NcFolder {
protected:
    std::string fill(int16_t type, const std::string& line) {
        settings.currentcontrol = type;
        uis.strreg2 = line;
        fillcodes();
        return uis.strreg2;
    }
};

TEST_F(Templates, AddressWords) {
    settings.decimalplaces = 2;
    nc.programnumber = 7;
    core.DWG1.kerf = 1.5f;
    EXPECT_EQ(fill(2, "ONNNN"), "O0007");
    // The D word is twice the kerf of 1.5, while the R word below carries the kerf itself.
    EXPECT_EQ(fill(2, "G41DXX"), "G41D3.");
    EXPECT_EQ(fill(2, "GXXYY"), "G0YY");
    EXPECT_EQ(fill(2, "G41RXX"), "G41R1.50");
    nc.ncwords.tool = 5;
    // The digit after NN is the width, so tool 5 becomes 005.
    EXPECT_EQ(fill(2, "TNN3"), "T005");
    EXPECT_EQ(fill(2, "M1ZXX"), "M1Z0");
    EXPECT_TRUE(headlessui().logged("Address Z unknown."));
}

TEST_F(Templates, LetterPrefixAndZeroValuesOfType11) {
    nc.ncwords.al = 0;
    // XX directly after a digit stays as it is; after an address letter a zero value is written as
    // 0.
    EXPECT_EQ(fill(11, "G1XX"), "G1XX");
    EXPECT_EQ(fill(11, "G1AXX"), "G1A0");
    nc.ncwords.drilldiameter = 5;
    EXPECT_EQ(fill(41, "G81DXX"), "G81D5.00");
}

// STAFF itself contains FF, so scanning the inserted name again would corrupt it. The FF inside
// OFF is no placeholder either.
TEST_F(Templates, FileNameIsNotScannedAgain) {
    nc.ncoutputfile = "C:\\NC\\STAFF.NC";
    EXPECT_EQ(fill(2, "(FF)"), "(STAFF)");
    EXPECT_EQ(fill(2, "(FFEXT)"), "(STAFF.NC)");
    EXPECT_EQ(fill(2, "M30 OFF"), "M30 OFF");
}

TEST_F(Templates, VariableOutOfRange) {
    EXPECT_EQ(fill(2, "M@101XX"), "M@101XX");
    EXPECT_TRUE(headlessui().logged("Expression M@101XX contains variable # 101 exceeds  100"));
}

// Kerf, thickness and bevel angle go out in tenths (1.2 gives 12), the feed rate unscaled. A
// negative value replaces the plus sign with its minus.
TEST_F(Templates, EssiFunctionLines) {
    core.DWG1.kerf = 1.2f;
    core.DWG1.thickness = 8;
    nc.feedrate = 1500;
    EXPECT_EQ(fill(0, "29+NN"), "29+12");
    EXPECT_EQ(fill(0, "39+NN"), "39+1500");
    EXPECT_EQ(fill(0, "129+NN"), "129+80");
    EXPECT_EQ(fill(0, "7"), "7");
    nc.ncwords.bevelangle = -3;
    EXPECT_EQ(fill(0, "122+NN"), "122-30");
}

TEST_F(Templates, DrillGrouping) {
    core.DWG1.partcount = 5;
    // The 2 is refused because it does not exceed the 3 before it, and ok answers that message.
    // The 5 reaches partcount and ends the entry with two groups, stored from index 1.
    headlessui().queue({Answer::withchoice(3), Answer::withnumber(3), Answer::withnumber(2), Answer::ok(), Answer::withnumber(5)});
    drillgrouping();
    EXPECT_TRUE(headlessui().logged("Numbers must increase"));
    EXPECT_EQ(nc.drillgroupcount, 2);
    EXPECT_FLOAT_EQ(nc.drillgrouplast[1], 3);
    EXPECT_FLOAT_EQ(nc.drillgrouplast[2], 5);
    headlessui().queue(Answer::cancel());
    drillgrouping();
    EXPECT_EQ(nc.drillgroupcount, 0);
}

class ProgramNumbers : public NcFolder {};

// Short numbers are padded to four digits; a longer one keeps its first four, so 123456 gives
// O1234.
TEST_F(ProgramNumbers, TemplatesByControlType) {
    const struct {
        int16_t type;
        int32_t number;
        const char* text;
    } cases[] = {{2, 12, "O0012"}, {2, 123456, "O1234"}, {28, 5, "%_N_0005_MPF"}, {27, 3, ":O0003"},
                 {0, 9, "P0009"}, {21, 4, ";0004"}, {4, 4, ":0004"}};
    for (const auto& c : cases) {
        settings.currentcontrol = c.type;
        nc.programnumber = c.number;
        programnumberformat();
        EXPECT_EQ(core.strreg, c.text) << c.type;
    }
    // For type 28 the control file name also decides the template.
    settings.currentcontrol = 28;
    settings.controlfilename = "SIN810M.DAT";
    nc.programnumber = 5;
    programnumberformat();
    EXPECT_EQ(core.strreg, "%MPF0005");
}

TEST_F(ProgramNumbers, CancelledEntryNumbersTheOfferedProgram) {
    settings.currentcontrol = 2;
    write("PNUM", "41\r\n");
    // The old text shows that a cancelled entry still rewrites the register, here with the offered
    // 41 + 1, while PNUM stays at 41.
    core.strreg = "stale";
    headlessui().queue(Answer::cancel());
    nextprogramnumber();
    EXPECT_EQ(nc.programnumber, 42);
    EXPECT_EQ(core.strreg, "O0042");
    EXPECT_EQ(read("PNUM"), "41\r\n");
    headlessui().queue(Answer::withnumber(100));
    nextprogramnumber();
    EXPECT_EQ(core.strreg, "O0100");
    EXPECT_EQ(read("PNUM"), "100\r\n");
}

TEST_F(ProgramNumbers, NineDigitNumber) {
    write("PNUM", "1233\r\n");
    headlessui().queue({Answer::yes(), Answer::ok()});
    askninedigitnumber();
    EXPECT_EQ(core.strreg, "000001234");
    EXPECT_EQ(read("PNUM"), "1234\r\n");
    headlessui().queue(Answer::no());
    askninedigitnumber();
    EXPECT_EQ(core.strreg, "");
}

// A batch asks nobody: the question is answered No, and the number file is left alone.
TEST_F(ProgramNumbers, NineDigitNumberIsNotAskedInABatch) {
    write("PNUM", "1233\r\n");
    nc.batchoutput = 1;
    headlessui().clearlog();
    // The capture has to end before the checks, since the printed question is compared too.
    testing::internal::CaptureStdout();
    askninedigitnumber();
    const std::string printed = testing::internal::GetCapturedStdout();
    nc.batchoutput = 0;
    EXPECT_EQ(core.strreg, "");
    EXPECT_TRUE(headlessui().log().empty()) << headlessui().log().front();
    EXPECT_EQ(read("PNUM"), "1233\r\n");
    EXPECT_EQ(printed, "Add 9 digit program number? No\n");
}

}  // namespace
}  // namespace cnc
