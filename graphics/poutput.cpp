/*
 * Lets the user pick an output device from a list and turns the picked row into a device name for
 * the plotter code. chooseplotterdevice fills the list before the form is shown, and the answer
 * arrives through a button handler or through acceptanswer, which calls the same handlers. Both
 * handlers end in closingstep, the one place that writes the name to gfx, so the selected row must
 * be settled before it runs.
 */
#include "graphics/poutput.h"

#include "platform/printer.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"

namespace cnc {

poutput::poutput() {
    formname = "poutput";
    width = 4185;
    height = 2520;
    Label1.name = "Label1";
    Label1.place(840, 360, 2535, 375);
    Label1.alignment = AlignCentre;
    Label1.forecolour = 0x000080;
    Label1.fontname = "MS Sans Serif";
    Label1.fontsize = 13.5;
    List1.name = "List1";
    List1.place(720, 960, 2655, 360);
    List1.fontname = "MS Sans Serif";
    List1.fontsize = 12;
    pdone.name = "pdone";
    pdone.place(720, 1560, 975, 495);
    pcancel.name = "pcancel";
    pcancel.place(2040, 1560, 975, 495);
}

std::vector<Control*> poutput::controls() {
    // The handlers capture this form's address, so the form must not be moved or copied while they
    // can still fire.
    pdone.onclick = [this] { pdone_Click(); };
    pcancel.onclick = [this] { pcancel_Click(); };
    return {&Label1, &List1, &pdone, &pcancel};
}

void poutput::load() {
    caption = msg(63, 1, "Set plotter");
    Label1.caption = msg(63, 2, "Pen Plotter");
    pdone.caption = msg(121, 6, "Done");
    pcancel.caption = msg(54, 5, "Cancel");
}

void poutput::closingstep() {
    if (List1.listindex < 0) {
        gfx.plotterdevicename.clear();
    } else {
        // Entry n names printer n of the system's list; a shorter list keeps the name.
        const std::vector<std::string> printers = printservice().printers();
        if (static_cast<std::size_t>(List1.listindex) < printers.size()) gfx.plotterdevicename = printers[static_cast<std::size_t>(List1.listindex)];
    }
    visible = false;
}

void poutput::pdone_Click() {
    cancelled = false;
    closingstep();
}

void poutput::pcancel_Click() {
    core.cancelflag = 1;
    // The row is dropped before closingstep runs, so cancelling clears the stored name, even one
    // kept from an earlier choice.
    List1.listindex = -1;
    cancelled = true;
    closingstep();
}

void poutput::unload() { closingstep(); }

bool poutput::acceptanswer(const Answer& a) {
    switch (a.kind) {
        case Answer::Kind::Choice:
            // Choices count from 1 and rows from 0: with four entries choice 3 selects row 2,
            // while 0 or 5 is refused and changes nothing.
            if (a.choice < 1 || a.choice > static_cast<int>(List1.items.size())) return false;
            List1.listindex = a.choice - 1;
            pdone_Click();
            return true;
        case Answer::Kind::Ok: pdone_Click(); return true;
        case Answer::Kind::Cancel: pcancel_Click(); return true;
        default: return false;
    }
}

void chooseplotterdevice() {
    poutput form;
    form.List1.items = printservice().printers();
    ui().showmodal(form);
}

}  // namespace cnc
