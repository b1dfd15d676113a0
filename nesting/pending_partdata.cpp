// LEAST FORM of the part data form, until the nest parameter dialogs are built: the header's
// texts and three values only (no material look-up, no unit conversion of the values shown).
#include "core/drawing.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "nesting/partdata.h"
#include "platform/ui.h"
#include "ui/qn.h"

namespace cnc {

void partdataform::RUNpartdata() {
    loading = true;
    txtpartname.text = DWG1.partname;
    txtjob.text = DWG1.job;
    txtdrawing.text = DWG1.drawing;
    txtrevision.text = DWG1.revision;
    txtmaterial.text = DWG1.material;
    txtgrade.text = DWG1.grade;
    txtthickness.text = numtext(DWG1.thickness);
    txtfeedrate.text = numtext(DWG1.feedrate);
    txtkerf.text = numtext(DWG1.kerf);
    txtprogrammer.text = DWG1.programmer;
    txtcustomer.text = DWG1.customer;
    replot = false;
    loading = false;
}

void partdataform::ENTER() {
    if (txtthickness.text.find_first_not_of(' ') == std::string::npos) {
        qntext = "Must enter thickness";
        qn(7);
        return;
    }
    DWG1.partname = txtpartname.text;
    DWG1.job = txtjob.text;
    DWG1.drawing = txtdrawing.text;
    DWG1.revision = txtrevision.text;
    DWG1.material = txtmaterial.text;
    DWG1.grade = txtgrade.text;
    DWG1.thickness = static_cast<float>(val(txtthickness.text));
    DWG1.feedrate = static_cast<float>(val(txtfeedrate.text));
    DWG1.kerf = static_cast<float>(val(txtkerf.text));
    DWG1.programmer = txtprogrammer.text;
    DWG1.customer = txtcustomer.text;
    cancelled = false;
    visible = false;
}

void partdataform::cancel() {
    cancelled = true;
    visible = false;
}

bool partdataform::acceptanswer(const Answer& a) {
    switch (a.kind) {
        case Answer::Kind::Ok: ENTER(); return true;
        case Answer::Kind::Cancel: cancel(); return true;
        default: return false;
    }
}

}  // namespace cnc
