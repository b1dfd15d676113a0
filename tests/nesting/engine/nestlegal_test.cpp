// Point tests against placed parts and the plate, the legality of a trial position with its
// hole fit test, and the trial test with its last good position.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/drawing.h"
#include "nctools/nctoolsroutines.h"
#include "nesting/engine/nestfit.h"
#include "nesting/plates/nestlists.h"
#include "../nestfixture.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {
namespace {

// Checks where a trial part may lie: single points against a placed part or the plate, whole trial
// positions, and the trial test that joins fit and legality. Tests lay parts down with place(),
// then probe with pointin() for a point or legal() for a part. These helpers share the registers
// of core, nest and eng, so a probe depends on the placements and modes set before it and leaves
// results such as the enclosed flag and the trial Y for the assertions. Positions are those of the
// centre of a part's box, on a plate of 3000 by 1500.
std::vector<vector2> nestlegalsquareat(float x0, float y0, float side) { return {{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}}; }

// A ring of 200 with a hole of 120 placed with its centre at (500, 500): material 400..440
// and 560..600 on each axis.
class Legality : public PartStore {
protected:
    int ring = 0, small = 0, large = 0;
    void SetUp() override {
        PartStore::SetUp();
        core.nestmode = 1;
        // Several expected values rest on this 10: the ring's top at 600 gives a trial Y of 610,
        // and a 100 square centred in the 120 hole has exactly 10 left on each side.
        nest.partspacing = 10;
        eng.plateseparation = 10;
        ring = addpart({polygon(nestlegalsquareat(0, 0, 200)), polygon({{40, 40}, {40, 160}, {160, 160}, {160, 40}}, 0)});
        nest.parttable.bighole[static_cast<std::size_t>(ring)] = 1;
        small = addpart({polygon(nestlegalsquareat(0, 0, 100))});
        large = addpart({polygon(nestlegalsquareat(0, 0, 130))});
        plate();
    }
    // Places without the overlap test, since placepart gets 1. A failed ASSERT here leaves only
    // this helper, not the test that called it.
    void place(int part, float x, float y, float angle = 0) {
        trial(part, x, y, angle, 0);
        placepart(1);
        ASSERT_EQ(core.statusflag, 0);
    }
    // Placement k is tested, with 0 standing for the plate. The answer comes back through
    // answerflag, while eng.enclosed and the crossing counts stay readable afterwards.
    int16_t pointin(int k, float x, float y, int16_t mode) {
        core.testpoint = {x, y};
        eng.placementreg = static_cast<int16_t>(k);
        pointinplacement(mode);
        return core.answerflag;
    }
    // Mind the sense: 0 means legal and 1 illegal, the reverse of what legalposition returns. The
    // extents must be set after the trial is loaded and before the position is judged.
    int16_t legal(int part, float x, float y, float angle = 0) {
        trial(part, x, y, angle, 0);
        setpartextents();
        return legalposition() ? 0 : 1;
    }
};

TEST_F(Legality, PointsAgainstARing) {
    // The ring's box is 400..600 and its hole 440..560 on both axes. Mode 0 lets the hole count as
    // open, which sets enclosed; mode -1 looks at the outline alone, so the same point (500, 500)
    // is then inside the part.
    place(ring, 500, 500);
    struct pointcase {
        const char* name;
        float x, y;
        int16_t mode, answer, enclosed;
    } cases[] = {
        {"outside the box", 700, 500, 0, 0, 0},
        {"in the hole", 500, 500, 0, 0, 1},
        {"in the hole, outline only", 500, 500, -1, 1, 0},
        {"in the material below the hole", 500, 420, 0, 1, 0},
        {"in the material beside the hole", 420, 500, 0, 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pointin(1, c.x, c.y, c.mode), c.answer) << c.name;
        EXPECT_EQ(eng.enclosed, c.enclosed) << c.name;
    }
    EXPECT_EQ(nest.curnest.curpart, 1) << "pointinplacement keeps the current placement";
}

TEST_F(Legality, APositiveModeMovesTheTrialYClearOfTheBlockingCrossing) {
    place(ring, 500, 500);
    // The vertical line at x = 420 crosses the ring at y = 400 and y = 600. Scanning upwards the
    // trial goes to 600 + 10 = 610, scanning downwards to 400 - 10 = 390.
    eng.upwardscan = 1;
    eng.ycd = 500;
    EXPECT_EQ(pointin(1, 420, 500, 1), 1);
    EXPECT_NEAR(eng.ycd, 610, 1e-3);
    eng.upwardscan = 0;
    eng.ycd = 500;
    EXPECT_EQ(pointin(1, 420, 500, 1), 1);
    EXPECT_NEAR(eng.ycd, 390, 1e-3);
    // Reset because the call before moved it; otherwise the mode 0 check would start from 390.
    eng.ycd = 500;
    EXPECT_EQ(pointin(1, 420, 500, 0), 1);
    EXPECT_EQ(eng.ycd, 500) << "mode 0 leaves the trial Y";
}

TEST_F(Legality, AVertexOnTheRayIsOneCrossing) {
    // A square turned 45 degrees: the ray through its centre meets it at two vertices only.
    place(small, 500, 500, 3.14159265f / 4);
    // Each of the two vertices belongs to two sides. Counted per side there would be two crossings
    // above and two below, and an even count reads as outside.
    EXPECT_EQ(pointin(1, 500, 500, 0), 1);
    EXPECT_EQ(eng.crossabove, 1);
    EXPECT_EQ(eng.crossbelow, 1);
}

TEST_F(Legality, PlatePoints) {
    // The rectangular plate: a point inside crosses the bottom and the top edge once each.
    EXPECT_EQ(pointin(0, 500, 500, 0), 0);
    // pointinplate goes by this count of outline entities, so it is set to the plate's last entity
    // before the calls.
    eng.plateoutlinecount = nest.platelastentity;
    core.testpoint = {500, 500};
    EXPECT_TRUE(pointinplate());
    core.testpoint = {3500, 500};
    EXPECT_FALSE(pointinplate());
}

TEST_F(Legality, AnIrregularPlateRefusesItsNotch) {
    // An L-shaped plate outline in place of the rectangle.
    drawingrecord& d = core.DWG1;
    d.NLS = 0;
    for (const entityrecord& e : polygon({{0, 0}, {3000, 0}, {3000, 500}, {1000, 500}, {1000, 1500}, {0, 1500}})) d.entities[++d.NLS] = e;
    // Both counts must follow the new outline of six lines, or the old rectangle's four would
    // still bound the plate.
    nest.platelastentity = eng.plateoutlinecount = d.NLS;
    nest.irregular = 1;
    EXPECT_EQ(legal(small, 500, 1000), 0);
    EXPECT_EQ(legal(small, 2000, 250), 0);
    // At (2000, 1000) the part lies in the notch, which is x above 1000 and y above 500. The
    // outline is crossed at y = 0 and y = 500, both below the point, so there is nothing above to
    // move to but the width of 1500.
    EXPECT_NE(legal(small, 2000, 1000), 0);
    EXPECT_EQ(eng.ycd, 1500) << "both crossings below: the trial Y goes to the plate width";
    core.testpoint = {2000, 1000};
    EXPECT_FALSE(pointinplate());
    core.testpoint = {500, 1000};
    EXPECT_TRUE(pointinplate());
}

TEST_F(Legality, ManyCrossingsStillGiveADecision) {
    // Fifty-one nested squares: 102 crossings on the ray through their centre.
    std::vector<std::vector<entityrecord>> squares;
    // Square i runs from 5i to 600 - 5i, so the innermost is 250..350 and all share the centre
    // (300, 300). Each adds one crossing above and one below the centre.
    for (int i = 0; i < 51; ++i) squares.push_back(polygon(nestlegalsquareat(5.0f * i, 5.0f * i, 600 - 10.0f * i)));
    const int nested = addpart(squares);
    place(nested, 1000, 800);
    // A value no answer uses, so that a call which left the flag untouched would show.
    core.answerflag = 7;
    EXPECT_EQ(pointin(1, 1000, 800, 0), 1);
    EXPECT_EQ(eng.crossingcount, 102);
    EXPECT_EQ(eng.crossabove, 51);
}

TEST_F(Legality, FindPointInARingFromItsHole) {
    // The centre of the ring lies in its hole and cannot serve as a point of the part. The search
    // keeps x at 500 and has to end in the material below or above the hole.
    place(ring, 500, 500);
    nest.curnest.curpart = 1;
    findpointinpart();
    EXPECT_EQ(core.answerflag, 1);
    EXPECT_EQ(core.testpoint.x, 500);
    const float y = core.testpoint.y;
    EXPECT_TRUE((y > 400 && y < 440) || (y > 560 && y < 600)) << y;
}

TEST_F(Legality, OnAnEmptyPlateOnlyTheBoxCounts) {
    struct boxcase {
        // Here legal is 1 for a legal position, unlike the helper's result, hence the two
        // comparisons in the loop. At (50, 50) the box touches both plate edges and still passes,
        // so the separation of 10 plays no part; at 49.9 it sticks out by 0.1.
        float x, y;
        int16_t legal;
    } cases[] = {{500, 500, 1}, {50, 50, 1}, {2950, 1450, 1}, {49.9f, 500, 0}, {500, 1450.1f, 0}, {-10, 500, 0}, {3010, 500, 0}};
    for (const auto& c : cases) EXPECT_EQ(legal(small, c.x, c.y) == 0, c.legal == 1) << c.x << "," << c.y;
}

TEST_F(Legality, TheArrayWindowBoundsTheBox) {
    eng.arraymode = 2;
    eng.arraywindow = {0, 0, 1000, 1000};
    EXPECT_EQ(legal(small, 500, 500), 0);
    // The box reaches 960 + 50 = 1010, past the window's 1000 but well within the plate.
    EXPECT_NE(legal(small, 960, 500), 0);
    eng.arraymode = 0;
    EXPECT_EQ(legal(small, 960, 500), 0);
}

TEST_F(Legality, InsideAPlacedPartsMaterialIsIllegal) {
    place(ring, 500, 500);
    EXPECT_NE(legal(small, 420, 500), 0);
}

TEST_F(Legality, AHoleFitsWhatItsPathBoxHolds) {
    place(ring, 500, 500);
    // The hole as a path of the placement.
    drawingrecord& d = core.DWG1;
    d.pathcount = 1;
    // The minus sign marks an inner contour of placement 1. The ring's first four entities are its
    // outline and the next four its hole, so only the latter get the path.
    d.paths[1].placementtag = -1;
    const int first = core.nestarrays.firstent[1];
    for (int i = first + 4; i <= first + 7; ++i) d.entities[i].path = 1;
    EXPECT_EQ(legal(small, 500, 500), 0);
    EXPECT_EQ(eng.enclosed, 1);
    EXPECT_NE(legal(large, 500, 500), 0);
    EXPECT_EQ(eng.enclosed, 1);
    // With nointernal set the hole is still recognised, so enclosed stays 1, but the position is
    // refused.
    eng.nointernal = 1;
    EXPECT_NE(legal(small, 500, 500), 0);
    EXPECT_EQ(eng.enclosed, 1);
}

TEST_F(Legality, TheHoleTestWithoutPathsTakesOffOnlyItsOwnLine) {
    place(ring, 500, 500);
    const int16_t before = core.DWG1.NLS;
    // A copy, compared at the end: the count alone would not reveal an entity that had been
    // overwritten.
    const entityrecord last = core.DWG1.entities[before];
    EXPECT_EQ(legal(small, 500, 500), 0);
    EXPECT_EQ(eng.enclosed, 1);
    EXPECT_EQ(core.DWG1.NLS, before);
    // A notched part whose outline starts at its reference point: no line is drawn, and none
    // of the ring's entities may be taken off for it.
    const int notched = addpart({polygon({{50, 50}, {0, 0}, {100, 0}, {100, 100}, {0, 100}})});
    EXPECT_EQ(legal(notched, 500, 500), 0);
    EXPECT_EQ(core.DWG1.NLS, before);
    EXPECT_EQ(core.DWG1.entities[before], last);
}

TEST_F(Legality, CoveringAWholeContourOfAPlacedPartIsIllegal) {
    // An L whose notch holds a small contour of its own.
    std::vector<entityrecord> tab = polygon(nestlegalsquareat(190, 190, 20), 0);
    const int ell = addpart({polygon({{0, 0}, {300, 0}, {300, 100}, {100, 100}, {100, 300}, {0, 300}}), tab});
    // The small contour then covers 1040..1060 by 840..860. The tiny part at (1050, 850) spans
    // 1025..1075 by 825..875 and swallows it; at (1090, 890) it starts at 1065 and 865, clear of
    // it.
    place(ell, 1000, 800);  // moved by (850, 650)
    drawingrecord& d = core.DWG1;
    d.pathcount = 2;
    d.paths[1].placementtag = 1;
    d.paths[2].placementtag = -1;
    const int first = core.nestarrays.firstent[1];
    for (int i = first; i <= first + 9; ++i) d.entities[i].path = static_cast<int16_t>(i < first + 6 ? 1 : 2);
    const int tiny = addpart({polygon(nestlegalsquareat(0, 0, 50))});
    EXPECT_NE(legal(tiny, 1050, 850), 0);
    EXPECT_EQ(legal(tiny, 1090, 890), 0) << "beside the contour";
}

TEST_F(Legality, StepBackKeepsTheLastGoodPosition) {
    place(small, 300, 300);
    // The placed square ends at x = 350 and this one starts at 370, a gap of 20. Stepping back 5
    // leaves 15 and becomes the new last good position; 10 more would leave 5, less than the
    // spacing, so the trial returns to 415.
    trial(small, 420, 300, 0, 0);
    checktrial();
    ASSERT_EQ(eng.ifit, 1);
    savepartposition();
    eng.xdist = 5, eng.ydist = 0;
    stepbacktrial();
    EXPECT_EQ(eng.xcd, 415);
    EXPECT_EQ(eng.lastgood.x, 415);
    eng.xdist = 10;
    stepbacktrial();
    EXPECT_EQ(eng.xcd, 415) << "back at the last good position";
    EXPECT_EQ(eng.ycd, 300);
}

TEST_F(Legality, ATrialPassesOnlyWhenItFitsAndIsLegal) {
    place(ring, 500, 500);
    trial(large, 500, 500, 0, 0);
    checktrial();
    EXPECT_EQ(eng.ifit, 0);
    trial(small, 500, 500, 0, 0);
    checktrial();
    EXPECT_EQ(eng.ifit, 1);
    // It still fits, but may not lie inside another part.
    eng.nointernal = 1;
    checktrial();
    EXPECT_EQ(eng.ifit, 0);
}

}  // namespace
}  // namespace cnc
