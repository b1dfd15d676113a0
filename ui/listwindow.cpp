#include "ui/listwindow.h"
#include "ui/uistate.h"

namespace cnc {

LISTFORM::LISTFORM() {
    formname = "listform";
    printed.name = "printed";
    printed.fontname = fontname;
    printed.fontsize = fontsize;
}

std::vector<Control*> LISTFORM::controls() {
    // The window's own size is its place over the drawing window; without one the front end
    // sizes it for the lines.
    Form::width = width;
    Form::height = height;
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i > 0 ? "\n" : "") + lines[i];
    printed.caption = text;
    if (width > 0 && height > 0) printed.place(0, 0, width, height);
    else printed.left = -1;
    return {&printed};
}

LISTFORM& listform() { return uis.listform; }


void LISTFORM::listformexit() { ui().hideform(*this); }

void LISTFORM::keyup(int) { listformexit(); }

void LISTFORM::mousedown(int) { listformexit(); }

// A strip at the top gets out of the pointer's way once; the mode then flips between 1 and 2,
// and each move down goes to the same place, so it stays there.
void LISTFORM::mousemove() {
    if (uis.listmode == 2)
        positionlistform();
    else if (uis.listmode == 1)
        setlistmode();
}

bool LISTFORM::acceptanswer(const Answer& a) {
    switch (a.kind) {
        case Answer::Kind::Key: keyup(a.key); return true;
        case Answer::Kind::Click:
        case Answer::Kind::Point: mousedown(a.button); return true;
        case Answer::Kind::Cancel: keyup(27); return true;
        case Answer::Kind::Action:
            if (!a.action) return false;
            a.action(*this);
            return true;
        default: return false;
    }
}

void setlistmode() { uis.listmode = 2; }

void positionlistform() {
    uis.listmode = 1;
    listform().top = 0.2 * listform().drawingheight;
}

}  // namespace cnc
