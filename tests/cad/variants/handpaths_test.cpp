// Paths made by hand from the Program Path menu: the definition of profile and point paths,
// their leads and tags, full-circle holes with the further holes of their radius, the deletion
// items, the bar filling and the corner items.
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Before the fixtures of cnc::testing, whose name would hide the framework's in it.
#include "../../nesting/readbackmoves.h"
#include "tests/cad/constructfixture.h"
#include "cad/cadroutines.h"
#include "cad/cadstate.h"
#include "cad/variants/handpaths.h"
#include "config/configstate.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "nc/nc.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "ui/uistate.h"

namespace cnc::testing {
namespace {

class HandPathTest : public ConstructTest {
protected:
    void SetUp() override {
        ConstructTest::SetUp();
        cad.undosaved = cad.undopointer = 0;
        cad.undoring.clear();
        core.DWG1.partname = "PART";
        nc.processcount = 4;
        const char* names[] = {"", "CUT", "MARK", "DRILL", "PLOT"};
        const int16_t classes[] = {0, 2, 1, 8, 0};
        for (int p = 1; p <= 4; ++p) {
            nc.processname[p] = names[p];
            nc.processclass[p] = classes[p];
            nc.processcolour[p] = static_cast<int16_t>(p + 1);
        }
        cfg.feedcount = 0;
        settings.currentcontrol = 2;
        nc.controlsettings.switchvalues[4] = 0;
        cad.handpath = handpathstate{};
    }
    static void menu(int16_t item, std::initializer_list<Answer> answers) {
        script(answers);
        core.pendingitem = item;
        ncpathmenu();
    }
    // A square of four lines running counter-clockwise from (x, y).
    static void square(float x, float y, float size) {
        line(x, y, x + size, y);
        line(x + size, y, x + size, y + size);
        line(x + size, y + size, x, y + size);
        line(x, y + size, x, y);
    }
    // The entities of path p from its first along the next links.
    static std::vector<int> chain(int p) {
        int first = 0;
        for (int n = 1; n <= core.DWG1.NLS; ++n)
            if (row(n).path == p && row(n).prev == 0) first = n;
        std::vector<int> out;
        for (int n = first; n != 0 && out.size() <= static_cast<std::size_t>(core.DWG1.NLS); n = row(n).next) out.push_back(n);
        return out;
    }
    // An empty drawing with its part name, and no answers remembered.
    static void fresh() {
        cleardrawing();
        core.DWG1.partname = "PART";
        cad.handpath = handpathstate{};
    }
    Answer accept() { return Answer::withkey(13); }
    void expectended() {
        std::string seen;
        for (const std::string& l : headlessui().log())
            if (l.rfind("CAPTION", 0) != 0) seen += l + "\n";
        EXPECT_EQ(headlessui().scriptleft(), 0u) << "the script was not used up\n" << seen.substr(seen.size() > 2000 ? seen.size() - 2000 : 0);
    }
};

// A square cut with a quarter-circle entry: the entry ends at the path's start, runs into it
// tangentially and turns the chosen way; the next path's operation menu cancelled ends the run.
TEST_F(HandPathTest, ASquareWithAQuarterCircleEntryIsOnePathOfFive) {
    square(0, 0, 100);
    menu(1, {choice(1), choice(1), clickat(40, 0), accept(), Answer::yes(), choice(2), num(5), choice(1), Answer::no(),
             Answer::cancel()});
    EXPECT_EQ(core.DWG1.pathcount, 1);
    EXPECT_EQ(pth.curpath, 1);
    const std::vector<int> c = chain(1);
    ASSERT_EQ(c.size(), 5u);
    const entityrecord& lead = row(c[0]);
    EXPECT_EQ(lead.role, 1);
    EXPECT_EQ(lead.kind, -2);
    EXPECT_POINT(lead.x1, lead.y1, -5, -5);
    EXPECT_POINT(lead.x2, lead.y2, 0, 0);
    EXPECT_POINT(lead.xc, lead.yc, 0, -5);
    EXPECT_EQ(c[1], 1);
    EXPECT_EQ(core.DWG1.paths[1].process, 1);
    EXPECT_EQ(core.DWG1.paths[1].kerfside, -1);
    EXPECT_EQ(core.DWG1.paths[1].pathpen, 7);
    EXPECT_EQ(cad.handpath.addentry, 1);
    EXPECT_EQ(cad.handpath.addexit, 0);
    expectended();
}


// Where the pick falls decides the start; reversing the arrow undoes the turn.
TEST_F(HandPathTest, ThePickNearAnEndStartsThereUnlessTheArrowIsReversed) {
    struct Case {
        float clickx;
        std::vector<int> keys;
        float startx;
    } cases[] = {
        {10, {13}, 0},        // near the start: the line as drawn
        {90, {13}, 100},      // near the end: reversed
        {90, {39, 13}, 0},    // near the end, arrow reversed: as drawn
        {10, {37, 13}, 100},  // near the start, arrow reversed: reversed
    };
    for (const Case& c : cases) {
        fresh();
        line(0, 0, 100, 0);
        script({choice(1), choice(2), clickat(c.clickx, 0)});
        for (int k : c.keys) script({Answer::withkey(k)});
        menu(1, {Answer::no(), Answer::no(), Answer::cancel()});
        EXPECT_EQ(core.DWG1.pathcount, 1) << c.clickx;
        EXPECT_FLOAT_EQ(row(1).x1, c.startx) << c.clickx << " keys " << c.keys.size();
        EXPECT_EQ(row(1).path, 1);
        expectended();
    }
}

// A straight entry continues the first element backwards, turned by the relative angle.
TEST_F(HandPathTest, AStraightEntryLeavesAlongThePathTurnedByTheRelativeAngle) {
    struct Case {
        double angle;
        float x, y;
    } cases[] = {{0, -10, 0}, {90, 0, -10}, {-90, 0, 10}};
    for (const Case& c : cases) {
        fresh();
        line(0, 0, 100, 0);
        menu(1, {choice(1), choice(2), clickat(10, 0), accept(), Answer::yes(), choice(1), Answer::ok(), num(c.angle),
                 Answer::no(), Answer::cancel()});
        ASSERT_EQ(core.DWG1.NLS, 2) << c.angle;
        EXPECT_POINT(row(2).x1, row(2).y1, c.x, c.y);
        EXPECT_POINT(row(2).x2, row(2).y2, 0, 0);
        EXPECT_EQ(row(2).next, 1);
        EXPECT_EQ(row(1).prev, 2);
        EXPECT_FLOAT_EQ(cad.handpath.entrylength, 10);  // the metric default
        expectended();
    }
}

// An exit leaves the end tangentially; a cancelled shape menu adds nothing and makes "no" the
// next default.
TEST_F(HandPathTest, AnExitHalfCircleAndACancelledShapeMenu) {
    line(0, 0, 100, 0);
    menu(1, {choice(1), choice(2), clickat(10, 0), accept(), Answer::yes(), Answer::cancel(), Answer::yes(), choice(3),
             num(4), choice(2), Answer::cancel()});
    ASSERT_EQ(core.DWG1.NLS, 2);
    const entityrecord& exit = row(2);
    EXPECT_EQ(exit.role, 2);
    EXPECT_EQ(exit.kind, 2);  // CCW
    EXPECT_POINT(exit.x1, exit.y1, 100, 0);
    EXPECT_POINT(exit.xc, exit.yc, 100, 4);
    EXPECT_POINT(exit.x2, exit.y2, 100, 8);
    EXPECT_EQ(row(1).next, 2);
    EXPECT_EQ(row(1).prev, 0);
    EXPECT_EQ(cad.handpath.addentry, 0);
    EXPECT_EQ(cad.handpath.addexit, 1);
    EXPECT_EQ(cad.handpath.run.arcdirection, 1);
    expectended();
    menu(18, {});
    EXPECT_EQ(cad.handpath.run.arcdirection, 0);  // the run's answers start afresh at the next item
}

// A full table: the lead is refused and no entity of the drawing changes.
TEST_F(HandPathTest, ALeadWithNoRoomChangesNoOtherEntity) {
    square(0, 0, 50);
    while (core.DWG1.NLS < core.DWG1.entities.capacity()) point(200, 100);
    const entityrecord lastpoint = row(core.DWG1.NLS);
    menu(1, {choice(1), choice(1), clickat(10, 0), accept(), Answer::yes(), choice(1), Answer::ok(), num(0), Answer::yes(),
             choice(2), Answer::ok(), choice(1), Answer::cancel()});
    EXPECT_TRUE(logged("Too many entities"));
    EXPECT_EQ(core.DWG1.NLS, core.DWG1.entities.capacity());
    EXPECT_EQ(row(core.DWG1.NLS), lastpoint);
    EXPECT_EQ(chain(1), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(row(1).prev, 0);
    EXPECT_EQ(row(4).next, 0);
    for (int n = 1; n <= core.DWG1.NLS; ++n) EXPECT_EQ(row(n).role, 0) << n;
}

// The full-circle lead radius follows the hole when none is remembered.
TEST_F(HandPathTest, AFullCircleLeadRadiusFollowsTheHole) {
    struct Case {
        float radius;
        int16_t inch;
        float lead;
    } cases[] = {{60, 0, 20}, {8, 0, 4}, {60, 1, 25.4f}, {50, 0, 25}};
    for (const Case& c : cases) {
        fresh();
        settings.inchinput = c.inch;
        settings.unitfactor = c.inch ? 25.4f : 1;
        circle(0, 0, c.radius);
        menu(1, {choice(1), choice(1), clickat(c.radius, 0), choice(2), choice(1), choice(2), Answer::ok(), Answer::cancel()});
        EXPECT_NEAR(cad.handpath.leadradius, c.lead, 1e-4) << c.radius << " inch " << c.inch;
        EXPECT_EQ(core.DWG1.pathcount, 1);
        expectended();
    }
}

// Where a full circle starts: the nearest quadrant of the pick, or the pick itself.
TEST_F(HandPathTest, AFullCircleStartsAtTheNearestQuadrantOrThePick) {
    struct Case {
        double pickdegrees;
        int choice;
        double startdegrees;
    } cases[] = {{50, 1, 90}, {40, 1, 0}, {40, 2, 40}, {-50, 1, -90}, {181, 1, 180}};
    for (const Case& c : cases) {
        fresh();
        circle(0, 0, 40);
        const double a = c.pickdegrees * M_PI / 180;
        menu(1, {choice(1), choice(1), clickat(static_cast<float>(40 * std::cos(a)), static_cast<float>(40 * std::sin(a))),
                 choice(2), choice(c.choice), choice(1), num(5), Answer::cancel()});
        const double s = c.startdegrees * M_PI / 180;
        // An indicated start is the clicked pixel's angle.
        const double near = c.choice == 1 ? 1e-3 : 0.3;
        EXPECT_NEAR(row(1).x1, 40 * std::cos(s), near) << c.pickdegrees;
        EXPECT_NEAR(row(1).y1, 40 * std::sin(s), near) << c.pickdegrees;
        EXPECT_NEAR(std::hypot(row(1).x1, row(1).y1), 40, 1e-4);
        EXPECT_FLOAT_EQ(row(1).x1, row(1).x2);
        EXPECT_FLOAT_EQ(row(1).y1, row(1).y2);
        expectended();
    }
}

// Side and kerf decide the sense; the entry meets the circle tangentially from the side cut
// away, and the combined shapes add an exit to the same side.
TEST_F(HandPathTest, FullCircleLeadsMeetTheCircleTangentially) {
    struct Case {
        int side;    // 1 outside, 2 inside
        int kerf;    // menu: 1 left, 3 right
        int shape;   // 1..5
        int kind;    // sense of the circle
    } cases[] = {{2, 1, 2, 2}, {1, 1, 3, -2}, {2, 3, 4, -2}, {1, 3, 5, 2}, {2, 1, 1, 2}};
    for (const Case& c : cases) {
        fresh();
        circle(0, 0, 20);
        script({choice(1), choice(c.kerf), clickat(20, 0), choice(c.side), choice(1), choice(c.shape)});
        if (c.shape >= 4) script({pt(4, 3)});
        else script({num(4)});
        menu(1, {Answer::cancel()});
        const std::vector<int> ch = chain(1);
        ASSERT_EQ(ch.size(), c.shape >= 4 ? 3u : 2u) << c.shape;
        const entityrecord& hole = row(ch[1]);
        EXPECT_EQ(hole.kind, c.kind) << c.side << c.kerf;
        const entityrecord& in = row(ch[0]);
        EXPECT_EQ(in.role, 1);
        EXPECT_POINT(in.x2, in.y2, 20, 0);
        const double f = c.side == 2 ? 1 : -1;
        if (c.shape == 1) {
            EXPECT_POINT(in.x1, in.y1, 20 - f * 4, 0);
        } else {
            // The entry arc's centre lies on the radius through the start: its tangent there is the circle's.
            EXPECT_POINT(in.xc, in.yc, 20 - f * 4, 0);
            EXPECT_NEAR(std::hypot(in.x1 - in.xc, in.y1 - in.yc), 4, 1e-4);
            EXPECT_EQ(in.kind, static_cast<int>(f) * c.kind);
        }
        if (c.shape >= 4) {
            const entityrecord& out = row(ch[2]);
            EXPECT_EQ(out.role, 2);
            EXPECT_POINT(out.x1, out.y1, 20, 0);
            EXPECT_POINT(out.xc, out.yc, 20 - f * 3, 0);
            EXPECT_NEAR(std::hypot(out.x2 - out.xc, out.y2 - out.yc), 3, 1e-4);
            // Both leads on the side cut away: inside the hole for an inside cut.
            EXPECT_EQ(std::hypot(in.x1, in.y1) < 20, c.side == 2);
            EXPECT_EQ(std::hypot(out.x2, out.y2) < 20, c.side == 2);
        }
        expectended();
    }
}

// A marking circle is taken as drawn; a cut without a kerf side asks the direction; a cancelled
// shape menu leaves the circle without leads; the label comes from the process's DXF layer.
TEST_F(HandPathTest, FullCirclesWithoutLeads) {
    nc.dxflayercount = 2;
    nc.dxflayertable[1].name = "HOLES";
    nc.dxflayertable[1].process = 3;
    nc.dxflayertable[2].name = "MARKING";
    nc.dxflayertable[2].process = 2;
    circle(0, 0, 20);
    menu(1, {choice(2), clickat(20, 0), Answer::cancel()});
    EXPECT_EQ(chain(1), (std::vector<int>{1}));
    EXPECT_EQ(row(1).kind, 2);
    EXPECT_POINT(row(1).x1, row(1).y1, -20, 0);  // the start it was drawn with
    EXPECT_EQ(core.DWG1.paths[1].label, "MARKING");
    expectended();

    fresh();
    circle(0, 0, 20);
    menu(1, {choice(1), choice(2), clickat(20, 0), choice(1), choice(1), choice(1), Answer::cancel(), Answer::cancel()});
    EXPECT_TRUE(logged("POPUP Direction: CW|CCW -> 1"));
    EXPECT_EQ(chain(1), (std::vector<int>{1}));
    EXPECT_EQ(row(1).kind, -2);
    EXPECT_EQ(core.DWG1.NLS, 1);
    EXPECT_EQ(core.DWG1.pathcount, 1);
    expectended();
}

// "QC entry&exit" without an exit radius makes exactly what "Quarter circle" makes.
TEST_F(HandPathTest, ACombinedShapeWithoutExitRadiusIsTheSingleShape) {
    std::vector<entityrecord> made[2];
    for (int k = 0; k < 2; ++k) {
        fresh();
        circle(0, 0, 20);
        if (k == 0) menu(1, {choice(1), choice(1), clickat(20, 0), choice(2), choice(1), choice(2), num(6), Answer::cancel()});
        else menu(1, {choice(1), choice(1), clickat(20, 0), choice(2), choice(1), choice(4), pt(6, 0), Answer::cancel()});
        for (int n = 1; n <= core.DWG1.NLS; ++n) made[k].push_back(row(n));
        expectended();
    }
    EXPECT_EQ(made[0], made[1]);
    EXPECT_EQ(made[0].size(), 2u);
}

// Five equal holes, yes to the further holes: one path, each next hole the nearest left.
TEST_F(HandPathTest, FurtherHolesJoinThePathNearestFirst) {
    for (float x : {0.0f, 100.0f, 30.0f, 200.0f, 60.0f}) circle(x - 120, 0, 8);
    circle(-120, 60, 12);  // another radius stays out
    menu(1, {choice(1), choice(1), clickat(-112, 0), choice(2), choice(1), choice(2), num(3), Answer::yes(), Answer::cancel()});
    EXPECT_TRUE(logged("Ostrel additional  4 holes of radius 8"));
    const std::vector<int> ch = chain(1);
    ASSERT_EQ(ch.size(), 10u);
    std::vector<float> centres;
    for (std::size_t k = 0; k < ch.size(); k += 2) {
        EXPECT_EQ(row(ch[k]).role, 1);
        EXPECT_FLOAT_EQ(row(ch[k + 1]).x1 - row(ch[k + 1]).xc, 8);  // the same start angle
        centres.push_back(row(ch[k + 1]).xc + 120);
    }
    EXPECT_EQ(centres, (std::vector<float>{0, 30, 60, 100, 200}));
    EXPECT_EQ(row(6).path, 0);
    EXPECT_EQ(cad.handpath.moreholes, 1);
    expectended();
}

// Tags: a circle ends short by the tag measured along it; a closed profile's last element is
// cut back by it.
TEST_F(HandPathTest, TagsShortenTheCircleAndTheClosedProfile) {
    nc.controlsettings.switchvalues[4] = 2;
    circle(0, 0, 10);
    menu(1, {choice(1), choice(1), clickat(10, 0), choice(2), choice(1), choice(2), num(3), Answer::yes(), num(3),
             Answer::cancel()});
    const entityrecord& hole = row(1);
    EXPECT_POINT(hole.x1, hole.y1, 10, 0);
    EXPECT_NEAR(hole.x2, 10 * std::cos(-0.3), 1e-4);
    EXPECT_NEAR(hole.y2, 10 * std::sin(-0.3), 1e-4);
    EXPECT_EQ(cad.handpath.tagflag, 1);

    fresh();
    square(0, 0, 100);
    menu(1, {choice(1), choice(1), clickat(40, 0), accept(), Answer::yes(), num(5), Answer::no(), Answer::no(), Answer::cancel()});
    EXPECT_POINT(row(4).x1, row(4).y1, 0, 100);
    EXPECT_POINT(row(4).x2, row(4).y2, 0, 5);
    expectended();

    // Without a machine tag length nothing is asked.
    nc.controlsettings.switchvalues[4] = 0;
    fresh();
    square(0, 0, 100);
    menu(1, {choice(1), choice(1), clickat(40, 0), accept(), Answer::no(), Answer::no(), Answer::cancel()});
    EXPECT_POINT(row(4).x2, row(4).y2, 0, 0);
    EXPECT_EQ(cad.handpath.tagflag, 0);
    expectended();
}

// A point path: the second pick cancelled keeps the first point, and the run goes on with the
// next number; control type 8 never offers to gather the points.
TEST_F(HandPathTest, APointPathKeepsItsPointsWhenALaterPickIsCancelled) {
    for (int16_t type : {2, 8}) {
        fresh();
        settings.currentcontrol = type;
        circle(0, 0, 5);
        circle(50, 0, 5);
        script({choice(3)});
        if (type != 8) script({Answer::no()});
        menu(1, {clickat(5, 0), Answer::cancel(), Answer::cancel()});
        EXPECT_EQ(core.DWG1.pathcount, 1) << type;
        EXPECT_EQ(row(1).path, 1);
        EXPECT_EQ(row(2).path, 0);
        EXPECT_EQ(core.DWG1.paths[1].pathpen, nc.processcolour[3]);
        EXPECT_EQ(core.DWG1.paths[1].process, 3);
        expectended();
    }
}

// Gathering the points: the free drill holes join the path and their count is shown.
TEST_F(HandPathTest, APointPathMayGatherItsHoles) {
    circle(0, 0, 5);
    circle(50, 0, 5);
    line(0, 60, 50, 60);
    menu(1, {choice(3), Answer::yes(), Answer::cancel()});
    EXPECT_TRUE(logged(" 2 found"));
    EXPECT_EQ(row(1).path, 1);
    EXPECT_EQ(row(2).path, 1);
    EXPECT_EQ(row(3).path, 0);
    EXPECT_EQ(core.DWG1.pathcount, 1);
    expectended();
}

// The feed rate is asked only when the process's codes hold the control's placeholder.
TEST_F(HandPathTest, TheFeedRateIsAskedForThePlaceholderOfTheControl) {
    struct Case {
        int16_t control;
        const char* code;
        bool asked;
    } cases[] = {{2, "M07FXX", true}, {2, "M07", false}, {0, "39+NN", true}, {0, "M07FXX", false},
                 {43, "39+NN", true}, {49, "X39+NN", true}, {5, "39+NN", false}};
    for (const Case& c : cases) {
        fresh();
        settings.currentcontrol = c.control;
        nc.startcode[1] = c.code;
        line(0, 0, 100, 0);
        script({choice(1)});
        if (c.asked) script({num(1500)});
        menu(1, {choice(2), clickat(10, 0), accept(), Answer::no(), Answer::no(), Answer::cancel()});
        EXPECT_FLOAT_EQ(core.DWG1.paths[1].pathfeed, c.asked ? 1500.0f : 0.0f) << c.control << " " << c.code;
        expectended();
    }
}

// With a feed table the rate is looked up: no prompt, whatever the codes hold.
TEST_F(HandPathTest, AFeedTableIsNeverAskedAbout) {
    cfg.feedcount = 1;
    nc.startcode[1] = "M07FXX";
    line(0, 0, 100, 0);
    menu(1, {choice(1), choice(2), clickat(10, 0), accept(), Answer::no(), Answer::no(), Answer::cancel()});
    EXPECT_EQ(core.DWG1.pathcount, 1);
    EXPECT_FLOAT_EQ(core.DWG1.paths[1].pathfeed, 0);
    expectended();
}

// A fork asks how to go on once per path; a cancelled indication asks again, and an element
// that does not join the chain is refused.
TEST_F(HandPathTest, AForkAsksOnceAndAgainAfterACancelledIndication) {
    line(0, 0, 100, 0);
    line(100, 0, 150, 50);
    line(100, 0, 150, -50);
    line(0, 80, 50, 80);
    menu(1, {choice(1), choice(2), clickat(10, 0), accept(), choice(2), Answer::cancel(), choice(2), clickat(25, 80),
             clickat(125, 25), Answer::no(), Answer::no(), Answer::cancel()});
    EXPECT_EQ(chain(1), (std::vector<int>{1, 2}));
    EXPECT_TRUE(logged("Entity not connected"));
    int asked = 0;
    for (const std::string& l : headlessui().log())
        if (l.rfind("POPUP Next Path", 0) == 0) ++asked;
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(row(3).path, 0);
    expectended();
}

// "Zoom" at a fork zooms to two indicated corners, whichever item of the menu runs the
// definition (Redefine Path's number is a view command of its own), and the fork is asked again.
TEST_F(HandPathTest, ZoomAtAForkTakesTwoCorners) {
    line(0, 0, 100, 0);
    line(100, 0, 150, 50);
    line(100, 0, 150, -50);
    row(1).path = 1;
    core.DWG1.pathcount = 1;
    core.DWG1.paths[1].process = 1;
    menu(4, {clickat(50, 0), Answer::yes(), Answer::no(), choice(1), choice(2), clickat(10, 0), accept(), choice(1), clickat(150, 35),
             clickat(50, -35), Answer::cancel(), Answer::no(), Answer::no()});
    EXPECT_NEAR(core.viewwindow[0], 50, 0.5);
    EXPECT_NEAR(core.viewwindow[2], 150, 0.5);
    EXPECT_FALSE(logged("FORM parmdata"));
    int asked = 0;
    for (const std::string& l : headlessui().log())
        if (l.rfind("POPUP Next Path", 0) == 0) ++asked;
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(chain(1), (std::vector<int>{1}));
    expectended();
}

// A varying-bevel path starts on a single line and takes nothing more; the fixed and oxy
// bevels ask before each further element.
TEST_F(HandPathTest, BevelPathsAndTheirChains) {
    nc.processclass[4] = 4;
    circle(-50, 0, 10);
    line(0, 0, 100, 0);
    line(100, 0, 100, 100);
    menu(1, {choice(4), choice(2), clickat(-40, 0), clickat(10, 0), accept(), Answer::no(), Answer::no(), Answer::cancel()});
    EXPECT_TRUE(logged("Varying bevel.  Single line required"));
    EXPECT_EQ(chain(1), (std::vector<int>{2}));
    expectended();

    fresh();
    nc.processclass[4] = 3;
    line(0, 0, 100, 0);
    line(100, 0, 100, 100);
    line(100, 100, 0, 100);
    menu(1, {choice(4), choice(2), clickat(10, 0), accept(), Answer::yes(), Answer::no(), Answer::no(), Answer::no(),
             Answer::cancel()});
    EXPECT_EQ(chain(1), (std::vector<int>{1, 2}));
    expectended();
}

// A marking process gets no kerf question, and none becomes its remembered side.
TEST_F(HandPathTest, AMarkingPathHasNoKerfSide) {
    cad.handpath.kerfmemory[2] = 1;
    line(0, 0, 100, 0);
    menu(1, {choice(2), clickat(10, 0), accept(), Answer::no(), Answer::no(), Answer::cancel()});
    EXPECT_EQ(core.DWG1.paths[1].kerfside, 0);
    EXPECT_EQ(cad.handpath.kerfmemory[2], 0);
    EXPECT_EQ(cad.handpath.lastoperation, 2);
    expectended();
}

// An abandoned definition is not counted and holds on to nothing: its number and its entities
// are free for the next path.
TEST_F(HandPathTest, ACancelledDefinitionGivesItsEntitiesBack) {
    circle(0, 0, 20);
    menu(1, {choice(1), choice(1), clickat(20, 0), Answer::cancel()});
    EXPECT_EQ(core.DWG1.pathcount, 0);
    EXPECT_EQ(row(1).path, 0);
    EXPECT_EQ(core.DWG1.NLS, 1);

    // Entities an abandoned definition wrote are given back, its leads erased.
    square(50, 0, 20);
    row(2).path = row(3).path = 1;
    row(2).next = 3, row(3).prev = 2;
    line(45, 0, 50, 0);
    row(6).path = 1;
    row(6).role = 1;
    core.DWG1.paths[1].process = 1;
    menu(1, {Answer::cancel()});
    EXPECT_EQ(core.DWG1.NLS, 5);
    for (int n = 1; n <= core.DWG1.NLS; ++n) {
        EXPECT_EQ(row(n).path, 0) << n;
        EXPECT_EQ(row(n).next, 0) << n;
    }
    EXPECT_EQ(core.DWG1.paths[1].process, 0);

    menu(1, {choice(1), choice(1), clickat(20, 0), choice(2), choice(1), choice(1), num(5), Answer::cancel()});
    EXPECT_FALSE(logged("Already on path #"));
    EXPECT_EQ(core.DWG1.pathcount, 1);
    EXPECT_EQ(row(1).path, 1);
    expectended();
}

TEST_F(HandPathTest, NextPathAtTheCapacityRefusesAtOnce) {
    line(0, 0, 100, 0);
    core.DWG1.pathcount = static_cast<int16_t>(core.DWG1.paths.capacity());
    menu(1, {});
    EXPECT_TRUE(logged("Total number of paths cannot exceed  60"));
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(core.DWG1.pathcount, 60);
    EXPECT_EQ(row(1).path, 0);
}

// The items that need paths say so on a drawing without any, and leave both flags clear.
TEST_F(HandPathTest, ItemsThatNeedPathsSaySoWithoutAny) {
    const struct {
        int16_t item;
        const char* message;
    } cases[] = {{3, "No paths current."}, {4, "No paths defined"}, {8, "No paths defined"},
                 {13, "No paths allocated"}, {15, "Allocate cut paths first"}};
    line(0, 0, 10, 0);
    for (const auto& c : cases) {
        headlessui().clearlog();
        core.cancelflag = 1;
        menu(c.item, {});
        EXPECT_TRUE(logged(c.message)) << c.item;
        EXPECT_EQ(core.statusflag, 0) << c.item;
        EXPECT_EQ(row(1).path, 0);
        expectended();
    }
}

TEST_F(HandPathTest, DeleteLastPathAsksAndMovesTheCurrentPathDown) {
    line(0, 0, 100, 0);
    line(0, 50, 100, 50);
    line(-5, 50, 0, 50);
    for (int n : {1, 2, 3}) row(n).path = static_cast<int16_t>(n == 1 ? 1 : 2);
    row(3).role = 1;
    row(3).next = 2, row(2).prev = 3;
    core.DWG1.pathcount = 2;
    core.DWG1.paths[2].process = 1;
    pth.curpath = 2;
    menu(3, {Answer::no()});
    EXPECT_EQ(core.DWG1.pathcount, 2);
    EXPECT_EQ(row(2).path, 2);
    menu(3, {Answer::yes(), Answer::yes()});
    EXPECT_EQ(core.DWG1.pathcount, 1);
    EXPECT_EQ(pth.curpath, 1);
    EXPECT_EQ(core.DWG1.NLS, 2);  // the lead went with the path
    EXPECT_EQ(row(2).path, 0);
    EXPECT_EQ(row(2).prev, 0);
    EXPECT_EQ(core.DWG1.paths[2].process, 0);
    EXPECT_EQ(row(1).path, 1);
    menu(3, {Answer::yes(), Answer::no()});
    EXPECT_EQ(core.DWG1.pathcount, 0);
    menu(3, {});
    EXPECT_TRUE(logged("No paths current."));
    expectended();
}

TEST_F(HandPathTest, RedefinePathAnsweredNoKeepsThePath) {
    line(0, 0, 100, 0);
    row(1).path = 1;
    core.DWG1.pathcount = 1;
    core.DWG1.paths[1].process = 1;
    script({clickat(50, 0), Answer::no()});
    menu(4, {});
    EXPECT_EQ(row(1).path, 1);
    EXPECT_EQ(core.DWG1.paths[1].process, 1);
    // Yes, then the operation menu cancelled: the number stays, without a process.
    menu(4, {clickat(50, 0), Answer::yes(), Answer::no(), Answer::cancel()});
    EXPECT_EQ(core.DWG1.pathcount, 1);
    EXPECT_EQ(core.DWG1.paths[1].process, 0);
    EXPECT_TRUE(logged("Path # 1 is now undefined and will be ignored."));
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(core.cancelflag, 0);
    expectended();
}

TEST_F(HandPathTest, PathedDxfNeedsAProcessOnEveryPath) {
    menu(13, {});
    EXPECT_TRUE(logged("No paths allocated"));
    line(0, 0, 10, 0);
    core.DWG1.pathcount = 3;
    core.DWG1.paths[1].process = 1;
    core.DWG1.paths[3].process = 1;
    headlessui().clearlog();
    menu(13, {});
    EXPECT_EQ(headlessui().log().size() > 0, true);
    int shown = 0;
    for (const std::string& l : headlessui().log())
        if (l.find("No process allocated") != std::string::npos) ++shown;
    EXPECT_EQ(shown, 1);
    expectended();
}

// The file keeps the paths: a line without a layer is written on its path's process, where a
// plain DXF save would have dissolved the path first and written it on layer 0.
TEST_F(HandPathTest, PathedDxfWritesThePathsWithTheDrawing) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("patheddxf_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    core.workdir = folder.string() + "/";
    line(0, 0, 10, 0);
    line(10, 0, 10, 10);
    row(1).path = row(2).path = 1;
    row(1).next = 2, row(2).prev = 1;
    core.DWG1.pathcount = 1;
    core.DWG1.paths[1].process = 1;
    settings.outputfiletype = 0;
    settings.polylineoutput = 0;
    const std::string name = (folder / "P.DXF").string();
    menu(13, {Answer::withtext(name)});
    std::ifstream in(name);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_NE(content.str().find("LINE\r\n 8 \r\nCUT\r\n"), std::string::npos) << content.str().substr(0, 400);
    EXPECT_EQ(content.str().find("LINE\r\n 8 \r\n0\r\n"), std::string::npos);
    EXPECT_EQ(settings.outputfiletype, 0) << "the output type is the user's again";
    EXPECT_EQ(row(1).path, 1);
    EXPECT_EQ(core.DWG1.pathcount, 1);
    std::filesystem::remove_all(folder);
    expectended();
}

// Items that hand over to routines of their own: what each leaves of the drawing and of the
// flags, from a drawing of two paths, the second with a lead-in.
TEST_F(HandPathTest, ItemsThatHandOverLeaveTheirFlagsClear) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("handover_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string delem = (folder / "D.DXF").string();
    struct Case {
        const char* name;
        int16_t item;
        std::vector<Answer> answers;
        const char* shown;
        int pathcount, entities;
    } const cases[] = {
        {"delete all paths, leads kept", 2, {Answer::yes(), Answer::no()}, "Delete  2 paths", 0, 9},
        {"delete all paths, leads too", 2, {Answer::yes(), Answer::yes(), Answer::yes()}, "You will eliminate 1 entities", 0, 8},
        {"delete all paths refused", 2, {Answer::no()}, "Delete  2 paths", 2, 9},
        {"part description cancelled", 7, {Answer::cancel()}, nullptr, 2, 9},
        {"restore drawing without a backup", 12, {}, "Drawing not saved", 2, 9},
        {"DELEM DXF cancelled", 14, {Answer::cancel()}, nullptr, 2, 9},
        {"DELEM DXF", 14, {Answer::withtext(delem)}, " Entities written to file ", 2, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        headlessui().clearlog();
        std::filesystem::remove(delem);
        square(0, 0, 100);
        square(20, 20, 10);
        line(15, 25, 20, 25);
        for (int n = 1; n <= 9; ++n) row(n).path = static_cast<int16_t>(n <= 4 ? 1 : 2);
        row(9).role = 1;
        for (int n = 5; n <= 8; ++n) row(n).layer = "PROFILE";
        core.DWG1.pathcount = 2;
        core.DWG1.paths[1].process = core.DWG1.paths[2].process = 1;
        cad.backupexists = 0;
        settings.speciallayers = 1;
        nc.dxflayercount = 2;
        nc.dxflayertable[1] = dxflayerrecord{"MARKS", 2, 0, 3, 0};
        nc.dxflayertable[2] = dxflayerrecord{"PROFILE", 1, 0, 4, 0};
        core.workdir = folder.string() + "/";
        core.cancelflag = 1;
        for (const Answer& a : c.answers) script({a});
        core.pendingitem = c.item;
        ncpathmenu();
        if (c.shown) EXPECT_TRUE(logged(c.shown));
        EXPECT_EQ(core.DWG1.pathcount, c.pathcount);
        EXPECT_EQ(core.DWG1.NLS, c.entities);
        if (c.pathcount == 0) EXPECT_EQ(row(1).path, 0);
        EXPECT_EQ(core.cancelflag, 0);
        EXPECT_EQ(settings.speciallayers, 1) << "the DELEM form is on only for its file";
        expectended();
    }
    // The DELEM file has the entities of the second layer row as the closed outline.
    std::ifstream in(delem);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_NE(content.str().find("OUTLINE"), std::string::npos) << content.str().substr(0, 300);
    nc.dxflayercount = 0;
    settings.speciallayers = 0;
    std::filesystem::remove_all(folder);
}

// View zooms to two indicated corners; the menu's item number is not taken as a view command
// of that number (item 9 of those opens the plot parameters).
TEST_F(HandPathTest, ViewZoomsToTwoCorners) {
    line(0, 0, 100, 0);
    menu(9, {clickat(150, 100), clickat(50, 30)});
    EXPECT_NEAR(core.viewwindow[0], 50, 0.5);
    EXPECT_NEAR(core.viewwindow[2], 150, 0.5);
    EXPECT_FALSE(logged("FORM parmdata")) << "no plot parameters";
    EXPECT_EQ(core.cancelflag, 0);
    expectended();
}

TEST_F(HandPathTest, RemoveFeedsClearsEveryFeed) {
    line(0, 0, 10, 0);
    row(1).feedrate = 900;
    core.DWG1.feedrate = 1200;
    menu(18, {});
    EXPECT_EQ(row(1).feedrate, 0);
    EXPECT_EQ(core.DWG1.feedrate, 0);
}

TEST_F(HandPathTest, WithoutAPartNameThePartDataFormNamesItTemp) {
    core.DWG1.partname.clear();
    line(0, 0, 10, 0);
    menu(3, {Answer::ok()});
    EXPECT_EQ(core.DWG1.partname, "TEMP");
    core.DWG1.partname.clear();
    menu(18, {});
    EXPECT_EQ(core.DWG1.partname, "");  // the last two items do without a name
    expectended();
}

// ---------------------------------------------------------------- bar filling

class FillBarTest : public HandPathTest {
protected:
    // A pathed square part.
    void part(float x, float size) {
        square(x, 0, size);
        for (int n = 1; n <= 4; ++n) {
            row(n).path = 1;
            row(n).prev = static_cast<int16_t>(n == 1 ? 0 : n - 1);
            row(n).next = static_cast<int16_t>(n == 4 ? 0 : n + 1);
        }
        core.DWG1.pathcount = 1;
        core.DWG1.paths[1].process = 1;
    }
};

// Width, common cut, repeat distance and the proposed count; the count rounds half to even.
TEST_F(FillBarTest, TheRepeatDistanceAndTheNumberOfParts) {
    struct Case {
        float separation;
        double count;  // < 0: the proposal accepted
        int copies;
        const char* shown;
    } cases[] = {{0, -1, 9, "Repeat distance  97"}, {3, -1, 8, "Repeat distance  102"},
                 {0, 2.5, 1, "Repeat distance  97"}, {0, 3.5, 3, "Repeat distance  97"}};
    for (const Case& c : cases) {
        fresh();
        headlessui().clearlog();
        part(0, 95);
        core.layertable[2].layername = "CUT";
        script({pt(1000, 95), pt(0, 0), num(c.separation), num(2)});
        if (c.count < 0) script({Answer::ok()});
        else script({num(c.count)});
        menu(15, {Answer::yes()});
        EXPECT_TRUE(logged(c.shown)) << c.separation;
        EXPECT_EQ(logged(" less  2 is  93"), c.separation == 0);
        EXPECT_EQ(core.DWG1.NLS, 4 + 4 + 4 * c.copies) << c.separation << " " << c.count;
        EXPECT_FLOAT_EQ(core.DWG1.kerf, 2);
        // The layer table is emptied; the block the part became stays.
        EXPECT_EQ(core.layertable[2], drawinglayer{});
        EXPECT_EQ(core.DWG1.blockcount, 1);
        EXPECT_EQ(core.DWG1.blocks[1].entitycount, 4);
        EXPECT_EQ(row(1).block, 1);
        expectended();
    }
    // Every copy is cut by the path: it keeps the number and its links run among the copies.
    const int first = 9;
    EXPECT_EQ(row(first).path, 1);
    EXPECT_EQ(row(first).next, first + 1);
    EXPECT_EQ(row(first + 3).prev, first + 2);
    EXPECT_EQ(row(first).prev, 0);
    EXPECT_FLOAT_EQ(row(first).x1, 97);
}

// The extents always hold the origin: a part 10 mm off it is 10 mm wider.
TEST_F(FillBarTest, ThePartWidthIsMeasuredFromTheOrigin) {
    part(10, 95);
    menu(15, {Answer::cancel()});
    EXPECT_FLOAT_EQ(core.DWG1.partwidth, 105);
    EXPECT_FLOAT_EQ(core.DWG1.partheight, 95);
}

TEST_F(FillBarTest, RefusalsAndTheirMessages) {
    menu(15, {});
    EXPECT_TRUE(logged("Allocate cut paths first"));
    core.DWG1.pathcount = 1;
    point(0, 0);
    menu(15, {});
    EXPECT_TRUE(logged("Zero part width"));
    expectended();
}

// A layout answered no takes away its four outline lines, then asks for the bar again.
TEST_F(FillBarTest, ARefusedLayoutRemovesOnlyItsOutline) {
    part(0, 95);
    menu(15, {pt(1000, 95), pt(0, 0), num(0), num(2), num(3), Answer::no(), Answer::cancel()});
    EXPECT_EQ(core.DWG1.NLS, 4);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(row(n).path, 1);
    EXPECT_FLOAT_EQ(cad.startoffset.x, 0);
    expectended();

    // With room for only two of the outline lines, the refusal removes those two and no part.
    fresh();
    part(0, 95);
    while (core.DWG1.NLS < core.DWG1.entities.capacity() - 2) point(300, 300);
    const int before = core.DWG1.NLS;
    menu(15, {pt(1000, 95), pt(0, 0), num(0), num(2), num(1), Answer::no(), Answer::cancel()});
    EXPECT_EQ(core.DWG1.NLS, before);
    EXPECT_EQ(row(before).kind, 0);
    EXPECT_POINT(row(before).x1, row(before).y1, 300, 300);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(row(n).path, 1);
    expectended();
}

TEST_F(HandPathTest, SharpenCornersCancelledRunsNoConstruction) {
    settings.cornerprofile = 3;
    square(0, 0, 50);
    menu(17, {Answer::cancel()});
    EXPECT_EQ(settings.cornerprofile, 3);
    EXPECT_EQ(core.DWG1.NLS, 4);
    EXPECT_FALSE(logged("Corner length"));
    expectended();
    menu(17, {choice(2), Answer::cancel()});
    EXPECT_EQ(settings.cornerprofile, -2);
    EXPECT_EQ(core.pendingitem, 6);
    expectended();
    // Round corners goes straight to the corner-radius construction.
    menu(16, {Answer::cancel(), Answer::cancel(), Answer::cancel()});
    EXPECT_EQ(core.pendingitem, 5);
    EXPECT_EQ(core.DWG1.NLS, 4);
}

// ---------------------------------------------------------------- through the NC generator

// A part pathed by hand with the demo machine: its program, read back as written and through
// the machine's interpreter, pierces on the lead-ins off the part and keeps each arc on one
// circle.
TEST_F(HandPathTest, AHandPathedPartIsCutFromItsLeadInsWithTrueArcs) {
    namespace fs = std::filesystem;
    char pattern[] = "/tmp/cnchandpathXXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string root = std::string(pattern) + "/";
    const char* source = std::getenv("CNC_SOURCE");
    const std::string demo = std::string(source ? source : ".") + "/demo/";
    fs::copy_file(demo + "CONTROL.DAT", root + "CONTROL.DAT");
    core.homedir = core.workdir = root;
    settings.currentcontrol = 2;
    settings.controlfilename = "CONTROL.DAT";
    nc.controlfileloaded = 0;
    readcontrolfile();
    ASSERT_EQ(nc.processname[1], "PLASMA");

    square(0, 0, 100);
    circle(50, 50, 10);
    // The hole: inside, kerf left, QC entry&exit; the outline: kerf right, a straight entry
    // turned a quarter turn off the part.
    menu(1, {choice(1), choice(1), clickat(60, 50), choice(2), choice(1), choice(4), pt(4, 3),
             choice(1), choice(3), clickat(10, 0), accept(), Answer::yes(), choice(1), num(10), num(90), Answer::no(),
             Answer::cancel()});
    ASSERT_EQ(core.DWG1.pathcount, 2);
    expectended();
    std::vector<vector2> leadstarts;
    for (int n = 1; n <= core.DWG1.NLS; ++n)
        if (row(n).role == 1) leadstarts.push_back({row(n).x1, row(n).y1});
    ASSERT_EQ(leadstarts.size(), 2u);
    EXPECT_LT(std::hypot(leadstarts[0].x - 50, leadstarts[0].y - 50), 10);  // in the hole's scrap
    EXPECT_POINT(leadstarts[1].x, leadstarts[1].y, 0, -10);               // below the part

    core.DWG1.material = "MILD STEEL";
    core.DWG1.thickness = 10;
    headlessui().queue({Answer::ok(), Answer::ok(), Answer::no()});
    runncoutput();
    std::vector<std::string> program;
    {
        std::ifstream in(nc.ncoutputfile, std::ios::binary);
        std::string seen;
        for (const std::string& l : headlessui().log())
            if (l.rfind("CAPTION", 0) != 0) seen += l + "\n";
        ASSERT_TRUE(in.is_open()) << nc.ncoutputfile << "\n" << seen.substr(seen.size() > 3000 ? seen.size() - 3000 : 0);
        for (std::string l; std::getline(in, l);) program.push_back(l.substr(0, l.find('\r')));
    }
    fs::remove_all(root);

    const std::vector<readback::move> words = readback::wordsof(program);
    const std::vector<readback::move> read = readback::interpret(program, 2);
    for (const auto* moves : {&words, &read}) {
        int arcs = 0;
        std::vector<vector2> pierces;
        bool on = false;
        for (const readback::move& m : *moves) {
            if (m.kind == 2) {
                ++arcs;
                EXPECT_NEAR(std::hypot(m.sx - m.cx, m.sy - m.cy), std::hypot(m.ex - m.cx, m.ey - m.cy), 2 * readback::resolution)
                    << m.sx << "," << m.sy << " to " << m.ex << "," << m.ey << " about " << m.cx << "," << m.cy;
            }
            if (moves == &words && m.cutting && !on) pierces.push_back({static_cast<float>(m.sx), static_cast<float>(m.sy)});
            on = m.cutting;
        }
        // Entry, the hole and the exit; the words alone skip the hole's full circle, which
        // names no end point.
        EXPECT_GE(arcs, moves == &words ? 2 : 3) << ::testing::PrintToString(program);
        if (moves != &words) continue;
        // The program's frame may sit anywhere: one shift takes every pierce onto a lead-in's start.
        ASSERT_EQ(pierces.size(), 2u) << ::testing::PrintToString(program);
        bool matched = false;
        for (int first = 0; first < 2 && !matched; ++first) {
            const float dx = pierces[0].x - leadstarts[first].x, dy = pierces[0].y - leadstarts[first].y;
            const vector2 other = leadstarts[1 - first];
            matched = std::fabs(pierces[1].x - other.x - dx) < 0.01 && std::fabs(pierces[1].y - other.y - dy) < 0.01;
        }
        EXPECT_TRUE(matched) << ::testing::PrintToString(program);
    }
}

}  // namespace
}  // namespace cnc::testing
