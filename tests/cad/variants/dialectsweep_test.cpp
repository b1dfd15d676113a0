// Every control type with a builder, the corpus parts pathed by the path settings and written
// as the batch writes them, each program run by the shared simulator as its builder's machine
// reads it: every contour cut once and whole, pierces on lead-ins off the part, holes first,
// the kerf on the scrap side, arcs on their circles. The path options that change the words are
// swept: absolute and incremental, inch and millimetre, kerf codes or the kerf in the geometry,
// a rapid at the start or none, straight, arc or no leads.
//
// CI runs a fixed sample that holds every control type and every option at least once; the
// whole sweep runs with CNC_SWEEP=all, or on some types with CNC_SWEEP=5,10 (tools/dialectsweep.sh).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "../../config/configfixture.h"
#include "../../support/ncsim.h"
#include "cad/cad.h"
#include "cad/cadroutines.h"
#include "core/core.h"
#include "exchange/camfile.h"
#include "nc/nc.h"
#include "nctools/nctools.h"
#include "paths/paths.h"
#include "cad/cadstate.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nctools/nctoolsstate.h"
#include "config/settings.h"
#include "paths/pathsettings.h"
#include "paths/pathsstate.h"
#include "unpathedpart.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

// The path options of one program.
struct sweepoptions {
    bool absolute = true;
    bool inch = false;
    bool kerfgeometry = false;  // the kerf offset in the path rather than kerf codes
    bool startrapid = false;    // a rapid from the plate's corner to the first pierce
    // 1 straight, 2 arc (a quarter circle) lead-in and lead-out; 0 a straight lead-in and no
    // lead-out (a path without a lead-in pierces on its contour, which the path check refuses).
    int lead = 1;
    std::string text() const {
        static const char* const leads[] = {"no lead-out", "straight leads", "arc leads"};
        return std::string(absolute ? "absolute" : "incremental") + (inch ? ", inch" : ", mm") +
               (kerfgeometry ? ", kerf in the geometry" : ", kerf codes") + (startrapid ? ", rapid at the start" : "") + ", " + leads[lead];
    }
};

// The kerf of the path settings when the geometry carries it: the offset itself, half the kerf
// (the program's header names twice it as the compensated diameter).
constexpr double sweepkerfoffset = 1;

// Control types the simulator cannot run, each with its reason (none at present: every type
// 0 to 50 has a builder the simulator decodes).
struct sweepskipped {
    int type;
    const char* why;
};
const std::vector<sweepskipped> sweepunsimulated = {};

// Combinations whose words are too coarse for the parts: limits of the format, not faults of the
// writers (their words are as near the exact values as the format allows). The CI sample leaves
// them out; the whole sweep runs them and names each program they excuse with its reason.
// `type` -1 is every type; `part` null every part.
struct sweepopen {
    int type;
    bool (*applies)(const sweepoptions&);
    const char* part;
    const char* why;
};
// Type 14 writes tenths of its unit without a point: in inch a word is 2.54 mm, and no corpus
// part (holes of 5 mm, leads of a few) can be written within a word of its shape. ESSI in inch
// counts hundredths of an inch (0.254 mm): the bracket's 5 mm holes take leads whose pierce lies
// about 0.5 mm inside the contour (0.42 mm inside its 1.5 mm offset with the kerf in the
// geometry), within the two words the check allows each written point, so a sound pierce cannot
// be told from one on the contour; the same part in millimetre words passes.
const char* const sweepessiinch = "ESSI in inch counts hundredths of an inch: the bracket's small holes' pierces lie within two words of their contour";
const std::vector<sweepopen> sweepopenfaults = {
    {14, [](const sweepoptions& o) { return o.inch; }, nullptr, "type 14 counts tenths of its unit: a tenth of an inch is too coarse for any part"},
    {0, [](const sweepoptions& o) { return o.inch; }, "LBRACKET", sweepessiinch},
    {26, [](const sweepoptions& o) { return o.inch; }, "LBRACKET", sweepessiinch},
    {43, [](const sweepoptions& o) { return o.inch; }, "LBRACKET", sweepessiinch},
    {49, [](const sweepoptions& o) { return o.inch; }, "LBRACKET", sweepessiinch},
};
// The row that excuses the combination on the part (null: on some part), or null.
const sweepopen* sweepisopen(int16_t type, const sweepoptions& o, const char* part = nullptr) {
    for (const sweepopen& f : sweepopenfaults)
        if ((f.type < 0 || f.type == type) && f.applies(o) && (!part || !f.part || std::string(f.part) == part)) return &f;
    return nullptr;
}

const char* const sweepwordcontrol =
    "OPERATIONS\r\nPLASMA,2,1,12,80,2,M07,M08,,,\r\n/KERF LEFT/\r\nG41\r\n/KERF RIGHT/\r\nG42\r\n/KERF OFF/\r\nG40\r\n"
    "/CLOSING STATEMENTS/\r\nM30\r\n";
const char* const sweepessicontrol =
    "OPERATIONS\r\nPLASMA,2,1,12,80,2,7,8,,,\r\n/KERF LEFT/\r\n29\r\n/KERF RIGHT/\r\n30\r\n/KERF OFF/\r\n38\r\n"
    "/COMMENT ON/\r\n3\r\n/COMMENT OFF/\r\n4\r\n/CLOSING STATEMENTS/\r\n63\r\n";


// One field of a comma-separated line replaced, counted from 1.
std::string sweepfield(const std::string& line, int field, const std::string& value) {
    std::vector<std::string> f;
    std::stringstream s(line);
    std::string v;
    while (std::getline(s, v, ',')) f.push_back(v);
    if (field >= 1 && field <= static_cast<int>(f.size())) f[static_cast<std::size_t>(field - 1)] = value;
    std::string out;
    for (std::size_t k = 0; k < f.size(); ++k) out += (k ? "," : "") + f[k];
    return out;
}

class DialectSweep : public ConfigFolder {
protected:
    void SetUp() override {
        ConfigFolder::SetUp();
        for (const char* name : {"SETUP.DAT", "FEEDS.DAT", "DRILLTAP.DAT", "MATERIAL.DAT", "PROCESS.DAT", "KORVANE_ENGLISH.TXT", "OSTREL.PTH"})
            fs::copy_file(sourcefolder() + "/demo/" + name, root + name);
        for (const char* part : {"FLANGE", "LBRACKET", "PLATEHOLES"}) write(std::string(part) + ".CAM", camtest::unpathedpart(source("demo/" + std::string(part) + ".CAM")));
        // The demo parts as shipped, with their own paths and leads.
        for (const char* part : {"FLANGE", "LBRACKET", "PLATEHOLES"}) write(std::string("D") + part + ".CAM", source("demo/" + std::string(part) + ".CAM"));
        for (const char* part : {"LWSHAPES", "NESTED", "LWSQUARE"}) write(std::string(part) + ".CAM", camtest::unpathedpart(source("tests/cad/data/corpus/" + std::string(part) + ".CAM")));
        write("T2DFILES/HEADER.LST", "BEGIN_EINRICHTEPLAN_INFO\r\nC\r\nZA,MM,1\r\nENDE_EINRICHTEPLAN_INFO\r\n");
        write("T2DFILES/ST080.LST", "BEGIN_LTT_CALLS\r\nMM,AT,1,'@119XX'\r\nENDE_LTT_CALLS\r\n");
        write("T2DFILES/TRAILER.LST", "C\r\nBEGIN_PROGRAMM\r\n");
        pathsfile = read("OSTREL.PTH");
        setupfile = read("SETUP.DAT");
    }
    static std::string source(const std::string& name) {
        std::ifstream in(sourcefolder() + "/" + name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The program started on the machine of `type` set up for the options, as its owner sets it.
    void startmachine(int16_t type, const sweepoptions& o) {
        const bool numbered = type == 25 || type == 42;
        std::string setup = std::regex_replace(setupfile, std::regex("CONTROL,[0-9]+,"), "CONTROL," + inttext(type) + ",");
        setup = std::regex_replace(setup, std::regex("BLOCKNUMBERS,[0-9]+,[0-9]+"), numbered ? "BLOCKNUMBERS,2,1" : "BLOCKNUMBERS,0,1");
        setup = std::regex_replace(setup, std::regex("UNITS,[0-9,]+"), std::string("UNITS,0,") + (o.inch ? "1" : "0") + (o.absolute ? ",1" : ",0") + ",1,0");
        setup = std::regex_replace(setup, std::regex("PLACES,[0-9]+"), "PLACES," + inttext(places(type)));
        write("SETUP.DAT", setup);
        const bool essi = ncsim::machinefor(type, 1, false, true).fam == ncsim::family::essi;
        write("CONTROL.DAT", essi ? sweepessicontrol : sweepwordcontrol);
        // The path settings: outside and inside leads of the kind asked for, the kerf in the
        // geometry or not.
        std::stringstream in(pathsfile);
        std::string line, paths;
        for (int n = 1; std::getline(in, line); ++n) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const std::string kind = inttext(o.lead), entry = inttext(o.lead == 0 ? 1 : o.lead);
            if (n == 3) {
                line = sweepfield(sweepfield(line, 1, kind), 2, entry);
                line = sweepfield(line, 4, o.lead == 2 ? "4" : "0");
                line = sweepfield(sweepfield(line, 26, o.kerfgeometry ? "1" : "0"), 27, o.kerfgeometry ? inttext(static_cast<int>(sweepkerfoffset)) : "0");
            }
            if (n == 7) line = sweepfield(sweepfield(sweepfield(line, 2, entry), 5, kind), 8, o.lead == 2 ? "4" : "0");
            paths += line + "\r\n";
        }
        write("OSTREL.PTH", paths);
        nctools.chainmode = 0;
        cad.commandline = "";
        Main();
        cfg.chosentech = "ST080";
    }
    static int places(int16_t type) { return type == 14 ? 1 : 3; }
    // The batch's output of one part, nobody to answer; its lines.
    std::vector<std::string> output(const std::string& cam, const sweepoptions& o) {
        const std::string ncname = cam.substr(0, cam.rfind('.')) + ".NC";
        fs::remove(root + ncname);
        headlessui().clearlog();
        core.workdir = root;
        core.fullpathreg = root + cam;
        int16_t mode = 3;
        camfileio(mode);
        nc.batchoutput = 1;
        cad.batchmode = 1;
        nc.batchncfile = root + ncname;
        nc.ncoutputfile.clear();
        cad.ncwritten = 0;
        initpathsettings();
        const int16_t entsbefore = core.DWG1.NLS;
        allocatepaths();
        if (std::getenv("CNC_SWEEPDEBUG")) std::fprintf(stderr, "adjust %d width %g ents %d -> %d paths %d kerfapplied %d\n", pth.adjustgeometry, pth.kerfwidth, entsbefore, core.DWG1.NLS, core.DWG1.pathcount, core.DWG1.kerfapplied);
        settings.platelength = o.startrapid ? 3000 : 0;
        settings.platewidth = o.startrapid ? 1500 : 0;
        outputnccode();
        nc.batchoutput = 0;
        cad.batchmode = 0;
        nc.batchncfile.clear();
        std::vector<std::string> out;
        std::stringstream s(read(ncname));
        std::string line;
        while (std::getline(s, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            out.push_back(line);
        }
        return out;
    }
    // The simulator's machine for the program just written.
    static ncsim::machine simmachine(int16_t type, const sweepoptions& o) {
        ncsim::machine m = ncsim::machinefor(type, places(type), o.inch, o.absolute);
        // The ESSI control file here has kerf codes (29, 30, 38).
        m.kerfcodes = (m.fam == ncsim::family::essi || m.kerfcodes) && !o.kerfgeometry;
        if (o.kerfgeometry) m.kerfoffset = sweepkerfoffset;
        m.start = {nc.programstart.x, nc.programstart.y};
        return m;
    }
    // One part on one machine: what the simulator finds, as a test's message; empty when sound.
    std::string sweepone(int16_t type, const sweepoptions& o, const char* part) {
        const std::vector<std::string> program = output(std::string(part) + ".CAM", o);
        if (program.empty()) {
            std::string said = "no program written (" + nc.ncoutputfile + ")\n";
            for (const std::string& l : headlessui().log()) said += l + "\n";
            return said;
        }
        // CNC_SWEEPDUMP names a folder that keeps every program written, to run it again by hand.
        if (const char* dump = std::getenv("CNC_SWEEPDUMP")) {
            std::ofstream keep(std::string(dump) + "/" + inttext(type) + "_" + part + "_" + (o.absolute ? "a" : "i") + (o.inch ? "in" : "mm") +
                               (o.kerfgeometry ? "g" : "k") + (o.startrapid ? "r" : "") + inttext(o.lead) + ".NC");
            for (const std::string& l : program) keep << l << "\n";
            keep << "; start " << nc.programstart.x << " " << nc.programstart.y << "\n";
        }
        const ncsim::machine m = simmachine(type, o);
        const std::vector<ncsim::contour> drawing = ncsim::contoursofcam(read(std::string(part) + ".CAM"));
        const std::vector<ncsim::finding> found = ncsim::check(drawing, program, m);
        std::string said;
        if (!ncsim::faultless(found)) said = ncsim::describe(found);
        std::vector<ncsim::finding> unread;
        if (ncsim::pierces(ncsim::run(program, m, unread)).empty()) said += "nothing pierced\n";
        if (said.empty()) return said;
        // What the batch said of the paths it left out.
        for (const std::string& l : headlessui().log())
            if (l.find("not cut") != std::string::npos) said += l + "\n";
        std::string head;
        for (std::size_t k = 0; k < program.size() && k < 40; ++k) head += program[k] + "\n";
        return said + "program:\n" + head;
    }
    std::string pathsfile, setupfile;
};

// The parts each type cuts: FICHEP writes straight moves only (its builder knows no arcs) and
// the Peddimat, a drilling and punching machine, writes every move as a straight G1, so they
// cut the part of straight lines, with straight leads.
std::vector<const char*> sweepparts(int16_t type) {
    if (type == 24 || type == 8) return {"LWSQUARE"};
    return {"FLANGE", "LBRACKET", "PLATEHOLES", "LWSHAPES", "NESTED"};
}

TEST_F(DialectSweep, EveryControlTypeCutsThePartsAsDrawn) {
    // CNC_SWEEP=all sweeps every option on every type; a list of types ("5,10,12") on those.
    const std::string asked = std::getenv("CNC_SWEEP") ? std::getenv("CNC_SWEEP") : "";
    std::set<int> only;
    for (std::size_t k = 0; k < asked.size();) {
        const std::size_t e = std::min(asked.find(',', k), asked.size());
        if (e > k && std::isdigit(static_cast<unsigned char>(asked[k]))) only.insert(std::atoi(asked.substr(k, e - k).c_str()));
        k = e + 1;
    }
    const bool whole = asked == "all" || !only.empty();
    // The options in a fixed order; the sample walks them type by type, so every option is
    // taken by several types and every type by one combination at least.
    std::vector<sweepoptions> all;
    for (bool absolute : {true, false})
        for (bool inch : {false, true})
            for (bool geometry : {false, true})
                for (bool rapid : {false, true})
                    for (int lead : {1, 2, 0}) all.push_back({absolute, inch, geometry, rapid, lead});
    int ran = 0;
    // The values of each option the sample took: every one must be among them.
    std::set<std::string> taken;
    for (int16_t type = 0; type <= 50; ++type) {
        if (std::any_of(sweepunsimulated.begin(), sweepunsimulated.end(), [&](const sweepskipped& u) { return u.type == type; })) continue;
        if (!only.empty() && !only.count(type)) continue;
        // FICHEP and the Peddimat write no arcs: no arc leads there. Type 43 never puts the kerf
        // in the geometry (reading the path settings turns it off): its programs carry kerf codes,
        // which the kerf-codes combinations already take.
        const auto runs = [&](const sweepoptions& o) { return !((type == 24 || type == 8) && o.lead == 2) && !(type == 43 && o.kerfgeometry); };
        std::vector<sweepoptions> chosen;
        if (whole) {
            for (const sweepoptions& o : all)
                if (runs(o)) chosen.push_back(o);
        } else {
            // One combination a type, stepping through the table from a place of its own.
            for (std::size_t j = 0; j < all.size() && chosen.empty(); ++j) {
                const sweepoptions& o = all[(static_cast<std::size_t>(type) * 7 + j * 11) % all.size()];
                if (runs(o) && !sweepisopen(type, o)) chosen.push_back(o);
            }
        }
        for (const sweepoptions& o : chosen) {
            taken.insert(o.absolute ? "absolute" : "incremental");
            taken.insert(o.inch ? "inch" : "mm");
            taken.insert(o.startrapid ? "rapid" : "no rapid");
            taken.insert("lead " + inttext(o.lead));
            taken.insert(o.kerfgeometry ? "kerf in the geometry" : "kerf codes");
            startmachine(type, o);
            ASSERT_EQ(settings.currentcontrol, type);
            const std::vector<const char*> parts = sweepparts(type);
            for (std::size_t k = 0; k < parts.size(); ++k) {
                // The sample takes one part a combination, in turn.
                if (!whole && k != static_cast<std::size_t>(ran) % parts.size()) continue;
                SCOPED_TRACE("type " + inttext(type) + ", " + parts[k] + ", " + o.text());
                const std::string said = sweepone(type, o, parts[k]);
                if (const sweepopen* open = sweepisopen(type, o, parts[k]); open && !said.empty()) {
                    std::printf("excused: type %d, %s, %s: %s\n", type, parts[k], o.text().c_str(), open->why);
                    continue;
                }
                EXPECT_TRUE(said.empty()) << said;
            }
            ++ran;
        }
    }
    // Types named alone may take fewer (FICHEP and the Peddimat have no arc leads).
    if (only.empty())
        for (const char* value : {"absolute", "incremental", "inch", "mm", "kerf codes", "kerf in the geometry", "rapid", "no rapid", "lead 0", "lead 1", "lead 2"})
            EXPECT_TRUE(taken.count(value)) << value << " never swept";
}

// The dialects whose arcs were written off their circles: type 22 (centres taken as positions
// counted from the drawing's zero), CM56/CM100 and Allen Bradley (centre positions where their
// builders write the offset from the arc's start), type 5 (centre positions counted from the
// drawing's zero while the positions count from program zero). The demo parts as shipped cut
// as drawn, absolute and incremental.
TEST_F(DialectSweep, DemoPartsCutAsDrawnOnTheArcDialects) {
    for (int16_t type : {5, 10, 12, 22}) {
        for (bool absolute : {true, false}) {
            const sweepoptions o{absolute, false, false, false, 1};
            startmachine(type, o);
            for (const char* part : {"DFLANGE", "DLBRACKET", "DPLATEHOLES"}) {
                SCOPED_TRACE("type " + inttext(type) + ", " + part + ", " + o.text());
                const std::string said = sweepone(type, o, part);
                EXPECT_TRUE(said.empty()) << said;
            }
        }
    }
}

// FICHEP writes positions counted from where the program starts: without a rapid at the start
// the machine stands at the first pierce, and the first cut is the lead-in from there (the
// positions were once the drawing's own, and the first cut ran from the pierce through the
// part to the lead-in's end counted from the drawing's zero). With a rapid at the start the
// first position is the first pierce.
TEST_F(DialectSweep, FichepStartsAtItsFirstPierce) {
    for (bool rapid : {false, true}) {
        const sweepoptions o{true, false, false, rapid, 1};
        startmachine(24, o);
        SCOPED_TRACE(o.text());
        // The bracket's arcs are no FICHEP move; its straight outline and leads are.
        const std::vector<std::string> program = output("DLBRACKET.CAM", o);
        ASSERT_FALSE(program.empty());
        const ncsim::machine m = simmachine(24, o);
        std::vector<ncsim::finding> unread;
        const std::vector<ncsim::move> moves = ncsim::run(program, m, unread);
        EXPECT_TRUE(unread.empty()) << ncsim::describe(unread);
        const auto first = std::find_if(moves.begin(), moves.end(), [](const ncsim::move& mv) { return mv.on; });
        ASSERT_NE(first, moves.end());
        EXPECT_TRUE(first->pierce);
        // The pierce the generator chose, on the part's first path (the hole, pierced at its
        // centre): off the part, its lead-in cutting nothing of the part. The hole itself is an
        // arc, which FICHEP does not write.
        if (!rapid) EXPECT_LT(ncsim::gap(first->from, m.start), 1e-3) << first->from.x << ", " << first->from.y;
        const std::vector<ncsim::finding> found = ncsim::check(ncsim::contoursofcam(read("DLBRACKET.CAM")), program, m);
        for (const ncsim::finding& f : found)
            EXPECT_FALSE(f.line == first->line && (f.kind == ncsim::what::cutmaterial || f.kind == ncsim::what::pierce)) << f.text;
        if (rapid) {
            // The position before the first pierce: the rapid from the plate's corner to it.
            EXPECT_LT(ncsim::gap(moves.front().from, {0, 0}), 1e-9);
            EXPECT_FALSE(moves.front().on);
            EXPECT_NE(first, moves.begin());
        }
    }
}


// The kerf in the geometry: the holes shrink and the outlines grow by the offset, each cut once
// and whole. The leads are made on the offset contour the torch follows: made on the drawn one
// and offset with it they trimmed the contour where they met it and left a stretch uncut, and
// moved along with it, a lead sized for a small drawn hole (the bracket's 5 mm holes) pierced
// its shrunk offset in the part. A hole's sharp corners (the nested frames) are cut as far as a
// round torch reaches.
TEST_F(DialectSweep, KerfInTheGeometryCutsThePlateAndItsHolesOffsetToTheScrap) {
    const struct {
        int16_t type;
        sweepoptions o;
        const char* part;
    } cases[] = {
        {3, {true, false, true, false, 1}, "PLATEHOLES"},
        {3, {false, false, true, true, 2}, "PLATEHOLES"},
        {0, {true, false, true, false, 0}, "PLATEHOLES"},
        {3, {true, false, true, false, 1}, "LBRACKET"},
        {3, {false, false, true, false, 2}, "LBRACKET"},
        {3, {true, false, true, false, 1}, "NESTED"},
        {0, {true, false, true, true, 2}, "NESTED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + inttext(c.type) + ", " + c.part + ", " + c.o.text());
        startmachine(c.type, c.o);
        const std::string said = sweepone(c.type, c.o, c.part);
        EXPECT_TRUE(said.empty()) << said;
    }
}

// Two cutting processes, the holes cut by one and the outlines by the other, with the kerf in
// the geometry: each process's pathing starts its own run of paths, and the kerf goes on the
// contours of every one of them, not only of the process pathed last.
TEST_F(DialectSweep, KerfInTheGeometryOffsetsTheContoursOfEveryCuttingProcess) {
    const sweepoptions o{true, false, true, false, 1};
    startmachine(3, o);
    // A second plasma process for the outlines; the first takes the holes only.
    write("CONTROL.DAT", "OPERATIONS\r\nPLASMA,2,1,12,80,2,M07,M08,,,\r\nPLASMA OUT,2,1,12,80,2,M07,M08,,,\r\n/KERF LEFT/\r\nG41\r\n"
                         "/KERF RIGHT/\r\nG42\r\n/KERF OFF/\r\nG40\r\n/CLOSING STATEMENTS/\r\nM30\r\n");
    std::stringstream in(read("OSTREL.PTH"));
    std::string line, paths;
    for (int n = 1; std::getline(in, line); ++n) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (n == 1) line = "2";
        if (n == 2) line = " 1 , 2 ";
        if (n == 4) line = "-1 , -1 , 0 ";  // both processes' kerf as the first's
        if (n == 6) line = "-1 , 1 , 0 ";   // the first cuts inside contours, the second outside ones
        paths += line + "\r\n";
    }
    write("OSTREL.PTH", paths);
    Main();
    cfg.chosentech = "ST080";
    ASSERT_EQ(pth.selectedcount, 2);
    for (const char* part : {"PLATEHOLES", "LBRACKET", "FLANGE"}) {
        SCOPED_TRACE(part);
        const std::string said = sweepone(3, o, part);
        std::set<int> processes;
        for (int p = 1; p <= core.DWG1.pathcount && core.DWG1.paths.valid(p); ++p) processes.insert(core.DWG1.paths[p].process);
        EXPECT_EQ(processes, (std::set<int>{1, 2})) << "the holes by one process, the outlines by the other";
        EXPECT_TRUE(said.empty()) << said;
    }
}

}  // namespace
}  // namespace cnc
