#pragma once
// The part data form: the drawing header's job values, edited by the operator.

#include "platform/form.h"

namespace cnc {

class partdataform : public Form {
public:
    partdataform() { formname = "partdata"; }
    TextControl txtpartname, txtjob, txtdrawing, txtrevision, txtmaterial, txtgrade;
    TextControl txtthickness, txtfeedrate, txtkerf, txtprogrammer, txtcustomer;
    bool replot = false;  // the stored values need the drawing redrawn
    // Fills the controls from the drawing header.
    void RUNpartdata();
    // Stores the controls back; refuses an empty thickness.
    void ENTER();
    void cancel();
    bool acceptanswer(const Answer& a) override;
};

inline partdataform partdata;

}  // namespace cnc
