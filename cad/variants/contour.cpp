// Contour tracing on the drawing, the contour gap and part separation questions, kerf offsets
// of the drawing itself, duplicate entities, and the drawing program's forms of small path
// routines (empty path record, path-ends test, common-cut skip, path settings file name).
#include "cad/cadregisters.h"
#include "cad/cadroutines.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "config/machines.h"
#include "config/setup.h"
#include "core/core.h"
#include "core/entityedit.h"
#include "core/extents.h"
#include "core/intersect.h"
#include "graphics/plotent.h"
#include "core/pointinput.h"
#include "graphics/view.h"
#include "graphics/extents.h"
#include "graphics/gioregisters.h"
#include "graphics/gioroutines.h"
#include "graphics/plotfile.h"
#include "paths/paths.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

double gap(float ax, float ay, float bx, float by) { return std::hypot(static_cast<double>(ax) - bx, static_cast<double>(ay) - by); }


// Draws entity n in the given pen; the pen in force is left to the caller.
void drawin(int16_t n, int16_t pen) {
    setcurrentpen(pen);
    core.NL = n;
    plotent2();
}

// The current entity joins the contour after the previous one.
void linkcurrent(int16_t current) {
    drawingrecord& d = core.DWG1;
    if (cad.contourprevious != 0) d.entities[cad.contourprevious].next = current;
    d.entities[current].prev = cad.contourprevious;
    d.entities[current].next = 0;
    d.entities[current].workmark = 1;
    ++cad.contourcount;
}

// Whether entity n is a full circle; said on the status line unless quiet.
bool circlecheck(int16_t n) {
    if (!isarc(core.DWG1.entities[n])) return false;
    core.indexreg = n;
    getentitychecked();
    if (core.fullcircle == 0) return false;
    cad.contourcircle = 1;
    if (!pth.quietflag) {
        core.qntext = msg(27, 156, "Full circle");
        qn(5);
    }
    return true;
}

float unitdivisor() { return settings.unitfactor > 0 ? settings.unitfactor : 1; }

// Entities of paths above `keptpaths` lose their path; those paths are emptied and dropped.
void droppathsabove(int16_t keptpaths) {
    drawingrecord& d = core.DWG1;
    for (int p = keptpaths + 1; p <= d.pathcount && d.paths.valid(p); ++p) {
        d.paths[p].kerfside = 0;
        d.paths[p].process = 0;
    }
    d.pathcount = keptpaths;
    for (int i = 1; i <= d.NLS; ++i) {
        entityrecord& e = d.entities[i];
        if (std::abs(e.path) <= keptpaths) continue;
        e.path = 0;
        e.process = 0;
        e.processclass = 0;
        e.prev = 0;
        e.next = 0;
        e.role = 0;
    }
}

// Offsets the drawing by `additionalkerf` on the side found on its paths (right when none
// has a side). Leaves the kept path count and, per entity, the path it had before.
void offsetdrawing(bool pathfirst, std::vector<int16_t>& keptsides, std::vector<int16_t>& keptentpaths) {
    drawingrecord& d = core.DWG1;
    keptsides.assign(static_cast<std::size_t>(d.pathcount) + 1, 0);
    cad.kerfsidefound = 0;
    for (int p = 1; p <= d.pathcount && d.paths.valid(p); ++p) {
        keptsides[static_cast<std::size_t>(p)] = d.paths[p].kerfside;
        if (d.paths[p].kerfside != 0) cad.kerfsidefound = d.paths[p].kerfside;
    }
    keptentpaths.assign(static_cast<std::size_t>(d.NLS) + 1, 0);
    for (int i = 1; i <= d.NLS; ++i) keptentpaths[static_cast<std::size_t>(i)] = d.entities[i].path;
    if (pathfirst) layerpaths();
    if (cad.kerfsidefound == 0) cad.kerfsidefound = 1;
    const float keptwidth = pth.kerfwidth;
    pth.kerfwidth = cad.additionalkerf;
    autopathpart();
    pth.kerfwidth = keptwidth;
}

// Every entity that was there before is erased, except those of an old path without a kerf
// side; the new paths are dropped, their entities left as plain geometry.
void keepoffset(int16_t keptentities, int16_t keptpaths, const std::vector<int16_t>& keptsides,
                const std::vector<int16_t>& keptentpaths) {
    drawingrecord& d = core.DWG1;
    for (int i = 1; i <= keptentities && i <= d.NLS; ++i) {
        const int16_t p = static_cast<int16_t>(std::abs(keptentpaths[static_cast<std::size_t>(i)]));
        const bool keep = p >= 1 && p <= keptpaths && keptsides[static_cast<std::size_t>(p)] == 0;
        d.entities[i].erasemark = keep ? 0 : 1;
    }
    for (int i = keptentities + 1; i <= d.NLS; ++i) d.entities[i].erasemark = 0;
    core.quieterase = 1;
    erasemarked();
    droppathsabove(keptpaths);
}

}  // namespace

// ---------------------------------------------------------------- contour tracing

void pickcontourstart() {
    core.cancelflag = 0;
    uis.strreg2 = msg(27, 157, "Indicate start of contour");
    core.qntext = uis.strreg2;
    qn(5);
    gpoint(3);
    if (core.cancelflag) return;
    if (!entityinuse(core.pickedentity)) {
        core.cancelflag = 1;
        return;
    }
    if (core.DWG1.entities[core.pickedentity].block != 0) {
        core.qntext = msg(27, 158, "Entity is part of a block");
        qn(7);
        core.cancelflag = 1;
    }
}

void getcontour() {
    drawingrecord& d = core.DWG1;
    const float keptjoin = core.chaintolerance;
    const int16_t keptkind = gfx.entitykind;
    const int16_t keptpen = currentpen();
    core.chaintolerance = core.gaptolerance;
    core.statusflag = 0;
    core.cancelflag = 0;
    cad.contourclosed = 0;
    cad.contourcircle = 0;
    cad.contourprevious = 0;
    cad.contourfirst = 0;
    cad.contourlast = 0;
    cad.contourcount = 0;
    clearentityflags();
    auto leave = [&] {
        setcurrentpen(keptpen);
        core.chaintolerance = keptjoin;
        gfx.entitykind = keptkind;
        cad.usepickedstart = 0;
        cad.cadlayersmode = 0;
    };
    auto finish = [&](int16_t current) {
        setcurrentpen(keptpen);
        cad.contourlast = current;
        if (entityinuse(cad.contourfirst) && entityinuse(current)) {
            const entityrecord& a = d.entities[cad.contourfirst];
            const entityrecord& b = d.entities[current];
            if (gap(a.x1, a.y1, b.x2, b.y2) < core.chaintolerance) cad.contourclosed = 1;
        }
        core.cancelflag = 0;
        leave();
    };

    if (!cad.usepickedstart) {
        pickcontourstart();
        if (core.cancelflag) return leave();
    }
    const int16_t start = core.pickedentity;
    if (!entityinuse(start)) {
        core.cancelflag = 1;
        return leave();
    }
    if (!cad.cadlayersmode && d.entities[start].path > 0) {
        core.qntext = msg(33, 5, "Pathed entity");
        qn(7);
        core.cancelflag = 1;
        return leave();
    }
    cad.contourfirst = start;
    {
        const entityrecord& e = d.entities[start];
        // The trace runs away from the end nearer the pick.
        if (gap(core.penpos.x, core.penpos.y, e.x2, e.y2) < gap(core.penpos.x, core.penpos.y, e.x1, e.y1)) {
            core.NL = start;
            reverseentity();
        }
    }
    clearentityflags();
    int16_t current = start;
    linkcurrent(current);
    if (circlecheck(current)) return finish(current);

    for (int steps = 0; steps <= d.NLS; ++steps) {
        drawin(current, settings.pencolours[7]);
        core.NL = current;
        chainnext(0);
        if (core.nextentity == 0) return finish(current);
        if (core.nextentity < 0) {
            core.qntext = msg(27, 159, "Multiple connections.  End of contour");
            qn(7);
            core.cancelflag = 0;
            return leave();
        }
        const int16_t forward = core.nextforward;
        cad.contourprevious = current;
        current = core.nextentity;
        if (d.entities[current].block != 0) {
            drawin(current, settings.pencolours[14]);
            core.qntext = msg(27, 160, "Blocked entity") + strsingle(static_cast<float>(d.entities[current].path));
            qn(4);
            core.cancelflag = 1;
            return leave();
        }
        drawin(current, keptpen);
        if (!forward) {
            core.NL = current;
            reverseentity();
        }
        linkcurrent(current);
        // A full circle met on the way cannot continue the contour.
        if (circlecheck(current)) return leave();
    }
    return finish(current);
}

// ---------------------------------------------------------------- questions

void setcontourgap() {
    if (cad.maxcontourgap < core.tolerance) cad.maxcontourgap = 2 * core.gaptolerance;
    core.qntext = msg(27, 161, "Maximum gap in contour");
    core.realreg = cad.maxcontourgap;
    qn(11);
    if (core.cancelflag) return;
    cad.maxcontourgap = static_cast<float>(std::fabs(core.realreg));
}

void setpartseparation() {
    if (cad.partseparation < core.tolerance) cad.partseparation = settings.inchinput ? 12.7f : 10.0f;
    core.qntext = msg(27, 162, "Minimum Part Separation");
    core.realreg = cad.partseparation;
    qn(11);
    if (core.cancelflag) return;
    cad.partseparation = static_cast<float>(core.realreg);
    if (cad.partseparation < core.tolerance) cad.partseparation = 0;
}

// ---------------------------------------------------------------- kerf on the geometry

void kerfcompensate() {
    drawingrecord& d = core.DWG1;
    saveundo();
    cad.kerfrunning = 1;
    const int16_t keptpaths = d.pathcount;
    const int16_t keptentities = d.NLS;
    if (!d.kerfapplied) d.appliedkerf = 0;
    const float before = d.appliedkerf;
    const float divisor = unitdivisor();
    auto done = [] {
        cad.kerfrunning = 0;
        plotfile();
        core.cancelflag = 0;
    };
    for (int guard = 0;; ++guard) {
        if (d.appliedkerf > core.tolerance) {
            core.qntext = msg(27, 107, "Kerf already set to (Diameter)") + strsingle(2 * d.appliedkerf / divisor);
            qn(7);
        }
        core.qntext = msg(27, 108, "Total Kerf required");
        core.realreg = 2 * std::fabs(d.appliedkerf);
        qn(11);
        if (core.cancelflag || guard > 100) {
            cad.kerfrunning = 0;
            core.cancelflag = 0;
            return;
        }
        cad.additionalkerf = static_cast<float>(core.realreg / 2 - d.appliedkerf);
        if (std::fabs(cad.additionalkerf) >= core.tolerance) break;
        core.qntext = msg(27, 109, "No change from current kerf.  Ignored");
        qn(7);
    }
    if (d.kerfapplied) {
        core.qntext = msg(27, 110, "Additional kerf ") + strsingle(cad.additionalkerf / divisor);
        qn(7);
    }
    std::vector<int16_t> keptsides, keptentpaths;
    offsetdrawing(true, keptsides, keptentpaths);
    core.qntext.clear();
    qn(2);
    // The user looks the result over, zooming by corners until he cancels.
    for (int guard = 0; guard < 1000; ++guard) {
        plotfile();
        core.cancelflag = 0;
        dsplay(1);
        if (core.cancelflag || core.statusflag) break;
    }
    core.cancelflag = 0;
    core.statusflag = 0;
    showsatisfactory();
    if (core.answerflag != 1 || core.cancelflag) {
        core.DWG1 = core.dwgsave;
        core.DWG1.appliedkerf = before;
        return done();
    }
    keepoffset(keptentities, keptpaths, keptsides, keptentpaths);
    plotfile();
    core.DWG1.kerfapplied = 1;
    core.DWG1.appliedkerf = before + static_cast<float>(cad.kerfsidefound) * cad.additionalkerf;
    done();
}

void kerfforoutput() {
    drawingrecord& d = core.DWG1;
    saveundo();
    cad.kerfrunning = 1;
    if (cad.additionalkerf < core.tolerance || d.pathcount < 1) {
        cad.kerfrunning = 0;
        core.cancelflag = 0;
        return;
    }
    const int16_t keptpaths = d.pathcount;
    const int16_t keptentities = d.NLS;
    std::vector<int16_t> keptsides, keptentpaths;
    offsetdrawing(false, keptsides, keptentpaths);
    // Only the offset geometry stays for the output.
    std::vector<int16_t> none(keptsides.size(), 1);
    keepoffset(keptentities, keptpaths, none, keptentpaths);
    cad.kerfrunning = 0;
    plotfile();
    core.cancelflag = 0;
}

// ---------------------------------------------------------------- duplicates

void markduplicates() {
    drawingrecord& d = core.DWG1;
    const double match = 100.0 * core.tolerance;
    int16_t count = 0;
    auto same = [match](float ax, float ay, float bx, float by) {
        return std::fabs(static_cast<double>(ax) - bx) < match && std::fabs(static_cast<double>(ay) - by) < match;
    };
    for (int i = 1; i <= d.NLS; ++i) {
        const InputEvent ev = ui().pollinput();
        if (ev.kind == InputEvent::Kind::Key && ev.key == 27) {
            core.qntext = msg(27, 111, "Exit");
            uis.defaultanswer = 1;
            qn(8);
            if (core.answerflag == 1 && !core.cancelflag) {
                core.cancelflag = 1;
                return;
            }
            core.cancelflag = 0;
        }
        const entityrecord& a = d.entities[i];
        for (int j = i + 1; j <= d.NLS; ++j) {
            const entityrecord& b = d.entities[j];
            if (std::abs(b.kind) != std::abs(a.kind)) continue;
            bool reversed = false;
            bool dup = same(b.x1, b.y1, a.x1, a.y1) && (b.kind == 0 || same(b.x2, b.y2, a.x2, a.y2));
            if (!dup && b.kind != 0 && same(b.x1, b.y1, a.x2, a.y2) && same(b.x2, b.y2, a.x1, a.y1)) {
                dup = true;
                reversed = true;
            }
            if (!dup) continue;
            if (isarc(a)) {
                // Traversed backwards an arc turns the other way: the same arc then has the
                // opposite kind.
                const int16_t sense = reversed ? static_cast<int16_t>(-b.kind) : b.kind;
                if (!same(b.xc, b.yc, a.xc, a.yc) || sense != a.kind) continue;
            }
            d.entities[j].erasemark = 1;
            ++count;
            core.qntext = msg(27, 112, "Duplicates") + strsingle(static_cast<float>(count));
            qn(5);
            break;
        }
    }
}

// ---------------------------------------------------------------- path helpers

void resetpathrecord() {
    drawingrecord& d = core.DWG1;
    if (!d.paths.valid(d.pathcount)) return;
    pathrecord& p = d.paths[d.pathcount];
    const int16_t part = p.pathpart;
    p.kerfside = 0;
    p.process = 0;
    p.pathfeed = 0;
    p.linkedpath = 0;
    for (float& v : p.pathbox) v = 0;
    p.entrylead = leadblock{};
    p.exitlead = leadblock{};
    for (float& v : p.layervalues) v = 0;
    p.pathmode = 0;
    p.markingpath = 0;
    p.label.clear();
    p.pathpart = part;
}

void getpathends() {
    core.answerflag = 0;
    const drawingrecord& d = core.DWG1;
    const int p = std::abs(pth.curpath);
    findpathends();
    if (!d.paths.valid(p) || !entityinuse(pth.firstent) || !entityinuse(pth.lastent)) return;
    const entityrecord& a = d.entities[pth.firstent];
    const entityrecord& b = d.entities[pth.lastent];
    const float* box = d.paths[p].pathbox;
    const double ends = gap(a.x1, a.y1, b.x2, b.y2);
    if (ends < 0.2 * (box[2] - box[0]) && ends < 0.2 * (box[3] - box[1])) {
        core.answerflag = 1;
        return;
    }
    if (gap(a.x2, a.y2, b.x1, b.y1) < core.gaptolerance) {
        core.answerflag = 1;
        return;
    }
    core.answerflag = gap(a.x2, a.y2, b.x2, b.y2) >= core.gaptolerance ? 0 : 1;
}

void pathsettingsfile() {
    const std::string folder = settings.machinecount >= 1 && !core.machinedir.empty() ? core.machinedir : core.homedir;
    if (pth.pathfilename.empty()) {
        pth.pathfilename = folder + "OSTREL.PTH";
        return;
    }
    if (pth.pathfilename.find_first_of(":/\\") != std::string::npos) return;
    pth.pathfilename = folder + pth.pathfilename;
}

void graphicsstart() { gio(12); }

}  // namespace cnc
