#pragma once
// Drawings for the path tests: small tables, nothing drawn, quiet path steps.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "graphics/plotent.h"
#include "graphics/gioregisters.h"
#include "nc/processtable.h"
#include "nctools/nctoolsregisters.h"
#include "paths/paths.h"
#include "tests/core/entityfixture.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nctools/nctoolsstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {

constexpr double kPi = 3.14159265358979;

class PathTest : public EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        pth = pathsstate{};
        pth.quietflag = 0;
    }

    // A full circle of radius r about (cx, cy) in the given direction (2 or -2).
    static int16_t circle(float cx, float cy, float r, int16_t kind = 2) { return arc(kind, cx + r, cy, cx + r, cy, cx, cy); }

    // Four loose lines of a rectangle, counter-clockwise or clockwise.
    static void looserectangle(float x1, float y1, float x2, float y2, bool ccw = true) {
        if (ccw) {
            line(x1, y1, x2, y1), line(x2, y1, x2, y2), line(x2, y2, x1, y2), line(x1, y2, x1, y1);
        } else {
            line(x1, y1, x1, y2), line(x1, y2, x2, y2), line(x2, y2, x2, y1), line(x2, y1, x1, y1);
        }
    }

    // Process 1 a cutting process on both sides with the given kerf side, the only one chosen.
    static void cuttingprocess(int16_t kerf) {
        nc.processcount = 1;
        nc.processclass[1] = 2;
        pth.selectedcount = 1;
        pth.selectedprocesses[1] = 1;
        pth.processside[1] = 0;
        pth.processkerf[1] = kerf;
    }

    // Entities of path p from its first along the links.
    static std::vector<int16_t> members(int16_t p) {
        pth.curpath = p;
        findpathfirst();
        std::vector<int16_t> out;
        for (int16_t e = core.NL; e >= 1 && e <= core.DWG1.NLS && out.size() <= static_cast<std::size_t>(core.DWG1.NLS); e = core.DWG1.entities[e].next) out.push_back(e);
        return out;
    }
};

// What the drawing routines hand on: every entity drawn with its pen, every graphics code,
// every label with its place and pen.
struct drawnmove {
    int16_t entity, pen;
    bool operator==(const drawnmove&) const = default;
};
struct drawnlabel {
    std::string text;
    float x, y;
    int16_t pen;
};
inline std::vector<drawnmove> drawnmoves;
inline std::vector<int16_t> drawncodes;
inline std::vector<drawnlabel> drawnlabels;

class PathDrawingTest : public PathTest {
protected:
    void SetUp() override {
        PathTest::SetUp();
        core.noplot = 0;
        drawnmoves.clear();
        drawncodes.clear();
        drawnlabels.clear();
        nctools.plotncmovetap = [] {
            if ((core.LT == 1 || core.LT == 2) && (drawnmoves.empty() || drawnmoves.back().entity != core.NL)) drawnmoves.push_back({core.NL, currentpen()});
        };
        gfx.giotap = [] {
            drawncodes.push_back(core.giocode);
            if (core.giocode == 4) drawnlabels.push_back({core.enttext, core.penpos.x, core.penpos.y, currentpen()});
        };
        for (int k = 0; k < 16; ++k) settings.pencolours[k] = static_cast<int16_t>(k);
    }
    void TearDown() override {
        nctools.plotncmovetap = nullptr;
        gfx.giotap = nullptr;
        PathTest::TearDown();
    }
    // The entities drawn, in order, each run of moves of one entity once.
    static std::vector<int16_t> drawnentities() {
        std::vector<int16_t> out;
        for (const drawnmove& d : drawnmoves) out.push_back(d.entity);
        return out;
    }
    static bool alldrawnin(int16_t pen) {
        return std::all_of(drawnmoves.begin(), drawnmoves.end(), [pen](const drawnmove& d) { return d.pen == pen; });
    }
};

}  // namespace cnc
