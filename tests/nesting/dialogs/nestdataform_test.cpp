// The nest data dialog driven headless: the material list from the materials table, the
// density shown, the thickness mark of the one control that needs it, and Accept and Cancel.
#include <gtest/gtest.h>

#include <string>

#include "config/configstate.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/numbers.h"
#include "nesting/dialogs/nestdialogs.h"
#include "../nestfixture.h"
#include "nesting/neststate.h"
#include "nesting/dialogs/dialogsstate.h"
#include "platform/headless/headless.h"
#include "ui/numtext.h"

namespace cnc {
namespace {

// Checks how the nest data dialog moves a nest's name, material, grade and thickness between
// nest.nestnames and its boxes. The fixture fills a three-row materials table and a nest that
// matches its second row; tests change one of these, call load, edit the boxes and then accept or
// cancel. Accept writes back to nest.nestnames and on to the plate and the drawing header, while
// cancelling leaves them alone. The last test goes through shownestdata, which reports the outcome
// in core.statusflag and core.cancelflag.
class NestData : public PartStore {
protected:
    nestdataform& form = nestdatadialog();
    void SetUp() override {
        PartStore::SetUp();
        settings.inchinput = 0;
        settings.unitfactor = settings.ncfactor = 1;
        settings.currentcontrol = 0;
        cfg.densityfactor = 1;
        core.nestmode = 1;
        // The blanks around " MILD " and " 304 " are deliberate: the list and the stored names
        // must come out without them.
        materials({{" MILD ", "250", 7850}, {"MILD", "350", 7860}, {"STAINLESS", " 304 ", 7900}});
        nest.nestnames = {};
        nest.nestnames.nestjobname = "N1";
        nest.nestnames.nestjob = "J7";
        nest.nestnames.nestmaterial = "MILD";
        nest.nestnames.nestgrade = "350";
        nest.nestnames.nestthickness = 6;
        nest.nestnames.nestdensity = 7860;
        // matindex counts table rows from 1, so it starts on MILD 250 while the nest itself names
        // MILD 350 in row 2.
        nestdialogs.matindex = 1;
    }
    struct row {
        const char* name;
        const char* grade;
        float density;
    };
    // Replaces the whole table, so a test can call it again after SetUp; an empty list leaves a
    // count of 0.
    void materials(std::initializer_list<row> rows) {
        cfg.materialtable.clearrows(1, materialcapacity);
        cfg.materialcount = 0;
        for (const row& r : rows) {
            // Incrementing first puts the first record in row 1, and materialcount ends as the
            // number of the last row filled.
            materialrecord& m = cfg.materialtable[++cfg.materialcount];
            m.name = r.name;
            m.grade = r.grade;
            m.density = r.density;
        }
    }
};

TEST_F(NestData, OpeningListsEveryRowAndShowsTheNestsMaterial) {
    form.load();
    EXPECT_EQ(form.caption, "Nest Data");
    EXPECT_EQ(form.ok.caption, "Accept");
    EXPECT_EQ(form.combo1.items, (std::vector<std::string>{"MILD 250", "MILD 350", "STAINLESS 304"}));
    // The list counts from 0, so index 1 is table row 2, found by material and grade together
    // since two rows are named MILD.
    EXPECT_EQ(form.combo1.listindex, 1);
    EXPECT_EQ(form.combotext, "MILD 350");
    EXPECT_EQ(form.Text1[0].text, "N1");
    EXPECT_EQ(form.Text1[1].text, "J7");
    EXPECT_DOUBLE_EQ(val(form.Text1[3].text), 6);
    EXPECT_EQ(form.Text1[4].text, "7860.0");
    EXPECT_FALSE(form.Text1[4].enabled);
    EXPECT_EQ(form.Label2.caption, "kg/m3");
}

TEST_F(NestData, InchModeShowsInchesAndPoundsPerCubicFoot) {
    settings.inchinput = 1;
    settings.unitfactor = settings.ncfactor = 25.4f;
    nest.nestnames.nestthickness = 12.7f;
    form.load();
    EXPECT_EQ(form.Label2.caption, "lb/ft3");
    EXPECT_EQ(form.Label1.caption, "in ");
    // readlength takes its text from strreg and leaves millimetres in realreg. The box holds 12.7
    // / 25.4 = 0.5 inch, and reading it back must give 12.7 again.
    core.strreg = form.Text1[3].text;
    readlength();
    EXPECT_NEAR(core.realreg, 12.7, 1e-3);
}

TEST_F(NestData, ChoosingAnEntryShowsItsDensityAndAcceptStoresIt) {
    form.load();
    // Choosing through setindex also updates what depends on the choice: list index 2 becomes
    // matindex 3 and the density of that row is shown.
    form.combo1.setindex(2);
    EXPECT_EQ(nestdialogs.matindex, 3);
    EXPECT_EQ(form.Text1[4].text, "7900.0");
    form.Text1[0].text = "NEST B";
    form.Text1[3].text = "10";
    form.Text1[7].text = "two\r\nlines";
    form.okclick();
    EXPECT_EQ(nest.nestnames.nestjobname, "NEST B");
    EXPECT_EQ(nest.nestnames.nestmaterial, "STAINLESS");
    EXPECT_EQ(nest.nestnames.nestgrade, "304");
    EXPECT_FLOAT_EQ(nest.nestnames.nestthickness, 10);
    EXPECT_EQ(nest.nestnames.nestnotes, "two\r\nlines");
    // Copied into the plate and the drawing's part header.
    EXPECT_EQ(nest.curnest.material, "STAINLESS");
    EXPECT_FLOAT_EQ(nest.curnest.thickness, 10);
    EXPECT_EQ(core.DWG1.grade, "304");
    EXPECT_FLOAT_EQ(core.DWG1.thickness, 10);
}

TEST_F(NestData, AcceptWithoutAChosenEntryKeepsTheMaterial) {
    nest.nestnames.nestmaterial = "BRASS";
    nest.nestnames.nestgrade = "X";
    form.load();
    // BRASS X is in no table row, so nothing is selected, yet the text still shows the nest's own
    // material and Accept keeps it.
    EXPECT_EQ(form.combo1.listindex, -1);
    EXPECT_EQ(form.combotext, "BRASS X");
    form.okclick();
    EXPECT_EQ(nest.nestnames.nestmaterial, "BRASS");
    EXPECT_EQ(nest.nestnames.nestgrade, "X");
}

TEST_F(NestData, ThicknessBoxMarkedYellowOnlyForTheControlThatNeedsIt) {
    struct Case {
        int16_t control;
        float thickness;
        bool yellow;
    };
    // The mark needs both conditions: control 30 with a thickness of 5 stays plain, and so does
    // control 12 with a thickness of 0.
    const Case cases[] = {{30, 0, true}, {30, 5, false}, {12, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        settings.currentcontrol = c.control;
        nest.nestnames.nestthickness = c.thickness;
        form.load();
        EXPECT_EQ(form.thicknesscolour == form.backcolour, !c.yellow);
    }
    // Focus on a box holding text takes the back colour again; so does the next check after
    // a thickness was accepted.
    settings.currentcontrol = 30;
    // A thickness of 0 under control 30 makes load mark the box, so the checks below see the mark
    // being taken away.
    nest.nestnames.nestthickness = 0;
    form.load();
    form.Text1[3].text = "8";
    form.thicknessgotfocus();
    EXPECT_EQ(form.thicknesscolour, form.backcolour);
    form.okclick();
    EXPECT_EQ(form.thicknesscolour, form.backcolour);
}

TEST_F(NestData, NoMaterialsTableLeavesAnEmptyList) {
    materials({});
    // With no rows and no file name either, load has nothing to list; this is not an error, so
    // statusflag stays 0.
    cfg.materialfile.clear();
    form.load();
    EXPECT_TRUE(form.combo1.items.empty());
    EXPECT_EQ(cfg.materialsok, 0);
    EXPECT_EQ(core.statusflag, 0);
    form.Text1[3].text = "abc";
    form.okclick();
    EXPECT_FLOAT_EQ(nest.nestnames.nestthickness, 0) << "a thickness that is no number reads as 0";
    EXPECT_EQ(nest.nestnames.nestmaterial, "MILD");
}

TEST_F(NestData, CancelAndTheCloseBoxSetTheCancelFlag) {
    for (const bool closebox : {false, true}) {
        SCOPED_TRACE(closebox);
        // Cleared on each pass, otherwise the 1 left by the first way of closing would satisfy the
        // check for the second.
        core.cancelflag = 0;
        // The action is queued before the dialog opens, because shownestdata returns only once the
        // dialog has been answered.
        headlessui().queue(Answer::withaction([closebox](Form& f) {
            auto& d = static_cast<nestdataform&>(f);
            d.Text1[0].text = "CHANGED";
            if (closebox) d.queryclose();
            else d.cancelclick();
        }));
        shownestdata();
        EXPECT_EQ(core.cancelflag, 1);
        EXPECT_EQ(core.statusflag, 1);
        EXPECT_EQ(nest.nestnames.nestjobname, "N1");
    }
    // The loop left statusflag at 1, so the 0 expected below shows that accepting clears it.
    headlessui().queue(Answer::ok());
    shownestdata();
    EXPECT_EQ(core.statusflag, 0);
}

}  // namespace
}  // namespace cnc
