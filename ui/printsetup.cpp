#include "ui/printsetup.h"

#include <algorithm>

#include "platform/ui.h"
#include "ui/msgtable.h"

namespace cnc {

const std::vector<int>& setuppapers() {
    static const std::vector<int> papers{PAPER_A3, PAPER_A4, PAPER_9X11};
    return papers;
}

PrintSetupForm::PrintSetupForm() {
    formname = "printsetup";
    width = 4800;
    height = 2640;
    lblPrinter.name = "lblPrinter";
    lblPrinter.place(120, 120, 1200, 300);
    cboPrinter.name = "cboPrinter";
    cboPrinter.kind = ControlKind::Combo;
    cboPrinter.place(1380, 120, 3300, 300);
    lblNoPrinter.name = "lblNoPrinter";
    lblNoPrinter.place(1380, 480, 3300, 300);
    optPortrait.name = "optPortrait";
    optPortrait.place(240, 900, 2000, 300);
    optLandscape.name = "optLandscape";
    optLandscape.place(2400, 900, 2000, 300);
    lblPaper.name = "lblPaper";
    lblPaper.place(120, 1380, 1200, 300);
    cboPaper.name = "cboPaper";
    cboPaper.kind = ControlKind::Combo;
    cboPaper.place(1380, 1380, 3300, 300);
    cmdOK.name = "cmdOK";
    cmdOK.place(1080, 2040, 1215, 375);
    cmdCancel.name = "cmdCancel";
    cmdCancel.place(2505, 2040, 1215, 375);
}

std::vector<Control*> PrintSetupForm::controls() {
    cmdOK.onclick = [this] {
        take();
        cancelled = false;
        unload();
    };
    cmdCancel.onclick = [this] {
        cancelled = true;
        unload();
    };
    return {&lblPrinter, &cboPrinter, &lblNoPrinter, &optPortrait, &optLandscape, &lblPaper, &cboPaper, &cmdOK, &cmdCancel};
}

void PrintSetupForm::load() {
    loading = true;
    caption = "Print Setup";
    lblPrinter.caption = "Printer";
    lblPaper.caption = "Paper";
    optPortrait.caption = msg(168, 13, "Portrait");
    optLandscape.caption = msg(168, 12, "Landscape");
    cmdOK.caption = "OK";
    cmdCancel.caption = msg(54, 5, "Cancel");
    cboPrinter.items = printservice().printers();
    std::string chosen = printer;
    if (std::find(cboPrinter.items.begin(), cboPrinter.items.end(), chosen) == cboPrinter.items.end()) chosen = printservice().defaultprinter();
    const auto at = std::find(cboPrinter.items.begin(), cboPrinter.items.end(), chosen);
    cboPrinter.listindex = at == cboPrinter.items.end() ? (cboPrinter.items.empty() ? -1 : 0) : static_cast<int>(at - cboPrinter.items.begin());
    lblNoPrinter.caption = cboPrinter.items.empty() ? msg(80, 8, "Printer not defined") : std::string();
    lblNoPrinter.visible = cboPrinter.items.empty();
    optPortrait.value = orientation == 2 ? 0 : 1;
    optLandscape.value = orientation == 2 ? 1 : 0;
    cboPaper.items = {"A3", "A4", msg(168, 14, "9x11")};
    const auto& papers = setuppapers();
    const auto p = std::find(papers.begin(), papers.end(), paper);
    cboPaper.listindex = p == papers.end() ? 1 : static_cast<int>(p - papers.begin());
    loading = false;
}

void PrintSetupForm::take() {
    if (cboPrinter.listindex >= 0 && cboPrinter.listindex < static_cast<int>(cboPrinter.items.size()))
        printer = cboPrinter.items[static_cast<std::size_t>(cboPrinter.listindex)];
    orientation = optLandscape.value == 1 ? 2 : 1;
    const auto& papers = setuppapers();
    if (cboPaper.listindex >= 0 && cboPaper.listindex < static_cast<int>(papers.size())) paper = papers[static_cast<std::size_t>(cboPaper.listindex)];
}

bool PrintSetupForm::acceptanswer(const Answer& a) {
    switch (a.kind) {
        case Answer::Kind::Ok:
            take();
            cancelled = false;
            return true;
        case Answer::Kind::Cancel:
            cancelled = true;
            return true;
        case Answer::Kind::Choice:
            if (a.choice < 1 || a.choice > static_cast<int>(cboPrinter.items.size())) return false;
            cboPrinter.listindex = a.choice - 1;
            take();
            cancelled = false;
            return true;
        default: return false;
    }
}

bool printsetup(PrintSurface& page) {
    PrintSetupForm form;
    form.printer = page.devicename();
    form.orientation = page.orientation();
    form.paper = page.papersize();
    if (!ui().showmodal(form)) return false;
    page.setdevicename(form.printer);
    page.setorientation(form.orientation);
    page.setpapersize(form.paper);
    return true;
}

}  // namespace cnc
