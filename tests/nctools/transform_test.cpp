// The translation dialog on two machines of the demo table: the second machine's control file
// lists its processes in another order and one more.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../config/configfixture.h"
#include "config/machines.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nctools/nctoolsstate.h"
#include "nctools/translate.h"
#include "platform/ui.h"

namespace cnc {
namespace {

class TransForm : public ConfigFolder {
protected:
    void SetUp() override {
        ConfigFolder::SetUp();
        for (const auto& e : std::filesystem::directory_iterator(sourcefolder() + "/demo"))
            if (e.is_regular_file()) std::filesystem::copy_file(e.path(), root + e.path().filename().string());
        std::string control = read("CONTROL.DAT");
        const std::size_t at = control.find("PLASMA,2,1");
        ASSERT_NE(at, std::string::npos);
        const std::size_t end = control.find("/DXF");
        control.replace(at, end - at,
                        "MARK,1,0,10,77,3,M09,M10,,,\nPLASMA,2,1,12,80,2,M07,M08,,,\nDRILL,8,0,11,68,4,M81,M82,,,\nTEXT,6,0,9,84,5,M11,M12,,,\n");
        write("FOUR.DAT", control);
        write("MACHINES.DAT", " 2 ,SETUP.DAT,CONTROL.DAT," + root + ",Demo,\r\n 2 ,SETUP.DAT,FOUR.DAT," + root + ",Four,\r\n");
        readmachines();
        settings.currentmachine = 1;
        selectncmachine();
    }
    // Opens the dialog, lets `look` act on it, then continues.
    void open(const std::function<void(Zudozezu&)>& look) {
        Answer a;
        a.kind = Answer::Kind::Action;
        a.action = [&](Form& f) {
            auto& z = dynamic_cast<Zudozezu&>(f);
            look(z);
            z.Command1_Click();
        };
        headlessui().queue(a);
        showtranslationdialog();
    }
};

TEST_F(TransForm, WithoutAFileBothSidesAreTheCurrentMachineAndEveryProcessMapsToItself) {
    open([](Zudozezu& z) {
        EXPECT_EQ(z.nm1.caption, "1");
        EXPECT_EQ(z.nm2.caption, "1");
        ASSERT_EQ(z.MSFlexGrid2.rows(), 4);
        for (int r = 1; r <= 3; ++r) EXPECT_EQ(z.MSFlexGrid2.cell(r, 2), z.MSFlexGrid1.cell(r, 2)) << r;
        EXPECT_EQ(z.MSFlexGrid1.cell(1, 1), "Cut");
        EXPECT_EQ(z.MSFlexGrid1.cell(0, 2), "Operation");
    });
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_EQ(nctools.transmap[1], 1);
    EXPECT_EQ(nctools.transmap[3], 3);
}

TEST_F(TransForm, ALargerOutputMachineListsItsSpareProcessAndMarksClassesThatDiffer) {
    write("ZUDOZEZU.TRN", "1,2\r\n\"/in/\",\"/out/\"\r\n 0, 0, 0\r\n");
    open([](Zudozezu& z) {
        EXPECT_EQ(z.nm2.caption, "2");
        EXPECT_EQ(z.machinelabel2.caption, "Four");
        ASSERT_EQ(z.MSFlexGrid2.rows(), 5);
        EXPECT_EQ(z.MSFlexGrid2.cell(1, 2), "MARK");
        EXPECT_EQ(z.MSFlexGrid2.cell(4, 2), "TEXT");
        EXPECT_EQ(z.MSFlexGrid2.at(1, 0).backcolour, 12);  // a cut replaced by a mark
        EXPECT_EQ(z.MSFlexGrid2.at(3, 0).backcolour, -1);  // drill for drill
        EXPECT_EQ(z.drvtran.text, "/out/");
        // The first row cannot move up, the last data row cannot move down.
        nctools.transnrow = 1;
        z.upbtn_Click();
        EXPECT_EQ(z.MSFlexGrid2.cell(1, 2), "MARK");
        nctools.transnrow = 4;
        z.downbtn_Click();
        EXPECT_EQ(z.MSFlexGrid2.cell(4, 2), "TEXT");
        // Row 2 up: plasma for the cut, mark for the mark, and neither is red.
        nctools.transnrow = 2;
        z.upbtn_Click();
        EXPECT_EQ(z.MSFlexGrid2.cell(1, 2), "PLASMA");
        EXPECT_EQ(z.MSFlexGrid2.cell(2, 2), "MARK");
        EXPECT_NE(z.MSFlexGrid2.at(1, 0).backcolour, 12);
        EXPECT_EQ(nctools.transnrow, 1);
    });
    EXPECT_EQ(nctools.transmap[1], 2);
    EXPECT_EQ(nctools.transmap[2], 1);
    EXPECT_EQ(settings.currentmachine, 1);
    EXPECT_EQ(nc.processname[1], "PLASMA");  // the input machine's table is loaded again
}

// The dialog as a person sees it loaded on two machines: every control placed whole inside a
// form that fits a 1024 x 768 screen, none over another, each caption within its width at the
// form's font, and the input machine's column beside the output machine's, row for row.
TEST_F(TransForm, EveryControlIsWholeAndTheMachinesStandSideBySide) {
    write("ZUDOZEZU.TRN", "1,2\r\n\"/in/\",\"/out/\"\r\n 1, 2, 3\r\n");
    open([](Zudozezu& z) {
        EXPECT_LE(z.width, 1024 * 15.0);
        EXPECT_LE(z.height, 700 * 15.0);
        const std::vector<Control*> all = z.controls();
        for (const Control* c : all) {
            ASSERT_GE(c->left, 0) << c->name << " has no place";
            EXPECT_GT(c->width, 0) << c->name;
            EXPECT_GT(c->height, 0) << c->name;
            EXPECT_LE(c->left + c->width, z.width) << c->name << " runs off the right";
            EXPECT_LE(c->top + c->height, z.height) << c->name << " runs off the bottom";
            if (const auto* l = dynamic_cast<const LabelControl*>(c)) {
                // About 7 pixels a character of the form's 8-point font, 10 for the headings.
                const double each = (l->fontsize > 9 ? 10 : 7) * 15.0;
                EXPECT_LE(static_cast<double>(l->caption.size()) * each, l->width) << c->name << " \"" << l->caption << "\"";
            }
            for (const Control* o : all) {
                if (o <= c) continue;
                const bool apart = c->left + c->width <= o->left || o->left + o->width <= c->left ||
                                   c->top + c->height <= o->top || o->top + o->height <= c->top;
                EXPECT_TRUE(apart) << c->name << " over " << o->name;
            }
        }
        const std::pair<const Control*, const Control*> sides[] = {
            {&z.label1, &z.Label2},  {&z.nm1, &z.nm2},     {&z.langlbl1, &z.langlbl2},
            {&z.control1, &z.control2}, {&z.change1, &z.change2}, {&z.machinelabel1, &z.machinelabel2},
            {&z.MSFlexGrid1, &z.MSFlexGrid2}, {&z.drvintxt, &z.drvtran}, {&z.changeinputbtn, &z.changeoutputbtn}};
        for (const auto& [in, out] : sides) {
            EXPECT_EQ(in->top, out->top) << in->name << " and " << out->name;
            EXPECT_LT(in->left + in->width, out->left) << in->name << " and " << out->name;
        }
        for (const GridControl* g : {&z.MSFlexGrid1, &z.MSFlexGrid2}) {
            double sum = 0;
            for (int c = 0; c < 3; ++c) sum += g->columnwidth(c);
            EXPECT_LE(sum, g->width) << g->name << ": its columns are wider than the grid";
            // "Type" and the cell's margins in the narrowest column.
            EXPECT_GE(g->columnwidth(0), (4 * 7 + 12) * 15.0) << g->name << ": its heading is cut";
        }
    });
}

TEST_F(TransForm, CancelStopsTheRunAndAnEmptyMachineListClosesAtOnce) {
    headlessui().queue(Answer::cancel());
    showtranslationdialog();
    EXPECT_EQ(core.statusflag, 1);
    settings.machinecount = 0;
    core.statusflag = core.cancelflag = 0;
    showtranslationdialog();
    EXPECT_EQ(core.cancelflag, 1);
    EXPECT_TRUE(logged("need to set up MACHINES.DAT"));
}

}  // namespace
}  // namespace cnc
