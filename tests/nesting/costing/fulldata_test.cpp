// The parts list window driven headless: its layout and row texts, the in-cell commits of
// Req, Pri and Rot with the lowered-Req question, the editor placement and the keys.
#include <gtest/gtest.h>

#include <string>

#include "nesting/loop/nestcommands.h"
#include "nesting/dialogs/nestdialogs.h"
#include "nesting/nesting.h"
#include "nesting/costing/partslist.h"
#include "nesting/plates/platestore.h"
#include "../nestviewfixture.h"
#include "paths/pathsstate.h"
#include "ui/uistate.h"
#include "nesting/view/viewstate.h"
#include "nesting/costing/costingstate.h"
#include "nesting/dialogs/nestjob.h"

namespace cnc {
namespace {

// Builds a small job in the global part table, fills the parts list from it and calls the window's
// event handlers as a user's clicks and keys would. rectangle() adds parts, show() then fills the
// grid, and type() takes a value through click, editor and Enter. Results are read from the part
// table, the grid cells and the number of placements. Parts and grid rows both count from 1, with
// row 0 for the headings, so part p stands in row p. Nested counts and torches are set by hand
// before the edit that depends on them.
class PartsList : public NestScreen {
protected:
    fulldataform& f = viewroom.fulldata;
    void SetUp() override {
        NestScreen::SetUp();
        initnestarrays(1);
        nest.curplate = nest.nplates = 1;
        settings.inchinput = 0;
        settings.unitfactor = 1;
        // Makes one column unit a whole number: 0.9 * 13000 / 13 = 900.
        f.spread.width = 13000;
    }
    parttablerecord& t() { return nest.parttable; }
    // Turns a 1-based part number, or a grid column, into an index without sign warnings.
    std::size_t r(int p) { return static_cast<std::size_t>(p); }
    int rectangle(float w, float h, int16_t req = 3) {
        const int p = addpart({polygon({{0, 0}, {w, 0}, {w, h}, {0, h}})});
        // The folder is there to be dropped: the list shows the bare file name, such as P1.DXF.
        t().partfile[r(p)] = "C:\\JOBS\\P" + std::to_string(p) + ".DXF";
        t().nreq[r(p)] = req;
        return p;
    }
    void show() {
        eng.n1 = 1;
        nest.partlistrow = 1;
        setalldata();
        nestcosting.gridevents = 1;
    }
    // The user moves to a cell, types into its editor and presses Enter.
    void type(int row, int col, const std::string& text) {
        f.GRID1.row = row, f.GRID1.col = col;
        // The click opens the editor and loads the cell's present text into it, so row and column
        // must be set before it and the new text after it.
        f.gridclick();
        f.txtgrid1.text = text;
        f.txtgrid1keypress(13);
    }
    std::string cell(int row, int col) { return f.GRID1.at(row, col).text; }
};

TEST_F(PartsList, LoadLaysOutTheNineColumnsFromTheContainer) {
    loadfulldata();
    EXPECT_EQ(f.caption, "Parts List");
    EXPECT_EQ(f.bexit.caption, "View Nest");
    EXPECT_EQ(f.Add.tooltip, "Add part from disc");
    const std::string headings[] = {"#", "Part name", "Req", "Pri", "Rot", "Cut", "Wid", "Ht", "Prv"};
    // The units add up to 13, the divisor used for u.
    const int units[] = {1, 4, 1, 1, 2, 1, 1, 1, 1};
    const int u = static_cast<int>(0.9 * f.spread.width / 13);
    double sum = 0;
    for (int c = 0; c < 9; ++c) {
        EXPECT_EQ(f.GRID1.at(0, c).text, headings[c]) << c;
        EXPECT_EQ(f.GRID1.colwidth[r(c)], units[c] * u) << c;
        EXPECT_EQ(f.headingalign[r(c)], c >= 2 ? AlignRight : AlignLeft) << c;
        sum += f.GRID1.colwidth[r(c)];
    }
    EXPECT_LE(sum, 0.9 * f.spread.width);
    // Each unit is cut to a whole number and so loses less than 1; over 13 units the total falls
    // short by less than 13.
    EXPECT_GT(sum, 0.9 * f.spread.width - 13);
    EXPECT_FALSE(f.txtgrid1.visible);
    EXPECT_FALSE(f.lstgrid1.visible);
    EXPECT_EQ(f.GRID1.row, 1);
    EXPECT_EQ(f.GRID1.col, 3);
}

TEST_F(PartsList, RowsShowTheSizesInTheUserUnitsAndTheirColour) {
    // Widths are in millimetres and shown as metres or inches with up to three decimals: 1250
    // gives 1.25 m, or 1250 / 25.4 = 49.213 in. A whole number keeps its point and a fraction has
    // no leading zero.
    struct row {
        float width;
        int16_t inch;
        const char* shown;
    } sizes[] = {{1250, 0, "1.25"}, {1250, 1, "49.213"}, {25.4f, 1, "1."}, {12.3456f, 0, ".012"}};
    for (const row& s : sizes) {
        settings.inchinput = s.inch;
        // The factor has to change together with the inch flag.
        settings.unitfactor = s.inch ? 25.4f : 1;
        EXPECT_EQ(partsizetext(s.width), s.shown) << s.width << " " << s.inch;
    }
    settings.inchinput = 0;
    settings.unitfactor = 1;
    // A row is white while parts are still missing, as with 1 of 3 cut. It is grey when none are
    // required or when the cut count has reached or passed the required one.
    struct colour {
        int16_t req, cut;
        int back;
    } colours[] = {{0, 0, 0xC0C0C0}, {3, 3, 0xC0C0C0}, {3, 1, 0xFFFFFF}, {3, 4, 0xC0C0C0}};
    for (const colour& c : colours) {
        // With both counters back at 0 the next rectangle is part 1 again and lands in row 1.
        eng.partcount = 0;
        core.DWG2.NLS = 0;
        const int p = rectangle(1250, 400, c.req);
        t().nnested[r(p)] = c.cut;
        t().priority[r(p)] = 7;
        t().nprev[r(p)] = 2;
        t().rotoption[r(p)] = 3;
        show();
        for (int col = 0; col < 9; ++col) EXPECT_EQ(f.GRID1.at(1, col).backcolour, c.back) << c.req << "/" << c.cut;
    }
    // These texts belong to the last colour case, 3 required and 4 cut; rotation option 3 shows as
    // its name.
    const std::string texts[] = {"1", "P1.DXF", "3", "7", "0,90,180,270", "4", "1.25", ".4", "2"};
    for (int col = 0; col < 9; ++col) EXPECT_EQ(cell(1, col), texts[col]) << col;
    EXPECT_EQ(eng.requiredtotal, 3);
}

TEST_F(PartsList, PriorityCommitsRoundAndLimit) {
    rectangle(100, 100);
    show();
    // The range is 0 to 9 and halves round to the even number, so 4.5 gives 4 and 5.5 gives 6.
    // Text without a number gives 0, but an empty text keeps the value before it, here the 3 read
    // from "3x". The last row therefore depends on the one above it.
    const std::pair<const char*, int16_t> typed[] = {{"15", 9}, {"-2", 0}, {"4.5", 4}, {"5.5", 6}, {"abc", 0}, {"3x", 3}, {"", 3}};
    for (const auto& [text, kept] : typed) {
        type(1, 3, text);
        EXPECT_EQ(t().priority[1], kept) << text;
    }
}

TEST_F(PartsList, RequiredQuantityIsKeptInItsField) {
    rectangle(100, 100);
    show();
    // 29999 replaces values too large for a 16-bit field and is not a general ceiling: 32000 fits
    // below 32767 and stays. Negative input becomes 0.
    const std::pair<const char*, int16_t> typed[] = {{"40000", 29999}, {"32000", 32000}, {"-5", 0}, {"1e30", 29999}, {"12", 12}};
    for (const auto& [text, kept] : typed) {
        type(1, 2, text);
        EXPECT_EQ(t().nreq[1], kept) << text;
        EXPECT_EQ(cell(1, 2), std::to_string(kept)) << text;
    }
    EXPECT_EQ(eng.requiredtotal, 12);
    // The quantity was lowered several times, but with nothing nested there is no placement to ask
    // about.
    EXPECT_FALSE(headlessui().logged("Parts to be removed"));
}

TEST_F(PartsList, LoweringBelowTheNestedCountAsksOnceAndYesRemovesPlacements) {
    plate();
    const int p = rectangle(100, 100, 5);
    for (int i = 0; i < 2; ++i) place(p, 300 + 300 * i, 300);
    nest.curnest.ntorches = 2;
    // Set by hand to agree with the placements: 2 placements times 2 torches are 4 parts. Typing 2
    // then leaves 4 - 2 = 2 to be removed.
    t().nnested[r(p)] = 4;
    show();
    // No restores the remembered quantity.
    headlessui().queue(Answer::no());
    type(1, 2, "2");
    EXPECT_TRUE(headlessui().logged("2 Parts to be removed"));
    EXPECT_EQ(t().nreq[r(p)], 5);
    EXPECT_EQ(core.nestarrays.nplaced, 2);
    // Yes with two torches: one placement stands for two parts.
    headlessui().clearlog();
    headlessui().queue(Answer::yes());
    type(1, 2, "2");
    EXPECT_TRUE(headlessui().logged("2 Parts to be removed"));
    EXPECT_EQ(t().nreq[r(p)], 2);
    EXPECT_EQ(t().nnested[r(p)], 2);
    EXPECT_EQ(core.nestarrays.nplaced, 1);
    // Enter again on the same value asks nothing.
    headlessui().clearlog();
    f.txtgrid1.text = "2";
    // Raises the nested count above the 2 in the cell again, so a question would be due if the
    // unchanged value were handled as a new one.
    t().nnested[r(p)] = 4;
    f.txtgrid1keypress(13);
    EXPECT_FALSE(headlessui().logged("Parts to be removed"));
    EXPECT_EQ(t().nreq[r(p)], 2);
    // Raising never asks.
    type(1, 2, "9");
    EXPECT_FALSE(headlessui().logged("Parts to be removed"));
    EXPECT_EQ(t().nreq[r(p)], 9);
}

TEST_F(PartsList, RotationCommitsByNameFromTheListEditor) {
    rectangle(100, 100);
    show();
    // Column 4 is Rot, which opens the list of names in place of the text box.
    f.GRID1.row = 1, f.GRID1.col = 4;
    f.gridclick();
    ASSERT_TRUE(f.lstgrid1.visible);
    EXPECT_FALSE(f.txtgrid1.visible);
    ASSERT_EQ(f.lstgrid1.items.size(), 6u);
    EXPECT_EQ(f.lstgrid1.items[5], "0,180 + ALL");
    EXPECT_EQ(f.lsttext, "None");
    f.lstgrid1scroll();
    f.lstgrid1scroll();
    EXPECT_EQ(f.lsttext, "0,90");
    // The list editor commits at the next grid click. The stored option is the position of the
    // name counted from 0, so "0,90" is 2.
    f.gridclick();
    EXPECT_EQ(t().rotoption[1], 2);
    EXPECT_EQ(cell(1, 4), "0,90");
    for (int i = 0; i < 4; ++i) f.lstgrid1scroll();
    EXPECT_EQ(f.lsttext, "None");  // from the last name back to the first
    // A name that is not in the list is dropped and the option stays at the last committed 2.
    f.lsttext = "Sideways";
    f.gridclick();
    EXPECT_EQ(t().rotoption[1], 2);
}

TEST_F(PartsList, TheTextEditorStandsOverItsCellAndTheCellTurnsYellow) {
    rectangle(100, 100);
    rectangle(200, 100);
    show();
    f.GRID1.left = 100, f.GRID1.top = 50;
    f.GRID1.row = 2, f.GRID1.col = 3;
    f.gridclick();
    ASSERT_TRUE(f.txtgrid1.visible);
    const double u = f.GRID1.colwidth[0];
    EXPECT_DOUBLE_EQ(f.txtgrid1.left, 100 + 6 * u);  // after #, the name (4u) and Req
    // The heading and row 1 lie above row 2, hence two row heights.
    EXPECT_DOUBLE_EQ(f.txtgrid1.top, 50 + 2 * f.GRID1.rowheight);
    EXPECT_DOUBLE_EQ(f.txtgrid1.width, u);
    EXPECT_EQ(f.txtgrid1.text, "0");
    // The whole text is selected, so the first key typed replaces it.
    EXPECT_EQ(f.txtgrid1.sellength, 1);
    EXPECT_EQ(f.GRID1.at(2, 3).backcolour, 0xFFFF);
    // The click moves the current part along with the row.
    EXPECT_EQ(nest.partlistrow, 2);
    EXPECT_EQ(eng.n1, 2);
    // Moving over the window outside the grid commits and clears the editor cell.
    f.txtgrid1.text = "6";
    f.formmousemove();
    EXPECT_EQ(t().priority[2], 6);
    // Row and column 0 mean that no cell is being edited.
    EXPECT_EQ(f.lastrow, 0);
    EXPECT_EQ(f.lastcol, 0);
    // Events that arrive while the list moves the grid itself do nothing.
    f.igridchange = 1;
    f.GRID1.row = 1;
    // The grid already stands on row 1, but the handler returns without following it because
    // igridchange is set.
    f.rowcolchange();
    EXPECT_EQ(nest.partlistrow, 2);
}

// Each placement stands for as many parts as there are torches: the removed placements are the
// parts to remove divided by the torches, rounded up, and never more than are placed.
struct TorchCase {
    const char* what;
    // Torch count, placements put on the plate, and the parts counted as cut before the edit.
    int16_t torches, placed, cut;
    const char* req;
    // Placements still on the plate, and the parts counted as cut after the edit.
    int16_t left, cutafter;
};
class TorchRemoval : public PartsList, public ::testing::WithParamInterface<TorchCase> {};

// With 2 torches, 3 placements and 6 cut, typing 3 leaves 3 parts to remove; 3 / 2 rounds up to 2
// placements, so 1 stays. The cut count drops to the typed 3, by the parts asked for and not by
// the 4 that two placements stand for.
TEST_P(TorchRemoval, YesRemovesThePartsToRemoveOverTheTorchesRoundedUp) {
    const TorchCase& c = GetParam();
    plate();
    const int p = rectangle(100, 100, 9);
    for (int i = 0; i < c.placed; ++i) place(p, 300 + 300 * i, 300);
    ASSERT_EQ(core.nestarrays.nplaced, c.placed);
    nest.curnest.ntorches = c.torches;
    t().nnested[r(p)] = c.cut;
    show();
    headlessui().queue(Answer::yes());
    type(1, 2, c.req);
    EXPECT_EQ(core.nestarrays.nplaced, c.left) << c.what;
    EXPECT_EQ(t().nnested[r(p)], c.cutafter) << c.what;
}

// A new row needs a required quantity below both its cut count and the starting 9, or no question
// comes up to take the queued yes.
INSTANTIATE_TEST_SUITE_P(Cases, TorchRemoval,
                         ::testing::Values(TorchCase{"one torch: one placement a part", 1, 3, 3, "1", 1, 1},
                                         TorchCase{"three over two torches: two placements", 2, 3, 6, "3", 1, 3},
                                         TorchCase{"one part of a three-torch placement takes it", 3, 2, 6, "5", 1, 5},
                                         TorchCase{"no torch count counts as one", 0, 2, 2, "0", 0, 0},
                                         TorchCase{"the whole placement goes, no more", 2, 1, 2, "0", 0, 0}));

TEST_F(PartsList, CtrlCPutsTheSelectedCellsOnTheClipboard) {
    rectangle(100, 100, 4);
    rectangle(200, 300, 6);
    show();
    f.GRID1.row = 1, f.GRID1.col = 1;
    // The block runs from the current cell to rowsel and colsel: two rows of name, Req and Pri.
    // Tabs part the cells, a carriage return parts the rows, and nothing follows the last one.
    f.rowsel = 2, f.colsel = 3;
    f.gridkeydown('C', 2);
    EXPECT_EQ(ui().clipboardtext(), "P1.DXF\t4\t0\rP2.DXF\t6\t0");
    f.gridkeydown('C', 0);
    EXPECT_EQ(ui().clipboardtext(), "P1.DXF\t4\t0\rP2.DXF\t6\t0");
}

TEST_F(PartsList, SetAllDataKeepsTheCurrentPartAndSkipsAnUnknownRow) {
    for (int i = 0; i < 3; ++i) rectangle(100, 100);
    eng.n1 = 2;
    // Row 7 lies beyond the three parts; afterwards the list stands on row 3, its last.
    nest.partlistrow = 7;
    setalldata();
    EXPECT_EQ(nest.partlistrow, 3);
    EXPECT_EQ(f.GRID1.row, 3);
    EXPECT_EQ(f.ifgridloaded, 1);
    EXPECT_EQ(f.GRID1.rows(), 4);
    EXPECT_EQ(f.igridchange, 0);
    // Outside the list only the row count follows the part count.
    emptygrid();
    rectangle(50, 50);
    eng.n1 = 0;
    setalldata();
    EXPECT_EQ(f.GRID1.rows(), 5);
    // The grid grew by a row for the fourth part, but that row is not filled in.
    EXPECT_EQ(cell(4, 1), "");
}

TEST_F(PartsList, KeysOfTheGrid) {
    plate();
    for (int i = 0; i < 3; ++i) rectangle(100, 100, 2);
    show();
    f.visible = true;
    nestcosting.gridevents = 0;
    f.gridkeyup('X', 0);
    // An ordinary key switches grid events back on; Enter, code 13, leaves them as they are.
    EXPECT_EQ(nestcosting.gridevents, 1);
    nestcosting.gridevents = 0;
    f.gridkeyup(13, 0);
    EXPECT_EQ(nestcosting.gridevents, 0);
    // Ctrl+A: every row takes the settings the dialog gives the first.
    headlessui().queue(Answer::withaction([](Form& form) {
        auto& d = static_cast<nestpartform&>(form);
        // The dialog is answered once, for the first row, and priority 8 must reach all three
        // parts.
        d.prioritytext = "8";
        d.enterclick();
    }));
    f.gridkeyup('A', 2);
    EXPECT_EQ(f.GRID1.row, 1);
    EXPECT_EQ(f.rowsel, 3);
    EXPECT_EQ(f.colsel, 6);
    for (int p = 1; p <= 3; ++p) EXPECT_EQ(t().priority[r(p)], 8) << p;
    // Delete asks to remove the current row's part.
    f.GRID1.row = 2;
    headlessui().queue(Answer::yes());
    // 46 is the Delete key; the queued yes confirms the removal.
    f.gridkeyup(46, 0);
    EXPECT_EQ(eng.partcount, 2);
    // Escape hides the window and leaves 3 as its response.
    f.gridkeyup(27, 0);
    EXPECT_FALSE(f.visible);
    EXPECT_EQ(f.response, 3);
}

TEST_F(PartsList, AClickInThePreviewNumbersTheNearestEntity) {
    RecordingCanvas box;
    box.resize(400, 400);
    f.Preview.surface = &box;
    f.Preview.width = f.Preview.height = 400;
    rectangle(200, 100);
    show();
    // The click is given in the part's own coordinates, not in pixels: (190, 60) is 10 from the
    // right side at x = 200, 40 from the top and 60 from the bottom.
    f.previewmousedown(1, 190, 60);  // nearest the right side, the part's second line
    EXPECT_EQ(nest.pickentity, 2);
    EXPECT_EQ(f.Preview.forecolour, 0x400000);
    bool printed = false;
    for (const auto& c : box.calls())
        if (c.op == RecordingCanvas::Call::Op::Text && c.text == "2") printed = true;
    EXPECT_TRUE(printed);
    // The canvas is local to this test, so the shared preview must let go of it before it is
    // destroyed.
    f.Preview.surface = nullptr;
}

}  // namespace
}  // namespace cnc
