// Array distances: how much closer than the box pitch two copies of a part stand, measured on a
// trial plate that borrows the working nest and gives it back unchanged.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "config/settings.h"
#include "core/drawing.h"
#include "nesting/plates/nestlists.h"
#include "nesting/parts/partstore.h"
#include "../nestfixture.h"
#include "platform/headless/headless.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {
namespace {

class ArrayDistances : public PartStore {
protected:
    void SetUp() override {
        PartStore::SetUp();
        core.nestmode = 1;
        // A working nest: the plate and one placed part.
        const int ring = addpart({polygon({{0, 0}, {300, 0}, {300, 200}, {0, 200}})});
        plate();
        trial(ring, 1000, 700, 0.3f, 0);
        placepart(1);
        ASSERT_EQ(core.statusflag, 0);
        nest.partspacing = 0;
        eng.setarraydist = 2;
    }
    int measure(const std::vector<vector2>& corners) {
        const int p = addpart({polygon(corners)});
        setarraydistances();
        return p;
    }
};

TEST_F(ArrayDistances, ARectangleSavesNothingARightTriangleMoreWhenTurned) {
    eng.diagnosticstate = 5;
    const int rect = measure({{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    eng.diagnosticstate = 0;
    const parttablerecord& t = nest.parttable;
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(t.xpitch[rect][k], 0) << k;
        EXPECT_EQ(t.ypitch[rect][k], 0) << k;
    }
    EXPECT_NE(headlessui().log().back().find("*rectangular"), std::string::npos) << headlessui().log().back();

    // Turned by a half turn, the copy closes up along the long side, leaving the separation
    // (10 when none is set) across it: h - s (sqrt 2 - 1).
    const int tri = measure({{0, 0}, {100, 0}, {0, 100}});
    const float closed = 100 - 10 * (std::sqrt(2.0f) - 1);
    for (const auto* d : {&t.xpitch[tri], &t.ypitch[tri]}) {
        EXPECT_EQ((*d)[1], 0) << "both unturned";
        EXPECT_NEAR((*d)[2], closed, 0.01f);
        EXPECT_EQ((*d)[3], 0) << "the turned first copy shows the second its flat sides";
        EXPECT_EQ((*d)[4], (*d)[1]);
    }
}

TEST_F(ArrayDistances, TheWorkingNestIsUnchanged) {
    settings.disableinternal = 0;
    const int16_t placed = placedcount(), entities = core.DWG1.NLS;
    const std::vector<entityrecord> rows(&core.DWG1.entities[1], &core.DWG1.entities[1] + entities);
    const nestplacementarrays lists = core.nestarrays;
    const nestrecord plate = nest.curnest;
    const std::vector<int16_t> cut = nest.parttable.nnested;
    const float x = eng.xcd;
    measure({{0, 0}, {100, 0}, {0, 100}});
    EXPECT_EQ(placedcount(), placed);
    EXPECT_EQ(core.DWG1.NLS, entities);
    for (int i = 1; i <= entities; ++i) EXPECT_EQ(core.DWG1.entities[i], rows[i - 1]) << i;
    EXPECT_EQ(core.nestarrays, lists);
    EXPECT_EQ(nest.curnest, plate);
    EXPECT_EQ(nest.parttable.nnested, cut);
    EXPECT_EQ(nest.partspacing, 0) << "the stand-in separation of 10 is not kept";
    EXPECT_EQ(settings.disableinternal, 0);
    EXPECT_EQ(eng.xcd, x);
}

}  // namespace
}  // namespace cnc
