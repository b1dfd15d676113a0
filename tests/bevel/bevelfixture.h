#pragma once
// Drawings for the bevel tests: a plate of thickness 20 without kerf checks, a bevel process
// chosen, the weld preparation dialog and the bevel registers fresh for every test.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bevel/bevel.h"
#include "bevel/bevelgeometry.h"
#include "bevel/bevelstate.h"
#include "bevel/weldform.h"
#include "tests/paths/pathfixture.h"

namespace cnc {

constexpr double kDeg = kPi / 180;

class BevelTest : public PathTest {
protected:
    void SetUp() override {
        PathTest::SetUp();
        smalldrawing(400);
        bevel = bevelstate{};
        core.DWG1.thickness = 20;
        core.DWG1.kerf = 0;
        settings.weldprepmode = 1;
        settings.weldprepvalues = {};
        settings.weldprepvalues[1] = 1;  // no kerf fetch and no kerf terms
        nc.oxybevel = 0;
        nc.controlsettings.beveloptions = {};
        nc.controlsettings.bevelswitches = {};
        nc.processcount = 1;
        nc.processclass[1] = 3;
        pth.selectedcount = 1;
        pth.selectedprocesses[1] = 1;
    }

    // The joint of a V: the upper groove of 30 degrees through the whole thickness.
    static weldjointrecord vjoint() {
        weldjointrecord w;
        w.d = 90, w.a3 = 30, w.z3 = 20, w.z2 = 20, w.ImpOpt = 4, w.nZopt = 1;
        return w;
    }
    // The joint of a Y: an upper groove of 45 degrees down to mid thickness and the root face.
    static weldjointrecord yjoint() {
        weldjointrecord w;
        w.d = 90, w.a3 = 45, w.z3 = 10, w.z2 = 20, w.ImpOpt = 6, w.nZopt = 1;
        return w;
    }

    // Path p of process 1 on entities already chained; side word `side`.
    static void makepath(int16_t p, int16_t side = -1) {
        if (core.DWG1.pathcount < p) core.DWG1.pathcount = p;
        core.DWG1.paths[p].process = 1;
        core.DWG1.paths[p].kerfside = side;
        core.DWG1.paths[p].pathdirection = 1;
    }

    // The chain of path p from its first entity, bounded by the entity count.
    static std::vector<int16_t> walk(int16_t p) {
        pth.curpath = p;
        findpathfirst();
        std::vector<int16_t> out;
        for (int16_t e = core.NL; e >= 1 && e <= core.DWG1.NLS && out.size() <= static_cast<std::size_t>(core.DWG1.NLS); e = row(e).next)
            out.push_back(e);
        return out;
    }

    // What the dialog gives for a joint, as the pass calculation asks it.
    static frmPBform joint(const weldjointrecord& w) {
        frmPBform& f = bevel.frmPB;
        initbevelform();
        f.d = w.d, f.G = w.G, f.a1 = w.a1, f.a3 = w.a3, f.z2 = w.z2, f.z3 = w.z3, f.ImpOpt = w.ImpOpt, f.nZopt = w.nZopt, f.z = w.z;
        f.Loading = 0;
        int16_t noshow = -1;
        f.ShowBev(noshow, nullptr);
        return f;
    }

    // Distance of point (x, y) from the infinite line through a and b.
    static double offline(float x, float y, vector2 a, vector2 b) {
        const double dx = b.x - a.x, dy = b.y - a.y, l = std::hypot(dx, dy);
        return std::fabs((x - a.x) * dy - (y - a.y) * dx) / l;
    }
};

}  // namespace cnc
