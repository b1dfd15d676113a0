// The bevelled demo part through the AUTO batch on a bevel machine of every bevel control
// type, each program read back by the interpreter of its control: every arc's ends lie on one
// circle and the pierce stands on a lead-in off the part. A part whose joint the pass layout
// refuses gets no program.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "bevel/bevelfields.h"
#include "bevel/bevelstate.h"
#include "cad/cadroutines.h"
#include "cad/cadstate.h"
#include "config/configstate.h"
#include "config/programstate.h"
#include "config/settings.h"
#include "config/setup.h"
#include "core/core.h"
#include "core/corestate.h"
#include "exchange/camfile.h"
#include "exchange/exchangestate.h"
#include "nc/ncroutines.h"
#include "nc/ncstate.h"
#include "ui/uistate.h"
#include "platform/headless/headless.h"
#include "tests/config/configfixture.h"
#include "config/controltraits.h"
#include "tests/nesting/readbackmoves.h"
#include "tests/support/ncsim.h"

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

    // The demo SETUP.DAT with the control type and weld preparation on; the control file
    // `controlfile` (the plain plasma machine unless given).
    void machine(int16_t type, const std::string& controlfile = bevelcontrol) {
        std::ifstream in(sourcefolder() + "/demo/SETUP.DAT", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        std::string text = s.str();
        const std::string control = "CONTROL,2,";
        text.replace(text.find(control), control.size(), "CONTROL," + std::to_string(type) + ",");
        text.replace(text.rfind("END"), 3, "WELDPREP,1\r\nEND");
        write("SETUP.DAT", text);
        write("CONTROL.DAT", controlfile);
    }

    // The 200 x 100 plate of thickness 20, counter-clockwise from the origin: the bottom and
    // right sides a V of 30 degrees through the thickness, the top and left a Y (root face and
    // upper groove); `d` the dihedral angle of every side.
    void part(const std::string& name, float d) {
        weldjointrecord v, y;
        v.d = d, v.a3 = 30, v.z3 = 20, v.z2 = 20, v.ImpOpt = 4, v.nZopt = 1;
        y.d = d, y.a3 = 45, y.z3 = 10, y.z2 = 20, y.ImpOpt = 6, y.nZopt = 1;
        partwith(name, {v, v, y, y});
    }

    // The same plate with the joints of its bottom, right, top and left sides.
    void partwith(const std::string& name, const std::array<weldjointrecord, 4>& joints) {
        // Weld values go into the file only when bevelling: the bevel machine's set-up and path
        // settings switch it on, as they do for the CAD program saving the part.
        core.homedir = root;
        readsetup();
        ASSERT_EQ(bevel.bevelmode, 1);
        ASSERT_EQ(settings.weldprepmode, 1);
        core.entitycapacity = 400;
        core.pathcapacity = core.blockcapacity = core.bevelcapacity = 50;
        core.dimcapacity = core.pointcapacity = core.workarraycapacity = 50;
        core.slotcount = 30;
        core.capacitiesset = 1;
        cleardrawing();
        core.DWG1.partname = name;
        core.DWG1.material = "MILD STEEL";
        core.DWG1.thickness = 20;
        const float x[5] = {0, 200, 200, 0, 0}, yy[5] = {0, 0, 100, 100, 0};
        for (int k = 0; k < 4; ++k) {
            entityrecord& e = core.DWG1.entities[++core.DWG1.NLS];
            e = entityrecord{};
            e.kind = 1;
            e.x1 = x[k], e.y1 = yy[k], e.x2 = x[k + 1], e.y2 = yy[k + 1];
            e.layer = "CUT";
            e.process = 1;
            e.weldjoint = joints[static_cast<std::size_t>(k)];
        }
        core.viewscale = 1;
        core.viewcentre = {100, 50};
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

    // Each case starts with no program of an earlier one in the folder.
    void clearprograms() {
        for (const auto& entry : fs::directory_iterator(root))
            if (entry.path().extension() == ".NC") fs::remove(entry.path());
    }
    // The demo bevel part through the CAD program's batch.
    void runbevelpart() {
        part("BEVPART", 90);
        write("PARTS.LST", "BEVPART.CAM\r\n");
        run("PARTS.LST");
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
        clearprograms();
        machine(c.type);
        runbevelpart();
        EXPECT_EQ(cad.exitstatus, 0) << joined(headlessui().log());
        EXPECT_FALSE(headlessui().logged("not cut")) << joined(headlessui().log());
        const std::vector<std::string> lines = program("BEVPART.NC");
        const std::vector<readback::move> moves = readback::interpret(lines, c.type);
        EXPECT_GE(moves.size(), 20u) << joined(lines);
        // Bevel cutting without a bevel head in the set-up keeps the kerf code, unless the
        // paths are kerf contours (48 and 50, below).
        if (c.type != 48 && c.type != 50) {
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find("G41") != std::string::npos; })) << joined(lines);
        }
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

// A bevel machine whose plasma paths take a fixed-bevel process where they tilt, chosen in the
// path settings, and whose control file gives the automatic bevel keys their own lines and the
// head commands the dialect's tilt word `tilt`.
std::string bevelheadcontrol(const std::string& tilt) {
    std::string head;
    if (!tilt.empty())
        for (const char* key : {"BEVEL TILT", "BEVEL ON", "BEVEL CHANGE", "BEVEL OFF"}) head += std::string("/") + key + "/\r\n" + tilt + "\r\n";
    return "OPERATIONS\r\nPLASMA,2,1,12,80,2,M07,M08,,,\r\nPLASMA BEVEL,3,1,12,80,2,M17,M18,,,\r\n/DXF\r\nCUT,1,0,12\r\n"
           "/KERF LEFT/\r\nG41\r\n/KERF RIGHT/\r\nG42\r\n/KERF OFF/\r\nG40\r\n" + head +
           "/BEVEL AUTO ON/\r\nM70\r\n/BEVEL AUTO OFF/\r\nM71\r\n/CLOSING STATEMENTS/\r\nM30\r\n";
}

// A move as the interpreter hands it on, with the head tilt and rotation it has read by then,
// degrees.
struct tiltedmove {
    readback::move m;
    double tilt = 0, rotation = 0;
};
std::vector<tiltedmove>* tiltedmoves = nullptr;
bool essitilt = false;  // the ESSI reader keeps the head angle in its own register

void taketiltedmove() {
    if (!tiltedmoves || (core.LT != ltstraight && core.LT != ltarc)) return;
    tiltedmove t;
    t.m.sx = tiltedmoves->empty() ? 0 : tiltedmoves->back().m.ex;
    t.m.sy = tiltedmoves->empty() ? 0 : tiltedmoves->back().m.ey;
    t.m.ex = t.m.sx + core.preg.x, t.m.ey = t.m.sy + core.preg.y;
    // These ESSI programs switch the process by machine lines, not by the rapid functions, so
    // every move counts; the one long rapid between the parts is upright, like the root face.
    t.m.kind = core.LT == ltarc ? 2 : (!essitilt && ncread.ncr.Gcode == 0 ? 0 : 1);
    t.tilt = (essitilt ? ncread.essi.bevelangle : ncread.ncr.tiltangle) / core.degree;
    t.rotation = ncread.ncr.rotangle / core.degree;
    tiltedmoves->push_back(t);
}

// The program read by the interpreter of its control, as the plotting program's measuring pass
// reads it, keeping the tilt with every move.
std::vector<tiltedmove> readtilts(const std::vector<std::string>& lines, int16_t control) {
    std::vector<tiltedmove> out;
    tiltedmoves = &out;
    essitilt = control == 43 || control == 49;
    nctools.plotncmovetap = taketiltedmove;
    readback::runinterpreter(lines, control);
    nctools.plotncmovetap = nullptr;
    tiltedmoves = nullptr;
    return out;
}

// The same part on a machine with a fixed-bevel process. Every dialect with automatic bevel
// commands switches the automatic bevel on at both ramps in (the path's pierce and the Y's
// second pass); 23 and 29 have none, and their plasma paths keep the cutting process, so no
// head command is written for them at all. The head commands carry the tilt the writers set,
// each in its dialect's word; the V's 30 degrees and the Y's upper groove at 45 stand in the
// program, and the upright head where the V ends. Where the reader takes the head words (41,
// 43, 44, 46, 48, 49), each pass reads back with its tilt within the word resolution: the V
// along the bottom and right, then the Y's root face upright and its upper groove along the top
// and left. 41 and 50 have no tilt word in their head command lines; 41 and 46 carry the tilt
// in their move words, and their rotation words read back as the head's rotation, every block
// taken. Bevel cutting comes from the machine's path settings, as in a real run.
TEST_F(BevelBatch, PassTiltsAndTheAutomaticBevelReadBack) {
    struct bevelcase {
        int16_t type;
        bool autobevel;                    // writes "BEVEL AUTO ON"
        const char* tiltword;              // the head commands' line in the control file
        bool readback;                     // the reader takes the tilt
        std::vector<std::string> written;  // head command lines with the pass tilts
        std::vector<double> rotations;     // the head's rotation along the V, the Y's root face, its groove
        bool signedback = false;           // the tilts read back with the sign the drawing holds
    };
    const bevelcase cases[] = {
        {23, false, "DXX", false, {}, {}},
        {29, false, "G00AXX", false, {}, {}},
        {41, true, "", true, {"G1X2.276Y7.071A30.R0", "G1X-191.124Y-92.929A45.R180.", "G1R0"}, {0, 0, 180}, true},
        {43, true, "122+NN", true, {"122-300", "122+0", "122-450"}, {}},
        {44, true, "ALXX", true, {"AL-30.", "AL0", "AL-45."}, {}},
        {46, true, "AXX", true, {"G1X2.276Y7.071A30.", "G1C-90.", "X-186.253Y-86.253A0", "G1X-191.124Y-92.929A45."}, {0, 0, 0}, true},
        {48, true, "AXX", true, {"A-30.", "A0", "A-45."}, {}},
        {49, true, "122+NN", true, {"122-300", "122+0", "122-450"}, {}},
        {50, true, "", false, {}, {}},
    };
    for (const bevelcase& c : cases) {
        SCOPED_TRACE(testing::Message() << "control type " << c.type);
        clearprograms();
        machine(c.type, bevelheadcontrol(c.tiltword));
        // The path settings choose the plasma and the bevel process.
        std::ifstream in(sourcefolder() + "/demo/OSTREL.PTH", std::ios::binary);
        std::stringstream settingsfile;
        settingsfile << in.rdbuf();
        const std::string text = settingsfile.str();
        write("OSTREL.PTH", "2\r\n 1 , 2\r\n" + text.substr(text.find('\n', text.find('\n') + 1) + 1));
        runbevelpart();
        EXPECT_EQ(cad.exitstatus, 0) << joined(headlessui().log());
        EXPECT_FALSE(headlessui().logged("not cut")) << joined(headlessui().log());
        const std::vector<std::string> lines = program("BEVPART.NC");
        ASSERT_FALSE(lines.empty()) << joined(headlessui().log());
        // "BEVEL AUTO ON" comes just before the process starts at a ramp in.
        int autoon = 0;
        for (std::size_t k = 0; k + 1 < lines.size(); ++k) autoon += lines[k] == "M70" && lines[k + 1] == "M17";
        EXPECT_EQ(autoon, c.autobevel ? 2 : 0) << joined(lines);
        for (const std::string& w : c.written) EXPECT_NE(std::find(lines.begin(), lines.end(), w), lines.end()) << w << "\n" << joined(lines);
        // No placeholder is left unexpanded.
        for (const std::string& l : lines) EXPECT_EQ(l.find("XX"), std::string::npos) << l;
        for (const std::string& l : lines) EXPECT_EQ(l.find("NN"), std::string::npos) << l;
        if (!c.readback) continue;
        std::vector<double> passtilts, rotations, signedtilts;
        headlessui().clearlog();
        for (const tiltedmove& t : readtilts(lines, c.type)) {
            if (t.m.kind == 0 || std::hypot(t.m.ex - t.m.sx, t.m.ey - t.m.sy) < 50) continue;
            const double tilt = std::fabs(t.tilt);
            if (passtilts.empty() || std::fabs(passtilts.back() - tilt) > 0.05) {
                passtilts.push_back(tilt);
                rotations.push_back(t.rotation);
                signedtilts.push_back(t.tilt);
            }
        }
        // The drawing holds a pass's tilt negated (the V's 30 degrees from the vertical as -30):
        // the reader hands back what the layout put into the drawing.
        if (c.signedback && signedtilts.size() == 3) {
            EXPECT_NEAR(signedtilts[0], -30, 0.05) << "the V pass\n" << joined(lines);
            EXPECT_NEAR(signedtilts[1], 0, 0.05) << "the Y's root face";
            EXPECT_NEAR(signedtilts[2], -45, 0.05) << "the Y's upper groove\n" << joined(lines);
        }
        // The fixture's automatic bevel codes are no process codes ("Illegal M"), but no head word is refused.
        EXPECT_FALSE(headlessui().logged("Unexpected Address")) << joined(headlessui().log());
        ASSERT_EQ(passtilts.size(), 3u) << joined(lines);
        EXPECT_NEAR(passtilts[0], 30, 0.05) << "the V pass";
        EXPECT_NEAR(passtilts[1], 0, 0.05) << "the Y's root face";
        EXPECT_NEAR(passtilts[2], 45, 0.05) << "the Y's upper groove";
        for (std::size_t k = 0; k < c.rotations.size(); ++k) EXPECT_NEAR(std::fabs(rotations[k]), c.rotations[k], 0.05) << "pass " << k;
    }
}

// Types 41 and 46 tilt the head by the "A" word of their moves, and their readers take the word
// negated; their head templates negate the angle too (46 in its "AXX", 41 in the "BXX" of its
// B/C-head variant). The V, Y and X joints of the table, with the X's lower groove leaning the
// other way, on the machine with a fixed-bevel process: every long cut reads back with the tilt
// the drawing holds for its pass, sign and all, in cutting order; the head template expands that
// tilt into the number the move's tilt word carries.
TEST_F(BevelBatch, TiltWordsOfTheHeadReadBackAsTheDrawingHoldsThem) {
    struct headcase {
        int16_t type;
        const char* headcommand;  // the head commands' line in the control file
        const char* tilttemplate; // the head template that writes the tilt
        bool bchead;              // the template belongs to the B/C-head variant
    };
    const headcase cases[] = {{41, "", "BXX", true}, {46, "AXX", "AXX", false}};
    for (const headcase& c : cases) {
        SCOPED_TRACE(testing::Message() << "control type " << c.type);
        clearprograms();
        machine(c.type, bevelheadcontrol(c.headcommand));
        std::ifstream in(sourcefolder() + "/demo/OSTREL.PTH", std::ios::binary);
        std::stringstream settingsfile;
        settingsfile << in.rdbuf();
        const std::string text = settingsfile.str();
        write("OSTREL.PTH", "2\r\n 1 , 2\r\n" + text.substr(text.find('\n', text.find('\n') + 1) + 1));
        weldjointrecord v, y, x, plain;
        v.d = 90, v.a3 = 30, v.z3 = 20, v.z2 = 20, v.ImpOpt = 4, v.nZopt = 1;
        y.d = 90, y.a3 = 45, y.z3 = 10, y.z2 = 20, y.ImpOpt = 6, y.nZopt = 1;
        x.d = 90, x.a1 = 30, x.a3 = 30, x.z3 = 5, x.z2 = 15, x.ImpOpt = 7, x.nZopt = 1;
        partwith("TABLE", {v, y, x, plain});
        write("PARTS.LST", "TABLE.CAM\r\n");
        run("PARTS.LST");
        ASSERT_EQ(cad.exitstatus, 0) << joined(headlessui().log());
        const std::vector<std::string> lines = program("TABLE.NC");
        ASSERT_FALSE(lines.empty()) << joined(headlessui().log());

        // The drawing's long cuts along the path chain, and the tilt of each, degrees.
        const drawingrecord& d = core.DWG1;
        std::vector<double> drawn;
        int16_t e = 0;
        for (int16_t k = 1; k <= d.NLS && e == 0; ++k)
            if (d.entities[k].prev == 0 && d.entities[k].path != 0 && d.entities[k].next != 0) e = k;
        ASSERT_NE(e, 0);
        for (int steps = 0; e >= 1 && e <= d.NLS && steps <= d.NLS; ++steps, e = d.entities[e].next) {
            const entityrecord& r = d.entities[e];
            if (r.kind != 1 || std::hypot(r.x2 - r.x1, r.y2 - r.y1) < 50) continue;
            const double tilt = r.bevelhead[0] * 180 / std::acos(-1.0);
            if (drawn.empty() || std::fabs(drawn.back() - tilt) > 0.05) drawn.push_back(tilt);
        }
        // V +30, Y 0 and +45, X -30, 0 and +30, the plain side upright: the drawing holds them negated.
        ASSERT_EQ(drawn.size(), 7u);
        std::vector<double> read;
        for (const tiltedmove& t : readtilts(lines, c.type)) {
            if (t.m.kind == 0 || std::hypot(t.m.ex - t.m.sx, t.m.ey - t.m.sy) < 50) continue;
            if (read.empty() || std::fabs(read.back() - t.tilt) > 0.05) read.push_back(t.tilt);
        }
        ASSERT_EQ(read.size(), drawn.size()) << joined(lines);
        for (std::size_t k = 0; k < drawn.size(); ++k) EXPECT_NEAR(read[k], drawn[k], 0.05) << "cut " << k << "\n" << joined(lines);

        // The template's number for each tilt is the one the moves' "A" word carries: the V's
        // pass, held as -30, is "A30." on the move and 30 in the template.
        settings.currentcontrol = c.type;
        const int16_t keptbchead = cfg.bcheadcontroller;
        const float keptzero = cfg.bcheadzero;
        cfg.bcheadcontroller = c.bchead ? 1 : 0;
        cfg.bcheadzero = 0;
        for (const double tilt : drawn) {
            if (std::fabs(tilt) < 0.05) continue;
            nc.ncwords.bevelangle = static_cast<float>(tilt);
            uis.strreg2 = c.tilttemplate;
            fillcodes();
            // 41's templates write two decimals, the moves' words whole degrees.
            ASSERT_GE(uis.strreg2.size(), 2u);
            EXPECT_EQ(uis.strreg2[0], c.tilttemplate[0]) << uis.strreg2;
            EXPECT_NEAR(std::stod(uis.strreg2.substr(1)), -tilt, 0.005) << uis.strreg2;
            const std::string word = "A" + std::to_string(static_cast<int>(std::lround(-tilt))) + ".";
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
                const std::size_t at = l.find(word);
                return at != std::string::npos && (at + word.size() == l.size() || !std::isdigit(static_cast<unsigned char>(l[at + word.size()])));
            })) << word << "\n" << joined(lines);
        }
        cfg.bcheadcontroller = keptbchead;
        cfg.bcheadzero = keptzero;
    }
}

// The kerf is applied once: either the machine's compensation words or the geometry. 48 and 50
// with weld preparation rebuild the paths as their kerf contours (2.2 from the feed table), so
// they write no compensation word and the header says so; the others cut the profile's passes
// under the kerf code. Either way the Y sides' upright root face, which has no kerf term of its
// own, is cut with the kerf 2.2 outward, and so is the upper groove: its pass stands off the root
// face by the groove's 10 at the top, less what its tilted kerf needs beyond those 2.2:
// 2.2 / cos 45 - 2.2 = 0.911, so 9.089 on every route.
TEST_F(BevelBatch, TheKerfIsAppliedOnceEitherByTheMachineOrInThePasses) {
    struct kerfcase {
        int16_t type;
        bool compensated;  // G41 or G42 written
    };
    const kerfcase cases[] = {{23, true}, {29, true}, {41, true}, {43, true}, {44, true},
                              {46, true}, {48, false}, {49, true}, {50, false}};
    const double rootfacetogroove = 10 - (2.2 / std::cos(45 * std::acos(-1.0) / 180) - 2.2);
    for (const kerfcase& c : cases) {
        SCOPED_TRACE(testing::Message() << "control type " << c.type);
        clearprograms();
        machine(c.type);
        runbevelpart();
        EXPECT_EQ(cad.exitstatus, 0) << joined(headlessui().log());
        const std::vector<std::string> lines = program("BEVPART.NC");
        ASSERT_FALSE(lines.empty()) << joined(headlessui().log());
        const auto has = [&](const char* word) {
            return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(word) != std::string::npos; });
        };
        EXPECT_EQ(has("G41") || has("G42"), c.compensated) << joined(lines);
        EXPECT_EQ(has("KERF COMPENSATED DIAMETER 4.4"), !c.compensated) << joined(lines);
        // The long upright sides in cutting order: the V's right side, then the Y's left side
        // as root face and as upper groove.
        std::vector<double> sides;
        for (const readback::move& m : readback::interpret(lines, c.type))
            if (std::fabs(m.ex - m.sx) < 0.01 && std::fabs(m.ey - m.sy) >= 50) sides.push_back(m.sx);
        ASSERT_EQ(sides.size(), 3u) << joined(lines);
        EXPECT_NEAR(std::fabs(sides[2] - sides[1]), rootfacetogroove, 0.05) << joined(lines);
    }
}

// The bevel table: a V, a Y and an X joint on every control type that bevels, through the CAD
// program's batch, on the 200 x 100 plate of 20 mm mild steel (kerf 2.2 from the feed table,
// and 2.2 for every thicker cut through a tilted torch), all joints at 90 degrees with the plan
// edge at the top surface: the V along the bottom, the Y up the right side, the X along the top,
// the left side upright. Offsets are across the side into the part, tilts from the vertical.
//
// Worked by hand, tan 30 = 0.57735, cos 30 = 0.86603, cos 45 = 0.70711:
//   V: groove of 30 through the whole 20: one pass (3), tilt +30, its line reaches the top at
//      20 tan 30 = 11.547.
//   Y: groove of 45 down to depth 10 above the root face: pass 2 upright on the edge (0), pass 3
//      tilt +45 reaching the top at 10 tan 45 = 10.
//   X: grooves of 30 from depths 5 and 15 about the root face on the edge: pass 1 tilt -30 from
//      the bottom at 5 tan 30 = 2.887, reaching the top at 2.887 - 20 tan 30 = -8.660; pass 2
//      upright at 0; pass 3 tilt +30, reaching the top at 5 tan 30 = 2.887.
// The torch must stand off each face by its kerf across the plan, outward whichever way it
// leans: 2.2 / cos 30 = 2.540 or 2.2 / cos 45 = 3.111, and 2.2 for an upright pass. The torch
// lines, from the drawn edges:
//   V 11.547 - 2.540 = 9.007; Y -2.2 and 10 - 3.111 = 6.889;
//   X -8.660 - 2.540 = -11.201, -2.2 and 2.887 - 2.540 = 0.346; the upright side -2.2.
// Two routes get there. A control whose kerf code stays in force moves every cut 2.2 outward,
// so its drawing holds each tilted pass 2.2 further in than its torch line (V 11.207, Y 9.089,
// X -9.001 and 2.546) and the upright ones on the edges; the kerf-contour controls (48, 50)
// hold the torch lines themselves and write no kerf code, and so does an ESSI bevel head, whose
// kerf function lines bevel cutting empties (43, 49 with ESSI function lines).
TEST_F(BevelBatch, EveryBevelControlCutsTheJointsOfTheTable) {
    const double kerf = 2.2, deg = std::acos(-1.0) / 180;
    struct passrow {
        int side;        // 0 bottom, 1 right, 2 top, 3 left
        int16_t pass;    // 0: the upright profile of a plain side
        double tilt;     // degrees
        double torch;    // the torch line's offset, by hand above
    };
    const passrow table[] = {
        {0, 3, 30, 9.007},
        {1, 2, 0, -2.2}, {1, 3, 45, 6.889},
        {2, 1, -30, -11.201}, {2, 2, 0, -2.2}, {2, 3, 30, 0.346},
        {3, 0, 0, -2.2},
    };
    weldjointrecord v, y, x, plain;
    v.d = 90, v.a3 = 30, v.z3 = 20, v.z2 = 20, v.ImpOpt = 4, v.nZopt = 1;
    y.d = 90, y.a3 = 45, y.z3 = 10, y.z2 = 20, y.ImpOpt = 6, y.nZopt = 1;
    x.d = 90, x.a1 = 30, x.a3 = 30, x.z3 = 5, x.z2 = 15, x.ImpOpt = 7, x.nZopt = 1;
    // Signed offset into the part of a point from side k of the counter-clockwise plate.
    const auto into = [](int k, double px, double py) {
        switch (k) {
        case 0: return py;
        case 1: return 200 - px;
        case 2: return 100 - py;
        default: return px;
        }
    };
    std::string essi = readback::essicontrol;
    essi.insert(essi.find("/COMMENT ON/"), "/DXF\r\nCUT,1,0,12\r\n");
    int bevelling = 0;
    for (int16_t t = 0; t < controltypecount; ++t) {
        if (!hasbevelcommands(t)) continue;
        ++bevelling;
        SCOPED_TRACE(testing::Message() << "control type " << t);
        // The kerf in the geometry with weld preparation: the bevel-head dialects, and the ESSI
        // ones, whose programs take no kerf code while they bevel.
        const bool contour = isbevelheaddialect(t) || isessicodes(t);
        clearprograms();
        machine(t, isessi(t) ? essi : std::string(bevelcontrol));
        partwith("TABLE", {v, y, x, plain});
        write("PARTS.LST", "TABLE.CAM\r\n");
        run("PARTS.LST");
        ASSERT_EQ(cad.exitstatus, 0) << joined(headlessui().log());

        // The drawing's passes: each pass entity with its tilt, and where it lies across its side.
        const drawingrecord& d = core.DWG1;
        std::vector<int> found(std::size(table), 0);
        for (int16_t e = 1; e <= d.NLS; ++e) {
            const entityrecord& r = d.entities[e];
            if (r.kind != 1 || r.role != 0 || std::hypot(r.x2 - r.x1, r.y2 - r.y1) < 50) continue;
            const bool across = std::fabs(r.y2 - r.y1) < 0.01;
            const int side = across ? (r.y1 < 50 ? 0 : 2) : (r.x1 > 100 ? 1 : 3);
            const double mid = into(side, (r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2);
            bool known = false;
            for (std::size_t k = 0; k < std::size(table); ++k) {
                const passrow& p = table[k];
                if (p.side != side || p.pass != passnumberof(r)) continue;
                known = true;
                ++found[k];
                const double held = contour ? p.torch : p.tilt == 0 ? 0.0 : p.torch + kerf;
                EXPECT_NEAR(mid, held, 0.002) << "side " << side << " pass " << p.pass;
                EXPECT_NEAR(r.bevelhead[0], -p.tilt * deg, 1e-5) << "side " << side << " pass " << p.pass;
                EXPECT_NEAR(r.bevelhead[1], -p.tilt * deg, 1e-5) << "side " << side << " pass " << p.pass;
            }
            EXPECT_TRUE(known) << "entity " << e << " pass " << passnumberof(r) << " on side " << side;
        }
        for (std::size_t k = 0; k < std::size(table); ++k)
            EXPECT_GE(found[k], 1) << "side " << table[k].side << " pass " << table[k].pass << " not in the drawing";

        // The program as the machine runs it: its first cut is the drawing's first lead-in,
        // which puts it on the plate; the machine moves every cut by the kerf to the side its
        // kerf code names; then every long cut lies on a torch line of the table, and every
        // line of the table is cut.
        const std::vector<std::string> lines = program("TABLE.NC");
        ncsim::machine m;
        if (isessi(t)) m.fam = ncsim::family::essi, m.resolution = m.unit = 0.1;
        const double word = isessi(t) ? 0.1 : 0.001;
        std::vector<ncsim::finding> unread;
        const std::vector<ncsim::move> moves = ncsim::run(lines, m, unread);
        EXPECT_TRUE(unread.empty()) << ncsim::describe(unread) << joined(lines);
        const auto first = std::find_if(moves.begin(), moves.end(), [](const ncsim::move& mv) { return mv.on; });
        ASSERT_NE(first, moves.end()) << joined(lines);
        double sx = 0, sy = 0;
        bool placed = false;
        for (int16_t e = 1; e <= d.NLS && !placed; ++e) {
            const entityrecord& r = d.entities[e];
            if (std::fabs((r.x2 - r.x1) - (first->to.x - first->from.x)) < 2 * word &&
                std::fabs((r.y2 - r.y1) - (first->to.y - first->from.y)) < 2 * word) {
                sx = r.x1 - first->from.x, sy = r.y1 - first->from.y;
                placed = true;
            }
        }
        ASSERT_TRUE(placed) << joined(lines);
        std::ostringstream faults;
        std::vector<int> cut(std::size(table), 0);
        for (const ncsim::move& mv : moves) {
            const double dx = mv.to.x - mv.from.x, dy = mv.to.y - mv.from.y, len = std::hypot(dx, dy);
            if (!mv.on || mv.arc || len < 50) continue;
            if ((mv.side != 0) != !contour) faults << "line " << mv.line << " kerf side " << mv.side << "\n";
            const double shift = mv.side == 0 ? 0 : kerf;
            const double nx = mv.side * dy / len, ny = -mv.side * dx / len;  // left of travel for -1
            const double ax = mv.from.x + sx + shift * nx, ay = mv.from.y + sy + shift * ny;
            const double bx = mv.to.x + sx + shift * nx, by = mv.to.y + sy + shift * ny;
            const bool across = std::fabs(dy) < 0.01 + word;
            const int side = across ? (ay < 50 ? 0 : 2) : (ax > 100 ? 1 : 3);
            const double at = into(side, (ax + bx) / 2, (ay + by) / 2);
            std::size_t best = std::size(table);
            for (std::size_t k = 0; k < std::size(table); ++k)
                if (table[k].side == side && (best == std::size(table) || std::fabs(table[k].torch - at) < std::fabs(table[best].torch - at))) best = k;
            if (std::fabs(at - table[best].torch) > 2 * word + 0.002) {
                faults << "line " << mv.line << ": torch at " << at << " on side " << side << ", nearest line of the table " << table[best].torch << "\n";
                continue;
            }
            ++cut[best];
        }
        for (std::size_t k = 0; k < std::size(table); ++k)
            if (cut[k] == 0) faults << "side " << table[k].side << " pass " << table[k].pass << " (" << table[k].torch << ") not cut\n";
        EXPECT_TRUE(faults.str().empty()) << faults.str() << joined(lines);
    }
    EXPECT_GT(bevelling, 0) << "the traits table names no control that bevels";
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
