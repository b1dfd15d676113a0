// The trim line from the placements: clearance boxes into the band list, the merge and the
// minimum remnant width rule, the start on an irregular plate's left side, and the used area
// left of the line.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "core/drawing.h"
#include "nesting/plates/nestlists.h"
#include "nesting/engine/nestrun.h"
#include "nesting/plates/nestundo.h"
#include "nesting/plates/plates.h"
#include "../nestfixture.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "nesting/plates/platesstate.h"

namespace cnc {
namespace {

class TrimLine : public PartStore {
protected:
    void SetUp() override {
        PartStore::SetUp();
        plate();
        nest.nestinglength = 3000, nest.nestingwidth = 1500;
        nest.curnest.trimx.assign(trimcapacity + 1, 0);
        nest.curnest.trimy.assign(trimcapacity + 1, 0);
        setline(1, 10, 150);
    }
    void setline(int16_t type, float clearance, float minremnant) {
        nest.trimsettings.trimtype = type;
        nest.trimsettings.trimclearance = clearance;
        nest.trimsettings.minremnantwidth = minremnant;
    }
    // Placements with these extents (xmin, ymin, xmax, ymax), then the line built from them.
    void build(const std::vector<std::array<float, 4>>& boxes) {
        nestplacementarrays& a = core.nestarrays;
        int16_t k = 0;
        for (const auto& b : boxes) {
            ++k;
            a.partno[k] = 1;
            a.xmin[k] = b[0], a.ymin[k] = b[1], a.xmax[k] = b[2], a.ymax[k] = b[3];
        }
        a.nplaced = k;
        inittrimline();
        for (int16_t i = 1; i <= k; ++i) {
            nest.curnest.curpart = i;
            getpartbox();
        }
    }
    std::vector<std::array<float, 2>> points() const {
        std::vector<std::array<float, 2>> v;
        for (int m = 1; m <= nest.curnest.ntrim; ++m) v.push_back({nest.curnest.trimx[m], nest.curnest.trimy[m]});
        return v;
    }
    // The line's X in the band that holds height y.
    float xat(float y) const {
        const nestrecord& c = nest.curnest;
        for (int m = 1; m < c.ntrim; ++m)
            if (y >= c.trimy[m] && y < c.trimy[m + 1]) return c.trimx[m];
        return -1;
    }
    // An irregular outline as entities 1..n of DWG1, joined end to start, unlinked.
    void outline(const std::vector<vector2>& corners) {
        drawingrecord& d = core.DWG1;
        d.NLS = 0;
        for (const entityrecord& e : polygon(corners, 0)) d.entities[++d.NLS] = e;
        nest.platelastentity = d.NLS;
        nest.irregular = 1;
    }
};

using pointlist = std::vector<std::array<float, 2>>;

TEST_F(TrimLine, AnEmptyRectangularPlateHasTheLeftEdge) {
    for (const int16_t type : {int16_t{1}, int16_t{2}}) {
        setline(type, 10, 150);
        build({});
        EXPECT_EQ(points(), (pointlist{{0, 0}, {0, 1500}})) << type;
    }
}

TEST_F(TrimLine, NoTypeLeavesTheLineAlone) {
    setline(0, 10, 150);
    nest.curnest.ntrim = 0;
    build({{100, 100, 500, 500}});
    EXPECT_EQ(nest.curnest.ntrim, 0);
}

TEST_F(TrimLine, ContouredBands) {
    struct {
        const char* name;
        float minremnant;
        std::vector<std::array<float, 4>> boxes;
        std::vector<std::array<float, 2>> probes;  // height, the line's X there
    } const cases[] = {
        // The part reaches within the minimum width of the plate's end: no strip is left there.
        {"near the end", 150, {{100, 100, 2900, 400}}, {{200, 3000}, {409, 3000}, {411, 0}}},
        // A band 80 high between two boxes, the line there left of both: the smaller X.
        {"narrow gap", 150, {{100, 100, 1000, 400}, {100, 500, 1200, 900}}, {{450, 1010}, {600, 1210}, {1000, 0}}},
        // Without the width rule the gap and the bottom strip stay at the plate's edge.
        {"no width rule", 0, {{100, 100, 1000, 400}, {100, 500, 1200, 900}}, {{50, 0}, {200, 1010}, {450, 0}, {600, 1210}}},
        // A box inside a band and left of its X adds nothing.
        {"box behind the line", 150, {{100, 100, 1000, 400}, {100, 150, 500, 300}}, {{200, 1010}, {450, 0}}},
        // Boxes spanning several bands raise those inside them.
        {"spanning", 150, {{100, 100, 800, 400}, {100, 600, 900, 900}, {100, 50, 1300, 1000}}, {{200, 1310}, {500, 1310}, {950, 1310}, {1200, 0}}},
        // A part under the top edge: the top strip is too narrow to leave, the line runs to the top.
        {"to the top", 150, {{100, 100, 1000, 1450}}, {{50, 1010}, {1000, 1010}, {1499, 1010}}},
    };
    for (const auto& c : cases) {
        setline(1, 10, c.minremnant);
        build(c.boxes);
        for (const auto& p : c.probes) EXPECT_FLOAT_EQ(xat(p[0]), p[1]) << c.name << " at y " << p[0];
        for (int m = 2; m <= nest.curnest.ntrim; ++m) EXPECT_GE(nest.curnest.trimy[m], nest.curnest.trimy[m - 1]) << c.name;
    }
}

TEST_F(TrimLine, StraightTakesTheRightmostGrownEdge) {
    setline(2, 10, 150);
    build({{100, 100, 500, 400}, {600, 700, 1200, 900}, {50, 1000, 800, 1400}});
    EXPECT_EQ(points(), (pointlist{{1210, 0}, {1210, 1500}}));
    build({{100, 100, 500, 400}, {2000, 700, 2845, 900}});
    EXPECT_EQ(points(), (pointlist{{3000, 0}, {3000, 1500}})) << "within the minimum width of the plate's end";
}

TEST_F(TrimLine, UsedAreaOnARectangularPlateIsLeftOfTheLine) {
    struct {
        const char* name;
        int16_t type;
        std::vector<std::array<float, 4>> boxes;
        double area;
    } const cases[] = {
        {"straight", 2, {{100, 100, 1000, 400}, {100, 800, 600, 1200}}, 1010.0 * 1500},
        {"contoured to the top", 1, {{100, 100, 1000, 1450}}, 1010.0 * 1500},
        {"contoured step", 1, {{100, 100, 1000, 400}}, 1010.0 * 410},
        {"two steps", 1, {{100, 100, 1000, 400}, {100, 100, 500, 900}}, 1010.0 * 410 + 510.0 * 500},
    };
    for (const auto& c : cases) {
        setline(c.type, 10, 150);
        build(c.boxes);
        core.partarea = -1;
        calctrimarea();
        EXPECT_NEAR(core.partarea, c.area, 1) << c.name;
        EXPECT_NE(platesroom.trimentry, platesroom.trimexit) << c.name;
        EXPECT_NEAR(nest.curnest.trimy[1], 0, 0.01) << c.name << ": starts on the bottom edge";
    }
}

TEST_F(TrimLine, AnIrregularPlateStartsAtItsLeftSide) {
    // Given clockwise from the right: the chain is turned to run counter-clockwise and started
    // at the lower-left corner.
    outline({{2000, 0}, {100, 0}, {0, 1000}, {2000, 1000}});
    nest.nestingwidth = 1000;
    build({});
    EXPECT_EQ(points(), (pointlist{{100, 0}, {0, 1000}}));
    const entityrecord& first = core.DWG1.entities[1];
    EXPECT_EQ(first.prev, 0);
    EXPECT_FLOAT_EQ(first.x1, 100);
    EXPECT_FLOAT_EQ(first.x2, 2000) << "the bottom edge runs left to right";
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(core.DWG1.entities[i].path, 0) << "the outline is freed again";
}

TEST_F(TrimLine, StraightOnAnIrregularPlateMeasuresTheOutlineLeftOfIt) {
    outline({{100, 0}, {2000, 0}, {2000, 1000}, {0, 1000}});
    nest.nestinglength = 2000, nest.nestingwidth = 1000;
    setline(2, 10, 150);
    build({{300, 100, 1000, 900}});
    core.partarea = -1;
    calctrimarea();
    // Left of x = 1010: the plate's slanted left side cuts a triangle of 100 x 1000 / 2.
    EXPECT_NEAR(core.partarea, 1010.0 * 1000 - 50000, 1);
}

TEST_F(TrimLine, AFullPointListLeavesTheBoxOutOnce) {
    setline(1, 0, 0);
    // Each thin box inside the top band adds two points; the list fills after 499 of them.
    std::vector<std::array<float, 4>> boxes;
    for (int k = 0; k < 600; ++k) {
        const float y = 2.0f * k + 0.5f;
        boxes.push_back({10, y, 100.0f + 50.0f * (k % 2), y + 1});
    }
    nest.curnest.curpart = 0;
    core.nestarrays.nplaced = 0;
    build(boxes);
    EXPECT_LE(nest.curnest.ntrim, trimcapacity);
    EXPECT_GE(nest.curnest.ntrim, trimcapacity - 1);
    EXPECT_EQ(platesroom.trimoverflow, 1);
    EXPECT_EQ(nest.curnest.trimx.size(), static_cast<std::size_t>(trimcapacity) + 1);
    inittrimline();
    EXPECT_EQ(platesroom.trimoverflow, 0) << "a new line may warn again";
}

TEST_F(TrimLine, RecalculatedTotalsCountOneCopyPerPlacement) {
    const int p = addpart({polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}})});
    nest.parttable.netarea[p] = 10000;
    nest.parttable.cutlen[p] = 400;
    build({{100, 100, 200, 200}, {300, 100, 400, 200}, {500, 100, 600, 200}});
    for (int k = 1; k <= 3; ++k) core.nestarrays.partno[k] = static_cast<int16_t>(p);
    nest.curnest.partsarea = 5;
    eng.curpart = 7;
    recalcplatetotals();
    EXPECT_FLOAT_EQ(nest.curnest.partsarea, 30000);
    EXPECT_FLOAT_EQ(nest.curnest.cutlength, 1200);
    EXPECT_EQ(eng.curpart, 7);
}

}  // namespace
}  // namespace cnc
