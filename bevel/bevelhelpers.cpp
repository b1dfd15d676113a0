// Bevel run helpers: whether two entities carry one joint definition, clearing the bevel
// values of an entity, detaching the entities about to be erased, rebuilding a path as its
// kerf contour, and the marker of the bevel view. Also the small chain edits the bevel
// routines share.
#include <algorithm>
#include <cmath>

#include "bevel/bevel.h"
#include "bevel/bevelgeometry.h"
#include "bevel/bevelstate.h"
#include "config/settings.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "graphics/gioroutines.h"
#include "graphics/graphicsstate.h"
#include "graphics/plotent.h"
#include "nctools/nctoolsroutines.h"
#include "nctools/nctoolsstate.h"
#include "paths/pathchains.h"
#include "paths/pathidentify.h"
#include "paths/pipeline.h"
#include "paths/pathsstate.h"

namespace cnc {

namespace bev {

// Gives 1 or -1 and never 0, so that callers can multiply angles by it. A kerfside of zero and a
// path number outside the table both count as -1; a negative pth.curpath is looked up by its
// absolute value.
int16_t pathside() {
    const int p = std::abs(pth.curpath);
    const int16_t s = p >= 1 && p <= core.DWG1.pathcount && core.DWG1.paths.valid(p) ? core.DWG1.paths[p].kerfside : 0;
    return s == 0 ? int16_t{-1} : (s > 0 ? int16_t{1} : int16_t{-1});
}

bool pathisreversed() {
    const int p = std::abs(pth.curpath);
    return p >= 1 && p <= core.DWG1.pathcount && core.DWG1.paths.valid(p) && core.DWG1.paths[p].pathdirection < 0;
}

// Borrows pth.entitya and pth.entityb to feed getpathkerf, which leaves the corner in
// pth.startcorner. These three and the status flag are put back, so the caller's own settings
// survive. An invalid pair yields pi, which addcornerloops treats as no corner.
double cornerangle(int16_t a, int16_t b) {
    if (!core.DWG1.entitynumberok(a) || !core.DWG1.entitynumberok(b)) return pi;
    const int16_t kepta = pth.entitya, keptb = pth.entityb, keptstatus = core.statusflag;
    const float keptcorner = pth.startcorner;
    pth.entitya = a;
    pth.entityb = b;
    getpathkerf();
    const double c = pth.startcorner;
    pth.entitya = kepta;
    pth.entityb = keptb;
    pth.startcorner = keptcorner;
    core.statusflag = keptstatus;
    return c;
}

// Copies the source entity whole and then resets geometry, links, marks and head values, so path,
// pass number and role come along and callers set a new role. The line comes back unlinked. A
// length below the tolerance, a full table or a failed newentity gives 0, which callers must test.
int16_t newline(vector2 from, vector2 to, int16_t source) {
    if (gap(from, to) < core.tolerance) {
        core.qntext = "Line zero length - ignored";
        return 0;
    }
    drawingrecord& d = core.DWG1;
    if (d.NLS >= d.entities.capacity()) {
        newentity();  // reports the full table
        core.statusflag = 0;
        return 0;
    }
    newentity();
    if (core.statusflag != 0) {
        core.statusflag = 0;
        return 0;
    }
    // The new entity is the last one in the table; roundbevelstep and addoxyleads rely on this to
    // find it.
    const int16_t n = d.NLS;
    entityrecord& e = d.entities[n];
    e = core.DWG1.entitynumberok(source) && source != n ? d.entities[source] : entityrecord{};
    e.kind = 1;
    e.x1 = from.x, e.y1 = from.y, e.x2 = to.x, e.y2 = to.y, e.xc = e.yc = 0;
    e.prev = e.next = 0;
    e.erasemark = 0;
    e.workmark = 0;
    e.geomvalid = 0;
    for (float& v : e.bevelhead) v = 0;
    return n;
}

// The old predecessor is read before the target's link changes. In a chain 3-7, linkbefore(9, 7)
// gives 3-9-7; before the head of a chain, n gets 0 as its predecessor. Neighbours n had earlier
// are not mended, so n should come in unlinked.
void linkbefore(int16_t n, int16_t target) {
    if (!core.DWG1.entitynumberok(n) || !core.DWG1.entitynumberok(target) || n == target) return;
    const int16_t p = ent(target).prev;
    ent(n).prev = core.DWG1.entitynumberok(p) ? p : 0;
    if (core.DWG1.entitynumberok(p)) ent(p).next = n;
    ent(n).next = target;
    ent(target).prev = n;
}

void linkafter(int16_t n, int16_t previous) {
    if (!core.DWG1.entitynumberok(n) || !core.DWG1.entitynumberok(previous) || n == previous) return;
    const int16_t f = ent(previous).next;
    ent(n).next = core.DWG1.entitynumberok(f) ? f : 0;
    if (core.DWG1.entitynumberok(f)) ent(f).prev = n;
    ent(n).prev = previous;
    ent(previous).next = n;
}

void drawin(int16_t n, int16_t pen, int16_t style) {
    if (!core.DWG1.entitynumberok(n)) return;
    gfx.pennumber = settings.pencolours[static_cast<std::size_t>(pen)];
    gfx.linestyle = style;
    gio(7);
    // The index register is lent to the plot and put back, because it also names the entity that
    // the clearing helpers work on.
    const int16_t kept = core.indexreg;
    core.indexreg = n;
    getentity();
    plotelement();
    core.indexreg = kept;
}

}  // namespace bev

using namespace bev;

// The answer goes to core.answerflag: 1 when ImpOpt is equal and no compared field differs by more
// than the tolerance, otherwise 0, also for an entity number of zero. The field d takes no part in
// the comparison.
void samebevel(int16_t& a, int16_t& b) {
    core.answerflag = 0;
    if (a == 0 || b == 0 || !core.DWG1.entitynumberok(a) || !core.DWG1.entitynumberok(b)) return;
    const weldjointrecord& x = ent(a).weldjoint;
    const weldjointrecord& y = ent(b).weldjoint;
    const float t = core.tolerance;
    if (x.ImpOpt != y.ImpOpt) return;
    for (const auto& [p, q] : {std::pair{x.G, y.G}, {x.a1, y.a1}, {x.a3, y.a3}, {x.z2, y.z2}, {x.z3, y.z3}, {x.z, y.z}})
        if (std::fabs(p - q) > t) return;
    if (std::abs(x.nZopt - y.nZopt) > t) return;
    core.answerflag = 1;
}

// Works on the entity in core.indexreg. With its pass number zeroed the entity no longer belongs
// to a pass, and the walk in addbevelleads stops where that number changes.
void clearjointfields() {
    if (!core.DWG1.entitynumberok(core.indexreg)) return;
    entityrecord& e = ent(core.indexreg);
    e.weldjoint.d = e.weldjoint.G = e.weldjoint.a1 = e.weldjoint.a3 = 0;
    e.weldjoint.ImpOpt = 0;
    zwordof(e) = 0;
    passnumberof(e) = 0;
}

void clearentitybevel() {
    if (!core.DWG1.entitynumberok(core.indexreg)) return;
    clearjointfields();
    for (float& v : ent(core.indexreg).bevelhead) v = 0;
}

void unlinkmarked() {
    for (int i = 1; i <= core.DWG1.NLS; ++i) {
        entityrecord& e = core.DWG1.entities[i];
        // Clears the marked entity's own links; those of its neighbours stay as they are.
        if (e.erasemark != 0) e.prev = e.next = 0;
    }
}

void replacepathbykerfcontour() {
    drawingrecord& d = core.DWG1;
    if (bevel.contourdistance < core.tolerance || pth.curpath < 1 || pth.curpath > d.pathcount) return;
    findpathends();
    if (!core.DWG1.entitynumberok(pth.firstent)) return;
    const int16_t oldcount = d.NLS;
    pth.entitya = pth.firstent;
    pth.offsetdistance = bevel.contourdistance;
    pth.sectionfirst = pth.sectionlast = 0;
    if (pth.offsetside == 0) pth.offsetside = -1;
    core.statusflag = 0;
    buildcontour();
    // Without its contour the path keeps its own entities.
    if (core.statusflag != 0 || d.NLS == oldcount) return;
    // The loop stops at the count taken before buildcontour, so the contour is spared even where
    // it carries the same path number. With 12 entities before and 20 after, 1 to 12 are examined
    // and 13 to 20 stay.
    for (int i = 1; i <= oldcount; ++i) {
        entityrecord& e = d.entities[i];
        if (std::abs(e.path) != pth.curpath) continue;
        e.erasemark = 1;
        e.prev = e.next = 0;
    }
    core.quieterase = 1;
    erasemarked();
    dropmemberindex();
    d.kerfapplied = 1;
}

void plotbevelmarker() {
    const float s = bevel.markersize;
    const vector2 p = core.penpos;
    const float* w = core.viewwindow;
    // The window holds low x, low y, high x, high y. Just the pen position is tested, so the
    // marker may reach past the edge by up to four times its size.
    if (p.x < w[0] || p.x > w[2] || p.y < w[1] || p.y > w[3] || s < core.tolerance) return;
    gfx.pennumber = settings.pencolours[12];
    gio(7);
    auto move = [](float dx, float dy, int16_t kind) {
        core.preg = {dx, dy};
        core.qreg = {};
        core.LT = kind;
        plotncmove();
    };
    // Taken as increments in units of s, the moves visit (-4,-4), (4,-4), (0,4), (-4,-4) and
    // (0,0). They add up to zero, so the pen ends where it began; kind 5 leads to and from the
    // triangle, kind 1 draws its sides.
    move(-4 * s, -4 * s, 5);
    move(8 * s, 0, 1);
    move(-4 * s, 8 * s, 1);
    move(-4 * s, -8 * s, 1);
    move(4 * s, 4 * s, 5);
    core.forceplotflag = 0;
}

}  // namespace cnc
