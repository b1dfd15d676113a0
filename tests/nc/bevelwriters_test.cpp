// Bevel head commands and the bevel values of a path, on a machine whose control file names
// every bevel key with a short line of its own.
#include <cmath>

#include "bevel/bevel.h"
#include "ncfixture.h"
#include "paths/paths.h"
#include "core/corestate.h"
#include "bevel/bevelstate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/configstate.h"
#include "config/settings.h"

namespace cnc {
namespace {

constexpr float deg = 3.14159265f / 180;

const char* bevelcontrol =
    "OPERATIONS\r\nPLASMA,2,1,12,80,2,M07,M08,,,\r\nBEVELP,3,1,12,80,2,M17,M18,,,\r\nVBEV,7,1,12,80,2,M27,M28,,,\r\n"
    "/BEVEL CORNER/\r\nBC\r\n/BEVEL TILT/\r\nBT\r\n/BEVEL ROTATE/\r\nBR\r\n/BEVEL AUTO ON/\r\nBAON\r\n"
    "/BEVEL AUTO OFF/\r\nBAOFF\r\n/BEVEL ON/\r\nBON\r\n/BEVEL OFF/\r\nBOFF\r\n/BEVEL CHANGE/\r\nBCH\r\n"
    "/CLOSING STATEMENTS/\r\nM30\r\n";

class BevelHead : public NcFolder {
protected:
    void SetUp() override {
        NcFolder::SetUp();
        core.entitycapacity = 100;
        core.pathcapacity = core.blockcapacity = core.bevelcapacity = 20;
        core.dimcapacity = core.pointcapacity = core.workarraycapacity = 20;
        core.slotcount = 30;
        core.capacitiesset = 1;
        cleardrawing();
        nc = ncstate{};
        core.DWG1.pathcount = 1;
        core.DWG1.paths[1] = pathrecord{};
        core.DWG1.paths[1].kerfside = -1;
        pth.curpath = 1;
        nc.kerfstate = -1;
    }
    static int16_t line(float x1, float y1, float x2, float y2, float tilt = 0) {
        entityrecord& e = core.DWG1.entities[++core.DWG1.NLS];
        e = entityrecord{};
        e.kind = 1;
        e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
        e.path = 1;
        e.bevelhead[0] = e.bevelhead[1] = tilt;
        if (core.DWG1.NLS > 1) {
            e.prev = static_cast<int16_t>(core.DWG1.NLS - 1);
            core.DWG1.entities[core.DWG1.NLS - 1].next = core.DWG1.NLS;
        }
        return core.DWG1.NLS;
    }
    // An empty drawing with one path of `process` on a freshly read machine.
    void onepath(int16_t type, const char* control, int16_t process = 0) {
        cleardrawing();
        core.DWG1.pathcount = 1;
        core.DWG1.paths[1] = pathrecord{};
        core.DWG1.paths[1].process = process;
        machine(type, control);
        nc = ncstate{};
        pth.curpath = 1;
    }
    static long count(const std::vector<std::string>& lines, const std::string& text) {
        return std::count(lines.begin(), lines.end(), text);
    }
};

// Weld preparation mode 2 on control type 41: a corner turns the head in steps, each half of
// the turn in three steps unless the corner tilt reaches the head's limit.
TEST_F(BevelHead, CornerStepsOfTheKineticHead) {
    struct Case {
        const char* what;
        float turn;  // direction of the second line, degrees
        float tilt;
        long corners;
    } cases[] = {
        {"square corner at 30 degrees", 90, 30, 6},
        {"corner tilt beyond 45 degrees", 90, 40, 2},
        {"178 degrees is no corner", 2, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cleardrawing();
        core.DWG1.pathcount = 1;
        core.DWG1.paths[1].kerfside = -1;
        machine(41, bevelcontrol);
        line(0, 0, 100, 0, c.tilt * deg);
        line(100, 0, 100 + 100 * std::cos(c.turn * deg), 100 * std::sin(c.turn * deg), c.tilt * deg);
        // Opening the program resets the head state: it is set up once the file is open.
        float endrot = 0, endtilt = 0, headangle = 0;
        const auto l = linesof([&] {
            nc.currentprocess = nc.moveprocess = 2;
            settings.weldprepmode = nc.chainweldprepmode = 2;
            nc.maxtilt = 45 * deg;
            nc.beveltilt = nc.lastbeveltilt = c.tilt * deg;
            nc.lastbevelrotation = entityrotation(1, 0);
            core.NL = 2;
            bevelcorner();
            endrot = nc.currentbevelrotation;
            endtilt = nc.beveltilt;
            headangle = entityrotation(2, nc.lastbevelrotation);
        });
        EXPECT_EQ(count(l, "BC"), c.corners);
        if (c.corners > 0) {
            // The turn ends at the second line's head angle and tilt.
            EXPECT_NEAR(endrot, headangle, 1e-4);
            EXPECT_NEAR(endtilt, c.tilt * deg, 1e-4);
        }
    }
}

TEST_F(BevelHead, TransitionLineIsWrittenInStepsOfTilt) {
    machine(41, bevelcontrol);
    const int16_t e = line(0, 0, 60, 0);
    core.DWG1.entities[e].layer = "TRANSITION";
    core.DWG1.entities[e].bevelhead[1] = 30 * deg;
    nc.controlsettings.transitioncount = 5;
    std::vector<std::pair<vector2, float>> pieces;
    nc.buildobserver = [&](int16_t step) {
        if (step == 3) pieces.push_back({{nc.ncposition.x + core.preg.x, nc.ncposition.y + core.preg.y}, nc.bevelheld});
    };
    bool wrote = false;
    float held = 0;
    linesof([&] {
        nc.currentprocess = nc.moveprocess = 2;
        settings.weldprepmode = 1;
        core.NL = e;
        nc.ncposition = {};
        wrote = bevelchange();
        held = nc.bevelheld;
    });
    nc.buildobserver = nullptr;
    EXPECT_TRUE(wrote);
    ASSERT_EQ(pieces.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(pieces[i].first.x, 12.0f * static_cast<float>(i + 1), 1e-3);
        EXPECT_NEAR(pieces[i].second, 30 * deg * static_cast<float>(i + 1) / 6, 1e-5);  // set by the BEVEL CHANGE before it
    }
    EXPECT_NEAR(nc.lastbeveltilt, 30 * deg, 1e-6);
    EXPECT_NEAR(held, 30 * deg, 1e-6);  // the sixth BEVEL CHANGE: the end tilt
    EXPECT_EQ(nc.transitioning, 0);
}

TEST_F(BevelHead, AutomaticBevelKeys) {
    struct Case {
        int16_t type;
        float tilt, last;
        int16_t active;
        std::vector<std::string> keys;
    } cases[] = {
        {43, 30, 30, 0, {}},                  // the tilt stays: nothing
        {23, 0, 0, 1, {"BOFF"}},              // type 23 ends an active bevel at no tilt
        {43, 30, 0, 0, {"BAON", "BON"}},      // a constant tilt on 43: automatic bevel, then on
        {44, 30, 0, 0, {"BAON"}},             // on 44 the automatic bevel alone
        {43, 0, 30, 1, {"BOFF"}},             // an active bevel back to no tilt
        {44, 0, 30, 0, {"BCH"}},              // on 44 without the automatic bevel: a change
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        machine(c.type, bevelcontrol);
        nc = ncstate{};
        pth.curpath = 1;
        const int16_t e = line(0, 0, 10, 0, c.tilt * deg);
        const auto l = linesof([&] {
            nc.currentprocess = nc.moveprocess = 2;
            core.tempentity = core.DWG1.entities[e];
            core.NL = e;
            nc.lastbeveltilt = c.last * deg;
            nc.bevelactive = c.active;
            bevelautoon();
        });
        std::vector<std::string> keys;
        for (const std::string& s : l)
            if (s.rfind("B", 0) == 0) keys.push_back(s);
        EXPECT_EQ(keys, c.keys);
    }
}

// The kerf code before a tilt: bevel cutting with weld preparation still writes it; only a
// tilted bevel head on the machine leaves it out. The head's kerf switch is on, so the head
// alone does not leave it out.
TEST_F(BevelHead, KerfCodeIsLeftOutOnlyForATiltedBevelHead) {
    const std::string control = std::string(bevelcontrol) + "/KERF LEFT/\r\nG41\r\n";
    struct Case {
        int16_t heads;
        float tilt;
        bool written;
    } cases[] = {{0, 30, true}, {0, 0, true}, {1, 0, true}, {1, 30, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "heads " << c.heads << " tilt " << c.tilt);
        machine(43, control.c_str());
        nc = ncstate{};
        pth.curpath = 1;
        bevel.bevelmode = 1;
        settings.weldprepmode = 1;
        cfg.bevelheadkerf = 1;
        const auto l = linesof([&] {
            nc.currentprocess = nc.moveprocess = 2;
            nc.bevelheads = c.heads;
            nc.beveltilt = c.tilt * deg;
            nc.requestedkerf = -1;
            outputkerf();
        });
        EXPECT_EQ(count(l, "G41"), c.written ? 1 : 0);
    }
    bevel.bevelmode = 0;
    settings.weldprepmode = 0;
    cfg.bevelheadkerf = 0;
}

TEST_F(BevelHead, VariableBevelValuesByPass) {
    machine(2, bevelcontrol);
    line(0, 0, 10, 0);
    core.DWG1.bevels[1].values[8] = 2;
    const float def[9] = {0, 30, 20, 5, 1500, 2.5f, 8, 7, 0};
    for (int k = 0; k < 9; ++k) core.DWG1.bevels[2].values[k] = def[k];
    nc.currentprocess = 3;
    core.NL = 1;
    struct Case {
        int16_t pass, side;
        float angle, offset;
        int16_t type;
    } cases[] = {
        {1, -1, -20, std::fabs(std::tan(20 * deg) * 8), 2},
        {2, -1, 30, std::fabs(std::tan(20 * deg) * 5), 2},
        {4, -1, 0, 0, 0},
        {1, 1, 20, std::fabs(std::tan(20 * deg) * 8), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pass * 10 + c.side);
        core.DWG1.paths[1].kerfside = c.side;
        nc.bevelpass = c.pass;
        loadbevelvalues();
        EXPECT_NEAR(nc.ncwords.bevelangle, c.angle, 1e-4);
        EXPECT_NEAR(nc.beveloffset, c.offset, 1e-4);
        EXPECT_EQ(nc.beveltype, c.type);  // 2.5 rounds to even
        EXPECT_NEAR(nc.feedrate, 1500, 1e-3);
    }
}

TEST_F(BevelHead, LayerTiltsCarriedThroughTransitions) {
    machine(41, bevelcontrol);
    nc.dxflayertable[1] = {"B30", 1, 30};
    nc.dxflayertable[2] = {"BEV", 2, 10};
    nc.dxflayercount = 2;
    const char* layers[] = {"B30", "TRANSITION", "PLAIN", "B30", "BEV"};
    for (int k = 0; k < 5; ++k) core.DWG1.entities[line(static_cast<float>(k), 0, static_cast<float>(k + 1), 0)].layer = layers[k];
    core.DWG1.paths[1].process = 1;
    nc.currentprocess = 1;
    buildpathlists();
    setlayerbevels();
    const float expected[][2] = {{-30, -30}, {-30, 0}, {0, 0}, {-30, -30}, {-10, -10}};
    for (int16_t e = 1; e <= 5; ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(core.DWG1.entities[e].bevelhead[0], expected[e - 1][0] * deg, 1e-5);
        EXPECT_NEAR(core.DWG1.entities[e].bevelhead[1], expected[e - 1][1] * deg, 1e-5);
    }
    // The bevel layer's process cannot flame cut: reported, the bevel kept.
    EXPECT_TRUE(headlessui().logged("Attempt to flame cut layer type BEV at entity.  Check Ostrel  5"));
    EXPECT_EQ(nc.currentprocess, 1);
}

TEST_F(BevelHead, VariableBevelPathIsWrittenOncePerPass) {
    machine(2, bevelcontrol);
    core.DWG1.material = "MILD STEEL";
    core.DWG1.thickness = 10;
    for (int k = 0; k < 4; ++k) {
        const float pts[5][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
        line(pts[k][0], pts[k][1], pts[k + 1][0], pts[k + 1][1]);
    }
    core.DWG1.entities[4].next = 1;
    core.DWG1.entities[1].prev = 4;
    core.DWG1.paths[1].process = 3;
    core.DWG1.bevels[1].values[8] = 2;
    const float def[9] = {0, 30, 20, 5, 1500, 2, 8, 7, 0};
    for (int k = 0; k < 9; ++k) core.DWG1.bevels[2].values[k] = def[k];
    buildpathlists();
    int cutsmade = 0;
    nc.buildobserver = [&](int16_t step) {
        if (step == 3 && nc.motionnumber == 1) ++cutsmade;
    };
    const auto l = linesof([] { outputnextpath(); });
    nc.buildobserver = nullptr;
    std::vector<std::string> comments;
    for (const std::string& s : l)
        if (s.rfind("( ", 0) == 0) comments.push_back(s);
    EXPECT_EQ(comments, (std::vector<std::string>{"( BOTTOM BEVEL )", "( LAND )", "( TOP BEVEL )"}));
    EXPECT_EQ(cutsmade, 12);
    EXPECT_EQ(nc.bevelpass, 0);
}

const char* rampcontrol =
    "OPERATIONS\r\nPLASMA,2,1,12,80,2,M07,M08,,,\r\nBEVELP,3,1,12,80,2,M17,M18,,,\r\n"
    "/BEVEL TILT/\r\nBT\r\n/BEVEL ROTATE/\r\nBR\r\n/BEVEL AUTO ON/\r\nBAON\r\n/BEVEL AUTO OFF/\r\nBAOFF\r\n"
    "/BEVEL OFF/\r\nBOFF\r\n/BEVEL CHANGE/\r\nBCH\r\n/BEVEL FIXED/\r\nBFIX\r\n/BEVEL AUTO STOP/\r\nBSTOP\r\n"
    "/BEVEL SETUP/\r\nBSET\r\n/ALIGN NEXT/\r\nAN\r\n/ALIGN LAST/\r\nAL\r\n/CLOSING STATEMENTS/\r\nM30\r\n";

// One entity of a bevel chain written by the per-move output: the head commands around its
// move, for the entity's role in the chain and the head state before it.
TEST_F(BevelHead, RampAndLoopCommandsAroundTheMove) {
    struct ent {
        int role;
        float start, end;  // tilts, degrees
    };
    struct Case {
        const char* what;
        int16_t type;
        std::vector<ent> chain;  // the entity written is the first
        float last, tilt;        // lasttilt and tiltangle before, degrees
        int16_t autobefore, active;
        std::vector<std::string> keys;
        int16_t autoafter;
    } cases[] = {
        {"ramp-in turns to the next entity, then the automatic bevel starts", 48, {{3, 30, 30}, {0, 30, 30}}, 0, 0, 0, 0, {"BR", "BT", "BAON"}, 1},
        {"ramp-in under automatic bevel is fixed on 43", 43, {{3, 30, 30}, {0, 30, 30}}, 0, 0, 1, 0, {"BR", "BT", "BFIX"}, 2},
        {"ramp-in under automatic bevel on 44 writes no fixed bevel", 44, {{3, 30, 30}, {0, 30, 30}}, 0, 0, 1, 0, {"BR", "BT"}, 1},
        {"ramp-in before an untilted entity starts no automatic bevel", 48, {{3, 30, 30}, {0, 0, 0}}, 0, 0, 0, 0, {"BR", "BT"}, 0},
        {"last ramp-out brings the tilt back to 0", 48, {{4, 30, 30}}, 30, 30, 0, 0, {"BT"}, 0},
        {"ramp-out before a ramp-in aligns", 48, {{4, 30, 30}, {3, 30, 30}}, 30, 30, 0, 0, {"AN"}, 0},
        {"ramp-out before a loop and a ramp-in aligns", 48, {{4, 30, 30}, {5, 0, 0}, {3, 30, 30}}, 30, 30, 0, 0, {"AN"}, 0},
        {"ramp-out before a loop and a profile: nothing", 48, {{4, 30, 30}, {5, 0, 0}, {0, 0, 0}}, 30, 30, 0, 0, {}, 0},
        {"ramp-out before a profile ends the automatic bevel", 48, {{4, 30, 30}, {0, 0, 0}}, 30, 30, 1, 1, {"BOFF", "BAOFF"}, 0},
        {"ramp-out before a profile keeps it on 41", 41, {{4, 30, 30}, {0, 0, 0}}, 30, 30, 1, 1, {}, 1},
        {"ramp-out before a profile keeps it on 43", 43, {{4, 30, 30}, {0, 0, 0}}, 30, 30, 1, 1, {}, 1},
        {"loop with nothing bevelled ahead stops the automatic bevel", 48, {{5, 30, 30}, {0, 0, 0}}, 30, 30, 1, 0, {"BSTOP"}, 0},
        {"loop with a bevel ahead keeps it", 48, {{5, 0, 0}, {0, 30, 30}}, 0, 0, 1, 0, {}, 1},
        {"tilted loop entity on 43 keeps it", 43, {{5, 30, 30}, {0, 0, 0}}, 30, 30, 1, 0, {}, 1},
        {"untilted loop entity on 43 stops it", 43, {{5, 0, 0}, {0, 0, 0}}, 0, 0, 1, 0, {"BSTOP"}, 0},
        {"tilt ending along a profile entity changes the bevel on 48", 48, {{0, 30, 0}}, 30, 30, 0, 0, {"BCH"}, 0},
        {"tilt ending along a profile entity on 44: no change key", 44, {{0, 30, 0}}, 30, 30, 0, 0, {}, 0},
        {"tilt ending along a ramp-out: no change key", 48, {{4, 30, 0}}, 30, 30, 0, 0, {}, 0},
        {"a new tilt turns the head to the entity and tilts it", 48, {{0, 20, 20}}, 0, 0, 0, 0, {"BR", "BT"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cleardrawing();
        core.DWG1.pathcount = 1;
        core.DWG1.paths[1] = pathrecord{};
        core.DWG1.paths[1].kerfside = -1;
        core.DWG1.paths[1].process = 2;
        machine(c.type, rampcontrol);
        nc = ncstate{};
        pth.curpath = 1;
        float x = 0;
        for (const ent& e : c.chain) {
            const int16_t n = line(x, 0, x + 50, 0);
            core.DWG1.entities[n].role = static_cast<float>(e.role);
            core.DWG1.entities[n].bevelhead[0] = e.start * deg;
            core.DWG1.entities[n].bevelhead[1] = e.end * deg;
            x += 50;
        }
        float tiltafter = -1;
        int16_t autoafter = -1;
        const auto l = linesof([&] {
            nc.currentprocess = nc.moveprocess = 2;
            settings.weldprepmode = nc.chainweldprepmode = 1;
            nc.lastbeveltilt = c.last * deg;
            nc.beveltilt = c.tilt * deg;
            nc.bevelauto = c.autobefore;
            nc.bevelactive = c.active;
            nc.ncposition = {};
            core.NL = 1;
            outputbevel();
            autoafter = nc.bevelauto;
            tiltafter = nc.beveltilt;
        });
        // Tilt and rotate lines carry a G1 of their own on some dialects.
        std::vector<std::string> keys;
        for (std::string s : l) {
            if (s.rfind("G1", 0) == 0) s.erase(0, 2);
            if (!s.empty() && (s[0] == 'B' || s[0] == 'A')) keys.push_back(s);
        }
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(autoafter, c.autoafter);
        if (c.chain.size() == 1 && c.chain[0].role == 4) {
            EXPECT_EQ(tiltafter, 0.0f);
        }
    }
}

TEST_F(BevelHead, OxyBevelJointSetsTheBurnersOnceBeforeTheMove) {
    machine(48, rampcontrol);
    const int16_t a = line(0, 0, 50, 0);
    const int16_t b = line(50, 0, 100, 0);
    core.DWG1.entities[a].weldjoint.ImpOpt = 1;
    core.DWG1.entities[a].weldjoint.z3 = 12;
    core.DWG1.entities[b].weldjoint.ImpOpt = 1;
    core.DWG1.entities[b].weldjoint.z3 = 12;
    const auto l = linesof([&] {
        nc.currentprocess = nc.moveprocess = 2;
        settings.weldprepmode = nc.chainweldprepmode = 1;
        nc.oxybevel = 1;
        nc.setupheld = {80, 80, 40, 40};
        nc.ncposition = {};
        core.NL = a;
        outputbevel();
        core.NL = b;
        outputbevel();
    });
    EXPECT_EQ(count(l, "BSET"), 1);
    EXPECT_EQ(nc.setupwritten[0], 12.0f);
    EXPECT_EQ(nc.bevelactive, 1);
}

// A chain that opens with a tilted ramp starts the automatic bevel of a fixed-bevel process as
// the process comes on.
TEST_F(BevelHead, RampInStartsTheAutomaticBevelWithTheProcess) {
    struct Case {
        const char* what;
        int16_t type, process;
        int role;
        float tilt;
        bool starts;
    } cases[] = {
        {"fixed bevel process, tilted ramp-in", 48, 2, 3, 30, true},
        {"cut process", 48, 1, 3, 30, false},
        {"profile entity first", 48, 2, 0, 30, false},
        {"untilted ramp-in", 48, 2, 3, 0, false},
        {"no automatic bevel on type 23", 23, 2, 3, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cleardrawing();
        core.DWG1.pathcount = 1;
        core.DWG1.paths[1] = pathrecord{};
        core.DWG1.paths[1].process = c.process;
        machine(c.type, rampcontrol);
        nc = ncstate{};
        pth.curpath = 1;
        const int16_t e = line(0, 0, 50, 0);
        core.DWG1.entities[e].role = static_cast<float>(c.role);
        core.DWG1.entities[e].bevelhead[0] = core.DWG1.entities[e].bevelhead[1] = c.tilt * deg;
        const auto l = linesof([&] {
            nc.currentprocess = nc.moveprocess = c.process;
            core.NL = e;
            pathprocesson();
        });
        EXPECT_EQ(count(l, "BAON"), c.starts ? 1 : 0);
        EXPECT_EQ(nc.bevelauto, c.starts ? 1 : 0);
    }
}

const char* headcontrol =
    "OPERATIONS\r\nPLASMA,2,1,12,80,2,M07,M08,,,\r\nBEVELP,3,1,12,80,2,M17,M18,,,\r\n"
    "/HEIGHT ON/\r\nHON\r\n/HEIGHT OFF/\r\nHOFF\r\n/LEFT BURNER OFF/\r\nLBOFF\r\n/RIGHT BURNER OFF/\r\nRBOFF\r\n"
    "/CLOSING STATEMENTS/\r\nM30\r\n";

// Lines of a bevel chain's entities written one after another by the per-move output, the
// chain given as lead markers with the gap before each entity.
struct linkspec {
    int role;
    float gap = 0;
};

// Height control around the profile moves of a bevel chain: off before an end or a ramp-out,
// back on after a gap or after the entry of a chain that has bevelled entities.
TEST_F(BevelHead, HeightControlAroundTheProfileMoves) {
    struct Case {
        const char* what;
        int16_t type;
        std::vector<linkspec> chain;
        float tilt;  // of the profile entities, degrees
        int16_t heightbefore;
        std::vector<std::string> keys;
    } cases[] = {
        {"entry, profiles, ramp-out: on after the entry, off before the ramp-out", 43, {{1}, {0}, {0}, {4}}, 30, 0, {"HON", "HOFF"}},
        {"on 44 the same", 44, {{1}, {0}, {0}, {4}}, 30, 0, {"HON", "HOFF"}},
        {"no bevelled entity: not switched on after the entry", 43, {{1}, {0}, {0}, {4}}, 0, 0, {}},
        {"a gap between profiles switches it on, the chain end off", 43, {{0}, {0, 5}, {0}}, 0, 0, {"HON", "HOFF"}},
        {"off before an open path's end", 43, {{0}, {0}, {2}}, 0, 1, {"HOFF"}},
        {"already on: a gap leaves it on", 43, {{0}, {0, 5}, {0}}, 0, 1, {"HOFF"}},
        {"other bevel dialects switch no height", 48, {{1}, {0}, {0}, {4}}, 30, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        onepath(c.type, headcontrol, 1);
        float x = 0;
        for (const linkspec& l : c.chain) {
            x += l.gap;
            const int16_t n = line(x, 0, x + 50, 0, l.role == 0 ? c.tilt * deg : 0);
            core.DWG1.entities[n].role = static_cast<float>(l.role);
            x += 50;
        }
        buildpathlists();
        const auto l = linesof([&] {
            nc.currentprocess = nc.moveprocess = 1;
            settings.weldprepmode = nc.chainweldprepmode = 1;
            bevel.bevelmode = 1;
            nc.heightcontrol = c.heightbefore;
            nc.ncposition = {};
            for (int16_t e = 1; e <= core.DWG1.NLS; ++e) {
                nc.ncposition = {core.DWG1.entities[e].x1, core.DWG1.entities[e].y1};
                core.NL = e;
                outputbevel();
            }
        });
        std::vector<std::string> keys;
        for (const std::string& s : l)
            if (s == "HON" || s == "HOFF") keys.push_back(s);
        EXPECT_EQ(keys, c.keys);
    }
}

// Oxy-bevel burners go off at the first entity without a joint; a height pair switches height
// control off; a negative lead marker writes the ESSI auxiliary code on the dialects with it.
TEST_F(BevelHead, BurnersHeightPairAndAuxiliaryCode) {
    machine(48, headcontrol);
    const int16_t a = line(0, 0, 50, 0);
    const int16_t b = line(50, 0, 100, 0);
    core.DWG1.entities[a].weldjoint.ImpOpt = 1;
    int16_t burnerstate = -1;
    auto l = linesof([&] {
        nc.currentprocess = nc.moveprocess = 1;
        nc.processison[1] = 1 | 2 | 4;
        nc.oxybevel = 1;
        nc.bevelactive = 1;
        nc.ncposition = {};
        core.NL = a;
        outputbevel();  // the joint holds: burners stay
        core.NL = b;
        outputbevel();
        burnerstate = nc.processison[1];
    });
    EXPECT_EQ(count(l, "LBOFF"), 1);
    EXPECT_EQ(count(l, "RBOFF"), 1);
    EXPECT_LT(std::find(l.begin(), l.end(), "LBOFF"), std::find(l.begin(), l.end(), "RBOFF"));
    EXPECT_EQ(burnerstate, 1);  // the process itself stays on
    EXPECT_EQ(nc.bevelactive, 0);

    // The burners lit with the oxy head are the ones put out at the first entity without a
    // joint: each by its bit of the joint option (1 left, 4 right), noted in the process's on flag.
    struct Lit {
        const char* what;
        int16_t joint;
        std::vector<std::string> on, off;
    } lit[] = {
        {"both burners", 1 | 4, {"RBON", "OBON", "LBON"}, {"LBOFF", "RBOFF"}},
        {"right burner only", 4, {"RBON", "OBON"}, {"RBOFF"}},
        {"no joint: none lit", 0, {"OBON"}, {}},
    };
    for (const Lit& c : lit) {
        SCOPED_TRACE(c.what);
        onepath(43,
                "OPERATIONS\r\nPLASMA,2,1,12,80,2,M07,M08,,,\r\nBEVELP,3,1,12,80,2,M17,M18,,,\r\n"
                "/OXY BEVEL ON/\r\nOBON\r\n/LEFT BURNER ON/\r\nLBON\r\n/RIGHT BURNER ON/\r\nRBON\r\n"
                "/LEFT BURNER OFF/\r\nLBOFF\r\n/RIGHT BURNER OFF/\r\nRBOFF\r\n/CLOSING STATEMENTS/\r\nM30\r\n");
        const int16_t jointed = line(0, 0, 50, 0), plain = line(50, 0, 100, 0);
        core.DWG1.entities[jointed].weldjoint.ImpOpt = c.joint;
        const int16_t keptmode = settings.weldprepmode;
        int16_t burners = -1;
        l = linesof([&] {
            settings.weldprepmode = 1;
            nc.oxybevelmode = 1;
            nc.currentprocess = nc.moveprocess = 2;
            nc.processison[2] = 1;
            core.NL = jointed;
            nc.ncfunction = "BEVEL ON";
            ncoutputstep(2);
            nc.oxybevel = 1;
            nc.bevelactive = 1;
            nc.ncposition = {50, 0};
            core.NL = plain;
            outputbevel();
            settings.weldprepmode = keptmode;
            nc.oxybevelmode = 0;
            nc.oxybevel = 0;
            burners = nc.processison[2];
        });
        std::vector<std::string> keys;
        for (const std::string& s : l)
            if (s.find("BON") != std::string::npos || s.find("BOFF") != std::string::npos) keys.push_back(s);
        std::vector<std::string> want = c.on;
        want.insert(want.end(), c.off.begin(), c.off.end());
        EXPECT_EQ(keys, want);
        EXPECT_EQ(burners, 1);  // the burners put out, the process still on
    }

    // The first of a height pair (9 then -9) turns height control off, even when it was off.
    onepath(48, headcontrol);
    const int16_t h = line(0, 0, 50, 0);
    core.DWG1.entities[h].role = 9;
    core.DWG1.entities[line(50, 0, 100, 0)].role = -9;
    l = linesof([&] {
        nc.currentprocess = nc.moveprocess = 1;
        nc.oxybevel = 1;
        nc.heightcontrol = 0;
        nc.ncposition = {};
        core.NL = h;
        outputbevel();
    });
    EXPECT_EQ(count(l, "HOFF"), 1);
    EXPECT_EQ(nc.heightcontrol, 0);

    // ESSI code 41 with 4.0 after the move of a negatively marked entity.
    struct Case {
        int16_t type;
        long codes;
    } cases[] = {{0, 1}, {43, 1}, {49, 1}, {26, 0}, {48, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        onepath(c.type, headcontrol);
        const int16_t e = line(0, 0, 50, 0);
        core.DWG1.entities[e].role = -1;
        const auto lines = linesof([&] {
            nc.currentprocess = nc.moveprocess = 1;
            nc.ncposition = {};
            core.NL = e;
            outputbevel();
        });
        EXPECT_EQ(count(lines, "41+40"), c.codes);
    }
}

// For a fixed-bevel process the head's rotation is lined up with the entity the cut turns to
// (weld preparation modes 2 and 3) or comes from (mode 4).
TEST_F(BevelHead, RotationLinedUpWithTheNeighbouringEntity) {
    constexpr float pi = 3.14159265f;
    struct Case {
        const char* what;
        int16_t mode, alignnextbefore, alignlastbefore;
        int role;       // of the entity written (the second of three)
        float rotation; // expected, radians
    } cases[] = {
        // The third line runs up (+Y), tilted: its bevel head angle.
        {"mode 2 aligned with the next entity", 2, 1, 0, 0, -1},
        // The first line runs along +X: turned back half a turn, then a quarter turn on.
        {"mode 4 aligned with the previous entity", 4, 0, 1, 0, 1.5f * pi},
        // Its own direction (+X... the second line runs along +X too) plus a quarter turn.
        {"mode 4 without the flag takes its own direction", 4, 0, 0, 0, 0.5f * pi},
        // A corner entity takes its stored end rotation.
        {"mode 3 corner entity keeps its rotation", 3, 0, 0, 7, 1.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        onepath(48, rampcontrol, 2);
        line(0, 0, 50, 0, 30 * deg);
        const int16_t mid = line(50, 0, 100, 0, 30 * deg);
        line(100, 0, 100, 50, 30 * deg);
        core.DWG1.entities[mid].role = static_cast<float>(c.role);
        core.DWG1.entities[mid].bevelhead[3] = 1.25f;
        float rot = -99;
        int16_t nextafter = -1, lastafter = -1;
        const float expected = c.rotation >= 0 ? c.rotation : entityrotation(3, 0);
        linesof([&] {
            nc.currentprocess = nc.moveprocess = 2;
            nc.lastonprocess = 2;
            bevel.bevelmode = 1;
            settings.weldprepmode = nc.chainweldprepmode = c.mode;
            nc.beveltilt = nc.lastbeveltilt = 30 * deg;
            nc.alignnext = c.alignnextbefore;
            nc.alignlast = c.alignlastbefore;
            nc.ncposition = {50, 0};
            core.NL = mid;
            outputbevel();
            rot = nc.lastbevelrotation;  // the rotation the move was written with
            nextafter = nc.alignnext;
            lastafter = nc.alignlast;
        });
        EXPECT_NEAR(rot, expected, 1e-4);
        EXPECT_EQ(nextafter, 0);
        EXPECT_EQ(lastafter, 0);
    }
}

// Feeds an entity asks for before its move: the router's own feed, spindle speed and depth,
// and the speed percentage of the ESSI bevel dialect, which comes back to full speed after a
// reduced entity and is written again for the next reduced one.
TEST_F(BevelHead, RouterAndPercentageFeedsOfAnEntity) {
    machine(30, headcontrol);
    const int16_t r = line(0, 0, 50, 0);
    core.DWG1.entities[r].feedrate = 800;
    core.DWG1.entities[r].ncreadvalues[0] = 12000;
    float feedafter = 0;
    linesof([&] {
        nc.currentprocess = nc.moveprocess = 1;
        nc.cutheight = -10.4f;
        nc.ncheight = 16;
        nc.feedrate = 2000;
        nc.ncposition = {};
        core.NL = r;
        outputbevel();
        feedafter = nc.feedrate;
    });
    EXPECT_FLOAT_EQ(feedafter, 800);
    EXPECT_FLOAT_EQ(nc.spindlespeed, 12000);
    EXPECT_EQ(nc.sregister, 12000);
    EXPECT_FLOAT_EQ(nc.ncheight, -10.4f);  // depth 0: the cutting depth

    onepath(43, headcontrol);
    const float percents[] = {50, 100, 50, 50, 0, 70};
    for (int k = 0; k < 6; ++k) core.DWG1.entities[line(50.0f * k, 0, 50.0f * (k + 1), 0)].percent = percents[k];
    const auto l = linesof([&] {
        nc.currentprocess = nc.moveprocess = 1;
        nc.ncposition = {};
        for (int16_t e = 1; e <= 6; ++e) {
            core.NL = e;
            outputbevel();
        }
    });
    std::vector<std::string> codes;
    for (const std::string& s : l)
        if (s.rfind("140", 0) == 0) codes.push_back(s);
    EXPECT_EQ(codes, (std::vector<std::string>{"140+50", "140+100", "140+50", "140+100", "140+70"}));
}

}  // namespace
}  // namespace cnc
