// The nest data dialog: the job's names, material with grade, thickness and texts, and the
// density of the chosen material.
#include <string>

#include "config/configstate.h"
#include "config/controltraits.h"
#include "config/materials.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/numbers.h"
#include "nesting/dialogs/nestdialogs.h"
#include "nesting/neststate.h"
#include "nesting/dialogs/dialogsstate.h"
#include "platform/ui.h"
#include "ui/helpers.h"
#include "ui/msgtable.h"
#include "ui/numtext.h"

namespace cnc {

namespace {

constexpr int nestdataformyellow = 0x00FFFF;  // as the window system's colour value: blue, green, red

std::string nestdataformtrimmed(const std::string& s) {
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string entry(const materialrecord& m) { return nestdataformtrimmed(m.name) + " " + nestdataformtrimmed(m.grade); }

}  // namespace

nestdataform& nestdatadialog() {
    return nestdialogs.nestdatadialog;
}

nestdataform::nestdataform() {
    formname = "NESTDATA";
    width = 6240;
    height = 5400;
    LabelControl* labels[] = {&Nestnamed, &jobd, &Materiald, &Thicknessd, &Densityd, &Programmerd, &Customerd, &Notesd};
    const char* names[] = {"Nestnamed", "jobd", "Materiald", "Thicknessd", "Densityd", "Programmerd", "Customerd", "Notesd"};
    constexpr double top = 180, step = 420, h = 315;
    for (int i = 0; i < 8; ++i) {
        labels[i]->name = names[i];
        labels[i]->index = i;
        labels[i]->place(120, top + step * i + 30, 1620, h - 30);
        if (i == 2) continue;
        Text1[i].name = "Text1";
        Text1[i].index = i;
        Text1[i].place(1800, top + step * i, i == 3 || i == 4 ? 1500 : 4200, i == 7 ? 1100 : h);
    }
    Text1[2].visible = false;
    Text1[2].name = "Text1";
    Text1[2].index = 2;
    Text1[4].enabled = false;
    combo1.name = "combo1";
    combo1.kind = ControlKind::Combo;
    combo1.place(1800, top + step * 2, 4200, h);
    Label1.name = "Label1";
    Label1.place(3420, top + step * 3 + 30, 900, h - 30);
    Label2.name = "Label2";
    Label2.place(3420, top + step * 4 + 30, 900, h - 30);
    ok.name = "ok";
    ok.place(1440, 4680, 1335, 435);
    Command2.name = "Command2";
    Command2.place(3360, 4680, 1335, 435);
}

std::vector<Control*> nestdataform::controls() {
    combo1.onchange = [this] {
        if (!loading) showdensity();
    };
    combo1.onclick = [this] { showdensity(); };
    ok.onclick = [this] { okclick(); };
    Command2.onclick = [this] { cancelclick(); };
    return {&Nestnamed, &Text1[0], &jobd, &Text1[1], &Materiald, &combo1, &Thicknessd, &Text1[3], &Label1,
            &Densityd, &Text1[4], &Label2, &Programmerd, &Text1[5], &Customerd, &Text1[6], &Notesd, &Text1[7], &ok, &Command2};
}

void nestdataform::load() {
    controls();
    cancelled = false;
    caption = msg(57, 12, "Nest Data");
    Command2.caption = msg(54, 5, "Cancel");
    ok.caption = msg(111, 1, "Accept");
    Label2.caption = msg(111, 2, "kg/m3");
    Label1.caption = msg(7, 31, "mm  ");
    Notesd.caption = msg(7, 12, "Notes");
    Customerd.caption = msg(7, 11, "Customer");
    Programmerd.caption = msg(54, 7, "Programmer");
    Densityd.caption = msg(111, 3, "Density");
    Thicknessd.caption = msg(7, 22, "Thickness");
    Materiald.caption = msg(7, 21, "Material");
    jobd.caption = msg(7, 8, "Job");
    Nestnamed.caption = msg(111, 4, "Nest Name");
    const WindowMetrics m = ui().windowmetrics();
    left = (m.screenwidth - width) / 2;
    top = (m.screenheight - height) / 2;
    getmat2();
    checkthickness();
    setnestdata();
}

void nestdataform::getmat2() {
    loading = true;
    combo1.items.clear();
    combo1.listindex = -1;
    if (cfg.materialcount <= 0) {
        int16_t mode = 0, stop = 0;
        core.statusflag = 0;
        readlistfile(mode, stop);
        if (core.statusflag != 0 || cfg.materialcount <= 0) {
            core.statusflag = 0;
            cfg.materialsok = 0;
            loading = false;
            return;
        }
    }
    const int n = std::min<int>(cfg.materialcount, materialcapacity);
    if (nestdialogs.matindex > n || nestdialogs.matindex < 1) nestdialogs.matindex = 1;
    const std::string& material = core.nestmode ? nest.nestnames.nestmaterial : core.DWG1.material;
    const std::string& grade = core.nestmode ? nest.nestnames.nestgrade : core.DWG1.grade;
    for (int i = 1; i <= n; ++i) {
        const materialrecord& r = cfg.materialtable[i];
        combo1.items.push_back(entry(r));
        if (nestdataformtrimmed(r.name) == nestdataformtrimmed(material) && nestdataformtrimmed(r.grade) == nestdataformtrimmed(grade)) combo1.listindex = i - 1;
    }
    combotext = nestdataformtrimmed(material) + " " + nestdataformtrimmed(grade);
    loading = false;
}

void nestdataform::setnestdata() {
    if (settings.inchinput) {
        Label1.caption = msg(27, 14, "in ");
        Label2.caption = msg(111, 5, "lb/ft3");
    }
    Text1[0].text = nest.nestnames.nestjobname;
    Text1[1].text = nest.nestnames.nestjob;
    core.realreg = nest.nestnames.nestthickness;
    lengthtostr();
    Text1[3].text = core.strreg;
    core.DWG1.thickness = nest.nestnames.nestthickness;
    showdensity();
    Text1[5].text = nest.nestnames.nestprogrammer;
    Text1[6].text = nest.nestnames.nestcustomer;
    Text1[7].text = nest.nestnames.nestnotes;
    checkthickness();
}

void nestdataform::showdensity() {
    const int i = combo1.listindex;
    if (i >= 0 && i < static_cast<int>(combo1.items.size()) && i + 1 <= cfg.materialcount) {
        nestdialogs.matindex = static_cast<int16_t>(i + 1);
        combotext = combo1.items[static_cast<std::size_t>(i)];
        nest.nestnames.nestdensity = cfg.materialtable[nestdialogs.matindex].density;
    }
    const float f = cfg.densityfactor > 0 ? cfg.densityfactor : 1;
    Text1[4].text = fixedtext(nest.nestnames.nestdensity / f, 1);
}

void nestdataform::checkthickness() {
    thicknesscolour = nest.nestnames.nestthickness < core.tolerance && isrouter(settings.currentcontrol) ? nestdataformyellow : backcolour;
}

void nestdataform::thicknessgotfocus() {
    Text1[3].selstart = 0;
    Text1[3].sellength = static_cast<int>(Text1[3].text.size());
    if (!Text1[3].text.empty()) thicknesscolour = backcolour;
}

void nestdataform::resetnestdata() {
    nest.nestnames.nestjobname = Text1[0].text;
    nest.nestnames.nestjob = Text1[1].text;
    core.strreg = Text1[3].text;
    readlength();
    nest.nestnames.nestthickness = static_cast<float>(core.realreg);
    nest.nestnames.nestprogrammer = Text1[5].text;
    nest.nestnames.nestcustomer = Text1[6].text;
    nest.nestnames.nestnotes = Text1[7].text;
    const int i = combo1.listindex;
    if (i >= 0 && i + 1 <= cfg.materialcount) {
        const materialrecord& r = cfg.materialtable[i + 1];
        nest.nestnames.nestmaterial = nestdataformtrimmed(r.name);
        nest.nestnames.nestgrade = nestdataformtrimmed(r.grade);
        nestdialogs.matindex = static_cast<int16_t>(i + 1);
    }
    copynestdata();
    loadboxes();
    checkthickness();
}

void nestdataform::okclick() {
    resetnestdata();
    cancelled = false;
    visible = false;
}

void nestdataform::cancelclick() {
    core.cancelflag = 1;
    cancelled = true;
    visible = false;
}

bool nestdataform::queryclose() {
    cancelclick();
    return true;
}

bool nestdataform::acceptanswer(const Answer& a) {
    switch (a.kind) {
        case Answer::Kind::Ok: okclick(); return true;
        case Answer::Kind::Cancel: cancelclick(); return true;
        default: return false;
    }
}

void copynestdata() {
    core.DWG1.programmer = nest.nestnames.nestprogrammer;
    core.DWG1.thickness = nest.nestnames.nestthickness;
    core.DWG1.material = nest.nestnames.nestmaterial;
    core.DWG1.grade = nest.nestnames.nestgrade;
    nest.curnest.material = nest.nestnames.nestmaterial;
    nest.curnest.grade = nest.nestnames.nestgrade;
    nest.curnest.thickness = nest.nestnames.nestthickness;
    if (nest.nestnames.nestthickness > core.tolerance) reloaddefaults();
}


}  // namespace cnc
