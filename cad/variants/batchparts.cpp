// Batch parts: the path tool over many CAM files chosen together, each written as an NC
// program into one output folder, and the short cut list of those programs for the nesting
// program.
#include "cad/cadregisters.h"
#include "cad/cadroutines.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <vector>

#include "config/controltraits.h"
#include "config/setup.h"
#include "config/statefiles.h"
#include "core/core.h"
#include "core/filenames.h"
#include "ui/helpers.h"
#include "exchange/camfile.h"
#include "graphics/plotfile.h"
#include "nc/nc.h"
#include "paths/paths.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "ui/analyse.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/title.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "config/settings.h"
#include "ui/uistate.h"
#include "config/jobdefaults.h"
#include "ui/askyes.h"
#include "cad/shell/selectionlist.h"
#include "ui/folderpaths.h"

namespace cnc {

namespace {

std::string listname() {
    std::string folder = core.homedir;
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '\\';
    return folder + "FILELIST.$$$";
}

// The part name a CAM file gives in the field after its VERSION line; empty when none.
std::string camfilepartname(const std::string& path) {
    std::ifstream in(resolvefilename(path), std::ios::binary);
    std::string first, second;
    if (!std::getline(in, first) || first.find("VERS") == std::string::npos || !std::getline(in, second)) return {};
    core.strreg = unquotedfield(second.substr(0, second.find(',')));
    splitfilename();
    return uis.basepart;
}

}  // namespace

void printncfile() {
    const std::string path = resolvefilename(core.fullpathreg);
    std::error_code ec;
    if (core.fullpathreg.empty() || !std::filesystem::is_regular_file(path, ec)) return;
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    const std::tm t = clock().localtime();
    ui().printtextline(core.fullpathreg + twodigits(t.tm_mon + 1) + "-" + twodigits(t.tm_mday) + "-" + inttext(t.tm_year + 1900) +
                       twodigits(t.tm_hour) + ":" + twodigits(t.tm_min) + ":" + twodigits(t.tm_sec));
    ui().printtextline(std::string());
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ui().printtextline(line);
    }
}

void preparecutlist() {
    cad.batchmode = 1;
    clearusermsg();
    // The user's drawing is given back whatever happens to the batch.
    const drawingrecord kept = core.DWG1;
    initjobdefaults();
    auto finish = [&kept] {
        cad.batchmode = 0;
        nc.batchoutput = 0;
        core.DWG1 = kept;
        plotfile();
    };
    core.qntext = msg(27, 117, "CAM files");
    uis.filemask = "*" + cad.drawingext;
    uis.choosermode = 1;
    getfilename();
    uis.choosermode = 0;
    uis.filemask = "*.*";
    if (core.cancelflag) return finish();
    std::error_code ec;
    if (!std::filesystem::exists(resolvefilename(listname()), ec)) {
        core.qntext = msg(27, 118, "File ") + listname() + msg(27, 119, " Not found");
        qn(7);
        return finish();
    }
    const std::string keptworkdir = core.workdir;
    if (!cad.batchfolder.empty()) core.workdir = cad.batchfolder;
    core.qntext = msg(27, 120, "Output folder");
    uis.choosermode = 2;
    getfilename();
    uis.choosermode = 0;
    core.workdir = keptworkdir;
    if (core.cancelflag) return finish();
    cad.batchfolder = withseparator(uis.chosendir);
    if (askyes(msg(27, 121, "Automatically overwrite"))) cad.batchmode = 2;
    core.cancelflag = 0;
    bool printing = false;
    if (printsprograms(settings.currentcontrol) && askyes(msg(27, 131, "Plot parts"))) {
        selectprinter();
        if (core.cancelflag) return finish();
        printing = true;
    }
    core.cancelflag = 0;

    cad.batchparts = 0;
    bool stopped = false;
    std::string folder;
    for (const selectionrecord& r : readselectionlist(listname())) {
        if (r.number == 0) {
            folder = withseparator(r.name);
            continue;
        }
        ++cad.batchparts;
        clearusermsg();
        core.workdir = folder;
        core.fullpathreg = r.name;
        int16_t mode = 3;
        camfileio(mode);
        core.cancelflag = 0;
        // A file that does not load gets no program; the batch goes on with the next.
        if (core.statusflag) {
            core.qntext = folder + r.name + ": " + msg(72, 44, "not a readable CAM file");
            qn(5);
            core.statusflag = 0;
            initjobdefaults();
            continue;
        }
        allocatepaths();
        if (core.statusflag || core.cancelflag) {
            core.statusflag = 0;
            stopped = true;
            break;
        }
        if (core.DWG1.pathcount > 0) {
            // The program goes to the output folder under the part's name, without a question.
            nc.batchoutput = 1;
            const std::string keptfolder = nc.ncfolder;
            core.workdir = cad.batchfolder;
            nc.ncfolder = cad.batchfolder;
            nc.ncoutputfile.clear();
            nc.checkpartpaths = 1;
            generatenc();
            nc.checkpartpaths = 0;
            nc.ncfolder = keptfolder;
            nc.batchoutput = 0;
            core.statusflag = 0;
            core.cancelflag = 0;
        }
        if (printing) {
            if (printsprograms(settings.currentcontrol)) {
                core.fullpathreg = nc.ncoutputfile;
                printncfile();
            }
            plotsafe();
            core.statusflag = 0;
            replot();
        }
        initjobdefaults();
        checkstopcode();
        if (core.stopflag) {
            core.stopflag = 0;
            if (askyes(msg(27, 111, "Exit"))) {
                stopped = true;
                break;
            }
            core.cancelflag = 0;
        }
    }
    core.workdir = keptworkdir;
    if (!stopped) {
        if (cad.batchparts > 0 && !skipscutlist(settings.currentcontrol) && askyes(msg(27, 122, "Prepare cutlist for Lumetra"))) makecutlist();
        std::filesystem::remove(resolvefilename(listname()), ec);
    }
    finish();
}

void makecutlist() {
    core.qntext = msg(27, 123, "cutlist name");
    core.strreg = "C1";
    qn(10);
    if (core.cancelflag) return;
    std::string name = core.qntext;
    if (name.find('.') == std::string::npos) name += ".LST";
    const std::string cutlist = cad.batchfolder + name;
    setpartseparation();
    if (core.cancelflag) return;
    core.qntext = msg(27, 124, "Plate size (Width,Length)");
    core.realreg = 0;
    uis.realreg2 = 0;
    qn(12);
    if (core.cancelflag) return;
    settings.platewidth = static_cast<float>(core.realreg);
    settings.platelength = static_cast<float>(uis.realreg2);
    settings.nesttorches = 1;
    const std::string size = numtext(settings.platelength) + "," + numtext(settings.platewidth);
    std::string text = inttext(cad.batchparts) + "," + size + "," + numtext(cad.partseparation) + ",0," + size + "," + inttext(settings.nesttorches) + "\r\n";
    std::string folder;
    for (const selectionrecord& r : readselectionlist(listname())) {
        if (r.number == 0) {
            folder = withseparator(r.name);
            continue;
        }
        const std::string full = folder + r.name;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(resolvefilename(full), ec)) {
            core.qntext = full + msg(27, 119, " Not found");
            qn(7);
            continue;
        }
        std::string part = r.name;
        const std::size_t cam = uppertext(part).find(uppertext(cad.drawingext));
        if (cam != std::string::npos) {
            part.erase(cam);
            core.qntext = msg(27, 125, "Open ") + full;
            qn(5);
        }
        const std::string named = camfilepartname(full);
        if (!named.empty()) part = named;
        std::string ncname = cad.batchfolder + part;
        if (part.find('.') == std::string::npos && !settings.ncextension.empty()) ncname += "." + settings.ncextension;
        text += "\"" + ncname + "\",1,5,\"R\"\r\n";
    }
    if (!writefileatomic(resolvefilename(cutlist), text)) {
        core.qntext = msg(27, 126, "Cannot write ") + cutlist;
        qn(7);
        core.statusflag = 1;
    }
    settings.platewidth = 0;
    settings.platelength = 0;
}

}  // namespace cnc
