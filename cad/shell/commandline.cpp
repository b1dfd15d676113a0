// The command line and the hand-over at start-up: the words AUTO and QUORELL, the nesting
// program's clipboard call, the CHAIN file and a named drawing; the change signature that
// decides on leaving whether a named drawing is saved back; and four small helpers.
#include "cad/cadregisters.h"
#include "cad/cadroutines.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "config/setup.h"
#include "core/angles.h"
#include "core/core.h"
#include "ui/helpers.h"
#include "exchange/camfile.h"
#include "exchange/dwg.h"
#include "exchange/dxf.h"
#include "exchange/exchangehelpers.h"
#include "exchange/exchangeregisters.h"
#include "graphics/gioregisters.h"
#include "graphics/plotfile.h"
#include "nctools/nctoolsregisters.h"
#include "paths/paths.h"
#include "platform/canvas.h"
#include "platform/ui.h"
#include "ui/analyse.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/title.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "nctools/nctoolsstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"
#include "config/jobdefaults.h"
#include "paths/pathupkeep.h"

namespace cnc {

namespace {

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string trimmed(std::string s) {
    trimspaces(s);
    return s;
}

// A name typed in a terminal means the current folder's file; shown and kept in the case it
// has on disk, which is the file that is opened.
std::string fromcurrentfolder(std::string name) {
    for (char& c : name)
        if (c == '\\') c = '/';
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) name.erase(0, 2);
    if (!name.empty() && name[0] != '/') {
        std::error_code ec;
        std::string here = std::filesystem::current_path(ec).string();
        if (!ec && !here.empty()) name = (here.back() == '/' ? here : here + "/") + name;
    }
    return resolvefilename(name);
}

bool isdrawingname(const std::string& name) {
    const std::string u = upper(name);
    return contains(u, upper(cad.drawingext)) || contains(u, ".DXF") || contains(u, ".DWG");
}

// The background picture has no meaning without a desktop; the drawing window clears itself.
void clearbackgroundpicture() {}

// A whole number after QUORELL; leading blanks allowed, nothing but digits after them.
bool platenumberfrom(std::string text, int32_t& number) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    text = text.substr(i);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    number = static_cast<int32_t>(val(text));
    return true;
}

// `named`: the command line asked for the drawing, and the program fails when it cannot load.
void loadchainfile(bool named) {
    const std::string name = upper(cad.chainfile);
    if (!named && !isdrawingname(cad.chainfile)) {
        // A hand-over of something else (the batch's NC program) is the plotting program's.
        core.qntext = msg(22, 7, "File ") + cad.chainfile + msg(72, 34, " is no drawing: not loaded");
        qn(5);
        cad.chainfile.clear();
        return;
    }
    if (contains(name, upper(cad.drawingext))) {
        core.qntext = msg(22, 7, "File ") + cad.chainfile + msg(72, 27, " is a CAM file.  Attempting load.");
        uis.msgboxmode = 1;
        qn(5);
    }
    core.strreg = cad.chainfile;
    splitfilename();
    core.fullpathreg = uis.namepart;
    core.workdir = uis.dirpart;
    fixworkdir();
    core.DWG1.partname = uis.namepart;
    if (!uis.dirpart.empty()) refreshtitle();
    core.qntext = msg(72, 28, "Loading file ") + uis.namepart + msg(72, 29, " from drive ") + uis.dirpart;
    uis.msgboxmode = 1;
    qn(5);
    int16_t mode = 3;
    core.partproblems = 0;
    if (contains(name, ".CAM")) {
        camfileio(mode);
    } else if (contains(name, ".DXF") || contains(name, ".DWG")) {
        core.filenamereg = core.workdir + uis.namepart;
        if (contains(name, ".DXF")) {
            readdxf();
        } else if (!fileexists(core.filenamereg)) {
            // The converter is not asked about a file that is not there, and says nothing of it.
            core.qntext = msg(22, 7, "File ") + core.filenamereg + msg(33, 109, " not found");
            qncause();
            core.statusflag = 1;
        } else {
            importdrawing();
        }
        if (core.statusflag == 0) {
            reportentities();
            dsplay(3);
            plotfile();
        }
    } else {
        core.qntext = msg(22, 7, "File ") + cad.chainfile + msg(72, 34, " is no drawing: not loaded");
        qncause();
        core.statusflag = 1;
    }
    // A hand-over is taken once; a drawing that did not load is said so, not passed over.
    if (core.statusflag != 0) {
        // Half a drawing would pass for the file: the reader has said what is wrong, the
        // drawing and its window are left empty.
        initjobdefaults();
        core.DWG1.NLS = 0;
        drawingcanvas().clear();
        drawingcanvas().refresh();
        core.qntext = msg(72, 32, "Drawing not loaded: ") + cad.chainfile;
        qncause();
        // A terminal start that was to load it has nothing to show for itself.
        if (named) cad.exitstatus = 1;
    } else if (named && core.partproblems > 0) {
        // Part of the drawing was left out or may be wrong: each was named as it was read.
        core.qntext = msg(72, 95, "Drawing loaded with the problems reported above: ") + cad.chainfile;
        qncause();
        cad.exitstatus = 2;
    }
    core.statusflag = 0;
    core.cancelflag = 0;
    int16_t slot = 0;
    makedrawingsum(slot);
}

}  // namespace

void commandwords() {
    nctools.chainmode = 0;
    cad.trackingplate = 0;
    core.strreg = upper(cad.commandline);
    const std::string& line = core.strreg;
    std::size_t at = line.find("AUTO ");
    if (at != std::string::npos) {
        cad.cmdkeyword = "AUTO ";
        // The words are found in upper case, but the file keeps its case: folder names on
        // this system differ by case, and the messages name the files as they are.
        const std::string rest = cad.commandline.substr(at + 5);
        cad.chainfile = rest.size() >= 2 ? rest : std::string();
        nctools.chainmode = 2;
        return;
    }
    at = line.find("QUORELL");
    if (at != std::string::npos) {
        cad.cmdkeyword = "QUORELL";
        const std::string rest = line.substr(at + 7);
        if (rest.size() >= 2) {
            int32_t number = 0;
            if (!platenumberfrom(rest, number)) {
                // No plate can be named by such a text: the program starts as if no word was given.
                core.qntext = msg(72, 33, "Not a plate number: ") + rest;
                qn(5);
                cad.cmdkeyword.clear();
                core.statusflag = 1;
                return;
            }
            cad.platenumber = number;
        }
        core.qntext = msg(72, 25, "Load plate ") + strdouble(cad.platenumber);
        qn(5);
        nctools.chainmode = 3;
        cad.trackingplate = 1;
    }
}

void chainload() {
    std::string clip = ui().clipboardtext();
    if (clip.size() > 1000) clip.clear();
    if (contains(clip, "LUMETRA CALL")) {
        ui().setclipboardtext(std::string());
        clearbackgroundpicture();
        uis.delimiter = ",";
        core.qntext = clip;
        analyse();
        cad.chainfile = field(2);
        trimspaces(cad.chainfile);
        nctools.chainmode = 2;
        core.viewscale = 0;
        if (!cad.chainfile.empty()) loadchainfile(false);
        return;
    }
    core.filenamereg = core.homedir + "CHAIN";
    cad.chainfile.clear();
    if (fileexists(core.filenamereg)) {
        clearbackgroundpicture();
        core.qntext = msg(22, 7, "File ") + core.filenamereg + msg(72, 26, " exists. Checking.");
        qn(5);
        std::string content;
        readwholefile(core.homedir + "CHAIN", content);
        const std::size_t end = content.find_first_of("\r\n");
        const std::string first = content.substr(0, end);
        if (!first.empty()) {
            uis.delimiter = ",";
            core.qntext = first;
            analyse();
            if (core.fieldcount >= 1) cad.chainfile = field(1);
            trimspaces(cad.chainfile);
        }
        if (!cad.chainfile.empty() && !isdrawingname(cad.chainfile)) {
            // The program a batch wrote waits there for the plotting program: no drawing, and
            // not this program's to take.
            core.qntext = msg(22, 7, "File ") + cad.chainfile + msg(72, 35, " is no drawing: left for the plotting program");
            qn(5);
            cad.chainfile.clear();
        } else {
            const std::string old = resolvefilename(core.homedir + "CHAIN.OLD");
            if (fileexists(old)) std::remove(old.c_str());
            std::rename(resolvefilename(core.homedir + "CHAIN").c_str(), old.c_str());
            if (!cad.chainfile.empty()) {
                loadchainfile(false);
                return;
            }
        }
    }
    const std::string line = upper(trimmed(cad.commandline));
    if (line.empty()) return;
    clearbackgroundpicture();
    if (line == "DEMO") {
        cad.chainfile.clear();
        cad.cmdlinefile = 1;
        return;
    }
    commandwords();
    if (nctools.chainmode == 0) {
        nctools.chainmode = 1;
        cad.chainfile = fromcurrentfolder(trimmed(cad.commandline));
        cad.cmdlinefile = 1;
        core.viewscale = 0;
    }
    if (!cad.chainfile.empty()) loadchainfile(nctools.chainmode == 1);
}

std::vector<std::string> usagelines() {
    const std::string drawing = msg(72, 76, "drawing file");
    const std::string list = msg(72, 77, "list file");
    const std::string plate = msg(72, 78, "plate number");
    const std::vector<usagerow> rows = {
        {drawing, msg(72, 79, "load the drawing (.CAM, .DXF or .DWG); saved back on leaving when changed")},
        {"AUTO " + list, msg(72, 80, "write an NC program beside each CAM file the list names, then end;")},
        {"", msg(72, 81, "relative names in it are taken from its folder; exit status")},
        {"", msg(72, 82, "0 all written, 2 some skipped or with problems, 1 none")},
        {"QUORELL " + plate, msg(72, 83, "load the plate's drawing from the tracking database")},
        {"DEMO", msg(72, 84, "start without a drawing; leaving saves one under its own name")},
    };
    return usagetext("korvane [--console | --desktop] [" + drawing + " | AUTO " + list + " | QUORELL " + plate + " | DEMO]", rows);
}

bool answerhelp() {
    std::string word = trimmed(cad.commandline);
    const std::size_t blank = word.find(' ');
    if (blank != std::string::npos) word.resize(blank);
    const commonword common = whichcommonword(word);
    if (common == commonword::none) return false;
    cad.exitstatus = static_cast<int16_t>(answercommonword(common, std::string("korvane ") + programversion(), usagelines()));
    cad.programend = 1;
    return true;
}

void clearsignature(int16_t& slot) {
    if (slot > 1 || slot < 0) slot = 0;
    cad.sumslots[slot] = drawingsum{};
}

void makedrawingsum(int16_t& slot) {
    clearsignature(slot);
    drawingsum& s = cad.sumslots[slot];
    s.count = core.DWG1.NLS;
    for (int e = 1; e <= core.DWG1.NLS && e <= core.DWG1.entities.capacity(); ++e) {
        const entityrecord& en = core.DWG1.entities[e];
        s.sum += en.x1;
        s.sum += en.x2;
        s.sum += en.y1;
        s.sum += en.y2;
        if (en.kind == 3) {
            s.text += en.text;
            s.sum += en.xc;
            s.sum += en.yc;
        }
    }
    s.text += core.DWG1.partname + core.DWG1.job + core.DWG1.drawing + core.DWG1.revision + core.DWG1.material + core.DWG1.grade +
              core.DWG1.programmer + core.DWG1.customer;
    s.sum += core.DWG1.feedrate;
    s.sum += core.DWG1.kerf;
}

void comparedrawingsum() {
    const drawingsum& a = cad.sumslots[0];
    const drawingsum& b = cad.sumslots[1];
    cad.drawingchanged = (std::fabs(a.sum - b.sum) > 0.1f || a.count != b.count || a.text != b.text) ? 1 : 0;
}

void restoredrawing() {
    if (!cad.backupexists) {
        core.qntext = msg(72, 18, "Drawing not saved");
        qn(7);
        return;
    }
    const std::string kept = exch.camfile;
    core.fullpathreg = backupcamfile();
    int16_t mode = 3;
    camfileio(mode);
    exch.camfile = kept;
    core.strreg = exch.camfile;
    splitfilename();
    cad.chainfile = uis.namepart;
}

void findpartsforsave() {
    const std::string kept = pth.pathfilename;
    pth.pathfilename = "TEMP.PTH";
    savepathdefaults();
    pth.entrytype = 0;
    pth.exittype = 0;
    pth.tagmode = 0;
    pth.cornerentry = 1;
    pth.cornerentryinternal = 1;
    pth.holeradius = 0;
    pth.breaklongest = 0;
    pth.prepierceradius = 0;
    pth.outlinemode = 0;
    pth.partstart = 3;
    pth.pathdescription.clear();
    pth.firstnewpath = core.DWG1.pathcount;
    core.qntext = msg(27, 37, "Allocating layers");
    qn(5);
    identifypaths();
    core.qntext = msg(27, 38, "Identify parts");
    qn(5);
    pth.firstnewpath = static_cast<int16_t>(core.DWG1.pathcount + 1);
    findpaths();
    fixpathdirections();
    pth.pathfilename = kept;
}

void clearfreelinks() {
    for (core.indexreg = 1; core.indexreg <= core.DWG1.NLS && core.indexreg <= core.DWG1.entities.capacity(); ++core.indexreg) {
        entityrecord& e = core.DWG1.entities[core.indexreg];
        if (e.block == 0 && e.path == 0) {
            e.next = 0;
            e.prev = 0;
        }
    }
}

void askfairdeviation() {
    if (std::fabs(cad.fairingdeviation) < core.tolerance) cad.fairingdeviation = 1;
    core.realreg = cad.fairingdeviation;
    if (exch.dxfscale > 1) core.realreg = cad.fairingdeviation / exch.dxfscale;
    core.qntext = msg(28, 51, "Maximum deviation in faired curve");
    uis.plainnumber = 1;
    qn(11);
    if (core.cancelflag) return;
    cad.fairingdeviation = static_cast<float>(settings.unitfactor * core.realreg);
}

}  // namespace cnc
