// The printed part list and remnant plate list, read back from the print component's record:
// title, header block, heading and body cells, colours, row heights, pictures and footers.
#include <gtest/gtest.h>

#include <string>

#include "config/controls.h"
#include "nesting/nestdialogs.h"
#include "nesting/nesttools.h"
#include "ui/printpreview.h"
#include "config/configstate.h"
#include "config/settings.h"
#include "nesting/neststate.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

// Fills the dialogs' grids and the nest tables with recognisable values, prints a part list or a
// remnant plate list, and reads the result back from the preview's print component. PrintCutlist()
// and PrintPlateList() take no arguments: they work from the global settings, the nest state and
// the plates dialog, so these must be filled before the call. Each print replaces the component's
// record, in which table 0 is the header block and table 1 the list itself. List rows 1 and 2 are
// headings, so entry r of a grid is found in row r + 2.
constexpr int white = 0xFFFFFF, nearblack = 0x010101;

// Fixture for both reports. The print component and the plates dialog are references to shared
// objects, not copies, so what a test writes there is what the report reads. SetUp leaves the
// grade empty on purpose, to show how a missing value prints, and starts with no parts and no
// plates.
class PartReports : public testing::Test {
protected:
    printcomponent& vp = uis.frmPreview.VP;
    blanksdataform& plates = blanksdatadialog();
    void SetUp() override {
        setunitlabels();
        settings.platelength = 3000;
        settings.platewidth = 2000;
        settings.ncfactor = 1;
        nest.curnest.ntorches = 2;
        nest.nestnames.nestjobname = "JOB7";
        plates.materialtext = "MILD STEEL";
        plates.gradetext.clear();
        plates.vthickness.text = "10";
        plates.GRID1.setsize(1, 7);
        parts(0);
    }
    // The parts list grid with n parts, each with its file.
    void parts(int n) {
        // The grid and the part table are filled side by side, because the report takes its text
        // from the grid and the picture's file from the table. Both get n + 1 rows: row 0 of the
        // grid holds the headings and parts count from 1.
        GridControl& g = partslistgrid();
        g.setsize(n + 1, 9);
        const char* headings[] = {"#", "Part", "Req", "Pri", "Rot", "Cut", "Wid", "Ht", "Prv"};
        for (int c = 0; c < 9; ++c) g.cell(0, c) = headings[c];
        nest.parttable.size(n + 1);
        nest.partcount = static_cast<int16_t>(n);
        for (int r = 1; r <= n; ++r) {
            const std::string k = std::to_string(r);
            // Columns get different prefixes so that a mix-up shows: part 3 has 13 required, 23
            // cut, width .53 and height .23. Priority and rotation are filled as well, though the
            // report leaves them out.
            const std::string row[] = {k, "PART" + k, "1" + k, "5", "0", "2" + k, ".5" + k, ".2" + k, ""};
            for (int c = 0; c < 9; ++c) g.cell(r, c) = row[c];
            nest.parttable.partfile[static_cast<std::size_t>(r)] = "P" + k + ".DXF";
        }
    }
    // at() throws if nothing has been printed yet, so a print has to come before any use of
    // header(), list() or text().
    const printtable& header() const { return vp.tables.at(0); }
    const printtable& list() const { return vp.tables.at(1); }
    std::string text(int r, int c) const { return list().cell(r, c).text; }
};

TEST_F(PartReports, ThirtyPartsFillTwoPagesWithAFooterOnEach) {
    parts(30);
    PrintCutlist();
    EXPECT_EQ(uis.reportkind, 1);
    EXPECT_TRUE(uis.frmPreview.shown);
    ASSERT_EQ(vp.items.size(), 5u) << "title, rule, header block, rule, parts table";
    const printitem& title = vp.items[0];
    EXPECT_EQ(title.text, "Lumetra Part List");
    EXPECT_EQ(title.fontname, "Times New Roman");
    EXPECT_EQ(title.fontsize, 20);
    EXPECT_TRUE(title.bold);
    EXPECT_TRUE(title.italic);
    for (int i : {1, 3}) {
        EXPECT_EQ(vp.items[static_cast<std::size_t>(i)].what, printitem::kind::rule);
        // The rules keep 8 mm clear of both page edges. Positions count 1440 to the inch, so 8 mm
        // is 8 * 1440 / 25.4, about 453.5.
        EXPECT_NEAR(vp.items[static_cast<std::size_t>(i)].x1, 8 * 1440 / 25.4, 0.01);
        EXPECT_NEAR(vp.items[static_cast<std::size_t>(i)].x2, vp.pagewidth - 8 * 1440 / 25.4, 0.01);
    }
    EXPECT_GT(vp.items[3].y1, vp.items[1].y1) << "the second rule stands below the header block";
    // Two heading rows and thirty parts.
    ASSERT_EQ(list().rows(), 32);
    for (int r = 1; r <= 30; ++r) {
        const std::string k = std::to_string(r);
        // The seven printed columns: number, name, required, cut, width, length and the picture
        // column, which has no text. The grid's priority and rotation are passed over, so the cut
        // quantity moves from the grid's sixth column to the list's fourth.
        const std::string want[] = {k, "PART" + k, "1" + k, "2" + k, ".5" + k, ".2" + k, ""};
        for (int c = 1; c <= 7; ++c) EXPECT_EQ(text(r + 2, c), want[c - 1]) << r << "," << c;
        EXPECT_DOUBLE_EQ(list().height(r + 2), 800);
        EXPECT_EQ(list().cell(r + 2, 1).forecolour, 0);
        EXPECT_TRUE(list().cell(r + 2, 2).nameformat);
        EXPECT_TRUE(list().cell(r + 2, 4).emphasis);
        EXPECT_FALSE(list().cell(r + 2, 3).emphasis);
    }
    const int pages = vp.pagecount();
    EXPECT_EQ(pages, 2);
    // The last row has to fall on page 2, so the second page really carries parts and not just a
    // footer.
    EXPECT_EQ(list().rowpage.back(), 2);
    ASSERT_EQ(vp.footers.size(), 2u);
    for (int p = 1; p <= pages; ++p) {
        const printfooter& f = vp.footers[static_cast<std::size_t>(p - 1)];
        EXPECT_EQ(f.left, "01/01/2026");
        EXPECT_FALSE(f.centre.empty());
        EXPECT_EQ(f.right, "Page " + std::to_string(p) + " of 2");
    }
    EXPECT_EQ(vp.hdrfontsize, 8);
    EXPECT_EQ(vp.hdrfontname, "Times New Roman");
}

TEST_F(PartReports, TheHeaderBlockShowsThePlateAndTheNest) {
    struct Case {
        int r, c;
        const char* text;
    };
    // An empty grade, and a programmer and customer that were never filled in, print as
    // <Unassigned>. The leading space in " 10 mm" and " 2" is part of the expected text. Column 3
    // is a blank gap between the two label and value pairs.
    const Case cases[] = {
        {1, 1, "Material:"}, {1, 2, "MILD STEEL"}, {2, 1, "Grade:"},        {2, 2, "<Unassigned>"},
        {3, 1, "Plate Size:"}, {3, 2, "3000 x 2000 mm"}, {4, 1, "Thickness:"}, {4, 2, " 10 mm"},
        {5, 1, "Torches:"},  {5, 2, " 2"},         {1, 4, "Nest Name:"},   {1, 5, "JOB7"},
        {2, 4, "Programmer:"}, {2, 5, "<Unassigned>"}, {3, 4, "Customer:"}, {3, 5, "<Unassigned>"},
        {1, 3, ""},          {4, 4, ""},           {5, 5, ""},
    };
    PrintCutlist();
    EXPECT_EQ(header().rows(), 5);
    EXPECT_EQ(header().colwidth, (std::vector<double>{1440, 2880, 720, 1440, 2880}));
    EXPECT_EQ(header().border, 0);
    EXPECT_EQ(header().fontsize, 11);
    EXPECT_FALSE(header().bold);
    EXPECT_FALSE(header().italic);
    for (const Case& c : cases) EXPECT_EQ(header().cell(c.r, c.c).text, c.text) << c.r << "," << c.c;
}

TEST_F(PartReports, UnitsFollowTheDisplayAndOutputModes) {
    struct Case {
        int16_t inch;
        float outputfactor;
        const char* thickness;
        const char* platesize;
        const char* unitrow;
    };
    // The plate size is converted, the thickness is not: 3000 / 25.4 prints as 118.1102 and 2000 /
    // 25.4 as 78.74016, while .375 appears as typed. The millimetre case after the inch one shows
    // that the units are read afresh at each print, and its empty thickness prints as <Unassigned>
    // with no unit.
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
        PrintCutlist();
        EXPECT_EQ(header().cell(3, 2).text, c.platesize);
        // The length label brings its own leading space, so none is added between the figure and
        // the unit.
        const std::string thickness = *c.thickness ? std::string(" ") + c.thickness + cfg.lengthlabel : "<Unassigned>";
        EXPECT_EQ(header().cell(4, 2).text, thickness);
        EXPECT_EQ(text(2, 5), c.unitrow);
        EXPECT_EQ(text(2, 6), c.unitrow);
    }
}

TEST_F(PartReports, TheHeadingRowsReadOverTwoLinesWhiteOnBlack) {
    PrintCutlist();
    const char* top[] = {"#", "Part", "Required", "Cut", "Width", "Length", ""};
    const char* second[] = {"", "Name", "Quantity", "Quantity", "m", "m", ""};
    ASSERT_EQ(list().rows(), 2) << "an empty list prints the two heading rows only";
    // These widths also fix where column 7 begins, which the picture test adds up again; a change
    // here has to be made there too.
    EXPECT_EQ(list().colwidth, (std::vector<double>{450, 3750, 1450, 1450, 1250, 1250, 1450}));
    EXPECT_EQ(list().colalign, (std::vector<int>(7, 2)));
    EXPECT_EQ(list().border, 8);
    for (int c = 1; c <= 7; ++c) {
        EXPECT_EQ(text(1, c), top[c - 1]);
        EXPECT_EQ(text(2, c), second[c - 1]);
        for (int r = 1; r <= 2; ++r) {
            EXPECT_EQ(list().cell(r, c).backcolour, nearblack);
            EXPECT_EQ(list().cell(r, c).forecolour, white);
        }
    }
    EXPECT_NEAR(list().height(2), 1.1 * list().height(1), 1e-9);
    // Even a list without parts fills one page and gets its footer.
    ASSERT_EQ(vp.footers.size(), 1u);
    EXPECT_EQ(vp.footers[0].right, "Page 1 of 1");
}

TEST_F(PartReports, PicturesTakeASquareOfColumnSevenWhenSwitchedOn) {
    parts(3);
    // Part 2 loses its file but keeps its row, so the second picture recorded belongs to part 3.
    nest.parttable.partfile[2].clear();
    uis.frmPreview.blPartsPic = true;
    PrintCutlist();
    ASSERT_EQ(vp.pictures.size(), 2u) << "a part without a file has no picture";
    const printpicture& p = vp.pictures[0];
    EXPECT_EQ(p.row, 3);
    EXPECT_EQ(p.col, 7);
    EXPECT_EQ(p.file, "P1.DXF");
    EXPECT_DOUBLE_EQ(p.side, 600);
    // The left margin plus the six columns before the picture's. The picture is centred both ways:
    // (1450 - 600) / 2 = 425 in from the cell's left edge, and (800 - 600) / 2 = 100 down from the
    // top of the row.
    const double cellleft = 8 * 1440 / 25.4 + 450 + 3750 + 1450 + 1450 + 1250 + 1250;
    EXPECT_NEAR(p.left, cellleft + (1450 - 600) / 2.0, 1e-6);
    // rowtop counts from 0 whereas cells and the picture's row count from 1, so index 2 is row 3,
    // the first part's row.
    EXPECT_DOUBLE_EQ(p.top, list().rowtop[2] + 100);
    EXPECT_EQ(vp.pictures[1].file, "P3.DXF");
    uis.frmPreview.blPartsPic = false;
    PrintCutlist();
    EXPECT_TRUE(vp.pictures.empty());
    EXPECT_DOUBLE_EQ(list().height(3), 800) << "the rows keep their height without pictures";
}

TEST_F(PartReports, PrintingTwiceKeepsOnlyTheSecondDocument) {
    parts(2);
    PrintCutlist();
    const std::size_t items = vp.items.size();
    parts(1);
    PrintCutlist();
    // The number of items does not depend on the number of parts, as the whole list is one item.
    // Had the second print been added to the first, there would be twice as many items and four
    // tables.
    EXPECT_EQ(vp.items.size(), items);
    EXPECT_EQ(vp.tables.size(), 2u);
    EXPECT_EQ(list().rows(), 3);
    EXPECT_EQ(uis.frmPreview.shows, 2);
}

TEST_F(PartReports, ThePlatesListsPrintButtonPrintsThePartList) {
    parts(2);
    plates.controls();
    // Goes through the button's own handler, so the wiring is tested as well. The button belongs
    // to the plates dialog, yet it must print the parts: report kind 1, with two heading rows and
    // two parts.
    plates.CmdPrint.onclick();
    EXPECT_EQ(uis.reportkind, 1);
    EXPECT_EQ(vp.items[0].text, "Lumetra Part List");
    EXPECT_EQ(list().rows(), 4);
}

class PlateReport : public PartReports {
protected:
    // The plates grid with n plates; plate 2 has no file.
    void platelist(int n) {
        GridControl& g = plates.GRID1;
        g.setsize(n + 1, 7);
        nest.platelist.assign(static_cast<std::size_t>(n) + 1, platelistrecord{});
        nest.nlistrows = static_cast<int16_t>(n);
        for (int r = 1; r <= n; ++r) {
            const std::string k = std::to_string(r);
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
    // This header block is shorter than the part list's: plate size and torches are absent, so the
    // thickness moves up from row 4 to row 3.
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
        // The grid's seventh column, the thickness, is not printed; the list's seventh is kept for
        // the picture and has no text.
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

// Inch mode changes the area heading to ft2 and the unit after the thickness to in, but the Length
// and Width headings stay in mm. The thickness figure itself is not converted.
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

}  // namespace
}  // namespace cnc
