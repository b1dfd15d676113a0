// Stitches and tabs: short uncut pieces left in the contours so that parts stay in the plate.

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/core.h"
#include "core/entityedit.h"
#include "core/intersect.h"
#include "core/numbers.h"
#include "ui/qn.h"
#include "graphics/plotent.h"
#include "graphics/view.h"
#include "paths/pathchains.h"
#include "paths/pathsettings.h"
#include "paths/pipeline.h"
#include "paths/pipelinegeometry.h"
#include "core/corestate.h"
#include "paths/pathsstate.h"

namespace cnc {

namespace {

// Cuts short gaps into the contours of paths, either at a fixed distance apart (stitches) or as a
// set number per contour (tabs). stitchparts and tabparts walk the paths, make each one current
// through pth.curpath and findpathends, and hand it to stitchpath or tabpath. Those collect the
// profile entities, work out the gap points on the uncut chain and only then pass them to cutgaps,
// which looks up the entity under each point afresh. The gap width travels in pth.gapwidth, and
// core.statusflag reports a refused path.
struct gappoint {
    vector2 p;
    int16_t entity = 0;
};

// The profile entities of the current path in chain order (leads left out); false when one is
// neither a line nor an arc of usable radius.
bool profileof(std::vector<int16_t>& out) {
    const drawingrecord& d = core.DWG1;
    out.clear();
    int16_t e = pth.firstent;
    // The step count is capped by the number of entities, so a chain whose links circle without
    // meeting lastent or firstent still ends. An empty chain gives true and an empty list.
    for (int steps = 0; steps <= d.NLS && entityinuse(e); ++steps) {
        const entityrecord& r = d.entities[e];
        if (r.role == 0) {
            if (!pipe::isprofile(r) || (pipe::isarc(r) && pipe::radiusof(r) < core.tolerance)) return false;
            out.push_back(e);
        }
        if (e == pth.lastent || r.next == pth.firstent) break;
        e = r.next;
    }
    return true;
}

// The gaps cut at the points: each entity found at its point by the pick search, whose
// radius is half the end tolerance for this work whatever view there is.
void cutgaps(const std::vector<gappoint>& points, bool leadouts, int16_t kerf) {
    drawingrecord& d = core.DWG1;
    const float keptscale = core.viewscale;
    const int16_t keptfilter = core.pickfilter;
    for (const gappoint& g : points) {
        core.viewscale = core.endtolerance / 2 / 2.5f;
        core.pickfilter = 3;
        core.penpos = g.p;
        if (core.noplot == 0) plothilite();
        findnearest(0, 0, 0, 0);
        // Put back right after the search, so cutgap and the early return further down both work
        // with the caller's own scale and filter.
        core.viewscale = keptscale;
        core.pickfilter = keptfilter;
        const int16_t found = core.pickedentity;
        if (found == 0 || core.errorflag != 0) {
            core.errorflag = 0;
            continue;
        }
        pth.foundentity = found;
        core.penpos = g.p;
        cutgap();
        if (!leadouts || !entityinuse(pth.gapentity)) continue;
        // A copy, since newentity and the relinking change the table while the end point, layer
        // and path are still needed.
        const entityrecord ge = d.entities[pth.gapentity];
        if (!pipe::isprofile(ge)) continue;
        // The tab's lead-out turns to the kerf side, away from the part.
        const double dir = pipe::enddirection(ge) - kerf * M_PI / 2;
        newentity();
        if (core.statusflag != 0) return;
        const int16_t n = d.NLS;
        entityrecord& l = d.entities[n];
        l = entityrecord{};
        l.kind = 1;
        l.x1 = ge.x2, l.y1 = ge.y2;
        // With a gap entity ending at (10, 0) in direction 0 and kerf -1, dir is +90 degrees, so a
        // gap width of 2 gives a line from (10, 0) to (10, 2).
        l.x2 = static_cast<float>(ge.x2 + pth.gapwidth * std::cos(dir));
        l.y2 = static_cast<float>(ge.y2 + pth.gapwidth * std::sin(dir));
        l.layer = ge.layer;
        l.path = ge.path;
        // The old successor is read before the link to it is overwritten; the new line then goes
        // in between, linked both ways.
        const int16_t after = d.entities[pth.gapentity].next;
        l.prev = pth.gapentity;
        l.next = after;
        d.entities[pth.gapentity].next = n;
        if (entityinuse(after)) d.entities[after].prev = n;
        notepathmember(n);
    }
    core.viewscale = keptscale;
    core.pickfilter = keptfilter;
}

// The point at distance t along the profile; false past its end.
bool pointat(const std::vector<int16_t>& chain, double t, gappoint& out, double* offset = nullptr, double* entitylength = nullptr) {
    double a = 0;
    for (int16_t e : chain) {
        const entityrecord& r = core.DWG1.entities[e];
        const double l = pipe::lengthof(r);
        // The tolerance lets a point at the very end of the chain still be found. On a joint the
        // earlier entity wins: with lengths 30 and 50, t = 30 gives the first at offset 30, and t
        // = 40 the second at offset 10.
        if (a - core.tolerance < t && t <= a + l + core.tolerance) {
            out.entity = e;
            out.p = pipe::pointalongentity(r, t - a);
            if (offset) *offset = t - a;
            if (entitylength) *entitylength = l;
            return true;
        }
        a += l;
    }
    return false;
}

double chainlength(const std::vector<int16_t>& chain) {
    double sum = 0;
    for (int16_t e : chain) sum += pipe::lengthof(core.DWG1.entities[e]);
    return sum;
}

int16_t kerfof(int p) {
    // An invalid path number or an unset kerf side counts as -1, so a lead-out has a side to turn
    // to.
    const int16_t k = core.DWG1.paths.valid(p) ? core.DWG1.paths[p].kerfside : 0;
    return k == 0 ? -1 : k;
}

}  // namespace

void stitchpath() {
    core.statusflag = 0;
    std::vector<int16_t> chain;
    if (!profileof(chain)) {
        core.statusflag = 1;
        return;
    }
    const double length = chainlength(chain);
    // Whole distances only: a length of 1000 at 300 gives 3 gaps, at 300, 600 and 900, and none at
    // the start. The division needs a stitchdistance above zero, which stitchparts checks.
    const double count = std::floor(length / pth.stitchdistance);
    if (count < 1) return;
    // Each gap takes one new entity: a count the table cannot hold is refused before any cut.
    if (count > core.DWG1.entities.capacity() - core.DWG1.NLS) {
        core.qntext = "Too many entities. " + strsingle(static_cast<float>(count)) + ">" + strsingle(static_cast<float>(core.DWG1.entities.capacity()));
        qn(5);
        core.statusflag = 1;
        return;
    }
    const int n = static_cast<int>(count);
    std::vector<gappoint> points;
    for (int k = 1; k <= n; ++k) {
        gappoint g;
        if (!pointat(chain, k * static_cast<double>(pth.stitchdistance), g)) break;
        points.push_back(g);
    }
    pth.gapwidth = pth.stitchwidth;
    cutgaps(points, false, kerfof(std::abs(pth.curpath)));
}

void tabpath() {
    core.statusflag = 0;
    if (pth.tabmode == 0 || pth.tabwidth < core.tolerance || pth.tabsegments <= 0 || !entityinuse(pth.firstent) || !entityinuse(pth.lastent)) return;
    const int p = std::abs(pth.curpath);
    if (!core.DWG1.paths.valid(p)) return;
    const float* b = core.DWG1.paths[p].pathbox;
    // A contour is left out only when both its width and its height are under the limit; 5 by 200
    // against a limit of 50 still gets tabs.
    if (b[2] - b[0] < pth.tabmincontour && b[3] - b[1] < pth.tabmincontour) return;
    std::vector<int16_t> chain;
    if (!profileof(chain)) {
        core.statusflag = 1;
        return;
    }
    const double spacing = chainlength(chain) / pth.tabsegments;
    std::vector<gappoint> points;
    for (int k = 1; k <= pth.tabsegments; ++k) {
        gappoint g;
        double m = 0, l = 0;
        if (!pointat(chain, k * spacing, g, &m, &l)) break;
        // Kept off the entity's ends.
        if (m < pth.tabwidth) m = 2 * pth.tabwidth;
        else if (l - m < pth.tabwidth) m -= 2 * pth.tabwidth;
        // On a square of side 100 with 4 segments the points fall on corners. The first has m =
        // 100 and l = 100, so with a tab width of 2 it moves back to m = 96 on the same side.
        g.p = pipe::pointalongentity(core.DWG1.entities[g.entity], m);
        points.push_back(g);
    }
    pth.gapwidth = pth.tabwidth;
    cutgaps(points, pth.tableadout == 1, kerfof(p));
}

void stitchparts() {
    drawingrecord& d = core.DWG1;
    if (pth.stitchwidth < core.tolerance || pth.stitchdistance < core.tolerance || pth.stitchmode == 0 || d.pathcount <= 0) return;
    for (int p = std::max<int>(pth.firstnewpath, 1); p <= d.pathcount && d.paths.valid(p); ++p) {
        pth.curpath = static_cast<int16_t>(p);
        findpathends();
        if ((d.paths[p].pathkind & pth.stitchmode) == 0) continue;
        stitchpath();
    }
}

void tabparts() {
    drawingrecord& d = core.DWG1;
    if (pth.tabwidth < core.tolerance || pth.tabmode == 0) return;
    for (int p = std::max<int>(pth.firstnewpath, 1); p <= d.pathcount && d.paths.valid(p); ++p) {
        pth.curpath = static_cast<int16_t>(p);
        findpathends();
        if ((d.paths[p].pathkind & pth.tabmode) == 0) continue;
        tabpath();
    }
}

}  // namespace cnc
