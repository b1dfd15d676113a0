// The line writer: feed words, job variables, the KOIKE kerf merge, comment forms, block
// numbers, control characters and the modal flags.
#include <filesystem>

#include "config/materials.h"
#include "ncfixture.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "config/settings.h"

namespace cnc {
namespace {

using lines_t = std::vector<std::string>;

// Puts single lines into an NC file without a program head and compares what reaches the disk.
// through() loads an empty control file for the wanted control type, and linesof() then opens
// PART.NC, runs the puts and closes it before reading the lines back. The options live in the
// globals cfg, settings and nc, so a test sets them before the call.
class LineWriter : public NcFolder {
protected:
    lines_t through(int16_t type, std::initializer_list<std::string> in, bool comments = false) {
        machine(type, "");
        return linesof([&] {
            nc.commentmode = comments ? 1 : 0;
            for (const std::string& l : in) put(l);
            nc.commentmode = 0;
        });
    }
};

TEST_F(LineWriter, FeedWordsThatDoNotChangeTheFeedAreDropped) {
    // Type 4 drops F1200.5 after F1200 as well, so a small difference in the number does not count
    // as a new feed.
    EXPECT_EQ(through(4, {"F1200", "F1200", "F1200.5", "F1300"}), (lines_t{"F1200", "F1300"}));
    EXPECT_EQ(through(23, {"F1200", "F1200"}), (lines_t{"F1200", "F1200"}));
    EXPECT_EQ(through(2, {"F1200", "F1200"}), (lines_t{"F1200", "F1200"}));
    // Type 0 writes its feed as 39+ and a number, and the same dropping applies to that form.
    EXPECT_EQ(through(0, {"39+100", "39+100", "39+250"}), (lines_t{"39+100", "39+250"}));
}

TEST_F(LineWriter, CommentFormsByControlType) {
    const struct {
        int16_t type;
        const char* line;
    } cases[] = {{2, "( TEST )"}, {12, "; (TEST)"}, {13, ":TEST"}, {36, "(TEST)"}, {40, "& TEST"},
                 {42, ";(TEST)"}, {0, "TEST"}, {4, "( TEST"}, {50, "( TEST"}};
    // The laser files carry their own section lines around the comment; the LST head needs
    // the technology lists of its process.
    cfg.chosentech = "LASER3";
    std::filesystem::create_directories(root + "T2DFILES");
    for (const char* n : {"HEADER.LST", "LASER3.LST", "TRAILER.LST"}) write(std::string("T2DFILES/") + n, "");
    for (const auto& c : cases) {
        const lines_t l = through(c.type, {"TEST"}, true);
        if (islaserfile(c.type)) {
            EXPECT_NE(std::find(l.begin(), l.end(), c.line), l.end()) << c.type;
        }
        else EXPECT_EQ(l, lines_t{c.line}) << c.type;
    }
    // Type 7 leaves an empty line in place of the comment, not a missing one.
    EXPECT_TRUE(through(7, {"TEST"}, true) == lines_t{""});
    // Set after the table, because it replaces the "( TEST )" form that type 2 gives there.
    settings.generalcontroller = 1;
    EXPECT_EQ(through(2, {"TEST"}, true), lines_t{"<TEST>"});
}

TEST_F(LineWriter, ControlCharactersAndCase) {
    // The literal is split because A is a hex digit and would otherwise be read as part of the
    // \x1B escape.
    EXPECT_EQ(through(2, {"<ESC>a", "x Ca=1"}), (lines_t{"\x1B" "A", "x Ca=1"}));
}

TEST_F(LineWriter, ModalFlagsFollowTheLines) {
    machine(2, "");
    bareopen();
    put("G91");
    // With both words on one line G90 wins although G91 comes last, and the flag left by the line
    // before is cleared.
    put("G90 G91");
    EXPECT_EQ(nc.modalg90, 1);
    EXPECT_EQ(nc.modalg91, 0);
    // A code inside parentheses is comment text and must not set its flag.
    put("(G70)");
    EXPECT_EQ(nc.modalg70, 0);
    put("G71");
    EXPECT_EQ(nc.modalg71, 1);
    written();
}

TEST_F(LineWriter, JobVariables) {
    core.DWG1.job = "1234";
    core.DWG1.material = "MILD STEEL";
    core.DWG1.thickness = 10;
    nc.ncoutputfile = "C:\\NC\\PART.NC";
    // A bare name with = is filled in, text in quotes and numbers with a decimal point; %MATERIAL=
    // already has a value and stays.
    EXPECT_EQ(through(19, {"%JOBNUM=", "%THICKNESS=", "%MATERIAL= X"}),
              (lines_t{"%JOBNUM=\"1234\"", "%THICKNESS=10.", "%MATERIAL= X"}));
    // open() has set the output file to the scratch folder plus PART.NC, so the result shows that
    // the folder is left out.
    EXPECT_EQ(through(2, {"M100 &MATERIAL T&THICKNESS &NCFILENAME"}), (lines_t{"M100 MILD STEEL T10. PART.NC"}));
}

TEST_F(LineWriter, KoikeHoldsTheKerfWordForTheNextMove) {
    settings.controllername = "KOIKE FANUC";
    // G41 waits while M07 passes, then goes in front of the move, with D1 at its end.
    EXPECT_EQ(through(50, {"G41 D1", "M07", "G01X10."}), (lines_t{"M07", "G41G01X10. D1"}));
}

TEST_F(LineWriter, BlockNumbers) {
    settings.blocknumbermode = 2;
    settings.blocknumberstep = 5;
    // The % line gets no number and uses none up, so G2 gets 10, not 15.
    EXPECT_EQ(through(2, {"G1", "%", "G2"}), (lines_t{"N5G1", "%", "N10G2"}));
    EXPECT_EQ(through(25, {"X1", "END"}), (lines_t{"N0005(0)X1$", "END"}));
    EXPECT_EQ(through(0, {"7"}), lines_t{"7"});
    machine(2, "");
    nc.blocknumber = 32698;
    std::string line = "G1";
    addblocknumber(line);
    // The text is set afresh each time because the number is put into the string itself.
    addblocknumber(line = "G1");
    EXPECT_EQ(line, "N32703G1");
    // Another step would give 32708, but the number stays at 32703.
    addblocknumber(line = "G1");
    EXPECT_EQ(line, "N32703G1");
}

TEST_F(LineWriter, HeaderProgramNumberTemplate) {
    // PNUM holds the last number used, so 6 gives 7, padded to the four digits of O0000.
    write("PNUM", "6\r\n");
    machine(2, "/HEADER/\nO0000 (HEAD)\n");
    EXPECT_EQ(linesof([] {
                  nc.ncfunction = "HEADER";
                  nc.headersection = 2;
                  ncoutputstep(2);
                  nc.headersection = 1;
              }),
              lines_t{"O0007 (HEAD)"});
}

}  // namespace
}  // namespace cnc
