// DXF Restore and DWG Restore: one drawing loaded for editing, or a whole selection converted
// into CAM files in an output folder, every drawing with the same job data.
#include "cad/shell/importers.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cad/edit/cleanup.h"
#include "config/jobdefaults.h"
#include "core/core.h"
#include "core/entityedit.h"
#include "core/filenames.h"
#include "core/lettercase.h"
#include "exchange/camfile.h"
#include "exchange/dwg.h"
#include "exchange/dxf.h"
#include "exchange/dxfoptions.h"
#include "exchange/exchangehelpers.h"
#include "exchange/sparestore.h"
#include "graphics/plotfile.h"
#include "graphics/view.h"
#include "paths/tidy.h"
#include "ui/filehelpers.h"
#include "ui/helpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "graphics/graphicsstate.h"
#include "ui/uistate.h"
#include "ui/askyes.h"
#include "cad/shell/selectionlist.h"
#include "ui/folderpaths.h"

namespace cnc {

namespace {

namespace fs = std::filesystem;

struct importkind {
    const char* listname;   // the list file the selection is moved to
    int16_t promptkey;
    const char* prompt;
    const char* mask;
    int16_t extrusion;      // preset of "Apply Z axis extrusion"
};

constexpr importkind dxfkind{"dxf.LST", 131, "DXF file name", "*.DXF", 1};
constexpr importkind dwgkind{"dwg.LST", 133, "dwg file name", "*.DWG", 0};

// The base name of a path, as the file dialog splits it.
std::string partnameof(const std::string& path) {
    const std::string kept = core.strreg;
    core.strreg = path;
    splitfilename();
    core.strreg = kept;
    return uis.basepart;
}

// Reads one drawing into DWG1: a name holding ".DWG" through the converter, any other as DXF.
// False when the read failed; `readname` is the DXF that was being read.
bool readdrawing(const std::string& path, std::string& readname) {
    core.statusflag = 0;
    core.filenamereg = path;
    readname = path;
    // A drawing whose conversion fails has no line read; no count of the last file stands in.
    exch.dxflinecount = 0;
    if (uppertext(path).find(".DWG") != std::string::npos) {
        exch.dwgpathreg = path;
        importdrawing();
        // The converter's DXF lives only during the import; it is the file whose line failed.
        readname = fs::path(resolvefilename(path)).stem().string() + ".DXF";
        exch.dwgpathreg.clear();
    } else {
        readdxf();
    }
    core.filenamereg = path;
    return core.statusflag == 0;
}

void cleanimported(bool unattended) {
    if (!exch.cadcleanopt) return;
    core.qntext = msg(171, 132, "CAD Clean");
    qn(5);
    tidydrawing();
    if (!core.cancelflag && exch.orphansopt) {
        eraseorphans();
        core.cancelflag = 0;
    }
    // A selection runs without questions: what the tidying marked goes.
    if (unattended) core.quieterase = 1;
    erasemarked();
    core.cancelflag = 0;
    plotfile();
}

void importbatch(const importkind& kind) {
    std::string outputfolder = withseparator(core.workdir);
    const std::string listfile = withseparator(core.homedir) + kind.listname;
    const std::string selection = withseparator(core.homedir) + "FILELIST.$$$";
    bool singlefile = false;
    exch.cadcleanopt = exch.cadfixopt = exch.orphansopt = 0;
    exch.extrusionflip = kind.extrusion;

    const int16_t keptpointer = gfx.PLOTAREA.mousepointer;
    auto finish = [&] {
        gfx.PLOTAREA.mousepointer = keptpointer;
        exch.multiplefiles = 0;
        cad.batchmode = 0;
    };

    std::vector<selectionrecord> records;
    for (;;) {
        cad.batchmode = 0;
        exch.multiplefiles = 0;
        showdxfoptions();
        if (core.cancelflag) return finish();
        const bool bulk = exch.multiplefiles != 0;
        if (bulk) {
            cad.batchmode = 1;
            std::error_code ec;
            fs::remove(resolvefilename(listfile), ec);
        }
        core.qntext = msg(171, kind.promptkey, kind.prompt);
        uis.excludelist = "CAM TMP NST SRT DAT";
        uis.filemask = kind.mask;
        uis.choosermode = bulk ? 1 : 0;
        getfilename();
        uis.choosermode = 0;
        uis.filemask = "*.*";
        if (core.cancelflag) {
            core.cancelflag = core.statusflag = 0;
            return finish();
        }
        if (!bulk) {
            const std::string answer = core.fullpathreg;
            if (answer.empty() || answer == "\r") return finish();
            core.strreg = answer;
            splitfilename();
            if (!uis.dirpart.empty()) core.workdir = uis.dirpart;
            core.DWG1.partname = uis.basepart;
            singlefile = true;
            records = {{0, uis.dirpart}, {1, uis.namepart}};
            break;
        }
        std::error_code ec;
        if (!fs::exists(resolvefilename(selection), ec)) {
            core.qntext = msg(27, 118, "File ") + selection + msg(27, 119, " Not found");
            qn(7);
            continue;
        }
        fs::rename(resolvefilename(selection), resolvefilename(listfile), ec);
        if (ec) {
            core.qntext = msg(27, 118, "File ") + listfile + msg(27, 119, " Not found");
            qn(7);
            core.statusflag = 1;
            return finish();
        }
        // The job data are entered once for every drawing of the selection.
        core.DWG1.partname = "*";
        showpartdata();
        core.cancelflag = 0;
        savedxfstate();
        if (askyes(msg(171, 134, "Overwrite"))) cad.batchmode = 2;
        core.cancelflag = 0;
        if (!chooseoutputfolder(msg(171, 135, "Select output directory"), outputfolder)) return finish();
        records = readselectionlist(listfile);
        break;
    }

    exch.multiplefiles = static_cast<int16_t>(singlefile ? 0 : cad.batchmode == 2 ? 2 : 1);
    gfx.PLOTAREA.mousepointer = 11;
    std::string folder;
    bool ended = true;
    for (const selectionrecord& r : records) {
        if (r.number == 0) {
            folder = withseparator(r.name);
            continue;
        }
        const std::string path = folder + r.name;
        if (!singlefile) {
            // Every drawing starts empty, with the job data of the selection.
            savedxfstate();
            initjobdefaults();
            restoredxfstate();
        }
        std::string readname;
        if (!readdrawing(path, readname)) {
            core.qntext = msg(171, 136, "Error in ") + readname + msg(171, 137, " at line ") + strdouble(exch.dxflinecount);
            qn(7);
            if (singlefile) {
                core.cancelflag = 0;
                core.statusflag = 1;
                break;
            }
            if (core.cancelflag) {
                core.cancelflag = 0;
                ended = false;
                break;
            }
            core.statusflag = 0;
            continue;
        }
        reportentities();
        // Named before it is drawn: the readout under the picture shows the part's name.
        core.DWG1.partname = partnameof(path);
        // The drawing is shown whole, wherever it lies: the view of the drawing before it may
        // show none of it.
        dsplay(3);
        plotfile();
        // The drawing was read from no CAM file: a later Save proposes this drawing's own name
        // beside it, never the name of a file read or written before.
        core.DWG1.filename.clear();
        cleanimported(!singlefile);
        if (singlefile) {
            exch.camfile = folder + core.DWG1.partname + ".CAM";
            break;
        }
        const std::string part = core.DWG1.partname;
        restoredxfstate();
        core.DWG1.partname = part;
        exch.camfile = outputfolder + part + ".CAM";
        int16_t mode = 4;
        camfileio(mode);
        core.statusflag = core.cancelflag = 0;
        checkstopcode();
        if (core.stopflag) {
            core.stopflag = 0;
            if (askyes(msg(171, 138, "Exit"))) {
                // The list stays on disk for a run stopped halfway.
                ended = false;
                break;
            }
            core.cancelflag = 0;
        }
    }
    if (!singlefile && ended) {
        std::error_code ec;
        fs::remove(resolvefilename(listfile), ec);
    }
    finish();
}

}  // namespace

void dxfbatch() { importbatch(dxfkind); }
void dwgbatch() { importbatch(dwgkind); }

}  // namespace cnc
