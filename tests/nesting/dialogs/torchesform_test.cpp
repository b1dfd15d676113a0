// The Torches dialog driven headless: what it shows on loading, the count typed, the spacing
// it proposes, and what Enter and Cancel leave behind.
#include <gtest/gtest.h>

#include <string>

#include "nesting/dialogs/torchesform.h"
#include "../nestfixture.h"
#include "platform/headless/headless.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "nesting/dialogs/dialogsstate.h"

namespace cnc {
namespace {

class TorchesDialog : public PartStore {
protected:
    settorchesform& form = nestdialogs.settorches;
    void SetUp() override {
        PartStore::SetUp();
        settings.platewidth = 3000;
        nest.curnest.platewidth = 1500;  // the strip nested so far
        nest.curnest.ntorches = 2;
    }
    void type(const std::string& text) { form.torches.settext(text); }
};

TEST_F(TorchesDialog, LoadShowsTheCountThePlateAndTheNestWidth) {
    nest.curnest.ntorches = 0;
    form.load();
    EXPECT_EQ(form.caption, "Torches");
    EXPECT_EQ(form.Label1.caption, "Number of Torches");
    EXPECT_EQ(form.Abort.caption, "Cancel");
    EXPECT_EQ(nest.curnest.ntorches, 1) << "no torch count is one torch";
    EXPECT_EQ(form.keptcount, 1);
    EXPECT_EQ(form.torches.text, "1");
    EXPECT_EQ(form.platewidth.text, "3000.");
    EXPECT_FALSE(form.platewidth.enabled);
    EXPECT_EQ(form.spacing.text, "1500.") << "the nest width, not the proposal";
    EXPECT_EQ(form.widthunits.caption, " mm");
    EXPECT_EQ(form.spacingunits.caption, " mm");
}

TEST_F(TorchesDialog, WithoutANestWidthTheSpacingIsProposed) {
    nest.curnest.platewidth = 0;
    nest.curnest.ntorches = 3;
    form.load();
    EXPECT_EQ(form.spacing.text, "1000.");
}

TEST_F(TorchesDialog, TypedCountsSetTheCountAndTheProposedSpacing) {
    struct Case {
        const char* typed;
        int16_t count;
        const char* spacing;
    };
    const Case cases[] = {
        {"3", 3, "1000."},     {"7", 7, "428.57"},  {"0", 1, "3000."},      {"-4", 1, "3000."},
        {"abc", 1, "3000."},   {"2.5", 2, "1500."}, {"3.5", 4, "750."},     {"", 2, "1500."},
        {"40000", 2, "1500."},  // beyond 16 bits: refused, the count kept
    };
    form.load();
    for (const Case& c : cases) {
        nest.curnest.ntorches = 2;
        type(c.typed);
        EXPECT_EQ(nest.curnest.ntorches, c.count) << c.typed;
        EXPECT_EQ(form.spacing.text, c.spacing) << c.typed;
    }
}

TEST_F(TorchesDialog, EnterTakesTheCountAndTheSpacingAsTheNestWidth) {
    struct Case {
        const char* count;
        const char* spacing;
        int16_t inch;
        int16_t wantcount;
        float width;
    };
    const Case cases[] = {
        {"3", "1000", 0, 3, 1000},
        {"", "", 0, 1, 1500},         // an empty count is one torch, an empty spacing keeps the width
        {"-2", "  ", 0, 1, 1500},
        {"x", "750", 0, 1, 750},
        {"99999", "500", 0, 2, 500},  // the count beyond 16 bits is refused
        {"2", "24", 1, 2, 609.6f},    // inches
        {"2", "abc", 0, 2, 1500},     // no width from the text: kept
    };
    for (const Case& c : cases) {
        nest.curnest.ntorches = 2;
        nest.curnest.platewidth = 1500;
        settings.inchinput = c.inch;
        settings.unitfactor = c.inch ? 25.4f : 1;
        form.load();
        type(c.count);
        form.spacing.text = c.spacing;
        form.Enter.onclick();
        EXPECT_EQ(nest.curnest.ntorches, c.wantcount) << c.count;
        EXPECT_NEAR(nest.curnest.platewidth, c.width, 1e-3) << c.spacing;
        EXPECT_FALSE(form.visible);
        EXPECT_FALSE(form.cancelled);
    }
}

TEST_F(TorchesDialog, CancelPutsBackTheCountTheDialogOpenedWith) {
    form.load();
    type("5");
    ASSERT_EQ(nest.curnest.ntorches, 5);
    form.spacing.text = "600";
    form.Abort.onclick();
    EXPECT_EQ(nest.curnest.ntorches, 2);
    EXPECT_FLOAT_EQ(nest.curnest.platewidth, 1500) << "only Enter writes the nest width";
    EXPECT_TRUE(form.cancelled);
    // The close box takes the same way out.
    form.load();
    type("4");
    EXPECT_TRUE(form.queryclose());
    EXPECT_EQ(nest.curnest.ntorches, 2);
}

TEST_F(TorchesDialog, ClicksAndFocusSelectTheBoxText) {
    form.load();
    form.spacing.text = "1234.5";
    form.spacing.onclick();
    EXPECT_EQ(form.spacing.selstart, 0);
    EXPECT_EQ(form.spacing.sellength, 6);
    type("12");
    form.torchesgotfocus();
    EXPECT_EQ(form.torches.selstart, 1);
    EXPECT_EQ(form.torches.sellength, 2);
    form.torcheslostfocus();
    EXPECT_EQ(form.torches.selstart, 1);
}

// Shown modally, as Nests > Torches shows it: the operator types three torches and a spacing
// and presses Enter; the rectangle of the plate becomes the new strip.
TEST_F(TorchesDialog, ShownModallyTheOperatorSetsThreeTorches) {
    nest.curnest.platelength = 3000;
    headlessui().queue(Answer::withaction([](Form& f) {
        auto& t = static_cast<settorchesform&>(f);
        t.torches.settext("3");
        EXPECT_EQ(t.spacing.text, "1000.");
        t.Enter.onclick();
    }));
    EXPECT_TRUE(ui().showmodal(form));
    EXPECT_TRUE(headlessui().logged("FORM settorches"));
    EXPECT_EQ(nest.curnest.ntorches, 3);
    EXPECT_FLOAT_EQ(nest.curnest.platewidth, 1000);
    EXPECT_EQ(core.DWG1.NLS, 4);
    EXPECT_FLOAT_EQ(core.DWG1.entities[3].y1, 1000) << "the plate's top edge";
    // Nobody there: the dialog closes on its cancel path.
    EXPECT_FALSE(ui().showmodal(form));
    EXPECT_EQ(nest.curnest.ntorches, 3);
}

}  // namespace
}  // namespace cnc
