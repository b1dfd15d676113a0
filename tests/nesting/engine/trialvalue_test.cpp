// The trial handed to the engine as a value: a placement taken back as the trial draws exactly
// as it was placed, and a held trial comes back whole.
#include <gtest/gtest.h>

#include <cmath>

#include "core/drawing.h"
#include "nesting/engine/trial.h"
#include "nesting/plates/nestlists.h"
#include "../nestfixture.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {
namespace {

class TrialValues : public PartStore {
protected:
    int part = 0;
    void SetUp() override {
        PartStore::SetUp();
        // Not symmetric about either axis, with an arc, so a wrong turn or mirroring shows.
        part = addpart({polygon({{0, 0}, {200, 0}, {0, 100}}), {arc(2, 40, 30, 20, 50, 40, 50), arc(-2, 20, 50, 40, 30, 40, 50)}});
        plate();
    }
};

TEST_F(TrialValues, APlacementTakenBackAsTheTrialMovesTheStoreEntitiesOntoItsOwn) {
    struct placed {
        float x, y, angle;
        int16_t flip;
    } rows[] = {{600, 500, 0, 0}, {1200, 700, 0.7f, 1}, {1800, 600, 2.5f, 2}, {2400, 800, 4.0f, 3}};
    for (const placed& r : rows) {
        trial(part, r.x, r.y, r.angle, r.flip);
        placepart(1);
        ASSERT_EQ(core.statusflag, 0);
    }
    const nestplacementarrays& a = core.nestarrays;
    const int first = nest.parttable.dwgfirst[1], last = nest.parttable.dwglast[1];
    for (int16_t k = 1; k <= a.nplaced; ++k) {
        // Another trial stands when the placement is taken back, its transform made for it.
        settrial({static_cast<int16_t>(part), 10, 10, 1.0f, 0});
        selectpart(0);
        ASSERT_TRUE(loadplacementtrial(k));
        EXPECT_EQ(eng.curpart, part);
        EXPECT_EQ(currenttrial(), (cnc::trial{static_cast<int16_t>(part), a.placex[k], a.placey[k], a.angle[k], a.flip[k]}));
        for (int i = first; i <= last; ++i) {
            core.tempentity = core.DWG2.entities[i];
            transformentity();
            const entityrecord& got = core.DWG1.entities[a.firstent[k] + (i - first)];
            EXPECT_NEAR(core.tempentity.x1, got.x1, 1e-3) << k << " " << i;
            EXPECT_NEAR(core.tempentity.y2, got.y2, 1e-3) << k << " " << i;
            EXPECT_NEAR(core.tempentity.xc, got.xc, 1e-3) << k << " " << i;
        }
    }
    // No placement there: nothing changes.
    const heldtrial before = holdtrial();
    EXPECT_FALSE(loadplacementtrial(0));
    EXPECT_FALSE(loadplacementtrial(static_cast<int16_t>(a.nplaced + 1)));
    EXPECT_EQ(holdtrial(), before);
}

TEST_F(TrialValues, AHeldTrialComesBackWholeAndLeavesTheTransformAlone) {
    trial(part, 300, 400, 0.5f, 1);
    eng.trialextents = {1, 2, 3, 4};
    const heldtrial held = holdtrial();
    settrial({0, 900, 800, 2.0f, 2});
    selectpart(0);
    eng.trialextents = {5, 6, 7, 8};
    const matrix2 turned = nest.nestmatrix;
    restoretrial(held);
    EXPECT_EQ(currenttrial(), held.at);
    EXPECT_EQ(eng.trialextents, held.extents);
    EXPECT_EQ(eng.curpart, 0) << "the current part comes back only when asked";
    EXPECT_EQ(nest.nestmatrix, turned) << "the transform is the caller's to make";
    restoretrial(held, true);
    EXPECT_EQ(eng.curpart, part);
}

}  // namespace
}  // namespace cnc
