// The placement grid answers as the plain walks over the placements do, on a random small nest
// that is built, thinned and moved about, and on a long strip.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "core/drawing.h"
#include "nctools/nctoolsroutines.h"
#include "nesting/engine/nestfit.h"
#include "nesting/plates/nestlists.h"
#include "nesting/engine/nestmove.h"
#include "nesting/engine/nestrun.h"
#include "nesting/engine/placementgrid.h"
#include "../nestfixture.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {
namespace {

// Puts the same trial to the engine twice, once with the placement grid and once with the plain
// walks, and demands identical answers. The fixture lays out a plate and five part shapes,
// scatters random placements over it, and compare() then sends random trials through ask() with
// eng.usegrid at 1 and at 0. Both runs share the global engine state, so ask() sets the trial up
// anew each time and copies results out before the next call overwrites them. The tests vary the
// plate's shape and change the placements between comparisons, so a grid that lags behind the nest
// shows up as a difference.
std::vector<vector2> squareat(float x0, float y0, float side) { return {{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}}; }

class Grid : public PartStore {
protected:
    std::vector<int> parts;
    // A fixed seed repeats the same trials on each run of a build, so a reported trial number can
    // be reproduced.
    std::mt19937 random{45};
    float length = 3000, width = 1500;  // the plate the trials are spread over
    void SetUp() override {
        PartStore::SetUp();
        startplate(3000, 1500);
    }
    // Runs a second time in the strip test, after SetUp, so it first drops the placements, the
    // parts and their entities. The part numbers kept in parts would otherwise refer to the
    // earlier set.
    void startplate(float l, float w) {
        length = l, width = w;
        nest.curnest.platelength = l;
        nest.curnest.platewidth = w;
        core.DWG1.NLS = 0;
        setplacedcount(0);
        parts.clear();
        eng.partcount = 0;
        core.DWG2.NLS = 0;
        core.nestmode = 1;
        nest.partspacing = 8;
        eng.plateseparation = 5;
        plate();
        parts.push_back(addpart({polygon(squareat(0, 0, 120))}));
        // A 300 square with a 180 square opening, wound the opposite way to the outer contour.
        // Trials can fall inside the opening, where the extents overlap but the material may not.
        const int ring = addpart({polygon(squareat(0, 0, 300)), polygon({{60, 60}, {60, 240}, {240, 240}, {240, 60}}, 0)});
        nest.parttable.bighole[static_cast<std::size_t>(ring)] = 1;
        parts.push_back(ring);
        // A full circle of radius 80: the arc's start and end coincide.
        entityrecord circle = arc(2, 80, 0, 80, 0, 0, 0);
        circle.outline = 1;
        parts.push_back(addpart({{circle}}));
        // An L with arms 40 wide: much of its bounding box is empty, so near extents need not mean
        // contact.
        parts.push_back(addpart({polygon({{0, 0}, {250, 0}, {250, 40}, {40, 40}, {40, 200}, {0, 200}})}));
        std::vector<entityrecord> slot = {line(0, 0, 200, 0), arc(2, 200, 0, 200, 60, 200, 30), line(200, 60, 0, 60), arc(2, 0, 60, 0, 0, 0, 30)};
        // These entities are built singly, so each is marked as outline by hand.
        for (auto& e : slot) e.outline = 1;
        parts.push_back(addpart({slot}));
    }
    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }
    // The distribution includes its upper bound, hence size() - 1; parts must not be empty, or
    // that wraps to a huge index.
    int anypart() { return parts[std::uniform_int_distribution<std::size_t>(0, parts.size() - 1)(random)]; }
    // Nothing checks the position first, so placements may overlap or stick out over the plate
    // edge. That gives the comparison crowded places too.
    void placeanywhere() {
        trial(anypart(), uniform(0, length), uniform(0, width), uniform(-3.2f, 3.2f), static_cast<int16_t>(std::uniform_int_distribution<int>(0, 3)(random)));
        placepart(1);
        // A failed ASSERT returns from this function only; the caller's loop goes on.
        ASSERT_EQ(core.statusflag, 0);
    }
    struct answers {
        std::vector<int16_t> contenders, proposed;
        int16_t overlaps = 0, legal = 0, enclosed = 0, probehit = 0;
        float ycd = 0;
        std::vector<enginestate::movecandidate> moves;  // the move candidates of the four directions
        float xdist = 0, ydist = 0;
        // Compares all members, the lists in order and the floats without tolerance. The grid must
        // therefore deliver the same entries in the same sequence, and a field added here joins
        // the check by itself.
        bool operator==(const answers&) const = default;
    };
    answers ask(int16_t usegrid, int part, float x, float y, float angle) {
        eng.usegrid = usegrid;
        trial(part, x, y, angle, 0);
        setpartextents();
        findcontenders();
        answers a;
        // The engine's lists count from 1, so entry 0 is skipped.
        a.contenders.assign(eng.contenders.begin() + 1, eng.contenders.begin() + 1 + eng.contendercount);
        a.proposed.assign(eng.proposed.begin() + 1, eng.proposed.begin() + 1 + eng.proposedcount);
        a.overlaps = eng.overlapcount;
        // Stored inverted: 0 means legal. The enclosed flag and ycd are read after this call so
        // that what it leaves in them is compared as well.
        a.legal = legalposition() ? 0 : 1;
        a.enclosed = eng.enclosed;
        a.ycd = eng.ycd;
        // A hole probe of a size that varies with the trial, at the trial's place.
        eng.xcd = x, eng.ycd = y, eng.probesize = 20 + std::fabs(angle) * 60;
        probehole();
        a.probehit = eng.intersectionflag;
        // The steps above may have changed the position, so the trial is set again and the moves
        // start from the same place in both runs.
        trial(part, x, y, angle, 0);
        setpartextents();
        for (const int16_t axis : {0, 1})
            for (const int16_t positive : {0, 1}) {
                listmovecandidates(axis, positive, 0);
                a.moves.insert(a.moves.end(), eng.movelist.begin() + 1, eng.movelist.begin() + 1 + eng.movecount);
            }
        calcmovedistance(1, 0, 0, 0);
        a.xdist = eng.xdist;
        calcmovedistance(0, 0, 0, 0);
        a.ydist = eng.ydist;
        return a;
    }
    // Random trials near and among the placements; returns how many had contenders.
    int compare(int trials) {
        int busy = 0;
        for (int i = 0; i < trials; ++i) {
            const int part = anypart();
            // Reaches 50 beyond the plate on each side, to cover trials across and outside its
            // edge.
            const float x = uniform(-50, length + 50), y = uniform(-50, width + 50), angle = uniform(-3.2f, 3.2f);
            // Alternates the scan direction; it is set before both questions so that they run
            // under the same one.
            eng.upwardscan = i % 2;
            const answers grid = ask(1, part, x, y, angle);
            const answers plain = ask(0, part, x, y, angle);
            EXPECT_EQ(grid, plain) << "trial " << i << " part " << part << " at " << x << "," << y;
            // Counts trials that really met something. Without the callers' minimum, a nest where
            // both ways find nothing would pass as agreement.
            if (!plain.contenders.empty()) ++busy;
        }
        // The last question left the grid off; later placements and changes need it on again.
        eng.usegrid = 1;
        return busy;
    }
};

TEST_F(Grid, AnswersEqualThePlainWalks) {
    for (int i = 0; i < 30; ++i) placeanywhere();
    EXPECT_GT(compare(300), 50);
}

// A strip eight times as long as it is wide takes its cells from its width: many more of them.
TEST_F(Grid, AnswersEqualThePlainWalksOnALongStrip) {
    startplate(12000, 1500);
    for (int i = 0; i < 40; ++i) placeanywhere();
    // The bar is lower than on the normal plate because the strip is emptier: 40 placements on
    // 12000 x 1500 are one per 450000 square units, against one per 150000 there.
    EXPECT_GT(compare(300), 20);
    EXPECT_GT(eng.grid.nx, 4 * eng.grid.ny);
}

TEST_F(Grid, FollowsPlacementsTakenOffMovedAndCleared) {
    for (int i = 0; i < 20; ++i) placeanywhere();
    compare(50);
    // Placement 20 is the last one, so its part is made current before it is taken off. Eighteen
    // placements remain after the two calls.
    eng.curpart = static_cast<int16_t>(core.nestarrays.partno[20]);
    unplacelastpart();
    unplacelastpart();
    compare(50);
    // Placement 5 moved across the plate with its entities.
    nest.curnest.curpart = 5;
    // Two numbers are in play: nest.curnest.curpart holds the placement, eng.curpart and n1 the
    // part it was made from.
    eng.curpart = eng.n1 = core.nestarrays.partno[5];
    eng.xcd = 2500, eng.ycd = 300, eng.anglenest = 1, eng.trialflip = 0;
    // The angle is set before the entities are drawn at the new place; the limits and entity data
    // follow, so the grid is asked about the moved placement and not its old position.
    setpartangle();
    plotnestedpart();
    changepartlimits();
    setpartentities(0);
    compare(50);
    for (int i = 0; i < 5; ++i) placeanywhere();
    compare(50);
    // The plate emptied and nested again.
    setplacedcount(0);
    // Cuts the drawing back to the plate's own last entity, so the plate outline stays and the
    // parts' entities go with their placements.
    core.DWG1.NLS = nest.platelastentity;
    for (int i = 0; i < 10; ++i) placeanywhere();
    compare(100);
}

}  // namespace
}  // namespace cnc
