// Every control type that has both a builder and a reader: the demo parts and corpus parts with
// arcs of both directions and full circles, written absolute and incremental by the builder as
// the NC output opens a program, each contour between its kerf code and its process on and off,
// read back by the reader of the type. No block is refused, each move is read as the kind it was
// built (rapid, cut, arc and its direction) with the kerf side and the process it was built
// with, every end and centre lies within a word of the built one and each arc's ends lie on one
// circle. Where a reader's description reads a builder's words otherwise than the builder's
// describes them, the row is a listed conflict: the shared simulator runs the program instead,
// as the builder's machine reads it.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../nc/ncfixture.h"
#include "../support/ncsim.h"
#include "ncreadfixture.h"
#include "config/configstate.h"
#include "config/controltraits.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "config/settings.h"
#include "graphics/graphicsstate.h"

namespace cnc::test {
namespace {

// A move as the builder is handed it, or as the reader hands it on; absolute ends and centres.
struct tablemove {
    int kind = 0;  // 0 rapid, 1 cut, 2 arc
    double sx = 0, sy = 0, ex = 0, ey = 0, cx = 0, cy = 0;
    int dir = 0;
    int side = 0;     // kerf: -1 left, 1 right
    bool on = false;  // process on
};

std::vector<tablemove>* tablemoves = nullptr;
bool tableessi = false;

void taketablemove() {
    if (!tablemoves || (core.LT != 1 && core.LT != 2)) return;
    tablemove m;
    m.sx = tablemoves->empty() ? 0 : tablemoves->back().ex;
    m.sy = tablemoves->empty() ? 0 : tablemoves->back().ey;
    m.ex = m.sx + core.preg.x, m.ey = m.sy + core.preg.y;
    if (core.LT == 2) {
        m.kind = 2;
        m.cx = m.sx + core.qreg.x, m.cy = m.sy + core.qreg.y;
        m.dir = core.ic;
    } else {
        m.kind = ncread.modals[1] == 0 ? 0 : 1;
    }
    m.side = ncread.modals[5];
    m.on = tableessi ? ncread.essi.torchon != 0 : nc.currentprocess != 0;
    tablemoves->push_back(m);
}

// The part's contours as the generator hands them over: a rapid to each start, then its lines
// and arcs, and a rapid home.
std::vector<tablemove> tablepartmoves(const std::vector<ncsim::contour>& contours) {
    std::vector<tablemove> out;
    double x = 0, y = 0;
    auto go = [&](tablemove m) {
        m.sx = x, m.sy = y;
        out.push_back(m);
        x = m.ex, y = m.ey;
    };
    int side = 1;
    for (const ncsim::contour& c : contours) {
        if (c.empty()) continue;
        go({0, 0, 0, c.front().a.x, c.front().a.y});
        // Both kerf sides, contour by contour.
        side = -side;
        for (const ncsim::element& e : c) {
            if (e.kind == 1) go({1, 0, 0, e.b.x, e.b.y, 0, 0, 0, side, true});
            else go({2, 0, 0, e.b.x, e.b.y, e.c.x, e.c.y, e.kind > 0 ? 1 : -1, side, true});
        }
    }
    go({0, 0, 0, 0, 0});
    return out;
}

// Two full circles, one each way, each a single arc whose ends meet.
std::vector<ncsim::contour> tablefullcircles() {
    return {{{2, {130, 40}, {130, 40}, {110, 40}}}, {{-2, {60, 15}, {60, 15}, {60, 40}}}};
}

// Arcs whose ends and centres fall between the words of every dialect, both ways round, with a
// line between: each end and centre is rounded apart, so only a builder that rounds an arc's
// words together keeps its ends on one circle.
std::vector<ncsim::contour> tableoffgridarcs() {
    const auto on = [](ncsim::point c, double r, double degrees) {
        const double a = degrees * 3.14159265358979323846 / 180.0;
        return ncsim::point{c.x + r * std::cos(a), c.y + r * std::sin(a)};
    };
    const ncsim::point c1{57.123456, 41.987654}, c2{161.456789, 38.345678};
    const double r1 = 23.456789, r2 = 17.654321;
    ncsim::contour left;
    const double a1[] = {13.3, 97.7, 201.1, 289.9, 373.3};
    for (int k = 0; k < 4; ++k) left.push_back({2, on(c1, r1, a1[k]), on(c1, r1, a1[k + 1]), c1});
    ncsim::contour right;
    const double a2[] = {171.7, 83.3, -37.1};
    for (int k = 0; k < 2; ++k) right.push_back({-2, on(c2, r2, a2[k]), on(c2, r2, a2[k + 1]), c2});
    right.push_back({1, right.back().b, on(c2, r2 + 9.87654, -37.1)});
    right.push_back({-2, right.back().b, on(c2, r2 + 9.87654, -151.3), c2});
    right.push_back({1, right.back().b, right.front().a});
    return {left, right};
}

// The control file of a machine of the type: its process and kerf codes as its owner writes
// them in the dialect (the readers of the Fanuc family want the kerf register's D word, the
// DYNAPATH reader its C words).
std::string tablecontrol(int16_t type) {
    const char* kerf = "/KERF LEFT/\r\nG41\r\n/KERF RIGHT/\r\nG42\r\n/KERF OFF/\r\nG40\r\n";
    if (readsgkerfletter(type)) kerf = "/KERF LEFT/\r\nG41D1\r\n/KERF RIGHT/\r\nG42D1\r\n/KERF OFF/\r\nG40\r\n";
    else if (isessireader(type)) kerf = "/KERF LEFT/\r\n29\r\n/KERF RIGHT/\r\n30\r\n/KERF OFF/\r\n38\r\n";
    else if (isdynapathreader(type)) kerf = "/KERF LEFT/\r\nC1\r\n/KERF RIGHT/\r\nC2\r\n/KERF OFF/\r\nC0\r\n";
    return std::string("OPERATIONS\r\nPLASMA,2,1,12,80,2,") + (isessireader(type) ? "7,8" : "M07,M08") + ",,,\r\n" + kerf;
}

class DialectTable : public NcFolder {
protected:
    std::vector<tablemove> read;

    void SetUp() override {
        NcFolder::SetUp();
        // The LST dialect's head and trailer come from its technology files.
        std::filesystem::create_directories(root + "T2DFILES");
        write("T2DFILES/HEADER.LST", "BEGIN_EINRICHTEPLAN_INFO\r\nC\r\nZA,MM,1\r\nENDE_EINRICHTEPLAN_INFO\r\n");
        write("T2DFILES/LASER3.LST", "BEGIN_LTT_CALLS\r\nENDE_LTT_CALLS\r\n");
        write("T2DFILES/TRAILER.LST", "C\r\nBEGIN_PROGRAMM\r\n");
        cfg.chosentech = "LASER3";
        tablemoves = &read;
        nctools.plotncmovetap = taketablemove;
    }
    void TearDown() override {
        tablemoves = nullptr;
        nctools.plotncmovetap = nullptr;
        NcFolder::TearDown();
    }

    static std::string source(const std::string& name) {
        const char* s = std::getenv("CNC_SOURCE");
        std::ifstream in(std::string(s ? s : ".") + "/" + name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The program the NC output writes for the moves: the units and modes block, then the moves,
    // each contour between its kerf code and process on, and process off and kerf off.
    std::vector<std::string> writeprogram(int16_t type, bool absolute, int16_t places, const std::vector<tablemove>& moves) {
        NcFolder::machine(type, tablecontrol(type));
        settings.decimalplaces = places;
        settings.absoluteoutput = absolute ? 1 : 0;
        // DYNAPATH and LST blocks start with their numbers: the setup numbers the blocks.
        settings.blocknumbermode = static_cast<int16_t>(isdynapathreader(type) || writeslstprogram(type) ? 2 : 0);
        settings.blocknumberstep = 1;
        cfg.noprogramhead = 1;
        settings.nccomments = 0;
        cfg.nounitsmodes = 0;
        core.penpos = {};
        open();
        bool on = false;
        for (const tablemove& m : moves) {
            if (m.on != on) {
                if (m.on) {
                    function(m.side < 0 ? "KERF LEFT" : "KERF RIGHT");
                    function("PLASMA ON");
                } else {
                    function("PLASMA OFF");
                    function("KERF OFF");
                }
                on = m.on;
            }
            nc.motionword = "G";
            nc.movekind = static_cast<int16_t>(m.kind == 2 ? 5 : 2);
            nc.motionnumber = static_cast<int16_t>(m.kind == 2 ? (m.dir == -1 ? 2 : 3) : m.kind);
            nc.modalmotion = nc.motionnumber;
            core.preg = {static_cast<float>(m.ex - m.sx), static_cast<float>(m.ey - m.sy)};
            core.qreg = {static_cast<float>(m.cx - m.sx), static_cast<float>(m.cy - m.sy)};
            core.ic = static_cast<int16_t>(m.dir);
            buildnc(3);
        }
        if (on) {
            function("PLASMA OFF");
            function("KERF OFF");
        }
        return written();
    }

    void readprogram(int16_t type, const std::vector<std::string>& program, int16_t units) {
        read.clear();
        settings.currentcontrol = type;
        settings.ncunitsper = units;
        core.preg = core.qreg = {};
        interp(2);
        interp(3);
        core.penpos = nctools.lastpos = {};
        storeprogram(program);
        readstoredprogram();
    }

    // The first difference between the moves built and read, empty when they agree.
    // `rapidsbyfunction`: the dialect's rapids are the output's RAPID ON and OFF functions, not
    // the builder's, so a straight move is compared as one whatever its speed.
    // `process`: the reader tells when the process is on (the LST and section-structured laser
    // readers keep none of their own).
    // `kerf`: the reader tells the kerf side from the program's kerf codes (the section-structured
    // laser takes it from the process its HEAD word selects; the LST reader knows its laser
    // correction lines only unnumbered, and the line writer numbers every block).
    std::string compare(const std::vector<tablemove>& built, double word, bool rapidsbyfunction, bool process = true, bool kerf = true) const {
        const double allowed = word + 2e-4;
        // A rapid of no length may be written or left out.
        const auto none = [](const tablemove& m) { return m.kind == 0 && std::hypot(m.ex - m.sx, m.ey - m.sy) < 1e-6; };
        std::vector<tablemove> got;
        for (const tablemove& m : read)
            if (!none(m)) got.push_back(m);
        std::size_t k = 0, r = 0;
        for (; k < built.size(); ++k) {
            const tablemove& b = built[k];
            if (none(b)) continue;
            if (r >= got.size()) return inttext(static_cast<long long>(got.size())) + " moves read, " + inttext(static_cast<long long>(k)) + " built before the end";
            const std::string at = "move " + inttext(static_cast<long long>(k)) + ": ";
            // A full circle may be written as arcs of it, each about the same centre.
            for (int piece = 0;; ++piece) {
                const tablemove& m = got[r++];
                const int kind = rapidsbyfunction && m.kind == 0 ? 1 : m.kind, want = rapidsbyfunction && b.kind == 0 ? 1 : b.kind;
                if (kind != want) return at + "read as kind " + inttext(m.kind) + ", built " + inttext(b.kind);
                const bool ends = std::fabs(m.ex - b.ex) <= allowed && std::fabs(m.ey - b.ey) <= allowed;
                if (b.kind == 2) {
                    if (m.dir != b.dir) return at + "turns the other way";
                    if (std::fabs(m.cx - b.cx) > allowed || std::fabs(m.cy - b.cy) > allowed)
                        return at + "centre" + strdouble(m.cx) + strdouble(m.cy) + ", built" + strdouble(b.cx) + strdouble(b.cy);
                    const double rs = std::hypot(m.sx - m.cx, m.sy - m.cy), re = std::hypot(m.ex - m.cx, m.ey - m.cy);
                    if (std::fabs(rs - re) > allowed) return at + "start on radius" + strdouble(rs) + ", end on" + strdouble(re);
                    if (!ends && piece < 3 && r < got.size()) continue;
                }
                if (!ends) return at + "ends at" + strdouble(m.ex) + strdouble(m.ey) + ", built" + strdouble(b.ex) + strdouble(b.ey);
                if (process && m.on != b.on) return at + (b.on ? "read with the process off" : "read with the process on");
                if (kerf && b.on && m.side != b.side) return at + "read with kerf side " + inttext(m.side) + ", built " + inttext(b.side);
                break;
            }
        }
        if (r != got.size()) return inttext(static_cast<long long>(got.size() - r)) + " moves read beyond the built";
        return {};
    }
};

// Rows whose reader's description reads the builder's words otherwise than the builder's own
// description writes them. The writer follows its builder; the simulator runs these rows.
struct tableconflict {
    int16_t type;
    bool absolute;
    const char* why;
};
const tableconflict tableconflicts[] = {
    {10, true, "the CM56/CM100 builder writes I and J as the centre seen from the start; its reader takes them as a position in G22 and G23 blocks"},
    {12, true, "the Allen Bradley builder writes I and J as the centre seen from the start; its reader takes them as a position in absolute mode"},
    {6, true, "the generic builder opens an absolute program with its origin block (G50X0.Y0.); the Compupath reader knows no G50"},
    {7, true, "the generic builder opens an absolute program with its origin block (G50X0.Y0.); the BURNY reader knows no G50"},
    {22, true, "the generic builder writes type 22's I and J as the centre seen from the start, and opens an absolute program with its origin block "
               "(G50X0.Y0.); the Vision 1000 reader takes I and J as a position in absolute mode and knows no G50"},
    {29, true, "the generic builder opens an absolute program with its origin block (G50X0.Y0.); the generic reader knows no G50"},
    {40, false, "the section-structured laser builder writes an incremental program's words joined, X and Y in one word; its reader reads X and then misses Y"},
};

TEST_F(DialectTable, EveryDialectReadsBackItsOwnPrograms) {
    const std::pair<const char*, std::vector<ncsim::contour>> parts[] = {
        {"FLANGE", ncsim::contoursofcam(source("demo/FLANGE.CAM"))},
        {"LBRACKET", ncsim::contoursofcam(source("demo/LBRACKET.CAM"))},
        {"LWSHAPES", ncsim::contoursofcam(source("tests/cad/data/corpus/LWSHAPES.CAM"))},
        {"full circles", tablefullcircles()},
        {"off-grid arcs", tableoffgridarcs()},
    };
    for (const auto& [name, contours] : parts) ASSERT_FALSE(contours.empty()) << name;
    for (int16_t type = 0; type < controltypecount; ++type) {
        if (hasnoreader(type)) continue;
        const bool essi = isessireader(type);
        // The word of each dialect's numbers as the demo setup writes them.
        const int16_t places = essi || writestenths(type) ? 1 : 3;
        const double factor = ispeddimatreader(type) ? 10 : 1;
        // JOLUMA and TORCHMATE machines start in inch: their programs are written in inch.
        const bool inch = type == 31 || type == 36;
        const double word = (essi ? (writeshundredths(type) ? 0.01 : 0.1) : std::pow(10.0, -places) * factor) * (inch ? 25.4 : 1);
        tableessi = essi;
        for (bool absolute : {false, true}) {
            for (const auto& [name, contours] : parts) {
                SCOPED_TRACE(inttext(type) + (absolute ? " absolute " : " incremental ") + name);
                settings.ncfactor = static_cast<float>(factor);
                settings.inchoutput = inch ? 1 : 0;
                if (inch) settings.ncfactor = 25.4f;
                // Each machine as the plotting program starts with it.
                for (int16_t& modal : ncread.modals) modal = 0;
                nc.modalmotion = 0;
                headlessui().clearlog();
                const std::vector<tablemove> built = tablepartmoves(contours);
                const std::vector<std::string> program = writeprogram(type, absolute, places, built);
                const tableconflict* conflict = nullptr;
                for (const tableconflict& c : tableconflicts)
                    if (c.type == type && c.absolute == absolute) conflict = &c;
                if (conflict) {
                    settings.ncfactor = 1;
                    settings.absoluteoutput = 0;
                    settings.inchoutput = 0;
                    // The machine stands at the program's start, the drawing's zero here; the
                    // table's moves have no leads, so only arcs, kinds and the kerf are asked.
                    ncsim::machine sim = ncsim::machinefor(type, places, inch, absolute);
                    std::vector<ncsim::finding> unread;
                    const std::vector<ncsim::move> ran = ncsim::run(program, sim, unread);
                    EXPECT_TRUE(unread.empty()) << conflict->why << "\n" << ncsim::describe(unread);
                    std::vector<tablemove> simulated;
                    for (const ncsim::move& mv : ran) {
                        tablemove t{mv.arc ? 2 : mv.rapid ? 0 : 1, mv.from.x, mv.from.y, mv.to.x, mv.to.y, mv.centre.x, mv.centre.y, mv.arc ? mv.dir : 0, mv.side, mv.on};
                        simulated.push_back(t);
                    }
                    read = simulated;
                    EXPECT_EQ(compare(built, word, false), "") << conflict->why;
                    continue;
                }
                ncread.ncr.errorcount = 0;
                readprogram(type, program, writestenths(type) ? 0 : 1);
                settings.ncfactor = 1;
                settings.absoluteoutput = 0;
                // A reader that forces its machine's units leaves them in the setup.
                settings.inchoutput = 0;
                const int errors = ncread.ncr.errorcount;
                std::string said;
                for (const std::string& l : headlessui().log())
                    if (l.find("CAPTION") == std::string::npos && l.find("CONTROL.DAT") == std::string::npos && l.find("Opening output") == std::string::npos)
                        said += l + " | ";
                // Where a straight move is a cut only while a process is on, the process functions the
                // output writes around the moves tell rapids from cuts, not the moves themselves.
                const std::string differs = compare(built, word, essi || isburnyreader(type) || islaserfile(type), !islaserfile(type), !islaserfile(type));
                if (errors != 0 || !differs.empty()) {
                    ADD_FAILURE() << type << (absolute ? " absolute " : " incremental ") << name << ": " << errors << " errors ("
                                  << said << ") " << differs << "\n"
                                  << testing::PrintToString(std::vector<std::string>(program.begin(), program.begin() + std::min<std::size_t>(program.size(), 24)));
                }
            }
        }
    }
}

}  // namespace
}  // namespace cnc::test
