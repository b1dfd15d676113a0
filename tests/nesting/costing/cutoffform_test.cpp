// The plate cutoff dialog driven headless: the defaults it offers, the boxes the trim type
// enables and colours, and what Enter and Cancel leave in the trim settings.
#include <gtest/gtest.h>

#include <string>

#include "config/controls.h"
#include "nesting/costing/nesttools.h"
#include "nesting/plates/nestundo.h"
#include "platform/headless/headless.h"
#include "config/settings.h"
#include "nesting/neststate.h"

namespace cnc {
namespace {

// Sets up the shared trim settings, loads the cutoff dialog from them, works its list, boxes and
// buttons, then reads the same settings back. The fixture holds references to the form and to
// nest.trimsettings, so a change made by the dialog shows at once in trim. Display units come
// first, then the settings, then load(), since load() turns stored millimetres into box texts. A
// click in the list writes the type immediately, while the two lengths wait for Enter.
constexpr int white = 0xFFFFFF, grey = 0xC0C0C0;

class CutoffDialog : public ::testing::Test {
protected:
    cutoffform& form = cutoffdialog();
    trimlinesettings& trim = nest.trimsettings;
    void units(bool inch) {
        settings.inchinput = inch ? 1 : 0;
        setunitlabels();
    }
    void SetUp() override { units(false); }
};

TEST_F(CutoffDialog, FirstOpeningOffersTheDefaultsInDisplayUnits) {
    struct Case {
        bool inch;
        const char* width;
        const char* clearance;
        float widthmm, clearancemm;
        const char* unit;
    };
    // The inch defaults are round inch values of their own, not 150 and 10 mm converted: 20 in is
    // 508 mm and .5 in is 12.7 mm.
    const Case cases[] = {
        {false, "150.", "10.", 150, 10, " mm"},
        {true, "20.", ".5", 508, 12.7f, " in"},
    };
    for (const Case& c : cases) {
        units(c.inch);
        // Zero lengths make load() fill in the defaults, and it writes them to trim in millimetres
        // before Enter is pressed.
        trim = {};
        form.load();
        EXPECT_EQ(form.caption, "Plate cutoff");
        EXPECT_EQ(form.cutofflist.items, (std::vector<std::string>{"None", "Contoured", "Straight"}));
        EXPECT_EQ(form.cutofflist.listindex, 0);
        EXPECT_EQ(form.scrapwidthval.text, c.width) << c.inch;
        EXPECT_EQ(form.scrapsepval.text, c.clearance) << c.inch;
        EXPECT_NEAR(trim.minremnantwidth, c.widthmm, 1e-3f);
        EXPECT_NEAR(trim.trimclearance, c.clearancemm, 1e-3f);
        EXPECT_EQ(form.widthunits.caption, c.unit);
        EXPECT_EQ(form.sepunits.caption, c.unit);
    }
}

TEST_F(CutoffDialog, TheTrimTypeEnablesAndColoursTheBoxes) {
    struct Case {
        int index;
        bool enabled;
        int widthcolour, sepcolour;
    };
    // Straight keeps the width box enabled yet paints it grey, so colour and enabled state are
    // separate results. None comes last and has to switch off boxes that the rows before it left
    // enabled.
    const Case cases[] = {{1, true, white, white}, {2, true, grey, white}, {0, false, grey, grey}};
    form.load();
    for (const Case& c : cases) {
        form.cutofflist.setindex(c.index);
        EXPECT_EQ(trim.trimtype, c.index) << "a click takes the type at once";
        EXPECT_EQ(form.scrapwidthval.enabled, c.enabled) << c.index;
        EXPECT_EQ(form.scrapsepval.enabled, c.enabled) << c.index;
        EXPECT_EQ(form.widthbackcolour, c.widthcolour) << c.index;
        EXPECT_EQ(form.sepbackcolour, c.sepcolour) << c.index;
    }
}

TEST_F(CutoffDialog, ScrollingWalksTheListRound) {
    trim.trimtype = 1;
    form.load();
    form.cutofflistscroll();
    EXPECT_EQ(trim.trimtype, 2);
    form.cutofflistscroll();
    EXPECT_EQ(trim.trimtype, 0) << "after the last, the first";
    EXPECT_FALSE(form.scrapsepval.enabled);
}

TEST_F(CutoffDialog, EnterStoresTheValuesInMillimetres) {
    struct Case {
        bool inch;
        int index;
        const char* width;
        const char* clearance;
        int16_t type;
        float widthmm, clearancemm;
    };
    // Inch texts are multiplied by 25.4: "2" gives 50.8 and "0.25" gives 6.35. In the None row
    // load() has already put 150 and 10 into trim, so the expected zeros mean those defaults are
    // cleared too.
    const Case cases[] = {
        {true, 1, "2", "0.25", 1, 50.8f, 6.35f},
        {false, 2, "300", "12.5", 2, 300, 12.5f},
        {false, 1, "abc", "", 1, 0, 0},  // not a number counts as 0
        {false, 0, "300", "12", 0, 0, 0},  // None stores nothing
    };
    for (const Case& c : cases) {
        units(c.inch);
        trim = {};
        form.load();
        form.cutofflist.setindex(c.index);
        form.scrapwidthval.settext(c.width);
        form.scrapsepval.settext(c.clearance);
        form.enterclick();
        EXPECT_EQ(trim.trimtype, c.type);
        EXPECT_NEAR(trim.minremnantwidth, c.widthmm, 1e-3f) << c.width;
        EXPECT_NEAR(trim.trimclearance, c.clearancemm, 1e-3f) << c.clearance;
        EXPECT_FALSE(form.cancelled);
    }
    // A value stored as 0 is replaced by the default at the next opening.
    units(false);
    // The None row ran last and left both lengths at 0, which is why trim is not reset here.
    form.load();
    EXPECT_EQ(form.scrapwidthval.text, "150.");
    EXPECT_EQ(form.scrapsepval.text, "10.");
}

TEST_F(CutoffDialog, CancelKeepsTheValuesAndAChosenType) {
    // The order is type, clearance, width. Both lengths are non-zero, so load() puts no defaults
    // in their place.
    trim = {0, 25, 400};
    form.load();
    form.cutofflist.setindex(1);
    form.scrapwidthval.settext("999");
    form.cancelclick();
    EXPECT_EQ(trim.trimtype, 1) << "the type chosen in the list stays chosen";
    EXPECT_FLOAT_EQ(trim.minremnantwidth, 400);
    EXPECT_FLOAT_EQ(trim.trimclearance, 25);
    EXPECT_TRUE(form.cancelled);
}

TEST_F(CutoffDialog, TheTrimCommandShowsTheDialogModally) {
    // The answer is queued before the call because platecutoffdialog() returns after the dialog
    // has closed; the action runs while it is open.
    headlessui().queue(Answer::withaction([](Form& f) {
        auto& d = static_cast<cutoffform&>(f);
        d.cutofflist.setindex(2);
        d.scrapwidthval.settext("200");
        d.enter.onclick();
    }));
    platecutoffdialog();
    EXPECT_EQ(trim.trimtype, 2);
    EXPECT_FLOAT_EQ(trim.minremnantwidth, 200);
    EXPECT_FLOAT_EQ(trim.trimclearance, 10);
    EXPECT_FALSE(form.visible);
    // Nobody answers: the dialog closes by its cancel path and changes nothing.
    platecutoffdialog();
    // The first call used up the one queued answer, so type 2 and width 200 are what it stored.
    EXPECT_EQ(trim.trimtype, 2);
    EXPECT_FLOAT_EQ(trim.minremnantwidth, 200);
}

}  // namespace
}  // namespace cnc
