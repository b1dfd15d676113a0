// Gas-axe lines worked out from their rows: ends on a part are pushed by the overcut and the
// move start once, free ends and ends on the plate stay, and drawing the plate again, as every
// plate select does, leaves every row as it was.
#include "paths/gasaxe.h"
#include "tests/paths/pathfixture.h"

#include "core/corestate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"

namespace cnc {
namespace {

class GasAxe : public PathTest {
protected:
    void SetUp() override {
        PathTest::SetUp();
        smalldrawing(20);
        line(0, 0, 0, 200);      // 1: the plate's own edge
        line(100, 0, 100, 200);  // 2: a part's side
        nest.platelastentity = 1;
        core.nestmode = 1;
        pth.axeoutput = 0;
        pth.axeparameters.overcut = 5;
        pth.axeparameters.movestart = 3;
    }
    void TearDown() override {
        pth.axecount = 0;
        pth.axeparameters = {};
        nest.platelastentity = 0;
        core.nestmode = 0;
    }
    static void addrow(int16_t ea, float pa, int16_t eb, float pb, vector2 p1, vector2 p2) {
        axerow& r = pth.axelist[++pth.axecount];
        r = axerow{};
        r.entitya = ea, r.positiona = pa, r.entityb = eb, r.positionb = pb;
        r.x1 = p1.x, r.y1 = p1.y, r.x2 = p2.x, r.y2 = p2.y;
    }
};

TEST_F(GasAxe, EndsOnPartsArePushedOnceAndDrawingAgainChangesNoRow) {
    const struct {
        const char* what;
        int16_t ea;
        float pa;
        int16_t eb;
        float pb;
        vector2 p1, p2;      // stored points
        vector2 want1, want2;
    } rows[] = {
        {"free to free", 0, 0, 0, 0, {10, 10}, {50, 10}, {10, 10}, {50, 10}},
        {"plate edge to part: the overcut only", 1, 50, 2, 50, {}, {}, {0, 50}, {105, 50}},
        {"part to free: the move start only", 2, 20, 0, 0, {}, {150, 20}, {103, 20}, {150, 20}},
        {"free to part", 0, 0, 2, 120, {40, 120}, {}, {40, 120}, {105, 120}},
        {"entities the drawing no longer has: the stored points stand", 99, 5, -4, 5, {60, 150}, {90, 150}, {60, 150}, {90, 150}},
    };
    for (const auto& r : rows) addrow(r.ea, r.pa, r.eb, r.pb, r.p1, r.p2);
    for (int pass = 1; pass <= 3; ++pass) {
        addaxetonc();
        for (int16_t i = 1; i <= pth.axecount; ++i) {
            const auto& r = rows[i - 1];
            SCOPED_TRACE(std::string(r.what) + ", drawing " + std::to_string(pass));
            axeline(i);
            EXPECT_EQ(core.statusflag, 0);
            EXPECT_NEAR(pth.axepoint1.x, r.want1.x, 1e-4f);
            EXPECT_NEAR(pth.axepoint1.y, r.want1.y, 1e-4f);
            EXPECT_NEAR(pth.axepoint2.x, r.want2.x, 1e-4f);
            EXPECT_NEAR(pth.axepoint2.y, r.want2.y, 1e-4f);
            // What the NC output takes: the row's stored points.
            const axerow& s = pth.axelist[i];
            EXPECT_NEAR(s.x1, r.want1.x, 1e-4f);
            EXPECT_NEAR(s.y1, r.want1.y, 1e-4f);
            EXPECT_NEAR(s.x2, r.want2.x, 1e-4f);
            EXPECT_NEAR(s.y2, r.want2.y, 1e-4f);
        }
    }
}

TEST_F(GasAxe, AMoveStartAsLongAsTheLineIsIgnoredAndANegativeOvercutStopsShort) {
    pth.axeparameters.overcut = -5;
    pth.axeparameters.movestart = 100;
    addrow(2, 50, 2, 150, {}, {});  // along the part's side, 100 long
    axeline(1);
    EXPECT_NEAR(pth.axepoint1.y, 50, 1e-4f) << "the move start is not shorter than the line";
    EXPECT_NEAR(pth.axepoint2.y, 145, 1e-4f) << "held 5 short";
}

TEST_F(GasAxe, AnEntityTooShortToHoldTheFirstPointFailsAndKeepsTheRow) {
    const int16_t dot = line(30, 30, 30, 30);
    addrow(dot, 0, 0, 0, {1, 2}, {3, 4});
    axeline(1);
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(pth.axelist[1].x1, 1);
    EXPECT_EQ(pth.axelist[1].y2, 4);
}

}  // namespace
}  // namespace cnc
