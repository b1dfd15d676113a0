// The nesting run headless: parts in the store, a plate, nestrun, and the placements it leaves.
#include <cmath>
#include <set>

#include "nesting/engine/nestrun.h"
#include "nesting/parts/partstore.h"
#include "platform/headless/headless.h"
#include "../nestfixture.h"

namespace cnc {

namespace {

// Runs the whole nesting loop without a window and judges it by the placements, counts and
// messages it leaves. The fixture sets a small plate and rect() or finish() fills the table rows
// that the choice of the next part depends on; nestrun(0) then starts a fresh plate, while
// nestrun(1) goes on with the one at hand. Later tests swap in a user interface whose pump
// callback pauses the run or watches it from inside. Since the interface and the registers are
// shared, each such test puts the standard interface back before its own goes out of scope.
constexpr float nestrunpi = 3.14159265f;

class NestRun : public PartStore {
protected:
    void SetUp() override {
        PartStore::SetUp();
        nest.curnest.platelength = 300;
        nest.curnest.platewidth = 200;
        nest.partspacing = 5;
        // Parts may touch the plate edge, which is why the first one is expected at 0.
        eng.plateseparation = 0;
    }
    // A part's run values as the loader leaves them: one copy, priority 5, shape class given.
    int finish(int p, float area, float shapeclass, int16_t rotation) {
        parttablerecord& t = nest.parttable;
        const std::size_t r = static_cast<std::size_t>(p);
        t.nreq[r] = 1;
        t.priority[r] = 5;
        t.rotoption[r] = rotation;
        t.shapeclass[r] = shapeclass;
        t.netarea[r] = t.outarea[r] = area;
        t.cgx[r] = t.refx[r];
        t.cgy[r] = t.refy[r];
        t.partfile[r] = "P" + std::to_string(p) + ".DXF";
        return p;
    }
    int rect(float w, float h, int16_t rotation = 0) {
        const int p = addpart({polygon({{0, 0}, {w, 0}, {w, h}, {0, h}})});
        return finish(p, w * h, w == h ? 2 : 1, rotation);
    }
    std::size_t r(int p) const { return static_cast<std::size_t>(p); }
    const nestplacementarrays& placed() const { return core.nestarrays; }
    // No two placements' boxes overlap, and each lies on the plate.
    void expectapart(float gap) const {
        const nestplacementarrays& a = placed();
        for (int i = 1; i <= a.nplaced; ++i) {
            EXPECT_GE(a.xmin[i], -0.01f);
            EXPECT_GE(a.ymin[i], -0.01f);
            EXPECT_LE(a.xmax[i], nest.curnest.platelength + 0.01f);
            EXPECT_LE(a.ymax[i], nest.curnest.platewidth + 0.01f);
            for (int j = 1; j < i; ++j) {
                // A gap along one axis is enough, in either order, and the 0.01 allows for
                // rounding.
                const bool apart = a.xmin[i] >= a.xmax[j] + gap - 0.01f || a.xmin[j] >= a.xmax[i] + gap - 0.01f ||
                                   a.ymin[i] >= a.ymax[j] + gap - 0.01f || a.ymin[j] >= a.ymax[i] + gap - 0.01f;
                EXPECT_TRUE(apart) << "placements " << j << " and " << i;
            }
        }
    }
};

TEST_F(NestRun, TwoRectanglesLieApartAtTheStartCorner) {
    const int a = rect(100, 50), b = rect(100, 50);
    nestrun(0);
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(eng.runfinished, 1);
    ASSERT_EQ(placed().nplaced, 2);
    EXPECT_EQ(nest.parttable.nnested[r(a)], 1);
    EXPECT_EQ(nest.parttable.nnested[r(b)], 1);
    expectapart(nest.partspacing);
    // Slid left and down onto the plate edges.
    EXPECT_NEAR(placed().xmin[1], 0, 0.05f);
    EXPECT_NEAR(placed().ymin[1], 0, 0.05f);
    // The used percentage the room rule reads follows the placements.
    EXPECT_NEAR(nest.curnest.utilization, 100.0f * 2 * 100 * 50 / (300 * 200), 0.01f);
}

TEST_F(NestRun, EveryCopyIsPlacedWithinTheSeparations) {
    const int a = rect(60, 40);
    // A plain grid of 4 columns (4 * 60 + 3 * 5 = 255) by 4 rows (175) would hold 16, so all 8
    // have room.
    nest.parttable.nreq[r(a)] = 8;
    nestrun(0);
    EXPECT_EQ(placed().nplaced, 8);
    EXPECT_EQ(nest.parttable.nnested[r(a)], 8);
    expectapart(nest.partspacing);
}

TEST_F(NestRun, PriorityNineGoesFirstHoweverSmall) {
    // The big part is a hundred times larger, so size alone would put it first.
    const int big = rect(200, 100), small = rect(20, 10);
    nest.parttable.priority[r(big)] = 8;
    nest.parttable.priority[r(small)] = 9;
    nestrun(0);
    ASSERT_EQ(placed().nplaced, 2);
    EXPECT_EQ(placed().partno[1], small);
    EXPECT_EQ(placed().partno[2], big);
}

TEST_F(NestRun, EqualPrioritiesGoLargestFirstAndPriorityZeroNever) {
    const int small = rect(20, 10), big = rect(200, 100), never = rect(30, 30);
    // Priority 0 keeps a part out of the run, even though this one would easily fit.
    nest.parttable.priority[r(never)] = 0;
    nestrun(0);
    ASSERT_EQ(placed().nplaced, 2);
    EXPECT_EQ(placed().partno[1], big);
    EXPECT_EQ(placed().partno[2], small);
    EXPECT_EQ(nest.parttable.nnested[r(never)], 0);
}

TEST_F(NestRun, RotationFiveIsTriedWithAllAnglesAndRestored) {
    // Too high for the plate at 0 and 180 degrees; lies flat at a quarter turn.
    nest.curnest.platewidth = 120;
    const int tall = addpart({polygon({{0, 0}, {100, 0}, {100, 250}, {0, 250}})});
    finish(tall, 100 * 250, 0, 5);
    nestrun(0);
    ASSERT_EQ(placed().nplaced, 1);
    // Folds the angle into 0..pi, since a quarter turn and three quarters both lay the part flat:
    // 4.71 + 6.28 = 10.99 leaves 1.57.
    const float turn = std::fmod(placed().angle[1] + 2 * nestrunpi, nestrunpi);
    EXPECT_NEAR(turn, nestrunpi / 2, 0.01f);
    EXPECT_EQ(nest.parttable.rotoption[r(tall)], 5);
}

TEST_F(NestRun, RotationFiveIsRestoredWhenThePartNeverFits) {
    // The part's shorter side is 100, so no quarter turn helps on a plate 80 wide. The option must
    // come back on this way out as well, and the run still counts as finished.
    nest.curnest.platewidth = 80;
    const int tall = addpart({polygon({{0, 0}, {100, 0}, {100, 250}, {0, 250}})});
    finish(tall, 100 * 250, 0, 5);
    nestrun(0);
    EXPECT_EQ(placed().nplaced, 0);
    EXPECT_EQ(nest.parttable.rotoption[r(tall)], 5);
    EXPECT_EQ(eng.runfinished, 1);
}

TEST_F(NestRun, APartGoesIntoARingsHole) {
    // Beside the ring only a strip of 10 is left, so the 50 square has nowhere to go but the hole.
    // After the separation on both sides the hole still offers 120 - 2 * 5 = 110.
    nest.curnest.platelength = nest.curnest.platewidth = 210;
    const int ring = addpart({polygon({{0, 0}, {200, 0}, {200, 200}, {0, 200}}),
                              polygon({{40, 40}, {40, 160}, {160, 160}, {160, 40}}, 0)});
    finish(ring, 200 * 200 - 120 * 120, 1, 0);
    nest.parttable.bighole[r(ring)] = 1;  // as the loader marks a hole that can take parts
    const int inner = rect(50, 50);
    nestrun(0);
    ASSERT_EQ(placed().nplaced, 2);
    EXPECT_EQ(placed().partno[1], ring);
    EXPECT_EQ(placed().partno[2], inner);
    const float x0 = placed().xmin[1] + 40, y0 = placed().ymin[1] + 40;
    EXPECT_GE(placed().xmin[2], x0 + nest.partspacing - 0.05f);
    EXPECT_GE(placed().ymin[2], y0 + nest.partspacing - 0.05f);
    EXPECT_LE(placed().xmax[2], x0 + 120 - nest.partspacing + 0.05f);
    EXPECT_LE(placed().ymax[2], y0 + 120 - nest.partspacing + 0.05f);
}

TEST_F(NestRun, NoPartsLeavesTheReadyPlate) {
    nestrun(0);
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(placed().nplaced, 0);
    EXPECT_EQ(nest.platelastentity, 4);
    EXPECT_FLOAT_EQ(nest.curnest.areacut, 300.0f * 200);
}

TEST_F(NestRun, APartWithoutEntitiesNeverFits) {
    // A table row is added without any geometry. Its made-up extents of 10 by 10 make it look
    // small enough to be tried, and it must end up marked as skipped without holding up the square
    // added after it.
    const int p = ++eng.partcount;
    finish(p, 0, 0, 0);
    nest.parttable.extlength[r(p)] = nest.parttable.extwidth[r(p)] = 10;
    nest.parttable.pxmax[r(p)] = nest.parttable.pymax[r(p)] = 10;
    rect(50, 50);
    nestrun(0);
    EXPECT_EQ(placed().nplaced, 1);
    EXPECT_EQ(nest.parttable.nnested[r(p)], 0);
    EXPECT_EQ(eng.partskip[r(p)], 1);
}

TEST_F(NestRun, TooBigIsReportedAndSkipped) {
    const int huge = rect(400, 350);
    // A fresh start passes the part over by its room; continuing on the plate tries it.
    nestrun(0);
    EXPECT_EQ(eng.partskip[r(huge)], 0);
    EXPECT_FALSE(headlessui().logged("Too big"));
    nestrun(1);
    EXPECT_EQ(placed().nplaced, 0);
    EXPECT_EQ(eng.partskip[r(huge)], 1);
    EXPECT_TRUE(headlessui().logged("Too big"));
}

TEST_F(NestRun, ARefusedPlacementEndsThePlateAfterOneMessage) {
    const int a = rect(20, 20);
    // A new plate sizes its placement arrays; the smaller limit is set on the plate once started.
    nest.parttable.nreq[r(a)] = 0;
    nestrun(0);
    nest.parttable.nreq[r(a)] = 10;
    // Two of the ten copies get in and the third is refused. The run has to stop there, as trying
    // the remaining copies would repeat the message.
    core.maxnested = 2;
    headlessui().clearlog();
    nestrun(1);
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(placed().nplaced, 2);
    int messages = 0;
    for (const std::string& line : headlessui().log())
        if (line.find("Max ") != std::string::npos) ++messages;
    EXPECT_EQ(messages, 1);
}

TEST_F(NestRun, AMissingRemnantStopsTheRun) {
    rect(20, 20);
    // An irregular plate is read from the named file; if that fails, the run stops with the status
    // flag set and nothing placed.
    nest.irregular = 1;
    nest.curnest.platename = "/nonexistent/REMNANT.CAM";
    nestrun(0);
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(placed().nplaced, 0);
}

// Pauses the run at the given pump, as Escape in the drawing window would.
class PausingUi : public HeadlessUi {
public:
    long pauseat = 0;
    void pumpevents() override {
        HeadlessUi::pumpevents();
        // The base call comes first so that this pump is already counted. Testing for equality
        // stops the clock once only, which lets the resumed run go on under the same object.
        if (pumps == pauseat) stopnestclock();
    }
};

TEST_F(NestRun, APauseKeepsThePlacementsAndResumeFinishes) {
    const int a = rect(40, 30);
    nest.parttable.nreq[r(a)] = 6;
    // A full run counts its pumps; the paused run stops halfway through them.
    nestrun(0);
    ASSERT_EQ(placed().nplaced, 6);
    const long full = headlessui().pumps;
    std::array<float, 4> firstbox{placed().xmin[1], placed().ymin[1], placed().xmax[1], placed().ymax[1]};

    PausingUi pausing;
    pausing.pauseat = full / 2;
    setui(&pausing);
    // The end-of-run label shows with the clock option only.
    eng.showclock = 1;
    // Starts over on a fresh plate, so the six copies of the full run do not count towards the
    // pause.
    nestrun(0);
    const int16_t atpause = placed().nplaced;
    EXPECT_EQ(nest.pauseflag, 1);
    // A pause is not a cancel: the flag stays clear and the run is left unfinished, to be taken up
    // again.
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_EQ(eng.runfinished, 0);
    EXPECT_GE(atpause, 1);
    EXPECT_LT(atpause, 6);
    EXPECT_EQ(nest.parttable.nnested[r(a)], atpause);
    EXPECT_EQ(gfx.PLOTAREA.Done.caption, "PAUSED");

    nestrun(1);
    // Restored before the local object is destroyed, because the shared pointer would otherwise
    // outlive it.
    setui(&headlessui());
    EXPECT_EQ(placed().nplaced, 6);
    EXPECT_EQ(eng.runfinished, 1);
    EXPECT_EQ(nest.parttable.nnested[r(a)], 6);
    // The first placement must be where the uninterrupted run put it; the others need only keep
    // their distances.
    EXPECT_FLOAT_EQ(placed().xmin[1], firstbox[0]);
    EXPECT_FLOAT_EQ(placed().ymin[1], firstbox[1]);
    expectapart(nest.partspacing);
}

TEST_F(NestRun, HolesAreRecordedOnlyPastFivePlacements) {
    for (const auto [copies, holes] : {std::array<int, 2>{5, 0}, {12, 1}}) {
        // Empties the store so that each pass nests a single part and the number of copies alone
        // makes the difference.
        eng.partcount = 0;
        core.DWG2.NLS = 0;
        const int a = rect(30, 20);
        nest.parttable.nreq[r(a)] = static_cast<int16_t>(copies);
        nestrun(0);
        EXPECT_EQ(placed().nplaced, copies);
        EXPECT_EQ(eng.holecount > 0, holes == 1) << copies << " copies";
        expectapart(nest.partspacing);
    }
}

// Notes the placed count at every pump while a nest attempt is shown.
class AttemptUi : public HeadlessUi {
public:
    // A set, since many pumps fall within one attempt and would repeat the same count.
    std::set<int> shown;
    void pumpevents() override {
        HeadlessUi::pumpevents();
        if (eng.diagnosticstate == 8) shown.insert(placedcount());
    }
};

TEST_F(NestRun, NestAttemptsAreShownForTheRangeAsked) {
    const int a = rect(40, 30);
    nest.parttable.nreq[r(a)] = 4;
    eng.showattempts = 1;
    eng.attemptpause = 0;
    struct Case {
        int16_t first, last;
        // While attempt k is shown, k - 1 parts are already placed, so attempts 2 to 3 give the
        // counts 1 and 2. A last of 0 shows the first attempt alone, and 0 for both shows them
        // all.
        std::set<int> placedcounts;
    } cases[] = {{3, 0, {2}}, {2, 3, {1, 2}}, {0, 0, {0, 1, 2, 3}}};
    for (const Case& c : cases) {
        AttemptUi watching;
        setui(&watching);
        eng.attemptfirst = c.first, eng.attemptlast = c.last;
        nestrun(0);
        setui(&headlessui());
        EXPECT_EQ(placed().nplaced, 4);
        EXPECT_EQ(watching.shown, c.placedcounts) << c.first << ".." << c.last;
        // The drawing state used for showing attempts must not stay on after the run.
        EXPECT_EQ(eng.diagnosticstate, 0);
    }
}

TEST_F(NestRun, TheRoomRuleHoldsAtAFreshStartOnly) {
    // 70 % used: a part of a tenth of the plate is passed over at mode 0, tried at mode 1.
    nest.curnest.areacut = 300 * 200;
    nest.curnest.utilization = 70;
    const int p = rect(60, 100);
    // The chooser is called directly here, so the size order that nestrun would prepare has to be
    // made first.
    sortpartsbysize();
    choosenextpart(0);
    // 0 means no part was chosen, and the run ends, although 30 percent of the plate is free and
    // the part needs only 6000 of 60000.
    EXPECT_EQ(eng.curpart, 0);
    EXPECT_EQ(eng.runfinished, 1);
    choosenextpart(1);
    EXPECT_EQ(eng.curpart, p);
}

}  // namespace

}  // namespace cnc
