// Header keywords read back from NC program comments: the values each keyword gives, the
// keyword test, the plate and torch rules, and the control check's question and folder rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/configstate.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nctools/ncprogram.h"
#include "nctools/nctools.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "platform/headless/headless.h"

namespace cnc {
namespace {

// Single header lines are put into core.qntext, readncheader is run, and the tests compare what it
// wrote into core.DWG1, settings, nctools, nest and nc. The helper here carries the cases and also
// checks that the register comes back unchanged. That state is global and the fixture sets just
// plotmode and currentcontrol, so tests clear or preset fields whose old value could pass for a
// new one. The SET comments go through cleanheadercomment instead, which reads the same register.
void header(const std::string& line) {
    core.qntext = line;
    readncheader();
    EXPECT_EQ(core.qntext, line) << "the line itself is never changed";
}

// Plot mode 1 and control 2 are the common ground; a test for another control or for the nest loop
// overrides them in its own body before it reads a line.
class Header : public ::testing::Test {
protected:
    void SetUp() override {
        core.plotmode = 1;
        settings.currentcontrol = 2;
    }
};

TEST_F(Header, TextKeywordsFillThePartHeader) {
    struct row {
        const char* line;
        // A pointer to member, so that one loop can check a different text field of core.DWG1 for
        // each row.
        std::string drawingrecord::*field;
        // Compared exactly, blanks included: (JOB 1234) gives 1234 without the blank after the
        // keyword, while (JOB MY PART) keeps it. The programmer comes back in capitals, john as
        // JOHN.
        const char* value;
    } rows[] = {
        {"(JOB 1234)", &drawingrecord::job, "1234"},
        {"(JOB MY PART)", &drawingrecord::job, " MY PART"},
        {"(REV 3)", &drawingrecord::revision, "3"},
        {"N10 (REV 3)", &drawingrecord::revision, "3"},
        {"(CUSTOMER ACME WORKS)", &drawingrecord::customer, " ACME WORKS"},
        {"(DWG D-100)", &drawingrecord::drawing, "D-100"},
        {"(GRADE 316L)", &drawingrecord::grade, "316L"},
        {"(PROGRAMMER john)", &drawingrecord::programmer, "JOHN"},
    };
    for (const row& r : rows) {
        // A fresh record for each row: both REV rows expect 3, and the second would otherwise pass
        // on what the first one left.
        core.DWG1 = drawingrecord();
        header(r.line);
        EXPECT_EQ(core.DWG1.*(r.field), r.value) << r.line;
    }
}

TEST_F(Header, KeywordsThatDoNotCount) {
    // Presets that no line below contains. They show that a keyword which does not count leaves
    // the field alone instead of emptying it.
    core.DWG1.job = "KEPT";
    core.DWG1.revision = "KEPT";
    header("(JOB)");
    header("(PREV 3)");  // the first REV follows a P
    header("N10G01X5");
    EXPECT_EQ(core.DWG1.job, "KEPT");
    EXPECT_EQ(core.DWG1.revision, "KEPT");
}

TEST_F(Header, MaterialGradeAndThickness) {
    // Which word is the material does not depend on its place: MILD STEEL gives the second word as
    // material, STAINLESS 304 the first.
    header("(MATERIAL MILD STEEL)");
    EXPECT_EQ(core.DWG1.material, "STEEL");
    EXPECT_EQ(core.DWG1.grade, "MILD");
    header("(MATERIAL STAINLESS 304)");
    EXPECT_EQ(core.DWG1.material, "STAINLESS");
    EXPECT_EQ(core.DWG1.grade, "304");
    header("(THICKNESS 0.25 IN.)");
    // 0.25 inch times 25.4 is 6.35; the thickness is kept in millimetres.
    EXPECT_NEAR(core.DWG1.thickness, 6.35, 1e-4);
    // Read while the thickness is still 6.35, so the zero shows that an unreadable value replaces
    // the old one.
    header("(THICKNESS ABC)");
    EXPECT_EQ(core.DWG1.thickness, 0);
    // 1E999 is beyond the range of a double, so this is the overflow case: it must end as zero,
    // not as infinity.
    header("(THICKNESS 1E999)");
    EXPECT_EQ(core.DWG1.thickness, 0) << "an absurd number is no thickness";
}

// With a materials table, a material of two words is matched whole first (the demo's own
// MILD STEEL), a word after it its grade; what names no material of it is split into material
// and grade as before.
TEST_F(Header, AMaterialOfTheTableIsTakenWhole) {
    cfg.materialtable.redim(10);
    // MILD STEEL stands twice, so its name alone cannot settle the grade. The grade is not filled
    // in from the table even for ALUMINIUM, which has a single entry: it comes from the header
    // line itself or from a GRADE line after it.
    const char* table[][2] = {{"MILD STEEL", "S275"}, {"MILD STEEL", "S355"}, {"STAINLESS", "304"}, {"ALUMINIUM", "5083"}};
    cfg.materialcount = 0;
    for (const auto& row : table) {
        // Entries count from 1: the count is raised first and then serves as the index, so slot 0
        // stays unused.
        ++cfg.materialcount;
        cfg.materialtable[cfg.materialcount].name = row[0];
        cfg.materialtable[cfg.materialcount].grade = row[1];
    }
    struct Case {
        // More than one line, because the grade may follow in a comment of its own. The lines of a
        // case are read in order into the same record.
        std::vector<std::string> lines;
        const char *material, *grade;
    } cases[] = {
        {{"( MATERIAL MILD STEEL )"}, "MILD STEEL", ""},
        {{"(MATERIAL mild  steel)"}, "MILD STEEL", ""},
        {{"( MATERIAL MILD STEEL )", "( GRADE S355 )"}, "MILD STEEL", "S355"},
        {{"(MATERIAL ALUMINIUM)"}, "ALUMINIUM", ""},
        {{"(MATERIAL STAINLESS 304)"}, "STAINLESS", "304"},
        {{"(MATERIAL MILD STEEL S275)"}, "MILD STEEL", "S275"},
        {{"(MATERIAL HARDOX 400)"}, "HARDOX", "400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines[0]);
        core.DWG1 = drawingrecord();
        for (const std::string& line : c.lines) header(line);
        EXPECT_EQ(core.DWG1.material, c.material);
        EXPECT_EQ(core.DWG1.grade, c.grade);
    }
    // The table is emptied again for the tests that expect the plain split, where MILD STEEL
    // becomes material STEEL and grade MILD.
    cfg.materialcount = 0;
}

TEST_F(Header, NotesKeepTheirCase) {
    header("(NOTES Cut with care)");
    EXPECT_EQ(nctools.headernotes, "Cut with care");
}

// The programmer and the notes are read whole whatever closes the line: a bracket with or
// without a blank before it, nothing at all as ESSI and open comments write them, or blanks.
TEST_F(Header, ProgrammerAndNotesKeepTheirLastCharacter) {
    struct row {
        // The control goes with the way the line is written: bare text for 0, round or angle
        // brackets for 2, a leading colon for 12.
        int16_t control;
        const char* programmer;
        const char* notes;
    } rows[] = {
        {2, "( PROGRAMMER DEMO )", "( NOTES Cut with care )"},
        {2, "(PROGRAMMER DEMO)", "(NOTES Cut with care)"},
        {2, "( PROGRAMMER DEMO", "( NOTES Cut with care"},
        {2, "( PROGRAMMER DEMO )   ", "( NOTES Cut with care )  "},
        {2, "N10 (PROGRAMMER DEMO)", "N10 (NOTES Cut with care)"},
        {0, "PROGRAMMER DEMO", "NOTES Cut with care"},
        {0, "PROGRAMMER DEMO   ", "NOTES Cut with care  "},
        {0, "  PROGRAMMER DEMO", "  NOTES Cut with care"},
        {2, "<PROGRAMMER DEMO>", "<NOTES Cut with care>"},
        {12, ":PROGRAMMER DEMO", ":NOTES Cut with care"},
    };
    for (const row& r : rows) {
        settings.currentcontrol = r.control;
        // Every row expects the same two texts, so without clearing them a row that read nothing
        // would still pass.
        core.DWG1.programmer.clear();
        nctools.headernotes.clear();
        header(r.programmer);
        header(r.notes);
        EXPECT_EQ(core.DWG1.programmer, "DEMO") << r.programmer;
        EXPECT_EQ(nctools.headernotes, "Cut with care") << r.notes;
    }
    // A closing bracket with no opening one before the value is the value's own.
    settings.currentcontrol = 0;
    header("NOTES see (A)");
    EXPECT_EQ(nctools.headernotes, "see (A)");
}

TEST_F(Header, PlateSizeCornerAndNestHeader) {
    struct row {
        const char* line;
        float length, width;
        // The signs choose the corner while the size is stored positive: no minus gives 1, a
        // negative length 2, a negative width 0, both 3. A width of zero is stored too, but leaves
        // the nest header flag at 0.
        int16_t corner, nestheader;
    } rows[] = {
        {"(PLATE -3000 1500)", 3000, 1500, 2, 1},
        {"(PLATE 3000 0)", 3000, 0, 1, 0},
        {"(PLATE 2000 -1000)", 2000, 1000, 0, 1},
        {"(PLATE -10 -20)", 10, 20, 3, 1},
    };
    for (const row& r : rows) {
        header(r.line);
        EXPECT_FLOAT_EQ(settings.platelength, r.length) << r.line;
        EXPECT_FLOAT_EQ(settings.platewidth, r.width) << r.line;
        EXPECT_EQ(settings.neststartcorner, r.corner) << r.line;
        EXPECT_EQ(nest.ncnestheader, r.nestheader) << r.line;
    }
}

TEST_F(Header, PlateFileAndDatabaseEntry) {
    // The quotes hold the blank of REM 1.CAM inside the file name. Behind it come the offset,
    // whose x is 10, and after NESTDB the entry 42 and the turned flag 1.
    header("(PLATE 3000 1500 MM. \"C:\\PLATES\\REM 1.CAM\" 10 20 NESTDB 42 1)");
    EXPECT_EQ(nctools.platefile, "C:\\PLATES\\REM 1.CAM");
    EXPECT_EQ(nctools.platefileflag, 1);
    EXPECT_EQ(nctools.platedbid, 42);
    EXPECT_EQ(nest.platesource, 2);
    EXPECT_EQ(nctools.plateturned, 1);
    EXPECT_FLOAT_EQ(nctools.nestplateoffset.x, 10);
    // Read after a line with a full path, so the empty name also shows that the earlier plate file
    // is dropped.
    header("(PLATE 3000 1500 MM. \"REM.CAM\")");
    EXPECT_EQ(nctools.platefileflag, 0) << "a bare name without a folder is no plate file";
    EXPECT_EQ(nctools.platefile, "");
}

TEST_F(Header, TorchCountsOutsideOneToTwentyGiveOne) {
    struct row {
        const char* line;
        int16_t torches;
    } rows[] = {{"(TORCHES 3)", 3}, {"(TORCHES 25)", 1}, {"(TORCHES 0)", 1}, {"(TORCHES -4)", 1}, {"(TORCHES 20)", 20}};
    for (const row& r : rows) {
        header(r.line);
        EXPECT_EQ(settings.nesttorches, r.torches) << r.line;
    }
}

TEST_F(Header, SetCommentsClampTheTorchSet) {
    struct row {
        const char* line;
        int16_t torches;
        // The second number is the spacing whether SPACING or X stands before it, and it survives
        // a bad count: SET 30000 SPACING 500 gives one torch and still 500. A count of 2.5 loses
        // its fraction and becomes 2.
        float spacing;
    } rows[] = {{"(SET 2 SPACING 500)", 2, 500}, {"(SET 30000 SPACING 500)", 1, 500}, {"(SET 0 X 10)", 1, 10}, {"(SET 2.5 X 1)", 2, 1}};
    for (const row& r : rows) {
        core.qntext = r.line;
        cleanheadercomment();
        EXPECT_EQ(nctools.torchcount, r.torches) << r.line;
        EXPECT_FLOAT_EQ(nctools.torchspacing, r.spacing) << r.line;
    }
}

TEST_F(Header, SpacingTakesThePlateTheLineBeforeLeft) {
    header("(PLATE 3000 1500)");
    header("(SPACING 700 MM)");
    EXPECT_FLOAT_EQ(settings.platelength, 3000);
    EXPECT_FLOAT_EQ(settings.platewidth, 1500);
    EXPECT_FLOAT_EQ(settings.torchsheetwidth, 700);
}

TEST_F(Header, TheNestLoopReadsTextsOnly) {
    // Plot mode 0 together with nest mode 1 stands for the nest loop here.
    core.plotmode = 0;
    core.nestmode = 1;
    // A length that none of the lines gives; if the PLATE line were obeyed it would turn into
    // 3000.
    settings.platelength = 5;
    header("(JOB 77)");
    header("(PLATE 3000 1500)");
    // Control 2 from the fixture against 12 is a mismatch that raises the question in plot mode,
    // so its absence from the log is down to the nest loop.
    header("(CONTROL 12 MACHINE2.CON)");
    EXPECT_EQ(core.DWG1.job, "77");
    EXPECT_FLOAT_EQ(settings.platelength, 5);
    EXPECT_FALSE(headlessui().logged("Load matching control"));
}

TEST_F(Header, ControlCheckAsksOnlyOnAMismatch) {
    settings.currentcontrol = 12;
    settings.controlfilename = "MACHINE2.CON";
    // The matching case comes first, before the question has been asked in this test, as the check
    // below looks for it in the log.
    header("(CONTROL 12 MACHINE2.CON)");
    EXPECT_FALSE(headlessui().logged("Load matching control"));
    settings.currentcontrol = 2;
    header("(CONTROL 12 MACHINE2.CON)");
    EXPECT_TRUE(headlessui().logged("Load matching control MACHINE2.CON"));
    EXPECT_EQ(settings.currentcontrol, 2) << "unanswered: the control stays";
}

TEST_F(Header, MatchingControlIsAPlainNameInTheMachineFolder) {
    namespace fs = std::filesystem;
    const std::string root = ::testing::TempDir() + "ncheader_ctl/";
    fs::create_directories(root + "machine");
    // The file lies one level above the machine folder, so ../OTHER.CON names a file that really
    // exists when taken from there.
    std::ofstream(root + "OTHER.CON") << "x\n";
    core.machinedir = root + "machine/";
    settings.currentcontrol = 2;
    for (const char* line : {"(CONTROL 12 ../OTHER.CON)", "(CONTROL 12 C:\\OTHER.CON)"}) {
        // A yes is waiting, so the unchanged control is not owed to an unanswered question, as it
        // is in the test before.
        headlessui().queue(Answer::yes());
        header(line);
        EXPECT_EQ(settings.currentcontrol, 2) << line;
        EXPECT_EQ(core.statusflag, 0) << line;
    }
    fs::remove_all(root);
}

TEST_F(Header, StationsBecomeLayersOnce) {
    settings.currentcontrol = 11;
    nc.dxflayercount = 0;
    header("(STATION #12 SQ 20.0)");
    // The same station again must find its layer and add no second one.
    header("(STATION #12 SQ 20.0)");
    EXPECT_EQ(nc.dxflayercount, 1);
    // Layers count from 1, and the name is what follows the station number, without #12 and the
    // closing bracket.
    EXPECT_EQ(nc.dxflayertable[1].name, "SQ 20.0");
}

TEST_F(Header, CornerWordsOfControlFourty) {
    settings.currentcontrol = 40;
    // BOTTOM RIGHT is corner 2, the same number that a negative plate length gives in a PLATE
    // comment.
    header("ORIGIN = BOTTOM RIGHT");
    EXPECT_EQ(settings.neststartcorner, 2);
    // An X stands in the keyword as well as between the numbers; the two sizes are those after the
    // equals sign.
    header("SHEET LENGTH X WIDTH=2500 X 1250");
    EXPECT_FLOAT_EQ(settings.platelength, 2500);
    EXPECT_FLOAT_EQ(settings.platewidth, 1250);
    EXPECT_EQ(nest.ncnestheader, 1);
}

}  // namespace
}  // namespace cnc
