// The diagnostic and gas-axe dialogs driven headless: the values they show and store, the
// Diagnostic Cancel that resets its boxes, and the gas axe in inch units and from "Use Grid".
#include <gtest/gtest.h>

#include <string>

#include "config/settings.h"
#include "core/corestate.h"
#include "core/numbers.h"
#include "nesting/dialogs/diagnostic.h"
#include "nesting/dialogs/nestdialogs.h"
#include "nesting/neststate.h"
#include "nesting/dialogs/dialogsstate.h"
#include "paths/pathsstate.h"
#include "platform/headless/headless.h"

namespace cnc {
namespace {

// Drives the Diagnostic and gas axe dialogs by calling their load and click methods directly and
// comparing the boxes with the shared state in eng, settings, nestdialogs, nest and pth. load
// carries that state into the boxes and enterclick carries the boxes back, so a test sets the
// state first, loads, edits the boxes and then clicks. The state is global and outlives a test,
// which is why both fixtures set their starting values again in SetUp.
class DiagnosticDialog : public ::testing::Test {
protected:
    Diagnostic form;
    void SetUp() override {
        core.nestmode = 1;
        settings.showclock = 0;
        eng.showattempts = 0;
        eng.attemptfirst = eng.attemptlast = 0;
        eng.attemptpause = 0;
        nestdialogs.shownestpoints = 1;
    }
    void TearDown() override { core.nestmode = 0; }
};

TEST_F(DiagnosticDialog, LoadShowsTheValuesAndRaisesATinyPause) {
    eng.attemptfirst = 3;
    form.load();
    EXPECT_EQ(form.caption, "Diagnostic");
    EXPECT_EQ(form.showimagechk.caption, "SHOW NEST ATTEMPTS");
    EXPECT_EQ(form.nendlbl.caption, "PART NUMBER TO END DISPLAY");
    // SetUp left the pause at 0; load raises the stored value itself to 0.1, not just the text in
    // the box.
    EXPECT_FLOAT_EQ(eng.attemptpause, 0.1f);
    EXPECT_DOUBLE_EQ(val(form.pauseimagetxt.text), 0.1);
    EXPECT_EQ(form.npartstarttxt.text, "3");
    // attemptlast is 0 here, and a part number of 0 is shown as an empty box.
    EXPECT_EQ(form.npartendtxt.text, "");
    EXPECT_EQ(form.chkshowpoints.value, 1);
}

TEST_F(DiagnosticDialog, EnterReadsEveryBox) {
    struct Case {
        const char* first;
        const char* last;
        const char* pause;
        int16_t attemptfirst, attemptlast;
        float attemptpause;
    };
    // Blank part numbers read as 0. In the last row "x" also reads as 0, 99999 is held at 32767,
    // the largest int16_t, and the pause of 1e30 is stored without an upper limit.
    const Case cases[] = {{"2", "9", "0.5", 2, 9, 0.5f}, {"", "", "1", 0, 0, 1}, {"x", "99999", "1e30", 0, 32767, 1e30f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        form.load();
        form.chkshowclock.value = 1;
        form.showimagechk.value = 1;
        form.chkshowpoints.value = 0;
        form.npartstarttxt.text = c.first;
        form.npartendtxt.text = c.last;
        form.pauseimagetxt.text = c.pause;
        form.enterclick();
        EXPECT_EQ(settings.showclock, 1);
        EXPECT_EQ(eng.showattempts, 1);
        EXPECT_EQ(nestdialogs.shownestpoints, 0);
        EXPECT_EQ(eng.attemptfirst, c.attemptfirst);
        EXPECT_EQ(eng.attemptlast, c.attemptlast);
        EXPECT_FLOAT_EQ(eng.attemptpause, c.attemptpause);
        EXPECT_FALSE(form.visible);
    }
}

TEST_F(DiagnosticDialog, CancelResetsTheBoxesAndOnlyTheNestPointsAtOnce) {
    eng.showattempts = 1;
    eng.attemptfirst = 4;
    eng.attemptpause = 2;
    form.load();
    form.visible = true;
    form.cancelclick();
    EXPECT_TRUE(form.visible) << "the dialog stays open";
    EXPECT_EQ(form.showimagechk.value, 0);
    EXPECT_EQ(form.npartstarttxt.text, "");
    EXPECT_EQ(form.pauseimagetxt.text, "0.1");
    // Cancel has already written this one value, while the attempt values below still hold what
    // was set before load.
    EXPECT_EQ(nestdialogs.shownestpoints, 0);
    EXPECT_EQ(eng.showattempts, 1);
    EXPECT_EQ(eng.attemptfirst, 4);
    form.queryclose();  // discarding reads the boxes
    EXPECT_EQ(eng.showattempts, 0);
    EXPECT_EQ(eng.attemptfirst, 0);
}

TEST_F(DiagnosticDialog, CadEditionLeavesTheNestPointsAlone) {
    // Undoes the nestmode of 1 from SetUp. With 0, load leaves the box at 0 although
    // shownestpoints is 1, and neither click writes the box back.
    core.nestmode = 0;
    form.load();
    EXPECT_EQ(form.chkshowpoints.value, 0);
    form.chkshowpoints.value = 0;
    form.cancelclick();
    form.enterclick();
    EXPECT_EQ(nestdialogs.shownestpoints, 1);
}

class GasAxeDialog : public ::testing::Test {
protected:
    gasaxeform& form = gasaxedialog();
    void SetUp() override {
        settings.unitfactor = 1;
        nest.axeparameters = {};
        // Lengths are stored in millimetres: with a unit factor of 25.4 these three become 1, 2
        // and -0.5 inches.
        nest.axeparameters.xgrid = 25.4f;
        nest.axeparameters.ygrid = 50.8f;
        nest.axeparameters.overcut = -12.7f;
        pth.axecount = 3;
        form.usegrid = false;
    }
};

TEST_F(GasAxeDialog, InchUnitsShowAndStoreBack) {
    // The factor must be set before load, which divides by it: 50.8 / 25.4 shows as 2, and
    // enterclick multiplies back to 50.8.
    settings.unitfactor = 25.4f;
    form.load();
    EXPECT_EQ(form.caption, "Gas Axe");
    EXPECT_EQ(form.cmbgasaxe.items, (std::vector<std::string>{"After nest", "Before nest"}));
    EXPECT_DOUBLE_EQ(val(form.xgridval.text), 1);
    EXPECT_DOUBLE_EQ(val(form.ygridval.text), 2);
    form.enterclick();
    EXPECT_NEAR(nest.axeparameters.xgrid, 25.4f, 1e-4);
    EXPECT_NEAR(nest.axeparameters.ygrid, 50.8f, 1e-4);
    EXPECT_NEAR(nest.axeparameters.overcut, -12.7f, 1e-4);
}

TEST_F(GasAxeDialog, SetParametersKeepsTheCutsAndUseGridClearsThem) {
    form.load();
    // Entry 1 is "Before nest", and its index is what applyaxe receives.
    form.cmbgasaxe.listindex = 1;
    form.gasaxemaxval.text = "abc";
    form.enterclick();
    EXPECT_EQ(pth.axecount, 3);
    EXPECT_EQ(nest.axeparameters.applyaxe, 1);
    EXPECT_FLOAT_EQ(nest.axeparameters.maxaxe, 0);
    // Set before the second load and enterclick, which now zero the axecount that the first
    // enterclick left at 3.
    form.usegrid = true;
    form.load();
    EXPECT_EQ(form.cmbgasaxe.listindex, 1);
    form.enterclick();
    EXPECT_EQ(pth.axecount, 0);
    // Cancel stores nothing.
    form.usegrid = false;
    form.load();
    form.xgridval.text = "999";
    form.cancelclick();
    EXPECT_FLOAT_EQ(nest.axeparameters.xgrid, 25.4f);
}

}  // namespace
}  // namespace cnc
