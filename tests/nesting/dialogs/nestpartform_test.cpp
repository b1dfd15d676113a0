// The nest part data dialog driven headless: what it shows of the edit values, what Enter
// stores, the required and priority entry rules, Apply turning the stored part once, and the
// property grid.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "config/configstate.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/numbers.h"
#include "nesting/dialogs/dialogsstate.h"
#include "../nestfixture.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"

namespace cnc {
namespace {

// Drives the part dialog through its own handlers and compares what it leaves in the shared nest
// state and the stored drawing. Form and v refer to objects that outlive a test, so SetUp stores
// one 200 by 100 rectangle again and resets the edit values before each case. The cases call load
// first to fill the controls from those values, then set a control, call its handler and read the
// result back.
class NestPartData : public PartStore {
protected:
    nestpartform& form = nestpartdialog();
    neststate& v = nest;
    int part = 0;
    void SetUp() override {
        PartStore::SetUp();
        eng.partcount = 0;
        core.DWG2.NLS = 0;
        part = addpart({polygon({{0, 0}, {200, 0}, {200, 100}, {0, 100}})});
        eng.curpart = static_cast<int16_t>(part);
        nest.parttable.partfile[static_cast<std::size_t>(part)] = "C:\\PARTS\\PLATE.CAM";
        nest.parttable.preangle[static_cast<std::size_t>(part)] = 0;
        nest.rotoptions = {"None", "90", "180", "Any 90", "Free", "Mirror"};
        eng.setarraydist = 1;
        nest.interactivemode = 0;
        settings.searchstep = 10;
        v.editrotoption = v.editrequired = v.editpriority = v.editarray = 0;
        v.editsearchstep = v.editflip = v.editboundary = 0;
        v.editpreangle = 0;
        v.rotationapplied = v.commoncutmade = v.entriesmoved = 0;
        nestdialogs.pickwait = v.pickentity = 0;
        nestdialogs.baseangle = 0;
        // Three different non-zero values replace the zeros above, so a control filled from the
        // wrong field shows up in the load test.
        v.editrequired = 4;
        v.editpriority = 5;
        v.editrotoption = 3;
    }
    // Takes the start x of the part's first stored entity as a probe: it changes only when the
    // stored geometry does, not when the dialog merely shows another angle.
    float corner() { return core.DWG2.entities[nest.parttable.dwgfirst[static_cast<std::size_t>(part)]].x1; }
};

TEST_F(NestPartData, LoadShowsTheEditValues) {
    form.load();
    EXPECT_EQ(form.caption, "Nest Part Data");
    EXPECT_EQ(form.chkflip.caption, "Allow part flip ");
    EXPECT_EQ(form.Label2.caption, "PLATE.CAM");
    EXPECT_EQ(form.path.caption, "C:\\PARTS\\");
    EXPECT_EQ(form.Text1.text, "4");
    EXPECT_EQ(form.Combo2.listindex, 5);
    EXPECT_EQ(form.Combo1.listindex, 3);
    EXPECT_FALSE(form.Apply.enabled);
    EXPECT_TRUE(form.Combo2.enabled);
    nest.interactivemode = 1;
    form.load();
    EXPECT_FALSE(form.Combo2.enabled);
    EXPECT_EQ(form.prioritycolour, 0xC0C0C0);
}

TEST_F(NestPartData, RequiredAndPriorityEntries) {
    form.load();
    // 40000 and 1e30 do not fit an int16_t and become 29999, while 32000 fits and is kept, so
    // 29999 is a replacement and not an upper bound. Text without a number gives 0.
    const std::pair<const char*, int16_t> required[] = {{"40000", 29999}, {"32000", 32000}, {"7", 7}, {"x", 0}, {"1e30", 29999}};
    for (const auto& [typed, kept] : required) {
        form.Text1.settext(typed);
        EXPECT_EQ(v.editrequired, kept) << typed;
    }
    // The last entry was 1e30, so the box itself is rewritten with the value that was kept.
    EXPECT_EQ(form.Text1.text, "29999");
    // Only the leading digit counts: "12" gives 1 and "9 Must nest" gives 9. Text that starts with
    // no digit, or is empty, gives 0.
    const std::pair<const char*, int16_t> priorities[] = {{"12", 1}, {"abc", 0}, {"9 Must nest", 9}, {"", 0}};
    for (const auto& [typed, kept] : priorities) {
        form.prioritytext = typed;
        form.storepartvalues();
        EXPECT_EQ(v.editpriority, kept) << typed;
    }
}

TEST_F(NestPartData, EnterStoresArraySearchStepAndFlags) {
    struct Case {
        int16_t calcarrays;
        int tickarray, fine;
        int16_t array, search;
    };
    // With setarraydist 0 the array tick is forced on and locked, so 1 is stored although
    // tickarray is 0. The search step is settings.searchstep (10) with the fine grid ticked,
    // otherwise 0.
    const Case cases[] = {{0, 0, 1, 1, 10}, {1, 0, 0, 0, 0}, {1, 1, 1, 1, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calcarrays);
        eng.setarraydist = c.calcarrays;
        form.load();
        if (c.calcarrays == 0) {
            EXPECT_FALSE(form.ArrayPart.enabled);
            EXPECT_EQ(form.ArrayPart.value, 1);
        } else {
            form.ArrayPart.value = c.tickarray;
        }
        form.finegrid.value = c.fine;
        form.chkflip.value = 1;
        form.enterclick();
        EXPECT_EQ(v.editarray, c.array);
        EXPECT_EQ(v.editsearchstep, c.search);
        EXPECT_EQ(v.editflip, 1);
        EXPECT_FALSE(form.cancelled);
    }
}

TEST_F(NestPartData, ApplyTurnsTheStoredPartOnce) {
    form.load();
    const float before = corner();
    // SetUp stored a pre-angle of 0, so this asks for the angle the part already has.
    form.prerotangle.text = "0";
    form.applyclick();
    EXPECT_EQ(v.rotationapplied, 0) << "the same angle changes nothing";
    EXPECT_FLOAT_EQ(corner(), before);
    form.prerotanglegotfocus();
    EXPECT_TRUE(form.Apply.enabled);
    form.prerotangle.text = "90";
    form.applyclick();
    EXPECT_EQ(v.rotationapplied, 1);
    const float turned = corner();
    // Asks only that the corner moved by more than 1, leaving the direction and the final position
    // open.
    EXPECT_GT(std::fabs(turned - before), 1);
    // The box still says 90. The angle is measured from the unturned part, not added to the last
    // turn, so the geometry must stay.
    form.applyclick();
    EXPECT_FLOAT_EQ(corner(), turned) << "a second Apply with 90 turns no further";
    EXPECT_FALSE(form.Apply.enabled);
    EXPECT_FALSE(form.cboentrymove.enabled);
}

TEST_F(NestPartData, IndicateBaseOnlyProposes) {
    form.load();
    // The base angle is held in radians. In quarter 2 the proposal is 180 - 30 = 150 degrees.
    nestdialogs.baseangle = static_cast<float>(30 * 3.14159265358979 / 180);
    const float before = corner();
    form.proposebase(-10, 10, 0, 0);  // up and left: quarter 2
    EXPECT_EQ(form.prerotangle.text, "150");
    EXPECT_TRUE(form.Apply.enabled);
    EXPECT_FLOAT_EQ(corner(), before);
}

TEST_F(NestPartData, ButtonsFollowTheAddPierceChoice) {
    struct Case {
        int16_t input, addpierce;
        bool entries, common;
    };
    // In these cases Common Cut follows addentrymode 1 alone, while Move Entries also needs
    // inputfiletype 1.
    const Case cases[] = {{1, 1, true, true}, {0, 1, false, true}, {1, 2, false, false}, {1, 0, false, false}};
    for (const Case& c : cases) {
        settings.inputfiletype = c.input;
        settings.addentrymode = c.addpierce;
        form.load();
        EXPECT_EQ(form.cboentrymove.enabled, c.entries) << c.input << " " << c.addpierce;
        EXPECT_EQ(form.cbocommoncut.enabled, c.common) << c.input << " " << c.addpierce;
    }
}

TEST_F(NestPartData, PropertyGridTakesFiveDecimalsForSmallParts) {
    cfg.areamm = 1000000;
    cfg.longmm = 1000;
    cfg.weightfactor = 1;
    // Weight is area times thickness times density: 0.02 m2 x 0.010 m x 8000 = 1.6, the value
    // expected in row 9.
    nest.curnest.thickness = 10;
    nest.curnest.density = 8000;
    const std::size_t p = static_cast<std::size_t>(part);
    nest.parttable.outarea[p] = 20000;  // 0.02 m2
    nest.parttable.netarea[p] = 20000;
    nest.parttable.cutlen[p] = 600;
    form.load();
    EXPECT_EQ(form.partdata.rows(), 13);
    EXPECT_EQ(form.partdata.cells[0][0].text, "Property");
    EXPECT_EQ(form.partdata.cells[9][0].text, "Weight");
    EXPECT_EQ(form.partdata.cells[1][1].text, ".02");
    EXPECT_EQ(form.partdata.cells[4][1].text, ".6");
    EXPECT_EQ(form.partdata.cells[9][1].text, "1.6");
    nest.parttable.outarea[p] = 12345;  // 3 decimals at 0.01 and above
    form.setpartdata();
    EXPECT_EQ(form.partdata.cells[1][1].text, ".012");
    // 5432 / 1000000 = 0.005432 lies below 0.01, so five decimals are shown; three would leave
    // only .005.
    nest.parttable.outarea[p] = 5432;
    form.setpartdata();
    EXPECT_EQ(form.partdata.cells[1][1].text, ".00543");
    EXPECT_TRUE(form.partdata.cells[11][0].text.empty());
}

}  // namespace
}  // namespace cnc
