// The demo parts written by the two laser builders and read back by their readers: the moves
// read are the moves built, one for one, to the last written digit.
#include <cmath>
#include <filesystem>

#include "../nc/ncfixture.h"
#include "config/materials.h"
#include "exchange/camfile.h"
#include "ncreadfixture.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "config/settings.h"

namespace cnc::test {
namespace {

using lines_t = std::vector<std::string>;

// One move as the builder received it. Both p, the end point, and q, the arc centre, are measured
// from the start of the move, which matches what the reader hands over.
struct built {
    int16_t kind;  // 1 straight, 2 arc, as the reader hands them
    vector2 p, q;
    int16_t dir;
};

// The build observer captures nothing, so it finds the list of the running test through this
// pointer. It is null between tests.
std::vector<built>* builtmoves = nullptr;

// Runs a part through load(), writepart(), readback() and compare(), in that order. writepart()
// fills sent and the reading fills moves; compare() sets one against the other.
class LaserRoundTrip : public NcFolder {
protected:
    std::vector<handed> moves;
    std::vector<built> sent;

    void SetUp() override {
        NcFolder::SetUp();
        handedmoves = &moves;
        nctools.plotncmovetap = recordmove;
        builtmoves = &sent;
        std::filesystem::create_directories(root + "T2DFILES");
        // The sheet technology section holds a block N10G1X5. If the reader drew it, moves would
        // have one entry more than sent and the comparison would fail.
        write("T2DFILES/HEADER.LST",
              "BEGIN_EINRICHTEPLAN_INFO\r\nC\r\nZA,MM,1\r\nMM,AT,1,'PROGRAMM',1,'@100XX'\r\nENDE_EINRICHTEPLAN_INFO\r\n"
              "BEGIN_SHEET_TECH\r\nC\r\nMM,AT,1,@120XX,@121XX\r\nN10G1X5.\r\nENDE_SHEET_TECH\r\n");
        write("T2DFILES/LASER3.LST", "BEGIN_LTT_CALLS\r\nMM,AT,1,'@119XX'\r\nENDE_LTT_CALLS\r\n");
        write("T2DFILES/TRAILER.LST", "C\r\nBEGIN_PROGRAMM\r\n");
        // Names the technology whose file LASER3.LST was written above.
        cfg.chosentech = "LASER3";
    }
    void TearDown() override {
        // moves and sent are members of the fixture, so the global pointers and hooks that lead to
        // them are cleared before it is destroyed.
        handedmoves = nullptr;
        nctools.plotncmovetap = nullptr;
        builtmoves = nullptr;
        nc.buildobserver = nullptr;
        settings.blocknumbermode = 0;
        NcFolder::TearDown();
    }

    // Works on a copy in the test folder, which leaves the demo drawing untouched.
    void load(const std::string& part) {
        std::filesystem::copy_file(sourcefolder() + "/demo/" + part + ".CAM", root + part + ".CAM",
                                   std::filesystem::copy_options::overwrite_existing);
        core.fullpathreg = root + part + ".CAM";
        exch.noreplot = 1;
        int16_t mode = 3;
        camfileio(mode);
        core.DWG1.partname = part;
    }

    // Stands in for the part of the program that asks for a move: it sets the words and registers
    // and then calls buildnc(3). p and q are steps from the current point; kind is 2 for a
    // straight move and 5 for an arc.
    static void request(int16_t number, int16_t kind, vector2 p, vector2 q = {}, int16_t dir = 1) {
        nc.motionword = "G";
        nc.motionnumber = number;
        nc.movekind = kind;
        ncread.modals[1] = number;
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
        // Section programs are written absolute and LST programs incremental, though the requests
        // are increments in both cases. LST also needs block numbers, because its reader reports a
        // block without one.
        settings.absoluteoutput = type == 40 ? 1 : 0;
        settings.blocknumbermode = type == 42 ? 2 : 0;
        settings.blocknumberstep = 1;
        nc.ncoutputfile = root + name;
        nc.ncoutputactive = 1;
        sent.clear();
        // Records each straight move and arc at step 3 from the registers themselves, so the
        // comparison does not depend on the text that is written. Kinds 2 and 5 become the
        // reader's 1 and 2.
        nc.buildobserver = [](int16_t step) {
            if (step != 3 || !builtmoves || (nc.movekind != 2 && nc.movekind != 5)) return;
            builtmoves->push_back({static_cast<int16_t>(nc.movekind == 5 ? 2 : 1), core.preg, core.qreg, core.ic});
        };
        // Step 1 begins the program, step 3 follows once per move and step 5 ends it.
        buildnc(1);
        ASSERT_EQ(core.statusflag, 0);
        vector2 at{};
        for (int i = 1; i <= core.DWG1.NLS; ++i) {
            const entityrecord e = core.DWG1.entities[i];
            if (e.kind != 1 && e.kind != 2 && e.kind != -2) continue;
            const vector2 start{e.x1, e.y1}, end{e.x2, e.y2};
            // Entities need not join. If one ends at (10, 0) and the next starts at (30, 5), a
            // rapid of (20, 5) comes first; gaps up to 0.0001 count as joined.
            if (std::hypot(start.x - at.x, start.y - at.y) > 1e-4f) request(0, 2, {start.x - at.x, start.y - at.y});
            // The sign of an arc's kind gives its direction: 2 is written as G3 with direction 1,
            // -2 as G2 with direction -1.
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
        const lines_t program = lines(name);
        settings.currentcontrol = type;
        settings.ncunitsper = 1;
        // Registers and pen position must start from zero, since the drawing's first step was also
        // counted from the origin and leftovers of the build would shift the first move.
        core.preg = core.qreg = {};
        interp(2);
        interp(3);
        core.penpos = nctools.lastpos = {};
        storeprogram(program);
        int16_t n = 0, m = 0, status = 0;
        for (int guard = 0; guard < 100000 && ncread.ncr.NL < nctools.nlines && !ncread.ncr.programend; ++guard) {
            // NL is advanced here and may also be changed by a call or return inside interp, so
            // the loop follows NL and does not count lines of its own.
            ++ncread.ncr.NL;
            n = static_cast<int16_t>(ncread.ncr.NL);
            storeline(2, core.qntext, n, m, status);
            interp(inf);
        }
    }

    // One for one, zero-length straight moves aside (the call's rapid to its offset, a rapid
    // that rounding made empty).
    void compare(const std::string& what) {
        // Steps of up to half the last written digit, 0.0005, are dropped from both lists, because
        // rounding may have turned them into nothing on one side only.
        std::vector<built> want;
        for (const built& b : sent)
            if (b.kind == 2 || std::hypot(b.p.x, b.p.y) > 0.0005f) want.push_back(b);
        std::vector<handed> got;
        for (const handed& h : moves)
            if (h.kind == 2 || std::hypot(h.px, h.py) > 0.0005f) got.push_back(h);
        ASSERT_EQ(got.size(), want.size()) << what;
        // Keeps an empty or nearly empty program from passing as a perfect match.
        ASSERT_GT(want.size(), 5u) << what;
        const double unit = 0.001;
        double sx = 0, sy = 0, bx = 0, by = 0;
        for (std::size_t k = 0; k < want.size(); ++k) {
            const built& b = want[k];
            const handed& h = got[k];
            double slack = unit;
            // An arc end is worked out from an angle in degrees rounded to three decimals, so its
            // error grows with the radius: at radius 100, half a digit adds 100 * 0.0005 * pi /
            // 180, about 0.0009.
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
        // The sum is held to 0.002 although each move may be off by 0.001. If rounding errors
        // added up, 20 moves that are each 0.0005 off would already miss the end by 0.01.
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
            // Function 4 hands no moves, so only the end position can be compared with the plotted
            // pass.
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
    const lines_t metric = lines("METRIC.NC");
    settings.inchoutput = 1;
    settings.ncfactor = 25.4f;
    load("FLANGE");
    writepart(40, "INCH.NC");
    // The factor goes back to 1 before reading, so the program is judged by the millimetre numbers
    // it contains.
    settings.ncfactor = 1;
    moves.clear();
    readback(40, "INCH.NC", 1);
    // resetmodals clears the inch setting for type 40, so the value set above no longer holds
    // after the read.
    EXPECT_EQ(settings.inchoutput, 0);
    EXPECT_EQ(ncread.ncr.errorcount, 0);
    compare("FLANGE section, inch setup");
    lines_t inch = lines("INCH.NC");
    ASSERT_EQ(inch.size(), metric.size());
    for (std::size_t k = 0; k < inch.size(); ++k) {
        // Lines that start with LINE, ARC or X have to agree character for character; the others
        // count only through the equal number of lines.
        if (inch[k].rfind("LINE", 0) == 0 || inch[k].rfind("ARC", 0) == 0 || inch[k].rfind("X", 0) == 0) {
            EXPECT_EQ(inch[k], metric[k]);
        }
    }
    settings.inchoutput = 0;
}

}  // namespace
}  // namespace cnc::test
