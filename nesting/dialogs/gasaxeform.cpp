// The gas-axe dialog: the grid, reach, overcut and start move of the scrap cuts and when they
// are cut. Opened by "Use Grid" it also makes the plate's cuts on the grid.
#include <string>

#include "config/configstate.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/numbers.h"
#include "nesting/neststate.h"
#include "nesting/dialogs/dialogsstate.h"
#include "nesting/dialogs/nestdialogs.h"
#include "nesting/bridges/gasaxe.h"
#include "paths/pathsstate.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/numtext.h"

namespace cnc {

namespace {

float lengthfactor() { return settings.unitfactor > core.tolerance ? settings.unitfactor : 1.0f; }

std::string shown(float mm) {
    core.realreg = mm / lengthfactor();
    realtostr(2);
    return core.strreg;
}

float stored(const std::string& text) { return csingle(val(text) * lengthfactor()); }

}  // namespace

gasaxeform& gasaxedialog() {
    return nestdialogs.gasaxedialog;
}

gasaxeform::gasaxeform() {
    formname = "gasaxe";
    width = 5400;
    height = 3480;
    struct row {
        LabelControl* label;
        const char* labelname;
        Control* box;
        const char* boxname;
        LabelControl* unit;
        const char* unitname;
    };
    row rows[] = {{&xgridlbl, "xgridlbl", &xgridval, "xgridval", &xgridunitlbl, "xgridunitlbl"},
                  {&ygridlbl, "ygridlbl", &ygridval, "ygridval", &ygridunitlbl, "ygridunitlbl"},
                  {&gasaxemaxlbl, "gasaxemaxlbl", &gasaxemaxval, "gasaxemaxval", &gasaxemaxunitlbl, "gasaxemaxunitlbl"},
                  {&gasoverlbl, "gasoverlbl", &overcutval, "overcutval", &overcutunitlbl, "overcutunitlbl"},
                  {&gasunderlbl, "gasunderlbl", &undercutval, "undercutval", &undercutunitlbl, "undercutunitlbl"},
                  {&lblgasaxe, "lblgasaxe", &cmbgasaxe, "cmbgasaxe", nullptr, nullptr}};
    constexpr double top = 180, step = 420;
    for (int i = 0; i < 6; ++i) {
        const double t = top + step * i;
        rows[i].label->name = rows[i].labelname;
        rows[i].label->place(120, t + 30, 2400, 285);
        rows[i].box->name = rows[i].boxname;
        rows[i].box->place(2580, t, 1500, 315);
        if (rows[i].unit) {
            rows[i].unit->name = rows[i].unitname;
            rows[i].unit->place(4200, t + 30, 900, 285);
        }
    }
    cmbgasaxe.kind = ControlKind::Combo;
    enter.name = "enter";
    enter.place(1080, 2820, 1335, 435);
    cancel.name = "cancel";
    cancel.place(2880, 2820, 1335, 435);
}

std::vector<Control*> gasaxeform::controls() {
    enter.onclick = [this] { enterclick(); };
    cancel.onclick = [this] { cancelclick(); };
    return {&xgridlbl,   &xgridval,    &xgridunitlbl,    &ygridlbl,   &ygridval,       &ygridunitlbl,
            &gasaxemaxlbl, &gasaxemaxval, &gasaxemaxunitlbl, &gasoverlbl, &overcutval,  &overcutunitlbl,
            &gasunderlbl, &undercutval, &undercutunitlbl, &lblgasaxe,  &cmbgasaxe,      &enter, &cancel};
}

void gasaxeform::load() {
    controls();
    cancelled = false;
    caption = msg(115, 36, "Gas Axe");
    xgridlbl.caption = msg(164, 8, "X grid distance");
    ygridlbl.caption = msg(164, 7, "Y grid distance");
    gasaxemaxlbl.caption = msg(164, 6, "Maximum axe distance");
    gasoverlbl.caption = msg(28, 11, "Overcut distance");
    gasunderlbl.caption = msg(164, 5, "Move start distance");
    lblgasaxe.caption = msg(164, 4, "Apply gas axe");
    enter.caption = msg(164, 2, "Apply");
    cancel.caption = msg(54, 5, "Cancel");
    overcutval.tooltip = msg(164, 3, "A negative value stops short of the part");
    undercutval.tooltip = msg(164, 1, "May be positive or negative");
    xgridunitlbl.caption = ygridunitlbl.caption = gasaxemaxunitlbl.caption = overcutunitlbl.caption =
        undercutunitlbl.caption = cfg.lengthlabel;
    const axesettings& s = nest.axeparameters;
    xgridval.text = shown(s.xgrid);
    ygridval.text = shown(s.ygrid);
    gasaxemaxval.text = shown(s.maxaxe);
    overcutval.text = shown(s.overcut);
    undercutval.text = shown(s.movestart);
    if (cmbgasaxe.items.empty()) cmbgasaxe.items = {msg(164, 9, "After nest"), msg(164, 10, "Before nest")};
    cmbgasaxe.listindex = s.applyaxe == 1 ? 1 : 0;
}

void gasaxeform::enterclick() {
    axesettings& s = nest.axeparameters;
    s.xgrid = stored(xgridval.text);
    s.ygrid = stored(ygridval.text);
    s.maxaxe = stored(gasaxemaxval.text);
    s.overcut = stored(overcutval.text);
    s.movestart = stored(undercutval.text);
    core.cancelflag = 0;
    cancelled = false;
    visible = false;
    if (usegrid) {
        pth.axecount = 0;
        genaxecuts();
    }
    s.applyaxe = cmbgasaxe.listindex == 1 ? 1 : 0;
}

void gasaxeform::cancelclick() {
    cancelled = true;
    visible = false;
}

bool gasaxeform::acceptanswer(const Answer& a) {
    switch (a.kind) {
        case Answer::Kind::Ok: enterclick(); return true;
        case Answer::Kind::Cancel: cancelclick(); return true;
        default: return false;
    }
}

}  // namespace cnc
