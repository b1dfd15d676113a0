#pragma once
// The service diagnostic dialog the drawing window opens after the service access word: the
// nesting engine's display aids.

#include "platform/form.h"

namespace cnc {

class Diagnostic : public Form {
public:
    Diagnostic();
    CheckControl chkshowclock, chkshowpoints, showimagechk;  // clock, nest points, nest attempts
    TextControl npartstarttxt, npartendtxt, pauseimagetxt;
    LabelControl nstartlbl, nendlbl, Label1;
    ButtonControl enterbtn, cancelbtn;
    void load() override;
    void enterclick();
    void cancelclick();
    bool queryclose() override;
    bool acceptanswer(const Answer& a) override;
    std::vector<Control*> controls() override;
};

}  // namespace cnc
