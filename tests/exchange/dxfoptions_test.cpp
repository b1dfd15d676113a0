// The DXF import options dialog driven as a user would.
#include "exchange/dxfoptions.h"

#include <gtest/gtest.h>

#include "config/setup.h"
#include "exchange/camfile.h"
#include "exchange/dxf.h"
#include "tests/exchange/dxftesthelp.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "config/settings.h"

namespace cnc {
namespace {

TEST(DxfOptions, LoadAppliesTheProgramsUnits) {
    // Each round first puts a factor of 2 in place, so the expected 1 or 25.4 shows that load()
    // sets the scale from the program's units and does not keep the earlier factor.
    for (int16_t inch : {0, 1}) {
        settings.inchinput = inch;
        exch.dxfscale = 2;  // a user factor of an earlier import
        exch.cadcleanopt = 1;
        exch.cadfixopt = 1;
        exch.orphansopt = 1;
        exch.extrusionflip = 1;
        DXFoptions form;
        form.load();
        EXPECT_FLOAT_EQ(exch.dxfscale, inch ? 25.4f : 1);
        EXPECT_EQ(form.inch.value, inch);
        EXPECT_EQ(form.metric.value, 1 - inch);
        EXPECT_FALSE(form.value.visible);
        EXPECT_FALSE(form.value.enabled);
        EXPECT_EQ(form.value.text, "1");
        EXPECT_EQ(form.singlefile.value, 1);
        EXPECT_EQ(form.cadclean.value, 1);
        // The fix box depends on the clean-up box; it is enabled because cadcleanopt was 1 on
        // loading.
        EXPECT_TRUE(form.cadfix.enabled);
        EXPECT_EQ(form.orphanschk.value, 1);
        EXPECT_EQ(form.extrude.value, 1);
        EXPECT_EQ(form.caption, "DXF Options");
        EXPECT_EQ(form.cadfix.tooltip, "Fixes gaps in incoming files");
    }
}

TEST(DxfOptions, UserFactor) {
    struct row {
        int16_t inch;
        const char* typed;
        float scale;  // dxfscale afterwards; the previous factor when refused
        bool refused;
    };
    // With inch units the typed factor is multiplied by 25.4: 0.5 gives 12.7. Blanks around a
    // number are accepted, but a trailing unit as in "2mm" is refused, and so is 1E99, which is a
    // number but too large for a float.
    const row rows[] = {
        {1, "0.5", 12.7f, false}, {0, "0.5", 0.5f, false}, {0, " 2 ", 2, false},  {0, "1E1", 10, false},
        {0, "0", 3, true},        {0, "-2", 3, true},      {0, "abc", 3, true},   {0, "", 3, true},
        {0, "2mm", 3, true},      {0, "1E99", 3, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.typed);
        settings.inchinput = r.inch;
        DXFoptions form;
        form.load();
        form.user_Click();
        EXPECT_TRUE(form.value.visible && form.value.enabled);
        // Set after load(), which would overwrite it. The value 3 matches no accepted row, so
        // finding it afterwards means the refused text changed nothing.
        exch.dxfscale = 3;
        form.value.text = r.typed;
        form.value_GotFocus();
        EXPECT_EQ(form.value.sellength, static_cast<int>(form.value.text.size()));
        // The log is emptied just before the check, so a message from an earlier row cannot count
        // for this one.
        headlessui().clearlog();
        form.value_LostFocus();
        EXPECT_FLOAT_EQ(exch.dxfscale, r.scale);
        EXPECT_EQ(headlessui().logged("The factor must be a number above 0"), r.refused);
    }
}

TEST(DxfOptions, CleanUpBoxesAndButtons) {
    settings.inchinput = 0;
    DXFoptions form;
    form.load();
    form.cadclean.value = 1;
    form.cadclean_Click();
    form.cadfix.value = 1;
    EXPECT_TRUE(form.cadfix.enabled);
    // Setting the value does not run the handler, so the click is called by hand. Clearing the
    // clean-up box must disable the fix box and clear it too, or a fix could stay chosen without
    // its clean-up.
    form.cadclean.value = 0;
    form.cadclean_Click();
    EXPECT_FALSE(form.cadfix.enabled);
    EXPECT_EQ(form.cadfix.value, 0);
    form.extrude.value = 1;
    form.extrude_Click();
    EXPECT_EQ(exch.extrusionflip, 1);
    form.bulk_Click();
    EXPECT_EQ(exch.multiplefiles, 1);
    form.singlefile_Click();
    EXPECT_EQ(exch.multiplefiles, 0);

    // Enter takes the boxes; a factor still in the box is taken on the way.
    form.cadclean.value = 1;
    form.orphanschk.value = 1;
    form.user_Click();
    form.value.text = "4";
    form.Enter_Click();
    EXPECT_EQ(exch.cadcleanopt, 1);
    EXPECT_EQ(exch.orphansopt, 1);
    EXPECT_FLOAT_EQ(exch.dxfscale, 4);
    EXPECT_FALSE(form.visible);

    // Cancel keeps the last factor chosen and clears the options.
    DXFoptions again;
    again.load();
    again.inch_Click();
    again.bulk_Click();
    again.cancel_Click();
    EXPECT_FLOAT_EQ(exch.dxfscale, 25.4f);
    EXPECT_EQ(core.cancelflag, 1);
    EXPECT_EQ(exch.multiplefiles, 0);
    EXPECT_EQ(exch.cadcleanopt, 0);
    EXPECT_EQ(exch.orphansopt, 0);
    EXPECT_EQ(exch.extrusionflip, 0);
}

TEST(DxfOptions, ShownModally) {
    settings.inchinput = 0;
    // One answer is queued for two showings. The first uses it up and ends with the cancel flag at
    // 0; the second finds the queue empty, which counts as closing the window and sets the flag.
    headlessui().queue(Answer::ok());
    showdxfoptions();
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_FLOAT_EQ(exch.dxfscale, 1);
    showdxfoptions();  // nobody answers: the window is closed
    EXPECT_EQ(core.cancelflag, 1);
}

}  // namespace
}  // namespace cnc
