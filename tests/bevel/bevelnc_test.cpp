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

// Two passes along one side, the second started back at the side's start after a lift: its ramp
// in is its lead. A pierce on a cut line, or a pass resumed after a gap without a ramp in, is
// refused as before; so is the same chain without pass numbers, a plain contour with a gap.
TEST_F(BevelProgram, ASecondPassStartsOnItsOwnRampInAfterALift) {
    struct row {
        const char* name;
        float sx, sy;     // start of the second pass's lead
        bool ramp;        // the lead is a ramp in, else the pass itself resumes there
        bool passes;      // the entities carry their pass numbers
        const char* refused;  // empty: the path is cut
    };
    const row rows[] = {
        {"ramp in from the scrap", -5, 15, true, true, ""},
        {"ramp in from the first pass's line", 50, 0, true, true, "the pierce at 50, 0 on the outline"},
        {"pass resumed after the gap", 0, 10, false, true, "contour open: gap from 105,-5 to 0, 10"},
        {"no pass numbers", -5, 15, true, false, "contour open: gap from 105,-5 to-5, 15"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        core.DWG1.NLS = 0;
        core.DWG1.pathcount = 0;
        headlessui().clearlog();
        moves.clear();
        const int16_t first = line(-5, -5, 0, 0);
        line(0, 0, 100, 0);
        line(100, 0, 105, -5);
        if (r.ramp) line(r.sx, r.sy, 0, 10);
        line(0, 10, 100, 10);
        const int16_t last = line(100, 10, 105, 15);
        chain(first, last, 1, 1);
        const int16_t pass3 = 4;  // the second pass's first entity, its ramp in or its line
        for (int16_t e = first; e <= last; ++e) {
            entityrecord& x = core.DWG1.entities[e];
            passnumberof(x) = r.passes ? (e < pass3 ? 2 : 3) : 0;
            passcountof(x) = r.passes ? 2 : 0;
            x.bevelhead[0] = x.bevelhead[1] = e < pass3 ? 0.0f : -0.5f;
        }
        core.DWG1.entities[first].role = 3;
        core.DWG1.entities[3].role = 4;
        if (r.ramp) core.DWG1.entities[4].role = 3;
        core.DWG1.entities[last].role = 4;
        core.DWG1.paths[1].kerfside = -1;
        core.DWG1.paths[1].pathdirection = 1;
        // The CAD program checks a part program's paths before it writes them.
        nc.checkpartpaths = 1;
        generate();
        nc.checkpartpaths = 0;
        if (*r.refused == 0) {
            EXPECT_FALSE(headlessui().logged("not cut")) << headlessui().log().size();
            EXPECT_EQ(rapids().size(), 1u) << "one lift, to the second pass" << [this] { std::string t; for (const std::string& l : program()) t += l + "\n"; return t; }();
            EXPECT_EQ(cuts().size(), 6u);
        } else {
            EXPECT_TRUE(headlessui().logged(std::string("Path 1 not cut: ") + r.refused)) << [] { std::string t; for (const std::string& l : headlessui().log()) t += l + "\n"; return t; }();
            EXPECT_TRUE(cuts().empty());
        }
    }
}

}  // namespace

}  // namespace cnc
