// The bevelled demo part through the AUTO batch on a bevel machine of every bevel control
// type, each program read back by the interpreter of its control: every arc's ends lie on one
// circle and the pierce stands on a lead-in off the part. A part whose joint the pass layout
// refuses gets no program.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "bevel/bevelstate.h"
#include "cad/cadroutines.h"
#include "cad/cadstate.h"
#include "config/programstate.h"
#include "config/settings.h"
#include "core/core.h"
#include "core/corestate.h"
#include "exchange/camfile.h"
#include "exchange/exchangestate.h"
#include "platform/headless/headless.h"
#include "tests/config/configfixture.h"
#include "tests/nesting/readbackmoves.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

// A bevel machine: a cutting process whose layer is the drawing's CUT layer.
const char* bevelcontrol =
    "OPERATIONS\r\nPLASMA,2,1,12,80,2,M07,M08,,,\r\n/DXF\r\nCUT,1,0,12\r\n"
    "/KERF LEFT/\r\nG41\r\n/KERF RIGHT/\r\nG42\r\n/KERF OFF/\r\nG40\r\n"
    "/CLOSING STATEMENTS/\r\nM30\r\n";

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

class BevelBatch : public ConfigFolder {
protected:
    void SetUp() override {
        ConfigFolder::SetUp();
        for (const char* name : {"FEEDS.DAT", "DRILLTAP.DAT", "MATERIAL.DAT", "PROCESS.DAT", "KORVANE_ENGLISH.TXT", "OSTREL.PTH"})
            fs::copy_file(sourcefolder() + "/demo/" + name, root + name);
        std::tm date{};
        date.tm_year = 2024 - 1900;
        date.tm_mday = 15;
        fakeclock().date = date;
    }

    // The demo SETUP.DAT with the control type and weld preparation on.
    void machine(int16_t type) {
        std::ifstream in(sourcefolder() + "/demo/SETUP.DAT", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        std::string text = s.str();
        const std::string control = "CONTROL,2,";
        text.replace(text.find(control), control.size(), "CONTROL," + std::to_string(type) + ",");
        text.replace(text.rfind("END"), 3, "WELDPREP,1\r\nEND");
        write("SETUP.DAT", text);
        write("CONTROL.DAT", bevelcontrol);
    }

    // The 200 x 100 plate of thickness 20, counter-clockwise from the origin: the bottom and
    // right sides a V of 30 degrees through the thickness, the top and left a Y (root face and
    // upper groove); `d` the dihedral angle of every side.
    void part(const std::string& name, float d) {
        core.entitycapacity = 400;
        core.pathcapacity = core.blockcapacity = core.bevelcapacity = 50;
        core.dimcapacity = core.pointcapacity = core.workarraycapacity = 50;
        core.slotcount = 30;
        core.capacitiesset = 1;
        cleardrawing();
        core.DWG1.partname = name;
        core.DWG1.material = "MILD STEEL";
        core.DWG1.thickness = 20;
        weldjointrecord v, y;
        v.d = d, v.a3 = 30, v.z3 = 20, v.z2 = 20, v.ImpOpt = 4, v.nZopt = 1;
        y.d = d, y.a3 = 45, y.z3 = 10, y.z2 = 20, y.ImpOpt = 6, y.nZopt = 1;
        const float x[5] = {0, 200, 200, 0, 0}, yy[5] = {0, 0, 100, 100, 0};
        for (int k = 0; k < 4; ++k) {
            entityrecord& e = core.DWG1.entities[++core.DWG1.NLS];
            e = entityrecord{};
            e.kind = 1;
            e.x1 = x[k], e.y1 = yy[k], e.x2 = x[k + 1], e.y2 = yy[k + 1];
            e.layer = "CUT";
            e.process = 1;
            e.weldjoint = k < 2 ? v : y;
        }
        core.viewscale = 1;
        core.viewcentre = {100, 50};
        // Weld values go into the file only when bevelling.
        bevel.bevelmode = 1;
        settings.weldprepmode = 1;
        exch.camfile = root + name + ".CAM";
        int16_t mode = 5;
        camfileio(mode);
        ASSERT_EQ(core.statusflag, 0);
    }

    void run(const std::string& list) {
        const fs::path kept = fs::current_path();
        fs::current_path(root);
        resetprogramstate();
        headlessui().clearlog();
        core.homedir = root;
        cad.commandline = "AUTO " + list;
        Main();
        fs::current_path(kept);
    }

    std::vector<std::string> program(const std::string& name) const {
        std::vector<std::string> out;
        std::ifstream in(root + name, std::ios::binary);
        for (std::string l; std::getline(in, l);) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            out.push_back(l);
        }
        return out;
    }
};

// Distance of a point from a straight move or an arc's chord ends; the demo part has no arcs
// in its outline, and its passes and leads are lines.
double fromsegment(const readback::move& m, double x, double y) {
    const double dx = m.ex - m.sx, dy = m.ey - m.sy, len2 = dx * dx + dy * dy;
    const double t = len2 > 0 ? std::clamp(((x - m.sx) * dx + (y - m.sy) * dy) / len2, 0.0, 1.0) : 0;
    return std::hypot(x - (m.sx + t * dx), y - (m.sy + t * dy));
}

// The bevel controls with what their reader lets the test see. Programs of 43, 44 and 49 are in
// the ESSI words, whose moves the reader hands on without telling rapids from cuts, so only
// their arcs are judged.
struct bevelcase {
    int16_t type;
    bool cutsknown;
};
const bevelcase bevelcases[] = {{23, true}, {29, true}, {41, true}, {43, false}, {44, false},
                                {46, true}, {48, true}, {49, false}, {50, true}};

// Every pass of the closed part is cut: the program holds the path's pierce and one for the
// second pass of the Y sides, which starts back at their start. A pierce stands off the passes
// along the sides (the moves longer than any ramp, step or loop; a pierce may stand in the kerf
// of a corner step already cut): the program begins there, so it is judged in its own frame.
TEST_F(BevelBatch, EveryBevelControlWritesArcsOnTheirCirclesAndPiercesOffThePart) {
    for (const bevelcase& c : bevelcases) {
        SCOPED_TRACE(testing::Message() << "control type " << c.type);
        for (const auto& entry : fs::directory_iterator(root))
            if (entry.path().extension() == ".NC") fs::remove(entry.path());
        machine(c.type);
        part("BEVPART", 90);
        write("PARTS.LST", "BEVPART.CAM\r\n");
        run("PARTS.LST");
        EXPECT_EQ(cad.exitstatus, 0) << joined(headlessui().log());
        EXPECT_FALSE(headlessui().logged("not cut")) << joined(headlessui().log());
        const std::vector<std::string> lines = program("BEVPART.NC");
        const std::vector<readback::move> moves = readback::interpret(lines, c.type);
        EXPECT_GE(moves.size(), 20u) << joined(lines);
        for (const readback::move& m : moves) {
            if (m.kind != 2) continue;
            const double r1 = std::hypot(m.sx - m.cx, m.sy - m.cy), r2 = std::hypot(m.ex - m.cx, m.ey - m.cy);
            EXPECT_NEAR(r1, r2, 2 * readback::resolution) << "arc from " << m.sx << "," << m.sy;
        }
        if (!c.cutsknown) continue;
        std::vector<std::size_t> pierces;
        for (std::size_t k = 0; k < moves.size(); ++k)
            if (moves[k].kind != 0 && (k == 0 || moves[k - 1].kind == 0)) pierces.push_back(k);
        EXPECT_EQ(pierces.size(), 2u) << joined(lines);
        for (std::size_t k : pierces) {
            const double px = moves[k].sx, py = moves[k].sy;
            for (std::size_t j = 0; j < moves.size(); ++j) {
                if (moves[j].kind == 0 || j == k || std::hypot(moves[j].ex - moves[j].sx, moves[j].ey - moves[j].sy) < 20) continue;
                EXPECT_GT(fromsegment(moves[j], px, py), 0.5) << "pierce at " << px << "," << py << " on the cut to " << moves[j].ex << "," << moves[j].ey << "\n" << joined(lines);
            }
        }
    }
}

TEST_F(BevelBatch, ARefusedJointIsNamedAndGetsNoProgram) {
    machine(41);
    part("GOOD", 90);
    part("BAD", 170);
    write("PARTS.LST", "BAD.CAM\r\nGOOD.CAM\r\n");
    run("PARTS.LST");
    EXPECT_EQ(cad.exitstatus, 2) << joined(headlessui().log());
    EXPECT_TRUE(headlessui().logged("Error in bevel calculation 2"));
    EXPECT_TRUE(headlessui().logged("BAD.CAM: pathing failed - skipped"));
    EXPECT_FALSE(exists("BAD.NC"));
    EXPECT_TRUE(exists("GOOD.NC"));
}

}  // namespace
}  // namespace cnc
