// Hand-over between the programs: CHAIN written, read and renamed once taken, the drawing
// handed to the CAD program, and the launchers that find a program in the program folder.
#include "nctools/handover.h"
#include "config/controltraits.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "config/statefiles.h"
#include "core/filenames.h"
#include "core/lettercase.h"
#include "core/numbers.h"
#include "exchange/camfile.h"
#include "graphics/gioroutines.h"
#include "nctools/nctoolsroutines.h"
#include "nesting/loop/nestcommands.h"
#include "platform/ui.h"
#include "ui/analyse.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/title.h"
#include "cad/cadstate.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "nc/ncstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// Joined to core.homedir wherever it is used, so writers and checkchain agree on one path.
constexpr const char* chainfile = "CHAIN";

// Overwrites core.qntext, so text meant for analyse goes into that register after this call, as
// checkchain does.
void showline(const std::string& text) {
    core.qntext = text;
    qn(5);
}

// The number a field holds, 0 when it holds none.
float fieldvalue(int k) {
    // Casting a double beyond float's range, about 3.4e38, is undefined, so NaN, infinities and
    // magnitudes above 3.0e38 become 0 first.
    const double v = val(field(k));
    if (!std::isfinite(v) || std::fabs(v) > 3.0e38) return 0;
    return static_cast<float>(v);
}

// CHAIN takes the name chain.old, an older one of that name replaced.
void retirechain(const std::string& chain) {
    namespace fs = std::filesystem;
    const std::string old = resolvefilename(core.homedir + msg(84, 11, "chain.old"));
    std::error_code ec;
    // Clearing the old name first keeps the rename from depending on how it treats an existing
    // target. The rename sets ec afresh, so only its own failure raises statusflag.
    if (fileexists(old)) fs::remove(old, ec);
    fs::rename(resolvefilename(chain), old, ec);
    if (ec) core.statusflag = 1;
}

// Holds the message for three seconds because the callers return straight after it. It leaves
// statusflag alone.
void notfound(const std::string& text) {
    showline(text + msg(33, 109, " not found"));
    waitsecs(3);
}

}  // namespace

// Only asks for the end: control comes back to the caller. Nulling the file pointer lets a second
// call pass without closing the file twice.
void endplotprogram() {
    if (nctools.ncprogramfile) {
        std::fclose(nctools.ncprogramfile);
        nctools.ncprogramfile = nullptr;
    }
    nest.quitrequest = 1;
    ui().requestclose();
}

// The lists are static, so the returned reference stays valid for the whole run. They differ only
// in the last name, KORVN97.
const std::vector<std::string>& cadnames(bool chain) {
    static const std::vector<std::string> six{"korvane", "korvane510", "KORVANE5", "KORVN99", "KORVN98", "KORVN97"};
    static const std::vector<std::string> five{"korvane", "korvane510", "KORVANE5", "KORVN99", "KORVN98"};
    return chain ? six : five;
}

// Earlier names win: with both korvane510 and KORVN98 in the folder, korvane510 is returned.
// Callers must test for the empty string before starting anything.
std::string findprogram(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const std::string path = resolvefilename(core.homedir + name);
        if (fileexists(path)) return path;
    }
    return std::string();
}

void writechain() {
    // The CAD program hands over from its programme start; the nest from its plate corner,
    // except for the controls that count from the plate's own origin.
    vector2 ref = cad.startoffset;
    // The view centre is written relative to ref. In a nest with the centre at (150, 80) and
    // cutstartpoint at (100, 50) the record holds 50 and 30; when islaserfile holds, ref is zero
    // and it holds 150 and 80.
    if (core.nestmode == 1) ref = islaserfile(settings.currentcontrol) ? vector2{} : nest.cutstartpoint;
    // Name, x, y and scale are the four fields checkchain reads back by position in its last
    // branch, so a change of order here needs the same change there.
    const std::string record = "\"" + core.filenamereg + "\"," + numtext(core.viewcentre.x - ref.x) + "," +
                               numtext(core.viewcentre.y - ref.y) + "," + numtext(core.viewscale) + "\r\n";
    if (!writefileatomic(core.homedir + chainfile, record)) core.statusflag = 1;
}

// Writes no CHAIN itself, so a caller with something to pass calls writechain beforehand. It also
// clears statusflag, so a failure flagged there has to be read before this call. An empty path
// skips the start and sets the flag.
void launchplotprogram() {
    core.statusflag = 0;
    const std::string path = findprogram({"sarvik", "sarvik510", "sarvik5", "sarvik99", "sarvik98", "sarvik97"});
    if (path.empty() || !ui().startprogram({path})) core.statusflag = 1;
}

// The field count of the first line picks the form: a lone 3 sets chainmode 3, two fields are a
// type and a name, and anything else is a name with x, y and scale, giving chainmode 1. A refused
// record leaves chainmode 0.
void checkchain() {
    const std::string chain = core.homedir + chainfile;
    // A hand-over the start-up already found stands when no CHAIN is there.
    if (!fileexists(chain)) return;
    nctools.chainmode = 0;
    showline(msg(22, 7, "File ") + chain + msg(72, 26, " exists. Checking."));
    std::string content;
    // An unreadable or empty CHAIN is deleted, not renamed, since it holds nothing to keep.
    if (!readwholefile(resolvefilename(chain), content) || content.empty()) {
        std::error_code ec;
        std::filesystem::remove(resolvefilename(chain), ec);
        return;
    }
    // Only the first line counts. Without a line break, end is npos and substr takes the whole
    // content.
    const std::size_t end = content.find_first_of("\r\n");
    core.qntext = content.substr(0, end);
    analyse();
    if (core.fieldcount == 1 && fieldvalue(1) == 3 && !field(1).empty()) {
        if (nctools.plotinput == 0) {
            std::error_code ec;
            std::filesystem::remove(resolvefilename(chain), ec);
            return;
        }
        nctools.chainmode = 3;
        nctools.plotinput = 2;
    } else if (core.fieldcount == 2) {
        const double type = val(field(1));
        // The range test comes before the cast because chainmode is 16 bits wide: 2 gives 2, while
        // 40000 gives 0.
        nctools.chainmode = std::isfinite(type) && std::fabs(type) < 32768 ? static_cast<int16_t>(type) : 0;
        settings.inputfiletype = nctools.chainmode;
        nctools.progname = field(2);
        // The nest loop opens a handed cut list from the part-file register.
        nest.partfilereg = nctools.progname;
        // Returns before retirechain, so CHAIN keeps its name and a later check reads it again.
        // The CAM branch below does the same.
        if (nctools.chainmode == 0) return;
    } else {
        nctools.progname = field(1);
        nctools.chainx = fieldvalue(2);
        nctools.chainy = fieldvalue(3);
        nctools.chainscale = fieldvalue(4);
        nctools.chainmode = 1;
        // A one-field record such as continuetocad writes also lands here. The name is raised to
        // capitals first, so .cam matches as well, anywhere in the name.
        if (uppertext(nctools.progname).find(".CAM") != std::string::npos) {
            showline(msg(22, 7, "File ") + nctools.progname + msg(84, 10, " is a CAM file.  Ignore"));
            nctools.chainmode = 0;
            return;
        }
        // A line naming no file hands nothing over, and is not taken again.
        if (nctools.progname.empty()) {
            nctools.chainmode = 0;
            retirechain(chain);
            return;
        }
        // splitfilename takes its input from core.strreg and leaves its result in uis.dirpart and
        // uis.namepart. The folder part must keep its closing separator, since workdir and
        // progname are joined directly below.
        core.strreg = nctools.progname;
        splitfilename();
        core.workdir = uis.dirpart;
        nctools.progname = uis.namepart;
        nest.partfilereg = core.workdir + nctools.progname;
    }
    retirechain(chain);
}

void continuetocad() {
    nc.tocam = 0;
    nc.translationmode = 0;
    core.cancelflag = 0;
    showline(msg(84, 21, "Output file") + nctools.outputfile + msg(84, 22, " prepared"));
    core.qntext = msg(84, 23, "Continue to Korvane");
    uis.defaultanswer = 1;
    qn(8);
    // Yes needs both the answer and no cancel. The cancel flag is then cleared, so declining does
    // not reach the caller as a cancelled command.
    const bool yes = core.answerflag == 1 && core.cancelflag == 0;
    core.cancelflag = 0;
    if (!yes) return;
    gio(18);
    // CHAIN has to be on disk before the CAD program starts, so a failed write stops here and this
    // program stays open.
    if (!writefileatomic(core.homedir + chainfile, nctools.outputfile + "\r\n")) {
        core.statusflag = 1;
        return;
    }
    chaintocad();
}

void chaintocad() {
    const std::string path = findprogram(cadnames(true));
    if (path.empty()) {
        notfound(core.homedir + "KORVN98 " + core.homedir + "korvane510");
        return;
    }
    // The hand-over is written before the start, so it is in place when the other program opens.
    writehandover();
    showline(msg(84, 24, "Chaining to ") + path);
    ui().startprogram({path});
    endplotprogram();
}

// Writes no hand-over and does not end this program, unlike chaintocad.
void shelltocad() {
    const std::string path = findprogram(cadnames(false));
    if (path.empty()) {
        notfound(" " + core.homedir + "korvane510");
        return;
    }
    showline(msg(84, 25, "Shell to ") + path);
    if (!ui().startprogram({path})) core.statusflag = 1;
    qn(2);
}

void editincad() {
    core.statusflag = 0;
    const std::string path = findprogram(cadnames(false));
    if (path.empty()) {
        notfound(" " + core.homedir + "korvane510");
        return;
    }
    // Emptied at once, so a failed save below leaves no earlier call line on the clipboard.
    ui().setclipboardtext(std::string());
    std::string drawing;
    // With type 3 the file in core.fullpathreg is handed over as it stands; otherwise the current
    // drawing is saved as CHAIN.CAM first.
    if (settings.outputfiletype == 3) {
        drawing = core.fullpathreg;
        showline(msg(84, 24, "Chaining to ") + drawing);
    } else {
        drawing = core.workdir + "CHAIN.CAM";
        // The save works through these two registers, so they are lent to it and put back before
        // the status test. The failure path then leaves them restored too.
        const std::string keptfile = exch.camfile, keptname = core.DWG1.partname;
        exch.camfile = drawing;
        core.DWG1.partname = "TEMP";
        int16_t mode = 5;
        camfileio(mode);
        exch.camfile = keptfile;
        core.DWG1.partname = keptname;
        // Without the drawing the CAD program would open on nothing; the save said why.
        if (core.statusflag != 0) {
            core.statusflag = 1;
            return;
        }
        showline(msg(84, 24, "Chaining to ") + path);
    }
    // The call line carries the drawing, view centre and scale, and must be on the clipboard
    // before the program starts.
    ui().setclipboardtext("LUMETRA CALL," + drawing + "," + numtext(core.viewcentre.x) + "," + numtext(core.viewcentre.y) + "," +
                          numtext(core.viewscale));
    if (!ui().startprogram({path})) core.statusflag = 1;
}

}  // namespace cnc
