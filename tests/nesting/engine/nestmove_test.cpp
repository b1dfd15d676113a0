// Free move distance: a part slid along X or Y stops the separation short of the first entity
// ahead, whether a vertex meets a line or an arc or two arcs touch; the trial part is a
// placement only while it is measured.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "config/programstate.h"
#include "config/settings.h"
#include "core/drawing.h"
#include "nctools/nctoolsroutines.h"
#include "nesting/plates/nestlists.h"
#include "nesting/engine/nestmove.h"
#include "../nestfixture.h"
#include "platform/headless/headless.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {
namespace {

class FreeMove : public PartStore {
public:
    int rect = 0, circle = 0, wedge = 0, slope = 0, annulus = 0;

protected:
    void SetUp() override {
        PartStore::SetUp();
        core.nestmode = 1;
        rect = addpart({polygon({{-50, -25}, {50, -25}, {50, 25}, {-50, 25}})});
        entityrecord c = arc(2, 50, 0, 50, 0, 0, 0);
        c.outline = 1;
        circle = addpart({{c}});
        // Points left: its tip is the part's leftmost point, level with its centre.
        wedge = addpart({polygon({{0, 0}, {100, -50}, {100, 50}})});
        // A right triangle whose long side runs at 45 degrees, facing up and right.
        slope = addpart({polygon({{0, 0}, {100, 0}, {0, 100}})});
        entityrecord outer = arc(2, 200, 0, 200, 0, 0, 0), hole = arc(2, 150, 0, 150, 0, 0, 0);
        outer.outline = 1;
        annulus = addpart({{outer}, {hole}});
        plate();
        nest.partspacing = 10;
        eng.plateseparation = 5;
    }
    void place(int part, float x, float y) {
        trial(part, x, y, 0, 0);
        placepart(1);
        ASSERT_EQ(core.statusflag, 0);
    }
    float slide(int part, float x, float y, int16_t axis, int16_t positive, int16_t skipplate = 0) {
        trial(part, x, y, 0, 0);
        plotnestedpart();
        calcmovedistance(axis, positive, skipplate, 0);
        return axis != 0 ? eng.xdist : eng.ydist;
    }
};

TEST_F(FreeMove, StopsTheSeparationShortOfWhatLiesAhead) {
    const float st = core.widetolerance;
    struct row {
        const char* what;
        int FreeMove::*placed;  // nullptr: nothing placed
        float px, py;
        int FreeMove::*moving;
        float mx, my;
        int16_t axis, positive;
        float want;
    } rows[] = {
        // A rectangle's box spans 100 x 50 about its centre.
        {"plate, left", nullptr, 0, 0, &FreeMove::rect, 500, 500, 1, 0, 450 - 5 - st},
        {"plate, right", nullptr, 0, 0, &FreeMove::rect, 500, 500, 1, 1, 3000 - 550 - 5 - st},
        {"plate, down", nullptr, 0, 0, &FreeMove::rect, 500, 500, 0, 0, 475 - 5 - st},
        {"plate, up", nullptr, 0, 0, &FreeMove::rect, 500, 500, 0, 1, 1500 - 525 - 5 - st},
        {"rectangle ahead, left", &FreeMove::rect, 300, 500, &FreeMove::rect, 600, 500, 1, 0, 200 - 10 - st},
        {"rectangle ahead, up", &FreeMove::rect, 500, 700, &FreeMove::rect, 520, 500, 0, 1, 150 - 10 - st},
        {"rectangle behind: the plate", &FreeMove::rect, 900, 500, &FreeMove::rect, 600, 500, 1, 0, 550 - 5 - st},
        // Two circles on one level meet at their facing extreme points.
        {"arc pair, level", &FreeMove::circle, 300, 500, &FreeMove::circle, 600, 500, 1, 0, 200 - 10 - st},
        // Off level, the centres end 2R + s apart.
        {"arc pair, off level", &FreeMove::circle, 300, 500, &FreeMove::circle, 600, 540, 1, 0,
         300 - std::sqrt(110.0f * 110 - 40 * 40) - st},
        {"arc pair, along Y", &FreeMove::circle, 500, 300, &FreeMove::circle, 530, 600, 0, 0,
         300 - std::sqrt(110.0f * 110 - 30 * 30) - st},
        // In a ring's round hole the circle slides until its far side is s from the wall.
        {"arc pair, inside", &FreeMove::annulus, 1000, 700, &FreeMove::circle, 1000, 700, 1, 0, 150 - 50 - 10 - st},
        // The wedge's tip at the circle's centre height stops s beyond its extreme point.
        {"vertex on an arc", &FreeMove::circle, 300, 500, &FreeMove::wedge, 550, 500, 1, 0, 150 - 10 - st},
        // A corner sliding onto a 45 degree side keeps s across it, s * sqrt 2 along X.
        {"vertex on a slanted line", &FreeMove::slope, 250, 450, &FreeMove::rect, 450, 450, 1, 0,
         (400 - 275) - 10 * std::sqrt(2.0f) - st},
    };
    for (const row& r : rows) {
        resetprogramstate();
        SetUp();
        if (r.placed != nullptr) place(this->*r.placed, r.px, r.py);
        const int16_t placed = placedcount(), entities = core.DWG1.NLS;
        EXPECT_NEAR(slide(this->*r.moving, r.mx, r.my, r.axis, r.positive), r.want, 2e-3) << r.what;
        EXPECT_EQ(placedcount(), placed) << r.what;
        EXPECT_EQ(core.DWG1.NLS, entities) << r.what;
        EXPECT_EQ(nest.partspacing, 10) << r.what << ": the separation register is given back";
    }
}

TEST_F(FreeMove, NothingAheadOrTooCloseIsNoMove) {
    place(rect, 300, 500);
    EXPECT_NEAR(slide(rect, 600, 500, 1, 0, 1), 190 - core.widetolerance, 2e-3) << "skipplate still measures the parts";
    EXPECT_EQ(slide(rect, 600, 500, 1, 1, 1), 0) << "with the plate left out nothing lies to the right";
    EXPECT_EQ(slide(rect, 405, 500, 1, 0), 0) << "within the separation already";
    EXPECT_EQ(slide(rect, 300, 300, 0, 0, 1), 0) << "moving down, the placed part lies behind";
    unplacelastpart();
    EXPECT_EQ(slide(rect, 600, 500, 1, 0, 1), 0) << "an empty plate with skipplate";
    nest.pauseflag = 1;
    EXPECT_EQ(slide(rect, 600, 500, 1, 0), 0) << "paused";
}

TEST_F(FreeMove, APlacedPartSlidesAndTheNestStaysAsItWas) {
    place(rect, 300, 500);
    place(circle, 500, 520);
    const int16_t entities = core.DWG1.NLS, cut = nest.parttable.nnested[rect];
    nest.curnest.curpart = 1;
    calcmovedistance(1, 1, 0, 1);
    // The rectangle's right side meets the circle's leftmost point.
    EXPECT_NEAR(eng.xdist, 450 - 350 - 10 - core.widetolerance, 2e-3);
    EXPECT_FLOAT_EQ(eng.xcd, 300) << "the placement is loaded into the trial registers";
    EXPECT_EQ(placedcount(), 2);
    EXPECT_EQ(core.DWG1.NLS, entities);
    EXPECT_EQ(nest.parttable.nnested[rect], cut);
    EXPECT_EQ(nest.curnest.curpart, 1);
    const float first = slide(rect, 300, 800, 0, 0);
    EXPECT_EQ(slide(rect, 300, 800, 0, 0), first) << "the same call twice";
}

TEST_F(FreeMove, APlacementOtherThanTheCurrentOneIsMeasuredAsItself) {
    place(rect, 300, 500);
    place(circle, 500, 520);
    nest.curnest.curpart = 2;
    calcmovedistance(1, 1, 0, 1);
    EXPECT_NEAR(eng.xdist, 450 - 350 - 10 - core.widetolerance, 2e-3) << "the rectangle, not the circle, moves";
    EXPECT_FLOAT_EQ(eng.xcd, 300);
    EXPECT_EQ(eng.curpart, rect);
    EXPECT_EQ(nest.curnest.curpart, 2) << "the current placement stays the caller's";
}

// A trial part the nest lists cannot take is not measured, and no placement is taken off for it.
TEST_F(FreeMove, ATrialThatCannotBeEnteredMovesNothingAndRemovesNothing) {
    resetprogramstate();
    SetUp();
    core.maxnested = 1;
    sizenestarrays();
    place(rect, 300, 500);
    const int16_t entities = core.DWG1.NLS;
    EXPECT_EQ(slide(rect, 600, 500, 1, 0), 0);
    EXPECT_EQ(placedcount(), 1);
    EXPECT_EQ(core.DWG1.NLS, entities);
    EXPECT_EQ(nest.parttable.nnested[rect], 1);
    EXPECT_NE(headlessui().log().back().find("Max  1 Parts"), std::string::npos);
}

// Inside a ring's hole the part stops at the hole's wall, unless parts are never nested inside
// others: then only the outer contour counts.
TEST_F(FreeMove, AHoleWallCountsOnlyWhileInternalNestingIsAllowed) {
    const int ring = addpart({polygon({{0, 0}, {400, 0}, {400, 400}, {0, 400}}),
                              polygon({{100, 100}, {300, 100}, {300, 300}, {100, 300}}, 0)});
    place(ring, 1000, 700);
    for (const int16_t internal : {0, 1}) {
        settings.disableinternal = internal;
        const float want = internal == 0 ? 950 - 900 - 10 : 950 - 800 - 10;
        EXPECT_NEAR(slide(rect, 1000, 700, 1, 0), want - core.widetolerance, 2e-3) << internal;
    }
    settings.disableinternal = 0;
}

// A part loaded with entity reduction is measured by its key entities only: here its spike is
// left out.
TEST_F(FreeMove, AReducedPartOffersItsKeyEntitiesOnly) {
    std::vector<entityrecord> body = polygon({{0, 0}, {100, 0}, {100, 15}, {150, 25}, {100, 35}, {100, 50}, {0, 50}});
    for (entityrecord& e : body) e.nestmarks[0] = 1;
    body[2].nestmarks[0] = body[3].nestmarks[0] = 0;
    const int spiked = addpart({body});
    place(spiked, 325, 500);  // body 250..350, spike tip at 400
    for (const int16_t reduced : {0, 1}) {
        nest.parttable.boundary[spiked] = reduced;
        const float want = reduced == 0 ? 550 - 400 - 10 : 550 - 350 - 10;
        EXPECT_NEAR(slide(rect, 600, 500, 1, 0), want - core.widetolerance, 2e-3) << reduced;
    }
}

TEST_F(FreeMove, TheDrawingDiagnosticReportsTheSlide) {
    place(rect, 300, 500);
    eng.diagnosticstate = 5;
    const float d = slide(rect, 600, 500, 1, 0);
    eng.diagnosticstate = 0;
    EXPECT_NEAR(d, 190 - core.widetolerance, 2e-3) << "drawing changes nothing measured";
    const std::string& last = headlessui().log().back();
    EXPECT_NE(last.find(" <debug> XDIST<debug>  distmove= 200"), std::string::npos) << last;
    EXPECT_NE(last.find(" cplate.numnested  2"), std::string::npos) << last;
}

class MoveCandidates : public FreeMove {
protected:
    void box(int k, float x0, float y0, float x1, float y1) {
        nestplacementarrays& a = core.nestarrays;
        a.xmin[k] = x0, a.ymin[k] = y0, a.xmax[k] = x1, a.ymax[k] = y1;
    }
};

TEST_F(MoveCandidates, NearestFirstWithTheirPlaceAlongTheMotion) {
    // 1 the moving part; 2 and 4 ahead to the left, 3 overlapping along X, 5 behind, 6 above the
    // band, 7 touching the band only within the sixfold tolerance.
    setplacedcount(7);
    const float six = core.endtolerance;
    box(1, 500, 500, 600, 550);
    box(2, 100, 500, 200, 550);
    box(3, 450, 520, 520, 700);
    box(4, 300, 400, 400, 600);
    box(5, 700, 500, 800, 550);
    box(6, 100, 600, 200, 700);
    box(7, 100, 550 + 0.99f * 10 - six / 2, 200, 800);
    eng.trialextents = {500, 500, 600, 550};
    nest.partspacing = 10;
    listmovecandidates(1, 0, 1);
    ASSERT_EQ(eng.movecount, 4);
    const int16_t order[] = {1, 3, 4, 2}, beyond[] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(eng.movelist[i + 1].part, order[i]) << i;
        EXPECT_EQ(eng.movelist[i + 1].beyond, beyond[i]) << i;
    }
    EXPECT_FLOAT_EQ(eng.movelist[1].key, 600) << "towards -X the key is the greatest X";
    listmovecandidates(1, 1, 1);
    ASSERT_EQ(eng.movecount, 3);
    EXPECT_EQ(eng.movelist[1].part, 3);
    EXPECT_EQ(eng.movelist[3].part, 5);
    EXPECT_EQ(eng.movelist[3].beyond, 1);
}

// The on-arc tests read the arc that settempentitygeometry made current.
TEST(HitOnArc, SweepAndTheBoxOfAShortArc) {
    auto current = [](float a0, float a1) {
        const float r = 100;
        core.tempentity = arc(2, r * std::cos(a0), r * std::sin(a0), r * std::cos(a1), r * std::sin(a1), 0, 0);
        settempentitygeometry();
    };
    struct row {
        const char* what;
        float a0, a1, hx, hy;
        int16_t onarc, onbox;
    } rows[] = {
        {"inside a quarter", 0, 1.5f, 70.7f, 70.7f, 1, 1},
        {"outside a quarter", 0, 1.5f, -70.7f, 70.7f, 0, 0},
        {"short arc, on its sweep and box", 0, 0.01f, 100, 0.5f, 1, 1},
        // On the ray through the sweep but far past the ends' box.
        {"short arc, far along the ray", 0, 0.01f, 200, 1, 1, 0},
    };
    for (const row& r : rows) {
        current(r.a0, r.a1);
        eng.hitx = r.hx, eng.hity = r.hy;
        EXPECT_EQ(hitonarc(), r.onarc != 0) << r.what;
        current(r.a0, r.a1);
        hitonarcbox();
        EXPECT_EQ(core.answerflag, r.onbox) << r.what;
    }
    core.tempentity = arc(2, 100, 0, 100, 0, 0, 0);
    settempentitygeometry();
    eng.hitx = -100, eng.hity = 0;
    hitonarcbox();
    EXPECT_EQ(core.answerflag, 1) << "a full circle holds every point";
}

}  // namespace
}  // namespace cnc
