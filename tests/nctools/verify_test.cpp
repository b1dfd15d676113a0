// NC verification: the entity count on the message line, the listing lines with and without
// the diagnostic columns, the stacks of auxiliary function labels, the refusal of drawing files
// and a cancelled plot parameters dialog ending the command.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/settings.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "nctools/ncverify.h"
#include "nctools/nctoolsroutines.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"
#include "platform/headless/headless.h"
#include "nctools/plotcommands.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

// Checks what verification shows and prints by driving its parts directly and then the whole
// command. The parts take their input from shared registers, such as the entity number, pen
// position and text in core, so each helper fills these before its call. Results are read back
// from the headless log, from the preview's printed items and from a tap on the drawing requests.
// The last group runs verifync on real files in a temporary folder, with its dialogs answered from
// a queue.
std::vector<std::string> messagelines() {
    std::vector<std::string> lines;
    // Searching backwards from position 0 matches only at the start of the line. The prefix is 14
    // characters long, so what remains keeps the count's own leading blank, as in " 50".
    for (const std::string& l : headlessui().log())
        if (l.rfind("MSGLINE user: ", 0) == 0) lines.push_back(l.substr(14));
    return lines;
}

TEST(ShowPlotCount, CountsEveryFiftyAndTheLastInTheScanOnly) {
    core.DWG1.NLS = 120;
    core.qntext = "caller's message";
    gfx.plotsuppress = 1;
    headlessui().clearlog();
    // The loop runs on the shared entity number itself, since showplotcount reads it from there.
    // 50 and 100 are multiples of fifty, and 120 is shown because it equals NLS.
    for (core.NL = 1; core.NL <= 120; ++core.NL) showplotcount();
    EXPECT_EQ(messagelines(), (std::vector<std::string>{" 50", " 100", " 120"}));
    // The count goes to the message line, yet the text register must hold the caller's message
    // again afterwards.
    EXPECT_EQ(core.qntext, "caller's message");

    // Drawing on the screen shows no count; drawing on a plotter does.
    gfx.plotsuppress = 0;
    headlessui().clearlog();
    core.NL = 100;
    showplotcount();
    EXPECT_TRUE(messagelines().empty());
    gfx.plotdevice = 1;
    showplotcount();
    EXPECT_EQ(messagelines(), (std::vector<std::string>{" 100"}));
}

class Listing : public ::testing::Test {
protected:
    // Refers to the program's own preview, which printncline prints into; the tests read its items
    // back.
    printcomponent& vp = uis.frmPreview.VP;
    void SetUp() override {
        nctools.progname = "/work/A.NC";
        nctools.listingon = 1;
        nctools.ncunitfactor = 1;
        // A document must be open, or the first line printed would switch the listing off.
        vp.startdoc();
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> t;
        for (const printitem& i : vp.items) t.push_back(i.text);
        return t;
    }
    // Fills the three registers that a listing line is made from: entity number, pen position and
    // the block's text.
    void move(int16_t nl, float x, float y, const std::string& block) {
        core.NL = nl;
        core.penpos = {x, y};
        core.qntext = block;
        printncline();
    }
};

TEST_F(Listing, MetricAbsoluteLinesWithTheDiagnosticColumns) {
    settings.diagnosticlevel = 2;
    // The three numbers differ, so the expected 1, 2, 3 also proves the order of the columns:
    // modal 1, the selected process, the current process. Modal 6 chooses between Abs (0) and Inc
    // (1), and modal 7 between mm (1) and in (0).
    ncread.modals[1] = 1;
    ncread.modals[6] = 0;
    ncread.modals[7] = 1;
    ncread.ncr.selprocess = 2;
    nc.currentprocess = 3;
    move(7, 12.5f, 7.25f, "N70G01X12.5Y7.25");
    ncread.modals[6] = 1;
    ncread.modals[7] = 0;
    nctools.ncunitfactor = 25.4f;
    // Positions are held in millimetres and divided by the unit factor for the listing: 57.15 /
    // 25.4 = 2.25. The number text has no zero before the point, hence -.5.
    move(8, 25.4f * 2.25f, -25.4f * 0.5f, "N80X2.25Y-.5");
    EXPECT_EQ(texts(), (std::vector<std::string>{std::string(30, ' ') + "File .. \t/work/A.NC",
                                                 "7\t12.5\t7.25\t1\t2\t3\tN70G01X12.5Y7.25\tAbs\tmm",
                                                 "8\t2.25\t-.5\t1\t2\t3\tN80X2.25Y-.5\tInc\tin"}));
}

TEST_F(Listing, PlainLinesAndTheCasesThatListNothing) {
    settings.diagnosticlevel = 0;
    // An X this small is listed as a plain 0.
    move(1, 0.000001f, 100, "G00X0Y100");
    // Entity number 0 means that the block made no move, so nothing is listed.
    move(0, 5, 5, "not a move");
    ncread.ncw.nclisting = 1;
    move(2, 5, 5, "in the error pass");
    ncread.ncw.nclisting = 0;
    EXPECT_EQ(texts(), (std::vector<std::string>{std::string(30, ' ') + "File .. \t/work/A.NC", "1\t0\t100\tG00X0Y100"}));

    // Without a document the listing stops for the file.
    vp.enddoc();
    move(3, 1, 1, "G01X1");
    EXPECT_EQ(nctools.listingon, 0);
    // The heading and the one accepted line, unchanged by the call without a document.
    EXPECT_EQ(vp.items.size(), 2u);
}

// A listing longer than a page carries the heading at the top of every page and nowhere else.
TEST_F(Listing, EveryPageStartsWithTheHeading) {
    settings.diagnosticlevel = 0;
    for (int16_t n = 1; n <= 150; ++n) move(n, n, 0, "G01X" + std::to_string(n));
    ASSERT_GE(vp.pages, 3) << "the listing runs over several pages";
    const std::string heading = std::string(30, ' ') + "File .. \t/work/A.NC";
    int16_t page = 0;
    int headings = 0;
    for (const printitem& i : vp.items) {
        // Items stand in printing order, so a change of page number marks the first item of a
        // page. Starting from 0 makes the first page count as a change too.
        if (i.page != page) {
            page = i.page;
            EXPECT_EQ(i.text, heading) << "page " << page << " starts with the heading";
            EXPECT_EQ(i.y1, vp.margintop) << page;
        }
        headings += i.text == heading;
    }
    // Every page was seen to start with a heading, so a total equal to the number of pages rules
    // out any further one.
    EXPECT_EQ(headings, vp.pages);
    EXPECT_EQ(vp.items.size(), 150u + static_cast<std::size_t>(vp.pages));
}

// What the label requests drew: the text or mark, where, and in which pen.
struct drawnlabel {
    std::string text;
    vector2 at;
    // Compares text and position, which lets a test compare the whole sequence of labels at once.
    bool operator==(const drawnlabel&) const = default;
};
// The tap below captures nothing, so it reaches the running test's list through this pointer,
// which is set from SetUp to TearDown only.
std::vector<drawnlabel>* drawn = nullptr;

class Labels : public ::testing::Test {
protected:
    std::vector<drawnlabel> seen;
    void SetUp() override {
        drawn = &seen;
        gfx.giotap = [] {
            // Only requests with code 24 are recorded, a marker of kind 1 as "+" and others by
            // their text, together with the pen position at that moment.
            if (core.giocode == 24) drawn->push_back({gfx.markerkind == 1 ? std::string("+") : core.enttext, core.penpos});
        };
        nctools.showauxfun = 1;
        settings.currentcontrol = 1;
        core.viewscale = 2;
        gfx.devicesizex = 421;  // step h: round(200 x 421 / 12000) = 7, x 2 / 2
    }
    void TearDown() override {
        // The tap must not outlive the test, because the list it writes to is destroyed with the
        // fixture.
        gfx.giotap = nullptr;
        drawn = nullptr;
    }
    void label(const std::string& text, float x, float y) {
        core.penpos = {x, y};
        core.strreg = text;
        plotnclabel();
    }
};

TEST_F(Labels, OnePointStacksItsLabelsAndAnotherStartsANewStack) {
    label("M07", 10, 10);
    label("M08", 10, 10);
    label("M09", 10, 10);
    label("M07", 50, 20);
    // The mark comes once for a point and the first label sits on the point itself. Each further
    // label is 14 lower, twice the step of 7: 10, -4, -18. A new position starts again with a mark
    // and no offset.
    EXPECT_EQ(seen, (std::vector<drawnlabel>{{"+", {10, 10}},
                                             {"M07", {10, 10}},
                                             {"M08", {10, -4}},
                                             {"M09", {10, -18}},
                                             {"+", {50, 20}},
                                             {"M07", {50, 20}}}));
    EXPECT_EQ(core.penpos.x, 50) << "the pen goes back to the current point";
    EXPECT_EQ(core.penpos.y, 20);
}

TEST_F(Labels, NothingIsDrawnWhereLabelsAreOff) {
    struct Case {
        const char* what;
        int16_t control;
        const char* text;
        int16_t auxfun, scan, rapidsoff, cad;
    } cases[] = {
        {"control type 0 leaves out 3", 0, "3", 1, 0, 0, 0},
        {"and 4", 0, "4", 1, 0, 0, 0},
        {"control type 43 too", 43, "3", 1, 0, 0, 0},
        {"labels off", 1, "M07", 0, 0, 0, 0},
        {"the scan pass", 1, "M07", 1, 1, 0, 0},
        {"rapid moves hidden", 1, "M07", 1, 0, 1, 0},
        {"the CAD program", 1, "M07", 1, 0, 0, 1},
    };
    // Each case has one reason to suppress the label, and every setting is written again, so none
    // carries over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seen.clear();
        settings.currentcontrol = c.control;
        nctools.showauxfun = c.auxfun;
        gfx.plotsuppress = c.scan;
        nctools.rapidsoff = c.rapidsoff;
        core.cadmode = c.cad;
        label(c.text, 1, 1);
        EXPECT_TRUE(seen.empty());
    }
    // Other numbers of control type 0 are drawn.
    settings.currentcontrol = 0;
    nctools.showauxfun = 1;
    gfx.plotsuppress = nctools.rapidsoff = core.cadmode = 0;
    label("7", 1, 1);
    // One mark and one text.
    EXPECT_EQ(seen.size(), 2u);
}

TEST(ClearAdjustGeom, OnlyForNcInput) {
    for (int16_t type : {0, 1, 3, 5}) {
        settings.inputfiletype = type;
        // Set again in each round, because the round with type 0 clears it.
        pth.adjustgeometry = 1;
        clearadjustgeom();
        EXPECT_EQ(pth.adjustgeometry, type == 0 ? 0 : 1) << type;
    }
}

class Verify : public ::testing::Test {
protected:
    std::string root;
    void SetUp() override {
        char pattern[] = "/tmp/cncverifyXXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        // The closing slash matters, since file names are appended directly.
        root = std::string(pattern) + "/";
        core.plotmode = 1;
        core.workdir = root;
        settings.controllername = "Burny";
        nc.controlfileloaded = 1;  // no control file to read, whose message would wait for a key
        std::ofstream(root + "A.NC") << "G00X10Y10\nG01X20Y10\nM30\n";
        std::ofstream(root + "B.CAM") << "drawing\n";
    }
    void TearDown() override { fs::remove_all(root); }
    // Counts the lines that contain the fragment, so a test can tell a dialog shown once from one
    // shown twice.
    int logged(const std::string& fragment) const {
        int n = 0;
        for (const std::string& l : headlessui().log()) n += l.find(fragment) != std::string::npos;
        return n;
    }
};

TEST_F(Verify, ADrawingFileIsRefusedAndTheFileAskedForAgain) {
    nest.ncfileitem = 1;
    // The first answer is refused as a drawing, and the cancel then ends the repeated request.
    headlessui().queue({Answer::withtext(root + "B.CAM"), Answer::cancel()});
    verifync();
    EXPECT_EQ(logged("NC files only.   Use Korvane for CAM files"), 1);
    EXPECT_EQ(logged("FORM findfile"), 2) << "asked again after the refusal";
    EXPECT_EQ(nctools.verifystate, 2);
    EXPECT_TRUE(headlessui().scriptempty());
    EXPECT_FALSE(gfx.PLOTAREA.xcoord.visible);
}

TEST_F(Verify, ACancelledPlotParametersDialogEndsThePlot) {
    nest.ncfileitem = 3;
    // The third answer must stay unused: one answer left in the queue shows that the cancelled
    // dialog ended the command and did not lead to another file choice.
    headlessui().queue({Answer::withtext(root + "A.NC"), Answer::cancel(), Answer::withtext(root + "A.NC")});
    verifync();
    EXPECT_EQ(logged("FORM parmdata"), 1);
    EXPECT_EQ(logged("FORM findfile"), 1) << "no second file is asked for";
    EXPECT_EQ(headlessui().scriptleft(), 1u);
    EXPECT_EQ(nctools.plotncfilename, root + "A.NC") << "the program chosen last is named again";
}

// The program scanned is the file the plot shows: the job label names it.
TEST_F(Verify, TheJobLabelNamesTheProgramPlotted) {
    nest.ncfileitem = 1;
    settings.plotlabelflags = 1;
    // Cleared so that the name checked at the end has to come from this run.
    uis.currentfile.clear();
    headlessui().queue({Answer::withtext(root + "A.NC"), Answer::withkey(' '), Answer::cancel(), Answer::no()});
    verifync();
    const std::string label = gfx.PLOTAREA.plotlabel.caption;
    // The caption goes on after the first carriage return, so only its first line is compared. It
    // shows the bare file name, while uis.currentfile holds the full path.
    EXPECT_EQ(label.substr(0, label.find('\r')), "Part     A.NC") << label;
    EXPECT_EQ(uis.currentfile, root + "A.NC");
}

}  // namespace
}  // namespace cnc
