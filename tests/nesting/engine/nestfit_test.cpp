// The entity intersection test case by case, the contender lists and the fit test on placed
// parts, and the trial part's extents cache.
#include <gtest/gtest.h>

#include <tuple>

#include <cmath>
#include <string>
#include <vector>

#include "core/drawing.h"
#include "nctools/nctoolsroutines.h"
#include "nesting/engine/nestfit.h"
#include "nesting/plates/nestlists.h"
#include "../nestfixture.h"
#include "platform/headless/headless.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {
namespace {

// Checks whether a trial clears its neighbours, at two levels. The first fixture hands single
// entities to checkinter against a hand-made contender list and reads the type of hit. The second
// places whole parts on a plate, sets a trial's position, angle and flip, lets setpartextents work
// out its box and then asks checkinters for the answer. The last tests look at the cache behind
// that box, which is kept for one part at a time and indexed by angle. Input and results pass
// through the shared core, nest and eng registers, so the fixtures set both separations before
// each test.
constexpr float degree = 3.14159265f / 180;

// Works without parts or placements. The part spacing of 10 and the plate separation of 3 differ
// on purpose, so that a test can tell which of the two a contender was judged by.
class Intersection : public PartStore {
protected:
    void SetUp() override {
        PartStore::SetUp();
        core.nestmode = 1;
        nest.partspacing = 10;
        eng.plateseparation = 3;
    }
    // The contenders as entities 1.. of the nest drawing, listed in order.
    void contenders(const std::vector<entityrecord>& v) {
        core.DWG1.NLS = 0;
        sizecontenderlists();
        for (const entityrecord& e : v) {
            // The increment comes before the store, so slot 0 stays unused and entity numbers and
            // contender positions both run from 1.
            core.DWG1.entities[++core.DWG1.NLS] = e;
            eng.contenders[static_cast<std::size_t>(++eng.contendercount)] = core.DWG1.NLS;
        }
    }
    // Folds the result into one number: the type of the hit, or 0 for none. The whole result stays
    // in last for tests that also read how many contenders were tried. The register must hold 10
    // on entry, because it is both the spacing handed in and the value checked afterwards.
    int16_t test(const entityrecord& trial) {
        last = checkinter(trial, nest.partspacing);
        EXPECT_EQ(nest.partspacing, 10) << "the separation register is not written";
        return last.hit ? last.type : 0;
    }
    intersection last;
};

struct linecase {
    const char* name;
    float x1, y1, x2, y2;
    int16_t type;  // -1: any hit
};

TEST_F(Intersection, LineAgainstLineCases) {
    contenders({line(0, 0, 100, 0)});
    const linecase cases[] = {
        {"parallel inside the band, start beside", 20, 9.8f, 80, 9.8f, 2},
        {"parallel outside the band", 20, 9.95f, 80, 9.95f, 0},
        {"parallel spanning the contender", -50, 5, 150, 5, 10},
        {"parallel, only the end beside", -50, 5, 50, 5, 4},
        {"parallel far below", 0, -30, 100, -30, 0},
        {"crossing in the middle", 50, -20, 50, 20, 3},
        {"slanted crossing", 30, -20, 70, 20, 3},
        {"square at the far end", 105, -5, 105, 30, 1},
        {"square beyond the far end", 115, -5, 115, 30, 0},
        {"end near the contender's start", -5, -5, -5, -60, -1},
        {"clear of the contender's start", -12, -1, -12, -60, 0},
        {"end just above, beside", 40, 6, 60, 40, 15},
        {"start just before the contender's start, rising away", -5, 5, -3, 30, 17},
        {"wholly beyond the far end", 120, -5, 160, 5, 0},
        {"both ends left", -20, -5, -15, 5, 0},
    };
    for (const linecase& c : cases) {
        const int16_t got = test(line(c.x1, c.y1, c.x2, c.y2));
        if (c.type < 0)
            EXPECT_NE(got, 0) << c.name;
        else
            EXPECT_EQ(got, c.type) << c.name;
    }
}

TEST_F(Intersection, PointsTextsAndInfiniteLinesAreNeverTested) {
    contenders({line(0, 0, 100, 0)});
    for (const int16_t kind : {0, 3, -1}) {
        // With its usual kind this line crosses the contender at (50, 0) and gives type 3, as in
        // the line cases above, so a result of 0 here can come only from the changed kind.
        entityrecord e = line(50, -20, 50, 20);
        e.kind = kind;
        EXPECT_EQ(test(e), 0) << kind;
    }
}

TEST_F(Intersection, NoContendersNoHit) {
    contenders({});
    EXPECT_EQ(test(line(0, 0, 10, 0)), 0);
    EXPECT_EQ(last.tried, 0);
}

TEST_F(Intersection, ThePlateOutlineIsJudgedWithThePlateSeparation) {
    contenders({line(0, 0, 100, 0), line(0, 200, 100, 200)});
    // Entities up to this number belong to the plate outline, so the line at y = 0 is judged by 3
    // and the line at y = 200, entity 2, by the part spacing of 10.
    nest.platelastentity = 1;
    // 5 from the plate edge: clear of a plate separation of 3; 5 from a part: too close.
    EXPECT_EQ(test(line(20, 5, 80, 5)), 0);
    EXPECT_EQ(test(line(20, 195, 80, 195)), 2);
    // The hit lies on the second contender, so the plate line has been tried and passed before it.
    EXPECT_EQ(last.tried, 2);
}

struct arccase {
    const char* name;
    entityrecord contender, trial;
    int16_t type;  // -1: any hit
};

TEST_F(Intersection, ArcCases) {
    // Circles are arcs whose chord is zero.
    auto circle = [](float xc, float yc, float r) { return arc(2, xc + r, yc, xc + r, yc, xc, yc); };
    // The arc runs counter-clockwise from (50, 0) over (0, 50) to (-50, 0). Nothing exists below y
    // = 0, which is why a line at y = -59.8 is clear while its mirror image at 59.8 hits.
    const entityrecord top = arc(2, 50, 0, -50, 0, 0, 0);  // the upper half of a circle of 50
    // For circles the gap follows from centres and radii. Centres 105 apart with radii of 50 leave
    // 5, and 111 apart leave 11. A circle of 40 shifted by 5 inside one of 50 leaves 50 - 40 - 5 =
    // 5 at its narrowest, and one of 20 leaves 25. Concentric radii of 50 and 40 leave exactly 10,
    // which is clear.
    const arccase cases[] = {
        {"two circles within the separation", circle(0, 0, 50), circle(105, 0, 50), 6},
        {"two circles apart", circle(0, 0, 50), circle(111, 0, 50), 0},
        {"a circle just inside another", circle(0, 0, 50), circle(5, 0, 40), 6},
        {"a circle well inside another", circle(0, 0, 50), circle(0, 5, 20), 0},
        {"same centre, same radius", circle(0, 0, 50), circle(0, 0, 50), 12},
        {"same centre, other radius", circle(0, 0, 50), circle(0, 0, 40), 0},
        {"near-tangent line above the top", top, line(-20, 59.8f, 20, 59.8f), 10},
        {"line clear of the top", top, line(-20, 60.2f, 20, 60.2f), 0},
        {"line under the missing half", top, line(-20, -59.8f, 20, -59.8f), 0},
        {"line leaving a circle", circle(0, 0, 50), line(0, 0, 0, 80), -1},
        {"line across a circle", circle(0, 0, 50), line(-80, 5, 80, 5), -1},
        {"radial line ending at the arc", top, line(0, 100, 0, 55), -1},
        {"radial line far from the arc", top, line(0, 100, 0, 70), 0},
        {"arcs crossing", top, arc(2, 30, 40, -10, 40, 10, 40), 11},
        {"small trial arc on the ring", top, arc(2, 3, 50, -3, 50, 0, 50), 11},
        {"small trial arc far off", top, arc(2, 3, 90, -3, 90, 0, 90), 0},
    };
    for (const arccase& c : cases) {
        // The list is rebuilt for each row, so a hit can only come from the pair named in it.
        contenders({c.contender});
        const int16_t got = test(c.trial);
        if (c.type < 0)
            EXPECT_NE(got, 0) << c.name;
        else
            EXPECT_EQ(got, c.type) << c.name;
    }
}

// The spacing handed in is the one judged by, down to the on-entity margins of the crossing,
// tangent and arc-on-arc cases; the spacing register has no say.
TEST_F(Intersection, TheSpacingHandedInGovernsNotTheRegister) {
    auto circle = [](float xc, float yc, float r) { return arc(2, xc + r, yc, xc + r, yc, xc, yc); };
    const entityrecord top = arc(2, 50, 0, -50, 0, 0, 0);
    struct fitspacingcase {
        const char* name;
        entityrecord contender, trial;
    };
    // These pairs lie where the spacing decides. The line at x = 104 is 4 past the contender's
    // end, and the two circles are 5 apart: both hit at 10 and would be clear at 0 or 0.5, so an
    // answer taken from the register would show up as a difference.
    const fitspacingcase cases[] = {
        {"crossing just past the contender's end", line(0, 0, 100, 0), line(104, -20, 104, 20)},
        {"slanted crossing", line(0, 0, 100, 0), line(30, -20, 70, 20)},
        {"near-tangent line above the top", top, line(-20, 59.8f, 20, 59.8f)},
        {"line beside the arc's end", top, line(55, -8, 55, 8)},
        {"arcs crossing", top, arc(2, 30, 40, -10, 40, 10, 40)},
        {"small trial arc beside the ring's end", top, arc(2, 56, 3, 52, 3, 54, 3)},
        {"two circles within the separation", circle(0, 0, 50), circle(105, 0, 50)},
    };
    for (const fitspacingcase& c : cases) {
        contenders({c.contender});
        // The reference answer is taken while the register also holds 10, so it is the same
        // whichever of the two values is read. The loop below then changes the register alone.
        const intersection asked = checkinter(c.trial, 10);
        for (const float reg : {0.0f, 0.5f, 40.0f}) {
            nest.partspacing = reg;
            const intersection got = checkinter(c.trial, 10);
            EXPECT_EQ(got.hit, asked.hit) << c.name << " register " << reg;
            EXPECT_EQ(got.type, asked.type) << c.name << " register " << reg;
            EXPECT_EQ(got.at, asked.at) << c.name << " register " << reg;
            EXPECT_EQ(nest.partspacing, reg) << c.name;
        }
        // Puts back 10 before the next row, whose reference answer depends on the register and the
        // argument being equal.
        nest.partspacing = 10;
    }
}

// Whatever the case tests let pass, no two entities come nearer than the band of the
// separation: a vertex of the contender beside the middle of the trial line, on either side of
// it and at either end of the contender, or an arc's end beside a line or another arc.
TEST_F(Intersection, NoPairComesNearerThanTheBand) {
    const entityrecord top = arc(2, 50, 0, -50, 0, 0, 0);
    // In the first row the trial passes (0, -5) on a slope of one half, so the contender's start
    // is 5 x 0.894 = 4.47 from it. Both trial ends are 20 or more from the contender and the lines
    // do not cross, so testing ends and crossings alone would miss it. The 9.85 and 9.95 rows
    // stand on either side of the band's edge. In the arc rows the end at (50, 0) is 5 and 15 from
    // the slanted line.
    const arccase cases[] = {
        {"the contender's start 4.47 right of the trial line", line(0, 0, 100, 0), line(-30, 10, 30, -20), -1},
        {"the contender's far end 4.47 beside the trial line", line(0, 0, 100, 0), line(70, -20, 130, 10), -1},
        {"the far end 9.85 beside the trial line", line(0, 0, 100, 0), line(73.1f, -24.46f, 135.71f, 6.84f), -1},
        {"the far end 9.95 beside the trial line", line(0, 0, 100, 0), line(73.14f, -24.55f, 135.75f, 6.75f), 0},
        {"a star's tip 6 above a level edge", line(0, 0, 40, 30), line(-30, -6, 30, -6), -1},
        {"an arc's end 5 beside a slanted line", top, line(37, -16, 69, 8), -1},
        {"an arc's end 15 beside a slanted line", top, line(43, -24, 75, 0), 0},
    };
    for (const arccase& c : cases) {
        contenders({c.contender});
        const int16_t got = test(c.trial);
        if (c.type < 0)
            EXPECT_NE(got, 0) << c.name;
        else
            EXPECT_EQ(got, c.type) << c.name;
    }
}

TEST_F(Intersection, AMixedPairGivesOneAnswerEitherWayRound) {
    const entityrecord top = arc(2, 50, 0, -50, 0, 0, 0);
    // The lines at 59.8 and 60.2 lie 9.8 and 10.2 above the top of the arc, so the two orders must
    // agree on both sides of the limit.
    const std::vector<entityrecord> lines = {line(-20, 59.8f, 20, 59.8f), line(-20, 60.2f, 20, 60.2f), line(0, 0, 0, 80),
                                             line(-80, 5, 80, 5), line(55, -40, 55, 40), line(70, 70, 90, 90)};
    for (const entityrecord& l : lines) {
        contenders({top});
        const int16_t arcfirst = test(l);
        contenders({l});
        const int16_t linefirst = test(top);
        // Only hit or no hit is compared; the type may depend on which entity is the trial.
        EXPECT_EQ(arcfirst != 0, linefirst != 0) << l.x1 << "," << l.y1;
    }
}

// Parts on a 3000 x 1500 plate: a 100 x 100 square and a ring of 200 with a hole of 120.
class Fit : public PartStore {
protected:
    // Part numbers as returned by addpart, used as row indices into the part table.
    int square = 0, ring = 0;
    void SetUp() override {
        PartStore::SetUp();
        core.nestmode = 1;
        nest.partspacing = 10;
        eng.plateseparation = 10;
        square = addpart({polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}})});
        ring = addpart({polygon({{0, 0}, {200, 0}, {200, 200}, {0, 200}}), polygon({{40, 40}, {40, 160}, {160, 160}, {160, 40}}, 0)});
        nest.parttable.bighole[static_cast<std::size_t>(ring)] = 1;
        plate();
    }
    // The position given is the centre of the square's box: a square placed at 300 covers 250 to
    // 350. The trial registers must be set first, since placepart takes no position of its own.
    void place(int part, float x, float y, float angle = 0) {
        trial(part, x, y, angle, 0);
        placepart(1);
        ASSERT_EQ(core.statusflag, 0);
    }
    // The order matters: trial sets the position, setpartextents works out the box for it, and
    // checkinters then judges by both. Without the middle step the box would still be that of the
    // trial before.
    int16_t fits(int part, float x, float y, float angle = 0, int16_t flip = 0) {
        trial(part, x, y, angle, flip);
        setpartextents();
        last = checkinters();
        EXPECT_EQ(eng.ifit, last.fits ? 1 : 0) << "the trial's fit state follows the answer";
        return last.fits ? 1 : 0;
    }
    fitresult last;
};

TEST_F(Fit, WithNoPlacementsOnlyThePlateOutlineContends) {
    EXPECT_EQ(fits(square, 500, 500), 1);
    // At (500, 500) the square covers 450 to 550 both ways, far from every plate edge, so not even
    // the outline becomes a contender.
    EXPECT_EQ(eng.contendercount, 0);
    // 5 from the left edge with a plate separation of 10.
    EXPECT_EQ(fits(square, 55, 500), 0);
    eng.plateseparation = 2;
    // The same 5 from the edge is enough once the plate separation is 2, although the part spacing
    // is still 10.
    EXPECT_EQ(fits(square, 55, 500), 1);
    EXPECT_EQ(nest.partspacing, 10);
    EXPECT_EQ(eng.startplacement, 0);
}

TEST_F(Fit, APlacedPartKeepsTheSeparation) {
    place(square, 300, 300);
    EXPECT_EQ(fits(square, 405, 300), 0) << "5 apart";
    EXPECT_EQ(fits(square, 412, 300), 1) << "12 apart";
    EXPECT_EQ(fits(square, 300, 300), 0) << "on top, edges overlapping";
    EXPECT_EQ(fits(square, 300, 300, 45 * degree), 0) << "turned on top";
}

TEST_F(Fit, TheDiagnosticDrawingWalksEveryPlacementAndChangesNoAnswer) {
    place(square, 300, 300);
    place(ring, 1500, 700);
    place(square, 2800, 1400);
    // Runs one trial, 6 from the first square, under the given diagnostic state and collects the
    // fit, both entity lists and the overlap count for comparison as a whole. The lists are copied
    // from position 1, as slot 0 is unused.
    auto ask = [this](int16_t state) {
        eng.diagnosticstate = state;
        const int16_t fit = fits(square, 406, 300);
        eng.diagnosticstate = 0;
        return std::make_tuple(fit, std::vector<int16_t>(eng.contenders.begin() + 1, eng.contenders.begin() + 1 + eng.contendercount),
                               std::vector<int16_t>(eng.proposed.begin() + 1, eng.proposed.begin() + 1 + eng.proposedcount), eng.overlapcount);
    };
    const auto plain = ask(0);
    const int16_t entities = core.DWG1.NLS;
    // The length of the log before the diagnostic run, so that the search below sees only the
    // lines this run adds.
    const std::size_t before = headlessui().log().size();
    EXPECT_EQ(ask(5), plain);
    EXPECT_EQ(core.DWG1.NLS, entities) << "the moved trial entities are drawn from a spare slot";
    std::string shown;
    for (std::size_t i = before; i < headlessui().log().size(); ++i) shown += headlessui().log()[i] + "\n";
    EXPECT_NE(shown.find("<debug> Overlap and possible.  Check part # 1"), std::string::npos) << shown;
    EXPECT_NE(shown.find("<debug> showing  3 contenders in yellow"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Check part # 2"), std::string::npos) << "the far ring is framed, not checked";
}

TEST_F(Fit, ATrialBoxOffThePlateNeverFits) {
    EXPECT_EQ(fits(square, -200, 500), 0);
    // A count of -1 tells a box off the plate from one that was tested and hit. At x = -200 the
    // square covers -250 to -150; at y = 1700 it starts at 1650, above the plate's 1500.
    EXPECT_EQ(last.collisions, -1);
    EXPECT_EQ(fits(square, 500, 1700), 0);
    EXPECT_EQ(last.collisions, -1);
}

TEST_F(Fit, APartWithoutEntitiesNeverFitsNearOthers) {
    const int empty = ++eng.partcount;
    const std::size_t r = static_cast<std::size_t>(empty);
    nest.parttable.dwgfirst[r] = 0;
    // A last entity below the first makes the range empty, so no entity could ever report a hit.
    // The answer must still be that the part does not fit.
    nest.parttable.dwglast[r] = -1;
    EXPECT_EQ(fits(empty, 500, 500), 0);
    EXPECT_EQ(eng.contendercount, 0);
}

TEST_F(Fit, CollisionCountModeCountsEveryHittingEntity) {
    place(square, 300, 300);
    nest.curnest.curpart = 0;
    eng.collisionmode = 1;
    // Centres 95 apart make the squares overlap by 5, so more than one side of the trial hits and
    // the count has to go on after the first.
    EXPECT_EQ(fits(square, 395, 300), 0);
    EXPECT_GE(last.collisions, 2);
    eng.collisionmode = 0;
}

TEST_F(Fit, TheSkipOwnFlagLeavesTheOwnPlacementOutOnce) {
    place(square, 300, 300);
    nest.curnest.curpart = 1;
    eng.skipown = 1;
    EXPECT_EQ(fits(square, 300, 300), 1);
    // The check itself clears the flag, so the same trial asked again meets the placement it lies
    // on.
    EXPECT_EQ(eng.skipown, 0);
    EXPECT_EQ(fits(square, 300, 300), 0);
}

TEST_F(Fit, EntityReductionScreensKeyEntitiesThenTestsAll) {
    place(square, 300, 300);
    const std::size_t r = static_cast<std::size_t>(square);
    nest.parttable.boundary[r] = 1;
    // Only the left edge of the square is a key entity.
    const int first = nest.parttable.dwgfirst[r];
    // The corners run from (0, 0) by way of (100, 0) and (100, 100) to (0, 100), so the fourth
    // side, at first + 3, is the one that closes the left edge.
    for (int i = first; i <= nest.parttable.dwglast[r]; ++i) core.DWG2.entities[i].nestmarks[0] = i == first + 3 ? 1 : 0;
    // Touching on its right edge: the key pass passes, the full pass finds the hit.
    EXPECT_EQ(fits(square, 195, 300), 0);
    // The full pass must leave the reduction switched on for the next trial.
    EXPECT_EQ(nest.parttable.boundary[r], 1);
    // Touching on its left edge: the key pass hits at once.
    EXPECT_EQ(fits(square, 405, 300), 0);
    EXPECT_EQ(fits(square, 600, 300), 1);
    EXPECT_EQ(nest.parttable.boundary[r], 1);
}

TEST_F(Fit, AnArcWhoseCircleOnlyMeetsTheBoxIsNoContender) {
    // The lower-left quarter of a circle of 100 about (200, 200) and a line that lifts the box.
    std::vector<entityrecord> v = {arc(2, 100, 200, 200, 100, 200, 200), line(100, 200, 100, 400)};
    for (auto& e : v) e.outline = 1;
    const int part = addpart({v});
    const int small = addpart({polygon({{0, 0}, {20, 0}, {20, 20}, {0, 20}})});
    place(part, 1000, 1000);  // moved by (850, 750)
    // Within the circle's square and the placement's box, clear of the arc with its centre.
    EXPECT_EQ(fits(small, 1010, 1000), 1);
    EXPECT_EQ(eng.contendercount, 0);
    EXPECT_EQ(eng.overlapcount, 2) << "the plate and the placement";
}

TEST_F(Fit, ExtentsCacheSlots) {
    trial(square, 500, 500, 10.2f * degree, 0);
    setpartextents();
    // The slot is the whole degrees plus one, so 10.2 degrees goes to 11 and 0 to 1.
    const enginestate::extentslot first = eng.extentscache[11];
    EXPECT_EQ(first.filled, 1);
    // 10.9 degrees shares slot 11 but is worked out afresh; the slot keeps 10.2.
    trial(square, 600, 500, 10.9f * degree, 0);
    setpartextents();
    // Copied first, because the measuring run below writes its own box to the same register and
    // serves as the independent reference.
    const std::array<float, 4> box = eng.trialextents;
    EXPECT_EQ(eng.extentscache[11], first);
    nest.measureonly = 1;
    plotnestedpart();
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(box[i], eng.trialextents[i], 1e-3);
    // The same angle elsewhere comes from the slot.
    trial(square, 700, 400, 10.2f * degree, 0);
    setpartextents();
    // Slots hold offsets from the trial position, so one slot serves the part anywhere on the
    // plate: the left edge less 700 must give the stored offset.
    EXPECT_NEAR(eng.trialextents[0] - 700, first.offsets[0], 1e-3);
    EXPECT_NEAR(core.DWG1.partwidth, first.offsets[2] - first.offsets[0], 1e-3);
    // -10 degrees shares the slot of 10.
    trial(square, 500, 500, -10.2f * degree, 0);
    setpartextents();
    EXPECT_EQ(eng.extentscache[11], first);
    // A full turn matches the slot made at 0.
    trial(square, 500, 500, 0, 0);
    setpartextents();
    EXPECT_EQ(eng.extentscache[1].filled, 1);
    trial(square, 500, 500, 2 * 3.14159265f, 0);
    setpartextents();
    // The turn is given as 2 pi, yet the width of 100 comes back and slot 360 stays empty, so a
    // full turn is brought back to 0 before a slot is chosen.
    EXPECT_NEAR(core.DWG1.partwidth, 100, 1e-2);
    EXPECT_EQ(eng.extentscache[360].filled, 0);
}

TEST_F(Fit, AMirroredTrialNeverWritesASlot) {
    // An L shape: mirrored, its box about the reference point is the same size but another place.
    const int ell = addpart({polygon({{0, 0}, {100, 0}, {100, 20}, {20, 20}, {20, 60}, {0, 60}})});
    trial(ell, 500, 500, 30 * degree, 1);
    setpartextents();
    // A mirrored box left in slot 31 would be handed to the unmirrored trial at the same 30
    // degrees, which follows next.
    EXPECT_EQ(eng.extentscache[31].filled, 0);
    trial(ell, 500, 500, 30 * degree, 0);
    setpartextents();
    const std::array<float, 4> fromslot = eng.trialextents;
    nest.measureonly = 1;
    plotnestedpart();
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(fromslot[i], eng.trialextents[i], 1e-3);
}

TEST_F(Fit, AnotherPartEmptiesTheCache) {
    trial(square, 500, 500, 0, 0);
    setpartextents();
    EXPECT_EQ(eng.extentsowner, square);
    trial(ring, 500, 500, 0, 0);
    setpartextents();
    EXPECT_EQ(eng.extentsowner, ring);
    // Both parts are tried at angle 0 and so share slot 1; a slot kept from the square would give
    // 100 here.
    EXPECT_NEAR(core.DWG1.partwidth, 200, 1e-3) << "not the square's box from slot 1";
    int filled = 0;
    for (const auto& s : eng.extentscache) filled += s.filled;
    // Just the ring's slot remains, so the change of part emptied the others.
    EXPECT_EQ(filled, 1);
}

}  // namespace
}  // namespace cnc
