// The automatic path pipeline end to end on the demo parts, and the round trip of a pathed part
// through the CAM file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "config/statefiles.h"
#include "exchange/camfile.h"
#include "exchange/dxf.h"
#include "core/entityedit.h"
#include "tests/paths/demoprocesses.h"
#include "tests/paths/pathfixture.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "paths/pathsstate.h"

namespace cnc {
namespace {

// Profile of a path as a polygon: its contour entities (no leads) sampled in chain order.
std::vector<vector2> outline(int16_t p) {
    std::vector<vector2> pts;
    const drawingrecord& d = core.DWG1;
    for (int i = 1; i <= d.NLS; ++i) {
        const entityrecord& e = d.entities[i];
        (void)e;
    }
    pth.curpath = p;
    findpathfirst();
    int16_t e = core.NL;
    for (int steps = 0; steps <= d.NLS && e >= 1 && e <= d.NLS; ++steps) {
        const entityrecord& r = d.entities[e];
        if (r.role == 0) {
            if (r.kind == 1) {
                pts.push_back({r.x1, r.y1});
            } else {
                const double rad = std::hypot(r.x1 - r.xc, r.y1 - r.yc);
                const double a0 = std::atan2(r.y1 - r.yc, r.x1 - r.xc), a1 = std::atan2(r.y2 - r.yc, r.x2 - r.xc);
                const int dir = r.kind > 0 ? 1 : -1;
                double sweep = a1 - a0;
                if (std::hypot(r.x2 - r.x1, r.y2 - r.y1) < 1e-3) sweep = dir * 2 * kPi;
                else if (dir > 0) while (sweep <= 0) sweep += 2 * kPi;
                else while (sweep >= 0) sweep -= 2 * kPi;
                for (int k = 0; k < 32; ++k) {
                    const double a = a0 + sweep * k / 32;
                    pts.push_back({static_cast<float>(r.xc + rad * std::cos(a)), static_cast<float>(r.yc + rad * std::sin(a))});
                }
            }
        }
        if (r.next == 0) break;
        e = r.next;
    }
    return pts;
}

double signedarea(const std::vector<vector2>& poly) {
    double a = 0;
    for (std::size_t k = 0; k < poly.size(); ++k) {
        const vector2& p = poly[k];
        const vector2& q = poly[(k + 1) % poly.size()];
        a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return a / 2;
}

bool inside(const std::vector<vector2>& poly, vector2 pt) {
    bool in = false;
    for (std::size_t k = 0, j = poly.size() - 1; k < poly.size(); j = k++) {
        const vector2 a = poly[k], b = poly[j];
        if ((a.y > pt.y) != (b.y > pt.y) && pt.x < (b.x - a.x) * (pt.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

class Pipeline : public PathTest {
protected:
    void SetUp() override {
        PathTest::SetUp();
        core.plotmode = 1;
        core.nestmode = core.cadmode = 0;
    }

    // Loads a demo part with its paths cleared; one PLASMA process of class 2 with the kerf side.
    static void loaddemo(const std::string& file, int16_t kerf) {
        ASSERT_TRUE(loaddemopart(file));
        pth = pathsstate{};
        clearpaths();
        demoprocesses(kerf);
    }

    // Every path closed, on the kerf side, turning the right way, holes before the outer
    // contour; leads on the scrap side touching no profile.
    static void checkpaths(int16_t kerf, int16_t count) {
        const drawingrecord& d = core.DWG1;
        ASSERT_EQ(d.pathcount, count);
        int outer = 0;
        std::vector<std::vector<vector2>> shapes(static_cast<std::size_t>(count) + 1);
        for (int16_t p = 1; p <= count; ++p) shapes[static_cast<std::size_t>(p)] = outline(p);
        for (int16_t p = 1; p <= count; ++p) {
            SCOPED_TRACE("path " + std::to_string(p));
            const pathrecord& path = d.paths[p];
            EXPECT_EQ(path.kerfside, kerf);
            const double area = signedarea(shapes[static_cast<std::size_t>(p)]);
            const bool ccw = area > 0;
            if (path.pathpart > 0) {
                outer = p;
                EXPECT_EQ(ccw, kerf == 1);
            } else {
                EXPECT_EQ(ccw, kerf != 1);
            }
            int leads = 0;
            for (int16_t i = 1; i <= d.NLS; ++i) {
                const entityrecord& e = d.entities[i];
                if (std::abs(e.path) != p || e.role == 0) continue;
                ++leads;
                // The lead's far end and middle lie in the scrap.
                const vector2 far = e.role == 1 ? vector2{e.x1, e.y1} : vector2{e.x2, e.y2};
                const vector2 mid{(e.x1 + e.x2) / 2, (e.y1 + e.y2) / 2};
                for (vector2 pt : {far, mid}) {
                    EXPECT_EQ(inside(shapes[static_cast<std::size_t>(p)], pt), path.pathpart < 0) << pt.x << "," << pt.y;
                }
                findtouching(i, 0, 0, 0, 0);
                EXPECT_EQ(core.answerflag, 0) << "lead " << i;
            }
            EXPECT_GE(leads, 1);
        }
        EXPECT_EQ(outer, count);
    }
};

TEST_F(Pipeline, DemoPartsGetEntriesAndLeadsOnTheKerfSide) {
    struct Case {
        const char* file;
        int16_t paths;
    } cases[] = {{"PLATEHOLES.CAM", 6}, {"FLANGE.CAM", 8}, {"LBRACKET.CAM", 3}};
    for (const Case& c : cases) {
        for (int16_t kerf : {int16_t{1}, int16_t{-1}}) {
            SCOPED_TRACE(std::string(c.file) + (kerf == 1 ? " right" : " left"));
            loaddemo(c.file, kerf);
            autopath();
            EXPECT_EQ(core.statusflag, 0);
            EXPECT_EQ(pth.pathingfailed, 0);
            checkpaths(kerf, c.paths);
        }
    }
}

}  // namespace
}  // namespace cnc

namespace cnc {
namespace {

struct pathsummary {
    int16_t kerfside, part;
    float box[4];
};

std::vector<pathsummary> summary() {
    std::vector<pathsummary> out;
    for (int16_t p = 1; p <= core.DWG1.pathcount; ++p) {
        const pathrecord& r = core.DWG1.paths[p];
        pathsummary s{r.kerfside, r.pathpart, {}};
        // The box of the profile alone: leads are left out.
        bool first = true;
        for (int16_t i = 1; i <= core.DWG1.NLS; ++i) {
            const entityrecord& e = core.DWG1.entities[i];
            if (std::abs(e.path) != p || e.role != 0) continue;
            const float r0 = e.kind == 1 ? 0 : std::hypot(e.x1 - e.xc, e.y1 - e.yc);
            const float lo[2] = {e.kind == 1 ? std::min(e.x1, e.x2) : e.xc - r0, e.kind == 1 ? std::min(e.y1, e.y2) : e.yc - r0};
            const float hi[2] = {e.kind == 1 ? std::max(e.x1, e.x2) : e.xc + r0, e.kind == 1 ? std::max(e.y1, e.y2) : e.yc + r0};
            if (first) s.box[0] = lo[0], s.box[1] = lo[1], s.box[2] = hi[0], s.box[3] = hi[1];
            s.box[0] = std::min(s.box[0], lo[0]), s.box[1] = std::min(s.box[1], lo[1]);
            s.box[2] = std::max(s.box[2], hi[0]), s.box[3] = std::max(s.box[3], hi[1]);
            first = false;
        }
        out.push_back(s);
    }
    return out;
}

// PLATEHOLES pathed, its profiles written as DXF (a DXF carries no lead marks, so the leads
// stay behind), read back and pathed again: the same paths, sides and order.
TEST_F(Pipeline, PathsComeBackTheSameThroughDxf) {
    loaddemo("PLATEHOLES.CAM", 1);
    autopath();
    ASSERT_EQ(core.statusflag, 0);
    const std::vector<pathsummary> before = summary();
    for (int16_t i = 1; i <= core.DWG1.NLS; ++i) core.DWG1.entities[i].erasemark = core.DWG1.entities[i].role != 0 ? 1 : 0;
    core.quieterase = 1;
    erasemarked();
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "pipeline_plateholes.dxf";
    exch.camfile = file.string();
    writedxffile();
    ASSERT_EQ(core.statusflag, 0);
    core.filenamereg = file.string();
    readdxf();
    ASSERT_EQ(core.statusflag, 0);
    std::filesystem::remove(file);
    core.noplot = 1;
    clearpaths();
    demoprocesses(1);
    core.cancelflag = core.statusflag = 0;
    autopath();
    ASSERT_EQ(core.statusflag, 0);
    const std::vector<pathsummary> after = summary();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t k = 0; k < after.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(after[k].kerfside, before[k].kerfside);
        EXPECT_EQ(after[k].part, before[k].part);
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(after[k].box[j], before[k].box[j], 1e-3);
    }
}

}  // namespace
}  // namespace cnc

namespace cnc {
namespace {

// Box of each path's profile, its leads left out, keyed by nothing but itself.
struct offsetbox {
    float lo[2], hi[2];
    int16_t part;
};

std::vector<offsetbox> offsetboxes() {
    std::vector<offsetbox> out;
    for (const pathsummary& s : summary()) out.push_back({{s.box[0], s.box[1]}, {s.box[2], s.box[3]}, s.part});
    return out;
}

// The automatic pathing of the nest with the kerf in the geometry and two cutting processes,
// the holes cut by one and the outline by the other: each process's pathing starts its own run
// of paths, and the kerf goes on the contours of both (only the process pathed last was offset).
TEST_F(Pipeline, KerfInTheGeometryOffsetsTheContoursOfEveryCuttingProcess) {
    const float kerf = 1;
    const auto pathtwice = [&](bool geometry) {
        loaddemo("PLATEHOLES.CAM", 1);
        core.nestmode = 1;
        nc.processcount = 2;
        nc.processname[2] = "PLASMA OUT";
        nc.processclass[2] = 2;
        pth.selectedcount = 2;
        pth.selectedprocesses[1] = 1, pth.selectedprocesses[2] = 2;
        pth.processkerf[1] = pth.processkerf[2] = 1;
        pth.processside[1] = -1, pth.processside[2] = 1;
        pth.adjustgeometry = geometry ? 1 : 0;
        pth.kerfwidth = geometry ? kerf : 0;
        autopath();
        EXPECT_EQ(core.statusflag, 0);
        EXPECT_EQ(pth.pathingfailed, 0);
        std::vector<int16_t> processes;
        for (int16_t p = 1; p <= core.DWG1.pathcount; ++p) processes.push_back(core.DWG1.paths[p].process);
        return std::pair{offsetboxes(), processes};
    };
    const auto [drawn, drawnprocesses] = pathtwice(false);
    const auto [offset, processes] = pathtwice(true);
    ASSERT_EQ(drawn.size(), 6u);
    ASSERT_EQ(offset.size(), drawn.size());
    EXPECT_EQ(processes, drawnprocesses);
    EXPECT_EQ(std::count(processes.begin(), processes.end(), 1), 5) << "the holes by the first process";
    EXPECT_EQ(std::count(processes.begin(), processes.end(), 2), 1) << "the outline by the second";
    for (const offsetbox& d : drawn) {
        // The same profile, found by its box's centre and kind: a hole shrunk by the kerf on every side,
        // the outline grown by it.
        const auto same = std::find_if(offset.begin(), offset.end(), [&](const offsetbox& o) {
            return (o.part > 0) == (d.part > 0) && std::fabs((o.lo[0] + o.hi[0]) - (d.lo[0] + d.hi[0])) < 2e-3 && std::fabs((o.lo[1] + o.hi[1]) - (d.lo[1] + d.hi[1])) < 2e-3;
        });
        ASSERT_NE(same, offset.end()) << d.lo[0] << ", " << d.lo[1];
        const float grown = d.part > 0 ? kerf : -kerf;
        for (int a = 0; a < 2; ++a) {
            EXPECT_NEAR(same->hi[a] - same->lo[a], d.hi[a] - d.lo[a] + 2 * grown, 2e-3) << (d.part > 0 ? "the outline" : "a hole") << " at " << d.lo[0] << ", " << d.lo[1];
        }
    }
}

}  // namespace
}  // namespace cnc
