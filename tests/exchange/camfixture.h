#pragma once
// A drawing with every kind of content the CAM file carries, and comparisons by form.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "bevel/bevelregisters.h"
#include "config/setup.h"
#include "core/core.h"
#include "exchange/exchange.h"
#include "exchange/camreader.h"
#include "nc/processtable.h"
#include "nesting/plates/camplate.h"
#include "nesting/nesting.h"
#include "paths/paths.h"
#include "platform/headless/headless.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/jobdefaults.h"

namespace camtest {

using namespace cnc;

inline entityrecord line(float x1, float y1, float x2, float y2) {
    entityrecord e;
    e.kind = 1;
    e.x1 = x1;
    e.y1 = y1;
    e.x2 = x2;
    e.y2 = y2;
    e.layer = "CUT";
    return e;
}

inline entityrecord arc(int16_t kind, float x1, float y1, float x2, float y2, float xc, float yc) {
    entityrecord e = line(x1, y1, x2, y2);
    e.kind = kind;
    e.xc = xc;
    e.yc = yc;
    return e;
}

// The added-entity flag of the fixture's marking line.
inline void nestmarks_added(entityrecord& e) { addedentityflag(e) = 1; }

// The process table of the fixture machine.
inline void machineprocesses() {
    nc.processcount = 9;
    nc.processname[1] = "PLASMA";
    nc.processclass[1] = 2;
    nc.processcolour[1] = 4;
    nc.processname[2] = "PLASMA MARK";
    nc.processclass[2] = 1;
    nc.processcolour[2] = 6;
    nc.processname[3] = "BEVEL";
    nc.processclass[3] = 3;
    nc.processcolour[3] = 9;
}

// Lines, arcs, a point, a text holding a comma, three paths (a closed square, a full circle of
// two arcs and an open marking path), two blocks and two dimensions. With `bevel` the
// entities carry bevel head and weld-joint values and path 2 has a bevel record.
inline void makefixture(bool bevel) {
    initjobdefaults();
    machineprocesses();
    drawingrecord& d = core.DWG1;
    d.partname = "FLANGE";
    d.job = "J, 12";
    d.material = "MILD STEEL";
    d.grade = "S275";
    d.thickness = 12.5f;
    d.feedrate = 1500;
    d.kerf = 1.25f;
    d.programmer = "AB";
    d.drawing = "D-100";
    d.revision = "C";
    d.customer = "ACME";
    d.density = 7850;
    d.cost = 0.75f;
    d.kerfapplied = 0;
    d.appliedkerf = 2;
    exch.caddrawingflag = 1;
    d.showdimensions = 1;
    core.viewscale = 2.5f;
    core.viewcentre = {50, 25};
    exch.tooldiameter[1] = 6.5f;
    exch.toolpitch[2] = 1.25f;
    exch.tooldiameter[2] = 8;

    entityrecord e[12];
    // Path 1: a closed square, chained as a ring.
    e[1] = line(0, 0, 100, 0);
    e[2] = line(100, 0, 100, 50);
    e[3] = line(100, 50, 0, 50);
    e[4] = line(0, 50, 0, 0);
    for (int i = 1; i <= 4; ++i) {
        e[i].path = 1;
        e[i].process = 1;
        e[i].next = static_cast<int16_t>(i == 4 ? 1 : i + 1);
        e[i].prev = static_cast<int16_t>(i == 1 ? 4 : i - 1);
        e[i].feedrate = 1200.5f;
    }
    e[1].role = 1;
    // Path 2: a circle of two arcs, bevelled.
    e[5] = arc(2, 60, 25, 40, 25, 50, 25);
    e[6] = arc(2, 40, 25, 60, 25, 50, 25);
    e[5].path = e[6].path = 2;
    e[5].process = e[6].process = 3;
    e[5].next = 6;
    e[6].next = 5;
    e[5].prev = 6;
    e[6].prev = 5;
    // Path 3: an open marking path, a line then a clockwise arc.
    e[7] = line(10, 10, 20, 10);
    e[8] = arc(-2, 20, 10, 30, 20, 20, 20);
    e[7].path = e[8].path = 3;
    e[7].process = e[8].process = 2;
    e[7].next = 8;
    e[8].prev = 7;
    e[7].layer = e[8].layer = "MARK";
    nestmarks_added(e[7]);
    // Unpathed: a text holding a comma, a point and a loose line in block 1.
    e[9].kind = 3;
    e[9].x1 = 5;
    e[9].y1 = 45;
    e[9].xc = 0.5f;
    e[9].yc = 3.5f;
    e[9].text = "PART 7, REV C";
    e[9].layer = "TEXT";
    e[10].kind = 0;
    e[10].x1 = 70;
    e[10].y1 = 10;
    e[11] = line(-5, -5, -1, -1);
    e[10].block = e[11].block = 1;
    if (bevel) {
        for (int i = 5; i <= 6; ++i) {
            e[i].bevelhead[0] = 0.5f;
            e[i].bevelhead[1] = 0.25f;
            e[i].bevelhead[2] = 1.5f;
            e[i].bevelhead[3] = 1.75f;
            e[i].bevelhead[4] = 4;
            e[i].percent = 80;
            e[i].weldjoint = {2, 0.5f, 0.75f, 0.25f, 3, 1.5f, 1, 2, 6.25f};
        }
        e[1].bevelhead[4] = 2.5f;
    }
    d.NLS = 11;
    for (int i = 1; i <= 11; ++i) d.entities[i] = e[i];

    d.pathcount = 3;
    d.paths[1].kerfside = -1;
    d.paths[1].process = 1;
    d.paths[2].kerfside = 1;
    d.paths[2].process = 3;
    d.paths[3].kerfside = 0;
    d.paths[3].process = 2;
    if (bevel) {
        d.bevels[1].values[1] = 0.5f;
        d.bevels[1].values[2] = 0.25f;
        d.bevels[1].values[7] = 3;
        d.bevels[2].values[8] = 1;
    } else {
        d.paths[2].pathfeed = 900;
    }
    pth.curpath = 2;

    d.blockcount = 2;
    d.blocks[1] = {10, "HOLES, SMALL", 2, 70, 12, {1.5f, 0}};
    d.blocks[2] = {1, "OUTLINE", 4, 0, 55, {0, 0.5f}};
    d.dimcount = 2;
    d.dimensions[1] = {1, 0, 2, 1, 7.5f, 0, "100", {}};
    d.dimensions[2] = {5, 2, 0, 0, -3, 2, "R10, TYP", {0.5f, 1, 0, 0}};
}

// A snapshot of everything the file carries, taken before saving.
struct snapshot {
    drawingrecord d;
    float scale;
    vector2 centre;
    float tools[18];
    static snapshot take() {
        snapshot s;
        s.d = core.DWG1;
        s.scale = core.viewscale;
        s.centre = core.viewcentre;
        for (int k = 1; k <= 8; ++k) {
            s.tools[2 * k] = exch.tooldiameter[k];
            s.tools[2 * k + 1] = exch.toolpitch[k];
        }
        return s;
    }
};

// Entity fields every form carries; `links` also the chain links, path and block numbers.
inline void expectentity(const entityrecord& a, const entityrecord& b, int i, bool links, bool bevelfields) {
    SCOPED_TRACE("entity " + cnc::inttext(i));
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.x1, b.x1);
    EXPECT_EQ(a.y1, b.y1);
    EXPECT_EQ(a.x2, b.x2);
    EXPECT_EQ(a.y2, b.y2);
    EXPECT_EQ(a.xc, b.xc);
    EXPECT_EQ(a.yc, b.yc);
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.layer, b.layer);
    EXPECT_EQ(a.role, b.role);
    EXPECT_EQ(a.process, b.process);
    EXPECT_EQ(a.feedrate, b.feedrate);
    EXPECT_EQ(a.percent, b.percent);
    EXPECT_EQ(addedentityflag(a), addedentityflag(b));
    if (links) {
        EXPECT_EQ(a.next, b.next);
        EXPECT_EQ(a.prev, b.prev);
        EXPECT_EQ(a.path, b.path);
        EXPECT_EQ(a.block, b.block);
    }
    if (bevelfields) {
        for (int k = 0; k < 5; ++k) EXPECT_EQ(a.bevelhead[k], b.bevelhead[k]) << "bevel head " << k;
        EXPECT_EQ(a.weldjoint, b.weldjoint);
    }
}

inline void expectheader(const drawingrecord& a, const drawingrecord& b, bool memory) {
    EXPECT_EQ(a.partname, b.partname);
    EXPECT_EQ(a.job, b.job);
    EXPECT_EQ(a.material, b.material);
    EXPECT_EQ(a.grade, b.grade);
    EXPECT_EQ(a.thickness, b.thickness);
    EXPECT_EQ(a.feedrate, b.feedrate);
    EXPECT_EQ(a.kerf, b.kerf);
    EXPECT_EQ(a.programmer, b.programmer);
    EXPECT_EQ(a.drawing, b.drawing);
    EXPECT_EQ(a.revision, b.revision);
    EXPECT_EQ(a.customer, b.customer);
    EXPECT_EQ(a.showdimensions, b.showdimensions);
    EXPECT_EQ(a.density, b.density);
    EXPECT_EQ(a.cost, b.cost);
    EXPECT_EQ(a.kerfapplied, b.kerfapplied);
    if (!memory) { EXPECT_EQ(a.appliedkerf, b.appliedkerf); }
}

// A temporary folder that is the working folder for the test.
class tempfolder {
public:
    std::filesystem::path dir;
    tempfolder() {
        static int n = 0;
        dir = std::filesystem::temp_directory_path() / ("camtest_" + cnc::inttext(::getpid()) + "_" + cnc::inttext(++n));
        std::filesystem::create_directories(dir);
        core.workdir = dir.string() + "/";
        core.homedir = core.workdir;
    }
    ~tempfolder() { std::filesystem::remove_all(dir); }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    static std::string read(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static void write(const std::string& name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; }
};

// Saves DWG1 quietly under the name (mode 5) and loads it back into a fresh drawing (mode 6
// keeps the view, so the view of the file is checked with mode 3).
inline void save(const std::string& name) {
    exch.camfile = name;
    int16_t mode = 5;
    camfileio(mode);
}

inline void load(const std::string& name, int16_t mode = 3) {
    core.fullpathreg = name;
    exch.noreplot = 1;
    camfileio(mode);
}

}  // namespace camtest
