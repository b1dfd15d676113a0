// The DXF import options dialog.
#include "exchange/dxfoptions.h"

#include <cmath>

#include "config/setup.h"
#include "core/core.h"
#include "exchange/camfile.h"
#include "exchange/dxf.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/ui.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "config/settings.h"

namespace cnc {

namespace {

// A factor the user typed: a plain positive number, nothing else.
bool factortext(const std::string& text, double& factor) {
    // Requiring a digit refuses texts such as "." or "e" that pass the character test below. A
    // minus sign passes that test because an exponent may need one, so "-5" is only refused by the
    // check on the value.
    bool digit = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') digit = true;
        else if (c != '.' && c != '+' && c != '-' && c != 'E' && c != 'e' && c != ' ') return false;
    }
    if (!digit) return false;
    factor = val(text);
    // The upper bound leaves room for the later step to float: 1e30 times 25.4 is 2.54e31, still
    // below the float limit of about 3.4e38. The factor is already written when this returns
    // false, so callers must look at the result first.
    return std::isfinite(factor) && factor > 0 && factor < 1e30;
}

}  // namespace

DXFoptions::DXFoptions() {
    formname = "DXFoptions";
    borderstyle = 3;
    Frame1.name = "Frame1";
    singlefile.name = "singlefile";
    bulk.name = "bulk";
    cfactor.name = "cfactor";
    // The two frames hold the two choices of the form, each a group of option buttons.
    Frame1.kind = cfactor.kind = ControlKind::Frame;
    inch.name = "inch";
    metric.name = "metric";
    user.name = "user";
    Label1.name = "Label1";
    value.name = "value";
    value.alignment = AlignRight;
    cadclean.name = "cadclean";
    cadfix.name = "cadfix";
    extrude.name = "extrude";
    orphanschk.name = "orphanschk";
    Enter.name = "Enter";
    cancel.name = "cancel";
    // The handlers capture this form's address, so a copy of the form would still call into the
    // original.
    singlefile.onclick = [this] { singlefile_Click(); };
    bulk.onclick = [this] { bulk_Click(); };
    cadclean.onclick = [this] { cadclean_Click(); };
    extrude.onclick = [this] { extrude_Click(); };
    inch.onclick = [this] { inch_Click(); };
    metric.onclick = [this] { metric_Click(); };
    user.onclick = [this] { user_Click(); };
    Enter.onclick = [this] { Enter_Click(); };
    cancel.onclick = [this] { cancel_Click(); };
}

std::vector<Control*> DXFoptions::controls() {
    return {&Frame1, &singlefile, &bulk, &cfactor, &inch, &metric, &user, &Label1, &value,
            &cadclean, &cadfix, &extrude, &orphanschk, &Enter, &cancel};
}

void DXFoptions::load() {
    loading = true;
    caption = msg(77, 1, "DXF Options");
    Frame1.caption = msg(77, 5, "File Selection");
    singlefile.caption = msg(77, 7, "Single file");
    bulk.caption = msg(77, 6, "Select multiple files");
    cfactor.caption = msg(77, 8, "DXF file units");
    inch.caption = msg(33, 106, "Inch");
    metric.caption = msg(33, 105, "Metric");
    user.caption = msg(77, 9, "User Defined");
    Label1.caption = msg(77, 10, "Multiply incoming units X");
    cadclean.caption = msg(18, 1, "CAD Clean");
    cadclean.tooltip = msg(77, 13, "Checks incoming file for meaningless or redundant entities");
    cadfix.caption = msg(77, 2, "CAD Fix");
    cadfix.tooltip = msg(77, 3, "Fixes gaps in incoming files");
    extrude.caption = msg(77, 11, "Apply Z axis extrusion");
    extrude.tooltip = msg(77, 12, "In rare cases Z axis flip reverses X axis (Group 230)");
    orphanschk.caption = msg(33, 7, "Check for orphans");
    orphanschk.tooltip = msg(77, 4, "Check for single entities outside closed boundaries");
    Enter.caption = msg(54, 6, "Enter");
    cancel.caption = msg(54, 5, "Cancel");

    choose(singlefile);
    // Also resets exch.multiplefiles, so a choice of several files does not carry over from an
    // earlier showing.
    singlefile_Click();
    bulk.enabled = true;
    cadclean.value = exch.cadcleanopt != 0;
    cadfix.value = exch.cadfixopt != 0;
    cadfix.enabled = cadclean.value != 0;
    orphanschk.value = exch.orphansopt != 0;
    extrude.value = exch.extrusionflip != 0;
    if (std::fabs(exch.dxfscale) < core.tolerance) exch.dxfscale = 1;
    // Both branches end in fixedfactor, which overwrites exch.dxfscale; a factor typed in an
    // earlier showing is not kept.
    if (settings.inchinput != 0) {
        choose(inch);
        inch_Click();
    } else {
        choose(metric);
        metric_Click();
    }
    // Cleared here so that a 1 after the dialog comes from cancel_Click.
    core.cancelflag = 0;
    loading = false;
}

// Sets one option and clears the others of its own group, leaving the other group alone:
// choose(metric) clears inch and user but does not touch singlefile or bulk.
void DXFoptions::choose(OptionControl& chosen) {
    for (OptionControl* o : {&singlefile, &bulk}) {
        if (&chosen == o) {
            singlefile.value = o == &singlefile;
            bulk.value = o == &bulk;
        }
    }
    for (OptionControl* o : {&inch, &metric, &user}) {
        if (&chosen != o) continue;
        inch.value = o == &inch;
        metric.value = o == &metric;
        user.value = o == &user;
    }
}

// Hiding the box matters beyond looks: Enter_Click reads the typed text only while the box is
// visible, so the factor set here stands.
void DXFoptions::fixedfactor(float factor) {
    value.visible = false;
    value.enabled = false;
    value.text = "1";
    exch.dxfscale = factor;
}

void DXFoptions::singlefile_Click() {
    choose(singlefile);
    exch.multiplefiles = 0;
}

void DXFoptions::bulk_Click() {
    choose(bulk);
    exch.multiplefiles = 1;
}

void DXFoptions::cadclean_Click() {
    exch.cadcleanopt = static_cast<int16_t>(cadclean.value);
    exch.orphansopt = static_cast<int16_t>(orphanschk.value);
    cadfix.enabled = cadclean.value != 0;
    // CAD Fix is only offered together with CAD Clean, so its tick goes too. exch.cadfixopt
    // follows when Enter_Click copies the tick.
    if (cadclean.value == 0) cadfix.value = 0;
}

void DXFoptions::extrude_Click() { exch.extrusionflip = static_cast<int16_t>(extrude.value); }

void DXFoptions::inch_Click() {
    choose(inch);
    fixedfactor(25.4f);
}

void DXFoptions::metric_Click() {
    choose(metric);
    fixedfactor(1);
}

// Only opens the box; exch.dxfscale keeps its value until value_LostFocus accepts a typed factor.
void DXFoptions::user_Click() {
    choose(user);
    value.visible = true;
    value.enabled = true;
}

void DXFoptions::value_GotFocus() {
    value.selstart = 0;
    value.sellength = static_cast<int>(value.text.size());
}

void DXFoptions::value_LostFocus() {
    double factor = 0;
    // A factor of 0, below 0 or not a number would flatten or mirror every import.
    if (!factortext(value.text, factor)) {
        core.qntext = msg(77, 14, "The factor must be a number above 0");
        qn(5);
        // A refused text leaves exch.dxfscale unchanged, and the box goes back to it in the user's
        // units: with inch input, 50.8 is shown as 2.
        const float shown = settings.inchinput != 0 ? exch.dxfscale / 25.4f : exch.dxfscale;
        value.text = numtext(shown);
        return;
    }
    // The typed factor counts in the user's input units: 2 is stored as 50.8 with inch input and
    // as 2 with metric input.
    exch.dxfscale = static_cast<float>(settings.inchinput != 0 ? factor * 25.4 : factor);
}

void DXFoptions::Enter_Click() {
    // Leaving the factor box for the button takes what was typed.
    if (user.value && value.visible) value_LostFocus();
    exch.cadcleanopt = static_cast<int16_t>(cadclean.value);
    exch.cadfixopt = static_cast<int16_t>(cadfix.value);
    exch.orphansopt = static_cast<int16_t>(orphanschk.value);
    exch.extrusionflip = static_cast<int16_t>(extrude.value);
    visible = false;
}

// The click handlers write to exch at once, so these options are set to 0 here instead of being
// left as clicked.
void DXFoptions::cancel_Click() {
    exch.multiplefiles = 0;
    exch.cadcleanopt = 0;
    exch.orphansopt = 0;
    exch.extrusionflip = 0;
    visible = false;
    cancelled = true;
    core.cancelflag = 1;
}

// A request to close counts as Cancel, so cancelflag is set and the options are cleared.
bool DXFoptions::queryclose() {
    cancel_Click();
    return true;
}

bool DXFoptions::acceptanswer(const Answer& a) {
    if (a.kind == Answer::Kind::Ok) {
        Enter_Click();
        return true;
    }
    if (a.kind == Answer::Kind::Cancel) {
        cancel_Click();
        return true;
    }
    // Other kinds of answer are reported as not handled and change nothing.
    return false;
}

// The form ends with this call; callers find the outcome in exch and core.cancelflag.
void showdxfoptions() {
    DXFoptions form;
    ui().showmodal(form);
}

}  // namespace cnc
