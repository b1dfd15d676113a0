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
#include "nesting/nestlists.h"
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
    bool operator==(const drawnstep&) const = default;
};
std::vector<drawnstep>* steps = nullptr;

TEST(PartMarker, ALineFromTheTrialPositionToTheTurnedCentre) {
    std::vector<drawnstep> seen;
    steps = &seen;
    gfx.giotap = [] {
        if (core.giocode == 1 || core.giocode == 2) steps->push_back({core.giocode, core.penpos});
    };
    parttablerecord& t = nest.parttable;
    t.partfirst.assign(3, 0);
    t.partgx.assign(3, 0);
    t.partgy.assign(3, 0);
    t.partgx[2] = 110, t.partgy[2] = 50;  // 10 to the right of the trial position
    nest.curpart = 2;
    nest.xcd = 100, nest.ycd = 50;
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
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0], (drawnstep{1, {100, 50}}));
        EXPECT_EQ(seen[1].code, 2);
        EXPECT_NEAR(seen[1].at.x, c.end.x, 1e-3);
        EXPECT_NEAR(seen[1].at.y, c.end.y, 1e-3);
        EXPECT_EQ(gfx.pennumber, settings.pencolours[14]);
        EXPECT_EQ(gfx.linestyle, 1);
    }
    gfx.giotap = nullptr;
    steps = nullptr;
}

}  // namespace
}  // namespace cnc
