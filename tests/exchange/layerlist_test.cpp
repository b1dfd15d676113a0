// The layer list form and DXF.DAT: matching drawing layers, choosing operations, writing the
// table back and reading it again.
#include "exchange/layerlist.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "config/machines.h"
#include "graphics/gioroutines.h"
#include "nc/nc.h"
#include "tests/exchange/dxftesthelp.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "config/settings.h"
#include "ui/uistate.h"
#include "config/jobdefaults.h"

namespace cnc {
namespace {

// Sets up three operations and a four-line drawing with three distinct layers, so the texts,
// colours and row numbers expected below follow from one known state. That state lives in the
// globals core, nc and settings, which the form reads while loading, so a test adds its table rows
// before it calls form.load().
class LayerList : public DxfTest {
protected:
    void SetUp() override {
        DxfTest::SetUp();
        initjobdefaults();
        core.homedir = folder.string() + "/";
        settings.machinecount = 0;
        nc.processcount = 3;
        // Operations count from 1 and index 0 is a filler. A cell or table row given operation 1,
        // 2 or 3 is expected to show colour 9, 12 or 10.
        const char* names[] = {"", "MARK", "PLASMA", "DRILL"};
        const int16_t colours[] = {0, 9, 12, 10};
        for (int p = 1; p <= 3; ++p) {
            nc.processname[static_cast<std::size_t>(p)] = names[p];
            nc.processcolour[static_cast<std::size_t>(p)] = colours[p];
        }
        // The drawing: Plasma twice, MARK once, Other once.
        const char* layers[] = {"Plasma", "MARK", "Plasma", "Other"};
        core.DWG1.NLS = 4;
        for (int i = 1; i <= 4; ++i) {
            core.DWG1.entities[i] = entityrecord{};
            core.DWG1.entities[i].kind = 1;
            core.DWG1.entities[i].x2 = static_cast<float>(i);
            core.DWG1.entities[i].layer = layers[i - 1];
        }
    }
    // adddxflayerrow() takes its comma-separated line from the shared register uis.strreg2, not
    // from an argument. Trailing fields may be left off, as in "CUTS,2".
    void addrow(const std::string& line) {
        uis.strreg2 = line;
        adddxflayerrow();
    }
    // Binary mode keeps the "\r\n" line ends visible to the comparisons. A missing file gives an
    // empty string, so tests that expect no file check for its existence instead.
    std::string dxfdat() const {
        std::ifstream in(folder / "DXF.DAT", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(LayerList, GridsMatchOnTheUpperCasedName) {
    addrow("Plasma,3,0,0");  // written in mixed case: never matches
    addrow("MARK,1,0,0");
    Listlayers form;
    form.load();
    EXPECT_EQ(form.caption, "List Layers");
    // Label3 counts distinct drawing layers: Plasma occurs on two lines but counts once, giving
    // Plasma, MARK and Other. Label4 counts the table rows, including the one that matches
    // nothing.
    EXPECT_EQ(form.Label3.caption, "3");
    EXPECT_EQ(form.Label4.caption, "2");
    EXPECT_FALSE(form.cboLstProcess.visible);
    ASSERT_EQ(form.cgrid.rows(), 5);  // a header and four rows to start with
    EXPECT_EQ(form.cgrid.at(0, 0).text, "DXF Layer name");
    EXPECT_EQ(form.cgrid.at(1, 0).text, "PLASMA");
    EXPECT_EQ(form.cgrid.at(1, 1).text, "2");
    EXPECT_EQ(form.cgrid.at(1, 2).text, "No");
    EXPECT_EQ(form.cgrid.at(1, 3).text, "");
    EXPECT_EQ(form.cgrid.at(2, 0).text, "MARK");
    EXPECT_EQ(form.cgrid.at(2, 2).text, " 1");
    // The row was added with colour 0, yet the cell shows 9, the colour of operation 1.
    EXPECT_EQ(form.cgrid.at(2, 2).backcolour, 9);
    EXPECT_EQ(form.cgrid.at(2, 3).text, "1");
    EXPECT_EQ(form.NCGRID.at(1, 0).text, "Plasma");
    EXPECT_EQ(form.NCGRID.at(1, 2).text, "DRILL");
    EXPECT_EQ(form.NCGRID.at(1, 3).text, "10");
    EXPECT_EQ(form.NCGRID.at(1, 3).backcolour, 10);
    EXPECT_NEAR(form.cgrid.colwidth[0], 4 * 0.9 * (4695.0 / 7) * 0.9, 1e-6);
    EXPECT_EQ(paletteRGB(12), 0xFF0000);
    EXPECT_EQ(paletteRGB(4), 0x800000);
    EXPECT_EQ(paletteRGB(7), 0xC0C0C0);

    // Giving the layer an operation appends a second, upper-case row.
    form.cgrid_Click(1, 3);
    // List indexes start at 0 and operations at 1, so index 1 chooses operation 2, whose colour 12
    // is expected in the new row.
    form.cboLstProcess.listindex = 1;
    form.cboLstProcess_Click();
    // The answer has to be queued before the click, because Command1_Click() asks its question and
    // uses the reply within the same call.
    headlessui().queue(Answer::yes());
    form.Command1_Click();
    ASSERT_EQ(nc.dxflayercount, 3);
    EXPECT_EQ(nc.dxflayertable[3].name, "PLASMA");
    EXPECT_FLOAT_EQ(nc.dxflayertable[3].colour, 12);
    EXPECT_EQ(nc.dxflayertable[1].name, "Plasma") << "rows keep their order and numbers";
}

TEST_F(LayerList, ChoosingAnOperation) {
    addrow("PLASMA,2,0,12");
    Listlayers form;
    form.load();
    form.cgrid_Click(1, 3);
    ASSERT_TRUE(form.cboLstProcess.visible);
    EXPECT_EQ(form.cboLstProcess.items, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(form.cboLstProcess.listindex, 1) << "the cell's number is preselected";
    EXPECT_DOUBLE_EQ(form.cboLstProcess.width, form.cgrid.colwidth[3]);
    // Index -1 stands for no selection: the click must leave the list open and the cell untouched.
    form.cboLstProcess.listindex = -1;
    form.cboLstProcess_Click();
    EXPECT_TRUE(form.cboLstProcess.visible) << "nothing selected changes nothing";
    form.cboLstProcess.listindex = 2;
    form.cboLstProcess_Click();
    EXPECT_FALSE(form.cboLstProcess.visible);
    EXPECT_EQ(form.cgrid.at(1, 3).text, "3");
    EXPECT_EQ(form.cgrid.at(1, 2).backcolour, 10);

    // The drawing fills grid rows 1 to 3, so row 4 is a blank spare row and must not open the
    // list.
    form.cgrid_Click(4, 3);  // below the last drawing layer
    EXPECT_FALSE(form.cboLstProcess.visible);
    // MARK has no table row here, so its cell holds no number and nothing is preselected.
    form.cgrid_Click(2, 3);
    EXPECT_EQ(form.cboLstProcess.listindex, -1);
    form.cgrid_Click(2, 0);
    EXPECT_FALSE(form.cboLstProcess.visible);

    // The change is counted, asked about and written; the hidden list does the same.
    form.cgrid_Click(2, 3);
    // The preceding cell click picks the target, row 2. Index 0 then gives MARK operation 1.
    form.listprocess.listindex = 0;
    form.listprocess_Click();
    headlessui().queue(Answer::yes());
    form.Command1_Click();
    // One change comes from PLASMA going from 2 to 3, the other from MARK getting its first
    // operation. OTHER was never given one and so is absent from the file text below.
    EXPECT_EQ(form.changes, 2);
    EXPECT_FLOAT_EQ(nc.dxflayertable[1].process, 3);
    EXPECT_FLOAT_EQ(nc.dxflayertable[1].colour, 10);
    EXPECT_EQ(dxfdat(), "\"PLASMA\",3,0,10\r\n\"MARK\",1,0,9\r\n");
    EXPECT_TRUE(headlessui().logged("Update DXF.DAT"));
}

TEST_F(LayerList, LeavingWithoutChangesAsksNothing) {
    addrow("PLASMA,2,0,12");
    Listlayers form;
    form.load();
    form.Command1_Click();
    EXPECT_FALSE(headlessui().logged("Update DXF.DAT"));
    EXPECT_FALSE(std::filesystem::exists(folder / "DXF.DAT"));
    // A No keeps the file as it was, the table changes all the same.
    form.load();
    // The same form is loaded again after a visit without changes. MARK now gets operation 1,
    // which appends a second table row even though the file is refused.
    form.cgrid_Click(2, 3);
    form.cboLstProcess.listindex = 0;
    form.cboLstProcess_Click();
    headlessui().queue(Answer::no());
    form.Command1_Click();
    EXPECT_FALSE(std::filesystem::exists(folder / "DXF.DAT"));
    EXPECT_EQ(nc.dxflayercount, 2);
}

// Rows present before readdxfdat() belong to the control file and must not be written to DXF.DAT.
// Otherwise the next start would read CUTS from both places and the table would hold four rows
// instead of three.
TEST_F(LayerList, DxfDatRoundTripLeavesTheControlFilesRowsOut) {
    addrow("CUTS,2");  // from the control file's /DXF section
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // readdxfdat() opens the file. The quoted name holds a comma, which must not split the field.
    std::ofstream(folder / "DXF.DAT", std::ios::binary) << "\"HOLE, 6 MM\",3,4.5,0\r\n";
    readdxfdat();
    ASSERT_EQ(nc.dxflayercount, 2);
    EXPECT_EQ(nc.dxfcontrolrows, 1);
    Listlayers form;
    form.load();
    form.cgrid_Click(1, 3);
    form.cboLstProcess.listindex = 1;
    form.cboLstProcess_Click();
    headlessui().queue(Answer::yes());
    form.Command1_Click();
    // The HOLE row is kept although no drawing layer uses it. Its value 4.5 survives, while its
    // colour 0 is written as 10, the colour of operation 3.
    EXPECT_EQ(dxfdat(), "\"HOLE, 6 MM\",3,4.5,10\r\n\"PLASMA\",2,0,12\r\n");

    // The next start reads the control file's row and the file once each.
    nc.dxflayercount = 0;
    addrow("CUTS,2");
    readdxfdat();
    ASSERT_EQ(nc.dxflayercount, 3);
    EXPECT_EQ(nc.dxflayertable[2].name, "HOLE, 6 MM");
    EXPECT_FLOAT_EQ(nc.dxflayertable[2].value, 4.5f);
    EXPECT_EQ(nc.dxflayertable[3].name, "PLASMA");
}

TEST_F(LayerList, AFullTableTakesNoNewLayer) {
    // None of the names L1 to L100 matches a drawing layer, so giving PLASMA an operation would
    // need row 101. The table must stay at 100 rows and the refusal must be logged.
    for (int k = 1; k <= 100; ++k) addrow("L" + inttext(k) + ",1");
    Listlayers form;
    form.load();
    EXPECT_EQ(form.NCGRID.rows(), 101);
    EXPECT_LT(form.NCGRID.colwidth[1], 4695 * 0.97 / 9) << "room for the scroll bar";
    form.cgrid_Click(1, 3);
    form.cboLstProcess.listindex = 1;
    form.cboLstProcess_Click();
    form.Command1_Click();
    EXPECT_EQ(nc.dxflayercount, 100);
    EXPECT_TRUE(headlessui().logged("too many DXF layers")) << log();
}

}  // namespace
}  // namespace cnc
