// Lead-ins and lead-outs of one path: from the lead settings (addlead), along the path's own
// geometry (addoverlap) and from the values stored in the path record (addpathentry).

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "config/setup.h"
#include "config/statefiles.h"
#include "core/core.h"
#include "core/entityedit.h"
#include "graphics/plotent.h"
#include "nc/ncroutines.h"
#include "nesting/engine/nestmodel.h"
#include "paths/pathchains.h"
#include "paths/pathhelpers.h"
#include "paths/pathidentify.h"
#include "paths/pathjoints.h"
#include "paths/pathsettings.h"
#include "paths/pipeline.h"
#include "paths/pipelinegeometry.h"
#include "core/corestate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "paths/pathupkeep.h"
#include "paths/pierceindex.h"

namespace cnc {

namespace {

using pipe::fold;

// New blank row at the end of the table; 0 when the table is full (its message shown).
int16_t blankentity() {
    newentity();
    if (core.statusflag != 0) return 0;
    core.DWG1.entities[core.DWG1.NLS] = entityrecord{};
    return core.DWG1.NLS;
}

void dropnewest() {
    core.DWG1.entities[core.DWG1.NLS] = entityrecord{};
    --core.DWG1.NLS;
}

int16_t makeline(vector2 p, double dir, double length, const std::string& layer) {
    const int16_t n = blankentity();
    if (n == 0) return 0;
    entityrecord& e = core.DWG1.entities[n];
    e.kind = 1;
    e.x1 = p.x;
    e.y1 = p.y;
    e.x2 = static_cast<float>(p.x + length * std::cos(dir));
    e.y2 = static_cast<float>(p.y + length * std::sin(dir));
    e.layer = layer;
    return n;
}

// Arc from p about c to the point at angle `endangle`, counter-clockwise when dir > 0.
int16_t makearc(vector2 p, vector2 c, double r, double endangle, int dir, const std::string& layer) {
    const int16_t n = blankentity();
    if (n == 0) return 0;
    entityrecord& e = core.DWG1.entities[n];
    e.kind = static_cast<int16_t>(dir > 0 ? 2 : -2);
    e.x1 = p.x;
    e.y1 = p.y;
    e.xc = c.x;
    e.yc = c.y;
    e.x2 = static_cast<float>(c.x + r * std::cos(endangle));
    e.y2 = static_cast<float>(c.y + r * std::sin(endangle));
    e.layer = layer;
    return n;
}

// The new lead entity `n` joined to the path: an entry reversed to run towards the path start
// and linked before `firstent`, an exit linked after `lastent`.
void linklead(int16_t n, bool entry, int16_t path) {
    drawingrecord& d = core.DWG1;
    entityrecord& e = d.entities[n];
    e.path = path;
    e.role = entry ? 1.0f : 2.0f;
    if (entry) {
        pipe::flipgeometry(e);
        e.prev = 0;
        e.next = pth.firstent;
        d.entities[pth.firstent].prev = n;
    } else {
        e.prev = pth.lastent;
        e.next = 0;
        d.entities[pth.lastent].next = n;
    }
    notepathmember(n);
    if (core.noplot == 0) {
        core.NL = n;
        plotent();
    }
}

struct leadwork {
    bool entry = true;
    bool inside = false;
    int k = -1;            // kerf side, 0 taken as -1
    int16_t type = 0;      // lead type in force
    int s = 0;             // off-corner flag
    double corner = M_PI;  // corner angle at the path start on the kerf side
    double a = 0;          // the lead's angle, radians
    double dir = 0;        // direction of the lead from its point
    bool smallhole = false;
    bool none = false;     // the lead is dropped
};

bool arctype(int16_t t) { return t == 2 || t == 3; }

double pointgap(const entityrecord& e, double x, double y) {
    if (pipe::isline(e)) {
        const double dx = e.x2 - e.x1, dy = e.y2 - e.y1, len2 = dx * dx + dy * dy;
        const double t = len2 > 0 ? std::clamp(((x - e.x1) * dx + (y - e.y1) * dy) / len2, 0.0, 1.0) : 0.0;
        return std::hypot(x - e.x1 - t * dx, y - e.y1 - t * dy);
    }
    const double r = pipe::radiusof(e), a0 = std::atan2(e.y1 - e.yc, e.x1 - e.xc);
    double at = pipe::arcdir(e) * (std::atan2(y - e.yc, x - e.xc) - a0);
    at = fold(at);
    if (at <= std::fabs(pipe::sweepof(e))) return std::fabs(std::hypot(x - e.xc, y - e.yc) - r);
    return std::min(std::hypot(x - e.x1, y - e.y1), std::hypot(x - e.x2, y - e.y2));
}

// True when (x, y) lies so far off the entity's box (an arc's: about its centre, reaching its
// ends) that no gap measured to it can come within `within`; the margin covers rounding.
bool pointfaroff(const entityrecord& e, double x, double y, double within) {
    const double margin = 2 * within + 1e-3 + 1e-5 * (std::fabs(x) + std::fabs(y) + std::fabs(e.x1) + std::fabs(e.y1));
    if (pipe::isline(e))
        return x < std::min(e.x1, e.x2) - margin || x > std::max(e.x1, e.x2) + margin || y < std::min(e.y1, e.y2) - margin ||
               y > std::max(e.y1, e.y2) + margin;
    const double reach = std::max(std::fabs(e.x1 - e.xc) + std::fabs(e.y1 - e.yc), std::fabs(e.x2 - e.xc) + std::fabs(e.y2 - e.yc)) + margin;
    return std::fabs(x - e.xc) > reach || std::fabs(y - e.yc) > reach;
}

// The lead n's far end, its pierce, lies on a contour other than the start and end of its own.
bool piercesnear(int16_t n) {
    const drawingrecord& d = core.DWG1;
    const entityrecord& lead = d.entities[n];
    const double clearance = settings.joindistance > core.tolerance ? settings.joindistance : core.gaptolerance;
    auto near = [&](int i) {
        if (i == n || i == pth.firstent || i == pth.lastent) return false;
        const entityrecord& e = d.entities[i];
        if (e.path == 0 || std::nearbyint(e.role) != 0 || !(pipe::isline(e) || pipe::isarc(e))) return false;
        if (pointfaroff(e, lead.x2, lead.y2, clearance)) return false;
        return pointgap(e, lead.x2, lead.y2) < clearance;
    };
    if (const std::vector<int>* candidates = piercecandidates(lead.x2, lead.y2, clearance, n))
        return std::any_of(candidates->begin(), candidates->end(), near);
    for (int16_t i = 1; i <= d.NLS; ++i)
        if (near(i)) return true;
    return false;
}

// Direction of the lead at a line anchor.
void linedirection(leadwork& w, const entityrecord& anchor, double anglesettingdeg) {
    const double base = fold(std::atan2(anchor.y2 - anchor.y1, anchor.x2 - anchor.x1) + (w.entry ? M_PI : 0));
    w.dir = base;
    auto turn = [&](double a) { w.dir += w.entry ? w.k * a : -w.k * a; };
    auto sharp = [&]() {
        if (w.type == 1 && (w.corner < 1.25 * M_PI || w.s != 0)) {
            w.a = std::max(w.a, w.corner / 4);
            // In a hole's sharp corner the lead turns past the bisector into the slug, as a
            // rebuilt lead does; turned by the plain angle it would leave through the next side.
            if (w.inside && w.corner < 0.6 * M_PI && std::fabs(w.corner) > core.tolerance) w.a = M_PI - w.a;
            turn(w.a);
        }
    };
    if (w.inside || w.s != 0) {
        if (!w.entry && w.inside && pth.cornerentryinternal != 0) {
            if (w.corner < 0.8 * M_PI) {
                w.none = true;
                return;
            }
            w.a = std::max(w.a, w.corner / 4);
        }
        if (w.s == 0 && w.corner < 0.8 * M_PI) {
            w.type = 1;
            w.dir += w.entry ? w.k * (M_PI - w.corner / 2) : -w.k * (M_PI - w.corner / 4);
        } else if (w.type == 1) {
            sharp();
            if (anglesettingdeg > core.tolerance) {
                w.dir = base;
                turn(w.a);
            }
        }
    } else {
        if (arctype(w.type) && w.corner > 1.25 * M_PI) w.type = 1;
        if (w.type == 1 && w.corner < 0.8 * M_PI) {
            // A concave corner of an outline: the lead bisects the scrap between its sides.
            w.dir += w.entry ? w.k * (M_PI - w.corner / 2) : -w.k * (M_PI - w.corner / 4);
            return;
        }
        const double unturned = w.dir;
        sharp();
        // The second turn serves a lead off a convex corner; off a straight start it would
        // undo the first one and lay the lead along the outline.
        if (core.cadmode != 0 && w.dir == unturned) w.dir += w.a;
    }
}

// Direction of the lead at an arc anchor. `back` is the direction leaving the anchor's start
// backwards, `ahead` the direction of cut at its end.
void arcdirection(leadwork& w, const entityrecord& anchor) {
    const double sweep = std::fabs(pipe::sweepof(anchor));
    const bool circle = pipe::isfullcircle(anchor) || 2 * M_PI - sweep < 0.1 * M_PI;
    if (w.inside) {
        if (!w.entry && pth.cornerentryinternal != 0) {
            if (w.corner < 0.8 * M_PI) {
                w.none = true;
                return;
            }
        }
        w.a = std::max(w.a, w.corner / 4);
    }
    if (!circle && w.inside && pth.cornerentry != 0 && w.corner < 0.8 * M_PI) w.type = 1;
    if (circle && w.inside && pth.holeradius > core.tolerance && pipe::radiusof(anchor) < pth.holeradius) {
        if (!w.entry) {
            w.none = true;
            return;
        }
        w.type = 1;
        w.smallhole = true;
        w.a = 0;
    }
    const double back = fold(pipe::startdirection(anchor) + M_PI);
    const double ahead = pipe::enddirection(anchor);
    if (w.type == 1) {
        double a = w.a;
        if (a < core.tolerance && circle) a = M_PI / 2;
        // A hole's corner entry bisects the corner, as at a line: a quarter of the corner off
        // the backward tangent leaves the hole.
        else if (w.inside && pth.cornerentryinternal != 0 && w.corner < 0.8 * M_PI) a = w.entry ? M_PI - w.corner / 2 : w.corner / 4;
        else if (!w.inside && w.corner < 1.25 * M_PI) a = std::max(a, w.corner / 4);
        w.dir = w.entry ? back : ahead;
        if (!w.entry) a = -a;
        w.dir += w.k * a;
        if (w.inside && pth.cornerentryinternal != 0 && std::fabs(a) < core.tolerance) w.dir += w.entry ? w.k * M_PI / 2 : -w.k * M_PI / 2;
    } else {
        w.dir = w.entry ? back : ahead;
    }
}

// Builds the lead geometry from point p; the new entity, 0 when none was made. For an arc
// entry with an extension the extension line is made and linked here (`linked` set).
int16_t buildlead(leadwork& w, vector2 p, double length, const entityrecord& anchor, const std::string& layer, bool& linked,
                  int16_t path) {
    linked = false;
    drawingrecord& d = core.DWG1;
    if (w.type == 1) {
        if (w.smallhole) length = pipe::radiusof(anchor);
        if (length < core.tolerance) return 0;
        const int16_t n = makeline(p, w.dir, length, layer);
        if (n == 0) return 0;
        // A lead crossing its own path is halved, at most five times.
        for (int halvings = 0; halvings < 5; ++halvings) {
            d.entities[n].path = path;
            findtouching(n, pth.firstent, pth.lastent, 0, 0);
            d.entities[n].path = 0;
            if (core.answerflag == 0) break;
            entityrecord& e = d.entities[n];
            e.x2 = (e.x1 + e.x2) / 2;
            e.y2 = (e.y1 + e.y2) / 2;
        }
        // The touch test passes a crossing just short of the pierce, which would burn the
        // other contour's part: such a lead is halved as well.
        for (int halvings = 0; halvings < 5 && piercesnear(n); ++halvings) {
            entityrecord& e = d.entities[n];
            e.x2 = (e.x1 + e.x2) / 2;
            e.y2 = (e.y1 + e.y2) / 2;
        }
        return n;
    }
    if (arctype(w.type)) {
        const double r = length;
        if (r < core.tolerance) return 0;
        const double dd = w.entry ? w.k * M_PI / 2 : -w.k * M_PI / 2;
        const vector2 c{static_cast<float>(p.x + r * std::cos(w.dir + dd)), static_cast<float>(p.y + r * std::sin(w.dir + dd))};
        const double endangle = w.type == 2 ? w.dir : w.dir + dd;
        const int16_t n = makearc(p, c, r, endangle, w.entry ? w.k : -w.k, layer);
        if (n == 0 || !w.entry) return n;
        const bool on = w.inside ? pth.extensioninternal != 0 : pth.extension != 0;
        const float e = w.inside ? pth.extensionlengthinternal : pth.extensionlength;
        if (!on || e < core.gaptolerance) return n;
        // Arc reversed and linked before the path start, then the extension line before it.
        linklead(n, true, path);
        pth.firstent = n;
        const entityrecord& arc = d.entities[n];
        const double back = fold(pipe::startdirection(arc) + M_PI);
        const int16_t x = makeline({arc.x1, arc.y1}, back, e, layer);
        if (x != 0) {
            linklead(x, true, path);
            d.entities[x].role = 8;
            pth.firstent = x;
        }
        linked = true;
        return n;
    }
    addoverlap();
    return core.statusflag != 0 ? 0 : d.NLS;
}

}  // namespace

void addoverlap() {
    drawingrecord& d = core.DWG1;
    const int16_t keptnl = core.NL;
    core.statusflag = 0;
    const bool entry = pth.leadisentry != 0;
    int16_t source = 0;
    if (entry) {
        source = entityinuse(pth.firstent) ? d.entities[pth.firstent].prev : 0;
        if (!entityinuse(source)) {
            core.NL = pth.firstent;
            walktolast();
            source = core.NL;
        }
    } else {
        source = entityinuse(pth.lastent) ? d.entities[pth.lastent].next : 0;
        if (!entityinuse(source)) {
            core.NL = pth.lastent;
            walktofirst();
            source = core.NL;
        }
        if (entityinuse(source) && std::nearbyint(d.entities[source].role) == 1) source = d.entities[source].next;
    }
    core.statusflag = 0;
    if (!entityinuse(source) || !pipe::isprofile(d.entities[source])) {
        core.statusflag = 1;
        core.NL = keptnl;
        return;
    }
    const entityrecord src = d.entities[source];
    double b = entry ? pth.entrylength : pth.exitlength;
    if (b < core.tolerance) b = settings.inchinput != 0 ? 12.7 : 10;
    const double l = pipe::lengthof(src);
    const double length = b >= l ? 0.8 * l : b;
    const vector2 p = entry ? vector2{d.entities[pth.firstent].x1, d.entities[pth.firstent].y1} : vector2{d.entities[pth.lastent].x2, d.entities[pth.lastent].y2};
    int16_t n = 0;
    if (pipe::isline(src)) {
        const double dir = fold(std::atan2(src.y2 - src.y1, src.x2 - src.x1) + (entry ? M_PI : 0));
        n = makeline(p, dir, length, src.layer);
    } else {
        const double r = pipe::radiusof(src);
        int sign = pipe::arcdir(src);
        if (entry) sign = -sign;
        const double a0 = std::atan2(p.y - src.yc, p.x - src.xc);
        n = makearc(p, {src.xc, src.yc}, r, a0 + sign * length / r, sign, src.layer);
    }
    core.statusflag = n == 0 ? 1 : 0;
    core.NL = keptnl;
}

void addlead() {
    if (settings.addentrymode == 1) {
        addpathentry();
        return;
    }
    drawingrecord& d = core.DWG1;
    const int16_t path = static_cast<int16_t>(std::abs(pth.curpath));
    if (path == 0 || !d.paths.valid(path) || !entityinuse(pth.firstent) || !entityinuse(pth.lastent)) return;
    const pathrecord& rec = d.paths[path];
    leadwork w;
    w.entry = pth.leadisentry != 0;
    w.inside = rec.pathpart < 0;
    w.k = rec.kerfside == 0 ? -1 : rec.kerfside;
    w.corner = pth.startcorner;
    double ain = pth.entryangle * M_PI / 180, aout = pth.exitangleexternal * M_PI / 180;

    // Inside contours take their own settings for this lead; everything is put back after.
    const float keptradius = pth.leadradius, keptentry = pth.entrylength, keptexit = pth.exitlength, keptext = pth.extensionlength;
    const bool exchange = w.inside && pth.sameasexternal == 0;
    auto swapall = [&]() {
        std::swap(pth.entrytype, pth.entrytypeinternal);
        std::swap(pth.exittype, pth.exittypeinternal);
        std::swap(pth.entrylength, pth.entrylengthinternal);
        std::swap(pth.extensionlength, pth.extensionlengthinternal);
        std::swap(pth.exitlength, pth.exitlengthinternal);
        std::swap(pth.entryangle, pth.entryangleinternal);
        std::swap(pth.exitangleexternal, pth.exitangleinternal);
    };
    if (exchange) {
        swapall();
        ain = pth.entryangle * M_PI / 180;
        aout = pth.exitangleexternal * M_PI / 180;
    }
    if (w.inside) {
        const double m = std::min(rec.pathbox[2] - rec.pathbox[0], rec.pathbox[3] - rec.pathbox[1]);
        double l = w.entry ? pth.entrylength : pth.exitlength;
        // An arc lead reaches its radius into the hole and as far along its side: half the
        // hole's width would take it to the far side.
        const double most = arctype(w.entry ? pth.entrytype : pth.exittype) ? m / 4 : m / 2;
        if (most < l) {
            l = most;
            (w.entry ? pth.entrylength : pth.exitlength) = static_cast<float>(l);
            pth.leadradius = static_cast<float>(l);
        }
    }
    auto finish = [&]() {
        if (w.inside) {
            if (exchange) swapall();
            pth.leadradius = keptradius;
            pth.entrylength = keptentry;
            pth.exitlength = keptexit;
            pth.extensionlength = keptext;
        }
    };
    const int16_t anchorno = w.entry ? pth.firstent : pth.lastent;
    const entityrecord anchor = d.entities[anchorno];
    const std::string layer = w.entry ? anchor.layer : std::string();
    w.type = w.entry ? pth.entrytype : pth.exittype;
    if (arctype(w.type)) ain = aout = 0;
    w.a = w.entry ? ain : aout;
    if (w.type == 0) {
        finish();
        return;
    }
    if (w.inside && pth.cornerentryinternal == 0) w.s = 1;
    if (!w.inside && pth.cornerentry == 0) w.s = 1;
    // With corners and the longest side both chosen, a hole can start at the corner of its
    // longest side: its lead bisects that corner, as any corner entry's, or it would leave
    // the hole along the side's extension.
    const bool holecorner = w.inside && pth.cornerentryinternal != 0 && w.corner < 0.8 * M_PI;
    if (w.inside && pth.breaklongest != 0 && !holecorner) w.s = 1;
    if (settings.commoncutnest != 0 && pth.commoncutrerun != 0) w.s = 2;
    if (w.type != 4) {
        if (pipe::isline(anchor)) linedirection(w, anchor, w.entry ? pth.entryangle : pth.exitangleexternal);
        else if (pipe::isarc(anchor)) arcdirection(w, anchor);
        else w.none = true;
    }
    if (w.none) {
        finish();
        return;
    }
    w.dir = fold(w.dir);
    const vector2 p = w.entry ? vector2{anchor.x1, anchor.y1} : vector2{anchor.x2, anchor.y2};
    const double length = w.entry ? pth.entrylength : pth.exitlength;
    bool linked = false;
    const int16_t n = buildlead(w, p, length, anchor, layer, linked, path);
    if (n != 0 && !linked && core.cancelflag == 0) {
        d.entities[n].layer = layer;
        linklead(n, w.entry, path);
    }
    finish();
}

namespace {

// Direction of a rebuilt lead at a line anchor; `a` is the stored lead angle.
void storedlinedirection(leadwork& w, const entityrecord& anchor) {
    const double base = fold(std::atan2(anchor.y2 - anchor.y1, anchor.x2 - anchor.x1) + (w.entry ? M_PI : 0));
    w.dir = base;
    auto turn = [&](double a) { w.dir += w.entry ? w.k * a : -w.k * a; };
    // A sharp corner takes at least a quarter of its angle; a very sharp one the supplement.
    auto sharp = [&]() {
        if (w.type == 1 && (w.corner < 1.25 * M_PI || w.s != 0)) {
            w.a = std::max(w.a, w.corner / 4);
            if (w.corner < 0.6 * M_PI && std::fabs(w.corner) > core.tolerance) w.a = M_PI - w.a;
            turn(w.a);
        }
    };
    if (w.inside || w.s != 0) {
        if (w.s == 0 && !w.entry) w.a = std::max(w.a, w.corner / 4);
        if (w.s == 0 && w.corner < 0.8 * M_PI) {
            w.type = 1;
            w.dir += w.entry ? w.k * (M_PI - w.corner / 2) : -w.k * (M_PI - w.corner / 4);
        } else {
            sharp();
        }
        return;
    }
    if (arctype(w.type) && w.corner > 1.25 * M_PI) w.type = 1;
    sharp();
    // The exit turns once more, without the kerf sign; the entry keeps its direction.
    if (!w.entry && std::fabs(w.a) > core.tolerance) w.dir += w.a;
}

// Direction of a rebuilt lead at an arc anchor, at offset o along the profile entity.
void storedarcdirection(leadwork& w, const entityrecord& anchor, double o) {
    const double sweep = std::fabs(pipe::sweepof(anchor));
    const bool circle = pipe::isfullcircle(anchor) || 2 * M_PI - sweep < 0.1 * M_PI;
    if (circle || std::fabs(w.corner - M_PI) < 0.1) w.s = 1;
    if (!circle && w.inside && w.s == 0 && w.corner < 0.8 * M_PI) w.type = 1;
    if (circle && w.inside && pth.holeradius > core.tolerance && pipe::radiusof(anchor) < pth.holeradius) {
        if (!w.entry) {
            w.none = true;
            return;
        }
        w.type = 1;
        w.smallhole = true;
        w.a = 0;
    }
    double starttangent = pipe::startdirection(anchor), endtangent = pipe::enddirection(anchor);
    if (w.s == 1) {
        const int q = pipe::arcdir(anchor);
        const double r = pipe::radiusof(anchor);
        const double t = (w.entry || o > core.tolerance) && r >= core.tolerance ? std::atan2(anchor.y1 - anchor.yc, anchor.x1 - anchor.xc) + q * o / r
                                                                        : std::atan2(anchor.y2 - anchor.yc, anchor.x2 - anchor.xc);
        starttangent = endtangent = fold(t + q * M_PI / 2);
    }
    w.dir = w.entry ? starttangent : endtangent;
    if (w.type != 1) return;
    // A hole's lead-in off an arc comes from behind the arc's start, turned into the slug as the
    // lead made when the part was pathed: off the forward tangent it would lie in the part.
    if (w.entry && w.inside && w.s == 0) {
        const bool corner = pth.cornerentryinternal != 0 && w.corner < 0.8 * M_PI;
        w.a = corner ? M_PI - w.corner / 2 : std::max(w.a, w.corner / 4);
        w.dir = fold(starttangent + M_PI) + w.k * w.a;
        return;
    }
    double a = w.a;
    if (a < core.tolerance && circle) a = w.entry ? M_PI / 2 : M_PI / 4;
    else if (w.s != 0 && a < M_PI / 4) a = M_PI / 2 - a;
    else if (w.inside) {
        if (w.corner < 0.8 * M_PI || a < core.tolerance) a = w.corner / 4;
    } else if (w.corner < 1.25 * M_PI) {
        a = std::max(a, w.corner / 4);
    }
    w.a = a;
    if (w.s == 2) {
        w.dir += M_PI;
        return;
    }
    if (w.entry && w.s == 1) w.dir += M_PI;
    w.dir += w.entry ? w.k * a : -w.k * a;
}

}  // namespace

void addpathentry() {
    drawingrecord& d = core.DWG1;
    const int16_t keptnl = core.NL;
    if (core.NL == 0) pth.extensionentity = 0;
    const int16_t path = static_cast<int16_t>(std::abs(pth.curpath));
    if (path == 0 || !d.paths.valid(path)) return;
    pathrecord& rec = d.paths[path];
    const bool entry = pth.leadisentry != 0;
    leadblock& block = entry ? rec.entrylead : rec.exitlead;
    const float keptradius = pth.leadradius;
    auto leave = [&]() {
        pth.leadradius = keptradius;
        core.NL = keptnl;
        core.statusflag = 0;
    };
    leadwork w;
    w.entry = entry;
    w.inside = rec.pathpart < 0;
    w.k = rec.kerfside == 0 ? -1 : rec.kerfside;
    w.corner = std::fabs(pth.startcorner);
    w.type = block.leadtype;
    w.a = block.leadangle;
    const double o = block.distance;
    const int16_t e = block.profileentity;
    const std::string layer = entry && entityinuse(keptnl) ? d.entities[keptnl].layer : std::string();
    if (w.inside && pth.cornerentryinternal != 0 && pth.breaklongest == 0) w.type = 1;
    if (w.type == 0 || !entityinuse(e) || std::abs(d.entities[e].path) != path) {
        leave();
        return;
    }
    const entityrecord& pe = d.entities[e];
    // An outside contour of a part placed flipped runs the other way round its part.
    const bool flipped = core.nestmode != 0 && core.cadmode == 0 && !w.inside && partflipped(std::abs(rec.pathpart));
    if (core.nestmode != 0 && core.cadmode == 0) {
        // The nesting program's own rules, a later one overriding an earlier one.
        if (flipped) w.s = pipe::isarc(pe) ? 2 : 1;
        if (settings.commoncutnest != 0 && !w.inside) w.s = pipe::isarc(pe) ? 2 : 1;
        if (o > core.tolerance) w.s = 1;
        if (w.inside) w.s = 1;
        if (w.corner > 0.7 * M_PI && w.corner < 1.3 * M_PI) w.s = 1;
    }
    // Arc leads of a hole near a corner of a line: the corner is looked at afresh, and a
    // sharp one takes a straight lead, which fits where an arc would cut into the part.
    if (pipe::isline(pe) && e != d.NLS && w.inside && arctype(w.type)) {
        const double len = pipe::lengthof(pe);
        if (2 * pth.leadradius > o || 2 * pth.leadradius > std::fabs(len - o)) {
            int16_t after = pe.next;
            if (!entityinuse(after)) {
                int16_t first = 0;
                findchainstart(first, pe.path);
                after = first;
            }
            const int16_t ka = pth.entitya, kb = pth.entityb;
            pth.entitya = pth.lastent;
            pth.entityb = after;
            getpathkerf();
            pth.entitya = ka;
            pth.entityb = kb;
            w.corner = std::fabs(pth.startcorner);
            if (w.corner > 0.1 && w.corner < 0.75 * M_PI) w.type = 1;
        }
    }
    const int16_t anchorno = entry ? e : ((rec.pathpart <= 0 && pth.breaklongest != 0) || !entityinuse(pth.lastent) ? e : pth.lastent);
    const entityrecord anchor = d.entities[anchorno];
    if (!pipe::isprofile(anchor)) {
        leave();
        return;
    }
    if (w.type != 4) {
        if (pipe::isline(anchor)) {
            storedlinedirection(w, anchor);
            if (flipped) {
                const int process = rec.process;
                if (!entry) w.dir += M_PI;
                if (process >= 1 && process <= selectedcapacity && pth.processkerf[static_cast<std::size_t>(process)] == 1) w.dir += M_PI;
            }
        } else {
            storedarcdirection(w, anchor, o);
        }
    }
    if (w.none) {
        leave();
        return;
    }
    // The lead point: the anchor's end, or the stored offset along the profile entity.
    vector2 p = entry ? vector2{anchor.x1, anchor.y1} : vector2{anchor.x2, anchor.y2};
    if (o < core.tolerance) {
        if (pipe::isarc(pe) && arctype(w.type) && entry) w.dir += M_PI;
    } else {
        p = pipe::pointalongentity(pe, o);
        if (pipe::isarc(pe) && arctype(w.type)) {
            const int q = pipe::arcdir(pe);
            const double r = pipe::radiusof(pe);
            const double t = std::atan2(pe.y1 - pe.yc, pe.x1 - pe.xc) + (r < core.tolerance ? 0 : q * o / r);
            w.dir = t + q * M_PI / 2 + (entry ? M_PI : 0);
        }
    }
    w.dir = fold(w.dir);
    resetncstate();
    double length = block.leadlength;
    if (w.smallhole) length = pipe::radiusof(anchor);
    if (w.type != 2 && w.type != 3 && length < core.tolerance) length = settings.inchinput != 0 ? 12.7 : 10;
    if (arctype(w.type) && length < core.tolerance) length = settings.inchinput != 0 ? 6.35 : 5;
    if (arctype(w.type) && pipe::isfullcircle(anchor)) length = std::min(length, pipe::radiusof(anchor) / 2);
    if (w.type == 1 && w.inside) {
        // A hole's lead stays in its slug, as the CAD program's leads do: no longer than half
        // the hole, and in a round hole short of the far side along the chord it runs on.
        const double m = std::min(rec.pathbox[2] - rec.pathbox[0], rec.pathbox[3] - rec.pathbox[1]);
        if (m > core.tolerance && m / 2 < length) length = m / 2;
        if (pipe::isfullcircle(anchor)) {
            const double r = pipe::radiusof(anchor);
            const double inward = std::atan2(anchor.yc - p.y, anchor.xc - p.x);
            const double chord = 2 * r * std::cos(w.dir - inward);
            if (chord < 0.5 * r) w.dir = fold(inward), length = std::min(length, 0.8 * r);
            else length = std::min(length, 0.8 * chord);
        }
    }
    int16_t n = 0;
    if (w.type == 1) {
        n = makeline(p, w.dir, length, layer);
    } else if (arctype(w.type)) {
        const double dd = entry ? w.k * M_PI / 2 : -w.k * M_PI / 2;
        const vector2 c{static_cast<float>(p.x + length * std::cos(w.dir + dd)), static_cast<float>(p.y + length * std::sin(w.dir + dd))};
        n = makearc(p, c, length, w.type == 2 ? w.dir : w.dir + dd, entry ? w.k : -w.k, layer);
    } else {
        const int16_t keptfirst = pth.firstent, keptlast = pth.lastent;
        if (entry) pth.firstent = e;
        else if (entityinuse(anchorno)) pth.lastent = anchorno;
        addoverlap();
        pth.firstent = keptfirst;
        pth.lastent = keptlast;
        n = core.statusflag != 0 ? 0 : d.NLS;
    }
    if (n == 0) {
        leave();
        return;
    }
    // A named lead entity is rewritten only when it is this path's lead of the same kind;
    // any other number gets a new entity, so no other path's geometry is overwritten.
    const int16_t named = block.leadentity;
    int16_t lead = n;
    if (entityinuse(named) && named != n && std::abs(d.entities[named].path) == path &&
        std::nearbyint(d.entities[named].role) == (entry ? 1 : 2)) {
        const entityrecord fresh = d.entities[n];
        dropnewest();
        d.entities[named] = fresh;
        lead = named;
    }
    // A quarter-circle entry runs in from an extension line along its far end's tangent.
    if (entry && w.type == 2 && pth.extensionlength > core.tolerance) {
        const float ext = w.inside ? pth.extensionlengthinternal : pth.extensionlength;
        if (ext >= core.gaptolerance) {
            const entityrecord& arc = d.entities[lead];
            const double tangent = pipe::enddirection(arc);
            const vector2 far{static_cast<float>(arc.x2 + ext * std::cos(tangent)), static_cast<float>(arc.y2 + ext * std::sin(tangent))};
            int16_t x = pth.extensionentity;
            const bool rewrite = entityinuse(x) && std::abs(d.entities[x].path) == path && std::nearbyint(d.entities[x].role) == 8;
            if (!rewrite) x = blankentity();
            if (x != 0) {
                entityrecord& line = d.entities[x];
                const entityrecord& a2 = d.entities[lead];
                if (!rewrite) {
                    line.kind = 1;
                    line.layer = layer;
                    line.role = 8;
                    line.path = path;
                    line.outline = rec.pathpart >= 0 ? 1 : 0;
                    pth.extensionentity = x;
                }
                line.x1 = far.x;
                line.y1 = far.y;
                line.x2 = a2.x2;
                line.y2 = a2.y2;
            }
            core.statusflag = 0;
        }
    }
    entityrecord& r = d.entities[lead];
    r.path = path;
    r.prev = r.next = 0;
    r.role = entry ? 1.0f : 2.0f;
    r.outline = rec.pathpart >= 0 ? 1 : 0;
    if (entry) pipe::flipgeometry(r);
    block.profileentity = e;
    block.leadentity = lead;
    leave();
}

}  // namespace cnc
