// The batch plot of the CAD program: chosen CAM files printed one after another at one scale,
// each centred on its own extents.
#include <fstream>
#include <string>

#include "cad/shell/importers.h"
#include "config/jobdefaults.h"
#include "core/filenames.h"
#include "core/numbers.h"
#include "exchange/camfile.h"
#include "graphics/extents.h"
#include "graphics/gioroutines.h"
#include "graphics/plotfile.h"
#include "graphics/printdriver.h"
#include "graphics/view.h"
#include "nctools/ncverify.h"
#include "platform/ui.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "ui/uistate.h"
#include "ui/folderpaths.h"

namespace cnc {

namespace {

// The end of every batch, whichever way it stops.
void finishbatch() {
    // Normal ends, refusals at the printer choice and confirmed stops all come through here, so
    // the cancel and status flags are already zero when batchplotfiles returns from them. Its
    // returns before the list is read do not pass this way.
    gfx.printrun = 0;
    gio(11);
    core.statusflag = 0;
    core.cancelflag = 0;
    initjobdefaults();
    qn(2);
}

// What the printing surface holds so far: items of a recorded page, else its pages.
std::size_t drawnitems() {
    // The two results have different units, items for a PageRecorder and pages for other surfaces.
    // A single value therefore means little; plotdrawing only compares two readings taken from the
    // same surface.
    PrintSurface& s = printsurface();
    if (const auto* r = dynamic_cast<const PageRecorder*>(&s)) {
        std::size_t n = 0;
        for (const auto& page : r->document().pages) n += page.size();
        return n;
    }
    return static_cast<std::size_t>(s.pagecount());
}

// One drawing on the printer; true when something reached the page.
bool plotdrawing(float scale) {
    setplotdev();
    windowtoextents();
    core.viewscale = scale;
    // The centre is the midpoint of the window that windowtoextents has just set: a window of 0,
    // 0, 200, 100 gives (100, 50). The extents decide only the position, because the scale comes
    // from the caller.
    core.viewcentre = {(core.viewwindow[0] + core.viewwindow[2]) / 2, (core.viewwindow[1] + core.viewwindow[3]) / 2};
    gfx.plotdevice = 1;
    gio(12);
    gio(11);
    // The count must be read before dsplay and plotfile, as only growth between the two readings
    // shows that this drawing produced output.
    const std::size_t before = drawnitems();
    dsplay(5);
    plotfile();
    const bool drawn = printsurface().ready() && drawnitems() > before;
    gio(15);
    gfx.plotdevice = 0;
    gio(11);
    return drawn;
}

}  // namespace

void batchplotfiles() {
    const std::string listfile = withseparator(core.homedir) + "Filelist.$$$";
    uis.choosermode = 1;
    uis.filemask = "*.*";
    core.filenamereg.clear();
    core.qntext = msg(72, 9, "Select file(s) for plotting");
    getfilename();
    uis.choosermode = 0;
    if (core.cancelflag != 0) {
        core.cancelflag = 0;
        core.statusflag = 0;
        return;
    }
    if (!fileexists(listfile)) return;
    core.realreg = 1;
    uis.plainnumber = 1;
    core.qntext = msg(72, 10, "Desired scale on plotter");
    qn(11);
    if (core.cancelflag != 0 || core.realreg < core.tolerance) return;
    const float scale = static_cast<float>(core.realreg);

    std::ifstream in(resolvefilename(listfile), std::ios::binary);
    std::string line;
    int16_t plotted = 0;
    long filelines = 0;
    bool stopped = false;
    while (!stopped && readtextline(in, line)) {
        // A list line is a number, a comma and a name. Only the first comma divides it, so a name
        // may contain more commas, and a line without one is skipped.
        const std::size_t comma = line.find(',');
        if (comma == std::string::npos) continue;
        const int flag = static_cast<int>(val(line.substr(0, comma)));
        std::string name = line.substr(comma + 1);
        while (!name.empty() && name.front() == ' ') name.erase(0, 1);
        while (!name.empty() && name.back() == ' ') name.pop_back();
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
        // A zero flag marks a folder that holds for the file lines after it. With "0,parts"
        // followed by "1,a.cam", the second line opens a.cam inside parts.
        if (flag == 0) {
            core.workdir = withseparator(name);
            continue;
        }
        ++filelines;
        const std::string path = core.workdir + name;
        if (!fileexists(path)) continue;
        core.fullpathreg = path;
        initjobdefaults();
        qn(2);
        int16_t mode = 3;
        camfileio(mode);
        dsplay(3);
        plotfile();
        // Printer and plot parameters are asked for once and then serve the whole batch.
        // Cancelling the choice leaves the loop before plotdrawing has run.
        if (filelines == 1) {
            selectprinter();
            if (core.cancelflag != 0) break;
            editplotparms();
        }
        gfx.printrun = 1;
        setplotdev();
        if (core.DWG1.NLS <= 0) continue;
        core.qntext = msg(72, 12, "Plotting ") + name;
        qn(5);
        // Only a drawing that reached the paper counts.
        if (plotdrawing(scale)) ++plotted;
        plotfile();
        ui().pumpevents();
        if (core.cancelflag != 0) {
            core.qntext = msg(72, 13, "Stop plotting");
            qn(8);
            if (core.answerflag == 1) {
                core.cancelflag = 0;
                stopped = true;
                break;
            }
        }
        gfx.printrun = 0;
        gio(11);
        initjobdefaults();
        qn(2);
    }
    // The total is shown only after an uninterrupted run; a cancelled one goes straight to
    // finishbatch.
    if (!stopped && core.cancelflag == 0) {
        core.qntext = strsingle(plotted) + msg(72, 11, " files plotted");
        qn(7);
    }
    finishbatch();
}

}  // namespace cnc
