// The geometry of a cutting path as the machine will run it, checked before it is written: one
// chain of linked entities that meet, true arcs, and for a contour a closed profile, a pierce on
// a lead-in in the scrap and a lead-out that ends there. A damaged drawing would otherwise be
// pierced on the part or cut through it; such a path is reported and left out, and the part
// counts as having problems. An open path kept in the drawing is cut as it was made.
#include <algorithm>
#include <cmath>
#include <vector>

#include "config/config.h"
#include "config/controltraits.h"
#include "core/core.h"
#include "nc/ncregisters.h"
#include "nc/ncroutines.h"
#include "nc/processtable.h"
#include "ui/ui.h"
#include "core/corestate.h"
#include "config/settings.h"
#include "paths/pathsstate.h"

namespace cnc {

namespace {

constexpr double halfturn = 3.14159265358979323846;

bool drawn(const entityrecord& e) { return e.kind == 1 || isarc(e); }
int role(const entityrecord& e) { return static_cast<int>(std::lround(e.role)); }

double dist(double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by); }

// Ends of the chain's moves closer than this are one point; a larger gap makes the generator
// lift and pierce again, which on a contour means piercing on the part.
float gaplimit() { return settings.ncunitsper > 0 ? 2.0f / static_cast<float>(settings.ncunitsper) * settings.ncfactor : 0.2f * settings.ncfactor; }

// Points closer than this are one point of the drawing.
float jointolerance() { return settings.joindistance > core.tolerance ? settings.joindistance : core.gaptolerance; }

// Sweep of an arc from its start to its end in its own sense, (0, 2 pi]; a whole turn for a
// circle whose ends meet.
double sweepof(const entityrecord& e) {
    const double a0 = std::atan2(e.y1 - e.yc, e.x1 - e.xc), a1 = std::atan2(e.y2 - e.yc, e.x2 - e.xc);
    double s = e.kind > 0 ? a1 - a0 : a0 - a1;
    while (s <= 0) s += 2 * halfturn;
    while (s > 2 * halfturn) s -= 2 * halfturn;
    if (dist(e.x1, e.y1, e.x2, e.y2) < core.tolerance) s = 2 * halfturn;
    return s;
}

// Points along an entity from its start to its end (arcs in steps of at most 10 degrees).
void appendpoints(const entityrecord& e, std::vector<vector2>& out) {
    if (!isarc(e)) {
        out.push_back({e.x1, e.y1});
        return;
    }
    const double r = dist(e.x1, e.y1, e.xc, e.yc);
    const double a0 = std::atan2(e.y1 - e.yc, e.x1 - e.xc);
    const double s = sweepof(e) * (e.kind > 0 ? 1 : -1);
    const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(s) / (halfturn / 18))));
    for (int i = 0; i < steps; ++i) {
        const double a = a0 + s * i / steps;
        out.push_back({static_cast<float>(e.xc + r * std::cos(a)), static_cast<float>(e.yc + r * std::sin(a))});
    }
}

double distancetoentity(const entityrecord& e, double px, double py) {
    if (isarc(e)) {
        const double r = dist(e.x1, e.y1, e.xc, e.yc);
        const double a = std::atan2(py - e.yc, px - e.xc), a0 = std::atan2(e.y1 - e.yc, e.x1 - e.xc);
        double along = e.kind > 0 ? a - a0 : a0 - a;
        while (along < 0) along += 2 * halfturn;
        while (along >= 2 * halfturn) along -= 2 * halfturn;
        if (along <= sweepof(e)) return std::fabs(dist(px, py, e.xc, e.yc) - r);
        return std::min(dist(px, py, e.x1, e.y1), dist(px, py, e.x2, e.y2));
    }
    const double dx = e.x2 - e.x1, dy = e.y2 - e.y1, len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((px - e.x1) * dx + (py - e.y1) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return dist(px, py, e.x1 + t * dx, e.y1 + t * dy);
}

bool insidepolygon(const std::vector<vector2>& poly, double px, double py) {
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const vector2 a = poly[i], b = poly[j];
        if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// A point of a message, to the thousandth.
std::string point(double x, double y) {
    return strsingle(static_cast<float>(std::round(x * 1000) / 1000)) + "," + strsingle(static_cast<float>(std::round(y * 1000) / 1000));
}

// The smallest step the dialect writes, in millimetres: two arc ends whose radii differ by more
// cannot be written on one circle.
double wordresolution() {
    const int16_t t = settings.currentcontrol;
    const double places = isessi(t)          ? ((settings.inchoutput || writeshundredths(t)) ? 100.0 : 10.0)
                          : writestenths(t) ? 10.0
                                            : (settings.ncresolution > 0 ? settings.ncresolution : 1000.0);
    return std::max(1e-3, static_cast<double>(settings.ncfactor > 0 ? settings.ncfactor : 1.0f) / places);
}

// A chain carries bevel passes when the pass calculation numbered one of its entities; a plain
// chain never has one, since an entity that loses its passes loses its numbers with them.
bool carriespasses(const std::vector<int16_t>& chain) {
    return std::any_of(chain.begin(), chain.end(), [](int16_t e) {
        const entityrecord& r = core.DWG1.entities[e];
        return r.passnumber >= 1 && r.passnumber <= 3 && r.passcount >= 1 && r.passcount <= 3;
    });
}

// A path left out: named with the reason, its entities marked done, the part's problems counted.
bool refused(int16_t p, const std::vector<int16_t>& members, const std::string& why) {
    core.qntext = msg(25, 41, "Path") + strsingle(static_cast<float>(p)) + msg(25, 57, " not cut: ") + why;
    ncnotice(5);
    ++core.partproblems;
    for (int16_t e : members) core.DWG1.entities[e].workmark = 1;
    return false;
}

// The passes of a bevelled path are offset copies of runs of its outline, each tilted its own
// way, and close only together: the next pass of a run starts back at the run's start after a
// lift, its ramp in its lead. What must hold: the chain meets everywhere but before a ramp in,
// every pierce (the path's and each ramp in after a lift) starts a lead and stands off every
// pass's cut line, and the lead-out leaves them.
std::string passchainfault(const std::vector<int16_t>& chain, const std::vector<int16_t>& drawnchain, std::size_t last) {
    const float limit = gaplimit();
    std::vector<int16_t> pierces, cuts;
    if (!drawnchain.empty()) pierces.push_back(drawnchain.front());
    for (std::size_t k = 1; k < drawnchain.size(); ++k) {
        const entityrecord &a = core.DWG1.entities[drawnchain[k - 1]], &b = core.DWG1.entities[drawnchain[k]];
        if (dist(a.x2, a.y2, b.x1, b.y1) <= limit) continue;
        if (role(b) != 3) return msg(25, 50, "contour open: gap from") + point(a.x2, a.y2) + msg(25, 51, " to") + point(b.x1, b.y1);
        pierces.push_back(drawnchain[k]);
    }
    for (int16_t e : drawnchain)
        if (role(core.DWG1.entities[e]) == 0) cuts.push_back(e);
    if (cuts.empty()) return msg(25, 49, "a lead-in with no contour");
    const double clearance = jointolerance();
    auto oncut = [&](double x, double y) {
        for (int16_t e : cuts)
            if (distancetoentity(core.DWG1.entities[e], x, y) < clearance) return true;
        return false;
    };
    for (int16_t e : pierces) {
        const entityrecord& r = core.DWG1.entities[e];
        if (role(r) != 1 && role(r) != 3) return msg(25, 52, "no lead-in: the pierce at") + point(r.x1, r.y1) + msg(25, 53, " on the outline");
        if (oncut(r.x1, r.y1)) return msg(25, 54, "the pierce at") + point(r.x1, r.y1) + msg(25, 53, " on the outline");
    }
    const entityrecord& out = core.DWG1.entities[chain.back()];
    if (last < chain.size() && oncut(out.x2, out.y2)) return msg(25, 56, "the lead-out ends at") + point(out.x2, out.y2) + msg(25, 53, " on the outline");
    return {};
}

// A lead as straight pieces: a line itself, an arc as chords of at most 5 degrees.
std::vector<std::pair<vector2, vector2>> leadpieces(const entityrecord& e) {
    std::vector<vector2> pts;
    if (!isarc(e)) {
        pts = {{e.x1, e.y1}, {e.x2, e.y2}};
    } else {
        const double r = dist(e.x1, e.y1, e.xc, e.yc), a0 = std::atan2(e.y1 - e.yc, e.x1 - e.xc);
        const double s = sweepof(e) * (e.kind > 0 ? 1 : -1);
        const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(s) / (halfturn / 36))));
        for (int i = 0; i <= steps; ++i) {
            const double a = a0 + s * i / steps;
            pts.push_back({static_cast<float>(e.xc + r * std::cos(a)), static_cast<float>(e.yc + r * std::sin(a))});
        }
        pts.back() = {e.x2, e.y2};
    }
    std::vector<std::pair<vector2, vector2>> out;
    for (std::size_t k = 1; k < pts.size(); ++k) out.push_back({pts[k - 1], pts[k]});
    return out;
}

// Nearest approach of the straight piece a-b to entity e: the distance and the point of the
// piece where it lies.
double approach(vector2 a, vector2 b, const entityrecord& e, vector2& where) {
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    auto onpiece = [&](double t) { return vector2{static_cast<float>(a.x + t * dx), static_cast<float>(a.y + t * dy)}; };
    auto footof = [&](double px, double py) { return len2 > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / len2, 0.0, 1.0) : 0.0; };
    double best = 1e300;
    auto consider = [&](double t) {
        const vector2 q = onpiece(t);
        const double d = distancetoentity(e, q.x, q.y);
        if (d < best) best = d, where = q;
    };
    consider(0);
    consider(1);
    // The entity's ends against the piece.
    consider(footof(e.x1, e.y1));
    consider(footof(e.x2, e.y2));
    if (!isarc(e)) {
        // Two segments that cross meet at one point.
        const double ex = e.x2 - e.x1, ey = e.y2 - e.y1, den = dx * ey - dy * ex;
        if (std::fabs(den) > 1e-12) {
            const double t = ((e.x1 - a.x) * ey - (e.y1 - a.y) * ex) / den, u = ((e.x1 - a.x) * dy - (e.y1 - a.y) * dx) / den;
            if (t >= 0 && t <= 1 && u >= 0 && u <= 1) consider(t);
        }
        return best;
    }
    // An arc: where the piece's line meets its circle, and the piece's point nearest the centre.
    const double r = dist(e.x1, e.y1, e.xc, e.yc);
    consider(footof(e.xc, e.yc));
    if (len2 > 0) {
        const double fx = a.x - e.xc, fy = a.y - e.yc, bq = 2 * (fx * dx + fy * dy), cq = fx * fx + fy * fy - r * r;
        const double disc = bq * bq - 4 * len2 * cq;
        if (disc >= 0) {
            const double root = std::sqrt(disc);
            for (double t : {(-bq - root) / (2 * len2), (-bq + root) / (2 * len2)})
                if (t >= 0 && t <= 1) consider(t);
        }
    }
    return best;
}

// Nearest approach of a point to the contour's entities.
double distancetoprofile(const std::vector<int16_t>& profile, double x, double y) {
    double best = 1e300;
    for (int16_t e : profile) best = std::min(best, distancetoentity(core.DWG1.entities[e], x, y));
    return best;
}

// A lead's pieces from its end on its own contour outward, less the run from that end that
// lies within the clearance of the contour: a lead necessarily comes that close where it joins
// (the more so along a contour of pieces shorter than the clearance, or a lead that leaves it
// at a slant), and only an approach after it has left that band cuts into the part.
std::vector<std::pair<vector2, vector2>> awayfromjoint(std::vector<std::pair<vector2, vector2>> pieces, const std::vector<int16_t>& profile,
                                                       double clearance) {
    const double step = clearance / 8;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const vector2 a = pieces[k].first, b = pieces[k].second;
        const double len = dist(a.x, a.y, b.x, b.y);
        const int steps = std::min(100000, static_cast<int>(std::ceil(len / step)));
        for (int i = 0; i <= steps; ++i) {
            const double t = steps > 0 ? static_cast<double>(i) / steps : 1.0;
            const vector2 q{static_cast<float>(a.x + t * (b.x - a.x)), static_cast<float>(a.y + t * (b.y - a.y))};
            if (distancetoprofile(profile, q.x, q.y) < clearance) continue;
            std::vector<std::pair<vector2, vector2>> rest{{q, b}};
            rest.insert(rest.end(), pieces.begin() + static_cast<std::ptrdiff_t>(k) + 1, pieces.end());
            return rest;
        }
    }
    return {};
}

// A lead that comes nearer than the clearance to a contour other than where it joins its own
// cuts into material: the contour's other side is a part. The first such contour, named.
std::string leadclash(int16_t p, const std::vector<int16_t>& chain, std::size_t first, std::size_t last, const std::vector<int16_t>& profile) {
    const drawingrecord& d = core.DWG1;
    const double clearance = jointolerance();
    // Each lead as pieces from its joint with the contour outward.
    std::vector<std::pair<vector2, vector2>> entrypieces, exitpieces;
    for (std::size_t k = 0; k < first && k < chain.size(); ++k)
        if (drawn(d.entities[chain[k]]))
            for (const auto& piece : leadpieces(d.entities[chain[k]])) entrypieces.push_back(piece);
    std::reverse(entrypieces.begin(), entrypieces.end());
    for (auto& [a, b] : entrypieces) std::swap(a, b);
    for (std::size_t k = last; k < chain.size(); ++k)
        if (drawn(d.entities[chain[k]]))
            for (const auto& piece : leadpieces(d.entities[chain[k]])) exitpieces.push_back(piece);
    auto clash = [&](bool entry, vector2 a, vector2 b, int16_t q) -> std::string {
        for (int16_t e : pathentitylist(q)) {
            if (!core.DWG1.entitynumberok(e)) continue;
            const entityrecord& r = d.entities[e];
            if (!drawn(r) || role(r) != 0 || std::abs(r.path) != q) continue;
            vector2 at{};
            if (approach(a, b, r, at) >= clearance) continue;
            return (entry ? msg(25, 95, "the lead-in meets the contour of path") : msg(25, 62, "the lead-out meets the contour of path")) +
                   strsingle(static_cast<float>(q)) + msg(25, 48, " at") + point(at.x, at.y);
        }
        return {};
    };
    for (std::size_t k = 0; k < chain.size(); ++k) {
        if (k >= first && k < last) continue;
        const entityrecord& lead = d.entities[chain[k]];
        if (!drawn(lead)) continue;
        const bool entry = k < first;
        for (const auto& [a, b] : leadpieces(lead)) {
            const double lox = std::min(a.x, b.x) - clearance, hix = std::max(a.x, b.x) + clearance;
            const double loy = std::min(a.y, b.y) - clearance, hiy = std::max(a.y, b.y) + clearance;
            for (int16_t q = 1; q <= d.pathcount; ++q) {
                if (q == p || !d.paths.valid(q)) continue;
                const pathrecord& other = d.paths[q];
                if (other.pathbox[0] > hix || other.pathbox[2] < lox || other.pathbox[1] > hiy || other.pathbox[3] < loy) continue;
                iscutprocess(other.process);
                const bool cutting = core.answerflag == 1;
                core.answerflag = 0;
                if (!cutting) continue;
                std::string why = clash(entry, a, b, q);
                if (!why.empty()) return why;
            }
        }
    }
    // Its own contour, past the run where the lead joins it.
    for (const bool entry : {true, false})
        for (const auto& [a, b] : awayfromjoint(entry ? entrypieces : exitpieces, profile, clearance)) {
            std::string why = clash(entry, a, b, p);
            if (!why.empty()) return why;
        }
    return {};
}

}  // namespace

bool truearc(const entityrecord& e, double& rstart, double& rend) {
    rstart = dist(e.x1, e.y1, e.xc, e.yc);
    rend = dist(e.x2, e.y2, e.xc, e.yc);
    // Single-precision ends far from the origin carry a few units of their last place.
    const double noise = 4e-7 * (std::fabs(e.xc) + std::fabs(e.yc) + rstart);
    return std::isfinite(rstart) && std::isfinite(rend) && std::fabs(rstart - rend) <= wordresolution() + noise;
}

bool arcwritable(vector2 start, vector2 end, vector2 centre, double& rstart, double& rend) {
    rstart = dist(start.x, start.y, centre.x, centre.y);
    rend = dist(end.x, end.y, centre.x, centre.y);
    const double noise = 4e-7 * (std::fabs(centre.x) + std::fabs(centre.y) + rstart);
    return std::isfinite(rstart) && std::isfinite(rend) && std::fabs(rstart - rend) <= wordresolution() + noise;
}

bool checkpathgeometry(int16_t p) {
    iscutprocess(core.DWG1.paths[p].process);
    const bool cutting = core.answerflag == 1;
    core.answerflag = 0;
    if (!cutting) return true;
    const std::vector<int16_t>& members = pathentitylist(p);
    std::string why;
    auto fail = [&](const std::string& text) {
        if (why.empty()) why = text;
    };

    // The chain from its start, as the path output walks it.
    std::vector<int16_t> chain;
    const int16_t start = pathchainstart(p);
    for (int16_t e = start, steps = 0; core.DWG1.entitynumberok(e) && steps <= core.DWG1.NLS; ++steps) {
        if (std::find(chain.begin(), chain.end(), e) != chain.end()) break;
        chain.push_back(e);
        const int16_t next = core.DWG1.entities[e].next;
        if (!core.DWG1.entitynumberok(next) || core.DWG1.entities[next].workmark != 0) break;
        e = next;
    }
    std::size_t undone = 0;
    for (int16_t e : members)
        if (core.DWG1.entities[e].workmark == 0) ++undone;
    if (chain.size() < undone)
        fail(msg(25, 42, "links broken after entity") + strsingle(static_cast<float>(chain.empty() ? 0 : chain.back())));

    std::size_t first = 0, last = chain.size();
    while (first < last && role(core.DWG1.entities[chain[first]]) == 1) ++first;
    while (last > first && (role(core.DWG1.entities[chain[last - 1]]) == 2 || role(core.DWG1.entities[chain[last - 1]]) == 8)) --last;
    std::vector<int16_t> profile, drawnchain;
    for (std::size_t k = 0; k < chain.size(); ++k) {
        if (!drawn(core.DWG1.entities[chain[k]])) continue;
        drawnchain.push_back(chain[k]);
        if (k >= first && k < last) profile.push_back(chain[k]);
    }

    for (int16_t e : chain) {
        const entityrecord& r = core.DWG1.entities[e];
        if (!isarc(r)) continue;
        double r1 = 0, r2 = 0;
        if (!truearc(r, r1, r2)) {
            fail(msg(25, 43, "entity") + strsingle(static_cast<float>(e)) + msg(25, 44, " is no true arc: radius") +
                 strsingle(static_cast<float>(r1)) + msg(25, 45, " at its start,") + strsingle(static_cast<float>(r2)) +
                 msg(25, 46, " at its end"));
        } else if (r1 < jointolerance() || (profile.size() > 1 && dist(r.x1, r.y1, r.x2, r.y2) < core.tolerance)) {
            // Ends that meet make a whole circle: inside a contour of other entities, or of no
            // size, it is debris of a zero-length arc.
            fail(msg(25, 47, "zero-length arc") + strsingle(static_cast<float>(e)) + msg(25, 48, " at") + point(r.x1, r.y1));
        }
    }
    // A bevelled path has rules of its own; every other path keeps the ones below.
    if (carriespasses(chain)) {
        if (why.empty()) why = passchainfault(chain, drawnchain, last);
        return why.empty() || refused(p, members, why);
    }
    // Linked entities meet, leads included: at a gap the generator lifts the head and pierces
    // again where the next entity starts, on the cut line.
    const float limit = gaplimit();
    for (std::size_t k = 1; k < drawnchain.size() && why.empty(); ++k) {
        const entityrecord &a = core.DWG1.entities[drawnchain[k - 1]], &b = core.DWG1.entities[drawnchain[k]];
        if (dist(a.x2, a.y2, b.x1, b.y1) > limit) fail(msg(25, 50, "contour open: gap from") + point(a.x2, a.y2) + msg(25, 51, " to") + point(b.x1, b.y1));
    }
    const bool closed = !profile.empty() && dist(core.DWG1.entities[profile.back()].x2, core.DWG1.entities[profile.back()].y2,
                                                 core.DWG1.entities[profile.front()].x1, core.DWG1.entities[profile.front()].y1) <= limit;
    // A path kept in the drawing and open by design (a slit, a cut to the edge) is cut as it
    // was made; a contour the path steps built (they classify every path they make) must close,
    // with its pierce on a lead-in in the scrap.
    const bool built = core.DWG1.paths[p].pathkind != 0;
    if (why.empty() && !built && !closed) return true;
    if (why.empty() && profile.empty()) fail(msg(25, 49, "a lead-in with no contour"));
    if (why.empty() && !closed) {
        const entityrecord &head = core.DWG1.entities[profile.front()], &tail = core.DWG1.entities[profile.back()];
        fail(msg(25, 50, "contour open: gap from") + point(tail.x2, tail.y2) + msg(25, 51, " to") + point(head.x1, head.y1));
    }
    if (why.empty()) {
        std::vector<vector2> poly;
        for (int16_t e : profile) appendpoints(core.DWG1.entities[e], poly);
        double area = 0;
        for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) area += (poly[j].x - poly[i].x) * (poly[j].y + poly[i].y);
        const bool ccw = area > 0;
        const pathrecord& path = core.DWG1.paths[p];
        // The kerf lies on the scrap side; without a kerf side the kind of the path tells.
        int scrapinside = -1;
        if (path.kerfside != 0) scrapinside = (ccw == (path.kerfside < 0)) ? 1 : 0;
        else if (path.pathkind == 1 || path.pathkind == 3) scrapinside = 1;
        else if (path.pathkind == 2) scrapinside = 0;
        const double clearance = jointolerance();
        auto nearprofile = [&](double x, double y) {
            for (int16_t e : profile)
                if (distancetoentity(core.DWG1.entities[e], x, y) < clearance) return true;
            return false;
        };
        auto inscrap = [&](double x, double y) { return scrapinside < 0 || insidepolygon(poly, x, y) == (scrapinside == 1); };
        // A hole narrower than the kerf leaves the torch no path inside it: the control cannot
        // offset it. (With the kerf in the geometry the contour here is the offset one.)
        const float kerf = core.DWG1.kerf > core.tolerance ? core.DWG1.kerf : std::fabs(pth.kerfwidth);
        if (scrapinside == 1 && path.kerfside != 0 && kerf > core.tolerance && !kerfingeometry()) {
            double lox = 1e300, hix = -1e300, loy = 1e300, hiy = -1e300;
            auto widen = [&](double x, double y) { lox = std::min(lox, x), hix = std::max(hix, x), loy = std::min(loy, y), hiy = std::max(hiy, y); };
            for (int16_t e : profile) {
                const entityrecord& r = core.DWG1.entities[e];
                widen(r.x1, r.y1);
                widen(r.x2, r.y2);
                if (!isarc(r)) continue;
                // The quarter points an arc passes.
                const double rad = dist(r.x1, r.y1, r.xc, r.yc), a0 = std::atan2(r.y1 - r.yc, r.x1 - r.xc), sweep = sweepof(r);
                for (int q = 0; q < 4; ++q) {
                    double along = r.kind > 0 ? q * halfturn / 2 - a0 : a0 - q * halfturn / 2;
                    while (along < 0) along += 2 * halfturn;
                    while (along >= 2 * halfturn) along -= 2 * halfturn;
                    if (along <= sweep) widen(r.xc + rad * std::cos(q * halfturn / 2), r.yc + rad * std::sin(q * halfturn / 2));
                }
            }
            const double across = std::min(hix - lox, hiy - loy);
            if (across < kerf)
                fail(msg(25, 91, "the hole is") + strsingle(static_cast<float>(std::round(across * 1000) / 1000)) +
                     msg(25, 92, " across, smaller than the kerf of") + strsingle(static_cast<float>(std::round(kerf * 1000) / 1000)));
        }
        const entityrecord& pierce = core.DWG1.entities[chain.front()];
        if (first == 0) {
            fail(msg(25, 52, "no lead-in: the pierce at") + point(pierce.x1, pierce.y1) + msg(25, 53, " on the outline"));
        } else if (nearprofile(pierce.x1, pierce.y1)) {
            fail(msg(25, 54, "the pierce at") + point(pierce.x1, pierce.y1) + msg(25, 53, " on the outline"));
        } else if (!inscrap(pierce.x1, pierce.y1)) {
            fail(msg(25, 54, "the pierce at") + point(pierce.x1, pierce.y1) + msg(25, 58, " inside the part"));
        }
        const entityrecord& out = core.DWG1.entities[chain.back()];
        if (why.empty() && last < chain.size() && nearprofile(out.x2, out.y2))
            fail(msg(25, 56, "the lead-out ends at") + point(out.x2, out.y2) + msg(25, 53, " on the outline"));
        if (why.empty() && last < chain.size() && !inscrap(out.x2, out.y2))
            fail(msg(25, 56, "the lead-out ends at") + point(out.x2, out.y2) + msg(25, 58, " inside the part"));
        // Every written point is rounded to the program's word, as much as half a word's
        // diagonal off the drawn one: more than half the kerf puts the cut into the part
        // wherever the contour runs. A pierce or a lead-out's end nearer the contour than three
        // words can land on it (or, rounded the other way, in the part), and a contour less
        // than four words across has no shape left to cut.
        const double word = wordresolution(), drift = word * std::sqrt(0.5);
        if (why.empty()) {
            auto fromprofile = [&](double x, double y) {
                double d = 1e300;
                for (int16_t e : profile) d = std::min(d, distancetoentity(core.DWG1.entities[e], x, y));
                return d;
            };
            auto rounded = [](double v) { return strsingle(static_cast<float>(std::round(v * 1000) / 1000)); };
            double lox = 1e300, hix = -1e300, loy = 1e300, hiy = -1e300;
            for (const vector2& v : poly) {
                const double x = v.x, y = v.y;
                lox = std::min(lox, x), hix = std::max(hix, x), loy = std::min(loy, y), hiy = std::max(hiy, y);
            }
            const double across = std::min(hix - lox, hiy - loy), din = fromprofile(pierce.x1, pierce.y1);
            const std::string ofwords = msg(25, 125, " of the program's words of") + rounded(word);
            if (kerf > core.tolerance && drift > kerf / 2)
                fail(msg(25, 126, "the cut may run") + rounded(drift) + msg(25, 127, " into the part, more than half the kerf of") + rounded(kerf) +
                     msg(25, 128, ", by the rounding") + ofwords);
            else if (across < 4 * word)
                fail(msg(25, 121, "the contour is") + rounded(across) + msg(25, 122, " across, within four") + ofwords);
            else if (din < 3 * word)
                fail(msg(25, 54, "the pierce at") + point(pierce.x1, pierce.y1) + msg(25, 123, " lies") + rounded(din) +
                     msg(25, 124, " from the contour, within three") + ofwords);
            else if (last < chain.size() && fromprofile(out.x2, out.y2) < 3 * word)
                fail(msg(25, 56, "the lead-out ends at") + point(out.x2, out.y2) + msg(25, 123, " lies") + rounded(fromprofile(out.x2, out.y2)) +
                     msg(25, 124, " from the contour, within three") + ofwords);
        }
        if (why.empty()) fail(leadclash(p, chain, first, last, profile));
    }
    if (why.empty()) return true;
    core.qntext = msg(25, 41, "Path") + strsingle(static_cast<float>(p)) + msg(25, 57, " not cut: ") + why;
    ncnotice(5);
    ++core.partproblems;
    for (int16_t e : members) core.DWG1.entities[e].workmark = 1;
    return false;
}

}  // namespace cnc
