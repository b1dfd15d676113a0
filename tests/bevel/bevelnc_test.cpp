// A bevelled part through the NC generator: its passes, ramps and steps written as moves whose
// arcs end on their circles and whose pierce stays off the part's edge.
#include "bevel/bevel.h"
#include "bevel/bevelfields.h"
#include "bevel/bevelstate.h"
#include "bevel/weldform.h"
#include "tests/nc/generatorrun.h"

namespace cnc {

namespace {

class BevelProgram : public GeneratorRun {
protected:
    void SetUp() override {
        GeneratorRun::SetUp();
        bevel = bevelstate{};
        settings.weldprepmode = 1;
        settings.weldprepvalues = {};
        settings.weldprepvalues[1] = 1;
        machine(2, "OPERATIONS\r\nBEVEL,3,0,12,80,2,M07,M08,,,\r\n/CLOSING STATEMENTS/\r\nM30\r\n");
        core.DWG1.thickness = 20;
        core.DWG1.kerf = 0;
        pth.selectedcount = 1;
        pth.selectedprocesses[1] = 1;
    }
};

TEST_F(BevelProgram, BevelledHoleKeepsArcsOnTheirCirclesAndPiercesOffTheEdge) {
    // A hole of radius 30 about the origin in two half circles, led in from its centre.
    const int16_t lead = line(0, 0, 30, 0);
    add(2, 30, 0, -30, 0, 0, 0);
    add(2, -30, 0, 30, 0, 0, 0);
    chain(lead, 3, 1, 1);
    core.DWG1.entities[lead].role = 1;
    core.DWG1.paths[1].kerfside = -1;
    core.DWG1.paths[1].pathdirection = 1;
    weldjointrecord v;
    v.d = 90, v.a3 = 30, v.z3 = 20, v.z2 = 20, v.ImpOpt = 4, v.nZopt = 1;
    core.DWG1.entities[2].weldjoint = core.DWG1.entities[3].weldjoint = v;
    calcbevelpaths(0);
    ASSERT_EQ(core.statusflag, 0);
    int arcs = 0;
    for (int16_t e = 1; e <= core.DWG1.NLS; ++e) arcs += std::abs(core.DWG1.entities[e].kind) == 2 && passnumberof(core.DWG1.entities[e]) == 3;
    ASSERT_GE(arcs, 2) << "the pass runs round the hole";
    generate();
    ASSERT_EQ(core.statusflag, 0);
    const auto c = cuts();
    ASSERT_FALSE(c.empty());
    int written = 0;
    for (const runmove& m : c) {
        if (m.kind != 5) continue;
        ++written;
        const vector2 to = m.to();
        const double r1 = std::hypot(m.from.x - m.centre.x, m.from.y - m.centre.y);
        const double r2 = std::hypot(to.x - m.centre.x, to.y - m.centre.y);
        EXPECT_NEAR(r1, r2, 2e-3) << "arc from " << m.from.x << "," << m.from.y;
    }
    EXPECT_GE(written, 2);
    const auto r = rapids();
    const vector2 pierce = r.empty() ? c.front().from : r.front().to();
    EXPECT_GT(std::fabs(std::hypot(pierce.x, pierce.y) - 30), 1) << "the pierce lies off the hole's edge";
}

}  // namespace

}  // namespace cnc
