// Bridges of a bridge nest made into geometry when the plate's NC program is written: each row
// of the plate's list joins two contours, skips or tabs them; joined parts are pathed again as
// one piece and the corners of the bridge sides rounded.
#include "nesting/bridges/nestbridges.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "config/statefiles.h"
#include "core/arcfit.h"
#include "core/core.h"
#include "core/entityedit.h"
#include "exchange/dxf.h"
#include "nesting/nesting.h"
#include "nesting/neststate.h"
#include "paths/pathidentify.h"
#include "paths/pathparts.h"
#include "paths/pathregisters.h"
#include "paths/pathsettings.h"
#include "paths/pipeline.h"
#include "paths/pipelinegeometry.h"
#include "paths/pipelineregisters.h"
#include "core/corestate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "paths/pathupkeep.h"

namespace cnc {

namespace {


bool nestbridgestwoended() { return pth.bridgetype >= 1 && pth.bridgetype <= 4; }

double angleof(const entityrecord& e, vector2 p) { return std::atan2(p.y - e.yc, p.x - e.xc); }

// Distance along an entity from its start to a point on it.
double nestbridgesalongentity(const entityrecord& e, vector2 p) {
    if (pipe::isline(e)) return std::hypot(p.x - e.x1, p.y - e.y1);
    double a = pipe::arcdir(e) * (angleof(e, p) - angleof(e, {e.x1, e.y1}));
    while (a < 0) a += 2 * M_PI;
    while (a >= 2 * M_PI) a -= 2 * M_PI;
    return pipe::radiusof(e) * a;
}

// Distance from a point to a line or arc entity; a huge value for anything else.
double distancetoentity(const entityrecord& e, vector2 p) {
    if (pipe::isline(e)) {
        const double dx = e.x2 - e.x1, dy = e.y2 - e.y1, l2 = dx * dx + dy * dy;
        double t = l2 > 0 ? ((p.x - e.x1) * dx + (p.y - e.y1) * dy) / l2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        return std::hypot(p.x - (e.x1 + t * dx), p.y - (e.y1 + t * dy));
    }
    if (!pipe::isarc(e)) return 1e30;
    const double r = pipe::radiusof(e);
    if (pipe::isfullcircle(e) || nestbridgesalongentity(e, p) <= pipe::lengthof(e)) return std::fabs(std::hypot(p.x - e.xc, p.y - e.yc) - r);
    return std::min(std::hypot(p.x - e.x1, p.y - e.y1), std::hypot(p.x - e.x2, p.y - e.y2));
}

bool lieson(int16_t e, vector2 p) { return entityinuse(e) && distancetoentity(core.DWG1.entities[e], p) <= core.coarsetolerance; }

// The point at `along` on entity e; false for an entity too short to hold a point.
bool pointon(int16_t e, double along, vector2& p) {
    if (!entityinuse(e)) return false;
    const entityrecord& r = core.DWG1.entities[e];
    if (pipe::isline(r) && std::hypot(r.x2 - r.x1, r.y2 - r.y1) < core.tolerance) return false;
    if (pipe::isarc(r) && pipe::radiusof(r) < core.tolerance) return false;
    if (!pipe::isprofile(r)) return false;
    p = pipe::pointalongentity(r, along);
    return true;
}

// The end (entity, along) of a row found again after a bridge changed the drawing.
void refindend(int16_t& entity, float& along, vector2 p, int16_t firstnew) {
    const drawingrecord& d = core.DWG1;
    // A bridge may have moved the entity's start under the point: the distance is measured
    // again, so that the row's point stays where it was.
    if (lieson(entity, p)) {
        along = static_cast<float>(nestbridgesalongentity(d.entities[entity], p));
        return;
    }
    if (d.NLS < firstnew) return;
    for (int16_t k = firstnew; k <= d.NLS; ++k) {
        if (!lieson(k, p)) continue;
        entity = k;
        along = static_cast<float>(nestbridgesalongentity(d.entities[k], p));
        return;
    }
}

// The end of a skip or tab row moved onto the entity nearest its point, when the point left
// its entity.
void refindnearest(int16_t& entity, float& along, vector2 p) {
    const drawingrecord& d = core.DWG1;
    if (!entityinuse(entity)) return;
    if (d.entities[entity].erasemark == 0 && lieson(entity, p)) {
        along = static_cast<float>(nestbridgesalongentity(d.entities[entity], p));
        return;
    }
    int16_t best = 0;
    double nearest = 0;
    for (int16_t k = 1; k <= d.NLS; ++k) {
        if (!entityinuse(k) || d.entities[k].erasemark != 0 || !pipe::isprofile(d.entities[k])) continue;
        const double dist = distancetoentity(d.entities[k], p);
        if (best == 0 || dist < nearest) {
            best = k;
            nearest = dist;
        }
    }
    if (best == 0) return;
    entity = best;
    along = static_cast<float>(nestbridgesalongentity(d.entities[best], p));
}

// Shortens an entity by r at its start (atstart) or at its end, along its own geometry.
void shorten(entityrecord& e, double r, bool atstart) {
    const double length = pipe::lengthof(e);
    const vector2 p = pipe::pointalongentity(e, atstart ? r : length - r);
    if (atstart) e.x1 = p.x, e.y1 = p.y;
    else e.x2 = p.x, e.y2 = p.y;
    e.geomvalid = 0;
}

// The arc from `from` (leaving along direction `outdir`) to `to` (arriving along `indir`),
// inserted in the chain before entity `before`; nothing when the two normals do not meet.
void roundcorner(vector2 from, double outdir, vector2 to, double indir, int16_t before) {
    const double gap = std::atan2(to.y - from.y, to.x - from.x);
    const double t = pipe::foldsigned(indir - gap);
    const int s = t > 0 ? 1 : -1;
    const double a = outdir + s * M_PI / 2, b = indir + s * M_PI / 2;
    const double ax = std::cos(a), ay = std::sin(a), bx = std::cos(b), by = std::sin(b);
    const double den = ax * by - ay * bx;
    if (std::fabs(den) < 1e-12) return;
    const double u = ((to.x - from.x) * by - (to.y - from.y) * bx) / den;
    const vector2 c{static_cast<float>(from.x + u * ax), static_cast<float>(from.y + u * ay)};
    newentity();
    if (core.statusflag != 0) return;
    entityrecord& arc = core.DWG1.entities[core.DWG1.NLS];
    arc = entityrecord{};
    arc.kind = static_cast<int16_t>(2 * s);
    arc.x1 = from.x, arc.y1 = from.y, arc.x2 = to.x, arc.y2 = to.y;
    arc.xc = c.x, arc.yc = c.y;
    core.pickedentity = before;
    copyentity();
}

}  // namespace

void initbridgelist() { nest.bridgelist = bridgelistrecord{}; }

void drawbridges() {
    if (core.nestmode == 0 || nest.bridgelist.count <= 0) return;
    const int16_t rows = std::min(nest.bridgelist.count, bridgelistcapacity);
    for (int16_t i = 1; i <= rows; ++i) {
        const bridgerow& r = nest.bridgelist.rows[static_cast<std::size_t>(i)];
        for (const int16_t e : {r.entity1, nestbridgestwoended() ? r.entity2 : int16_t{0}}) {
            if (!entityinuse(e)) continue;
            core.workentity = core.DWG1.entities[e];
            drawentity(14);
        }
    }
}

void storebridge() {
    bridgelistrecord& l = nest.bridgelist;
    if (l.count >= bridgelistcapacity) return;
    if (pth.bridgeentity2 != 0 && std::hypot(pth.bridgepoint2.x - pth.bridgepoint1.x, pth.bridgepoint2.y - pth.bridgepoint1.y) < core.tolerance) return;
    bridgerow r;
    if (entityinuse(pth.bridgeentity1)) {
        r.entity1 = pth.bridgeentity1;
        r.along1 = static_cast<float>(nestbridgesalongentity(core.DWG1.entities[pth.bridgeentity1], pth.bridgepoint1));
        r.x1 = pth.bridgepoint1.x, r.y1 = pth.bridgepoint1.y;
    }
    if (entityinuse(pth.bridgeentity2)) {
        r.entity2 = pth.bridgeentity2;
        r.along2 = static_cast<float>(nestbridgesalongentity(core.DWG1.entities[pth.bridgeentity2], pth.bridgepoint2));
        r.x2 = pth.bridgepoint2.x, r.y2 = pth.bridgepoint2.y;
    }
    ++l.count;
    l.rows[static_cast<std::size_t>(l.count)] = r;
}

void bridgeends(int16_t i) {
    bridgelistrecord& l = nest.bridgelist;
    if (i < 1 || i > l.count) return;
    core.statusflag = 0;
    pth.bridgepoint1 = pth.bridgepoint2 = {};
    bridgerow& r = l.rows[static_cast<std::size_t>(i)];
    vector2 p{r.x1, r.y1};
    if (r.entity1 != 0 && !pointon(r.entity1, r.along1, p)) core.statusflag = 1;
    pth.bridgepoint1 = p;
    if (!nestbridgestwoended()) return;
    vector2 q{r.x2, r.y2};
    if (r.entity2 != 0 && !pointon(r.entity2, r.along2, q)) core.statusflag = 1;
    pth.bridgepoint2 = q;
    r.x1 = p.x, r.y1 = p.y, r.x2 = q.x, r.y2 = q.y;
}

void flipbridgeends() {
    bridgelistrecord& l = nest.bridgelist;
    for (int i = 1; i <= l.count; ++i) {
        bridgerow& r = l.rows[static_cast<std::size_t>(i)];
        if (r.fromend1 != 0) {
            if (entityinuse(r.entity1)) r.along1 = static_cast<float>(pipe::lengthof(core.DWG1.entities[r.entity1]) - r.along1);
            r.fromend1 = 0;
        }
        if (r.fromend2 != 0) {
            if (entityinuse(r.entity2)) r.along2 = static_cast<float>(pipe::lengthof(core.DWG1.entities[r.entity2]) - r.along2);
            r.fromend2 = 0;
        }
    }
}

void applynestbridges() {
    drawingrecord& d = core.DWG1;
    bridgelistrecord& l = nest.bridgelist;
    if (core.nestmode == 0 || d.pathcount <= 0 || l.count <= 0) return;
    setpathboxes();
    const float keptwidth = settings.bridgewidth;
    const float width = pth.bridgetype == 2 ? -settings.bridgewidth : settings.bridgewidth;
    const int16_t count = std::min(l.count, bridgelistcapacity);
    // The ends are defined by entity and distance: their points are derived afresh before any
    // bridge changes the drawing, so that the rows can be followed from where they are.
    for (int16_t i = 1; i <= count; ++i) {
        bridgerow& r = l.rows[static_cast<std::size_t>(i)];
        vector2 p{r.x1, r.y1}, q{r.x2, r.y2};
        if (pointon(r.entity1, r.along1, p)) r.x1 = p.x, r.y1 = p.y;
        if (nestbridgestwoended() && pointon(r.entity2, r.along2, q)) r.x2 = q.x, r.y2 = q.y;
    }
    for (int16_t i = 1; i <= count; ++i) {
        const int16_t before = d.NLS;
        bridgerow& r = l.rows[static_cast<std::size_t>(i)];
        pth.bridgeentity1 = r.entity1;
        pth.bridgeentity2 = r.entity2;
        vector2 p{r.x1, r.y1};
        if (pointon(r.entity1, r.along1, p)) r.x1 = p.x, r.y1 = p.y;
        pth.bridgepoint1 = {r.x1, r.y1};
        if (nestbridgestwoended()) {
            vector2 q{r.x2, r.y2};
            if (pointon(r.entity2, r.along2, q)) r.x2 = q.x, r.y2 = q.y;
            pth.bridgepoint2 = {r.x2, r.y2};
        }
        const int16_t e1 = r.entity1, e2 = r.entity2;
        core.newlayer.clear();
        settings.bridgewidth = width;
        applybridge();
        settings.bridgewidth = keptwidth;
        core.statusflag = 0;
        // The sides are cut with the contours they join: on their layer and process, so that
        // the pathing below chains contour and side both ways into one path.
        if (entityinuse(e1)) {
            const entityrecord& from = d.entities[e1];
            for (int16_t k = static_cast<int16_t>(before + 1); k <= d.NLS; ++k) {
                entityrecord& side = d.entities[k];
                if (side.bridgeline == 0 || !side.layer.empty()) continue;
                side.layer = from.layer;
                side.process = from.process;
                side.processclass = from.processclass;
            }
        }
        // The other rows follow the entities this bridge cut or replaced.
        const int16_t firstnew = static_cast<int16_t>(before + 1);
        for (int16_t j = 1; j <= count; ++j) {
            if (j == i) continue;
            bridgerow& o = l.rows[static_cast<std::size_t>(j)];
            if (pth.bridgetype == 1 || pth.bridgetype == 2) {
                if (o.entity1 != 0 && (o.entity1 == e1 || o.entity1 == e2)) refindend(o.entity1, o.along1, {o.x1, o.y1}, firstnew);
                else if (o.entity2 != 0 && (o.entity2 == e1 || o.entity2 == e2)) refindend(o.entity2, o.along2, {o.x2, o.y2}, firstnew);
                continue;
            }
            const bool near1 = entityinuse(o.entity1) && (o.entity1 == e1 || d.entities[o.entity1].prev == e1 || d.entities[o.entity1].next == e1);
            if (near1) refindnearest(o.entity1, o.along1, {o.x1, o.y1});
            if ((pth.bridgetype == 3 || pth.bridgetype == 4) && o.entity2 != 0 && o.entity2 == e2) refindnearest(o.entity2, o.along2, {o.x2, o.y2});
        }
    }
    if (pth.bridgetype == 5 || pth.bridgetype == 6) compactentities();
    if (pth.bridgetype == 1 || pth.bridgetype == 2) {
        clearpaths();
        layerpaths();
        pth.outlinemode = 1;
        autopath();
        addbridgeflares();
        pth.outlinemode = 0;
    }
}

void addbridgeflares() {
    drawingrecord& d = core.DWG1;
    if (pth.bridgetype != 1 || pth.flareradius < core.tolerance) return;
    double r = pth.flareradius;
    const int16_t count = d.NLS;
    for (int16_t k = 1; k <= count; ++k) {
        if (!entityinuse(k) || d.entities[k].bridgeline == 0) continue;
        const int16_t p = d.entities[k].prev, n = d.entities[k].next;
        if (!entityinuse(p) || !entityinuse(n) || !pipe::isprofile(d.entities[p]) || !pipe::isprofile(d.entities[n])) continue;
        const entityrecord& e = d.entities[k];
        const double length = std::hypot(e.x2 - e.x1, e.y2 - e.y1);
        if (2.01 * r > length) r = length / 2;
        // Entities shorter than the flare would turn over: their corners stay sharp.
        if (pipe::lengthof(d.entities[p]) <= r || pipe::lengthof(d.entities[n]) <= r || r < core.tolerance) continue;
        // The side keeps its direction however short it becomes: a side of 2 radii ends as a point.
        const double sidedirection = pipe::startdirection(e);
        shorten(d.entities[p], r, false);
        shorten(d.entities[k], r, true);
        shorten(d.entities[k], r, false);
        shorten(d.entities[n], r, true);
        const entityrecord before = d.entities[p], side = d.entities[k], after = d.entities[n];
        roundcorner({before.x2, before.y2}, pipe::enddirection(before), {side.x1, side.y1}, sidedirection, k);
        roundcorner({side.x2, side.y2}, sidedirection, {after.x1, after.y1}, pipe::startdirection(after), n);
    }
}

}  // namespace cnc
