#pragma once
// The pipe cutting data dialog: flat X axis or rotary A axis, with the pipe diameter and the
// step distance of the rotary axis.

#include <vector>

#include "platform/form.h"

namespace cnc {

class getaflagfrm : public Form {
public:
    getaflagfrm();
    LabelControl aflagfrm;
    OptionControl aopt, xopt;
    LabelControl dialbl, diaunitslbl, steplbl, stepunitslbl;
    TextControl diatxt, steptxt;
    ButtonControl Enterbtn, Exitbtn;
    int fieldcolour = 0xFFFFFF;  // background of both entry fields

    std::vector<Control*> controls() override;
    void load() override { Form_Load(); }
    bool acceptanswer(const Answer& a) override;

    void Form_Load();
    void Enterbtn_Click();
    void Exitbtn_Click();
    void aopt_Click();
    void xopt_Click();
    void diatxt_GotFocus();
    // The two entries into `pipediameter` and `pipestep`.
    void setpipedia();
    // Entry fields enabled exactly with the rotary axis.
    void enabledia();
};

// A pipe's NC output: the output is marked as a pipe's and the dialog is shown modally and
// unloaded; Exit keeps the stored values and leaves no cancel behind.
void askpipedata();

// A length in millimetres as the dialog shows it in the current units, and an entry back.
std::string pipelengthtext(float mm);
float pipelengthvalue(const std::string& text);

}  // namespace cnc
