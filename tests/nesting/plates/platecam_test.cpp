// The irregular plate's outline read as lines: files that are no outline, the table's limit,
// chaining loose lines, arcs as chords, the reference corner and the plate area.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "nesting/nesting.h"
#include "nesting/plates/plates.h"
#include "../nestfixture.h"
#include "platform/headless/headless.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "nesting/plates/platesstate.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

class Outline : public PartStore {
protected:
    std::string root;
    void SetUp() override {
        PartStore::SetUp();
        char pattern[] = "/tmp/cncoutlineXXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = std::string(pattern) + "/";
        core.nestmode = 0;
        nest.platesource = 1;
    }
    void TearDown() override { fs::remove_all(root); }

    // A CAM file of the given entity lines; the plate is set to it.
    void plate(const std::vector<std::string>& entities, const std::string& name = "R1.CAM") {
        std::ofstream out(root + name, std::ios::binary);
        out << "VERSION 5\r\n\"R1\"\r\nENTITIES\r\n";
        for (const std::string& e : entities) out << e << "\r\n";
        out << "PATHS\r\n1,2,3,4,5\r\n";
        out.close();
        nest.curnest.platename = root + name;
        nest.irregular = 1;
    }
    static std::string ln(float x1, float y1, float x2, float y2) {
        std::ostringstream s;
        s << "1," << x1 << "," << y1 << "," << x2 << "," << y2;
        return s.str();
    }
    static std::string ar(int kind, float x1, float y1, float x2, float y2, float xc, float yc) {
        std::ostringstream s;
        s << kind << "," << x1 << "," << y1 << "," << x2 << "," << y2 << "," << xc << "," << yc;
        return s.str();
    }
    static int logged(const std::string& text) {
        int n = 0;
        for (const std::string& l : headlessui().log())
            if (l.find(text) != std::string::npos) ++n;
        return n;
    }
    static vector2 from(int k) { return {platesroom.outlinex1[static_cast<std::size_t>(k)], platesroom.outliney1[static_cast<std::size_t>(k)]}; }
    static vector2 to(int k) { return {platesroom.outlinex2[static_cast<std::size_t>(k)], platesroom.outliney2[static_cast<std::size_t>(k)]}; }
};

TEST_F(Outline, FilesThatGiveNoOutline) {
    struct row {
        const char* what;
        std::string name;        // file the plate names
        bool write;              // the file exists
        int16_t status;          // statusflag after the read
        const char* message;     // logged, or empty
        bool emptied;            // platefile emptied
    } rows[] = {
        {"not CAM", "R1.DXF", true, 1, "Plate ", false},
        {"missing", "GONE.CAM", false, 1, "", false},
        {"empty", "R1.CAM", true, 0, "No entities in ", true},
        {"texts only", "R1.CAM", true, 0, "No entities in ", true},
        {"kinds past any whole number", "R1.CAM", true, 0, "No entities in ", true},
    };
    for (const row& r : rows) {
        headlessui().clearlog();
        std::vector<std::string> lines;
        if (std::string(r.what) == "texts only") lines = {"3,10,10,0,0,5,0", "0,5,5,0,0"};
        if (std::string(r.what) == "kinds past any whole number") lines = {"2E34,0,0,10,0", "-2E34,0,0,10,0,5,0", "4294967297,0,0,10,0"};
        if (r.write) plate(lines, r.name);
        nest.curnest.platename = root + r.name;
        nest.irregular = 1;
        nest.outlinecount = 0;
        readplatecam();
        EXPECT_EQ(core.statusflag, r.status) << r.what;
        EXPECT_EQ(nest.irregular, 0) << r.what;
        EXPECT_EQ(nest.outlinecount, 0) << r.what;
        EXPECT_EQ(nest.curnest.platename.empty(), r.emptied) << r.what;
        if (*r.message) {
            EXPECT_EQ(logged(r.message), 1) << r.what;
        } else {
            EXPECT_EQ(logged("Not CAM file") + logged("No entities"), 0) << r.what;
        }
    }
    // The not-CAM message names the file.
    headlessui().clearlog();
    nest.curnest.platename = root + "R1.DXF";
    readplatecam();
    EXPECT_EQ(logged("Plate " + root + "R1.DXF Not CAM file"), 1);
}

TEST_F(Outline, ALowerCaseExtensionIsACamFile) {
    plate({ln(0, 0, 100, 0), ln(100, 0, 100, 50), ln(100, 50, 0, 50), ln(0, 50, 0, 0)}, "r1.cam");
    readplatecam();
    // No PLATES.DAT beside it: nothing more to read.
    EXPECT_EQ(core.statusflag, 2);
    EXPECT_EQ(nest.irregular, 1);
    EXPECT_EQ(nest.outlinecount, 4);
    EXPECT_FLOAT_EQ(nest.curnest.areacut, 5000);
}

// Four lines in any order and direction, away from the origin: one loop from the line nearest
// the lower-left corner, moved to the origin; a stray fifth line is reported and dropped.
TEST_F(Outline, LooseLinesChainIntoOneLoopAndAStrayLineIsDropped) {
    plate({ln(350, 90, 350, 40), ln(250, 90, 350, 90), ln(400, 300, 420, 300), ln(250, 40, 250, 90), ln(350, 40, 250, 40)});
    readplatecam();
    ASSERT_NE(core.statusflag, 1);
    EXPECT_EQ(nest.irregular, 1);
    EXPECT_EQ(nest.outlinecount, 5);
    EXPECT_EQ(logged("*Possible error. 1 lines not used in contour.   Check boundary."), 1);
    EXPECT_FLOAT_EQ(nest.outlineoffset.x, 250);
    EXPECT_FLOAT_EQ(nest.outlineoffset.y, 40);
    // The loop, normalised, starts at the origin, the end nearest the corner.
    const vector2 corners[] = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
    const vector2 start = from(1);
    int first = -1;
    for (int k = 0; k < 4; ++k)
        if (std::fabs(corners[k].x - start.x) < 1e-3f && std::fabs(corners[k].y - start.y) < 1e-3f) first = k;
    EXPECT_EQ(first, 0);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_NEAR(to(k).x, from(k % 4 + 1).x, 1e-3) << k;
        EXPECT_NEAR(to(k).y, from(k % 4 + 1).y, 1e-3) << k;
    }
    EXPECT_FLOAT_EQ(from(5).x, 0);
    EXPECT_FLOAT_EQ(to(5).x, 0);
    EXPECT_FLOAT_EQ(nest.curnest.areacut, 100 * 50);
}

TEST_F(Outline, EndsJoinOnlyWithinTheChainTolerance) {
    // 1000 x tolerance: 0.01 mm.
    struct row {
        float gap;
        int unused;
    } rows[] = {{0.005f, 0}, {0.02f, 3}};
    for (const row& r : rows) {
        headlessui().clearlog();
        // Past the gap the chain from the origin ends: the other three lines are left over.
        plate({ln(0, 0, 100, 0), ln(100 + r.gap, 0, 100, 50), ln(100, 50, 0, 50), ln(0, 50, 0, 0)});
        nest.outlinecount = 0;
        readplatecam();
        ASSERT_EQ(nest.irregular, 1) << r.gap;
        EXPECT_EQ(logged("*Possible error."), r.unused > 0 ? 1 : 0) << r.gap;
        if (r.unused > 0) {
            EXPECT_EQ(logged("*Possible error. " + std::to_string(r.unused) + " lines"), 1) << r.gap;
        }
    }
}

TEST_F(Outline, TheThousandAndFirstLineIsRefusedOnce) {
    std::vector<std::string> lines;
    for (int i = 0; i < 1001; ++i) lines.push_back(ln(static_cast<float>(i), 0, static_cast<float>(i + 1), 0));
    plate(lines);
    readplatecam();
    EXPECT_EQ(nest.outlinecount, 1000);
    EXPECT_EQ(logged(" Entities > 1000"), 1);
    EXPECT_EQ(nest.irregular, 1);
    EXPECT_FLOAT_EQ(nest.curnest.platelength, 1000);
}

TEST_F(Outline, ArcsBecomeChords) {
    const double deg = 3.14159265358979 / 180;
    struct row {
        const char* what;
        std::string arc;
        int lines;       // lines taken
        double step;     // chord angle, radians (0 not checked)
        vector2 centre;
        float radius;
    } rows[] = {
        {"quarter of r 100 in 15 degree chords", ar(2, 100, 0, 0, 100, 0, 0), 6, 15 * deg, {0, 0}, 100},
        {"full circle of r 100", ar(2, 100, 0, 100, 0, 0, 0), 24, 15 * deg, {0, 0}, 100},
        {"clockwise quarter of r 100", ar(-2, 0, 100, 100, 0, 0, 0), 6, 15 * deg, {0, 0}, 100},
        {"quarter of r 1000: 11 steps and a shorter last chord", ar(2, 1000, 0, 0, 1000, 0, 0), 12, std::sqrt(0.02), {0, 0}, 1000},
        {"r 20000 in steps of the root of 0.001", ar(2, 20000, 0, 19937.51f, 1579.47f, 0, 0), 3, std::sqrt(0.001), {0, 0}, 20000},
        {"short arc below one step: one line", ar(2, 100, 0, 99.98f, 2, 0, 0), 1, 0, {0, 0}, 100},
    };
    for (const row& r : rows) {
        plate({r.arc});
        nest.outlinecount = 0;
        readplatecam();
        ASSERT_EQ(nest.outlinecount, r.lines) << r.what;
        // Every chord end lies on the circle (the outline was moved by its offset).
        const vector2 off = nest.outlineoffset;
        for (int k = 1; k <= r.lines; ++k) {
            const float d = std::hypot(to(k).x + off.x - r.centre.x, to(k).y + off.y - r.centre.y);
            EXPECT_NEAR(d, r.radius, r.radius * 1e-4 + 0.01) << r.what << " chord " << k;
        }
        if (r.step > 0 && r.lines > 1) {
            // The chaining may start anywhere; the full chords are the longest.
            float c = 0;
            for (int k = 1; k <= r.lines; ++k) c = std::max(c, std::hypot(to(k).x - from(k).x, to(k).y - from(k).y));
            EXPECT_NEAR(c, 2 * r.radius * std::sin(r.step / 2), r.radius * 1e-4) << r.what;
        }
    }
}

TEST_F(Outline, ArcsOffTheirRadiusOrWithoutOneAreSkipped) {
    struct row {
        const char* what;
        int16_t control;
        std::string arc;
        int lines;
        const char* left;  // strreg2 after the read
    } rows[] = {
        {"zero radius", 0, ar(2, 10, 10, 20, 20, 10, 10), 0, "Zero radius"},
        {"end 0.7 off, control 0", 0, ar(2, 100, 0, 0, 100.7f, 0, 0), 0, ""},
        {"end 0.7 off, control 5", 5, ar(2, 100, 0, 0, 100.7f, 0, 0), 6, ""},
        {"end 0.7 off, control 6", 6, ar(2, 100, 0, 0, 100.7f, 0, 0), 6, ""},
        {"end 1.2 off, control 5", 5, ar(2, 100, 0, 0, 101.2f, 0, 0), 0, ""},
        {"end 0.3 off, control 0", 0, ar(2, 100, 0, 0, 100.3f, 0, 0), 6, ""},
    };
    for (const row& r : rows) {
        settings.currentcontrol = r.control;
        uis.strreg2.clear();
        // A line beside the arc keeps the outline from being empty.
        plate({ln(500, 500, 600, 500), r.arc});
        nest.outlinecount = 0;
        readplatecam();
        EXPECT_EQ(nest.outlinecount, r.lines + 1) << r.what;
        EXPECT_EQ(uis.strreg2, r.left) << r.what;
    }
}

// The walk keeps the last point that lies within 1 mm of the best so far toward the corner.
TEST_F(Outline, TheReferenceCornerFollowsTheStartCorner) {
    struct row {
        const char* what;
        int16_t corner;
        std::vector<vector2> outline;
        vector2 expected;
    } rows[] = {
        {"rectangle, bottom left, first line elsewhere", 1, {{100, 0}, {100, 50}, {0, 50}, {0, 0}}, {0, 0}},
        {"rectangle, top right", 3, {{0, 0}, {100, 0}, {100, 50}, {0, 50}}, {100, 50}},
        {"corner cut at 45 degrees, bottom left", 1, {{10, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 10}}, {10, 0}},
        {"corner cut, walked the other way", 1, {{0, 10}, {0, 50}, {100, 50}, {100, 0}, {10, 0}}, {0, 10}},
    };
    for (const row& r : rows) {
        settings.neststartcorner = r.corner;
        core.DWG1.NLS = 0;
        for (const entityrecord& e : polygon(r.outline)) core.DWG1.entities[++core.DWG1.NLS] = e;
        nest.outlinecount = core.DWG1.NLS;
        platesroom.cornerknown = 0;
        findplatecorner();
        EXPECT_FLOAT_EQ(platesroom.platecorner.x, r.expected.x) << r.what;
        EXPECT_FLOAT_EQ(platesroom.platecorner.y, r.expected.y) << r.what;
        EXPECT_EQ(platesroom.cornerknown, 1);
        // Once known, the stored corner stands.
        core.DWG1.entities[1].x1 = -500;
        findplatecorner();
        EXPECT_FLOAT_EQ(platesroom.platecorner.x, r.expected.x) << r.what;
    }
}

TEST_F(Outline, ARectangularPlateHasTheAreaOfItsSize) {
    nest.irregular = 0;
    nest.curnest.platename.clear();
    nest.curnest.platelength = 2500, nest.curnest.platewidth = -1200;
    calcplatearea();
    EXPECT_FLOAT_EQ(nest.curnest.areacut, 3000000);
    // In the nesting loop the plate loader keeps the area.
    core.nestmode = 1;
    nest.curnest.areacut = 7;
    calcplatearea();
    EXPECT_FLOAT_EQ(nest.curnest.areacut, 7);
}

}  // namespace
}  // namespace cnc
