// Kerf addition: the run's cutting contours replaced by their offsets by the kerf, on each
// path's kerf side, when the geometry itself must carry the compensation.

#include <cmath>
#include <cstdlib>

#include "bevel/bevel.h"
#include "core/core.h"
#include "nc/processtable.h"
#include "nctools/nctoolsroutines.h"
#include "paths/pathchains.h"
#include "paths/pathidentify.h"
#include "paths/pathjoints.h"
#include "paths/pathparts.h"
#include "paths/pathregisters.h"
#include "paths/pathsettings.h"
#include "paths/pipeline.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"

namespace cnc {

namespace {

// Walks the contour of the current path for breaks in its chain; nothing is kept.
void contourcheck() {
    findpathends();
    if (!entityinuse(pth.firstent)) return;
    const int16_t kept = core.statusflag;
    pth.entitya = pth.firstent;
    pth.copybase = core.DWG1.NLS;
    checkcontour();
    dropcontourcopy();
    core.statusflag = kept;
}

}  // namespace

void addkerf() {
    drawingrecord& d = core.DWG1;
    core.statusflag = 0;
    if (core.nestmode != 0) {
        core.qntext = "Add kerf";
        qn(5);
    }
    if (pth.kerfwidth < core.tolerance) {
        core.statusflag = 1;
        return;
    }
    int16_t failed = 0;
    pathindexpass index;
    for (int p = std::max<int>(pth.firstnewpath, 1); p <= d.pathcount && d.paths.valid(p); ++p) {
        pathrecord& path = d.paths[p];
        pth.curpath = static_cast<int16_t>(p);
        const int16_t cls = processclassof(path.process);
        const bool cutting = iscuttingclass(cls);
        if (path.process != 0 && !cutting) {
            contourcheck();
            continue;
        }
        if (pth.kerfmode == 1) {
            if (path.process == 0) continue;
            if (path.kerfside == 0) path.kerfside = -1;
        } else if (path.kerfside == 0) {
            contourcheck();
            continue;
        }
        findpathends();
        if (!entityinuse(pth.firstent)) {
            contourcheck();
            continue;
        }
        pathhasbevel();
        if (core.answerflag != 0) {
            contourcheck();
            continue;
        }
        int16_t side = path.kerfside;
        if (pth.signedkerf < 0) side = static_cast<int16_t>(-side);
        if (side != 1 && side != -1) continue;
        const int16_t before = d.NLS;
        const int16_t first = pth.firstent, last = pth.lastent;
        pth.entitya = pth.firstent;
        pth.offsetside = side;
        pth.offsetdistance = pth.kerfwidth;
        core.statusflag = 0;
        pth.kerfleadsfollow = 1;
        buildcontour();
        pth.kerfleadsfollow = 0;
        if (core.statusflag != 0) {
            failed = 1;
            continue;
        }
        // The drawn contour stays as drawing geometry; the path is its offset copy now.
        int16_t e = first;
        for (int steps = 0; steps <= before && e >= 1 && e <= before; ++steps) {
            entityrecord& r = d.entities[e];
            const int16_t next = r.next;
            r.path = r.prev = r.next = 0;
            if (e == last) break;
            e = next;
        }
        for (int i = before + 1; i <= d.NLS; ++i) {
            d.entities[i].kerfcode = 0;
            d.entities[i].path = static_cast<int16_t>(p);
        }
        dropmemberindex();
    }
    core.statusflag = failed;
}

void rekerfpaths() {
    if (core.DWG1.pathcount < 1) return;
    core.dwgsave = core.DWG1;
    pth.firstnewpath = 1;
    pth.kerfmode = 2;
    addkerf();
}

void autopathpart() {
    drawingrecord& d = core.DWG1;
    core.dwgsave = d;
    if (d.pathcount == 0) {
        pth.firstnewpath = 0;
        validatepathnums();
    }
    const int16_t before = d.pathcount;
    pth.quietflag = 1;
    identifypaths();
    core.cancelflag = 0;
    bool sided = false;
    for (int p = 1; p <= d.pathcount && d.paths.valid(p); ++p) sided = sided || d.paths[p].kerfside != 0;
    if (!sided) {
        // Paths already there and nothing new found: their entries and parts are measured
        // afresh, since the drawing may have been edited since they were made.
        if (d.pathcount == before) rebuildpaths();
        pth.quietflag = 1;
        if (pth.firstnewpath == 0) pth.firstnewpath = 1;
        findpaths();
        for (int p = std::max<int>(pth.firstnewpath, 1); p <= d.pathcount && d.paths.valid(p); ++p)
            if (d.paths[p].kerfside == 0) d.paths[p].kerfside = 1;
        // The sides come from the processes, whatever an earlier run left in the kerf mode.
        pth.kerfmode = 1;
        setkerfsides();
    }
    pth.signedkerf = pth.kerfwidth;
    const float keptwidth = pth.kerfwidth;
    if (pth.kerfwidth < 0) pth.kerfwidth = -pth.kerfwidth;
    pth.kerfmode = 0;
    addkerf();
    // A negative kerf reverses the sides of this run only.
    pth.signedkerf = 0;
    pth.kerfwidth = keptwidth;
}

}  // namespace cnc
