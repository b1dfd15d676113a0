// The pipe cutting data dialog: what it shows on opening, the entries taken by Enter in the
// user's units, Exit keeping the old values, and the fields enabled with the rotary axis.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "config/settings.h"
#include "core/corestate.h"
#include "core/numbers.h"
#include "nc/ncstate.h"
#include "nc/pipedata.h"

namespace cnc {
namespace {

// The dialog works directly on the global nc, settings and core, which outlive each form, so a
// test sets the globals it depends on before Form_Load copies them into the fields.
TEST(PipeData, FirstUseOffersAStepOfTwentyBaseTolerances) {
    // A zero step counts as not yet set: Form_Load itself stores 2.0 in nc.pipestep, before any
    // Enter.
    nc.pipestep = 0;
    getaflagfrm f;
    f.Form_Load();
    EXPECT_FLOAT_EQ(nc.pipestep, 2.0f);
    // The text equals the stored millimetres only while entry is metric; inch entry would show 2 /
    // 25.4.
    EXPECT_DOUBLE_EQ(val(f.steptxt.text), 2.0) << f.steptxt.text;
    EXPECT_EQ(core.cancelflag, 0);
}

TEST(PipeData, EntriesAreTakenInTheUsersUnitsWhateverTheOutputUnit) {
    struct Case {
        int16_t inchinput;
        float ncfactor;  // output scale: 25.4 on inch output, 1 on millimetre output
        const char* typed;
        float stored;
    } cases[] = {
        {1, 25.4f, "2", 50.8f},
        {1, 1.0f, "2", 50.8f},  // an inch entry is inches on millimetre output too
        {0, 1.0f, "2", 2.0f},
        {0, 25.4f, "60.3", 60.3f},
        {0, 1.0f, "", 0.0f},
        {0, 1.0f, "abc", 0.0f},
    };
    // Only inchinput may scale an entry: "2" in inches is stored as 2 * 25.4 = 50.8 at either
    // ncfactor, and a metric "60.3" stays 60.3 even at 25.4. Empty or non-numeric text stores 0
    // rather than keeping the previous diameter.
    for (const Case& c : cases) {
        settings.inchinput = c.inchinput;
        settings.ncfactor = c.ncfactor;
        getaflagfrm f;
        f.Form_Load();
        // The rotary axis has to be chosen before Enter, because with the flat axis the fields are
        // disabled and Enter leaves the stored values alone.
        f.aopt_Click();
        f.diatxt.text = c.typed;
        f.Enterbtn_Click();
        EXPECT_NEAR(nc.pipediameter, c.stored, 1e-4) << c.typed << " inch " << c.inchinput << " scale " << c.ncfactor;
    }
}

TEST(PipeData, EnterWithTheShownValuesChangesNothing) {
    for (int16_t inch : {0, 1}) {
        for (float scale : {1.0f, 25.4f}) {
            settings.inchinput = inch;
            settings.ncfactor = scale;
            // In inches these show as 114.3 / 25.4 = 4.5 and 3.175 / 25.4 = 0.125; the 0.01
            // tolerance leaves room for rounding in the displayed text.
            nc.pipediameter = 114.3f;
            nc.pipestep = 3.175f;
            nc.rotaryaxis = 1;
            getaflagfrm f;
            f.Form_Load();
            f.Enterbtn_Click();
            EXPECT_NEAR(nc.pipediameter, 114.3f, 0.01) << "inch " << inch << " scale " << scale;
            EXPECT_NEAR(nc.pipestep, 3.175f, 0.01) << "inch " << inch << " scale " << scale;
        }
    }
}

TEST(PipeData, TheFlatAxisDisablesTheFieldsWhichKeepTheirValues) {
    nc.rotaryaxis = 1;
    nc.pipediameter = 100;
    nc.pipestep = 5;
    getaflagfrm f;
    f.Form_Load();
    EXPECT_EQ(f.aopt.value, 1);
    EXPECT_TRUE(f.diatxt.enabled);
    // The option click writes nc.rotaryaxis at once, without waiting for Enter.
    f.xopt_Click();
    EXPECT_EQ(nc.rotaryaxis, 0);
    EXPECT_FALSE(f.diatxt.enabled);
    EXPECT_FALSE(f.steptxt.enabled);
    EXPECT_EQ(f.fieldcolour, 0xC0C0C0);
    f.Enterbtn_Click();
    EXPECT_FLOAT_EQ(nc.pipediameter, 100);
    EXPECT_FLOAT_EQ(nc.pipestep, 5);
}

TEST(PipeData, ExitKeepsTheValuesButTheOptionChoiceStands) {
    nc.rotaryaxis = 0;
    nc.pipediameter = 80;
    nc.pipestep = 4;
    getaflagfrm f;
    f.Form_Load();
    EXPECT_EQ(f.xopt.value, 1);
    f.aopt_Click();
    f.diatxt.text = "120";
    f.steptxt.text = "9";
    // Exit drops the typed 120 and 9 but does not roll back the axis, which aopt_Click had already
    // stored.
    f.Exitbtn_Click();
    EXPECT_EQ(core.cancelflag, 1);
    EXPECT_EQ(nc.rotaryaxis, 1);
    EXPECT_FLOAT_EQ(nc.pipediameter, 80);
    EXPECT_FLOAT_EQ(nc.pipestep, 4);
}

TEST(PipeData, TheDiameterFieldSelectsItsTextOnFocus) {
    nc.pipediameter = 60.3f;
    getaflagfrm f;
    f.Form_Load();
    f.diatxt_GotFocus();
    EXPECT_EQ(f.diatxt.selstart, 0);
    // Compared with the text's own length, since the displayed digits depend on the entry units in
    // force.
    EXPECT_EQ(f.diatxt.sellength, static_cast<int>(f.diatxt.text.size()));
}

}  // namespace
}  // namespace cnc
