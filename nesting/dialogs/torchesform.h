#pragma once
// The Torches dialog of the nesting program.

#include <cstdint>
#include <vector>

#include "platform/form.h"

namespace cnc {

struct Answer;

// The Torches dialog: the number of torches of the plate and the torch spacing, which becomes
// the width of the strip the nesting fills.
class settorchesform : public Form {
public:
    settorchesform();
    TextControl torches, platewidth, spacing;
    LabelControl Label1, platewidthlabel, spacinglabel, widthunits, spacingunits;
    ButtonControl Enter, Abort;
    int16_t keptcount = 1;  // the torch count the dialog opened with, for Abort

    void load() override;
    void setspacing();        // proposes plate width / torch count
    void torcheschange();
    void torchesgotfocus();
    void torcheslostfocus();
    void spacingclick();
    void enterclick();
    void abortclick();
    bool queryclose() override;
    bool acceptanswer(const Answer& a) override;
    std::vector<Control*> controls() override;

    bool operator==(const settorchesform&) const = default;
};

}  // namespace cnc
