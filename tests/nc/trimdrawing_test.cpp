// The trim line and the gas-axe lines drawn on a plate when no program is written, and the
// remnant outline cut from a plate outline along the trim line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "config/config.h"
#include "core/core.h"
#include "graphics/gioregisters.h"
#include "nc/ncregisters.h"
#include "nctools/nctoolsregisters.h"
#include "nesting/nesting.h"
#include "nesting/plates/trimline.h"
#include "nesting/bridges/gasaxe.h"
#include "nesting/bridges/nestbridges.h"
#include "paths/pathsettings.h"
#include "paths/paths.h"
#include "platform/headless/headless.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "nesting/plates/platesstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {
namespace {

struct segment {
    float x1, y1, x2, y2;
};

class TrimLine : public testing::Test {
protected:
    struct motion {
        int16_t kind;
        vector2 at, by;
        int16_t pen;
    };
    static inline std::vector<motion>* seen = nullptr;
    std::vector<motion> motions;

    void SetUp() override {
        core.entitycapacity = 200;
        core.pathcapacity = core.blockcapacity = core.bevelcapacity = 50;
        core.dimcapacity = core.pointcapacity = core.workarraycapacity = 50;
        core.capacitiesset = 1;
        cleardrawing();
        seen = &motions;
        nctools.plotncmovetap = [] { seen->push_back({core.LT, core.penpos, core.preg, gfx.pennumber}); };
        nest.nestinglength = 1000;
        nest.nestingwidth = 500;
    }
    void TearDown() override {
        nctools.plotncmovetap = nullptr;
        seen = nullptr;
    }
    static void points(int16_t type, std::vector<vector2> p) {
        nest.trimsettings = {type, 10, 150};
        nest.curnest.ntrim = static_cast<int16_t>(p.size());
        for (std::size_t k = 0; k < p.size(); ++k) {
            nest.curnest.trimx[k + 1] = p[k].x;
            nest.curnest.trimy[k + 1] = p[k].y;
        }
    }
    // An outline of lines through the corners given, closed and linked in that order.
    static void outline(std::vector<vector2> corners, bool linked = true) {
        const int16_t n = static_cast<int16_t>(corners.size());
        for (int16_t k = 0; k < n; ++k) {
            entityrecord& e = core.DWG1.entities[k + 1];
            e = entityrecord{};
            e.kind = 1;
            e.x1 = corners[k].x, e.y1 = corners[k].y;
            e.x2 = corners[(k + 1) % n].x, e.y2 = corners[(k + 1) % n].y;
            if (linked) {
                e.next = static_cast<int16_t>((k + 1) % n + 1);
                e.prev = static_cast<int16_t>((k + n - 1) % n + 1);
            }
        }
        core.DWG1.NLS = n;
        nest.platelastentity = n;
    }
    static std::vector<segment> drawing() {
        std::vector<segment> out;
        for (int16_t i = 1; i <= core.DWG1.NLS; ++i) {
            const entityrecord& e = core.DWG1.entities[i];
            out.push_back({e.x1, e.y1, e.x2, e.y2});
        }
        return out;
    }
    static void expectdrawing(const std::vector<segment>& want) {
        const auto got = drawing();
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t k = 0; k < got.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_NEAR(got[k].x1, want[k].x1, 1e-3);
            EXPECT_NEAR(got[k].y1, want[k].y1, 1e-3);
            EXPECT_NEAR(got[k].x2, want[k].x2, 1e-3);
            EXPECT_NEAR(got[k].y2, want[k].y2, 1e-3);
        }
    }
};

// Without a program the line is only drawn, band by band, in the cutoff pen: a pen move to each
// band's foot, then its rise and its step; nothing is asked and no process is switched.
TEST_F(TrimLine, WithoutAProgramTheLineIsDrawnBandByBand) {
    struct Case {
        const char* what;
        int16_t type;
        std::vector<vector2> points;
        std::vector<motion> want;
    } cases[] = {
        {"contoured", 1, {{800, 0}, {900, 200}, {900.05f, 500}},
         {{5, {800, 0}, {}, 0}, {1, {}, {0, 200}, 0}, {1, {}, {100, 0}, 0}, {5, {900, 200}, {}, 0}, {1, {}, {0, 300}, 0}}},
        {"straight", 2, {{700, 0}, {700, 500}}, {{5, {700, 0}, {}, 0}, {1, {}, {0, 500}, 0}}},
        {"straight at the plate's end", 2, {{900, 0}, {900, 500}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        motions.clear();
        points(c.type, c.points);
        nc.processonnow = 7;
        trimplate();
        ASSERT_EQ(motions.size(), c.want.size());
        for (std::size_t k = 0; k < motions.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(motions[k].kind, c.want[k].kind);
            EXPECT_EQ(motions[k].pen, settings.pencolours[13]);
            const vector2 v = motions[k].kind == 5 ? motions[k].at : motions[k].by;
            const vector2 w = c.want[k].kind == 5 ? c.want[k].at : c.want[k].by;
            EXPECT_NEAR(v.x, w.x, 1e-3);
            EXPECT_NEAR(v.y, w.y, 1e-3);
        }
        EXPECT_EQ(nc.processonnow, 0);
        EXPECT_EQ(headlessui().log().size(), 0u);
    }
}

// The gas-axe lines of the plate are drawn in list order in colour 14, held inside the trim
// line; drawn again with the erase flag they go in the background colour and the flag drops.
TEST_F(TrimLine, GasAxeLinesAreDrawnAndErased) {
    pth.axelist[1] = axerow{};
    pth.axelist[1].x1 = 500, pth.axelist[1].y1 = 0, pth.axelist[1].x2 = 500, pth.axelist[1].y2 = 80;
    pth.axelist[2] = axerow{};
    pth.axelist[2].x1 = 100, pth.axelist[2].y1 = 300, pth.axelist[2].x2 = 990, pth.axelist[2].y2 = 300;
    pth.axelist[3] = axerow{};
    pth.axelist[3].x1 = 950, pth.axelist[3].y1 = 0, pth.axelist[3].x2 = 950, pth.axelist[3].y2 = 50;
    pth.axecount = 3;
    points(2, {{900, 0}, {900, 500}});
    for (int16_t erase : {0, 1}) {
        SCOPED_TRACE(erase);
        motions.clear();
        platesroom.eraseflag = erase;
        addaxetonc();
        const int16_t colour = erase ? settings.pencolours[16] : 14;
        std::vector<motion> cuts;
        for (const motion& m : motions)
            if (m.kind == 1) cuts.push_back(m);
        ASSERT_EQ(cuts.size(), 2u);
        EXPECT_NEAR(cuts[0].at.x, 500, 1e-3);
        EXPECT_NEAR(cuts[0].by.y, 80, 1e-3);
        EXPECT_NEAR(cuts[1].at.x, 100, 1e-3);
        EXPECT_NEAR(cuts[1].by.x, 800, 1e-3);  // cut back to the trim line
        for (const motion& m : cuts) EXPECT_EQ(m.pen, colour);
        EXPECT_EQ(platesroom.eraseflag, 0);
        EXPECT_EQ(nest.axeinnc, 0);
    }
    pth.axecount = 0;
}

// The extras of the plate shown: the trim line first, then the gas-axe lines.
TEST_F(TrimLine, ExtrasDrawTheTrimLineThenTheGasAxeLines) {
    pth.axelist[1] = axerow{};
    pth.axelist[1].x1 = 500, pth.axelist[1].y1 = 0, pth.axelist[1].x2 = 500, pth.axelist[1].y2 = 80;
    pth.axecount = 1;
    points(2, {{700, 0}, {700, 500}});
    drawnestextras();
    std::vector<int16_t> pens;
    std::vector<float> xs;
    for (const motion& m : motions)
        if (m.kind == 1) pens.push_back(m.pen), xs.push_back(m.at.x);
    EXPECT_EQ(pens, (std::vector<int16_t>{settings.pencolours[13], 14}));
    EXPECT_EQ(xs, (std::vector<float>{700, 500}));
    pth.axecount = 0;
}

// A router's tab points are left off the nest's extras, but the refresh after a change draws
// every bridge; the ends of a two-ended bridge are both drawn in colour 14.
TEST_F(TrimLine, RefreshDrawsTheBridgesTheExtrasLeaveOff) {
    outline({{0, 0}, {1000, 0}, {1000, 500}, {0, 500}}, false);
    const int16_t keptcontrol = settings.currentcontrol, kepttype = pth.bridgetype, keptnest = core.nestmode;
    core.nestmode = 1;
    initbridgelist();
    nest.bridgelist.count = 1;
    nest.bridgelist.rows[1].entity1 = 2;
    nest.bridgelist.rows[1].entity2 = 4;
    struct Case {
        const char* what;
        int16_t control, type;
        bool refresh;
        std::vector<float> xs;  // where the colour-14 strokes start
    } cases[] = {
        {"bridges on a cutting machine", 2, 1, false, {1000, 0}},
        {"router tabs left off", 30, 5, false, {}},
        {"router tabs on a refresh", 30, 5, true, {1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        motions.clear();
        settings.currentcontrol = c.control;
        pth.bridgetype = c.type;
        if (c.refresh) refreshnestextras();
        else drawnestextras();
        std::vector<float> xs;
        for (const motion& m : motions)
            if (m.pen == 14 && m.kind == 1) xs.push_back(m.at.x);
        EXPECT_EQ(xs, c.xs);
    }
    initbridgelist();
    settings.currentcontrol = keptcontrol;
    pth.bridgetype = kepttype;
    core.nestmode = keptnest;
}

// The remnant right of the line: the line's segments, then the outline from the entry
// crossing (bottom) round the right-hand side to the exit crossing (top).
TEST_F(TrimLine, RemnantOutlineRunsFromTheEntryToTheExit) {
    struct Case {
        const char* what;
        std::vector<vector2> corners;
        int16_t type;
        std::vector<vector2> points;
        std::vector<segment> want;
    } cases[] = {
        {"straight", {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}}, 2, {{400, 0}, {400, 500}},
         {{400, 0, 400, 500}, {400, 0, 1000, 0}, {1000, 0, 1000, 500}, {1000, 500, 400, 500}}},
        {"contoured", {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}}, 1, {{300, 0}, {600, 200}, {600, 500}},
         {{300, 0, 300, 200}, {300, 200, 600, 200}, {600, 200, 600, 500}, {300, 0, 1000, 0}, {1000, 0, 1000, 500}, {1000, 500, 600, 500}}},
        // The line starts where one bottom edge ends: that edge is left out, the next taken whole.
        {"entry at a corner", {{0, 0}, {400, 0}, {1000, 0}, {1000, 500}, {0, 500}}, 2, {{400, 0}, {400, 500}},
         {{400, 0, 400, 500}, {400, 0, 1000, 0}, {1000, 0, 1000, 500}, {1000, 500, 400, 500}}},
        // A sloping top edge: the straight line's top is fitted down onto it.
        {"fitted to a sloping top", {{0, 0}, {1000, 0}, {1000, 300}, {0, 500}}, 2, {{500, 0}, {500, 500}},
         {{500, 0, 500, 400}, {500, 0, 1000, 0}, {1000, 0, 1000, 300}, {1000, 300, 500, 400}}},
        // Beyond the plate the line crosses nothing: the outline stays as it was.
        {"no crossing", {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}}, 2, {{1500, 0}, {1500, 500}},
         {{0, 0, 1000, 0}, {1000, 0, 1000, 500}, {1000, 500, 0, 500}, {0, 500, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cleardrawing();
        outline(c.corners);
        points(c.type, c.points);
        buildremnantoutline();
        EXPECT_EQ(core.statusflag, 0);
        expectdrawing(c.want);
    }
}

// Outlines that cannot be walked: no links, or links that circle without reaching the exit.
// Nothing hangs; an unlinked outline is left whole.
TEST_F(TrimLine, RemnantOutlineOfABrokenChain) {
    outline({{0, 0}, {1000, 0}, {1000, 500}, {0, 500}}, false);
    points(2, {{400, 0}, {400, 500}});
    buildremnantoutline();
    expectdrawing({{0, 0, 1000, 0}, {1000, 0, 1000, 500}, {1000, 500, 0, 500}, {0, 500, 0, 0}});

    cleardrawing();
    outline({{0, 0}, {1000, 0}, {1000, 500}, {0, 500}});
    core.DWG1.entities[2].next = 1;  // bottom and right edge circle on each other
    points(2, {{400, 0}, {400, 500}});
    buildremnantoutline();
    expectdrawing({{400, 0, 400, 500}, {400, 0, 1000, 0}, {1000, 0, 1000, 500}});
}

TEST_F(TrimLine, NoRemnantOutlineWithoutATrimType) {
    outline({{0, 0}, {1000, 0}, {1000, 500}, {0, 500}});
    points(0, {{400, 0}, {400, 500}});
    buildremnantoutline();
    expectdrawing({{0, 0, 1000, 0}, {1000, 0, 1000, 500}, {1000, 500, 0, 500}, {0, 500, 0, 0}});
}

}  // namespace
}  // namespace cnc
