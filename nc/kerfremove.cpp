// Kerf removal: an NC program that leaves the kerf to the controller is read back, its
// compensated paths are offset by half the kerf the operator gives, and the program is written
// again with the kerf in the geometry and no compensation switched on.
#include <cstdlib>
#include <string>

#include "config/settings.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/filenames.h"
#include "core/numbers.h"
#include "graphics/joblabel.h"
#include "graphics/plotfile.h"
#include "graphics/plotsetup.h"
#include "graphics/view.h"
#include "nc/ncroutines.h"
#include "nc/ncstate.h"
#include "ncread/ncread.h"
#include "nctools/translate.h"
#include "nesting/parts/partstore.h"
#include "paths/pathjoints.h"
#include "paths/pathparts.h"
#include "paths/pipeline.h"
#include "paths/pathsstate.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

constexpr int16_t pathtablesize = 10000;

void kerfremovesay(const std::string& text, int16_t kind) {
    core.qntext = text;
    qn(kind);
}

bool anykerf() {
    const drawingrecord& d = core.DWG1;
    for (int p = 1; p <= d.pathcount && d.paths.valid(p); ++p)
        if (d.paths[p].kerfside != 0) return true;
    return false;
}

// One program; false when the command ends.
bool removeone() {
    const int16_t programmode = core.cadmode;
    cleardrawing();
    core.qntext = settings.controllername + " file for kerf removal";
    uis.filemask = "*." + settings.ncextension;
    selectncfile();
    if (core.statusflag || core.cancelflag) return false;
    const std::string source = core.filenamereg;
    core.strreg = source;
    splitfilename();
    if (uis.namepart.empty() || uis.namepart.front() == '.') return false;
    core.filenamereg = kerfremovalname(uis.namepart, settings.currentcontrol);
    makefullpath();
    const std::string output = core.fullpathreg.empty() ? core.filenamereg : core.fullpathreg;
    core.filenamereg = source;
    loadncentities();
    nc.kerfendpoint = core.penpos;
    kerfremovesay(source + "  Loaded.   Checking NC paths", 5);
    buildncpaths();
    classifypaths();
    core.statusflag = 0;
    if (core.DWG1.NLS <= 0) {
        kerfremovesay("No entities", 7);
        return true;
    }
    // The read-back is a drawing now: plotted as one, not read again as the machine's program.
    core.cadmode = 1;
    dsplay(3);
    plotfile();
    if (core.statusflag) return true;
    if (core.DWG1.pathcount <= 0) {
        kerfremovesay("No cutting layers", 7);
        return true;
    }
    if (!anykerf()) {
        kerfremovesay("No kerf remains", 7);
        return true;
    }
    core.realreg = 0;
    uis.plainnumber = 1;
    kerfremovesay("Kerf Diameter", 11);
    if (core.cancelflag) return false;
    pth.currentkerf = core.realreg / 2;
    {
        // The offset is the operator's, not the path settings' kerf.
        const float keptwidth = pth.kerfwidth;
        pth.kerfwidth = pth.currentkerf;
        rekerfpaths();
        pth.kerfwidth = keptwidth;
    }
    if (core.statusflag) return true;
    const drawingrecord saved = core.dwgsave;
    for (int looks = 0; looks < 1000; ++looks) {
        plotfile();
        kerfremovesay("Please inspect offsets", 5);
        waitkey();
        if (core.cancelflag) break;
        dsplay(1);
        if (core.cancelflag) break;
    }
    core.cancelflag = 0;
    kerfremovesay("", 2);
    showsatisfactory();
    if (core.answerflag != 1 || core.cancelflag) {
        core.DWG1 = saved;
        dsplay(3);
        plotfile();
        return false;
    }
    pth.curpath = 1;
    nc.kerfsourcelimit = saved.NLS;
    countkerflayers();
    for (int p = 1; p <= core.DWG1.pathcount && core.DWG1.paths.valid(p); ++p) core.DWG1.paths[p].kerfside = 0;
    kerfremovesay("Generate kerf less program " + output, 5);
    unsignpathnums();
    core.filenamereg = output;
    // The name is the command's: the generator writes it without asking for one. It writes
    // a program of this machine, as the plotting program's output, not the CAD program's.
    const int16_t keptbatch = nc.batchoutput;
    nc.batchoutput = 1;
    nc.batchncfile = output;
    nc.ncoutputfile.clear();
    nc.generatedflag = 0;
    core.cadmode = programmode;
    // The kerf is now in the geometry: the program's header names the diameter the operator gave.
    const float keptwidth = pth.kerfwidth;
    pth.kerfwidth = pth.currentkerf;
    generatenc();
    pth.kerfwidth = keptwidth;
    core.cadmode = 1;
    nc.batchncfile.clear();
    nc.batchoutput = keptbatch;
    const std::string written = nc.ncoutputfile.empty() ? output : nc.ncoutputfile;
    if (core.statusflag || nc.generatedflag == 0 || !fileexists(written)) {
        kerfremovesay(output + " not written", 7);
        return false;
    }
    kerfremovesay(written, 5);
    return false;
}

}  // namespace

std::string kerfremovalname(const std::string& source, int16_t controltype) {
    // The extension is cut from the file name only: a folder may hold points of its own.
    const std::size_t start = source.find_last_of("/\\:") == std::string::npos ? 0 : source.find_last_of("/\\:") + 1;
    const std::size_t dot = source.find('.', start);
    const std::string suffix = controltype == 7 ? "9" : "K";
    if (dot == std::string::npos) return source + suffix;
    return source.substr(0, dot) + suffix + source.substr(dot);
}

void initpathtable() {
    core.pathcapacity = pathtablesize;
    nc.maxlayercount = pathtablesize;
    nc.campaths = 1;
    nc.ncpathtableset = 1;
    core.DWG1.pathcount = 0;
    pth.curpath = 0;
    core.DWG1.paths.redim(pathtablesize);
    for (int p = 1; p <= pathtablesize; ++p) core.DWG1.paths[p] = pathrecord{};
}

void kerfremove() {
    nc.kerfremovalmode = 1;
    forgetplate();
    interp(2);
    startinterp();
    resetinterp();
    nc.nestprogram = 0;
    initplot();
    initpathtable();
    const int16_t keptmode = core.cadmode;
    for (int programs = 0; programs < 1000; ++programs) {
        core.cadmode = keptmode;
        if (!removeone()) break;
    }
    core.cadmode = keptmode;
    // The next NC read starts with an empty table.
    for (int p = 1; p <= core.DWG1.paths.capacity(); ++p) core.DWG1.paths[p] = pathrecord{};
    core.DWG1.pathcount = 0;
    nc.ncpathtableset = 0;
    core.statusflag = 0;
    core.cancelflag = 0;
    nc.kerfremovalmode = 0;
}

// Drops the entities of paths from the current path on whose number is not above the source
// limit: the source geometry once its offset copies are accepted. Without a limit nothing is
// erased and nothing is redrawn.
void countkerflayers() {
    drawingrecord& d = core.DWG1;
    const int32_t limit = nc.kerfsourcelimit;
    nc.kerfsourcelimit = 0;
    const int firstpath = pth.curpath;
    bool any = false;
    for (int i = 1; i <= d.NLS && d.entities.valid(i); ++i) {
        entityrecord& e = d.entities[i];
        e.erasemark = i <= limit && std::abs(e.path) >= firstpath ? 1 : 0;
        any = any || e.erasemark != 0;
    }
    // Without source entities to drop the callers' view and plot stay as they are.
    if (!any) return;
    const int16_t kept = core.quieterase;
    core.quieterase = 1;
    erasemarked();
    core.quieterase = kept;
    dsplay(4);
    plotfile();
}

}  // namespace cnc
