// Whole generator runs on the dialects whose builders and frames differ most from the
// word-address family, each program read back by the project's reader of its control type:
// no block refused, every move along a side of a square or a positioning move to a path's
// start, so no path is reached by a cut across the plate, and the kerf code carries its value.
#include <cmath>
#include <cstdlib>

#include "../nc/generatorrun.h"
#include "ncreadfixture.h"
#include "config/controltraits.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {
namespace {

struct dialectrunmove {
    vector2 from, to;
};
std::vector<dialectrunmove>* dialectrunmoves = nullptr;

void takedialectrunmove() {
    if (!dialectrunmoves || (core.LT != 1 && core.LT != 2)) return;
    dialectrunmoves->push_back({nctools.lastpos, {nctools.lastpos.x + core.preg.x, nctools.lastpos.y + core.preg.y}});
}

const char* const dialectrunessi =
    "OPERATIONS\r\nPLASMA,2,1,12,80,2,7,8,,,\r\n/KERF LEFT/\r\n29+NN\r\n/KERF RIGHT/\r\n30+NN\r\n/KERF OFF/\r\n38\r\n"
    "/RAPID ON/\r\n5\r\n/RAPID OFF/\r\n6\r\n/COMMENT ON/\r\n3\r\n/COMMENT OFF/\r\n4\r\n/CLOSING STATEMENTS/\r\n64\r\n";
const char* const dialectrunwords =
    "OPERATIONS\r\nPLASMA,2,1,12,80,2,M07,M08,,,\r\n/KERF LEFT/\r\nG41\r\n/KERF RIGHT/\r\nG42\r\n/KERF OFF/\r\nG40\r\n"
    "/CLOSING STATEMENTS/\r\nM30\r\n";

struct dialectrun {
    int16_t type;
    const char* control;
    const char* kerfline;  // the kerf code as written, with the feed table's kerf; nullptr: none asked
};

// The section laser, both ESSI bevel controls (the path settings give no kerf: the feed
// table's 1.6 mm stands) and a bevel word-address control.
const dialectrun dialectruns[] = {
    {40, dialectrunwords, nullptr},
    {43, dialectrunessi, "29+16"},
    {49, dialectrunessi, "29+16"},
    {46, dialectrunwords, "G41"},
};

class DialectRuns : public GeneratorRun {
protected:
    std::vector<dialectrunmove> read;

    void TearDown() override {
        dialectrunmoves = nullptr;
        nctools.plotncmovetap = nullptr;
        GeneratorRun::TearDown();
    }

    // Two squares of 10 mm at x 30 and 60, each a path cut with the kerf on the left.
    void squares() {
        for (int16_t p = 1; p <= 2; ++p) {
            const float x = static_cast<float>(p * 30);
            const int16_t first = line(x, 0, x + 10, 0);
            line(x + 10, 0, x + 10, 10);
            line(x + 10, 10, x, 10);
            line(x, 10, x, 0);
            chain(first, static_cast<int16_t>(first + 3), p, 1, true);
            core.DWG1.paths[p].kerfside = -1;
        }
    }

    int readback(int16_t type, const std::vector<std::string>& program) {
        read.clear();
        dialectrunmoves = &read;
        nctools.plotncmovetap = takedialectrunmove;
        settings.currentcontrol = type;
        core.preg = core.qreg = {};
        interp(2);
        interp(3);
        core.penpos = nctools.lastpos = {};
        test::storeprogram(program);
        ncread.ncr.errorcount = 0;
        test::readstoredprogram();
        dialectrunmoves = nullptr;
        nctools.plotncmovetap = nullptr;
        return ncread.ncr.errorcount;
    }
};

TEST_F(DialectRuns, EveryPathIsReachedByARapidAndReadBackWhole) {
    for (const dialectrun& r : dialectruns) {
        SCOPED_TRACE("control type " + inttext(r.type));
        cleardrawing();
        moves.clear();
        core.DWG1.partname = "PART";
        core.DWG1.material = "MILD STEEL";
        core.DWG1.thickness = 10;
        pth.kerfwidth = 0;
        machine(r.type, r.control);
        squares();
        std::filesystem::remove(root + "PART.NC");
        headlessui().queue(Answer::no());  // no nine-digit program number where it is asked
        generate();
        ASSERT_EQ(core.statusflag, 0);
        const std::vector<std::string> text = program();
        ASSERT_FALSE(text.empty());
        if (r.kerfline) EXPECT_NE(std::find(text.begin(), text.end(), std::string(r.kerfline)), text.end()) << testing::PrintToString(text);
        headlessui().clearlog();
        const int errors = readback(r.type, text);
        std::string said;
        for (const std::string& l : headlessui().log()) said += l + " | ";
        EXPECT_EQ(errors, 0) << said << testing::PrintToString(text);
        ASSERT_FALSE(read.empty());
        // Program zero: the first cut starts at the first square's corner.
        vector2 zero{};
        const auto corner = [](vector2 p, int square, int k) {
            const float x = static_cast<float>(square * 30) + (k == 1 || k == 2 ? 10.0f : 0.0f), y = k >= 2 ? 10.0f : 0.0f;
            return std::hypot(p.x - x, p.y - y) < 0.06;
        };
        for (const dialectrunmove& m : read) {
            const vector2 shift{30 - m.from.x, 0 - m.from.y};
            const vector2 to{m.to.x + shift.x, m.to.y + shift.y};
            if (corner(to, 1, 1)) {
                zero = shift;
                break;
            }
        }
        int sides = 0;
        for (std::size_t k = 0; k < read.size(); ++k) {
            const vector2 a{read[k].from.x + zero.x, read[k].from.y + zero.y}, b{read[k].to.x + zero.x, read[k].to.y + zero.y};
            if (std::hypot(b.x - a.x, b.y - a.y) < 1e-3) continue;
            bool side = false, tostart = corner(b, 1, 0) || corner(b, 2, 0);
            for (int sq = 1; sq <= 2; ++sq)
                for (int c = 0; c < 4; ++c) side = side || (corner(a, sq, c) && corner(b, sq, (c + 1) % 4));
            sides += side ? 1 : 0;
            EXPECT_TRUE(side || tostart) << "move " << k << " from " << a.x << "," << a.y << " to " << b.x << "," << b.y
                                         << " neither a side nor a rapid to a path\n"
                                         << testing::PrintToString(text);
        }
        EXPECT_EQ(sides, 8);
    }
}

}  // namespace
}  // namespace cnc
