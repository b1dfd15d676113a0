// The block chooser and the parametric variables window.
#include <gtest/gtest.h>

#include "config/setup.h"
#include "core/core.h"
#include "platform/headless/headless.h"
#include "ui/blockforms.h"
#include "ui/ui.h"
#include "core/corestate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

class BlockChooser : public ::testing::Test {
protected:
    void SetUp() override {
        // Blocks are numbered from 1 and blockcount says how many are listed. The room for 20 lets
        // a test raise the count to 12 without creating the table again.
        core.DWG1.blocks.create(20);
        const char* names[] = {"FLANGE", "RIB", "GUSSET"};
        for (int n = 1; n <= 3; ++n) core.DWG1.blocks[n].blockname = names[n - 1];
        core.DWG1.blockcount = 3;
    }
};

TEST_F(BlockChooser, ListsEveryBlockNumberedInTheFirstFiveColumns) {
    headlessui().queue(Answer::withchoice(2));
    EXPECT_TRUE(ui().showmodal(uis.blockfrm));
    // The number is set right in five columns and followed by two blanks, so block 1 gets four
    // blanks before its digit.
    EXPECT_EQ(uis.blockfrm.List1.items,
              (std::vector<std::string>{"    1  FLANGE", "    2  RIB", "    3  GUSSET"}));
    EXPECT_EQ(uis.choicereg, 2);
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_EQ(uis.blockfrm.caption, "Block Selection");
    EXPECT_EQ(uis.blockfrm.Enterbtn.caption, "Select");
}

TEST_F(BlockChooser, SelectWithoutALineCancelAndNoBlocks) {
    // A leftover choice of 9 must not pass for a new one: confirming without a line picked gives
    // 0, and cancelflag stays 0 because nothing was cancelled.
    uis.choicereg = 9;
    headlessui().queue(Answer::ok());
    ui().showmodal(uis.blockfrm);
    EXPECT_EQ(uis.choicereg, 0);
    EXPECT_EQ(core.cancelflag, 0);

    headlessui().queue(Answer::cancel());
    ui().showmodal(uis.blockfrm);
    EXPECT_EQ(core.cancelflag, 1);

    // Larger numbers keep their last digit in column 5; no blocks give an empty list.
    core.DWG1.blockcount = 0;
    headlessui().queue(Answer::ok());
    ui().showmodal(uis.blockfrm);
    EXPECT_TRUE(uis.blockfrm.List1.items.empty());
    EXPECT_EQ(uis.choicereg, 0);
    // Blocks 4 to 11 get no name here but still take a line each, so block 12 is at index 11 of
    // the list, which counts from 0.
    core.DWG1.blockcount = 12;
    core.DWG1.blocks[12].blockname = "LAST";
    headlessui().queue(Answer::withchoice(12));
    ui().showmodal(uis.blockfrm);
    EXPECT_EQ(uis.blockfrm.List1.items[11], "   12  LAST");
    EXPECT_EQ(uis.choicereg, 12);
}

class Parametric : public ::testing::Test {
protected:
    void SetUp() override {
        // Rows 1 to 3 hold 10, 20 and 30, so a value found in realreg tells which row it came
        // from. The cells and paraeditable are set before load().
        for (int r = 1; r <= 3; ++r) uis.para.paragrid.cell(r, 1) = std::to_string(10 * r);
        uis.paraeditable = 1;
        uis.para.load();
    }
};

TEST_F(Parametric, ArrowsRecalculateAndStopAtTheEnds) {
    const struct {
        int from, key, to;
    } cases[] = {{3, 40, 3}, {1, 38, 1}, {2, 40, 3}, {2, 38, 1}, {2, 13, 2}};
    // Key 40 moves down, 38 moves up and 13 stays. The value applied is that of the row being
    // left: from row 2, key 40 gives pararow 2 and realreg 20, and then the grid stands on row 3.
    // At the first or last row the value is still applied but the row does not move.
    for (const auto& c : cases) {
        uis.para.paragrid.row = c.from;
        uis.paraaction = 0;
        uis.para.keydown(c.key);
        EXPECT_EQ(uis.paraaction, 3) << c.from << " " << c.key;
        EXPECT_EQ(uis.pararow, c.from);
        EXPECT_FLOAT_EQ(core.realreg, 10.0f * c.from);
        EXPECT_EQ(uis.para.paragrid.row, c.to);
        if (c.key == 13) continue;
        // After an arrow the edit box follows the current cell with its text selected.
        EXPECT_EQ(uis.para.Text1.text, uis.para.paragrid.cell(c.to, 1));
        EXPECT_EQ(uis.para.Text1.sellength, static_cast<int>(uis.para.Text1.text.size()));
    }
}

TEST_F(Parametric, InchValuesAndCellsWithoutANumber) {
    // The cell's number is multiplied by ncfactor: 2 * 25.4 = 50.8.
    settings.ncfactor = 25.4f;
    uis.para.paragrid.row = 1;
    uis.para.paragrid.cell(1, 1) = "2";
    uis.para.recalcclick();
    EXPECT_NEAR(core.realreg, 50.8f, 1e-4);

    // A cell without a number applies nothing: the dimension keeps its length.
    core.realreg = 7;
    uis.pararow = 0;
    for (const char* text : {"", "abc", " - ", "."}) {
        uis.para.paragrid.cell(1, 1) = text;
        uis.para.recalcclick();
        EXPECT_FLOAT_EQ(core.realreg, 7) << text;
        EXPECT_EQ(uis.pararow, 1);
    }
    // A leading blank is skipped, a missing zero before the point is accepted and the letters
    // after the number are ignored.
    uis.para.paragrid.cell(1, 1) = " -.5mm";
    settings.ncfactor = 1;
    uis.para.recalcclick();
    EXPECT_FLOAT_EQ(core.realreg, -0.5f);
}

TEST_F(Parametric, ButtonsTypingAndClosing) {
    EXPECT_TRUE(uis.para.Text1.visible);
    uis.para.addclick();
    EXPECT_EQ(uis.paraaction, 1);
    uis.para.minusclick();
    EXPECT_EQ(uis.paraaction, 2);
    uis.para.paragrid.row = 2;
    // Entering the grid on row 2 comes before the typing, which then lands in that row's cell.
    uis.para.gridenter();
    uis.para.Text1.settext("42");
    uis.para.text1change();
    EXPECT_EQ(uis.para.paragrid.cell(2, 1), "42");
    // Closing the window counts as a cancel and drops the pending action, here the 2 left by
    // minusclick().
    uis.para.queryclose();
    EXPECT_EQ(core.cancelflag, 1);
    EXPECT_EQ(uis.paraaction, 0);
    uis.paraeditable = 0;
    // The edit box follows paraeditable when the window loads, so load() runs again after the
    // change.
    uis.para.load();
    EXPECT_FALSE(uis.para.Text1.visible);
}

}  // namespace
}  // namespace cnc
