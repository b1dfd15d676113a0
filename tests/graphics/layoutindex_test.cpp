/*
 * Checks the printed index of a drawing's control points, then two dialog routines: the choice of
 * a file name to save under and the demand for a process sequence. The index is read back from
 * gfx.indexentries, which collects headings and lines in print order and keeps them across calls
 * until cleared. The dialogs are driven by answers queued in the headless platform before the
 * call, and their results come back in shared registers such as core.cancelflag, core.qntext and
 * core.statusflag. An answer therefore has to be queued first, and the log cleared wherever a
 * message must be shown to be absent.
 */
#include "graphics/layoutindex.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "config/setup.h"
#include "core/core.h"
#include "../core/drawingfixture.h"
#include "graphics/gioregisters.h"
#include "graphics/indexpage.h"
#include "paths/pathsettings.h"
#include "platform/headless/headless.h"
#include "ui/filehelpers.h"
#include "nc/ncstate.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {
namespace {

// Sets up a print run in the CAD program with an index box as large as the 200 x 280 page, so
// lines stay on one page unless a test shrinks the box.
class LayoutIndex : public DrawingTest {
protected:
    void SetUp() override {
        smalldrawing(20);
        gfx.printrun = 1;
        core.cadmode = 1;
        gfx.indexareaset = 1;
        gfx.devicesizex = 200;
        gfx.devicesizey = 280;
        const float box[4] = {0, 0, 200, 280};
        std::copy(box, box + 4, gfx.indexbox);
    }
    void point(int16_t no, float x, float y) {
        // Control points count from 1: the increment comes first, so slot 0 stays unused and
        // pointcount is also the index of the last point.
        controlpointrecord& p = core.DWG1.controlpoints[++core.DWG1.pointcount];
        p.pointno = no;
        p.x = x;
        p.y = y;
    }
};

TEST_F(LayoutIndex, LinesOfThirtyCharactersWithRightAlignedColumns) {
    point(5, 100, 50);
    point(7, 250.5f, 80);
    printlayoutindex();
    ASSERT_EQ(gfx.indexentries.size(), 3u);
    EXPECT_EQ(gfx.indexentries[0], "Layout Index");
    EXPECT_EQ(gfx.indexentries[1], "   5           0            0 ");
    // Offsets are taken from the first point, 250.5 - 100 and 80 - 50, and right-aligned in
    // columns of 12 and 13 characters after the 4 of the point number; a closing blank makes 30.
    EXPECT_EQ(gfx.indexentries[2], "   7       150.5           30 ");
}

TEST_F(LayoutIndex, LongOffsetsRunTogetherAndInchesDivide) {
    point(1, 0, 0);
    point(2, 1234567890.0f, 254);
    printlayoutindex();
    ASSERT_EQ(gfx.indexentries.size(), 3u);
    // A float holds only about seven significant digits, so just the leading digits of the long
    // offset are compared.
    EXPECT_EQ(gfx.indexentries[2].rfind(" 2 1234567", 0), 0u) << gfx.indexentries[2];
    EXPECT_EQ(gfx.indexentries[2].substr(gfx.indexentries[2].size() - 5), " x254");
    // Entries pile up from call to call; without clearing, index 2 would still be the line of the
    // first run.
    gfx.indexentries.clear();
    settings.inchinput = 1;
    settings.unitfactor = 25.4f;
    core.DWG1.controlpoints[2].x = 254;
    printlayoutindex();
    // Both offsets are 254 mm, and divided by the unit factor of 25.4 they print as 10.
    EXPECT_EQ(gfx.indexentries[2], "   2          10           10 ");
}

TEST_F(LayoutIndex, NothingWithoutPointsOrPrinter) {
    printlayoutindex();
    point(1, 0, 0);
    // The first call had a printer but no points; this one has a point but no print run, and
    // neither may add an entry.
    gfx.printrun = 0;
    printlayoutindex();
    EXPECT_TRUE(gfx.indexentries.empty());
}

TEST_F(LayoutIndex, OnePageBreakAtMost) {
    // A one-column box of three lines.
    initprintfont();
    gfx.indexbox[1] = gfx.devicesizey - (3.5f * gfx.lineheight + gfx.charheight);
    gfx.indexbox[2] = 40;
    for (int16_t k = 1; k <= 8; ++k) point(k, k * 10.0f, 0);
    printlayoutindex();
    EXPECT_EQ(gfx.indexpagecount, 2);
    int headings = 0;
    for (const auto& e : gfx.indexentries)
        if (e == "Layout Index Continued") ++headings;
    EXPECT_EQ(headings, 1);
    EXPECT_TRUE(headlessui().logged("Layout index. Start new page"));
    // Eight points plus the first heading and one continued heading make ten, so no point is lost
    // or repeated at the page break.
    EXPECT_EQ(gfx.indexentries.size(), 10u);
}

TEST(SaveFileDialog, ChosenNameAndCancel) {
    core.workdir = "/tmp/";
    core.strreg = "PART.CAM";
    headlessui().queue(Answer::withtext("/tmp/OUT.CAM"));
    savefiledialog();
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_EQ(core.qntext, "/tmp/OUT.CAM");
    headlessui().clearlog();
    core.strreg = "PART.CAM";
    // Nothing is queued for this second call, and an unanswered chooser counts as cancelled,
    // without a message box.
    savefiledialog();
    EXPECT_EQ(core.cancelflag, 1);
    EXPECT_FALSE(headlessui().logged("MSGBOX"));
}

TEST(SaveFileDialog, ProposedNameIsOfferedInItsFolder) {
    const struct {
        const char* proposal;
        const char* offered;  // in the chooser's log line
        const char* accepted;
    } cases[] = {
        {"PART.CAM", "[PART.CAM]", "/work/PART.CAM"},
        {"/jobs/old/PART 2.NC", "[PART 2.NC]", "/jobs/old/PART 2.NC"},
    };
    // A bare name is placed in the work folder, while a proposal with a path keeps its own folder.
    // The chooser shows only the file name in both cases, and accepting it fills both name
    // registers with the full path.
    for (const auto& c : cases) {
        core.workdir = "/work/";
        core.strreg = c.proposal;
        headlessui().clearlog();
        headlessui().queue(Answer::ok());
        savefiledialog();
        EXPECT_TRUE(headlessui().logged(std::string("SAVEFILE Save file ") + c.offered)) << c.proposal;
        EXPECT_EQ(core.cancelflag, 0) << c.proposal;
        EXPECT_EQ(core.qntext, c.accepted) << c.proposal;
        EXPECT_EQ(core.filenamereg, c.accepted) << c.proposal;
    }
}

TEST(RequireProcesses, AskedAgainUntilAProcessIsSetOrCancelled) {
    pth.selectedcount = 0;
    // The machine defines no operations: the settings dialog cannot open, so the question
    // ends with a failure instead of asking for ever.
    nc.processcount = 0;
    // More answers are queued than needed, so a routine that kept asking would show up as a count
    // above one.
    headlessui().queue({Answer::withkey(13), Answer::withkey(13), Answer::cancel()});
    requireprocesses();
    EXPECT_EQ(core.statusflag, 1);
    int asked = 0;
    for (const auto& line : headlessui().log())
        if (line.find("Must set process sequence") != std::string::npos) ++asked;
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(headlessui().logged("No operations defined"));

    pth.selectedcount = 1;
    headlessui().clearlog();
    requireprocesses();
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_FALSE(headlessui().logged("Must set process sequence"));
}

}  // namespace
}  // namespace cnc
