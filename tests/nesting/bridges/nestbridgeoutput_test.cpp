// Bridges of a bridge nest in the plate's NC program, as the machine runs it: the program is
// written for the demo control, read back by that control's interpreter, and the cut walked:
// two parts joined by a bridge are cut as one piece in one closed cut, the bridge left standing
// between them, every arc's ends on its circle.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "config/settings.h"
#include "paths/pathsstate.h"
#include "../../nc/generatorrun.h"
#include "../../ncread/ncreadfixture.h"
#include "../nestsubsfixture.h"
#include "../platecheck.h"
#include "../readbackmoves.h"
#include "ncread/ncread.h"
#include "nctools/nctools.h"
#include "paths/marksort.h"
#include "nesting/bridges/nestbridges.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"

namespace cnc {
namespace {

using namespace readback;

// One run of the torch: from its pierce, the moves while it is on.
struct bridgecut {
    std::vector<move> moves;
    readback::pointring contour;
};

std::vector<bridgecut> bridgecutsof(const std::vector<move>& moves) {
    std::vector<bridgecut> cuts;
    for (std::size_t k = 0; k < moves.size(); ++k) {
        if (!moves[k].cutting || (k > 0 && moves[k - 1].cutting)) continue;
        bridgecut c;
        for (std::size_t j = k; j < moves.size() && moves[j].cutting; ++j) c.moves.push_back(moves[j]);
        // The contour from the lead-in's end on.
        const move& lead = c.moves.front();
        c.contour.emplace_back(lead.ex, lead.ey);
        for (std::size_t j = 1; j < c.moves.size(); ++j) addchords(c.contour, c.moves[j]);
        cuts.push_back(c);
    }
    return cuts;
}

class NestBridgeOutput : public GeneratorRun {
protected:
    void SetUp() override {
        GeneratorRun::SetUp();
        std::filesystem::copy_file(sourcefolder() + "/demo/CONTROL.DAT", root + "CONTROL.DAT");
        settings.currentcontrol = 2;
        settings.controlfilename = "CONTROL.DAT";
        nc.controlfileloaded = 0;
        readcontrolfile();
        settings.decimalplaces = 3;
        core.cadmode = 0;
        core.nestmode = 1;
        pth.bridgenest = 1;
        pth.selectedcount = 1;
        pth.selectedprocesses[1] = 1;
        pth.processside[1] = 0;
        pth.processkerf[1] = 0;
        initbridgelist();
    }
    void TearDown() override {
        initbridgelist();
        core.nestmode = 0;
        pth.bridgenest = 0;
        GeneratorRun::TearDown();
    }
    // A counter-clockwise rectangle as its own cut path; its entities from the bottom edge.
    static int16_t rectangle(float x1, float y1, float x2, float y2, int16_t path) {
        const int16_t first = line(x1, y1, x2, y1);
        line(x2, y1, x2, y2);
        line(x2, y2, x1, y2);
        line(x1, y2, x1, y1);
        for (int16_t e = first; e < first + 4; ++e) core.DWG1.entities[e].layer = "CUT", core.DWG1.entities[e].process = 1;
        chain(first, static_cast<int16_t>(first + 3), path, 1, true);
        core.DWG1.paths[path].pathpart = path;
        return first;
    }
};

TEST_F(NestBridgeOutput, BridgedPartsAreCutAsOnePieceWithTheBridgeStanding) {
    struct Case {
        const char* what;
        double flare;
    } cases[] = {{"square corners", 0}, {"flared corners", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cleardrawing();
        core.DWG1.partname = "PART";
        core.DWG1.material = "MILD STEEL";
        core.DWG1.thickness = 10;
        std::filesystem::remove(root + "PART.NC");
        initbridgelist();
        moves.clear();
        const int16_t a = rectangle(10, 10, 110, 60, 1);
        const int16_t b = rectangle(120, 10, 220, 60, 2);
        pth.bridgetype = 1;
        settings.bridgewidth = 10;
        pth.flareradius = c.flare;
        // A's right edge runs up from (110, 10), B's left edge down from (120, 60).
        nest.bridgelist.count = 1;
        bridgerow& r = nest.bridgelist.rows[1];
        r.entity1 = static_cast<int16_t>(a + 1);
        r.along1 = 25;
        r.entity2 = static_cast<int16_t>(b + 3);
        r.along2 = 25;
        applynestbridges();
        identifyandsort();
        EXPECT_DOUBLE_EQ(pth.flareradius, c.flare);
        EXPECT_EQ(pth.outlinemode, 0);
        generate();
        ASSERT_TRUE(exists("PART.NC"));
        const std::vector<std::string> text = program();
        const std::vector<move> written = wordsof(text);
        std::vector<move> read = interpret(text, 2);
        EXPECT_EQ(ncread.ncr.errorcount, 0);
        ASSERT_EQ(read.size(), written.size());
        for (std::size_t k = 0; k < read.size(); ++k) read[k].cutting = written[k].cutting;
        int arcs = 0;
        const double near = 0.5 * resolution + 2e-3;
        for (std::size_t k = 0; k < read.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(read[k].kind, written[k].kind);
            EXPECT_NEAR(read[k].ex, written[k].ex, near);
            EXPECT_NEAR(read[k].ey, written[k].ey, near);
            if (written[k].kind != 2) continue;
            ++arcs;
            EXPECT_NEAR(read[k].cx, written[k].cx, near);
            EXPECT_NEAR(read[k].cy, written[k].cy, near);
            const move& w = written[k];
            EXPECT_NEAR(std::hypot(w.sx - w.cx, w.sy - w.cy), std::hypot(w.ex - w.cx, w.ey - w.cy), resolution);
        }
        // The flares are the only arcs: one at each end of each of the two sides.
        EXPECT_EQ(arcs, c.flare > 0 ? 4 : 0);
        const std::vector<bridgecut> cuts = bridgecutsof(read);
        ASSERT_EQ(cuts.size(), 1u);
        const bridgecut& one = cuts.front();
        // The program runs from its first pierce: the piece's lower left corner (10, 10) is
        // found as the low corner of the cut.
        double minx = 1e9, miny = 1e9, maxx = -1e9, maxy = -1e9;
        for (const auto& [x, y] : one.contour) minx = std::min(minx, x), miny = std::min(miny, y), maxx = std::max(maxx, x), maxy = std::max(maxy, y);
        // (The lead-out may run on a little past the piece.)
        EXPECT_GE(maxx - minx, 210 - near);
        EXPECT_NEAR(maxy - miny, 50, near);
        const auto at = [&](double x, double y) { return insidepolygon(one.contour, minx + x - 10, miny + y - 10); };
        // Both parts and the bridge between them lie inside the one cut; the gap beside the
        // bridge is scrap.
        EXPECT_TRUE(at(60, 35));
        EXPECT_TRUE(at(170, 35));
        EXPECT_TRUE(at(115, 35));
        EXPECT_FALSE(at(115, 20));
        EXPECT_FALSE(at(115, 50));
        // The pierce is in the scrap, and the cut comes back round to where the lead-in ended.
        EXPECT_FALSE(insidepolygon(one.contour, one.moves.front().sx, one.moves.front().sy));
        EXPECT_LT(std::hypot(one.contour.back().first - one.contour.front().first, one.contour.back().second - one.contour.front().second), 10);
    }
}

// Tabs are cut into the copy of the plate the program is made from; the plate's own drawing
// and its rows stay as they were, so the tabs come out at the same places the next time.
class NestBridgeTabs : public NestSubroutines {};

TEST_F(NestBridgeTabs, TheProgramsCutLeavesThePlatesRowsAsTheyWere) {
    machine(2, "OPERATIONS\nPLASMA,2,1,12,80,2,M07,M08,,,\n");
    nest.parttable.partfile[1] = "FLANGE.CAM";
    placeall({{1, 0}, {1, 0}});
    settings.subroutinelevels = 0;
    settings.addentrymode = 1;
    settings.inputfiletype = 3;
    pth.adjustgeometry = 0;
    core.DWG1.material = "MILD STEEL";
    core.DWG1.thickness = 10;
    core.nestmode = 1;
    pth.bridgenest = 1;
    pth.bridgetype = 5;
    settings.bridgewidth = 6;
    initbridgelist();
    // Two tabs on the first square's right edge, which runs up from (120, 30) to (120, 70).
    for (float along : {10.0f, 30.0f}) {
        bridgerow& r = nest.bridgelist.rows[static_cast<std::size_t>(++nest.bridgelist.count)];
        r.entity1 = 2;
        r.along1 = along;
        r.x1 = 120, r.y1 = 30 + along;
    }
    const bridgelistrecord rows = nest.bridgelist;
    const int16_t entities = core.DWG1.NLS;
    headlessui().queue({Answer::ok(), Answer::ok()});
    generateplatenc();
    EXPECT_EQ(core.DWG1.NLS, entities);
    EXPECT_EQ(nest.bridgelist, rows);
    initbridgelist();
    core.nestmode = 0;
    pth.bridgenest = 0;
    pth.bridgetype = 1;
    settings.bridgewidth = 0;
    settings.addentrymode = 0;
}

}  // namespace
}  // namespace cnc
