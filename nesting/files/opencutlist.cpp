// Opening a cut list and adding part files chosen in the file dialog, with the refusals by
// file type.
#include <filesystem>
#include <fstream>
#include <string>

#include "core/filenames.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "nesting/files/cutlist.h"
#include "nesting/nesting.h"
#include "nesting/plates/nestlists.h"
#include "nesting/shell/nesttoolbar.h"
#include "nesting/parts/partstore.h"
#include "ui/analyse.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "nesting/parts/partsstate.h"
#include "nesting/files/filesstate.h"
#include "paths/pathsstate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {


// Opens a cut list or adds part files, starting from masks and exclusions handed to the shared
// file dialog. A chosen list name goes through opencutlist to loadcutlist, which reads it and sets
// up the plate display. Chosen parts arrive as one name or as a list file on disc, and each passes
// the type and limit checks before it is added. Results travel in core.statusflag, so it is saved
// around display calls and cleared between parts.
bool holds(const std::string& text, const std::string& word) { return text.find(word) != std::string::npos; }

std::string listpath() {
    // An empty home folder gets no separator and gives the bare file name.
    std::string folder = core.homedir;
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
    return folder + "FILELIST.$$$";
}

std::string unquoted(std::string s) {
    trimspaces(s);
    // The length test keeps a lone quote mark, which is both front and back, from making size() -
    // 2 wrap round.
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    return s;
}

// One chosen file: tested, then added in the next free slot; a refusal stops only this file.
void addonefile() {
    checkpartfiletype();
    // Cleared for each file, so a rotation set for an earlier part is not carried into this one.
    partsroom.prerotflag = 0;
    partsroom.prerotangle = 0;
    if (core.statusflag == 0) {
        checkpartlimit();
        if (core.statusflag == 0) addnestpart();
    }
    core.statusflag = 0;
}

}  // namespace

void opencutlistdialog() {
    core.qntext = "Nest parts list";
    uis.filemask = "*.LST";
    uis.excludelist = "CAM NST $$$ SRT PNL PLT BAT DAT CON";
    uis.choosermode = 0;
    getfilename();
    // The register is read only when the dialog was not cancelled; a cancel and a blank name then
    // share one exit with statusflag 1.
    std::string chosen = core.cancelflag != 0 ? std::string() : core.strreg;
    trimspaces(chosen);
    if (chosen.empty()) {
        core.cancelflag = 0;
        core.statusflag = 1;
        return;
    }
    nest.cutlistname = chosen;
    opencutlist();
}

// Also makes the list's folder the working folder, unless the name has no folder part. The load
// status is held over the toolbar and view calls and handed back last.
void opencutlist() {
    toolbaroff();
    core.strreg = nest.cutlistname;
    splitfilename();
    if (!uis.dirpart.empty()) core.workdir = uis.dirpart;
    core.filenamereg = nest.cutlistname;
    loadcutlist();
    const int16_t status = core.statusflag;
    toolbaron();
    refreshnestview();
    core.statusflag = status;
}

void loadcutlist() {
    const std::size_t sep = nest.cutlistname.find_last_of("\\/");
    // The search starts after the last separator, so a dot in a folder does not count:
    // "C:\JOBS.24\FRAME" becomes "C:\JOBS.24\FRAME.LST".
    if (nest.cutlistname.find('.', sep == std::string::npos ? 0 : sep + 1) == std::string::npos) nest.cutlistname += ".LST";
    readcutlist(1);
    const int16_t status = core.statusflag;
    if (status == 0 && eng.partcount > 0) initplatedisplay();
    loadplate();
    initplatedisplay();
    core.statusflag = status;
}

void partfilemasks() {
    switch (settings.inputfiletype) {
        // Type 1 covers two formats, so a remembered "*.DWG" is kept and everything else falls
        // back to "*.DXF".
        case 1: uis.filemask = uppertext(nest.partfilemask) == "*.DWG" ? "*.DWG" : "*.DXF"; break;
        case 2: uis.filemask = "*.IGS"; break;
        case 3: uis.filemask = "*.CAM"; break;
        case 5: uis.filemask = "*.NC*"; break;
        default: uis.filemask = settings.ncextension.empty() ? "*" : "*." + settings.ncextension; break;
    }
}

void addpartfiles() {
    const int16_t firstfree = eng.partcount;
    core.qntext = msg(92, 29, "File name");
    const std::string prompt = core.qntext;
    // Mode 0 takes a single name from core.strreg; mode 1 reads the choices from the list file.
    const int16_t mode = nest.interactivemode != 0 ? 0 : 1;
    uis.choosermode = mode;
    // Types above 0 set their mask afresh each time; otherwise the last mask used is kept once
    // there is one.
    if (nest.partfilemask.empty() || settings.inputfiletype > 0) partfilemasks();
    else uis.filemask = nest.partfilemask;
    std::string refused = "NST TMP $$$ PNL PLT BAT CON BAS FRM LST DLL OCX LST TMP NST EXE PTH";
    // Type 0 adds all three extensions, type 2 only DXF. CAM files left visible for other types
    // are judged later by checkpartfiletype.
    if (settings.inputfiletype == 0) refused += " CAM";
    if (settings.inputfiletype != 1) refused += " DXF";
    if (settings.inputfiletype != 2) refused += " IGS";
    uis.excludelist = refused;
    core.qntext = prompt;
    getfilename();
    uis.choosermode = 0;
    if (!holds(uppertext(uis.filemask), ".PTH")) nest.partfilemask = uis.filemask;
    if (core.cancelflag != 0) {
        core.cancelflag = 0;
        core.statusflag = 0;
        return;
    }
    if (mode == 0) {
        core.fullpathreg = core.strreg;
        nest.partfilereg = core.strreg;
        addonefile();
    } else {
        const std::string list = listpath();
        std::ifstream in;
        if (!openinput(in, list, std::ios::in | std::ios::binary)) {
            core.qntext = msg(22, 7, "File ") + list + msg(22, 8, " Not found");
            qn(7);
            return;
        }
        std::string folder, line;
        // Each line is "number,name", split at the first comma so that later commas stay in the
        // name. Number 0 sets the folder for the lines after it: 0,C:\PARTS followed by
        // 1,"A,B.DXF" gives C:\PARTS\A,B.DXF. Lines without a comma are skipped.
        for (int guard = 0; guard < 100000 && readtextline(in, line); ++guard) {
            const std::size_t comma = line.find(',');
            if (comma == std::string::npos) continue;
            const int32_t number = cint32(val(line.substr(0, comma)));
            const std::string name = unquoted(line.substr(comma + 1));
            if (number == 0) {
                folder = name;
                if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
                continue;
            }
            if (name.empty()) continue;
            core.fullpathreg = name;
            nest.partfilereg = folder + name;
            addonefile();
        }
        // Closed before removal, because Windows does not normally delete a file that is still
        // open. The error code keeps a failed removal from throwing.
        in.close();
        std::error_code ec;
        std::filesystem::remove(resolvefilename(list), ec);
    }
    // Rows count from 1: with 4 parts before the call, the first new one is row 5. The row stays
    // put when nothing was added.
    if (eng.partcount > firstfree) nest.partlistrow = static_cast<int16_t>(firstfree + 1);
}

// The tests look for the extension anywhere in the upper-case name and the first match decides, so
// "JOB.CAM.NC" is judged as a CAM file. A name that matches no branch is accepted.
void checkpartfiletype() {
    const std::string& full = core.fullpathreg;
    const std::size_t sep = full.find_last_of("\\/");
    const std::string name = uppertext(sep == std::string::npos ? full : full.substr(sep + 1));
    const int16_t type = settings.inputfiletype;
    bool refused = false;
    if (holds(name, ".CAM")) {
        const int p = eng.partcount;
        // partcount is the index of the next free slot; a non-zero partx2 entry there admits a CAM
        // file under any input type. The bounds are tested before the entry is read.
        const bool pair = p >= 0 && p < static_cast<int>(filesroom.partx2.size()) && filesroom.partx2[static_cast<std::size_t>(p)] != 0;
        refused = type != 3 && !pair;
    } else if (holds(name, ".IGS")) {
        refused = type != 2;
    } else if (holds(name, ".DWG") || holds(name, ".DXF")) {
        refused = type != 1;
    } else if (holds(name, ".LST") || holds(name, ".NST") || holds(name, ".BMP") || holds(name, ".PTH") || holds(name, ".EXE") ||
               holds(name, ".DLL")) {
        refused = true;
    } else if (holds(name, ".NC")) {
        // With extension "TAP", "PART.NC1" passes only under type 5; with "NC1" it passes under
        // any type.
        refused = !holds(name, uppertext(settings.ncextension)) && type != 5;
    }
    core.statusflag = 0;
    if (!refused) return;
    core.qntext = full + msg(92, 30, " file is wrong type");
    qn(7);
    core.statusflag = 1;
}

}  // namespace cnc
