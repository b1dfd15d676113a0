#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bevel/bevelstate.h"
#include "bevel/weldform.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "nc/ncroutines.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "platform/headless/headless.h"
#include "platform/raster.h"

using namespace cnc;

namespace {

struct joint {
    float t, G, d, a1, a3, z3, z2;
    int16_t ImpOpt, nZopt;
};

// The dialog's values for a joint, ready for a compute call.
frmPBform& load(const joint& j) {
    frmPBform& f = bevel.frmPB;
    f.Loading = 0;
    f.t = j.t, f.G = j.G, f.d = j.d, f.a1 = j.a1, f.a3 = j.a3, f.z3 = j.z3, f.z2 = j.z2;
    f.ImpOpt = j.ImpOpt, f.nZopt = j.nZopt;
    f.z = 0;
    return f;
}

void compute(int16_t noshow = 1, Form* target = nullptr) { bevel.frmPB.ShowBev(noshow, target); }

// A drawing window's stand-in: a form whose picture box is named "picB".
struct sketchform : Form {
    WeldPicture box;
    RasterCanvas canvas;
    sketchform() {
        box.name = "picB";
        box.kind = ControlKind::Picture;
        box.place(0, 0, 6000, 4500);
        canvas.resize(400, 300);
        canvas.setbackcolour(0xFFFFFF);
        canvas.clear();
        box.surface = &canvas;
    }
    std::vector<Control*> controls() override { return {&box}; }
    int count(uint32_t colour, int fromx, int tox) const {
        const PixelBuffer& b = canvas.buffer();
        int n = 0;
        for (int y = 0; y < b.height; ++y)
            for (int x = fromx; x < tox; ++x) n += b.at(x, y) == colour ? 1 : 0;
        return n;
    }
};

constexpr joint firstjoint{20, 0, 90, 0, 45, 10, 20, 6, 1};
constexpr joint secondjoint{20, 2, 90, 30, 30, 5, 15, 7, 3};

}  // namespace

// The worked joints: offsets, tilts and the passes to cut, with no kerf corrections.
TEST(PassLayout, WorkedJointsGiveTheirPasses) {
    settings.weldprepvalues[1] = 1;
    struct expect {
        joint j;
        float E, En, E1r, Z1r, E2r, Z2r, E3r, Z3r, b1r, b2r, b3r, e1, e2, e3, A2r;
        int16_t ieopt;
        bool full;  // every value is given; otherwise only E, Z2r, A2r and ieopt
    };
    const std::vector<expect> cases = {
        {firstjoint, 0, -10, 0, 20, 0, 20, 0, 10, 0, 0, 45, 0, 0, 10, 0, 6, true},
        {secondjoint, 2, -6.66f, 4.887f, 20, 2, 15, 2, 5, -30, 0, 30, -6.66f, 2, 4.887f, 0, 7, true},
        // Without the root face the grooves meet in the middle.
        {{20, 2, 90, 30, 30, 5, 15, 5, 3}, -0.887f, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 180, 5, false},
        // No face chosen: one vertical cut at the innermost point.
        {{20, 2, 90, 30, 30, 5, 15, 0, 3}, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, false},
    };
    for (const expect& c : cases) {
        SCOPED_TRACE(c.j.ImpOpt);
        frmPBform& f = load(c.j);
        compute();
        EXPECT_EQ(f.BevErr, 0);
        EXPECT_NEAR(f.E, c.E, 0.005);
        EXPECT_NEAR(f.A2r, c.A2r, 0.001);
        EXPECT_EQ(f.ieopt, c.ieopt);
        if (!c.full) {
            if (c.ieopt == 5) {
                EXPECT_NEAR(f.Z2r, c.Z2r, 0.005);
            }
            continue;
        }
        EXPECT_NEAR(f.En, c.En, 0.005);
        EXPECT_NEAR(f.E1r, c.E1r, 0.005);
        EXPECT_NEAR(f.Z1r, c.Z1r, 0.005);
        EXPECT_NEAR(f.E2r, c.E2r, 0.005);
        EXPECT_NEAR(f.Z2r, c.Z2r, 0.005);
        EXPECT_NEAR(f.E3r, c.E3r, 0.005);
        EXPECT_NEAR(f.Z3r, c.Z3r, 0.005);
        EXPECT_NEAR(f.b1r, c.b1r, 0.001);
        EXPECT_NEAR(f.b2r, c.b2r, 0.001);
        EXPECT_NEAR(f.b3r, c.b3r, 0.001);
        if (c.ieopt & 1) {
            EXPECT_NEAR(f.e1, c.e1, 0.005);
        }
        EXPECT_NEAR(f.e2, c.e2, 0.005);
        EXPECT_NEAR(f.e3, c.e3, 0.005);
        EXPECT_FLOAT_EQ(f.e0, f.E);
    }
}

// Values outside the limits: the status bits, and no layout computed.
TEST(PassLayout, JointsOutsideTheLimitsSetTheirBits) {
    struct limit {
        joint j;
        int32_t bits;
    };
    const std::vector<limit> cases = {
        {{2, 0, 90, 0, 0, 0, 0, 0, 0}, 1},
        {{20, 0, 170, 0, 0, 0, 0, 0, 0}, 2},
        {{20, 0, 50, 0, 48, 5, 20, 0, 0}, 4},
        {{20, 0, 120, 60, 0, 0, 10, 0, 0}, 8},
        {{20, 0, 150, 30, 0, 0, 10, 0, 0}, 8},
        {{20, 0, 90, 30, 30, 15, 5, 0, 0}, 16},
        {{20, 0, 90, 60, 60, 5, 15, 0, 0}, 0},  // 90 - 60 and 90 + 60 are both allowed
        {{2, 0, 170, 0, 0, 0, 0, 0, 0}, 3},
    };
    for (const limit& c : cases) {
        SCOPED_TRACE(c.bits);
        frmPBform& f = load(c.j);
        f.E = 77;
        compute();
        EXPECT_EQ(f.BevErr, c.bits);
        if (c.bits != 0) {
            EXPECT_FLOAT_EQ(f.E, 77);
        }
    }
}

TEST(PassLayout, TorchRangeNarrowsToTheDihedralLimits) {
    frmPBform& f = load(firstjoint);
    compute();
    EXPECT_FLOAT_EQ(f.FAmin, 30);
    EXPECT_FLOAT_EQ(f.FAmax, 150);
    f.FAmin = 10;
    f.FAmax = 170;
    compute();
    EXPECT_FLOAT_EQ(f.FAmin, 15);
    EXPECT_FLOAT_EQ(f.FAmax, 165);
}

TEST(PassLayout, WhileLoadingNothingChanges) {
    frmPBform& f = load(secondjoint);
    f.FAmin = 10;
    f.Loading = 1;
    const frmPBform before = f;
    compute();
    compute(-1);
    EXPECT_TRUE(f == before);
}

// A face the joint lacks is removed from the choice, and its box unticked.
TEST(PassLayout, AbsentFacesAreDropped) {
    joint j = secondjoint;
    j.a3 = 0.05f;
    frmPBform& f = load(j);
    for (auto& k : f.chkOpt) k.value = 1;
    compute();
    EXPECT_EQ(f.BevErr, 0);
    EXPECT_EQ(f.ImpOpt, 3);
    EXPECT_EQ(f.chkOpt[2].value, 0);
    EXPECT_EQ(f.chkOpt[0].value, 1);
    EXPECT_EQ(f.Loading, 0);
    EXPECT_FALSE(f.ieopt & 4);
}

TEST(PassLayout, TooManyPassesForTheHead) {
    frmPBform& f = load(secondjoint);
    f.LimPass = 2;
    compute();
    EXPECT_EQ(f.BevErr, 32);
    f.LimPass = 3;
    compute();
    EXPECT_EQ(f.BevErr, 0);
}

// On a square joint every option that names a surface or the middle gives the same plan edge.
TEST(PassLayout, SquareJointHasOnePlanEdge) {
    std::vector<float> edges;
    for (int16_t option : {0, 1, 3, 5, 6}) {
        joint j = secondjoint;
        j.nZopt = option;
        frmPBform& f = load(j);
        compute();
        edges.push_back(f.E);
    }
    for (float e : edges) EXPECT_NEAR(e, edges.front(), 1e-4);
    // A sloping face moves it: the top of a 60 degree face lies inside the bottom.
    joint j = secondjoint;
    j.d = 60;
    j.a1 = j.a3 = 0;
    j.ImpOpt = 2;
    j.nZopt = 1;
    load(j);
    compute();
    const float top = bevel.frmPB.E;
    bevel.frmPB.nZopt = 5;
    compute();
    EXPECT_NEAR(bevel.frmPB.E - top, 20 / std::tan(60 * M_PI / 180), 0.01);
}

// Kerf corrections of the pass offsets: an untilted pass gets none, a slight tilt only the
// sign term, a real tilt the 1 / cos term as well; bottom offsets take tilted passes down.
// The kerf of a tilted pass: the part lies on the inner side of every pass line, so the kerf
// always moves the pass outward, whichever way the torch leans; a kerf of 1.5 across a torch
// tilted by 30 degrees spans 1.5 / cos 30 = 1.7321 of the plan. The kerf the pass gets anyway
// (the kerf contour, or the machine's kerf code kept in force over the tilted passes) is taken
// off, so that a machine that compensates and one that cuts the kerf contour cut one face; a
// pass that gets no kerf from elsewhere (a bevel head in the set-up, no kerf code in the control
// file, or an ESSI bevel head, whose kerf code bevel cutting empties) takes the whole of it. An
// upright pass gets no kerf term; a tilt of half a degree gets the kerf but not the stretch.
TEST(PassLayout, KerfCorrectionsByTilt) {
    core.DWG1.kerf = 1.5f;
    auto offsets = [](const joint& j, int16_t skip, int16_t bottom) {
        settings.weldprepvalues[1] = skip;
        settings.weldprepvalues[2] = bottom;
        frmPBform& f = load(j);
        compute();
        return std::vector<float>{f.e1, f.e2, f.e3};
    };
    // The control file's kerf code, as its reader leaves it.
    auto kerfcode = [](const char* line) {
        nc.controlsections.clear();
        nc.controllinecount = 0;
        if (!line) return;
        nc.controllines[1] = "/KERF LEFT/";
        nc.controllines[2] = line;
        nc.controllinecount = 2;
        nc.controlsections.emplace("KERF LEFT", 1);
    };
    const double across30 = 1.5 / std::cos(30 * M_PI / 180);  // 1.7321
    joint slight{20, 0, 90, 0, 0, 0, 20, 2, 3};
    slight.d = 89.5f;  // the root face tilted by half a degree
    struct kerfcase {
        const char* what;
        int16_t adjust, heads, control;  // kerf contour; a bevel head in the set-up; control type
        const char* code;                // the kerf code of the control file
        double tilted;                   // change of the offsets of passes 1 and 3 (tilts -30 and +30)
        double slighttilt;               // change of the half-degree root face
    } cases[] = {
        {"machine compensates", 0, 0, 41, "G41", -(across30 - 1.5), 0},
        {"kerf contour", 1, 0, 48, nullptr, -(across30 - 1.5), 0},
        {"kerf contour and a bevel head", 1, 1, 48, nullptr, -(across30 - 1.5), 0},
        {"the bevel head carries no kerf code", 0, 1, 41, "G41", -across30, -1.5},
        {"no kerf code", 0, 0, 41, nullptr, -across30, -1.5},
        {"an ESSI bevel head takes no kerf code: its paths become kerf contours", 0, 0, 43, "29", -(across30 - 1.5), 0},
        {"an ESSI kerf code in words", 0, 0, 43, "G41", -(across30 - 1.5), 0},
    };
    bevel.bevelmode = 1;
    const std::vector<float> plain = offsets(secondjoint, 1, 0), plainslight = offsets(slight, 1, 0);
    for (const kerfcase& c : cases) {
        SCOPED_TRACE(c.what);
        pth.adjustgeometry = c.adjust;
        nc.bevelheads = c.heads;
        settings.currentcontrol = c.control;
        kerfcode(c.code);
        const std::vector<float> kerfed = offsets(secondjoint, 0, 0);
        EXPECT_NEAR(kerfed[0] - plain[0], c.tilted, 1e-4) << "lower groove, tilt -30";
        EXPECT_NEAR(kerfed[1], plain[1], 1e-5) << "upright root face";
        EXPECT_NEAR(kerfed[2] - plain[2], c.tilted, 1e-4) << "upper groove, tilt +30";
        EXPECT_NEAR(offsets(slight, 0, 0)[1] - plainslight[1], c.slighttilt, 1e-4);
    }
    pth.adjustgeometry = 0;
    nc.bevelheads = 0;
    const std::vector<float> bottom = offsets(secondjoint, 1, 1);
    EXPECT_NEAR(bottom[2], plain[2] - 20 * std::tan(30 * M_PI / 180), 1e-4);
    EXPECT_FLOAT_EQ(bottom[0], plain[0]);
}

// The bevel pass calculation's call: no form, every result set, status 128.
TEST(PassLayout, DrawingCallWithoutAFormComputesEverything) {
    settings.weldprepvalues[1] = 1;
    frmPBform& f = load(secondjoint);
    compute(-1);
    EXPECT_EQ(f.BevErr, 128);
    EXPECT_NEAR(f.e1, -6.66, 0.005);
    EXPECT_EQ(f.ieopt, 7);
}

// The sketch: red only where the torch leaves material the joint does not want, and the
// mirrored call puts the part on the left.
TEST(PassLayout, SketchShowsGrindingAndMirrors) {
    settings.weldprepvalues[1] = 1;
    const joint exact{20, 0, 90, 0, 45, 10, 20, 6, 1};
    {
        sketchform window;
        load(exact);
        compute(-1, &window);
        EXPECT_EQ(bevel.frmPB.BevErr, 128);
        EXPECT_EQ(window.count(0xFF0000, 0, 400), 0);
        EXPECT_GT(window.count(0x00FF00, 0, 400), 1000);
        EXPECT_GT(window.count(0x00FF00, 200, 400), window.count(0x00FF00, 0, 200));
    }
    {
        sketchform window;
        load(exact);
        bevel.frmPB.FAmin = 60;  // the torch cannot lean to the groove
        compute(-1, &window);
        EXPECT_GT(window.count(0xFF0000, 0, 400), 50);
    }
    {
        sketchform window;
        load(exact);
        compute(-2, &window);
        EXPECT_GT(window.count(0x00FF00, 0, 200), window.count(0x00FF00, 200, 400));
        EXPECT_EQ(window.count(0x000000, 0, 400), 0);  // no face, margin or plan edge
    }
}

// The bevel process: the first chosen in the path settings, else the machine's first.
TEST(PassLayout, BevelProcessChoice) {
    nc.processcount = 4;
    nc.processclass[1] = 2;
    nc.processclass[2] = 3;
    nc.processclass[3] = 5;
    nc.processclass[4] = 2;
    struct pick {
        std::vector<int16_t> chosen;
        int16_t current, expect, oxy;
    };
    const std::vector<pick> cases = {
        {{1, 3}, 1, 3, 1},
        {{}, 4, 2, 0},
        {{1, 4}, 1, 1, 0},  // chosen, none of them bevel: the current process stays
        {{1, 4}, 0, 2, 0},  // and with none current, the machine's first bevel process
    };
    for (const pick& c : cases) {
        pth.selectedcount = static_cast<int16_t>(c.chosen.size());
        for (std::size_t i = 0; i < c.chosen.size(); ++i) pth.selectedprocesses[i + 1] = c.chosen[i];
        nc.currentprocess = c.current;
        nc.oxybevel = 1 - c.oxy;
        pickbevelprocess();
        EXPECT_EQ(nc.currentprocess, c.expect);
        EXPECT_EQ(nc.oxybevel, c.oxy);
    }
}

// A head whose geometry limits the groove widths: narrowed grooves pull the edge margin in,
// and grooves narrower than the head's least width are not cut.
TEST(PassLayout, HeadGeometryLimitsTheGrooves) {
    settings.weldprepvalues[1] = 1;
    struct head {
        float Wmax, Wmin;
        float En;
        int16_t ieopt;
    };
    for (const head& c : std::vector<head>{{20, 0, -3.455f, 7}, {100, 20, 2, 2}}) {
        frmPBform& f = load(secondjoint);
        f.MacType = 2;
        f.Wmax = c.Wmax;
        f.Wmin = c.Wmin;
        compute();
        EXPECT_EQ(f.BevErr, 0);
        EXPECT_NEAR(f.E, 2, 0.005);
        EXPECT_NEAR(f.En, c.En, 0.005) << c.Wmax;
        EXPECT_EQ(f.ieopt, c.ieopt) << c.Wmax;
    }
}

// The kerf of a pass tilted past the horizontal (a pass that is not cut) is not looked up:
// there is no thickness to look it up for, and the last kerf stands.
TEST(PassLayout, KerfOfAnUncutPassStands) {
    core.DWG1.thickness = 20;
    core.DWG1.kerf = 1;
    nc.ncwords.kerf = 7;
    nc.ncwords.bevelangle = 120;
    calcbevelfeed();
    EXPECT_FLOAT_EQ(nc.ncwords.kerf, 7);
    EXPECT_FLOAT_EQ(core.DWG1.thickness, 20);
    nc.ncwords.bevelangle = 30;
    calcbevelfeed();
    EXPECT_FLOAT_EQ(nc.ncwords.kerf, 1);
}

// A face flatter than the torch can lean is cut at the torch's limit: the root-face pass runs
// from the bottom at that angle, and the upper groove, which the torch cannot reach, is dropped.
TEST(PassLayout, FlatFaceIsCutAtTheTorchLimit) {
    settings.weldprepvalues[1] = 1;
    frmPBform& f = load({20, 0, 20, 0, 10, 5, 20, 6, 3});
    compute();
    EXPECT_EQ(f.BevErr, 0);
    EXPECT_NEAR(f.A2r, 10, 1e-4);
    EXPECT_NEAR(f.b2r, 60, 1e-4);
    EXPECT_NEAR(f.E, -20 / std::tan(20 * M_PI / 180) * 0.5, 0.01);
    EXPECT_NEAR(f.e2, f.E + 20 / std::tan(30 * M_PI / 180), 0.01);
    EXPECT_EQ(f.ieopt, 2);
}
