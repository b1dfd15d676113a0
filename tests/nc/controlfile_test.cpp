// Reading the machine's control file: stored lines, classification, process lines and codes.
#include <string>

#include "ncfixture.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "config/settings.h"

namespace cnc {
namespace {

class ControlFile : public NcFolder {};

TEST_F(ControlFile, StoredLinesAndComments) {
    machine(2, " G1 X1 * a remark\n* whole-line remark\nline\twith tab\n");
    ASSERT_EQ(nc.controllinecount, 2);
    EXPECT_EQ(nc.controllines[1], " G1 X1 ");
    EXPECT_EQ(nc.controllines[2], "LINEWITH TAB");
    // Control type 15 keeps the remark in the stored line; classification sees the text before it.
    machine(15, "OPERATIONS\nCUT,2,0,1,1,1,M07 * M08\n");
    EXPECT_EQ(nc.controllines[2], "CUT,2,0,1,1,1,M07 * M08");
    EXPECT_EQ(nc.processcount, 1);
}

TEST_F(ControlFile, StopsAtTheLineCapacity) {
    std::string text;
    for (int k = 0; k < 1005; ++k) text += "L\n";
    machine(2, text);
    EXPECT_EQ(nc.controllinecount, 1000);
    EXPECT_TRUE(headlessui().logged(">  1000 lines in CONTROL.DAT"));
}

TEST_F(ControlFile, KeywordsWinOverProcessesAndLayers) {
    machine(2, "OPERATIONS\nCUT,2\nFLAP,1,2,3\nMARK,1\n/DXF\nCORNER,1\n");
    EXPECT_EQ(nc.processcount, 2);
    EXPECT_EQ(nc.processname[2], "MARK");
    EXPECT_FLOAT_EQ(nc.controlsettings.flapvalues[1], 1);
    EXPECT_EQ(nc.controlsettings.cornercontrol, 1);
    EXPECT_EQ(nc.dxflayercount, 0);
}

TEST_F(ControlFile, ProcessCodesAndTheirWords) {
    machine(2, "OPERATIONS\nPLASMA,2,1,12,80,2,M 07,'M 08',T1,,\n");
    EXPECT_EQ(nc.oncode[1], "M07");
    EXPECT_EQ(nc.offcode[1], "M 08");
    EXPECT_EQ(nc.onword[1], "M");
    EXPECT_EQ(nc.onnumber[1], 7);
    EXPECT_EQ(nc.processlabel[1], 80);
    EXPECT_EQ(nc.mcodeused[7], 1);
    // ESSI: a START function 39 and a STOP function 30 are no process codes.
    machine(0, "OPERATIONS\nCUT,2,0,1,1,1,7,8,39+100,30\n");
    EXPECT_EQ(nc.startnumber[1], 0);
    EXPECT_EQ(nc.startsecond[1], 100);
    EXPECT_EQ(nc.stopnumber[1], 0);
}

// The M codes a section writes are the machine's as much as a process's: the program end the
// control file closes a nest with reads back without "Illegal M".
TEST_F(ControlFile, SectionCodesMarkTheirMCodes) {
    machine(2, "OPERATIONS\nPLASMA,2,1,12,80,2,M07,M08,,,\n/CLOSING STATEMENTS/\nM30\n%\n/END OF NEST/\nG40 M02\nNUM31\n");
    EXPECT_EQ(nc.mcodeused[7], 1);
    EXPECT_EQ(nc.mcodeused[30], 1);
    EXPECT_EQ(nc.mcodeused[2], 1);
    // An M inside a word is no M code.
    EXPECT_EQ(nc.mcodeused[31], 0);
    // ESSI functions are bare numbers, no M words.
    machine(0, "OPERATIONS\nCUT,2,0,1,1,1,7,8,,\n/CLOSING STATEMENTS/\n64\n");
    EXPECT_EQ(nc.mcodeused[64], 0);
}

// Control type 41 keeps the bracketed text of a START tool word beside the code; any other
// form of the field, and every other control type, keeps the field whole as the code.
TEST_F(ControlFile, StartToolWordAndItsBracketedText) {
    const struct {
        int16_t type;
        const char* field;
        const char* code;
        const char* text;
    } cases[] = {
        {41, "T5(AIR)", "T5", "(AIR)"},
        {41, "T12(PLASMA 130A)", "T12", "(PLASMA130A)"},
        {41, "'T5(AIR GAS)'", "T5", "(AIR GAS)"},
        {41, "T5(#1)", "T5", "(1)"},
        {41, "T6()", "T6", "()"},
        {41, "M5(AIR)", "M5(AIR)", ""},
        {41, "T(AIR)", "T(AIR)", ""},
        {41, "T5(AIR)X", "T5(AIR)X", ""},
        {41, "T5", "T5", ""},
        {2, "T5(AIR)", "T5(AIR)", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " type " + std::to_string(c.type));
        machine(c.type, std::string("OPERATIONS\nPLASMA,2,1,12,80,2,M07,M08,") + c.field + ",M18\n");
        EXPECT_EQ(nc.startcode[1], c.code);
        EXPECT_EQ(nc.starttext[1], c.text);
        EXPECT_EQ(nc.stopcode[1], "M18");
    }
}

TEST_F(ControlFile, SecondOperationsBlockStartsAgain) {
    machine(2, "OPERATIONS\nA,2\nB,2\nC,2\nOPERATIONS\nD,1\n");
    EXPECT_EQ(nc.processcount, 1);
    EXPECT_EQ(nc.processname[1], "D");
}

TEST_F(ControlFile, MaximumProcesses) {
    std::string text = "OPERATIONS\n";
    for (int k = 1; k <= 27; ++k) text += "P" + inttext(k) + ",2\n";
    machine(2, text);
    EXPECT_EQ(nc.processcount, 25);
    EXPECT_EQ(nc.processname[25], "P25");
    EXPECT_TRUE(headlessui().logged("Maximum processes 25"));
}

// A process's class is asked two ways: of the processes the control file defined (a number past
// them names none), and of the table's rows whatever the count (the readers of stored NC that
// take a row's class as it stands); each gives its own answer for a number it has no class for.
TEST_F(ControlFile, ClassOfAProcessAndOfATableRow) {
    machine(2, "OPERATIONS\nMARK,1\nCUT,2\nTEXT,6\n");
    ASSERT_EQ(nc.processcount, 3);
    nc.processclass[4] = 8;  // a row past the defined processes still holding a class
    nc.processclass[processtablesize] = 5;
    struct row {
        int p;
        int16_t defined, definedorzero, tablerow, tableorminus;
    };
    const row rows[] = {
        {0, -1, 0, 0, -1},  {1, 1, 1, 1, 1},   {3, 6, 6, 6, 6},   {4, -1, 0, 8, 8},
        {processtablesize, -1, 0, 5, 5},      {processtablesize + 1, -1, 0, 0, -1}, {-2, -1, 0, 0, -1},
    };
    for (const row& r : rows) {
        EXPECT_EQ(processclassof(r.p), r.defined) << r.p;
        EXPECT_EQ(processclassof(r.p, 0), r.definedorzero) << r.p;
        EXPECT_EQ(processrowclass(r.p, 0), r.tablerow) << r.p;
        EXPECT_EQ(processrowclass(r.p, -1), r.tableorminus) << r.p;
    }
}

TEST_F(ControlFile, SettingsOfKeywordLines) {
    machine(2, "");
    EXPECT_NEAR(nc.controlsettings.rapidfeed, 66.67, 0.01);
    machine(2,
            "RAPID FEEDRATE,6\n/MULTI BREAK OUT/\n50,80,25,60,10\n/BEVEL TILT/\n\nG1AXX\n/TEXTSIZE/,40,20\n"
            "TEXTSIZE,1,2\nSWITCHES,1,2.5,0,0,0,0,1,0,0,92\n");
    EXPECT_FLOAT_EQ(nc.controlsettings.rapidfeed, 100);
    EXPECT_EQ(nc.breakoutcount, 2);
    EXPECT_FLOAT_EQ(nc.breakoutstages[2].distance, 25);
    EXPECT_FLOAT_EQ(nc.breakoutstages[2].feed, 60);
    EXPECT_EQ(nc.controlsettings.beveltiltcode, "G1AXX");
    EXPECT_EQ(nc.controlsettings.beveltiltprefix, "G1A");
    EXPECT_EQ(nc.controlsettings.textsizeset, 1);
    EXPECT_FLOAT_EQ(nc.controlsettings.textsize1, 40);
    EXPECT_FLOAT_EQ(nc.controlsettings.switchvalues[2], 2.5f);
    EXPECT_FLOAT_EQ(nc.controlsettings.switchvalues[7], 1);
    EXPECT_FLOAT_EQ(nc.controlsettings.switchvalues[10], 92);
    EXPECT_EQ(wordseparator(), "");
}

TEST_F(ControlFile, BadNumbersReadAsZero) {
    machine(2, "SWITCHES,X,abc,,99999999\nOPERATIONS\nCUT,two,1e9\n/TORCHES/\n40,2,100\n1,2,100\n");
    EXPECT_FLOAT_EQ(nc.controlsettings.switchvalues[1], 0);
    EXPECT_EQ(nc.processclass[1], 0);
    EXPECT_EQ(nc.processkerfside[1], 32767);
    EXPECT_EQ(nc.torchcount[1], 2);
}

TEST_F(ControlFile, SectionsAreFoundByTheirFirstMarker) {
    machine(2, "/KERF LEFT/\nG41\nG41 D1\n/KERF OFF/\nG40\n/KERF LEFT/\nX\n");
    EXPECT_EQ(findcontrolsection("KERF LEFT"), 1);
    EXPECT_EQ(findcontrolsection("KERF OFF"), 4);
    EXPECT_EQ(findcontrolsection("HEAD UP"), 0);
    EXPECT_EQ(getcontroltext(2), "G41");
    EXPECT_EQ(getcontroltext(99), "");
}

TEST_F(ControlFile, MissingAndUndefinedFiles) {
    settings.currentcontrol = 2;
    settings.controlfilename = "NONE.DAT";
    readcontrolfile();
    EXPECT_EQ(nc.controlfileloaded, 0);
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_TRUE(headlessui().logged("NC Control File - "));
    settings.controlfilename.clear();
    readcontrolfile();
    EXPECT_EQ(nc.controlfileloaded, 1);
    EXPECT_TRUE(headlessui().logged("CONTROL file not defined."));
}

}  // namespace
}  // namespace cnc

namespace cnc::test {
namespace {

// The head's tilt and rotation letters: the dialect's own, B and C for relative bevel angles,
// and the letters a control file's head command lines give before their value. The builder
// writes them and the interpreters read them, so one pair serves both.
TEST_F(ControlFile, HeadWordLetters) {
    const struct {
        int16_t type;
        int16_t relative;
        const char* control;
        const char* tilt;
        const char* rotation;
    } cases[] = {
        {46, 0, "", "A", "C"},
        {41, 0, "", "A", "R"},
        {41, 1, "", "B", "C"},
        {48, 0, "/BEVEL TILT/\nG1BXX\n/BEVEL ROTATE/\nG01DXX\n", "B", "D"},
        {44, 0, "/BEVEL TILT/\nALXX\n", "AL", "C"},
        // No letters before the value: the machine's own.
        {43, 0, "/BEVEL TILT/\n122+NN\n", "A", "C"},
        {46, 0, "/BEVEL TILT/\nG1XX\n/BEVEL ROTATE/\nG1C=XX\n", "A", "C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.control);
        cfg.relativebevel = c.relative;
        machine(c.type, std::string("OPERATIONS\nPLASMA,2,1,12,80,2,M07,M08,,,\n") + c.control);
        EXPECT_EQ(nc.beveltiltword, c.tilt);
        EXPECT_EQ(nc.bevelrotateword, c.rotation);
    }
    cfg.relativebevel = 0;
}

}  // namespace
}  // namespace cnc::test
