// A part read again from its file in place, part-table rows, text heights, the nest type change
// with the bridge commands it rules, entities in their process colours, the bridge-load report
// and the part marker's mark line.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/drawing.h"
#include "graphics/graphicsstate.h"
#include "nctools/markline.h"
#include "nctools/nctoolsstate.h"
#include "nesting/shell/mainwindow.h"
#include "platform/headless/headless.h"
#include "core/numbers.h"
#include "nesting/parts/partstore.h"
#include "../nestfixture.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "nesting/shell/shellstate.h"
#include "paths/pathsstate.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

// Checks the work that keeps a loaded nest up to date: reading a part again in place, copying
// table rows, fitting text heights, switching the nest type, and drawing in the right pens. The
// reload test goes through real files, with outline writing a DXF contour and add claiming a slot
// and loading it. The drawing tests hang a function on nctools.plotncmovetap that notes the global
// drawing state at each motion, and take it off again before they check the notes. Much of the
// state is global, so several tests put values back at the end.
class Upkeep : public PartFolder {
protected:
    std::string outline(const std::string& name, const std::vector<vector2>& p) {
        std::string s = "0\nSECTION\n2\nENTITIES\n";
        for (std::size_t i = 0; i < p.size(); ++i) {
            // The remainder closes the contour: the last point is joined to the first.
            const vector2 a = p[i], b = p[(i + 1) % p.size()];
            s += "0\nLINE\n8\nCUT\n10\n" + strsingle(a.x) + "\n20\n" + strsingle(a.y) + "\n11\n" + strsingle(b.x) + "\n21\n" + strsingle(b.y) + "\n";
        }
        s += "0\nENDSEC\n0\nEOF\n";
        // Writing under a name already in use replaces the file, which is how the reload test
        // changes part A behind the nest's back.
        std::ofstream(root + name, std::ios::binary) << s;
        return root + name;
    }
    void add(const std::string& file) {
        checkpartlimit();
        nest.partfilereg = file;
        addnestpart();
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(core.statusflag, 0);
    }
};

TEST_F(Upkeep, AReloadReplacesThePartOnlyWhenItsEntityCountStands) {
    const std::string a = outline("A.DXF", {{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    add(a);
    add(outline("B.DXF", {{0, 0}, {30, 0}, {30, 30}}));
    // A full copy, taken before any reload, to compare part 2 and the entity count against.
    const drawingrecord store = core.DWG2;
    // Part A holds entities 1 to 4 and part B entities 5 to 7. A new outline of five or three
    // entities would not fit A's range without moving B, so it is refused and A keeps its length
    // of 100. The accepted row comes last, since it changes that length to 120.
    struct row {
        std::vector<vector2> outline;
        bool replaced;
    } rows[] = {
        {{{0, 0}, {100, 0}, {100, 50}, {50, 70}, {0, 50}}, false},  // one entity more
        {{{0, 0}, {100, 0}, {0, 50}}, false},                      // one fewer
        {{{0, 0}, {120, 0}, {120, 50}, {0, 50}}, true},
    };
    for (const row& r : rows) {
        outline("A.DXF", r.outline);
        // Adding B left part 2 as the current one.
        eng.curpart = 1;
        reloadpartentities();
        // The flag is not cleared between rows, so the last row also shows that a successful
        // reload resets it.
        EXPECT_EQ(core.statusflag, r.replaced ? 0 : 1);
        EXPECT_EQ(eng.partcount, 2);
        EXPECT_EQ(core.DWG2.NLS, store.NLS);
        EXPECT_EQ(nest.parttable.dwgfirst[1], 1);
        EXPECT_EQ(nest.parttable.dwglast[1], 4);
        EXPECT_FLOAT_EQ(nest.parttable.extlength[1], r.replaced ? 120 : 100);
        for (int i = 5; i <= 7; ++i) EXPECT_FLOAT_EQ(core.DWG2.entities[i].x2, store.entities[i].x2) << "part 2 is untouched";
    }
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
    // Changed after the good copy, so that a copy wrongly carried out below would bring 7 into row
    // 2.
    nest.parttable.extlength[1] = 7;
    copypartrow(1, 0);
    // Row 3 lies above the part count of 2, and row 0 is not a part.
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
    // The outline's box, 400 x 200, against which the texts are fitted.
    d.paths[1].pathbox[0] = 0, d.paths[1].pathbox[1] = 0, d.paths[1].pathbox[2] = 400, d.paths[1].pathbox[3] = 200;
    // Only the second text moves. At x = 10 both texts get a height of 30; at x = 300 the word
    // PART has 100 left before the edge, and both drop to 15, including the one that had room.
    struct row {
        float x;
        float height;
    } rows[] = {{10, 30}, {300, 15}};
    for (const row& r : rows) {
        d.NLS = 2;
        d.entities[1] = entityrecord{}, d.entities[1].kind = 3, d.entities[1].x1 = 10, d.entities[1].y1 = 10, d.entities[1].text = "AB", d.entities[1].yc = 30;
        // For a text entity yc holds the height. The two start at 30 and 8, so equal results show
        // that one height is set for all.
        d.entities[2] = entityrecord{}, d.entities[2].kind = 3, d.entities[2].x1 = r.x, d.entities[2].y1 = 50, d.entities[2].text = "PART", d.entities[2].yc = 8;
        fittextheight();
        EXPECT_FLOAT_EQ(d.entities[1].yc, r.height) << r.x;
        EXPECT_FLOAT_EQ(d.entities[2].yc, r.height) << r.x;
    }
}

// The half gap is half the separation, and whichever is set supplies the other: a separation of 10
// gives 5, and with no separation a half gap of 4 gives 8.
TEST_F(Upkeep, CommonCutKeepsSeparationAndHalfGapTogether) {
    nest.commoncut = 1;
    nest.partspacing = 10;
    setnesttype();
    EXPECT_FLOAT_EQ(pth.currentkerf, 5);
    nest.partspacing = 0;
    pth.currentkerf = 4;
    setnesttype();
    EXPECT_FLOAT_EQ(nest.partspacing, 8);
}

// The nest type change sets the bridge commands and the indicator for every type: the BRIDGE
// button and the bridge entry of the Utilities menu only in a bridge nest.
TEST_F(Upkeep, TheNestTypeChangeSetsTheBridgeCommandsAndTheIndicator) {
    ToolButton bridge;
    bridge.key = "BRIDGE";
    // Starts hidden, so the visibility checked below has to come from setnesttype. The button is
    // shown for every nest type and only its enabled state changes.
    bridge.visible = false;
    nest.Toolbar1 = {bridge};
    // The bridge nest comes first and again last, so the commands are seen going off and coming
    // back on.
    const struct {
        int16_t common, bridges;
        bool bridgecommands, indicator;
    } cases[] = {{0, 1, true, true}, {1, 0, false, true}, {0, 0, false, false}, {0, 1, true, true}};
    core.nestmode = 1;
    core.cadmode = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "common " << c.common << " bridges " << c.bridges);
        nest.commoncut = c.common;
        pth.bridgenest = c.bridges;
        nest.partspacing = 10;
        nestshell.mainmenu.piccommon.visible = !c.indicator;
        setnesttype();
        ASSERT_NE(toolbarbutton("BRIDGE"), nullptr);
        EXPECT_EQ(toolbarbutton("BRIDGE")->enabled, c.bridgecommands);
        EXPECT_TRUE(toolbarbutton("BRIDGE")->visible);
        // The sizes are asserted first because the entry is reached by fixed indices, which would
        // run out of bounds in a shorter menu.
        ASSERT_GT(nest.mainmenus.size(), 7u);
        ASSERT_GT(nest.mainmenus[7].size(), 10u);
        EXPECT_EQ(nest.mainmenus[7][10].enabled, c.bridgecommands);
        if (!c.indicator) EXPECT_FALSE(nestshell.mainmenu.piccommon.visible);
    }
    // Shown again as it is.
    pth.bridgenest = 0;
    nestshell.mainmenu.piccommon.visible = true;
    refreshnesttype();
    EXPECT_FALSE(nestshell.mainmenu.piccommon.visible);
    // The globals go back to a plain nest so that later tests do not inherit the type set here.
    nest.commoncut = 0;
    pth.bridgenest = 0;
    core.nestmode = 0;
}

// The tap function takes no arguments, so what it notes has to live outside the test.
std::vector<int16_t> upkeeppens;
// The pen of each line drawn (its pen-up move to the start left out).
void upkeeppen() {
    if (core.LT == 1) upkeeppens.push_back(gfx.pennumber);
}

// Each entity in its path's process colour, a path number taken without its sign, 15 where
// the process has none or the entity no path; the current path and entity stay.
TEST_F(Upkeep, EntitiesAreDrawnInTheirProcessColours) {
    drawingrecord& d = core.DWG1;
    d.NLS = 0;
    d.pathcount = 2;
    d.paths[1] = pathrecord{}, d.paths[1].process = 1;
    d.paths[2] = pathrecord{}, d.paths[2].process = 2;
    // The colours are shared by the whole program and are put back after drawing.
    const int16_t keptcolours[2] = {nc.processcolour[1], nc.processcolour[2]};
    nc.processcolour[1] = 4;
    nc.processcolour[2] = 0;
    // Path 1 has colour 4, and -1 leads to the same path. Path 2 belongs to a process with colour
    // 0 and falls back to 15, as does the entity without a path.
    const int16_t paths[] = {1, 2, -1, 0};
    for (int16_t p : paths) {
        entityrecord& e = d.entities[++d.NLS];
        e = entityrecord{};
        e.kind = 1;
        e.x1 = 10.0f * d.NLS, e.y1 = 0, e.x2 = 10.0f * d.NLS, e.y2 = 20;
        e.path = p;
    }
    // Marker values that the drawing loop must restore if it uses these registers itself.
    pth.curpath = 2;
    core.NL = 3;
    upkeeppens.clear();
    nctools.plotncmovetap = upkeeppen;
    plotprocesscolours();
    nctools.plotncmovetap = nullptr;
    nc.processcolour[1] = keptcolours[0];
    nc.processcolour[2] = keptcolours[1];
    EXPECT_EQ(upkeeppens, (std::vector<int16_t>{4, 15, 4, 15}));
    EXPECT_EQ(pth.curpath, 2);
    EXPECT_EQ(core.NL, 3);
}

TEST_F(Upkeep, TheBridgeLoadErrorReportsItsCount) {
    headlessui().clearlog();
    core.statusflag = 0;
    bridgeloaderror(3);
    EXPECT_TRUE(headlessui().logged(" 3 errors in loading bridges."));
    EXPECT_EQ(core.statusflag, 1);
    core.statusflag = 0;
}

// One motion as the tap saw it: its kind and pen, the point register and the pen position.
struct upkeepmotion {
    int16_t kind, pen;
    vector2 by, pen0;
};
std::vector<upkeepmotion> upkeepmotions;
// The values are copied at the moment of the call, since the globals may have changed by the time
// the test looks.
void upkeepmove() { upkeepmotions.push_back({core.LT, gfx.pennumber, core.preg, core.penpos}); }

// The mark line: the part pen, a pen-up motion to the mark's start, then the line by the point
// register, which the first motion may not spend.
TEST_F(Upkeep, TheMarkLineIsAPenUpMoveThenTheLineInThePartPen) {
    nctools.partpen = 11;
    core.penpos = {40, 30};
    core.preg = {12, -5};
    // Neither of the two motion kinds expected below, so finding 2 again at the end shows that the
    // register was restored.
    core.LT = 2;
    upkeepmotions.clear();
    nctools.plotncmovetap = upkeepmove;
    drawmarkline();
    nctools.plotncmovetap = nullptr;
    ASSERT_EQ(upkeepmotions.size(), 2u);
    EXPECT_EQ(upkeepmotions[0].kind, 5);
    EXPECT_EQ(upkeepmotions[1].kind, 1);
    // The register must read (12, -5) at both motions; if the pen-up move cleared it, the line
    // after it would have no length.
    for (const upkeepmotion& m : upkeepmotions) {
        EXPECT_EQ(m.pen, 11);
        EXPECT_FLOAT_EQ(m.by.x, 12);
        EXPECT_FLOAT_EQ(m.by.y, -5);
    }
    EXPECT_FLOAT_EQ(upkeepmotions[0].pen0.x, 40);
    EXPECT_FLOAT_EQ(upkeepmotions[0].pen0.y, 30);
    EXPECT_EQ(core.LT, 2);
    nctools.partpen = 15;
}

}  // namespace
}  // namespace cnc
