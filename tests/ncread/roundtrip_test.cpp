// Programs written by the dialect builders read back by the readers of their dialects: the
// moves read are the moves built, to the last written decimal.
#include <cmath>

#include "../nc/ncfixture.h"
#include "ncreadfixture.h"

namespace cnc::test {
namespace {

using lines_t = std::vector<std::string>;

struct built {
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
        plotncmovetap = recordmove;
    }
    void TearDown() override {
        handedmoves = nullptr;
        plotncmovetap = nullptr;
        NcFolder::TearDown();
    }

    lines_t write(int16_t type, const std::vector<built>& path) {
        machine(type, "");
        return linesof([&] {
            decimalplaces = 3;
            buildnc(1);
            for (const built& b : path) {
                motionword = "G";
                movekind = b.kind;
                motionnumber = b.kind == 5 ? (b.dir == -1 ? 2 : 3) : 1;
                ncmodal[1] = 1;
                preg = b.p;
                qreg = b.q;
                ic = b.dir;
                buildnc(3);
            }
        });
    }

    void read(int16_t type, const lines_t& program) {
        currentcontrol = type;
        ncunitsper = 1;
        preg = qreg = {};
        interp(2);
        interp(3);
        penpos = lastpos = {};
        std::string text;
        int16_t n = 0, m = 0, status = 0;
        storeline(4, text, n, m, status);
        for (const std::string& line : program) {
            text = line;
            n = 0;
            storeline(1, text, n, m, status);
        }
        ncr.linesource = 1;
        ncr.NL = 0;
        for (int guard = 0; guard < 1000 && ncr.NL < nlines && !ncr.programend; ++guard) {
            ++ncr.NL;
            n = static_cast<int16_t>(ncr.NL);
            storeline(2, qntext, n, m, status);
            interp(1);
        }
    }
};

const std::vector<built> contour = {
    {2, {10.1234f, 0}, {}, 0},   {2, {0, 5.5555f}, {}, 0},    {5, {-10, 10}, {-10, 0}, 1},
    {5, {10, 10}, {0, 10}, -1},  {2, {-10.1234f, -25.5555f}, {}, 0},
};

TEST_F(RoundTrip, BuiltProgramsReadBackToTheirMoves) {
    for (int16_t type : {1, 2}) {
        moves.clear();
        lines_t program = write(type, contour);
        ASSERT_EQ(program.size(), contour.size()) << type;
        program.insert(program.begin(), "G91");
        read(type, program);
        ASSERT_EQ(moves.size(), contour.size()) << type;
        for (std::size_t k = 0; k < contour.size(); ++k) {
            const built& b = contour[k];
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
        lines_t head;
    } cases[] = {
        {5, 0, {"G91"}}, {22, 0, {"G91"}}, {6, 0, {"G91"}},     {7, 0, {"G91"}},
        {10, 0, {"G71"}}, {12, 0, {"G71G91"}}, {25, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        moves.clear();
        absoluteoutput = c.absolute;
        // A DYNAPATH block starts with its number: the setup numbers the blocks.
        blocknumbermode = static_cast<int16_t>(isdynapathreader(c.type) ? 2 : 0);
        blocknumberstep = 1;
        lines_t program = write(c.type, contour);
        ASSERT_FALSE(program.empty());
        program.insert(program.begin(), c.head.begin(), c.head.end());
        ncr.errorcount = 0;
        read(c.type, program);
        EXPECT_EQ(ncr.errorcount, 0);
        ASSERT_EQ(moves.size(), contour.size());
        for (std::size_t k = 0; k < contour.size(); ++k) {
            const built& b = contour[k];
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
