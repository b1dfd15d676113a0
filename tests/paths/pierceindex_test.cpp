// The lead step's pierce grid: whatever the step does to the table between two queries, every
// row whose geometry comes within reach of the point is among the candidates.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <cstdlib>
#include <string>
#include <vector>

#include "config/jobdefaults.h"
#include "paths/pierceindex.h"
#include "tests/paths/demoprocesses.h"
#include "tests/paths/pathfixture.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"

namespace cnc {
namespace {

class PierceIndex : public PathTest {
protected:
    // Distance from (x, y) to the row: a line as its segment, an arc as its whole circle or its
    // ends, whichever is nearer (no nearer than the arc itself).
    static double piercetestgap(const entityrecord& e, double x, double y) {
        if (e.kind == 2 || e.kind == -2) {
            const double r = std::hypot(e.x1 - e.xc, e.y1 - e.yc);
            return std::min({std::fabs(std::hypot(x - e.xc, y - e.yc) - r), std::hypot(x - e.x1, y - e.y1), std::hypot(x - e.x2, y - e.y2)});
        }
        const double dx = e.x2 - e.x1, dy = e.y2 - e.y1, len2 = dx * dx + dy * dy;
        const double t = len2 > 0 ? std::clamp(((x - e.x1) * dx + (y - e.y1) * dy) / len2, 0.0, 1.0) : 0.0;
        return std::hypot(x - e.x1 - t * dx, y - e.y1 - t * dy);
    }

    // Every row near (x, y) is a candidate; candidates ascend without repeats and lie in the table.
    static void expectcandidates(double x, double y, double within, int16_t newest, const std::string& step) {
        SCOPED_TRACE(step);
        const std::vector<int>* found = piercecandidates(x, y, within, newest);
        ASSERT_NE(found, nullptr);
        EXPECT_TRUE(std::is_sorted(found->begin(), found->end()));
        EXPECT_EQ(std::adjacent_find(found->begin(), found->end()), found->end());
        for (int i : *found) EXPECT_TRUE(i >= 1 && i <= core.DWG1.NLS) << i;
        for (int i = 1; i <= core.DWG1.NLS; ++i)
            if (piercetestgap(core.DWG1.entities[i], x, y) < within)
                EXPECT_TRUE(std::binary_search(found->begin(), found->end(), i)) << "row " << i << " near " << x << "," << y;
    }
};

// Lines and arcs cut in pieces along themselves (the piece kept in the row, the rest
// appended), a newest row under test, rows taken away and others made in their place far off,
// and a table shorter than the grid at a query.
TEST_F(PierceIndex, EveryRowNearThePointIsACandidateThroughTheLeadStepsEdits) {
    smalldrawing(3000);
    std::mt19937 random(105);
    std::uniform_real_distribution<float> at(0, 200), size(1, 12), unit(0, 1);
    auto anyentity = [&] {
        const float x = at(random), y = at(random), s = size(random);
        if (unit(random) < 0.4f) {
            // A full circle or a quarter arc about (x, y), either way round.
            const int16_t kind = unit(random) < 0.5f ? 2 : -2;
            if (unit(random) < 0.5f) return circle(x, y, s, kind);
            return arc(kind, x + s, y, x, y + s, x, y);
        }
        return line(x, y, x + s * (unit(random) - 0.5f), y + s * (unit(random) - 0.5f));
    };
    for (int k = 0; k < 400; ++k) anyentity();
    // The queries lie on and beside rows, where the gaps are small.
    auto queryall = [&](int16_t newest, const std::string& step) {
        for (int q = 0; q < 12; ++q) {
            const entityrecord& e = row(1 + static_cast<int>(unit(random) * (core.DWG1.NLS - 1)));
            const double within = 0.05 + 3 * unit(random);
            expectcandidates(e.x1 + (unit(random) - 0.5f) * 2, e.y2 + (unit(random) - 0.5f) * 2, within, newest, step);
            expectcandidates(at(random), at(random), within, newest, step);
        }
    };
    pierceindexpass pass;
    queryall(0, "the grid made");
    for (int round = 0; round < 40; ++round) {
        const std::string step = "round " + std::to_string(round);
        // A row cut in two at a point along it.
        const int16_t n = static_cast<int16_t>(1 + static_cast<int>(unit(random) * (core.DWG1.NLS - 1)));
        entityrecord& e = row(n);
        const float f = 0.2f + 0.6f * unit(random);
        if (e.kind == 1) {
            const float mx = e.x1 + f * (e.x2 - e.x1), my = e.y1 + f * (e.y2 - e.y1), ex = e.x2, ey = e.y2;
            e.x2 = mx, e.y2 = my;
            line(mx, my, ex, ey);
        } else {
            const double r = std::hypot(e.x1 - e.xc, e.y1 - e.yc), a = std::atan2(e.y1 - e.yc, e.x1 - e.xc) + (e.kind > 0 ? f : -f);
            const float mx = static_cast<float>(e.xc + r * std::cos(a)), my = static_cast<float>(e.yc + r * std::sin(a));
            const entityrecord whole = e;
            e.x2 = mx, e.y2 = my;
            arc(whole.kind, mx, my, whole.x2, whole.y2, whole.xc, whole.yc);
        }
        // A lead made and tested as the newest row: kept or taken away again.
        const int16_t lead = anyentity();
        queryall(lead, step + " with a lead under test");
        if (round % 3 == 0) {
            row(lead) = entityrecord{};
            --core.DWG1.NLS;
        }
        queryall(0, step);
        if (round % 5 == 0) {
            // The newest rows taken away and made again elsewhere before the next query.
            for (int k = 0; k < 3; ++k) row(core.DWG1.NLS--) = entityrecord{};
            for (int k = 0; k < 3; ++k) line(at(random), at(random), at(random), at(random));
            queryall(0, step + " with rows made anew");
        }
        if (round % 7 == 0) {
            // Rows taken away, the table shorter than the grid when asked.
            for (int k = 0; k < 4; ++k) row(core.DWG1.NLS--) = entityrecord{};
            queryall(0, step + " with a shorter table");
        }
    }
}

// Without a pass, with the grids turned off or for a point or reach that is not a finite
// number, the caller tests every row.
TEST_F(PierceIndex, OutsideAPassOrForAnOddQueryEveryRowIsTested) {
    line(0, 0, 10, 0);
    EXPECT_EQ(piercecandidates(5, 0, 1, 0), nullptr);
    pierceindexpass pass;
    EXPECT_NE(piercecandidates(5, 0, 1, 0), nullptr);
    for (double bad : {NAN, INFINITY}) {
        const std::vector<std::array<double, 3>> odd{{bad, 0, 1}, {5, bad, 1}, {5, 0, bad}, {5, 0, 0}, {5, 0, -1}, {1e39, 0, 1}};
        for (const auto& [x, y, within] : odd) EXPECT_EQ(piercecandidates(x, y, within, 0), nullptr) << x << " " << y << " " << within;
    }
    pth.indexedsearch = 0;
    EXPECT_EQ(piercecandidates(5, 0, 1, 0), nullptr);
}

// Parts whose lead-ins end on a small part set beside them, where the touch test passes the
// lead: each such lead is cut short, and the pipeline with the grids gives what it gives
// without them, row by row.
TEST_F(PierceIndex, LeadsEndingOnANeighbourAreCutShortAsWithoutTheGrids) {
    auto parts = [&] {
        smalldrawing(600);
        initjobdefaults();
        demoprocesses(1);
        core.plotmode = 1;
        core.nestmode = core.cadmode = 0;
        looserectangle(0, 0, 40, 30);
        circle(120, 15, 12);
        looserectangle(200, 0, 250, 40);
        circle(225, 20, 8);
        settings.platelength = 320;
        settings.platewidth = 120;
    };
    const auto pathed = [&](int16_t indexed) {
        const corestate keptcore = core;
        const pathsstate keptpaths = pth;
        const ncstate keptnc = nc;
        const settingsstate keptsettings = settings;
        pth.indexedsearch = indexed;
        pth.quietflag = 1;
        autopath();
        const drawingrecord out = core.DWG1;
        core = keptcore;
        pth = keptpaths;
        nc = keptnc;
        settings = keptsettings;
        return out;
    };
    // The lead-ins of the outer contours: where each pierces and how long it is.
    struct piercetestlead {
        vector2 pierce, start;
        double length;
    };
    auto outerleads = [](const drawingrecord& d, int upto) {
        std::vector<piercetestlead> out;
        for (int i = 1; i <= d.NLS; ++i) {
            const entityrecord& e = d.entities[i];
            if (e.role != 1 || e.kind != 1 || std::abs(e.path) < 1 || std::abs(e.path) > d.pathcount) continue;
            if (d.paths[std::abs(e.path)].pathpart <= 0 || std::abs(e.path) > upto) continue;
            out.push_back({{e.x1, e.y1}, {e.x2, e.y2}, std::hypot(e.x2 - e.x1, e.y2 - e.y1)});
        }
        return out;
    };
    parts();
    const drawingrecord first = pathed(1);
    const std::vector<piercetestlead> before = outerleads(first, first.pathcount);
    ASSERT_EQ(before.size(), 3u);
    // A 2 mm square beyond each pierce, the side nearer the part through the pierce.
    parts();
    for (const piercetestlead& l : before) {
        const float dx = l.pierce.x - l.start.x, dy = l.pierce.y - l.start.y;
        if (std::fabs(dx) >= std::fabs(dy)) {
            const float far = l.pierce.x + (dx > 0 ? 2.0f : -2.0f);
            looserectangle(std::min(l.pierce.x, far), l.pierce.y - 1, std::max(l.pierce.x, far), l.pierce.y + 1);
        } else {
            const float far = l.pierce.y + (dy > 0 ? 2.0f : -2.0f);
            looserectangle(l.pierce.x - 1, std::min(l.pierce.y, far), l.pierce.x + 1, std::max(l.pierce.y, far));
        }
    }
    const drawingrecord plain = pathed(0), indexed = pathed(1);
    const std::vector<piercetestlead> after = outerleads(plain, plain.pathcount);
    for (const piercetestlead& l : before) {
        // The part's lead by where it meets the part: it starts there as before.
        const auto same = std::find_if(after.begin(), after.end(), [&](const piercetestlead& a) { return a.start.x == l.start.x && a.start.y == l.start.y; });
        ASSERT_NE(same, after.end()) << l.start.x << "," << l.start.y;
        EXPECT_LT(same->length, 0.75 * l.length) << l.start.x << "," << l.start.y;
    }
    EXPECT_EQ(plain.NLS, indexed.NLS);
    for (int i = 1; i <= std::min(plain.NLS, indexed.NLS); ++i) EXPECT_TRUE(plain.entities[i] == indexed.entities[i]) << "row " << i;
    EXPECT_TRUE(plain.paths == indexed.paths);
}

}  // namespace
}  // namespace cnc
