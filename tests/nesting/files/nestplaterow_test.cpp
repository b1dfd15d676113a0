// A layout read with its cut list brings its remnant plate into the plate list: the outline is
// read as the plate of its record and offered as a row, the plate keeping its size.
#include <gtest/gtest.h>

#include <string>

#include "nesting/files/cutlist.h"
#include "nesting/files/nestlayout.h"
#include "../nestlayoutfixture.h"

namespace cnc {
namespace {

class PlateRow : public Layout {};

TEST_F(PlateRow, TheRemnantOfALayoutIsInThePlateList) {
    threeplates();
    nest.curplate = 3;
    selectplate();
    savenestfile();
    ASSERT_EQ(core.statusflag, 0) << logtext();
    // The cut list beside it, as the save command writes it.
    nest.saveinplace = 1;
    cutlistsaveas(1);
    ASSERT_TRUE(fs::exists(root + "JOB7.LST")) << logtext();

    cleared();
    nest.nestfilename = root + "JOB7.NST";
    readnestfile();
    ASSERT_EQ(core.statusflag, 0) << logtext();
    ASSERT_EQ(nest.nplates, 3);
    int rows = 0;
    for (int r = 1; r <= nest.nlistrows && static_cast<std::size_t>(r) < nest.platelist.size(); ++r)
        if (nest.platelist[static_cast<std::size_t>(r)].name == root + "REMNANT.CAM") ++rows;
    EXPECT_EQ(rows, 1);
    nest.curplate = 1;
    selectplate();
    EXPECT_GT(nest.curnest.noutline, 0) << "plate 1 keeps its outline";
    EXPECT_EQ(nest.curnest.platename, root + "REMNANT.CAM");
    EXPECT_NEAR(nest.curnest.platelength, 1200, 1);
    EXPECT_NEAR(nest.curnest.platewidth, 700, 1);
}

}  // namespace
}  // namespace cnc
