// Per-move output of a whole run: arcs the controller cannot take, the hole class after a
// corner, the G110 line of control type 27 and the layer and hole taken at a chain start.
#include <cmath>

#include "generatorrun.h"
#include "core/corestate.h"
#include "bevel/bevelstate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {
namespace {

const char* plaincontrol = "OPERATIONS\r\nPLASMA,2,0,12,80,2,M07,M08,,,\r\n/CLOSING STATEMENTS/\r\nM30\r\n";

class PathOutput : public GeneratorRun {
protected:
    // A fresh 10 mm drawing on a machine of `type` with `control`.
    void fresh(int16_t type, const std::string& control) {
        cleardrawing();
        core.DWG1.partname = "PART";
        core.DWG1.material = "MILD STEEL";
        core.DWG1.thickness = 10;
        moves.clear();
        machine(type, control);
    }
    // A fresh drawing on a control type 27 machine whose one process has `oncode`.
    void type27(const std::string& oncode) {
        fresh(27, "OPERATIONS\r\nPLASMA,2,0,12,80,2," + oncode + ",M08,,,\r\n/CLOSING STATEMENTS/\r\nM30\r\n");
    }
    // Program lines from the first process on to its off.
    std::vector<std::string> body() {
        const auto p = program();
        const auto on = std::find(p.begin(), p.end(), "M07");
        const auto off = std::find(on, p.end(), "M08");
        if (on == p.end() || off == p.end()) return {};
        return {on, off + 1};
    }
};

TEST_F(PathOutput, ArcBeyondTheLargestRadiusIsCutAsChordsOnItsCircle) {
    machine(2, plaincontrol);
    settings.maxarcradius = 100;
    core.fitmaxlength = 0.1f;
    // A flat clockwise arc of radius 150 (its centre offset beyond the limit too), then a circle
    // of radius 20 as two arcs.
    const vector2 centre{30, -146.96938f};
    add(-2, 0, 0, 60, 0, centre.x, centre.y);
    chain(1, 1, 1, 1);
    add(2, 50, 50, 10, 50, 30, 50);
    add(2, 10, 50, 50, 50, 30, 50);
    chain(2, 3, 2, 1, true);
    generate();
    settings.maxarcradius = 999000;
    ASSERT_EQ(core.statusflag, 0);
    EXPECT_TRUE(headlessui().logged("Radius 150 > 100replacing with line segments"));

    // 60.4 mm of arc in chords of at most 0.1 mm height: 8 chords, each ending on the circle,
    // the last at the arc's end.
    const auto c = cuts();
    ASSERT_EQ(c.size(), 10u);
    for (std::size_t k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(c[k].kind, 2);
        EXPECT_EQ(c[k].number, 1);
        EXPECT_NEAR(std::hypot(c[k].to().x - centre.x, c[k].to().y - centre.y), 150, 1e-2);
        EXPECT_GT(c[k].to().x, c[k].from.x);
    }
    EXPECT_NEAR(c[7].to().x, 60, 1e-4);
    EXPECT_NEAR(c[7].to().y, 0, 1e-4);
    // The small circle keeps its two arcs; only they carry centre offsets in the program.
    EXPECT_EQ(c[8].kind, 5);
    EXPECT_EQ(c[9].kind, 5);
    const auto p = program();
    EXPECT_EQ(std::count_if(p.begin(), p.end(), [](const std::string& l) { return l[0] != '(' && l.find('J') != std::string::npos; }), 2);
}

// A move short enough to be cut whole as corner leaves PRE CORNER in force; the hole class
// comes back after it unless the next entity starts at a corner itself.
TEST_F(PathOutput, HoleClassReturnsAfterAMoveCutWholeAsCorner) {
    machine(2,
            "OPERATIONS\r\nPLASMA,2,0,12,80,2,M07,M08,,,\r\nBREAK DISTANCE,5,100,10\r\n"
            "/OUTSIDE/\r\nOUT\r\n/PRE CORNER/\r\nPRE\r\n/POST CORNER/\r\nPOST\r\n/CLOSING STATEMENTS/\r\nM30\r\n");
    line(0, 0, 100, 0);
    add(2, 100, 0, 100, 8, 100, 4);    // half circle, 12.6 mm: below three slowdown distances
    add(2, 100, 8, 100, 40, 100, 24);  // arc into arc: no corner
    chain(1, 3, 1, 1);
    generate();
    ASSERT_EQ(core.statusflag, 0);
    std::vector<std::string> got;
    for (const std::string& l : body()) {
        if (l == "OUT" || l == "PRE" || l == "POST" || l == "M07" || l == "M08") got.push_back(l);
        else if (l.find('J') != std::string::npos) got.push_back("ARC");
    }
    const std::vector<std::string> want = {"M07", "OUT", "POST", "PRE", "PRE", "ARC", "OUT", "ARC", "M08"};
    EXPECT_EQ(got, want);
}

TEST_F(PathOutput, HoleClassIsNotRepeatedAfterPlainMoves) {
    machine(2, "OPERATIONS\r\nPLASMA,2,0,12,80,2,M07,M08,,,\r\n/OUTSIDE/\r\nOUT\r\n/CLOSING STATEMENTS/\r\nM30\r\n");
    line(0, 0, 100, 0);
    line(100, 0, 100, 100);
    line(100, 100, 0, 0);
    chain(1, 3, 1, 1, true);
    line(200, 0, 300, 0);
    chain(4, 4, 2, 1);
    generate();
    ASSERT_EQ(core.statusflag, 0);
    EXPECT_EQ(count("OUT"), 2);  // once per contour
}

// Control type 27 with a G110 process: a move that begins at a corner of its chain gets the
// G110 piece of the process code on a line before it; the chain's first move does not.
TEST_F(PathOutput, G110LineGoesBeforeEachMoveThatStartsAtACorner) {
    struct Case {
        const char* what;
        const char* code;
        vector2 third;  // end of the third line, from (100, 100)
        int g110;
    } cases[] = {
        {"two square corners", "M07\\G110", {0, 100}, 2},
        {"turning back is no corner", "M07\\G110", {100, 0}, 1},
        {"no G110 in the code", "M07", {0, 100}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        type27(c.code);
        core.DWG1.thickness = 10;
        line(0, 0, 100, 0);
        line(100, 0, 100, 100);
        line(100, 100, c.third.x, c.third.y);
        chain(1, 3, 1, 1);
        generate();
        ASSERT_EQ(core.statusflag, 0);
        const auto p = program();
        // The ON code writes its own G110 once as the process comes on.
        const int on = std::string(c.code).find("G110") != std::string::npos ? 1 : 0;
        EXPECT_EQ(count("G110") - on, c.g110);
        if (c.g110 > 0) {
            // Each G110 of a corner stands right before the move that leaves the corner.
            for (std::size_t k = 1; k + 1 < p.size(); ++k) {
                if (p[k] == "G110" && p[k - 1] != "M07") {
                    EXPECT_TRUE(p[k + 1].find('X') != std::string::npos || p[k + 1].find('Y') != std::string::npos) << p[k + 1];
                }
            }
        }
    }
}

// On the DXF-layer dialects the chain's layer picks the layer row the codes come from; the
// process of the path stays. A punched circle on control type 24 keeps its diameter.
TEST_F(PathOutput, ChainStartTakesTheLayerRowAndTheHole) {
    struct Case {
        int16_t type;
        int16_t row;
    } cases[] = {{11, 2}, {41, 2}, {29, 0}, {2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        cleardrawing();
        machine(c.type, plaincontrol);
        nc.dxflayertable[1] = {"CUT", 1, 0};
        nc.dxflayertable[2] = {"PROFILE", 1, 0};
        nc.dxflayercount = 2;
        core.DWG1.partname = "PART";
        core.DWG1.material = "MILD STEEL";
        core.DWG1.thickness = 10;
        add(1, 0, 0, 100, 0, 0, 0, "PROFILE");
        add(1, 100, 0, 0, 0, 0, 0, "PROFILE");
        chain(1, 2, 1, 1);
        buildpathlists();
        nc.layerrow = 0;
        pth.curpath = 1;
        nc.currentprocess = 1;
        bareopen();
        outputpath();
        written();
        EXPECT_EQ(nc.layerrow, c.row);
        EXPECT_EQ(nc.currentprocess, 1);
    }
    nc.dxflayercount = 0;
}

TEST_F(PathOutput, PunchedCircleKeepsItsDiameter) {
    machine(24, "OPERATIONS\r\nPUNCH,9,0,12,80,2,M07,M08,,,\r\n/CLOSING STATEMENTS/\r\nM30\r\n");
    circle(50, 50, 6);
    chain(1, 1, 1, 1);
    buildpathlists();
    pth.curpath = 1;
    nc.currentprocess = 1;
    bareopen();
    outputpath();
    written();
    EXPECT_NEAR(nc.punchdiameter, 12, 1e-5);
    EXPECT_NEAR(nc.ncwords.drilldiameter, 12, 1e-5);
    EXPECT_EQ(core.DWG1.entities[1].workmark, 1);
}

// Control type 27: switching the process on sets the hole state that the process's S word
// carries: 4 where the corner code applies (a G100 process on a plate over 15.9 mm), else 1,
// which also calls the outside-contour subprogram.
TEST_F(PathOutput, ProcessOnSetsTheHoleStateOfControlType27) {
    struct Case {
        const char* what;
        const char* oncode;
        float thickness;
        const char* sline;
        bool subprogram;
    } cases[] = {
        {"G100 process on a thick plate", "G100\\M07S1", 20, "M07S4", false},
        {"G100 process on a thin plate", "G100\\M07S1", 10, "M07S1", true},
        {"process without corner code", "M07S1", 20, "M07S1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        type27(c.oncode);
        core.DWG1.thickness = c.thickness;
        line(0, 0, 100, 0);
        line(100, 0, 100, 100);
        chain(1, 2, 1, 1);
        generate();
        ASSERT_EQ(core.statusflag, 0);
        const auto p = program();
        const auto on = std::find_if(p.begin(), p.end(), [](const std::string& l) { return l.rfind("M07S", 0) == 0; });
        ASSERT_NE(on, p.end());
        EXPECT_EQ(*on, c.sline);
        EXPECT_EQ(on + 1 != p.end() && *(on + 1) == "M98P9100", c.subprogram);
    }
}

// A fixed-bevel path that opens with a tilted ramp switches the automatic bevel on with the
// process, also after the rapid from an earlier path, which was no bevel move.
TEST_F(PathOutput, RampInSwitchesTheAutomaticBevelOnWithTheProcess) {
    machine(48,
            "OPERATIONS\r\nPLASMA,2,1,12,80,2,M07,M08,,,\r\nBEVELP,3,1,12,80,2,M17,M18,,,\r\n"
            "/BEVEL AUTO ON/\r\nBAON\r\n/BEVEL AUTO OFF/\r\nBAOFF\r\n/CLOSING STATEMENTS/\r\nM30\r\n");
    constexpr float tilt = 30 * 3.14159265f / 180;
    for (int16_t path = 1; path <= 2; ++path) {
        const float y = 50 + 250.0f * static_cast<float>(path - 1);
        const int16_t first = line(50, y, 60, y);
        line(60, y, 160, y);
        const int16_t last = line(160, y, 160, y + 100);
        core.DWG1.entities[first].role = 3;
        for (int16_t e = first; e <= last; ++e) core.DWG1.entities[e].bevelhead[0] = core.DWG1.entities[e].bevelhead[1] = tilt;
        chain(first, last, path, 2);
    }
    generate();
    ASSERT_EQ(core.statusflag, 0);
    const auto p = program();
    ASSERT_EQ(std::count(p.begin(), p.end(), "M17"), 2);
    EXPECT_EQ(std::count(p.begin(), p.end(), "BAON"), 2);
    // Each time just before the process comes on, so before the ramp is cut.
    for (auto on = p.begin(); (on = std::find(on, p.end(), "M17")) != p.end(); ++on) {
        ASSERT_NE(on, p.begin());
        EXPECT_EQ(*(on - 1), "BAON");
    }
}

// The ramps of a bevel chain are framed by their keys: before each ramp entity and after it,
// "AFTER RAMP IN" only once a run of ramp-ins ends. Without a bevel mode no ramp key is written.
TEST_F(PathOutput, RampKeysFrameTheRampMoves) {
    struct Case {
        const char* what;
        int16_t mode;
        std::vector<int> roles;
        std::vector<std::string> want;
    } cases[] = {
        {"ramp in, profile, ramp out", 1, {3, 0, 4}, {"BRI", "move", "ARI", "move", "BRO", "move", "ARO"}},
        {"two ramp-ins", 1, {3, 3, 0}, {"BRI", "move", "BRI", "move", "ARI", "move"}},
        {"no bevel mode", 0, {3, 0, 4}, {"move", "move", "move"}},
    };
    const int16_t kept = settings.weldprepmode;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh(2, "OPERATIONS\r\nPLASMA,2,0,12,80,2,M07,M08,,,\r\n/BEFORE RAMP IN/\r\nBRI\r\n/AFTER RAMP IN/\r\nARI\r\n"
                   "/BEFORE RAMP OUT/\r\nBRO\r\n/AFTER RAMP OUT/\r\nARO\r\n/CLOSING STATEMENTS/\r\nM30\r\n");
        float x = 0;
        for (int role : c.roles) {
            core.DWG1.entities[line(x, 0, x + 50, 0)].role = static_cast<float>(role);
            x += 50;
        }
        chain(1, static_cast<int16_t>(c.roles.size()), 1, 1);
        settings.weldprepmode = c.mode;
        generate();
        settings.weldprepmode = kept;
        ASSERT_EQ(core.statusflag, 0);
        std::vector<std::string> got;
        for (const std::string& l : body()) {
            if (l == "BRI" || l == "ARI" || l == "BRO" || l == "ARO") got.push_back(l);
            else if (l.rfind("G1", 0) == 0 || l[0] == 'X') got.push_back("move");
        }
        EXPECT_EQ(got, c.want);
    }
}

// The router goes down to an entity's depth within the plate, once for each new depth, and is
// lifted clear for a depth beyond the plate (the first lift is the chain start's).
TEST_F(PathOutput, RouterFollowsTheDepthOfEachEntity) {
    struct Case {
        const char* what;
        std::vector<float> depths;
        std::vector<std::string> want;
    } cases[] = {
        {"down, then beyond the plate", {0, 3, 12}, {"RET", "CH", "RET"}},
        {"the same depth again", {0, 3, 3}, {"RET", "CH"}},
        {"all at the cutting height", {0, 0, 0}, {"RET"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh(30, "OPERATIONS\r\nPLASMA,2,0,12,80,2,M07,M08,,,\r\n/CHANGE HEIGHT/\r\nCH\r\n/RETRACT/\r\nRET\r\n"
                    "/CLOSING STATEMENTS/\r\nM30\r\n");
        float x = 0;
        for (float d : c.depths) {
            core.DWG1.entities[line(x, 0, x + 50, 0)].ncreadvalues[1] = d;
            x += 50;
        }
        chain(1, static_cast<int16_t>(c.depths.size()), 1, 1);
        generate();
        ASSERT_EQ(core.statusflag, 0);
        std::vector<std::string> got;
        for (const std::string& l : program())
            if (l == "CH" || l == "RET") got.push_back(l);
        EXPECT_EQ(got, c.want);
    }
}

// Control type 27 in the nest: a chain's first entity written while the corner state is in force
// gets the break output after its move, which must not cut that move again.
TEST_F(PathOutput, BreakOutputAfterTheFirstMoveRepeatsNoMove) {
    type27("G100\\M07S1");
    core.DWG1.thickness = 20;
    const int16_t first = line(0, 0, 100, 0);
    line(100, 0, 100, 100);
    chain(1, 2, 1, 1);
    pth.curpath = 1;
    nc.currentprocess = nc.moveprocess = 1;
    const int16_t keptnest = core.nestmode;
    const auto l = linesof([&] {
        core.nestmode = 1;
        nc.holestate = 4;
        nc.breakmarked = 0;
        nc.ncposition = {};
        core.NL = first;
        outputbevel();
        core.nestmode = keptnest;
    });
    EXPECT_EQ(cuts().size(), 1u);
    EXPECT_EQ(std::count(l.begin(), l.end(), "G4X3.0"), 0);
}

// Control type 29 cuts the first 5 mm of a path as its slow start; a bevel chain's profile move
// asks for it a second time, and it is still cut once.
TEST_F(PathOutput, SlowStartOfType29IsCutOnceOnABevelChain) {
    const int16_t keptmode = settings.weldprepmode, kepton = bevel.bevelmode;
    for (int16_t mode : {0, 1}) {
        SCOPED_TRACE(mode);
        fresh(29, plaincontrol);
        line(0, 0, 100, 0);
        line(100, 0, 100, 100);
        chain(1, 2, 1, 1);
        settings.weldprepmode = mode;
        bevel.bevelmode = mode;
        generate();
        settings.weldprepmode = keptmode;
        bevel.bevelmode = kepton;
        ASSERT_EQ(core.statusflag, 0);
        std::vector<float> ends;
        for (const runmove& m : cuts()) ends.push_back(m.to().x + m.to().y);
        EXPECT_EQ(ends, (std::vector<float>{5, 100, 200}));
    }
}

}  // namespace
}  // namespace cnc
