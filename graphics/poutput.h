#pragma once
// The plotter output dialog: the output devices in the system's order; the chosen one's name is
// kept in plotterdevicename when the dialog closes, whichever way it closes.

#include <vector>

#include "platform/form.h"

namespace cnc {

class poutput : public Form {
public:
    poutput();
    LabelControl Label1;
    ListControl List1;
    ButtonControl pdone, pcancel;
    std::vector<Control*> controls() override;
    void load() override;
    // Done: the closing step. Cancel: cancelflag, no entry selected, then the closing step.
    void pdone_Click();
    void pcancel_Click();
    void unload() override;
    bool acceptanswer(const Answer& a) override;

private:
    void closingstep();
};

// Fills the list with the printers and shows the dialog modally.
void chooseplotterdevice();

}  // namespace cnc
