#pragma once
// The DXF import options dialog: units of the incoming file (dxfscale), the Z-extrusion mirror,
// the clean-up steps and single or multiple file selection.

#include "platform/form.h"
#include "ui/prompts.h"

namespace cnc {

class DXFoptions : public Form {
public:
    DXFoptions();
    LabelControl Frame1;  // "File Selection"
    OptionControl singlefile, bulk;
    LabelControl cfactor;  // "DXF file units"
    OptionControl inch, metric, user;
    LabelControl Label1;
    TextControl value;  // the user factor
    CheckControl cadclean, cadfix, extrude, orphanschk;
    ButtonControl Enter, cancel;

    std::vector<Control*> controls() override;
    void load() override;
    bool queryclose() override;
    bool acceptanswer(const Answer& a) override;

    void singlefile_Click();
    void bulk_Click();
    void cadclean_Click();
    void extrude_Click();
    void inch_Click();
    void metric_Click();
    void user_Click();
    void value_GotFocus();
    void value_LostFocus();
    void Enter_Click();
    void cancel_Click();

private:
    void choose(OptionControl& chosen);
    void fixedfactor(float factor);
};

// Shows the dialog modally; cancelflag 1 when it was cancelled.
void showdxfoptions();

}  // namespace cnc
