// The bridge commands of a bridge nest, picked in the nest view: ends snapped inside their
// entities, the second end found beside the first or across at the bridge angle, the refusals,
// and deleting by pick; and the bridges drawn in the view.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "paths/pathsstate.h"
#include "graphics/gioroutines.h"
#include "nesting/loop/mainloop.h"
#include "nesting/loop/nestcommands.h"
#include "nesting/dialogs/nestdialogs.h"
#include "nesting/shell/neststartup.h"
#include "../nestviewfixture.h"
#include "nesting/bridges/nestbridges.h"
#include "ui/uistate.h"
#include "nc/ncstate.h"

namespace cnc {
namespace {

class NestBridgeCommands : public NestScreen {
protected:
    int part = 0;
    void SetUp() override {
        NestScreen::SetUp();
        part = square(100);
        plate();
        view(400, 350, 800, 630);
        setplotwindow();
        initbridgelist();
        pth.bridgenest = 1;
        pth.bridgetype = 1;
        settings.bridgewidth = 10;
        pth.bridgeentry = 0;
        // Every part entity is cut by process 1.
        nc.processcount = 1;
        nc.processclass[1] = 2;
        settings.addentrymode = 1;
    }
    void TearDown() override {
        initbridgelist();
        pth.bridgenest = 0;
        pth.bridgetype = 1;
        settings.bridgewidth = 0;
        NestScreen::TearDown();
    }
    int16_t placecut(float x, float y) {
        const int16_t k = place(part, x, y);
        const nestplacementarrays& a = core.nestarrays;
        // Each placement's outline its own cutting path.
        drawingrecord& d = core.DWG1;
        const int16_t path = ++d.pathcount;
        d.paths[path] = pathrecord{};
        d.paths[path].process = 1;
        for (int16_t e = a.firstent[k]; e <= a.lastent[k]; ++e) d.entities[e].process = 1, d.entities[e].path = path;
        return k;
    }
    Answer clickat(float x, float y) {
        const vector2 kept = core.penpos;
        core.penpos = {x, y};
        toscreen();
        core.penpos = kept;
        return Answer::click(gfx.ixpos, gfx.iypos);
    }
    // The entity of placement k whose line runs through (x, y).
    static int16_t entityat(int16_t k, float x, float y) {
        const nestplacementarrays& a = core.nestarrays;
        for (int16_t e = a.firstent[k]; e <= a.lastent[k]; ++e) {
            const entityrecord& r = core.DWG1.entities[e];
            const float cross = (r.x2 - r.x1) * (y - r.y1) - (r.y2 - r.y1) * (x - r.x1);
            if (std::fabs(cross) < 1e-3 && x >= std::min(r.x1, r.x2) - 1e-3 && x <= std::max(r.x1, r.x2) + 1e-3 &&
                y >= std::min(r.y1, r.y2) - 1e-3 && y <= std::max(r.y1, r.y2) + 1e-3)
                return e;
        }
        return 0;
    }
    static const bridgerow& rowof(int i) { return nest.bridgelist.rows[static_cast<std::size_t>(i)]; }
    static void tabrow(int16_t e, float along) {
        bridgerow& r = nest.bridgelist.rows[static_cast<std::size_t>(++nest.bridgelist.count)];
        r = bridgerow{};
        r.entity1 = e;
        r.along1 = along;
    }
};

// A pick near an end moves half a width inside the entity (the width test before the fifth
// of the length); a pick farther in stays where it is.
TEST_F(NestBridgeCommands, TabPointsAreSnappedInsideTheirEntity) {
    pth.bridgetype = 5;
    const int16_t k = placecut(500, 500);  // its bottom edge runs from (450, 450) to (550, 450)
    struct Case {
        float clickx, wantx;
    } cases[] = {{453, 455}, {458, 455}, {530, 530}, {535, 545}, {500, 500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clickx);
        initbridgelist();
        headlessui().reset();
        headlessui().queue({clickat(c.clickx, 450), Answer::cancel()});
        addbridge();
        ASSERT_EQ(nest.bridgelist.count, 1);
        EXPECT_EQ(rowof(1).entity1, entityat(k, 500, 450));
        EXPECT_EQ(rowof(1).entity2, 0);
        EXPECT_NEAR(rowof(1).x1, c.wantx, 1e-3);
        EXPECT_NEAR(rowof(1).y1, 450, 1e-3);
        EXPECT_NEAR(rowof(1).along1, c.wantx - 450, 1e-3);
    }
}

// Beside a neighbouring part the bridge is made from one pick; apart, the second pick's end
// is moved across to the line at the bridge angle.
TEST_F(NestBridgeCommands, TheSecondEndLiesAcrossFromTheFirst) {
    const int16_t a = placecut(500, 500);
    const int16_t b = placecut(601, 500);  // 1 apart: its left edge at x = 551
    headlessui().queue({clickat(550, 480), Answer::cancel()});
    addbridge();
    ASSERT_EQ(nest.bridgelist.count, 1);
    EXPECT_EQ(rowof(1).entity1, entityat(a, 550, 480));
    EXPECT_EQ(rowof(1).entity2, entityat(b, 551, 480));
    EXPECT_NEAR(rowof(1).x2, 551, 1e-3);
    EXPECT_NEAR(rowof(1).y2, 480, 1e-3);

    // A part 30 away: the second pick low on its edge gives the point level with the first.
    setplacedcount(0);
    core.DWG1.NLS = nest.platelastentity;
    core.DWG1.pathcount = 0;
    initbridgelist();
    const int16_t c = placecut(500, 500);
    const int16_t d = placecut(630, 500);
    headlessui().reset();
    headlessui().queue({clickat(550, 500), clickat(580, 470), Answer::cancel()});
    addbridge();
    ASSERT_EQ(nest.bridgelist.count, 1);
    EXPECT_EQ(rowof(1).entity1, entityat(c, 550, 500));
    EXPECT_EQ(rowof(1).entity2, entityat(d, 580, 500));
    EXPECT_NEAR(rowof(1).x2, 580, 1e-3);
    EXPECT_NEAR(rowof(1).y2, 500, 1e-3);
    EXPECT_NEAR(rowof(1).along2, 50, 1e-3);  // the left edge runs down from (580, 550)
}

TEST_F(NestBridgeCommands, RefusedEndsAreNotBridged) {
    placecut(500, 500);
    placecut(630, 500);
    struct Case {
        const char* what;
        std::vector<vector2> picks;  // then a cancel
        const char* message;
        int16_t rows;
    } cases[] = {
        {"the second end on the first part", {{550, 500}, {500, 450}}, "Same part", 0},
        {"the second end on the first entity", {{550, 500}, {550, 520}}, "Same entity", 0},
        {"a pick on empty plate", {{590, 600}}, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        initbridgelist();
        headlessui().reset();
        std::vector<Answer> q;
        for (const vector2& p : c.picks) q.push_back(clickat(p.x, p.y));
        q.push_back(Answer::cancel());
        q.push_back(Answer::cancel());
        for (const Answer& x : q) headlessui().queue(x);
        addbridge();
        EXPECT_EQ(nest.bridgelist.count, c.rows);
        if (c.message) EXPECT_TRUE(headlessui().logged(c.message));
    }
    // Two paths joined once are not joined again.
    initbridgelist();
    headlessui().reset();
    headlessui().queue({clickat(550, 500), clickat(580, 500), clickat(550, 480), clickat(580, 480), Answer::cancel(), Answer::cancel()});
    addbridge();
    EXPECT_EQ(nest.bridgelist.count, 1);
    EXPECT_TRUE(headlessui().logged("Already bridged"));
}

TEST_F(NestBridgeCommands, AddNeedsTwoPartsAndRoomInTheList) {
    placecut(500, 500);
    headlessui().queue({clickat(500, 450), Answer::cancel()});
    addbridge();
    EXPECT_TRUE(headlessui().logged("At least two parts are required for bridging"));
    EXPECT_EQ(nest.bridgelist.count, 0);
    // A tab needs one part only.
    pth.bridgetype = 5;
    addbridge();
    EXPECT_EQ(nest.bridgelist.count, 1);
    // A full list refuses before any pick.
    placecut(630, 500);
    pth.bridgetype = 1;
    nest.bridgelist.count = bridgelistcapacity;
    headlessui().reset();
    headlessui().queue({clickat(550, 500), clickat(580, 500), Answer::cancel()});
    addbridge();
    EXPECT_TRUE(headlessui().logged("Too many bridges"));
    EXPECT_EQ(nest.bridgelist.count, bridgelistcapacity);
}

TEST_F(NestBridgeCommands, DeletingAsksForThePickedBridge) {
    pth.bridgetype = 5;
    const int16_t k = placecut(500, 500);
    const int16_t bottom = entityat(k, 500, 450);
    // The only bridge: its question comes at once, without a pick.
    tabrow(bottom, 20);
    headlessui().queue({Answer::yes()});
    deletebridge();
    EXPECT_EQ(nest.bridgelist.count, 0);
    EXPECT_EQ(headlessui().scriptleft(), 0u);
    // Row 2 of 3 picked and deleted: row 3 moves down into its place.
    for (float along : {20.0f, 50.0f, 80.0f}) tabrow(bottom, along);
    headlessui().reset();
    headlessui().queue({clickat(500, 450), Answer::yes(), Answer::cancel()});
    deletebridge();
    ASSERT_EQ(nest.bridgelist.count, 2);
    EXPECT_FLOAT_EQ(rowof(1).along1, 20);
    EXPECT_FLOAT_EQ(rowof(2).along1, 80);
    EXPECT_TRUE(headlessui().logged("Delete nest join  2"));
    // No: the row stays.
    headlessui().reset();
    headlessui().queue({clickat(530, 450), Answer::no(), Answer::cancel()});
    deletebridge();
    EXPECT_EQ(nest.bridgelist.count, 2);
    // Delete last and delete all.
    deletelastbridge();
    ASSERT_EQ(nest.bridgelist.count, 1);
    EXPECT_FLOAT_EQ(rowof(1).along1, 20);
    headlessui().queue({Answer::yes()});
    deleteallbridges();
    EXPECT_EQ(nest.bridgelist.count, 0);
    initbridgelist();
    deletelastbridge();
    EXPECT_TRUE(headlessui().logged("No bridges to delete"));
}

// A bridge drawn in the view: its two sides, and the gaps it makes in both contours unless it
// is a negative bridge; a skip shows the gaps only, with its entries when it has them.
TEST_F(NestBridgeCommands, BridgesAreDrawnByType) {
    const int16_t a = placecut(500, 500);
    const int16_t b = placecut(620, 500);
    nest.bridgelist.count = 1;
    bridgerow& r = nest.bridgelist.rows[1];
    r.entity1 = entityat(a, 550, 500);
    r.along1 = 50;
    r.entity2 = entityat(b, 570, 500);
    r.along2 = 50;
    struct Case {
        int16_t type;
        float entry;
        int sides, gaps, entries;
    } cases[] = {{1, 0, 2, 2, 0}, {2, 0, 2, 0, 0}, {3, 0, 0, 2, 0}, {4, 5, 0, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        pth.bridgetype = c.type;
        pth.bridgeentry = c.entry;
        lines.clear();
        makebridges();
        EXPECT_EQ(countin(15, 549, 494, 571, 506), c.sides);
        EXPECT_EQ(countin(0, 549, 494, 571, 506), c.gaps);
        EXPECT_EQ(countin(12, 540, 490, 580, 510), c.entries);
        EXPECT_EQ(core.cancelflag, 0);
    }
    // The sides lie half the width either side of the line between the ends.
    pth.bridgetype = 1;
    lines.clear();
    makebridges();
    const std::vector<drawnline> sides = inpen(15);
    ASSERT_EQ(sides.size(), 2u);
    for (const drawnline& l : sides) {
        EXPECT_NEAR(std::fabs(l.from.y - 500), 5, 1e-3);
        EXPECT_NEAR(l.from.y, l.to.y, 1e-3);
        EXPECT_NEAR(std::fmin(l.from.x, l.to.x), 550, 1e-3);
        EXPECT_NEAR(std::fmax(l.from.x, l.to.x), 570, 1e-3);
    }
    // Nothing to draw: nothing drawn, and no cancel left behind.
    initbridgelist();
    lines.clear();
    core.cancelflag = 1;
    makebridges();
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(core.cancelflag, 0);
}

// The Utilities entry and the toolbar button follow the nest type.
TEST_F(NestBridgeCommands, TheMenuEntryFollowsTheNestType) {
    for (int16_t type : {1, 0}) {
        pth.bridgenest = type;
        setbridgemenu();
        EXPECT_EQ(nest.mainmenus[7][10].enabled, type != 0);
    }
}

// The Joints popup of the nest loop: the delete choices on a plate without bridges say so, an
// Add ended by a cancelled pick brings the popup back, and a plate with bridges takes the
// common-cut choice away from the part dialog.
TEST_F(NestBridgeCommands, TheJointsPopupComesBackAfterAnAdd) {
    placecut(500, 500);
    placecut(630, 500);
    for (int choice : {2, 3, 4}) {
        SCOPED_TRACE(choice);
        headlessui().reset();
        headlessui().queue({Answer::withchoice(choice)});
        bridgepopup();
        EXPECT_TRUE(headlessui().logged("No bridges exist"));
    }
    headlessui().reset();
    headlessui().queue({Answer::withchoice(1), clickat(550, 500), clickat(580, 500), Answer::cancel(), Answer::withchoice(1), Answer::cancel(),
                        Answer::cancel()});
    bridgepopup();
    EXPECT_EQ(nest.bridgelist.count, 1);
    EXPECT_EQ(headlessui().scriptleft(), 0u);
    EXPECT_FALSE(nestpartdialog().commoncutallowed);
    EXPECT_EQ(core.cancelflag, 0);
    initbridgelist();
    headlessui().reset();
    headlessui().queue({Answer::cancel()});
    bridgepopup();
    EXPECT_TRUE(nestpartdialog().commoncutallowed);
}

}  // namespace
}  // namespace cnc
