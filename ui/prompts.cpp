#include "ui/prompts.h"

#include "config/setup.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "platform/form.h"
#include "platform/ui.h"
#include "ui/analyse.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/numtext.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

constexpr int keyenter = 13;
constexpr int keyescape = 27;

void selectall(TextControl& t) {
    t.selstart = 0;
    t.sellength = static_cast<int>(t.text.size());
}

// The text a user types for a scripted number.
std::string typednumber(double v) { return numtextd(v); }

}  // namespace

// ---- string entry ----

QN10FORM::QN10FORM() {
    formname = "QN10FORM";
    Frame1.name = "Frame1";
    Text1.name = "Text1";
    Enter.name = "Enter";
    Abort.name = "Abort";
    // The prompt is the frame's caption; the answer box lies in the frame, the buttons beside.
    width = 6765;
    height = 1170;
    Frame1.kind = ControlKind::Frame;
    Frame1.place(60, 0, 4860, 1110);
    Text1.container = "Frame1";
    Text1.place(120, 420, 4620, 345);
    Enter.place(5040, 150, 1575, 375);
    Abort.place(5040, 630, 1575, 375);
}

std::vector<Control*> QN10FORM::controls() {
    // Bound to the form being shown, never to one it was copied from.
    Enter.onclick = [this] { enterclick(); };
    Abort.onclick = [this] { abortclick(); };
    return {&Frame1, &Text1, &Enter, &Abort};
}

void QN10FORM::load() {
    Frame1.caption = msg(50, 1, "Enter string");
    Abort.caption = msg(54, 5, "Cancel");
    Enter.caption = msg(54, 6, "Enter");
    initform();
}

void QN10FORM::initform() {
    Text1.masked = uis.maskedentry != 0;
    Text1.text = core.strreg;
    selectall(Text1);
    caption.clear();
    Frame1.caption = core.qntext;
    keyflag = 0;
}

void QN10FORM::accept() {
    core.qntext = Text1.text;
    core.cancelflag = 0;
    cancelled = false;
    visible = false;
}

void QN10FORM::cancel() {
    core.qntext.clear();
    core.cancelflag = 1;
    cancelled = true;
    visible = false;
}

void QN10FORM::text1keydown(int) { keyflag = 1; }

void QN10FORM::text1keyup(int key) {
    // The Enter that confirmed the previous step must not confirm this prompt.
    if (key == keyenter && keyflag) {
        keyflag = 0;
        accept();
    }
}

void QN10FORM::enterclick() { accept(); }
void QN10FORM::enterkeyup(int key) {
    if (key == keyescape) cancel();
}
void QN10FORM::abortclick() { cancel(); }
void QN10FORM::framemousedown(int button) {
    if (button == 1) accept();
    else if (button == 2) cancel();
}
void QN10FORM::queryunload() { cancel(); }

bool QN10FORM::acceptanswer(const Answer& a) {
    switch (a.kind) {
        case Answer::Kind::Text:
        case Answer::Kind::Number:
            Text1.settext(a.kind == Answer::Kind::Text ? a.text : typednumber(a.x));
            text1keydown(0);
            text1keyup(keyenter);
            return true;
        case Answer::Kind::Ok: enterclick(); return true;
        case Answer::Kind::Cancel: abortclick(); return true;
        case Answer::Kind::Click: framemousedown(a.button); return !visible;
        case Answer::Kind::Key:
            if (a.key == keyescape) {
                queryunload();
                return true;
            }
            text1keyup(a.key);
            return !visible;
        default: return false;
    }
}

// ---- single number ----

qn11form::qn11form() {
    formname = "qn11form";
    Frame1.name = "Frame1";
    Text1.name = "Text1";
    Command1.name = "Command1";
    Command2.name = "Command2";
    width = 4395;
    height = 1560;
    Frame1.kind = ControlKind::Frame;
    Frame1.place(60, 0, 4275, 900);
    Text1.container = "Frame1";
    Text1.alignment = AlignRight;
    Text1.place(120, 420, 4035, 345);
    Command1.place(240, 1020, 1800, 420);
    Command2.place(2340, 1020, 1800, 420);
}

std::vector<Control*> qn11form::controls() {
    Command1.onclick = [this] { command1click(); };
    Command2.onclick = [this] { command2click(); };
    return {&Frame1, &Text1, &Command1, &Command2};
}

void qn11form::load() {
    Command1.caption = msg(54, 6, "Enter");
    Command2.caption = msg(52, 1, "Abort");
    caption = msg(52, 2, "Enter single number");
    stripleadspace();
    Text1.text = core.strreg;
    selectall(Text1);
    Frame1.caption = core.qntext;
    keyflag = 0;
}

void qn11form::text1keyup(int) { keyflag = 1; }

void qn11form::text1keydown(int key) {
    if (key == keyenter && keyflag) command1click();
}

void qn11form::command1click() {
    core.qntext = Text1.text;
    core.cancelflag = 0;
    cancelled = false;
    visible = false;
}

void qn11form::command2click() {
    core.cancelflag = 1;
    cancelled = true;
    visible = false;
}

void qn11form::queryunload() { command2click(); }

bool qn11form::acceptanswer(const Answer& a) {
    switch (a.kind) {
        case Answer::Kind::Text:
        case Answer::Kind::Number:
            Text1.settext(a.kind == Answer::Kind::Text ? a.text : typednumber(a.x));
            text1keyup(0);
            text1keydown(keyenter);
            return true;
        case Answer::Kind::Ok: command1click(); return true;
        case Answer::Kind::Cancel: command2click(); return true;
        case Answer::Kind::Key:
            if (a.key == keyescape) {
                queryunload();
                return true;
            }
            text1keydown(a.key);
            return !visible;
        default: return false;
    }
}

// ---- X,Y pair ----

QN12FORM::QN12FORM() {
    formname = "QN12FORM";
    Frame1.name = "Frame1";
    Text1.name = "Text1";
    Text2.name = "Text2";
    Command1.name = "Command1";
    Command2.name = "Command2";
    width = 4530;
    height = 1635;
    Frame1.kind = ControlKind::Frame;
    Frame1.place(60, 0, 4410, 960);
    for (TextControl* t : {&Text1, &Text2}) {
        t->container = "Frame1";
        t->alignment = AlignRight;
    }
    Text1.place(120, 420, 2040, 345);
    Text2.place(2250, 420, 2040, 345);
    Command1.place(240, 1080, 1875, 420);
    Command2.place(2400, 1080, 1875, 420);
}

std::vector<Control*> QN12FORM::controls() {
    Command1.onclick = [this] { command1click(); };
    Command2.onclick = [this] { command2click(); };
    return {&Frame1, &Text1, &Text2, &Command1, &Command2};
}

void QN12FORM::load() {
    Frame1.caption = "X,Y";
    Command1.caption = msg(54, 6, "Enter");
    Command2.caption = msg(54, 5, "Cancel");
    setqn12data();
}

void QN12FORM::setqn12data() {
    keyflag = 0;
    Frame1.caption = core.strreg;
    if (!uis.plainnumber) {
        core.realreg /= settings.unitfactor;
        uis.realreg2 /= settings.unitfactor;
    }
    int16_t decimals = settings.inchinput ? 4 : 5;
    auto defaulttext = [&](TextControl& box) {
        realtostr(decimals);
        stripleadspace();
        box.text = core.strreg == "0" ? std::string() : core.strreg;
        selectall(box);
    };
    defaulttext(Text1);
    core.realreg = uis.realreg2;
    defaulttext(Text2);
    focus = 1;
}

void QN12FORM::accept() {
    core.strreg = Text1.text;
    uis.dirpart = Text2.text;
    core.cancelflag = 0;
    cancelled = false;
    visible = false;
}

void QN12FORM::cancel() {
    core.cancelflag = 1;
    cancelled = true;
    visible = false;
}

void QN12FORM::text1keydown(int key) {
    keyflag = 1;
    if (key == keyescape) cancel();
}

void QN12FORM::text1keyup(int key) {
    if (key == keyenter && keyflag) {
        keyflag = 0;
        focus = 2;
        selectall(Text2);
    }
}

void QN12FORM::text2keyup(int key) {
    if (key == keyenter) accept();
}

void QN12FORM::command1click() { accept(); }
void QN12FORM::command2click() { cancel(); }
void QN12FORM::command2keypress(int key) {
    if (key == keyescape) cancel();
}
void QN12FORM::mousedown(int button) {
    if (button == 2) cancel();
}
void QN12FORM::queryunload() { cancel(); }

bool QN12FORM::acceptanswer(const Answer& a) {
    switch (a.kind) {
        case Answer::Kind::Point:
            Text1.settext(typednumber(a.x));
            text1keydown(0);
            text1keyup(keyenter);
            Text2.settext(typednumber(a.y));
            text2keyup(keyenter);
            return true;
        case Answer::Kind::Text:
            Text1.settext(a.text);
            text1keydown(0);
            text1keyup(keyenter);
            text2keyup(keyenter);
            return true;
        case Answer::Kind::Ok: command1click(); return true;
        case Answer::Kind::Cancel: command2click(); return true;
        case Answer::Kind::Click: mousedown(a.button); return !visible;
        case Answer::Kind::Key:
            if (a.key == keyescape) {
                text1keydown(keyescape);
                return true;
            }
            return false;
        default: return false;
    }
}

}  // namespace cnc
