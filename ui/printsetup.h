#pragma once
// The print set-up of our own: the printers in the system's order with the chosen one (the
// user's default when none is chosen), the orientation and the paper.

#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/printer.h"

namespace cnc {

class PrintSetupForm : public Form {
public:
    PrintSetupForm();
    LabelControl lblPrinter, lblPaper, lblNoPrinter;
    ListControl cboPrinter, cboPaper;
    OptionControl optPortrait, optLandscape;
    ButtonControl cmdOK, cmdCancel;
    // In: the set-up shown; out: what the user chose.
    std::string printer;
    int orientation = 1;     // 1 portrait, 2 landscape
    int paper = PAPER_A4;

    std::vector<Control*> controls() override;
    void load() override;
    // Ok takes the choice, Cancel leaves it; a choice n picks printer n.
    bool acceptanswer(const Answer& a) override;
    void take();
};

// The paper codes the set-up offers, in its list's order.
const std::vector<int>& setuppapers();
// Asks for the set-up of `page` and applies it; false when cancelled. A paper the printer
// refuses leaves the page's own.
bool printsetup(PrintSurface& page);

}  // namespace cnc
