// The demo CAM parts of the program folder are written by the program itself from the drawings
// built here. With CNC_WRITE_DEMO=1 the test writes them into demo/; otherwise it checks that
// the committed files are exactly what the program writes today and that they read back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "camfixture.h"
#include "tests/paths/demoprocesses.h"
#include "core/corestate.h"
#include "paths/pathsstate.h"
#include "config/programstate.h"
#include "config/jobdefaults.h"

using namespace cnc;
using namespace camtest;

namespace {

// Adds a closed path made of the given entities, chained as a ring.
void addring(std::vector<entityrecord> ring) {
    drawingrecord& d = core.DWG1;
    int16_t path = ++d.pathcount;
    int16_t first = static_cast<int16_t>(d.NLS + 1);
    int16_t n = static_cast<int16_t>(ring.size());
    for (int16_t k = 0; k < n; ++k) {
        entityrecord e = ring[static_cast<std::size_t>(k)];
        e.path = path;
        e.process = 1;
        e.next = static_cast<int16_t>(k + 1 < n ? first + k + 1 : first);
        e.prev = static_cast<int16_t>(k > 0 ? first + k - 1 : first + n - 1);
        d.entities[++d.NLS] = e;
    }
    d.paths[path].process = 1;
    d.paths[path].kerfside = path == 1 ? -1 : 1;
}

void addrectangle(std::vector<std::pair<float, float>> corners) {
    std::vector<entityrecord> ring;
    for (std::size_t k = 0; k < corners.size(); ++k) {
        auto a = corners[k];
        auto b = corners[(k + 1) % corners.size()];
        ring.push_back(line(a.first, a.second, b.first, b.second));
    }
    addring(ring);
}

// A hole: a full circle as two half arcs, cut clockwise.
void addhole(float cx, float cy, float r) {
    addring({arc(-2, cx + r, cy, cx - r, cy, cx, cy), arc(-2, cx - r, cy, cx + r, cy, cx, cy)});
}

// The drawing pathed as the plotting program paths it: the demo machine's PLASMA process with
// its kerf on the right, so outer contours run counter-clockwise and holes clockwise, each with
// its entry point, lead-in and lead-out.
void pathdemo() {
    clearpaths();
    demoprocesses(1);
    core.plotmode = 1;
    core.noplot = 1;
    pth.quietflag = 1;
    autopath();
}

void header(const char* name, float thickness) {
    core.DWG1.partname = name;
    core.DWG1.material = "MILD STEEL";
    core.DWG1.thickness = thickness;
    core.DWG1.programmer = "DEMO";
}

struct demopart {
    const char* file;
    std::function<void()> build;
    int16_t entities;
    int16_t paths;
    // The view the part is saved with, as a fitted drawing window shows it: a file saved with
    // scale 1 and centre 0,0 opens showing a corner of the part, or none of it.
    float scale, centrex, centrey;
};

const demopart demoparts[] = {
    {"PLATEHOLES.CAM",
     [] {
         header("PLATEHOLES", 10);
         addrectangle({{0, 0}, {200, 0}, {200, 100}, {0, 100}});
         for (auto [x, y] : std::vector<std::pair<float, float>>{{15, 15}, {185, 15}, {185, 85}, {15, 85}}) addhole(x, y, 5);
         addhole(100, 50, 15);
     },
     26, 6, 0.55f, 103.54f, 53.54f},
    {"FLANGE.CAM",
     [] {
         header("FLANGE", 20);
         addring({arc(2, 150, 75, 0, 75, 75, 75), arc(2, 0, 75, 150, 75, 75, 75)});
         addhole(75, 75, 40);
         for (int k = 0; k < 6; ++k) {
             double a = k * 3.14159265358979 / 3;
             addhole(static_cast<float>(75 + 57.5 * std::cos(a)), static_cast<float>(75 + 57.5 * std::sin(a)), 6);
         }
     },
     32, 8, 0.56f, 78.54f, 75},
    {"LBRACKET.CAM",
     [] {
         header("LBRACKET", 8);
         addrectangle({{0, 0}, {80, 0}, {80, 10}, {10, 10}, {10, 60}, {0, 60}});
         addhole(60, 5, 2.5f);
         addhole(5, 45, 2.5f);
     },
     16, 3, 0.23f, 43.54f, 30},
};

std::string demopath(const char* file) {
    const char* source = std::getenv("CNC_SOURCE");
    return std::string(source ? source : ".") + "/demo/" + file;
}

}  // namespace

TEST(DemoParts, WrittenByTheProgramAndReadBack) {
    const bool write = std::getenv("CNC_WRITE_DEMO") && std::string(std::getenv("CNC_WRITE_DEMO")) == "1";
    tempfolder folder;
    for (const demopart& part : demoparts) {
        SCOPED_TRACE(part.file);
        resetprogramstate();
        core.workdir = folder.dir.string() + "/";
        initjobdefaults();
        core.viewscale = part.scale;
        core.viewcentre = {part.centrex, part.centrey};
        part.build();
        pathdemo();
        ASSERT_EQ(core.statusflag, 0);
        std::string name = write ? demopath(part.file) : folder.path(part.file);
        save(name);
        ASSERT_EQ(core.statusflag, 0);
        if (!write) { EXPECT_EQ(tempfolder::read(name), tempfolder::read(demopath(part.file))) << "demo/" << part.file << " is out of date"; }

        load(demopath(part.file));
        ASSERT_EQ(core.statusflag, 0);
        EXPECT_EQ(core.DWG1.NLS, part.entities);
        EXPECT_EQ(core.DWG1.pathcount, part.paths);
        // Every entity lies on a path; only a lead-out ends a chain.
        for (int i = 1; i <= core.DWG1.NLS; ++i) {
            EXPECT_GT(core.DWG1.entities[i].path, 0) << i;
            if (core.DWG1.entities[i].next == 0) {
                EXPECT_EQ(core.DWG1.entities[i].role, 2) << i;
            }
        }
    }
}
