// Programs written by the dialect builders read back by the readers of their dialects: the
// moves read are the moves built, to the last written decimal. The demo parts written by the two
// laser builders are read back by their readers one for one.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "../nc/ncfixture.h"
#include "config/materials.h"
#include "exchange/camfile.h"
#include "ncreadfixture.h"
#include "exchange/exchangestate.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "config/settings.h"

namespace cnc::test {
namespace {

using roundtriplines_t = std::vector<std::string>;

struct roundtripbuilt {
    int16_t kind;  // 2 straight, 5 arc
    vector2 p, q;
    int16_t dir;
};

class RoundTrip : public NcFolder {
protected:
    std::vector<handed> moves;

    void SetUp() override {
        NcFolder::SetUp();
        handedmoves = &moves;
        nctools.plotncmovetap = recordmove;
    }
    void TearDown() override {
        handedmoves = nullptr;
        nctools.plotncmovetap = nullptr;
        NcFolder::TearDown();
    }

    roundtriplines_t write(int16_t type, const std::vector<roundtripbuilt>& path) {
        machine(type, "");
        return linesof([&] {
            settings.decimalplaces = 3;
            buildnc(1);
            for (const roundtripbuilt& b : path) {
                nc.motionword = "G";
                nc.movekind = b.kind;
                nc.motionnumber = b.kind == 5 ? (b.dir == -1 ? 2 : 3) : 1;
                nc.modalmotion = 1;
                core.preg = b.p;
                core.qreg = b.q;
                core.ic = b.dir;
                buildnc(3);
            }
        });
    }

    // `units`: the setup's NC resolution, 0 for the control type's own.
    void read(int16_t type, const roundtriplines_t& program, int16_t units = 1) {
        settings.currentcontrol = type;
        settings.ncunitsper = units;
        core.preg = core.qreg = {};
        interp(2);
        interp(3);
        core.penpos = nctools.lastpos = {};
        storeprogram(program);
        int16_t n = 0, m = 0, status = 0;
        for (int guard = 0; guard < 1000 && ncread.ncr.NL < nctools.nlines && !ncread.ncr.programend; ++guard) {
            ++ncread.ncr.NL;
            n = static_cast<int16_t>(ncread.ncr.NL);
            storeline(2, core.qntext, n, m, status);
            interp(1);
        }
    }
};

const std::vector<roundtripbuilt> contour = {
    {2, {10.1234f, 0}, {}, 0},   {2, {0, 5.5555f}, {}, 0},    {5, {-10, 10}, {-10, 0}, 1},
    {5, {10, 10}, {0, 10}, -1},  {2, {-10.1234f, -25.5555f}, {}, 0},
};

TEST_F(RoundTrip, BuiltProgramsReadBackToTheirMoves) {
    for (int16_t type : {1, 2}) {
        moves.clear();
        roundtriplines_t program = write(type, contour);
        ASSERT_EQ(program.size(), contour.size()) << type;
        program.insert(program.begin(), "G91");
        read(type, program);
        ASSERT_EQ(moves.size(), contour.size()) << type;
        for (std::size_t k = 0; k < contour.size(); ++k) {
            const roundtripbuilt& b = contour[k];
            EXPECT_NEAR(moves[k].px, b.p.x, 0.0006) << type << " move " << k;
            EXPECT_NEAR(moves[k].py, b.p.y, 0.0006) << type << " move " << k;
            if (b.kind == 5) {
                EXPECT_NEAR(moves[k].qx, b.q.x, 0.0006) << type << " move " << k;
                EXPECT_NEAR(moves[k].qy, b.q.y, 0.0006) << type << " move " << k;
                EXPECT_EQ(moves[k].dir, b.dir) << type << " move " << k;
            }
        }
        double sx = 0, sy = 0;
        for (const handed& h : moves) {
            sx += h.px;
            sy += h.py;
        }
        EXPECT_NEAR(sx, 0, 1e-4) << type;
        EXPECT_NEAR(sy, 0, 1e-4) << type;
    }
}

// A part as the generator hands it over: a rapid to the start, a rectangle with a rounded
// corner, a full circle of two halves, a small hole and a return rapid; odd decimals
// throughout, so that every word is rounded.
const std::vector<roundtripbuilt> part = {
    {2, {12.3456f, 7.8912f}, {}, 0},      {2, {80.0004f, 0}, {}, 0},     {5, {10, 10}, {0, 10}, 1},
    {2, {0, 30.5555f}, {}, 0},           {2, {-90.0004f, 0}, {}, 0},    {2, {0, -40.5555f}, {}, 0},
    {2, {30.1111f, 15.2222f}, {}, 0},     {5, {-20, 0}, {-10, 0}, -1},   {5, {20, 0}, {10, 0}, -1},
    {2, {5.5f, 0.25f}, {}, 0},            {5, {2.5f, 2.5f}, {2.5f, 0}, 1}, {2, {-47.9567f, -22.8634f}, {}, 0},
};

class DialectRoundTrip : public RoundTrip {
protected:
    // Writes the part with the builder of the type; the reader's modes go first. With
    // `unitsblock` the file opens with the units and modes block the NC output writes.
    roundtriplines_t program(int16_t type, bool absolute, int16_t places, bool unitsblock = false) {
        machine(type, "");
        const auto body = [&] {
            settings.decimalplaces = places;
            settings.absoluteoutput = absolute ? 1 : 0;
            buildnc(1);
            for (const roundtripbuilt& b : part) {
                nc.motionword = "G";
                nc.movekind = b.kind;
                nc.motionnumber = b.kind == 5 ? (b.dir == -1 ? 2 : 3) : 1;
                nc.modalmotion = nc.motionnumber;
                core.preg = b.p;
                core.qreg = b.q;
                core.ic = b.dir;
                buildnc(3);
            }
        };
        roundtriplines_t l;
        if (unitsblock) {
            settings.absoluteoutput = absolute ? 1 : 0;
            cfg.noprogramhead = 1;
            settings.nccomments = 0;
            cfg.nounitsmodes = 0;
            // The pen stands at the program's start, the point the origin word presets.
            core.penpos = {};
            open();
            body();
            l = written();
        } else {
            l = linesof(body);
        }
        settings.absoluteoutput = 0;
        return l;
    }
    // The moves read, against the moves built: every end and centre, reached from the start,
    // within `unit`; a text naming the first difference, empty when they agree.
    std::string compare(double unit) {
        if (moves.size() != part.size()) return inttext(static_cast<long long>(moves.size())) + " moves read";
        double bx = 0, by = 0, mx = 0, my = 0;
        for (std::size_t k = 0; k < part.size(); ++k) {
            const roundtripbuilt& b = part[k];
            const handed& m = moves[k];
            const bool arc = b.kind == 5;
            if ((m.kind == 2) != arc) return "move " + inttext(static_cast<long long>(k)) + " of another kind";
            const double d[] = {mx + m.px - bx - b.p.x, my + m.py - by - b.p.y, arc ? mx + m.qx - bx - b.q.x : 0,
                                arc ? my + m.qy - by - b.q.y : 0};
            for (double v : d)
                if (!(std::fabs(v) <= unit)) return "move " + inttext(static_cast<long long>(k)) + " off by" + strdouble(v);
            if (arc && m.dir != b.dir) return "move " + inttext(static_cast<long long>(k)) + " turns the other way";
            bx += b.p.x, by += b.p.y, mx += m.px, my += m.py;
        }
        return {};
    }
};

TEST_F(DialectRoundTrip, WordAddressDialectsReadBackOneForOne) {
    // Generic builder: the generic reader, and the Fanuc-family reader for type 9; word-address
    // builder: the Fanuc-family reader; absolute and incremental programs of every type.
    const int16_t types[] = {1, 3, 4, 11, 13, 14, 16, 19, 20, 23, 28, 29, 34, 35, 36, 41, 44, 46, 47, 48, 9,
                             2, 15, 17, 18, 21, 27, 30, 31, 32, 33, 37, 38, 39, 45, 50};
    for (int16_t type : types) {
        for (bool absolute : {false, true}) {
            SCOPED_TRACE(inttext(type) + (absolute ? " absolute" : " incremental"));
            const int16_t places = type == 14 ? 1 : 3;
            // The readers of types 31 and 36 start every program in inch: those machines are
            // written in inch.
            const bool inch = type == 31 || type == 36;
            settings.inchoutput = inch ? 1 : 0;
            settings.ncfactor = inch ? 25.4f : 1;
            moves.clear();
            headlessui().clearlog();
            roundtriplines_t l = program(type, absolute, places);
            l.insert(l.begin(), absolute ? "G90" : "G91");
            // The Fanuc-family reader wants the origin set before absolute words.
            if (absolute && !isgenericreader(type)) l.insert(l.begin(), "G92X0.Y0.");
            // Type 14 writes tenths without a point: its reader's own resolution reads them.
            read(type, l, type == 14 ? 0 : 1);
            settings.inchoutput = 0;
            settings.ncfactor = 1;
            EXPECT_EQ(ncread.ncr.errorcount, 0) << headlessui().usermsg;
            // Half a unit of the last digit, and float noise.
            EXPECT_EQ(compare(0.5 * std::pow(10.0, -places) * (inch ? 25.4 : 1) + 2e-4), "") << testing::PrintToString(l);
        }
    }
}

TEST_F(DialectRoundTrip, EssiDialectsReadBackOneForOne) {
    for (int16_t type : {0, 26, 43, 49}) {
        for (bool inch : {false, true}) {
            SCOPED_TRACE(inttext(type) + (inch ? " inch" : " metric"));
            moves.clear();
            headlessui().clearlog();
            settings.inchoutput = inch ? 1 : 0;
            settings.ncfactor = inch ? 25.4f : 1;
            const roundtriplines_t l = program(type, false, 1);
            // The reader takes the program's units from the setup of the machine that wrote it.
            read(type, l);
            settings.inchoutput = 0;
            settings.ncfactor = 1;
            EXPECT_EQ(ncread.ncr.errorcount, 0) << headlessui().usermsg;
            EXPECT_FALSE(headlessui().logged("NULL"));
            const double unit = inch ? 0.127 : type == 26 ? 0.005 : 0.05;
            EXPECT_EQ(compare(unit + 2e-4), "");
        }
    }
}

}  // namespace
}  // namespace cnc::test

namespace cnc::test {
namespace {

// The dialects with readers of their own: the builder's lines, after the units and modes a
// program head would give (the bare test file has none), read back move for move.
TEST_F(RoundTrip, DialectProgramsReadBackToTheirMoves) {
    const struct {
        int16_t type;
        int16_t absolute;
        roundtriplines_t head;
    } cases[] = {
        {5, 0, {"G91"}}, {22, 0, {"G91"}}, {6, 0, {"G91"}},     {7, 0, {"G91"}},
        {10, 0, {}}, {12, 0, {"G71G91"}}, {25, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        moves.clear();
        settings.absoluteoutput = c.absolute;
        // A DYNAPATH block starts with its number: the setup numbers the blocks.
        settings.blocknumbermode = static_cast<int16_t>(isdynapathreader(c.type) ? 2 : 0);
        settings.blocknumberstep = 1;
        roundtriplines_t program = write(c.type, contour);
        ASSERT_FALSE(program.empty());
        program.insert(program.begin(), c.head.begin(), c.head.end());
        ncread.ncr.errorcount = 0;
        read(c.type, program);
        EXPECT_EQ(ncread.ncr.errorcount, 0);
        ASSERT_EQ(moves.size(), contour.size());
        for (std::size_t k = 0; k < contour.size(); ++k) {
            const roundtripbuilt& b = contour[k];
            EXPECT_NEAR(moves[k].px, b.p.x, 0.0006) << "move " << k;
            EXPECT_NEAR(moves[k].py, b.p.y, 0.0006) << "move " << k;
            if (b.kind == 5) {
                EXPECT_NEAR(moves[k].qx, b.q.x, 0.0006) << "move " << k;
                EXPECT_NEAR(moves[k].qy, b.q.y, 0.0006) << "move " << k;
                EXPECT_EQ(moves[k].dir, b.dir) << "move " << k;
            }
        }
    }
}

}  // namespace
}  // namespace cnc::test

namespace cnc::test {
namespace {

// The Peddimat controller counts metric programs in centimetres (the setup makes its metric
// output unit 10 mm) and inch programs in inches; the units block of the program tells the
// reader which.
TEST_F(DialectRoundTrip, PeddimatReadsBackInItsUnits) {
    for (bool inch : {false, true}) {
        for (bool absolute : {false, true}) {
            SCOPED_TRACE(std::string(inch ? "inch " : "metric ") + (absolute ? "absolute" : "incremental"));
            settings.inchoutput = inch ? 1 : 0;
            settings.ncfactor = inch ? 25.4f : 10;
            moves.clear();
            headlessui().clearlog();
            const roundtriplines_t l = program(8, absolute, 3, true);
            // An absolute program presets its origin with G50, which the reader must take.
            EXPECT_EQ(std::count_if(l.begin(), l.end(), [](const std::string& b) { return b.rfind("G50X", 0) == 0; }),
                      absolute ? 1 : 0);
            read(8, l);
            settings.inchoutput = 0;
            settings.ncfactor = 1;
            EXPECT_EQ(ncread.ncr.errorcount, 0) << headlessui().usermsg;
            EXPECT_EQ(compare(0.5e-3 * (inch ? 25.4 : 10) + 2e-4), "") << testing::PrintToString(l);
        }
    }
}

}  // namespace
}  // namespace cnc::test

// ---------------------------------------------------------------- the laser dialects

namespace cnc::test {
namespace {

using laserlines_t = std::vector<std::string>;

struct laserbuilt {
    int16_t kind;  // 1 straight, 2 arc, as the reader hands them
    vector2 p, q;
    int16_t dir;
};

std::vector<laserbuilt>* laserbuiltmoves = nullptr;

class LaserRoundTrip : public NcFolder {
protected:
    std::vector<handed> moves;
    std::vector<laserbuilt> sent;

    void SetUp() override {
        NcFolder::SetUp();
        handedmoves = &moves;
        nctools.plotncmovetap = recordmove;
        laserbuiltmoves = &sent;
        std::filesystem::create_directories(root + "T2DFILES");
        write("T2DFILES/HEADER.LST",
              "BEGIN_EINRICHTEPLAN_INFO\r\nC\r\nZA,MM,1\r\nMM,AT,1,'PROGRAMM',1,'@100XX'\r\nENDE_EINRICHTEPLAN_INFO\r\n"
              "BEGIN_SHEET_TECH\r\nC\r\nMM,AT,1,@120XX,@121XX\r\nN10G1X5.\r\nENDE_SHEET_TECH\r\n");
        write("T2DFILES/LASER3.LST", "BEGIN_LTT_CALLS\r\nMM,AT,1,'@119XX'\r\nENDE_LTT_CALLS\r\n");
        write("T2DFILES/TRAILER.LST", "C\r\nBEGIN_PROGRAMM\r\n");
        cfg.chosentech = "LASER3";
    }
    void TearDown() override {
        handedmoves = nullptr;
        nctools.plotncmovetap = nullptr;
        laserbuiltmoves = nullptr;
        nc.buildobserver = nullptr;
        settings.blocknumbermode = 0;
        NcFolder::TearDown();
    }

    void load(const std::string& part) {
        std::filesystem::copy_file(sourcefolder() + "/demo/" + part + ".CAM", root + part + ".CAM",
                                   std::filesystem::copy_options::overwrite_existing);
        core.fullpathreg = root + part + ".CAM";
        exch.noreplot = 1;
        int16_t mode = 3;
        camfileio(mode);
        core.DWG1.partname = part;
    }

    static void request(int16_t number, int16_t kind, vector2 p, vector2 q = {}, int16_t dir = 1) {
        nc.motionword = "G";
        nc.motionnumber = number;
        nc.movekind = kind;
        nc.modalmotion = number;
        core.preg = p;
        core.qreg = q;
        core.ic = dir;
        buildnc(3);
    }

    // The lines and arcs of the drawing in entity order, a rapid wherever one does not start
    // where the last ended.
    void writepart(int16_t type, const std::string& name) {
        machine(type, "");
        settings.decimalplaces = 3;
        settings.absoluteoutput = type == 40 ? 1 : 0;
        settings.blocknumbermode = type == 42 ? 2 : 0;
        settings.blocknumberstep = 1;
        nc.ncoutputfile = root + name;
        nc.ncoutputactive = 1;
        sent.clear();
        nc.buildobserver = [](int16_t step) {
            if (step != 3 || !laserbuiltmoves || (nc.movekind != 2 && nc.movekind != 5)) return;
            laserbuiltmoves->push_back({static_cast<int16_t>(nc.movekind == 5 ? 2 : 1), core.preg, core.qreg, core.ic});
        };
        buildnc(1);
        ASSERT_EQ(core.statusflag, 0);
        vector2 at{};
        for (int i = 1; i <= core.DWG1.NLS; ++i) {
            const entityrecord e = core.DWG1.entities[i];
            if (e.kind != 1 && e.kind != 2 && e.kind != -2) continue;
            const vector2 start{e.x1, e.y1}, end{e.x2, e.y2};
            if (std::hypot(start.x - at.x, start.y - at.y) > 1e-4f) request(0, 2, {start.x - at.x, start.y - at.y});
            if (e.kind == 1) request(1, 2, {end.x - start.x, end.y - start.y});
            else request(e.kind > 0 ? 3 : 2, 5, {end.x - start.x, end.y - start.y}, {e.xc - start.x, e.yc - start.y},
                         e.kind > 0 ? 1 : -1);
            at = end;
        }
        buildnc(5);
        nc.buildobserver = nullptr;
        nc.ncoutputactive = 0;
        settings.blocknumbermode = 0;
    }

    void readback(int16_t type, const std::string& name, int16_t inf) {
        const laserlines_t program = lines(name);
        settings.currentcontrol = type;
        settings.ncunitsper = 1;
        core.preg = core.qreg = {};
        interp(2);
        interp(3);
        core.penpos = nctools.lastpos = {};
        storeprogram(program);
        int16_t n = 0, m = 0, status = 0;
        for (int guard = 0; guard < 100000 && ncread.ncr.NL < nctools.nlines && !ncread.ncr.programend; ++guard) {
            ++ncread.ncr.NL;
            n = static_cast<int16_t>(ncread.ncr.NL);
            storeline(2, core.qntext, n, m, status);
            interp(inf);
        }
    }

    // One for one, zero-length straight moves aside (the call's rapid to its offset, a rapid
    // that rounding made empty).
    void compare(const std::string& what) {
        std::vector<laserbuilt> want;
        for (const laserbuilt& b : sent)
            if (b.kind == 2 || std::hypot(b.p.x, b.p.y) > 0.0005f) want.push_back(b);
        std::vector<handed> got;
        for (const handed& h : moves)
            if (h.kind == 2 || std::hypot(h.px, h.py) > 0.0005f) got.push_back(h);
        ASSERT_EQ(got.size(), want.size()) << what;
        ASSERT_GT(want.size(), 5u) << what;
        const double unit = 0.001;
        double sx = 0, sy = 0, bx = 0, by = 0;
        for (std::size_t k = 0; k < want.size(); ++k) {
            const laserbuilt& b = want[k];
            const handed& h = got[k];
            double slack = unit;
            if (b.kind == 2) slack += std::hypot(b.q.x, b.q.y) * 0.5 * unit * core.pi / 180.0;
            EXPECT_EQ(h.kind, b.kind) << what << " move " << k;
            EXPECT_NEAR(h.px, b.p.x, slack) << what << " move " << k;
            EXPECT_NEAR(h.py, b.p.y, slack) << what << " move " << k;
            if (b.kind == 2) {
                EXPECT_NEAR(h.qx, b.q.x, unit) << what << " move " << k;
                EXPECT_NEAR(h.qy, b.q.y, unit) << what << " move " << k;
                EXPECT_EQ(h.dir, b.dir) << what << " move " << k;
            }
            sx += h.px;
            sy += h.py;
            bx += b.p.x;
            by += b.p.y;
        }
        // No drift: the program ends where the drawing ends.
        EXPECT_NEAR(sx, bx, 0.002) << what;
        EXPECT_NEAR(sy, by, 0.002) << what;
    }
};

TEST_F(LaserRoundTrip, DemoPartsReadBackToTheirMoves) {
    for (const char* part : {"PLATEHOLES", "FLANGE", "LBRACKET"}) {
        for (int16_t type : {40, 42}) {
            const std::string what = std::string(part) + (type == 40 ? " section" : " LST");
            const std::string name = std::string(part) + (type == 40 ? ".NC" : ".LST");
            load(part);
            writepart(type, name);
            moves.clear();
            readback(type, name, 1);
            EXPECT_EQ(ncread.ncr.errorcount, 0) << what << "\n" << read(name);
            compare(what);
            // Advancing only, the reader ends where the plotted moves end.
            const vector2 end = nctools.lastpos;
            readback(type, name, 4);
            EXPECT_EQ(ncread.ncr.errorcount, 0) << what;
            EXPECT_NEAR(nctools.lastpos.x, end.x, 0.002) << what;
            EXPECT_NEAR(nctools.lastpos.y, end.y, 0.002) << what;
        }
    }
}

// The section-structured controller counts in millimetres whatever the setup says (its reader
// takes every program as metric): an inch setup writes the same millimetre program.
TEST_F(LaserRoundTrip, SectionProgramStaysMetricInAnInchSetup) {
    load("FLANGE");
    writepart(40, "METRIC.NC");
    const laserlines_t metric = lines("METRIC.NC");
    settings.inchoutput = 1;
    settings.ncfactor = 25.4f;
    load("FLANGE");
    writepart(40, "INCH.NC");
    settings.ncfactor = 1;
    moves.clear();
    readback(40, "INCH.NC", 1);
    EXPECT_EQ(settings.inchoutput, 0);
    EXPECT_EQ(ncread.ncr.errorcount, 0);
    compare("FLANGE section, inch setup");
    laserlines_t inch = lines("INCH.NC");
    ASSERT_EQ(inch.size(), metric.size());
    for (std::size_t k = 0; k < inch.size(); ++k) {
        if (inch[k].rfind("LINE", 0) == 0 || inch[k].rfind("ARC", 0) == 0 || inch[k].rfind("X", 0) == 0) {
            EXPECT_EQ(inch[k], metric[k]);
        }
    }
    settings.inchoutput = 0;
}

}  // namespace
}  // namespace cnc::test
