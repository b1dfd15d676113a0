// camfileio: saves the working drawing as a CAM file and loads one, by mode.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "config/setup.h"
#include "ui/helpers.h"
#include "graphics/layoutindex.h"
#include "cad/shell/recentfiles.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/filenames.h"
#include "core/numbers.h"
#include "graphics/plotent.h"
#include "core/registers.h"
#include "graphics/view.h"
#include "exchange/camfile.h"
#include "exchange/camreader.h"
#include "exchange/exchangehelpers.h"
#include "graphics/gioroutines.h"
#include "graphics/plotfile.h"
#include "graphics/plotsetup.h"
#include "graphics/screen.h"
#include "nc/processtable.h"
#include "nesting/nesting.h"
#include "paths/pathregisters.h"
#include "paths/paths.h"
#include "platform/ui.h"
#include "ui/analyse.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"
#include "config/jobdefaults.h"

namespace cnc {

namespace {

enum { pointerdefault = 0, pointercross = 2, pointerhourglass = 11 };

bool hasextension(const std::string& name) { return name.find('.') != std::string::npos; }

// A run-time error of a file step: the file name, " Error ", the description.
void fileerror(const std::string& name, int err) {
    std::string text = name + msg(160, 4, " Error ") + (err ? std::strerror(err) : "") + " ";
    ui().messagebox(text, MB_OK);
    core.statusflag = 1;
}

bool isubdrawing() { return exch.camsubmode >= 1 && exch.camsubmode <= 3; }

// The range a sub-drawing save writes must lie inside the drawing.
bool rangeok() {
    auto outside = [](int16_t n) {
        core.qntext = msg(17, 18, "Entity #") + strsingle(static_cast<float>(n)) + msg(20, 6, " outside range.");
        qn(7);
        core.statusflag = 1;
        return false;
    };
    if (exch.camrange.first <= 0 || exch.camrange.first > core.DWG1.NLS) return outside(exch.camrange.first);
    if (exch.camrange.last <= 0 || exch.camrange.last > core.DWG1.NLS) return outside(exch.camrange.last);
    if (exch.camrange.last < exch.camrange.first) {
        core.qntext = msg(20, 7, "Block range ") + strsingle(static_cast<float>(exch.camrange.first)) + msg(27, 35, " to ") +
                 strsingle(static_cast<float>(exch.camrange.last)) + msg(20, 8, " error.");
        qn(7);
        core.statusflag = 1;
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- save

// The part name of the drawing without folder and extension; empty for none or a batch's "*".
std::string savedrawingname() {
    std::string name = core.DWG1.partname;
    const std::size_t sep = name.find_last_of("\\/");
    if (sep != std::string::npos) name.erase(0, sep + 1);
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
    trimspaces(name);
    return name.find('*') == std::string::npos ? name : std::string();
}

// Whether two names are the same file: without regard to case or the kind of folder sign.
bool samesavedfile(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    std::string x = uppertext(a), y = uppertext(b);
    std::replace(x.begin(), x.end(), '\\', '/');
    std::replace(y.begin(), y.end(), '\\', '/');
    return x == y;
}

// The file name of a save, asking where the mode says so; false when the save ends here.
bool savename(int16_t& mode, std::string& name) {
    if (uppertext(exch.camfile).find(".DXF") != std::string::npos) {
        core.strreg = core.filenamereg;
        splitfilename();
        exch.camfile = uis.dirpart + uis.basepart + ".CAM";
    }
    for (int tries = 0;; ++tries) {
        if (exch.camfile.empty()) mode = 1;
        std::string chosen;
        if (mode == 1) {
            std::string proposal = exch.camfile;
            // A drawing never saved yet is proposed under its part name, not as a bare ".CAM".
            if (proposal.empty()) proposal = savedrawingname();
            if (!hasextension(proposal) && uppertext(proposal).find(".CAM") == std::string::npos) proposal += ".CAM";
            core.strreg = proposal;
            uis.filemask = "*.CAM";
            uis.strreg2 = msg(57, 27, "CAM filename");
            core.qntext = msg(24, 1, "Save CAM file");
            core.cancelflag = 0;
            savefiledialog();
            chosen = core.qntext;
            trimspaces(chosen);
            if (core.cancelflag || chosen.empty()) {
                core.cancelflag = 1;
                core.statusflag = 1;
                return false;
            }
            std::size_t sep = chosen.find_last_of("\\/");
            if (sep != std::string::npos) core.workdir = chosen.substr(0, sep + 1);
            if (uppertext(chosen).find(".CAM") == std::string::npos) chosen += ".CAM";
        } else {
            chosen = exch.camfile;
        }
        core.filenamereg = chosen;
        core.fullpathreg.clear();
        makefullpath();
        if (core.cancelflag) {
            core.cancelflag = 0;
            core.statusflag = 1;
            return false;
        }
        std::string full = core.fullpathreg.empty() ? core.filenamereg : core.fullpathreg;
        trimspaces(full);
        int16_t dot = 0;
        findextension(full, dot);
        std::size_t sep = full.find_last_of("\\/");
        std::string bare = sep == std::string::npos ? full : full.substr(sep + 1);
        if (!bare.empty() && bare[0] == '.' && bare.find('.', 1) == std::string::npos) {
            core.qntext = msg(20, 9, "Illegal file name") + full;
            qn(7);
            core.statusflag = 1;
            return false;
        }
        if (dot > 0 && uppertext(full.substr(static_cast<std::size_t>(dot - 1))) == ".CAM") full.erase(static_cast<std::size_t>(dot - 1));
        full += ".CAM";
        core.filenamereg = full;
        if (exch.multiplefiles != 2 && mode != 5) {
            // Names compare without case; the file keeps its own, which a Linux folder needs.
            const std::string upper = uppertext(full);
            if (upper.find("BACKUP.CAM") == std::string::npos && upper.find("CHAIN.CAM") == std::string::npos) {
                // Writing over the file the drawing came from is the usual save; over any other
                // file it would lose another part, so Enter then keeps that file.
                const int16_t keptdefault = uis.defaultanswer;
                uis.defaultanswer = samesavedfile(full, core.DWG1.filename) ? 1 : 0;
                backupfile(full);
                uis.defaultanswer = keptdefault;
                if (core.statusflag == 1) {
                    // Declined: back to the name prompt (which a cancel ends).
                    mode = 1;
                    core.statusflag = 0;
                    continue;
                }
            }
        }
        name = full;
        return true;
    }
}

// With a fitted view stored, a whole-drawing save makes the view the one just written.
void refitview() {
    if (isubdrawing() || core.viewscales[11] <= core.tolerance) return;
    setviewwindow();
}

void save(int16_t& mode) {
    core.statusflag = 0;
    // The hand-over back to the nesting program is written even for an empty drawing: the
    // nesting program resumes from it. Every other save of an empty drawing stops.
    const bool handover = mode == 5 && samenocase(std::filesystem::path(exch.camfile).filename().string(), "CHAIN.CAM");
    if (!exch.camtomemory && core.DWG1.NLS <= 0 && !handover) {
        core.qntext = msg(33, 86, "No entities");
        qn(7);
        core.statusflag = 1;
        return;
    }
    std::string name;
    if (!savename(mode, name)) return;

    if (!exch.camtomemory) {
        core.qntext = msg(20, 10, "Output to file ") + name;
        qn(5);
        core.statusflag = 0;
        if (core.DWG1.partname.empty() && mode != 5) {
            core.qntext = msg(20, 12, "Define part before save");
            qn(8);
            if (core.answerflag == 1 && !core.cancelflag) {
                core.DWG1.partname = basenameof(name);
                showpartdata();
            }
            core.cancelflag = 0;
        }
        // The new file is written beside the old one and renamed into place, so a failure at any
        // point leaves the previous file as it was.
        AtomicFile file(name);
        if (!file.isopen()) {
            fileerror(name, errno);
            return;
        }
        writecamtext(file, camdaynumber());
        refitview();
        errno = 0;
        if (!file.commit()) {
            fileerror(name, errno);
            return;
        }
        core.statusflag = 0;
        if (!exch.multiplefiles) {
            core.strreg = name;
            addrecentfile();
        }
    } else {
        writecamtext(exch.camtext, camdaynumber());
        refitview();
        core.statusflag = 0;
    }
}

// ---------------------------------------------------------------- load

// After every load: paths that no entity uses make all path numbers go (a drawing with a gap
// in its paths cannot be trusted to be pathed); a drawing without blocks has no block numbers.
// One pass over the rows: a large drawing no longer lies in the cache.
void endload() {
    gfx.PLOTAREA.mousepointer = pointercross;
    drawingrecord& d = core.DWG1;
    const bool checkpaths = d.pathcount > 0 && !uis.previewbusy && !settings.tribonmode;
    const bool noblocks = d.blockcount == 0;
    std::vector<char> used(checkpaths ? static_cast<std::size_t>(d.pathcount) + 1 : 0, 0);
    if (exch.camlastread.rows == d.NLS) {
        // The reading has noted what the rows carry.
        for (std::size_t p = 1; p < used.size() && p < exch.camlastread.paths.size(); ++p) used[p] = exch.camlastread.paths[p];
        if (noblocks && exch.camlastread.blocks)
            for (int i = 1; i <= d.NLS; ++i) d.entities[i].block = 0;
    } else if ((checkpaths || noblocks) && d.NLS > 0) {
        entityrecord* rows = d.entities.data(d.NLS);
        for (int i = 1; i <= d.NLS; ++i) {
            entityrecord& e = rows[i];
            if (checkpaths) {
                const int p = std::abs(e.path);
                if (p >= 1 && p <= d.pathcount) used[static_cast<std::size_t>(p)] = 1;
            }
            if (noblocks) e.block = 0;
        }
    }
    for (int p = 1; checkpaths && p <= d.pathcount; ++p) {
        if (used[static_cast<std::size_t>(p)]) continue;
        if (!pth.quietflag) {
            core.qntext = msg(27, 67, "Layer ") + strsingle(static_cast<float>(p)) +
                     msg(20, 19, " defined but not used.  All processing layers removed.");
            int16_t kept = core.statusflag;
            qn(7);
            core.statusflag = kept;
        }
        d.pathcount = 0;
        for (int i = 1; i <= d.NLS; ++i) d.entities[i].path = 0;
        break;
    }
    exch.camlastread.rows = -1;
    pth.curpath = 0;
}

void load(int16_t& mode) {
    core.statusflag = 0;
    exch.camloadmode = mode;
    if (mode == 2) {
        resetdevice();
        initplot();
        initjobdefaults();
        core.qntext = msg(20, 13, "Select CAM file");
        uis.filemask = ".CAM";
        getfilename();
        uis.filemask = "*.*";
        if (core.cancelflag || core.fullpathreg.empty()) {
            core.cancelflag = 1;
            core.statusflag = 1;
            return;
        }
    }
    const bool sub = isubdrawing();
    if (uis.quietload) exch.noreplot = 1;  // the caller's other name for a load without drawing
    gfx.PLOTAREA.mousepointer = pointerhourglass;
    if (!sub) initjobdefaults();
    const int16_t strokesbefore = exch.stroketexts;
    std::string name;
    if (!exch.camtomemory) {
        if (core.fullpathreg.empty()) {
            core.cancelflag = 1;
            core.statusflag = 1;
            endload();
            return;
        }
        std::size_t sep = core.fullpathreg.find_last_of("\\/");
        std::string bare = sep == std::string::npos ? core.fullpathreg : core.fullpathreg.substr(sep + 1);
        if (!sub) {
            if (!bare.empty() && bare.find('.') == 0) {
                core.statusflag = 1;
                endload();
                return;
            }
            core.DWG1.partname = basenameof(bare);
        }
        core.filenamereg = core.fullpathreg;
        makefullpath();
        name = core.fullpathreg.empty() ? core.filenamereg : core.fullpathreg;
        if (!hasextension(name.substr(name.find_last_of("\\/") == std::string::npos ? 0 : name.find_last_of("\\/") + 1)))
            name += ".CAM";
        core.filenamereg = name;
        if (!fileexists(name)) {
            core.qntext = msg(22, 7, "File ") + name + msg(20, 14, " Does not exist");
            qn(7);
            core.statusflag = 1;
            endload();
            return;
        }
        if (!sub) core.DWG1.filename = name;
        errno = 0;
        if (!openinputfile3(name)) {
            fileerror(name, errno);
            endload();
            return;
        }
        core.qntext = msg(20, 15, "Reading file ") + name;
        qn(5);
    }

    exch.camlastread.rows = -1;
    std::string first;
    nextcamline(first);
    bool ok;
    bool labelled = first.find("VERSION") != std::string::npos;
    if (core.statusflag) {
        // Nothing to read at all, or a first line too long, which was said so.
        if (!inputfile3overlong()) {
            core.qntext = msg(20, 20, "Unexpected end of file ") + name;
            qn(7);
        }
        core.statusflag = 1;
        ok = false;
    } else {
        ok = readcamdrawing(first);
    }
    // Drawing may touch the rows before the end of the load reads them.
    if (!exch.noreplot || !labelled || sub) exch.camlastread.rows = -1;
    closeinputfile3();

    if (ok && !labelled && !sub) {
        dsplay(3);
        setplotwindow();
        dsplay(4);
    } else if (ok && labelled && !sub && exch.camloadmode != 6) {
        // The file's view is taken whole: its window, not only the scale and centre registers,
        // or the drawing is plotted through the previous view's window (nothing at start-up).
        setviewwindow();
        setplotwindow();
    }
    if (!sub) {
        for (int p = 1; p <= core.DWG1.pathcount; ++p) {
            int proc = core.DWG1.paths[p].process;
            if (processexists(proc)) core.DWG1.paths[p].pathpen = nc.processcolour[static_cast<std::size_t>(proc)];
        }
        if (!exch.noreplot) {
            std::string keptname = exch.camname;
            exch.camname = name;
            plotfile();
            endplotpass();
            exch.camname = keptname;
        }
        if (ok) core.statusflag = 0;
        if (!exch.noreplot && core.DWG1.blockcount > 0) listblocks();
    } else if (exch.stroketexts != strokesbefore) {
        int16_t from = exch.camsubmode == 2 ? int16_t(1) : exch.camrange.first;
        if (from < 1) from = 1;
        for (int16_t i = from; i <= core.DWG1.NLS; ++i) {
            if (core.DWG1.entities[i].kind != 3) continue;
            core.NL = i;
            plotent();
        }
    }
    if (!ok) core.statusflag = 1;
    int16_t kept = core.statusflag;
    endload();
    core.statusflag = kept;
}

}  // namespace

void camfileio(int16_t& mode) {
    const std::string keptcamfile = exch.camfile;
    if (exch.pathsequence) {
        if (core.DWG1.pathcount == 0 || exch.camsubmode == 1 || exch.camsubmode == 3) {
            exch.pathsequence = 0;
        } else {
            core.qntext = msg(20, 4, "Save") + exch.camfile + msg(20, 5, " in path sequence");
            qn(5);
        }
    }
    if (exch.camsubmode == 2) exch.camrange = {1, core.DWG1.NLS};
    bool proceed = true;
    if (isubdrawing() && (mode == 1 || mode == 4 || mode == 5)) proceed = rangeok();
    if (proceed) {
        switch (mode) {
            case 1:
            case 4:
            case 5: save(mode); break;
            case 2:
            case 3:
            case 6: load(mode); break;
            default: break;
        }
    }
    // Closing steps, whatever happened.
    exch.pathsequence = 0;
    int16_t kept = core.statusflag;
    qn(2);
    core.statusflag = kept;
    exch.noreplot = 0;
    uis.quietload = 0;
    gfx.PLOTAREA.mousepointer = pointerdefault;
    checkpara();
    exch.fontloading = 0;
    exch.noplaterecord = 0;
    pth.quietflag = 0;
    exch.camfile = keptcamfile;
}

void camloadtext(const std::string& text, int16_t mode) {
    nest.camreadbuf = text;
    exch.camtomemory = 1;
    core.fullpathreg.clear();
    camfileio(mode);
    exch.camtomemory = 0;
}

bool camsavetext(const std::string& name) {
    const std::string keptcamfile = exch.camfile;
    exch.camfile = name;
    exch.camtext.clear();
    exch.camtomemory = 1;
    int16_t mode = 5;
    camfileio(mode);
    exch.camtomemory = 0;
    exch.camfile = keptcamfile;
    return core.statusflag == 0 && !exch.camtext.empty();
}

}  // namespace cnc
