// The translation dialog: the operator picks the input and the output machine, their folders
// and which output process replaces each input process, and may save or restore the choice.
#include <algorithm>
#include <utility>
#include <string>

#include "config/configstate.h"
#include "config/controls.h"
#include "config/machines.h"
#include "config/settings.h"
#include "config/statefiles.h"
#include "core/corestate.h"
#include "core/filenames.h"
#include "core/numbers.h"
#include "graphics/layoutindex.h"
#include "nc/ncroutines.h"
#include "nc/ncstate.h"
#include "nctools/nctoolsstate.h"
#include "nctools/translate.h"
#include "nctools/ncparts.h"
#include "platform/ui.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

constexpr int transformmapcapacity = 25;
constexpr int brightred = 12, brightwhite = 15, transformlightgrey = 7;

std::size_t transformat(int i) { return static_cast<std::size_t>(i); }

}  // namespace

Zudozezu::Zudozezu() {
    formname = "Zudozezu";
    MSFlexGrid1.name = "MSFlexGrid1";
    MSFlexGrid2.name = "MSFlexGrid2";
    MSFlexGrid1.enabled = false;
    change1.onclick = [this] { change1_Click(); };
    change2.onclick = [this] { change2_Click(); };
    upbtn.onclick = [this] { upbtn_Click(); };
    downbtn.onclick = [this] { downbtn_Click(); };
    changeinputbtn.onclick = [this] { changeinputbtn_Click(); };
    changeoutputbtn.onclick = [this] { changeoutputbtn_Click(); };
    filesave.onclick = [this] { filesave_Click(); };
    filerestore.onclick = [this] { filerestore_Click(); };
    transtop.onclick = [this] { transtop_Click(); };
    Command1.onclick = [this] { Command1_Click(); };
    drvintxt.enabled = drvtran.enabled = false;
    // Two columns, the input machine's on the left and the output machine's on the right, each
    // its labels, its process grid and its folder; the file and run buttons along the bottom.
    // The grids are as wide as their three columns need to show "Type" whole.
    constexpr double side = 7440, gap = 120;
    width = gap + side + gap + side + gap;
    height = 6420;
    struct column {
        LabelControl *heading, *hash, *number, *control, *controller, *type, *typenumber;
        ButtonControl* change;
        LabelControl *description, *machine;
        GridControl* grid;
        LabelControl* pathlabel;
        TextControl* path;
        ButtonControl* pathchange;
    };
    const column input{&label1, &Label4, &nm1, &Label8, &langlbl1, &Label9, &control1, &change1, &Label5, &machinelabel1,
                       &MSFlexGrid1, &Label13, &drvintxt, &changeinputbtn};
    const column output{&Label2, &Label6, &nm2, &Label7, &langlbl2, &Label11, &control2, &change2, &Label10, &machinelabel2,
                        &MSFlexGrid2, &Label3, &drvtran, &changeoutputbtn};
    auto lay = [side](const column& c, double l) {
        c.heading->place(l, 120, 3000, 300);
        c.heading->fontsize = 9.75;
        c.hash->place(l, 540, 240, 285);
        c.number->place(l + 300, 540, 600, 285);
        c.control->place(l + 960, 540, 900, 285);
        c.controller->place(l + 1920, 540, side - 1920, 285);
        c.type->place(l, 900, 600, 285);
        c.typenumber->place(l + 660, 900, 900, 285);
        c.change->place(l + side - 1200, 855, 1200, 375);
        c.description->place(l, 1320, 1200, 285);
        c.machine->place(l + 1260, 1320, side - 1260, 285);
        c.grid->place(l, 1740, side, 3000);
        c.pathlabel->place(l, 4860, 3000, 285);
        c.path->place(l, 5160, side - 1200, 315);
        c.pathchange->place(l + side - 1080, 5130, 1080, 375);
    };
    const double right = gap + side + gap;
    lay(input, gap);
    lay(output, right);
    // The row movers under the output grid, at its right.
    upbtn.place(right + side - 1080, 4800, 480, 300);
    downbtn.place(right + side - 480, 4800, 480, 300);
    upbtn.caption = "\u25B2";
    downbtn.caption = "\u25BC";
    filesave.place(gap, 5820, 1200, 420);
    filerestore.place(gap + 1320, 5820, 1200, 420);
    transtop.place(width - gap - 2520, 5820, 1200, 420);
    Command1.place(width - gap - 1200, 5820, 1200, 420);
    const std::pair<Control*, const char*> names[] = {
        {&label1, "label1"}, {&Label2, "Label2"}, {&Label4, "Label4"}, {&Label6, "Label6"}, {&nm1, "nm1"}, {&nm2, "nm2"},
        {&Label8, "Label8"}, {&Label7, "Label7"}, {&langlbl1, "langlbl1"}, {&langlbl2, "langlbl2"}, {&Label9, "Label9"},
        {&Label11, "Label11"}, {&control1, "control1"}, {&control2, "control2"}, {&change1, "change1"},
        {&change2, "change2"}, {&Label5, "Label5"}, {&Label10, "Label10"}, {&machinelabel1, "machinelabel1"},
        {&machinelabel2, "machinelabel2"}, {&upbtn, "upbtn"}, {&downbtn, "downbtn"}, {&Label13, "Label13"},
        {&drvintxt, "drvintxt"}, {&changeinputbtn, "changeinputbtn"}, {&Label3, "Label3"}, {&drvtran, "drvtran"},
        {&changeoutputbtn, "changeoutputbtn"}, {&filesave, "filesave"}, {&filerestore, "filerestore"},
        {&transtop, "transtop"}, {&Command1, "Command1"}};
    for (const auto& [c, n] : names) c->name = n;
}

std::vector<Control*> Zudozezu::controls() {
    return {&label1, &Label2, &Label4, &Label6, &nm1, &nm2, &Label8, &Label7, &langlbl1, &langlbl2, &Label9, &Label11,
            &control1, &control2, &change1, &change2, &Label5, &Label10, &machinelabel1, &machinelabel2, &MSFlexGrid1,
            &MSFlexGrid2, &upbtn, &downbtn, &Label13, &drvintxt, &changeinputbtn, &Label3, &drvtran, &changeoutputbtn,
            &filesave, &filerestore, &transtop, &Command1};
}

void Zudozezu::heading(GridControl& g) {
    g.setsize(1, 3);
    const double w = g.width > 0 ? g.width * 0.98 : 12 * 600;
    g.colwidth = {w / 12, w * 4 / 12, w * 7 / 12};
    g.cell(0, 0) = std::string("Type");
    g.cell(0, 1) = "";
    g.cell(0, 2) = std::string("Operation");
}

void Zudozezu::processrow(GridControl& g, int16_t cls, const std::string& name) {
    g.addrow();
    const int r = g.rows() - 1;
    g.cell(r, 0) = inttext(cls);
    g.cell(r, 1) = core.strreg;
    g.cell(r, 2) = name;
}

void Zudozezu::load() {
    loading = true;
    caption = std::string("ZudoZEZU");
    label1.caption = std::string("NC Input");
    Label2.caption = std::string("NC Output");
    Label4.caption = Label6.caption = "#";
    Label8.caption = Label7.caption = std::string("Control");
    Label9.caption = Label11.caption = std::string("Type");
    change1.caption = change2.caption = changeinputbtn.caption = changeoutputbtn.caption = std::string("Change");
    Label5.caption = Label10.caption = std::string("Description");
    Label13.caption = std::string("Input NC Path");
    Label3.caption = std::string("Output NC Path");
    filesave.caption = std::string("Save ");
    filerestore.caption = std::string("Restore");
    transtop.caption = std::string("Cancel");
    Command1.caption = std::string("Continue");
    core.statusflag = 0;
    core.cancelflag = 0;
    loading = false;
    if (settings.machinecount <= 0) {
        core.qntext = std::string("need to set up MACHINES.DAT");
        qn(7);
        core.cancelflag = 1;
        closed = true;
        visible = false;
        return;
    }
    loaddefaulttransfile();
    core.statusflag = 0;
    loadbothmachines();
    visible = true;
}

void Zudozezu::loadbothmachines() {
    if (nctools.transinmachine == 0) nctools.transinmachine = settings.currentmachine;
    loadncmachine(2);
    MSFlexGrid1.enabled = false;
    heading(MSFlexGrid2);
    for (int r = 1; r <= nctools.transoutcount; ++r) MSFlexGrid2.addrow();
    loadncmachine(1);
    if (!nctools.transinpath.empty()) drvintxt.text = nctools.transinpath;
    drvtran.text = nctools.transoutpath;
    grid2refresh();
}

void Zudozezu::loadncmachine(int16_t which) {
    if (nctools.transoutmachine == 0) nctools.transoutmachine = nctools.transinmachine;
    const int16_t m = which == 1 ? nctools.transinmachine : nctools.transoutmachine;
    if (m < 1 || m > settings.machinecount || !settings.machines.valid(m)) return;
    const std::string keptfolder = core.workdir;
    const int16_t keptmachine = settings.currentmachine;
    settings.currentmachine = m;
    settings.currentcontrol = settings.machines[m].controltype;
    controlname();
    LabelControl& number = which == 1 ? nm1 : nm2;
    LabelControl& name = which == 1 ? langlbl1 : langlbl2;
    LabelControl& type = which == 1 ? control1 : control2;
    LabelControl& description = which == 1 ? machinelabel1 : machinelabel2;
    number.caption = inttext(m);
    name.caption = settings.controllername;
    type.caption = inttext(settings.currentcontrol);
    description.caption = settings.machines[m].description;
    GridControl& grid = which == 1 ? MSFlexGrid1 : MSFlexGrid2;
    if (which == 2) {
        applymachinerecord();
        nc.controlfileloaded = 0;
        readcontrolfile();
    } else {
        selectncmachine();
    }
    heading(grid);
    const int count = std::clamp<int>(nc.processcount, 0, transformmapcapacity);
    if (which == 1) {
        nctools.transincount = static_cast<int16_t>(count);
        for (int p = 1; p <= count; ++p) {
            cfg.loopindex = static_cast<int16_t>(p);
            processkindname();
            processrow(MSFlexGrid1, nc.processclass[transformat(p)], nc.processname[transformat(p)]);
        }
    } else {
        nctools.transoutcount = static_cast<int16_t>(count);
        for (int p = 1; p <= transformmapcapacity; ++p) {
            nctools.transoutclass[transformat(p)] = p <= count ? nc.processclass[transformat(p)] : int16_t{0};
            nctools.transoutname[transformat(p)] = p <= count ? nc.processname[transformat(p)] : std::string();
        }
        if (nctools.transmapset == 0) initmappro();
        grid2refresh();
        const int16_t in = nctools.transinmachine;
        if (in >= 1 && in <= settings.machinecount) {
            settings.currentmachine = in;
            applymachinerecord();
        }
        core.workdir = keptfolder;
        nc.controlfileloaded = 0;
        readcontrolfile();
    }
    settings.currentmachine = keptmachine;
    while (MSFlexGrid2.rows() < MSFlexGrid1.rows()) MSFlexGrid2.addrow();
}

void Zudozezu::initmappro() {
    nctools.transmap.fill(0);
    for (int a = 1; a <= std::min<int>(nctools.transoutcount, transformmapcapacity); ++a) nctools.transmap[transformat(a)] = static_cast<int16_t>(a);
    nctools.transmapset = 1;
}

void Zudozezu::fillmappro() {
    const int in = nctools.transincount, out = std::min<int>(nctools.transoutcount, transformmapcapacity);
    if (in < 1 || in > out) return;
    bool used[transformmapcapacity + 1] = {};
    for (int r = 1; r <= transformmapcapacity; ++r) {
        const int v = nctools.transmap[transformat(r)];
        if (v >= 1 && v <= transformmapcapacity) used[v] = true;
    }
    for (int r = in + 1; r <= out; ++r) {
        if (nctools.transmap[transformat(r)] != 0) continue;
        for (int v = 1; v <= out; ++v) {
            if (used[v]) continue;
            nctools.transmap[transformat(r)] = static_cast<int16_t>(v);
            used[v] = true;
            break;
        }
    }
}

void Zudozezu::grid2refresh() {
    heading(MSFlexGrid2);
    nctools.transoutcount = static_cast<int16_t>(std::clamp<int>(nctools.transoutcount, 0, transformmapcapacity));
    if (nctools.transincount > 0) {
        fillmappro();
        const int rows = std::min<int>(std::max(nctools.transincount, nctools.transoutcount), transformmapcapacity);
        for (int r = 1; r <= rows; ++r) {
            const int v = nctools.transmap[transformat(r)];
            if (v >= 1 && v <= nctools.transoutcount) {
                cfg.loopindex = static_cast<int16_t>(v);
                // The class name of the output machine's process.
                const int16_t keptclass = nc.processclass[transformat(v)];
                nc.processclass[transformat(v)] = nctools.transoutclass[transformat(v)];
                processkindname();
                nc.processclass[transformat(v)] = keptclass;
                processrow(MSFlexGrid2, nctools.transoutclass[transformat(v)], nctools.transoutname[transformat(v)]);
            } else {
                MSFlexGrid2.addrow();
            }
            checkmatch(r);
        }
    }
    while (MSFlexGrid2.rows() < MSFlexGrid1.rows()) MSFlexGrid2.addrow();
    showrow();
}

void Zudozezu::checkmatch(int row) {
    if (row < 1 || row >= MSFlexGrid1.rows() || row >= MSFlexGrid2.rows()) return;
    const std::string in = MSFlexGrid1.cell(row, 0), out = MSFlexGrid2.cell(row, 0);
    if (!out.empty() && in != out) MSFlexGrid2.at(row, 0).backcolour = brightred;
}

void Zudozezu::showrow() {
    const int r = nctools.transnrow;
    if (r < 1 || r >= MSFlexGrid2.rows()) return;
    for (auto& c : MSFlexGrid2.cells[transformat(r)]) c.backcolour = transformlightgrey;
    checkmatch(r);
}

void Zudozezu::hiderow() {
    const int r = nctools.transnrow;
    if (r < 1 || r >= MSFlexGrid2.rows()) return;
    for (auto& c : MSFlexGrid2.cells[transformat(r)]) c.backcolour = brightwhite;
}

void Zudozezu::grid2click(int row) {
    hiderow();
    nctools.transnrow = static_cast<int16_t>(row);
    MSFlexGrid2.row = row;
    showrow();
}

void Zudozezu::upbtn_Click() {
    const int r = nctools.transnrow;
    if (r < 2 || r >= MSFlexGrid2.rows() || r > transformmapcapacity) return;
    std::swap(nctools.transmap[transformat(r)], nctools.transmap[transformat(r - 1)]);
    nctools.transnrow = static_cast<int16_t>(r - 1);
    grid2refresh();
}

void Zudozezu::downbtn_Click() {
    const int r = nctools.transnrow;
    if (r < 1 || r > MSFlexGrid2.rows() - 2 || r + 1 > transformmapcapacity) return;
    std::swap(nctools.transmap[transformat(r)], nctools.transmap[transformat(r + 1)]);
    nctools.transnrow = static_cast<int16_t>(r + 1);
    grid2refresh();
}

void Zudozezu::change1_Click() {
    if (nctools.transinmachine != 0) {
        settings.currentmachine = nctools.transinmachine;
        changencmachine();
        if (core.statusflag == 0 && core.cancelflag == 0) {
            nctools.transinmachine = settings.currentmachine;
            loadncmachine(1);
            readplotstate(12);
            nctools.transinpath = core.workdir;
            drvintxt.text = nctools.transinpath;
        }
        settings.currentmachine = nctools.transinmachine;
    }
    initmappro();
    grid2refresh();
    core.statusflag = core.cancelflag = 0;
}

void Zudozezu::change2_Click() {
    settings.currentmachine = nctools.transoutmachine;
    changencmachine();
    initmappro();
    if (core.statusflag == 0 && core.cancelflag == 0) {
        nctools.transoutmachine = settings.currentmachine;
        loadncmachine(2);
    }
    core.statusflag = core.cancelflag = 0;
    settings.currentmachine = nctools.transinmachine;
}

void Zudozezu::changeinputbtn_Click() {
    const std::string kept = core.workdir;
    core.workdir = nctools.transinpath;
    core.qntext = std::string("Select input path ") + langlbl1.caption;
    choosedir();
    if (!core.cancelflag && !core.qntext.empty()) {
        nctools.transinpath = core.qntext;
        if (nctools.transinpath.back() != '/' && nctools.transinpath.back() != '\\') nctools.transinpath += '/';
        drvintxt.text = nctools.transinpath;
    }
    core.workdir = kept;
    core.statusflag = core.cancelflag = 0;
}

void Zudozezu::changeoutputbtn_Click() {
    const std::string kept = core.workdir;
    core.workdir = nctools.transoutpath;
    core.qntext = std::string("Select output path ") + langlbl2.caption;
    choosedir();
    if (!core.cancelflag && !core.qntext.empty()) {
        nctools.transoutpath = core.qntext;
        if (nctools.transoutpath.back() != '/' && nctools.transoutpath.back() != '\\') nctools.transoutpath += '/';
        drvtran.text = nctools.transoutpath;
    }
    core.workdir = kept;
    core.statusflag = core.cancelflag = 0;
}

void Zudozezu::filesave_Click() {
    const std::string kept = core.workdir;
    core.workdir = core.homedir;
    core.qntext = std::string("Save translation file");
    uis.strreg2 = std::string("TRN filename");
    uis.filemask = "*.TRN";
    core.strreg = nctools.lasttrn.empty() ? std::string("*.TRN") : nctools.lasttrn;
    core.cancelflag = 0;
    savefiledialog();
    std::string name = core.qntext;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (!core.cancelflag && !name.empty()) {
        nctools.lasttrn = name;
        core.fullpathreg = name;
        writetransfile();
    }
    core.workdir = kept;
    core.statusflag = core.cancelflag = 0;
}

void Zudozezu::filerestore_Click() {
    for (int asked = 0; asked < 100; ++asked) {
        const std::string kept = core.workdir;
        core.workdir = core.homedir;
        core.qntext = std::string("Load translation file");
        uis.filemask = "*.TRN";
        core.strreg = nctools.lasttrn;
        getfilename();
        core.workdir = kept;
        if (core.cancelflag) break;
        const std::string name = core.fullpathreg;
        if (!fileexists(name)) {
            core.qntext = msg(22, 7, "File ") + name + msg(22, 8, " Not found");
            qn(7);
            continue;
        }
        nctools.lasttrn = name;
        core.filenamereg = name;
        readtransfile();
        if (nctools.transinmachine > 0 && nctools.transoutmachine > 0) loadbothmachines();
        break;
    }
    core.statusflag = core.cancelflag = 0;
}

void Zudozezu::Command1_Click() {
    visible = false;
    closed = true;
}

void Zudozezu::transtop_Click() {
    core.statusflag = 1;
    visible = false;
    closed = true;
}

bool Zudozezu::queryclose() {
    cancelled = true;
    core.cancelflag = 1;
    visible = false;
    closed = true;
    return true;
}

void Zudozezu::unload() {
    if (cancelled) core.cancelflag = 1;
    nctools.transoutpath = drvtran.text;
    visible = false;
}

bool Zudozezu::acceptanswer(const Answer& a) {
    if (a.kind == Answer::Kind::Ok) {
        Command1_Click();
        return true;
    }
    if (a.kind == Answer::Kind::Cancel) {
        transtop_Click();
        return true;
    }
    return false;
}

void showtranslationdialog() {
    Zudozezu form;
    ui().showmodal(form);
    const int16_t status = core.statusflag, cancel = core.cancelflag;
    form.unload();
    core.statusflag = status;
    core.cancelflag = static_cast<int16_t>(cancel || core.cancelflag);
}

}  // namespace cnc
