// Drawing the working drawing by kind and the names of the process classes.
#include <gtest/gtest.h>

#include <vector>

#include "core/drawing.h"
#include "graphics/plotent.h"
#include "nctools/ncparts.h"
#include "nctools/nctoolsroutines.h"
#include "ui/printpreview.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nctools/nctoolsstate.h"
#include "ui/uistate.h"
#include "config/settings.h"

namespace cnc {
namespace {

TEST(ProcessKindName, EveryClassHasItsNameAndUnknownClassesCut) {
    struct row {
        int16_t cls;
        const char* name;
    } rows[] = {{0, "Point"}, {1, "Mark"}, {2, "Cut"}, {3, "Plasma fixed bevel"}, {4, "Plasma fixed bevel"},
                {5, "Oxy bevel"}, {6, "Text"}, {7, "Variable Plasma bevel"}, {8, "Arc center for Drill"},
                {9, "Round punch"}, {10, "Oval punch"}, {11, "Cut"}, {-1, "Cut"}, {300, "Cut"}};
    for (const row& r : rows) {
        nc.processclass[4] = r.cls;
        nctools.loopindex = 4;
        processkindname();
        EXPECT_EQ(core.strreg, r.name) << r.cls;
    }
}

TEST(KindPen, EachKindItsRolePenAndEraseOnceOnlyOnce) {
    for (int k = 0; k < 17; ++k) settings.pencolours[static_cast<std::size_t>(k)] = static_cast<int16_t>(20 + k);
    struct row {
        int16_t kind, before, after;
    } rows[] = {{1, 3, 32}, {2, 3, 32}, {3, 7, 7}, {4, 3, 34}, {0, 3, 35}, {-1, 3, 35}, {9, 3, 35}};
    for (const row& r : rows) {
        setcurrentpen(r.before);
        nctools.loopindex = r.kind;
        kindpen();
        EXPECT_EQ(currentpen(), r.after) << r.kind;
    }
    nctools.eraseonce = 1;
    nctools.loopindex = 4;
    kindpen();
    EXPECT_EQ(currentpen(), 0) << "the background pen";
    EXPECT_EQ(nctools.eraseonce, 0);
    kindpen();
    EXPECT_EQ(currentpen(), 34);
}

struct drawn {
    int16_t entity, pen;
    bool operator==(const drawn&) const = default;
};
std::vector<drawn> drawnmoves;

class ReplotDrawing : public testing::Test {
protected:
    void SetUp() override {
        core.entitycapacity = 20;
        core.pathcapacity = 5;
        initcapacities();
        redimtables();
        for (int k = 0; k < 17; ++k) settings.pencolours[static_cast<std::size_t>(k)] = static_cast<int16_t>(k);
        settings.plateoutlinepen = 9;
        nc.processcount = 1;
        nc.processclass[1] = 2;
        nc.processpen[1] = 5;
        drawnmoves.clear();
        nctools.plotncmovetap = [] {
            if ((core.LT == 1 || core.LT == 2) && (drawnmoves.empty() || drawnmoves.back().entity != core.NL))
                drawnmoves.push_back({core.NL, currentpen()});
        };
    }
    void TearDown() override { nctools.plotncmovetap = nullptr; }
    static void line(float x, float role, int16_t placement, int16_t process = 0) {
        drawingrecord& d = core.DWG1;
        entityrecord& e = d.entities[++d.NLS];
        e = entityrecord{};
        e.kind = 1, e.x1 = x, e.x2 = x + 5, e.y1 = e.y2 = 0;
        e.role = role, e.placement = placement, e.process = process;
    }
};

TEST_F(ReplotDrawing, PensByKindAndTheLeadOutComesWithItsLeadIn) {
    line(0, 0, 1);      // profile of a nested part: role pen 15
    line(10, 1, 1);     // lead-in: role pen 14
    line(20, 0, 1, 1);  // with a process: the process pen
    line(30, 0, 0);     // no nested part: the plate outline pen
    line(40, 8, 1);     // lead-out
    nctools.leadpartner = 5;
    replotdrawing();
    const std::vector<drawn> want = {{1, 15}, {2, 14}, {5, 14}, {3, 5}, {4, 9}, {5, 14}};
    EXPECT_EQ(drawnmoves, want);
    EXPECT_EQ(core.NL, 6);

    // The partner goes along only when it is a lead-out.
    core.DWG1.entities[5].role = 2;
    drawnmoves.clear();
    replotdrawing();
    ASSERT_EQ(drawnmoves.size(), 5u);
    EXPECT_EQ(drawnmoves[2], (drawn{3, 5}));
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
    EXPECT_TRUE(vp.indocument);
}

}  // namespace
}  // namespace cnc
