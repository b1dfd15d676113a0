// Part coordinates to a placement: rotation about the reference point, the mirrors after it,
// and what each entity kind keeps.
#include <gtest/gtest.h>

#include <cmath>

#include "core/drawing.h"
#include "nesting/nesting.h"
#include "nesting/plates/nestlists.h"
#include "../nestfixture.h"
#include "platform/headless/headless.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {
namespace {

class Transform : public PartStore {
protected:
    int part = 0;
    void SetUp() override {
        PartStore::SetUp();
        // A 100 x 50 box from (10, 20): reference point (60, 45).
        part = addpart({polygon({{10, 20}, {110, 20}, {110, 70}, {10, 70}})});
    }
    vector2 at(float x, float y) {
        core.penpos = {x, y};
        nestpoint();
        return core.penpos;
    }
};

TEST_F(Transform, PointsGoAboutTheReferencePointAndMirrorAfterTheTurn) {
    const float pi = core.pi;
    struct row {
        float angle;
        int16_t flip;
        vector2 expected;  // of the part point (110, 45), 50 right of the reference point
    } rows[] = {
        {0, 0, {550, 300}},      {0, 1, {450, 300}},      {0, 2, {550, 300}},      {0, 3, {450, 300}},
        {pi / 2, 0, {500, 350}}, {pi / 2, 1, {500, 350}}, {pi / 2, 2, {500, 250}}, {pi / 2, 3, {500, 250}},
    };
    for (const row& r : rows) {
        trial(part, 500, 300, r.angle, r.flip);
        const vector2 p = at(110, 45);
        EXPECT_NEAR(p.x, r.expected.x, 1e-3) << r.angle << " flip " << r.flip;
        EXPECT_NEAR(p.y, r.expected.y, 1e-3) << r.angle << " flip " << r.flip;
    }
}

TEST_F(Transform, BothMirrorsAreAHalfTurn) {
    for (const vector2 q : {vector2{10, 20}, vector2{110, 70}, vector2{37, 61}}) {
        trial(part, 800, 400, 0.3f, 3);
        const vector2 a = at(q.x, q.y);
        trial(part, 800, 400, 0.3f + core.pi, 0);
        const vector2 b = at(q.x, q.y);
        EXPECT_NEAR(a.x, b.x, 1e-3);
        EXPECT_NEAR(a.y, b.y, 1e-3);
    }
}

TEST_F(Transform, AtTheReferencePointUnturnedNothingMoves) {
    trial(part, 60, 45, 0, 0);
    const vector2 p = at(37.5f, 61.25f);
    EXPECT_FLOAT_EQ(p.x, 37.5f);
    EXPECT_FLOAT_EQ(p.y, 61.25f);
}

TEST_F(Transform, EachKindKeepsWhatItShould) {
    // A mirror reverses an arc and the side value; the half turn of both mirrors does not.
    for (const int16_t flip : {0, 1, 2, 3}) {
        trial(part, 500, 300, 0, flip);
        core.tempentity = arc(2, 110, 45, 60, 95, 60, 45);
        core.tempentity.kerfcode = 1;
        transformentity();
        const bool mirrored = flip == 1 || flip == 2;
        EXPECT_EQ(core.tempentity.kind, mirrored ? -2 : 2) << flip;
        EXPECT_EQ(core.tempentity.kerfcode, mirrored ? -1 : 1) << flip;
        EXPECT_NEAR(core.tempentity.xc, 500, 1e-3);
        EXPECT_NEAR(core.tempentity.yc, 300, 1e-3);
    }
    // A point moves its position only.
    trial(part, 500, 300, 1.0f, 1);
    core.tempentity = entityrecord{};
    core.tempentity.kind = 0, core.tempentity.x1 = 60, core.tempentity.y1 = 45;
    core.tempentity.x2 = 7, core.tempentity.y2 = 8, core.tempentity.xc = 9, core.tempentity.yc = 10;
    transformentity();
    EXPECT_NEAR(core.tempentity.x1, 500, 1e-3);
    EXPECT_FLOAT_EQ(core.tempentity.x2, 7);
    EXPECT_FLOAT_EQ(core.tempentity.y2, 8);
    EXPECT_FLOAT_EQ(core.tempentity.xc, 9);
    EXPECT_FLOAT_EQ(core.tempentity.yc, 10);
    // A text turned by three quarters comes back into -pi..pi and is never mirrored.
    trial(part, 500, 300, 3 * core.pi / 2, 1);
    core.tempentity = entityrecord{};
    core.tempentity.kind = 3, core.tempentity.x1 = 60, core.tempentity.y1 = 45, core.tempentity.xc = 0, core.tempentity.yc = 5;
    transformentity();
    EXPECT_NEAR(core.tempentity.xc, -core.pi / 2, 1e-5);
    EXPECT_FLOAT_EQ(core.tempentity.yc, 5);
}

TEST_F(Transform, APartNotLoadedIsReportedAndThePointStays) {
    trial(part + 1, 500, 300, 0, 0);
    core.penpos = {3, 4};
    nestpointnoflip();
    EXPECT_FLOAT_EQ(core.penpos.x, 3);
    EXPECT_FLOAT_EQ(core.penpos.y, 4);
    EXPECT_NE(headlessui().log().back().find("Part  2 not loaded"), std::string::npos) << headlessui().log().back();
    // A known part is turned but not mirrored.
    trial(part, 500, 300, 0, 1);
    core.penpos = {110, 45};
    nestpointnoflip();
    EXPECT_NEAR(core.penpos.x, 550, 1e-3);
}

}  // namespace
}  // namespace cnc
