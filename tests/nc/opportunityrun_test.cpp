// Three squares on a plate outline pathed with opportunities in the drawing program and written
// as a program: the first square is pierced, the later ones are entered through bridges.
#include <cmath>
#include <vector>

#include "generatorrun.h"
#include "../nesting/readbackmoves.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "paths/pipeline.h"
#include "config/settings.h"

namespace cnc {
namespace {

const char* plasmacontrol =
    "OPERATIONS\r\nPLASMA,2,1,12,80,2,M07,M08,,,\r\n"
    "/RAPID ON/\r\nRON\r\n/RAPID OFF/\r\nROFF\r\n/CLOSING STATEMENTS/\r\nM30\r\n";

class OpportunityRun : public GeneratorRun {
protected:
    void SetUp() override {
        GeneratorRun::SetUp();
        machine(2, plasmacontrol);
        keptcad = core.cadmode;
        keptoutline = pth.outlinemode;
        keptopportunities = pth.opportunities;
        keptsettings = {pth.oppwidth, pth.oppheight, static_cast<float>(pth.singlekerf), static_cast<float>(pth.dualcut),
                        static_cast<float>(pth.tagmode), static_cast<float>(pth.cornerentry)};
    }
    void TearDown() override {
        core.cadmode = keptcad;
        pth.outlinemode = keptoutline;
        pth.opportunities = keptopportunities;
        pth.oppwidth = keptsettings[0];
        pth.oppheight = keptsettings[1];
        pth.singlekerf = static_cast<int16_t>(keptsettings[2]);
        pth.dualcut = static_cast<int16_t>(keptsettings[3]);
        pth.tagmode = static_cast<int16_t>(keptsettings[4]);
        pth.cornerentry = static_cast<int16_t>(keptsettings[5]);
        GeneratorRun::TearDown();
    }
    int16_t keptcad = 0, keptoutline = 0, keptopportunities = 0;
    std::vector<float> keptsettings;
    // Three 50 mm squares 10 mm apart on a 300 x 150 plate outline, pathed with kerf 1, the
    // outline as the plate and opportunities 3 x 1.
    const float lefts[3] = {20, 80, 140};
    void threesquares() {
        line(0, 0, 300, 0);
        line(300, 0, 300, 150);
        line(300, 150, 0, 150);
        line(0, 150, 0, 0);
        for (float x : lefts) {
            line(x, 50, x + 50, 50);
            line(x + 50, 50, x + 50, 100);
            line(x + 50, 100, x, 100);
            line(x, 100, x, 50);
        }
        core.cadmode = 1;
        pth.selectedcount = 1;
        pth.selectedprocesses[1] = 1;
        pth.processkerf[1] = 1;
        pth.outlinemode = 1;  // the outline is the nest plate
        pth.opportunities = 1;
        pth.oppwidth = 3;
        pth.oppheight = 1;
        pth.currentkerf = 1;
        core.DWG1.kerf = 1;
    }
};

// Three 50 mm squares 10 mm apart on a 300 x 150 plate outline, kerf 1, opportunities 3 x 1:
// the first square is pierced on a lead-in off every part; each later one is entered by a
// bridge that starts in the loop cut into the square before it, off every part, and ends on its
// own contour; every cut move lies on an entity of a path.
TEST_F(OpportunityRun, LaterSquaresAreEnteredThroughBridges) {
    core.DWG1.partname = "PART";
    core.DWG1.material = "MILD STEEL";
    core.DWG1.thickness = 10;
    threesquares();
    nc.processcount = 1;
    nc.processclass[1] = 2;
    autopath();
    ASSERT_EQ(core.statusflag, 0);
    ASSERT_EQ(core.DWG1.pathcount, 3);
    // Which square a point lies on (its contour) or in: 0 none.
    auto onsquare = [&](vector2 p) {
        for (int k = 0; k < 3; ++k)
            if (p.x > lefts[k] - 1e-3 && p.x < lefts[k] + 50 + 1e-3 && p.y > 50 - 1e-3 && p.y < 100 + 1e-3) return k + 1;
        return 0;
    };
    // Each later square starts on a role-1 line from its row's bridge point. That point stands
    // in the loop cut into the square before it, on the kerf side: off every part.
    const float h = pth.oppheight, w = pth.oppwidth;
    for (int16_t p = 2; p <= 3; ++p) {
        SCOPED_TRACE(p);
        const opportunityrow* chosen = nullptr;
        for (int k = 1; k <= pth.opportunitycount; ++k)
            if (pth.opportunitylist[static_cast<std::size_t>(k)].state == 1 && pth.opportunitylist[static_cast<std::size_t>(k)].layerb == p)
                chosen = &pth.opportunitylist[static_cast<std::size_t>(k)];
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->layera, p - 1);
        int16_t first = 0;
        for (int16_t e = 1; e <= core.DWG1.NLS; ++e)
            if (std::abs(core.DWG1.entities[e].path) == p && core.DWG1.entities[e].prev == 0) first = e;
        ASSERT_GT(first, 0);
        const entityrecord& in = core.DWG1.entities[first];
        EXPECT_EQ(in.role, 1);
        EXPECT_NEAR(in.x1, chosen->bridgepoint.x, 1e-3);
        EXPECT_NEAR(in.y1, chosen->bridgepoint.y, 1e-3);
        EXPECT_EQ(onsquare({in.x1, in.y1}), 0) << in.x1 << " " << in.y1;
        const float right = lefts[p - 2] + 50;
        EXPECT_GT(in.x1, right + 1e-3);
        EXPECT_LT(in.x1, right + h);
        // The entry turns in at Q, beside the start on the kerf side, still off the square.
        ASSERT_TRUE(core.DWG1.entities.valid(in.next));
        const entityrecord& q = core.DWG1.entities[in.next];
        EXPECT_EQ(q.role, 1);
        EXPECT_EQ(onsquare({q.x1, q.y1}), 0) << q.x1 << " " << q.y1;
        EXPECT_NEAR(std::hypot(q.x2 - q.x1, q.y2 - q.y1), h, 1e-3);
        EXPECT_EQ(onsquare({q.x2, q.y2}), p);
        // The square before runs out along the loop: h out, w back along its side, h in.
        int across = 0;
        for (int16_t e = 1; e <= core.DWG1.NLS; ++e) {
            const entityrecord& x = core.DWG1.entities[e];
            if (std::abs(x.path) == p - 1 && std::fabs(x.x1 - (right + h)) < 1e-3 && std::fabs(x.x2 - (right + h)) < 1e-3 &&
                std::fabs(std::fabs(x.y2 - x.y1) - w) < 1e-3)
                ++across;
        }
        EXPECT_EQ(across, 1);
    }
    generate();
    ASSERT_EQ(core.statusflag, 0);
    const auto c = cuts();
    ASSERT_FALSE(c.empty());
    EXPECT_EQ(onsquare(c.front().from), 0) << c.front().from.x << " " << c.front().from.y;
    for (std::size_t k = 0; k < c.size(); ++k) {
        SCOPED_TRACE(k);
        const runmove& m = c[k];
        bool onentity = false;
        for (int16_t e = 1; e <= core.DWG1.NLS && !onentity; ++e) {
            const entityrecord& x = core.DWG1.entities[e];
            onentity = x.path != 0 && x.kind == 1 && std::hypot(x.x1 - m.from.x, x.y1 - m.from.y) < 1e-3 &&
                       std::hypot(x.x2 - m.to().x, x.y2 - m.to().y) < 1e-3;
        }
        EXPECT_TRUE(onentity) << m.from.x << " " << m.from.y << " -> " << m.to().x << " " << m.to().y;
        // Every pierce, the first and those of the bridges, lies off every part.
        if (k == 0 || std::hypot(c[k - 1].to().x - m.from.x, c[k - 1].to().y - m.from.y) > 1e-3) EXPECT_EQ(onsquare(m.from), 0) << m.from.x << " " << m.from.y;
    }
}

// The same plate for the demo machine, read back through its control's interpreter: no error,
// every move where the program's words put it, the bridges cut where the drawing has them.
TEST_F(OpportunityRun, TheBridgedProgramReadsBackAsWritten) {
    using namespace readback;
    std::filesystem::copy_file(sourcefolder() + "/demo/CONTROL.DAT", root + "CONTROL.DAT", std::filesystem::copy_options::overwrite_existing);
    nc.controlfileloaded = 0;
    readcontrolfile();
    settings.decimalplaces = 3;
    core.DWG1.partname = "PART";
    core.DWG1.material = "MILD STEEL";
    core.DWG1.thickness = 10;
    threesquares();
    autopath();
    ASSERT_EQ(core.statusflag, 0);
    ASSERT_EQ(core.DWG1.pathcount, 3);
    generate();
    ASSERT_EQ(core.statusflag, 0);
    const std::vector<std::string> text = program();
    const std::vector<move> written = wordsof(text);
    headlessui().clearlog();
    std::vector<move> read = interpret(text, 2);
    EXPECT_EQ(ncread.ncr.errorcount, 0);
    for (const std::string& l : headlessui().log()) {
        EXPECT_EQ(l.find("Error"), std::string::npos) << l;
        EXPECT_EQ(l.find("Warning"), std::string::npos) << l;
    }
    ASSERT_FALSE(written.empty());
    ASSERT_EQ(read.size(), written.size());
    const double ox = read.front().sx - written.front().sx, oy = read.front().sy - written.front().sy;
    // Where the drawing has the first lead-in's start, the program's first pierce.
    int16_t lead = 0;
    for (int16_t e = 1; e <= core.DWG1.NLS && lead == 0; ++e)
        if (std::abs(core.DWG1.entities[e].path) == 1 && core.DWG1.entities[e].role == 1) lead = e;
    ASSERT_GT(lead, 0);
    const double dx = core.DWG1.entities[lead].x1 - written.front().sx, dy = core.DWG1.entities[lead].y1 - written.front().sy;
    auto onapart = [&](double x, double y) {
        for (float left : {20.0f, 80.0f, 140.0f})
            if (x + dx > left - 1e-3 && x + dx < left + 50 + 1e-3 && y + dy > 50 - 1e-3 && y + dy < 100 + 1e-3) return true;
        return false;
    };
    int cutting = 0, bridges = 0, pierces = 0;
    bool was = false;
    for (std::size_t k = 0; k < read.size(); ++k) {
        SCOPED_TRACE(k);
        const move& r = read[k];
        if (written[k].cutting && r.kind != 0) {
            ++cutting;
            if (!was) {
                // A bridge: pierced in the loop beside one square, a straight cut of about
                // 9.7 mm towards the next square.
                if (k > 0 && r.kind == 1 && std::hypot(r.ex - r.sx, r.ey - r.sy) > 9 && std::hypot(r.ex - r.sx, r.ey - r.sy) < 10.5) ++bridges;
                ++pierces;
                EXPECT_FALSE(onapart(written[k].sx, written[k].sy)) << written[k].sx + dx << " " << written[k].sy + dy;
            }
        }
        was = written[k].cutting && r.kind != 0;
        EXPECT_NEAR(read[k].ex - ox, written[k].ex, resolution);
        EXPECT_NEAR(read[k].ey - oy, written[k].ey, resolution);
        const move& w = written[k];
        if (w.kind == 2) {
            EXPECT_NEAR(std::hypot(w.sx - w.cx, w.sy - w.cy), std::hypot(w.ex - w.cx, w.ey - w.cy), resolution);
        }
    }
    EXPECT_GE(cutting, 14);  // three squares' sides and the two bridges at least
    EXPECT_EQ(bridges, 2);   // the bridges between the squares
    EXPECT_EQ(pierces, 3);   // each square pierced once: on its lead-in or in the loop before it
}

// The same plate cut with Both (Oxy) and dual kerf: each square entered through a bridge
// starts at its bottom left corner with its left side backed by the square before, so the table
// splits it at the top (the side opposite) and reverses it. The first pass runs clockwise up the
// left side to the middle of the top; the second pass starts again at Q with the kerf on the
// other side and runs the rest backwards to the split point. The pierced first square keeps its
// single pass and direction. Every pierce of the program lies off every part.
TEST_F(OpportunityRun, DualKerfSplitsAndReversesAsTheTableSays) {
    threesquares();
    nc.processcount = 1;
    nc.processclass[1] = 2;
    pth.singlekerf = 0;
    pth.dualcut = 1;
    pth.tagmode = 0;
    pth.cornerentry = 0;
    autopath();
    ASSERT_EQ(core.statusflag, 0);
    ASSERT_EQ(core.DWG1.pathcount, 3);
    const pathrecord& first = core.DWG1.paths[1];
    EXPECT_EQ(first.opportunityrole, 0);
    EXPECT_EQ(first.splitmark, 0);
    EXPECT_EQ(first.kerfside, 1);
    for (int16_t p = 2; p <= 3; ++p) {
        SCOPED_TRACE(p);
        const pathrecord& r = core.DWG1.paths[p];
        EXPECT_EQ(r.opportunityrole, 1);
        EXPECT_EQ(r.sideflags[0], 1);  // the left side faces the square before
        EXPECT_EQ(r.splitmark, 4);
        EXPECT_EQ(r.kerfside, -1);     // reversed: clockwise, kerf on its left
        // The chain from its first entity: bridge, Q to the start, the first pass, the copy of
        // Q to the start, the second pass.
        int16_t e = 0;
        for (int16_t i = 1; i <= core.DWG1.NLS; ++i)
            if (std::abs(core.DWG1.entities[i].path) == p && core.DWG1.entities[i].prev == 0) e = i;
        ASSERT_GT(e, 0);
        std::vector<entityrecord> chain;
        for (int steps = 0; e != 0 && steps < 40; ++steps, e = core.DWG1.entities[e].next) chain.push_back(core.DWG1.entities[e]);
        ASSERT_GE(chain.size(), 6u);
        const float x = lefts[p - 1];
        const vector2 q{chain[1].x1, chain[1].y1};
        EXPECT_EQ(chain[1].role, 1);
        EXPECT_NEAR(chain[1].x2, x, 1e-3);
        EXPECT_NEAR(chain[1].y2, 50, 1e-3);
        EXPECT_LT(q.x, x - 1e-3);  // beside the start, off the square
        // First pass: up the left side, then along the top to its middle.
        EXPECT_NEAR(chain[2].x2, x, 1e-3);
        EXPECT_NEAR(chain[2].y2, 100, 1e-3);
        std::size_t k = 3;
        while (k < chain.size() && chain[k].role == 0) ++k;
        ASSERT_LT(k, chain.size());
        EXPECT_NEAR(chain[k - 1].x2, x + 25, 1e-3);
        EXPECT_NEAR(chain[k - 1].y2, 100, 1e-3);
        // An exit leaves the split point; the second pass starts with Q to the start again and
        // cuts the rest the other way round with the kerf on the right, back to the split point,
        // where it leaves by its own exit.
        EXPECT_EQ(chain[k].role, 8);
        ASSERT_LT(k + 3, chain.size());
        EXPECT_EQ(chain[k + 1].role, 1);
        EXPECT_NEAR(chain[k + 1].x1, q.x, 1e-3);
        EXPECT_NEAR(chain[k + 1].y1, q.y, 1e-3);
        EXPECT_NEAR(chain[k + 2].x1, x, 1e-3);
        EXPECT_NEAR(chain[k + 2].y1, 50, 1e-3);
        EXPECT_NEAR(chain[k + 2].x2, x + 50, 1e-3);  // along the bottom
        EXPECT_EQ(chain.back().role, 8);
        const entityrecord& end = chain[chain.size() - 2];
        EXPECT_NEAR(end.x2, x + 25, 1e-3);
        EXPECT_NEAR(end.y2, 100, 1e-3);
        for (std::size_t t = k + 2; t + 1 < chain.size(); ++t) EXPECT_EQ(chain[t].kerfcode, 1) << t;
    }
    generate();
    ASSERT_EQ(core.statusflag, 0);
    const auto c = cuts();
    ASSERT_FALSE(c.empty());
    int pierces = 0;
    for (std::size_t k = 0; k < c.size(); ++k) {
        const runmove& m = c[k];
        if (k > 0 && std::hypot(c[k - 1].to().x - m.from.x, c[k - 1].to().y - m.from.y) <= 1e-3) continue;
        ++pierces;
        for (float x : lefts) {
            const bool on = m.from.x > x - 1e-3 && m.from.x < x + 50 + 1e-3 && m.from.y > 50 - 1e-3 && m.from.y < 100 + 1e-3;
            EXPECT_FALSE(on) << k << ": " << m.from.x << " " << m.from.y;
        }
    }
    EXPECT_EQ(pierces, 5);  // the first square, then two passes of each later one
}

}  // namespace
}  // namespace cnc
