// The Verify menu and the entity listing lines.
#include <cmath>
#include <string>
#include <vector>

#include "tests/cad/constructfixture.h"
#include "cad/shell/cadmenus.h"
#include "cad/cadstate.h"
#include "cad/edit/listing.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "paths/pathsstate.h"
#include "ui/listwindow.h"
#include "ui/numtext.h"
#include "ui/printpreview.h"
#include "cad/shell/utilities.h"
#include "ui/uistate.h"

namespace cnc::testing {
namespace {

// Checks the Verify menu and the listing lines beneath it, at two levels. Some tests load an
// entity and call a listing routine directly, then compare the columns of the line it wrote.
// Others queue answers, set the pending menu item and run the whole command, reading the list
// window, the dimensions or the print preview afterwards. The routines pass their values through
// shared registers in core and cad, so a test must fill these before the call.
class VerifyTest : public ConstructTest {
protected:
    void SetUp() override {
        ConstructTest::SetUp();
        core.pointmode = 1;
        cad.listwidth = 100;
        cad.listprintmode = 0;
        // The printed table and its wide cells are counted from zero in the tests, so both lists
        // start empty.
        cad.listtable.clear();
        cad.listspans.clear();
        cad.pickcount = 0;
        cad.verifynext = 0;
        settings.inchinput = 0;
        settings.unitfactor = 1;
        listform().cls();
    }
    void TearDown() override {
        settings.inchinput = 0;
        settings.unitfactor = 1;
        ConstructTest::TearDown();
    }
    // The answers must be queued before the menu starts, since verifymenu asks its questions while
    // it runs and returns only when the item is done.
    void run(int16_t item, std::initializer_list<Answer> answers) {
        script(answers);
        core.pendingitem = item;
        verifymenu();
    }
    // The text of the listed lines from `column` (1-based) for `n` characters.
    static std::string at(const std::string& line, int column, int n) {
        // The test on the size keeps substr from throwing when the line is too short; a field cut
        // off by the end of the line comes back shorter. The column must be at least 1.
        return column - 1 < static_cast<int>(line.size()) ? line.substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(n)) : "";
    }
    // The list window as it stands while the command waits for its key.
    std::vector<std::string> shown;
    // Copies the list at the moment of the wait, so the text is still there for the checks if the
    // command clears its window later.
    Answer capture() {
        return Answer::inwait([this] { shown.insert(shown.end(), listform().lines.begin(), listform().lines.end()); });
    }
    // Searches the captured lines and then the window as it is now, so a check that a text is
    // absent covers both.
    bool listed(const std::string& fragment) const {
        for (const std::string& l : shown)
            if (l.find(fragment) != std::string::npos) return true;
        for (const std::string& l : listform().lines)
            if (l.find(fragment) != std::string::npos) return true;
        return false;
    }
    // The listing routines work on the loaded entity and not on the row, so a row changed after
    // this call has to be loaded again.
    static void load(int16_t n) {
        core.indexreg = n;
        getentity();
    }
};

// A field may be written only if it lies within columns 1 to 100. Width 3 at column 98 ends at 98
// + 3 - 1 = 100 and fits; at 99 it would end at 101 and leaves blanks, as does column 0. The width
// pads a short text but does not cut a long one.
TEST_F(VerifyTest, PlaceFieldPadsCutsAndRefusesFieldsBeyondTheWidth) {
    struct fieldcase {
        int16_t column, width;
        const char* text;
        int at;
        const char* expect;
    } const cases[] = {
        {1, 4, " 5", 1, " 5  "},
        {10, 3, "ABCDEF", 10, "ABCDEF"},  // a longer text runs on
        {98, 3, "XYZ", 98, "XYZ"},
        {99, 3, "XYZ", 99, "  "},         // would end at 101: not written
        {0, 3, "XYZ", 1, "   "},
    };
    for (const fieldcase& c : cases) {
        SCOPED_TRACE(c.column);
        core.qntext.clear();
        core.strreg = c.text;
        int16_t column = c.column, width = c.width;
        placefield(column, width);
        ASSERT_EQ(core.qntext.size(), 100u);
        EXPECT_EQ(at(core.qntext, c.at, static_cast<int>(std::string(c.expect).size())), c.expect);
    }
}

// The decimal count is passed by reference and lowered for large values, so it carries over. After
// 1234.5678 with 3 decimals it is 1, and 2.3456 then shows as 2.3 instead of 2.346. 12345.6 brings
// it down to 0.
TEST_F(VerifyTest, LargeValuesLowerTheDecimalsOfTheFieldsAfterThem) {
    int16_t d = 1;
    core.realreg = 1234.56;
    formatreal(d);
    EXPECT_EQ(core.strreg, "1234.6");
    EXPECT_EQ(d, 1);
    d = 3;
    core.realreg = 1234.5678;
    formatreal(d);
    EXPECT_EQ(d, 1) << "lowered for the next value";
    core.realreg = 2.3456;
    formatreal(d);
    EXPECT_EQ(core.strreg, "2.3");
    core.realreg = 12345.6;
    formatreal(d);
    EXPECT_EQ(d, 0);
}

TEST_F(VerifyTest, ListingLinesPutEachKindInItsColumns) {
    const int16_t l = line(1234.5f, 2.25f, 10, 20);
    // Three different numbers, so that a mix-up between the path, previous and next columns would
    // show.
    row(l).path = 3, row(l).prev = 7, row(l).next = 9;
    row(l).layer = "ABCDEFGHIJKLMNOP";  // longer than 13: " 0" overwrites its 14th and 15th
    cad.typetext = "Line";
    load(l);
    liststraight();
    ASSERT_EQ(listform().lines.size(), 1u);
    // A copy, because the window receives more lines further down.
    const std::string s = listform().lines[0];
    // Numbers carry a leading blank, so entity 1 fills the first two of its four columns.
    EXPECT_EQ(at(s, 1, 4), " 1  ");
    EXPECT_EQ(at(s, 6, 5), "Line ");
    EXPECT_EQ(at(s, 12, 8), "1234.5  ");
    EXPECT_EQ(at(s, 20, 8), "2.3     ") << "the start Y keeps the lowered decimal count";
    EXPECT_EQ(at(s, 28, 8), "10      ");
    EXPECT_EQ(at(s, 44, 2), "mm");
    EXPECT_EQ(at(s, 65, 3), " 3 ");
    EXPECT_EQ(at(s, 69, 4), " 7  ");
    EXPECT_EQ(at(s, 73, 4), " 9  ");
    EXPECT_EQ(at(s, 81, 16), "ABCDEFGHIJKLM 0P");

    // The sign of kind gives the direction: -2 lists as CW and 2 as CCW. The row is loaded again
    // after the change, or the old direction would be listed.
    const int16_t a = arc(10, 0, 0, 10, 0, 0, -2);
    cad.typetext = "Arc";
    load(a);
    showdirection();
    EXPECT_EQ(at(listform().lines.back(), 6, 5), " CW  ");
    row(a).kind = 2;
    load(a);
    showdirection();
    EXPECT_EQ(at(listform().lines.back(), 6, 5), "CCW  ");

    // Table mode fills the row and names the wide cells.
    cad.listprintmode = 1;
    cad.pickcount = 1;
    const int16_t t = line(5, 5, 5, 5);
    // For a text, xc is the angle in radians, so pi / 2 must come out as 90 degrees.
    row(t).kind = 3, row(t).text = "NAME", row(t).xc = 3.14159265f / 2, row(t).yc = 5;
    load(t);
    showangle();
    ASSERT_EQ(cad.listtable.size(), 1u);
    EXPECT_EQ(cad.listtable[0][0], " 3");
    EXPECT_EQ(cad.listtable[0][6], "NAME");
    EXPECT_EQ(cad.listtable[0][4], "Angle= 90 Deg");
    EXPECT_EQ(cad.listtable[0][12], " 0");
    ASSERT_EQ(cad.listspans.size(), 2u);
    // The table's cells count from 0 and the spans' columns from 1, so the angle in cell 4 is
    // column 5 and the name in cell 6 is column 7.
    EXPECT_EQ(cad.listspans[0], (std::pair<int16_t, int16_t>{3, 5}));
    EXPECT_EQ(cad.listspans[1], (std::pair<int16_t, int16_t>{3, 7}));
}

TEST_F(VerifyTest, BevelLineOnlyForAnEntityWithTilt) {
    const int16_t a = line(0, 0, 10, 0);
    const int16_t b = line(0, 0, 10, 0);
    // The tilt is stored in radians; half a degree is listed as .5, without a leading zero.
    row(b).bevelhead[1] = 0.5f * 3.14159265f / 180;
    cad.typetext = "Line";
    for (int16_t n : {a, b}) {
        load(n);
        liststraight();
    }
    // One line for the first entity and two for the second, which puts the tilt line at index 2.
    ASSERT_EQ(listform().lines.size(), 3u);
    EXPECT_NE(listform().lines[2].find("Tilt Start 0 Tilt Stop .5"), std::string::npos) << listform().lines[2];
    EXPECT_EQ(cad.pickcount, 1);
}

TEST_F(VerifyTest, IdentifyListsTheMeasurementsOfAnArcAcrossZero) {
    const float r = 20;
    // The arc runs from 350 to 10 degrees, a sweep of 20 across zero, where a plain difference of
    // the angles would give -340. Its chord is 2 * 20 * sin(10 degrees), about 6.946.
    const float a1 = 350 * 3.14159265f / 180, a2 = 10 * 3.14159265f / 180;
    arc(r * std::cos(a1), r * std::sin(a1), r * std::cos(a2), r * std::sin(a2), 0, 0, 2);
    run(1, {clickat(20, 0), capture(), Answer::withkey(13), Answer::cancel()});
    EXPECT_TRUE(listed("Radius ")) << "an arc, not a full circle";
    const double chord = 2 * r * std::sin(10 * 3.14159265 / 180);
    core.realreg = chord;
    // The program's own number formatting makes the expected text, so the check does not depend on
    // how the digits are written.
    realtostr(3);
    EXPECT_TRUE(listed(core.strreg)) << core.strreg;
    EXPECT_TRUE(listed("Arc length "));
    EXPECT_FALSE(listed("Circumference"));
}

// The points are 30 and 40 apart, which gives a distance of 50 and an angle of 53.13 degrees.
// Picked in the reverse order the angle turns by 180 to 233.13, so the first pick is the origin.
TEST_F(VerifyTest, DistanceListsLengthComponentsAndAngle) {
    point(0, 0);
    point(30, 40);
    run(2, {clickat(0, 0), clickat(30, 40), capture(), Answer::withkey(13), Answer::cancel()});
    EXPECT_TRUE(listed("Total distance 50 mm"));
    EXPECT_TRUE(listed("X distance 30 mm"));
    EXPECT_TRUE(listed("Y distance 40 mm"));
    EXPECT_TRUE(listed("Angle 53.13 deg"));
    EXPECT_EQ(core.DWG1.NLS, 2);
    // Without this the lines of the first listing would still be searched.
    shown.clear();
    run(2, {clickat(30, 40), clickat(0, 0), capture(), Answer::withkey(13), Answer::cancel()});
    EXPECT_TRUE(listed("Angle 233.13 deg"));
}

// The sides add up to 100 + 50 + 100 + 50 = 300 and enclose 100 * 50 = 5000. The lines are drawn
// counterclockwise.
TEST_F(VerifyTest, ContourReportsLengthAreaDirectionClosureAndLimits) {
    line(0, 0, 100, 0);
    line(100, 0, 100, 50);
    line(100, 50, 0, 50);
    line(0, 50, 0, 0);
    run(3, {clickat(50, 0), capture(), Answer::withkey(13), Answer::cancel()});
    EXPECT_TRUE(listed("Entities:"));
    EXPECT_TRUE(listed(" 300"));
    EXPECT_TRUE(listed("5000"));
    EXPECT_TRUE(listed("CCW"));
    EXPECT_TRUE(listed("closed"));
    // The text "not closed" also contains "closed", so the check before this one alone would pass
    // for an open contour.
    EXPECT_FALSE(listed("not closed"));
    EXPECT_TRUE(listed("Limits :  0, 0 to  100, 50"));
}

TEST_F(VerifyTest, CheckDimensionOffsetsAndRemoval) {
    line(0, 0, 100, 0);
    core.DWG1.dimcount = 0;
    cad.dimensionsshown = 0;
    // Each dimension takes three clicks: its two points and its position. Both run from left to
    // right, and the one placed below the line gets offset 20, the one above -20.
    run(4, {clickat(0, 0), clickat(100, 0), clickat(50, -20), clickat(0, 0), clickat(100, 0), clickat(50, 20),
            Answer::cancel()});
    ASSERT_EQ(core.DWG1.dimcount, 2);
    EXPECT_EQ(cad.dimensionsshown, 1) << "the dimensions are on show once the command has run";
    // Dimensions are numbered from 1.
    EXPECT_NEAR(core.DWG1.dimensions[1].dimoffset, 20, 1e-3);
    EXPECT_NEAR(core.DWG1.dimensions[2].dimoffset, -20, 1e-3);
    // Item 5 brings the count from 2 to 1 and item 6 from 1 to 0; neither asks a question.
    run(5, {});
    EXPECT_EQ(core.DWG1.dimcount, 1);
    run(6, {});
    EXPECT_EQ(core.DWG1.dimcount, 0);
    run(4, {clickat(0, 0), clickat(100, 0), Answer::cancel()});
    EXPECT_EQ(core.DWG1.dimcount, 0) << "a cancel at the position adds nothing";
}

// The next number is kept in cad.verifynext between runs. Entity 5 is the last, so 1 is offered
// after it; accepting that shows entity 1 and moves on to 2. A typed 0 also leads back to 1.
TEST_F(VerifyTest, ShowEntityOffersTheNextAndStartsOverAfterTheLast) {
    for (int k = 0; k < 5; ++k) line(0, k * 10.0f, 10, k * 10.0f);
    run(7, {num(5), Answer::cancel()});
    EXPECT_EQ(cad.verifynext, 1) << "after the last entity the first is offered";
    run(7, {Answer::ok(), Answer::cancel()});
    EXPECT_EQ(cad.verifynext, 2);
    run(7, {num(0), Answer::cancel()});
    EXPECT_EQ(cad.verifynext, 1);
}

TEST_F(VerifyTest, ShowPartsLeavesTheDrawingAsItWas) {
    line(0, 0, 100, 0);
    line(100, 0, 100, 50);
    line(100, 50, 0, 50);
    line(0, 50, 0, 0);
    // A full copy of the drawing, taken by value, so that it keeps the old path numbers and
    // coordinates while the command works on the original.
    const drawingrecord before = core.DWG1;
    run(8, {Answer::ok(), num(1), Answer::cancel()});
    // The parts found for display must be dropped again when the command ends, along with any path
    // numbers they gave the entities.
    EXPECT_EQ(pth.partsfound, 0);
    EXPECT_EQ(core.DWG1.NLS, before.NLS);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(row(n).path, before.entities[n].path) << n;
        EXPECT_EQ(row(n).x1, before.entities[n].x1) << n;
    }
    EXPECT_EQ(core.DWG1.pathcount, before.pathcount);
}

TEST_F(VerifyTest, EntityListPrintsItsTableOverAsManyPagesAsItNeeds) {
    tablesize(300);
    for (int k = 0; k < 200; ++k) line(0, k * 1.0f, 10, k * 1.0f);
    core.DWG1.filename = "BRACKET";
    script({choice(1)});
    listentities();
    const printcomponent& vp = uis.frmPreview.VP;
    ASSERT_EQ(vp.tables.size(), 1u);
    const printtable& t = vp.tables[0];
    // One heading row and 200 entities.
    EXPECT_EQ(t.rows(), 201);
    ASSERT_EQ(t.colwidth.size(), 13u);
    // Every column on the page: together they fit between the margins, each as wide against
    // the others as the list lays them out.
    double total = 0;
    for (double w : t.colwidth) total += w;
    EXPECT_LE(total, vp.textright() - vp.marginleft);
    // The columns must also fill at least 95 percent of the text width, so a table shrunk far too
    // small does not pass.
    EXPECT_GT(total, 0.95 * (vp.textright() - vp.marginleft));
    // The widths are scaled to the page, so only their ratios can be compared. The vector counts
    // from 0 while cell() counts from 1: colwidth[12] belongs to cell(1, 13).
    EXPECT_NEAR(t.colwidth[8] / t.colwidth[0], 2350.0 / 950, 0.01);
    EXPECT_NEAR(t.colwidth[12] / t.colwidth[0], 750.0 / 950, 0.01);
    EXPECT_EQ(t.cell(1, 1).text, "#");
    EXPECT_EQ(t.cell(1, 13).text, "Extra");
    EXPECT_EQ(t.cell(1, 3).text, "Start             \nx (mm)     y (mm)");
    EXPECT_EQ(t.cell(2, 1).text, " 1");
    EXPECT_EQ(t.cell(2, 2).text, "Line");
    // Row 201 is entity 200, drawn with k = 199, and column 4 holds its start Y.
    EXPECT_EQ(t.cell(201, 4).text, "199");
    ASSERT_FALSE(vp.items.empty());
    EXPECT_EQ(vp.items[0].text, "Korvane Entity Part List");
    // The table must run over at least two pages, or the page numbers in the loop below would
    // prove little.
    ASSERT_GE(vp.pages, 2);
    for (int p = 1; p <= vp.pages; ++p)
        EXPECT_EQ(vp.footers[static_cast<std::size_t>(p - 1)].right, "Page " + std::to_string(p) + " of " + std::to_string(vp.pages));
    // Table mode has to be switched off again, or later listings would fill the print table
    // instead of the window.
    EXPECT_EQ(cad.listprintmode, 0);
    EXPECT_TRUE(uis.frmPreview.shown);

    // Last lists exactly the last entity.
    script({choice(3)});
    listentities();
    // The heading plus one entity; the 200 rows of the first print must not remain in the table.
    EXPECT_EQ(uis.frmPreview.VP.tables[0].rows(), 2);
    EXPECT_EQ(uis.frmPreview.VP.tables[0].cell(2, 1).text, " 200");
}

// The CAD program's List Entities (Utility, item 6) shows its own list: it prints nothing else
// first. The preview's rebuild re-runs a print command of the Files menu, which is not the
// list's way to start its document (the CAD program ran Scale Plot, its questions and its
// print, before the list).
TEST_F(VerifyTest, EntityListInTheCadProgramRunsNoOtherCommandFirst) {
    for (int k = 0; k < 4; ++k) line(0, k * 10.0f, 50, k * 10.0f);
    core.DWG1.filename = "/shop/parts/customer 12/FLANGE.CAM";
    // The state in which the CAD program starts the list. The pending menu and item must still be
    // the same afterwards.
    core.cadmode = 1;
    core.pendingmenu = 9;
    core.pendingitem = 6;
    headlessui().clearlog();
    // The counter is compared with its value from before the call, because earlier tests may have
    // raised it.
    const int builds = uis.frmPreview.documentbuilds;
    script({choice(1)});
    listentities();
    const printcomponent& vp = uis.frmPreview.VP;
    ASSERT_FALSE(vp.items.empty());
    EXPECT_EQ(vp.items[0].text, "Korvane Entity Part List");
    ASSERT_EQ(vp.tables.size(), 1u);
    EXPECT_EQ(vp.tables[0].rows(), 5);
    EXPECT_EQ(uis.frmPreview.documentbuilds, builds) << "the preview's rebuild ran";
    EXPECT_EQ(core.pendingmenu, 9);
    EXPECT_EQ(core.pendingitem, 6);
    // The whole log is joined into one text, so a single search finds the prompt of another
    // command wherever it was written.
    std::string asked;
    for (const std::string& l : headlessui().log()) asked += l + "\n";
    EXPECT_EQ(asked.find("Parts found"), std::string::npos) << asked;
    EXPECT_TRUE(uis.frmPreview.shown);
    // The title names the drawing whole; the footer's middle, between the date and the page
    // number, by its file alone.
    EXPECT_EQ(vp.items[1].text, "/shop/parts/customer 12/FLANGE.CAM");
    // Four entities and the heading fit on one page, so there is exactly one footer.
    ASSERT_EQ(vp.footers.size(), 1u);
    EXPECT_EQ(vp.footers[0].centre, "www.korvane.example  FLANGE.CAM");
}

}  // namespace
}  // namespace cnc::testing
