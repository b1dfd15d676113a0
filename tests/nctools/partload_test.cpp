// Part files through the loader into the part store: each extension's branch, the marks the
// nest reads, and a store that cannot take a part refusing it whole.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "config/settings.h"
#include "../nesting/nestfixture.h"
#include "config/programstate.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "nctools/nctoolsroutines.h"
#include "nctools/partload.h"
#include "nesting/parts/partstore.h"
#include "platform/headless/headless.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

std::string dxfpairs(std::initializer_list<std::pair<int, std::string>> groups) {
    std::string s;
    for (const auto& g : groups) s += inttext(g.first) + "\n" + g.second + "\n";
    return s;
}
std::string dxflines(const std::vector<vector2>& p) {
    std::string s;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const vector2 a = p[i], b = p[(i + 1) % p.size()];
        s += dxfpairs({{0, "LINE"}, {8, "CUT"}, {10, strsingle(a.x)}, {20, strsingle(a.y)}, {11, strsingle(b.x)}, {21, strsingle(b.y)}});
    }
    return s;
}
std::string dxfcircle(float x, float y, float r) {
    return dxfpairs({{0, "CIRCLE"}, {8, "CUT"}, {10, strsingle(x)}, {20, strsingle(y)}, {40, strsingle(r)}});
}
std::string dxf(const std::string& body) {
    return dxfpairs({{0, "SECTION"}, {2, "ENTITIES"}}) + body + dxfpairs({{0, "ENDSEC"}, {0, "EOF"}});
}

class PartFiles : public PartFolder {
protected:
    void SetUp() override {
        PartFolder::SetUp();
        core.workdir = root + "work/";
        fs::create_directories(core.workdir);
    }
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(root + name, std::ios::binary) << text;
        return root + name;
    }
    // Adds the file as the next part; its part number, or 0 when refused.
    int add(const std::string& file) {
        checkpartlimit();
        if (core.statusflag != 0) return 0;
        nest.partfilereg = file;
        addnestpart();
        return core.statusflag == 0 ? eng.partcount : 0;
    }
};

TEST_F(PartFiles, ARingAndARectangleFromDxf) {
    const std::string ring = write("RING.DXF", dxf(dxfcircle(100, 100, 50) + dxfcircle(100, 100, 30)));
    const std::string rect = write("RECT.DXF", dxf(dxflines({{0, 0}, {200, 0}, {200, 100}, {0, 100}})));
    const int a = add(ring);
    ASSERT_EQ(a, 1) << headlessui().log().back();
    const int b = add(rect);
    ASSERT_EQ(b, 2) << headlessui().log().back();
    const parttablerecord& t = nest.parttable;
    EXPECT_EQ(t.dwgfirst[1], 1);
    EXPECT_EQ(t.dwglast[1], 2);
    EXPECT_EQ(t.dwgfirst[2], 3) << "the second part follows the first";
    EXPECT_EQ(t.dwglast[2], 6);
    EXPECT_EQ(core.DWG2.NLS, 6);
    EXPECT_EQ(core.DWG1.NLS, 0) << "the working drawing is given back";
    // Marks: the ring's outer circle 1, its hole 0; the rectangle's lines 1.
    int outer = 0, inner = 0;
    for (int i = 1; i <= 2; ++i) (core.DWG2.entities[i].outline == 1 ? outer : inner) += 1;
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 1);
    for (int i = 3; i <= 6; ++i) EXPECT_EQ(core.DWG2.entities[i].outline, 1);
    EXPECT_FLOAT_EQ(t.extlength[1], 100);
    EXPECT_FLOAT_EQ(t.refx[1], 100);
    EXPECT_FLOAT_EQ(t.extlength[2], 200);
    EXPECT_FLOAT_EQ(t.extwidth[2], 100);
    EXPECT_FLOAT_EQ(t.shapeclass[1], 3) << "a ring is round";
    EXPECT_EQ(t.rotoption[1], 0);
    EXPECT_FLOAT_EQ(t.shapeclass[2], 1);
    EXPECT_EQ(t.rotoption[2], 2);
    // The ring's box centre lies in its hole: a point of the outer circle stands in for it.
    ASSERT_NE(t.anchorent[1], 0);
    EXPECT_EQ(core.DWG2.entities[t.anchorent[1]].outline, 1);
    EXPECT_EQ(t.anchorent[2], 0);
    EXPECT_EQ(t.bighole[1], 1) << "a 60 x 60 hole can take parts";
    EXPECT_EQ(t.bighole[2], 0);
    EXPECT_EQ(t.nreq[1], 1);
    EXPECT_EQ(t.priority[1], 5);
    EXPECT_EQ(t.partfile[2], rect);
}

TEST_F(PartFiles, ADwgIsReadThroughTheConverterAndKeepsItsName) {
    const std::string content = write("content.dxf", dxf(dxflines({{0, 0}, {50, 0}, {50, 40}, {0, 40}})));
    const std::string script = root + "fakeconverter.sh";
    std::ofstream(script) << "#!/bin/sh\ncp '" << content << "' \"$2\"\n";
    fs::permissions(script, fs::perms::owner_all);
    exch.dwgconverter = script;
    const std::string dwg = write("PLATE.DWG", "drawing");
    ASSERT_EQ(add(dwg), 1) << headlessui().log().back();
    EXPECT_EQ(nest.parttable.dwglast[1], 4);
    EXPECT_EQ(nest.parttable.partfile[1], dwg);
    EXPECT_FLOAT_EQ(nest.parttable.extlength[1], 50);
    EXPECT_FALSE(fs::exists(root + "PLATE.DXF")) << "no DXF is left beside the operator's file";
}

TEST_F(PartFiles, FilesTheLoaderRefusesLeaveTheStoreAndTheSlot) {
    const std::string good = write("GOOD.DXF", dxf(dxflines({{0, 0}, {50, 0}, {50, 40}, {0, 40}})));
    ASSERT_EQ(add(good), 1);
    struct row {
        std::string file;
        int16_t type;
        const char* message;
    } rows[] = {
        {root + "MISSING.DXF", 1, " not found"},
        {write("WRONG.DXF", dxf(dxflines({{0, 0}, {5, 0}, {5, 5}}))), 3, "Attempt to load DXF file "},
        {write("PART.IGS", "igs"), 0, "Attempt to load IGS file "},
        {write("PART.NC1", "ST\n"), 1, "Attempt to load DSTV file "},
        {write("EMPTY.DXF", ""), 1, nullptr},
        {write("BINARY.DXF", std::string("\0\x01\x02\xff\xfe", 5)), 1, nullptr},
    };
    for (const row& r : rows) {
        settings.inputfiletype = r.type;
        const drawingrecord store = core.DWG2;
        EXPECT_EQ(add(r.file), 0) << r.file;
        EXPECT_NE(core.statusflag, 0) << r.file;
        EXPECT_EQ(eng.partcount, 1) << r.file << ": the slot is given back";
        EXPECT_EQ(core.DWG2.NLS, store.NLS) << r.file;
        if (r.message) EXPECT_TRUE(headlessui().logged(r.message)) << r.file;
    }
}

// A part the store cannot hold whole is refused whole and its paths are never recorded. The
// store's last entity slot is never filled: four and four entities need nine slots.
TEST_F(PartFiles, APartTheStoreCannotHoldIsRefusedWhole) {
    const std::string rect = write("RECT.DXF", dxf(dxflines({{0, 0}, {200, 0}, {200, 100}, {0, 100}})));
    struct row {
        int entities, paths;
        const char* message;
    } rows[] = {{7, 200, "Too many entities"}, {8, 200, "Too many entities"}, {9, 200, nullptr}, {9, 1, "Too many paths"}};
    for (const row& r : rows) {
        resetprogramstate();
        SetUp();
        ASSERT_EQ(add(rect), 1);
        core.DWG2.entities.redim(r.entities);
        core.DWG2.paths.redim(r.paths);
        const int16_t entities = core.DWG2.NLS, paths = core.DWG2.pathcount;
        const int got = add(rect);
        if (r.message == nullptr) {
            EXPECT_EQ(got, 2);
            EXPECT_EQ(core.DWG2.NLS, 8);
            continue;
        }
        EXPECT_EQ(got, 0) << r.message;
        EXPECT_EQ(eng.partcount, 1) << r.message;
        EXPECT_EQ(core.DWG2.NLS, entities) << r.message;
        EXPECT_EQ(core.DWG2.pathcount, paths) << r.message;
        EXPECT_TRUE(headlessui().logged(r.message)) << r.message;
    }
}

TEST_F(PartFiles, ContourMarksFollowTheSideAndTheChain) {
    drawingrecord& d = core.DWG1;
    d.NLS = 5;
    d.pathcount = 3;
    d.paths[1].pathpart = 1;
    d.paths[2].pathpart = -1;
    d.paths[3].pathpart = 0;
    d.paths[3].process = 1;
    nc.processclass[1] = 2;  // a cut: a lone entity of it is an outer contour
    const int16_t paths[] = {1, -2, 3, 3, 0};
    for (int i = 1; i <= 5; ++i) d.entities[i] = line(0, 0, 1, 1), d.entities[i].path = paths[i - 1];
    d.entities[4].next = 3;
    setcontourmarks();
    const int16_t want[] = {1, 0, 1, -1, -1};
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(d.entities[i].outline, want[i - 1]) << i;
}

// Weld-preparation offset lines: a copy of each bevelled edge of an outer contour or open chain,
// moved sideways (to the left of its travel) by the margin the bevel takes beyond the drawn
// edge through the 20 mm plate. Tilt-angle bevels: tan(tilt) x thickness. Joint-angle bevels:
// the innermost point a pass line reaches through the thickness, worked out by hand below; a
// joint the pass layout refuses, or one without a groove, gets no line.
TEST_F(PartFiles, WeldPrepLinesStandBesideTheBevelledEdges) {
    const double degrees = std::acos(-1.0) / 180;
    weldjointrecord y, both, v, refused, square;
    // Y: groove of 45 down to depth 10, root face below. The groove's line from (0, depth 10)
    // to (10, top) reaches 10 - 20 tan 45 = -10 at the bottom: margin 10.
    y.d = 90, y.a3 = 45, y.z3 = 10, y.z2 = 20, y.ImpOpt = 6, y.nZopt = 1;
    // X with a root gap of 2 about mid thickness: grooves of 30 from depths 5 and 15 open to
    // 2 + 5 tan 30 = 4.887 at both surfaces; the lower groove's line taken on to the top
    // reaches 4.887 - 20 tan 30 = -6.660: margin 6.660.
    both.d = 90, both.G = 2, both.a1 = both.a3 = 30, both.z3 = 5, both.z2 = 15, both.ImpOpt = 7, both.nZopt = 3;
    // V through the whole thickness from the drawn edge at the bottom: nothing lies beyond the
    // edge, no line.
    v.d = 90, v.a3 = 30, v.z3 = 20, v.z2 = 20, v.ImpOpt = 4, v.nZopt = 1;
    refused = y, refused.d = 170;  // outside the dihedral limits
    square.d = 90, square.z2 = 20, square.ImpOpt = 2, square.nZopt = 1;  // no groove
    struct Case {
        const char* what;
        int16_t dualbevel, heads, outline;
        float tilt;  // degrees, both ends
        weldjointrecord joint;
        double margin;  // 0: no line
    } cases[] = {
        {"tilt of -30", 0, 0, 1, -30, {}, 20 * std::tan(30 * degrees)},
        {"tilt of -30 on an open chain", 0, 0, -1, -30, {}, 20 * std::tan(30 * degrees)},
        {"tilt of +30 leans the other way", 0, 0, 1, 30, {}, 0},
        {"tilt on an inside contour", 0, 0, 0, -30, {}, 0},
        {"Y joint", 1, 1, 1, 0, y, 10},
        {"X joint", 1, 1, 1, 0, both, 6.660},
        {"X joint on an open chain", 1, 1, -1, 0, both, 6.660},
        {"V joint", 1, 1, 1, 0, v, 0},
        {"joint on an inside contour", 1, 1, 0, 0, y, 0},
        {"joint without bevel heads", 1, 0, 1, 0, y, 0},
        {"refused joint", 1, 1, 1, 0, refused, 0},
        {"joint without a groove but a tilt", 1, 1, 1, -30, square, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        drawingrecord& d = core.DWG1;
        d.thickness = 20;
        settings.weldprepvalues[1] = 1;  // no kerf looked up
        nest.dualbevel = c.dualbevel;
        nc.bevelheads = c.heads;
        d.NLS = 1;
        d.entities[1] = line(0, 0, 200, 0);
        entityrecord& e = d.entities[1];
        e.outline = c.outline;
        e.path = 1;
        e.bevelhead[0] = e.bevelhead[1] = static_cast<float>(c.tilt * degrees);
        e.weldjoint = c.joint;
        const entityrecord before = e;
        addweldprepoffsets();
        EXPECT_EQ(d.entities[1], before) << "the edge itself stays";
        if (c.margin == 0) {
            EXPECT_EQ(d.NLS, 1);
            continue;
        }
        ASSERT_EQ(d.NLS, 2);
        const entityrecord& w = d.entities[2];
        EXPECT_EQ(w.outline, 2);
        EXPECT_EQ(w.path, 0);
        EXPECT_EQ(w.prev, 0);
        EXPECT_EQ(w.next, 0);
        EXPECT_EQ(w.bevelhead[0], 0);
        EXPECT_EQ(w.bevelhead[1], 0);
        EXPECT_NEAR(w.x1, 0, 1e-4);
        EXPECT_NEAR(w.x2, 200, 1e-4);
        EXPECT_NEAR(w.y1, c.margin, 2e-3);
        EXPECT_NEAR(w.y2, c.margin, 2e-3);
    }
}

}  // namespace
}  // namespace cnc
