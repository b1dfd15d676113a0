// The path tool of the drawing program: the automatic pathing of the whole drawing, the NC
// output of it, and the report of one path.
#include "cad/cadregisters.h"
#include "cad/cadroutines.h"

#include <cmath>

#include "config/controltraits.h"
#include "bevel/bevel.h"
#include "config/setup.h"
#include "core/core.h"
#include "ui/helpers.h"
#include "graphics/plotfile.h"
#include "nc/nc.h"
#include "nc/processtable.h"
#include "nctools/nctoolsroutines.h"
#include "paths/opportunitypass.h"
#include "paths/paths.h"
#include "ui/listwindow.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// A bevel row whose second value is set carries a path's bevel values; an entity with a groove
// angle carries a weld joint whose passes are still to be built.
bool drawinghasbevels() {
    for (int r = 1; r <= core.DWG1.bevels.capacity(); ++r)
        if (std::fabs(core.DWG1.bevels[r].values[1]) >= core.tolerance) return true;
    for (int e = 1; e <= core.DWG1.NLS && e <= core.DWG1.entities.capacity(); ++e) {
        const weldjointrecord& w = core.DWG1.entities[e].weldjoint;
        if (w.a1 > core.tolerance || w.a3 > core.tolerance) return true;
    }
    return false;
}

bool pointlikeclass(int16_t cls) { return cls == 0 || cls == 6 || cls == 8 || cls == 9; }

void listline(const std::string& text) {
    uis.strreg2 = text;
    listform().print(uis.strreg2);
}

std::string operationkind(int16_t cls) {
    switch (cls) {
    case 1: return msg(69, 24, "Marking");
    case 2: return msg(27, 132, "Cutting with automatic entry/exit");
    case 3: return msg(27, 133, "Bevel ");
    case 4: return msg(27, 134, "Varying bevel ");
    case 5: return msg(27, 135, "Oxy bevel");
    case 6: return msg(27, 136, "Text marking");
    case 7: bevelsidelabel(); return uis.strreg2;
    case 8: return msg(27, 137, "Drill station");
    case 9: return msg(27, 138, "FICHEP round punch");
    case 10: return msg(27, 139, "FICHEP Oval punch");
    default: return msg(27, 140, "Point Operation");
    }
}

}  // namespace


void useedgestart() {
    core.answerflag = pth.outlinemode == 1 && core.DWG1.partcount >= 1 && core.cadmode != 0 && pth.opportunities != 0 ? 1 : 0;
}

void cadsetpaths(int16_t tag) {
    drawingrecord& d = core.DWG1;
    pth.firstnewpath = static_cast<int16_t>(d.pathcount + 1);
    pth.quietflag = 1;
    identifypaths();
    labelpaths();
    // Identification ends with a cancel when it found nothing new: nothing to path then.
    if (core.cancelflag != 0) {
        core.cancelflag = 0;
        return;
    }
    findoutlinepath();
    // The sequence renumbers the paths: the outline is followed by one of its entities.
    int16_t outlinemember = 0;
    if (pth.outlinepath >= pth.firstnewpath && pth.outlinepath <= d.pathcount) {
        pth.curpath = pth.outlinepath;
        findpathfirst();
        outlinemember = core.NL;
    }
    pth.quietflag = 1;
    findpaths();
    assignpathprocesses();
    setkerfsides();
    selectentrypoints(0);
    processallpaths();
    if (settings.weldprepmode > 0 && drawinghasbevels()) {
        calcbevelpaths(tag);
        if (core.statusflag != 0) return;
        selectentrypoints(0);
    }
    setboundingplate();
    setcutsequence();
    if (entityinuse(outlinemember)) pth.outlinepath = static_cast<int16_t>(std::abs(d.entities[outlinemember].path));
    if (pth.alignnextpierce != 0) selectentrypoints(1);
    useedgestart();
    opportunitypass();
    findstrongsides(0);
    // With the kerf in the geometry the leads, stitches and tabs are made on the offset contour
    // the torch follows, once every process is pathed and offset.
    if (cad.entriesafterkerf == 0 && pth.bridgenest == 0) addentries();
    restorepathnumbers();
    if (cad.entriesafterkerf != 0) return;
    if (pth.stitchmode != 0) stitchparts();
    if (pth.tabmode != 0) tabparts();
}

void allocatepaths() {
    if (core.cancelflag || core.statusflag) {
        core.statusflag = 0;
        return;
    }
    pth.keptpathcount = core.DWG1.pathcount;
    pth.firstnewpath = static_cast<int16_t>(core.DWG1.pathcount + 1);
    cad.firstnewpathcad = pth.firstnewpath;
    // A lead sized for the drawn contour need not fit its offset (a small hole shrinks by the
    // kerf on every side): with the kerf in the geometry the leads follow the offset.
    const bool kerfing = pth.adjustgeometry > 0 && !drawinghasbevels();
    cad.entriesafterkerf = kerfing ? 1 : 0;
    generatepaths();
    cad.entriesafterkerf = 0;
    if (core.cancelflag || core.statusflag) return;
    if (!pth.partbypart) orderpathsbyprocess();
    if (kerfing) {
        // A weld preparation machine without a kerf keeps the profile, and with it the kerf code.
        if (settings.weldprepmode == 0 || pth.kerfwidth >= core.tolerance) core.DWG1.kerfapplied = 1;
        // Each process's pathing moved the first new path on to its own: every process's
        // contours are offset, from the first path of the run.
        pth.firstnewpath = cad.firstnewpathcad;
        pth.kerfmode = 1;
        addkerf();
        if (core.statusflag) {
            for (int e = 1; e <= core.DWG1.NLS && e <= core.DWG1.entities.capacity(); ++e) core.DWG1.entities[e].erasemark = 0;
        } else {
            countkerflayers();
        }
        core.statusflag = 0;
        // The leads are sized by the contour's box: the offset's, not the drawn one's.
        for (int p = std::max<int>(cad.firstnewpathcad, 1); p <= core.DWG1.pathcount && core.DWG1.paths.valid(p); ++p) {
            pth.curpath = static_cast<int16_t>(p);
            findpathfirst();
            if (!entityinuse(core.NL)) continue;
            measurepath();
            for (int k = 0; k < 4; ++k) core.DWG1.paths[p].pathbox[k] = core.itembox[k];
        }
        pth.firstnewpath = cad.firstnewpathcad;
        findstrongsides(0);
        if (pth.bridgenest == 0) addentries();
        restorepathnumbers();
        if (pth.stitchmode != 0) stitchparts();
        if (pth.tabmode != 0) tabparts();
        // A failure there ends the run as it would have ended the pathing.
        if (core.cancelflag || core.statusflag) return;
    }
    qn(2);
    if (pth.outlinemode == 2 && pth.outlinepath >= 1 && pth.outlinepath <= core.DWG1.pathcount) {
        pth.curpath = core.DWG1.pathcount;
        removepath();
    }
    plotfile();
}

void outputnccode() {
    cad.ncwritten = 0;
    if (core.statusflag || core.cancelflag || core.DWG1.pathcount < 1) return;
    if (cad.batchmode == 0) {
        core.qntext = msg(71, 21, "Output NC code");
        uis.defaultanswer = 1;
        qn(8);
        if (core.answerflag != 1 || core.cancelflag) return;
    }
    core.fullpathreg.clear();
    runncoutput();
    // Yes only when a program was written: a failed output is not reported as done.
    core.answerflag = cad.ncwritten;
}

void runncoutput() {
    cad.ncwritten = 0;
    bool allmarking = true;
    for (int p = 1; p <= core.DWG1.pathcount && p <= core.DWG1.paths.capacity(); ++p)
        if (processrowclass(core.DWG1.paths[p].process, -1) != 1) allmarking = false;
    if (allmarking && core.DWG1.pathcount >= 2) saveundo();
    if (core.DWG1.NLS < 1) {
        core.qntext = msg(27, 141, "No drawing");
        qn(7);
        core.statusflag = 0;
        core.cancelflag = 0;
        return;
    }
    bool havepaths = !allmarking;
    if (allmarking) {
        initpathsettings();
        allocatepaths();
        havepaths = core.statusflag == 0 && core.cancelflag == 0 && core.DWG1.pathcount >= 1;
    }
    if (havepaths) {
        core.statusflag = 0;
        core.cancelflag = 0;
        checkpartfeeds();
        nc.checkpartpaths = 1;
        generatenc();
        nc.checkpartpaths = 0;
        cad.ncwritten = (core.statusflag == 0 && core.cancelflag == 0 && !nc.ncoutputfile.empty()) ? 1 : 0;
        if (cad.ncwritten) cad.lastncfile = nc.ncoutputfile;
    }
    core.cancelflag = 0;
    core.statusflag = 0;
}

void pathreport() {
    const std::string keptstr = uis.strreg2;
    const double keptreal = core.realreg;
    setlistmode();
    listform().cls();
    // Without a path the list window would stand empty over the drawing and hide the message.
    if (pth.curpath < 1 || pth.curpath > core.DWG1.pathcount || pth.curpath > core.DWG1.paths.capacity()) {
        core.qntext = msg(27, 142, "No current path");
        qn(5);
        uis.strreg2 = keptstr;
        core.realreg = keptreal;
        return;
    }
    const pathrecord& path = core.DWG1.paths[pth.curpath];
    const std::string kerf = path.kerfside == -1 ? msg(45, 4, "Left") : path.kerfside == 1 ? msg(45, 6, "Right") : msg(45, 5, "None");
    listline(msg(27, 143, "Current path:") + strsingle(pth.curpath) + msg(27, 144, "   Kerf: ") + kerf + "  " +
             msg(27, 145, "Total paths :") + strsingle(core.DWG1.pathcount));
    const int16_t cls = processrowclass(path.process, -1);
    const std::string name = path.process >= 1 && path.process <= processtablesize ? nc.processname[static_cast<std::size_t>(path.process)] : std::string();
    if (cls == 7) {
        cad.bevelsides = 0;
        const int row = static_cast<int>(std::lround(core.DWG1.bevels.valid(pth.curpath) ? core.DWG1.bevels[pth.curpath].values[8] : 0));
        if (core.DWG1.bevels.valid(row)) cad.bevelsides = static_cast<int16_t>(std::lround(core.DWG1.bevels[row].values[0]));
    }
    listline(msg(27, 146, "Operation   :") + operationkind(cls) + msg(27, 147, "    Description :") + name);
    if (!pointlikeclass(cls)) {
        const float factor = settings.unitfactor > 0 ? settings.unitfactor : 1;
        listline(msg(27, 148, "Feedrate    :") + strsingle(path.pathfeed / factor) +
                 (settings.inchinput ? msg(27, 149, " ipm") : msg(27, 150, " mm/min")));
    }
    if ((cls == 0 && couplespointtools(settings.currentcontrol)) || (cls == 8 && couplesmarkertools(settings.currentcontrol))) {
        std::string coupled;
        int16_t layers = 0;
        for (int p = 1; p <= core.DWG1.pathcount && p <= core.DWG1.paths.capacity(); ++p) {
            if (core.DWG1.paths[p].linkedpath != pth.curpath) continue;
            coupled += strsingle(static_cast<float>(p));
            ++layers;
        }
        if (layers > 0)
            listline(msg(27, 151, "Coupled layers are ") + coupled + msg(27, 152, "  Number of layers: ") + strsingle(layers));
    }
    // Shown once its lines are there: a window is sized for what it holds when it opens.
    ui().showform(listform());
    uis.strreg2 = keptstr;
    core.realreg = keptreal;
}

void pathoptionsmenu() {
    if (core.DWG1.NLS > 0) {
        savebackup();
        cad.backupexists = 1;
    }
    initpathsettings();
    for (int guard = 0; guard < 1000; ++guard) {
        while (pth.selectedcount < 1) {
            setplist();
            if (core.cancelflag || core.statusflag) break;
            if (pth.selectedcount < 1) {
                core.qntext = msg(29, 1, "Must define Cut process");
                qn(7);
                if (core.cancelflag) break;
            } else {
                savepathdefaults();
                qn(2);
            }
        }
        if (core.cancelflag || core.statusflag || pth.selectedcount < 1) break;
        uis.strreg2 = msg(27, 153, "Ostrel Options");
        core.qntext = msg(27, 154, "Ostrel%Start Ostrel/Batch parts/Edit Settings/Save Settings/Restore Settings/Restore Drawing/Output NC/Exit/");
        uis.menumask = "YYYYYYYY";
        uis.defaultanswer = 1;
        qn(9);
        if (core.cancelflag || uis.choicereg == 0) break;
        const int16_t choice = uis.choicereg;
        if (choice == 1) {
            saveundo();
            allocatepaths();
            outputnccode();
            break;
        }
        if (choice == 2) {
            preparecutlist();
        } else if (choice == 3) {
            setplist();
            core.cancelflag = 0;
            savepathsettings();
        } else if (choice == 4) {
            savepathsettings();
        } else if (choice == 5) {
            restorepathsettings();
        } else if (choice == 6) {
            restoredrawing();
        } else if (choice == 7) {
            outputnccode();
            break;
        } else if (choice == 8) {
            break;
        }
        core.statusflag = 0;
        core.cancelflag = 0;
    }
    core.statusflag = 0;
    core.cancelflag = 0;
    plotfile();
}

}  // namespace cnc
