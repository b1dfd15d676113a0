// The builders of the section-structured and LST laser controllers, the LST technology head
// and the LST program end, driven through the Build steps into real NC files.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "config/materials.h"
#include "ncfixture.h"
#include "ncread/ncread.h"
#include "nesting/nesting.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "nesting/neststate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

using lines_t = std::vector<std::string>;

// Drives the builders through the globals they read: a request fills in one move and runs Build
// step 3, while steps 1 and 5, run directly by some tests, write the program's head and end.
// Control type 40 selects the section builder and 42 the LST builder. Output is incremental with
// one decimal unless a test changes it.
class LaserBuilders : public NcFolder {
protected:
    void SetUp() override {
        NcFolder::SetUp();
        settings.decimalplaces = 1;
        settings.ncfactor = 1;
        settings.absoluteoutput = 0;
        cfg.chosentech = "LASER3";
        // The LST head is put together from three files, and the middle one is found by the name
        // in chosentech, so LASER3 here must match the file that lists() writes.
        lists("HEADER\r\n", "PROCESS\r\n", "TRAILER\r\n");
    }
    // A null text leaves its file unwritten but does not delete one from an earlier call; a test
    // that needs a file to be absent has to remove the folder first.
    void lists(const char* header, const char* process, const char* trailer) {
        std::filesystem::create_directories(root + "T2DFILES");
        if (header) write("T2DFILES/HEADER.LST", header);
        if (process) write("T2DFILES/LASER3.LST", process);
        if (trailer) write("T2DFILES/TRAILER.LST", trailer);
    }
    // p is the increment from the start to the end of the move and q the one from the start to the
    // arc's centre. All fields must be set before buildnc(3), which takes the move from them.
    static void request(const char* letter, int16_t number, int16_t kind, vector2 p = {}, vector2 q = {}, int16_t dir = 0) {
        nc.motionword = letter;
        nc.motionnumber = number;
        nc.movekind = kind;
        core.preg = p;
        core.qreg = q;
        core.ic = dir;
        buildnc(3);
    }
    static void rapid(float x, float y) { request("G", 0, 2, {x, y}); }
    static void cut(float x, float y) { request("G", 1, 2, {x, y}); }
    // Direction -1 is clockwise and gives G2, anything else G3. Arcs go out as move kind 5,
    // straight moves as kind 2.
    static void arc(vector2 p, vector2 q, int16_t dir) { request("G", dir == -1 ? 2 : 3, 5, p, q, dir); }

    template <class F>
    lines_t section(F&& body) {
        machine(40, "");
        return linesof(body);
    }
    // The LST moves: the lines between the subprogram's G91 and G90.
    template <class F>
    lines_t lstbody(F&& body) {
        // The first G91 and the first G90 are the bounds, so a body may request a G91 of its own
        // and still see it in the result, but a G90 in the body would cut the result short.
        machine(42, "");
        const lines_t all = linesof(body);
        auto from = std::find(all.begin(), all.end(), "G91");
        auto to = std::find(all.begin(), all.end(), "G90");
        EXPECT_NE(from, all.end());
        EXPECT_NE(to, all.end());
        // Returning all lines shows the whole program in the failure message and avoids building a
        // range whose end lies before its start.
        if (from == all.end() || to == all.end() || to < from) return all;
        return lines_t(from + 1, to);
    }
};

TEST_F(LaserBuilders, SectionArcAnglesByDirection) {
    settings.decimalplaces = 3;
    settings.absoluteoutput = 1;
    const lines_t l = section([] {
        rapid(50, 75);
        // The start (50, 75) plus q gives the centre (50, 50) and radius 25. The words are A0 for
        // the start angle and A1 for the end angle, so A090. A1180. means from 90 to 180 degrees.
        arc({-25, -25}, {0, -25}, 1);    // a quarter counter-clockwise from the top
        arc({25, 25}, {25, 0}, -1);      // and back clockwise
        // A full turn adds 360 to one angle so that the two differ: to A1 counter-clockwise (90 to
        // 450), to A0 clockwise (450 to 90). Counter-clockwise A1 is thus above A0, clockwise
        // below it.
        arc({0, 0}, {0, -25}, 1);        // full circles both ways
        arc({0, 0}, {0, -25}, -1);
        arc({25, -25}, {0, -25}, 1);     // ends below its start counter-clockwise: A1 past 360
    });
    const lines_t want = {"X50. Y75.",
                          "ARC X50. Y50. R25. A090. A1180.",
                          "ARC X50. Y50. R25. A0180. A190.",
                          "ARC X50. Y50. R25. A090. A1450.",
                          "ARC X50. Y50. R25. A0450. A190.",
                          "ARC X50. Y50. R25. A090. A1360."};
    // The first three lines are the program's head, which the comparison skips; the size check has
    // to stop the test before the iterators run past the end.
    ASSERT_GE(l.size(), want.size() + 3);
    EXPECT_EQ(lines_t(l.begin() + 3, l.begin() + 3 + static_cast<long>(want.size())), want);
}

// An absolute setup writes positions, a word each with a blank between; an incremental one
// the increments, X and Y joined, whose small steps add up without loss (a line of no length
// says where an absolute cut stands and is dropped from increments).
TEST_F(LaserBuilders, SectionLinesFollowTheSetup) {
    nc.ncorigin = {};
    nc.programstart = {};
    for (int16_t absolute : {1, 0}) {
        SCOPED_TRACE(absolute ? "absolute setup" : "incremental setup");
        settings.absoluteoutput = absolute;
        lines_t l = section([] {
            rapid(10, 5);
            cut(0, 0);
            cut(2.5f, -1);
            // At one decimal 0.15 and 0.04 cannot be written exactly, and 0.04 alone would round
            // to 0 each time. The builder must carry the remainder on so that the ten steps still
            // come to 1.5 and 0.4.
            for (int k = 0; k < 10; ++k) cut(0.15f, 0.04f);
        });
        if (absolute) {
            EXPECT_NE(std::find(l.begin(), l.end(), "X10. Y5."), l.end());
            EXPECT_EQ(std::count(l.begin(), l.end(), "LINE X10. Y5."), 1);
            EXPECT_NE(std::find(l.begin(), l.end(), "LINE X12.5 Y4."), l.end());
            EXPECT_NE(std::find(l.begin(), l.end(), "LINE X14. Y4.4"), l.end());
            continue;
        }
        EXPECT_NE(std::find(l.begin(), l.end(), "X10.Y5."), l.end());
        EXPECT_NE(std::find(l.begin(), l.end(), "LINE X2.5Y-1."), l.end());
        double x = 0, y = 0;
        int lines = 0;
        for (const std::string& b : l) {
            const std::string words = b.rfind("LINE ", 0) == 0 ? b.substr(5) : b;
            // Only the rapid and the LINE blocks pass this filter, since both start with X and
            // hold a Y; the words of the program's frame are left out of the sums.
            if (words.empty() || words[0] != 'X' || words.find('Y') == std::string::npos) continue;
            EXPECT_EQ(words.find(' '), std::string::npos) << b;
            x += std::atof(words.c_str() + 1);
            y += std::atof(words.c_str() + words.find('Y') + 1);
            lines += b.rfind("LINE ", 0) == 0 ? 1 : 0;
        }
        // One cut of 2.5 and ten small ones make 11, as the cut of no length is dropped. The sums
        // are 10 + 2.5 + 1.5 = 14 and 5 - 1 + 0.4 = 4.4.
        EXPECT_EQ(lines, 11);
        EXPECT_NEAR(x, 14, 1e-6);
        EXPECT_NEAR(y, 4.4, 1e-6);
    }
}

TEST_F(LaserBuilders, SectionFrameAroundTheMoves) {
    core.DWG1.partname = "FLANGE";
    const lines_t l = section([] { cut(1, 0); });
    // The fixture's setup is incremental: the line's increments are one word.
    const lines_t head = {"SECTION PROGRAM", "PROGRAM 1", "NAME 'FLANGE'", "LINE X1.Y0"};
    ASSERT_GE(l.size(), head.size());
    EXPECT_EQ(lines_t(l.begin(), l.begin() + 4), head);
    // Searched for as a block because other lines may stand between it and the file end.
    const lines_t tail = {"END & CLOSE PROGRAM 1", "END & CLOSE SECTION PROGRAM", "SECTION PLANE"};
    EXPECT_NE(std::search(l.begin(), l.end(), tail.begin(), tail.end()), l.end());
    EXPECT_EQ(l.back(), "END & CLOSE FILE");
}

TEST_F(LaserBuilders, LstWords) {
    const struct {
        const char* what;
        std::function<void()> body;
        // Words with a zero increment are left out, so the second cut is only Y5. Numbers lose a
        // leading zero, 0.25 becomes .2 at one decimal, and the feed 1234.9 is cut to 1234, not
        // rounded. In the full circle the end increment 0.01 vanishes at one decimal, which leaves
        // just I5.
        lines_t want;
    } cases[] = {
        {"repeated G1 loses its G", [] { cut(10, 0); cut(0, 5); }, {"G1X10.", "Y5."}},
        {"zero rapid writes nothing", [] { rapid(0, 0); cut(0.25f, 0); }, {"G1X.2"}},
        {"dwell", [] { nc.dwelltime = 2; request("G", 4, 0); nc.dwelltime = 1.5f; request("G", 4, 0); }, {"G4X2.", "G4X1.5"}},
        {"kerf and mode words", [] { request("G", 41, 0); request("G", 91, 0); }, {"G41", "G91"}},
        {"M2 as such, feed whole", [] { nc.codenumber = 2; request("M", 2, 0); nc.feedrate = 1234.9f; request("F", 0, 0); },
         {"M2", "F1234"}},
        {"full circle: only centre words", [] { arc({0.01f, 0}, {5, 0}, 1); }, {"G3I5."}},
    };
    for (const auto& c : cases) {
        // Cleared so that no row starts with the feed an earlier row left behind.
        nc.lastfeed = 0;
        const lines_t l = lstbody(c.body);
        EXPECT_EQ(l, c.want) << c.what;
    }
    // With switch 5 at 1 the repeated G1 is written out in each block.
    nc.controlsettings.switchvalues[5] = 1;
    EXPECT_EQ(lstbody([] { cut(10, 0); cut(0, 5); }), (lines_t{"G1X10.", "G1Y5."}));
    nc.controlsettings.switchvalues[5] = 0;
}

// With switch 2 at 2, an arc right after a rapid is led in by a short G1 block, giving three
// blocks for two moves. After a cut the same arc stays one block, its zero J left out.
TEST_F(LaserBuilders, LstArcAfterRapidStartsStraight) {
    const lines_t afterrapid = lstbody([] {
        nc.controlsettings.switchvalues[2] = 2;
        rapid(5, 0);
        arc({-10, 10}, {-10, 0}, 1);
    });
    ASSERT_EQ(afterrapid.size(), 3u);
    EXPECT_EQ(afterrapid[1].rfind("G1", 0), 0u) << afterrapid[1];
    EXPECT_EQ(afterrapid[2].rfind("G3", 0), 0u) << afterrapid[2];
    const lines_t aftercut = lstbody([] {
        nc.controlsettings.switchvalues[2] = 2;
        cut(5, 0);
        arc({-10, 10}, {-10, 0}, 1);
    });
    EXPECT_EQ(aftercut, (lines_t{"G1X5.", "G3X-10.Y10.I-10."}));
    nc.controlsettings.switchvalues[2] = 0;
}

TEST_F(LaserBuilders, LstPlaceholders) {
    // Value 100 is the output file's name without folder and extension, so this path gives PART7.
    nc.ncoutputfile = root + "PART7.LST";
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"NAME=@100XX;", "NAME=PART7;"},
        {"@12345XX", "@12345XX"},            // the marker lies beyond four characters
        {"@104NN @103TT", "CONTROL.DAT  0"},
        {"@99XX|", "|"},                      // no such parameter: empty
        {"@1", "@1"},
        {"", ""},
    };
    settings.controlfilename = "CONTROL.DAT";
    for (const auto& c : cases) {
        // expandlstparams works in place on strreg2. Text that forms no complete placeholder, such
        // as a lone @1, has to come back unchanged.
        uis.strreg2 = c.in;
        expandlstparams();
        EXPECT_EQ(uis.strreg2, c.out) << c.in;
    }
}

// The outline values are where the irregular sheet's outline lay before it was moved to the
// origin, in output units; the sheet's size is another value (107, 108).
TEST_F(LaserBuilders, LstPlateOutlineValues) {
    nest.curnest.platelength = 3000;
    nest.curnest.platewidth = 1500;
    nest.outlineoffset = {127, 50.8f};
    const struct {
        int16_t irregular;
        float scale;
        // The offsets are divided by the output factor: 127 / 25.4 = 5 and 50.8 / 25.4 = 2. For a
        // sheet that is not irregular both values are empty, leaving only the bar.
        const char* want;
    } cases[] = {
        {1, 1, "127.|50.8"},
        {1, 25.4f, "5.|2."},
        {0, 1, "|"},
    };
    for (const auto& c : cases) {
        nest.irregular = c.irregular;
        settings.ncfactor = c.scale;
        uis.strreg2 = "@116XX|@117XX";
        expandlstparams();
        EXPECT_EQ(uis.strreg2, c.want) << c.irregular << " " << c.scale;
    }
    clearplate();
    settings.ncfactor = 1;
}

TEST_F(LaserBuilders, LstHeadFailuresKeepTheOldProgram) {
    const struct {
        const char* what;
        const char* header;
        const char* trailer;
        const char* message;
    } cases[] = {
        {"missing trailer", "H @100XX\r\n", nullptr, "Critical TRUMPF error. File missing "},
        {"placeholder not a number", "H @ABXX\r\n", "T\r\n", "Error in creating NC header "},
    };
    for (const auto& c : cases) {
        // SetUp has already written a trailer, so the folder must go before the row without one
        // can fail.
        std::filesystem::remove_all(root + "T2DFILES");
        lists(c.header, "P\r\n", c.trailer);
        write("OLD.LST", "old program\r\n");
        machine(42, "");
        // Without this a message logged by an earlier row could satisfy the check below.
        headlessui().clearlog();
        nc.ncoutputfile = root + "OLD.LST";
        nc.ncoutputactive = 1;
        buildnc(1);
        EXPECT_EQ(core.statusflag, 1) << c.what;
        EXPECT_TRUE(headlessui().logged(c.message)) << c.what;
        // A failed head must not have opened or emptied the output file: the program already there
        // has to survive byte for byte.
        EXPECT_EQ(read("OLD.LST"), "old program\r\n") << c.what;
        nc.ncoutputactive = 0;
    }
}

TEST_F(LaserBuilders, LstSinglePartEndingLineByLine) {
    lists("BEGIN_PROGRAMM\r\n@100XX\r\n", "P\r\n", "T\r\n");
    core.DWG1.partname = "BRACKET";
    settings.blocknumbermode = 2;
    settings.blocknumberstep = 10;
    settings.nccomments = 0;
    machine(42, "");
    nc.ncoutputfile = root + "JOB12.LST";
    nc.ncoutputactive = 1;
    buildnc(1);
    cut(10, 0);
    buildnc(5);
    lines_t l = lines("JOB12.LST");
    // Block numbers rise by the step; the texts are compared without them.
    int last = 0;
    for (std::string& s : l) {
        // Only an N followed by a digit counts as a block number, so texts that merely begin with
        // N stay whole. Unnumbered lines are passed over without advancing the count, and the
        // first number must be 10.
        if (s.size() < 2 || s[0] != 'N' || s[1] < '0' || s[1] > '9') continue;
        const std::size_t e = s.find_first_not_of("0123456789", 1);
        const int n = static_cast<int>(val(s.substr(1, e - 1)));
        EXPECT_EQ(n, last + 10) << s;
        last = n;
        s.erase(0, e);
    }
    // The header, process and trailer files come first, in that order, with @100XX filled in from
    // the output file. The subprogram is named SP plus the part name, while the main program takes
    // the output file's name, JOB12.
    const lines_t head = {"BEGIN_PROGRAMM", "JOB12", "P", "T", "ZA,DA,2", "DA, 'SPBRACKET','UP', 'BRACKET', ' '", "START_TEXT"};
    ASSERT_GE(l.size(), head.size());
    EXPECT_EQ(lines_t(l.begin(), l.begin() + 7), head);
    EXPECT_EQ(l[7], "G91");
    // The subprogram end, the main program calling the part's subprogram by its own name,
    // and the file end.
    const lines_t end = {"G90", "M17", "M02", "STOP_TEXT", "DA, 'JOB12','HP', 'JOB12',' '", "START_TEXT"};
    auto at = std::search(l.begin(), l.end(), end.begin(), end.end());
    ASSERT_NE(at, l.end()) << read("JOB12.LST");
    const lines_t tail = {"SPBRACKET", "TC_LASER_OFF(2)", "M30", "STOP_TEXT", "ENDE_PROGRAMM", "ED"};
    ASSERT_GE(l.size(), tail.size());
    EXPECT_EQ(lines_t(l.end() - 6, l.end()), tail);
    nc.ncoutputactive = 0;
    settings.blocknumbermode = 0;
}

// A nest program ends without the single part's main program, so neither the call of a part nor
// its M30 may appear here.
TEST_F(LaserBuilders, LstNestEndsWithTheFileEndOnly) {
    nc.nestprogram = 1;
    machine(42, "");
    nc.ncoutputfile = root + "NEST1.LST";
    nc.ncoutputactive = 1;
    buildnc(1);
    buildnc(5);
    const lines_t l = lines("NEST1.LST");
    ASSERT_GE(l.size(), 2u);
    EXPECT_EQ(lines_t(l.end() - 2, l.end()), (lines_t{"ENDE_PROGRAMM", "ED"}));
    EXPECT_EQ(std::count(l.begin(), l.end(), "M30"), 0);
    nc.nestprogram = 0;
    nc.ncoutputactive = 0;
}

}  // namespace
}  // namespace cnc
