// The part data form: part name, job texts, material with grade, thickness, feed rate and kerf
// of the working drawing's part header. The values last stored are remembered for the run and
// stand in for empty header values. The material box takes an entry of the materials table:
// its text chooses the entry it equals.
#include <string>

#include "config/configstate.h"
#include "config/materials.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/lettercase.h"
#include "core/numbers.h"
#include "nesting/dialogs/nestdialogs.h"
#include "nesting/neststate.h"
#include "nesting/dialogs/dialogsstate.h"
#include "nesting/dialogs/partdata.h"
#include "paths/pathsstate.h"
#include "platform/ui.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// Row n starts at 180 + 400 * (n - 1), so the tenth starts at 3780 and ends at 4065, which leaves
// it clear of the buttons at 4320. An eleventh row would run into them.
constexpr double rowtop = 180, rowstep = 400, rowheight = 285;

// The label starts 30 below the field and is 30 shorter, so both end at the same height.
void row(LabelControl& label, const char* labelname, int labelindex, TextControl& field, const char* fieldname, int fieldindex, int n) {
    const double top = rowtop + rowstep * (n - 1);
    label.name = labelname;
    label.index = labelindex;
    label.place(120, top + 30, 1695, rowheight - 30);
    field.name = fieldname;
    field.index = fieldindex;
    field.place(1920, top, 2775, rowheight);
}

// The field in the same row ends at 1920 + 2775 = 4695, so the unit starts just right of it and
// ends at 5580, inside the form's width of 5700.
void unit(LabelControl& label, const char* name, int n) {
    label.name = name;
    label.place(4800, rowtop + rowstep * (n - 1) + 30, 780, rowheight - 30);
}

// Only blanks are cut, not tabs. A text of blanks alone returns early, because substr would throw
// when given npos as its start.
std::string partdataformtrimmed(const std::string& s) {
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Blanks inside a text folded to one, so "MILD  250" names the entry "MILD 250".
std::string folded(const std::string& s) {
    // A blank is dropped only when the last character kept is a blank too. This is what lets the
    // two blanks setvalpn puts between material and grade match the single one partdatagetmat2
    // uses.
    std::string out;
    for (const char c : partdataformtrimmed(s))
        if (c != ' ' || out.empty() || out.back() != ' ') out += c;
    return out;
}

// A factor at or below the tolerance counts as 1, so lengthfield does not divide by zero or by
// next to nothing.
float unitfactor() { return settings.unitfactor > core.tolerance ? settings.unitfactor : 1.0f; }

// Turns a stored length into the operator's unit: with a factor of 25.4, 12.7 becomes 0.5.
// Anything up to 0.0001, negatives included, shows as an empty field rather than as a zero.
std::string lengthfield(float mm) {
    const float v = mm / unitfactor();
    if (v <= 0.0001f) return {};
    return partdataformtrimmed(numtext(v));
}

// The way back from lengthfield: the typed number times the same factor, so 0.5 at 25.4 is stored
// as 12.7.
float lengthvalue(const std::string& text) { return csingle(val(text) * unitfactor()); }

// The materials-table row whose entry the material box's text names, 0 none.
int chosenrow(const partdataform& f) {
    // Entry i of the list belongs to table row i + 1, as the table is counted from 1. The row is
    // also held against cfg.materialcount, which may have changed since the list was built. Of two
    // equal entries the first wins.
    const std::string text = folded(uppertext(f.txtmaterial.text));
    const std::vector<std::string>& list = nestdialogs.partdatakept.materials;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (uppertext(list[i]) == text && static_cast<int>(i) + 1 <= cfg.materialcount) return static_cast<int>(i) + 1;
    return 0;
}

// True when a material is named, the table has at least `materials` rows and the header's
// thickness is under the tolerance. It reads the header and not the thickness field, so a typed
// thickness counts only after resetvalpn has stored it.
bool nothickness(int materials) {
    return !partdataformtrimmed(nestdialogs.partdata.txtmaterial.text).empty() && cfg.materialcount >= materials && core.DWG1.thickness < core.tolerance;
}

// Leaves `visible` alone, so the form stays up. Field 6 is the thickness, and its whole text is
// selected so that typing replaces it.
void refuse(partdataform& f) {
    core.qntext = msg(54, 11, "Must enter thickness");
    qn(7);
    nestdialogs.partdatakept.focusfield = 6;
    f.txtthickness.selstart = 0;
    f.txtthickness.sellength = static_cast<int>(f.txtthickness.text.size());
}

}  // namespace

// The row numbers 1 to 10 given here are the field numbers that setvalpn and resetvalpn switch on,
// and refuse() uses number 6. Moving a field to another row means changing them together.
partdataform::partdataform() {
    formname = "partdata";
    width = 5700;
    height = 4860;
    // Field n in Text1(n - 1); the material, field 5, in Combo1.
    row(Job, "Job", -1, txtpartname, "Text1", 0, 1);
    row(Label2, "Label2", 0, txtjob, "Text1", 1, 2);
    row(Label1, "Label1", -1, txtdrawing, "Text1", 2, 3);
    row(Label3, "Label3", -1, txtrevision, "Text1", 3, 4);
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

// The click handlers are bound here and not in the constructor, so they refer to the object whose
// controls are being asked for. The grade box is not in the list: setvalpn fills it, but the
// material box shows the grade.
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
    label10.caption = label12.caption = msg(7, 31, "mm");
    label11.caption = msg(27, 71, "mm/min");
    // This changes the unit names only. The numbers are converted by settings.unitfactor, so the
    // two settings have to agree for the labels to be true.
    if (settings.inchinput) {
        label10.caption = label12.caption = msg(27, 14, "in");
        label11.caption = msg(27, 70, "in/min");
    }
    PACCEPT.caption = msg(54, 6, "Enter");
    pabort.caption = msg(54, 5, "Cancel");
}

// Prepares the form without showing it. `loading` is set while the controls are filled, and the
// focus mark of an earlier refusal is dropped first. The fields are filled before the material
// list is read, so setvalpn sees the material count as it was on entry.
void partdataform::RUNpartdata() {
    loading = true;
    cancelled = false;
    nestdialogs.partdatakept.focusfield = 0;
    load();
    setvalpn(10);
    partdatagetmat2();
    replot = false;
    loading = false;
}

void partdataform::ENTER() {
    // Storing comes first because nothickness looks at the header. A refusal therefore leaves the
    // form open with the header and the remembered values already changed.
    resetvalpn(10);
    if (nothickness(1)) {
        refuse(*this);
        return;
    }
    settings.autocalculate = 0;  // the hidden Auto Calculate box is always clear
    cancelled = false;
    visible = false;
    pth.currentkerf = core.DWG1.kerf;
    savelocaldata();
}

void partdataform::cancel() {
    // The stored thickness is tested, not the field; and two materials, not one, hold Cancel.
    if (nothickness(2)) {
        refuse(*this);
        return;
    }
    core.cancelflag = 1;
    cancelled = true;
    visible = false;
    // Remembers the header as it stands. Texts typed since the form was filled are not stored,
    // because resetvalpn is not called on this path.
    savelocaldata();
}

bool partdataform::acceptanswer(const Answer& a) {
    switch (a.kind) {
        case Answer::Kind::Ok: ENTER(); return true;
        case Answer::Kind::Cancel:
            cancel();
            // Nobody is there to answer a refusal: the dialog closes cancelled all the same.
            if (visible) {
                core.cancelflag = 1;
                cancelled = true;
            }
            return true;
        default: return false;
    }
}

// Fills fields 1 to n from the header; an n above 10 stops at 10. Field 5 can also write to the
// header, so filling the form is not a pure read.
void setvalpn(int16_t n) {
    partdataform& f = nestdialogs.partdata;
    partdatamemory& kept = nestdialogs.partdatakept;
    drawingrecord& d = core.DWG1;
    auto text = [](const std::string& header, const std::string& remembered) { return header.empty() ? remembered : header; };
    // Both values are in the header's unit and are converted after the choice: a header thickness
    // of 0 with 10 remembered shows 10 at a factor of 1.
    auto length = [](float header, float remembered) { return lengthfield(header < core.tolerance ? remembered : header); };
    for (int16_t i = 1; i <= n && i <= 10; ++i) {
        switch (i) {
            case 1:
                // splitfilename takes its input from core.strreg and its results are read from
                // uis. The form shows only the name, so the folder is kept aside for resetvalpn to
                // put back in front.
                core.strreg = d.partname;
                splitfilename();
                kept.folder = uis.dirpart;
                f.txtpartname.text = uis.namepart;
                break;
            case 2: f.txtjob.text = text(d.job, kept.job); break;
            case 3: f.txtdrawing.text = text(d.drawing, kept.drawing); break;
            case 4: f.txtrevision.text = text(d.revision, kept.revision); break;
            case 5:
                f.txtmaterial.text = text(d.material, kept.material);
                // With a remembered material and a filled table, the gaps are closed in the header
                // itself. Material and grade are tested separately, so a header with a material
                // but no grade takes just the remembered grade.
                if (!kept.material.empty() && cfg.materialcount > 0) {
                    if (d.material.empty()) d.material = kept.material;
                    if (d.grade.empty()) d.grade = kept.grade;
                    if (!d.grade.empty()) f.txtmaterial.text = d.material + "  " + d.grade;
                }
                f.txtgrade.text = d.grade;
                break;
            case 6: f.txtthickness.text = length(d.thickness, kept.thickness); break;
            case 7: f.txtfeedrate.text = length(d.feedrate, kept.feedrate); break;
            case 8: f.txtkerf.text = length(d.kerf, kept.kerf); break;
            case 9: f.txtprogrammer.text = text(d.programmer, kept.programmer); break;
            case 10: f.txtcustomer.text = text(d.customer, kept.customer); break;
            default: break;
        }
    }
}

void partdatagetmat2() {
    std::vector<std::string>& list = nestdialogs.partdatakept.materials;
    list.clear();
    nestdialogs.partdata.txtmaterial.choices.clear();
    if (cfg.materialcount <= 0) {
        int16_t mode = 0, stop = 0;
        // The flag is cleared before the read so that it speaks for readlistfile alone, and again
        // after it so that a missing list does not look like a failure to the caller.
        core.statusflag = 0;
        readlistfile(mode, stop);
        if (core.statusflag != 0) cfg.materialcount = 0;
        core.statusflag = 0;
    }
    const int n = std::min<int>(cfg.materialcount, materialcapacity);
    if (cfg.materialrow > n) cfg.materialrow = 1;
    if (n <= 0) {
        cfg.materialcount = 0;
        return;
    }
    // The entries are added in table order without gaps, starting at row 1. chosenrow depends on
    // this to get from a list position to a row.
    for (int i = 1; i <= n; ++i) list.push_back(partdataformtrimmed(cfg.materialtable[i].name) + " " + partdataformtrimmed(cfg.materialtable[i].grade));
    cfg.materialrow = 0;
    // The box takes only an entry of the table: the entries are offered to pick.
    nestdialogs.partdata.txtmaterial.choices = list;
}

// Stores fields 1 to n in the header, in upper case and trimmed, then remembers the whole header
// whatever n was.
void resetvalpn(int16_t n) {
    partdataform& f = nestdialogs.partdata;
    partdatamemory& kept = nestdialogs.partdatakept;
    drawingrecord& d = core.DWG1;
    auto field = [](const TextControl& t) { return partdataformtrimmed(uppertext(t.text)); };
    for (int16_t i = 1; i <= n && i <= 10; ++i) {
        switch (i) {
            case 1: d.partname = kept.folder + field(f.txtpartname); break;
            case 2: d.job = field(f.txtjob); break;
            case 3: d.drawing = field(f.txtdrawing); break;
            case 4: d.revision = field(f.txtrevision); break;
            case 5:
                // A text that names no table row does not reach the header: the material there
                // stays, or the remembered one is taken if it is empty. Grade and density are then
                // left as they were.
                if (const int r = chosenrow(f); r > 0) {
                    const materialrecord& m = cfg.materialtable[r];
                    d.material = partdataformtrimmed(m.name);
                    d.grade = partdataformtrimmed(m.grade);
                    nest.curnest.density = m.density;
                } else if (d.material.empty()) {
                    d.material = kept.material;
                }
                break;
            case 6: d.thickness = lengthvalue(f.txtthickness.text); break;
            case 7: d.feedrate = lengthvalue(f.txtfeedrate.text); break;
            case 8:
                d.kerf = lengthvalue(f.txtkerf.text);
                pth.currentkerf = d.kerf;
                break;
            case 9: d.programmer = field(f.txtprogrammer); break;
            case 10: d.customer = field(f.txtcustomer); break;
            default: break;
        }
    }
    savelocaldata();
}

// Copies from the header, not from the controls. The part name is not remembered, and the folder
// is left to setvalpn.
void savelocaldata() {
    partdatamemory& kept = nestdialogs.partdatakept;
    const drawingrecord& d = core.DWG1;
    kept.job = d.job;
    kept.drawing = d.drawing;
    kept.revision = d.revision;
    kept.material = d.material;
    kept.grade = d.grade;
    kept.thickness = d.thickness;
    kept.feedrate = d.feedrate;
    kept.kerf = d.kerf;
    kept.programmer = d.programmer;
    kept.customer = d.customer;
}

// Empties the form's fields only; the header and the part name stay.
void clearpartdata() {
    partdataform& f = nestdialogs.partdata;
    for (TextControl* t : {&f.txtjob, &f.txtdrawing, &f.txtrevision, &f.txtthickness, &f.txtfeedrate, &f.txtkerf, &f.txtprogrammer, &f.txtcustomer})
        t->text.clear();
    const std::vector<std::string>& list = nestdialogs.partdatakept.materials;
    // chosenrow gives 0 for an unknown text and 1 for the first entry, and both clear the box.
    // With row 3 chosen the box goes to the first entry instead.
    if (chosenrow(f) <= 1 || list.empty()) f.txtmaterial.text.clear();
    else f.txtmaterial.text = list.front();
}

}  // namespace cnc
