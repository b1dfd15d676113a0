// DXF layer table: rows from the control file and DXF.DAT, and the two-pass lookup.
#include "ncfixture.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "config/settings.h"

namespace cnc {
namespace {

class DxfLayers : public NcFolder {
protected:
    void lookup(const std::string& name) {
        core.strreg = name;
        loaddxflayerprocs();
    }
};

TEST_F(DxfLayers, ControlFileRowsComeFirstAndWin) {
    write("DXF.DAT", "HOLES,2,0,5\nEXTRA,1\n");
    machine(2, "OPERATIONS\nCUT,2,0,12\nDRILL,8,0,11\n/DXF\nHOLES,2,1\nPLATE 10,1\n/END/\n");
    ASSERT_EQ(nc.dxflayercount, 4);
    EXPECT_EQ(nc.dxflayertable[1].name, "HOLES");
    EXPECT_FLOAT_EQ(nc.dxflayertable[1].colour, 11);  // the process's colour replaces the row's
    lookup("holes");
    EXPECT_EQ(nc.layerrow, 1);
    EXPECT_EQ(nc.currentprocess, 2);
    EXPECT_EQ(nc.holekind, 1);
    // A later lookup keeps the hole kind until the caller clears it.
    lookup("EXTRA");
    EXPECT_EQ(nc.layerrow, 4);
    EXPECT_EQ(nc.holekind, 1);
}

TEST_F(DxfLayers, SecondPassIgnoresSpaces) {
    machine(2, "OPERATIONS\nCUT,2\nMARK,1\n/DXF\nPLATE 10,2\nZERO,0\n");
    nc.currentprocess = 1;
    lookup("PLATE10");
    EXPECT_EQ(nc.layerrow, 1);
    EXPECT_EQ(nc.currentprocess, 1);  // the second pass sets the process only when none is current
    lookup(" PLATE 10 ");
    EXPECT_EQ(nc.currentprocess, 2);  // an exact match always does
    lookup("ZERO");
    EXPECT_EQ(nc.layerrow, 2);
    EXPECT_EQ(nc.currentprocess, 2);
    lookup("NONE");
    EXPECT_EQ(nc.layerrow, 0);
}

TEST_F(DxfLayers, QuotedNamesAndColourByProgram) {
    write("DXF.DAT", "\"PLASMA\",2,0,12\r\n\"HOLE, 6 MM\",1,3\r\n\"  \",1\r\nMARK,1\r\n");
    for (int16_t cad : {0, 1}) {
        SCOPED_TRACE(cad);
        core.cadmode = cad;
        machine(2, "OPERATIONS\nMARK,1,0,9\nCUT,2,0,14\n");
        ASSERT_EQ(nc.dxflayercount, 3);
        EXPECT_EQ(nc.dxfcontrolrows, 0);
        EXPECT_EQ(nc.dxflayertable[1].name, "PLASMA");
        EXPECT_FLOAT_EQ(nc.dxflayertable[1].colour, cad ? 12 : 14);
        EXPECT_EQ(nc.dxflayertable[2].name, "HOLE, 6 MM");
        EXPECT_FLOAT_EQ(nc.dxflayertable[2].value, 3);
        EXPECT_FLOAT_EQ(nc.dxflayertable[2].colour, 9);  // no colour given: the process's
        EXPECT_EQ(nc.dxflayertable[3].name, "MARK");
        EXPECT_FLOAT_EQ(nc.dxflayertable[3].colour, 9);
    }
    machine(2, "OPERATIONS\nMARK,1,0,9\nCUT,2,0,14\n/DXF\nCUTS,2\n");
    EXPECT_EQ(nc.dxfcontrolrows, 1) << "the control file's rows are counted apart";
}

TEST_F(DxfLayers, TableCapacityAndEmptyTable) {
    std::string rows;
    for (int k = 1; k <= 101; ++k) rows += "L" + inttext(k) + ",1\n";
    write("DXF.DAT", rows);
    machine(2, "OPERATIONS\nCUT,2\n");
    EXPECT_EQ(nc.dxflayercount, 100);
    EXPECT_TRUE(headlessui().logged("too many DXF layers  100"));
    nc.dxflayercount = 0;
    settings.currentcontrol = 23;
    lookup("L1");
    EXPECT_TRUE(headlessui().logged("No dxf layers loaded"));
}

}  // namespace
}  // namespace cnc
