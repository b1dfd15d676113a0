/*
 * Shows a modal folder picker that starts at core.workdir and leaves the chosen folder in
 * uis.chosendir. load settles on a starting folder, and opening a folder or drive goes through
 * showfolder, which refills the folder list and the drive list together. The ways out end in
 * finddir_exit; a cancel also sets cancelflag and the form's cancelled, which finddir passes on
 * after the window closes.
 */
#include "ui/finddir.h"

#include <algorithm>

#include "config/settings.h"
#include "core/corestate.h"
#include "core/filenames.h"
#include "platform/controlevents.h"
#include "platform/ui.h"
#include "ui/folderpaths.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/uistate.h"

namespace cnc {

finddirform::finddirform() {
    formname = "finddir";
    width = 4800;
    height = 4920;
    drvlist.name = "drvlist";
    drvlist.kind = ControlKind::Combo;
    drvlist.place(120, 120, 4560, 315);
    dirlist.name = "dirlist";
    dirlist.place(120, 540, 4560, 3600);
    selectCMD.name = "selectCMD";
    Cmdexit.name = "Cmdexit";
    selectCMD.place(840, 4320, 1440, 375);
    Cmdexit.place(2520, 4320, 1440, 375);
}

finddirform::~finddirform() {
    // The registered handlers hold this form's address, so they must be dropped before it goes;
    // controls() serves here as the list of controls.
    for (Control* c : controls()) dropcontrolevents(*c);
}

std::vector<Control*> finddirform::controls() {
    selectCMD.onclick = [this] { selectCMD_Click(); };
    Cmdexit.onclick = [this] { Cmdexit_Click(); };
    // load fills the lists itself, and a change it causes must not open another folder.
    drvlist.onchange = [this] {
        if (!loading) drvlist_Change();
    };
    controlevents(dirlist).ondoubleclick = [this] { dirlist_Open(dirlist.listindex); };
    // Leaving the list opens the selected folder as a double click does; showfolder resets the
    // index to -1, so nothing opens without a new selection.
    controlevents(dirlist).onlostfocus = [this] { dirlist_Open(dirlist.listindex); };
    auto keys = [this](int key, int) {
        if (key == 13) dirlist_Open(dirlist.listindex);
        else if (key == 27) finddir_errexit();
    };
    controlevents(dirlist).onkeydown = keys;
    controlevents(Cmdexit).onkeydown = [this](int key, int) {
        if (key == 27) finddir_errexit();
    };
    auto rightcancel = [this](int button, int, double, double) {
        if (button == 2) finddir_errexit();
    };
    controlevents(dirlist).onmouseup = rightcancel;
    controlevents(selectCMD).onmouseup = rightcancel;
    controlevents(Cmdexit).onmouseup = rightcancel;
    return {&drvlist, &dirlist, &selectCMD, &Cmdexit};
}

void finddirform::showfolder(const std::string& path) {
    dirlist.path = foldertext(path);
    dirlist.items = subfolders(dirlist.path);
    dirlist.listindex = -1;
    drvlist.items = mountpoints();
    std::string drive = "/";
    if (dirlist.path.size() >= 2 && dirlist.path[1] == ':') {
        drive = dirlist.path.substr(0, 2);
        drvlist.items.insert(drvlist.items.begin(), drive);
    } else {
        const std::string disk = resolvefilename(dirlist.path);
        // The longest mount point containing the folder wins: "/media/usb/jobs" gives "/media/usb"
        // rather than "/". The check on the next character keeps "/media/usb2" from counting as
        // inside "/media/usb".
        for (const std::string& m : drvlist.items)
            if (m.size() > drive.size() && disk.compare(0, m.size(), m) == 0 && (disk.size() == m.size() || disk[m.size()] == '/')) drive = m;
    }
    const auto at = std::find(drvlist.items.begin(), drvlist.items.end(), drive);
    drvlist.listindex = at == drvlist.items.end() ? 0 : static_cast<int>(at - drvlist.items.begin());
}

void finddirform::load() {
    loading = true;
    selectCMD.caption = msg(139, 2, "&Select");
    Cmdexit.caption = msg(54, 5, "Cancel");
    // Kept now because the error message below overwrites qntext.
    const std::string title = core.qntext;
    std::string& w = core.workdir;
    // A name with neither drive nor leading separator is taken from the root: "JOBS" becomes
    // "\JOBS".
    if (!w.empty() && !isfolderseparator(w[0]) && w.find(':') == std::string::npos) w.insert(0, 1, '\\');
    if (w.empty() || !folderfound(w)) {
        core.qntext = w + "-" + msg(139, 5, " Drive or path not found");
        uis.msgboxmode = 1;
        qn(7);
        w = core.homedir;
        if (!folderfound(w)) w = "/";
    }
    showfolder(w);
    core.cancelflag = 0;
    caption = title;
    loading = false;
}

void finddirform::finddir_exit() {
    uis.chosendir = dirlist.path;
    // The closing separator is removed, but a lone root such as "/" is left whole.
    if (uis.chosendir.size() > 1 && isfolderseparator(uis.chosendir.back())) uis.chosendir.pop_back();
    visible = false;
}

void finddirform::finddir_errexit() {
    core.cancelflag = 1;
    cancelled = true;
    finddir_exit();
}

void finddirform::dirlist_Open(int index) {
    if (index < 0 || index >= static_cast<int>(dirlist.items.size())) return;
    // The new path is a separate string, so showfolder may replace the list it was built from.
    showfolder(withseparator(dirlist.path) + dirlist.items[static_cast<std::size_t>(index)]);
}

void finddirform::drvlist_Change() {
    const std::string folder = chosendrive(drvlist, dirlist.path);
    if (!folder.empty()) showfolder(folder);
}

void finddirform::selectCMD_Click() {
    cancelled = false;
    finddir_exit();
}

void finddirform::Cmdexit_Click() {
    core.cancelflag = 1;
    cancelled = true;
    // Unlike Escape, this button also moves workdir to the folder shown.
    core.workdir = withseparator(dirlist.path);
    finddir_exit();
}

bool finddirform::queryclose() {
    finddir_errexit();
    return true;
}

bool finddirform::acceptanswer(const Answer& a) {
    switch (a.kind) {
        case Answer::Kind::Text:
            // A scripted folder is the one shown when Select is pressed.
            dirlist.path = foldertext(a.text);
            selectCMD_Click();
            return true;
        case Answer::Kind::Ok: selectCMD_Click(); return true;
        case Answer::Kind::Cancel: finddir_errexit(); return true;
        default: return false;
    }
}

void finddir() {
    finddirform form;
    ui().showmodal(form);
    if (form.cancelled) core.cancelflag = 1;
    form.unload();
}

}  // namespace cnc
