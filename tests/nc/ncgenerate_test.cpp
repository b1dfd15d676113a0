// The generator turns a pathed drawing into a whole NC program on the demo machine.
#include <array>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <random>

#include "ncfixture.h"
#include "paths/paths.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {
namespace {

struct movecall {
    int16_t kind = 0, number = 0;
    std::string word;
    vector2 from, by, centre;
};

// A machine whose control file names the head, rapid and inside kerf functions.
const char* fullcontrol =
    "OPERATIONS\r\nPLASMA,2,1,12,80,2,M07,M08,,,\r\n"
    "/KERF LEFT/\r\nG41\r\n/KERF RIGHT/\r\nG42\r\n/KERF RIGHT INSIDE/\r\nG42 INSIDE\r\n/KERF LEFT INSIDE/\r\nG41 INSIDE\r\n"
    "/KERF OFF/\r\nG40\r\n/RAPID ON/\r\nRON\r\n/RAPID OFF/\r\nROFF\r\n/HEAD UP/\r\nHUP\r\n/HEAD DOWN/\r\nHDOWN\r\n"
    "/CLOSING STATEMENTS/\r\nM30\r\n%\r\n";

class Generator : public NcFolder {
protected:
    std::vector<movecall> moves;

    void SetUp() override {
        NcFolder::SetUp();
        const std::string source = sourcefolder();
        for (const char* name : {"SETUP.DAT", "CONTROL.DAT", "FEEDS.DAT", "DRILLTAP.DAT", "MATERIAL.DAT", "PROCESS.DAT"})
            std::filesystem::copy_file(source + "/demo/" + name, root + name);
        readsetup();
        core.entitycapacity = 3000;
        core.pathcapacity = core.blockcapacity = core.bevelcapacity = 200;
        core.dimcapacity = core.pointcapacity = core.workarraycapacity = 200;
        core.slotcount = 30;
        core.capacitiesset = 1;
        cleardrawing();
        core.noplot = 1;
        core.cadmode = 1;
        pth.holeavoid = 0;
        pth.prepierce = 0;
        nc.usesequence = 0;
        nc.batchoutput = 1;
        nc.ncfolder = root;
        nc.buildobserver = [this](int16_t step) {
            if (step != 3) return;
            moves.push_back({nc.movekind, nc.motionnumber, nc.motionword, nc.ncposition, core.preg, {nc.ncposition.x + core.qreg.x, nc.ncposition.y + core.qreg.y}});
        };
    }

    // The demo plate with five holes, pathed: a ring of four lines (kerf left) and five
    // circles of two clockwise arcs each (kerf right).
    static void plateholes() {
        core.DWG1.partname = "PLATEHOLES";
        core.DWG1.material = "MILD STEEL";
        core.DWG1.thickness = 10;
        auto add = [](int16_t kind, float x1, float y1, float x2, float y2, float xc, float yc, int16_t next, int16_t prev, int16_t path) {
            entityrecord& e = core.DWG1.entities[++core.DWG1.NLS];
            e = entityrecord{};
            e.kind = kind;
            e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2, e.xc = xc, e.yc = yc;
            e.next = next, e.prev = prev, e.path = path;
            e.layer = "CUT";
            e.process = 1;
        };
        add(1, 0, 0, 200, 0, 0, 0, 2, 4, 1);
        add(1, 200, 0, 200, 100, 0, 0, 3, 1, 1);
        add(1, 200, 100, 0, 100, 0, 0, 4, 2, 1);
        add(1, 0, 100, 0, 0, 0, 0, 1, 3, 1);
        const float centres[][2] = {{15, 15}, {185, 15}, {185, 85}, {15, 85}, {100, 50}};
        const float radii[] = {5, 5, 5, 5, 15};
        for (int h = 0; h < 5; ++h) {
            const float cx = centres[h][0], cy = centres[h][1], r = radii[h];
            const int16_t first = static_cast<int16_t>(core.DWG1.NLS + 1), path = static_cast<int16_t>(h + 2);
            add(-2, cx + r, cy, cx - r, cy, cx, cy, static_cast<int16_t>(first + 1), static_cast<int16_t>(first + 1), path);
            add(-2, cx - r, cy, cx + r, cy, cx, cy, first, first, path);
        }
        core.DWG1.pathcount = 6;
        for (int16_t p = 1; p <= 6; ++p) {
            core.DWG1.paths[p] = pathrecord{};
            core.DWG1.paths[p].kerfside = p == 1 ? -1 : 1;
            core.DWG1.paths[p].process = 1;
        }
    }

    static void jobdata() {
        core.DWG1.partname = "PLATEHOLES";
        core.DWG1.material = "MILD STEEL";
        core.DWG1.thickness = 10;
    }

    // A counter-clockwise rectangle from (x, y) as path `path` of part `part`, starting at
    // corner `corner` (0 bottom left, 1 bottom right, 2 top right, 3 top left).
    static void square(float x, float y, float w, float h, int16_t path, int16_t part, int corner = 0) {
        const int16_t f = static_cast<int16_t>(core.DWG1.NLS + 1);
        const float pts[4][2] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
        for (int k = 0; k < 4; ++k) {
            entityrecord& e = core.DWG1.entities[++core.DWG1.NLS];
            e = entityrecord{};
            e.kind = 1;
            const int a = (corner + k) % 4, b = (corner + k + 1) % 4;
            e.x1 = pts[a][0], e.y1 = pts[a][1], e.x2 = pts[b][0], e.y2 = pts[b][1];
            e.path = path;
            e.next = static_cast<int16_t>(k == 3 ? f : f + k + 1);
            e.prev = static_cast<int16_t>(k == 0 ? f + 3 : f + k - 1);
        }
        core.DWG1.paths[path] = pathrecord{};
        core.DWG1.paths[path].process = 1;
        core.DWG1.paths[path].pathpart = part;
    }

    // Two squares 10 apart with cut-short rapids on: the first (part 1) ends at 50,0, the second
    // (part `secondpart`) starts at 60,0.
    void cutshortsquares(int16_t secondpart) {
        machine(2, fullcontrol);
        jobdata();
        pth.holeavoid = 0;
        pth.cutshort = 1;
        pth.cutshortdistance = 20;
        square(0, 0, 50, 50, 1, 1, 1);
        square(60, 0, 50, 50, 2, secondpart);
        core.DWG1.pathcount = 2;
    }

    void generate() {
        headlessui().queue(Answer::ok());  // the program number as offered
        generatenc();
    }

    std::vector<std::string> program() { return lines("PLATEHOLES.NC"); }

    // Lines that are no moves: the NC functions and the frame in their order.
    std::vector<std::string> functions() {
        std::vector<std::string> out;
        for (const std::string& l : program())
            if (l.rfind("G1", 0) != 0 && l.rfind("G2", 0) != 0 && l.rfind("G3", 0) != 0 && l.rfind("G0", 0) != 0 && l[0] != 'X' && l[0] != 'F')
                out.push_back(l);
        return out;
    }

    // Moves that cut: straight moves and arcs.
    std::vector<movecall> cuts() const {
        std::vector<movecall> out;
        for (const movecall& m : moves)
            if ((m.kind == 2 || m.kind == 5) && m.number >= 1 && m.number <= 3 && m.word == "G") out.push_back(m);
        return out;
    }
    std::vector<movecall> rapids() const {
        std::vector<movecall> out;
        for (const movecall& m : moves)
            if (m.kind == 2 && m.number == 0 && m.word == "G") out.push_back(m);
        return out;
    }
};

TEST_F(Generator, PlateWithHolesCutsEveryContourOnceInPathOrder) {
    plateholes();
    generate();
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(nc.generatedflag, 1);
    EXPECT_TRUE(headlessui().logged("NC program generated in file "));
    ASSERT_TRUE(exists("PLATEHOLES.NC"));

    // Outside contour with kerf left, five holes with kerf right, each its own process on and off.
    std::vector<std::string> f = functions();
    const auto head = std::find(f.begin(), f.end(), "G41D1");
    ASSERT_NE(head, f.end());
    std::vector<std::string> body(head, f.end());
    std::vector<std::string> expected = {"G41D1", "M07", "M08", "G40"};
    for (int hole = 0; hole < 5; ++hole)
        for (const char* l : {"G42D1", "M07", "M08", "G40"}) expected.push_back(l);
    expected.push_back("M30");
    expected.push_back("%");
    EXPECT_EQ(body, expected);

    // The F word comes once, between the first ON and the first move.
    const auto all = program();
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const std::string& l) { return !l.empty() && l[0] == 'F'; }), 1);

    // The ring starts at its lowest entity (0,0 to 200,0), each hole at its lowest arc.
    const auto c = cuts();
    ASSERT_EQ(c.size(), 14u);
    const float targets[][2] = {{200, 0}, {200, 100}, {0, 100}, {0, 0}, {10, 15}, {20, 15}, {180, 15}, {190, 15},
                                {180, 85}, {190, 85}, {10, 85}, {20, 85}, {85, 50}, {115, 50}};
    for (std::size_t k = 0; k < c.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(c[k].from.x + c[k].by.x, targets[k][0], 1e-4);
        EXPECT_NEAR(c[k].from.y + c[k].by.y, targets[k][1], 1e-4);
    }
    EXPECT_EQ(c[4].kind, 5);
    EXPECT_EQ(c[4].number, 2);
    EXPECT_NEAR(c[4].centre.x, 15, 1e-4);
    EXPECT_NEAR(c[4].centre.y, 15, 1e-4);
    // No rapid before the first path: the program starts at its first point.
    const auto r = rapids();
    ASSERT_EQ(r.size(), 5u);
    EXPECT_NEAR(r[0].from.x + r[0].by.x, 20, 1e-4);
    EXPECT_NEAR(r[0].from.y + r[0].by.y, 15, 1e-4);
}

// The demo plate's program after its head, line by line: the feed once, the ring from its
// lowest entity, each hole from its lowest arc with its own rapid, kerf and process codes.
TEST_F(Generator, PlateWithHolesProgramLineByLine) {
    plateholes();
    generate();
    ASSERT_EQ(core.statusflag, 0);
    const auto all = program();
    const auto origin = std::find(all.begin(), all.end(), "G50X0.Y0.");
    ASSERT_NE(origin, all.end());
    std::vector<std::string> want = {"G50X0.Y0.", "G41D1", "M07", "F2200", "G1X200.Y0.", "X200.Y100.", "X0.Y100.", "X0.Y0.", "M08", "G40"};
    const struct {
        const char *from, *to, *i;
    } holes[] = {{"X20.Y15.", "X10.Y15.", "5."}, {"X190.Y15.", "X180.Y15.", "5."}, {"X190.Y85.", "X180.Y85.", "5."},
                 {"X20.Y85.", "X10.Y85.", "5."}, {"X115.Y50.", "X85.Y50.", "15."}};
    for (const auto& h : holes) {
        for (const std::string& l : {"G0" + std::string(h.from), std::string("G42D1"), std::string("M07"),
                                     "G2" + std::string(h.to) + "I-" + h.i + "J0.", std::string(h.from) + "I" + h.i + "J0.",
                                     std::string("M08"), std::string("G40")})
            want.push_back(l);
    }
    want.push_back("M30");
    want.push_back("%");
    EXPECT_EQ(std::vector<std::string>(origin, all.end()), want);
}

// Without a start rapid the machine stands at the first pierce, which the origin block makes
// program zero: the program counts from there whichever program writes it, the plate moved
// away from the drawing's zero.
TEST_F(Generator, WithoutAStartRapidProgramZeroIsTheFirstPierce) {
    const struct {
        const char* program;
        int16_t cad, nest;
    } programs[] = {{"CAD", 1, 0}, {"nesting", 0, 1}, {"plotting", 0, 0}};
    for (const auto& run : programs) {
        SCOPED_TRACE(run.program);
        cleardrawing();
        plateholes();
        for (int16_t e = 1; e <= core.DWG1.NLS; ++e) {
            entityrecord& r = core.DWG1.entities[e];
            r.x1 += 50, r.x2 += 50, r.xc += 50;
            r.y1 += 30, r.y2 += 30, r.yc += 30;
        }
        core.cadmode = run.cad;
        core.nestmode = run.nest;
        nc.ncorigin = {};
        generate();
        core.nestmode = 0;
        core.cadmode = 1;
        ASSERT_EQ(core.statusflag, 0);
        const auto all = program();
        const auto origin = std::find(all.begin(), all.end(), "G50X0.Y0.");
        ASSERT_NE(origin, all.end());
        const std::vector<std::string> ring = {"G50X0.Y0.", "G41D1", "M07", "F2200", "G1X200.Y0.", "X200.Y100.", "X0.Y100.", "X0.Y0."};
        EXPECT_EQ(std::vector<std::string>(origin, origin + std::min<std::ptrdiff_t>(8, all.end() - origin)), ring);
        EXPECT_NE(std::find(all.begin(), all.end(), "G0X20.Y15."), all.end());
    }
}

TEST_F(Generator, RunWithoutPathsOpensAndClosesTheProgram) {
    core.DWG1.partname = "PLATEHOLES";
    core.DWG1.material = "MILD STEEL";
    core.DWG1.thickness = 10;
    generate();
    EXPECT_EQ(core.statusflag, 0);
    const auto l = program();
    ASSERT_GE(l.size(), 2u);
    EXPECT_EQ(l[l.size() - 2], "M30");
    EXPECT_EQ(l.back(), "%");
    EXPECT_TRUE(cuts().empty());
}

TEST_F(Generator, FailureAndCancelLeaveTheOldProgram) {
    plateholes();
    write("PLATEHOLES.NC", "OLD PROGRAM\r\n");
    // A cancel of the start point after the program was opened drops what was written.
    nc.batchoutput = 0;
    headlessui().queue({Answer::withtext(root + "PLATEHOLES.NC"), Answer::yes(), Answer::ok(), Answer::yes(), Answer::cancel()});
    generatenc();
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(nc.generatedflag, 0);
    EXPECT_EQ(read("PLATEHOLES.NC"), "OLD PROGRAM\r\n");
    EXPECT_FALSE(headlessui().logged("NC program generated in file "));
    EXPECT_TRUE(headlessui().scriptempty());

    // A batch run without material fails before anything is opened.
    nc.batchoutput = 1;
    nc.usesequence = 0;
    core.DWG1.material.clear();
    generate();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(nc.generatedflag, 0);
    EXPECT_EQ(read("PLATEHOLES.NC"), "OLD PROGRAM\r\n");
    EXPECT_TRUE(headlessui().logged("Must set material and Thickness"));
    EXPECT_EQ(files(), (std::vector<std::string>{"CONTROL.DAT", "DRILLTAP.DAT", "FEEDS.DAT", "MATERIAL.DAT", "PLATEHOLES.NC",
                                                 "PNUM", "PROCESS.DAT", "SETUP.DAT"}));
}

TEST_F(Generator, BadLinksEndTheChainWithoutHanging) {
    plateholes();
    core.DWG1.entities[3].next = 900;  // beyond the count
    core.DWG1.entities[6].next = 6;    // onto itself
    core.DWG1.paths[4].process = 0;    // no process: not written
    generate();
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_TRUE(headlessui().logged("Ignoring pointer "));
    // The ring is cut up to the bad link and taken up again at entity 4; path 4 is left out.
    EXPECT_EQ(cuts().size(), 12u);
}

TEST_F(Generator, NoStartEntityIsReportedAndThePathSkipped) {
    plateholes();
    for (int16_t e : {int16_t{5}, int16_t{6}}) core.DWG1.entities[e].path = 0;
    generate();
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_TRUE(headlessui().logged("No start entity for layer  2"));
    EXPECT_EQ(cuts().size(), 12u);
}

TEST_F(Generator, SmallGapBeforeAnArcKeepsTheArcOnOneCircle) {
    plateholes();
    // The hole's second arc starts 0.05 off the end of the first.
    core.DWG1.entities[6].x1 = 10.0f;
    core.DWG1.entities[6].y1 = 15.05f;
    generate();
    const auto c = cuts();
    ASSERT_GE(c.size(), 6u);
    const movecall& arc = c[5];
    const float r1 = std::hypot(arc.from.x - arc.centre.x, arc.from.y - arc.centre.y);
    const float r2 = std::hypot(arc.from.x + arc.by.x - arc.centre.x, arc.from.y + arc.by.y - arc.centre.y);
    EXPECT_NEAR(r1, r2, 1e-4);
}

TEST_F(Generator, KerfCodesFollowThePathSideAndKind) {
    machine(2, fullcontrol);
    plateholes();
    core.DWG1.paths[1].pathkind = 2;
    core.DWG1.paths[2].pathkind = 3;  // a large hole
    core.DWG1.paths[3].kerfside = 0;  // no kerf
    generate();
    ASSERT_EQ(core.statusflag, 0);
    const auto f = functions();
    std::vector<std::string> kerf;
    for (const std::string& l : f)
        if (l.rfind("G4", 0) == 0) kerf.push_back(l);
    // Outside contour: left; large hole: right inside; path 3 none; the other holes right.
    const std::vector<std::string> expected = {"G41", "G40", "G42 INSIDE", "G40", "G42", "G40", "G42", "G40", "G42", "G40"};
    EXPECT_EQ(kerf, expected);
}

TEST_F(Generator, StraightRapidsLiftTheHeadOnlyOverCutContours) {
    machine(2, fullcontrol);
    jobdata();
    pth.holeavoid = 2;
    square(40, -20, 20, 40, 1, 1);  // cut first
    square(0, 0, 10, 10, 2, 2);     // reached from 40,-20 without crossing anything
    square(100, 0, 10, 10, 3, 3);   // reached from 0,0 across the first square
    core.DWG1.pathcount = 3;
    generate();
    ASSERT_EQ(core.statusflag, 0);
    const auto f = functions();
    EXPECT_EQ(std::count(f.begin(), f.end(), "HUP"), 1);
    EXPECT_EQ(nc.headupcount, 1);
    const auto up = std::find(f.begin(), f.end(), "HUP");
    ASSERT_NE(up, f.end());
    ASSERT_LT(up + 1, f.end());
    EXPECT_EQ(*(up + 1), "HDOWN");
    EXPECT_EQ(rapids().size(), 2u);
}

TEST_F(Generator, CutShortLinksTwoPartsWithoutARapid) {
    cutshortsquares(2);
    generate();
    ASSERT_EQ(core.statusflag, 0);
    const auto f = functions();
    EXPECT_EQ(std::count(f.begin(), f.end(), "M07"), 1);
    EXPECT_EQ(std::count(f.begin(), f.end(), "M08"), 1);
    EXPECT_EQ(std::count(f.begin(), f.end(), "RON"), 0);
    EXPECT_TRUE(rapids().empty());
    EXPECT_EQ(cuts().size(), 9u);  // eight sides and the link
}

// In the drawing program the link is tested on the drawing: a loose line across the gap, or a
// next path of the same part, keeps the rapid; the rings of both squares stay as they were.
TEST_F(Generator, DrawingProgramCutShortTestsTheDrawing) {
    struct Case {
        const char* name;
        bool across;
        int16_t secondpart;
        std::size_t rapids;
    } cases[] = {{"clear", false, 2, 0}, {"line across", true, 2, 1}, {"same part", false, 1, 1}, {"no part", false, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cleardrawing();
        moves.clear();
        headlessui().reset();
        cutshortsquares(c.secondpart);
        if (c.across) {
            entityrecord& e = core.DWG1.entities[++core.DWG1.NLS];
            e = entityrecord{};
            e.kind = 1;
            e.x1 = 55, e.y1 = -5, e.x2 = 55, e.y2 = 5;
        }
        std::vector<std::array<int16_t, 2>> links;
        for (int16_t i = 1; i <= 8; ++i) links.push_back({core.DWG1.entities[i].prev, core.DWG1.entities[i].next});
        generate();
        ASSERT_EQ(core.statusflag, 0);
        EXPECT_EQ(rapids().size(), c.rapids);
        EXPECT_EQ(cuts().size(), 8u + (c.rapids == 0 ? 1u : 0u));
        for (int16_t i = 1; i <= 8; ++i) {
            EXPECT_EQ(core.DWG1.entities[i].prev, links[static_cast<std::size_t>(i - 1)][0]) << i;
            EXPECT_EQ(core.DWG1.entities[i].next, links[static_cast<std::size_t>(i - 1)][1]) << i;
        }
        EXPECT_EQ(core.DWG1.NLS, c.across ? 9 : 8);
        EXPECT_FALSE(headlessui().logged("Loop in NC path"));
    }
}

// Rectangular rapids: the contour cut last is left along the main direction of travel, and a
// leg that would run into an earlier contour stops short of its box and turns.
TEST_F(Generator, RectangularRapidsRouteRoundEarlierContours) {
    machine(2, fullcontrol);
    jobdata();
    pth.holeavoid = 1;
    nc.clearancemargin = 2;
    square(22, -25, 6, 10, 1, 1);  // cut first; it lies across the way to path 3
    // Path 2: a square 0..20 entered at the middle of its right side, left by an exit to 22,10.
    const int16_t f = static_cast<int16_t>(core.DWG1.NLS + 1);
    const float pts[][2] = {{20, 10}, {20, 20}, {0, 20}, {0, 0}, {20, 0}, {20, 10}, {22, 10}};
    for (int k = 0; k < 6; ++k) {
        entityrecord& e = core.DWG1.entities[++core.DWG1.NLS];
        e = entityrecord{};
        e.kind = 1;
        e.x1 = pts[k][0], e.y1 = pts[k][1], e.x2 = pts[k + 1][0], e.y2 = pts[k + 1][1];
        e.path = 2;
        e.prev = static_cast<int16_t>(k == 0 ? 0 : f + k - 1);
        e.next = static_cast<int16_t>(k == 5 ? 0 : f + k + 1);
        e.role = k == 5 ? 8 : 0;
    }
    core.DWG1.paths[2] = pathrecord{};
    core.DWG1.paths[2].process = 1;
    core.DWG1.paths[2].pathpart = 2;
    square(30, -50, 10, 10, 3, 3, 3);  // starts at 30,-40
    core.DWG1.pathcount = 3;
    generate();
    ASSERT_EQ(core.statusflag, 0);
    const auto f2 = functions();
    EXPECT_EQ(std::count(f2.begin(), f2.end(), "HUP"), 0);
    const auto r = rapids();
    ASSERT_EQ(r.size(), 4u);  // straight to path 2, then three legs to path 3
    const float legs[][2] = {{22, -12.9f}, {30, -12.9f}, {30, -40}};
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(r[k + 1].from.x + r[k + 1].by.x, legs[k][0], 1e-3);
        EXPECT_NEAR(r[k + 1].from.y + r[k + 1].by.y, legs[k][1], 1e-3);
    }
    EXPECT_EQ(nc.addedrapidcount, 2);
    EXPECT_EQ(nc.headupcount, 0);
}

// The rapid check skips the boxes of earlier contours that lie clear of the move: on a grid of
// squares, moves whose ends lie on, just beside and within the side test's slack of the boxes
// find a crossed contour exactly when the box and crossing tests of every earlier path do.
TEST_F(Generator, RapidCheckFindsWhatTheTestsOfEveryEarlierPathFind) {
    machine(2, fullcontrol);
    jobdata();
    int16_t paths = 0;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 4; ++j) {
            ++paths;
            square(30.0f * i, 30.0f * j, 20, 20, paths, paths);
        }
    core.DWG1.pathcount = paths;
    setpathboxes();
    buildpathlists();
    ASSERT_TRUE(processexists(1));
    ASSERT_EQ(nc.processclass[1], 2);
    pth.curpath = static_cast<int16_t>(paths + 1);
    std::mt19937 random{11};
    const float w = core.widetolerance;
    const float offsets[] = {0, w / 2, -w / 2, 2 * w, -2 * w, 0.5f, -0.5f, 4, -4};
    // A coordinate on a side of some box, moved by one of the offsets, or anywhere.
    auto coordinate = [&](int axis) {
        const int p = std::uniform_int_distribution<int>(1, paths)(random);
        const std::array<float, 4> b = getpathextents(static_cast<int16_t>(p));
        if (std::uniform_int_distribution<int>(0, 4)(random) == 0) return std::uniform_real_distribution<float>(-10, 190)(random);
        const float side = b[static_cast<std::size_t>(axis + 2 * std::uniform_int_distribution<int>(0, 1)(random))];
        return side + offsets[std::uniform_int_distribution<std::size_t>(0, std::size(offsets) - 1)(random)];
    };
    int crossed = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        const vector2 from{coordinate(0), coordinate(1)};
        vector2 to{coordinate(0), coordinate(1)};
        // Legs along an axis, as the routed rapids make them, and slanted moves.
        if (trial % 3 == 0) to.y = from.y;
        else if (trial % 3 == 1) to.x = from.x;
        bool expected = false;
        for (int16_t p = 1; p <= paths && !expected; ++p) {
            int16_t side = 0;
            const std::array<float, 4> b = getpathextents(p);
            const bool within = from.x >= b[0] && from.x <= b[2] && from.y >= b[1] && from.y <= b[3];
            if (movehitsbox(from, to, b, side) == 0 && !within) continue;
            expected = movecrossespath(from, to, p);
        }
        EXPECT_EQ(legcrossespath(from, to), expected) << "from " << from.x << "," << from.y << " to " << to.x << "," << to.y;
        crossed += expected ? 1 : 0;
    }
    EXPECT_GT(crossed, 300);
}

TEST_F(Generator, RectangularRapidThroughTheLastContourLiftsTheHead) {
    machine(2, fullcontrol);
    jobdata();
    pth.holeavoid = 1;
    // A circle cut first, left at 10,0; the next path lies straight across it, and so does
    // the way out of its box along X.
    for (int k = 0; k < 2; ++k) {
        entityrecord& e = core.DWG1.entities[++core.DWG1.NLS];
        e = entityrecord{};
        e.kind = 2;
        e.x1 = k == 0 ? 10.0f : -10.0f, e.x2 = -e.x1;
        e.path = 1;
        e.next = e.prev = static_cast<int16_t>(k == 0 ? 2 : 1);
    }
    core.DWG1.paths[1] = pathrecord{};
    core.DWG1.paths[1].process = 1;
    square(-50, -5, 10, 10, 2, 2, 1);  // starts at -40,-5
    core.DWG1.pathcount = 2;
    generate();
    ASSERT_EQ(core.statusflag, 0);
    const auto f = functions();
    EXPECT_EQ(std::count(f.begin(), f.end(), "HUP"), 1);
    EXPECT_EQ(nc.headupcount, 1);
    EXPECT_EQ(rapids().size(), 1u);
}

// A change of torch count or spacing sends the head home and writes the new spacing; a path
// without its own count after a group of two returns to one torch.
TEST_F(Generator, TorchSpacingIsWrittenAtEachChange) {
    machine(2, (std::string(fullcontrol) + "/TORCH SPACING/\r\nTS\r\n").c_str());
    jobdata();
    const int16_t counts[] = {2, 2, 0};
    for (int16_t p = 1; p <= 3; ++p) {
        square(static_cast<float>(100 * p), 100, 10, 10, p, p);
        core.DWG1.paths[p].torchcount = counts[p - 1];
        core.DWG1.paths[p].torchspacing = 300;
    }
    core.DWG1.pathcount = 3;
    generate();
    ASSERT_EQ(core.statusflag, 0);
    const auto f = functions();
    EXPECT_EQ(std::count(f.begin(), f.end(), "TS"), 2);
    // Before the third path: home, the spacing, then the rapid to the path.
    const auto r = rapids();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_NEAR(r[1].from.x + r[1].by.x, 0, 1e-4);
    EXPECT_NEAR(r[1].from.y + r[1].by.y, 0, 1e-4);
    EXPECT_NEAR(r[2].from.x + r[2].by.x, 300, 1e-4);
}

// Incremental output at three places: the written moves of a closed polygon of a thousand
// lines and arcs add up to its start, and each arc stays on its circle.
TEST_F(Generator, ThousandSegmentPolygonClosesInIncrementalOutput) {
    jobdata();
    settings.absoluteoutput = 0;
    settings.decimalplaces = 3;
    settings.ncresolution = 1000;
    const int n = 1000;
    const double cx = 500.3, cy = 400.7, radius = 377.77;
    auto at = [&](int k) {
        const double a = 2 * 3.14159265358979323846 * k / n;
        return vector2{static_cast<float>(cx + radius * std::cos(a)), static_cast<float>(cy + radius * std::sin(a))};
    };
    for (int k = 0; k < n; ++k) {
        entityrecord& e = core.DWG1.entities[++core.DWG1.NLS];
        e = entityrecord{};
        const vector2 a = at(k), b = at(k + 1 == n ? 0 : k + 1);
        e.kind = k % 2 == 0 ? 1 : 2;  // lines and arcs of the circle in turn
        e.x1 = a.x, e.y1 = a.y, e.x2 = b.x, e.y2 = b.y;
        e.xc = static_cast<float>(cx), e.yc = static_cast<float>(cy);
        e.path = 1;
        e.next = static_cast<int16_t>(k + 1 == n ? 1 : k + 2);
        e.prev = static_cast<int16_t>(k == 0 ? n : k);
    }
    core.DWG1.pathcount = 1;
    core.DWG1.paths[1] = pathrecord{};
    core.DWG1.paths[1].process = 1;
    generate();
    ASSERT_EQ(core.statusflag, 0);
    // Read the program back: every X, Y, I, J word is relative to the position before it.
    double x = at(0).x, y = at(0).y;
    int written = 0;
    bool started = false;
    for (const std::string& l : program()) {
        const bool arc = l.rfind("G2", 0) == 0 || l.rfind("G3", 0) == 0;
        const bool move = arc || l.rfind("G1", 0) == 0 || (!l.empty() && (l[0] == 'X' || l[0] == 'Y'));
        if (!move) continue;
        if (!started) started = l.rfind("G1", 0) == 0;
        if (!started) continue;
        auto word = [&](char letter, bool& found) {
            const std::size_t p = l.find(letter);
            found = p != std::string::npos;
            return found ? val(std::string_view(l).substr(p + 1)) : 0.0;
        };
        bool hx = false, hy = false, hi = false, hj = false;
        const double dx = word('X', hx), dy = word('Y', hy), ci = word('I', hi), cj = word('J', hj);
        if (arc || hi || hj) {
            const double r1 = std::hypot(ci, cj), r2 = std::hypot(x + ci - (x + dx), y + cj - (y + dy));
            EXPECT_NEAR(r1, r2, 0.003) << l;
        }
        x += dx;
        y += dy;
        ++written;
        const vector2 end = at(written == n ? 0 : written);
        EXPECT_NEAR(x, end.x, 0.001) << "entity " << written;
        EXPECT_NEAR(y, end.y, 0.001) << "entity " << written;
    }
    EXPECT_EQ(written, n);
    EXPECT_NEAR(x, at(0).x, 0.001);
    EXPECT_NEAR(y, at(0).y, 0.001);
}

TEST(DepthPasses, RoundUpAndClampTheLastPass) {
    nc.extradepth = 0.4f;
    std::array<float, 101> d{};
    int16_t n = 0;
    struct Case {
        float pass;
        bool cutting;
        std::vector<float> depths;
    } cases[] = {
        {3, true, {6.6f, 3.6f, 0.6f, -0.4f}},
        {0, true, {-0.4f}},
        {5, true, {4.6f, -0.4f}},
        {3, false, {9.6f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pass);
        ASSERT_TRUE(depthpasses(10, c.pass, 10, c.cutting, d, n));
        ASSERT_EQ(n, static_cast<int16_t>(c.depths.size()));
        for (int16_t i = 1; i <= n; ++i) EXPECT_NEAR(d[static_cast<std::size_t>(i)], c.depths[static_cast<std::size_t>(i - 1)], 1e-4);
    }
    EXPECT_FALSE(depthpasses(10, 0.09f, 10, true, d, n));
}

TEST(NcFileName, SheetNumberGoesBeforeTheExtension) {
    struct Case {
        const char* nest;
        int16_t sheet, sheets;
        const char* name;
    } cases[] = {{"NEST.NC", 3, 4, "NEST 3.NC"}, {"NEST", 2, 2, "NEST 2"}, {"NEST.NC", 1, 4, "NEST.NC"}, {"NEST.NC", 3, 1, "NEST.NC"}};
    for (const Case& c : cases) {
        nest.nestnames.nestjobname = c.nest;
        nc.sheetnumber = c.sheet;
        nc.sheetcount = c.sheets;
        core.strreg = "OTHER";
        ncfilename();
        EXPECT_EQ(core.strreg, c.name);
    }
    nest.nestnames.nestjobname.clear();
    core.strreg = "KEPT";
    ncfilename();
    EXPECT_EQ(core.strreg, "KEPT");
}

// The quantity a drawing's texts give: taken as written while a part's count can hold it,
// refused and said otherwise, never cut down to the largest count.
TEST_F(Generator, AQuantityTextBeyondWhatAPartCountHoldsIsRefused) {
    const struct {
        const char* text;
        int16_t quantity;
        const char* said;  // empty: nothing
    } cases[] = {
        {"QTY = 12", 12, ""},
        {"QUANTITY=32767", 32767, ""},
        {"QTY = 70000", 0, "quantity 70000 is not one of 0 to 32767"},
        {"QTY=-3", 0, "quantity -3 is not one of 0 to 32767"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        cleardrawing();
        entityrecord& e = core.DWG1.entities[++core.DWG1.NLS];
        e = entityrecord{};
        e.kind = 3;
        e.text = c.text;
        headlessui().clearlog();
        readficheptexts();
        EXPECT_EQ(core.DWG1.quantity, c.quantity);
        if (*c.said) {
            EXPECT_TRUE(headlessui().logged(c.said));
        } else {
            EXPECT_FALSE(headlessui().logged("is not one of"));
        }
    }
}

}  // namespace
}  // namespace cnc
