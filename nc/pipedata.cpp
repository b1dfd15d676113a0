// The pipe cutting data dialog. Inch entries are inches whatever unit the NC output is
// written in: a diameter shown in inches and entered back unchanged must stay the same.
#include "nc/pipedata.h"

#include <cmath>
#include <string>

#include "config/configstate.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/numbers.h"
#include "exchange/exchangestate.h"
#include "nc/ncstate.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/numtext.h"

namespace cnc {

namespace {

constexpr int entrycolour = 0xFFFFFF;
constexpr int disabledcolour = 0xC0C0C0;
constexpr int greycolour = 0xC0C0C0;

std::string trimmed(std::string s) {
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return std::string();
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace

std::string pipelengthtext(float mm) {
    if (settings.inchinput) {
        float inches = mm / settings.inchfactor;
        return trimmed(feetinches(inches));
    }
    core.realreg = mm;
    realtostr(3);
    return trimmed(core.strreg);
}

float pipelengthvalue(const std::string& text) {
    if (settings.inchinput) return parselength(text) * settings.inchfactor;
    return static_cast<float>(val(text));
}

getaflagfrm::getaflagfrm() {
    formname = "getaflagfrm";
    borderstyle = 1;
    width = 3105;
    height = 4515;
    aflagfrm.name = "aflagfrm";
    aflagfrm.kind = ControlKind::Frame;
    aflagfrm.place(225, 210, 2625, 1425);
    aopt.name = "aopt";
    aopt.place(360, 345, 2100, 405);
    aopt.container = "aflagfrm";
    xopt.name = "xopt";
    xopt.place(360, 735, 2130, 525);
    xopt.container = "aflagfrm";
    dialbl.name = "dialbl";
    dialbl.place(270, 1815, 2415, 345);
    dialbl.alignment = AlignCentre;
    diatxt.name = "diatxt";
    diatxt.place(270, 2295, 1920, 390);
    diaunitslbl.name = "diaunitslbl";
    diaunitslbl.place(2430, 2295, 615, 405);
    diaunitslbl.alignment = AlignCentre;
    steplbl.name = "steplbl";
    steplbl.place(270, 2775, 2415, 345);
    steplbl.alignment = AlignCentre;
    steptxt.name = "steptxt";
    steptxt.place(240, 3210, 1920, 390);
    stepunitslbl.name = "stepunitslbl";
    stepunitslbl.place(2385, 3195, 615, 405);
    stepunitslbl.alignment = AlignCentre;
    Enterbtn.name = "Enterbtn";
    Enterbtn.place(255, 3765, 1095, 630);
    Exitbtn.name = "Exitbtn";
    Exitbtn.place(1635, 3810, 1020, 615);
    for (Control* c : std::vector<Control*>{&aflagfrm, &aopt, &xopt, &dialbl, &diatxt, &diaunitslbl, &steplbl, &steptxt,
                                             &stepunitslbl, &Enterbtn, &Exitbtn}) {
        c->fontname = "MS Sans Serif";
        c->fontsize = 9.75;
    }
    aflagfrm.backcolour = greycolour;
}

std::vector<Control*> getaflagfrm::controls() {
    aopt.onclick = [this] { aopt_Click(); };
    xopt.onclick = [this] { xopt_Click(); };
    Enterbtn.onclick = [this] { Enterbtn_Click(); };
    Exitbtn.onclick = [this] { Exitbtn_Click(); };
    return {&aflagfrm, &aopt, &xopt, &dialbl, &diatxt, &diaunitslbl, &steplbl, &steptxt, &stepunitslbl, &Enterbtn, &Exitbtn};
}

void getaflagfrm::Form_Load() {
    caption = msg(61, 8, "PIPE cutting data");
    aopt.caption = msg(61, 11, "Rotary  A  axis");
    xopt.caption = msg(61, 12, "Flat X Axis");
    dialbl.caption = msg(61, 13, "Pipe Diameter");
    steplbl.caption = msg(61, 5, "Step distance");
    Enterbtn.caption = msg(54, 6, "Enter");
    Exitbtn.caption = msg(22, 15, "Exit");
    diaunitslbl.caption = stepunitslbl.caption = "mm";
    core.statusflag = 0;
    core.cancelflag = 0;
    if (settings.ncfactor < core.tolerance) settings.ncfactor = 1;
    diatxt.text = pipelengthtext(nc.pipediameter);
    if (nc.pipestep < core.tolerance) nc.pipestep = 20 * core.gaptolerance;
    steptxt.text = pipelengthtext(nc.pipestep);
    loading = true;
    aopt.value = nc.rotaryaxis ? 1 : 0;
    xopt.value = nc.rotaryaxis ? 0 : 1;
    loading = false;
    enabledia();
    const std::string unit = trimmed(cfg.lengthlabel.empty() ? std::string(settings.inchinput ? "in" : "mm") : cfg.lengthlabel);
    diaunitslbl.caption = stepunitslbl.caption = unit;
}

void getaflagfrm::Enterbtn_Click() {
    core.cancelflag = 0;
    setpipedia();
    visible = false;
}

void getaflagfrm::Exitbtn_Click() {
    core.cancelflag = 1;
    cancelled = true;
    visible = false;
}

void getaflagfrm::aopt_Click() {
    nc.rotaryaxis = 1;
    aopt.value = 1;
    xopt.value = 0;
    enabledia();
}

void getaflagfrm::xopt_Click() {
    nc.rotaryaxis = 0;
    aopt.value = 0;
    xopt.value = 1;
    enabledia();
}

void getaflagfrm::diatxt_GotFocus() {
    diatxt.selstart = 0;
    diatxt.sellength = static_cast<int>(diatxt.text.size());
}

void getaflagfrm::setpipedia() {
    nc.pipediameter = pipelengthvalue(diatxt.text);
    nc.pipestep = pipelengthvalue(steptxt.text);
}

void getaflagfrm::enabledia() {
    const bool on = nc.rotaryaxis != 0;
    diatxt.enabled = steptxt.enabled = on;
    fieldcolour = on ? entrycolour : disabledcolour;
}

bool getaflagfrm::acceptanswer(const Answer& a) {
    if (a.kind == Answer::Kind::Ok) Enterbtn_Click();
    else if (a.kind == Answer::Kind::Cancel) Exitbtn_Click();
    else return false;
    return true;
}

void askpipedata() {
    exch.pipeoutput = 1;
    getaflagfrm pipe;
    ui().showmodal(pipe);
    pipe.unload();
    core.cancelflag = 0;
    core.statusflag = 0;
}

}  // namespace cnc
