// Corner slowdown: which junctions are corners, how a move is split around them and which
// functions and feeds frame the stretches.
#include "generatorrun.h"
#include "core/corestate.h"
#include "nc/ncstate.h"

namespace cnc {
namespace {

const char* cornercontrol =
    "OPERATIONS\r\nPLASMA,2,0,12,80,2,M07,M08,,,\r\n"
    "BREAK DISTANCE,5,100,10\r\n"
    "/OUTSIDE/\r\nOUT\r\n/PRE CORNER/\r\nPRE\r\n/POST CORNER/\r\nPOST\r\n"
    "/CLOSING STATEMENTS/\r\nM30\r\n";

class Corners : public GeneratorRun {
protected:
    // The corner functions of the program in order.
    std::vector<std::string> cornerlines(std::initializer_list<const char*> keep = {"PRE", "POST"}) {
        std::vector<std::string> out;
        for (const std::string& l : program())
            for (const char* k : keep)
                if (l == k) out.push_back(l);
        return out;
    }
    // Ends of the cutting moves.
    std::vector<vector2> ends() const {
        std::vector<vector2> out;
        for (const runmove& m : cuts()) out.push_back(m.to());
        return out;
    }
};

void expectpoints(const std::vector<vector2>& got, const std::vector<vector2>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < got.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(got[k].x, want[k].x, 1e-3);
        EXPECT_NEAR(got[k].y, want[k].y, 1e-3);
    }
}

TEST_F(Corners, RightAnglesAreFramedByPreAndPostCorner) {
    machine(2, cornercontrol);
    line(0, 0, 100, 0);
    line(100, 0, 100, 100);
    line(100, 100, 0, 100);
    line(0, 100, 0, 50);
    chain(1, 4, 1, 1);
    generate();
    ASSERT_EQ(core.statusflag, 0);
    // The start of the chain is a corner too; its end is not.
    const std::vector<std::string> want = {"M07", "OUT", "POST", "PRE", "OUT", "POST", "PRE", "OUT", "POST", "PRE", "OUT", "POST", "M08"};
    EXPECT_EQ(cornerlines({"M07", "M08", "PRE", "POST", "OUT"}), want);
    expectpoints(ends(), {{5, 0}, {95, 0}, {100, 0}, {100, 5}, {100, 95}, {100, 100}, {95, 100}, {5, 100}, {0, 100}, {0, 95}, {0, 50}});
}

TEST_F(Corners, ShortMoveIsCutWholeAsCorner) {
    machine(2, cornercontrol);
    line(0, 0, 100, 0);
    line(100, 0, 100, 12);  // below three slowdown distances
    line(100, 12, 0, 12);
    chain(1, 3, 1, 1);
    generate();
    ASSERT_EQ(core.statusflag, 0);
    EXPECT_EQ(cornerlines(), (std::vector<std::string>{"POST", "PRE", "PRE", "POST"}));
    expectpoints(ends(), {{5, 0}, {95, 0}, {100, 0}, {100, 12}, {95, 12}, {0, 12}});
}

// Two moves meeting at (100, 0): is the junction a corner for the given angle limit?
struct junctioncase {
    const char* name;
    const char* breakline;  // BREAK DISTANCE line, empty: corner handling off
    bool arcs;              // two tangent arcs instead of two lines
    vector2 second;         // end of the second line, from (100, 0)
    int pre;                // PRE CORNER lines expected
    int splits;             // cutting moves expected
};

TEST_F(Corners, AngleLimitDecidesWhichJunctionsAreCorners) {
    const junctioncase cases[] = {
        {"clockwise right angle", "BREAK DISTANCE,5,100,10", false, {100, -100}, 1, 5},
        {"clockwise right angle, limit 100", "BREAK DISTANCE,5,100,100", false, {100, -100}, 0, 3},
        {"anticlockwise right angle, limit 100", "BREAK DISTANCE,5,100,100", false, {100, 100}, 1, 5},
        {"straight run", "BREAK DISTANCE,5,100,10", false, {200, 0}, 1, 5},
        {"turning back", "BREAK DISTANCE,5,100,10", false, {20, 0}, 0, 3},
        {"5 degrees, limit 0 taken as 10", "BREAK DISTANCE,5,100,0", false, {20.3044f, -6.9724f}, 0, 3},
        {"5 degrees, limit 4", "BREAK DISTANCE,5,100,4", false, {20.3044f, -6.9724f}, 1, 5},
        {"tangent arcs", "BREAK DISTANCE,5,100,10", true, {}, 0, 3},
        {"corner handling off", "", false, {100, -100}, 0, 2},
    };
    for (const junctioncase& c : cases) {
        SCOPED_TRACE(c.name);
        cleardrawing();
        moves.clear();
        std::string control = "OPERATIONS\r\nPLASMA,2,0,12,80,2,M07,M08,,,\r\n";
        if (*c.breakline) control += std::string(c.breakline) + "\r\n";
        control += "/OUTSIDE/\r\nOUT\r\n/PRE CORNER/\r\nPRE\r\n/POST CORNER/\r\nPOST\r\n/CLOSING STATEMENTS/\r\nM30\r\n";
        machine(2, control);
        core.DWG1.partname = "PART";
        core.DWG1.material = "MILD STEEL";
        core.DWG1.thickness = 10;
        if (c.arcs) {
            add(2, 0, 0, 100, 0, 50, 0);      // anticlockwise, ends heading up
            add(-2, 100, 0, 200, 0, 150, 0);  // clockwise, starts heading up
        } else {
            line(0, 0, 100, 0);
            line(100, 0, c.second.x, c.second.y);
        }
        chain(1, 2, 1, 1);
        generate();
        ASSERT_EQ(core.statusflag, 0);
        EXPECT_EQ(count("PRE"), c.pre);
        EXPECT_EQ(cuts().size(), static_cast<std::size_t>(c.splits));
    }
}

TEST_F(Corners, CornerTableRowGivesDistanceFeedAndCodes) {
    machine(2,
            "OPERATIONS\r\nPLASMA,2,0,12,80,2,M07,M08,,,\r\nBREAK DISTANCE,5,100,10\r\n"
            "/BREAK ANGLE/\r\n45,2,50,M50,M51\r\n100,3,80,M60,M61\r\n"
            "/CLOSING STATEMENTS/\r\nM30\r\n");
    line(0, 0, 100, 0);
    line(100, 0, 100, -100);  // a right angle: the first row above 90 degrees
    line(100, -100, 80, 0);   // about 11 degrees: the first row
    chain(1, 3, 1, 1);
    generate();
    ASSERT_EQ(core.statusflag, 0);
    const auto p = program();
    std::vector<std::string> marks;
    for (const std::string& l : p)
        if (l[0] == 'M' || l[0] == 'F') marks.push_back(l);
    // Slow before each corner with the row's feed, back to the full feed after it.
    const std::vector<std::string> want = {"M07", "F2200", "F1760", "M60", "M61", "F2200", "F1100", "M50", "M51", "F2200", "M08", "M30"};
    EXPECT_EQ(marks, want);
    // Each move is slowed over the distance of the row at its start (or, on the first move,
    // at its end): 3 mm for the right angle, 2 mm after the sharp corner.
    expectpoints(ends(), {{3, 0}, {97, 0}, {100, 0}, {100, -3}, {100, -97}, {100, -100}, {99.6078f, -98.0388f}, {80, 0}});
}

TEST_F(Corners, BreakOutStagesRaiseTheFeedAfterEachCorner) {
    machine(2,
            "OPERATIONS\r\nPLASMA,2,0,12,80,2,M07,M08,,,\r\nBREAK DISTANCE,10,100,10\r\n"
            "/MULTI BREAK OUT/\r\n20,25,50,50\r\n"
            "/OUTSIDE/\r\nOUT\r\n/PRE CORNER/\r\nPRE\r\n/POST CORNER/\r\nPOST\r\n/CLOSING STATEMENTS/\r\nM30\r\n");
    line(0, 0, 100, 0);
    chain(1, 1, 1, 1);
    generate();
    ASSERT_EQ(core.statusflag, 0);
    std::vector<std::string> feeds;
    for (const std::string& l : program())
        if (l[0] == 'F') feeds.push_back(l);
    EXPECT_EQ(feeds, (std::vector<std::string>{"F2200", "F550", "F1100", "F2200"}));
    expectpoints(ends(), {{2, 0}, {5, 0}, {10, 0}, {100, 0}});
}

TEST_F(Corners, AngleHelpersMeasureLineAndArcJunctions) {
    struct anglecase {
        const char* name;
        int16_t kind2;
        vector2 end2, centre2;
        float start, ahead;  // cornerangle of the second entity, junctionangle of the first
    };
    const anglecase cases[] = {
        {"straight", 1, {200, 0}, {}, 180, 180},
        {"clockwise right angle", 1, {100, -50}, {}, 90, 90},
        {"anticlockwise right angle", 1, {100, 50}, {}, 270, 270},
        {"turning back", 1, {50, 0}, {}, 0, 0},
        {"tangent arc", 2, {100, 100}, {100, 50}, 180, 180},
    };
    for (const anglecase& c : cases) {
        SCOPED_TRACE(c.name);
        cleardrawing();
        line(0, 0, 100, 0);
        add(c.kind2, 100, 0, c.end2.x, c.end2.y, c.centre2.x, c.centre2.y);
        chain(1, 2, 1, 1);
        core.NL = 2;
        cornerangle();
        EXPECT_NEAR(nc.cornerangleresult, c.start, 1e-3);
        core.NL = 1;
        junctionangle();
        EXPECT_NEAR(core.anglereg, c.ahead, 1e-3);
    }
    // Arc into arc is never a corner; a first entity of an open chain has no angle.
    cleardrawing();
    add(2, 0, 0, 100, 0, 50, 0);
    add(-2, 100, 0, 200, 0, 150, 0);
    chain(1, 2, 1, 1);
    core.NL = 2;
    cornerangle();
    EXPECT_NEAR(nc.cornerangleresult, 3.1415927f, 1e-6);
    core.NL = 1;
    cornerangle();
    EXPECT_NEAR(nc.cornerangleresult, 3.1415927f, 1e-6);
}

TEST_F(Corners, ClosedChainKeepsTheCornerAtItsFirstEntity) {
    machine(2, cornercontrol);
    line(0, 0, 100, 0);
    line(100, 0, 100, 100);
    line(100, 100, 0, 0);
    chain(1, 3, 1, 1, true);
    generate();
    ASSERT_EQ(core.statusflag, 0);
    // Three corners, each slowed on both sides; the first entity keeps the end corner it got
    // before the chain closed on it. The chain starts at a corner without a PRE CORNER.
    EXPECT_EQ(count("PRE"), 3);
    EXPECT_EQ(count("POST"), 2);
    EXPECT_EQ(cuts().size(), 9u);
}

TEST_F(Corners, ControlType27CutsOutAndBackWithADwell) {
    machine(27,
            "OPERATIONS\r\nPLASMA,2,0,12,80,2,G100\\M07,M08,,,\r\n"
            "/CLOSING STATEMENTS/\r\nM30\r\n");
    core.DWG1.thickness = 20;
    line(0, 0, 100, 0);
    line(100, 0, 100, 100);
    chain(1, 2, 1, 1);
    generate();
    ASSERT_EQ(core.statusflag, 0);
    const auto p = program();
    const auto dwell = std::find(p.begin(), p.end(), "G4X3.0");
    ASSERT_NE(dwell, p.end());
    EXPECT_EQ(std::count(p.begin(), p.end(), "G4X3.0"), 1);  // only at the start of the path
    // Out 5 mm and back to the corner at each marked start, then the whole move.
    expectpoints(ends(), {{5, 0}, {0, 0}, {100, 0}, {100, 5}, {100, 0}, {100, 100}});
}

TEST_F(Corners, ControlType29StartsEachPathWithAShortStretch) {
    machine(29, "OPERATIONS\r\nPLASMA,2,0,12,80,2,M07,M08,,,\r\n/CLOSING STATEMENTS/\r\nM30\r\n");
    line(0, 0, 100, 0);
    line(100, 0, 100, 100);
    chain(1, 2, 1, 1);
    line(200, 0, 203, 0);  // shorter than the stretch: left whole
    chain(3, 3, 2, 1);
    generate();
    ASSERT_EQ(core.statusflag, 0);
    expectpoints(ends(), {{5, 0}, {100, 0}, {100, 100}, {203, 0}});
}

}  // namespace
}  // namespace cnc
