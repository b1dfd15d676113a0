// Path starts for opportunity and dual-kerf cutting: where a contour entered through an
// opportunity starts, its entry and exit, the dual-kerf split, and the circle start.

#include "paths/pathstarts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "config/settings.h"
#include "core/core.h"
#include "core/entityedit.h"
#include "paths/opportunities.h"
#include "paths/pathchains.h"
#include "paths/pathhelpers.h"
#include "paths/pathidentify.h"
#include "paths/pathqueries.h"
#include "paths/pipeline.h"
#include "core/corestate.h"
#include "paths/pathsstate.h"

namespace cnc {

namespace {

constexpr double pathstartspi = 3.141592653589793;

// Takes the radius from the start point to the centre, so it holds for arcs only; callers test
// isarc or rule out lines first.
double radiusof(const entityrecord& e) { return std::hypot(e.x1 - e.xc, e.y1 - e.yc); }
double dist(vector2 a, vector2 b) { return std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y); }
vector2 vec(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }
// Wraps a side number into 1..4 so that neighbours can be found by adding or subtracting: 0
// becomes 4, 5 becomes 1 and -1 becomes 3. The extra + 4 is needed because % keeps the sign of a
// negative operand.
int16_t wrapside(int s) { return static_cast<int16_t>(((s - 1) % 4 + 4) % 4 + 1); }

// Direction of travel at the start point, in radians. For an arc it is the radius to the start
// turned a quarter turn, counter-clockwise for a positive kind and clockwise otherwise: an arc of
// kind 2 starting due east of its centre heads along +y, pi / 2.
double pathstartsstartdirection(const entityrecord& e) {
    if (isline(e)) return std::atan2(static_cast<double>(e.y2) - e.y1, static_cast<double>(e.x2) - e.x1);
    const double s = e.kind > 0 ? 1 : -1;
    return std::atan2(s * (e.x1 - e.xc), -s * (e.y1 - e.yc));
}
double pathstartsenddirection(const entityrecord& e) {
    if (isline(e)) return std::atan2(static_cast<double>(e.y2) - e.y1, static_cast<double>(e.x2) - e.x1);
    const double s = e.kind > 0 ? 1 : -1;
    return std::atan2(s * (e.x2 - e.xc), -s * (e.y2 - e.yc));
}

// Resolves the current path by magnitude, since curpath is negative while a path is being built.
// The result is null outside 1..pathcount, so callers must test it.
pathrecord* currentrecord() {
    const int p = std::abs(pth.curpath);
    return p >= 1 && p <= core.DWG1.pathcount && core.DWG1.paths.valid(p) ? &core.DWG1.paths[p] : nullptr;
}

// A new row taking entity `like`'s attributes, unlinked; 0 at the capacity (reported).
int16_t newlike(int16_t like, int16_t kind, vector2 a, vector2 b, vector2 c = {}) {
    // newentity reports through core.statusflag and the new row is then read from NLS. Kind, role,
    // links and kerf code are not taken from the row given as the pattern; callers set the role
    // and link the row themselves.
    newentity();
    if (core.statusflag != 0) return 0;
    drawingrecord& d = core.DWG1;
    const int16_t n = d.NLS;
    entityrecord& e = d.entities[n];
    e = entityrecord{};
    if (entityinuse(like)) {
        const entityrecord& s = d.entities[like];
        e.path = s.path, e.layer = s.layer, e.process = s.process, e.processclass = s.processclass, e.placement = s.placement;
    }
    e.kind = kind;
    e.x1 = a.x, e.y1 = a.y, e.x2 = b.x, e.y2 = b.y, e.xc = c.x, e.yc = c.y;
    return n;
}
// Puts a row at the head of the chain. The old prev link of the former head is overwritten without
// being followed, so this fits only the first entity of a path.
void linkbefore(int16_t n, int16_t first) {
    drawingrecord& d = core.DWG1;
    d.entities[n].next = first;
    d.entities[n].prev = 0;
    d.entities[first].prev = n;
    pth.firstent = n;
    notepathmember(n);
}
// Inserts a row behind any member, in mid-chain or at the end. lastent moves only when the row
// goes behind the entity it names, so it must be current before the call.
void linkafter(int16_t n, int16_t last) {
    drawingrecord& d = core.DWG1;
    const int16_t after = d.entities[last].next;
    d.entities[n].prev = last;
    d.entities[n].next = after;
    d.entities[last].next = n;
    if (entityinuse(after)) d.entities[after].prev = n;
    if (pth.lastent == last) pth.lastent = n;
    notepathmember(n);
}

// Straight entry from S0 through Q, oppheight off the start; the two rows, or none when the
// table is full (the count and links are then as they were).
bool straightentry(vector2 s0, int16_t k, int16_t out[2]) {
    drawingrecord& d = core.DWG1;
    const int16_t first = pth.firstent;
    if (!entityinuse(first)) return false;
    // Room for both rows is tested before either is made, so a full table cannot leave half an
    // entry linked to the contour.
    if (d.NLS + 2 > d.entities.capacity()) {
        newentity();  // reports the full table
        core.statusflag = 1;
        return false;
    }
    const entityrecord& f = d.entities[first];
    const vector2 start{f.x1, f.y1};
    // Q lies on the kerf side, where the loop of the profile before stands: off the part.
    const double a = pathstartsstartdirection(f) - k * pathstartspi / 2;
    // With k = 1, a contour starting at (0,0) along +x and oppheight 10, the angle is -90 degrees
    // and Q is (0,-10), to the right of travel. With k = -1 it would be (0,10).
    const vector2 q = vec(start.x + pth.oppheight * std::cos(a), start.y + pth.oppheight * std::sin(a));
    // The entry is built backwards from the contour: Q to the start goes in front of the first
    // entity, then S0 to Q in front of that. Travel is therefore S0, Q, start, and out[0] is the
    // line that touches the contour.
    out[0] = newlike(first, 1, q, start);
    d.entities[out[0]].role = 1;
    linkbefore(out[0], first);
    out[1] = newlike(first, 1, s0, q);
    d.entities[out[1]].role = 1;
    linkbefore(out[1], out[0]);
    return true;
}

// The two entry lines taken away again: the first entity and the count as before.
void dropentry(const int16_t rows[2], int16_t first) {
    drawingrecord& d = core.DWG1;
    if (!entityinuse(first)) return;
    d.entities[first].prev = 0;
    pth.firstent = first;
    for (int k = 0; k < 2; ++k)
        if (rows[k] == d.NLS) {
            d.entities[d.NLS] = entityrecord{};
            --d.NLS;
        }
}

// Gives the current path its lead-in from S0, either two lines or a line and a quarter circle.
// firstent must be current on entry; a full table is reported through core.statusflag, which the
// caller has to test.
void addentry(vector2 s0, int16_t k) {
    drawingrecord& d = core.DWG1;
    const int16_t first = pth.firstent;
    if (!entityinuse(first)) return;
    // Only entry types 2 and 3 with a usable length get the arc, and both get the same quarter
    // circle. Every other setting, type 0 included, falls back to the straight entry, because the
    // path must still be reached from S0.
    if ((pth.entrytype != 2 && pth.entrytype != 3) || !(pth.entrylength > core.tolerance)) {
        int16_t rows[2];
        straightentry(s0, k, rows);
        return;
    }
    if (d.NLS + 2 > d.entities.capacity()) {
        newentity();
        core.statusflag = 1;
        return;
    }
    const entityrecord& f = d.entities[first];
    const vector2 start{f.x1, f.y1};
    const double r = std::min(pth.exitlength, pth.oppheight);
    const double theta = pathstartsstartdirection(f);
    // The quarter circle stands on the kerf side, off the part, and turns away from its centre
    // so that it meets the start along the contour.
    const vector2 c = vec(start.x + r * std::cos(theta - k * pathstartspi / 2), start.y + r * std::sin(theta - k * pathstartspi / 2));
    // A contour along +x from (0,0) with k = 1 and r = 5 has its centre at (0,-5). The sign is -1,
    // the start lies at 90 degrees from the centre, and the arc begins at 180 degrees, at (-5,-5).
    // It runs clockwise to (0,0) and arrives heading along +x.
    const int16_t sign = k >= 0 ? -1 : 1;
    const double at = std::atan2(start.y - c.y, start.x - c.x) - sign * pathstartspi / 2;
    const vector2 a0 = vec(c.x + r * std::cos(at), c.y + r * std::sin(at));
    const int16_t arc = newlike(first, static_cast<int16_t>(2 * sign), a0, start, c);
    d.entities[arc].role = 1;
    linkbefore(arc, first);
    const int16_t l = newlike(first, 1, s0, a0);
    d.entities[l].role = 1;
    linkbefore(l, arc);
}

// Adds the lead-out behind lastent, which must be current. Nothing is added for exit type 0 or a
// length within tolerance. Types 2 and 3 both give a quarter circle; the others give a straight
// line.
void addexit(int16_t k) {
    drawingrecord& d = core.DWG1;
    if (pth.exittype < 1 || !(pth.exitlength > core.tolerance)) return;
    const int16_t last = pth.lastent;
    if (!entityinuse(last)) return;
    const entityrecord& e = d.entities[last];
    const vector2 end{e.x2, e.y2};
    // The straight exit leaves 45 degrees off the direction of travel, to the right for a positive
    // k and to the left for a negative one.
    const double a = pathstartsenddirection(e) - k * pathstartspi / 4;
    int16_t n = 0;
    if (pth.exittype == 2 || pth.exittype == 3) {
        // The radius is held to oppheight when that is set: exitlength 5 with oppheight 3 gives 3,
        // while oppheight 0 leaves 5.
        const double r = std::min(pth.exitlength, pth.oppheight > core.tolerance ? pth.oppheight : pth.exitlength);
        const double tangent = pathstartsenddirection(e);
        const int16_t sign = k >= 0 ? -1 : 1;
        // The centre stands square to the travel on the exit side, so the arc leaves tangent to
        // the contour. For an end at (0,0) heading along +x with k = 1 and r = 5, the centre is
        // (0,-5) and the exit ends at (5,-5).
        const vector2 c = vec(end.x + r * std::cos(tangent + sign * pathstartspi / 2), end.y + r * std::sin(tangent + sign * pathstartspi / 2));
        const double at = std::atan2(end.y - c.y, end.x - c.x) + sign * pathstartspi / 2;
        n = newlike(last, static_cast<int16_t>(2 * sign), end, vec(c.x + r * std::cos(at), c.y + r * std::sin(at)), c);
    } else {
        n = newlike(last, 1, end, vec(end.x + pth.exitlength * std::cos(a), end.y + pth.exitlength * std::sin(a)));
    }
    if (n == 0) return;
    d.entities[n].role = 8;
    linkafter(n, last);
}

// Reduces the kerf side to -1 or +1 for use as a multiplier. A side of 0 counts as -1, so the
// result cannot be 0 and side arithmetic such as f - k always moves by one.
int16_t pathstartskerfof(const pathrecord& r) { return r.kerfside == 0 ? int16_t{-1} : static_cast<int16_t>(r.kerfside > 0 ? 1 : -1); }

void reversecurrent(pathrecord& r) {
    // A side of 0 turns into 1, which agrees with pathstartskerfof reading 0 as -1. Side and
    // direction must change together, or the kerf would land on the other side of the same
    // contour.
    r.kerfside = static_cast<int16_t>(r.kerfside == 0 ? 1 : -r.kerfside);
    reversepath();
    findpathends();
}

void opportunityentry(pathrecord& path, int16_t p);

}  // namespace

// Chooses the box side where a dual-kerf contour is split and whether the path must first be
// reversed. Sides run counter-clockwise: 1 left, 2 bottom, 3 right, 4 top; a split of 0 means one
// pass. The early returns clear the two arguments but leave pth.splitside and pth.reversekerf as
// they were, so read the arguments.
void choosesplitside(int16_t& split, int16_t& reverse) {
    split = 0;
    reverse = 0;
    pathrecord* r = currentrecord();
    if (r == nullptr || r->pathpart < 0) return;
    const int16_t k = pathstartskerfof(*r);
    const float* b = r->pathbox;
    const float w = b[2] - b[0], h = b[3] - b[1], cx = (b[0] + b[2]) / 2, cy = (b[1] + b[3]) / 2;
    int shape = 0;  // 1 wide (short sides 1 and 3), 2 tall (short sides 2 and 4)
    // A box counts as elongated only when one side is more than twice the other: 100 x 40 is wide,
    // 100 x 60 is neither.
    if (w / 2 > h) shape = 1;
    else if (h / 2 > w) shape = 2;
    auto isshort = [&](int16_t s) { return shape == 1 ? (s == 1 || s == 3) : shape == 2 ? (s == 2 || s == 4) : false; };
    findpathfirst();
    if (!entityinuse(core.NL)) return;
    const float x = core.DWG1.entities[core.NL].x1, y = core.DWG1.entities[core.NL].y1;
    int16_t f = 0;
    bool corner = false;
    // Finds the side the path starts on, from quarters of the box. In a corner the kerf side
    // decides: a start at (10,90) in a 100 x 100 box is side 1 for k = 1, which goes on down the
    // left, and side 4 for k = -1, which goes on along the top.
    if (x < b[0] + w / 4 || x > b[0] + 3 * w / 4) {
        const bool left = x < b[0] + w / 4;
        const bool top = y > b[1] + 3 * h / 4, bottom = y < b[1] + h / 4;
        if (top || bottom) {
            corner = true;
            if (k == 1) f = top ? (left ? 1 : 4) : (left ? 2 : 3);
            else f = top ? (left ? 4 : 3) : (left ? 1 : 2);
        } else {
            f = left ? 1 : 3;
        }
    } else {
        f = y > cy ? 4 : 2;
    }
    (void)cx;
    // p, n and o are the sides before, after and opposite the start side in the sense given by k.
    // With f = 1 and k = 1 they are 4, 2 and 3; with k = -1, p and n change places.
    const int16_t p = wrapside(f - k), n = wrapside(f + k), o = wrapside(f + 2 * k);
    auto m = [&](int16_t s) { return r->sideflags[s - 1]; };
    int count = 0;
    for (int s = 1; s <= 4; ++s) count += m(static_cast<int16_t>(s)) != 0 ? 1 : 0;
    // The split goes opposite the start, which makes the two passes similar in length. On an
    // elongated box whose opposite side is long it goes to p, which is then short: a 100 x 40 box
    // started at the bottom with k = 1 is split on the left.
    auto ascountzero = [&] { split = shape != 0 && !isshort(o) ? p : o; };
    switch (count) {
        case 0: ascountzero(); break;
        case 1:
            // The flagged side lies just before the start. The split goes to the opposite side or
            // the next one, neither of them flagged, and the path is reversed.
            if (m(f) == 0 && m(p) != 0) {
                split = shape != 0 ? (isshort(o) ? o : n) : o;
                reverse = 1;
            } else if (m(f) == 0 && m(p) == 0 && m(n) == 0) {
                split = p;
                reverse = 1;
            } else {
                ascountzero();
            }
            break;
        case 2:
            if (m(f) != 0 && m(p) == 0) {
                split = p;
            } else if (m(f) != 0) {
                split = shape != 0 ? (isshort(o) ? n : o) : o;
                reverse = 1;
            } else if (m(p) != 0 && m(n) != 0) {
                split = o;
            } else if (m(p) != 0) {
                // Here p and o are the flagged sides. A box that is not elongated is split at n;
                // an elongated one at n only if n is short, otherwise at the start side if the
                // start is in a corner. Failing that, the split stays 0 and the path is only
                // reversed.
                split = shape == 0 ? n : isshort(n) ? n : corner ? f : 0;
                reverse = 1;
            } else {
                split = n;
                reverse = 1;
            }
            break;
        // One side is left without a flag and the split goes there. If that is the start side and
        // the start is not in a corner, both results stay 0.
        case 3:
            if (m(f) != 0 && m(p) == 0) {
                split = p;
            } else if (m(f) != 0 && m(n) != 0) {
                split = o;
            } else if (m(f) != 0) {
                split = n;
                reverse = 1;
            } else if (corner) {
                split = f;
                reverse = 1;
            }
            break;
        default: break;
    }
    // Kept for findsplitpoint, which takes the side from pth.splitside and not from an argument.
    pth.splitside = split;
    pth.reversekerf = reverse;
}

// Finds where the centre line of the box meets the contour nearest the middle of the chosen side.
// The result is in splitpoint and splitentity; statusflag 1 means no crossing or no valid side.
// answerflag 1 means an opportunity lies close by, so callers must read it before another routine
// uses that register.
void findsplitpoint() {
    core.answerflag = 0;
    core.statusflag = 0;
    pathrecord* r = currentrecord();
    if (r == nullptr) {
        core.statusflag = 1;
        return;
    }
    const drawingrecord& d = core.DWG1;
    const int16_t p = static_cast<int16_t>(std::abs(pth.curpath));
    const float* b = r->pathbox;
    const float cx = (b[0] + b[2]) / 2, cy = (b[1] + b[3]) / 2;
    vector2 from{};
    bool horizontal = true;
    switch (pth.splitside) {
        case 1: from = {b[0], cy}; break;
        case 2: from = {cx, b[1]}, horizontal = false; break;
        case 3: from = {b[2], cy}; break;
        case 4: from = {cx, b[3]}, horizontal = false; break;
        default: core.statusflag = 1; return;
    }
    // The centre line as a local infinite line: the table is not grown for it.
    double best = -1;
    vector2 at{};
    int16_t hit = 0;
    findpathfirst();
    int16_t e = core.NL;
    const int16_t first = e;
    // The walk is bounded by the number of rows, so a damaged chain cannot keep it running. An
    // open chain ends on a link of 0, a closed one on coming back to its first entity.
    for (int steps = 0; steps < d.NLS && entityinuse(e); ++steps) {
        const entityrecord& x = d.entities[e];
        if (std::abs(x.path) != p) break;
        vector2 c[2];
        int count = 0;
        if (isline(x)) {
            const double dx = x.x2 - x.x1, dy = x.y2 - x.y1;
            const double den = horizontal ? dy : dx;
            // A line parallel to the centre line has no single crossing, and dividing by its
            // near-zero extent would give a meaningless point.
            if (std::fabs(den) > 1e-12) {
                const double t = horizontal ? (from.y - x.y1) / dy : (from.x - x.x1) / dx;
                c[count++] = vec(x.x1 + t * dx, x.y1 + t * dy);
            }
        } else if (isarc(x)) {
            const double rr = radiusof(x);
            const double off = horizontal ? from.y - x.yc : from.x - x.xc;
            // An arc whose centre is farther from the centre line than its radius is not reached
            // by it. At exact tangency both crossings are the same point, which does no harm to
            // the search for the nearest.
            if (std::fabs(off) <= rr) {
                const double h = std::sqrt(rr * rr - off * off);
                if (horizontal) c[count++] = vec(x.xc - h, from.y), c[count++] = vec(x.xc + h, from.y);
                else c[count++] = vec(from.x, x.yc - h), c[count++] = vec(from.x, x.yc + h);
            }
        }
        for (int k = 0; k < count; ++k) {
            // The crossings were worked out for the endless line and the full circle, so those
            // beyond the actual entity are dropped here.
            if (!opponentity(x, c[k], core.widetolerance)) continue;
            const double dd = dist(c[k], from);
            // A notched contour can be crossed several times on one side. For side 1 of a box
            // starting at x = 0, crossings at x = 5 and x = 60 lie 5 and 60 away, and the first is
            // taken.
            if (best < 0 || dd < best) {
                best = dd;
                at = c[k];
                hit = e;
            }
        }
        e = x.next;
        if (e == first) break;
    }
    if (hit == 0) {
        core.statusflag = 1;
        return;
    }
    const entityrecord& h = d.entities[hit];
    // Lines count as corner entities, and so do arcs of at most a quarter turn. The chord test
    // rules out full circles, whose ends coincide. With cornerentry on, the split moves to the
    // start of such an entity, so an existing corner is used instead of a new break.
    const bool cornerentity = isline(h) || (isarc(h) && std::hypot(h.x2 - h.x1, h.y2 - h.y1) >= core.widetolerance &&
                                            oppentitylength(h) / std::max(radiusof(h), 1e-9) <= pathstartspi / 2 + 1e-9);
    if (pth.cornerentry != 0 && cornerentity) at = {h.x1, h.y1};
    pth.splitpoint = at;
    pth.splitentity = hit;
    for (int16_t k = 1; k <= pth.opportunitycount && static_cast<std::size_t>(k) < pth.opportunitylist.size(); ++k) {
        const opportunityrow& o = pth.opportunitylist[static_cast<std::size_t>(k)];
        if (o.state == 0 || (o.layera != p && o.layerb != p)) continue;
        vector2 q;
        if (o.layera == p) {
            q = o.pointa;
        } else {
            // loadpath is called just for its bridge end; the pen position is put back so that the
            // search does not move it.
            const vector2 kept = core.penpos;
            loadpath(k);
            q = pth.bridgeend;
            core.penpos = kept;
        }
        if (dist(q, at) < pth.oppwidthwork) {
            core.answerflag = 1;
            break;
        }
    }
}

// Makes the split point the end of splitentity, which reversetail relies on. A point at an
// entity's start is handed to the entity before it, a point at the end needs no break, and
// anything between breaks the entity, with the row keeping the part up to the point.
void snapsplitpoint() {
    drawingrecord& d = core.DWG1;
    const int16_t h = pth.splitentity;
    if (!entityinuse(h)) return;
    const entityrecord& e = d.entities[h];
    if (dist(pth.splitpoint, {e.x1, e.y1}) < core.tolerance) {
        pth.splitpoint = {e.x1, e.y1};
        if (entityinuse(e.prev)) {
            pth.splitentity = e.prev;
            pth.splitpoint = {d.entities[e.prev].x2, d.entities[e.prev].y2};
            return;
        }
        core.breakpoint = pth.splitpoint;
        breakatpoint(h);
        return;
    }
    if (dist(pth.splitpoint, {e.x2, e.y2}) < core.tolerance) {
        pth.splitpoint = {e.x2, e.y2};
        return;
    }
    core.breakpoint = pth.splitpoint;
    breakatpoint(h);
}

// Turns round everything behind the split. Before, the contour runs from start to split and on
// back to the start; afterwards both halves run from start to split, each with its own kerf side.
// The chain A, B, C, D split after B becomes A, B, D, C.
void reversetail() {
    drawingrecord& d = core.DWG1;
    pathrecord* r = currentrecord();
    const int16_t h = pth.splitentity;
    if (r == nullptr || !entityinuse(h)) return;
    findpathends();
    const int16_t last = pth.lastent, follow = d.entities[h].next;
    if (!entityinuse(follow) || h == last) return;
    const int16_t side = static_cast<int16_t>(-pathstartskerfof(*r));
    int16_t e = last;
    for (int steps = 0; steps < d.NLS && entityinuse(e); ++steps) {
        entityrecord& x = d.entities[e];
        // The link to the previous entity is read before prev and next are swapped, as the walk
        // goes backwards from the last entity.
        const int16_t before = x.prev;
        std::swap(x.x1, x.x2);
        std::swap(x.y1, x.y2);
        // The sign of kind is the arc's sense of rotation, so exchanging the end points alone
        // would describe the complementary arc.
        if (isarc(x)) x.kind = static_cast<int16_t>(-x.kind);
        std::swap(x.prev, x.next);
        x.kerfcode = side;
        // The geometry stored with the row belongs to the old direction and is marked invalid.
        x.geomvalid = 0;
        if (e == follow) break;
        e = before;
    }
    // The old last entity now follows the split, and the one that followed it ends the chain.
    d.entities[h].next = last;
    // The swaps left the two outer links of the turned section pointing the old way: the old last
    // entity had no predecessor and follow still led back to the split entity. Without these
    // repairs the chain would run in a circle.
    d.entities[last].prev = h;
    d.entities[follow].next = 0;
    pth.lastent = follow;
}

// Decides whether the ordinary entry step still has work on this path: answerflag 1 says the entry
// is dealt with here, 0 leaves it to that step. It acts in CAD mode with a nest plate outline, or
// in nesting with placed parts and opportunities on.
void preparepath() {
    core.answerflag = 0;
    const bool cad = core.cadmode != 0 && core.nestmode == 0;
    const bool nesting = core.nestmode != 0;
    if (!((cad && pth.partsfound > 0 && pth.outlinemode == 1) || (nesting && pth.placedcount > 0 && pth.opportunities != 0))) return;
    if (!(pth.partsfound > 0 && ((nesting && pth.opportunities != 0) || (cad && pth.outlinemode == 1)))) return;
    pathrecord* r = currentrecord();
    if (r == nullptr) return;
    const int16_t p = static_cast<int16_t>(std::abs(pth.curpath));
    if (r->opportunityrole == 0) {
        // A path without an opportunity is at most reversed, and only when both kerf sides are in
        // use. The split side is not used here.
        if (pth.singlekerf == 0) {
            findpathends();
            int16_t split = 0, reverse = 0;
            choosesplitside(split, reverse);
            if (reverse != 0) reversecurrent(*r);
        }
        return;
    }
    opportunityentry(*r, p);
    // Finished in every case: the entry step leaves a path entered through an opportunity alone.
    core.answerflag = 1;
}

namespace {

// Starts the contour at its opportunity point and gives it entry and exit, as two passes with
// opposite kerf when a split side is found, otherwise as one. The order matters: restart the
// chain, reverse if asked, add the entry, then split.
void opportunityentry(pathrecord& path, int16_t p) {
    pathrecord* r = &path;
    drawingrecord& d = core.DWG1;
    if (r->opportunityrole != 1) return;
    int16_t row = 0;
    for (int16_t k = 1; k <= pth.opportunitycount && static_cast<std::size_t>(k) < pth.opportunitylist.size(); ++k) {
        const opportunityrow& o = pth.opportunitylist[static_cast<std::size_t>(k)];
        // The row sought is a live one that has this path as its B side, the side that is entered;
        // layer A is where the cut comes from, with 0 for the plate edge.
        if (o.state != 0 && o.layerb == p) {
            row = k;
            break;
        }
    }
    if (row == 0) return;
    const opportunityrow o = pth.opportunitylist[static_cast<std::size_t>(row)];
    pth.opplayera = o.layera;
    pth.opplayerb = o.layerb;
    const vector2 keptpen = core.penpos;
    loadpath(row);
    core.penpos = keptpen;
    const vector2 pointa = pth.bridgestart, pointb = pth.bridgeend;
    vector2 s0 = o.bridgepoint;
    if (o.layera == 0) {
        s0 = pointa;
    } else if (o.state == -2) {
        // In this state the entry begins where path A ends. curpath is switched for the lookup,
        // which also overwrites firstent and lastent, so the ends of this path are found again
        // below.
        const int16_t kept = pth.curpath;
        pth.curpath = o.layera;
        findpathends();
        if (entityinuse(pth.lastent)) s0 = {d.entities[pth.lastent].x2, d.entities[pth.lastent].y2};
        pth.curpath = kept;
    }
    findpathends();
    if (!entityinuse(o.entityb)) return;
    const bool startsthere = pth.firstent == o.entityb && dist(pointb, {d.entities[o.entityb].x1, d.entities[o.entityb].y1}) < core.tolerance;
    if (!startsthere) {
        // A point close to the entity's start does not break it; the contour starts at the
        // entity's own start instead, which avoids tiny pieces. With a working width of 4 the
        // limit is 8: a point 5 along uses the existing start, one 12 along breaks the entity.
        const float limit = pth.oppwidthwork < core.tolerance ? 10 * core.widetolerance : 2 * pth.oppwidthwork;
        int16_t at = o.entityb;
        if (o.alongb >= limit) {
            core.breakpoint = pointb;
            breakatpoint(o.entityb);
            if (core.statusflag != 0) {
                core.statusflag = 1;
                return;
            }
            // After a break the contour starts with the second piece. If nothing was broken
            // because the point is the entity's end, it starts with the following entity.
            if (core.breakresult == 0 && entityinuse(core.pairentity2)) at = core.pairentity2;
            else if (dist(pointb, {d.entities[o.entityb].x2, d.entities[o.entityb].y2}) < core.endtolerance) at = d.entities[o.entityb].next;
        }
        findpathends();
        if (entityinuse(at)) restartchain(at);
        if (pth.tagmode > 0 && settings.addentrymode != 1) applypathendgap();
        findpathends();
    }
    const int16_t k = r->kerfside;
    checkpathsjoin();
    // Two passes need a closed contour, since both run from the same start to the same split
    // point. Paths with a part number of 0 or below are left in one pass.
    if (r->pathpart > 0 && pth.dualcut == 1 && pth.joinflag != 0) {
        int16_t split = 0, reverse = 0;
        choosesplitside(split, reverse);
        r->splitmark = split;
        if (reverse != 0) reversecurrent(*r);
        if (split != 0) {
            const int16_t kk = r->kerfside;
            const int16_t first = pth.firstent;
            int16_t rows[2] = {0, 0};
            if (straightentry(s0, kk, rows)) {
                pth.splitside = split;
                findsplitpoint();
                const bool nearopportunity = core.answerflag != 0;
                if (core.statusflag != 0) {
                    // No split point: the single-pass entry below is the only lead.
                    core.statusflag = 0;
                    dropentry(rows, first);
                    findpathends();
                } else {
                    // The snap must come first: reversetail turns whole entities only, so the
                    // split has to lie at the end of one.
                    snapsplitpoint();
                    reversetail();
                    // The second pass starts with the first entry line again, its kerf the other side.
                    const entityrecord q = d.entities[rows[0]];
                    const int16_t copy = newlike(rows[0], 1, {q.x1, q.y1}, {q.x2, q.y2});
                    if (copy != 0) {
                        d.entities[copy].role = 1;
                        d.entities[copy].kerfcode = static_cast<int16_t>(-q.kerfcode);
                        // Placed between the two halves, the copy makes the order S0 to Q, Q to
                        // start, start to split, then again Q to start, and start to split the
                        // other way round.
                        linkafter(copy, pth.splitentity);
                    }
                    findpathends();
                    // Each pass gets its own 45 degree exit at the split, turned to opposite sides
                    // because their kerf sides differ. They are left out where an opportunity lies
                    // within the working width of the split.
                    if (!nearopportunity && pth.exitlength > core.tolerance) {
                        const int16_t kx = pathstartskerfof(*r);
                        const entityrecord& hh = d.entities[pth.splitentity];
                        const double a1 = pathstartsenddirection(hh) - kx * pathstartspi / 4;
                        const vector2 e1{hh.x2, hh.y2};
                        // Going in directly behind the split entity, this exit ends the first pass
                        // ahead of the copied entry line.
                        const int16_t x1 = newlike(pth.splitentity, 1, e1, vec(e1.x + pth.exitlength * std::cos(a1), e1.y + pth.exitlength * std::sin(a1)));
                        if (x1 != 0) {
                            d.entities[x1].role = 8;
                            linkafter(x1, pth.splitentity);
                        }
                        findpathends();
                        const entityrecord& ll = d.entities[pth.lastent];
                        const double a2 = pathstartsenddirection(ll) + kx * pathstartspi / 4;
                        const vector2 e2{ll.x2, ll.y2};
                        const int16_t x2 = newlike(pth.lastent, 1, e2, vec(e2.x + pth.exitlength * std::cos(a2), e2.y + pth.exitlength * std::sin(a2)));
                        if (x2 != 0) {
                            d.entities[x2].role = 8;
                            linkafter(x2, pth.lastent);
                        }
                    }
                    return;
                }
            } else if (core.statusflag != 0) {
                return;
            }
        }
    }
    addentry(s0, r->kerfside);
    if (core.statusflag != 0) return;
    findpathends();
    addexit(k == 0 ? int16_t{-1} : r->kerfside);
}

}  // namespace

// Moves the path start from entity to entity until choosesplitside is content with it or asks for
// a reversal. If neither happens, the start comes back to where it was: four entities give four
// restarts and five tests.
void alignpathstart() {
    pathrecord* r = currentrecord();
    if (r == nullptr) return;
    const drawingrecord& d = core.DWG1;
    findpathends();
    int members = 0;
    for (int16_t e = pth.firstent; entityinuse(e) && members < d.NLS; e = d.entities[e].next) {
        ++members;
        if (e == pth.lastent) break;
    }
    // One turn of the contour at most: every start position then has been tried.
    bool reversed = false;
    int16_t split = 0;
    for (int steps = 0; steps <= members; ++steps) {
        findpathends();
        int16_t reverse = 0;
        choosesplitside(split, reverse);
        if (reverse != 0) {
            reversecurrent(*r);
            reversed = true;
            break;
        }
        // No split wanted, or no opportunity on this path: the present start is kept. Otherwise
        // the next entity is tried.
        if (split == 0 || r->opportunityrole == 0) return;
        const int16_t next = entityinuse(pth.firstent) ? d.entities[pth.firstent].next : int16_t{0};
        if (!entityinuse(next)) return;
        restartchain(next);
    }
    if (!reversed || settings.commoncutnest == 0) return;
    // A reversed nested contour steps its start on until the contour ends on a side it may be
    // left open on, or back on its start side after another; one turn at most.
    int marked = 0;
    for (int16_t f : r->sideflags) marked += f != 0 ? 1 : 0;
    // With no side or all four flagged, no end side is better than another, so there is nothing to
    // look for.
    if (marked == 0 || marked == 4) return;
    findpathends();
    const int16_t original = pth.firstent;
    auto sideat = [](int16_t e) {
        // boxsideofentry works on the entity in core.NL, so the register is borrowed and put back.
        const int16_t keptnl = core.NL;
        core.NL = e;
        int16_t side = 0;
        boxsideofentry(side);
        core.NL = keptnl;
        return side;
    };
    const int16_t s0 = sideat(original);
    bool othermet = false;
    for (int steps = 0; steps < members; ++steps) {
        findpathends();
        const int16_t next = entityinuse(pth.firstent) ? d.entities[pth.firstent].next : int16_t{0};
        if (!entityinuse(next)) return;
        restartchain(next);
        if (next == original) return;  // a whole turn: the start is back where it was
        findpathends();
        // Once the start has moved on, the last entity is the one just passed, and its side is
        // where the contour would end.
        const int16_t side = sideat(pth.lastent);
        if (side == s0 && othermet) return;
        if (side != s0) othermet = true;
        // The end must be on a side without a flag and, if a split side was chosen, on that very
        // side.
        if (side >= 1 && side <= 4 && r->sideflags[side - 1] == 0 && (split == 0 || side == split)) return;
    }
}

// Breaks a circle at the part's start angle and restarts the chain there. It must keep the
// opportunity rows in step, as they refer to the circle by entity and distance along it.
void breakcircleatstart() {
    drawingrecord& d = core.DWG1;
    pathrecord* r = currentrecord();
    // The drawing program's own runs cut a circle whole from its seam; the start is turned to
    // the part start only where parts are cut through opportunities or nested.
    if (r == nullptr || settings.addentrymode != 0 || (core.nestmode == 0 && pth.opportunities == 0)) return;
    findpathends();
    const int16_t c = pth.firstent;
    if (!entityinuse(c) || !isarc(d.entities[c])) return;
    // A copy, because breaking the circle shortens the row it came from.
    const entityrecord arc = d.entities[c];
    const double rad = radiusof(arc);
    const double sweep = oppentitylength(arc) / std::max(rad, 1e-9);
    // Only arcs of more than half a turn are treated as circles.
    if (!(sweep > pathstartspi)) return;
    circlestartangle();
    const double angle = pth.partstart > 7 ? pathstartspi / 2 : core.anglereg;
    const vector2 at = vec(arc.xc + rad * std::cos(angle), arc.yc + rad * std::sin(angle));
    if (!opponentity(arc, at, core.widetolerance)) return;
    const double along = oppdistancealong(arc, at);
    // The start angle is already at the seam, so a break would only cut off a sliver.
    if (!(along > core.widetolerance)) return;
    // The distance along is beyond tolerance here, so this holds only when the point is reached
    // near the end of an almost full turn.
    const bool onseam = dist(at, {arc.x1, arc.y1}) < core.widetolerance;
    core.breakpoint = at;
    breakatpoint(c);
    if (core.statusflag != 0 || core.breakresult < 0 || !entityinuse(core.pairentity2)) return;
    const int16_t piece = core.pairentity2;
    const double firstlength = oppentitylength(d.entities[c]);
    findpathends();
    restartchain(piece);
    if (onseam && r->exitlead.profileentity != 0) r->exitlead.profileentity = piece;
    for (int16_t k = 1; k <= pth.opportunitycount && static_cast<std::size_t>(k) < pth.opportunitylist.size(); ++k) {
        opportunityrow& o = pth.opportunitylist[static_cast<std::size_t>(k)];
        // Rows beyond the break move to the new piece and lose the length of the first: with a
        // break at 20, a row at 50 becomes 30 along the piece. A row exactly at the break stays
        // with the first piece, at its end.
        if (o.entitya == c && o.alonga > firstlength) o.entitya = piece, o.alonga = static_cast<float>(o.alonga - firstlength);
        if (o.entityb == c && o.alongb > firstlength) o.entityb = piece, o.alongb = static_cast<float>(o.alongb - firstlength);
    }
}

}  // namespace cnc
