// The print preview window: its options, page set-up at load, buttons, margin dragging, the
// rebuild of its document, the paper refusal message and printing the document it holds.
#include "ui/printpreview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "../core/tempfolder.h"
#include "config/settings.h"
#include "graphics/gioroutines.h"
#include "graphics/printdriver.h"
#include "platform/controlevents.h"
#include "platform/headless/headless.h"
#include "platform/headless/headlessprint.h"
#include "platform/printer.h"
#include "platform/raster.h"
#include "ui/printwindow.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

class PrintPreview : public ::testing::Test {
protected:
    ScratchFolder folder;
    printpreviewform& f = uis.frmPreview;
    void SetUp() override {
        core.homedir = folder.path;
        setprintsurface(nullptr);
        previewpages().clear();
    }
    void TearDown() override { setprintsurface(nullptr); }
};

TEST_F(PrintPreview, OnlyTheExactTextTrueSwitchesAnOptionOn) {
    f.Load();
    EXPECT_FALSE(f.blClosePreview);
    EXPECT_FALSE(f.blPartsPic);
    EXPECT_FALSE(f.blPlatePic);
    folder.write("PrintOptions.ini", "[Options]\r\nClosePreview=true\r\nPartPicture=TRUE\r\n");
    f.Load();
    EXPECT_FALSE(f.blClosePreview);
    EXPECT_TRUE(f.blPartsPic);
    EXPECT_FALSE(f.blPlatePic);
}

TEST_F(PrintPreview, CaptionByProgramAndTheKeptPageSetUp) {
    const struct {
        int16_t cad, plot;
        const char* caption;
    } cases[] = {{0, 0, "Lumetra Print Preview"}, {0, 1, "Sarvik Print Preview"}, {1, 0, "Korvane Print Preview"}};
    for (const auto& c : cases) {
        core.cadmode = c.cad;
        core.plotmode = c.plot;
        f.Load();
        EXPECT_EQ(f.caption, c.caption);
    }
    // No paper kept: the paper of the user's locale.
    settings.papersize = 0;
    settings.printorientation = 2;
    settings.printmargins = {0, 700, 800, 900, 1000};
    f.Load();
    EXPECT_EQ(f.papersize, localepapercode());
    EXPECT_EQ(f.orientation, 1);
    double w = 0, h = 0;
    papertwips(localepapercode(), w, h);
    EXPECT_DOUBLE_EQ(f.VP.pagewidth, h);
    EXPECT_DOUBLE_EQ(f.VP.marginleft, 700);
    EXPECT_DOUBLE_EQ(f.VP.marginbottom, 1000);
    EXPECT_EQ(f.picBtn[3].left, 312);
}

// A locale's paper by its size: A4 and A3 either way round, any other the inch paper, and A4
// where the locale tells no size.
TEST(LocalePaper, CodeBySize) {
    const struct {
        int w, h, code;
    } cases[] = {{210, 297, PAPER_A4}, {297, 210, PAPER_A4}, {297, 420, PAPER_A3}, {216, 279, PAPER_9X11}, {0, 0, PAPER_A4}, {-1, 297, PAPER_A4}};
    for (const auto& k : cases) EXPECT_EQ(papercodeofsize(k.w, k.h), k.code) << k.w << " x " << k.h;
    // The C locale, as a test run without a locale has it, prints on A4.
    const char* all = std::getenv("LC_ALL");
    const char* paper = std::getenv("LC_PAPER");
    const char* lang = std::getenv("LANG");
    const bool plain = (!all || !*all || std::string(all) == "C") && (!paper || !*paper) && (!lang || !*lang || std::string(lang) == "C");
    if (plain) EXPECT_EQ(localepapercode(), PAPER_A4);
}

TEST_F(PrintPreview, AButtonActsOnceWhenReleasedOnItAndAgainOnADoubleClick) {
    f.Load();
    f.picBtn_MouseDown(1, 1);
    EXPECT_TRUE(f.picBtn[1].sunken);
    f.picBtn_MouseMove(1, 1, 25, 5);  // off the button
    EXPECT_FALSE(f.picBtn[1].sunken);
    f.picBtn_MouseUp(1, 1);
    EXPECT_EQ(f.zoom, 100);
    f.picBtn_MouseDown(1, 1);
    f.picBtn_MouseMove(1, 1, 10, 7);
    f.picBtn_MouseUp(1, 1);
    EXPECT_EQ(f.zoom, 110);
    EXPECT_FALSE(f.picBtn[1].sunken);
    f.picBtn_DblClick(1);
    EXPECT_EQ(f.zoom, 120);
    f.picBtn_MouseDown(2, 1);
    f.picBtn_MouseUp(2, 1);
    EXPECT_EQ(f.zoom, 110);
}

TEST_F(PrintPreview, DraggedMarginsKeepTheirDistanceFromTheOppositeOne) {
    f.Load();
    f.VP.pagewidth = 12000, f.VP.pageheight = 16000;
    f.VP.marginleft = f.VP.marginright = f.VP.margintop = f.VP.marginbottom = 1000;
    const struct {
        double x, y;
        int16_t margin;
        double to;
        bool moved;
    } cases[] = {
        {1050, 5000, 1, 10800, false},  // within 300 twips of the right margin line (11000)
        {1050, 5000, 1, 2000, true},
        {11000 - 90, 5000, 2, 9000, true},  // the right margin becomes 3000
        {5000, 1000 + 60, 3, 15000, false},
        {5000, 15000, 4, 14000, true},
    };
    for (const auto& c : cases) {
        f.VP_MouseMove(0, c.x, c.y);
        ASSERT_EQ(f.dragmargin, c.margin) << c.x << " " << c.y;
        EXPECT_TRUE(f.VP_BeforeMouseDown(false));
        const bool vertical = c.margin <= 2;
        f.VP_MouseMove(1, vertical ? c.to : c.x, vertical ? c.y : c.to);
        EXPECT_TRUE(f.linevisible);
        const double before[4] = {f.VP.marginleft, f.VP.marginright, f.VP.margintop, f.VP.marginbottom};
        const int16_t builds = f.documentbuilds;
        f.VP_MouseUp(1, vertical ? c.to : c.x, vertical ? c.y : c.to);
        const double after[4] = {f.VP.marginleft, f.VP.marginright, f.VP.margintop, f.VP.marginbottom};
        EXPECT_EQ(!std::equal(before, before + 4, after), c.moved) << c.margin << " to " << c.to;
        EXPECT_EQ(f.documentbuilds, builds + (c.moved ? 1 : 0));
        EXPECT_EQ(f.dragmargin, 0);
        EXPECT_FALSE(f.linevisible);
    }
    EXPECT_DOUBLE_EQ(f.VP.marginleft, 2000);
    EXPECT_DOUBLE_EQ(f.VP.marginright, 3000);
    EXPECT_DOUBLE_EQ(f.VP.marginbottom, 2000);
    EXPECT_FLOAT_EQ(settings.printmargins[3], 3000);
    f.VP_MouseMove(0, 6000, 8000);
    EXPECT_EQ(f.dragmargin, 0);
    EXPECT_FALSE(f.VP_BeforeMouseDown(false));
}

TEST_F(PrintPreview, TheNestingProgramRebuildsByPostingItsReportCommand) {
    uis.reportkind = 3;
    f.CreateDoc();
    EXPECT_EQ(core.pendingmenu, 2);
    EXPECT_EQ(core.pendingitem, 8);
    uis.reportkind = 1;
    f.CreateDoc();
    EXPECT_EQ(core.pendingmenu, 1);
    EXPECT_EQ(core.pendingitem, 6);
}

TEST_F(PrintPreview, ThePlottingProgramRebuildsTheViewIntoThePreview) {
    core.plotmode = 1;
    core.cadmode = 0;
    core.pendingitem = 0;
    const int16_t shows = uis.frmPreview.shows;
    f.CreateDoc();
    EXPECT_EQ(uis.frmPreview.shows, shows + 1) << "the view printed to the preview and shown";
    EXPECT_FALSE(uis.frmPreview.VP.indocument);
}

TEST_F(PrintPreview, ARefusedPaperIsNamedAndA4Taken) {
    previewpages().refused = {PAPER_A3};
    previewpages().setdevicename("Office");
    settings.papersize = 8;
    settings.printorientation = 2;
    gfx.plotdevice = 1;
    setupprintpage();
    EXPECT_TRUE(headlessui().logged("Office unable to accept paper size A3 Orientation Landscape\r\nPaper size will be A4 Orientation"));
    EXPECT_EQ(settings.papersize, 9);
    EXPECT_EQ(core.statusflag, 0);
}

TEST_F(PrintPreview, PrintingSendsThePagesToTheChosenPrinterAndMayClose) {
    headlessprinters().printerlist = {"Office", "Plotter"};
    headlessprinters().defaultname = "Office";
    folder.write("PrintOptions.ini", "[Options]\r\nClosePreview=TRUE\r\n");
    f.Load();
    gfx.plotdevice = 1;
    core.viewwindow[0] = 0, core.viewwindow[1] = 0, core.viewwindow[2] = 100, core.viewwindow[3] = 100;
    core.viewscale = 1;
    gio(12);
    core.penpos = {0, 0};
    gio(1);
    core.penpos = {50, 50};
    gio(2);
    f.show();
    headlessui().queue(Answer::ok());
    f.buttonaction(0);
    ASSERT_EQ(headlessprinters().documents.size(), 1u);
    const auto& doc = *headlessprinters().documents[0];
    EXPECT_EQ(doc.printer, "Office");
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(doc.pages[0].size(), 1u);
    EXPECT_FALSE(f.loaded);  // closed after printing
    EXPECT_EQ(settings.printername, "Office");
}

}  // namespace
}  // namespace cnc

namespace cnc {
namespace {

// The box fills the window but for 500 twips on its right and 20 below; a window smaller than
// that leaves the box at no size rather than a negative one.
TEST(PrintPreviewResize, TheBoxFillsTheWindowButForItsStrips) {
    struct Case {
        double left, top, width, height;
        double boxwidth, boxheight;
    };
    const Case cases[] = {
        {0, 300, 12000, 9000, 11500, 8680},
        {600, 0, 12000, 9000, 10900, 8980},
        {0, 300, 400, 310, 0, 0},
        {0, 300, 500, 320, 0, 0},
    };
    for (const Case& c : cases) {
        frmPrint f;
        f.VPleft = c.left;
        f.VPtop = c.top;
        f.Resize(c.width, c.height);
        EXPECT_DOUBLE_EQ(f.VPwidth, c.boxwidth) << c.width;
        EXPECT_DOUBLE_EQ(f.VPheight, c.boxheight) << c.height;
    }
}

}  // namespace
}  // namespace cnc

namespace cnc {
namespace {

// A recorded page drawn into the window's box: the paper white and centred on the grey ground,
// a line on it in its colour at its place on the paper, in either orientation; a page past the
// end shows the paper alone.
TEST(PrintPreviewPage, ThePaperAndItsLinesFitTheBox) {
    struct Case {
        int orientation;
        int boxwidth, boxheight;
    };
    for (const Case c : {Case{1, 300, 300}, Case{2, 300, 300}, Case{1, 120, 400}}) {
        PrintedDocument doc;
        doc.papersize = PAPER_A4;
        doc.orientation = c.orientation;
        double pw = 0, ph = 0;
        papertwips(PAPER_A4, pw, ph);
        if (c.orientation == 2) std::swap(pw, ph);
        PrintedItem line;
        line.kind = PrintedItem::Kind::Line;
        line.x = 0, line.y = ph / 2, line.x2 = pw, line.y2 = ph / 2;  // across the middle
        line.colour = 0xFF0000, line.width = 1;
        doc.pages.push_back({line});
        RasterCanvas canvas;
        canvas.resize(c.boxwidth, c.boxheight);
        drawpreviewpage(canvas, doc, 0);
        const PixelBuffer& b = canvas.buffer();
        const int cx = c.boxwidth / 2, cy = c.boxheight / 2;
        EXPECT_EQ(b.at(1, 1), 0x808080u) << "the ground at the corner";
        EXPECT_EQ(b.at(cx, cy + 3), 0xFFFFFFu) << "the paper beside the line";
        bool red = false;
        for (int y = cy - 2; y <= cy + 2; ++y) red = red || b.at(cx, y) == 0xFF0000u;
        EXPECT_TRUE(red) << "the line across the page's middle";
        // The paper's shape: taller than wide upright, wider than tall on its side.
        int across = 0, down = 0;
        for (int x = 0; x < b.width; ++x) across += b.at(x, cy + 3) == 0xFFFFFFu;
        for (int y = 0; y < b.height; ++y) down += b.at(cx + 3, y) == 0xFFFFFFu;
        if (c.orientation == 2) EXPECT_GT(across, down);
        else EXPECT_LT(across, down);
        drawpreviewpage(canvas, doc, 5);
        EXPECT_EQ(canvas.buffer().at(cx, cy), 0xFFFFFFu) << "no page there: the paper alone";
    }
}

}  // namespace
}  // namespace cnc

namespace cnc {
namespace {

// A shown document opens the window with its first page; the pointer in the window's box
// drags a margin on the page under it, its buttons act through the preview, and a print that
// closes the preview takes the window off the screen until the next document is shown.
TEST_F(PrintPreview, ShowingADocumentOpensTheWindowWhoseEventsReachThePreview) {
    headlessprinters().printerlist = {"Office"};
    headlessprinters().defaultname = "Office";
    folder.write("PrintOptions.ini", "[Options]\r\nClosePreview=TRUE\r\n");
    f.Load();
    gfx.plotdevice = 1;
    core.viewwindow[0] = 0, core.viewwindow[1] = 0, core.viewwindow[2] = 100, core.viewwindow[3] = 100;
    core.viewscale = 1;
    gio(12);
    core.penpos = {0, 0};
    gio(1);
    core.penpos = {50, 50};
    gio(2);
    frmPrint& w = previewwindow();
    EXPECT_FALSE(w.visible);
    f.show();
    EXPECT_TRUE(w.visible);
    EXPECT_TRUE(headlessui().logged("SHOW frmPrint"));
    EXPECT_EQ(w.caption, f.caption);
    EXPECT_EQ(w.lblPage.caption, "Page 1 / 1");
    w.controls();

    const PrintedDocument& doc = previewpages().document();
    const previewplace p = previewpageplace(w.boxwidth(), w.boxheight(), doc.papersize, doc.orientation);
    ASSERT_GT(p.scale, 0);
    double pw = 0, ph = 0;
    papertwips(doc.papersize, pw, ph);
    if (doc.orientation == 2) std::swap(pw, ph);
    f.VP.pagewidth = pw, f.VP.pageheight = ph;
    f.VP.marginleft = 1000;
    auto pixelx = [&](double twips) { return p.left + twips * p.scale; };
    auto pixely = [&](double twips) { return p.top + twips * p.scale; };
    w.VP.onmousemove(0, 0, pixelx(1040), pixely(ph / 2));
    EXPECT_EQ(f.dragmargin, 1) << "the left margin line under the pointer";
    w.VP.onmousemove(1, 0, pixelx(2000), pixely(ph / 2));
    EXPECT_TRUE(f.linevisible);
    EXPECT_NEAR(f.lineat, 2000, 1);
    controlevents(w.VP).onmouseup(1, 0, pixelx(2000), pixely(ph / 2));
    EXPECT_NEAR(f.VP.marginleft, 2000, 1);
    EXPECT_FALSE(f.linevisible);
    EXPECT_EQ(f.dragmargin, 0);

    w.picBtn[1].onclick();
    EXPECT_EQ(f.zoom, 110);
    controlevents(w.picBtn[2]).ondoubleclick();
    EXPECT_EQ(f.zoom, 100);
    EXPECT_TRUE(w.visible);

    headlessui().queue(Answer::ok());
    w.picBtn[0].onclick();
    EXPECT_EQ(headlessprinters().documents.size(), 1u);
    EXPECT_FALSE(f.loaded);
    EXPECT_FALSE(w.visible) << "the preview closed after printing";
    f.show();
    EXPECT_TRUE(w.visible);
    EXPECT_TRUE(f.loaded) << "the window loads the preview again";
    EXPECT_TRUE(w.queryclose());
    EXPECT_FALSE(f.loaded);
    EXPECT_FALSE(f.shown);
}

}  // namespace
}  // namespace cnc
