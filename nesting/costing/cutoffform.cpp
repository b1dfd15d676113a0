// The plate cutoff dialog: how a nested plate is trimmed. It edits only the trim settings; the
// trim line, its drawing and its NC output read them.
#include <string>

#include "nesting/costing/nesttools.h"
#include "ui/realtext.h"
#include "nesting/plates/nestundo.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/numtext.h"
#include "config/configstate.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/numbers.h"
#include "nesting/neststate.h"
#include "nesting/costing/costingstate.h"

namespace cnc {

namespace {

// Edits the three trim settings in nest.trimsettings through one modal form that lives in
// nestcosting. load turns the stored lengths into text by dividing by the input factor, and
// enterclick multiplies them back, so both must use the same factor. The trim type is written as
// soon as a list entry is picked, because setcutoffon reads it from the settings to enable the two
// length fields. The lengths are written when Enter is handled. Closing the window by any other
// route ends in cancelclick.
constexpr int cutoffformwhite = 0xFFFFFF, cutoffformlightgrey = 0xC0C0C0;

std::string decimals(float v, int16_t d) { return realtext(v, d); }

// A factor below 1 counts as 1, so the divisions in load cannot meet zero. With a factor of 25.4,
// a stored 12.7 is shown as 0.5 and read back as 12.7.
float inputfactor() { return settings.unitfactor < 1 ? 1.0f : settings.unitfactor; }

}  // namespace

cutoffform& cutoffdialog() {
    return nestcosting.cutoffdialog;
}

cutoffform::cutoffform() {
    formname = "cutoff";
    width = 4800;
    height = 2400;
    borderstyle = 3;
    label3.name = "label3";
    Label1.name = "Label1";
    Label2.name = "Label2";
    widthunits.name = "widthunits";
    sepunits.name = "sepunits";
    cutofflist.name = "cutofflist";
    scrapwidthval.name = "scrapwidthval";
    scrapsepval.name = "scrapsepval";
    enter.name = "enter";
    cancel.name = "cancel";
    label3.place(120, 285, 2040, 270);
    cutofflist.place(2280, 240, 1680, 315);
    Label1.place(120, 765, 2040, 270);
    scrapwidthval.place(2280, 720, 1200, 315);
    widthunits.place(3600, 765, 900, 270);
    Label2.place(120, 1245, 2040, 270);
    scrapsepval.place(2280, 1200, 1200, 315);
    sepunits.place(3600, 1245, 900, 270);
    enter.place(720, 1800, 1335, 435);
    cancel.place(2520, 1800, 1335, 435);
}

// The handlers capture this, so they belong to the object whose controls() ran; a repeated call
// just replaces them.
std::vector<Control*> cutoffform::controls() {
    cutofflist.onchange = [this] { cutofflistclick(); };
    scrapwidthval.onclick = [this] { scrapwidthvalclick(); };
    scrapsepval.onclick = [this] { scrapsepvalclick(); };
    enter.onclick = [this] { enterclick(); };
    cancel.onclick = [this] { cancelclick(); };
    return {&label3, &cutofflist, &Label1, &scrapwidthval, &widthunits, &Label2, &scrapsepval, &sepunits, &enter, &cancel};
}

void cutoffform::load() {
    controls();
    loading = true;
    cancelled = false;
    caption = msg(127, 1, "Plate cutoff");
    label3.caption = msg(127, 2, "Trim Line Type");
    Label1.caption = msg(127, 4, "Minimum remnant width");
    Label2.caption = msg(127, 3, "Trim line clearance");
    enter.caption = msg(54, 6, "Enter");
    cancel.caption = msg(54, 5, "Cancel");
    widthunits.caption = sepunits.caption = cfg.lengthlabel;
    trimlinesettings& t = nest.trimsettings;
    // The type doubles as the list index below, so it must lie within the three entries before
    // setcutoffon and listindex use it.
    if (t.trimtype < 0 || t.trimtype > 2) t.trimtype = 0;
    setcutoffon();
    cutofflist.items = {msg(45, 5, "None"), msg(127, 5, "Contoured"), msg(127, 6, "Straight")};
    cutofflist.listindex = t.trimtype;
    const bool inch = settings.inchinput != 0;
    if (settings.unitfactor < 1) settings.unitfactor = 1;
    const float f = inputfactor();
    // Enter with type 0 stores both lengths as 0, so the next load lands here and offers the
    // defaults again: 150 and 10, or 20 and 0.5 times the factor for inch input.
    if (t.minremnantwidth < core.tolerance) t.minremnantwidth = inch ? 20 * f : 150.0f;
    if (t.trimclearance < core.tolerance) t.trimclearance = inch ? 0.5f * f : 10.0f;
    scrapwidthval.text = decimals(t.minremnantwidth / f, 2);
    scrapsepval.text = decimals(t.trimclearance / f, 2);
    loading = false;
}

// Works from the stored type, not from the list, so it must run after each change of trimtype.
void cutoffform::setcutoffon() {
    const int16_t type = nest.trimsettings.trimtype;
    scrapwidthval.enabled = scrapsepval.enabled = type != 0;
    widthbackcolour = type == 1 ? cutoffformwhite : cutoffformlightgrey;
    sepbackcolour = type == 0 ? cutoffformlightgrey : cutoffformwhite;
}

void cutoffform::cutofflistclick() {
    const int i = cutofflist.listindex;
    // With no entry selected the index is -1, and the stored type stays as it was.
    if (i < 0 || i > 2) return;
    nest.trimsettings.trimtype = static_cast<int16_t>(i);
    setcutoffon();
}

void cutoffform::cutofflistscroll() {
    const int n = static_cast<int>(cutofflist.items.size());
    if (n == 0) return;
    // Steps to the next entry and wraps: with three entries 2 goes to 0, and so does -1. The click
    // handler is then called directly so that the settings follow.
    cutofflist.listindex = cutofflist.listindex + 1 >= n || cutofflist.listindex < 0 ? 0 : cutofflist.listindex + 1;
    cutofflistclick();
}

void cutoffform::scrapwidthvalclick() {
    scrapwidthval.selstart = 0;
    scrapwidthval.sellength = static_cast<int>(scrapwidthval.text.size());
}

void cutoffform::scrapsepvalclick() {
    scrapsepval.selstart = 0;
    scrapsepval.sellength = static_cast<int>(scrapsepval.text.size());
}

void cutoffform::enterclick() {
    trimlinesettings& t = nest.trimsettings;
    const int i = cutofflist.listindex;
    // The type is taken from the list again, and a missing selection counts as type 0.
    t.trimtype = static_cast<int16_t>(i >= 0 && i <= 2 ? i : 0);
    if (t.trimtype != 0) {
        const float f = inputfactor();
        t.minremnantwidth = static_cast<float>(val(scrapwidthval.text) * f);
        t.trimclearance = static_cast<float>(val(scrapsepval.text) * f);
    } else {
        t.minremnantwidth = t.trimclearance = 0;
    }
    core.cancelflag = 0;
    cancelled = false;
    visible = false;
}

void cutoffform::cancelclick() {
    cancelled = true;
    visible = false;
}

bool cutoffform::queryclose() {
    // Closing the window counts as Cancel, so the length texts are not read.
    cancelclick();
    return true;
}

bool cutoffform::acceptanswer(const Answer& a) {
    switch (a.kind) {
        case Answer::Kind::Ok: enterclick(); return true;
        case Answer::Kind::Cancel: cancelclick(); return true;
        // False tells the caller that this kind of answer was not used; the form stays as it is.
        default: return false;
    }
}

void platecutoffdialog() {
    cutoffform& form = cutoffdialog();
    ui().showmodal(form);
    // Enter and Cancel only hide the form, so it is unloaded here once the modal call has
    // returned.
    form.unload();
}

}  // namespace cnc
