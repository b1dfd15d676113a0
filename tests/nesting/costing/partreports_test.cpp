// The printed part list and remnant plate list, read back from the print component's record:
// title, header block, heading and body cells, colours, row heights, pictures and footers; and
// the pictures drawn on the page the preview shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "config/controls.h"
#include "exchange/camfile.h"
#include "exchange/exchangestate.h"
#include "../nestfixture.h"
#include "nesting/dialogs/nestdialogs.h"
#include "nesting/costing/nesttools.h"
#include "platform/headless/headless.h"
#include "platform/printer.h"
#include "platform/raster.h"
#include "ui/printpreview.h"
#include "ui/printwindow.h"
#include "config/configstate.h"
#include "config/settings.h"
#include "nesting/neststate.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

// Fills the grids, dialog fields and nest state that the two reports print from, runs PrintCutlist
// or PrintPlateList, and checks the record the preview form's print component holds afterwards.
// PartReports sets up a plate header and a parts grid, and PlateReport adds a plates grid and
// checks the other report with the same accessors. ReportPictures works from stored part geometry
// and CAM files; it replays the record into a document of lines, measured in twips, and then into
// pixels. Set-up has to be finished before the print call, because the tests read only what that
// call recorded.
constexpr int partreportswhite = 0xFFFFFF, nearblack = 0x010101;

class PartReports : public ::testing::Test {
protected:
    // A reference into the shared preview form, not a copy, so header(), list() and text() read
    // whatever the latest print call recorded.
    printcomponent& vp = uis.frmPreview.VP;
    blanksdataform& plates = blanksdatadialog();
    void SetUp() override {
        // The label texts follow settings.inchinput, so a test that changes the mode has to call
        // this again before it prints.
        setunitlabels();
        settings.platelength = 3000;
        settings.platewidth = 2000;
        settings.ncfactor = 1;
        nest.curnest.ntorches = 2;
        nest.nestnames.nestjobname = "JOB7";
        plates.materialtext = "MILD STEEL";
        // An empty grade is deliberate: the header test expects it to print as "<Unassigned>".
        plates.gradetext.clear();
        plates.vthickness.text = "10";
        plates.GRID1.setsize(1, 7);
        // Leaves only the heading row, so a test that doesn't call parts() itself prints an empty
        // list.
        parts(0);
    }
    // The parts list grid with n parts, each with its file.
    void parts(int n) {
        GridControl& g = partslistgrid();
        g.setsize(n + 1, 9);
        const char* headings[] = {"#", "Part", "Req", "Pri", "Rot", "Cut", "Wid", "Ht", "Prv"};
        for (int c = 0; c < 9; ++c) g.cell(0, c) = headings[c];
        // Slot 0 stays unused, so a part number indexes the table and the grid row alike, and n
        // parts need n + 1 entries.
        nest.parttable.size(n + 1);
        eng.partcount = static_cast<int16_t>(n);
        for (int r = 1; r <= n; ++r) {
            const std::string k = std::to_string(r);
            // Each text carries the part number behind a prefix of its column. Part 3 gives "13"
            // required, "23" cut, ".53" wide and ".23" high, so a swapped column or a shifted row
            // shows up as a wrong text.
            const std::string row[] = {k, "PART" + k, "1" + k, "5", "0", "2" + k, ".5" + k, ".2" + k, ""};
            for (int c = 0; c < 9; ++c) g.cell(r, c) = row[c];
            nest.parttable.partfile[static_cast<std::size_t>(r)] = "P" + k + ".DXF";
        }
    }
    const printtable& header() const { return vp.tables.at(0); }
    const printtable& list() const { return vp.tables.at(1); }
    // Rows and columns of the printed table count from 1, and rows 1 and 2 are headings, so part r
    // of the grid is found in printed row r + 2.
    std::string text(int r, int c) const { return list().cell(r, c).text; }
};

// Thirty rows of 800 twips come to 24000, while an A4 page is about 16838 twips high, so the list
// has to break once.
TEST_F(PartReports, ThirtyPartsFillTwoPagesWithAFooterOnEach) {
    parts(30);
    PrintCutlist();
    EXPECT_EQ(uis.reportkind, 1);
    EXPECT_TRUE(uis.frmPreview.shown);
    // Stops the test here when an item is missing, since the checks below index straight into the
    // list.
    ASSERT_EQ(vp.items.size(), 5u) << "title, rule, header block, rule, parts table";
    const printitem& title = vp.items[0];
    EXPECT_EQ(title.text, "Lumetra Part List");
    EXPECT_EQ(title.fontname, "Times New Roman");
    EXPECT_EQ(title.fontsize, 20);
    EXPECT_TRUE(title.bold);
    EXPECT_TRUE(title.italic);
    for (int i : {1, 3}) {
        EXPECT_EQ(vp.items[static_cast<std::size_t>(i)].what, printitem::kind::rule);
        // The margin is 8 mm converted at 1440 twips to the inch: 8 * 1440 / 25.4 is about 453.54.
        // The right end is the page width less the same amount.
        EXPECT_NEAR(vp.items[static_cast<std::size_t>(i)].x1, 8 * 1440 / 25.4, 0.01);
        EXPECT_NEAR(vp.items[static_cast<std::size_t>(i)].x2, vp.pagewidth - 8 * 1440 / 25.4, 0.01);
    }
    EXPECT_GT(vp.items[3].y1, vp.items[1].y1) << "the second rule stands below the header block";
    ASSERT_EQ(list().rows(), 32);
    for (int r = 1; r <= 30; ++r) {
        const std::string k = std::to_string(r);
        // The grid's priority and rotation columns are left out, so grid columns 0, 1, 2, 5, 6, 7
        // and 8 become printed columns 1 to 7.
        const std::string want[] = {k, "PART" + k, "1" + k, "2" + k, ".5" + k, ".2" + k, ""};
        for (int c = 1; c <= 7; ++c) EXPECT_EQ(text(r + 2, c), want[c - 1]) << r << "," << c;
        EXPECT_DOUBLE_EQ(list().height(r + 2), 800);
        EXPECT_EQ(list().cell(r + 2, 1).forecolour, 0);
        EXPECT_TRUE(list().cell(r + 2, 2).nameformat);
        // The cut quantity stands out from the required quantity beside it; checking both columns
        // catches a flag set on the wrong one.
        EXPECT_TRUE(list().cell(r + 2, 4).emphasis);
        EXPECT_FALSE(list().cell(r + 2, 3).emphasis);
    }
    const int pages = vp.pagecount();
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(list().rowpage.back(), 2);
    ASSERT_EQ(vp.footers.size(), 2u);
    for (int p = 1; p <= pages; ++p) {
        const printfooter& f = vp.footers[static_cast<std::size_t>(p - 1)];
        EXPECT_EQ(f.left, "01/01/2026");
        EXPECT_FALSE(f.centre.empty());
        // The total appears in page 1's footer too, so it has to reflect the finished layout and
        // not the page reached so far.
        EXPECT_EQ(f.right, "Page " + std::to_string(p) + " of 2");
    }
    EXPECT_EQ(vp.hdrfontsize, 8);
    EXPECT_EQ(vp.hdrfontname, "Times New Roman");
}

// Labels stand in columns 1 and 4 with their values in 2 and 5, and column 3 is a blank spacer.
// Programmer and customer aren't set by the fixture, which is why they are expected as
// "<Unassigned>", and the last three cases check cells that must stay empty.
TEST_F(PartReports, TheHeaderBlockShowsThePlateAndTheNest) {
    struct Case {
        int r, c;
        const char* text;
    };
    const Case cases[] = {
        {1, 1, "Material:"}, {1, 2, "MILD STEEL"}, {2, 1, "Grade:"},        {2, 2, "<Unassigned>"},
        {3, 1, "Plate Size:"}, {3, 2, "3000 x 2000 mm"}, {4, 1, "Thickness:"}, {4, 2, " 10 mm"},
        {5, 1, "Torches:"},  {5, 2, " 2"},         {1, 4, "Nest Name:"},   {1, 5, "JOB7"},
        {2, 4, "Programmer:"}, {2, 5, "<Unassigned>"}, {3, 4, "Customer:"}, {3, 5, "<Unassigned>"},
        {1, 3, ""},          {4, 4, ""},           {5, 5, ""},
    };
    PrintCutlist();
    EXPECT_EQ(header().rows(), 5);
    // Twips again: 1440 is one inch, so the five columns span 9360 twips or 6.5 inches.
    EXPECT_EQ(header().colwidth, (std::vector<double>{1440, 2880, 720, 1440, 2880}));
    EXPECT_EQ(header().border, 0);
    EXPECT_EQ(header().fontsize, 11);
    EXPECT_FALSE(header().bold);
    EXPECT_FALSE(header().italic);
    for (const Case& c : cases) EXPECT_EQ(header().cell(c.r, c.c).text, c.text) << c.r << "," << c.c;
}

// Plate sizes are divided by the output factor. With 25.4 the 3000 x 2000 plate becomes 118.1102 x
// 78.74016, seven significant digits each, and the third case shows that an empty thickness prints
// no unit at all.
TEST_F(PartReports, UnitsFollowTheDisplayAndOutputModes) {
    struct Case {
        int16_t inch;
        float outputfactor;
        const char* thickness;
        const char* platesize;
        const char* unitrow;
    };
    const Case cases[] = {
        {0, 1, "10", "3000 x 2000 mm", "m"},
        {1, 25.4f, ".375", "118.1102 x 78.74016 in", "ft"},
        {0, 1, "", "3000 x 2000 mm", "m"},
    };
    for (const Case& c : cases) {
        settings.inchinput = c.inch;
        setunitlabels();
        settings.ncfactor = c.outputfactor;
        plates.vthickness.text = c.thickness;
        // Printing inside the loop replaces the previous record, so header() and text() refer to
        // the current case.
        PrintCutlist();
        EXPECT_EQ(header().cell(3, 2).text, c.platesize);
        // The length label brings its own leading space: " " + "10" + " mm" gives " 10 mm".
        const std::string thickness = *c.thickness ? std::string(" ") + c.thickness + cfg.lengthlabel : "<Unassigned>";
        EXPECT_EQ(header().cell(4, 2).text, thickness);
        // Columns 5 and 6 of the second heading row carry the unit for width and length, in metres
        // or feet and not in the unit of the plate size above.
        EXPECT_EQ(text(2, 5), c.unitrow);
        EXPECT_EQ(text(2, 6), c.unitrow);
    }
}

TEST_F(PartReports, TheHeadingRowsReadOverTwoLinesWhiteOnBlack) {
    PrintCutlist();
    const char* top[] = {"#", "Part", "Required", "Cut", "Width", "Length", ""};
    const char* second[] = {"", "Name", "Quantity", "Quantity", "m", "m", ""};
    ASSERT_EQ(list().rows(), 2) << "an empty list prints the two heading rows only";
    EXPECT_EQ(list().colwidth, (std::vector<double>{450, 3750, 1450, 1450, 1250, 1250, 1450}));
    // The round brackets matter: they make seven entries of value 2, where braces would make the
    // two entries 7 and 2.
    EXPECT_EQ(list().colalign, (std::vector<int>(7, 2)));
    EXPECT_EQ(list().border, 8);
    for (int c = 1; c <= 7; ++c) {
        EXPECT_EQ(text(1, c), top[c - 1]);
        EXPECT_EQ(text(2, c), second[c - 1]);
        for (int r = 1; r <= 2; ++r) {
            // The background is 0x010101 and not plain 0, so a comparison with pure black would
            // fail.
            EXPECT_EQ(list().cell(r, c).backcolour, nearblack);
            EXPECT_EQ(list().cell(r, c).forecolour, partreportswhite);
        }
    }
    EXPECT_NEAR(list().height(2), 1.1 * list().height(1), 1e-9);
    // Even a list without parts takes a page, and that page gets its footer.
    ASSERT_EQ(vp.footers.size(), 1u);
    EXPECT_EQ(vp.footers[0].right, "Page 1 of 1");
}

// Part 2 loses its file name, so the recorded pictures belong to parts 1 and 3. The index into
// vp.pictures therefore isn't a part number, and p.row or p.file has to tell which part a picture
// shows.
TEST_F(PartReports, PicturesTakeASquareOfColumnSevenWhenSwitchedOn) {
    parts(3);
    nest.parttable.partfile[2].clear();
    // Has to be set before printing, because the pictures are recorded during the print call.
    uis.frmPreview.blPartsPic = true;
    PrintCutlist();
    ASSERT_EQ(vp.pictures.size(), 2u) << "a part without a file has no picture";
    const printpicture& p = vp.pictures[0];
    EXPECT_EQ(p.row, 3);
    EXPECT_EQ(p.col, 7);
    EXPECT_EQ(p.file, "P1.DXF");
    // The 800-twip row less 100 above and 100 below leaves a square of 600.
    EXPECT_DOUBLE_EQ(p.side, 600);
    // The six columns before it add up to 9600, so the cell starts at about 10053.54. Centring 600
    // in 1450 adds 425, which puts the picture's left edge near 10478.54.
    const double cellleft = 8 * 1440 / 25.4 + 450 + 3750 + 1450 + 1450 + 1250 + 1250;
    EXPECT_NEAR(p.left, cellleft + (1450 - 600) / 2.0, 1e-6);
    // rowtop counts from 0 while p.row counts from 1, so entry 2 is the top of printed row 3.
    EXPECT_DOUBLE_EQ(p.top, list().rowtop[2] + 100);
    EXPECT_EQ(vp.pictures[1].file, "P3.DXF");
    uis.frmPreview.blPartsPic = false;
    PrintCutlist();
    EXPECT_TRUE(vp.pictures.empty());
    EXPECT_DOUBLE_EQ(list().height(3), 800) << "the rows keep their height without pictures";
}

// A table counts as one item however many rows it has, so one part and two parts give the same
// item count. A record that wasn't emptied first would show ten items and four tables.
TEST_F(PartReports, PrintingTwiceKeepsOnlyTheSecondDocument) {
    parts(2);
    PrintCutlist();
    const std::size_t items = vp.items.size();
    parts(1);
    PrintCutlist();
    EXPECT_EQ(vp.items.size(), items);
    EXPECT_EQ(vp.tables.size(), 2u);
    EXPECT_EQ(list().rows(), 3);
    EXPECT_EQ(uis.frmPreview.shows, 2);
}

// The button sits on the plates dialog but prints the parts: report kind 1, the part list title,
// and two heading rows plus two parts.
TEST_F(PartReports, ThePlatesListsPrintButtonPrintsThePartList) {
    parts(2);
    plates.controls();
    plates.CmdPrint.onclick();
    EXPECT_EQ(uis.reportkind, 1);
    EXPECT_EQ(vp.items[0].text, "Lumetra Part List");
    EXPECT_EQ(list().rows(), 4);
}

// Inherits the header set-up and the table accessors, so the same row r + 2 rule holds for plates.
class PlateReport : public PartReports {
protected:
    // The plates grid with n plates; plate 2 has no file.
    void platelist(int n) {
        GridControl& g = plates.GRID1;
        g.setsize(n + 1, 7);
        // Replaces the old records altogether. Slot 0 is unused here too, and nlistrows gives the
        // number of plates without it.
        nest.platelist.assign(static_cast<std::size_t>(n) + 1, platelistrecord{});
        nest.nlistrows = static_cast<int16_t>(n);
        for (int r = 1; r <= n; ++r) {
            const std::string k = std::to_string(r);
            // The last text is the plate's thickness; the report prints no such column.
            const std::string row[] = {k, "REM" + k, "100" + k, "50" + k, "0.5", k, "10"};
            for (int c = 0; c < 7; ++c) g.cell(r, c) = row[c];
            nest.platelist[static_cast<std::size_t>(r)].name = r == 2 ? "" : "REM" + k + ".DXF";
        }
    }
};

TEST_F(PlateReport, ListsEveryPlateOfThePlatesGrid) {
    platelist(3);
    uis.frmPreview.blPlatePic = true;
    PrintPlateList();
    EXPECT_EQ(uis.reportkind, 2);
    EXPECT_EQ(vp.items[0].text, "Lumetra Remnant Plate List");
    // This report has no plate size or torch rows, so the thickness moves up to row 3.
    EXPECT_EQ(header().rows(), 3);
    EXPECT_EQ(header().cell(3, 1).text, "Thickness:");
    EXPECT_EQ(header().cell(3, 2).text, " 10 mm");
    EXPECT_EQ(header().cell(1, 5).text, "JOB7");
    EXPECT_EQ(list().colwidth, (std::vector<double>{450, 3050, 1150, 1150, 1250, 850, 3050}));
    const char* top[] = {"#", "Plate", "Length", "Width", "Area", "Parts", ""};
    const char* second[] = {"", "Name", " mm", " mm", "m2", "", ""};
    for (int c = 1; c <= 7; ++c) {
        EXPECT_EQ(text(1, c), top[c - 1]);
        EXPECT_EQ(text(2, c), second[c - 1]);
    }
    ASSERT_EQ(list().rows(), 5);
    for (int r = 1; r <= 3; ++r) {
        const std::string k = std::to_string(r);
        // The grid's seventh column holds "10", yet the printed seventh must be empty because it
        // is kept for the picture.
        const std::string want[] = {k, "REM" + k, "100" + k, "50" + k, "0.5", k, ""};
        for (int c = 1; c <= 7; ++c) EXPECT_EQ(text(r + 2, c), want[c - 1]) << r << "," << c;
        EXPECT_TRUE(list().cell(r + 2, 6).emphasis);
        EXPECT_TRUE(list().cell(r + 2, 2).nameformat);
    }
    ASSERT_EQ(vp.pictures.size(), 2u) << "a plate without a file leaves column 7 blank";
    EXPECT_EQ(vp.pictures[0].file, "REM1.DXF");
    EXPECT_EQ(vp.pictures[1].file, "REM3.DXF");
    EXPECT_EQ(vp.footers.back().right, "Page 1 of 1");
}

// Only the display mode changes here and the output factor stays 1. Lengths keep " mm", while the
// area unit and the thickness label in the header follow the display mode.
TEST_F(PlateReport, AreaUnitsFollowTheInchModeAndLengthsDoNot) {
    settings.inchinput = 1;
    setunitlabels();
    PrintPlateList();
    ASSERT_EQ(list().rows(), 2) << "an empty plates grid prints the heading rows only";
    EXPECT_EQ(text(2, 3), " mm");
    EXPECT_EQ(text(2, 4), " mm");
    EXPECT_EQ(text(2, 5), "ft2");
    EXPECT_EQ(header().cell(3, 2).text, " 10 in");
}

// The part and plate drawings the preview puts into column 7: a part store of its own for the
// parts, CAM outlines in a scratch folder for the plates, and the preview's page as pixels.
class ReportPictures : public PartStore {
protected:
    printcomponent& vp = uis.frmPreview.VP;
    blanksdataform& plates = blanksdatadialog();
    std::string root;
    void SetUp() override {
        PartStore::SetUp();
        // mkdtemp writes the chosen name over the X characters, so the pattern has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/cncreportXXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = std::string(pattern) + "/";
        setunitlabels();
        settings.ncfactor = 1;
        plates.GRID1.setsize(1, 7);
        partslistgrid().setsize(1, 9);
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    // A part of the store with a parts-list grid row and a file name.
    void listpart(const std::vector<entityrecord>& chain, const std::string& file) {
        // The number addpart returns ties together the stored geometry, the file name slot and the
        // grid row.
        const int p = addpart({chain});
        nest.parttable.partfile[static_cast<std::size_t>(p)] = file;
        GridControl& g = partslistgrid();
        g.cell(p, 0) = std::to_string(p);
        g.cell(p, 1) = "PART" + std::to_string(p);
    }
    // The preview's page as it goes onto a printer, and as pixels the preview window draws.
    PrintedDocument rendered() {
        PageRecorder rec;
        renderpreview(vp, rec);
        return rec.document();
    }
    PixelBuffer pagepixels(std::size_t page = 0) {
        RasterCanvas canvas;
        // darkin works the page's place out again from these dimensions, so the two must agree on
        // the layout.
        canvas.resize(1200, 1700);
        drawpreviewpage(canvas, rendered(), page);
        return canvas.buffer();
    }
    // The lines of a page that lie inside a picture's square: the page's rules run outside it.
    static std::vector<PrintedItem> linesin(const PrintedDocument& doc, const printpicture& p) {
        std::vector<PrintedItem> out;
        const auto inside = [&](double x, double y) { return x >= p.left && x <= p.left + p.side && y >= p.top && y <= p.top + p.side; };
        // Pages are numbered from 1 in the record and indexed from 0 in the document. A line
        // counts only when both of its ends are inside the square.
        for (const PrintedItem& i : doc.pages.at(static_cast<std::size_t>(p.page - 1)))
            if (i.kind == PrintedItem::Kind::Line && inside(i.x, i.y) && inside(i.x2, i.y2)) out.push_back(i);
        return out;
    }
    // Dark pixels inside a page square (twips), one pixel in from its edges.
    static int darkin(const PixelBuffer& b, double left, double top, double side) {
        double pw = 0, ph = 0;
        papertwips(PAPER_A4, pw, ph);
        // The page is fitted with 8 pixels free on each side. On the 1200 x 1700 canvas the width
        // decides: 1184 / 11906 is about 0.0994 pixels per twip, so a 600-twip square is some 60
        // pixels wide.
        const double scale = std::min((b.width - 16) / pw, (b.height - 16) / ph);
        const double x0 = std::round((b.width - pw * scale) / 2), y0 = std::round((b.height - ph * scale) / 2);
        int dark = 0;
        for (int y = static_cast<int>(y0 + top * scale) + 1; y < static_cast<int>(y0 + (top + side) * scale); ++y)
            for (int x = static_cast<int>(x0 + left * scale) + 1; x < static_cast<int>(x0 + (left + side) * scale); ++x)
                if (b.inside(x, y) && b.at(x, y) != 0xFFFFFF) ++dark;
        return dark;
    }
    std::string camfile(const std::string& name, float length, float width) {
        // The working drawing serves as scratch space for the outline, because camsavetext builds
        // its text from it; the copy is put back before returning.
        const drawingrecord kept = core.DWG1;
        core.DWG1.NLS = 0;
        for (const entityrecord& e : polygon({{0, 0}, {length, 0}, {length, width}, {0, width}}, 0)) core.DWG1.entities[++core.DWG1.NLS] = e;
        core.DWG1.partname = "REMNANT";
        EXPECT_TRUE(camsavetext("REMNANT"));
        // The unnamed stream closes at the end of this statement, so the file is complete when its
        // path is returned.
        std::ofstream(root + name, std::ios::binary) << exch.camtext;
        core.DWG1 = kept;
        return root + name;
    }
};

TEST_F(ReportPictures, EachPartIsDrawnFittedIntoItsSquareOnThePage) {
    listpart(polygon({{0, 0}, {200, 0}, {200, 100}, {0, 100}}), "P1.DXF");
    listpart(polygon({{0, 0}, {40, 0}, {40, 40}}), "");
    listpart({arc(2, 50, 0, 50, 0, 0, 0)}, "P3.DXF");
    uis.frmPreview.blPartsPic = true;
    PrintCutlist();
    ASSERT_EQ(vp.pictures.size(), 2u);
    const PrintedDocument doc = rendered();
    // The rectangle: one scale for both axes, 95% of the square across its longer side, centred,
    // its lower edge (drawn first) the lowest on the page, in black.
    const printpicture& box = vp.pictures[0];
    const std::vector<PrintedItem> rect = linesin(doc, box);
    ASSERT_EQ(rect.size(), 4u);
    const double cx = box.left + 300, cy = box.top + 300;
    double xmin = 1e9, xmax = -1e9, ymin = 1e9, ymax = -1e9;
    for (const PrintedItem& l : rect) {
        xmin = std::min({xmin, l.x, l.x2}), xmax = std::max({xmax, l.x, l.x2});
        ymin = std::min({ymin, l.y, l.y2}), ymax = std::max({ymax, l.y, l.y2});
        EXPECT_EQ(l.colour, 0);
    }
    // 95% of 600 is 570, half of it on each side of the centre. The 200-wide rectangle is thus
    // scaled by 2.85, and its height of 100 becomes 285, or 142.5 each way.
    EXPECT_NEAR(xmin, cx - 285, 1e-3);
    EXPECT_NEAR(xmax, cx + 285, 1e-3);
    EXPECT_NEAR(ymin, cy - 142.5, 1e-3);
    EXPECT_NEAR(ymax, cy + 142.5, 1e-3);
    EXPECT_NEAR(rect[0].y, ymax, 1e-3) << "Y runs up the drawing and down the page";
    // The circle: forty chords on one circle about the square's centre.
    const printpicture& ring = vp.pictures[1];
    EXPECT_EQ(ring.row, 5);
    const std::vector<PrintedItem> chords = linesin(doc, ring);
    ASSERT_EQ(chords.size(), 40u);
    for (const PrintedItem& l : chords) EXPECT_NEAR(std::hypot(l.x - (ring.left + 300), l.y - (ring.top + 300)), 285, 1e-3);
    // On the page: ink in both squares, none inside the rectangle nor in the row with no file.
    const PixelBuffer page = pagepixels();
    EXPECT_GT(darkin(page, box.left, box.top, box.side), 20);
    EXPECT_GT(darkin(page, ring.left, ring.top, ring.side), 20);
    // The probe reaches 100 twips from the centre, well short of the outline at 142.5 and 285, so
    // ink here could only come from a fill.
    EXPECT_EQ(darkin(page, cx - 100, cy - 100, 200), 0) << "an outline, not a filled box";
    // rowtop[3] is printed row 4, the part without a file; the 100 skips the same inset a picture
    // would have.
    const double row4 = vp.tables.at(1).rowtop[3];
    EXPECT_EQ(darkin(page, box.left, row4 + 100, box.side), 0);
    // Switched off, the column stays blank on the page too.
    uis.frmPreview.blPartsPic = false;
    PrintCutlist();
    EXPECT_EQ(darkin(pagepixels(), box.left, box.top, box.side), 0);
}

// A plate with a file name gets a picture entry even when the file doesn't exist; the gap shows
// only on rendering, as a square without lines and without a message.
TEST_F(ReportPictures, APlateIsDrawnFromItsOutlineAndAMissingFileLeavesItsSquareBlank) {
    const std::string a = camfile("A.CAM", 2000, 1000);
    GridControl& g = plates.GRID1;
    g.setsize(3, 7);
    nest.platelist.assign(3, platelistrecord{});
    nest.nlistrows = 2;
    nest.platelist[1].name = a;
    nest.platelist[2].name = root + "MISSING.CAM";
    for (int r = 1; r <= 2; ++r) g.cell(r, 0) = std::to_string(r);
    for (const entityrecord& e : polygon({{0, 0}, {3000, 0}, {3000, 1500}, {0, 1500}}, 0)) core.DWG1.entities[++core.DWG1.NLS] = e;
    core.DWG1.partname = "NEST";
    // Taken after the nest outline is in place, so the comparison at the end covers entities,
    // count and name together.
    const drawingrecord before = core.DWG1;
    headlessui().clearlog();
    uis.frmPreview.blPlatePic = true;
    PrintPlateList();
    ASSERT_EQ(vp.pictures.size(), 2u);
    const PrintedDocument doc = rendered();
    const std::vector<PrintedItem> outline = linesin(doc, vp.pictures[0]);
    ASSERT_EQ(outline.size(), 4u);
    double w = 0;
    // The longest horizontal extent is the plate's length: 2000 scaled by 0.285 gives 570.
    for (const PrintedItem& l : outline) w = std::max(w, std::fabs(l.x2 - l.x));
    EXPECT_NEAR(w, 570, 1e-3) << "the plate's length across 95% of the square";
    EXPECT_TRUE(linesin(doc, vp.pictures[1]).empty());
    EXPECT_FALSE(headlessui().logged("Does not exist"));
    EXPECT_TRUE(core.DWG1 == before) << "the working drawing keeps the nest";
    const PixelBuffer page = pagepixels();
    EXPECT_GT(darkin(page, vp.pictures[0].left, vp.pictures[0].top, vp.pictures[0].side), 20);
    EXPECT_EQ(darkin(page, vp.pictures[1].left, vp.pictures[1].top, vp.pictures[1].side), 0);
}

}  // namespace
}  // namespace cnc
