// The nest parameters dialog driven headless: what opening shows and corrects, the field
// rules that apply at once, and what Enter and Cancel leave in the program-wide values.
#include <gtest/gtest.h>

#include <string>

#include "config/settings.h"
#include "core/corestate.h"
#include "nesting/dialogs/nestdialogs.h"
#include "../nestfixture.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"
#include "platform/headless/headless.h"

namespace cnc {
namespace {

// Drives the nest parameters dialog without a screen: a test sets the stored values, calls load()
// to fill the controls, edits them or runs their handlers, then presses Enter or Cancel. The
// results are read from the controls and from nest, eng, settings, pth and core, which the dialog
// writes directly. Values reach those records at three moments: corrections while opening,
// handlers that apply at once, and Enter for the rest. Cancel drops only what is still waiting in
// the controls, so what the first two wrote stays.
class NestParameters : public PartStore {
protected:
    // Bound when the fixture is built, before SetUp runs, so the controls show a test's values
    // only after load().
    nestparmsform& form = nestparmsdialog();
    void SetUp() override {
        PartStore::SetUp();
        metric();
        nest.partspacing = 8;
        eng.plateseparation = 6;
        settings.approachdistance = 2;
        nest.plateslimit = 20;
        nest.commoncut = pth.bridgenest = 0;
        settings.commoncutnest = pth.bridgenest = 0;
        // Angles are stored for the full turn but shown per 90 degrees, so 16 appears as 4.
        eng.anglecount = 16;
        settings.searchstep = 10;
        nest.cornertype = 0;
        nest.cornerradius2 = 0;
        nest.nplates = 1;
        settings.stdseparation = 10;
        // Enter falls back to this tolerance when no approach distance is given; a test that needs
        // the other fallback sets it to 0.
        core.endtolerance = 0.6f;
        core.DWG1.kerf = 0;
    }
    // Leaves stdseparation alone, so after inch() it would still be 12.7. The loops that use both
    // units therefore run the inch case last.
    void metric() {
        settings.inchinput = 0;
        settings.unitfactor = settings.ncfactor = 1;
    }
    // Stored lengths stay in millimetres and 25.4 converts what is typed or shown; the standard
    // separation of 12.7 is half an inch.
    void inch() {
        settings.inchinput = 1;
        settings.unitfactor = settings.ncfactor = 25.4f;
        settings.stdseparation = 12.7f;
    }
    // Opens the dialog, lets `edit` work on it, and presses Enter.
    template <class F>
    void enterwith(F edit) {
        // Loading comes first because it refills the controls and would overwrite the edit. No
        // lost-focus handler runs unless the edit calls it, so Enter has to limit the raw texts
        // itself.
        form.load();
        edit();
        form.enterclick();
    }
};

TEST_F(NestParameters, OpeningShowsCaptionsWithTheirSpacingAndUnits) {
    // The texts are compared whole, trailing spaces included, so a change to a caption or tooltip
    // in the dialog needs the same change here.
    form.load();
    EXPECT_EQ(form.caption, "Lumetra Parameters");
    EXPECT_EQ(form.finelbl.caption, "Search Step ");
    EXPECT_EQ(form.angleslbl.tooltip, "Number of angles in 90 degrees.  ");
    EXPECT_EQ(form.Finetxt.tooltip, "2 to 50.  Fraction of part size used as step");
    EXPECT_EQ(form.lblasep.tooltip, "Exact distance required will be acheived at one point.  Horizontal or vertical.");
    EXPECT_EQ(form.cancelbutton.tooltip, "Ignore changes");
    EXPECT_FALSE(form.Columnchk.visible);
    EXPECT_EQ(form.typecmbo.items, (std::vector<std::string>{"None", "Inside", "Outside", "Both"}));
    for (const LabelControl* u : {&form.unit1, &form.unit2, &form.unit3, &form.unit4}) EXPECT_EQ(u->caption, "mm");
    inch();
    // The unit labels are set while loading, so the switch to inches shows only after a second
    // load.
    form.load();
    for (const LabelControl* u : {&form.unit1, &form.unit2, &form.unit3, &form.unit4}) EXPECT_EQ(u->caption, "in");
}

TEST_F(NestParameters, OpeningCorrectsStoredValues) {
    struct Case {
        int16_t anglecount;
        const char* angles;  // shown "Angles in 90"
        const char* step;    // shown angle step
        int16_t search;
        const char* searchshown;
        int16_t limit;
        int16_t limitafter;
    };
    // The angles shown are the stored count over 4, and the step is 90 over that. So 400 is cut to
    // 360, giving 90 angles of 1 degree, while 16 gives 4 of 22.5. A plate limit of 0 or above
    // 1000 becomes 1000.
    const Case cases[] = {
        {4, "2", "45", 0, "2", 0, 1000},     // raised to 8 angles; search step 0 becomes 2
        {400, "90", "1", 150, "100", 5000, 1000},
        {16, "4", "22.5", 50, "50", 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anglecount);
        eng.anglecount = c.anglecount;
        settings.searchstep = c.search;
        nest.plateslimit = c.limit;
        form.load();
        EXPECT_EQ(form.Anglestxt.text, c.angles);
        EXPECT_EQ(form.anglesteptxt.text, c.step);
        EXPECT_EQ(form.Finetxt.text, c.searchshown);
        // The corrected limit is already in the stored value here, although Enter has not been
        // pressed.
        EXPECT_EQ(nest.plateslimit, c.limitafter);
        EXPECT_EQ(form.txmaxplates.text, std::to_string(c.limitafter));
    }
}

TEST_F(NestParameters, OpeningWithoutSeparationsTakesTheStandardOnes) {
    for (const bool inches : {false, true}) {
        SCOPED_TRACE(inches);
        if (inches) inch();
        else metric();
        nest.partspacing = 0;
        // This separation is valid, yet it is replaced too: when the part separation is missing,
        // both take the standard one.
        eng.plateseparation = 3;
        settings.approachdistance = 0;
        // Takes away the wide path tolerance, so the approach distance is derived from the part
        // separation: 9 mm in the metric pass, 11.43 mm in the inch pass.
        core.endtolerance = 0;
        form.load();
        EXPECT_FLOAT_EQ(nest.partspacing, inches ? 12.7f : 10);
        EXPECT_FLOAT_EQ(eng.plateseparation, nest.partspacing);
        // No wide path tolerance: nine tenths of the part separation.
        EXPECT_FLOAT_EQ(settings.approachdistance, 0.9f * nest.partspacing);
    }
}

TEST_F(NestParameters, AngleAndSearchStepFieldsAreCorrectedWhenLeft) {
    struct Case {
        const char* typed;
        const char* kept;
        const char* step;
    };
    // The step is worked out from the rounded angle count while the text stays as typed: 2.6
    // counts as 3 and gives 30 degrees. Text that is no number ends at the lower limit of 2, and a
    // huge number at the upper limit of 90.
    const Case angles[] = {{"1", "2", "45"}, {"120", "90", "1"}, {"2.6", "2.6", "30"}, {"abc", "2", "45"}, {"1e30", "90", "1"}};
    form.load();
    for (const Case& c : angles) {
        SCOPED_TRACE(c.typed);
        form.Anglestxt.text = c.typed;
        form.angleslostfocus();
        EXPECT_EQ(form.Anglestxt.text, c.kept);
        EXPECT_EQ(form.anglesteptxt.text, c.step);
    }
    // Reuses the same struct with its step column left blank, as this field has no second value to
    // show. 99999 does not fit the 16-bit type used for the stored step, yet the field must come
    // out as 100.
    const Case steps[] = {{"1", "2", ""}, {"150", "100", ""}, {"50", "50", ""}, {"x", "2", ""}, {"99999", "100", ""}};
    for (const Case& c : steps) {
        SCOPED_TRACE(c.typed);
        form.Finetxt.text = c.typed;
        form.finelostfocus();
        EXPECT_EQ(form.Finetxt.text, c.kept);
    }
}

TEST_F(NestParameters, EnterLimitsFieldsThatNeverLostFocus) {
    struct Case {
        const char* angles;
        const char* search;
        int16_t anglecount;
        int16_t searchstep;
    };
    // Enter multiplies the typed angles by 4 before dropping the fraction, so 2.6 gives 10.4 and
    // stores 10, not the 12 that three whole angles would give. The stored count is kept within 8
    // to 360 and the search step within 2 to 100; empty fields take the lower limits.
    const Case cases[] = {{"4", "10", 16, 10}, {"2.6", "10", 10, 10}, {"10000", "0", 360, 2}, {"1", "500", 8, 100}, {"", "", 8, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angles);
        enterwith([&] {
            form.Anglestxt.text = c.angles;
            form.Finetxt.text = c.search;
        });
        EXPECT_EQ(eng.anglecount, c.anglecount);
        EXPECT_EQ(settings.searchstep, c.searchstep);
    }
}

TEST_F(NestParameters, EnterFallsBackForSeparationsApproachAndPlateLimit) {
    struct Case {
        bool inches;
        const char* sep;
        const char* platesep;
        const char* approach;
        const char* limit;
        float partspacing, plateseparation, approachdistance;
        int16_t plateslimit;
    };
    // Zero, empty and unreadable separations take the standard one, and such an approach distance
    // takes the end tolerance of 0.6 set in SetUp. In the inch row the typed 0.5 is converted to
    // 12.7 mm.
    const Case cases[] = {
        {false, "0", "0", "0", "0", 10, 10, 0.6f, 1000},
        {false, "5", "3", "1.5", "3", 5, 3, 1.5f, 3},
        {false, "x", "", "y", "5000", 10, 10, 0.6f, 1000},
        {false, "4", "4", "4", "-2", 4, 4, 4, -2},  // a negative limit stays as entered
        {true, "0", "0.5", "0", "99999", 12.7f, 12.7f, 0.6f, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sep) + " " + c.limit);
        if (c.inches) inch();
        else metric();
        enterwith([&] {
            form.partsep.text = c.sep;
            form.txtplatesep.text = c.platesep;
            form.txtasep.text = c.approach;
            form.txmaxplates.text = c.limit;
        });
        EXPECT_NEAR(nest.partspacing, c.partspacing, 1e-4);
        EXPECT_NEAR(eng.plateseparation, c.plateseparation, 1e-4);
        EXPECT_NEAR(settings.approachdistance, c.approachdistance, 1e-4);
        EXPECT_EQ(nest.plateslimit, c.plateslimit);
        // Enter closes the dialog even when it had to replace an entry.
        EXPECT_FALSE(form.visible);
    }
}

TEST_F(NestParameters, CornerTypeFollowsTheBoxesAtEnter) {
    struct Case {
        bool sharp;
        int entry;  // typecmbo: 0 None .. 3 Both
        const char* radius;
        int16_t cornertype;
    };
    // The sign of the type tells sharp (negative) from round (positive) and the size is the list
    // entry: sharp with Outside gives -2. Sharp with None but a distance of 5 counts as Both, -3;
    // with a distance of 0 the corners stay unchanged.
    const Case cases[] = {{true, 0, "5", -3}, {true, 0, "0", 0}, {false, 1, "5", 1}, {false, 2, "5", 2}, {true, 2, "5", -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.entry) + (c.sharp ? " sharp" : " round"));
        enterwith([&] {
            // The type stored by one case is what the next opening loads, so each case sets the
            // boxes, the list and the radius anew.
            form.modcornerschk.value = 1;
            form.modcornersclick();
            if (c.sharp) form.sharpclick();
            else {
                form.roundchk.value = 1;
                form.sharpchk.value = 0;
            }
            // Chosen after the box handlers have run, so nothing they do to the list can replace
            // the entry of the case.
            form.typecmbo.listindex = c.entry;
            form.txtrad.text = c.radius;
        });
        EXPECT_EQ(nest.cornertype, c.cornertype);
    }
}

TEST_F(NestParameters, OpeningCornersAndTheirLabel) {
    // A positive type opens as round with a radius, a negative one as sharp with a distance, and
    // its size selects the list entry.
    nest.cornertype = 2;
    form.load();
    EXPECT_EQ(form.modcornerschk.value, 1);
    EXPECT_EQ(form.roundchk.value, 1);
    EXPECT_EQ(form.cornerlbl.caption, "Corner radius");
    EXPECT_TRUE(form.frmcorner.enabled);
    EXPECT_EQ(form.typecmbo.listindex, 2);
    nest.cornertype = -7;  // beyond the magnitude kept: cut to 3 with its sign
    form.load();
    EXPECT_EQ(nest.cornertype, -3);
    EXPECT_EQ(form.sharpchk.value, 1);
    EXPECT_EQ(form.cornerlbl.caption, "Corner distance");
    nest.cornertype = 0;
    form.load();
    EXPECT_EQ(form.modcornerschk.value, 0);
    EXPECT_FALSE(form.txtrad.enabled);
    EXPECT_EQ(form.cornerbackcolour, 0xC0C0C0);
    // Unticking Change corners clears the corner type at once.
    nest.cornertype = 3;
    form.load();
    form.modcornerschk.value = 0;
    form.modcornersclick();
    EXPECT_EQ(nest.cornertype, 0);
    // The type was cleared by the click and not by Enter, so Cancel does not bring back the 3.
    form.cancelclick();
    EXPECT_EQ(nest.cornertype, 0);
}

TEST_F(NestParameters, InchCornerRadiusDependsOnWhetherCornersWereOnAtOpening) {
    inch();
    // Corners already changed at opening: leaving the field raises the radius, Enter keeps it.
    nest.cornertype = 3;
    enterwith([&] {
        // 0.01 inch is 0.254 mm, too small to keep: the handler raises it to a sixteenth of an
        // inch, 1.5875 mm, and stores it at once.
        form.txtrad.text = "0.01";
        form.radlostfocus();
        EXPECT_NEAR(nest.cornerradius2, 1.5875f, 1e-4);
    });
    EXPECT_NEAR(nest.cornerradius2, 1.5875f, 1e-4);
    // Ticked only now: leaving the field changes nothing, Enter stores 3.175 mm.
    nest.cornertype = 0;
    // Clears the 1.5875 left by the first half; otherwise the check inside the edit could not show
    // that the handler stored nothing.
    nest.cornerradius2 = 0;
    enterwith([&] {
        form.modcornerschk.value = 1;
        form.modcornersclick();
        form.txtrad.text = "0.01";
        form.radlostfocus();
        EXPECT_FLOAT_EQ(nest.cornerradius2, 0);
    });
    // An eighth of an inch, twice the value that leaving the field gave in the first half.
    EXPECT_NEAR(nest.cornerradius2, 3.175f, 1e-4);
}

TEST_F(NestParameters, CommonCutNestHalvesTheKerfAtOnceAndCancelKeepsIt) {
    for (const bool inches : {false, true}) {
        SCOPED_TRACE(inches);
        if (inches) inch();
        else metric();
        nest.partspacing = 4;
        core.DWG1.kerf = 0;
        form.load();
        EXPECT_EQ(form.OptStandard.value, 1);
        // Applies at once, setting the kerf to half the separation of 4 mm. In inches, 4 mm is
        // about 0.1575, shown as 20/128 or 0.15625, which reads back as 3.969 mm and gives a kerf
        // of 1.984, hence the wider tolerance.
        form.optcommoncutclick();
        // In inches the separation shows to the nearest 128th and is read back from its box.
        EXPECT_NEAR(core.DWG1.kerf, 2, inches ? 0.02 : 1e-6);
        EXPECT_EQ(nest.commoncut, 1);
        EXPECT_EQ(settings.commoncutnest, 1);
        form.cancelclick();
        EXPECT_TRUE(form.cancelled);
        EXPECT_NEAR(core.DWG1.kerf, 2, inches ? 0.02 : 1e-6);
        EXPECT_EQ(nest.commoncut, 1);
        // The next opening shows it again and applies it once more.
        form.load();
        EXPECT_EQ(form.OptCommonCutNest.value, 1);
        EXPECT_EQ(form.OptStandard.value, 0);
        // Cancel left the common cut on, so it is switched off by hand; the next pass expects to
        // open with the standard type.
        nest.commoncut = settings.commoncutnest = 0;
    }
}

TEST_F(NestParameters, PartSeparationLeftInCommonCutSetsTheKerf) {
    nest.commoncut = 1;
    form.load();
    form.partsep.text = "6";
    // Leaving the field stores the separation and, in common cut, also sets the kerf to half of
    // it, 6 / 2 = 3.
    form.partseplostfocus();
    EXPECT_FLOAT_EQ(nest.partspacing, 6);
    EXPECT_FLOAT_EQ(core.DWG1.kerf, 3);
    form.cancelclick();
    EXPECT_FLOAT_EQ(nest.partspacing, 6) << "a field-applied value outlives Cancel";
}

TEST_F(NestParameters, NestTypeOptionsAreExclusive) {
    pth.bridgenest = 1;
    form.load();
    EXPECT_EQ(form.OptBridgeNest.value, 1);
    EXPECT_EQ(pth.bridgenest, 1);
    // Choosing the standard type clears the bridge flag on the click, before Enter.
    form.optstandardclick();
    EXPECT_EQ(pth.bridgenest, 0);
    EXPECT_EQ(nest.commoncut, 0);
    form.optbridgeclick();
    form.enterclick();
    EXPECT_EQ(pth.bridgenest, 1);
    EXPECT_EQ(nest.commoncut, 0);
}

TEST_F(NestParameters, ScriptedOkAndCancel) {
    // The action plays the user while the form is shown, so it has to be queued before showmodal
    // is called. The cast holds because the form shown next is the parameters dialog.
    headlessui().queue(Answer::withaction([](Form& f) {
        auto& p = static_cast<nestparmsform&>(f);
        p.Anglestxt.text = "6";
        p.enterclick();
    }));
    ui().showmodal(form);
    // 6 angles in 90 degrees make 24 in the full turn.
    EXPECT_EQ(eng.anglecount, 24);
    headlessui().queue(Answer::withaction([](Form& f) {
        auto& p = static_cast<nestparmsform&>(f);
        p.Anglestxt.text = "10";
        p.cancelclick();
    }));
    EXPECT_FALSE(ui().showmodal(form));
    // Enter would have stored 40 for the typed 10; after Cancel the 24 from the first showing is
    // still there.
    EXPECT_EQ(eng.anglecount, 24);
}

}  // namespace
}  // namespace cnc
