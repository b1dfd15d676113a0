// A common-cut pair: the part offset by the kerf, a copy turned half a turn about the middle
// of the picked edge, that edge kept once, the edges next to it shortened by the kerf so the
// corners are not cut twice, and both outlines chained into one cutting path.
//
// The entities' work marks double as the path walks' done marks and erasing clears them, so
// the picked edge and its follower are tracked by number here.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/angles.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "nesting/plates/nestedit.h"
#include "nesting/plates/nestlists.h"
#include "paths/pathchains.h"
#include "paths/pathidentify.h"
#include "paths/pathmeasure.h"
#include "paths/pipeline.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "nesting/dialogs/dialogsstate.h"
#include "nesting/view/viewstate.h"
#include "paths/pathsstate.h"

namespace cnc {

namespace {

drawingrecord& dwg() { return core.DWG1; }

bool isedge(const entityrecord& e) { return e.kind == 1 || e.kind == 2 || e.kind == -2; }

float arcsweep(const entityrecord& e) {
    double s = std::atan2(e.y2 - e.yc, e.x2 - e.xc) - std::atan2(e.y1 - e.yc, e.x1 - e.xc);
    const double turn = 2 * 3.14159265358979323846;
    if (e.kind > 0) {
        while (s <= 0) s += turn;
    } else {
        while (s >= 0) s -= turn;
    }
    return static_cast<float>(s);
}

float lengthof(const entityrecord& e) {
    if (e.kind == 1) return distanceof(e.x1, e.y1, e.x2, e.y2);
    return distanceof(e.x1 - e.xc, e.y1 - e.yc) * std::fabs(arcsweep(e));
}

vector2 middle(const entityrecord& e) { return {(e.x1 + e.x2) / 2, (e.y1 + e.y2) / 2}; }

// The offset of the picked edge: of the picked path's new entities, the line parallel to it or
// the arc about its centre whose middle lies nearest the picked edge's, within a few kerfs.
// Pathing may have reversed the contour, so either direction will do; path 0 looks on every path.
int16_t offsetedge(const entityrecord& picked, int16_t path, float kerf) {
    const drawingrecord& d = dwg();
    int16_t best = 0;
    float nearest = 3 * kerf + core.widetolerance;
    const vector2 m = middle(picked);
    const float plen = lengthof(picked);
    for (int i = 1; i <= d.NLS; ++i) {
        const entityrecord& e = d.entities[i];
        if (std::abs(e.kind) != std::abs(picked.kind) || e.path == 0 || (path != 0 && std::abs(e.path) != path) || lengthof(e) < core.tolerance) continue;
        if (e.kind == 1) {
            const float dot = ((e.x2 - e.x1) * (picked.x2 - picked.x1) + (e.y2 - e.y1) * (picked.y2 - picked.y1)) / (lengthof(e) * plen);
            if (std::fabs(dot) < 0.999f) continue;
        } else if (distanceof(e.xc, e.yc, picked.xc, picked.yc) > core.widetolerance) {
            continue;
        }
        const vector2 em = middle(e);
        const float gap = distanceof(em.x, em.y, m.x, m.y);
        if (gap < nearest) nearest = gap, best = static_cast<int16_t>(i);
    }
    return best;
}

// The start of entity i moved by the kerf along it, unless it is not longer than that.
void shortenstart(int i, float kerf) {
    entityrecord& e = dwg().entities[i];
    if (lengthof(e) <= kerf) return;
    if (e.kind == 1) {
        const float len = lengthof(e);
        e.x1 += (e.x2 - e.x1) * kerf / len;
        e.y1 += (e.y2 - e.y1) * kerf / len;
    } else {
        const float r = distanceof(e.x1 - e.xc, e.y1 - e.yc);
        const double a = std::atan2(e.y1 - e.yc, e.x1 - e.xc) + (e.kind > 0 ? 1 : -1) * kerf / r;
        e.x1 = e.xc + static_cast<float>(r * std::cos(a));
        e.y1 = e.yc + static_cast<float>(r * std::sin(a));
    }
    e.geomvalid = 0;
}

void refuse(const std::string& text) {
    core.qntext = text;
    qn(7);
    core.statusflag = 1;
}

}  // namespace

void makecommoncutpart() {
    drawingrecord& d = dwg();
    const float kerf = nest.commonkerf;
    if (kerf < core.tolerance) {
        core.statusflag = 1;
        return;
    }
    core.statusflag = 0;
    // The pair replaces the part these forms show.
    viewroom.fulldata.visible = false;
    nestdialogs.partdata.visible = false;
    const int16_t picked = core.NL;
    if (picked < 1 || picked > d.NLS || !isedge(d.entities[picked])) {
        refuse("Pick a line or arc of the part");
        return;
    }
    // The turned copies of the other contours are numbered after the originals, which leaves the
    // picked contour's number for the pair only when it is the last path.
    const int16_t pickedpath = static_cast<int16_t>(std::abs(d.entities[picked].path));
    if (pickedpath != 0 && pickedpath != d.pathcount) {
        refuse("Common cut edge must be on the last contour of the part");
        return;
    }
    const drawingrecord kept = d;
    auto restore = [&kept](const std::string& text) {
        core.DWG1 = kept;
        refuse(text);
    };
    const entityrecord pickedentity = d.entities[picked];
    for (int i = 1; i <= d.NLS; ++i) d.entities[i].workmark = 0;

    // Offset by the kerf; the offsets follow the old entities, which are then erased.
    const int16_t oldcount = d.NLS;
    const float keptkerf = pth.kerfwidth;
    pth.kerfwidth = kerf;
    autopathpart();
    pth.kerfwidth = keptkerf;
    if (core.statusflag != 0) {
        restore("Kerf offset failed");
        return;
    }
    for (int i = 1; i <= d.NLS; ++i) d.entities[i].erasemark = i <= oldcount ? 1 : 0;
    core.quieterase = 1;
    erasemarked();

    const int16_t edge = offsetedge(pickedentity, pickedpath, kerf);
    if (edge == 0) {
        core.statusflag = 1;
        return;
    }
    if (std::abs(d.entities[edge].path) != d.pathcount) {
        restore("Common cut edge must be on the last contour of the part");
        return;
    }
    const int n = d.NLS;
    const int paths = d.pathcount;
    // The pair's own path is a new number, which the path count must stay below the limit for.
    const int pathlimit = std::min<int>(core.pathcapacity, d.paths.capacity() + 1);
    if (2 * n > d.entities.capacity() || 2 * paths - 1 >= pathlimit) {
        restore("Too many entities. ");
        return;
    }
    // The edge that follows: its next, or the first of its chain when it ends the chain.
    int16_t follower = d.entities[edge].next;
    if (follower == 0) {
        follower = edge;
        for (int steps = 0; steps < n && d.entities[follower].prev != 0; ++steps) follower = d.entities[follower].prev;
    }
    if (follower == edge) {
        restore("Common cut edge must have a neighbouring edge");
        return;
    }
    const int16_t pathnow = static_cast<int16_t>(std::abs(d.entities[edge].path));

    const vector2 centre = middle(d.entities[edge]);
    core.anglereg = core.pi;
    setrotation();
    for (int i = 1; i <= n; ++i) {
        entityrecord& e = d.entities[i];
        core.workentity = e;
        rotateworkentity(centre);
        entityrecord& copy = d.entities[n + i];
        copy = core.workentity;
        if (std::abs(e.path) == pathnow) {
            e.path = copy.path = 0;
            e.prev = e.next = copy.prev = copy.next = 0;
        } else {
            if (e.path != 0) copy.path = static_cast<int16_t>(e.path > 0 ? e.path + paths - 1 : e.path - (paths - 1));
            if (e.prev != 0) copy.prev = static_cast<int16_t>(e.prev + n);
            if (e.next != 0) copy.next = static_cast<int16_t>(e.next + n);
        }
    }
    d.NLS = static_cast<int16_t>(2 * n);
    d.pathcount = static_cast<int16_t>(2 * (paths - 1));
    for (int p = paths; p <= 2 * paths - 2; ++p) d.paths[p] = d.paths[p - paths + 1];

    // The shared edge is kept once, in the turned half.
    for (int i = 1; i <= d.NLS; ++i) d.entities[i].erasemark = i == edge ? 1 : 0;
    core.quieterase = 1;
    erasemarked();
    const int first = follower > edge ? follower - 1 : follower;
    const int second = n + follower - 1;
    shortenstart(first, kerf);
    shortenstart(second, kerf);
    core.NL = static_cast<int16_t>(second);
    flipentity();

    const int16_t keptquiet = pth.quietflag, keptplot = core.noplot;
    pth.quietflag = 1;
    core.noplot = 1;
    core.NL = static_cast<int16_t>(d.NLS - 1);
    getpath();
    pth.quietflag = keptquiet;
    core.noplot = keptplot;
    const int16_t pair = static_cast<int16_t>(std::abs(pth.curpath));
    for (int i = 1; i <= d.NLS; ++i) {
        entityrecord& e = d.entities[i];
        if (std::abs(e.path) != pair) continue;
        e.path = pair;
        e.outline = 1;
    }
    if (d.pathcount >= 1 && d.paths.valid(d.pathcount)) {
        pathrecord& last = d.paths[d.pathcount];
        last.process = 0;
        for (int p = 1; p <= nc.processcount; ++p)
            if (nc.processclass[static_cast<std::size_t>(p)] == 2) {
                last.process = static_cast<int16_t>(p);
                break;
            }
        last.pathstate = 0;
        last.pathsign = kept.paths.valid(pickedpath) ? kept.paths[pickedpath].pathsign : int16_t{1};
    }
    for (int p = 1; p <= d.pathcount; ++p) {
        int16_t start = 0;
        for (int i = 1; i <= d.NLS && start == 0; ++i)
            if (std::abs(d.entities[i].path) == p) start = static_cast<int16_t>(i);
        if (start == 0) continue;
        core.NL = start;
        measurepath();
        pth.curpath = static_cast<int16_t>(p);
        setpathentry();
    }
    for (int p = 1; p <= d.pathcount; ++p) {
        pathrecord& r = d.paths[p];
        r.entrylead.profileentity = r.entrylead.leadentity = 0;
        r.exitlead.profileentity = r.exitlead.leadentity = 0;
    }
    core.statusflag = 0;
}

}  // namespace cnc
