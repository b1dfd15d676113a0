// List Setup and List Control: the lines the list window shows for the demo machine's setup
// and control file, for a setup without lines, and the lines that depend on single settings.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../../config/configfixture.h"
#include "cad/shell/cadmenus.h"
#include "cad/cadstate.h"
#include "cad/variants/ncprocesslist.h"
#include "cad/variants/setupdisplay.h"
#include "cad/shell/utilities.h"
#include "config/configstate.h"
#include "config/settings.h"
#include "config/setup.h"
#include "core/corestate.h"
#include "nc/nc.h"
#include "nc/ncstate.h"
#include "ui/listwindow.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

// The tests turn short setup and control texts into settings, run a listing command and compare
// the lines a user would have read. The helpers setup() and control() write a text to a file in
// the test folder and have the program read it into the shared settings, which the listing then
// formats. A listing shows its output page by page, so listed() swaps in its own user interface,
// which gathers the list window's lines at each pause. Either helper has to run before listed(),
// since the command reads nothing but that shared state.
class SetupListing : public ConfigFolder {
protected:
    void SetUp() override {
        ConfigFolder::SetUp();
        core.cadmode = 1;
        // Name and version make up the first line of the setup listing, where 7.0 comes out as "7.
        // 0".
        cad.productname = "Korvane";
        cad.versiontext = "7.0";
        uis.quietmessages = 1;
    }
    // The setup read from `text` as SETUP.DAT.
    void setup(const std::string& text) {
        write("SETUP.DAT", text);
        core.workdir.clear();
        // Defaults go in before the text is parsed, so a keyword the text leaves out still has a
        // value to list. The empty setup in a later test rests on this order.
        setsetupdefaults();
        settings.setupfilename = "SETUP.DAT";
        readsetuplines();
        parsesetup();
        // Set after parsing, so that the Drive lines show this fixed folder and not one that
        // depends on where the test runs.
        core.workdir = "C:\\WORK\\";
        settings.pixelwidth = 1024;
        settings.pixelheight = 768;
    }
    // Binary mode keeps the file's line ends as they are. A file that cannot be opened gives an
    // empty string and no failure here; the comparison of the listing would then fail instead.
    std::string demo(const std::string& name) {
        std::ifstream in(sourcefolder() + "/demo/" + name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The list window's pages as the user reads them one after the other: each page is taken
    // when the listing pauses on it, the last when the listing's closing message shows.
    struct PagingUi : HeadlessUi {
        std::vector<std::string> read;
        // The lines are copied before the call is passed on, while the page is still in the
        // window. Other messages add nothing to the pages. Passing the call on keeps the texts in
        // the log that listed() asks afterwards.
        int messagebox(const std::string& text, int style, const std::string& title) override {
            if (text == "Press key to continue" || text == "Waiting") read.insert(read.end(), listform().lines.begin(), listform().lines.end());
            return HeadlessUi::messagebox(text, style, title);
        }
    };
    std::vector<std::string> listed(void (*command)()) {
        PagingUi paging;
        setui(&paging);
        command();
        setui(&headlessui());
        waited = paging.logged("Press key to continue");
        shownwaiting = paging.logged("Waiting");
        return paging.read;
    }
    // Both flags describe the latest call of listed() and are overwritten by the next one.
    bool waited = false, shownwaiting = false;
    // The whole line must match, including blanks at its start and end.
    static bool has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Only a match at position 0 counts. This suits lines that should be absent, whose values
    // after the head do not matter.
    static bool starts(const std::vector<std::string>& lines, const std::string& head) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(head, 0) == 0; });
    }
    // The control file `text` of control type `type` read as CONTROL.DAT.
    void control(int16_t type, const std::string& text) {
        write("CONTROL.DAT", text);
        settings.currentcontrol = type;
        settings.controlfilename = "CONTROL.DAT";
        // Put back to 0 before every read, because a test that loops over control texts calls this
        // several times on one fixture.
        nc.controlfileloaded = 0;
        readcontrolfile();
    }
};

TEST_F(SetupListing, DemoSetupListsItsValuesInOrder) {
    setup(demo("SETUP.DAT"));
    const std::vector<std::string> lines = listed(setupdisplay);
    const std::vector<std::string> expected = {
        "Korvane 7. 0",
        "DEMO",
        "Drive C:\\WORK\\",
        "Drive C:\\WORK\\ Res  1024 768",
        "smallx 1 text",
        "Reader/punch  Code  On ",
        " Start % ",
        " End/ ",
        " Block char ",
        "NC Control # 2 " + settings.controllername,
        "Default NC file extension .NC",
        " Control file CONTROL.DAT",
        "Name: No Path",
        "Digitizer  attached  delay factor 0 calibration  0",
        "Nest start Bottom left",
        "Decimal places 3",
        "COM3=338 COM4=238",
        "Maximum blocks  32000",
        "Input Metric",
        "Output Metric Absolute",
        "Printer ",
        " 0 level subroutines",
        "Commented",
        "Max torches  1",
        "X across bed",
        "Max radius  5000mm",
        "Stroke font  Size  0 Colour 14",
        "Auto nest labels, size  30",
        "Scratch files EDITOR.$$$ TEMP.$$$",
        "Quorell data \\PLATES\\",
        "CAD Marking Layer MARK",
        "CAD Marking Layer HIDDEN",
        "Uncontrolled material",
    };
    // Comparing the whole list catches a missing, added or moved line as well as a changed blank.
    // The controller's name comes from the settings, so the list does not fix it.
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(waited);
    // The scratch names stay completed; a second run lists the same lines.
    EXPECT_EQ(settings.setupvalues.editorfile1, "EDITOR.$$$");
    EXPECT_EQ(listed(setupdisplay), expected);
}

TEST_F(SetupListing, NoSetupLinesListTheDefaults) {
    setup("");
    const std::vector<std::string> lines = listed(setupdisplay);
    // Max radius tells defaults from file values: 999000mm here, 5000mm in the demo setup.
    for (const char* line : {" Start % ", " End/ ", " Block char ", "COM3=338 COM4=238", "Maximum blocks  32000", "Commented",
                             "Quorell data \\PLATES\\", "CAD Marking Layer MARK", "CAD Marking Layer HIDDEN", "Max radius  999000mm"})
        EXPECT_TRUE(has(lines, line)) << line;
    // The demo setup lists lines with these heads, so they depend on what the setup text supplies.
    EXPECT_FALSE(starts(lines, "Auto nest labels"));
    EXPECT_FALSE(starts(lines, "Default NC file extension"));
    EXPECT_FALSE(starts(lines, "Decimal places")) << "control type 0 has no decimal places line";
}

TEST_F(SetupListing, LinesThatHangOnOneSetting) {
    // Several cases form pairs round one value. In BLOCKNUMBERS the second number is the step: 5
    // is listed as "Step  5", while 1 gives no line. TRINITY under control 10 gives one text for
    // 1, another for -1 and none for 0, and under control 2 the value 1 gives none either. With
    // inch input, RMAX 5000 is divided by 25.4 and listed as 196.8504".
    struct linecase {
        const char* setup;
        const char* present;  // a line listed, or nullptr
        const char* absent;   // the start of a line not listed, or nullptr
    } const cases[] = {
        {"BLOCKNUMBERS,1\n", "Part Block numbers", "Step"},
        {"BLOCKNUMBERS,2\n", "Auto Block numbers ", "Part Block numbers"},
        {"BLOCKNUMBERS,0,5,1\n", "Step  5", "Auto Block numbers"},
        {"BLOCKNUMBERS,0,5,1\n", "Absolute G0 with each block", "Part Block numbers"},
        {"BLOCKNUMBERS,0,1\n", nullptr, "Step"},
        {"CONTROL,10\nTRINITY,1\n", "Trinity.  R at block start", nullptr},
        {"CONTROL,10\nTRINITY,-1\n", "R at block end", "Trinity"},
        {"CONTROL,10\nTRINITY,0\n", nullptr, "R at block"},
        {"CONTROL,2\nTRINITY,1\n", nullptr, "Trinity"},
        {"RPUNCH,TAPE,1,2,<CR>%\n", " Start \r % ", nullptr},
        {"UNITS,1\nRMAX,5000\n", "Max radius  196.8504\"", nullptr},
        {"UNITS,0,1,0\n", "Output Inch Incremental", nullptr},
        {"EXTENSION,.NC\n", "Default NC file extension .NC", nullptr},
        {"SUBROUTINES,2,1\n", " 2 level subroutines. Nest rapids in ABSOLUTE", nullptr},
        {"QUORELL,DATA,,1\n", "Quorell data \\DATA\\ based on AREA", nullptr},
        {"STEXT,ROMAN,12.5,3\n", "Stroke font ROMAN Size  12.5 Colour 3", nullptr},
        {"EDITOR,SCRATCH.TXT\n", "Scratch files SCRATCH.TXT TEMP.$$$", nullptr},
        {"NEST,TOP RIGHT\n", "Nest start Top right", nullptr},
        {"COMMENTS,0\nSORT,1\n", "Sorting", "Commented"},
    };
    for (const linecase& c : cases) {
        SCOPED_TRACE(c.setup);
        // The setup is read again for each case, so the defaults are applied anew before its few
        // lines.
        setup(c.setup);
        const std::vector<std::string> lines = listed(setupdisplay);
        if (c.present) EXPECT_TRUE(has(lines, c.present)) << c.present;
        if (c.absent) EXPECT_FALSE(starts(lines, c.absent)) << c.absent;
        // The resolution line always repeats the drive line before it.
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(lines[3].rfind(lines[2], 0), 0u);
    }
}

TEST_F(SetupListing, DemoControlFileListing) {
    // Two blocks are put before the demo text. The four switches give the four analysed lines; the
    // negative -2.5 selects the quarter circle and is listed as radius 2.5. Each feed entry is
    // four numbers: feed, colour, pen and line style, so 1000,12,2,3 reads as Light Red, pen 2,
    // Dot-Dash. The second entry has feed 0 and is not listed.
    control(2, "SWITCHES,1,-2.5,1,3\nFEEDRATE\n1000,12,2,3,0,4,1,1\n" + demo("CONTROL.DAT"));
    const std::vector<std::string> lines = listed(listncprocess);
    const std::vector<std::string> expected = {
        "NC Process Listing",
        "                              Number of operations: 3",
        "",
        "       Process     Type       Shown  Kerf Pen  Colour ",
        " 1     PLASMA      Cut        Solid  Right 2  Red",
        " 2     MARK        Mark       Solid  None  3  Green",
        " 3     DRILL       Arc center for Drill8None 4Steel Blue",
        "",
        "feedrate simulation",
        " 1 Minimum feedrate 1000 mm/min =Light Red pen# 2 Dot-Dash line",
        "",
        "Process Codes",
        "",
        "Process          On                 Off           Start        Stop",
        " 1  PLASMA      M07                 M08                                      1",
        " 2  MARK        M09                 M10                                      1",
        " 3  DRILL       M81                 M82                                      1",
        "",
        "Analysed Switching Codes",
        "      T CODE SWITCHING  ON",
        "      Quarter circle blend after straight lead in, radius  2.5",
        "      Full circle split ON",
        "      Exit Tag  3",
        "",
        "Process          On                 Off           Start        Stop",
        " 1  PLASMA      M7                  M8                         ",
        " 2  MARK        M9                  M10                        ",
        " 3  DRILL       M81                 M82                        ",
    };
    // The codes appear twice: as written in the first table, such as M07, and as analysed in the
    // last, where it is M7.
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(shownwaiting);
}

// An operation row holds name, class, kerf side, colour, shown style, pen, then the on and off
// codes. SCRIBE,2,-1,8,3,2 therefore lists as Cut, Dot-Dash, Left, pen 2, Gray.
TEST_F(SetupListing, ProcessRowsAndFeedEntries) {
    // Class 8 with shown value 43 shows "+"; class 2 with 3 shows Dot-Dash; colour 8 stays Gray.
    control(2, "OPERATIONS\nHOLE,8,0,4,+,1,M1,M2\nSCRIBE,2,-1,8,3,2,M3,M4\nVERYLONGPROCESSNAME,2,5,-1,2,3,M5,M6\nBRIGHT,2,0,20,1,1\n"
               "FEEDRATE\n0,12,1,2,2540,3,2,4\n");
    std::vector<std::string> lines = listed(listncprocess);
    // Four heading lines come first, so the process rows start at index 4; the check keeps the
    // indexes up to 7 valid.
    ASSERT_GE(lines.size(), 9u);
    // A text that reaches past its column's start gets no blanks before the next one.
    EXPECT_EQ(lines[4], " 1     HOLE        Arc center for Drill+None 1Red");
    EXPECT_EQ(lines[5], " 2     SCRIBE      Cut        Dot-DashLeft 2  Gray");
    // A long name pushes its row on; a colour without a name shows none; an odd kerf is Undef.
    EXPECT_EQ(lines[6], " 3     VERYLONGPROCESSNAMECut Dash-DashUndef 3");
    // Colour 20 becomes 12, which is Light Red. SCRIBE's colour 8 is not above the limit and keeps
    // its own name.
    EXPECT_EQ(lines[7], " 4     BRIGHT      Cut        Solid  None  1  Light Red") << "above 8 the colour is reduced by 8";
    // The first entry is listed with its zero feed; the second follows it.
    EXPECT_TRUE(has(lines, " 1 Minimum feedrate 0 mm/min =Light Red pen# 1 Dash-Dash line"));
    EXPECT_TRUE(has(lines, " 2 Minimum feedrate 2540 mm/min =Steel Blue pen# 2 Dotted line"));

    // Inch output: 2540 mm/min is listed as 100 in/min.
    settings.inchoutput = 1;
    settings.ncfactor = 25.4f;
    // The control file is not read again: the stored feed is converted when it is listed.
    lines = listed(listncprocess);
    EXPECT_TRUE(has(lines, " 2 Minimum feedrate 100 in/min =Steel Blue pen# 2 Dotted line"));
}

// The Start column shows the START code with the bracketed text the control file gave its
// tool word.
TEST_F(SetupListing, TheStartColumnShowsTheToolWordsText) {
    // The last four fields are the on, off, start and stop codes, in the order of the table's
    // columns.
    control(41, "OPERATIONS\nPLASMA,2,1,4,1,2,M07,M08,T5(AIR),M18\n");
    const std::vector<std::string> lines = listed(listncprocess);
    // The lambda joins the full listing for the failure message; it runs only when the expectation
    // fails.
    EXPECT_TRUE(has(lines, " 1  PLASMA      M07                 M08           T5(AIR)      M18           1")) << [&] {
        std::string all;
        for (const std::string& l : lines) all += l + "\n";
        return all;
    }();
}

TEST_F(SetupListing, SwitchesAndTheControlTypesWithoutThem) {
    // The sign of the second switch picks the line: 2 is a straight addition, -4 a quarter circle
    // of radius 4, and 0 gives neither. A third value of 0 is still listed, as OFF, but a fourth
    // of 0 gives no Exit Tag line. Types 26 and 0 leave out the whole analysed section, even with
    // switches present.
    struct switchcase {
        int16_t type;
        const char* switches;
        const char* present;
        const char* absent;
    } const cases[] = {
        {2, "SWITCHES,0,0\n", "      T CODE SWITCHING  OFF", "      Straight"},
        {2, "SWITCHES,0,2\n", "      Straight added to arc leadin  2", "      Quarter"},
        {2, "SWITCHES,0,-4\n", "      Quarter circle blend after straight lead in, radius  4", "      Straight"},
        {2, "SWITCHES,0,0,0,0\n", "      Full circle split OFF", "      Exit Tag"},
        {26, "SWITCHES,1,2\n", nullptr, "Analysed Switching Codes"},
        {0, "SWITCHES,1,2\n", nullptr, "Analysed Switching Codes"},
    };
    for (const switchcase& c : cases) {
        SCOPED_TRACE(std::string(c.switches) + " type " + std::to_string(c.type));
        // One operation follows the switches in each case, so the process tables have a row to
        // show.
        control(c.type, std::string(c.switches) + "OPERATIONS\nCUT,2,0,1,1,1,M07,M08\n");
        const std::vector<std::string> lines = listed(listncprocess);
        if (c.present) EXPECT_TRUE(has(lines, c.present));
        if (c.absent) EXPECT_FALSE(starts(lines, c.absent));
        if (c.type == 26) {
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.back(), "") << "the listing ends with the empty line after the codes";
        }
    }
}

TEST_F(SetupListing, ColourAndLineStyleNames) {
    const std::pair<int16_t, const char*> colours[] = {{0, "Black"}, {4, "Red"}, {8, "Gray"}, {12, "Light Red"}, {14, "Yellow"}, {15, "White"}};
    for (const auto& [number, name] : colours) {
        // The name is returned through the shared register uis.strreg2, not as a result, so it
        // must be read before another call writes there.
        colourname(number);
        EXPECT_EQ(uis.strreg2, name) << number;
    }
    // Numbers just outside 0 to 15 leave the register alone, so a caller that wants no name for
    // them has to clear it first.
    uis.strreg2 = "kept";
    colourname(16);
    EXPECT_EQ(uis.strreg2, "kept");
    colourname(-1);
    EXPECT_EQ(uis.strreg2, "kept");
    // Unlike the colours, a number outside the named styles is not ignored: 5 writes Solid, as 0
    // and 1 do.
    const std::pair<int16_t, const char*> styles[] = {{0, "Solid"}, {1, "Solid"}, {2, "Dash-Dash"}, {3, "Dot-Dash"}, {4, "Dotted"}, {5, "Solid"}};
    for (const auto& [number, name] : styles) {
        linestylename(number);
        EXPECT_EQ(uis.strreg2, name) << number;
    }
}

}  // namespace
}  // namespace cnc
