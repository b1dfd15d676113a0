// The demo machine writes a complete program through the Build steps and the NC functions.
#include <filesystem>

#include "../commalocale.h"
#include "ncfixture.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "config/settings.h"

namespace cnc {
namespace {

// Runs the demo configuration from its data files to a finished program on disk. SetUp() fills the
// scratch folder and the job data, writeprogram() takes the program through Build step 1, the NC
// functions and step 5, and the tests read back PLATEHOLES.NC and PNUM. Job data must be set
// before writeprogram(), since it goes into the head. Failures show in core.statusflag and in the
// headless log.
class DemoMachine : public NcFolder {
protected:
    void SetUp() override {
        NcFolder::SetUp();
        const std::string source = sourcefolder();
        for (const char* name : {"SETUP.DAT", "CONTROL.DAT", "FEEDS.DAT", "DRILLTAP.DAT", "MATERIAL.DAT", "PROCESS.DAT"})
            std::filesystem::copy_file(source + "/demo/" + name, root + name);
        // Comes after the copying, as the setup is read from those files.
        readsetup();
        core.DWG1.partname = "PLATEHOLES";
        core.DWG1.material = "MILD STEEL";
        core.DWG1.thickness = 10;
        core.DWG1.programmer = "DEMO";
    }

    // Step 1, the functions of one hole and step 5; the "Program number" prompt is taken as offered.
    void writeprogram() {
        // The answer must be waiting before open() runs, because nobody is there to reply to the
        // prompt.
        headlessui().queue(Answer::ok());
        open("PLATEHOLES.NC");
        // Six calls give four lines, G41D1, M07, M08 and G40: the repeated PLASMA ON and RAPID OFF
        // add none.
        for (const char* f : {"KERF LEFT", "PLASMA ON", "PLASMA ON", "RAPID OFF", "PLASMA STOP", "KERF OFF"}) function(f);
        close();
    }
};

TEST_F(DemoMachine, WritesHeadFunctionsAndClosingText) {
    writeprogram();
    EXPECT_EQ(core.statusflag, 0);
    const std::vector<std::string> expected = {
        "%", "O0001", "( PART PLATEHOLES.NC )", "( CONTROL  2 CONTROL.DAT )", "( TYPE FANUC )",
        "( DATE JAN-15-2024 )", "( MATERIAL MILD STEEL )", "( THICKNESS 10. MM. )", "( PROGRAMMER DEMO )",
        "G21", "G90", "G50X0.Y0.", "G41D1", "M07", "M08", "G40", "M30", "%"};
    EXPECT_EQ(lines("PLATEHOLES.NC"), expected);
    EXPECT_EQ(read("PNUM"), "1\r\n");
}

TEST_F(DemoMachine, CommaLocaleChangesNoNumber) {
    // A fraction puts digits behind the decimal point, where a comma would show.
    core.DWG1.thickness = 12.5f;
    writeprogram();
    const std::string plain = read("PLATEHOLES.NC");
    commalocale::scope comma;
    if (!comma.available()) GTEST_SKIP() << comma.why();
    // The first run moved the number on; without this reset the second program would be O0002 and
    // differ for that reason alone.
    write("PNUM", "0\r\n");
    writeprogram();
    EXPECT_EQ(read("PLATEHOLES.NC"), plain);
    EXPECT_NE(plain.find("( THICKNESS 12.5 MM. )"), std::string::npos);
}

TEST_F(DemoMachine, ProgramNumberFollowsThePnumFile) {
    write("PNUM", "41\r\n");
    writeprogram();
    const auto l = lines("PLATEHOLES.NC");
    ASSERT_GE(l.size(), 2u);
    EXPECT_EQ(l[1], "O0042");
    EXPECT_EQ(read("PNUM"), "42\r\n");
}

TEST_F(DemoMachine, JobTextsCannotAddBlocks) {
    core.DWG1.customer = "ACME<LF>M30";
    // Parentheses in a job text become square brackets, so the text cannot end the comment around
    // it.
    core.DWG1.drawing = "A) M30 (";
    writeprogram();
    const auto l = lines("PLATEHOLES.NC");
    EXPECT_NE(std::find(l.begin(), l.end(), "( CUSTOMER ACME<LF>M30 )"), l.end());
    EXPECT_NE(std::find(l.begin(), l.end(), "( DWG A] M30 [ )"), l.end());
    // Counts whole lines, so just the closing M30 matches and not those inside the two comments.
    EXPECT_EQ(std::count(l.begin(), l.end(), "M30"), 1);
}

TEST_F(DemoMachine, MissingControlFileWritesNothing) {
    settings.controlfilename = "OTHER.DAT";
    // Clearing the flag has the control file read again, now under the name that is not in the
    // folder.
    nc.controlfileloaded = 0;
    open("PLATEHOLES.NC");
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_FALSE(exists("PLATEHOLES.NC"));
    EXPECT_TRUE(headlessui().logged("NC Control File - "));
}

TEST_F(DemoMachine, CancelledRunKeepsTheOldProgram) {
    write("PLATEHOLES.NC", "OLD PROGRAM\r\n");
    headlessui().queue(Answer::ok());
    open("PLATEHOLES.NC");
    function("KERF LEFT");
    // The cancel comes before close(), so Build step 5 must not replace the old program with the
    // partial one.
    cancelncoutput();
    close();
    EXPECT_EQ(read("PLATEHOLES.NC"), "OLD PROGRAM\r\n");
    EXPECT_EQ(files(), (std::vector<std::string>{"CONTROL.DAT", "DRILLTAP.DAT", "FEEDS.DAT", "MATERIAL.DAT", "PLATEHOLES.NC",
                                                 "PNUM", "PROCESS.DAT", "SETUP.DAT"}));
}

TEST_F(DemoMachine, UnwritableFolderReportsAndWritesNothing) {
    // Empties the log so that the messages found below come from this test.
    headlessui().clearlog();
    open("NOFOLDER/PLATEHOLES.NC");
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(headlessui().logged("PLATEHOLES.NC: No such file or directory")) << "the cause is told with the name";
    EXPECT_FALSE(exists("NOFOLDER"));
    nc.ncoutputfile = "";
    // Calls the step directly because open() would fill in the file name again.
    buildnc(1);
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(headlessui().logged("NCIO filename"));
}

}  // namespace
}  // namespace cnc
