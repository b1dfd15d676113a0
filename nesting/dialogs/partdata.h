#pragma once
// The part data form: the drawing header's job values, edited by the operator.

#include <vector>

#include "platform/form.h"

namespace cnc {

class partdataform : public Form {
public:
    partdataform();
    TextControl txtpartname, txtjob, txtdrawing, txtrevision, txtmaterial, txtgrade;
    TextControl txtthickness, txtfeedrate, txtkerf, txtprogrammer, txtcustomer;
    // The field labels (field 1 is labelled by `Job`), the unit labels and the two buttons.
    LabelControl Job, Label2, Label1, Label3, Label4, lblThickness, lblFeedrate, lblKerfRadius, Label8, Label9;
    LabelControl label10, label11, label12;
    ButtonControl PACCEPT, pabort;
    bool replot = false;  // the stored values need the drawing redrawn
    // Fills the controls from the drawing header.
    void RUNpartdata();
    // Stores the controls back; refuses an empty thickness.
    void ENTER();
    void cancel();
    bool acceptanswer(const Answer& a) override;
    std::vector<Control*> controls() override;
    void load() override;  // captions

public:

    bool operator==(const partdataform&) const = default;
};


// The part data dialog's own values: the header values as last stored or closed (fallbacks for
// empty header values, kept for the run), the folder of the part name and the material list.
struct partdatamemory {
    std::string job, drawing, revision, material, grade, programmer, customer;
    float thickness = 0, feedrate = 0, kerf = 0;
    std::string folder;
    std::vector<std::string> materials;  // one entry per materials-table row: name, blank, grade
    int focusfield = 0;                  // field given the focus by a refusal, 0 none
    bool operator==(const partdatamemory&) const = default;
};

}  // namespace cnc
