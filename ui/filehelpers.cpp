/*
 * Checks, splits, completes and creates file paths, and asks the user where a decision is needed.
 * Names and results travel through shared registers: filenamereg, strreg, fullpathreg and qntext
 * in core, and the path parts in uis, with outcomes in answerflag, statusflag and cancelflag.
 * Because the functions call each other over these registers, a caller must copy what it still
 * needs before the call. makefullpath uses makedirs, which relies on splitfilename and so loses
 * strreg2; backupfile and confirmoverwrite build on checkfile; choosedir is getfilename in folder
 * mode.
 */
#include "ui/filehelpers.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

#include "core/filenames.h"
#include "core/registers.h"
#include "platform/ui.h"
#include "ui/analyse.h"
#include "ui/finddir.h"
#include "ui/findfile.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/title.h"
#include "core/corestate.h"
#include "nctools/nctoolsstate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

constexpr std::size_t filehelpersnpos = std::string::npos;


std::size_t lastseparator(const std::string& s) { return s.find_last_of("\\/"); }

// A name with neither a folder nor a drive.
bool isbare(const std::string& s) { return s.find_first_of("\\/:") == filehelpersnpos; }

// A listing error (not a plain "no such file") is reported with the system's description.
void reportlistingerror(int error, const std::string& name) {
    ui().messagebox(std::string(std::strerror(error)) + " " + name, MB_OK);
}

// ENOTDIR means part of the path is a plain file, so the name cannot exist and counts as merely
// missing.
bool listingerror(int error) { return error != ENOENT && error != ENOTDIR; }

}  // namespace

// Each "*" is tried against ever longer runs of the name, but only the last one seen: any
// earlier "*" could only take over characters the last one already may, so taking back to it
// never finds a match the last one misses. The work is at most the product of the two lengths.
bool wildmatch(const char* pattern, const char* name) {
    const char* star = nullptr;  // the pattern just past the last "*"
    const char* resume = nullptr;  // where the name goes on when that "*" takes one more
    while (*name) {
        if (*pattern == '*') {
            star = ++pattern;
            resume = name;
        } else if (*pattern && (*pattern == '?' || upperletter(*pattern) == upperletter(*name))) {
            ++pattern;
            ++name;
        } else if (star) {
            // With "*.NC" and "a.b.nc", the star first takes "a", then ".NC" fails at "b"; taking
            // back gives the star "a." and then "a.b", after which ".nc" matches.
            pattern = star;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    return !*pattern;
}

// Looks for one regular file. A name with "*" or "?" is searched in its folder and the first match
// wins; otherwise the name itself is tested. A bare name in filenamereg is rewritten with the
// working folder, and strreg changes only when a file is found.
void checkfile() {
    core.statusflag = 0;
    core.answerflag = 0;
    std::string& name = core.filenamereg;
    if (!name.empty() && isbare(name)) {
        if (core.workdir.empty()) core.workdir = core.homedir;
        // No separator is put in here, so workdir must already end with one.
        name = core.workdir + name;
    }
    bool found = false;
    if (!name.empty() && !isfolderseparator(name.back())) {
        std::size_t sep = lastseparator(name);
        std::string base = sep == filehelpersnpos ? name : name.substr(sep + 1);
        if (std::size_t colon = base.find(':'); colon != filehelpersnpos && sep == filehelpersnpos) base = base.substr(colon + 1);
        if (base.find_first_of("*?") != filehelpersnpos) {
            std::string folder = sep == filehelpersnpos ? std::string(".") : resolvefilename(name.substr(0, sep + 1));
            if (folder.empty()) folder = "/";
            DIR* d = ::opendir(folder.c_str());
            if (!d) {
                if (listingerror(errno)) reportlistingerror(errno, name);
            } else {
                std::vector<std::string> matches;
                while (dirent* e = ::readdir(d)) {
                    std::string entry = e->d_name;
                    if (entry.empty() || entry[0] == '.') continue;  // hidden
                    if (!wildmatch(base.c_str(), entry.c_str())) continue;
                    struct stat st;
                    std::string full = folder + (folder.back() == '/' ? "" : "/") + entry;
                    // Folders that fit the mask are dropped here, since only regular files count.
                    if (::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode)) matches.push_back(entry);
                }
                ::closedir(d);
                if (!matches.empty()) {
                    // readdir promises no order; sorting without case makes "a.nc" come before
                    // "B.NC" and so decides which match is reported.
                    std::sort(matches.begin(), matches.end(),
                              [](const std::string& a, const std::string& b) { return uppertext(a) < uppertext(b); });
                    core.strreg = matches.front();
                    found = true;
                }
            }
        } else {
            std::string path = resolvefilename(name);
            struct stat st;
            if (::stat(path.c_str(), &st) != 0) {
                if (listingerror(errno)) reportlistingerror(errno, name);
            } else {
                std::size_t s = path.find_last_of('/');
                // Taken from the resolved path, so strreg holds the name used on disk, not the one
                // typed.
                std::string ondisk = s == filehelpersnpos ? path : path.substr(s + 1);
                if (S_ISREG(st.st_mode) && !ondisk.empty() && ondisk[0] != '.') {
                    core.strreg = ondisk;
                    found = true;
                }
            }
        }
    }
    if (found) {
        core.answerflag = 1;
        core.statusflag = 0;
    } else {
        core.answerflag = 0;
        core.statusflag = 1;
    }
}

bool checkfileexists(const std::string& name) {
    core.filenamereg = name;
    checkfile();
    return core.answerflag != 0;
}

void trimfullpath() {
    trimspaces(core.fullpathreg);
    core.statusflag = 0;
}

int16_t dirmissing(const std::string& folder) { return folderexists(folder) ? 0 : 1; }

int16_t makedir(const std::string& folder) {
    std::string path = resolvefilename(folder);
    if (path.empty()) return 1;
    if (::mkdir(path.c_str(), 0777) == 0) return 0;
    // mkdir also fails when the folder is already there, and that counts as success.
    return folderexists(folder) ? 0 : 1;
}

void makedirs() {
    if (uis.strreg2.empty()) {
        core.statusflag = 1;
        return;
    }
    // qntext is borrowed as the work register for squeezespaces and then put back.
    std::string keptqntext = core.qntext;
    core.qntext = uis.strreg2;
    squeezespaces();
    std::string path = core.qntext;
    core.qntext = keptqntext;
    if (path.empty()) {
        core.statusflag = 1;
        return;
    }
    // The closing separator makes splitfilename treat the whole text as folder. For "C:\A\B\" the
    // loop below skips "C:" and then checks "C:\A" and "C:\A\B".
    if (!isfolderseparator(path.back())) path += '\\';
    core.strreg = path;
    splitfilename();

    // Every level is checked: a creation that fails, or a folder still missing at the end,
    // is a failure, not a success.
    bool ok = true;
    const std::string& dir = uis.dirpart;
    for (std::size_t i = 0; i < dir.size() && ok; ++i) {
        if (!isfolderseparator(dir[i])) continue;
        if (i == 0) continue;  // the root
        std::string level = dir.substr(0, i);
        if (level.back() == ':') continue;  // a drive
        if (dirmissing(level)) {
            if (makedir(level) != 0) {
                ok = false;
                break;
            }
            core.qntext = msg(47, 5, "Make directory ") + level;
            qn(5);
        }
    }
    if (ok && !dir.empty() && dirmissing(dir)) ok = false;
    qn(2);
    core.statusflag = ok ? 0 : 1;
}

void makefullpath() {
    if (core.workdir.empty()) {
        // Callers write to fullpathreg next; a stale one from an earlier call names another file.
        core.fullpathreg = core.filenamereg;
        return;
    }
    core.statusflag = 0;
    char last = core.workdir.back();
    // Names are appended directly, so workdir gets its separator here; after "C:" none is added.
    if (!isfolderseparator(last) && last != ':') core.workdir += '\\';
    const std::string keptworkdir = core.workdir;
    const std::string name = core.filenamereg;

    if (isbare(name)) {
        core.fullpathreg = core.workdir + name;
    } else {
        std::size_t sep = lastseparator(name);
        std::size_t colon = name.find(':');
        std::string folder;
        bool test = true;
        // Nothing to check for "C:X.NC" or "C:\X.NC", where only the drive precedes the name.
        if (sep == filehelpersnpos || (colon != filehelpersnpos && sep == colon + 1)) {
            test = false;  // the drive itself
        } else {
            folder = name.substr(0, sep);
            if (folder.empty()) test = false;  // the root
        }
        if (test && dirmissing(folder)) {
            core.statusflag = 1;
            core.qntext = msg(22, 12, " Directory ") + folder;
            core.qntext += msg(47, 3, " does not exist.  Create it");
            qn(8);
            if (core.answerflag != 1) {
                core.cancelflag = 1;
            } else {
                uis.strreg2 = folder;
                makedirs();
                if (core.statusflag) {
                    core.qntext = msg(47, 4, "Error in creating directory ") + folder;
                    qn(7);
                    // Set again after the message, so the failure reaches the caller whatever qn
                    // leaves in the flag.
                    core.statusflag = 1;
                    core.workdir = keptworkdir;
                } else {
                    core.fullpathreg = name;
                    core.statusflag = 0;
                }
            }
        } else {
            core.fullpathreg = name;
        }
    }
    core.filenamereg = core.fullpathreg;
}

// Makes no copy: it only asks before an existing file is overwritten. Names containing one of the
// three exempt texts, matched in capitals anywhere in the path, pass without a question.
// filenamereg is restored because checkfileexists replaces it.
void backupfile(const std::string& name) {
    const std::string keptfilename = core.filenamereg;
    bool exempt = name.find("BACKUP") != filehelpersnpos || name.find("NEST.PTH") != filehelpersnpos || name.find("TEMP.PTH") != filehelpersnpos;
    if (!checkfileexists(name) || exempt) {
        core.statusflag = 0;
    } else {
        core.qntext = msg(22, 7, "File ") + name;
        core.qntext += msg(47, 6, " exists.  Overwrite");
        qn(8);
        if (core.answerflag != 1 || core.cancelflag) {
            core.statusflag = 1;
            // A cancel is turned into a plain refusal, so the caller needs to look at statusflag
            // only.
            core.cancelflag = 0;
        } else {
            core.statusflag = 0;
        }
    }
    core.filenamereg = keptfilename;
}

void confirmoverwrite() {
    checkfile();
    if (!core.answerflag) {
        // checkfile leaves statusflag at 1 for a missing file, but here that means free to write,
        // so it is turned to 0.
        core.statusflag = 0;
        return;
    }
    core.qntext = msg(22, 7, "File ") + core.filenamereg;
    core.qntext += msg(22, 60, " exists. Overwrite");
    uis.defaultanswer = 0;
    qn(8);
    core.statusflag = core.answerflag == 1 ? 0 : 1;
}

void getfilename() {
    trimspaces(core.workdir);
    // A doubled closing backslash is cut to one, so "C:\JOBS\\" becomes "C:\JOBS\".
    if (core.workdir.size() >= 2 && core.workdir.compare(core.workdir.size() - 2, 2, "\\\\") == 0) core.workdir.pop_back();
    const std::string prompt = core.qntext;
    core.cancelflag = 0;
    if (core.workdir.find_first_of("\\/") == filehelpersnpos) {
        if (core.workdir.empty()) {
            char buf[4096];
            if (::getcwd(buf, sizeof buf)) core.workdir = std::string(buf) + "\\";
        }
        refreshtitle();
    }
    // finddir takes its window title from qntext, so the caller's prompt must be back in place by
    // now.
    core.qntext = prompt;

    uis.chosencount = 0;
    if (uis.choosermode == 2) finddir();
    else getfile();
    std::string mask = uppertext(uis.filemask);
    // Masks for these three extensions are not remembered, so lastmask keeps the one before.
    if (mask.find(".NST") == filehelpersnpos && mask.find(".LST") == filehelpersnpos && mask.find(".DXF") == filehelpersnpos) uis.lastmask = uis.filemask;

    // The CAD program shows a chosen CAM file in the view its preview found for it.
    if (core.cadmode && !core.cancelflag && uppertext(uis.filemask).find(uppertext(uis.camext)) != filehelpersnpos &&
        uis.campreviewscale > core.tolerance) {
        core.viewscale = uis.campreviewscale;
        core.viewcentre = uis.campreviewcentre;
    }
    if (uis.choosermode == 0 && !core.cancelflag && uis.chosencount == 0) {
        core.qntext = msg(2, 5, "No files with mask.. ") + uis.filemask;
        qn(7);
    }
    // After a cancel all three results are empty, so no earlier path can be taken for a choice.
    if (core.cancelflag) {
        core.fullpathreg.clear();
        core.strreg.clear();
        core.qntext.clear();
    } else {
        if (uis.choosermode == 2) {
            // Folder mode reads the result from chosendir and leaves strreg as it was.
            core.fullpathreg = uis.chosendir;
        } else if (uis.choosermode == 1) {
            core.fullpathreg = core.strreg;
        } else {
            core.fullpathreg = core.strreg;
            trimfullpath();
            core.strreg = core.fullpathreg;
        }
        core.qntext = core.fullpathreg;
    }
    // Mode 1 holds for one call only, as does the exclude list.
    if (uis.choosermode == 1) uis.choosermode = 0;
    uis.excludelist.clear();
    if (!core.cadmode && nctools.verifystate == 1) nctools.verifystate = 2;
}

void choosedir() {
    uis.choosermode = 2;
    getfilename();
    core.workdir = core.qntext;
    // The picker gives the folder without its closing separator; names are joined to it bare.
    fixworkdir();
}

// "C:\JOBS\A.B.NC" gives drive "C:", folder "C:\JOBS\" with the drive included, name "A.B.NC",
// base "A.B" and strreg2 "NC". All parts are cleared first, so one that is absent is empty.
void splitfilename() {
    uis.drivepart.clear();
    uis.dirpart.clear();
    uis.namepart.clear();
    uis.basepart.clear();
    uis.strreg2.clear();
    stripquotes();
    const std::string& s = core.strreg;
    std::size_t colon = s.find(':');
    if (colon != filehelpersnpos) uis.drivepart = s.substr(0, colon + 1);
    std::size_t split = lastseparator(s);
    // Without a separator the colon splits, so "C:X.NC" has the folder "C:".
    if (split == filehelpersnpos) split = colon;
    if (split == filehelpersnpos) {
        uis.namepart = s;
    } else {
        uis.namepart = s.substr(split + 1);
        // A lone leading separator, as in "\X.NC", leaves dirpart empty.
        if (split > 0) uis.dirpart = s.substr(0, split + 1);
    }
    std::size_t dot = uis.namepart.rfind('.');
    if (dot == filehelpersnpos) {
        uis.basepart = uis.namepart;
    } else {
        uis.basepart = uis.namepart.substr(0, dot);
        if (dot + 1 < uis.namepart.size()) uis.strreg2 = uis.namepart.substr(dot + 1);
    }
}

std::string programfolder(const char* argv0) {
    char buffer[PATH_MAX + 1] = {};
    const ssize_t n = readlink("/proc/self/exe", buffer, PATH_MAX);
    // readlink writes no closing zero, so its length bounds the text. If it fails argv0 is used,
    // and a null or slashless one ends as "./".
    std::string path = n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string(argv0 ? argv0 : "");
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

}  // namespace cnc
