// The CAD Layers menu: layers of the machine's layer table given by pick with the drill
// process's hole question, removed by layer or all, the feed colouring and the link clean-up.
#include <string>

#include "tests/cad/constructfixture.h"
#include "cad/edit/cadlayermenu.h"
#include "cad/shell/cadmenus.h"
#include "cad/cadstate.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "graphics/linewidth.h"
#include "graphics/plotent.h"
#include "nc/ncstate.h"
#include "ui/uistate.h"

namespace cnc::testing {
namespace {

class CadLayersTest : public ConstructTest {
protected:
    void SetUp() override {
        ConstructTest::SetUp();
        core.pointmode = 1;
        settings.controlfilename = "CONTROL.DAT";
        nc.processcount = 2;
        nc.processclass[1] = 2;  // cutting
        nc.processclass[2] = 8;  // drilling at arc centres
        nc.dxflayercount = 0;
        cad.chosenlayer.clear();
        cad.layerfeedvalue = 0;
        settings.showdxflayers = 0;
    }
    static void layers() {
        nc.dxflayercount = 2;
        nc.dxflayertable[1] = dxflayerrecord{"CUT", 1, 0, 12, 0};
        nc.dxflayertable[2] = dxflayerrecord{"DRILL", 2, 0, 11, 0};
    }
    void run(int16_t item, std::initializer_list<Answer> answers) {
        headlessui().clearlog();
        script(answers);
        core.pendingitem = item;
        cadlayermenu();
    }
};

TEST_F(CadLayersTest, AddLayersWithNoLayerTableSaysSoAndChangesNothing) {
    line(0, 0, 10, 0);
    run(2, {Answer::ok()});
    EXPECT_TRUE(logged("No CAD layers in CONTROL.DAT"));
    EXPECT_EQ(row(1).layer, "");
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(core.cancelflag, 0);
    // The menu offers itself again after the action; its cancel ended the command.
    EXPECT_TRUE(logged("POPUP CAD Layers:"));
}

TEST_F(CadLayersTest, ADrillLayerTakesArcsAndOffersTheOtherHolesOfThatSize) {
    layers();
    line(-30, 20, 30, 20);        // 1: a line a click passes over
    circle(0, 0, 5);              // 2: the hole picked
    circle(50, 0, 5.0001f);       // 3: the same size within the tolerance
    circle(100, 0, 8);            // 4: another size
    row(4).layer = "DRILLING";    // already holds the name: never asked about
    // DRILL; a click on the line is no pick; the hole; Yes to the other hole of 10 mm.
    run(2, {choice(2), clickat(0, 20), clickat(-5, 0), Answer::yes()});
    EXPECT_EQ(row(1).layer, "");
    EXPECT_EQ(row(2).layer, "DRILL");
    EXPECT_EQ(row(3).layer, "DRILL");
    EXPECT_EQ(row(4).layer, "DRILLING");
    EXPECT_TRUE(logged(" 1 more holes of diameter 10. found. Add to DRILL"));
    EXPECT_EQ(cad.chosenlayer, "DRILL");
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(row(i).workmark, 0) << i;

    // An arc of another layer is asked about; No keeps it, the hole question still follows.
    row(2).layer = "CUT";
    run(2, {choice(2), clickat(-5, 0), Answer::no(), Answer::no()});
    EXPECT_TRUE(logged("Change layer CUT to DRILL"));
    EXPECT_EQ(row(2).layer, "CUT");
    EXPECT_TRUE(logged(" 1 more holes of diameter 10. found"));
    // The entity that holds the name: no question at all.
    run(2, {choice(2), clickat(92, 0)});
    EXPECT_FALSE(logged("Change layer"));
    EXPECT_FALSE(logged("more holes"));
}

TEST_F(CadLayersTest, RemovingALayerTakesItsEntitiesOffTheirPathsRemoveAllKeepsPaths) {
    layers();
    line(0, 0, 10, 0, "CUT");
    line(0, 10, 10, 10, "DRILL");
    line(0, 20, 10, 20, "CUT");
    for (int i = 1; i <= 3; ++i) row(i).path = static_cast<int16_t>(i);
    row(1).next = row(1).prev = 3;
    // Remove Layers, CUT: entities 1 and 3 lose layer, path and (unlayered, unpathed) links.
    run(3, {choice(1)});
    EXPECT_TRUE(logged("CUT|DRILL|All"));
    EXPECT_EQ(row(1).layer, "");
    EXPECT_EQ(row(1).path, 0);
    EXPECT_EQ(row(1).next, 0);
    EXPECT_EQ(row(3).path, 0);
    EXPECT_EQ(row(2).layer, "DRILL");
    EXPECT_EQ(row(2).path, 2);
    EXPECT_EQ(settings.showdxflayers, 1);

    // "All", the item after the layers, asks and removes every layer; the paths stay.
    run(3, {choice(3), Answer::yes()});
    EXPECT_TRUE(logged("Remove all layers"));
    EXPECT_EQ(row(2).layer, "");
    EXPECT_EQ(row(2).path, 2);
    // Remove All answered No keeps the layers.
    row(1).layer = "CUT";
    run(4, {Answer::no()});
    EXPECT_EQ(row(1).layer, "CUT");
}

TEST_F(CadLayersTest, FeedColourFollowsTheEffectiveFeedRate) {
    nc.feedraterows = 3;
    nc.feedratetable[1] = {500, 2, 1, 1};
    nc.feedratetable[2] = {1000, 4, 1, 1};
    nc.feedratetable[3] = {1500, 6, 1, 1};
    core.DWG1.pathcount = 1;
    core.DWG1.paths[1].pathfeed = 2000;
    struct feedcase {
        const char* what;
        int16_t path;
        float direct, percent;
        int16_t pen, width;
    } const cases[] = {
        {"the path's feed", 1, 0, 0, 6, 1},
        {"half the path's feed", 1, 0, 50, 4, 3},
        {"a direct feed over the path's", 1, 600, 50, 2, 5},
        {"below every band: the pen before stays", 1, 100, 0, 9, 1},
        {"no path, no feed", 0, 0, 0, 3, 1},
    };
    for (const feedcase& c : cases) {
        SCOPED_TRACE(c.what);
        tablesize(60);
        core.DWG1.pathcount = 1;
        core.DWG1.paths[1].pathfeed = 2000;
        line(0, 0, 10, 0);
        row(1).path = c.path;
        row(1).feedrate = c.direct;
        row(1).percent = c.percent;
        setcurrentpen(9);
        cad.feedlinewidth = 1;
        const std::size_t from = canvas.calls().size();
        core.NL = 1;
        drawbyfeed();
        EXPECT_EQ(currentpen(), c.pen);
        EXPECT_EQ(cad.feedlinewidth, c.width);
        // The line is drawn as wide as the band says, not one pixel.
        int width = 0, lines = 0;
        for (std::size_t k = 0; k < canvas.calls().size(); ++k) {
            const auto& call = canvas.calls()[k];
            if (call.op == Op::Pen) width = call.width;
            if (call.op == Op::Line && k >= from) {
                ++lines;
                EXPECT_EQ(width, c.width);
            }
        }
        EXPECT_EQ(lines, 1);
    }
    cad.feedlinewidth = 1;
    setlinewidth(1);
}

TEST_F(CadLayersTest, FeedrateGivesTheWindowsEntitiesTheirOwnFeedRateOrPercentage) {
    line(0, 0, 10, 0);
    line(0, 10, 10, 10);
    line(100, 0, 110, 0);
    // Direct Feedrate 1500, Window round the two left lines, the method popup cancelled, the
    // value asked again and cancelled: the loop ends and the menu popup is cancelled.
    run(5, {choice(1), num(1500), choice(3), clickat(-5, -5), clickat(20, 20)});
    EXPECT_FLOAT_EQ(row(1).feedrate, 1500);
    EXPECT_FLOAT_EQ(row(2).feedrate, 1500);
    EXPECT_FLOAT_EQ(row(3).feedrate, 0);
    EXPECT_FLOAT_EQ(cad.layerfeedvalue, 1500) << "the value is the next default";
    EXPECT_TRUE(logged("Feedrate 1500."));
    EXPECT_EQ(cad.feedlinewidth, 1);
    EXPECT_EQ(linewidth(), 1) << "the window's lines are one pixel again";

    // Percentage: the fifth of the ten items is 50 %, given by a single pick.
    run(5, {choice(2), choice(5), choice(1), clickat(105, 0)});
    EXPECT_FLOAT_EQ(row(3).percent, 50);
    EXPECT_FLOAT_EQ(row(1).percent, 100) << "the other entities keep theirs";
}

TEST_F(CadLayersTest, TheLayersRowOrProcessClassDecidesWhatAPickTakes) {
    // A line, a text and a point at the same place; each layer's pick there takes the first kind
    // it accepts, or nothing.
    struct kindcase {
        const char* what;
        int16_t special, cls, row;
        const char* line;
        const char* text;
        const char* point;
    } const cases[] = {
        {"class 0: points", 0, 0, 1, "", "", "L"},
        {"class 3: texts", 0, 3, 1, "", "L", ""},
        // Lines and texts: the text, the later of the two at the click, wins; the point is passed.
        {"special row 1: lines and texts", 1, 2, 1, "", "L", ""},
        {"class 8: arcs only", 0, 8, 1, "", "", ""},
        {"special row 3: texts", 1, 2, 3, "", "L", ""},
    };
    for (const kindcase& c : cases) {
        SCOPED_TRACE(c.what);
        tablesize(60);
        settings.speciallayers = c.special;
        nc.dxflayercount = 3;
        for (int r = 1; r <= 3; ++r) nc.dxflayertable[static_cast<std::size_t>(r)] = dxflayerrecord{"L", 1, 0, 12, 0};
        nc.processclass[1] = c.cls;
        line(-20, 0, 20, 0);
        const int16_t t = point(0, 0);
        row(t).kind = 3;
        row(t).text = "T";
        point(0, 0);
        run(2, {choice(c.row), clickat(0, 0)});
        EXPECT_EQ(row(1).layer, c.line);
        EXPECT_EQ(row(2).layer, c.text);
        EXPECT_EQ(row(3).layer, c.point);
    }
}

TEST_F(CadLayersTest, ShowSwitchesTheLayerColoursOverEachTime) {
    run(1, {});
    EXPECT_EQ(settings.showdxflayers, 1);
    EXPECT_TRUE(logged("FORM"));
    run(1, {});
    EXPECT_EQ(settings.showdxflayers, 0);
}

TEST_F(CadLayersTest, LinkCleanUpKeepsTheLinksOfLayeredOrPathedEntities) {
    line(0, 0, 10, 0);          // free: loses its links
    line(0, 10, 10, 10);        // on a path
    line(0, 20, 10, 20, "CUT"); // on a layer
    for (int i = 1; i <= 3; ++i) row(i).prev = row(i).next = 2;
    row(2).path = 1;
    clearlayerlinks();
    EXPECT_EQ(row(1).prev, 0);
    EXPECT_EQ(row(1).next, 0);
    EXPECT_EQ(row(2).next, 2);
    EXPECT_EQ(row(3).prev, 2);
}

TEST_F(CadLayersTest, ProtectEntityPutsPickedLinesOnTheProtectLayer) {
    settings.protectlayer = "KEEPOUT";
    line(0, 0, 10, 0);
    point(50, 50);
    run(6, {clickat(5, 0), clickat(50, 50)});
    EXPECT_EQ(row(1).layer, "KEEPOUT");
    EXPECT_EQ(row(2).layer, "") << "protect takes lines and arcs only";
}

}  // namespace
}  // namespace cnc::testing
