// The array plan: counts, pitches, pairing and staggering from the part's size, its savings and
// the room; and the grid walk that places it.
#include <cmath>

#include "nesting/engine/nestarray.h"
#include "nesting/engine/nestfit.h"
#include "nesting/engine/nestrun.h"
#include "../nestfixture.h"

namespace cnc {

namespace {

// Sets up one part as the engine's current part, runs a planning call and checks the plan it
// leaves. Each test calls part() before room(): the first gives the size, copy count and
// permission to array, the second the space to fill. Results are read from the eng registers, and
// the label switch from nest. Those registers carry over from one call to the next, so the tests
// that change the array mode put it back to 0.
constexpr float pi = 3.14159265f;

std::size_t r(int p) { return static_cast<std::size_t>(p); }

class ArrayPlan : public PartStore {
protected:
    void SetUp() override {
        PartStore::SetUp();
        nest.curnest.platelength = 3000;
        nest.curnest.platewidth = 1500;
        // With a spacing of 10 a plain pitch is the part's size plus 10, so a 100 by 50 part steps
        // 110 across and 60 up.
        nest.partspacing = 10;
        eng.plateseparation = 0;
        sizerunlists();
    }
    // A rectangle made current with its trial size, standing at the plate's corner.
    int part(float w, float h, float shapeclass, int16_t rotation, int16_t copies) {
        const int p = addpart({polygon({{0, 0}, {w, 0}, {w, h}, {0, h}})});
        nest.parttable.shapeclass[r(p)] = shapeclass;
        nest.parttable.rotoption[r(p)] = rotation;
        nest.parttable.nreq[r(p)] = copies;
        nest.parttable.priority[r(p)] = 5;
        sizerunlists();
        // The trial point is the middle of the rectangle, so half the width and height put its
        // lower left corner at 0, 0.
        trial(p, w / 2, h / 2, 0, 0);
        core.DWG1.partwidth = w;
        core.DWG1.partheight = h;
        eng.copiesleft = copies;
        eng.arrayallowed = 1;
        return p;
    }
    void room(float x, float y) { eng.remainingx = x, eng.remainingy = y; }
};

// Columns divide by the bare width, 1000 / 100 = 10, where the pitch of 110 would give 9. Rows
// divide by the pitch, 500 / 60 = 8. The grid has 80 places for 20 copies, so the counts are not
// cut down to the copies here.
TEST_F(ArrayPlan, RectangularCountsComeFromTheBareWidthAndThePitchedRows) {
    part(100, 50, 1, 3, 20);
    room(1000, 500);
    calcarraycounts();
    EXPECT_EQ(eng.triangulararray, 0);
    EXPECT_EQ(eng.arraycolumns, 10);
    EXPECT_EQ(eng.arrayrows, 8);
    EXPECT_FLOAT_EQ(eng.arraypitchx, 110);
    EXPECT_FLOAT_EQ(eng.arraypitchy, 60);
    EXPECT_EQ(eng.pairedrows + eng.pairedcolumns, 0);
    EXPECT_EQ(eng.arrayinprogress, 1);
    EXPECT_EQ(eng.arraycopies, 20);
}

TEST_F(ArrayPlan, StaggeredPitchesOfACircle) {
    part(100, 100, 3, 4, 50);
    room(2000, 1000);
    eng.offsetrows = 1;
    calcarraypitch();
    EXPECT_FLOAT_EQ(eng.trianglepitchx, 110);
    EXPECT_NEAR(eng.trianglepitchy, 100 * std::sqrt(3.0f) / 2 + 10, 1e-3f);
    EXPECT_EQ(eng.arrayrowoffset, 0);
    eng.offsetrows = 0;
    calcarraypitch();
    // Offsetting the columns swaps the two pitches: the close one, 86.6025 + 10, now runs along X.
    EXPECT_NEAR(eng.trianglepitchx, 96.6025f, 1e-3f);
    EXPECT_FLOAT_EQ(eng.trianglepitchy, 110);
}

TEST_F(ArrayPlan, ACrowdOfCirclesIsStaggered) {
    part(100, 100, 3, 4, 500);
    room(2000, 1000);
    setuparray();
    // The columns offset holds 403 on the plate against 351 in rows and columns.
    EXPECT_EQ(eng.triangulararray, 1);
    EXPECT_EQ(eng.offsetrows, 0);
    EXPECT_EQ(eng.arraycolumns, 20);
    EXPECT_EQ(eng.arrayrows, 9);
    EXPECT_EQ(eng.arrayinprogress, 1);
    // A rectangle is never staggered.
    part(100, 100, 2, 4, 500);
    room(2000, 1000);
    setuparray();
    EXPECT_EQ(eng.triangulararray, 0);
}

TEST_F(ArrayPlan, FloodAndWindowIgnoreCollisions) {
    struct Case {
        float w;
        // The expected ignore and labels values differ in the last case: an indicated area ignores
        // collisions but keeps the part number labels, while the flood of small parts turns them
        // off.
        int16_t copies, mode, ignore, labels;
    } cases[] = {
        {20, 150, 0, 1, 0},   // many copies narrower than a tenth of the plate
        {20, 100, 0, 0, 1},   // not more than a hundred
        {400, 150, 0, 0, 1},  // too wide
        {400, 3, 2, 1, 1},    // an indicated area always
    };
    for (const Case& c : cases) {
        part(c.w, 10, 1, 3, c.copies);
        room(2000, 1000);
        eng.arraymode = c.mode;
        // Switched on again for each case, because the flood case clears it.
        nest.partnumberlabels = 1;
        setuparray();
        EXPECT_EQ(eng.ignorecollisions, c.ignore) << c.w << " " << c.copies;
        EXPECT_EQ(nest.partnumberlabels, c.labels) << c.w << " " << c.copies;
    }
    eng.arraymode = 0;
}

TEST_F(ArrayPlan, SavingsOfTheHalfTurnedCasesPairTheRows) {
    const int p = part(100, 50, 0, 1, 40);
    // Entries 2 and 3 each save 20 of the plain row pitch of 60, so both steps are 40 and so is
    // their mean, the array pitch.
    nest.parttable.ypitch[r(p)] = {0, 0, 20, 20, 0};
    room(1000, 500);
    calcarraycounts();
    EXPECT_EQ(eng.pairedrows, 1);
    EXPECT_EQ(eng.pairedcolumns, 0);
    EXPECT_FLOAT_EQ(eng.pairstepy2, 40);
    EXPECT_FLOAT_EQ(eng.pairstepy3, 40);
    EXPECT_FLOAT_EQ(eng.arraypitchy, 40);
    EXPECT_EQ(eng.arrayinprogress, 1);
    // Without rotation nothing is paired.
    nest.parttable.rotoption[r(p)] = 0;
    calcarraycounts();
    EXPECT_EQ(eng.pairedrows, 0);
    EXPECT_FLOAT_EQ(eng.arraypitchy, 60);
}

// Only entry 3 saves, so the two steps differ: 110 and 110 - 30 = 80. The array pitch is their
// mean, 95.
TEST_F(ArrayPlan, CaseThreeAloneTurnsTheFirstColumn) {
    const int p = part(100, 50, 0, 1, 40);
    nest.parttable.xpitch[r(p)] = {0, 0, 0, 30, 0};
    room(1000, 500);
    calcarraycounts();
    EXPECT_EQ(eng.pairedcolumns, 1);
    EXPECT_EQ(eng.arrayturned, 1);
    EXPECT_FLOAT_EQ(eng.pairstepx2, 110);
    EXPECT_FLOAT_EQ(eng.pairstepx3, 80);
    EXPECT_FLOAT_EQ(eng.arraypitchx, 95);
}

TEST_F(ArrayPlan, APartWithoutExtentIsNotArrayable) {
    for (const auto& size : {std::pair{100.0f, 0.0f}, std::pair{0.0f, 50.0f}}) {
        part(100, 50, 1, 3, 20);
        // Overwrites the size part() has just set; one zero side is enough to refuse the array and
        // leave both counts at 0.
        core.DWG1.partwidth = size.first;
        core.DWG1.partheight = size.second;
        room(1000, 500);
        setuparray();
        EXPECT_EQ(eng.arrayallowed, 0);
        EXPECT_EQ(eng.arrayinprogress, 0);
        EXPECT_EQ(eng.arraycolumns, 0);
        EXPECT_EQ(eng.arrayrows, 0);
    }
}

TEST_F(ArrayPlan, NoRoomOrNoCopiesMakesNoPlan) {
    part(100, 50, 1, 3, 20);
    room(0, 0);
    eng.arraymode = 1;  // no counts from the start position
    calcarraycounts();
    EXPECT_EQ(eng.arrayinprogress, 0);
    eng.arraymode = 0;
    part(100, 50, 1, 3, 0);
    room(1000, 500);
    calcarraycounts();
    EXPECT_EQ(eng.arrayinprogress, 0);
}

TEST_F(ArrayPlan, FewCopiesCapTheColumns) {
    part(100, 50, 1, 3, 6);
    room(1000, 500);
    calcarraycounts();
    // 6 copies over 8 rows: one column and a second started.
    EXPECT_EQ(eng.arrayrows, 8);
    EXPECT_EQ(eng.arraycolumns, 1);
}

TEST_F(ArrayPlan, TheBetterStaggerAndItsCount) {
    part(100, 100, 3, 4, 500);
    room(1000, 1000);
    eng.arraystartx = -10;
    nest.curnest.platelength = 1000;
    nest.curnest.platewidth = 1000;
    eng.xcd = eng.ycd = 50;
    bestarrayorientation();
    // Both orientations hold as many: columns offset is kept.
    EXPECT_EQ(eng.offsetrows, 0);
    // Plain rows and columns at a pitch of 110 hold 9 by 9 = 81, so a larger count shows the
    // stagger gains.
    EXPECT_GT(eng.arraycount, 81);
    // Only the plate narrows; the room stays 1000 by 1000. Four offset rows need 100 + 3 * 96.6 =
    // 389.8 and fit in 400, while a column at a pitch of 110 holds three.
    nest.curnest.platewidth = 400;
    bestarrayorientation();
    EXPECT_EQ(eng.offsetrows, 1);
}

}  // namespace

}  // namespace cnc
