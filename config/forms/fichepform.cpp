/*
 * Lets the user edit six job values in a modal form: load copies them from cfg and core.DWG1 into
 * the text boxes, and Command1_Click copies them back. The form leaves the shared values alone
 * between those two steps, so Command2_Click can cancel by just hiding the form. Box order ties
 * the code together: the same index, 0 to 5, picks a label, its text box and the value behind it.
 */
#include "config/fichepform.h"

#include "config/configstate.h"
#include "core/corestate.h"
#include "core/numbers.h"
#include "platform/controlevents.h"
#include "platform/ui.h"
#include "ui/msgtable.h"

namespace cnc {

namespace {

// The leading number of a box as a 32-bit real: 0 when it has none, and a value beyond the
// range of the real is refused as 0 too, so the program head never writes an overflow.
float boxnumber(const std::string& text) {
    bool ok = true;
    const float v = csingle(val(text), &ok);
    return ok ? v : 0.0f;
}

}  // namespace

fichepform::fichepform() {
    formname = "fichep";
    width = 5400;
    height = 3480;
    for (int i = 0; i < 6; ++i) {
        const auto k = static_cast<std::size_t>(i);
        Label1[k].name = "Label1";
        Label1[k].index = i;
        // Rows are 420 apart and a label sits 60 lower than its box: for i = 2 the label is at
        // 1020 and the box at 960.
        Label1[k].place(120, 180 + 420.0 * i, 1800, 255);
        Text1[k].name = "Text1";
        Text1[k].index = i;
        Text1[k].alignment = AlignRight;
        Text1[k].place(2040, 120 + 420.0 * i, 2400, 315);
    }
    mmlabel.name = "mmlabel";
    // Level with the label of row 2, the thickness: 180 + 840 = 1020.
    mmlabel.place(4500, 180 + 420.0 * 2, 720, 255);
    Command1.name = "Command1";
    Command2.name = "Command2";
    Command1.kind = Command2.kind = ControlKind::Button;
    Command1.place(1080, 2760, 1440, 420);
    Command2.place(2880, 2760, 1440, 420);
}

fichepform::~fichepform() {
    // The handlers capture this, so those set through controlevents are dropped before the form is
    // gone.
    for (Control* c : controls()) dropcontrolevents(*c);
}

std::vector<Control*> fichepform::controls() {
    Command1.onclick = [this] { Command1_Click(); };
    Command2.onclick = [this] { Command2_Click(); };
    std::vector<Control*> all;
    for (int i = 0; i < 6; ++i) {
        TextControl& t = Text1[static_cast<std::size_t>(i)];
        // i is captured by value because the handler runs long after the loop variable has ended.
        t.onclick = [this, i] { Text1_Click(i); };
        controlevents(t).ongotfocus = [this, i] { Text1_Click(i); };
        all.push_back(&Label1[static_cast<std::size_t>(i)]);
        all.push_back(&t);
    }
    for (Control* c : std::initializer_list<Control*>{&mmlabel, &Command1, &Command2}) all.push_back(c);
    return all;
}

void fichepform::load() {
    loading = true;
    caption = "FICHEP DATA";
    static const char* const labels[6] = {"Job Number", "Fitting", "Thickness", "Filename", "Part Width", "Part Height"};
    for (int i = 0; i < 6; ++i) Label1[static_cast<std::size_t>(i)].caption = msg(176, static_cast<int16_t>(160 + i), labels[i]);
    mmlabel.caption = msg(176, 166, "mm  ");
    Command1.caption = msg(176, 167, "Enter");
    Command2.caption = msg(176, 168, "Cancel");
    Text1[0].text = cfg.fichepjob;
    Text1[1].text = cfg.fichepfitting;
    Text1[2].text = strsingle(core.DWG1.thickness);
    Text1[3].text = cfg.fichepfilename;
    Text1[4].text = strsingle(core.DWG1.partwidth);
    Text1[5].text = strsingle(core.DWG1.partheight);
    loading = false;
}

// The three sizes pass through boxnumber, so a blank or unreadable box stores 0 and does not keep
// the old size.
void fichepform::Command1_Click() {
    cfg.fichepjob = Text1[0].text;
    cfg.fichepfitting = Text1[1].text;
    core.DWG1.thickness = boxnumber(Text1[2].text);
    cfg.fichepfilename = Text1[3].text;
    core.DWG1.partwidth = boxnumber(Text1[4].text);
    core.DWG1.partheight = boxnumber(Text1[5].text);
    cancelled = false;
    visible = false;
}

void fichepform::Command2_Click() {
    cancelled = true;
    visible = false;
}

// Selects the whole text on a click or on focus, so that typing replaces the old value.
void fichepform::Text1_Click(int index) {
    if (index < 0 || index > 5) return;
    TextControl& t = Text1[static_cast<std::size_t>(index)];
    t.selstart = 0;
    t.sellength = static_cast<int>(t.text.size());
}

bool fichepform::acceptanswer(const Answer& a) {
    switch (a.kind) {
        case Answer::Kind::Ok: Command1_Click(); return true;
        case Answer::Kind::Cancel: Command2_Click(); return true;
        default: return false;
    }
}

void showfichep() {
    fichepform form;
    ui().showmodal(form);
    form.unload();
}

}  // namespace cnc
