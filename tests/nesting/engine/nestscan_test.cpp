// The run's helpers: search steps, angle sets, likeness, counts, moves and the hole list.
#include <cmath>

#include "nesting/engine/nestrun.h"
#include "platform/headless/headless.h"
#include "../nestfixture.h"

namespace cnc {

namespace {

// Drives the helpers of a nesting run one at a time through the engine's shared state: a test
// writes inputs into eng, nest, core or gfx, calls a helper and reads the results back from there.
// The fixture gives a 1000 x 600 plate with part spacing 10, and its part() adds a rectangle and
// makes it the current part that the helpers work on. Many tests loop over a table of cases, and
// state survives from row to row, so a loop must set again whatever the helper reads or changes.
constexpr float nestscanpi = 3.14159265f;

class RunHelpers : public PartStore {
protected:
    void SetUp() override {
        PartStore::SetUp();
        nest.curnest.platelength = 1000;
        nest.curnest.platewidth = 600;
        nest.partspacing = 10;
        eng.plateseparation = 0;
        sizerunlists();
    }
    // A rectangle part of the given class and rotation, made current with its trial size.
    int part(float w, float h, float shapeclass, int16_t rotation) {
        // The box starts at the origin, so its reference point is its centre: a 100 x 50 part
        // placed at (50, 25) has its lower-left corner at (0, 0). The move tests below count on
        // this.
        const int p = addpart({polygon({{0, 0}, {w, 0}, {w, h}, {0, h}})});
        const std::size_t r = static_cast<std::size_t>(p);
        nest.parttable.shapeclass[r] = shapeclass;
        nest.parttable.rotoption[r] = rotation;
        nest.parttable.nreq[r] = 1;
        nest.parttable.priority[r] = 5;
        // The part table has just grown, so the run's lists are sized again before a test indexes
        // them with the new part number, as SearchSteps does with partsearchstep.
        sizerunlists();
        eng.curpart = eng.n1 = static_cast<int16_t>(p);
        core.DWG1.partwidth = w;
        core.DWG1.partheight = h;
        return p;
    }
};

// The first three rows share one box, so just one input differs from the first row: 60 / 2 = 30 on
// an empty plate, 60 / 5 = 12 with a placement, 60 / 10 = 6 with an own step of 10. In the thin
// row q = 110 exceeds 60, hence 110 / 2 = 55.
TEST_F(RunHelpers, SearchSteps) {
    struct Case {
        float w, h;
        int16_t rotation, ownstep, placed;
        float step;
    } cases[] = {
        {100, 50, 0, 0, 0, 30},  // q = 50 / 5 + 10, step max(60, 20) / 2
        {100, 50, 0, 0, 1, 12},  // a fifth once the plate holds a placement
        {100, 50, 0, 10, 0, 6},  // the part's own step divides
        {40, 400, 1, 0, 0, 55},  // thin: q = 400 / 4 + 10
    };
    for (const Case& c : cases) {
        const int p = part(c.w, c.h, 1, c.rotation);
        eng.partsearchstep[static_cast<std::size_t>(p)] = c.ownstep;
        setplacedcount(c.placed);
        setsearchsteps();
        EXPECT_FLOAT_EQ(eng.searchstep, c.step) << c.w << " x " << c.h;
    }
    setplacedcount(0);
}

// The same rotation option gives different sets by shape class and first part mode. Option 4 with
// class 1 gives 8 steps of 22.5 degrees, but none for a first part, while class 0 as a first part
// gets 8 steps of 45. The engine holds the increment in radians, so the check converts it to
// degrees.
TEST_F(RunHelpers, AngleSets) {
    struct Case {
        int16_t rotation;
        float shapeclass;
        int16_t firstpart, steps;
        float degrees;
    } cases[] = {
        {0, 0, 0, 0, 0},    {1, 0, 0, 1, 180}, {2, 1, 0, 1, 90},   {3, 0, 0, 3, 90},   {1, 2, 0, 0, 0},
        {4, 1, 1, 0, 0},    {4, 1, 0, 8, 22.5f}, {4, 0, 1, 8, 45}, {5, 2, 0, 4, 22.5f}, {4, 3, 0, 0, 0},
    };
    for (const Case& c : cases) {
        part(100, 50, c.shapeclass, c.rotation);
        eng.firstpartmode = c.firstpart;
        eng.anglecount = 0;
        setangleset();
        EXPECT_EQ(eng.anglesteps, c.steps) << c.rotation << " class " << c.shapeclass;
        EXPECT_NEAR(eng.angleincrement * 180 / nestscanpi, c.degrees, 1e-3f) << c.rotation << " class " << c.shapeclass;
    }
}

TEST_F(RunHelpers, LikenessOfBoxes) {
    // The flat part has height 0, so a difference taken as a share of the height has nothing to
    // divide by. Two flat parts must still be alike, and a flat one must differ from a 50 high one
    // in either order, even at 30 percent. Parts a and b differ by 1 percent in width and 0.8 in
    // height, yet also count as alike at 0.5 percent.
    const int a = part(101, 50.4f, 1, 0), b = part(100, 50, 1, 0), flat = part(100, 0, 1, 0);
    struct Case {
        int current, previous;
        float percent;
        int16_t alike;
    } cases[] = {{a, b, 2, 1}, {a, b, 0.5f, 1}, {flat, flat, 2, 1}, {flat, b, 2, 0}, {b, flat, 30, 0}};
    for (const Case& c : cases) {
        // A match leaves a chain behind, and the next row would then be measured against the part
        // that started it.
        eng.nestrunstate.alikechain = 0;
        eng.curpart = static_cast<int16_t>(c.current);
        EXPECT_EQ(checkpartalike(c.previous, c.percent), c.alike != 0) << c.current << " against " << c.previous << " at " << c.percent;
    }
}

TEST_F(RunHelpers, AlikeChainMeasuresAgainstItsFirstPart) {
    // Widths 100, 101.5 and 103 rise by about 1.5 percent a step, but the third is 3 percent over
    // the first. Comparing neighbours alone would let sizes drift without limit along a chain.
    const int a = part(100, 50, 1, 0), b = part(101.5f, 50.7f, 1, 0), c = part(103, 51.4f, 1, 0);
    eng.curpart = static_cast<int16_t>(b);
    EXPECT_TRUE(checkpartalike(a, 2));
    // c is within 2 % of b but not of a, which started the chain.
    eng.curpart = static_cast<int16_t>(c);
    EXPECT_FALSE(checkpartalike(b, 2));
    // A refusal ends the chain, so a later comparison starts afresh.
    EXPECT_EQ(eng.nestrunstate.alikechain, 0);
}

TEST_F(RunHelpers, CountsAndSizes) {
    // The odd copy goes to the second half: 7 splits into 3 and 4, and a single copy into 0 and 1.
    for (const auto [n, first, second] : {std::array<int16_t, 3>{7, 3, 4}, {6, 3, 3}, {1, 0, 1}, {0, 0, 0}}) {
        halvecount(n);
        EXPECT_EQ(eng.halffirst, first);
        EXPECT_EQ(eng.halfsecond, second);
    }
    const int p = part(900, 500, 1, 0);
    nest.parttable.nreq[static_cast<std::size_t>(p)] = 10;
    nest.curnest.ntorches = 3;
    partsleft(static_cast<int16_t>(p));
    // Ten copies on three torches make three full rounds; 10 / 3 is rounded down and the odd copy
    // is not counted.
    EXPECT_EQ(eng.copiesleft, 3);
    nest.curnest.ntorches = 1;
    checkparttoobig();
    EXPECT_EQ(eng.toobig, 0);  // 880 x 480 on 1000 x 600
    // Both sides exceed 1000, the longer side of the plate, so a quarter turn would not help
    // either.
    part(1100, 1050, 1, 0);
    checkparttoobig();
    EXPECT_EQ(eng.toobig, 1);
}

// With a 50 high part and spacing 10, a rise of 60 is the full height plus the spacing and 35 is
// half the height plus the spacing. Class 3 rises less for a first part, 45 instead of 60, and
// class 0 without rotation stays on its line.
TEST_F(RunHelpers, AdvanceAfterAPlacement) {
    struct Case {
        float shapeclass;
        int16_t rotation, firstpart;
        float rise;
    } cases[] = {{3, 1, 0, 60}, {3, 1, 1, 45}, {0, 0, 0, 0}, {1, 0, 0, 35}, {2, 4, 0, 60}, {0, 3, 0, 45}};
    for (const Case& c : cases) {
        part(50, 50, c.shapeclass, c.rotation);
        eng.firstpartmode = c.firstpart;
        // The helper adds to ycd, so each row starts again from 100.
        eng.ycd = 100;
        advanceafterplace();
        EXPECT_FLOAT_EQ(eng.ycd - 100, c.rise) << "class " << c.shapeclass << " rotation " << c.rotation;
    }
}

// Class 1 accepts only the half turns among these rows, while class 2 also accepts a quarter turn.
// The full turn must stay the last row, because the check after the loop reads the angle that row
// leaves behind.
TEST_F(RunHelpers, ArrayAngles) {
    struct Case {
        float angle, shapeclass;
        int16_t allowed;
    } cases[] = {{0, 1, 1}, {nestscanpi, 1, 1}, {nestscanpi / 2, 1, 0}, {nestscanpi / 2, 2, 1}, {0.3f, 2, 0}, {2 * nestscanpi, 2, 0}};
    for (const Case& c : cases) {
        part(50, 50, c.shapeclass, 4);
        eng.anglenest = c.angle;
        checkarrayangle();
        EXPECT_EQ(eng.arrayangleok, c.allowed) << c.angle;
    }
    EXPECT_FLOAT_EQ(eng.anglenest, 0);  // a full turn is angle 0
}

TEST_F(RunHelpers, HalfTurnKeepsTheAngleIndexOnTheOppositeAngle) {
    part(50, 30, 0, 4);
    // With 8 steps the opposite angle is 4 indexes on, wrapping round: 2 becomes 6, and 6 becomes
    // 10 - 8 = 2. An odd count such as 9 has no index exactly opposite, so the index stays while
    // the angle still turns by pi.
    for (const auto [steps, index, turned] : {std::array<int16_t, 3>{8, 2, 6}, {9, 2, 2}, {8, 6, 2}, {0, 0, 0}}) {
        eng.anglesteps = steps;
        eng.angleindex = index;
        eng.anglenest = 0.5f;
        turntrialpart();
        EXPECT_EQ(eng.angleindex, turned);
        EXPECT_NEAR(eng.anglenest, 0.5f + nestscanpi, 1e-5f);
        restoretrialpart();
        EXPECT_EQ(eng.angleindex, index);
        EXPECT_FLOAT_EQ(eng.anglenest, 0.5f);
    }
}

TEST_F(RunHelpers, SmallFreeDistancesMoveNothing) {
    nest.curnest.platename.clear();
    loadplate();
    part(100, 50, 1, 0);
    struct Case {
        float gapx, gapy;
        float leftx, downy;  // where the box's lower-left corner ends
    } cases[] = {{0.5f, 1.9f, 0.5f, 1.9f}, {30, 1.9f, 0, 1.9f}, {0.5f, 40, 0.5f, 0}};
    // A gap of 1.9 or less is left as it is, while gaps of 30 and 40 close completely. The axes
    // are independent: the second row slides left but not down, the third down but not left. A
    // skipped downward move also leaves trieddown at 0.
    for (const Case& c : cases) {
        trial(eng.curpart, 50 + c.gapx, 25 + c.gapy, 0, 0);
        setpartextents();
        eng.ifit = 1;
        moveleft();
        EXPECT_EQ(eng.ifit, 1);
        EXPECT_NEAR(eng.xcd - 50, c.leftx, 0.01f) << c.gapx;
        movedown();
        EXPECT_EQ(eng.ifit, 1);
        EXPECT_EQ(eng.trieddown, c.gapy > 2 ? 1 : 0);
        EXPECT_NEAR(eng.ycd - 25, c.downy, 0.01f) << c.gapy;
    }
}

TEST_F(RunHelpers, DiagnosticStatesReportTheMovesAndChangeNothing) {
    nest.curnest.platename.clear();
    loadplate();
    part(100, 50, 1, 0);
    // Starts the box 30 right of and 40 above the corner, which puts its centre at (80, 65), the
    // position the state 5 message must show. The state goes back to 0 before the return so that
    // later steps stay quiet.
    auto slide = [this](int16_t state) {
        eng.diagnosticstate = state;
        trial(eng.curpart, 50 + 30, 25 + 40, 0, 0);
        checkonce();
        moveleft();
        movedown();
        eng.diagnosticstate = 0;
        return vector2{eng.xcd, eng.ycd};
    };
    const vector2 plain = slide(0);
    struct Case {
        int16_t state;
        std::vector<std::string> shown;
    } cases[] = {
        {5, {"<debug> In Checkonce at xcd,ycd= 80 65 angle is  0", "<debug> Initial position in movedown with ydist=", "<debug> Final position in movedown"}},
        {7, {"<debug> move left number  1", "<debug> move down # 1"}},
    };
    for (const Case& c : cases) {
        // The log keeps growing, so only lines added after this mark are searched; otherwise a
        // message from an earlier row could satisfy this one.
        const std::size_t before = headlessui().log().size();
        const vector2 at = slide(c.state);
        EXPECT_NEAR(at.x, plain.x, 1e-4f) << c.state;
        EXPECT_NEAR(at.y, plain.y, 1e-4f) << c.state;
        std::string shown;
        for (std::size_t i = before; i < headlessui().log().size(); ++i) shown += headlessui().log()[i] + "\n";
        for (const std::string& text : c.shown) EXPECT_NE(shown.find(text), std::string::npos) << c.state << ": " << text << "\n" << shown;
    }
}

TEST_F(RunHelpers, APartWhoseCentreOfGravityLiesHighIsTurned) {
    nest.curnest.platename.clear();
    loadplate();
    struct Case {
        float above;
        float angle;
    } cases[] = {{1, nestscanpi}, {0.5f, 0}};
    for (const Case& c : cases) {
        const int p = part(50, 30, 0, 4);
        const std::size_t r = static_cast<std::size_t>(p);
        nest.parttable.cgx[r] = nest.parttable.refx[r];
        nest.parttable.cgy[r] = nest.parttable.refy[r] + c.above;
        trial(p, 100, 100, 0, 0);
        eng.anglesteps = 8;
        setpartextents();
        placetrialpart();
        EXPECT_EQ(eng.ifit, 1);
        EXPECT_NEAR(eng.anglenest, c.angle, 1e-4f) << c.above;
        // Slid into the corner either way.
        EXPECT_NEAR(eng.trialextents[0], 0, 0.01f);
        EXPECT_NEAR(eng.trialextents[1], 0, 0.01f);
    }
}

TEST_F(RunHelpers, HoleList) {
    initholelist();
    // One hole more than the list holds: the last is dropped without disturbing the others. The
    // list counts from 1, so entry 30000 holds x = 29999.
    for (int i = 0; i < 30001; ++i) {
        eng.xcd = static_cast<float>(i), eng.ycd = 1;
        addhole();
    }
    EXPECT_EQ(eng.holecount, 30000);
    EXPECT_EQ(eng.holecapacity, 30000);
    EXPECT_FLOAT_EQ(eng.holelist[30000].x, 29999);

    initholelist();
    for (int i = 1; i <= 4; ++i) {
        eng.xcd = static_cast<float>(i * 10), eng.ycd = 5;
        addhole();
    }
    // With holes 1 and 3 used, nexthole steps over them and returns 0 for 20 and 40, then 1 when
    // none is left. Handing out a hole does not mark it used, so compactholes still keeps both, in
    // their order.
    eng.holelist[1].used = eng.holelist[3].used = 1;
    EXPECT_EQ(nexthole(), 0);
    EXPECT_FLOAT_EQ(eng.xcd, 20);
    EXPECT_EQ(nexthole(), 0);
    EXPECT_FLOAT_EQ(eng.xcd, 40);
    EXPECT_EQ(nexthole(), 1);
    compactholes();
    EXPECT_EQ(eng.holecount, 2);
    EXPECT_FLOAT_EQ(eng.holelist[1].x, 20);
    EXPECT_FLOAT_EQ(eng.holelist[2].x, 40);
}

// The probe looks for crossings with nearby outlines and does not ask whether the place lies on
// the plate, so a caller must not read a 0 as inside.
TEST_F(RunHelpers, AProbeWithNothingNearIsFreeEvenOffThePlate) {
    nest.curnest.platename.clear();
    loadplate();
    eng.probesize = 10;
    eng.xcd = -500, eng.ycd = -500;
    probehole();
    EXPECT_EQ(eng.intersectionflag, 0);
    // Across the plate edge the edge itself is met.
    eng.xcd = 0, eng.ycd = 300;
    probehole();
    EXPECT_EQ(eng.intersectionflag, 1);
    eng.xcd = 500, eng.ycd = 300;
    probehole();
    EXPECT_EQ(eng.intersectionflag, 0);
}

TEST_F(RunHelpers, PauseRequest) {
    core.cancelflag = 1;
    gfx.PLOTAREA.Done.visible = true;
    stopnestclock();
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_EQ(nest.pauseflag, 1);
    EXPECT_FALSE(gfx.PLOTAREA.Done.visible);
    // With undoshown set the Done button stays visible. The pause flag also survives this second
    // call, although the first one already cleared the cancel request.
    eng.undoshown = 1;
    gfx.PLOTAREA.Done.visible = true;
    stopnestclock();
    EXPECT_EQ(nest.pauseflag, 1);
    EXPECT_TRUE(gfx.PLOTAREA.Done.visible);
}

}  // namespace

}  // namespace cnc
