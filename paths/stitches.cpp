// Stitches and tabs: short uncut pieces left in the contours so that parts stay in the plate.

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/core.h"
#include "core/entityedit.h"
#include "core/intersect.h"
#include "core/numbers.h"
#include "ui/qn.h"
#include "core/plotent.h"
#include "core/view.h"
#include "paths/pathchains.h"
#include "paths/pathsettings.h"
#include "paths/pipeline.h"
#include "paths/pipelinegeometry.h"

namespace cnc {

namespace {

struct gappoint {
    vector2 p;
    int16_t entity = 0;
};

// The profile entities of the current path in chain order (leads left out); false when one is
// neither a line nor an arc of usable radius.
bool profileof(std::vector<int16_t>& out) {
    const drawingrecord& d = DWG1;
    out.clear();
    int16_t e = firstent;
    for (int steps = 0; steps <= d.NLS && entityinuse(e); ++steps) {
        const entityrecord& r = d.entities[e];
        if (r.role == 0) {
            if (!pipe::isprofile(r) || (pipe::isarc(r) && pipe::radiusof(r) < tolerance)) return false;
            out.push_back(e);
        }
        if (e == lastent || r.next == firstent) break;
        e = r.next;
    }
    return true;
}

// The gaps cut at the points: each entity found at its point by the pick search, whose
// radius is half the end tolerance for this work whatever view there is.
void cutgaps(const std::vector<gappoint>& points, bool leadouts, int16_t kerf) {
    drawingrecord& d = DWG1;
    const float keptscale = viewscale;
    const int16_t keptfilter = pickfilter;
    for (const gappoint& g : points) {
        viewscale = endtolerance / 2 / 2.5f;
        pickfilter = 3;
        penpos = g.p;
        if (noplot == 0) plothilite();
        findnearest(0, 0, 0, 0);
        viewscale = keptscale;
        pickfilter = keptfilter;
        const int16_t found = pickedentity;
        if (found == 0 || errorflag != 0) {
            errorflag = 0;
            continue;
        }
        foundentity = found;
        penpos = g.p;
        makegap();
        if (!leadouts || !entityinuse(gapentity)) continue;
        const entityrecord ge = d.entities[gapentity];
        if (!pipe::isprofile(ge)) continue;
        // The tab's lead-out turns to the kerf side, away from the part.
        const double dir = pipe::enddirection(ge) - kerf * M_PI / 2;
        newentity();
        if (statusflag != 0) return;
        const int16_t n = d.NLS;
        entityrecord& l = d.entities[n];
        l = entityrecord{};
        l.kind = 1;
        l.x1 = ge.x2, l.y1 = ge.y2;
        l.x2 = static_cast<float>(ge.x2 + gapwidth * std::cos(dir));
        l.y2 = static_cast<float>(ge.y2 + gapwidth * std::sin(dir));
        l.layer = ge.layer;
        l.path = ge.path;
        const int16_t after = d.entities[gapentity].next;
        l.prev = gapentity;
        l.next = after;
        d.entities[gapentity].next = n;
        if (entityinuse(after)) d.entities[after].prev = n;
        notepathmember(n);
    }
    viewscale = keptscale;
    pickfilter = keptfilter;
}

// The point at distance t along the profile; false past its end.
bool pointat(const std::vector<int16_t>& chain, double t, gappoint& out, double* offset = nullptr, double* entitylength = nullptr) {
    double a = 0;
    for (int16_t e : chain) {
        const entityrecord& r = DWG1.entities[e];
        const double l = pipe::lengthof(r);
        if (a - tolerance < t && t <= a + l + tolerance) {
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
    for (int16_t e : chain) sum += pipe::lengthof(DWG1.entities[e]);
    return sum;
}

int16_t kerfof(int p) {
    const int16_t k = DWG1.paths.valid(p) ? DWG1.paths[p].kerfside : 0;
    return k == 0 ? -1 : k;
}

}  // namespace

void stitchpath() {
    statusflag = 0;
    std::vector<int16_t> chain;
    if (!profileof(chain)) {
        statusflag = 1;
        return;
    }
    const double length = chainlength(chain);
    const double count = std::floor(length / stitchdistance);
    if (count < 1) return;
    // Each gap takes one new entity: a count the table cannot hold is refused before any cut.
    if (count > DWG1.entities.capacity() - DWG1.NLS) {
        qntext = "Too many entities. " + strsingle(static_cast<float>(count)) + ">" + strsingle(static_cast<float>(DWG1.entities.capacity()));
        qn(5);
        statusflag = 1;
        return;
    }
    const int n = static_cast<int>(count);
    std::vector<gappoint> points;
    for (int k = 1; k <= n; ++k) {
        gappoint g;
        if (!pointat(chain, k * static_cast<double>(stitchdistance), g)) break;
        points.push_back(g);
    }
    gapwidth = stitchwidth;
    cutgaps(points, false, kerfof(std::abs(curpath)));
}

void tabpath() {
    statusflag = 0;
    if (tabmode == 0 || tabwidth < tolerance || tabsegments <= 0 || !entityinuse(firstent) || !entityinuse(lastent)) return;
    const int p = std::abs(curpath);
    if (!DWG1.paths.valid(p)) return;
    const float* b = DWG1.paths[p].pathbox;
    if (b[2] - b[0] < tabmincontour && b[3] - b[1] < tabmincontour) return;
    std::vector<int16_t> chain;
    if (!profileof(chain)) {
        statusflag = 1;
        return;
    }
    const double spacing = chainlength(chain) / tabsegments;
    std::vector<gappoint> points;
    for (int k = 1; k <= tabsegments; ++k) {
        gappoint g;
        double m = 0, l = 0;
        if (!pointat(chain, k * spacing, g, &m, &l)) break;
        // Kept off the entity's ends.
        if (m < tabwidth) m = 2 * tabwidth;
        else if (l - m < tabwidth) m -= 2 * tabwidth;
        g.p = pipe::pointalongentity(DWG1.entities[g.entity], m);
        points.push_back(g);
    }
    gapwidth = tabwidth;
    cutgaps(points, tableadout == 1, kerfof(p));
}

void stitchparts() {
    drawingrecord& d = DWG1;
    if (stitchwidth < tolerance || stitchdistance < tolerance || stitchmode == 0 || d.pathcount <= 0) return;
    for (int p = std::max<int>(firstnewpath, 1); p <= d.pathcount && d.paths.valid(p); ++p) {
        curpath = static_cast<int16_t>(p);
        findpathends();
        if ((d.paths[p].pathkind & stitchmode) == 0) continue;
        stitchpath();
    }
}

void tabparts() {
    drawingrecord& d = DWG1;
    if (tabwidth < tolerance || tabmode == 0) return;
    for (int p = std::max<int>(firstnewpath, 1); p <= d.pathcount && d.paths.valid(p); ++p) {
        curpath = static_cast<int16_t>(p);
        findpathends();
        if ((d.paths[p].pathkind & tabmode) == 0) continue;
        tabpath();
    }
}

}  // namespace cnc
