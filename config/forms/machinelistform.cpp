/*
 * Shows the NC machines in a grid where the user can choose, sort, add or remove one, and switches
 * the program over to the choice. changencmachine runs the dialog and loads the chosen machine;
 * the form itself just moves settings.currentmachine, except that adding or removing a machine can
 * load one at once through setnewmachine. Machines are numbered from 1 in settings.machines, grid
 * row 0 is the heading, and after a sort the number in column 0 is what ties a row to its machine.
 * core.cancelflag tells a cancel from a choice throughout.
 */
#include "config/machinelistform.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "bevel/bevelstate.h"
#include "cad/shell/recentfiles.h"
#include "config/configstate.h"
#include "config/controls.h"
#include "config/machines.h"
#include "config/ncdisplay.h"
#include "config/settings.h"
#include "config/statefiles.h"
#include "core/corestate.h"
#include "core/filenames.h"
#include "core/lettercase.h"
#include "core/numbers.h"
#include "ncread/ncread.h"
#include "nctools/nctoolsstate.h"
#include "nesting/files/cutlist.h"
#include "nesting/nesting.h"
#include "nesting/engine/nestrun.h"
#include "nesting/shell/neststartup.h"
#include "paths/pathsettings.h"
#include "paths/pathsstate.h"
#include "platform/controlevents.h"
#include "platform/ui.h"
#include "ui/analyse.h"
#include "ui/filehelpers.h"
#include "ui/helpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/title.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// The number text of a grid cell, as the machine list writes numbers.
std::string numbercell(int v) { return strsingle(static_cast<float>(v)); }

// Nesting is what remains when neither the CAD nor the plot mode is set; core.nestmode is not
// consulted.
bool nestingprogram() { return !core.cadmode && !core.plotmode; }

}  // namespace

ncmachineform::ncmachineform() {
    formname = "ncmachine";
    width = 11400;
    height = 5400;
    mselect.name = "mselect";
    mselect.kind = ControlKind::Frame;
    mselect.place(120, 60, 11160, 4560);
    mgrid.name = "mgrid";
    mgrid.container = "mselect";
    mgrid.place(120, 300, 10920, 4140);
    for (int i = 0; i < 6; ++i) {
        sortbtn[static_cast<std::size_t>(i)].name = "sortbtn";
        sortbtn[static_cast<std::size_t>(i)].index = i;
        sortbtn[static_cast<std::size_t>(i)].kind = ControlKind::Button;
        sortbtn[static_cast<std::size_t>(i)].container = "mselect";
    }
    for (ButtonControl* b : {&addcontrol, &removecontrol, &Enter, &Reject, &cmdCopy}) b->kind = ControlKind::Button;
    addcontrol.name = "addcontrol";
    addcontrol.place(120, 4740, 480, 420);
    addcontrol.caption = "+";
    removecontrol.name = "removecontrol";
    removecontrol.place(660, 4740, 480, 420);
    removecontrol.caption = "-";
    Enter.name = "Enter";
    Enter.place(7920, 4740, 1560, 420);
    Reject.name = "Reject";
    Reject.place(9660, 4740, 1560, 420);
    cmdCopy.name = "cmdCopy";
    cmdCopy.place(1200, 4740, 1200, 420);
    cmdCopy.visible = false;
}

// controls is called here for its list of controls; setting the handlers again on the way does no
// harm, as they are dropped straight after.
ncmachineform::~ncmachineform() {
    for (Control* c : controls()) dropcontrolevents(*c);
}

std::vector<Control*> ncmachineform::controls() {
    for (int i = 0; i < 6; ++i) sortbtn[static_cast<std::size_t>(i)].onclick = [this, i] { sortbtn_Click(i); };
    addcontrol.onclick = [this] { addcontrol_Click(); };
    removecontrol.onclick = [this] { removecontrol_Click(); };
    Enter.onclick = [this] { Enter_Click(); };
    Reject.onclick = [this] { reject_Click(); };
    cmdCopy.onclick = [this] { cmdCopy_Click(); };
    controlevents(mgrid).ondoubleclick = [this] { mgrid_DblClick(); };
    std::vector<Control*> all{&mselect, &mgrid};
    for (auto& b : sortbtn) all.push_back(&b);
    for (Control* c : std::initializer_list<Control*>{&addcontrol, &removecontrol, &Enter, &Reject, &cmdCopy}) all.push_back(c);
    return all;
}

void ncmachineform::load() {
    loading = true;
    caption = msg(176, 60, "Select Machine");
    mselect.caption = msg(176, 61, "Select NC machine");
    addcontrol.tooltip = msg(176, 62, "Add new SETUP.DAT");
    removecontrol.tooltip = msg(176, 63, "Remove NC machine ");
    Enter.caption = msg(176, 64, "Enter");
    Reject.caption = msg(176, 65, "Cancel");
    cmdCopy.caption = msg(176, 66, "Copy");
    cmdCopy.tooltip = addcontrol.tooltip;
    loading = false;
    // With an empty list the grid is left unfilled, since the code below relies on at least one
    // machine.
    if (settings.machinecount == 0) {
        ui().messagebox(msg(176, 67, "Check MACHINES.DAT"), MB_OK);
        return;
    }
    if (settings.translationstate != 2) writehandover();
    // Kept so that reject_Click can put the machine in use back.
    settings.previousmachine = settings.currentmachine;

    const std::array<std::string, 6> headers{"#",
                                             msg(176, 68, "Desciption"),
                                             msg(176, 69, "Setup file"),
                                             msg(176, 70, "Control"),
                                             msg(176, 71, "NC Control Type"),
                                             msg(176, 72, "Home directory")};
    // The control column takes from the description the room its heading needs to be read
    // (a fifth of a column's share showed a few of its letters); the grid keeps its width.
    const std::array<double, 6> share{0.3, 1.7, 0.8, 0.5, 0.8, 2};
    // One share unit: a grid 10920 wide gives 0.95 * 10920 / 6 = 1729, so the number column gets
    // 519 and the description 2939. The shares add up to 6.1, which keeps the total of about 10547
    // inside the grid.
    const double w = std::round(0.95 * mgrid.width / 6);
    mgrid.setsize(settings.machinecount + 1, 6);
    double x = mgrid.left;
    for (int c = 0; c < 6; ++c) {
        const auto k = static_cast<std::size_t>(c);
        mgrid.colwidth[k] = std::round(share[k] * w);
        mgrid.cell(0, c) = headers[k];
        ButtonControl& b = sortbtn[k];
        b.caption = headers[k];
        // The sort buttons lie exactly over the heading cells, so x has to advance by the same
        // rounded width the column got.
        b.place(x, mgrid.top, mgrid.colwidth[k], mgrid.rowheight);
        x += mgrid.colwidth[k];
    }
    // With every state at 0, the first click on any heading sorts downwards.
    sortstate.fill(0);
    if (settings.currentmachine == 0) settings.currentmachine = 1;
    setgrid();
    initgrid();
    addcontrol.enabled = removecontrol.enabled = settings.translationstate != 2;
}

// Row and machine number are the same here, which holds only while the grid is unsorted. Numbers
// outside 1 to machinecount are ignored.
void ncmachineform::setonerow(int16_t& row) {
    if (row < 1 || row > settings.machinecount) return;
    const machinerecord& m = settings.machines[row];
    mgrid.cell(row, 0) = numbercell(m.rowno);
    mgrid.cell(row, 1) = m.description;
    mgrid.cell(row, 2) = m.setupfile;
    mgrid.cell(row, 3) = numbercell(m.controltype);
    mgrid.cell(row, 4) = m.controlfile;
    // A machine without a folder of its own shows the program's home folder.
    mgrid.cell(row, 5) = m.homefolder.empty() ? core.homedir : m.homefolder;
}

void ncmachineform::setgrid() {
    for (int16_t r = 1; r <= settings.machinecount; ++r) setonerow(r);
}

// Puts the cursor on the machine in use, adding rows first if the grid is too short: machine 4
// needs five rows, counting the heading.
void ncmachineform::initgrid() {
    while (mgrid.rows() < settings.currentmachine + 1) mgrid.addrow();
    mgrid.row = std::max<int>(settings.currentmachine, 1);
    mgrid.col = 0;
}

// Keeps the heading row and drops the rest; an empty grid stays empty.
void ncmachineform::cleardata() { mgrid.cells.resize(std::min<std::size_t>(mgrid.cells.size(), 1)); }

// Gives the machine number shown in a grid row, which stays right after a sort because it is read
// from the cell and not taken from the row's position. The heading and rows outside the grid give
// 0.
int16_t ncmachineform::rownumber(int row) {
    if (row < 1 || row >= mgrid.rows()) return 0;
    return cint16(val(mgrid.cell(row, 0)));
}

// Takes the highlighted machine and closes the form through Enter_Click, which calls back here.
// That second call ends at the comparison below, because currentmachine already equals the row's
// number, so the two methods do not loop.
void ncmachineform::mgrid_DblClick() {
    const int16_t number = rownumber(mgrid.row);
    if (number == settings.currentmachine) return;
    core.answerflag = 1;
    // reject_Click raises this flag before it reaches here, which keeps the highlighted row from
    // replacing the machine just restored.
    if (core.cancelflag) return;
    settings.currentmachine = number;
    Enter_Click();
}

// Takes the highlighted row first, so Enter works as a double click does; it also closes the form
// when that row is already the machine in use.
void ncmachineform::Enter_Click() {
    mgrid_DblClick();
    visible = false;
}

void ncmachineform::reject_Click() {
    // Has to be set before Enter_Click, which would otherwise take the highlighted row as the
    // choice.
    core.cancelflag = 1;
    cancelled = true;
    settings.currentmachine = settings.previousmachine;
    Enter_Click();
}

// Sorts the body rows on one column and turns the direction round for the next click on it. Only
// the grid cells move; settings.machines keeps its order.
void ncmachineform::sortbtn_Click(int index) {
    if (index < 0 || index > 5 || mgrid.rows() < 2) return;
    const auto k = static_cast<std::size_t>(index);
    mgrid.col = index;
    mgrid.row = 1;
    // The number and control columns compare as values, so 10 ranks above 9; as text "10" would
    // come before "9".
    const bool numeric = index == 0 || index == 3;
    const bool descending = sortstate[k] == 0;
    // Skips the heading, which must stay in row 0.
    auto first = mgrid.cells.begin() + 1;
    // The sort is stable, so rows with equal keys keep the order an earlier sort on another column
    // gave them.
    std::stable_sort(first, mgrid.cells.end(), [&](const auto& a, const auto& b) {
        const std::string& ta = a.size() > k ? a[k].text : std::string();
        const std::string& tb = b.size() > k ? b[k].text : std::string();
        if (numeric) {
            const double va = val(ta), vb = val(tb);
            return descending ? va > vb : va < vb;
        }
        return descending ? ta > tb : ta < tb;
    });
    sortstate[k] = static_cast<int16_t>(1 - sortstate[k]);
}

void ncmachineform::removecontrol_Click() {
    // The last remaining machine cannot be removed.
    if (settings.machinecount < 2) return;
    // The machine the row shows, as a double click would take it: after a sort the row's place
    // in the grid is not the machine's place in the list.
    const int16_t r = rownumber(mgrid.row);
    if (r < 1 || r > settings.machinecount) return;
    settings.previousmachine = settings.machines[r].rowno;
    core.qntext = msg(176, 73, "Remove ") + settings.machines[r].description + msg(176, 74, " Are you sure");
    uis.defaultanswer = 1;
    qn(8);
    if (core.answerflag != 1 || core.cancelflag) {
        // A refusal is cleared here; left set, the flag would make the next double click do
        // nothing.
        core.cancelflag = 0;
        return;
    }
    // Closes the gap and renumbers: removing 2 of 4 moves 3 to 2 and 4 to 3, then blanks slot 4
    // and lowers the count to 3. rowno must go on matching the slot, because the grid shows it and
    // rownumber reads it back.
    for (int i = r; i < settings.machinecount; ++i) {
        settings.machines[i] = settings.machines[i + 1];
        settings.machines[i].rowno = static_cast<int16_t>(i);
    }
    settings.machines[settings.machinecount] = machinerecord{};
    --settings.machinecount;
    savemachines();
    if (r == settings.currentmachine) {
        // The machine above takes over: removing machine 3 while it is in use selects machine 2.
        settings.currentmachine = static_cast<int16_t>(r - 1);
        setnewmachine();
    } else if (r < settings.currentmachine) {
        // The machine in use moved up one place with the list.
        --settings.currentmachine;
    }
    // Fills the grid again from the shortened list, which also returns it to list order and resets
    // the sort directions.
    load();
}

// Adds a machine from a SETUP.DAT the user picks: finds its control line, checks that the control
// file exists, asks for a description, then stores the record and switches to it. The machine list
// itself is not changed until all checks have passed.
void ncmachineform::addcontrol_Click() {
    const std::string keptworkdir = core.workdir;
    std::ifstream in;
    // Shared way out for each refusal: it closes the file if open, puts the working folder back
    // and clears both flags, so that a failed attempt does not count as a cancel of the whole
    // dialog.
    auto restore = [&] {
        if (in.is_open()) in.close();
        settings.currentmachine = 0;
        core.workdir = keptworkdir;
        core.cancelflag = core.statusflag = 0;
        setnewmachine();
    };
    core.qntext = "SETUP.DAT";
    qn(5);
    core.qntext = "SETUP.DAT";
    uis.filemask = "SETUP.DAT";
    cnc::getfilename();
    if (core.cancelflag || core.fullpathreg.empty()) return restore();
    const std::string chosen = core.fullpathreg;
    core.strreg = chosen;
    splitfilename();
    const std::string setupname = uppertext(uis.namepart);
    std::string folder = uis.dirpart;
    // Ends the folder with a separator, because file names are later appended to it directly.
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
    core.machinedir = folder;

    if (!openinput(in, chosen)) return restore();
    std::string line, controlfile;
    bool found = false;
    core.statusflag = 0;
    // Stops at the first line that mentions CONTROL and has a usable number; lines that fail a
    // test are passed over and the search goes on.
    while (!found && readtextline(in, line)) {
        makeupper(line);
        if (line.find("CONTROL") == std::string::npos) continue;
        const std::size_t bracket = line.find('(');
        if (bracket != std::string::npos) {
            if (bracket + 1 == line.size()) continue;
            // Text from the bracket on is cut off before the line is split into fields.
            line = line.substr(0, bracket);
        }
        core.qntext = line;
        analyse();
        if (core.fieldcount < 2) continue;
        const double type = val(field(2));
        // Accepts whole numbers from 0 to 100: 12 passes, 2.5 and 101 do not.
        if (type < 0 || type > 100 || type != std::floor(type)) continue;
        settings.currentcontrol = cint16(type);
        controlname();
        found = true;
        controlfile = uppertext(field(3));
        trimspaces(controlfile);
        // An empty third field means CONTROL.DAT, and a name without .CON or .DAT gets .CON:
        // "shop" becomes "SHOP.CON".
        if (controlfile.empty()) controlfile = "CONTROL.DAT";
        else if (controlfile.find(".CON") == std::string::npos && controlfile.find(".DAT") == std::string::npos) controlfile += ".CON";
        if (core.statusflag) break;
    }
    in.close();
    if (!found || core.statusflag) return restore();
    std::string base = core.workdir;
    if (!base.empty() && base.back() != '\\' && base.back() != '/') base += '\\';
    if (!checkfileexists(base + controlfile)) {
        core.qntext = base + controlfile + msg(176, 75, " not found");
        qn(7);
        return restore();
    }
    // Checked before the count is raised, so the new record cannot land beyond the end of the
    // table.
    if (settings.machinecount >= machinecapacity) return restore();
    core.qntext = settings.controllername + " " + setupname + " " + msg(176, 76, "Description     ");
    core.strreg.clear();
    qn(10);
    std::string description = core.cancelflag ? std::string() : core.qntext;
    if (description.empty()) return restore();
    // Each comma turns into a space: "Bay 2,north" is stored as "Bay 2 north".
    std::replace(description.begin(), description.end(), ',', ' ');

    machinerecord m;
    m.description = description;
    m.setupfile = setupname;
    m.controltype = settings.currentcontrol;
    m.controlfile = controlfile;
    m.homefolder = folder;
    m.rowno = static_cast<int16_t>(settings.machinecount + 1);
    m.materialsfound = cfg.materialsok;
    m.materialsfile = cfg.materialfile;
    // A name that could not be read back from the list is refused before anything changes.
    if (!machinetextsok(m)) return restore();
    // The count goes up first because slots start at 1: with 3 machines the new record goes into
    // slot 4, matching the rowno of 4 set above.
    ++settings.machinecount;
    settings.machines[settings.machinecount] = m;
    settings.currentmachine = settings.machinecount;
    core.workdir = core.machinedir;
    settings.ncoutputfolder = core.workdir;

    writehandcad();
    writehandnest();
    writehandplot();
    initrecentfiles();
    const std::string recent = core.workdir + core.recentlistname;
    // A recent file list already in the new machine's folder is deleted, so its old entries are
    // not carried over.
    if (fileexists(recent)) std::remove(resolvefilename(recent).c_str());
    savemachines();
    core.cancelflag = core.statusflag = 0;
    setnewmachine();
}

// The cnc:: prefix picks the free function; without it the method would call itself for ever.
void ncmachineform::savemachines() { cnc::savemachines(); }

// Loads the machine in currentmachine with its control and saved state, then refreshes the titles.
// A number outside the list, such as 0, changes nothing.
void ncmachineform::setnewmachine() {
    if (settings.currentmachine < 1 || settings.currentmachine > settings.machinecount) return;
    selectncmachine();
    setcontrol();
    readstatefile();
    unitstitle();
    settitle();
}

// Closing the window counts as Cancel.
bool ncmachineform::queryclose() {
    reject_Click();
    return true;
}

bool ncmachineform::acceptanswer(const Answer& a) {
    switch (a.kind) {
        case Answer::Kind::Ok: Enter_Click(); return true;
        case Answer::Kind::Choice:
            // A scripted row: the row of the grid double-clicked.
            mgrid.row = a.choice;
            mgrid_DblClick();
            // Still visible when the row is the machine already in use, since mgrid_DblClick then
            // returns early; the form has to be closed here.
            if (visible) Enter_Click();
            return true;
        case Answer::Kind::Cancel: reject_Click(); return true;
        default: return false;
    }
}

// One form serves every call and lives until the program ends, so its fields carry over between
// showings.
ncmachineform& ncmachinedialog() {
    static ncmachineform form;
    return form;
}

// Lets the user change the machine, then reloads the saved state and the display whether or not
// the choice was cancelled. The path file name, the weld preparation values and the nest data are
// reset only for an accepted choice.
void changencmachine() {
    settings.controllername.clear();
    const int16_t keptverify = nctools.verifystate;
    nctools.verifystate = 0;
    // Reading the chosen machine's path settings sets the bevel mode again; a cancel keeps the
    // machine in use, and its bevel mode with it.
    const int16_t keptbevelmode = bevel.bevelmode;
    bevel.bevelmode = 0;
    showkerf();
    settings.previousmachine = settings.currentmachine;
    // A flag left over from earlier work would block the choice in mgrid_DblClick and be read as a
    // cancel below.
    core.cancelflag = 0;
    ncmachineform& dialog = ncmachinedialog();
    ui().showmodal(dialog);
    if (!dialog.cancelled && !core.cancelflag) {
        settings.weldprepmode = 0;
        settings.weldprepvalues.fill(0);
        if (settings.translationstate == 0) writehandover();
        removerecentmenuitems();
        // The machine is selected before its control is set, the same order as in setnewmachine.
        selectncmachine();
        setcontrol();
        pth.pathfilename.clear();
        setpathfilename();
        if (nestingprogram()) clearnestdata();
    } else {
        bevel.bevelmode = keptbevelmode;
    }
    dialog.unload();
    removerecentmenuitems();
    readstatefile();
    showmachinedisplay();
    unitstitle();
    // Verification was off during the change and returns to its earlier state on both outcomes.
    nctools.verifystate = keptverify;
    settitle();
    if (nestingprogram()) {
        initnestscreen();
        resetnest();
        readnestdat();
    } else if (core.cadmode) {
        setmenustate();
    }
}

}  // namespace cnc
