// The pen plotter: a plot pass written as an HP-GL file in the program folder, its commands,
// markers and labels, and the title block at the end of the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../core/tempfolder.h"
#include "config/settings.h"
#include "core/core.h"
#include "graphics/gioroutines.h"
#include "graphics/penplotter.h"
#include "platform/headless/headless.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "exchange/exchangestate.h"
#include "nesting/neststate.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

// Drives the plotter through gio() codes and reads back the file written into a scratch folder. A
// test calls open(), sends its codes, ends the plot with code 15 or 14, and then calls lines().
class PenPlotter : public ::testing::Test {
protected:
    ScratchFolder folder;
    void SetUp() override {
        core.homedir = folder.path;
        gfx.plotdevice = 1;
        gfx.hardcopykind = 1;
        // The window runs from 0 to 189 mm across and 0 to 269 mm up. The label tests go just past
        // these limits.
        core.viewwindow[0] = 0, core.viewwindow[1] = 0, core.viewwindow[2] = 189, core.viewwindow[3] = 269;
    }
    // Opens a plot named `name`, with the page set up as a pass sets it.
    void open(const std::string& name = "DEMO") {
        // Queued before code 12, which asks for the plot's name; the queued answer stands in for
        // the dialog.
        headlessui().queue(Answer::withtext(name));
        gio(12);
        gio(11);
        // checkscale() works from the scale, so it is set first. A test that wants another scale
        // sets it after open(), which would put it back to 1.
        core.viewscale = 1;
        checkscale();
    }
    // Splits the file at CR LF. A last piece without a line end gets a marker, so "IN;\r\nPU;"
    // gives "IN;" and "PU;<no line end>" and a comparison with "PU;" fails. An empty file gives an
    // empty list.
    std::vector<std::string> lines(const std::string& name = "DEMO.HGL") {
        const std::string text = folder.read(name);
        std::vector<std::string> out;
        std::size_t at = 0;
        while (at < text.size()) {
            const std::size_t end = text.find("\r\n", at);
            if (end == std::string::npos) {
                out.push_back(text.substr(at) + "<no line end>");
                break;
            }
            out.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        return out;
    }
    // Lists the names in the order the folder gives them, which is not sorted; the tests use just
    // the number of entries.
    std::vector<std::string> hglfiles() {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(folder.path)) out.push_back(e.path().filename().string());
        return out;
    }
    void at(float x, float y) { core.penpos = {x, y}; }
};

TEST_F(PenPlotter, APlotBeginsWithTheSetUpAndEndsWithThePenPutAway) {
    open();
    at(10, 20);
    gio(1);
    at(100, 50);
    gio(2);
    // Copied before code 15, since closing the plot sends the pen to 0,0 and the register belongs
    // to the last move asked for.
    const std::string pair = uis.plotterxy;
    gio(15);
    const std::vector<std::string> l = lines();
    // Six set-up lines, the pen-up move of code 1, the pen-down move of code 2 and the closing
    // line. The plotter has 40 units to the millimetre: the PS line's 7600 by 10800 is 190 x 270
    // mm, and x 100 becomes 4000.
    ASSERT_EQ(l.size(), 9u);
    // The first plot of a run writes the page defaults, though code 12 comes before code 11.
    const std::vector<std::string> head = {"IN;", "PS 7600  10800;", "IW;", "PU;SP1;PU0 0;", "PU;SP1;PD;", "PA0,0;"};
    EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + 6), head);
    EXPECT_EQ(l[7], "PD" + pair + ";");
    // Y runs up from the page's lower edge, one unit in.
    EXPECT_EQ(pair, " 4000  2001");
    EXPECT_EQ(l[8], "PU;PA0,0;SP0;");
    EXPECT_EQ(gfx.plotteropen, 0);
    EXPECT_EQ(gfx.loadedpen, 0);
    // The page is one millimetre smaller than the paper.
    EXPECT_FLOAT_EQ(gfx.devicewidth, 7560);
    // The width is in plotter units, 189 x 40 = 7560, while this size stays in millimetres.
    EXPECT_FLOAT_EQ(gfx.devicesizey, 269);
}

TEST_F(PenPlotter, TheNameGetsItsExtensionOnlyWhenItHasNone) {
    // Any dot in the typed name counts as an extension: "A.B" stays as it is, and "PLOT.PLT" does
    // not become "PLOT.PLT.HGL".
    const struct {
        const char* typed;
        const char* file;
    } cases[] = {{"DEMO", "DEMO.HGL"}, {"PLOT.PLT", "PLOT.PLT"}, {"A.B", "A.B"}};
    for (const auto& c : cases) {
        open(c.typed);
        gio(15);
        EXPECT_TRUE(folder.exists(c.file)) << c.typed;
    }
    // Three plots leave exactly three files, so neither a working file nor a second copy under
    // another name stays behind.
    EXPECT_EQ(hglfiles().size(), 3u);
}

TEST_F(PenPlotter, ACancelledNameWritesNothingAndTheRestOfThePassIsIgnored) {
    headlessui().queue(Answer::cancel());
    gio(12);
    EXPECT_EQ(gfx.plotterready, 0);
    EXPECT_EQ(gfx.plotteropen, 0);
    at(10, 10);
    // The drawing and closing codes of the pass still arrive after the cancel. They must be passed
    // over without raising statusflag, as the user has already given up the plot.
    gio(2);
    gio(15);
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_TRUE(hglfiles().empty());
}

TEST_F(PenPlotter, RequestsBeforeTheFirstOpeningWriteNothing) {
    at(10, 10);
    // Codes 12 and 11, which open() uses, are left out. The status is checked after each code so
    // that a failure names the one that caused it.
    for (int16_t code : {1, 2, 3, 4, 5, 14, 15, 34}) {
        gio(code);
        EXPECT_EQ(core.statusflag, 0) << code;
    }
    EXPECT_TRUE(hglfiles().empty());
}

TEST_F(PenPlotter, AFolderThatCannotBeWrittenGivesTheDriversMessageAndNoFile) {
    // The subfolder is never created. The path ends in a slash, as the scratch folder's own path
    // does.
    core.homedir = folder.path + "missing/";
    open();
    EXPECT_TRUE(headlessui().logged("in plotter routine GIOPH"));
    EXPECT_EQ(gfx.plotterready, 0);
    // Closing after a failed opening must not bring the folder into being either.
    gio(15);
    EXPECT_FALSE(std::filesystem::exists(folder.path + "missing"));
}

TEST_F(PenPlotter, PensMarkersLabelsAndTexts) {
    open();
    at(100, 50);
    // Gives the seventh line of the file and fixes the position that most of the expected texts
    // repeat through `pair`.
    gio(1);
    const std::string pair = uis.plotterxy;
    // One request: set() changes the globals, then the code is sent. State carries over from step
    // to step, so the order matters: "the same pen again" writes nothing because pen 2 is loaded
    // by the step before it.
    struct step {
        const char* what;
        void (*set)();
        int16_t code;
        std::vector<std::string> written;
    };
    // The character that ends the text of an HP-GL label.
    const std::string etx = "\x03";
    // SI takes width and height in centimetres, the width being 0.7 of the height. A 5 mm text at
    // scale 2 is 2.5 mm high, hence SI.175,.25; without a scale the height is 2 mm, hence
    // SI.14,.2. The two steps outside the window, x 190 against 189 and y -1 against 0, write
    // nothing.
    const step steps[] = {
        {"pen 12 loads pen 2", [] { gfx.selectedpen = 12; }, 5, {"PU;SP2;PD;"}},
        {"the same pen again", [] {}, 5, {}},
        {"symbol O", [] { gfx.markerkind = 9; }, 21, {"DI 100 0;;", "SI.15,.20;PU;PA" + pair + ";SMO;PA" + pair + ";SM;;SI.20,.30;;"}},
        {"a label", [] { core.strreg = "ABC"; }, 4, {"DI 100 0;;", "SI.15,.20;PU;PA" + pair + ";;LBABC" + etx + ";SI.20,.30;;"}},
        // Capitals SM inside a word are no symbol command.
        {"ASSEMBLY", [] { core.strreg = "ASSEMBLY"; }, 4, {"DI 100 0;;", "SI.15,.20;PU;PA" + pair + ";;LBASSEMBLY" + etx + ";SI.20,.30;;"}},
        {"right of the window", [] { core.penpos = {190, 50}; core.strreg = "X"; }, 4, {}},
        {"below the window", [] { core.penpos = {10, -1}; gfx.markerkind = 1; }, 24, {}},
        {"text without a scale", [] { core.penpos = {100, 50}; core.viewscale = 0; core.enttext = "T1"; core.textangle = 0; }, 34,
         {"PU" + pair + ";", "SI.14,.2;;", "DI 100 0;;", "LBT1" + etx + ";"}},
        {"text at scale 2, 5 mm high", [] { core.viewscale = 2; core.textheight = 5; core.enttext = "T2"; }, 34,
         {"PU" + pair + ";", "SI.175,.25;;", "DI 100 0;;", "LBT2" + etx + ";"}},
    };
    // The file is renamed into place when the plot ends: every step's commands follow the move.
    std::vector<std::string> want;
    for (const step& s : steps) {
        s.set();
        gio(s.code);
        want.insert(want.end(), s.written.begin(), s.written.end());
    }
    gio(15);
    const std::vector<std::string> l = lines();
    // Seven lines stand before the steps' output and one after it. With fewer than eight the two
    // iterators below would cross.
    ASSERT_GE(l.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(l.begin() + 7, l.end() - 1), want);
}

TEST_F(PenPlotter, AMeasuringPassChangesPensButWritesNothing) {
    open();
    // Set after open(), so the set-up lines and the first page are already in the file.
    gfx.plotsuppress = 1;
    gfx.selectedpen = 3;
    gio(5);
    at(20, 20);
    gio(2);
    // Taken back before code 15, so that the closing line is written.
    gfx.plotsuppress = 0;
    // The pen change is followed inside the driver although no SP command went out.
    EXPECT_EQ(gfx.loadedpen, 3);
    gio(15);
    EXPECT_EQ(lines().size(), 7u);  // the six set-up lines and the end
}

// The title block's lines as the plotter labels them.
std::vector<std::string> labels(const std::vector<std::string>& l) {
    // Keeps the lines that begin with LB and cuts off those two letters and the last character, so
    // a line of 10 characters gives 7. Order is kept; a plot without labels gives an empty list.
    std::vector<std::string> out;
    for (const std::string& s : l)
        if (s.rfind("LB", 0) == 0) out.push_back(s.substr(2, s.size() - 3));
    return out;
}

TEST_F(PenPlotter, TheTitleBlockOfADrawing) {
    settings.plotlabelflags = 2;
    // The name is split at the last backslash into the Part and Path lines.
    core.DWG1.filename = "C:\\PARTS\\FLANGE.CAM";
    core.DWG1.job = "J123456789012345678901234567890";
    core.DWG1.material = "MILD STEEL";
    core.DWG1.thickness = 10;
    core.viewcentre = {100, 50};
    nest.curnest.cuttime = 59.6f;
    open();
    // Comes after open(), which sets the scale to 1. It is printed without a leading zero, as
    // 1:.05.
    core.viewscale = 0.05f;
    gio(14);
    const std::vector<std::string> l = lines();
    // No code 15 is sent: code 14 writes the title block and ends the plot itself, so the file can
    // be read at once.
    EXPECT_EQ(l.back(), "PU;PA0,0;SP0;");
    const std::vector<std::string> want = {
        "Part     FLANGE.CAM",
        "Path     C:\\PARTS\\",
        "Job      J123456789012345",  // cut to 25 characters with its label
        "Scale    1:.05",
        "Center   100. 50.",
        "Area   0 sq.m.",
        // Rounded before it is split: one minute, not 0 minutes and 60 seconds.
        "Time      1 Min 0 sec",
        "Material MILD STEEL",
        "Thickness 10. mm",
    };
    EXPECT_EQ(labels(l), want);
    // The block's lettering is 2.5 mm high and written level, whatever the drawing's scale.
    EXPECT_NE(std::find(l.begin(), l.end(), "SI.175,.25;DI 1,0;;"), l.end());
}

TEST_F(PenPlotter, TheToolBlockOfADrillingMachine) {
    settings.plotlabelflags = 2;
    core.DWG1.filename = "P.CAM";
    // Tools 1 and 2 alone get sizes. The pitch of tool 2 turns its line into a PITCH entry, while
    // the tools without data are listed as plain DRILL.
    exch.tooldiameter[1] = 8.5f;
    exch.tooldiameter[2] = 10;
    exch.toolpitch[2] = 1.5f;
    // The lines count from 1. "FEED 200" names no tool and is skipped, so the printed numbers run
    // 1, 2 and not 1, 3.
    nc.controllines[1] = "T1 #DRILL 8.5";
    nc.controllines[2] = "FEED 200";
    nc.controllines[3] = "T2 #TAP M10";
    nc.controllinecount = 3;
    // In the CAD program the list comes from the tool tables, eight lines for control 11 and nine
    // for 23, with tool n shown as #10+n: tool 3 is #13. Outside it, control 11 takes the tools
    // from the control lines.
    const struct {
        int16_t control, cad;
        std::vector<std::string> tools;  // the lines after "Tool list"; none: no block
    } cases[] = {
        {11, 1, {" 1 #11 8.5mm DRILL", " 2 #12 10mm PITCH 1.5", " 3 #13 DRILL", " 4 #14 DRILL", " 5 #15 DRILL", " 6 #16 DRILL", " 7 #17 DRILL", " 8 #18 DRILL"}},
        {23, 1, {" 1 #11 8.5mm DRILL", " 2 #12 10mm PITCH 1.5", " 3 #13 DRILL", " 4 #14 DRILL", " 5 #15 DRILL", " 6 #16 DRILL", " 7 #17 DRILL", " 8 #18 DRILL", " 9 #19 DRILL"}},
        {11, 0, {" 1 T1 #DRILL 8.5", " 2 T2 #TAP M10"}},
        {33, 0, {}},  // outside the CAD program only type 11 lists its control file's tools
        {1, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.control << " cad " << c.cad);
        settings.currentcontrol = c.control;
        core.cadmode = c.cad;
        open();
        gio(14);
        const std::vector<std::string> l = labels(lines());
        // Removed so that the next case cannot read this one's file.
        std::filesystem::remove(folder.path + "DEMO.HGL");
        const auto head = std::find(l.begin(), l.end(), "Tool list");
        // Control 33 still gets the heading, with nothing under it; control 1 does not even get
        // that.
        if (c.control != 11 && c.control != 23 && c.control != 33) {
            EXPECT_EQ(head, l.end());
            continue;
        }
        // Must stop the test when the heading is missing, as head + 1 would then lie past the end.
        ASSERT_NE(head, l.end());
        EXPECT_EQ(std::vector<std::string>(head + 1, l.end()), c.tools);
    }
}

TEST_F(PenPlotter, NoTitleBlockWithoutTheStandardLabel) {
    // None of these values holds the bit of value 2 that the other title tests set. Code 14 still
    // has to close the plot.
    for (int16_t flags : {0, 1, 4}) {
        settings.plotlabelflags = flags;
        open();
        gio(14);
        const std::vector<std::string> l = lines();
        EXPECT_TRUE(labels(l).empty()) << flags;
        EXPECT_EQ(l.back(), "PU;PA0,0;SP0;") << flags;
        std::filesystem::remove(folder.path + "DEMO.HGL");
    }
}

TEST_F(PenPlotter, ANestTitleRunsDownTheBandAndOnInTheNextColumn) {
    settings.plotlabelflags = 2;
    gfx.nestplot = 1;
    gfx.titleside = 1;
    nest.curnest.nestfile = "C:\\NESTS\\N1.NC";
    nest.nestnames.nestjob = "JOB";
    nest.nestnames.nestcustomer = "CUST";
    nest.curnest.material = "S355";
    nest.curnest.thickness = 8;
    nest.curnest.cuttime = 90;
    nest.curnest.location = "BAY 2";
    nest.curnest.mill = "MILL";
    nest.curnest.heat = "H1";
    // Parts of 1125000 on 4500000 are a quarter, and with two torches 50 % is expected. The plate
    // weight 565 is twice 3 x 1.5 x 0.008 x 7850 = 282.6, and the nett weight is the nested half
    // of it, 282.6 shown as 283.
    nest.curnest.ntorches = 2;
    nest.curnest.torchspacing = 500;
    nest.curnest.density = 7850;
    nest.curnest.areacut = 4500000;
    nest.curnest.partsarea = 1125000;
    // The Plate line is expected to show this size, 3000 by 1500.
    settings.platelength = 3000;
    settings.platewidth = 1500;
    open();
    gio(14);
    const std::vector<std::string> l = lines();
    const std::vector<std::string> want = {
        "Part     N1.NC", "Path     C:\\NESTS\\", "Job      JOB", "Customer CUST", "Notes      ", "Scale    1:1.",
        "Plate    3000. x1500. mm", "Nested   50.%", "Time      1 Min 30 sec", "Material S355", "Thickness 8. mm", "Location BAY 2",
        "Mill     MILL", "Heat     H1", "Plate Wt 565. kg", "Nett Wt  283. kg", "Torches  2", "Spacing 500.",
    };
    EXPECT_EQ(labels(l), want);
    // Lines run down from 266 mm, 50 mm from the left edge (140 mm from the right); the line at
    // 218 mm is still in the first column, the next starts the second column 82 mm from the right.
    std::vector<std::string> moves;
    // The closing line begins like a label move and is therefore taken out by its full text.
    for (const std::string& s : l)
        if (s.rfind("PU;PA", 0) == 0 && s != "PU;PA0,0;SP0;") moves.push_back(s);
    // Lines are 4 mm apart, so the thirteenth stands at 266 - 12 x 4 = 218 mm. Fourteen moves are
    // needed to see the first one of the second column.
    ASSERT_GE(moves.size(), 14u);
    EXPECT_EQ(moves[0], "PU;PA 2000  10640;");   // (190 - 140) x 40, 266 x 40
    EXPECT_EQ(moves[12], "PU;PA 2000  8720;");   // 218 mm, first column
    EXPECT_EQ(moves[13], "PU;PA 4320  10640;");  // (190 - 82) x 40, back to 266 mm
}

}  // namespace
}  // namespace cnc
