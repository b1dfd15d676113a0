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

// Combinations the sweep excuses, each with its reason (none at present): where the words are
// too coarse for a contour (type 14 in inch, tenths of an inch; the ESSI types in inch on the
// bracket's small holes), the batch leaves the contour out by name and the sweep checks that it
// left out exactly those (`sweepleftout`). The CI sample leaves excused combinations out; the
// whole sweep runs them and names each program they excuse with its reason.
// `type` -1 is every type; `part` null every part.
struct sweepopen {
    int type;
    bool (*applies)(const sweepoptions&);
    const char* part;
    const char* why;
};
const std::vector<sweepopen> sweepopenfaults = {};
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
    // The batch's lines of the paths it left out because the program's words cannot hold them
    // clear of the part, and the word each names (mm).
    static std::vector<std::pair<std::string, double>> sweepwordrefusals() {
        std::vector<std::pair<std::string, double>> out;
        const std::string words = "of the program's words of";
        for (const std::string& l : headlessui().log()) {
            const std::size_t at = l.find(words);
            if (l.find("not cut") != std::string::npos && at != std::string::npos) out.push_back({l, std::atof(l.c_str() + at + words.size())});
        }
        return out;
    }
    // The contours the batch left out for its words: each refusal names the simulator's word,
    // the refusals are as many as the contours not cut at all, the program is sound on the
    // rest, and each such contour is one the words cannot hold: the same options in
    // millimetre words cut it, and a written point rounded by half a word's diagonal runs off
    // it by more than half the plate's kerf, or it has a pierce or a lead-out's end within
    // three of the coarse words, or it is less than four of them across.
    std::string sweepleftout(int16_t type, const sweepoptions& o, const char* part, const std::vector<std::string>& program,
                             std::vector<ncsim::contour>& drawing, const ncsim::machine& m,
                             const std::vector<std::pair<std::string, double>>& refusals) {
        std::string said;
        for (const auto& [line, word] : refusals)
            if (std::fabs(word - m.resolution) > 1e-3 * m.resolution + 5e-4) said += "the word named is not the program's (" + ncsim::detail::num(m.resolution) + "): " + line + "\n";
        std::set<int> uncut;
        if (program.empty()) {
            for (std::size_t c = 0; c < drawing.size(); ++c) uncut.insert(static_cast<int>(c));
        } else {
            for (const ncsim::finding& f : ncsim::check(drawing, program, m))
                if (f.kind == ncsim::what::uncut && f.contour >= 0) uncut.insert(f.contour);
        }
        if (uncut.size() != refusals.size())
            said += std::to_string(refusals.size()) + " contours left out for the words, " + std::to_string(uncut.size()) + " not cut\n";
        const std::vector<ncsim::contour> whole = drawing;
        drawing.clear();
        for (std::size_t c = 0; c < whole.size(); ++c)
            if (!uncut.count(static_cast<int>(c))) drawing.push_back(whole[c]);
        if (uncut.empty() || !said.empty()) return said;
        sweepoptions fine = o;
        fine.inch = false;
        startmachine(type, fine);
        const std::vector<std::string> metric = output(std::string(part) + ".CAM", fine);
        const ncsim::machine mm = simmachine(type, fine);
        const double kerf = core.DWG1.kerf > 0 ? core.DWG1.kerf : std::fabs(pth.kerfwidth);
        const bool drifts = m.resolution * std::sqrt(0.5) > kerf / 2;
        std::vector<ncsim::finding> unread;
        const std::vector<ncsim::move> moves = ncsim::run(metric, mm, unread);
        std::vector<ncsim::point> ends;
        for (std::size_t k = 0; k < moves.size(); ++k) {
            if (moves[k].pierce) ends.push_back(moves[k].from);
            if (moves[k].on && (k + 1 == moves.size() || !moves[k + 1].on)) ends.push_back(moves[k].to);
        }
        const std::vector<ncsim::finding> inmm = ncsim::check(whole, metric, mm);
        for (int index : uncut) {
            const ncsim::contour& c = whole[static_cast<std::size_t>(index)];
            const ncsim::detail::shape s = ncsim::detail::prepared(c);
            bool cutinmm = !metric.empty();
            for (const ncsim::finding& f : inmm) cutinmm = cutinmm && !(f.fault && f.contour == index);
            double nearest = 1e300;
            for (ncsim::point p : ends) {
                double d = 0, a = 0;
                s.nearest(p, d, a);
                nearest = std::min(nearest, std::fabs(d - m.kerfoffset));
            }
            const double across = std::min(s.hix - s.lox, s.hiy - s.loy) - 2 * m.kerfoffset;
            if (!cutinmm) said += "contour at " + ncsim::detail::at(c.front().a) + " left out, and not cut soundly in millimetre words either\n";
            else if (!drifts && nearest >= 3 * m.resolution && across >= 4 * m.resolution)
                said += "contour at " + ncsim::detail::at(c.front().a) + " left out though its words hold it: its leads end " + ncsim::detail::num(nearest) + " off it\n";
        }
        startmachine(type, o);
        return said;
    }
    // One part on one machine: what the simulator finds, as a test's message; empty when sound.
    std::string sweepone(int16_t type, const sweepoptions& o, const char* part) {
        const std::vector<std::string> program = output(std::string(part) + ".CAM", o);
        const std::vector<std::pair<std::string, double>> refusals = sweepwordrefusals();
        const ncsim::machine m = simmachine(type, o);
        std::vector<ncsim::contour> drawing = ncsim::contoursofcam(read(std::string(part) + ".CAM"));
        std::string left;
        if (!refusals.empty()) {
            left = sweepleftout(type, o, part, program, drawing, m, refusals);
            if (!left.empty()) return left;
            if (program.empty()) return "";
        }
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

// A plate with a 5 mm hole, unpathed, as a CAM file: the outline anticlockwise, the hole a
// clockwise circle.
std::string sweepholeplatecam() {
    std::string s = "VERSION 3.7 KORVANE SAVE FILE.  1 Feb 2006, 46023\r\n\"HOLE5\",\"\",\"MILD STEEL\",8,0,0,\"DEMO\",\"\",\"\",\"\",1,0,\"\",0,0,0,0,0\r\n"
                    "TOOLS\r\n 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\nSCALE & CENTRE\r\n.23,43.54,30\r\nENTITIES\r\n";
    const char* const entities[] = {"1,0,0,60,0,0,0", "1,60,0,60,40,0,0", "1,60,40,0,40,0,0", "1,0,40,0,0,0,0", "-2,17.5,20,17.5,20,15,20"};
    for (const char* e : entities) s += std::string(e) + ",\"\",0,0,0,0,0,\"\",0,0,0,0,100,0,0,0,0,0,0,0,0,0,0\r\n";
    return s + "PATHS\r\n0,0\r\nKERF AND OPERATION\r\nBLOCKS\r\nEOF\r\n";
}

// Parts with 5 mm holes and their leads, written where the words are coarse. Type 14 writes
// tenths of its unit without a point: in inch a word is 2.54 mm, a written point may lie 1.8 mm
// off the drawn one, and every contour of a plate with a hole is left out by name (no program,
// the batch ends 1). ESSI in inch counts hundredths of an inch (0.254 mm): the bracket's holes
// take leads whose pierce lies within three words of them, the holes are left out by name and
// the outline cut soundly (the batch ends 2). Both went out with cuts into the part and ended
// 0. In millimetre words the parts are written whole and sound.
TEST_F(DialectSweep, AContourTheWordsCannotHoldIsLeftOutByName) {
    write("HOLE5.CAM", sweepholeplatecam());
    const struct {
        int16_t type;
        bool inch;
        const char* part;
        int status;
        std::size_t leftout;  // the holes, then the outline
    } cases[] = {{14, true, "HOLE5", 1, 2}, {0, true, "LBRACKET", 2, 2}, {14, false, "HOLE5", 0, 0}, {0, false, "LBRACKET", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + inttext(c.type) + (c.inch ? ", inch, " : ", mm, ") + c.part);
        const std::string cam = std::string(c.part) + ".CAM", ncname = std::string(c.part) + ".NC";
        write("ONE.LST", cam + "\r\n");
        const sweepoptions o{true, c.inch, false, false, 1};
        startmachine(c.type, o);
        fs::remove(root + ncname);
        headlessui().clearlog();
        nctools.chainmode = 0;
        cad.commandline = "AUTO " + root + "ONE.LST";
        Main();
        std::string said;
        for (const std::string& l : headlessui().log()) said += l + "\n";
        EXPECT_EQ(cad.exitstatus, c.status) << said;
        const std::vector<std::pair<std::string, double>> refusals = sweepwordrefusals();
        ASSERT_EQ(refusals.size(), c.leftout) << said;
        const ncsim::machine m = simmachine(c.type, o);
        for (std::size_t k = 0; k < refusals.size(); ++k) {
            EXPECT_NE(refusals[k].first.find("Path " + inttext(static_cast<int>(k + 1)) + " not cut: "), std::string::npos) << said;
            EXPECT_NEAR(refusals[k].second, m.resolution, 1e-3) << said;
        }
        if (c.status == 1) {
            EXPECT_FALSE(exists(ncname)) << said;
            continue;
        }
        ASSERT_TRUE(exists(ncname)) << said;
        std::vector<std::string> program;
        std::stringstream text(read(ncname));
        for (std::string line; std::getline(text, line);) program.push_back(line.substr(0, line.find('\r')));
        for (const std::string& l : program) said += l + "\n";
        std::vector<ncsim::contour> drawing = ncsim::contoursofcam(read(cam));
        // The holes are the small contours.
        if (c.leftout > 0) {
            drawing.erase(std::remove_if(drawing.begin(), drawing.end(), [](const ncsim::contour& d) { return ncsim::detail::prepared(d).total < 20; }),
                          drawing.end());
            EXPECT_EQ(drawing.size(), 1u);
        }
        const std::vector<ncsim::finding> found = ncsim::check(drawing, program, m);
        EXPECT_TRUE(ncsim::faultless(found)) << ncsim::describe(found) << said;
        std::vector<ncsim::finding> unread;
        EXPECT_EQ(ncsim::pierces(ncsim::run(program, m, unread)).size(), drawing.size()) << said;
    }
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
