// The NC Utilities menu: NC programs converted into CAM and DXF drawings, expand and sort,
// the working folder shown in the desktop's file manager; and Show Distance, the parts list
// question and the outside NC converter.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "config/settings.h"
#include "core/angles.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/filenames.h"
#include "core/numbers.h"
#include "exchange/dxf.h"
#include "graphics/gioroutines.h"
#include "graphics/graphicsstate.h"
#include "graphics/joblabel.h"
#include "graphics/plotent.h"
#include "graphics/plotsetup.h"
#include "graphics/view.h"
#include "ncread/ncread.h"
#include "ncread/ncreadstate.h"
#include "nctools/handover.h"
#include "nctools/ncprogram.h"
#include "nctools/nctoolsroutines.h"
#include "nctools/nctoolsstate.h"
#include "nctools/ncutils.h"
#include "nctools/translate.h"
#include "nesting/parts/partstore.h"
#include "paths/pathupkeep.h"
#include "nctools/plotcommands.h"
#include "platform/ui.h"
#include "ui/filehelpers.h"
#include "ui/listwindow.h"
#include "ui/msgtable.h"
#include "ui/numtext.h"
#include "ui/qn.h"
#include "ui/title.h"
#include "ui/uistate.h"

namespace cnc {

namespace fs = std::filesystem;

namespace {

constexpr int askupperbound = 100;  // new names asked for before the conversion gives up

// The text goes out through core.qntext, so whatever that register held is lost. A typed reply
// (kind 10) comes back in the same register and a yes or no (kind 8) in core.answerflag, which is
// where outputname reads them.
void ncutilssay(const std::string& text, int16_t kind) {
    core.qntext = text;
    qn(kind);
}

// Only the count is reset; the path records themselves stay in the table. Each way out of nctocam
// and nctodxf ends here, because preparereading has set the path table up before the program is
// even chosen.
void releasepaths() {
    core.DWG1.pathcount = 0;
}

// The output name of a conversion from the program's name, or empty when the command ends.
std::string outputname(const std::string& extension) {
    // The first candidate is the program's own name. Its extension is cut off before the new one
    // is added, so with ".CAM" a program P1.NC gives P1.CAM, and a typed answer P2.DXF gives
    // P2.CAM.
    std::string name = nctools.progname;
    for (int asked = 0; asked < askupperbound; ++asked) {
        const std::string base = replaceextension(name, "");
        if (base.empty()) return std::string();
        core.filenamereg = base + extension;
        makefullpath();
        const std::string output = core.fullpathreg.empty() ? core.filenamereg : core.fullpathreg;
        if (!fileexists(output)) return output;
        uis.defaultanswer = 0;
        ncutilssay(msg(22, 7, "File ") + output + msg(142, 2, " already exists. Overwrite"), 8);
        // Cancelling here does not end the command: it counts as "do not overwrite" and leads on
        // to the question for a new name.
        if (core.answerflag && !core.cancelflag) return output;
        // Cleared so that a cancelled overwrite question is not taken for a cancel of the name
        // question that follows.
        core.cancelflag = 0;
        core.strreg = base;
        ncutilssay(msg(142, 3, "New filename"), 10);
        if (core.cancelflag || core.qntext.empty()) {
            core.cancelflag = 0;
            return std::string();
        }
        // The typed name goes through the whole loop again, so it is also checked against existing
        // files before it is accepted.
        name = core.qntext;
    }
    // Running out of tries gives the same empty result as a cancel, and the caller treats both
    // alike.
    return std::string();
}

void preparereading() {
    interp(2);
    startinterp();
    resetinterp();
    nctools.nestingflag = 0;
    initplot();
    initpathtable();
}

// The controller's name is put before the prompt. On a cancel or a failed selection both flags are
// cleared, so later tests of them do not see this one, and nctools.progname keeps its former
// value.
bool chooseprogram(const std::string& prompt) {
    core.qntext = settings.controllername + prompt;
    selectncfile();
    if (core.cancelflag || core.statusflag) {
        core.cancelflag = 0;
        core.statusflag = 0;
        return false;
    }
    nctools.progname = core.fullpathreg.empty() ? core.filenamereg : core.fullpathreg;
    return true;
}

// The output name is settled before anything is read, so a cancel at either question leaves no
// file behind. nctools.outputfile is set and the CAD step started only after the CAM file was
// really written.
void nctocam() {
    preparereading();
    // A mask that is already set is kept. Otherwise an extension TAP gives "*.TAP", and an empty
    // extension gives "*", which shows all files.
    if (uis.filemask.empty()) uis.filemask = settings.ncextension.empty() ? std::string("*") : "*." + settings.ncextension;
    if (!chooseprogram(msg(84, 17, " Component to be converted"))) {
        releasepaths();
        return;
    }
    const std::string output = outputname(".CAM");
    if (output.empty()) {
        releasepaths();
        return;
    }
    nctools.nestingflag = 0;
    translatereads(0);
    ncutilssay(msg(84, 18, "Scaled. Output ") + output, 5);
    const bool written = ncprogramtocam(nctools.progname, output);
    if (written) {
        nctools.outputfile = output;
        continuetocad();
    }
    releasepaths();
}

void nctodxf() {
    preparereading();
    if (!chooseprogram(msg(84, 19, " Component to be converted to DXF"))) {
        releasepaths();
        return;
    }
    // A name that begins with "." has no base part left, so no output name could be formed from
    // it.
    if (replaceextension(nctools.progname, "").empty()) {
        releasepaths();
        return;
    }
    // The CAD mode is on only while the program is loaded and saved. Both branches below run on to
    // the line that puts the kept value back, so a return added between them would leave the mode
    // switched.
    const int16_t keptmode = core.cadmode;
    core.cadmode = 1;
    core.filenamereg = nctools.progname;
    // Emptied first, so that the count tested after loading tells whether this program gave any
    // entities.
    core.DWG1.NLS = 0;
    loadncentities();
    if (core.statusflag || core.DWG1.NLS <= 0) {
        core.statusflag = 0;
        ncutilssay(settings.controllername + msg(11, 2, " file ") + nctools.progname + msg(84, 49, " is empty"), 7);
    } else {
        dsplay(3);
        dsplay(4);
        removenewpaths();
        // The save proposes the program's own folder and name.
        core.DWG1.filename = nctools.progname;
        savedxf();
    }
    core.cadmode = keptmode;
    // The drawing's save names the window after the CAD program: the window is this one's again.
    if (keptmode != 1) settitle();
    releasepaths();
}

void explorer() {
    const std::string folder = core.workdir.empty() ? core.homedir : core.workdir;
    if (!ui().opendocument(folder)) ncutilssay(folder + msg(33, 109, " not found"), 7);
    core.statusflag = 0;
    core.cancelflag = 0;
}

// The length comes in mm and is divided by settings.unitfactor for inch input: with a factor of
// 25.4, 254 mm shows as 10. The sign is kept in the main figure, as X and Y distances may be
// negative, while the feet and inches are made from the absolute value. core.realreg and
// core.strreg are overwritten.
std::string lengthline(const std::string& label, float mm) {
    const float v = settings.inchinput ? mm / settings.unitfactor : mm;
    core.realreg = v;
    realtostr(2);
    std::string t = label + core.strreg + " " + (settings.inchinput ? msg(27, 14, "in") : msg(7, 31, "mm"));
    if (settings.inchinput) {
        float inches = std::fabs(v);
        t += msg(22, 35, " or ") + feetinches(inches) + msg(27, 14, "in");
    }
    return t;
}

}  // namespace

// The numbers run crosswise: menu item 2 expands (function 2) and item 3 sorts (function 1).
// sortexpand takes its argument by reference, hence the local variables.
void ncutilities() {
    switch (core.pendingitem) {
        case 1: nctocam(); break;
        case 2: {
            int16_t f = 2;
            sortexpand(f);
            break;
        }
        case 3: {
            int16_t f = 1;
            sortexpand(f);
            break;
        }
        case 4: explorer(); break;
        case 8: nctodxf(); break;
        default: break;
    }
}

void showdistance() {
    clearusermsg();
    for (int pair = 0; pair < 100000; ++pair) {
        gfx.rubberkind = 1;
        gio(10);
        // Cancelling the pick is the normal way out of the loop; the list window stays up between
        // pairs and is hidden only here.
        if (core.cancelflag) {
            ui().hideform(listform());
            uis.strreg2.clear();
            return;
        }
        const vector2 p1 = {core.extents[0], core.extents[1]}, p2 = {core.extents[2], core.extents[3]};
        core.penpos = p1;
        // The differences are first point minus second. Points (0, 0) and (30, 40) give X -30, Y
        // -40 and an angle of about -126.87 degrees, which is the direction from the second point
        // back to the first.
        const float dx = p1.x - p2.x, dy = p1.y - p2.y;
        float distance = 0;
        calcdist(dx, dy, distance);
        if (distance < core.tolerance) {
            ncutilssay(msg(16, 5, "Points identical"), 5);
            continue;
        }
        const double angle = std::atan2(dy, dx) * 180 / core.pi;
        const int16_t keptpen = gfx.pennumber;
        // The line is drawn from the second point by (dx, dy), which ends at the first, so the pen
        // has to stand on p2 and not on p1.
        core.penpos = p2;
        core.preg = {dx, dy};
        gfx.pennumber = settings.pencolours[2];
        plotdelta();
        gio(17);
        gfx.pennumber = keptpen;
        settings.showdirections = 0;
        showlistform();
        core.penpos = {(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
        core.qntext = lengthline(msg(27, 74, " Total distance "), distance);
        core.enttext = core.qntext;
        listline();
        core.qntext = lengthline(msg(27, 75, " X distance "), dx);
        listline();
        core.qntext = lengthline(msg(27, 76, " Y distance "), dy);
        listline();
        core.realreg = static_cast<float>(angle);
        realtostr(2);
        core.qntext = msg(27, 42, "Angle ") + core.strreg + msg(27, 16, " deg");
        listline();
        waitlistkey();
    }
}

void choosecutlistfile() {
    uis.excludelist = "CAM NST $$$ SRT PNL PLT BAT DAT CON";
    uis.filemask = "*.LST";
    core.qntext = msg(84, 20, "Nest parts list");
    getfilename();
    nctools.cutlistfile = core.cancelflag ? std::string() : core.strreg;
    uis.filemask = "*.*";
}

std::vector<std::string> converterarguments(const std::string& converter, const std::string& ncfile, const std::string& namepart) {
    return {converter, ncfile, std::string("C:\\NCCC\\") + namepart};
}

void runncconverter(std::string& ncfile) {
    core.statusflag = 0;
    const std::string name = nctools.converterfile.empty() ? std::string("ncconvert") : nctools.converterfile;
    // The folder and the name are joined without a separator, so core.homedir has to end in one.
    const std::string converter = core.homedir + name;
    std::error_code ec;
    // With the error code argument a missing folder or an unreadable path gives false instead of
    // an exception.
    const bool exists = fs::is_regular_file(converter, ec);
    // Blanks in the names are no obstacle: the arguments are handed over as they are.
    if (exists && systemservices().startprogram(converterarguments(converter, ncfile, uis.namepart))) return;
    ui().messagebox(msg(84, 60, "NC conversion failed. Check that the converter program ") + converter +
                        msg(84, 61, " exists and can be started."),
                    MB_ICONEXCLAMATION);
    core.statusflag = 1;
}

}  // namespace cnc
