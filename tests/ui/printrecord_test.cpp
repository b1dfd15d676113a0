// The print component's record: lengths with units, cell ranges with omitted bounds, tables
// continued on new pages, and the footer rendered for every page.
#include <gtest/gtest.h>

#include <string>

#include "platform/printer.h"
#include "ui/printpreview.h"

namespace cnc {
namespace {

TEST(PrintLength, TextsCarryTheirUnitAndNumbersAreTwips) {
    struct Case {
        const char* text;
        double twips;
    };
    const Case cases[] = {{"8mm", 8 * 1440 / 25.4}, {"1in", 1440}, {".5in", 720}, {"2IN", 2880}, {"300", 300}, {"", 0}, {"1.5cm", 850.39}};
    for (const Case& c : cases) EXPECT_NEAR(printlength(c.text), c.twips, 0.01) << c.text;
}

class PrintRecord : public ::testing::Test {
protected:
    printcomponent vp;
    void SetUp() override {
        vp.setmargin(printside::top, "1in");
        vp.setmargin(printside::bottom, "1in");
        vp.startdoc();
    }
    // A table of `rows` rows by 3 columns of 1000 twips, ended at once unless kept open.
    void table(int rows, double height) {
        vp.starttable();
        vp.addtable("^+1000|^+1000|>+1000", "", "");
        vp.settablecell(cellproperty::rows, rows);
        vp.settablecell(cellproperty::rowheight, height);
    }
};

TEST_F(PrintRecord, OmittedBoundsWidenTheRange) {
    struct Case {
        int r1, c1, r2, c2;
        const char* marked;  // rows 1..3 by columns 1..3, x marked
    };
    const Case cases[] = {
        {0, 0, 0, 0, "xxxxxxxxx"}, {2, 0, 0, 0, "...xxx..."}, {0, 3, 0, 0, "..x..x..x"},
        {1, 2, 2, 3, ".xx.xx..."}, {3, 3, 0, 0, "........x"}, {2, 0, 3, 0, "...xxxxxx"},
    };
    for (const Case& c : cases) {
        table(3, 0);
        vp.settablecell(cellproperty::text, "x", c.r1, c.c1, c.r2, c.c2);
        vp.endtable();
        const printtable& t = vp.tables.back();
        std::string got;
        for (int r = 1; r <= 3; ++r)
            for (int col = 1; col <= 3; ++col) got += t.cell(r, col).text.empty() ? "." : t.cell(r, col).text;
        EXPECT_EQ(got, c.marked) << c.r1 << "," << c.c1 << "," << c.r2 << "," << c.c2;
    }
}

TEST_F(PrintRecord, TheFormatGivesWidthsAndAlignment) {
    table(1, 0);
    vp.endtable();
    const printtable& t = vp.tables.back();
    EXPECT_EQ(t.colwidth, (std::vector<double>{1000, 1000, 1000}));
    EXPECT_EQ(t.colalign, (std::vector<int>{2, 2, 1}));
}

TEST_F(PrintRecord, ATableContinuesOnNewPagesRowByRow) {
    vp.fontsize = 20;
    vp.paragraph("Title");
    const double top = vp.currenty;
    EXPECT_DOUBLE_EQ(top, 1440 + 500);
    table(40, 800);
    EXPECT_DOUBLE_EQ(vp.tablecell(cellproperty::rowheight, 3), 800);
    EXPECT_DOUBLE_EQ(vp.tablecell(cellproperty::rows), 40);
    vp.endtable();
    const printtable& t = vp.tables.back();
    // 16838 - 1440 at the foot: 16 rows fit below the title, then 17 a page.
    EXPECT_EQ(t.rowpage[15], 1);
    EXPECT_EQ(t.rowpage[16], 2);
    EXPECT_DOUBLE_EQ(t.rowtop[16], 1440);
    EXPECT_EQ(t.rowpage[33], 3);
    EXPECT_EQ(vp.pagecount(), 3);
    EXPECT_DOUBLE_EQ(vp.currenty, 1440 + 7 * 800);
}

// A row of no height of its own is as high as its cell of most lines: a heading of two lines
// ends where the next row begins; a height set keeps the row to it.
TEST_F(PrintRecord, ARowHoldsTheLinesOfItsCells) {
    vp.fontsize = 8;
    const double line = 8 * 20 * 1.25;
    struct Case {
        const char* first;
        const char* second;
        double set;  // the rows' height, 0 none
        double expected;
    } cases[] = {
        {"#", "Type", 0, line},
        {"Start\nx (mm)", "Type", 0, 2 * line},
        {"Start\nx (mm)", "Centre\nx (mm)\ny (mm)", 0, 3 * line},
        {"Start\nx (mm)", "", 300, 300},
    };
    for (const Case& c : cases) {
        table(2, c.set);
        vp.settablecell(cellproperty::text, c.first, 1, 1);
        vp.settablecell(cellproperty::text, c.second, 1, 2);
        vp.settablecell(cellproperty::text, "1", 2, 1);
        const double top = vp.currenty;
        vp.endtable();
        const printtable& t = vp.tables.back();
        EXPECT_DOUBLE_EQ(t.height(1), c.expected) << c.first << " | " << c.second;
        EXPECT_DOUBLE_EQ(t.rowtop[1] - t.rowtop[0], c.expected) << "the next row starts below the first's lines";
        EXPECT_DOUBLE_EQ(t.rowtop[0], top);
    }
}

TEST_F(PrintRecord, TheFooterIsRenderedForEveryPage) {
    table(40, 800);
    vp.endtable();
    vp.footer = "01/01/2026|centre|Page %d of " + std::to_string(vp.pagecount());
    vp.enddoc();
    ASSERT_EQ(vp.footers.size(), 3u);
    for (int p = 1; p <= 3; ++p) {
        const printfooter& f = vp.footers[static_cast<std::size_t>(p - 1)];
        EXPECT_EQ(f.left, "01/01/2026");
        EXPECT_EQ(f.centre, "centre");
        EXPECT_EQ(f.right, "Page " + std::to_string(p) + " of 3");
    }
}

TEST_F(PrintRecord, StartingADocumentDiscardsTheOldOne) {
    vp.paragraph("old");
    table(2, 0);
    vp.endtable();
    vp.enddoc();
    vp.startdoc();
    vp.paragraph("new");
    vp.enddoc();
    ASSERT_EQ(vp.items.size(), 1u);
    EXPECT_EQ(vp.items[0].text, "new");
    EXPECT_TRUE(vp.tables.empty());
    EXPECT_EQ(vp.pagecount(), 1);
}

void recordcell(int row, int col, double left, double top, double right, double bottom);
std::vector<std::string> seen;
void recordcell(int row, int col, double left, double top, double right, double bottom) {
    seen.push_back(std::to_string(row) + "," + std::to_string(col) + ":" + std::to_string(static_cast<int>(left)) + "," +
                   std::to_string(static_cast<int>(top)) + "," + std::to_string(static_cast<int>(right - left)) + "x" +
                   std::to_string(static_cast<int>(bottom - top)));
}

TEST_F(PrintRecord, TheCellHookSeesEveryCellWhereItLands) {
    seen.clear();
    vp.cellhook = recordcell;
    vp.setmargin(printside::left, "1in");
    table(2, 500);
    vp.endtable();
    EXPECT_EQ(seen, (std::vector<std::string>{"1,1:1440,1440,1000x500", "1,2:2440,1440,1000x500", "1,3:3440,1440,1000x500",
                                              "2,1:1440,1940,1000x500", "2,2:2440,1940,1000x500", "2,3:3440,1940,1000x500"}));
}

// Every text of the document as it goes onto a page stays inside the page's right margin,
// and inside its own column in a table: a long path shows its two ends with "\u2026" between.
TEST_F(PrintRecord, PrintedTextsKeepInsideThePageAndTheirColumns) {
    const std::string path = "/work/wt/somebody/build/test/testresults/realx/AVeryLongTestNameOfTheFolder/folder/FLANGE.NC";
    vp.fontname = "Courier New";
    vp.fontsize = 9;
    vp.paragraph(std::string(30, ' ') + "File .. \t" + path);
    vp.paragraph("short line");
    vp.starttable();
    vp.addtable("<+1500|<+3000", "Entity;Drawing", "1;" + path + "|2;FLANGE");
    vp.settablecell(cellproperty::text, "Start\nx (mm)", 1, 1);
    vp.endtable();
    vp.enddoc();
    PageRecorder page;
    renderpreview(vp, page);
    const double right = vp.pagewidth - vp.marginright;
    std::vector<std::string> texts;
    ASSERT_FALSE(page.document().pages.empty());
    for (const PrintedItem& i : page.document().pages[0]) {
        if (i.kind != PrintedItem::Kind::Text) continue;
        page.setfontsize(i.points);
        EXPECT_LE(i.x + page.textwidth(i.text), right + 0.5) << i.text;
        texts.push_back(i.text);
    }
    ASSERT_GE(texts.size(), 4u);
    const std::string& heading = texts[0];
    EXPECT_EQ(heading.rfind(std::string(30, ' ') + "File .. \t/work/", 0), 0u) << heading;
    EXPECT_NE(heading.find("\u2026"), std::string::npos) << heading;
    EXPECT_EQ(heading.substr(heading.size() - 9), "FLANGE.NC") << heading;
    EXPECT_EQ(texts[1], "short line");
    // The drawing's cell: inside its 3000 twips, from the column's left edge.
    bool cell = false;
    for (const PrintedItem& i : page.document().pages[0]) {
        if (i.kind != PrintedItem::Kind::Text || i.text.find("FLANGE.NC") == std::string::npos || i.text == heading) continue;
        page.setfontsize(i.points);
        EXPECT_LE(page.textwidth(i.text), 3000 + 0.5) << i.text;
        EXPECT_EQ(i.text.rfind("/work/", 0), 0u) << i.text;
        cell = true;
    }
    EXPECT_TRUE(cell) << "the long cell was not printed";
    // A heading of two lines prints them one under the other, each whole.
    std::vector<const PrintedItem*> heading2;
    for (const PrintedItem& i : page.document().pages[0])
        if (i.kind == PrintedItem::Kind::Text && (i.text == "Start" || i.text == "x (mm)")) heading2.push_back(&i);
    ASSERT_EQ(heading2.size(), 2u);
    EXPECT_EQ(heading2[0]->x, heading2[1]->x);
    EXPECT_GT(heading2[1]->y, heading2[0]->y);
}

}  // namespace
}  // namespace cnc
