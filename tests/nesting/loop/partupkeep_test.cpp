// A part read again from its file in place, part-table rows, text heights and the common-cut
// separation rule.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/drawing.h"
#include "core/numbers.h"
#include "nesting/loop/partstore.h"
#include "../nestfixture.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

// Writes small DXF outlines, reads them in as parts and checks what the part table and the drawing
// stores hold afterwards. The reload test uses both helpers: outline() makes or overwrites a file,
// and add() hands its path over through nest.partfilereg. The other tests fill the global tables
// by hand, call one function and compare the fields it should change with those it should leave
// alone. Parts, entities and paths are counted from 1 throughout.
class Upkeep : public PartFolder {
protected:
    // Corner i is joined to corner i + 1 and the last to the first, so n corners give n LINE
    // entities and a closed outline. A file of the same name is overwritten.
    std::string outline(const std::string& name, const std::vector<vector2>& p) {
        std::string s = "0\nSECTION\n2\nENTITIES\n";
        for (std::size_t i = 0; i < p.size(); ++i) {
            const vector2 a = p[i], b = p[(i + 1) % p.size()];
            s += "0\nLINE\n8\nCUT\n10\n" + strsingle(a.x) + "\n20\n" + strsingle(a.y) + "\n11\n" + strsingle(b.x) + "\n21\n" + strsingle(b.y) + "\n";
        }
        s += "0\nENDSEC\n0\nEOF\n";
        std::ofstream(root + name, std::ios::binary) << s;
        return root + name;
    }
    void add(const std::string& file) {
        checkpartlimit();
        nest.partfilereg = file;
        addnestpart();
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_EQ(core.statusflag, 0);
    }
};

TEST_F(Upkeep, AReloadReplacesThePartOnlyWhenItsEntityCountStands) {
    const std::string a = outline("A.DXF", {{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    add(a);
    add(outline("B.DXF", {{0, 0}, {30, 0}, {30, 30}}));
    // A copy, not a reference, so it still holds the entities as first read once the reloads have
    // run.
    const drawingrecord store = core.DWG2;
    struct row {
        std::vector<vector2> outline;
        bool replaced;
    } rows[] = {
        {{{0, 0}, {100, 0}, {100, 50}, {50, 70}, {0, 50}}, false},  // one entity more
        {{{0, 0}, {100, 0}, {0, 50}}, false},                      // one fewer
        {{{0, 0}, {120, 0}, {120, 50}, {0, 50}}, true},
    };
    // The refused outlines come first, while the stored length is still 100; only the last row,
    // with four lines again, may make it 120.
    for (const row& r : rows) {
        outline("A.DXF", r.outline);
        eng.curpart = 1;
        reloadpartentities();
        EXPECT_EQ(core.statusflag, r.replaced ? 0 : 1);
        EXPECT_EQ(eng.partcount, 2);
        EXPECT_EQ(core.DWG2.NLS, store.NLS);
        EXPECT_EQ(nest.parttable.dwgfirst[1], 1);
        // Four lines of the first part fill entities 1 to 4, and the triangle's three follow as 5
        // to 7.
        EXPECT_EQ(nest.parttable.dwglast[1], 4);
        EXPECT_FLOAT_EQ(nest.parttable.extlength[1], r.replaced ? 120 : 100);
        for (int i = 5; i <= 7; ++i) EXPECT_FLOAT_EQ(core.DWG2.entities[i].x2, store.entities[i].x2) << "part 2 is untouched";
    }
    // Entity 2 starts at the second corner, which moved from x 100 to x 120.
    EXPECT_FLOAT_EQ(core.DWG2.entities[2].x1, 120);
}

TEST_F(Upkeep, RowsAreCopiedOnlyBetweenPartsThatExist) {
    eng.partcount = 2;
    nest.parttable.extlength[1] = 5, nest.parttable.partfile[1] = "A";
    nest.parttable.xpitch[1] = {0, 1, 2, 3, 4};
    copypartrow(1, 2);
    EXPECT_FLOAT_EQ(nest.parttable.extlength[2], 5);
    EXPECT_EQ(nest.parttable.partfile[2], "A");
    EXPECT_FLOAT_EQ(nest.parttable.xpitch[2][3], 3);
    // Changed before the refused calls, so a copy that slipped through to row 3 would show as 7
    // there.
    nest.parttable.extlength[1] = 7;
    copypartrow(1, 0);
    copypartrow(1, 3);
    copypartrow(0, 2);
    EXPECT_FLOAT_EQ(nest.parttable.extlength[2], 5);
    EXPECT_FLOAT_EQ(nest.parttable.extlength[3], 0);
}

TEST_F(Upkeep, TextsThatOverhangTheOutlineAreAllMadeSmall) {
    drawingrecord& d = core.DWG1;
    nc.processclass[1] = 2;
    d.pathcount = 1;
    d.paths[1].process = 1, d.paths[1].pathpart = 1;
    d.paths[1].pathbox[0] = 0, d.paths[1].pathbox[1] = 0, d.paths[1].pathbox[2] = 400, d.paths[1].pathbox[3] = 200;
    struct row {
        float x;
        float height;
    } rows[] = {{10, 30}, {300, 15}};
    // The box ends at x 400. From x 10 the second text has 390 to its right and both heights
    // become 30, the 8 included; from x 300 it has 100 and both become 15.
    for (const row& r : rows) {
        d.NLS = 2;
        // Both records are built anew for each row, because fittextheight() writes its result into
        // the same yc that it starts from.
        d.entities[1] = entityrecord{}, d.entities[1].kind = 3, d.entities[1].x1 = 10, d.entities[1].y1 = 10, d.entities[1].text = "AB", d.entities[1].yc = 30;
        d.entities[2] = entityrecord{}, d.entities[2].kind = 3, d.entities[2].x1 = r.x, d.entities[2].y1 = 50, d.entities[2].text = "PART", d.entities[2].yc = 8;
        fittextheight();
        EXPECT_FLOAT_EQ(d.entities[1].yc, r.height) << r.x;
        EXPECT_FLOAT_EQ(d.entities[2].yc, r.height) << r.x;
    }
}

TEST_F(Upkeep, CommonCutKeepsSeparationAndHalfGapTogether) {
    nest.commoncut = 1;
    nest.partspacing = 10;
    setnesttype();
    EXPECT_FLOAT_EQ(pth.currentkerf, 5);
    // The rule also runs the other way: a spacing of 10 gave a kerf of 5 above, and with no
    // spacing a kerf of 4 gives 8.
    nest.partspacing = 0;
    pth.currentkerf = 4;
    setnesttype();
    EXPECT_FLOAT_EQ(nest.partspacing, 8);
}

}  // namespace
}  // namespace cnc
