// The list picker of the materials: built once when first loaded, hidden after each choice,
// so later showings offer the same list. The choice goes to `choicereg` (1-based, 0 when no
// row is selected) or `cancelflag`.
#include <algorithm>
#include <string>

#include "config/materials.h"
#include "nesting/costing/costing.h"
#include "nesting/nesting.h"
#include "platform/controlevents.h"
#include "platform/ui.h"
#include "ui/analyse.h"
#include "ui/msgtable.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "nesting/costing/costingstate.h"
#include "ui/uistate.h"

namespace cnc {

genlistform::genlistform() {
    formname = "genlist";
    width = 3600;
    height = 3000;
    // No close, minimise or maximise box.
    borderstyle = 1;
    genlist2.name = "genlist2";
    genlist2.place(60, 60, 3480, 2880);
}

std::vector<Control*> genlistform::controls() {
    // A click only selects a row; the double click picks it.
    genlist2.onclick = nullptr;
    ControlEvents& list = controlevents(genlist2);
    list.ondoubleclick = [this] { genlist2_DblClick(); };
    list.onkeyup = [this](int key, int) { genlist2_KeyUp(key); };
    list.onmouseup = [this](int button, int, double, double) { genlist2_MouseUp(button); };
    return {&genlist2};
}

void genlistform::load() {
    controls();
    caption = msg(53, 1, "select one");
    if (built) return;
    built = true;
    genlist2.items.clear();
    genlist2.listindex = -1;
    const int count = std::min<int>(cfg.materialcount, materialcapacity);
    for (int k = 1; k <= count; ++k) {
        std::string name = cfg.materialtable[k].name, grade = cfg.materialtable[k].grade;
        rtrimlen(name);
        rtrimlen(grade);
        genlist2.items.push_back(name + " " + grade);
    }
}

bool genlistform::queryclose() {
    genlist2_KeyUp(27);
    return true;
}

bool genlistform::acceptanswer(const Answer& a) {
    switch (a.kind) {
        case Answer::Kind::Choice:
            genlist2.setindex(a.choice >= 1 && a.choice <= static_cast<int>(genlist2.items.size()) ? a.choice - 1 : -1);
            genlist2_DblClick();
            return true;
        case Answer::Kind::Ok: genlist2_KeyUp(13); return true;
        case Answer::Kind::Cancel: genlist2_KeyUp(27); return true;
        case Answer::Kind::Key:
            if (a.key != 13 && a.key != 27) return false;
            genlist2_KeyUp(a.key);
            return true;
        default: return false;
    }
}

void genlistform::genlist2_DblClick() {
    uis.choicereg = static_cast<int16_t>(genlist2.listindex >= 0 ? genlist2.listindex + 1 : 0);
    visible = false;
}

void genlistform::genlist2_KeyUp(int key) {
    if (key == 13) {
        genlist2_DblClick();
    } else if (key == 27) {
        core.cancelflag = 1;
        visible = false;
    }
}

void genlistform::genlist2_MouseUp(int button) {
    if (button == 2) genlist2_KeyUp(27);
}

void showgenlist() { ui().showmodal(nestcosting.genlist); }

}  // namespace cnc
