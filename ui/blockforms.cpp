/*
 * Runs two CAD windows whose handlers leave their results in the shared core, uis and cad states
 * rather than returning them. The chooser lists the drawing's blocks, then hides itself with the
 * picked number in choicereg or with cancelflag set. The variables window lays one edit box over
 * the grid's current cell: typing is copied into the cell, and Enter or an arrow key turns that
 * cell into a dimension value and applies it. In both, scripted answers run the same handlers as
 * the user's own actions.
 */
#include "ui/blockforms.h"

#include <algorithm>

#include "config/setup.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "cad/cadstate.h"
#include "cad/shell/construct.h"
#include "cad/shell/icons.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// The trailing underscore keeps this constant reachable inside paraform's methods, where the plain
// name would find the member function keydown instead.
constexpr int keyenter = 13, keyup = 38, keydown_ = 40;

// Whether a cell's text starts with a number (blanks and a sign before it allowed).
bool leadingnumber(const std::string& text) {
    // Only the start of the text is tested: " -.5" passes because blanks, sign and point are
    // skipped before the digit, and "3abc" passes too, while "-", "." and empty text fail.
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    if (i < text.size() && text[i] == '.') ++i;
    return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

void selectall(TextControl& t) {
    t.selstart = 0;
    t.sellength = static_cast<int>(t.text.size());
}

// Seven columns with the block number's last digit in column 5, then the name.
std::string blockline(int n, const std::string& name) {
    std::string number = strdouble(n);
    std::string line(7, ' ');
    // Keeping the last five characters stops 5 - number.size() from wrapping below zero. A
    // two-character number goes in at offset 3 and leaves two blanks before the name.
    if (number.size() > 5) number = number.substr(number.size() - 5);
    line.replace(5 - number.size(), number.size(), number);
    return line + name;
}

}  // namespace

// ---------------------------------------------------------------- block chooser

blockfrmform::blockfrmform() {
    formname = "blockfrm";
    width = 3120;
    height = 4875;
    List1.name = "List1";
    Enterbtn.name = "Enterbtn";
    Cancelbtn.name = "Cancelbtn";
    List1.fontname = "sans serif";
    List1.fontsize = 9.75;
    List1.place(120, 120, 2880, 3960);
    Enterbtn.place(120, 4200, 1320, 495);
    Cancelbtn.place(1680, 4200, 1320, 495);
}

std::vector<Control*> blockfrmform::controls() {
    // Bound to the form being shown, never to one it was copied from.
    Enterbtn.onclick = [this] { enterclick(); };
    Cancelbtn.onclick = [this] { cancelclick(); };
    return {&List1, &Enterbtn, &Cancelbtn};
}

void blockfrmform::load() {
    caption = msg(149, 1, "Block Selection");
    Enterbtn.caption = msg(149, 2, "Select");
    Cancelbtn.caption = msg(54, 5, "Cancel");
    core.cancelflag = 0;
    List1.items.clear();
    List1.listindex = -1;
    // Blocks are numbered from 1, so list index 0 is block 1. The count is capped by the array's
    // capacity so that the loop stays inside it.
    const int count = std::min<int>(core.DWG1.blockcount, core.DWG1.blocks.capacity());
    for (int n = 1; n <= count; ++n) List1.items.push_back(blockline(n, core.DWG1.blocks[n].blockname));
}

void blockfrmform::enterclick() {
    // Turns the list index back into a block number; with nothing selected, -1 becomes 0.
    uis.choicereg = static_cast<int16_t>(List1.listindex + 1);
    visible = false;
}

void blockfrmform::cancelclick() {
    core.cancelflag = 1;
    cancelled = true;
    visible = false;
}

bool blockfrmform::queryclose() {
    cancelclick();
    return true;
}

bool blockfrmform::acceptanswer(const Answer& a) {
    switch (a.kind) {
        case Answer::Kind::Choice:
            // Choices count from 1: with three blocks, 3 selects index 2 and enterclick stores 3
            // again, while 0 and 4 are refused with nothing changed.
            if (a.choice < 1 || a.choice > static_cast<int>(List1.items.size())) return false;
            List1.setindex(a.choice - 1);
            enterclick();
            return true;
        case Answer::Kind::Ok: enterclick(); return true;
        case Answer::Kind::Cancel: cancelclick(); return true;
        default: return false;
    }
}

// ---------------------------------------------------------------- parametric variables

paraform::paraform() {
    formname = "para";
    width = 2610;
    height = 4755;
    parametricdata.name = "parametricdata";
    parametricdata.kind = ControlKind::Frame;
    paragrid.name = "paragrid";
    paragrid.row = 1;
    paragrid.col = 1;
    paragrid.container = "parametricdata";
    Text1.name = "Text1";
    Text1.alignment = AlignRight;
    Text1.container = "parametricdata";
    recalc.name = "recalc";
    minus.name = "minus";
    add.name = "add";
    parametricdata.place(0, 420, 2610, 4335);
    paragrid.place(60, 240, 2490, 3960);
    recalc.place(60, 0, 420, 375);
    minus.place(540, 0, 420, 375);
    add.place(1020, 0, 420, 375);
    recalc.picture = toolbaricon("RECALC");
    minus.picture = toolbaricon("MINUS");
    add.picture = toolbaricon("ADD");
}

std::vector<Control*> paraform::controls() {
    recalc.onclick = [this] { recalcclick(); };
    minus.onclick = [this] { minusclick(); };
    add.onclick = [this] { addclick(); };
    return {&parametricdata, &paragrid, &Text1, &recalc, &minus, &add};
}

void paraform::load() {
    caption = msg(150, 26, "Parametric");
    parametricdata.caption = msg(136, 4, "Drawing variables");
    recalc.tooltip = msg(136, 1, "Recalculate");
    minus.tooltip = msg(136, 2, "Remove from list");
    add.tooltip = msg(136, 3, "Add to list");
    uis.paraaction = 0;
    core.cancelflag = 0;
    Text1.visible = uis.paraeditable != 0;
}

// Only posts a request in paraaction: 1 adds, 2 removes, 3 recalculates, and 0 means none is
// pending.
void paraform::addclick() { uis.paraaction = 1; }

void paraform::minusclick() { uis.paraaction = 2; }

void paraform::recalcclick() {
    uis.paraaction = 3;
    uis.pararow = static_cast<int16_t>(paragrid.row);
    const std::string text = paragrid.cell(paragrid.row, paragrid.col);
    // A cell without a number would collapse the dimension to 0: nothing is applied.
    if (!leadingnumber(text)) {
        core.qntext = msg(136, 5, "Not a number: ") + text;
        qn(5);
        return;
    }
    // The cell's number is multiplied by this factor, so "2.5" with a factor of 2 gives 5. A
    // factor below the tolerance counts as 1, which keeps it from wiping out the value.
    float divisor = settings.ncfactor;
    if (divisor < core.tolerance) divisor = 1;
    core.realreg = static_cast<float>(val(text) * divisor);
    cad.dimparam = uis.pararow;
    applydimension();
}

void paraform::overlay() {
    const int r = paragrid.row, c = paragrid.col;
    double left = paragrid.left;
    for (int k = 1; k < c; ++k) left += paragrid.columnwidth(k);
    Text1.place(left, paragrid.top + r * paragrid.rowheight, paragrid.columnwidth(c), paragrid.rowheight);
    Text1.text = paragrid.cell(r, c);
    selectall(Text1);
}

void paraform::gridenter() {
    overlay();
    plotdimensions();
}

void paraform::text1change() { paragrid.cell(paragrid.row, paragrid.col) = Text1.text; }

void paraform::gridleave() { text1change(); }

void paraform::keydown(int key) {
    if (key == keyenter) {
        recalcclick();
        return;
    }
    if (key != keyup && key != keydown_) return;
    // The value must be applied before the row changes, because recalcclick reads the current row.
    // At the first or last row the arrow still recalculates but stays put.
    recalcclick();
    const int last = paragrid.rows() - 1;
    if (key == keyup && paragrid.row > 1) --paragrid.row;
    if (key == keydown_ && paragrid.row < last) ++paragrid.row;
    overlay();
}

void paraform::terminate() {
    core.cancelflag = 1;
    uis.paraaction = 0;
    visible = false;
}

bool paraform::queryclose() {
    // Closing the window counts as a cancel: terminate sets cancelflag, and cancelled is added
    // here.
    terminate();
    cancelled = true;
    return true;
}

void paraform::adjframe() { parametricdata.height = ui().windowmetrics().toolbarheight + paragrid.height; }

bool paraform::acceptanswer(const Answer& a) {
    switch (a.kind) {
        case Answer::Kind::Cancel: queryclose(); return true;
        case Answer::Kind::Key: keydown(a.key); return true;
        case Answer::Kind::Text:
            Text1.settext(a.text);
            text1change();
            return true;
        default: return false;
    }
}

namespace {
}  // namespace

}  // namespace cnc
