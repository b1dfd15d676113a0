// The block chooser and the parametric variables window.
#include <gtest/gtest.h>

#include "config/setup.h"
#include "core/core.h"
#include "platform/headless/headless.h"
#include "ui/blockforms.h"
#include "ui/ui.h"

namespace cnc {
namespace {

class BlockChooser : public testing::Test {
protected:
    void SetUp() override {
        DWG1.blocks.create(20);
        const char* names[] = {"FLANGE", "RIB", "GUSSET"};
        for (int n = 1; n <= 3; ++n) DWG1.blocks[n].blockname = names[n - 1];
        DWG1.blockcount = 3;
    }
};

TEST_F(BlockChooser, ListsEveryBlockNumberedInTheFirstFiveColumns) {
    headlessui().queue(Answer::withchoice(2));
    EXPECT_TRUE(ui().showmodal(blockfrm));
    EXPECT_EQ(blockfrm.List1.items,
              (std::vector<std::string>{"    1  FLANGE", "    2  RIB", "    3  GUSSET"}));
    EXPECT_EQ(choicereg, 2);
    EXPECT_EQ(cancelflag, 0);
    EXPECT_EQ(blockfrm.caption, "Block Selection");
    EXPECT_EQ(blockfrm.Enterbtn.caption, "Select");
}

TEST_F(BlockChooser, SelectWithoutALineCancelAndNoBlocks) {
    choicereg = 9;
    headlessui().queue(Answer::ok());
    ui().showmodal(blockfrm);
    EXPECT_EQ(choicereg, 0);
    EXPECT_EQ(cancelflag, 0);

    headlessui().queue(Answer::cancel());
    ui().showmodal(blockfrm);
    EXPECT_EQ(cancelflag, 1);

    // Larger numbers keep their last digit in column 5; no blocks give an empty list.
    DWG1.blockcount = 0;
    headlessui().queue(Answer::ok());
    ui().showmodal(blockfrm);
    EXPECT_TRUE(blockfrm.List1.items.empty());
    EXPECT_EQ(choicereg, 0);
    DWG1.blockcount = 12;
    DWG1.blocks[12].blockname = "LAST";
    headlessui().queue(Answer::withchoice(12));
    ui().showmodal(blockfrm);
    EXPECT_EQ(blockfrm.List1.items[11], "   12  LAST");
    EXPECT_EQ(choicereg, 12);
}

class Parametric : public testing::Test {
protected:
    void SetUp() override {
        for (int r = 1; r <= 3; ++r) para.paragrid.cell(r, 1) = std::to_string(10 * r);
        paraeditable = 1;
        para.load();
    }
};

TEST_F(Parametric, ArrowsRecalculateAndStopAtTheEnds) {
    const struct {
        int from, key, to;
    } cases[] = {{3, 40, 3}, {1, 38, 1}, {2, 40, 3}, {2, 38, 1}, {2, 13, 2}};
    for (const auto& c : cases) {
        para.paragrid.row = c.from;
        paraaction = 0;
        para.keydown(c.key);
        EXPECT_EQ(paraaction, 3) << c.from << " " << c.key;
        EXPECT_EQ(pararow, c.from);
        EXPECT_FLOAT_EQ(realreg, 10.0f * c.from);
        EXPECT_EQ(para.paragrid.row, c.to);
        if (c.key == 13) continue;
        // After an arrow the edit box follows the current cell with its text selected.
        EXPECT_EQ(para.Text1.text, para.paragrid.cell(c.to, 1));
        EXPECT_EQ(para.Text1.sellength, static_cast<int>(para.Text1.text.size()));
    }
}

TEST_F(Parametric, InchValuesAndCellsWithoutANumber) {
    ncfactor = 25.4f;
    para.paragrid.row = 1;
    para.paragrid.cell(1, 1) = "2";
    para.recalcclick();
    EXPECT_NEAR(realreg, 50.8f, 1e-4);

    // A cell without a number applies nothing: the dimension keeps its length.
    realreg = 7;
    pararow = 0;
    for (const char* text : {"", "abc", " - ", "."}) {
        para.paragrid.cell(1, 1) = text;
        para.recalcclick();
        EXPECT_FLOAT_EQ(realreg, 7) << text;
        EXPECT_EQ(pararow, 1);
    }
    para.paragrid.cell(1, 1) = " -.5mm";
    ncfactor = 1;
    para.recalcclick();
    EXPECT_FLOAT_EQ(realreg, -0.5f);
}

TEST_F(Parametric, ButtonsTypingAndClosing) {
    EXPECT_TRUE(para.Text1.visible);
    para.addclick();
    EXPECT_EQ(paraaction, 1);
    para.minusclick();
    EXPECT_EQ(paraaction, 2);
    para.paragrid.row = 2;
    para.gridenter();
    para.Text1.settext("42");
    para.text1change();
    EXPECT_EQ(para.paragrid.cell(2, 1), "42");
    para.queryclose();
    EXPECT_EQ(cancelflag, 1);
    EXPECT_EQ(paraaction, 0);
    paraeditable = 0;
    para.load();
    EXPECT_FALSE(para.Text1.visible);
}

}  // namespace
}  // namespace cnc
