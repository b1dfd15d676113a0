// Point processes: gathering points and holes into working order, drilling each hole at its
// centre with a registered tool, the tapping pass, and the left-to-right sweep of the
// multi-head drilling machine.
#include "generatorrun.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {
namespace {

const char* pointcontrol =
    "OPERATIONS\r\nPLASMA,2,0,12,80,2,M07,M08,,,\r\nMARK,0,0,10,77,3,M09,M10,,,\r\n"
    "DRILL,8,0,11,68,4,M81,M82,G81,G80,\r\n"
    "/DXF\r\nCUT,1,0,12\r\nDRILL,3,1,11\r\nTAP,3,2,11\r\n"
    "/MACHINE OFF/\r\nM00\r\n/CLOSING STATEMENTS/\r\nM30\r\n";

class PointProcess : public GeneratorRun {
protected:
    // Gathers the free entities of `process` into a new path, as the path steps do.
    int16_t gather(int16_t process) {
        const int16_t p = static_cast<int16_t>(core.DWG1.pathcount + 1);
        core.DWG1.pathcount = p;
        core.DWG1.paths[p] = pathrecord{};
        core.DWG1.paths[p].process = process;
        core.DWG1.paths[p].pathkind = 2;
        pth.curpath = p;
        nc.currentprocess = process;
        chainprocessentities();
        return p;
    }
    // Entities of path p along its links.
    static std::vector<int16_t> order(int16_t p) {
        std::vector<int16_t> out;
        int16_t e = 0;
        for (int16_t k = 1; k <= core.DWG1.NLS; ++k)
            if (core.DWG1.entities[k].path == p && core.DWG1.entities[k].prev == 0) e = k;
        for (int guard = 0; e != 0 && guard <= core.DWG1.NLS; ++guard) {
            out.push_back(e);
            e = core.DWG1.entities[e].next;
        }
        return out;
    }
    int logcount(const std::string& fragment) const {
        int n = 0;
        for (const std::string& l : headlessui().log()) n += l.find(fragment) != std::string::npos;
        return n;
    }
    std::vector<std::string> codes() {
        std::vector<std::string> out;
        for (const std::string& l : program())
            if (l == "M81" || l == "M82" || l == "G81" || l == "G80" || l == "M00") out.push_back(l);
        return out;
    }
};

TEST_F(PointProcess, MarkingPointsStartAtTheLowestOfTheLeftmostColumnThenGoToTheNearest) {
    machine(2, pointcontrol);
    add(0, 0, 30);
    add(0, 0, 5);
    add(0, 40, 0);
    add(0, 10, 10);
    add(0, 60, 50);
    const int16_t p = gather(2);
    EXPECT_EQ(nc.gatherednothing, 0);
    EXPECT_EQ(order(p), (std::vector<int16_t>{2, 4, 1, 3, 5}));
    // Nothing left: the next gathering finds nothing.
    gather(2);
    EXPECT_EQ(nc.gatherednothing, 1);
}

TEST_F(PointProcess, ColumnIsAHundredthOfThePlateLength) {
    struct columncase {
        const char* name;
        float length;
        int16_t first;
    };
    const columncase cases[] = {{"plate 3000 long: 20 lies in the first column", 3000, 1}, {"no plate: columns of 0.2", 0, 2}};
    for (const columncase& c : cases) {
        SCOPED_TRACE(c.name);
        cleardrawing();
        machine(2, pointcontrol);
        settings.platelength = c.length;
        add(0, 20, 0);
        add(0, 0, 50);
        const int16_t p = gather(2);
        ASSERT_FALSE(order(p).empty());
        EXPECT_EQ(order(p).front(), c.first);
    }
}

TEST_F(PointProcess, DrillGathersOneHoleSizeOnDrillLayersOnly) {
    machine(2, pointcontrol);
    circle(100, 50, 5, "DRILL");
    circle(20, 10, 5, "DRILL");
    circle(30, 30, 8, "DRILL");  // another size: a path of its own
    circle(60, 80, 5, "CUT");    // not a drilling layer
    circle(40, 40, 5, "DRILL");
    const int16_t first = gather(3);
    EXPECT_EQ(order(first), (std::vector<int16_t>{2, 5, 1}));
    const int16_t second = gather(3);
    EXPECT_EQ(order(second), (std::vector<int16_t>{3}));
    gather(3);
    EXPECT_EQ(nc.gatherednothing, 1);
    EXPECT_EQ(core.DWG1.entities[4].path, 0);
}

TEST_F(PointProcess, EveryHoleIsDrilledAtItsCentreWithItsTool) {
    machine(2, pointcontrol);
    circle(100, 50, 5, "DRILL");
    circle(20, 10, 5, "DRILL");
    circle(30, 30, 4, "DRILL");
    gather(3);
    gather(3);
    generate();
    ASSERT_EQ(core.statusflag, 0);
    // Rapids to the centres in working order; the program starts at the first hole.
    std::vector<vector2> targets;
    for (const runmove& m : rapids()) targets.push_back(m.to());
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_NEAR(targets[0].x, 100, 1e-4);
    EXPECT_NEAR(targets[0].y, 50, 1e-4);
    EXPECT_NEAR(targets[1].x, 30, 1e-4);
    EXPECT_NEAR(targets[1].y, 30, 1e-4);
    EXPECT_TRUE(cuts().empty());
    EXPECT_EQ(codes(), (std::vector<std::string>{"G81", "M81", "M82", "M81", "M82", "G80", "G81", "M81", "M82", "G80"}));
    ASSERT_EQ(nc.drilltoolcount, 2);
    EXPECT_NEAR(nc.drilltools[1].diameter, 10, 1e-4);
    EXPECT_NEAR(nc.drilltools[2].diameter, 8, 1e-4);
    EXPECT_EQ(nc.ncwords.tool, 2);
}

TEST_F(PointProcess, TwoArcsOfOneCircleAreOneHole) {
    machine(2, pointcontrol);
    add(2, 25, 10, 15, 10, 20, 10, "DRILL");
    add(2, 15, 10, 25, 10, 20, 10, "DRILL");
    add(2, 85, 10, 75, 10, 80, 10, "DRILL");
    add(2, 75, 10, 85, 10, 80, 10, "DRILL");
    gather(3);
    generate();
    ASSERT_EQ(core.statusflag, 0);
    EXPECT_EQ(codes(), (std::vector<std::string>{"G81", "M81", "M82", "M81", "M82", "G80"}));
}

TEST_F(PointProcess, TappingLayerIsDrilledThenTappedInASecondPass) {
    struct tapcase {
        int16_t type;
        std::vector<std::string> codes;
    };
    // Only the drilling dialects stop and start the process between the passes.
    const tapcase cases[] = {
        {2, {"G81", "M81", "M82", "M81", "M82", "M81", "M82", "M81", "M82", "G80"}},
        {11, {"G81", "M81", "M82", "M81", "M82", "G80", "G81", "M81", "M82", "M81", "M82", "G80"}},
    };
    for (const tapcase& c : cases) {
        SCOPED_TRACE(c.type);
        cleardrawing();
        moves.clear();
        machine(c.type, pointcontrol);
        core.DWG1.partname = "PART";
        core.DWG1.material = "MILD STEEL";
        core.DWG1.thickness = 10;
        circle(50, 50, 3, "TAP");
        circle(10, 10, 3, "TAP");
        gather(3);
        generate();
        ASSERT_EQ(core.statusflag, 0);
        EXPECT_EQ(codes(), c.codes);
        // The drill of the first pass and the tap of the second.
        ASSERT_EQ(nc.drilltoolcount, 2);
        EXPECT_EQ(nc.drilltools[1].kind, 0);
        EXPECT_EQ(nc.drilltools[2].kind, 1);
        // The tapping pass goes back to the first hole, where the program began.
        const auto r = rapids();
        ASSERT_EQ(r.size(), 3u);
        EXPECT_NEAR(r[1].to().x, 10, 1e-4);
        EXPECT_NEAR(r[1].to().y, 10, 1e-4);
    }
}

TEST_F(PointProcess, FullDrillStationStopsTheMachineOnce) {
    machine(2, pointcontrol);
    settings.processslots = 2;  // drills per station
    const float radii[] = {2, 3, 4, 5};
    for (int k = 0; k < 4; ++k) {
        circle(20 * k, 0, radii[k], "DRILL");
        circle(20 * k, 50, radii[k], "DRILL");
    }
    for (int k = 0; k < 4; ++k) gather(3);
    generate();
    ASSERT_EQ(core.statusflag, 0);
    EXPECT_EQ(nc.drilltoolcount, 4);
    EXPECT_EQ(logcount("Drill station full with  2 already loaded"), 1);
    EXPECT_EQ(count("M00"), 1);
}

TEST_F(PointProcess, FullToolListRefusesANewSizeOnce) {
    machine(2, pointcontrol);
    for (int k = 0; k < 10; ++k) circle(30 * k, 0, 1 + 0.5f * k, "DRILL");
    circle(300, 40, 1, "DRILL");  // a size already loaded keeps its tool
    for (int k = 0; k < 10; ++k) gather(3);
    generate();
    ASSERT_EQ(core.statusflag, 0);
    EXPECT_EQ(nc.drilltoolcount, 9);
    EXPECT_EQ(logcount("Maximum of  9 drills"), 1);
}

TEST_F(PointProcess, DrillOnALineIsReportedAndSkipped) {
    machine(2, pointcontrol);
    circle(10, 10, 5, "DRILL");
    line(50, 50, 60, 50);
    chain(1, 2, 1, 3);
    generate();
    ASSERT_EQ(core.statusflag, 0);
    EXPECT_EQ(logcount("Drill & Tap Process requires circle"), 1);
    EXPECT_EQ(count("M81"), 1);
}

const char* sweepcontrol =
    "OPERATIONS\r\nPLASMA,2,0,12,80,2,M07,M08,,,,0\r\nMARK,0,0,10,77,3,M09,M10,,,,50\r\n"
    "DRILL,8,0,11,68,4,M81,M82,,,,100\r\n/CLOSING STATEMENTS/\r\nM30\r\n";

TEST_F(PointProcess, DrillingMachineSweepsFromLeftToRightWithHeadOffsets) {
    machine(8, sweepcontrol);
    settings.platelength = 1000;
    settings.platewidth = 500;
    line(200, 0, 300, 0);  // cut path reaching to 300
    line(300, 0, 300, 50);
    chain(1, 2, 1, 1);
    circle(50, 20, 5);     // drilled at 150 by its head
    chain(3, 3, 2, 3);
    add(0, 400, 10);       // marked at 450
    chain(4, 4, 3, 2);
    add(0, 199, 60);       // marked at 249: left of the path's reach
    chain(5, 5, 4, 2);
    std::vector<entityrecord> before;
    for (int16_t k = 1; k <= core.DWG1.NLS; ++k) before.push_back(core.DWG1.entities[k]);
    generate();
    ASSERT_EQ(core.statusflag, 0);
    std::vector<std::string> order;
    for (const std::string& l : program())
        if ((l == "M81" || l == "M09" || l == "M07") && (order.empty() || order.back() != l)) order.push_back(l);
    EXPECT_EQ(order, (std::vector<std::string>{"M81", "M09", "M07", "M09"}));
    // The program starts at the drilled hole; rapids follow to each later item, head offsets added.
    EXPECT_NEAR(nc.programstart.x, 150, 1e-3);
    std::vector<float> xs;
    for (const runmove& m : rapids()) xs.push_back(m.to().x);
    ASSERT_EQ(xs.size(), 3u);
    EXPECT_NEAR(xs[0], 249, 1e-3);
    EXPECT_NEAR(xs[1], 200, 1e-3);
    EXPECT_NEAR(xs[2], 450, 1e-3);
    // The drawing is as it was.
    for (int16_t k = 1; k <= core.DWG1.NLS; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(core.DWG1.entities[k].x1, before[static_cast<std::size_t>(k - 1)].x1);
        EXPECT_EQ(core.DWG1.entities[k].x2, before[static_cast<std::size_t>(k - 1)].x2);
        EXPECT_EQ(core.DWG1.entities[k].xc, before[static_cast<std::size_t>(k - 1)].xc);
    }
}

}  // namespace
}  // namespace cnc
