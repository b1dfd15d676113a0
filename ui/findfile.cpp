/*
 * Runs the file chooser: it lists folders, drives and files, filters names by wildcard patterns,
 * previews a clicked file and hands the choice back through shared registers. getfile() shows the
 * form modally, while savefile() loads the form for its settings and asks the user interface layer
 * for the name. Folder moves go through showfolder(), which ends in refreshfilelist(), so the file
 * list follows the folder. Results travel in core.strreg, core.statusflag, core.cancelflag and
 * uis.chosencount; many helpers reuse core.strreg and core.qntext, so callers save and restore
 * these around calls. Mode 1 chooses several files and writes them to a list file; otherwise one
 * path is returned.
 */
#include "ui/findfile.h"
#include "config/controltraits.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>

#include "cad/cadstate.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "core/filenames.h"
#include "core/lettercase.h"
#include "core/numbers.h"
#include "nesting/nesting.h"
#include "platform/controlevents.h"
#include "platform/ui.h"
#include "ui/analyse.h"
#include "ui/filehelpers.h"
#include "ui/folderpaths.h"
#include "ui/msgtable.h"
#include "ui/numtext.h"
#include "ui/qn.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

constexpr std::size_t findfilenpos = std::string::npos;


bool findfilecontains(const std::string& s, const char* part) { return s.find(part) != findfilenpos; }




// The roots are "/", "\" and a drive with its separator such as "C:\". A bare "C:" is not one of
// them.
bool isroot(const std::string& path) { return path == "/" || path == "\\" || (path.size() == 3 && path[1] == ':' && isfolderseparator(path[2])); }

// A bracketed list at `p` (just past "["): true when `c` is one of it; `p` moves past "]".
// False with `p` at the end when the list is not closed.
bool inlist(const char*& p, char c, bool& closed) {
    // Only a "!" directly after the bracket negates; further on it is an ordinary member.
    bool negate = false;
    if (*p == '!') {
        negate = true;
        ++p;
    }
    bool found = false;
    closed = false;
    while (*p) {
        if (*p == ']') {
            closed = true;
            ++p;
            break;
        }
        char low = *p++;
        char high = low;
        // In "A-C" the low end is A and the high end C, and both are taken in one step. In "[A-]"
        // the hyphen stands before the closing bracket, so no range is made and the next round
        // takes it as a plain character.
        if (*p == '-' && p[1] && p[1] != ']') {
            high = p[1];
            p += 2;
        }
        if (c >= low && c <= high) found = true;
    }
    // Negation flips the result: for "[!A-C]", B is found and gives false, D is not found and
    // gives true.
    return found != negate;
}

// Matches one pattern against the whole name, with letters compared as they stand, so case must
// already agree. "*.CAM" on "A.B.CAM" first tries ".CAM" at "A", then at ".B", where "C" meets "B"
// and fails; the star grows until the tail lines up with the last dot.
bool matchone(const char* p, const char* n) {
    // Backtracking over the last "*" only, as a run any earlier one would take is one the last
    // may take too; the work stays within the product of the lengths.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*n) {
        // The star is remembered with the place in the name where its run begins, and at first it
        // takes no characters at all.
        if (*p == '*') {
            star = ++p;
            resume = n;
            continue;
        }
        bool ok = false;
        const char* next = p;
        if (*p == '?') {
            ok = true;
            ++next;
        } else if (*p == '#') {
            ok = *n >= '0' && *n <= '9';
            ++next;
        } else if (*p == '[') {
            ++next;
            bool closed = false;
            ok = inlist(next, *n, closed);
            // An unclosed list fails the whole match at once, even when an earlier star could
            // still be retried.
            if (!closed) return false;
        } else if (*p) {
            ok = *p == *n;
            ++next;
        }
        if (ok) {
            p = next;
            ++n;
        } else if (star) {
            // After a mismatch the last star takes one more character of the name, and the pattern
            // starts again just behind that star.
            p = star;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (*p == '*') ++p;
    // With the name used up, only stars may be left in the pattern. "*.*" therefore needs a real
    // dot: it leaves out "README", which "*" accepts.
    return !*p;
}

// Plain files of a folder that are not hidden, sorted by their upper-cased names. False when
// the folder cannot be read.
bool plainfiles(const std::string& folder, std::vector<std::string>& names) {
    // Cleared before the folder is opened, so a folder that cannot be read leaves an empty list.
    // refreshfilelist() relies on this, as it does not look at the result.
    names.clear();
    std::string disk = resolvefilename(folder);
    if (disk.empty()) disk = "/";
    DIR* d = ::opendir(disk.c_str());
    if (!d) return false;
    while (dirent* e = ::readdir(d)) {
        std::string entry = e->d_name;
        if (entry.empty() || entry[0] == '.') continue;
        struct stat st;
        const std::string full = disk + (disk.back() == '/' ? "" : "/") + entry;
        // stat() follows symbolic links, so a link to a plain file is listed, while a dangling
        // link fails the call and is left out.
        if (::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.push_back(entry);
    }
    ::closedir(d);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return uppertext(a) < uppertext(b); });
    return true;
}

// The folder text exists: a search for it without its closing separator (one character
// long, it stays as it is).

// The mount point a path lies on.
std::string driveof(const std::string& path) {
    // A path with a drive letter answers with the letter and colon alone: "C:\JOBS" gives "C:".
    if (path.size() >= 2 && path[1] == ':') return path.substr(0, 2);
    const std::string disk = resolvefilename(path);
    std::string best = "/";
    for (const std::string& m : mountpoints()) {
        // The longest mount point that covers the path wins. The check of the next character keeps
        // "/home" from claiming "/homework", whose first five characters agree but are followed by
        // "w" and not a separator.
        if (m.size() > best.size() && disk.compare(0, m.size(), m) == 0 && (disk.size() == m.size() || disk[m.size()] == '/')) best = m;
    }
    return best;
}

// Modification time in local time, day first. An empty text means that the file could not be
// examined.
std::string datetext(const std::string& path) {
    struct stat st;
    if (::stat(resolvefilename(path).c_str(), &st) != 0) return std::string();
    std::tm t{};
    const std::time_t when = st.st_mtime;
    if (!::localtime_r(&when, &t)) return std::string();
    // tm_mon counts months from 0 and tm_year counts years from 1900, hence the two additions.
    return twodigits(t.tm_mday) + "/" + twodigits(t.tm_mon + 1) + "/" + inttext(t.tm_year + 1900) + " " + twodigits(t.tm_hour) + ":" +
           twodigits(t.tm_min) + ":" + twodigits(t.tm_sec);
}

// A file that cannot be examined counts as 0 bytes, which the caller cannot tell from an empty
// one.
double filebytes(const std::string& path) {
    struct stat st;
    if (::stat(resolvefilename(path).c_str(), &st) != 0) return 0;
    return static_cast<double>(st.st_size);
}

void button(ButtonControl& b, const char* name, double l, double t, double w, double h) {
    b.name = name;
    b.kind = ControlKind::Button;
    b.place(l, t, w, h);
}

}  // namespace


// Makes a folder ready to have a name appended. "C:\JOBS" becomes "C:\JOBS\" and "/jobs" becomes
// "/jobs/"; an empty text stays empty, so it does not turn into the root.
std::string withseparator(const std::string& folder) {
    if (folder.empty() || isfolderseparator(folder.back())) return folder;
    // The separator the text already uses, else the system's.
    const std::size_t s = folder.find_last_of("\\/");
    return folder + (s == findfilenpos ? '/' : folder[s]);
}

// The reverse of withseparator(): "/jobs//" becomes "/jobs". A lone separator is kept by the
// length test, since removing it would leave no path.
std::string foldertext(std::string path) {
    while (path.size() > 1 && isfolderseparator(path.back())) {
        // "C:\" has three characters and keeps its separator, because on a drive the separator is
        // part of naming the root.
        const bool driveroot = path.size() == 3 && path[1] == ':';
        if (driveroot) break;
        path.pop_back();
    }
    return path;
}

bool folderfound(const std::string& folder) {
    std::string f = folder;
    if (f.size() > 1 && isfolderseparator(f.back())) f.pop_back();
    // Both "C:" and "C:\" end up as "C:\" here: the second loses its separator one line earlier
    // and regains it now.
    if (f.size() == 2 && f[1] == ':') f += '\\';
    return folderexists(f);
}

// Three outcomes: empty when no valid entry is highlighted, the drive when it can be found, and
// otherwise, after a message, the folder already shown. With the last, drvlist_Change() shows the
// old folder again, which also puts the drive box back on its drive.
std::string chosendrive(const ListControl& drvlist, const std::string& shown) {
    const int i = drvlist.listindex;
    if (i < 0 || i >= static_cast<int>(drvlist.items.size())) return {};
    const std::string drive = drvlist.items[static_cast<std::size_t>(i)];
    if (folderfound(drive)) return drive;
    ui().messagebox(msg(139, 3, "Error on drive ") + drive, MB_OK);
    return shown;
}

// Works as plainfiles() does but keeps directories, links to directories included. An unreadable
// folder returns an empty list, just like one without subfolders.
std::vector<std::string> subfolders(const std::string& folder) {
    std::vector<std::string> names;
    std::string disk = resolvefilename(folder);
    if (disk.empty()) disk = "/";
    DIR* d = ::opendir(disk.c_str());
    if (!d) return names;
    while (dirent* e = ::readdir(d)) {
        std::string entry = e->d_name;
        // Leaves out hidden folders and with them the "." and ".." entries that readdir() reports;
        // cmdUpDir_Click() is the way up.
        if (entry.empty() || entry[0] == '.') continue;
        struct stat st;
        const std::string full = disk + (disk.back() == '/' ? "" : "/") + entry;
        if (::stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) names.push_back(entry);
    }
    ::closedir(d);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return uppertext(a) < uppertext(b); });
    return names;
}

// Tries the parts of a list such as "*.DXF;*.DWG" until one matches. Empty parts are skipped, so
// an empty pattern matches no name.
bool filepatternmatch(const std::string& pattern, const std::string& name) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = pattern.find(';', start);
        const std::string one = pattern.substr(start, end == findfilenpos ? findfilenpos : end - start);
        if (!one.empty() && matchone(one.c_str(), name.c_str())) return true;
        if (end == findfilenpos) return false;
        start = end + 1;
    }
}

// The root is put in first, so the list has an entry even when the mount table cannot be read.
// showfolder() depends on that when it falls back to entry 0.
std::vector<std::string> mountpoints() {
    std::vector<std::string> points{"/"};
    std::ifstream in("/proc/self/mounts");
    std::string line;
    while (std::getline(in, line)) {
        // Device, mount point, type: the points of real devices, their blanks written "\040".
        const std::size_t a = line.find(' ');
        if (a == findfilenpos || line.compare(0, 5, "/dev/") != 0) continue;
        const std::size_t b = line.find(' ', a + 1);
        std::string point = line.substr(a + 1, b == findfilenpos ? findfilenpos : b - a - 1);
        for (std::size_t k; (k = point.find("\\040")) != findfilenpos;) point.replace(k, 4, " ");
        // The table normally has a line for the root too, and a point may appear more than once;
        // each is kept a single time.
        if (std::find(points.begin(), points.end(), point) == points.end()) points.push_back(point);
    }
    return points;
}

// Reduces core.strreg at its first bar: "|" becomes empty, "A|" becomes "A" and "A|B" becomes "B".
// A text without a bar is unchanged.
void stripbar() {
    std::string& s = core.strreg;
    const std::size_t bar = s.find('|');
    if (bar == findfilenpos) return;
    if (s == "|") s.clear();
    else if (bar + 1 == s.size()) s = s.substr(0, bar);
    else s = s.substr(bar + 1);
}

findfileform::findfileform() {
    formname = "findfile";
    width = 10080;
    height = 6000;
    Label1.name = "Label1";
    Label1.place(120, 120, 2400, 255);
    drvlist.name = "drvlist";
    drvlist.kind = ControlKind::Combo;
    drvlist.place(120, 420, 2400, 315);
    button(cmdUpDir, "cmdUpDir", 2580, 420, 330, 315);
    button(cmdNewDir, "cmdNewDir", 2940, 420, 330, 315);
    cmdUpDir.caption = "..";
    cmdNewDir.caption = "+";
    dirlist.name = "dirlist";
    dirlist.place(120, 840, 3150, 3600);
    filelist.name = "filelist";
    filelist.place(3360, 420, 2880, 4020);
    filelist2.name = "filelist2";
    // Occupies the same place as filelist; selectlistbox() decides by the mode which of the two is
    // visible.
    filelist2.place(3360, 420, 2880, 4020);
    filelist2.multiselect = true;
    filelist2.visible = false;
    genpreview.name = "genpreview";
    genpreview.kind = ControlKind::Picture;
    genpreview.place(6360, 420, 3600, 4020);
    // The drawing control's white ground: the preview's pens are the dark ones of a sheet.
    genpreview.backcolour = 15;
    RichTextBox1.name = "RichTextBox1";
    RichTextBox1.multiline = true;
    RichTextBox1.readonly = true;
    // Shares its rectangle with genpreview, and load() starts with this text box hidden.
    RichTextBox1.place(6360, 420, 3600, 4020);
    filenamelbl.name = "filenamelbl";
    filenamelbl.place(120, 4620, 1400, 255);
    txtsearchspec.name = "txtsearchspec";
    txtsearchspec.place(1560, 4560, 4680, 315);
    filetypelbl.name = "filetypelbl";
    filetypelbl.place(120, 5040, 1400, 255);
    filtercombo.name = "filtercombo";
    filtercombo.kind = ControlKind::Combo;
    filtercombo.place(1560, 4980, 4680, 315);
    Datetxt.name = "Datetxt";
    Datetxt.readonly = true;
    Datetxt.place(6360, 4560, 2400, 315);
    sizetxt.name = "sizetxt";
    sizetxt.readonly = true;
    sizetxt.place(6360, 4980, 1200, 315);
    sizelb.name = "sizelb";
    sizelb.place(7620, 5040, 600, 255);
    Check1.name = "Check1";
    Check1.place(8820, 4560, 1140, 315);
    button(selectCMD, "selectCMD", 6360, 5460, 1500, 375);
    button(Cmdexit, "Cmdexit", 8460, 5460, 1500, 375);
}

findfileform::~findfileform() {
    // Each control given an entry through controlevents() is also in the list from controls(), so
    // no entry, with its captured pointer to this form, outlives the form. A control wired up
    // there must be added to the returned list as well.
    for (Control* c : controls()) dropcontrolevents(*c);
}

// Besides returning the controls it connects their handlers. Repeated calls, such as the one in
// the destructor, only assign the same handlers again.
std::vector<Control*> findfileform::controls() {
    cmdUpDir.onclick = [this] { cmdUpDir_Click(); };
    cmdNewDir.onclick = [this] { cmdNewDir_Click(); };
    selectCMD.onclick = [this] { selectCMD_Click(); };
    Cmdexit.onclick = [this] { Cmdexit_Click(); };
    filelist.onclick = [this] { filelist_Click(); };
    filelist2.onclick = [this] { filelist2_Click(); };
    Check1.onclick = [this] { Check1_Click(); };
    drvlist.onchange = [this] {
        // While load() fills the form, a changed selection is not the user's and must not move the
        // folder or refilter the list.
        if (!loading) drvlist_Change();
    };
    filtercombo.onchange = [this] {
        if (loading) return;
        const int i = filtercombo.listindex;
        if (i >= 0 && i < static_cast<int>(filtercombo.items.size())) filtercombo_Change(filtercombo.items[static_cast<std::size_t>(i)]);
    };
    controlevents(genpreview).surface = &previewsurface;
    controlevents(filelist).ondoubleclick = [this] { filelist_DblClick(); };
    // Both lists share one handler, which looks at the mode itself.
    controlevents(filelist2).ondoubleclick = [this] { filelist_DblClick(); };
    // Escape anywhere in the dialog is its Cancel: the boxes that take keys keep it from the
    // window, so each hands it on.
    auto listenter = [this](int key, int) {
        if (key == 13) filelist_DblClick();
        else if (key == 27) findfile_errexit();
    };
    controlevents(filelist).onkeydown = listenter;
    controlevents(filelist2).onkeydown = listenter;
    controlevents(dirlist).ondoubleclick = [this] { dirlist_Open(dirlist.listindex); };
    controlevents(dirlist).onkeydown = [this](int key, int) {
        if (key == 13) dirlist_Open(dirlist.listindex);
        else if (key == 27) findfile_errexit();
    };
    controlevents(txtsearchspec).onkeydown = [this](int key, int) {
        if (key == 13) txtsearchspec_Enter();
        else if (key == 27) findfile_errexit();
    };
    controlevents(txtsearchspec).ongotfocus = [this] { txtsearchspec_GotFocus(); };
    controlevents(filtercombo).onkeydown = [this](int key, int) {
        if (key == 27) findfile_errexit();
    };
    controlevents(filtercombo).onkeypress = [this](int c) {
        // Escape is left out here, as cancelling must not clear the list of excluded extensions.
        if (c != 27) filtercombo_KeyPress();
    };
    // The type box takes a typed pattern as it takes a chosen one.
    controlevents(filtercombo).ontextchange = [this](const std::string& text) {
        if (!loading) filtercombo_Change(text);
    };
    // Releasing button 2 over Select, Cancel or the folder list cancels the dialog.
    auto rightcancel = [this](int button, int, double, double) {
        if (button == 2) findfile_errexit();
    };
    controlevents(selectCMD).onmouseup = rightcancel;
    controlevents(Cmdexit).onmouseup = rightcancel;
    controlevents(dirlist).onmouseup = rightcancel;
    return {&Label1, &drvlist, &cmdUpDir, &cmdNewDir, &dirlist, &filelist, &filelist2, &genpreview, &RichTextBox1, &filenamelbl,
            &txtsearchspec, &filetypelbl, &filtercombo, &Datetxt, &sizetxt, &sizelb, &Check1, &selectCMD, &Cmdexit};
}

// Ends in a separator, so a file or folder name can be appended directly.
std::string findfileform::shownfolder() const { return withseparator(dirlist.path); }

void findfileform::fillfolders() {
    dirlist.items = subfolders(dirlist.path);
    dirlist.listindex = -1;
}

// The path is set first because fillfolders() and driveof() read it. The file list comes last,
// through dirlist_Change(), so it is read from the new folder.
void findfileform::showfolder(const std::string& path) {
    dirlist.path = foldertext(path);
    controlevents(dirlist).folder = dirlist.path;
    fillfolders();
    const std::string drive = driveof(dirlist.path);
    drvlist.items = mountpoints();
    // mountpoints() yields no drive letters, so a drive such as "C:" is put at the front, where
    // the search below finds it.
    if (drive.size() == 2 && drive[1] == ':') drvlist.items.insert(drvlist.items.begin(), drive);
    const auto at = std::find(drvlist.items.begin(), drvlist.items.end(), drive);
    drvlist.listindex = at == drvlist.items.end() ? 0 : static_cast<int>(at - drvlist.items.begin());
    dirlist_Change();
}

// Takes the title, mask and proposed name from the shared registers, then settles the type list
// and the starting folder. The loading flag stays on until the folder is known, and the folder is
// shown only after it is cleared.
void findfileform::load() {
    loading = true;
    // The steps below go through helpers that work on core.strreg, so the caller's value is kept
    // here and written back at the end.
    keptstrreg_ = core.strreg;
    Label1.caption = msg(140, 2, "Look &in:");
    cmdUpDir.tooltip = msg(133, 2, "Up One Level");
    cmdNewDir.tooltip = msg(133, 1, "Create New Folder");
    filenamelbl.caption = msg(140, 3, "File &name:");
    filetypelbl.caption = msg(133, 4, "Files of &type:");
    sizelb.caption = msg(133, 3, "kb");
    Check1.caption = msg(27, 5, "Text");
    selectCMD.caption = msg(139, 2, "&Select");
    Cmdexit.caption = msg(54, 5, "Cancel");
    RichTextBox1.visible = false;
    if (savemode) {
        splitfilename();
        txtsearchspec.text = uis.namepart;
        core.strreg = keptstrreg_;
    } else {
        txtsearchspec.text = uis.filemask;
    }
    // core.qntext carries the caller's title. It has to be read before the folder message further
    // down overwrites that register.
    caption = core.qntext.empty() ? msg(139, 1, "File selection") : core.qntext;
    filtercombo.enabled = true;
    fixedext.clear();

    // The type lock: the first of these patterns the mask holds becomes the mask.
    if (!uis.filemask.empty()) {
        const std::string upper = uppertext(uis.filemask);
        for (const char* lock : {"*.CAM", "*.DXF", "*.DWG", "*.IGS", "*.PTH", "*.GEN", "*.LST", "*.NST"}) {
            // For a control whose programs are themselves LST files, that pattern does not lock
            // the type box.
            if (std::strcmp(lock, "*.LST") == 0 && writeslstprogram(settings.currentcontrol)) continue;
            if (findfilecontains(upper, lock)) {
                uis.filemask = lock;
                // Skipping the star leaves the extension: a mask of "*.DXF;*.DWG" locks to "*.DXF"
                // with ".DXF" as the extension checkfilemask() adds to a bare name.
                fixedext = lock + 1;
                filtercombo.enabled = false;
                break;
            }
        }
    }
    // Runs after the search for a lock and so overrides whatever it found.
    if (cad.strucadswitch) {
        uis.filemask = "*.CAM";
        fixedext = ".CAM";
        filtercombo.enabled = false;
    }
    settypelist();

    // The folder shown first, or a fallback the user is told about.
    std::string& w = core.workdir;
    // A folder with neither a leading separator nor a colon is taken from the root: "JOBS" becomes
    // "\JOBS".
    if (!w.empty() && !isfolderseparator(w[0]) && !findfilecontains(w, ":")) w.insert(0, 1, '\\');
    if (w.empty() || !folderfound(w)) {
        // The message is built before the fallback replaces the folder, so that it names the one
        // not found.
        core.qntext = w + "-" + msg(139, 5, " Drive or path not found");
        uis.msgboxmode = 1;
        qn(7);
        // w refers to core.workdir itself, so the fallback also becomes the working folder for
        // whatever runs later. The machine folder is tried before the home folder, and the root is
        // the last resort.
        if (settings.currentmachine > 0 && !core.machinedir.empty()) w = core.machinedir;
        else w = core.homedir;
        if (!folderfound(w)) w = "/";
    }
    loading = false;
    showfolder(w);
    uis.chosencount = 0;
    core.cancelflag = 0;
    core.strreg = keptstrreg_;
    // Shown, the form is activated at once: the list of its mode is filled.
    if (!savemode) activate();
}

// Builds the type choices from the mask, with the mask itself as first entry, then makes one entry
// current and copies it to the active pattern and the name box.
void findfileform::settypelist() {
    std::vector<std::string>& entries = filtercombo.items;
    entries.clear();
    if (!uis.filemask.empty()) entries.push_back(uis.filemask);
    const std::string upper = uppertext(uis.filemask);
    const std::string ncpattern = "*." + settings.ncextension;
    if (findfilecontains(upper, ".DXF")) {
        // Replaces the whole list and opens the type box again, although load() has just locked it
        // for "*.DXF", so the user can switch between the two drawing types.
        entries = {"*.DXF", "*.DWG"};
        filtercombo.enabled = true;
    } else if (findfilecontains(upper, "DWG")) {
        entries.push_back("*.DWG");
    } else if (findfilecontains(upper, ".NST")) {
        entries.push_back("*.LST");
    } else if (findfilecontains(upper, ".DAT")) {
        entries.push_back("*.DAT");
    } else if (!findfilecontains(upper, uppertext(uis.camext).c_str()) && !findfilecontains(upper, ".LST") && !findfilecontains(upper, ".NST")) {
        if (core.nestmode) {
            switch (settings.inputfiletype) {
                case 0: entries.insert(entries.end(), {ncpattern, "*", "*.", "*.*"}); break;
                case 1: entries.push_back("*.DXF"); break;
                case 2: entries.insert(entries.end(), {"*.DAT", "*.*"}); break;
                case 3: entries.push_back(".CAM"); break;
                case 5: entries.insert(entries.end(), {"*.NC", "*.*"}); break;
                case 6: entries.insert(entries.end(), {"*.GEN", "*.*"}); break;
                default: entries.push_back("*.*"); break;
            }
        } else {
            entries.insert(entries.end(), {"*", "*.", "*.*", "*.CAM", "*.CL7", "*.CNC", "*.MPG", "*.N", "*.NC", "*.PRT", "*.TXT", ncpattern});
        }
    }
    // With no entry there is nothing to make current, and the pattern and name box stay as they
    // were.
    if (entries.empty()) return;
    // Each entry is made current in turn until one names the NC extension; the choice each
    // makes leaves only the last one's effect, so the last is chosen once.
    int current = 0;
    const std::string wanted = "." + settings.ncextension;
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        if (entries[static_cast<std::size_t>(i)] == wanted) {
            current = i;
            break;
        }
    }
    // Without a match in the loop, entry 0 is chosen.
    filtercombo.listindex = current;
    filtertext = entries[static_cast<std::size_t>(current)];
    if (mode == 1) severalpattern = filtertext;
    else onepattern = filtertext;
    txtsearchspec.text = filtertext;
}

void findfileform::unload() {
    // The last filter goes back into the shared mask. savefile() wants its caller's mask instead
    // and restores it after this call.
    uis.filemask = filtertext;
    visible = false;
}

void findfileform::activate() { selectlistbox(); }

// Makes exactly one of the two file lists visible, and loads that mode's pattern from the shared
// mask before filling it.
void findfileform::selectlistbox() {
    filelist.visible = mode != 1;
    filelist2.visible = mode == 1;
    if (mode == 1) severalpattern = uis.filemask;
    else onepattern = uis.filemask;
    refreshfilelist();
}

// Splits the excluded extensions into numbered fields: blanks become commas, so "BAK TMP" reaches
// analyse() as "BAK,TMP". core.qntext serves as the work register and gets its old text back.
void findfileform::maskeanalyse() {
    const std::string keep = core.qntext;
    core.qntext = uis.excludelist;
    trimspaces(core.qntext);
    squeezespaces();
    for (char& c : core.qntext)
        if (c == ' ') c = ',';
    if (core.qntext.empty()) {
        // analyse() is not run on an empty list, so the count is zeroed here; otherwise fields
        // left from an earlier text would act as exclusions.
        cnc::core.fieldcount = 0;
    } else {
        analyse();
    }
    core.qntext = keep;
}

// Rebuilds the active list from disk: the exclusions are worked out first, then each plain file is
// tested by its upper-cased name, while its name is listed in its own case.
void findfileform::refreshfilelist() {
    maskeanalyse();
    std::vector<std::string> excluded;
    for (int k = 1; k <= core.fieldcount; ++k) {
        std::string ext = field(k);
        trimspaces(ext);
        // An excluded field "BAK" becomes the pattern "*.BAK"; empty fields are dropped.
        if (!ext.empty()) excluded.push_back("*." + ext);
    }
    std::vector<std::string> names;
    plainfiles(dirlist.path, names);
    ListControl& list = currentlist();
    std::string pattern = mode == 1 ? severalpattern : onepattern;
    // A bare extension (".CAM") stands for the files of that extension.
    if (!pattern.empty() && pattern[0] == '.' && pattern.find_first_of("*?#[;") == findfilenpos) pattern.insert(0, 1, '*');
    list.items.clear();
    for (const std::string& n : names) {
        const std::string upper = uppertext(n);
        // When one file is chosen, a DWG name is listed whatever the pattern or the exclusions
        // say. The length test keeps the subtraction from wrapping on names shorter than four
        // characters.
        const bool dwg = mode != 1 && upper.size() >= 4 && upper.compare(upper.size() - 4, 4, ".DWG") == 0;
        bool shown = filepatternmatch(pattern, upper);
        for (const std::string& x : excluded)
            if (shown && filepatternmatch(x, upper)) shown = false;
        if (shown || dwg) list.items.push_back(n);
    }
    list.listindex = -1;
    // The selection flags must have one element for each item, so they are resized with the list.
    // Any earlier highlight is lost.
    list.selected.assign(list.items.size(), false);
}

// Reports through core.statusflag: 0 with the full path in core.strreg and core.filenamereg, or 1
// when nothing is highlighted or checkfile() does not accept the file.
void findfileform::getfilename() {
    core.statusflag = 0;
    core.strreg = shownfolder();
    ListControl& list = currentlist();
    if (list.listindex < 0 || list.listindex >= static_cast<int>(list.items.size())) {
        core.statusflag = 1;
        return;
    }
    core.strreg += list.items[static_cast<std::size_t>(list.listindex)];
    // The path is held locally because core.strreg is also the register of the helpers below, and
    // it is written back after them.
    const std::string path = core.strreg;
    lastpath = uppertext(path);
    splitfilename();
    txtsearchspec.text = uis.namepart;
    core.strreg = path;
    core.filenamereg = path;
    checkfile();
    core.strreg = path;
    if (!core.answerflag || core.cancelflag) {
        // Refusing the file is only a failed pick. The cancel flag is cleared so it is not read as
        // cancelling the dialog.
        core.cancelflag = 0;
        core.statusflag = 1;
        return;
    }
    Datetxt.text = datetext(path);
    const float kb = static_cast<float>(filebytes(path) / 1000);
    // A kilobyte is 1000 bytes here: 2500 bytes gives 2.5 and calls realtostr() with 1, while 250
    // bytes gives 0.25 and calls it with 3. The text is then read from core.strreg, which gets the
    // path back below.
    core.realreg = kb;
    realtostr(kb >= 1 ? 1 : 3);
    sizetxt.text = core.strreg;
    core.strreg = path;
}

// Turns the typed name into a highlighted list entry, which getfilename() or writeselection() then
// reads. Failures set core.statusflag to 1; an empty text or a wildcard simply returns.
void findfileform::checkfilemask() {
    if (txtsearchspec.text.empty()) return;
    // A name typed with its folder (from the root, or a drive) is taken in that folder: the
    // folder keeps its case, the list moves there, and the name goes on as a bare name would.
    const std::string& typed = txtsearchspec.text;
    // Only a full path moves the list. For "/jobs/part" the last separator is at 5, so the folder
    // is "/jobs/" and the name "part".
    const bool rooted = isfolderseparator(typed[0]) || (typed.size() >= 2 && typed[1] == ':');
    const std::size_t cut = typed.find_last_of("\\/");
    if (rooted && cut != findfilenpos) {
        const std::string folder = typed.substr(0, cut + 1);
        if (!folderfound(foldertext(folder))) {
            core.qntext = foldertext(folder) + "-" + msg(139, 5, " Drive or path not found");
            uis.msgboxmode = 1;
            qn(7);
            core.statusflag = 1;
            return;
        }
        showfolder(folder);
        // typed refers to the box's own text, so from here on it no longer holds the folder.
        txtsearchspec.text = typed.substr(cut + 1);
        if (txtsearchspec.text.empty()) return;
    }
    std::string name = uppertext(txtsearchspec.text);
    const std::string mask = uppertext(uis.filemask);
    // In CAD mode a name lacking the CAM extension receives it, unless the mask asks for DXF, IGS,
    // NC or GEN files.
    if (core.cadmode && !findfilecontains(mask, ".DXF") && !findfilecontains(mask, ".IGS") && !findfilecontains(mask, ".NC") && !findfilecontains(mask, ".GEN") &&
        !findfilecontains(name, uppertext(uis.camext).c_str()))
        name += uis.camext;
    refreshfilelist();
    if (name.find('.') == findfilenpos && !fixedext.empty()) name += fixedext;
    std::string path = shownfolder() + name;
    // A name that cannot be made is tried once: a second try could only fail again.
    bool created = false;
    // Three passes cover the longest route. Saving "PART" under the type "*.NC", with no fixed
    // extension, first becomes "PART.NC", is created in the second pass and is found in the third.
    for (int pass = 0; pass < 3; ++pass) {
        // A pattern names no single file. The box often holds the type filter itself, so this is
        // the usual way out when Select is pressed with nothing highlighted.
        if (path.find_first_of("?*") != findfilenpos) return;
        if (checkfileexists(path)) break;
        const std::string base = path.substr(path.find_last_of("\\/") + 1);
        if (base.find('.') != findfilenpos) {
            // Only a file to be written may be named before it exists: an open made from a
            // mistyped name would read an empty file the user never had.
            if (!savemode) {
                core.qntext = msg(22, 7, "File ") + path + msg(33, 109, " not found");
                uis.msgboxmode = 1;
                qn(7);
                core.statusflag = 1;
                return;
            }
            if (created) break;
            created = true;
            // The "x" asks for exclusive creation, so a file that appeared since the check above
            // makes the open fail and is not emptied.
            std::FILE* f = openfile(path, "wbx");
            if (!f) {
                core.qntext = msg(133, 13, "Cannot create the file ") + path + " (" + std::strerror(errno) + ")";
                uis.msgboxmode = 1;
                qn(7);
                core.statusflag = 1;
                return;
            }
            std::fclose(f);
            continue;
        }
        const std::size_t dot = filtertext.find('.');
        // "*.NC" gives "NC". A filter of "*" has no dot and is used whole, so "PART" becomes
        // "PART.*" and the next pass returns at the wildcard test.
        const std::string ext = dot != findfilenpos && dot + 1 < filtertext.size() ? filtertext.substr(dot + 1) : filtertext;
        path += "." + ext;
    }
    if (!checkfileexists(path)) {
        core.statusflag = 1;
        return;
    }
    // The new file is not in the list yet, and the search below can only highlight listed names.
    if (created) refreshfilelist();
    const std::string base = uppertext(path.substr(path.find_last_of("\\/") + 1));
    // Choosing several files, the typed one is chosen in that list: Select takes it there.
    if (mode == 1) {
        for (int i = 0; i < static_cast<int>(filelist2.items.size()); ++i)
            if (uppertext(filelist2.items[static_cast<std::size_t>(i)]) == base) {
                // The typed file replaces any earlier selection, so writeselection() takes this
                // one alone.
                filelist2.selected.assign(filelist2.items.size(), false);
                filelist2.setselected(i, true);
                filelist2.listindex = i;
                return;
            }
        return;
    }
    for (int i = 0; i < static_cast<int>(filelist.items.size()); ++i) {
        if (uppertext(filelist.items[static_cast<std::size_t>(i)]) == base) {
            filelist.setindex(i);
            if (mode != 1) filelist_Click();
            return;
        }
    }
}

void findfileform::findfile_exit() { visible = false; }

// Sets two flags because core.cancelflag is shared and other steps clear it; getfile() treats
// either one as a cancel.
void findfileform::findfile_errexit() {
    core.cancelflag = 1;
    cancelled = true;
    findfile_exit();
}

void findfileform::filelist_Click() {
    textpreview = static_cast<int16_t>(Check1.value);
    fillfolders();
    getfilename();
    if (core.statusflag) {
        // A click that picks no usable file is not an error, so the flag is not left for a later
        // step to find.
        core.statusflag = 0;
        return;
    }
    if (uis.previewbusy) {
        // While a preview is running, a click is only noted in the flag and no second preview is
        // started from inside the first.
        gfx.clickflag = 1;
        return;
    }
    gfx.clickflag = 0;
    if (previewsallowed) openselected();
}

void findfileform::filelist2_Click() {
    getfilename();
    lastpath = uppertext(core.strreg);
    if (uis.previewbusy) {
        gfx.clickflag = 1;
        return;
    }
    if (core.statusflag == 0 && previewsallowed) openselected();
    gfx.clickflag = 0;
}

// A double click accepts at once. With several files allowed it acts as Select, so the whole
// selection is taken and not just the file under the pointer.
void findfileform::filelist_DblClick() {
    if (mode == 1) {
        selectCMD_Click();
        return;
    }
    getfilename();
    if (core.statusflag) return;
    uis.chosencount = 1;
    findfile_exit();
}

void findfileform::txtsearchspec_Enter() {
    checkfilemask();
    // A name that could not be resolved keeps the dialog open with the text still in the box.
    if (core.statusflag == 1) return;
    selectCMD_Click();
}

void findfileform::txtsearchspec_GotFocus() {
    // Selects the whole text, so typing replaces the pattern or name in the box.
    txtsearchspec.selstart = 0;
    txtsearchspec.sellength = static_cast<int>(txtsearchspec.text.size());
}

// Writes one record for the folder and one for each chosen file: 0,"/jobs/" then 1,"A.NC", each
// ended by CR LF. The count is only added to, so selectCMD_Click() zeroes it first.
void findfileform::writeselection() {
    uis.chosendir = shownfolder();
    std::string content = "0,\"" + uis.chosendir + "\"\r\n";
    const int count = static_cast<int>(filelist2.items.size());
    for (int i = 0; i < count; ++i) {
        // A list holding a single file takes that file even when it is not selected.
        if (!filelist2.isselected(i) && count != 1) continue;
        content += "1,\"" + filelist2.items[static_cast<std::size_t>(i)] + "\"\r\n";
        ++uis.chosencount;
    }
    if (!writefileatomic(withseparator(core.homedir) + "FILELIST.$$$", content)) {
        core.qntext = msg(133, 14, "Cannot write the file list ") + withseparator(core.homedir) + "FILELIST.$$$";
        uis.msgboxmode = 1;
        qn(7);
        // A count of 0 makes selectCMD_Click() leave the dialog open, so nothing is reported as
        // chosen without its list file.
        uis.chosencount = 0;
        core.statusflag = 1;
    }
}

void findfileform::selectCMD_Click() {
    uis.chosencount = 0;
    if (mode != 1) {
        // A highlighted file takes precedence over the name box; the typed text is tried only when
        // nothing is highlighted. getfilename() then has the final word, as it resets and sets the
        // status itself.
        if (filelist.listindex < 0) checkfilemask();
        getfilename();
        if (core.statusflag != 1) findfile_exit();
        return;
    }
    writeselection();
    if (uis.chosencount > 0) findfile_exit();
}

void findfileform::Cmdexit_Click() { findfile_errexit(); }

void findfileform::dirlist_Change() { refreshfilelist(); }

void findfileform::dirlist_Open(int index) {
    // An index outside the list opens nothing and just reads the files again.
    if (index < 0 || index >= static_cast<int>(dirlist.items.size())) {
        refreshfilelist();
        return;
    }
    showfolder(shownfolder() + dirlist.items[static_cast<std::size_t>(index)]);
}

void findfileform::drvlist_Change() {
    const std::string folder = chosendrive(drvlist, dirlist.path);
    if (!folder.empty()) showfolder(folder);
}

void findfileform::Check1_Click() {
    textpreview = static_cast<int16_t>(Check1.value);
    if (uis.previewbusy) {
        gfx.clickflag = 1;
        return;
    }
    // Without an earlier pick there is no file to preview again with the changed setting.
    if (lastpath.empty() || !previewsallowed) return;
    core.strreg = lastpath;
    openselected();
}

// Serves both a chosen entry and a typed pattern. The text also goes into the name box and
// replaces any name there.
void findfileform::filtercombo_Change(const std::string& text) {
    filtertext = text;
    if (mode == 1) severalpattern = text;
    else onepattern = text;
    refreshfilelist();
    txtsearchspec.text = text;
}

void findfileform::filtercombo_KeyPress() {
    // Whoever types a pattern wants to see every file it matches.
    uis.excludelist.clear();
}

void findfileform::cmdUpDir_Click() {
    if (isroot(dirlist.path)) return;
    std::string path = dirlist.path;
    const std::size_t s = path.find_last_of("\\/");
    if (s == findfilenpos) return;
    // The separator is kept so that going up can reach a root: "/jobs" gives "/" and "C:\jobs"
    // gives "C:\". Elsewhere showfolder() trims it, so "/jobs/old" ends as "/jobs".
    path = path.substr(0, s + 1);
    showfolder(path);
}

void findfileform::cmdNewDir_Click() {
    // The question uses both registers for its prompt and its proposed name, so the caller's texts
    // are set aside and put back afterwards.
    const std::string keepq = core.qntext, keeps = core.strreg;
    core.qntext = msg(133, 7, "Enter the name of the new Folder");
    core.strreg = msg(133, 8, "New Folder");
    qn(10);
    // A cancelled question yields an empty name and ends below. The flag is then cleared, since
    // only the question was cancelled and not the file dialog.
    std::string name = core.cancelflag ? std::string() : core.qntext;
    core.cancelflag = 0;
    core.qntext = keepq;
    core.strreg = keeps;
    trimspaces(name);
    if (name.empty()) return;
    // A name is one level inside the shown folder, never a way out of it.
    if (name.find_first_of("\\/") != findfilenpos || name == "." || name == "..") return;
    const std::string path = shownfolder() + name;
    if (folderexists(path)) {
        ui().messagebox(msg(133, 9, "That folder name already exists.") + msg(133, 10, " Please try a different name."), MB_OK | MB_ICONEXCLAMATION,
                        msg(133, 11, "Folder already exists"));
        return;
    }
    if (makedir(path) != 0) return;
    showfolder(path);
}

// Lets an answer stand in for the user. True means it was handled here.
bool findfileform::acceptanswer(const Answer& a) {
    switch (a.kind) {
        case Answer::Kind::Text: {
            // The name box's own text is Enter pressed in it (the window's default button).
            if (a.text == txtsearchspec.text) {
                txtsearchspec_Enter();
                return true;
            }
            // A scripted path is taken as the chosen file, as a click on it and Select would.
            core.strreg = a.text;
            if (mode == 1) {
                const std::size_t sep = a.text.find_last_of("\\/");
                // A path without a separator is taken to lie in the folder shown.
                uis.chosendir = sep == findfilenpos ? shownfolder() : a.text.substr(0, sep + 1);
                const std::string name = sep == findfilenpos ? a.text : a.text.substr(sep + 1);
                const std::string content = "0,\"" + uis.chosendir + "\"\r\n1,\"" + name + "\"\r\n";
                if (!writefileatomic(withseparator(core.homedir) + "FILELIST.$$$", content)) core.statusflag = 1;
                else uis.chosencount = 1;
            }
            cancelled = false;
            findfile_exit();
            return true;
        }
        case Answer::Kind::Ok:
            selectCMD_Click();
            // Still being visible means that Select did not accept anything; the dialog is then
            // cancelled, so an Ok answer always ends it.
            if (visible) findfile_errexit();
            return true;
        case Answer::Kind::Cancel:
            findfile_errexit();
            return true;
        default: return false;
    }
}

// On success core.strreg holds the path in single mode, and its folder becomes the working folder;
// in mode 1 the form has written the list file instead.
void getfile() {
    core.cancelflag = 0;
    const std::string mask = uppertext(uis.filemask);
    bool named = false;
    for (const char* m : {".CAM", ".LST", ".NST", ".DAT", ".DXF", ".PTH", ".GEN"}) named = named || findfilecontains(mask, m);
    // The mask of the last use returns unless the current one names one of these types: "*.DXF"
    // stays, while "*.TXT" gives way to a remembered "*.NC".
    if (!uis.lastmask.empty() && !named && !cad.strucadswitch) uis.filemask = uis.lastmask;
    findfileform form;
    form.mode = uis.choosermode == 1 ? 1 : 0;
    ui().showmodal(form);
    // Read before unload() and menuenable() run, and written back after unload(), so the outcome
    // does not depend on what happens in between.
    const int16_t cancelled = form.cancelled ? 1 : core.cancelflag;
    form.unload();
    core.cancelflag = cancelled;
    core.statusflag = 0;
    menuenable();
    if (core.cancelflag) return;
    uis.chosencount = 0;
    if (form.mode == 0) {
        if (!core.strreg.empty()) uis.chosencount = 1;
        stripbar();
        const std::string path = core.strreg;
        splitfilename();
        // splitfilename() works on core.strreg, so the full path is put back for the caller.
        core.strreg = path;
        if (!uis.dirpart.empty()) core.workdir = uis.dirpart;
    }
}

// The result is left in core.qntext. After a cancel it holds the proposed name, with
// core.cancelflag set to 1.
void savefile() {
    // The title and filter are the caller's; the split below reuses their registers.
    const std::string title = uis.strreg2;
    const std::string filter = uis.filemask;
    core.cancelflag = 0;
    const std::string proposed = core.strreg;
    splitfilename();
    const std::string folder = uis.dirpart, name = uis.namepart;
    core.strreg = proposed;
    findfileform form;
    form.savemode = true;
    // The form is loaded but not shown. Loading can replace a working folder that was not found,
    // so core.workdir is read only afterwards.
    form.load();
    core.strreg = proposed;
    // The folder of the proposed name comes first; the working folder serves when the name has
    // none.
    const std::string start = folder.empty() ? core.workdir : folder;
    const std::string chosen = ui().choosefile(title, filter, start, true, name);
    if (chosen.empty()) {
        core.cancelflag = 1;
        core.qntext = proposed;
    } else {
        core.qntext = chosen;
    }
    form.unload();
    // unload() has just put the form's own filter into the shared mask, so the caller's is
    // restored after it.
    uis.filemask = filter;
}

}  // namespace cnc
