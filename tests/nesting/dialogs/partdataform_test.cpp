// The part data form driven headless: the ten fields in and out of the drawing header in mm and
// inch, the remembered values that stand in for empty header values, the material list, and
// the thickness rules of Enter and Cancel.
#include <gtest/gtest.h>

#include <string>

#include "config/configstate.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/numbers.h"
#include "nesting/dialogs/nestdialogs.h"
#include "nesting/neststate.h"
#include "nesting/dialogs/dialogsstate.h"
#include "nesting/dialogs/partdata.h"
#include "paths/pathsstate.h"
#include "platform/headless/headless.h"

namespace cnc {
namespace {

// Puts the unit settings, the remembered values, the drawing header and the material table into
// one known millimetre state before a test runs, because they are globals that outlive it. A test
// shows the form with open(), types into the text fields, calls ENTER or cancel, and then reads
// core.DWG1 to see what was stored.
class PartData : public ::testing::Test {
protected:
    partdataform& form = nestdialogs.partdata;
    void SetUp() override {
        settings.inchinput = 0;
        settings.unitfactor = 1;
        nestdialogs.partdatakept = {};
        core.DWG1.partname = "C:\\PARTS\\OLD.CAM";
        core.DWG1.job = "J1";
        core.DWG1.drawing = "D1";
        core.DWG1.revision = "A";
        core.DWG1.material = "";
        core.DWG1.grade = "";
        core.DWG1.thickness = 6;
        core.DWG1.feedrate = 1200;
        core.DWG1.kerf = 1;
        core.DWG1.programmer = "PR";
        core.DWG1.customer = "CU";
        materials(2);
    }
    // Rows count from 1, so the count is raised before the row is taken. The two name arrays bound
    // n to 2.
    void materials(int n) {
        cfg.materialtable.clearrows(1, materialcapacity);
        cfg.materialcount = 0;
        // The blanks around MILD and 304 are deliberate: the list entries are expected without
        // them, as "MILD 250" and "STAINLESS 304".
        const char* names[] = {" MILD ", "STAINLESS"};
        const char* grades[] = {"250", " 304 "};
        for (int i = 0; i < n; ++i) {
            materialrecord& m = cfg.materialtable[++cfg.materialcount];
            m.name = names[i];
            m.grade = grades[i];
            // Densities differ by row, 7850 then 7900, so a test can tell which row the form took.
            m.density = 7850.0f + 50 * i;
        }
        cfg.materialfile.clear();
    }
    void open() {
        form.load();
        form.RUNpartdata();
    }
};

TEST_F(PartData, TenFieldsRoundTripInMillimetresAndInches) {
    struct Case {
        bool inches;
        const char* thickness;
        const char* feed;
        const char* kerf;
        float mmthickness, mmfeed, mmkerf;
    };
    // The header stays in millimetres whatever is typed. In the inch case 0.5 becomes 0.5 x 25.4 =
    // 12.7, a feed of 100 becomes 2540 and a kerf of 0.0625 becomes 1.5875.
    const Case cases[] = {{false, "12", "2500", "1.5", 12, 2500, 1.5f}, {true, "0.5", "100", "0.0625", 12.7f, 2540, 1.5875f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inches);
        settings.inchinput = c.inches ? 1 : 0;
        // Goes together with inchinput: the flag picks the captions, the factor converts the
        // numbers.
        settings.unitfactor = c.inches ? 25.4f : 1;
        open();
        EXPECT_EQ(form.label10.caption, c.inches ? "in" : "mm");
        EXPECT_EQ(form.label11.caption, c.inches ? "in/min" : "mm/min");
        // Typed with blanks, in lower case and without a folder. The stored name must be trimmed,
        // in capitals, and still in the folder of the old name.
        form.txtpartname.text = " new.cam ";
        form.txtjob.text = "job 2";
        form.txtdrawing.text = "dwg";
        form.txtrevision.text = "b";
        // One space between name and grade is accepted here and two in the next test, while the
        // form itself shows two when filled from the header.
        form.txtmaterial.text = "STAINLESS 304";
        form.txtthickness.text = c.thickness;
        form.txtfeedrate.text = c.feed;
        form.txtkerf.text = c.kerf;
        form.txtprogrammer.text = "ann";
        form.txtcustomer.text = "acme";
        form.ENTER();
        EXPECT_FALSE(form.visible);
        const drawingrecord& d = core.DWG1;
        EXPECT_EQ(d.partname, "C:\\PARTS\\NEW.CAM");
        EXPECT_EQ(d.job, "JOB 2");
        EXPECT_EQ(d.drawing, "DWG");
        EXPECT_EQ(d.revision, "B");
        EXPECT_EQ(d.material, "STAINLESS");
        EXPECT_EQ(d.grade, "304");
        // 7900 belongs to the second row, so the match reached the table and did not stop at the
        // text.
        EXPECT_FLOAT_EQ(nest.curnest.density, 7900);
        EXPECT_NEAR(d.thickness, c.mmthickness, 1e-3);
        EXPECT_NEAR(d.feedrate, c.mmfeed, 1e-2);
        EXPECT_NEAR(d.kerf, c.mmkerf, 1e-4);
        EXPECT_NEAR(pth.currentkerf, c.mmkerf, 1e-4);
        EXPECT_EQ(d.programmer, "ANN");
        EXPECT_EQ(d.customer, "ACME");
        // Shown again as entered.
        open();
        EXPECT_EQ(form.txtpartname.text, "NEW.CAM");
        EXPECT_DOUBLE_EQ(val(form.txtthickness.text), val(c.thickness));
        EXPECT_NEAR(val(form.txtkerf.text), val(c.kerf), 1e-4);
        EXPECT_EQ(form.txtmaterial.text, "STAINLESS  304");
        // The second case needs the old name again, or NEW.CAM could be left over from the first.
        core.DWG1.partname = "C:\\PARTS\\OLD.CAM";
    }
}

TEST_F(PartData, RememberedValuesStandInForEmptyHeaderValuesAndOutliveUnload) {
    open();
    form.txtmaterial.text = "mild  250";
    form.txtjob.text = "";
    form.ENTER();
    form.unload();
    EXPECT_EQ(core.DWG1.job, "") << "an emptied job is stored empty";
    open();
    EXPECT_EQ(form.txtjob.text, "");
    form.ENTER();
    form.unload();
    // Another drawing empties the header; the last stored values show.
    core.DWG1.job = "J9";
    // The job is stored by showing the form and pressing Enter, which makes J9 the remembered
    // value used further down.
    form.RUNpartdata();
    form.ENTER();
    form.unload();
    drawingrecord& d = core.DWG1;
    d.job = d.drawing = d.revision = d.material = d.grade = d.programmer = d.customer = "";
    d.thickness = d.feedrate = d.kerf = 0;
    open();
    EXPECT_EQ(form.txtjob.text, "J9");
    EXPECT_EQ(form.txtdrawing.text, "D1");
    EXPECT_EQ(form.txtcustomer.text, "CU");
    EXPECT_DOUBLE_EQ(val(form.txtthickness.text), 6);
    // Material differs from job: showing the form writes the remembered material into the header,
    // whereas the remembered job appears in its field and leaves the header empty.
    EXPECT_EQ(core.DWG1.material, "MILD") << "the remembered material fills an empty header";
    EXPECT_EQ(form.txtmaterial.text, "MILD  250");
    EXPECT_EQ(core.DWG1.job, "") << "the header keeps its empty text";
}

TEST_F(PartData, MaterialListHasOneEntryPerRow) {
    open();
    EXPECT_EQ(nestdialogs.partdatakept.materials, (std::vector<std::string>{"MILD 250", "STAINLESS 304"}));
    EXPECT_EQ(cfg.materialrow, 0);
    materials(0);
    open();
    EXPECT_TRUE(nestdialogs.partdatakept.materials.empty());
    EXPECT_EQ(cfg.materialcount, 0);
}

TEST_F(PartData, ThicknessRulesOfEnterAndCancel) {
    struct Case {
        int materials;
        const char* typed;  // thickness field at Enter
        bool enterrefused;
        bool cancelrefused;
    };
    // Enter demands a thickness as soon as the table has one material. Cancel demands it with two
    // rows here, but not with one.
    const Case cases[] = {
        {2, "", true, true},
        {1, "", true, false},  // one material: Cancel is not held
        {0, "", false, false}, // no materials table: no rule
        {2, "6", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.materials) + " '" + c.typed + "'");
        materials(c.materials);
        core.DWG1.thickness = 0;
        core.DWG1.material = "MILD";
        // Without this, a thickness remembered from the row before could stand in for the zero in
        // the header.
        nestdialogs.partdatakept = {};
        open();
        form.txtmaterial.text = "MILD  250";
        form.txtthickness.text = c.typed;
        headlessui().clearlog();
        // A refusal shows as the form staying visible, so the flag has to be up before ENTER is
        // called.
        form.visible = true;
        form.ENTER();
        EXPECT_EQ(form.visible, c.enterrefused);
        EXPECT_EQ(headlessui().logged("Must enter thickness"), c.enterrefused);
        if (c.enterrefused) EXPECT_EQ(nestdialogs.partdatakept.focusfield, 6);
        // With no materials the empty field is accepted, and val of an empty text gives the 0
        // expected in the header.
        if (!c.enterrefused) EXPECT_NEAR(core.DWG1.thickness, val(c.typed), 1e-4);
        // Cancel tests the stored thickness, not the field.
        form.txtthickness.text = "9";
        form.visible = true;
        // The form is one shared object, so the flag of the previous row has to be taken back.
        form.cancelled = false;
        form.cancel();
        EXPECT_EQ(form.visible, c.cancelrefused);
        EXPECT_EQ(form.cancelled, !c.cancelrefused);
    }
}

// Text without a number is stored as 0, but an exponent is read in full: 1e30 must come out above
// 1e29, not as 1.
TEST_F(PartData, NumbersThatCannotBeReadAreStoredAsZero) {
    open();
    form.txtfeedrate.text = "fast";
    form.txtkerf.text = "1e30";
    form.ENTER();
    EXPECT_FLOAT_EQ(core.DWG1.feedrate, 0);
    EXPECT_GT(core.DWG1.kerf, 1e29f);
}

// Clearing takes two calls for the material: STAINLESS 304 first falls back to the first list
// entry, and from there the next call empties it.
TEST_F(PartData, HiddenClearEmptiesTheFieldsButTheMaterial) {
    open();
    form.txtmaterial.text = "STAINLESS 304";
    clearpartdata();
    EXPECT_EQ(form.txtjob.text, "");
    EXPECT_EQ(form.txtkerf.text, "");
    EXPECT_EQ(form.txtmaterial.text, "MILD 250") << "a later entry gives way to the first";
    clearpartdata();
    EXPECT_EQ(form.txtmaterial.text, "");
}

// A text that matches no list entry leaves both material and grade as the header had them, so the
// pair stays consistent.
TEST_F(PartData, ATypedMaterialThatIsNoEntryIsNotStored) {
    core.DWG1.material = "MILD";
    core.DWG1.grade = "250";
    open();
    form.txtmaterial.text = "UNOBTAINIUM";
    form.ENTER();
    EXPECT_EQ(core.DWG1.material, "MILD");
    EXPECT_EQ(core.DWG1.grade, "250");
}

}  // namespace
}  // namespace cnc
