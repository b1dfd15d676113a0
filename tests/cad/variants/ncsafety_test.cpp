// Part programs checked as a machine runs them: where the program starts and pierces, read back
// by the project's interpreter of each dialect family and by a small simulator of its own; arcs
// that are none and damaged drawings, each reported and counted against the part.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <tuple>

#include "../../config/configfixture.h"
#include "../../support/ncsim.h"
#include "cad/cad.h"
#include "config/materials.h"
#include "core/core.h"
#include "exchange/camfile.h"
#include "nc/nc.h"
#include "ncread/essireader.h"
#include "ncread/ncread.h"
#include "nctools/nctools.h"
#include "nctools/nctoolsregisters.h"
#include "cad/cadstate.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "config/settings.h"
#include "config/setup.h"
#include "paths/pathsettings.h"
#include "paths/pathsstate.h"
#include "unpathedpart.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

struct point2 {
    double x = 0, y = 0;
};
double gap(point2 a, point2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// One entity line of a CAM file, split at its commas.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream s(line);
    std::string f;
    while (std::getline(s, f, ',')) out.push_back(f);
    return out;
}
std::string joined(const std::vector<std::string>& f) {
    std::string out;
    for (std::size_t k = 0; k < f.size(); ++k) out += (k ? "," : "") + f[k];
    return out;
}


class PartPrograms : public ConfigFolder {
protected:
    void SetUp() override {
        ConfigFolder::SetUp();
        for (const char* name : {"SETUP.DAT", "CONTROL.DAT", "FEEDS.DAT", "DRILLTAP.DAT", "MATERIAL.DAT", "PROCESS.DAT",
                                 "KORVANE_ENGLISH.TXT", "OSTREL.PTH", "PLATEHOLES.CAM", "FLANGE.CAM", "LBRACKET.CAM"})
            fs::copy_file(source() + "/demo/" + name, root + name);
    }
    static std::string source() {
        const char* s = std::getenv("CNC_SOURCE");
        return s ? s : ".";
    }
    void control(int16_t type) {
        std::string setup = read("SETUP.DAT");
        setup = std::regex_replace(setup, std::regex("CONTROL,2,"), "CONTROL," + inttext(type) + ",");
        write("SETUP.DAT", setup);
    }
    // The program started with `words` on its command line, as a fresh process starts it.
    void run(const std::string& words) {
        nctools.chainmode = 0;
        cad.commandline = words;
        Main();
    }
    // The batch over one CAM file; the NC program's lines.
    // The NC program goes beside the CAM file under its name.
    std::vector<std::string> batch(const std::string& cam) {
        const std::string nc = cam.substr(0, cam.rfind('.')) + ".NC";
        write("ONE.LST", cam + "\r\n");
        run("AUTO " + root + "ONE.LST");
        std::vector<std::string> out;
        std::stringstream s(read(nc));
        std::string line;
        while (std::getline(s, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            out.push_back(line);
        }
        return out;
    }
    // Start points of the chains of every path of the drawing the run left: the pierces.
    static std::vector<point2> chainheads() {
        std::vector<point2> out;
        for (int16_t e = 1; e <= core.DWG1.NLS; ++e) {
            const entityrecord& r = core.DWG1.entities[e];
            if (r.path == 0 || r.kind == 3) continue;
            const int16_t b = r.prev;
            const bool head = b < 1 || b > core.DWG1.NLS || core.DWG1.entities[b].path != r.path || core.DWG1.entities[b].next != e;
            if (head) out.push_back({r.x1, r.y1});
        }
        return out;
    }
};

const char* const demoparts[] = {"LBRACKET", "FLANGE", "PLATEHOLES"};

// The simulator: each demo part and its unpathed copy pierce in the scrap, cut every contour
// once and whole, the holes before the outline, with the kerf on the scrap side.
TEST_F(PartPrograms, DemoPartsRunSafelyOnTheMachine) {
    for (const char* part : demoparts) {
        for (bool pathed : {true, false}) {
            SCOPED_TRACE(std::string(part) + (pathed ? " pathed" : " unpathed"));
            const std::string text = read(std::string(part) + ".CAM");
            const std::string cam = pathed ? std::string(part) + ".CAM" : std::string("U") + part + ".CAM";
            if (!pathed) write(cam, camtest::unpathedpart(text));
            const std::vector<std::string> program = batch(cam);
            ASSERT_FALSE(program.empty());
            EXPECT_EQ(cad.exitstatus, 0);
            const std::vector<point2> heads = chainheads();
            ASSERT_FALSE(heads.empty());
            // Without a start rapid the machine stands at the first pierce.
            ncsim::machine m;
            m.start = {heads.front().x, heads.front().y};
            const std::vector<ncsim::finding> found = ncsim::check(ncsim::contoursofcam(text), program, m);
            EXPECT_TRUE(ncsim::faultless(found)) << ncsim::describe(found);
            std::vector<ncsim::finding> unread;
            const std::vector<ncsim::point> pierces = ncsim::pierces(ncsim::run(program, m, unread));
            ASSERT_FALSE(pierces.empty());
            EXPECT_EQ(pierces.size(), heads.size());
            for (ncsim::point p : pierces) {
                bool known = false;
                for (point2 h : heads) known = known || gap(h, {p.x, p.y}) < 2e-3;
                EXPECT_TRUE(known) << "pierce at " << p.x << "," << p.y << " starts no path";
            }
        }
    }
}

// The simulator tells each fault a machine would make from a sound program: the demo bracket's
// program edited one way at a time.
TEST_F(PartPrograms, TheSimulatorFindsWhatAMachineDoesWrong) {
    const std::string text = read("LBRACKET.CAM");
    const std::vector<std::string> program = batch("LBRACKET.CAM");
    ASSERT_FALSE(program.empty());
    const std::vector<point2> heads = chainheads();
    ASSERT_FALSE(heads.empty());
    ncsim::machine m;
    m.start = {heads.front().x, heads.front().y};
    const std::vector<ncsim::contour> drawing = ncsim::contoursofcam(text);
    ASSERT_EQ(drawing.size(), 3u);
    ASSERT_TRUE(ncsim::faultless(ncsim::check(drawing, program, m))) << ncsim::describe(ncsim::check(drawing, program, m));
    // The first line after the n-th process on (from 1), and the program with one line changed.
    auto afteron = [&](int n) {
        std::size_t k = 0;
        for (int seen = 0; k < program.size() && seen < n; ++k) seen += program[k] == "M07";
        return k;
    };
    auto without = [&](std::size_t k) {
        std::vector<std::string> p = program;
        p.erase(p.begin() + static_cast<std::ptrdiff_t>(k));
        return p;
    };
    // The outline's block: the process on, kerf on, lead-in, the contour's lines.
    const std::size_t outline = afteron(3);
    std::vector<std::string> reordered = program;
    {
        // The first hole's path (its pierce rapid to its process off) moved to the end.
        const std::size_t from = afteron(1) - 2, to = static_cast<std::size_t>(std::find(program.begin() + static_cast<std::ptrdiff_t>(from), program.end(), "M08") - program.begin()) + 1;
        std::vector<std::string> hole(program.begin() + static_cast<std::ptrdiff_t>(from), program.begin() + static_cast<std::ptrdiff_t>(to));
        reordered.erase(reordered.begin() + static_cast<std::ptrdiff_t>(from), reordered.begin() + static_cast<std::ptrdiff_t>(to));
        const auto end = std::find(reordered.begin(), reordered.end(), "M30");
        reordered.insert(end, hole.begin(), hole.end());
    }
    std::vector<std::string> wrongside = program;
    for (std::string& l : wrongside)
        if (l.rfind("G42", 0) == 0) l.replace(0, 3, "G41");
        else if (l.rfind("G41", 0) == 0) l.replace(0, 3, "G42");
    const struct {
        const char* name;
        std::vector<std::string> program;
        ncsim::what kind;
    } cases[] = {
        {"an outline line left out", without(outline + 4), ncsim::what::uncut},
        {"an outline line cut twice", [&] { auto p = program; p.insert(p.begin() + static_cast<std::ptrdiff_t>(outline + 4), {p[outline + 2], p[outline + 3]}); return p; }(),
         ncsim::what::cuttwice},
        {"the process off for the last line", [&] { auto p = program; p.insert(p.begin() + static_cast<std::ptrdiff_t>(outline + 6), "M08"); return p; }(), ncsim::what::uncut},
        {"a hole after the outline", reordered, ncsim::what::order},
        {"the kerf sides swapped", wrongside, ncsim::what::kerfside},
        {"no kerf", [&] {
             auto p = program;
             for (std::string& l : p)
                 if (l.rfind("G41", 0) == 0 || l.rfind("G42", 0) == 0) l.clear();
             return p;
         }(),
         ncsim::what::nokerf},
        {"an arc whose ends lie on two circles", [&] {
             auto p = program;
             std::replace(p.begin(), p.end(), std::string("G2X-2.5Y0.I-2.5J0."), std::string("G2X-2.5Y0.I-2.4J0."));
             return p;
         }(), ncsim::what::arcends},
        {"a move of one word (ESSI)", {"7", "+100"}, ncsim::what::unread},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ncsim::machine mm = m;
        if (std::string(c.name).find("ESSI") != std::string::npos) mm.fam = ncsim::family::essi, mm.resolution = 0.1;
        const std::vector<ncsim::finding> found = ncsim::check(drawing, c.program, mm);
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const ncsim::finding& f) { return f.kind == c.kind && f.fault; })) << ncsim::describe(found)
            << ::testing::PrintToString(c.program);
    }
    // A pierce in the part, and on the contour itself: the machine starts elsewhere.
    for (const auto& [at, kind] : std::vector<std::pair<ncsim::point, ncsim::what>>{{{70, 5}, ncsim::what::pierce}, {{40, 0}, ncsim::what::noleadin}}) {
        ncsim::machine moved = m;
        moved.start = at;
        const std::vector<ncsim::finding> found = ncsim::check(drawing, program, moved);
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const ncsim::finding& f) { return f.kind == kind; })) << ncsim::describe(found);
    }
    // A rapid back over the freed bracket after the outline: a note, not a fault.
    std::vector<std::string> back = program;
    back.insert(std::find(back.begin(), back.end(), "M30"), "G0X-55.Y0.");
    const std::vector<ncsim::finding> found = ncsim::check(drawing, back, m);
    EXPECT_TRUE(ncsim::faultless(found)) << ncsim::describe(found);
    EXPECT_TRUE(std::any_of(found.begin(), found.end(), [](const ncsim::finding& f) { return f.kind == ncsim::what::rapidoverfree && !f.fault; })) << ncsim::describe(found);
}


// How a reader shows that the process is on for a move: the process it selected from the
// control file's ON code, the ESSI torch, or (the LST laser, whose reader keeps no process) a
// cutting move rather than a rapid.
enum class processshown { selected, torch, motion };

// One machine of each builder family, as its owner would set it up: the control file's process
// and kerf codes in the dialect, the setup's block numbering, and the modes its reader wants
// ahead of a program that does not state them. FICHEP (a punch) has no reader; the
// section-structured laser writes no rapids and no pierce, its controller placing each entry at
// an "ATTACCO" marker: no reader can tell where it pierces.
struct dialectmachine {
    int16_t type;
    const char* control;
    std::vector<std::string> readerhead;  // modes the reader needs before the program's lines
    const char* blocknumbers = "BLOCKNUMBERS,0,1";
    processshown shown = processshown::selected;
    const char* units = "UNITS,0,0,1,1,0";  // absolute coordinates, as the demo machine
};

const char* const fanuccontrol =
    "OPERATIONS\r\nPLASMA,2,1,12,80,2,M07,M08,,,\r\n/KERF LEFT/\r\nG41\r\n/KERF RIGHT/\r\nG42\r\n/KERF OFF/\r\nG40\r\n"
    "/CLOSING STATEMENTS/\r\nM30\r\n";
const char* const ncsafetyessicontrol =
    "OPERATIONS\r\nPLASMA,2,1,12,80,2,7,8,,,\r\n/COMMENT ON/\r\n3\r\n/COMMENT OFF/\r\n4\r\n/CLOSING STATEMENTS/\r\n63\r\n";

const dialectmachine dialectmachines[] = {
    {1, fanuccontrol, {}},    // generic
    {0, ncsafetyessicontrol, {}, "BLOCKNUMBERS,0,1", processshown::torch},  // ESSI
    {2, fanuccontrol, {}},    // word address
    {10, fanuccontrol, {}},   // CM56/CM100
    {12, fanuccontrol, {}},   // Allen Bradley
    {25, fanuccontrol, {}, "BLOCKNUMBERS,2,1", processshown::selected, "UNITS,0,0,1,1,0"},  // Dynapath: every block numbered
    // LST laser: numbered blocks, absolute in the setup; its part subprogram is incremental
    {42, fanuccontrol, {}, "BLOCKNUMBERS,2,1", processshown::motion},
    {43, ncsafetyessicontrol, {}, "BLOCKNUMBERS,0,1", processshown::torch},  // ESSI bevel
    {49, ncsafetyessicontrol, {}, "BLOCKNUMBERS,0,1", processshown::torch},  // ESSI bevel
    {46, fanuccontrol, {}},   // bevel word address
};

// A program read back by the project's reader of its dialect: each move the reader hands on,
// from where and to where in program coordinates, and whether the process was on for it.
struct readmove {
    point2 from, to;
    bool on;
    bool rapid;  // read as a rapid move, not a cut
};

std::vector<readmove>* readmoves = nullptr;
processshown readshown = processshown::selected;

void recordreadmove() {
    if (!readmoves || (core.LT != 1 && core.LT != 2)) return;
    const bool on = readshown == processshown::torch    ? ncread.essi.torchon != 0
                    : readshown == processshown::motion ? nc.motionnumber != 0
                                                        : nc.currentprocess != 0;
    readmoves->push_back({{nctools.lastpos.x, nctools.lastpos.y}, {nctools.lastpos.x + core.preg.x, nctools.lastpos.y + core.preg.y}, on, core.LT == 1 && ncread.modals[1] == 0});
}

class DialectPrograms : public PartPrograms {
protected:
    void TearDown() override {
        nctools.plotncmovetap = nullptr;
        readmoves = nullptr;
        PartPrograms::TearDown();
    }
    // The program started as the machine's owner starts it, with the technology tables a
    // laser needs.
    void startmachine(const dialectmachine& m) {
        std::string setup = std::regex_replace(read("SETUP.DAT"), std::regex("CONTROL,[0-9]+,"), "CONTROL," + inttext(m.type) + ",");
        setup = std::regex_replace(setup, std::regex("BLOCKNUMBERS,[0-9]+,[0-9]+"), m.blocknumbers);
        write("SETUP.DAT", std::regex_replace(setup, std::regex("UNITS,[0-9,]+"), m.units));
        write("CONTROL.DAT", m.control);
        write("T2DFILES/HEADER.LST", "BEGIN_EINRICHTEPLAN_INFO\r\nC\r\nZA,MM,1\r\nENDE_EINRICHTEPLAN_INFO\r\n");
        write("T2DFILES/ST080.LST", "BEGIN_LTT_CALLS\r\nMM,AT,1,'@119XX'\r\nENDE_LTT_CALLS\r\n");
        write("T2DFILES/TRAILER.LST", "C\r\nBEGIN_PROGRAMM\r\n");
        run("");
    }
    // The path tool's NC output of a part, a person answering: the file name as offered, the
    // questions of the dialect's program head, and the rapid at the start from a point shown on
    // the screen, or none. The program's lines.
    std::vector<std::string> output(const dialectmachine& m, const std::string& cam, bool rapid) {
        for (const auto& e : fs::directory_iterator(root))
            if (e.path().extension() == ".NC" || e.path().extension() == ".LST") fs::remove(e.path());
        core.workdir = root;
        core.fullpathreg = root + cam;
        int16_t mode = 3;
        camfileio(mode);
        initpathsettings();
        allocatepaths();
        headlessui().queue(Answer::ok());
        if (isessi(m.type)) headlessui().queue(Answer::no());  // no nine-digit program number
        if (m.type == 2) headlessui().queue(Answer::ok());  // the program number offered
        if (m.type == 42 && cfg.chosentech.empty()) headlessui().queue(Answer::withchoice(1));  // the technology table, once
        if (rapid) headlessui().queue({Answer::yes(), Answer::withpoint(-20, -30), Answer::no()});
        else headlessui().queue(Answer::no());
        runncoutput();
        EXPECT_TRUE(headlessui().scriptempty()) << "questions other than expected";
        std::vector<std::string> out;
        std::stringstream s(read(fs::path(nc.ncoutputfile).filename().string()));
        std::string line;
        while (std::getline(s, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            out.push_back(line);
        }
        return out;
    }
    // The program through the reader of the machine's control type.
    std::vector<readmove> readback(const dialectmachine& m, std::vector<std::string> program) {
        program.insert(program.begin(), m.readerhead.begin(), m.readerhead.end());
        std::vector<readmove> out;
        readmoves = &out;
        readshown = m.shown;
        nctools.plotncmovetap = recordreadmove;
        core.preg = core.qreg = {};
        interp(2);
        interp(3);
        core.penpos = nctools.lastpos = {};
        std::string text;
        int16_t n = 0, k = 0, status = 0;
        storeline(4, text, n, k, status);
        for (const std::string& line : program) {
            text = line;
            n = 0;
            storeline(1, text, n, k, status);
        }
        ncread.ncr.linesource = 1;
        ncread.ncr.NL = 0;
        for (int guard = 0; guard < 100000 && ncread.ncr.NL < nctools.nlines && !ncread.ncr.programend; ++guard) {
            ++ncread.ncr.NL;
            n = static_cast<int16_t>(ncread.ncr.NL);
            storeline(2, core.qntext, n, k, status);
            interp(1);
        }
        nctools.plotncmovetap = nullptr;
        readmoves = nullptr;
        // The CAD program reads no programs: nothing of the reader's modes reaches its next run.
        std::fill(std::begin(ncread.modals), std::end(ncread.modals), int16_t{0});
        return out;
    }
    // The pierce of each cutting path in the order the generator writes them.
    static std::vector<point2> pierces() {
        std::vector<point2> out;
        for (int16_t p = 1; p <= core.DWG1.pathcount; ++p) {
            for (int16_t e = 1; e <= core.DWG1.NLS; ++e) {
                const entityrecord& r = core.DWG1.entities[e];
                if (r.path != p || r.kind == 3) continue;
                const int16_t b = r.prev;
                if (b < 1 || b > core.DWG1.NLS || core.DWG1.entities[b].path != p || core.DWG1.entities[b].next != e) out.push_back({r.x1, r.y1});
            }
        }
        return out;
    }
};

// Every dialect family, each demo part pathed and unpathed, with and without the rapid at the
// start: program zero is where the machine stands when the program starts, the start point or
// else the first pierce; the program's first move leaves from there, and every move the process
// is switched on for starts at the pierce of a path of the part.
TEST_F(DialectPrograms, EveryProcessOnMoveStartsAtAPierceOfThePart) {
    for (const dialectmachine& m : dialectmachines) {
        startmachine(m);
        ASSERT_EQ(settings.currentcontrol, m.type);
        for (const char* part : demoparts) {
            for (bool pathed : {true, false}) {
                for (bool rapid : {false, true}) {
                    const std::string what = "type " + inttext(m.type) + " " + part + (pathed ? " pathed" : " unpathed") +
                                             (rapid ? ", rapid at the start" : "");
                    SCOPED_TRACE(what);
                    const std::string cam = pathed ? std::string(part) + ".CAM" : std::string("U") + part + ".CAM";
                    if (!pathed) write(cam, camtest::unpathedpart(read(std::string(part) + ".CAM")));
                    headlessui().clearlog();
                    const std::vector<std::string> program = output(m, cam, rapid);
                    ASSERT_FALSE(program.empty());
                    ASSERT_EQ(core.partproblems, 0) << headlessui().usermsg;
                    const std::vector<point2> heads = pierces();
                    ASSERT_FALSE(heads.empty());
                    const point2 zero = rapid ? point2{nc.programstart.x, nc.programstart.y} : heads.front();
                    // The simulator runs every family as a machine runs it (the demo setup: three
                    // decimals, millimetres, absolute).
                    {
                        ncsim::machine sim = ncsim::machinefor(m.type, 3, false, true);
                        sim.start = {zero.x, zero.y};
                        const std::string text = read(std::string(part) + ".CAM");
                        const std::vector<ncsim::finding> found = ncsim::check(ncsim::contoursofcam(text), program, sim);
                        EXPECT_TRUE(ncsim::faultless(found)) << ncsim::describe(found);
                    }
                    const std::vector<readmove> run = readback(m, program);
                    ASSERT_FALSE(run.empty());
                    // Half the last written digit: the ESSI dialects write tenths of a millimetre.
                    const double near = isessi(m.type) ? 0.06 : 2e-3;
                    auto drawing = [&](point2 p) { return point2{p.x + zero.x, p.y + zero.y}; };
                    // Before the first pierce: nothing cut, at most the rapid from the start point.
                    std::size_t k = 0;
                    for (; k < run.size() && !run[k].on; ++k) EXPECT_LT(gap(run[k].from, {}), near) << "move " << k << " leaves from elsewhere";
                    ASSERT_LT(k, run.size()) << "nothing cut";
                    EXPECT_LT(gap(drawing(run[k].from), heads.front()), near) << drawing(run[k].from).x << "," << drawing(run[k].from).y;
                    int pierced = 0;
                    for (std::size_t j = 0; j < run.size(); ++j) {
                        EXPECT_FALSE(run[j].on && run[j].rapid) << "move " << j << " cut at rapid";
                        if (!run[j].on || (j > 0 && run[j - 1].on)) continue;
                        ++pierced;
                        const point2 at = drawing(run[j].from);
                        bool known = false;
                        for (point2 h : heads) known = known || gap(h, at) < near;
                        EXPECT_TRUE(known) << "process on at " << at.x << "," << at.y << ", no pierce of the part";
                    }
                    EXPECT_EQ(pierced, static_cast<int>(heads.size()));
                }
            }
        }
    }
}

// A CAM text with one more entity line after the first line that begins with `before`.
std::string inserted(const std::string& text, const std::string& before, const std::string& entity) {
    const std::size_t at = text.find("\r\n" + before);
    return at == std::string::npos ? text : text.substr(0, at + 2) + entity + "\r\n" + text.substr(at + 2);
}

// The same without the entity line that begins with `line`.
std::string removed(const std::string& text, const std::string& line) {
    const std::size_t at = text.find("\r\n" + line);
    if (at == std::string::npos) return text;
    return text.substr(0, at + 2) + text.substr(text.find("\r\n", at + 2) + 2);
}

// Damaged drawings and parts: the messages that name the fault and the part's problems counted.
// A damaged hole is left out of a program written without it (status 2); a part whose outline
// is refused is refused whole, each hole named with it, and gets no program (status 1, the
// batch's only part).
TEST_F(PartPrograms, DamagedDrawingsAreReportedNotCutIntoThePart) {
    std::string lbracket = read("LBRACKET.CAM");
    auto edited = [&](int entity, std::vector<std::pair<int, std::string>> changes) {
        std::stringstream s(lbracket);
        std::string line, out;
        int n = 0;
        bool in = false;
        while (std::getline(s, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line == "PATHS") in = false;
            if (in && ++n == entity) {
                std::vector<std::string> f = fields(line);
                for (const auto& [field, value] : changes) f[static_cast<std::size_t>(field)] = value;
                line = joined(f);
            }
            if (line == "ENTITIES") in = true;
            out += line + "\r\n";
        }
        return out;
    };
    const std::string bare = camtest::unpathedpart(lbracket);
    // The bracket's two holes, left out with its refused outline.
    const char* const hole1 = "Path 1 not cut: the outline of its part, path 3, is not cut";
    const char* const hole2 = "Path 2 not cut: the outline of its part, path 3, is not cut";
    const struct {
        const char* name;
        std::string text;
        std::vector<const char*> messages;
        int cuts;  // contours still cut
    } cases[] = {
        {"broken links", edited(11, {{8, "0"}}), {"Path 3 not cut: links broken after entity 11", hole1, hole2}, 0},
        {"hole lead-out into the part", edited(4, {{3, "67.5"}}), {"Path 1 not cut: the lead-out ends at 67.5, 3.232 inside the part"}, 2},
        {"pierce in the part", edited(15, {{1, "70"}, {2, "5"}}), {"Path 3 not cut: the pierce at 70, 5 inside the part", hole1, hole2}, 0},
        // Its end on its own outline is no clash; crossing the outline on the way there is.
        {"lead-in across its own outline", edited(15, {{1, "75"}, {2, "-5"}}),
         {"Path 3 not cut: the lead-in meets the contour of path 3 at 76.667, 0", hole1, hole2}, 0},
        // The outline's top edge read as no number: taken out, its neighbours linked past it.
        {"coordinate that is no number", edited(11, {{1, "nan"}}),
         {"Entity  11 refused: nan is not a number", "Path 3 not cut: contour open: gap from 80, 10 to 10, 10", hole1, hole2}, 0},
        {"coordinate written as infinity", edited(12, {{4, "-1.#INF"}}),
         {"Entity  12 refused: -1.#INF is not a number", "Path 3 not cut: contour open: gap from 10, 10 to 10, 60", hole1, hole2}, 0},
        // An entity of a path the drawing does not have: the path tool paths it alone, and the
        // outline it was taken from is broken.
        {"path number beyond the paths", edited(11, {{10, "9"}}),
         {" 1 entities name paths up to 9 of a drawing with 3 paths: taken as unpathed", "Path 3 not cut: links broken after entity",
          "Path 4 not cut: contour open", hole1, hole2},
         0},
        {"outline missing a line", removed(bare, "1,80,10,10,10,"), {"Path 3 not cut: contour open: gap from 10, 10 to 80, 10", hole1, hole2}, 0},
        {"zero-length arc in the outline", inserted(bare, "1,80,10,10,10,", "2,80,10,80,10,79.999,10,\"\",0,0,0,0,0,\"\",0,0,0,0,100,0,0,0,0,0,0,0,0,0,0"),
         {"Path 3 not cut: zero-length arc", hole1, hole2}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        headlessui().clearlog();
        write("DAMAGED.CAM", c.text);
        // A row that writes no program must not read the last row's.
        fs::remove(root + "DAMAGED.NC");
        const std::vector<std::string> program = batch("DAMAGED.CAM");
        for (const char* m : c.messages) EXPECT_TRUE(headlessui().logged(m)) << m << "\n" << ::testing::PrintToString(headlessui().log());
        if (c.cuts > 0) {
            EXPECT_TRUE(headlessui().logged("DAMAGED.CAM -> " + root + "DAMAGED.NC (with the problems reported above)"));
            EXPECT_EQ(cad.exitstatus, 2);
        } else {
            EXPECT_TRUE(headlessui().logged("DAMAGED.CAM: no NC program was written - skipped")) << ::testing::PrintToString(headlessui().log());
            EXPECT_FALSE(fs::exists(root + "DAMAGED.NC"));
            EXPECT_EQ(cad.exitstatus, 1);
        }
        EXPECT_GT(core.partproblems, 0);
        EXPECT_EQ(std::count(program.begin(), program.end(), "M07"), c.cuts);
    }
}

// A part whose every path is left out gets no program: the batch names it skipped, writes the
// other parts' programs and ends with 2.
TEST_F(PartPrograms, APartWithEveryPathLeftOutGetsNoProgram) {
    std::string open = camtest::unpathedpart(read("LBRACKET.CAM"));
    for (const char* line : {"1,80,10,10,10,", "-2,62.5,5,57.5,5,", "-2,7.5,45,2.5,45,"}) open = removed(open, line);
    write("ALLOPEN.CAM", open);
    write("TWO.LST", "ALLOPEN.CAM\r\nLBRACKET.CAM\r\n");
    headlessui().clearlog();
    run("AUTO " + root + "TWO.LST");
    EXPECT_TRUE(headlessui().logged("Path 3 not cut: contour open")) << testing::PrintToString(headlessui().log());
    EXPECT_TRUE(headlessui().logged("Every path left out: no NC program written")) << testing::PrintToString(headlessui().log());
    EXPECT_TRUE(headlessui().logged("ALLOPEN.CAM: no NC program was written - skipped")) << testing::PrintToString(headlessui().log());
    EXPECT_FALSE(fs::exists(root + "ALLOPEN.NC"));
    EXPECT_TRUE(fs::exists(root + "LBRACKET.NC"));
    EXPECT_EQ(cad.exitstatus, 2);
}

// A part whose outline the check refuses is refused whole: none of its holes is cut alone (the
// plate would be holed and no part made). The frames drawn one inside another: the outer frame's
// outline open, its square hole and its round hole are named with it; the frame standing in
// that hole is a part of its own, cut whole with its hole. Status 2: the rest is written.
TEST_F(PartPrograms, APartWithARefusedOutlineWritesNoneOfItsHoles) {
    const std::string nested = [] {
        std::ifstream in(source() + "/tests/cad/data/corpus/NESTED.CAM", std::ios::binary);
        std::stringstream t;
        t << in.rdbuf();
        return camtest::unpathedpart(t.str());
    }();
    const std::vector<ncsim::contour> drawn = ncsim::contoursofcam(nested);
    ASSERT_EQ(drawn.size(), 5u);
    write("OPENFRAME.CAM", removed(nested, "1,120,0,120,80,"));
    headlessui().clearlog();
    const std::vector<std::string> program = batch("OPENFRAME.CAM");
    const auto said = [] { return ::testing::PrintToString(headlessui().log()); };
    int outline = 0;
    for (const std::string& l : headlessui().log())
        if (l.find("not cut: contour open") != std::string::npos) outline = std::atoi(l.substr(l.find("Path") + 4).c_str());
    ASSERT_GT(outline, 0) << said();
    const std::string because = "not cut: the outline of its part, path " + inttext(outline) + ", is not cut";
    std::size_t named = 0;
    for (const std::string& l : headlessui().log()) named += l.find(because) != std::string::npos ? 1 : 0;
    EXPECT_EQ(named, 2u) << said();
    EXPECT_TRUE(headlessui().logged("OPENFRAME.CAM -> " + root + "OPENFRAME.NC (with the problems reported above)")) << said();
    EXPECT_EQ(cad.exitstatus, 2);
    // The inner frame and its hole, cut whole, pierced off the part; nothing else is cut.
    EXPECT_EQ(std::count(program.begin(), program.end(), "M07"), 2);
    const std::vector<ncsim::contour> inner = {drawn[2], drawn[3]};
    ASSERT_EQ(inner[0].front().a.x, 35);
    ASSERT_EQ(inner[1].front().a.x, 50);
    std::vector<ncsim::point> starts;
    for (const point2& h : chainheads()) starts.push_back({h.x, h.y});
    std::vector<ncsim::finding> found;
    EXPECT_TRUE(ncsim::faultlessfromsomestart(inner, program, ncsim::machine{}, starts, found)) << ncsim::describe(found);
}

// A path kept in the drawing and open by design (here a relief slit from the outline's edge,
// pierced where the user put its start) is cut as it was made; an open chain the path tool
// builds is left out. A drawing read after another keeps none of that one's path values.
TEST_F(PartPrograms, OpenPathsAreCutAsTheUserMadeThem) {
    std::string slit = read("LBRACKET.CAM");
    slit = inserted(slit, "PATHS", "1,20,0,20,5,0,0,\"\",0,0,4,0,0,\"CUT\",0,0,1,0,100,0,0,0,0,0,0,0,0,0,0");
    slit = std::regex_replace(slit, std::regex("PATHS\r\n3,3"), "PATHS\r\n4,4");
    slit = inserted(slit, "BLOCKS", "0,1,0,0");
    write("SLIT.CAM", slit);
    std::vector<std::string> program = batch("SLIT.CAM");
    const std::vector<std::string> alone = program;
    EXPECT_FALSE(headlessui().logged("not cut")) << ::testing::PrintToString(headlessui().log());
    EXPECT_EQ(cad.exitstatus, 0);
    EXPECT_EQ(std::count(program.begin(), program.end(), "M07"), 4);
    // The slit, from the first pierce at 60, 5: pierced at 20, 0 and cut to 20, 5.
    EXPECT_NE(std::find(program.begin(), program.end(), "G0X-40.Y-5."), program.end());
    EXPECT_NE(std::find(program.begin(), program.end(), "G1X-40.Y0."), program.end());

    // The same line drawn but not pathed: the path tool makes an open contour of it.
    write("LOOSE.CAM", inserted(camtest::unpathedpart(read("LBRACKET.CAM")), "PATHS", "1,20,0,20,5,0,0,\"\",0,0,0,0,0,\"\",0,0,0,0,100,0,0,0,0,0,0,0,0,0,0"));
    headlessui().clearlog();
    program = batch("LOOSE.CAM");
    EXPECT_TRUE(headlessui().logged("not cut: contour open: gap from 20, 5 to 20, 0") || headlessui().logged("not cut: contour open: gap from 20, 0 to 20, 5"))
        << ::testing::PrintToString(headlessui().log());
    EXPECT_EQ(cad.exitstatus, 2);
    EXPECT_EQ(std::count(program.begin(), program.end(), "M07"), 3);

    // After a part the path tool pathed (six paths), in one batch.
    write("UPLATEHOLES.CAM", camtest::unpathedpart(read("PLATEHOLES.CAM")));
    write("TWO.LST", "UPLATEHOLES.CAM\r\nSLIT.CAM\r\n");
    headlessui().clearlog();
    run("AUTO " + root + "TWO.LST");
    EXPECT_FALSE(headlessui().logged("not cut")) << ::testing::PrintToString(headlessui().log());
    EXPECT_EQ(cad.exitstatus, 0);
    std::vector<std::string> after;
    std::stringstream text(read("SLIT.NC"));
    for (std::string line; std::getline(text, line);) after.push_back(line.substr(0, line.find('\r')));
    // Apart from the program number, the program the slit's part had on its own.
    ASSERT_EQ(after.size(), alone.size());
    for (std::size_t k = 0; k < after.size(); ++k)
        if (after[k].rfind("O0", 0) != 0) EXPECT_EQ(after[k], alone[k]);
}

}  // namespace
}  // namespace cnc

namespace cnc {
namespace {

// A plain part on an ESSI bevel control without weld preparation or a bevel process: no bevel
// cutting, so its kerf lines, with their value, stay in the program; with weld preparation
// bevel cutting empties them. These controls take the kerf from the path settings.
TEST_F(PartPrograms, APlainPartOnAnEssiBevelControlKeepsItsKerf) {
    write("CONTROL.DAT",
          "OPERATIONS\r\nPLASMA,2,1,12,80,2,7,8,,,\r\n/KERF LEFT/\r\n29+NN\r\n/KERF RIGHT/\r\n30+NN\r\n"
          "/KERF OFF/\r\n38\r\n/CLOSING STATEMENTS/\r\n64\r\n");
    const std::string demo = read("SETUP.DAT");
    for (int16_t type : {43, 49}) {
        for (bool weldprep : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "control type " << type << (weldprep ? " with weld preparation" : ""));
            write("SETUP.DAT", demo);
            control(type);
            settings.weldprepmode = 0;  // a fresh run: a set-up keeps the last one's
            if (weldprep) {
                std::string setup = read("SETUP.DAT");
                setup.replace(setup.rfind("END"), 3, "WELDPREP,1\r\nEND");
                write("SETUP.DAT", setup);
            }
            core.homedir = root;
            readsetup();
            pth.kerfwidth = 2.2f;
            pth.quietflag = 1;
            savepathdefaults();
            const std::vector<std::string> program = batch("FLANGE.CAM");
            ASSERT_FALSE(program.empty());
            EXPECT_EQ(cad.exitstatus, 0);
            const bool kerf = std::any_of(program.begin(), program.end(), [](const std::string& l) { return l == "30+22"; });
            EXPECT_EQ(kerf, !weldprep);
        }
    }
    settings.weldprepmode = 0;
}

// Arcs given by their radius: a positive radius the short way round, a negative one the long
// way; a radius that cannot span its chord is a line the simulator cannot read, and the run
// still ends.
TEST(Simulator, RadiusWordsPlaceTheirArcsCentre) {
    using ncsim::element;
    const ncsim::point o{0, 0}, a{0, 40}, b{40, 40}, c{40, 0};
    const std::vector<ncsim::contour> drawing = {
        {element{1, o, a, {}}, element{1, a, b, {}}, element{1, b, c, {}}, element{1, c, o, {}}},
        {element{2, {25, 20}, {25, 20}, {20, 20}}},
    };
    ncsim::machine m;
    auto program = [](const std::vector<std::string>& hole) {
        std::vector<std::string> p = {"G90", "G92X0Y0", "G0X20Y20", "M07", "G41G1X25Y20"};
        p.insert(p.end(), hole.begin(), hole.end());
        for (const char* l : {"M08", "G40", "G0X-5Y0", "M07", "G41G1X0Y0", "X0Y40", "X40Y40", "X40Y0", "X0Y0", "M08", "G40", "M30"})
            p.push_back(l);
        return p;
    };
    const struct {
        const char* name;
        std::vector<std::string> hole;
        bool faultless;
    } cases[] = {
        {"two half circles", {"G3X15Y20R5", "X25Y20R5"}, true},
        {"a quarter, then the long way round", {"G3X20Y25R5", "X25Y20R-5"}, true},
        {"the same in centre words", {"G3X20Y25I-5J0", "X25Y20I0J-5"}, true},
        {"a radius short of its chord", {"G3X15Y20R2", "X25Y20R5"}, false},
    };
    for (const auto& t : cases) {
        const auto found = ncsim::check(drawing, program(t.hole), m);
        EXPECT_EQ(ncsim::faultless(found), t.faultless) << t.name << "\n" << ncsim::describe(found);
        if (!t.faultless)
            EXPECT_TRUE(std::any_of(found.begin(), found.end(), [](const ncsim::finding& f) { return f.kind == ncsim::what::unread; }))
                << t.name << "\n" << ncsim::describe(found);
    }
}

// An origin block presets where the machine stands: the positions after it count from there
// less the block's own words, whichever of the origin words the builder writes (the generic
// types 6, 7, 22 and 29 write G50, whose readers know none).
TEST(Simulator, AnOriginBlockPresetsWhereTheMachineStands) {
    for (const char* word : {"G50", "G92", "G98"}) {
        SCOPED_TRACE(word);
        ncsim::machine m;
        m.start = {100, 100};
        std::vector<ncsim::finding> unread;
        const std::vector<ncsim::move> moves = ncsim::run({"G71", "G90", std::string(word) + "X10.Y5.", "G0X10.Y5.", "G1X20.Y-5."}, m, unread);
        EXPECT_TRUE(unread.empty()) << ncsim::describe(unread);
        ASSERT_EQ(moves.size(), 2u);
        EXPECT_LT(ncsim::gap(moves[0].to, {100, 100}), 1e-9);
        EXPECT_LT(ncsim::gap(moves[1].to, {110, 90}), 1e-9) << moves[1].to.x << ", " << moves[1].to.y;
    }
}

}  // namespace
}  // namespace cnc

namespace cnc {
namespace {

// The kerf in the geometry: the torch runs the offset contour, and in each corner of a hole it
// stops where the hole's two offset edges meet, a kerf's radius from both; the drawn corner
// beside it is left as a fillet no round torch can cut. That stretch counts as cut, and only
// that stretch: a corner cut across, or a cut stopped short beside the corner, is not whole.
TEST(Simulator, AKerfInTheGeometryLeavesOnlyTheCornersATorchCannotReach) {
    using ncsim::element;
    const auto square = [](ncsim::point lo, ncsim::point hi) {
        const ncsim::point a{lo.x, hi.y}, b = hi, c{hi.x, lo.y};
        return ncsim::contour{element{1, lo, c, {}}, element{1, c, b, {}}, element{1, b, a, {}}, element{1, a, lo, {}}};
    };
    const std::vector<ncsim::contour> drawing = {square({0, 0}, {60, 40}), square({20, 10}, {40, 30})};
    ncsim::machine m;
    m.kerfcodes = false;
    m.kerfoffset = 1;
    m.start = {30, 20};
    // The hole pierced at its middle, led in to its offset's corner at 21, 11 and cut round
    // to it; the outline's offset after it, mitred at its corners.
    const std::vector<std::string> hole = {"X39Y11", "X39Y29", "X21Y29", "X21Y11"};
    auto program = [](const std::vector<std::string>& cut) {
        std::vector<std::string> p = {"G90", "G92X30Y20", "M07", "G1X21Y11"};
        p.insert(p.end(), cut.begin(), cut.end());
        for (const char* l : {"M08", "G0X-6Y20", "M07", "G1X-1Y20", "X-1Y-1", "X61Y-1", "X61Y41", "X-1Y41", "X-1Y20", "M08", "M30"}) p.push_back(l);
        return p;
    };
    const struct {
        const char* name;
        std::vector<std::string> hole;
        bool whole;
    } cases[] = {
        {"into every corner", hole, true},
        // Each corner a word beyond the torch's stop: the moves that meet there run over its
        // fillet, once each way, and cut nothing twice.
        {"into every corner, a word over", {"X39.001Y10.999", "X39.001Y29.001", "X20.999Y29.001", "X20.999Y10.999", "X21Y11"}, true},
        {"a corner cut across", {"X37Y11", "X39Y13", "X39Y29", "X21Y29", "X21Y11"}, false},
        {"stopped a millimetre short of the corner it started from", {"X39Y11", "X39Y29", "X21Y29", "X21Y12"}, false},
        {"stopped short in the middle of an edge", {"X39Y11", "X39Y29", "X21Y29", "X21Y20"}, false},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        const auto found = ncsim::check(drawing, program(t.hole), m);
        if (t.whole) {
            EXPECT_TRUE(ncsim::faultless(found)) << ncsim::describe(found);
            continue;
        }
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [](const ncsim::finding& f) { return f.kind == ncsim::what::uncut && f.contour == 1; }))
            << ncsim::describe(found);
    }
    // A D-shaped hole: where its arc meets its chord the torch stops on the arc's offset
    // circle, and the fillet reaches farther along the arc than along the chord.
    const std::vector<ncsim::contour> dhole = {drawing[0], {element{1, {20, 10}, {40, 10}, {}}, element{2, {40, 10}, {20, 10}, {30, 10}}}};
    for (const auto& [name, arc, whole] : std::vector<std::tuple<const char*, std::string, bool>>{
             {"the D into both corners", "G3X21.056Y11.I-8.944J-1.", true},
             {"the D's arc stopped short of its corner", "G3X21.543Y13.078I-8.944J-1.", false}}) {
        SCOPED_TRACE(name);
        std::vector<std::string> p = {"G90", "G92X30Y20", "G0X30Y15", "M07", "G1X30Y11", "X38.944Y11", arc};
        if (whole) p.push_back("G1X30Y11");
        for (const char* l : {"M08", "G0X-6Y20", "M07", "G1X-1Y20", "X-1Y-1", "X61Y-1", "X61Y41", "X-1Y41", "X-1Y20", "M08", "M30"}) p.push_back(l);
        const auto found = ncsim::check(dhole, p, m);
        if (whole) EXPECT_TRUE(ncsim::faultless(found)) << ncsim::describe(found);
        else EXPECT_TRUE(std::any_of(found.begin(), found.end(), [](const ncsim::finding& f) { return f.kind == ncsim::what::uncut && f.contour == 1; }))
            << ncsim::describe(found);
    }
    // The same corner stretch on a program that runs the drawn contour, the control offsetting
    // it, is no fillet of the program's: it is cut there or not at all.
    ncsim::machine drawn;
    drawn.kerfcodes = false;
    drawn.start = {30, 20};
    const std::vector<std::string> cornercut = {"G90", "G92X30Y20", "M07", "G1X20Y15", "X20Y10", "X39Y10", "X40Y11", "X40Y30", "X20Y30", "X20Y15", "M08", "M30"};
    const auto found = ncsim::check(drawing, cornercut, drawn);
    EXPECT_TRUE(std::any_of(found.begin(), found.end(), [](const ncsim::finding& f) { return f.kind == ncsim::what::uncut && f.contour == 1; }))
        << ncsim::describe(found);
}

}  // namespace
}  // namespace cnc
