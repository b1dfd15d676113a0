// A copy placed in a flange's hole is repeated in the holes of the other flanges, turned with
// each, as far as the part's permitted rotation and its copies left allow.
#include <cmath>

#include "nesting/engine/nestarray.h"
#include "nesting/engine/nestfit.h"
#include "nesting/engine/nestrun.h"
#include "../nestfixture.h"

namespace cnc {

namespace {

constexpr float nestinsidepi = 3.14159265f;

class InsideParts : public PartStore {
protected:
    int flange = 0, inner = 0;
    void SetUp() override {
        PartStore::SetUp();
        nest.curnest.platelength = 600;
        nest.curnest.platewidth = 300;
        nest.partspacing = 5;
        eng.plateseparation = 0;
        sizerunlists();
        plate();
        // The hole lies off the flange's centre, so a turned flange moves it.
        flange = addpart({polygon({{0, 0}, {120, 0}, {120, 120}, {0, 120}}),
                          polygon({{20, 20}, {20, 80}, {80, 80}, {80, 20}}, 0)});
        inner = addpart({polygon({{0, 0}, {30, 0}, {30, 30}, {0, 30}})});
        for (int p : {flange, inner}) {
            nest.parttable.nreq[r(p)] = 4;
            nest.parttable.priority[r(p)] = 5;
        }
        nest.parttable.bighole[r(flange)] = 1;
        nest.parttable.shapeclass[r(flange)] = 1;
        nest.parttable.shapeclass[r(inner)] = 2;
        sizerunlists();
    }
    static std::size_t r(int p) { return static_cast<std::size_t>(p); }
    void put(int part, float x, float y, float angle) {
        trial(part, x, y, angle, 0);
        setpartextents();
        placepart(1);
        ASSERT_EQ(core.statusflag, 0);
    }
    // Four flanges, the third turned by the given angle, and one copy in the first one's hole.
    void nestflanges(float thirdangle) {
        put(flange, 70, 70, 0);
        put(flange, 210, 70, 0);
        put(flange, 350, 70, thirdangle);
        put(flange, 490, 70, 0);
        put(inner, 60, 60, 0);
    }
    // The hole's centre of flange k (1..4) on the plate.
    vector2 holeof(int k) const {
        const nestplacementarrays& a = core.nestarrays;
        const float c = std::cos(a.angle[k]), s = std::sin(a.angle[k]);
        return {a.placex[k] + c * -10 - s * -10, a.placey[k] + s * -10 + c * -10};
    }
    // Flanges whose hole got a copy after the first.
    std::vector<int> filled() const {
        const nestplacementarrays& a = core.nestarrays;
        std::vector<int> v;
        for (int i = 6; i <= a.nplaced; ++i) {
            EXPECT_EQ(a.partno[i], inner);
            for (int k = 2; k <= 4; ++k) {
                const vector2 h = holeof(k);
                if (std::fabs(a.placex[i] - h.x) < 0.05f && std::fabs(a.placey[i] - h.y) < 0.05f) {
                    EXPECT_NEAR(std::remainder(a.angle[i] - a.angle[k], 2 * nestinsidepi), 0, 1e-4f);
                    v.push_back(k);
                }
            }
        }
        return v;
    }
};

TEST_F(InsideParts, FourFlangesWithAPartInOneHoleFillTheOtherThree) {
    nestflanges(0);
    checkpartinside();
    EXPECT_EQ(eng.enclosingplacement, 1);
    EXPECT_EQ(eng.enclosingpart, flange);
    repeatinsideparts();
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(core.nestarrays.nplaced, 8);
    EXPECT_EQ(filled(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(eng.copiesleft, 0);
    EXPECT_EQ(nest.parttable.nnested[r(inner)], 4);
    // The trial registers are the first copy's again.
    EXPECT_FLOAT_EQ(eng.xcd, 60);
    EXPECT_FLOAT_EQ(eng.ycd, 60);
}

TEST_F(InsideParts, ATurnedFlangeTakesATurnedCopyAsTheRotationAllows) {
    struct Case {
        float third;        // angle of the third flange
        int16_t rotation;   // of the inner part
        std::vector<int> filled;
    } cases[] = {
        {nestinsidepi / 2, 3, {2, 3, 4}},
        {nestinsidepi / 2, 2, {2, 3, 4}},
        {nestinsidepi / 2, 1, {2, 4}},
        {nestinsidepi / 2, 0, {2, 4}},
        {nestinsidepi, 1, {2, 3, 4}},
        {3 * nestinsidepi / 2, 2, {2, 4}},
        {3 * nestinsidepi / 2, 3, {2, 3, 4}},
        {0.3f, 3, {2, 4}},   // not a whole quarter turn
        {0.3f, 4, {2, 3, 4}},
        {-nestinsidepi / 2, 0, {2, 3, 4}},  // a negative turn is always taken
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "angle " << c.third << " rotation " << c.rotation);
        setplacedcount(0);
        core.DWG1.NLS = nest.platelastentity;
        clearnestlists();
        nest.parttable.nnested[r(flange)] = nest.parttable.nnested[r(inner)] = 0;
        nest.parttable.rotoption[r(inner)] = c.rotation;
        nestflanges(c.third);
        repeatinsideparts();
        EXPECT_EQ(filled(), c.filled);
    }
}

TEST_F(InsideParts, CopiesLeftAndTheFirstHostBoundTheRepeat) {
    nest.parttable.nreq[r(inner)] = 2;
    nestflanges(0);
    repeatinsideparts();
    EXPECT_EQ(filled(), (std::vector<int>{2}));
    EXPECT_EQ(eng.copiesleft, 0);
    // Nothing left: nothing more is placed.
    const int16_t placed = core.nestarrays.nplaced;
    repeatinsideparts();
    EXPECT_EQ(core.nestarrays.nplaced, placed);
}

TEST_F(InsideParts, ACopyOutsideAnyHoleIsNotRepeated) {
    put(flange, 70, 70, 0);
    put(flange, 210, 70, 0);
    put(inner, 400, 200, 0);
    checkpartinside();
    EXPECT_EQ(eng.enclosingplacement, 0);
    repeatinsideparts();
    EXPECT_EQ(core.nestarrays.nplaced, 3);
}

TEST_F(InsideParts, AnOccupiedHoleIsPassedOver) {
    put(flange, 70, 70, 0);
    put(flange, 210, 70, 0);
    put(flange, 350, 70, 0);
    put(inner, 200, 60, 0);  // already in the second flange's hole
    put(inner, 60, 60, 0);
    repeatinsideparts();
    EXPECT_EQ(core.nestarrays.nplaced, 6);
    EXPECT_NEAR(core.nestarrays.placex[6], 340, 0.05f);
}

TEST_F(InsideParts, InteractiveModeNeverArraysInsideAHost) {
    for (const int16_t interactive : {int16_t{1}, int16_t{0}}) {
        setplacedcount(0);
        core.DWG1.NLS = nest.platelastentity;
        clearnestlists();
        nestflanges(0);
        nest.interactivemode = interactive;
        eng.arrayallowed = 1;
        eng.copiesleft = 3;
        setuparray();
        EXPECT_EQ(eng.arrayallowed, interactive != 0 ? 0 : 1);
    }
    nest.interactivemode = 0;
}

}  // namespace

}  // namespace cnc
