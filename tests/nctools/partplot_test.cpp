// Drawing the working drawing by kind and the names of the process classes.
#include <gtest/gtest.h>

#include <vector>

#include "../nesting/nestfixture.h"
#include "core/drawing.h"
#include "graphics/plotent.h"
#include "nctools/ncparts.h"
#include "nctools/nctoolsroutines.h"
#include "ui/printpreview.h"
#include "core/corestate.h"
#include "config/configstate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "ui/uistate.h"
#include "config/settings.h"

namespace cnc {
namespace {

// Drives the plotting routines through global state and reads the results back from it: a process
// or kind goes in by cfg.loopindex, a name comes out in core.strreg and a pen from currentpen().
// Drawing is caught by nctools.plotncmovetap, which the two fixtures install in SetUp and clear in
// TearDown; it notes the pen of moves whose core.LT is 1 or 2. The tests compare those pens with
// the rules for roles, processes, bevels and one-call switches. The print layout of the listing is
// checked apart from this.
TEST(ProcessKindName, EveryClassHasItsNameAndUnknownClassesCut) {
    struct row {
        int16_t cls;
        const char* name;
    } rows[] = {{0, "Point"}, {1, "Mark"}, {2, "Cut"}, {3, "Plasma fixed bevel"}, {4, "Plasma fixed bevel"},
                {5, "Oxy bevel"}, {6, "Text"}, {7, "Variable Plasma bevel"}, {8, "Arc center for Drill"},
                {9, "Round punch"}, {10, "Oval punch"}, {11, "Cut"}, {-1, "Cut"}, {300, "Cut"}};
    for (const row& r : rows) {
        // The loop index picks the process, not the class, so slot 4 is given one class after
        // another while the index stays at 4.
        nc.processclass[4] = r.cls;
        cfg.loopindex = 4;
        processkindname();
        EXPECT_EQ(core.strreg, r.name) << r.cls;
    }
}

TEST(KindPen, EachKindItsRolePenAndEraseOnceOnlyOnce) {
    // The offset of 20 lets a pen tell which palette entry it came from: 32 is entry 12, 34 entry
    // 14 and 35 entry 15.
    for (int k = 0; k < 17; ++k) settings.pencolours[static_cast<std::size_t>(k)] = static_cast<int16_t>(20 + k);
    // Kind 3 must leave the pen alone, so it starts from 7 and ends at 7. Kinds without a rule of
    // their own (0, -1, 9) fall to entry 15.
    struct row {
        int16_t kind, before, after;
    } rows[] = {{1, 3, 32}, {2, 3, 32}, {3, 7, 7}, {4, 3, 34}, {0, 3, 35}, {-1, 3, 35}, {9, 3, 35}};
    for (const row& r : rows) {
        setcurrentpen(r.before);
        cfg.loopindex = r.kind;
        kindpen();
        EXPECT_EQ(currentpen(), r.after) << r.kind;
    }
    // The switch wins over the kind for one call and is cleared by it: kind 4 gives pen 0 first,
    // then 34 again.
    nctools.eraseonce = 1;
    cfg.loopindex = 4;
    kindpen();
    EXPECT_EQ(currentpen(), 0) << "the background pen";
    EXPECT_EQ(nctools.eraseonce, 0);
    kindpen();
    EXPECT_EQ(currentpen(), 34);
}

struct partplotdrawn {
    int16_t entity, pen;
    bool operator==(const partplotdrawn&) const = default;
};
// At namespace scope because the tap captures nothing. It outlives a test, so SetUp empties it.
std::vector<partplotdrawn> drawnmoves;

class ReplotDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        core.entitycapacity = 20;
        core.pathcapacity = 5;
        initcapacities();
        redimtables();
        // Here a pen equals its palette index. The outline pen 9 and process pen 5 differ from the
        // role pens 14 and 15, so a result names the rule that chose it.
        for (int k = 0; k < 17; ++k) settings.pencolours[static_cast<std::size_t>(k)] = static_cast<int16_t>(k);
        settings.plateoutlinepen = 9;
        nc.processcount = 1;
        nc.processclass[1] = 2;
        nc.processpen[1] = 5;
        drawnmoves.clear();
        nctools.plotncmovetap = [] {
            // Consecutive moves of one entity are noted once, with the pen of the first: a
            // placement and a line for entity 1 give the single record {1, 15}.
            if ((core.LT == 1 || core.LT == 2) && (drawnmoves.empty() || drawnmoves.back().entity != core.NL))
                drawnmoves.push_back({core.NL, currentpen()});
        };
    }
    void TearDown() override { nctools.plotncmovetap = nullptr; }
    static void line(float x, float role, int16_t placement, int16_t process = 0) {
        drawingrecord& d = core.DWG1;
        // The count is raised before use, so entities are numbered from 1, as the plotting loop
        // below expects.
        entityrecord& e = d.entities[++d.NLS];
        e = entityrecord{};
        e.kind = 1, e.x1 = x, e.x2 = x + 5, e.y1 = e.y2 = 0;
        e.role = role, e.placement = placement, e.process = process;
    }
};

TEST_F(ReplotDrawing, EachEntityInThePenOfItsKind) {
    line(0, 0, 1);      // profile of a nested part: role pen 15
    line(10, 1, 1);     // lead: role pen 14
    line(20, 0, 1, 1);  // with a process: the process pen
    line(30, 0, 0);     // no nested part: the plate outline pen
    // Entities 1, 3 and 4 are plotted under the same kind 0, so their pens 15, 5 and 9 come from
    // the process and placement fields alone.
    const int16_t kinds[] = {0, 4, 0, 0};
    for (int16_t n = 1; n <= 4; ++n) {
        core.NL = n;
        cfg.loopindex = kinds[n - 1];
        plotentitykind();
    }
    const std::vector<partplotdrawn> want = {{1, 15}, {2, 14}, {3, 5}, {4, 9}};
    EXPECT_EQ(drawnmoves, want);
}

// A nested part drawn a second time in the pens of its rules: bevel tilts, weld-preparation
// lines, torch copies and the service mode, each rule overriding the one before.
class NestedPartOverlay : public PartStore {
protected:
    int part = 0;
    static std::vector<int16_t> pens;
    void SetUp() override {
        PartStore::SetUp();
        core.nestmode = 1;
        // The three lines close a right triangle with legs of 10. The first gets a bevel tilt, the
        // second a weld-preparation mark and the third nothing, so each stands for one rule.
        entityrecord tilted = line(0, 0, 10, 0), weld = line(10, 0, 10, 10), plain = line(10, 10, 0, 0);
        tilted.bevelhead[0] = -0.1f, tilted.bevelhead[1] = 0.1f;
        weld.outline = 2;
        part = addpart({{tilted, weld, plain}});
        trial(part, 100, 100, 0, 0);
        pens.clear();
        nctools.plotncmovetap = [] {
            if (core.LT == 1 || core.LT == 2) pens.push_back(currentpen());
        };
    }
    void TearDown() override {
        nctools.plotncmovetap = nullptr;
        PartStore::TearDown();
    }
    // The pen of the second drawing of each entity.
    static std::vector<int16_t> overlaypens() {
        std::vector<int16_t> out;
        // The two drawings of an entity follow each other, so the second ones sit at 1, 3 and 5 of
        // the six pens. The caller checks the size first, as a missing move would shift the pairs.
        for (std::size_t i = 1; i < pens.size(); i += 2) out.push_back(pens[i]);
        return out;
    }
};
std::vector<int16_t> NestedPartOverlay::pens;

TEST_F(NestedPartOverlay, EachLaterRuleOverridesTheEarlier) {
    // A torch copy changes just the plain line, from 15 to 8, while service mode takes all three
    // to 14. With dual set, the tilted line loses its 12 and falls to the torch copy's 8, the weld
    // line keeps 12, and service mode has no effect although it is on.
    struct row {
        const char* what;
        int16_t torchcopy, service, dual;
        std::vector<int16_t> want;
    } rows[] = {
        {"plain", 0, 0, 0, {12, 12, 15}},
        {"torch copy", 1, 0, 0, {12, 12, 8}},
        {"service mode", 0, 1, 0, {14, 14, 14}},
        {"joint angles: no tilt rules", 1, 1, 1, {8, 12, 8}},
    };
    for (const row& r : rows) {
        nctools.overlaycolours = 1;
        nctools.partpen = 3;
        nctools.parttorchcopy = r.torchcopy;
        gfx.servicemode = r.service;
        nest.dualbevel = r.dual;
        pens.clear();
        plotnestedpart();
        ASSERT_EQ(pens.size(), 6u) << r.what;
        EXPECT_EQ(overlaypens(), r.want) << r.what;
        EXPECT_EQ(nctools.partpen, 3) << "the caller's pen comes back: " << r.what;
    }
}

TEST_F(NestedPartOverlay, KeyEntitiesOnlyForOneCallAndAPartWithoutEntitiesLeavesItsExtents) {
    // One marked entity out of three tells the calls apart: one move while the switch is set,
    // three after the call has cleared it.
    core.DWG2.entities[nest.parttable.dwgfirst[static_cast<std::size_t>(part)]].nestmarks[0] = 1;
    nctools.keyentitiesonly = 1;
    plotnestedpart();
    EXPECT_EQ(pens.size(), 1u);
    EXPECT_EQ(nctools.keyentitiesonly, 0);
    pens.clear();
    plotnestedpart();
    EXPECT_EQ(pens.size(), 3u);

    const std::array<float, 4> kept = eng.trialextents;
    nest.parttable.dwgfirst[static_cast<std::size_t>(part)] = 0;
    nctools.keyentitiesonly = 1;
    pens.clear();
    // Moves the trial position far away, so extents worked out afresh would differ from the kept
    // ones.
    eng.xcd = 900;
    plotnestedpart();
    EXPECT_TRUE(pens.empty());
    EXPECT_EQ(eng.trialextents, kept);
    EXPECT_EQ(nctools.keyentitiesonly, 0);

    // A part number beyond the part count changes nothing but the one-call switch.
    eng.n1 = static_cast<int16_t>(eng.partcount + 1);
    // Set again because the call before cleared it; otherwise the check for 0 would pass without
    // proving anything.
    nctools.keyentitiesonly = 1;
    plotnestedpart();
    EXPECT_EQ(nctools.keyentitiesonly, 0);
    EXPECT_EQ(eng.trialextents, kept);
}

TEST(VerifyPrintLayout, MarginsAndFontOfTheListing) {
    setverifyprintlayout();
    const printcomponent& vp = uis.frmPreview.VP;
    EXPECT_NEAR(vp.margintop, printlength("15mm"), 1);
    EXPECT_NEAR(vp.marginleft, printlength("8mm"), 1);
    EXPECT_NEAR(vp.marginright, printlength("8mm"), 1);
    EXPECT_NEAR(vp.marginbottom, printlength("10mm"), 1);
    EXPECT_EQ(vp.fontname, "Times New Roman");
    EXPECT_EQ(vp.fontsize, 10);
    // The document stays open for the listing to be written into, unlike the one printtopreview
    // ends itself.
    EXPECT_TRUE(vp.indocument);
}

}  // namespace
}  // namespace cnc
