// The current view printed into the print preview with the page orientation of the print dialog,
// and the nesting engine's debug mark from the trial position to the part's turned centre.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "config/settings.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nctools/ncparts.h"
#include "nctools/nctoolsstate.h"
#include "nesting/plates/nestlists.h"
#include "nesting/neststate.h"
#include "ui/printpreview.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

TEST(PrintToPreview, TheViewGoesToAShownDocumentInTheChosenOrientation) {
    for (int16_t orientation : {int16_t{0}, int16_t{1}}) {
        SCOPED_TRACE(orientation);
        uis.frmPreview = printpreviewform{};
        settings.printorientation = orientation;
        gfx.plotdevice = 0;
        printtopreview();
        const printcomponent& vp = uis.frmPreview.VP;
        EXPECT_FALSE(vp.indocument) << "the document is ended";
        EXPECT_TRUE(uis.frmPreview.shown);
        EXPECT_EQ(uis.frmPreview.shows, 1);
        EXPECT_EQ(vp.pagewidth > vp.pageheight, orientation == 1) << "the page takes the dialog's orientation";
        EXPECT_EQ(settings.printorientation, orientation) << "and gives it back";
    }
}

struct drawnstep {
    int16_t code;
    vector2 at;
    int16_t pen;
};
std::vector<drawnstep>* steps = nullptr;

// The mark line goes through the NC motion plotter in the part pen: placed at the trial
// position, drawn to the turned centre of gravity.
TEST(PartMarker, ALineFromTheTrialPositionToTheTurnedCentre) {
    std::vector<drawnstep> seen;
    steps = &seen;
    gfx.giotap = [] {
        if (core.giocode == 1 || core.giocode == 2) steps->push_back({core.giocode, core.penpos, gfx.pennumber});
    };
    core.viewwindow[0] = 0, core.viewwindow[1] = 0, core.viewwindow[2] = 200, core.viewwindow[3] = 200;
    core.viewscale = 1;
    nctools.partpen = 6;
    parttablerecord& t = nest.parttable;
    t.dwgfirst.assign(3, 0);
    t.cgx.assign(3, 0);
    t.cgy.assign(3, 0);
    t.cgx[2] = 110, t.cgy[2] = 50;  // 10 to the right of the trial position
    eng.curpart = 2;
    eng.xcd = 100, eng.ycd = 50;
    struct Case {
        float angle;
        vector2 end;
    } cases[] = {{0, {110, 50}}, {static_cast<float>(M_PI / 2), {100, 60}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        seen.clear();
        core.anglereg = c.angle;
        setnestrotation();
        plotpartmarker();
        ASSERT_GE(seen.size(), 2u);
        EXPECT_EQ(seen.front().code, 1);
        EXPECT_NEAR(seen.front().at.x, 100, 1e-3);
        EXPECT_NEAR(seen.front().at.y, 50, 1e-3);
        const drawnstep& last = seen.back();
        EXPECT_EQ(last.code, 2);
        EXPECT_NEAR(last.at.x, c.end.x, 1e-3);
        EXPECT_NEAR(last.at.y, c.end.y, 1e-3);
        EXPECT_EQ(last.pen, 6) << "the line is drawn in the part pen";
        int lines = 0;
        for (const drawnstep& s : seen) lines += s.code == 2;
        EXPECT_EQ(lines, 1) << "one line";
        EXPECT_EQ(gfx.linestyle, 1);
        EXPECT_NEAR(core.preg.x, c.end.x - 100, 1e-3) << "the vector is left in preg";
        EXPECT_NEAR(core.preg.y, c.end.y - 50, 1e-3);
    }
    gfx.giotap = nullptr;
    steps = nullptr;
}

}  // namespace
}  // namespace cnc
