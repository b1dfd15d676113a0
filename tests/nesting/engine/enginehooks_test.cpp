// The nesting engine on its own: with its hook table unconnected it places the same parts at the
// same positions as the connected program, and the box it measures at a trial angle is the box
// the drawing of the part leaves.
#include <array>
#include <tuple>
#include <vector>

#include "config/programstate.h"
#include "platform/clock.h"
#include "platform/headless/headless.h"
#include "platform/printer.h"
#include "platform/ui.h"
#include "nctools/nctoolsroutines.h"
#include "nesting/engine/enginehooks.h"
#include "nesting/engine/nestfit.h"
#include "nesting/engine/nestrun.h"
#include "../nestfixture.h"

namespace cnc {

namespace {

using placement = std::tuple<float, float, float, int16_t, int16_t>;  // x, y, angle, flip, part

class EngineAlone : public PartStore {
protected:
    void TearDown() override {
        enghooks() = connected;
        installheadless();
    }

    // An L, a triangle with a hole and rectangles, several copies with free rotation: the run
    // measures, moves, fills the hole and turns parts.
    void loadparts() {
        nest.curnest.platelength = 400;
        nest.curnest.platewidth = 250;
        nest.partspacing = 4;
        eng.plateseparation = 2;
        finish(addpart({polygon({{0, 0}, {120, 0}, {120, 30}, {30, 30}, {30, 90}, {0, 90}})}), 3, 7200, 1);
        finish(addpart({polygon({{0, 0}, {150, 0}, {75, 110}}), polygon({{55, 20}, {95, 20}, {95, 45}, {55, 45}})}), 2, 7250, 1);
        finish(addpart({polygon({{0, 0}, {70, 0}, {70, 35}, {0, 35}})}), 6, 2450, 1);
        finish(addpart({polygon({{0, 0}, {18, 0}, {18, 12}, {0, 12}})}), 4, 216, 2);
    }
    void finish(int p, int16_t copies, float area, float shapeclass) {
        parttablerecord& t = nest.parttable;
        const std::size_t r = static_cast<std::size_t>(p);
        t.nreq[r] = copies;
        t.priority[r] = 5;
        t.rotoption[r] = 3;
        t.shapeclass[r] = shapeclass;
        t.netarea[r] = t.outarea[r] = area;
        t.cgx[r] = t.refx[r];
        t.cgy[r] = t.refy[r];
        t.partfile[r] = "P" + std::to_string(p) + ".DXF";
    }
    std::vector<placement> run() {
        nestrun(0);
        const nestplacementarrays& a = core.nestarrays;
        std::vector<placement> out;
        for (int i = 1; i <= a.nplaced; ++i) out.emplace_back(a.placex[i], a.placey[i], a.angle[i], a.flip[i], a.partno[i]);
        return out;
    }

    const enginehooks connected = enghooks();
};

TEST_F(EngineAlone, TheUnconnectedTableNestsAsTheProgramDoes) {
    loadparts();
    const std::vector<placement> withprogram = run();
    ASSERT_GE(withprogram.size(), 10u);

    resetprogramstate();
    PartStore::SetUp();
    enghooks() = enginehooks{};
    // No platform edition either: the engine asks nothing of a window, printer or clock.
    setui(nullptr);
    setprintservice(nullptr);
    setclock(nullptr);
    loadparts();
    EXPECT_EQ(run(), withprogram);
    EXPECT_EQ(core.statusflag, 0);
}

// Unconnected, the plate is the rectangle the program's plate loading makes; an outline plate,
// which only the program can read, fails the run with nothing placed.
TEST_F(EngineAlone, TheUnconnectedPlateIsTheProgramsRectangleAndAnOutlinePlateFails) {
    nest.curnest.platelength = 400;
    nest.curnest.platewidth = 250;
    auto loaded = [] {
        core.DWG1.NLS = 0;
        core.statusflag = 1;
        enghooks().loadplate();
        std::vector<entityrecord> plate;
        for (int i = 1; i <= core.DWG1.NLS; ++i) plate.push_back(core.DWG1.entities[i]);
        return std::tuple(core.statusflag, plate, nest.platelastentity, eng.platebox, eng.platedirection);
    };
    const auto withprogram = loaded();
    ASSERT_EQ(std::get<1>(withprogram).size(), 4u);
    enghooks() = enginehooks{};
    EXPECT_EQ(loaded(), withprogram);

    loadparts();
    nest.irregular = 1;
    nest.curnest.platename = "REMNANT7.CAM";
    nestrun(0);
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(core.nestarrays.nplaced, 0);
}

TEST_F(EngineAlone, TheMeasuredBoxIsTheDrawnBoxAtEveryAngleAndFlip) {
    loadparts();
    nest.measureonly = 1;
    for (int p = 1; p <= eng.partcount; ++p) {
        for (int16_t flip = 0; flip <= 3; ++flip) {
            for (float degrees : {0.0f, 17.5f, 90.0f, 133.0f, 180.0f, 271.25f, 359.0f}) {
                eng.n1 = static_cast<int16_t>(p);
                eng.trialflip = flip;
                eng.anglenest = degrees * 3.14159265f / 180;
                eng.xcd = 150.25f, eng.ycd = 80.5f;
                setpartangle();
                eng.trialextents = {};
                plotnestedpart();
                const std::array<float, 4> drawn = eng.trialextents;
                eng.trialextents = {};
                measureplacement();
                EXPECT_EQ(eng.trialextents, drawn) << "part " << p << " flip " << flip << " at " << degrees;
            }
        }
    }
}

}  // namespace

}  // namespace cnc
