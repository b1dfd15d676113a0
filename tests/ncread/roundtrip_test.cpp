// Programs written by the dialect builders read back by the readers of their dialects: the
// moves read are the moves built, to the last written decimal.
#include <algorithm>
#include <cmath>

#include "../nc/ncfixture.h"
#include "ncreadfixture.h"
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
                ncread.modals[1] = 1;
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
                ncread.modals[1] = nc.motionnumber;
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
