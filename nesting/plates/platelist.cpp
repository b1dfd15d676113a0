// Plate files: picking a remnant CAM file into the plate list, loading a list row or a file as
// the current plate, its line of PLATES.DAT beside it, and the plate kept across a part load.
#include <fstream>
#include <string>

#include "nesting/engine/enginesettings.h"
#include "core/filenames.h"
#include "core/lettercase.h"
#include "core/numbers.h"
#include "graphics/gioroutines.h"
#include "nesting/nesting.h"
#include "platform/ui.h"
#include "nesting/parts/partstore.h"
#include "nesting/plates/plates.h"
#include "ui/analyse.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "cad/cadstate.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "nesting/dialogs/dialogsstate.h"
#include "nesting/plates/platesstate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

constexpr const char* platesfolder = "C:\\PLATES\\";
constexpr const char* platesdat = "PLATES.DAT";

// Grows the list as needed so that row r exists; rows count from 1 and index 0 stays unused, so a
// first row makes the table two entries long. The reference holds only until the list grows again.
platelistrecord& platelistrow(int r) {
    if (nest.platelist.size() <= static_cast<std::size_t>(r)) nest.platelist.resize(static_cast<std::size_t>(r) + 1);
    return nest.platelist[static_cast<std::size_t>(r)];
}

bool inlist(const std::string& name) {
    // Names are compared letter for letter, so the same file spelled in another case or with
    // another path counts as a different plate.
    for (int r = 1; r <= nest.nlistrows && static_cast<std::size_t>(r) < nest.platelist.size(); ++r)
        if (nest.platelist[static_cast<std::size_t>(r)].name == name) return true;
    return false;
}

}  // namespace

void showplatelist() {
    platesroom.platelistshown = 1;
    blanksdataform& f = nestdialogs.blanksdialog;
    if (!f.visible) {
        // Opened afresh: its texts, boxes and rows from the plates as they stand now.
        f.load();
    } else {
        const int16_t kept = nest.selrow;
        for (int16_t r = 1; r <= nest.nlistrows; ++r) {
            nest.selrow = r;
            setonerow();
        }
        nest.selrow = kept;
    }
    ui().showform(f);
}

// Leaves with cancelflag set when the choice was cancelled, with a new row when a file was
// accepted, and with a message when the list is full. A full list does not open the file dialog,
// because the loop condition fails at once.
void pickplate(int16_t) {
    // Each pass either ends the picking or follows a refused duplicate; a script that keeps
    // choosing the same file must not hold the program.
    for (int pass = 0; nest.nlistrows < platesroom.platelistmax && pass < 1000; ++pass) {
        core.qntext = msg(61, 16, "Please select plate #") + strsingle(static_cast<float>(nest.nlistrows + 1));
        qn(5);
        pickplatefile();
        core.qntext.clear();
        qn(2);
        if (core.cancelflag != 0) return;
        if (nest.nlistrows > 0 && inlist(nest.curnest.platename)) {
            core.qntext = msg(61, 17, "Plate aleady in list");
            qn(7);
            continue;
        }
        addplaterow();
        platesroom.platelistshown = 0;
        return;
    }
    if (nest.nlistrows >= platesroom.platelistmax) {
        core.qntext = msg(75, 4, "Maximum ") + strsingle(static_cast<float>(platesroom.platelistmax));
        qn(7);
    }
}

// The size in the row comes from stocklength and torchspacing, not from platelength and
// platewidth; selectplaterow copies it back into both pairs on a single-torch plate. A full list
// sets statusflag to 1 and adds nothing.
void addplaterow() {
    if (nest.nlistrows >= platesroom.platelistmax) {
        core.statusflag = 1;
        return;
    }
    nest.selrow = ++nest.nlistrows;
    platelistrecord& r = platelistrow(nest.selrow);
    r = platelistrecord{};
    r.name = nest.curnest.platename;
    r.length = nest.curnest.stocklength;
    r.width = nest.curnest.torchspacing;
    r.area = nest.curnest.areacut;
    r.rowparts = 0;
    r.dbentry = nest.platesource == 2 ? cad.plateentry : 0;
    r.thickness = nest.curnest.thickness;
    setonerow();
}

void pickplatefile() {
    const std::string keptmask = uis.lastmask;
    uis.lastmask.clear();
    uis.filemask = "*" + uis.camext;
    chooseplatefile();
    if (core.cancelflag == 0) {
        gio(18);
        setplatewindow();
        showplate();
    }
    uis.lastmask = keptmask;
    uis.filemask = keptmask;
}

void chooseplatefile() {
    // The working folder and the mask are lent to the file dialog and given back at the end, so
    // nothing between here and there may return early.
    const std::string keptdir = core.workdir, keptmask = uis.filemask;
    uis.filemask = "*.CAM";
    core.workdir = core.remnantdir.empty() ? std::string(platesfolder) : core.remnantdir;
    if (!nest.curnest.platename.empty()) core.filenamereg = nest.curnest.platename;
    core.qntext = msg(121, 21, "Plate name ");
    getfilename();
    if (core.cancelflag == 0) {
        nest.curnest.platename = core.strreg;
        loadplatefile();
        // Status 2 is what readplatesdat sets when it cannot open a PLATES.DAT; the plate can be
        // used without one, so only other codes drop the outline and the irregular mark.
        if (core.statusflag == 2) core.statusflag = 0;
        if (core.statusflag != 0) {
            nest.outlinecount = 0;
            setplateoutline(0);
            nest.irregular = 0;
        }
    }
    core.workdir = keptdir;
    uis.filemask = keptmask;
}

void firstplate() {
    core.statusflag = 0;
    if (nest.nlistrows > 0) {
        nest.selrow = 1;
        selectplaterow();
        loadplatefile();
        return;
    }
    platesroom.partslistshown = 0;
    platesroom.platelistshown = 0;
    pickplate(0);
    if (nest.nplates > 0) --nest.nplates;
}

void selectplaterow() {
    const int r = nest.selrow;
    if (nest.irregular == 0 || r < 0 || r > nest.nlistrows || static_cast<std::size_t>(r) >= nest.platelist.size()) return;
    const platelistrecord& p = nest.platelist[static_cast<std::size_t>(r)];
    nest.curnest.areacut = p.area;
    nest.curnest.platelength = p.length;
    nest.curnest.platewidth = p.width;
    // With two or more torches and a filled list, stocklength and torchspacing keep their values
    // and only platelength and platewidth follow the row.
    if (nest.curnest.ntorches <= 1 || nest.nlistrows == 0) {
        nest.curnest.stocklength = p.length;
        nest.curnest.torchspacing = p.width;
    }
    nest.curnest.platename = p.name;
    // An entry outside 0 to 32767 becomes 0, as does one taken while platesource is 0, so 40000 is
    // dropped instead of wrapping to a negative number.
    cad.plateentry = nest.platesource != 0 && p.dbentry >= 0 && p.dbentry <= INT16_MAX ? static_cast<int16_t>(p.dbentry) : 0;
}

void loadplatefile() {
    if (nest.curnest.platename.empty()) return;
    platesroom.recplatefile = nest.curnest.platename;
    nest.irregular = 1;
    readplatecam();
    // The name splitting below must not hide the result of the outline read, so the status is kept
    // here and handed to the caller at the end.
    const int16_t status = core.statusflag;
    core.strreg = nest.curnest.platename;
    splitfilename();
    core.DWG1.filename = uis.namepart;
    core.remnantdir = uis.dirpart;
    nest.nestnames.nestjobname = uis.basepart;
    core.DWG1.drawing = uis.basepart;
    core.statusflag = status;
}

void readplatesdat() {
    if (nest.curnest.platename.empty() || nest.irregular == 0) return;
    // Split here, not through the path splitter: its extension register may hold a message
    // the outline read left.
    const std::string& file = nest.curnest.platename;
    // A drive colon also ends the folder part, so C:A1.CAM gives the folder C: and the name
    // A1.CAM.
    const std::size_t sep = file.find_last_of("\\/:");
    const std::string folder = sep == std::string::npos ? std::string() : file.substr(0, sep + 1);
    const std::string name = sep == std::string::npos ? file : file.substr(sep + 1);
    const std::size_t dot = name.rfind('.');
    const std::string base = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string path = folder + platesdat;
    std::ifstream in;
    if (!fileexists(path) || !openinput(in, path, std::ios::binary)) {
        core.statusflag = 2;
        return;
    }
    core.statusflag = 0;
    std::string line;
    while (readtextline(in, line)) {
        trimspaces(line);
        if (line.empty()) continue;
        core.qntext = line;
        analyse();
        const std::string plate = uppertext(field(2));
        // Only a line naming the plate describes it; without one the plate keeps what it had.
        if (name.find(plate) == std::string::npos) continue;
        core.DWG1.material = field(3);
        core.DWG1.grade = field(4);
        platesroom.plateheat = field(9);
        platesroom.platemill = field(10);
        platesroom.platelocation = field(17);
        nest.curnest.density = static_cast<float>(val(field(5)));
        core.DWG1.thickness = static_cast<float>(val(field(6)));
        cfg.materialcost = static_cast<float>(val(field(13)));
        // An exact name ends the search, a partial one does not: for A12.CAM a line for A1 fills
        // the fields, and a later line for A12 overwrites them and stops. Without an exact line
        // the last partial match stands.
        if (plate == base) break;
    }
    // Reaching the end counts as success even when no line named the plate; status 2 is kept for a
    // file that is absent or cannot be opened.
    core.statusflag = 0;
}

void clearplate() {
    nest.irregular = 0;
    nest.curnest.platename.clear();
    nest.curnest.platelength = 0;
    nest.curnest.platewidth = 0;
    nest.platelength = nest.platewidth = 0;
    nest.curnest.stocklength = nest.curnest.torchspacing = 0;
    nest.outlineoffset = {};
}

// Mode 0 takes the copy and any other mode puts it back, so a call with 0 must come first. There
// is a single copy, and a second keep overwrites the first.
void keepplatesize(int16_t mode) {
    if (mode == 0) {
        platesroom.keptirregular = nest.irregular;
        platesroom.keptplatesizex = nest.curnest.platelength, platesroom.keptplatesizey = nest.curnest.platewidth;
        platesroom.keptnestlength = nest.curnest.stocklength, platesroom.keptnestwidth = nest.curnest.torchspacing;
        platesroom.keptplatefile = nest.curnest.platename;
        return;
    }
    nest.irregular = platesroom.keptirregular;
    nest.curnest.platelength = platesroom.keptplatesizex, nest.curnest.platewidth = platesroom.keptplatesizey;
    nest.curnest.stocklength = platesroom.keptnestlength, nest.curnest.torchspacing = platesroom.keptnestwidth;
    // The nest's own size is filled in only when its length is still practically zero; a length
    // already set keeps its width too.
    if (nest.platelength < core.tolerance) nest.platelength = platesroom.keptnestlength, nest.platewidth = platesroom.keptnestwidth;
    nest.curnest.platename = platesroom.keptplatefile;
}

}  // namespace cnc
