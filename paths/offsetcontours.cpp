// Offset contours: a contour copied to the end of the drawing, tidied, moved sideways by the
// offset and closed again at every corner (mitre, chamfer across a spike, arc about the drawn
// corner). The path records are pointed at the copy; the source entities stay.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "config/setup.h"
#include "core/core.h"
#include "core/entityedit.h"
#include "core/numbers.h"
#include "graphics/plotent.h"
#include "graphics/plotfile.h"
#include "nc/ncregisters.h"
#include "paths/pathchains.h"
#include "paths/pathjoints.h"
#include "paths/pipeline.h"
#include "paths/pipelineregisters.h"
#include "paths/pipelinegeometry.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {

namespace {

using pipe::fold;

struct piece {
    entityrecord e;
    int16_t source = 0;  // entity the piece was copied from (0 for corner pieces)
    bool joined = false; // its end meets the next piece's start
    std::vector<int16_t> merged;  // sources merged into it
    double arclength = -1;        // an arc's length before the corners were joined
    int lead = 0;                 // 1 lead-in, 2 lead-out of a contour read back from a program
};

// Points along a piece, its ends among them: enough to take the box of a contour or the reach of
// a lead.
std::vector<vector2> offsetpiecesamples(const entityrecord& e) {
    if (!pipe::isarc(e)) return {{e.x1, e.y1}, {e.x2, e.y2}};
    std::vector<vector2> out;
    const double r = pipe::radiusof(e), a = std::atan2(e.y1 - e.yc, e.x1 - e.xc), sweep = pipe::sweepof(e);
    const int steps = 64;
    for (int k = 0; k <= steps; ++k) {
        const double t = a + sweep * k / steps;
        out.push_back({static_cast<float>(e.xc + r * std::cos(t)), static_cast<float>(e.yc + r * std::sin(t))});
    }
    return out;
}

// The smaller side of the box about the pieces.
double offsetcontourspan(const std::vector<piece>& pieces) {
    double lo[2] = {1e30, 1e30}, hi[2] = {-1e30, -1e30};
    for (const piece& p : pieces)
        for (const vector2& v : offsetpiecesamples(p.e)) {
            lo[0] = std::min<double>(lo[0], v.x), hi[0] = std::max<double>(hi[0], v.x);
            lo[1] = std::min<double>(lo[1], v.y), hi[1] = std::max<double>(hi[1], v.y);
        }
    return pieces.empty() ? 0 : std::min(hi[0] - lo[0], hi[1] - lo[1]);
}

// A lead that follows a shrinking contour (a hole offset into its slug) is scaled about where it
// meets the contour by the contour's shrinkage, as if it had been made for the offset, when it
// reaches further than a hole's lead is made: a straight lead half the box, an arc's radius a
// quarter. A lead that fits keeps its size.
void fitleadtooffset(std::vector<piece>& lead, vector2 at, double drawnspan, double offsetspan) {
    if (lead.empty() || offsetspan < core.tolerance || offsetspan >= drawnspan - core.tolerance) return;
    double reach = 0;
    bool toolarge = false;
    for (const piece& p : lead) {
        for (const vector2& v : offsetpiecesamples(p.e)) reach = std::max<double>(reach, std::hypot(v.x - at.x, v.y - at.y));
        if (pipe::isarc(p.e) && pipe::radiusof(p.e) > offsetspan / 4 + 1e-4) toolarge = true;
    }
    if (reach <= offsetspan / 2 + 1e-4 && !toolarge) return;
    const double s = offsetspan / drawnspan;
    const auto scaled = [&](float& x, float& y) {
        x = static_cast<float>(at.x + (x - at.x) * s);
        y = static_cast<float>(at.y + (y - at.y) * s);
    };
    for (piece& p : lead) {
        scaled(p.e.x1, p.e.y1);
        scaled(p.e.x2, p.e.y2);
        if (pipe::isarc(p.e)) scaled(p.e.xc, p.e.yc);
    }
}

// A weld-joint edge keeps its own line: its bevel belongs to that edge alone.
bool weldjointed(const entityrecord& e) {
    return std::fabs(e.weldjoint.d) > core.tolerance || std::fabs(e.weldjoint.a1) > core.tolerance || std::fabs(e.weldjoint.a3) > core.tolerance;
}

// Sources of the copies checkcontour made, in chain order.
std::vector<int16_t>& copiedfrom = pth.copiedfrom;

// Every path-record reference to entity `from` made to name `to`.
void moverefs(int16_t from, int16_t to) {
    drawingrecord& d = core.DWG1;
    for (int p = 1; p <= d.pathcount && d.paths.valid(p); ++p) {
        pathrecord& r = d.paths[p];
        for (int16_t* ref : {&r.firstentity, &r.lastentity, &r.entrylead.profileentity, &r.exitlead.profileentity})
            if (*ref == from) *ref = to;
    }
}

// Copies dropped: the table back to copybase, references back on their sources.
void dropcopies() {
    drawingrecord& d = core.DWG1;
    for (std::size_t k = 0; k < copiedfrom.size(); ++k) moverefs(static_cast<int16_t>(pth.copybase + 1 + k), copiedfrom[k]);
    for (int i = pth.copybase + 1; i <= d.NLS; ++i) d.entities[i] = entityrecord{};
    d.NLS = pth.copybase;
    copiedfrom.clear();
}

struct hit {
    bool found = false;
    vector2 p;
};

// Crossing of the carriers of a and b (lines infinite, arcs as circles) nearest `near`.
hit offsetcontourscrossing(const entityrecord& a, const entityrecord& b, vector2 near) {
    std::vector<vector2> c;
    auto lineline = [&](const entityrecord& p, const entityrecord& q) {
        const double dx1 = p.x2 - p.x1, dy1 = p.y2 - p.y1, dx2 = q.x2 - q.x1, dy2 = q.y2 - q.y1;
        const double den = dx1 * dy2 - dy1 * dx2;
        if (std::fabs(den) <= 1e-9 * std::hypot(dx1, dy1) * std::hypot(dx2, dy2)) return;
        const double t = ((q.x1 - p.x1) * dy2 - (q.y1 - p.y1) * dx2) / den;
        c.push_back({static_cast<float>(p.x1 + t * dx1), static_cast<float>(p.y1 + t * dy1)});
    };
    auto linecircle = [&](const entityrecord& l, const entityrecord& k) {
        const double r = pipe::radiusof(k), dx = l.x2 - l.x1, dy = l.y2 - l.y1, len = std::hypot(dx, dy);
        if (len <= 0) return;
        const double ux = dx / len, uy = dy / len, t0 = (k.xc - l.x1) * ux + (k.yc - l.y1) * uy;
        const double px = l.x1 + t0 * ux, py = l.y1 + t0 * uy;
        const double h2 = r * r - ((k.xc - px) * (k.xc - px) + (k.yc - py) * (k.yc - py));
        if (h2 < -1e-6 * r * r) return;
        const double h = h2 > 0 ? std::sqrt(h2) : 0;
        c.push_back({static_cast<float>(px - h * ux), static_cast<float>(py - h * uy)});
        c.push_back({static_cast<float>(px + h * ux), static_cast<float>(py + h * uy)});
    };
    auto circlecircle = [&](const entityrecord& p, const entityrecord& q) {
        const double r1 = pipe::radiusof(p), r2 = pipe::radiusof(q), dx = q.xc - p.xc, dy = q.yc - p.yc, dd = std::hypot(dx, dy);
        if (dd <= 0 || dd > r1 + r2 + 1e-6 || dd < std::fabs(r1 - r2) - 1e-6) return;
        const double a = (r1 * r1 - r2 * r2 + dd * dd) / (2 * dd), h2 = r1 * r1 - a * a, h = h2 > 0 ? std::sqrt(h2) : 0;
        const double mx = p.xc + a * dx / dd, my = p.yc + a * dy / dd;
        c.push_back({static_cast<float>(mx + h * dy / dd), static_cast<float>(my - h * dx / dd)});
        c.push_back({static_cast<float>(mx - h * dy / dd), static_cast<float>(my + h * dx / dd)});
    };
    if (pipe::isline(a) && pipe::isline(b)) lineline(a, b);
    else if (pipe::isarc(a) && pipe::isarc(b)) circlecircle(a, b);
    else if (pipe::isarc(b)) linecircle(a, b);
    else linecircle(b, a);
    hit h;
    double best = 0;
    for (const vector2& p : c) {
        const double dist = std::hypot(p.x - near.x, p.y - near.y);
        if (!h.found || dist < best) h.found = true, h.p = p, best = dist;
    }
    return h;
}

void setend(entityrecord& e, vector2 p) {
    const bool full = pipe::isfullcircle(e);
    e.x2 = p.x, e.y2 = p.y;
    if (full && e.prev == 0) e.x1 = p.x, e.y1 = p.y;
}
void setstart(entityrecord& e, vector2 p) {
    const bool full = pipe::isfullcircle(e);
    e.x1 = p.x, e.y1 = p.y;
    if (full) e.x2 = p.x, e.y2 = p.y;
}

entityrecord linepiece(vector2 a, vector2 b, const entityrecord& like) {
    entityrecord e = like;
    e.kind = 1;
    e.x1 = a.x, e.y1 = a.y, e.x2 = b.x, e.y2 = b.y;
    e.xc = e.yc = 0;
    e.role = 0;
    return e;
}

// Offsets one piece sideways; false for a kind that cannot be offset.
bool offsetpiece(entityrecord& e, int side, double dist) {
    if (pipe::isarc(e)) {
        const double r = pipe::radiusof(e);
        const double nr = r + side * pipe::arcdir(e) * dist;
        if (nr >= dist / 30) {
            const bool full = pipe::isfullcircle(e);
            const double a1 = std::atan2(e.y1 - e.yc, e.x1 - e.xc), a2 = std::atan2(e.y2 - e.yc, e.x2 - e.xc);
            e.x1 = static_cast<float>(e.xc + nr * std::cos(a1));
            e.y1 = static_cast<float>(e.yc + nr * std::sin(a1));
            e.x2 = full ? e.x1 : static_cast<float>(e.xc + nr * std::cos(a2));
            e.y2 = full ? e.y1 : static_cast<float>(e.yc + nr * std::sin(a2));
            return true;
        }
        e.kind = 1;  // too small to keep: offset as the line between its ends
    }
    if (!pipe::isline(e)) return false;
    const double a = std::atan2(e.y2 - e.y1, e.x2 - e.x1) - side * M_PI / 2;
    const float dx = static_cast<float>(dist * std::cos(a)), dy = static_cast<float>(dist * std::sin(a));
    e.x1 += dx, e.y1 += dy, e.x2 += dx, e.y2 += dy;
    return true;
}

}  // namespace

void copyattributes(int16_t source, int16_t target) {
    drawingrecord& d = core.DWG1;
    if (source < 0 || source > d.NLS || target < 0 || target > d.NLS) return;
    const entityrecord& s = d.entities[source];
    entityrecord& t = d.entities[target];
    t.layer = s.layer;
    t.path = s.path;
    t.process = s.process;
    t.processclass = s.processclass;
    t.kerfcode = s.kerfcode;
    t.bevelhead[0] = s.bevelhead[0];
    t.bevelhead[1] = s.bevelhead[1];
    t.weldjoint = s.weldjoint;
}

void plotentitiesfrom() {
    if (pth.copybase == 0 || pth.copybase > core.DWG1.NLS || core.noplot != 0) return;
    for (int i = pth.copybase + 1; i <= core.DWG1.NLS; ++i) {
        core.NL = static_cast<int16_t>(i);
        plotent();
    }
}

void dropcontourcopy() { dropcopies(); }

void checkcontour() {
    drawingrecord& d = core.DWG1;
    core.statusflag = 0;
    copiedfrom.clear();
    if (pth.sectionfirst > 0 && pth.sectionlast == 0) pth.sectionlast = pth.sectionfirst;
    const int16_t start = pth.sectionfirst > 0 ? pth.sectionfirst : pth.entitya;
    if (!entityinuse(start)) {
        core.qntext = "Item #" + strsingle(0.0f) + " missing from contour";
        qn(7);
        core.statusflag = 1;
        return;
    }
    const int16_t path = d.entities[start].path;
    int16_t e = start;
    const int16_t base = d.NLS;
    for (int steps = 0; steps < base && entityinuse(e); ++steps) {
        newentity();
        if (core.statusflag != 0) return;
        const int16_t n = d.NLS;
        d.entities[n] = d.entities[e];
        copiedfrom.push_back(e);
        moverefs(e, n);
        if (pth.sectionfirst > 0) d.entities[e].erasemark = 1;
        d.entities[n].prev = steps == 0 ? (pth.sectionfirst > 0 ? d.entities[e].prev : 0) : static_cast<int16_t>(n - 1);
        if (steps > 0) d.entities[n - 1].next = n;
        d.entities[n].next = 0;
        const int16_t next = d.entities[e].next;
        if (pth.sectionfirst > 0 && e == pth.sectionlast) {
            d.entities[n].next = next;
            break;
        }
        if (!entityinuse(next) || next == start || d.entities[next].path != path) break;
        e = next;
    }
    pth.walkedcount = static_cast<int16_t>(copiedfrom.size());
}

void buildcontour() {
    drawingrecord& d = core.DWG1;
    if (pth.sectionfirst > 0) {
        pth.firstent = pth.sectionfirst;
        pth.lastent = pth.sectionlast > 0 ? pth.sectionlast : pth.sectionfirst;
    }
    checkpathclosed();
    // A program read back for kerf removal is offset as drawn, never closed around its start.
    const bool readback = core.plotmode != 0 && nc.kerfremovalmode != 0;
    if (readback) pth.joinflag = 0;
    bool closed = pth.joinflag != 0;
    auto finish = [&]() {
        pth.sectionfirst = pth.sectionlast = 0;
        copiedfrom.clear();
    };
    if (pth.entitya == 0 || d.NLS == 0 || (pth.offsetside != 1 && pth.offsetside != -1) || pth.offsetdistance < core.tolerance) {
        core.statusflag = pth.entitya == 0 || d.NLS == 0 ? 1 : 0;
        finish();
        return;
    }
    const double dist = pth.offsetdistance;
    const float closetol = core.gaptolerance;
    pth.copybase = d.NLS;
    checkcontour();
    if (core.statusflag != 0) {
        dropcopies();
        finish();
        return;
    }
    std::vector<piece> list;
    for (std::size_t k = 0; k < copiedfrom.size(); ++k) list.push_back({d.entities[pth.copybase + 1 + k], copiedfrom[k], false, {}});
    for (std::size_t k = 0; k < list.size(); ++k) {
        if (!pipe::isprofile(list[k].e)) {
            core.qntext = "Invalid entity in contour" + strsingle(static_cast<float>(pth.copybase + 1 + k)) + strsingle(static_cast<float>(list[k].e.kind));
            qn(7);
            dropcopies();
            core.statusflag = 1;
            finish();
            return;
        }
    }
    // Merge: collinear lines of one layer one after the other become one line.
    // A bridged nest's output keeps every line: its bridges end on the lines as they are.
    const bool bridgedoutput = core.cadmode == 0 && core.nestmode != 0 && nc.ncoutputactive != 0 && pth.bridgenest != 0;
    if (pth.sectionfirst == 0 && !bridgedoutput) {
        std::vector<piece> merged;
        for (std::size_t k = 0; k < list.size(); ++k) {
            piece a = list[k];
            if (pipe::isline(a.e) && pipe::lengthof(a.e) < core.tolerance) continue;
            while (pipe::isline(a.e) && k + 1 < list.size() && pipe::isline(list[k + 1].e) && list[k + 1].e.layer == a.e.layer &&
                   std::nearbyint(list[k + 1].e.role) == std::nearbyint(a.e.role) && !weldjointed(a.e) && !weldjointed(list[k + 1].e)) {
                const entityrecord& b = list[k + 1].e;
                const double la = pipe::lengthof(a.e), lb = pipe::lengthof(b);
                const double ux = (a.e.x2 - a.e.x1) / la, uy = (a.e.y2 - a.e.y1) / la;
                const double px = a.e.x1 + ux * (la + lb), py = a.e.y1 + uy * (la + lb);
                if (std::fabs(px - b.x2) > core.widetolerance || std::fabs(py - b.y2) > core.widetolerance) break;
                a.e.x2 = b.x2, a.e.y2 = b.y2;
                a.merged.push_back(list[k + 1].source);
                ++k;
            }
            merged.push_back(a);
        }
        list.swap(merged);
    }
    if (list.empty()) {
        dropcopies();
        core.statusflag = 1;
        finish();
        return;
    }
    for (std::size_t k = 0; k + 1 < list.size(); ++k)
        list[k].joined = std::hypot(list[k + 1].e.x1 - list[k].e.x2, list[k + 1].e.y1 - list[k].e.y2) < 3 * core.gaptolerance;
    if (closed) list.back().joined = true;
    // A cut read back from a program runs lead-in, contour, lead-out, the contour closing where
    // the lead-in meets it. Offset as one chain, the lead corners would trim the contour at both
    // ends and leave a web uncut: the contour is closed on itself instead, as the controller's
    // compensation ran it, and the leads meet it where its offset starts and ends.
    const std::size_t count = list.size();
    const bool looped = readback && count >= 3 && list[0].joined && list[count - 2].joined && std::nearbyint(list[0].e.role) == 1 &&
                        std::nearbyint(list[count - 1].e.role) == 2 &&
                        std::hypot(list[count - 1].e.x1 - list[0].e.x2, list[count - 1].e.y1 - list[0].e.y2) < 3 * core.gaptolerance;
    if (looped) {
        list.front().lead = 1;
        list.back().lead = 2;
    }
    // A cut read back that starts and ends on one corner of its contour, without leads, is closed
    // there: its first and last offsets meet at that corner as the controller ran them.
    if (readback && !looped && count >= 2 && std::nearbyint(list[0].e.role) != 1 && std::nearbyint(list[count - 1].e.role) != 2 &&
        std::hypot(list[count - 1].e.x2 - list[0].e.x1, list[count - 1].e.y2 - list[0].e.y1) < 3 * core.gaptolerance) {
        list.back().joined = true;
        closed = true;
    }
    // A path already led in and out: its leads are not contour. Offset with it, each lead
    // corner would trim the contour and leave a stretch uncut, and the pierce would move along
    // the part. The contour is closed on itself and offset alone; the leads follow its ends
    // unchanged in shape, so the pierce moves off the part by the offset.
    std::vector<piece> ledin, ledout;
    vector2 ledstart{}, ledend{};
    double drawnspan = 0;
    if (!readback && pth.sectionfirst == 0 && pth.kerfleadsfollow != 0) {
        std::size_t a = 0, b = list.size();
        while (a < b && std::nearbyint(list[a].e.role) != 0) ++a;
        while (b > a && std::nearbyint(list[b - 1].e.role) != 0) --b;
        if (b > a && (a > 0 || b < list.size()) &&
            std::hypot(list[b - 1].e.x2 - list[a].e.x1, list[b - 1].e.y2 - list[a].e.y1) < 3 * core.gaptolerance) {
            ledin.assign(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(a));
            ledout.assign(list.begin() + static_cast<std::ptrdiff_t>(b), list.end());
            ledstart = {list[a].e.x1, list[a].e.y1};
            ledend = {list[b - 1].e.x2, list[b - 1].e.y2};
            std::vector<piece> contour(list.begin() + static_cast<std::ptrdiff_t>(a), list.begin() + static_cast<std::ptrdiff_t>(b));
            list.swap(contour);
            list.back().joined = true;
            closed = true;
            drawnspan = offsetcontourspan(list);
        }
    }
    // Offset every piece; lines too short to keep are dropped.
    std::vector<piece> moved;
    for (piece& p : list) {
        if (pth.sectionfirst == 0 && pipe::isline(p.e) && pipe::lengthof(p.e) < core.gaptolerance && list.size() > 1) continue;
        offsetpiece(p.e, pth.offsetside, dist);
        moved.push_back(p);
    }
    list.swap(moved);
    // Full circles between two joined pieces whose offset shrinks them are split in halves.
    for (std::size_t k = 1; k + 1 < list.size(); ++k) {
        piece& p = list[k];
        if (!pipe::isfullcircle(p.e) || pth.offsetside * pipe::arcdir(p.e) >= 0 || !p.joined || !list[k - 1].joined) continue;
        const double a = std::atan2(p.e.y1 - p.e.yc, p.e.x1 - p.e.xc) + pipe::arcdir(p.e) * M_PI;
        const double r = pipe::radiusof(p.e);
        const vector2 opposite{static_cast<float>(p.e.xc + r * std::cos(a)), static_cast<float>(p.e.yc + r * std::sin(a))};
        piece second = p;
        p.e.x2 = opposite.x, p.e.y2 = opposite.y;
        p.joined = true;
        second.e.x1 = opposite.x, second.e.y1 = opposite.y;
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(k) + 1, second);
        ++k;
    }
    piece leadin, leadout;
    if (looped && list.size() >= 3 && list.front().lead == 1 && list.back().lead == 2) {
        leadin = list.front();
        leadout = list.back();
        list.erase(list.begin());
        list.pop_back();
        list.back().joined = true;
        closed = true;
    }
    // Arc lengths before the corners: an arc whose trimmed ends passed each other has run
    // round the long way and is turned back afterwards.
    for (piece& p : list)
        if (pipe::isarc(p.e)) p.arclength = pipe::lengthof(p.e);
    // Corners.
    if (list.size() > 1) {
        for (std::size_t k = 0; k < list.size(); ++k) {
            const bool last = k + 1 == list.size();
            if (last && !closed) break;
            if (!list[k].joined) continue;
            const std::size_t f = last ? 0 : k + 1;
            entityrecord& e = list[k].e;
            entityrecord& g = list[f].e;
            if (std::fabs(g.x1 - e.x2) < closetol / 2 && std::fabs(g.y1 - e.y2) < closetol / 2) continue;
            for (entityrecord* x : {&e, &g}) {
                if (!pipe::isarc(*x)) continue;
                const double r = pipe::radiusof(*x), chord = std::hypot(x->x2 - x->x1, x->y2 - x->y1);
                if (r >= core.tolerance && std::fabs(pipe::sweepof(*x)) < M_PI / 10 && chord * chord / (2 * r) < 1 && !pipe::isfullcircle(*x)) x->kind = 1;
            }
            const vector2 mid{(e.x2 + g.x1) / 2, (e.y2 + g.y1) / 2};
            const hit x = offsetcontourscrossing(e, g, mid);
            if (!x.found) continue;
            const bool lines = pipe::isline(e) && pipe::isline(g);
            const double le = pipe::lengthof(e);
            const double grow = std::hypot(x.p.x - e.x1, x.p.y - e.y1) - le;
            if (lines && grow > 5 * dist) {
                // A spike: a chamfer at the offset distance from the drawn corner.
                const double de = pipe::enddirection(e), dg = pipe::startdirection(g);
                const double ne = de - pth.offsetside * M_PI / 2;
                const vector2 v{static_cast<float>(e.x2 - dist * std::cos(ne)), static_cast<float>(e.y2 - dist * std::sin(ne))};
                const double ux = x.p.x - v.x, uy = x.p.y - v.y, ul = std::hypot(ux, uy);
                if (ul < core.tolerance || std::fabs(pipe::foldsigned(dg - de)) < M_PI / 180) continue;
                const vector2 c{static_cast<float>(v.x + dist * ux / ul), static_cast<float>(v.y + dist * uy / ul)};
                entityrecord cut = linepiece(c, {static_cast<float>(c.x - uy / ul), static_cast<float>(c.y + ux / ul)}, e);
                const hit a = offsetcontourscrossing(e, cut, c), b = offsetcontourscrossing(g, cut, c);
                if (!a.found || !b.found) continue;
                setend(e, a.p);
                setstart(g, b.p);
                piece chamfer{linepiece(a.p, b.p, e), 0, true, {}};
                list.insert(list.begin() + static_cast<std::ptrdiff_t>(k) + 1, chamfer);
                ++k;
                continue;
            }
            if (lines && grow > 0) {
                double turn = pipe::foldsigned(pipe::startdirection(g) - pipe::enddirection(e));
                pth.cornerturn = static_cast<float>(turn);
                if (settings.weldprepmode == 0 && std::fabs(turn) > 0.75 * M_PI) {
                    // An arc about the drawn corner instead of a long mitre.
                    const double ne = pipe::enddirection(e) - pth.offsetside * M_PI / 2;
                    const vector2 centre{static_cast<float>(e.x2 - dist * std::cos(ne)), static_cast<float>(e.y2 - dist * std::sin(ne))};
                    entityrecord arc = e;
                    arc.kind = static_cast<int16_t>(turn > 0 ? 2 : -2);
                    arc.x1 = e.x2, arc.y1 = e.y2, arc.x2 = g.x1, arc.y2 = g.y1, arc.xc = centre.x, arc.yc = centre.y;
                    arc.role = 0;
                    list.insert(list.begin() + static_cast<std::ptrdiff_t>(k) + 1, piece{arc, 0, true, {}});
                    ++k;
                    continue;
                }
            }
            setend(e, x.p);
            if (std::fabs(g.x2 - x.p.x) + std::fabs(g.y2 - x.p.y) < closetol) g.x2 = g.x1, g.y2 = g.y1;
            setstart(g, x.p);
        }
    }
    for (piece& p : list)
        if (p.arclength >= 0 && pipe::isarc(p.e) && std::fabs(pipe::lengthof(p.e) - p.arclength) > 2 * M_PI * dist * 200)
            p.e.kind = static_cast<int16_t>(-p.e.kind);
    if (!ledin.empty() || !ledout.empty()) {
        const auto shifted = [](std::vector<piece>& pieces, double dx, double dy) {
            for (piece& p : pieces) {
                p.e.x1 = static_cast<float>(p.e.x1 + dx), p.e.y1 = static_cast<float>(p.e.y1 + dy);
                p.e.x2 = static_cast<float>(p.e.x2 + dx), p.e.y2 = static_cast<float>(p.e.y2 + dy);
                if (pipe::isarc(p.e)) p.e.xc = static_cast<float>(p.e.xc + dx), p.e.yc = static_cast<float>(p.e.yc + dy);
            }
        };
        shifted(ledin, list.front().e.x1 - ledstart.x, list.front().e.y1 - ledstart.y);
        shifted(ledout, list.back().e.x2 - ledend.x, list.back().e.y2 - ledend.y);
        const double offsetspan = offsetcontourspan(list);
        fitleadtooffset(ledin, {list.front().e.x1, list.front().e.y1}, drawnspan, offsetspan);
        fitleadtooffset(ledout, {list.back().e.x2, list.back().e.y2}, drawnspan, offsetspan);
        list.insert(list.begin(), ledin.begin(), ledin.end());
        list.insert(list.end(), ledout.begin(), ledout.end());
    }
    if (leadin.lead == 1) {
        leadin.e.x2 = list.front().e.x1, leadin.e.y2 = list.front().e.y1;
        leadout.e.x1 = list.back().e.x2, leadout.e.y1 = list.back().e.y2;
        list.insert(list.begin(), leadin);
        list.push_back(leadout);
    }
    // The copies written over the tail of the table, linked in order.
    for (int i = pth.copybase + 1; i <= d.NLS; ++i) d.entities[i] = entityrecord{};
    d.NLS = pth.copybase;
    const std::vector<int16_t> sources = copiedfrom;
    for (std::size_t k = 0; k < sources.size(); ++k) moverefs(static_cast<int16_t>(pth.copybase + 1 + k), sources[k]);
    const int16_t keptprev = pth.sectionfirst > 0 && entityinuse(sources.front()) ? core.DWG1.entities[sources.front()].prev : 0;
    for (std::size_t k = 0; k < list.size(); ++k) {
        newentity();
        if (core.statusflag != 0) {
            for (int i = pth.copybase + 1; i <= d.NLS; ++i) d.entities[i] = entityrecord{};
            d.NLS = pth.copybase;
            finish();
            return;
        }
        const int16_t n = d.NLS;
        d.entities[n] = list[k].e;
        d.entities[n].kerfcode = 0;
        d.entities[n].geomvalid = 0;
        d.entities[n].prev = k == 0 ? keptprev : static_cast<int16_t>(n - 1);
        d.entities[n].next = k + 1 < list.size() ? static_cast<int16_t>(n + 1) : 0;
        if (list[k].source != 0) {
            // The first piece made from a source takes its references.
            bool earlier = false;
            for (std::size_t j = 0; j < k; ++j) earlier = earlier || list[j].source == list[k].source;
            if (!earlier) moverefs(list[k].source, n);
            for (int16_t m : list[k].merged) moverefs(m, n);
        }
    }
    pth.walkedcount = static_cast<int16_t>(list.size());
    if (pth.nodisplayflag == 0) plotentitiesfrom();
    core.statusflag = 0;
    finish();
}

}  // namespace cnc
