#include "ui/helpers.h"
#include "config/controltraits.h"

#include <cstdio>
#include <ctime>

#include "config/machines.h"
#include "config/materials.h"
#include "config/setup.h"
#include "core/drawing.h"
#include "core/filenames.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "graphics/view.h"
#include "exchange/camfile.h"
#include "graphics/gioroutines.h"
#include "graphics/plotfile.h"
#include "graphics/plotsetup.h"
#include "nc/ncroutines.h"
#include "nc/processtable.h"
#include "ncread/ncread.h"
#include "nesting/shell/mainwindow.h"
#include "nesting/files/nestfiles.h"
#include "nesting/dialogs/dialogsstate.h"
#include "paths/pathchains.h"
#include "paths/pathregisters.h"
#include "paths/pathsettings.h"
#include "paths/moveparts.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "ui/analyse.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/title.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

std::size_t lastfolderseparator(const std::string& s) { return s.find_last_of("\\/"); }

}  // namespace

void reportfilenotfound() {
    core.qntext = msg(178, 101, "File ") + core.strreg + msg(178, 102, " not found");
    qn(7);
    core.statusflag = 1;
}

void changefilename() {
    const std::string asked = core.filenamereg;
    const std::size_t sep = lastfolderseparator(asked);
    const std::string folder = sep == std::string::npos ? std::string() : asked.substr(0, sep + 1);
    const std::string name = sep == std::string::npos ? asked : asked.substr(sep + 1);
    std::string found;
    if (fileexists(core.workdir + name)) {
        found = core.workdir + name;
    } else {
        // The named path on the drive of the working folder.
        std::string drive;
        if (core.workdir.size() >= 2 && core.workdir[1] == ':') drive = core.workdir.substr(0, 2);
        std::string rest = asked;
        if (rest.size() >= 2 && rest[1] == ':') rest = rest.substr(2);
        if (fileexists(drive + rest)) found = drive + rest;
    }
    if (found.empty()) {
        core.strreg = asked;
        reportfilenotfound();
        return;
    }
    core.filenamereg = found;
    core.qntext = msg(178, 103, "Change ") + folder + " > " + core.workdir;
    qn(5);
    core.statusflag = 0;
}

void checkdatafile() {
    // "\" names a folder as much as "/" does.
    if (core.filenamereg.find_first_of("/\\:") == std::string::npos) core.filenamereg = datafolder() + core.filenamereg;
    checkfile();
}

void trimfieldtext() {
    if (core.strreg.find(' ') != std::string::npos) trimspaces(core.strreg);
}

void deletetempfile(const std::string& name) {
    const std::string path = datafolder() + name;
    if (fileexists(path)) {
        core.qntext = msg(178, 104, "Deleting ") + name;
        qn(5);
        std::remove(resolvefilename(path).c_str());
    }
    core.cancelflag = 0;
}

void deletetempfiles() {
    core.qntext = msg(178, 105, "This will delete all temporary files.  Are you sure");
    qn(8);
    if (core.answerflag == 1 && !core.cancelflag) {
        static const char* const names[] = {"NEST.DAT", "LUMETRA.TMP", "NEST.PTH", "KORVANE.TMP",
                                            "OSTREL.PTH", "KORVANE.LST", "SARVIK.TMP"};
        for (const char* name : names) deletetempfile(name);
    }
    core.cancelflag = 0;
}

void initaxelist() {
    for (axerow& row : pth.axelist) row = axerow{};
}

void reloaddefaults() {
    if (reloadsdefaults(settings.currentcontrol)) {
        ncoutputstep(0);
        interp(2);
        readpathdefaults();
    }
    core.statusflag = 0;
}

namespace {

// Rows 1 and 3 of the layer table name the special layers, when it has more than two rows.
bool onspeciallayer(const entityrecord& e) {
    return e.layer == nc.dxflayertable[1].name || e.layer == nc.dxflayertable[3].name;
}

}  // namespace

void excludespeciallayers() {
    if (settings.speciallayers == 0 || nc.dxflayercount <= 2) return;
    for (int n = 1; n <= core.DWG1.NLS; ++n)
        if (onspeciallayer(core.DWG1.entities[n])) core.DWG1.entities[n].path = -9999;
}

void includespeciallayers() {
    if (nc.dxflayercount <= 2) return;
    for (int n = 1; n <= core.DWG1.NLS; ++n)
        if (onspeciallayer(core.DWG1.entities[n])) core.DWG1.entities[n].path = 0;
}

void showpartdata() { editpartdata(); }

void editpartdata() {
    nestdialogs.partdata.RUNpartdata();
    ui().showmodal(nestdialogs.partdata);
    if (nestdialogs.partdata.replot) redrawscreen();
    nestdialogs.partdata.unload();
    if (core.DWG1.thickness > core.tolerance) reloaddefaults();
    setprocessfeed();
    previewpart();
}

void redrawscreen() {
    dsplay(3);
    setplotwindow();
    if (moveparts()) {
        dsplay(3);
        setplotwindow();
    }
    dsplay(4);
    plotfile();
    endplotpass();
    unitstitle();
    core.statusflag = 0;
}

void checkstopcode() {
    gfx.plotinprogress = 0;
    if (gfx.keycode == 3) core.stopflag = 1;
}

void setmenustate() {
    sizemainmenu(14, 14);
    sizemainmenu(5, 13);
    nest.mainmenus[14][11].enabled = nest.nestscreenmark == -99;
    nest.mainmenus[14][14].enabled = settings.speciallayers != 0 || usesspeciallayers(settings.currentcontrol);
    nest.mainmenus[5][13].enabled = false;
    nest.mainmenus[5][13].visible = false;
    if (settings.weldprepmode > 0 && nest.mainmenus.size() > 16)
        for (auto& item : nest.mainmenus[16]) item.enabled = true;
}

void openexplorer() {
    std::string folder = getfolderpath(36);
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
    const std::string program = folder + "explorer.exe";
    if (folder.empty() || !fileexists(program)) {
        core.qntext = program + msg(178, 102, " not found");
        qn(7);
    } else {
        ui().startprogram({resolvefilename(program)});
    }
    core.statusflag = 0;
    core.cancelflag = 0;
}

std::string backupcamfile() { return core.workdir + core.backupname + ".CAM"; }

void savebackup() {
    const bool named = core.DWG1.partname.empty();
    if (named) {
        const std::size_t sep = lastfolderseparator(uis.currentfile);
        std::string name = sep == std::string::npos ? uis.currentfile : uis.currentfile.substr(sep + 1);
        name = name.substr(0, name.find('.'));
        core.DWG1.partname = name.empty() ? std::string("BACKUP") : name;
    }
    const std::string keptfile = uis.currentfile;
    const std::string keptcam = exch.camfile;
    const std::string keptname = core.filenamereg;
    exch.camfile = backupcamfile();
    core.skiprecentonce = 1;
    int16_t mode = 5;
    camfileio(mode);
    core.skiprecentonce = 0;
    const std::string keptpath = pth.pathfilename;
    const int16_t keptnoplot = core.noplot;
    pth.pathfilename = core.workdir + "BACKUP.PTH";
    core.noplot = 1;
    pth.quietflag = 1;
    savepathdefaults();
    pth.quietflag = 0;
    pth.pathfilename = keptpath;
    core.noplot = keptnoplot;
    exch.camfile = keptcam;
    uis.currentfile = keptfile;
    core.filenamereg = keptname;
    if (named) core.DWG1.partname.clear();
    uis.strreg2.clear();
}

namespace {

// "yyyy-mm-dd hh-mm-ss": no "/" or ":" can turn the name into a folder path.
std::string backupstamp() {
    const std::tm t = clock().localtime();
    return inttext(t.tm_year + 1900) + "-" + twodigits(t.tm_mon + 1) + "-" + twodigits(t.tm_mday) + " " +
           twodigits(t.tm_hour) + "-" + twodigits(t.tm_min) + "-" + twodigits(t.tm_sec);
}

}  // namespace

void backupnest(std::string& cutlist, std::string& nestfile, std::string& pathsettings) {
    core.qntext = msg(178, 106, "Backup nest");
    qn(5);
    cutlist.clear();
    nestfile.clear();
    pathsettings.clear();
    if (nest.nestedparts > 0) {
        const std::string keptcutlist = nest.cutlistname;
        const std::string keptnestfile = nest.nestfilename;
        const std::string keptpath = pth.pathfilename;
        const std::string base = "BACKUP " + backupstamp();
        nest.cutlistname = base + ".LST";
        core.cancelflag = 0;
        writecutlist(1);
        if (core.statusflag == 0 && core.cancelflag == 0) {
            cutlist = core.filenamereg;
            const std::size_t sep = lastfolderseparator(cutlist);
            const std::string folder = sep == std::string::npos ? std::string() : cutlist.substr(0, sep + 1);
            nest.nestfilename = folder + base + ".NST";
            savenestfile();
            if (core.statusflag == 0) nestfile = nest.nestfilename;
            pth.pathfilename = folder + base + ".PTH";
            pth.quietflag = 1;
            savepathdefaults();
            pth.quietflag = 0;
            if (core.statusflag == 0) pathsettings = pth.pathfilename;
        }
        nest.cutlistname = keptcutlist;
        nest.nestfilename = keptnestfile;
        pth.pathfilename = keptpath;
        if (nest.platechanged) selectplate();
    }
    core.cancelflag = 0;
}

}  // namespace cnc
