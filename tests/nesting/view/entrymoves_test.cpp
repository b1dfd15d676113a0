// Entry moves by pointing: scripted clicks on the working drawing and presses of the
// accept/reject toolbar.
#include <cmath>
#include <numbers>

#include "../../graphics/screenfixture.h"
#include "core/drawing.h"
#include "nesting/view/entrymoves.h"
#include "nesting/shell/mainwindow.h"
#include "paths/pipelinegeometry.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "nesting/files/filesstate.h"
#include "nesting/view/viewstate.h"
#include "nesting/shell/shellstate.h"
#include "paths/pathsstate.h"

namespace cnc::testing {
namespace {

Answer press(const std::string& key) {
    return Answer::inwait([key] { nesttoolbarclick(key); });
}

class EntryMoveTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        core.cadmode = 0;
        core.nestmode = 1;
        core.entitycapacity = 500;
        core.pathcapacity = 50;
        initcapacities();
        redimtables();
        view(-50, -50, 350, 230);
        gfx.PLOTAREA.enabled = false;
        eng.curpart = 1;
        for (const char* key : {"NEW", "RESEQ", "INDCORN", "AUTO2", "PLOT", "YES", "NO"}) {
            ToolButton b;
            b.key = key;
            b.visible = true;
            nest.Toolbar1.push_back(b);
        }
    }
    // A closed chain of lines through the corners as path `kind` 2 (outside) or 1 (hole).
    int16_t contour(const std::vector<vector2>& p, int16_t kind) {
        drawingrecord& d = core.DWG1;
        const int16_t path = ++d.pathcount;
        const int16_t first = static_cast<int16_t>(d.NLS + 1);
        for (std::size_t i = 0; i < p.size(); ++i) {
            entityrecord e = line(p[i].x, p[i].y, p[(i + 1) % p.size()].x, p[(i + 1) % p.size()].y);
            e.path = path;
            e.prev = static_cast<int16_t>(i == 0 ? 0 : d.NLS);
            e.next = static_cast<int16_t>(i + 1 == p.size() ? 0 : d.NLS + 2);
            add(e);
        }
        describe(path, kind, first);
        return path;
    }
    int16_t circle(float xc, float yc, float r) {
        drawingrecord& d = core.DWG1;
        const int16_t path = ++d.pathcount;
        entityrecord e = arc(xc + r, yc, xc + r, yc, xc, yc);
        e.path = path;
        describe(path, 1, add(e));
        return path;
    }
    void describe(int16_t path, int16_t kind, int16_t first) {
        pathrecord& r = core.DWG1.paths[path];
        r = pathrecord{};
        r.pathkind = kind;
        r.pathpart = kind == 2 ? 1 : -1;
        r.placementtag = kind == 2 ? 1 : -1;
        r.kerfside = 1;
        r.firstentity = first;
        for (leadblock* b : {&r.entrylead, &r.exitlead}) {
            b->leadtype = 1;
            b->leadlength = 5;
            b->profileentity = first;
        }
    }
    // The outer rectangle 0..200 x 0..100 and inner squares of 10 at x = 20, 60, 100, 140.
    void plate(int holes) {
        contour({{0, 0}, {200, 0}, {200, 100}, {0, 100}}, 2);
        for (int k = 0; k < holes; ++k) {
            const float x = 20 + 40.0f * k;
            contour({{x, 40}, {x + 10, 40}, {x + 10, 50}, {x, 50}}, 1);
        }
    }
    const pathrecord& path(int p) const { return core.DWG1.paths[p]; }
    const entityrecord& entity(int i) const { return core.DWG1.entities[i]; }
    bool usermsgshown(const std::string& text) const { return headlessui().logged(text); }
};

TEST_F(EntryMoveTest, APointOnALineMovesTheEntryThereAndYesKeepsIt) {
    plate(0);
    nest.entrymovestate = 1;
    headlessui().queue({clickat(80, 0), press("YES")});
    moveentries();
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_EQ(nest.entrymovestate, 0);
    EXPECT_EQ(nest.entrymoved, 1);
    const pathrecord& p = path(1);
    EXPECT_EQ(p.entrylead.profileentity, 1);
    EXPECT_NEAR(p.entrylead.distance, 80, 0.3);
    EXPECT_EQ(p.exitlead.profileentity, 1);
    EXPECT_FLOAT_EQ(p.exitlead.distance, p.entrylead.distance);
    // The lead-in was built again: it ends on the contour at the new entry.
    ASSERT_TRUE(entityinuse(p.entrylead.leadentity));
    const entityrecord& in = entity(p.entrylead.leadentity);
    EXPECT_EQ(std::nearbyint(in.role), 1);
    EXPECT_NEAR(in.x2, 80, 0.3);
    EXPECT_NEAR(in.y2, 0, 1e-3);
    EXPECT_TRUE(entityinuse(p.exitlead.leadentity));
    EXPECT_TRUE(usermsgshown("New entry position"));
    // Leaving the accept/reject state shows the toolbar's buttons again.
    EXPECT_TRUE(toolbarbutton("NEW")->visible);
    EXPECT_FALSE(toolbarbutton("YES")->visible);
}

TEST_F(EntryMoveTest, APointNearTheStartOrTheEndGoesToTheCorner) {
    plate(0);
    // First an entry at 80 along the bottom line (lead-in 5 long); then a point 3 along it,
    // closer to the start than the lead-in: the entry is the line's start and the exit lies on
    // the chain's previous entity (the last, as the line starts the chain).
    headlessui().queue({clickat(80, 0), clickat(3, 0), press("YES")});
    moveentries();
    EXPECT_EQ(path(1).entrylead.profileentity, 1);
    EXPECT_FLOAT_EQ(path(1).entrylead.distance, 0);
    EXPECT_EQ(path(1).exitlead.profileentity, 4);
    EXPECT_FLOAT_EQ(path(1).exitlead.distance, 0);

    // A point at the end of the right side: the entry is the start of the next entity.
    headlessui().queue({clickat(200, 99.9f), press("YES")});
    moveentries();
    EXPECT_EQ(path(1).entrylead.profileentity, 3);
    EXPECT_FLOAT_EQ(path(1).entrylead.distance, 0);
    EXPECT_EQ(path(1).exitlead.profileentity, 2);
}

TEST_F(EntryMoveTest, AFullCircleIsRestartedAtThePoint) {
    plate(0);
    const int16_t hole = circle(100, 50, 20);
    const int16_t e = core.DWG1.paths[hole].firstentity;
    headlessui().queue({clickat(100 + 20 * std::cos(1.0f), 50 + 20 * std::sin(1.0f)), press("YES")});
    moveentries();
    EXPECT_EQ(path(hole).entrylead.profileentity, e);
    EXPECT_FLOAT_EQ(path(hole).entrylead.distance, 0);
    EXPECT_NEAR(entity(e).x1, 100 + 20 * std::cos(1.0f), 0.3);
    EXPECT_NEAR(entity(e).y1, 50 + 20 * std::sin(1.0f), 0.3);
    EXPECT_FLOAT_EQ(entity(e).x1, entity(e).x2);
    EXPECT_NEAR(pipe::radiusof(entity(e)), 20, 1e-3);
}

TEST_F(EntryMoveTest, NoRejectsAndEveryEndingLeavesTheStateAtZero) {
    plate(0);
    nest.entrymovestate = 2;
    headlessui().queue({clickat(80, 0), press("NO")});
    moveentries();
    EXPECT_EQ(core.cancelflag, 1);
    EXPECT_EQ(nest.entrymovestate, 0);
    EXPECT_EQ(viewroom.entrymode, 0);
    EXPECT_EQ(gfx.reseqrequest, 0);

    // Nobody to answer ends the command as rejected instead of waiting for ever.
    nest.entrymovestate = 1;
    moveentries();
    EXPECT_EQ(core.cancelflag, 1);
    EXPECT_EQ(nest.entrymovestate, 0);
}

TEST_F(EntryMoveTest, OneInternalContourNeedsNoResequence) {
    plate(1);
    headlessui().queue({press("RESEQ"), Answer::withkey(13), press("YES")});
    moveentries();
    EXPECT_TRUE(headlessui().logged("No need for internal resequence"));
    EXPECT_FALSE(headlessui().logged("First internal contour"));
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_EQ(pth.nestsequence, 0);
}

TEST_F(EntryMoveTest, PickingTheInternalContoursSetsTheirOrder) {
    plate(4);  // paths 2..5 are the holes at x = 20, 60, 100, 140
    const int16_t hole3first = path(4).firstentity;
    headlessui().queue({press("RESEQ"),
                        clickat(100, 45),  // path 4
                        clickat(100, 45),  // again
                        Answer::withkey(13),
                        clickat(50, 100),  // the outside
                        Answer::withkey(13),
                        clickat(20, 45),   // path 2
                        clickat(140, 45),  // path 5
                        clickat(60, 45),   // path 3: the last, which ends the picking
                        press("YES")});
    moveentries();
    EXPECT_TRUE(headlessui().logged("First internal contour"));
    EXPECT_TRUE(headlessui().logged("Already chosen"));
    EXPECT_TRUE(headlessui().logged("External contour.  Ignore"));
    EXPECT_TRUE(headlessui().logged("Next internal contour 2/ 4"));
    ASSERT_GE(filesroom.partinnerorder.size(), 2u);
    EXPECT_EQ(filesroom.partinnerorder[1], (std::vector<int16_t>{4, 2, 5, 3}));
    EXPECT_EQ(pth.nestsequence, 1);
    // The paths follow the order and their entities follow them.
    EXPECT_EQ(path(2).firstentity, hole3first);
    EXPECT_EQ(entity(hole3first).path, 2);
    EXPECT_EQ(path(1).pathkind, 2);
    EXPECT_EQ(core.cancelflag, 0);
}

TEST_F(EntryMoveTest, EscapeEndsThePickingWithTheContoursChosenSoFar) {
    plate(3);
    headlessui().queue({press("RESEQ"), clickat(100, 45), clickat(150, 150, 2), press("YES")});
    moveentries();
    ASSERT_GE(filesroom.partinnerorder.size(), 2u);
    EXPECT_EQ(filesroom.partinnerorder[1], (std::vector<int16_t>{4}));
    EXPECT_EQ(path(4).pathkind, 1);  // one contour chosen reorders nothing
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_EQ(viewroom.entrymode, 0);
}

TEST_F(EntryMoveTest, ResequenceIsNotOfferedForSeveralCopiesWhileTheyAreSortedOrExpanded) {
    plate(2);
    core.DWG1.paths[3].placementtag = -2;
    nestshell.sortexpandflag = 1;
    bool shown = true, yes = false;
    const Answer look = Answer::inwait([&] {
        shown = toolbarbutton("RESEQ")->visible;
        yes = toolbarbutton("YES")->visible && !toolbarbutton("NEW")->visible;
    });
    headlessui().queue({look, press("NO")});
    moveentries();
    EXPECT_FALSE(shown);
    EXPECT_TRUE(yes);

    nestshell.sortexpandflag = 0;
    headlessui().queue({look, press("NO")});
    moveentries();
    EXPECT_TRUE(shown);
}

TEST_F(EntryMoveTest, ALeadEndMovesToTheSecondPoint) {
    plate(0);
    headlessui().queue({clickat(80, 0), press("YES")});
    moveentries();
    const int16_t in = path(1).entrylead.leadentity;
    ASSERT_TRUE(entityinuse(in));
    const entityrecord lead = entity(in);
    const vector2 mid{(lead.x1 + lead.x2) / 2, (lead.x1 == lead.x2 ? (lead.y1 + lead.y2) / 2 : (lead.y1 + lead.y2) / 2)};
    // The free end goes 20 below the entry; the lead's length follows it.
    headlessui().queue({clickat(mid.x, mid.y), clickat(80, -20), press("YES")});
    moveentries();
    EXPECT_TRUE(headlessui().logged("New start"));
    EXPECT_NEAR(entity(in).x1, 80, 0.3);
    EXPECT_NEAR(entity(in).y1, -20, 0.3);
    EXPECT_NEAR(entity(in).x2, lead.x2, 1e-4);
    EXPECT_NEAR(path(1).entrylead.leadlength, 20, 0.3);
    EXPECT_EQ(nest.entrymoved, 1);
    EXPECT_EQ(nest.entrymovestate, 0);
}

TEST_F(EntryMoveTest, UnitAngleOfEachQuadrant) {
    struct row {
        float x, y, angle;
    } rows[] = {
        {1, 0, 0},
        {0, 1, std::numbers::pi_v<float> / 2},
        {0, -1, -std::numbers::pi_v<float> / 2},
        {-1, 0, std::numbers::pi_v<float>},
        {std::sqrt(0.5f), -std::sqrt(0.5f), 7 * std::numbers::pi_v<float> / 4},
        {-std::sqrt(0.5f), -std::sqrt(0.5f), 5 * std::numbers::pi_v<float> / 4},
    };
    for (const row& r : rows) {
        core.preg = {r.x, r.y};
        EXPECT_NEAR(unitangle(), r.angle, 1e-5) << r.x << ", " << r.y;
    }
}

TEST_F(EntryMoveTest, ReorderPathsKeepsTheOthersAroundTheChosenOnes) {
    plate(4);
    // Order 3, 5: paths below 3 first (1, 2), then 3, 5, then the rest from 3 up (4).
    const int16_t old4 = path(4).firstentity, old5 = path(5).firstentity;
    reorderpaths({3, 5});
    EXPECT_EQ(path(4).firstentity, old5);
    EXPECT_EQ(path(5).firstentity, old4);
    EXPECT_EQ(entity(old5).path, 4);
    EXPECT_EQ(entity(old4).path, 5);
    // A repeated or unknown path number changes nothing.
    reorderpaths({2, 2});
    reorderpaths({2, 9});
    EXPECT_EQ(path(4).firstentity, old5);
}

}  // namespace
}  // namespace cnc::testing
