// Pushing a placement against its neighbours: the full free distance when it fits, steps back
// of a third of the spacing when it does not, and back to the start when none fits; and the
// highlight of the selected placement, which draws and changes nothing else.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "core/drawing.h"
#include "nesting/plates/nestedit.h"
#include "nesting/engine/nestfit.h"
#include "nesting/plates/nestlists.h"
#include "nesting/engine/nestmove.h"
#include "../nestfixture.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {
namespace {

class Moving : public PartStore {
protected:
    static constexpr float s = 10;  // part spacing
    int block = 0;
    void SetUp() override {
        PartStore::SetUp();
        block = addpart({polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}})});
        nest.partspacing = s;
        eng.plateseparation = 5;
        plate();
    }
    nestplacementarrays& a() { return core.nestarrays; }
    int place(int part, float x, float y) {
        trial(part, x, y, 0, 0);
        placepart(1);
        EXPECT_EQ(core.statusflag, 0);
        return placedcount();
    }
    // A square whose store copy has a spike of the given length out of its left side; the nest
    // copy has the spike folded onto the side, so the free distance does not see it but the
    // fit test of the moved part does.
    int spiked(float spike) {
        std::vector<entityrecord> tip{line(0, 50, -spike, 50)};
        tip[0].outline = 1;
        return addpart({polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}}), tip});
    }
    void foldspike(int k) {
        entityrecord& e = core.DWG1.entities[a().lastent[k]];
        e.x2 = e.x1, e.y2 = e.y1 - 10;
        e.geomvalid = 0;
    }
    float freeleft(int k) {
        calcmovedistance(1, 0, 0, static_cast<int16_t>(k));
        return eng.xdist;
    }
};

struct directioncase {
    int16_t direction;
    int edge;       // extents index that ends at the plate: 0 xmin, 1 ymin, 2 xmax, 3 ymax
    float target;
};

class MovingToThePlate : public Moving, public ::testing::WithParamInterface<directioncase> {};

std::string directionname(const ::testing::TestParamInfo<directioncase>& i) {
    static const char* const names[] = {"Left", "Down", "Up", "Right"};
    return names[i.param.direction];
}

TEST_P(MovingToThePlate, EachDirectionStopsAtThePlateSeparation) {
    const directioncase c = GetParam();
    const int k = place(block, 1000, 700);
    const float x1 = core.DWG1.entities[a().firstent[k]].x1, y1 = core.DWG1.entities[a().firstent[k]].y1;
    const float x0 = a().placex[k], y0 = a().placey[k];
    movenestedpart(c.direction);
    const float box[4] = {a().xmin[k], a().ymin[k], a().xmax[k], a().ymax[k]};
    EXPECT_NEAR(box[c.edge], c.target, 0.2f);
    // The entities in the nest went with the placement.
    EXPECT_NEAR(core.DWG1.entities[a().firstent[k]].x1 - x1, a().placex[k] - x0, 1e-3f);
    EXPECT_NEAR(core.DWG1.entities[a().firstent[k]].y1 - y1, a().placey[k] - y0, 1e-3f);
    EXPECT_EQ(a().xmax[k] - a().xmin[k], 100);
}

INSTANTIATE_TEST_SUITE_P(Directions, MovingToThePlate,
                         ::testing::Values(directioncase{0, 0, 5}, directioncase{1, 1, 5}, directioncase{2, 3, 1495},
                                         directioncase{3, 2, 2995}),
                         directionname);

TEST_F(Moving, AFreeDistanceWithinATenthOfTheSpacingMovesNothing) {
    place(block, 500, 500);
    // Boxes 10.8 apart beyond the spacing's own tolerance: about 0.8 free.
    const int k = place(block, 600 + s + 0.8f + core.widetolerance, 500);
    ASSERT_NEAR(freeleft(k), 0.8f, 0.05f);
    const drawingrecord dwg = core.DWG1;
    const float x = a().placex[k];
    movenestedpart(0);
    EXPECT_EQ(a().placex[k], x);
    EXPECT_TRUE(core.DWG1 == dwg);
}

TEST_F(Moving, ACollisionAtTheFullMoveStepsBackAThirdOfTheSpacing) {
    place(block, 500, 500);
    const int k = place(spiked(2), 751, 500);
    foldspike(k);
    const float d = freeleft(k), x = a().placex[k];
    ASSERT_GT(d, 100);
    movenestedpart(0);
    EXPECT_NEAR(a().placex[k], x - (d - s / 3), 1e-2f);
    // The spike is back in the nest copy, at its new place.
    const entityrecord& tip = core.DWG1.entities[a().lastent[k]];
    EXPECT_NEAR(tip.x1 - tip.x2, 2, 1e-3f);
}

TEST_F(Moving, APartHemmedInAfterTenStepsBackReturnsToItsStart) {
    place(block, 500, 500);
    const int k = place(spiked(45), 800, 500);
    foldspike(k);
    ASSERT_GT(freeleft(k), 100);
    const float x = a().placex[k];
    const float box[4] = {a().xmin[k], a().ymin[k], a().xmax[k], a().ymax[k]};
    movenestedpart(0);
    EXPECT_EQ(a().placex[k], x);
    EXPECT_EQ(a().xmin[k], box[0]);
    EXPECT_EQ(a().xmax[k], box[2]);
    EXPECT_EQ(eng.xcd, x);
}

TEST_F(Moving, TheTrialCheckHighlightsTheSelectedPlacementWithoutTouchingTheTrial) {
    const int k = place(block, 500, 500);
    nest.curnest.curpart = static_cast<int16_t>(k);
    const int other = spiked(5);
    auto check = [&](int16_t state) {
        trial(other, 1200, 700, 0.3f, 0);
        eng.diagnosticstate = state;
        checktrial();
        eng.diagnosticstate = 0;
        return std::make_tuple(eng.ifit, eng.n1, eng.curpart, eng.trialextents);
    };
    const auto plain = check(0);
    EXPECT_EQ(check(4), plain);
    EXPECT_EQ(std::get<1>(plain), other);
}

TEST_F(Moving, NoCurrentPlacementDoesNothing) {
    place(block, 1000, 700);
    const drawingrecord dwg = core.DWG1;
    const nestplacementarrays lists = a();
    for (const int16_t current : {int16_t{0}, int16_t{2}}) {
        nest.curnest.curpart = current;
        movenestedpart(0);
        EXPECT_TRUE(core.DWG1 == dwg);
        EXPECT_TRUE(a() == lists);
    }
}

}  // namespace
}  // namespace cnc
