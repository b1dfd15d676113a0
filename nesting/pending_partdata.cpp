// LEAST FORM of the part data form, until the nest parameter dialogs are built: the header's
// texts and three values only (no material look-up, no unit conversion of the values shown),
// its controls and captions; the material is typed (no list), the grade is not shown, and the
// hidden Clear and Auto Calculate controls and the borderless kerf frame are left out.
#include "core/drawing.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "nesting/partdata.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "core/corestate.h"

namespace cnc {

namespace {

// Row n starts at 180 + 400 * (n - 1), so row 10 starts at 3780 and ends at 4065, clear of the
// buttons at 4320. A further row would start at 4180 and run into them.
constexpr double rowtop = 180, rowstep = 400, rowheight = 285;

// Places one label and its field on row n, counted from 1. The name and index given here identify
// each control, separately from its caption, which load() sets.
void row(LabelControl& label, const char* labelname, int labelindex, TextControl& field, const char* fieldname, int fieldindex, int n) {
    const double top = rowtop + rowstep * (n - 1);
    label.name = labelname;
    label.index = labelindex;
    // The label starts 30 lower than the field but is 30 shorter, so both end at the same height.
    label.place(120, top + 30, 1695, rowheight - 30);
    field.name = fieldname;
    field.index = fieldindex;
    field.place(1920, top, 2775, rowheight);
}

// The unit text stands right of the field, which ends at 1920 + 2775 = 4695. It takes the same n
// as the row it belongs to.
void unit(LabelControl& label, const char* name, int n) {
    label.name = name;
    label.place(4800, rowtop + rowstep * (n - 1) + 30, 780, rowheight - 30);
}

}  // namespace

partdataform::partdataform() {
    formname = "partdata";
    width = 5700;
    height = 4860;
    // Field n in Text1(n - 1); the material, field 5, in Combo1.
    row(Job, "Job", -1, txtpartname, "Text1", 0, 1);
    row(Label2, "Label2", 0, txtjob, "Text1", 1, 2);
    row(Label1, "Label1", -1, txtdrawing, "Text1", 2, 3);
    row(Label3, "Label3", -1, txtrevision, "Text1", 3, 4);
    // The material takes row 5 without a Text1 index, so index 4 is skipped and the thickness on
    // row 6 is Text1(5).
    row(Label4, "Label4", -1, txtmaterial, "Combo1", -1, 5);
    row(lblThickness, "lblThickness", -1, txtthickness, "Text1", 5, 6);
    row(lblFeedrate, "lblFeedrate", -1, txtfeedrate, "Text1", 6, 7);
    row(lblKerfRadius, "lblKerfRadius", -1, txtkerf, "Text1", 7, 8);
    row(Label8, "Label8", -1, txtprogrammer, "Text1", 8, 9);
    row(Label9, "Label9", -1, txtcustomer, "Text1", 9, 10);
    unit(label10, "label10", 6);
    unit(label11, "label11", 7);
    unit(label12, "label12", 8);
    PACCEPT.name = "PACCEPT";
    pabort.name = "pabort";
    PACCEPT.place(1200, 4320, 1215, 375);
    pabort.place(2880, 4320, 1215, 375);
}

// The pointers refer to members of this form and the handlers capture it, so neither may be used
// after the form is gone.
std::vector<Control*> partdataform::controls() {
    PACCEPT.onclick = [this] { ENTER(); };
    pabort.onclick = [this] { cancel(); };
    return {&Job,   &txtpartname,   &Label2,       &txtjob,     &Label1,        &txtdrawing, &Label3,  &txtrevision,
            &Label4, &txtmaterial,  &lblThickness, &txtthickness, &label10,     &lblFeedrate, &txtfeedrate, &label11,
            &lblKerfRadius, &txtkerf, &label12,    &Label8,     &txtprogrammer, &Label9,     &txtcustomer, &PACCEPT, &pabort};
}

void partdataform::load() {
    caption = msg(54, 1, "Part Data");
    Job.caption = msg(54, 10, "Part Name");
    Label2.caption = msg(7, 8, "Job");
    Label1.caption = msg(54, 9, "Drawing");
    Label3.caption = msg(54, 8, "Revision");
    Label4.caption = msg(7, 21, "Material");
    lblThickness.caption = msg(7, 22, "Thickness");
    lblFeedrate.caption = msg(27, 68, "Feedrate");
    lblKerfRadius.caption = msg(54, 4, "Kerf (radius)");
    Label8.caption = msg(54, 7, "Programmer");
    Label9.caption = msg(7, 11, "Customer");
    // The values are shown as held, in millimetres.
    label10.caption = label12.caption = msg(7, 31, "mm");
    label11.caption = msg(27, 71, "mm/min");
    PACCEPT.caption = msg(54, 6, "Enter");
    pabort.caption = msg(54, 5, "Cancel");
}

// Fills the fields from DWG1 with loading set throughout. Edits stay in the fields until ENTER()
// copies them back.
void partdataform::RUNpartdata() {
    loading = true;
    txtpartname.text = core.DWG1.partname;
    txtjob.text = core.DWG1.job;
    txtdrawing.text = core.DWG1.drawing;
    txtrevision.text = core.DWG1.revision;
    txtmaterial.text = core.DWG1.material;
    // The grade has no control in controls(), yet it must be loaded: ENTER() writes txtgrade back,
    // and a stale text there would replace the drawing's grade.
    txtgrade.text = core.DWG1.grade;
    txtthickness.text = numtext(core.DWG1.thickness);
    txtfeedrate.text = numtext(core.DWG1.feedrate);
    txtkerf.text = numtext(core.DWG1.kerf);
    txtprogrammer.text = core.DWG1.programmer;
    txtcustomer.text = core.DWG1.customer;
    replot = false;
    loading = false;
}

// The thickness check comes before the first assignment, so a refused entry leaves DWG1 unchanged
// and the form visible.
void partdataform::ENTER() {
    // An empty text and one of spaces only both give npos and are refused; "0" passes, as only
    // blankness is tested.
    if (txtthickness.text.find_first_not_of(' ') == std::string::npos) {
        core.qntext = "Must enter thickness";
        qn(7);
        return;
    }
    core.DWG1.partname = txtpartname.text;
    core.DWG1.job = txtjob.text;
    core.DWG1.drawing = txtdrawing.text;
    core.DWG1.revision = txtrevision.text;
    core.DWG1.material = txtmaterial.text;
    core.DWG1.grade = txtgrade.text;
    core.DWG1.thickness = static_cast<float>(val(txtthickness.text));
    core.DWG1.feedrate = static_cast<float>(val(txtfeedrate.text));
    core.DWG1.kerf = static_cast<float>(val(txtkerf.text));
    core.DWG1.programmer = txtprogrammer.text;
    core.DWG1.customer = txtcustomer.text;
    cancelled = false;
    visible = false;
}

// Nothing needs restoring, because the fields reach DWG1 only through ENTER().
void partdataform::cancel() {
    cancelled = true;
    visible = false;
}

// True means the answer was handled, not that the form closed: Ok returns true even when ENTER()
// refuses a blank thickness.
bool partdataform::acceptanswer(const Answer& a) {
    switch (a.kind) {
        case Answer::Kind::Ok: ENTER(); return true;
        case Answer::Kind::Cancel: cancel(); return true;
        default: return false;
    }
}

}  // namespace cnc
