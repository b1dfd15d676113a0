// The rapid check before a path: a rapid that would pass over contours already cut either
// lifts the head or is routed round the contour cut last through axis-parallel via points.
#include <algorithm>
#include <cmath>

#include "config/config.h"
#include "core/core.h"
#include "nc/ncregisters.h"
#include "nc/ncroutines.h"
#include "nc/processtable.h"
#include "paths/paths.h"
#include "ui/ui.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nesting/engine/nestmodel.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {

namespace {

float rapidroutedistance(vector2 a, vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
float manhattan(vector2 a, vector2 b) { return std::fabs(a.x - b.x) + std::fabs(a.y - b.y); }

// Points where the segment a-b crosses entity e (a line or an arc), as parameters along a-b.
int crossings(vector2 a, vector2 b, const entityrecord& e, float out[2]) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double eps = 1e-6;
    int n = 0;
    const int16_t kind = static_cast<int16_t>(std::abs(e.kind));
    if (kind == 1) {
        const double ex = e.x2 - e.x1, ey = e.y2 - e.y1;
        const double den = dx * ey - dy * ex;
        if (std::fabs(den) < 1e-12) return 0;
        const double t = ((e.x1 - a.x) * ey - (e.y1 - a.y) * ex) / den;
        const double u = ((e.x1 - a.x) * dy - (e.y1 - a.y) * dx) / den;
        if (t >= -eps && t <= 1 + eps && u >= -eps && u <= 1 + eps) out[n++] = static_cast<float>(t);
        return n;
    }
    if (kind != 2) return 0;
    const double r = std::hypot(e.x1 - e.xc, e.y1 - e.yc);
    const double fx = a.x - e.xc, fy = a.y - e.yc;
    const double qa = dx * dx + dy * dy;
    if (qa < 1e-12) return 0;
    const double qb = 2 * (fx * dx + fy * dy), qc = fx * fx + fy * fy - r * r;
    const double disc = qb * qb - 4 * qa * qc;
    if (disc < 0) return 0;
    const double root = std::sqrt(disc);
    const double s0 = std::atan2(e.y1 - e.yc, e.x1 - e.xc), s1 = std::atan2(e.y2 - e.yc, e.x2 - e.xc);
    const bool full = std::hypot(e.x2 - e.x1, e.y2 - e.y1) < core.widetolerance;
    for (double t : {(-qb - root) / (2 * qa), (-qb + root) / (2 * qa)}) {
        if (t < -eps || t > 1 + eps) continue;
        const double ang = std::atan2(fy + t * dy, fx + t * dx);
        bool inside = full;
        if (!full) {
            // Sweep from start to end in the arc's own direction.
            const double twopid = 6.283185307179586;
            auto norm = [&](double v) {
                while (v < 0) v += twopid;
                while (v >= twopid) v -= twopid;
                return v;
            };
            const double sweep = e.kind > 0 ? norm(s1 - s0) : norm(s0 - s1);
            const double at = e.kind > 0 ? norm(ang - s0) : norm(s0 - ang);
            inside = at <= sweep + 1e-9;
        }
        if (inside) out[n++] = static_cast<float>(t);
    }
    return n;
}

int16_t processclassofpath(int16_t p) {
    if (!core.DWG1.pathnumberok(p)) return -1;
    const int16_t pr = core.DWG1.paths[p].process;
    return processclassof(pr);
}

bool insidebox(vector2 v, const std::array<float, 4>& b) { return v.x >= b[0] && v.x <= b[2] && v.y >= b[1] && v.y <= b[3]; }

// The box of a move, grown past the slack of movehitsbox's side test by a margin rounding cannot
// reach: a path box clear of it is neither hit by the move nor holds its start, so the box test
// need not be made. A box or move that is no number is never clear of it.
struct movespan {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    movespan(vector2 from, vector2 to) {
        const double m = core.widetolerance + 1e-3 + 1e-6 * std::hypot(static_cast<double>(to.x) - from.x, static_cast<double>(to.y) - from.y);
        x0 = std::min<double>(from.x, to.x) - m, x1 = std::max<double>(from.x, to.x) + m;
        y0 = std::min<double>(from.y, to.y) - m, y1 = std::max<double>(from.y, to.y) + m;
    }
    bool clearof(const std::array<float, 4>& b) const { return b[0] > x1 || b[2] < x0 || b[1] > y1 || b[3] < y0; }
};

float coord(vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void setcoord(vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

// One routed rapid in the making.
struct route {
    vector2 origin, target;
    int axis = 0;  // 0 along X, 1 along Y
    int sign = 1;
    int16_t last = 0;  // the path cut last
    int16_t attempts = 0;
    bool gaveup = false;
};

void chooselegaxis(route& r) {
    const float dx = r.target.x - r.origin.x, dy = r.target.y - r.origin.y;
    r.axis = std::fabs(dy) >= std::fabs(dx) ? 1 : 0;
    r.sign = (r.axis == 0 ? dx : dy) >= 0 ? 1 : -1;
}

// A point past box b on `axis`: the high side plus the margin for a positive sign, the low
// side less the margin otherwise.
float pastbox(const std::array<float, 4>& b, int axis, int sign) {
    return sign > 0 ? b[static_cast<std::size_t>(axis + 2)] + nc.clearancemargin : b[static_cast<std::size_t>(axis)] - nc.clearancemargin;
}

void addviapoint(route& r, vector2 p) {
    if (nc.viacount >= 2 && manhattan(p, {nc.viax[static_cast<std::size_t>(nc.viacount)], nc.viay[static_cast<std::size_t>(nc.viacount)]}) < core.tolerance) {
        r.origin = p;
        return;
    }
    if (nc.viacount >= nc.viacapacity || nc.viacount >= viapointcapacity) {
        nc.rapidcheckstate = 2;
    } else {
        ++nc.viacount;
        nc.viax[static_cast<std::size_t>(nc.viacount)] = p.x;
        nc.viay[static_cast<std::size_t>(nc.viacount)] = p.y;
        nc.rapidcheckstate = 1;
    }
    r.origin = p;
}

// The margin a routed rapid keeps from the box of path `last`, from the leads of that path.
void setclearance(int16_t last) {
    if (!core.DWG1.pathnumberok(last)) return;
    const pathrecord& p = core.DWG1.paths[last];
    const float extra = 1 + model().partspacing / 2;
    if (p.pathkind == 1 || p.pathkind == 3) {
        nc.clearancemargin = pth.entrylengthinternal * (pth.entrytypeinternal > 2 ? 2 : 1) + extra;
    } else if (p.pathkind == 2 && p.startentity == 0) {
        nc.clearancemargin = pth.entrylength * (pth.entrytype > 2 ? 2 : 1) + extra;
    }
}

// Path p crossed by the move from - to: 0 none, 1 crossed, 2 crossed and it is the path cut last.
int16_t findcrossedpath(const route& r, vector2 from, vector2 to) {
    int16_t report = 0;
    const movespan span(from, to);
    for (int16_t p = 1; p < pth.curpath && p <= core.DWG1.pathcount; ++p) {
        const std::array<float, 4> box = getpathextents(p);
        if (span.clearof(box) || processclassofpath(p) != 2) continue;
        int16_t side = 0;
        if (movehitsbox(from, to, box, side) == 0) continue;
        // A crossed contour keeps the report: a later box met without crossing cannot clear it.
        if (movecrossespath(from, to, p)) report = p == r.last ? 2 : std::max<int16_t>(report, 1);
    }
    return report;
}

// One leg of a routed rapid along the route's axis.
void routerapid(route& r) {
    for (int tryno = 1; tryno <= 2; ++tryno) {
        if (r.attempts > nc.viacapacity) {
            r.gaveup = true;
            return;
        }
        ++r.attempts;
        if (processclassofpath(r.last) != 2) {
            nc.rapidcheckstate = 2;
            r.gaveup = true;
            return;
        }
        const std::array<float, 4> box = getpathextents(r.last);
        vector2 end = r.origin;
        setcoord(end, r.axis, coord(r.target, r.axis));
        int16_t firstside = 0;
        const int16_t sides = movehitsbox(r.origin, end, box, firstside);
        bool clip = true;
        if (sides >= 2) {
            // Through the box: step aside past it first.
            const int newaxis = (firstside == 1 || firstside == 3) ? 1 : 0;
            end = r.origin;
            if (newaxis == 0) end.x = r.sign > 0 ? box[2] + nc.clearancemargin : box[0] - nc.clearancemargin;
            else end.y = r.sign > 0 ? box[1] - nc.clearancemargin : box[3] + nc.clearancemargin;
            r.axis = newaxis;
            clip = false;
        } else if (sides == 1 && movecrossespath(r.origin, end, r.last)) {
            if (tryno == 2) {
                nc.rapidcheckstate = 2;
                return;
            }
            r.sign = -r.sign;
            vector2 detour = r.origin;
            setcoord(detour, r.axis, pastbox(box, r.axis, r.sign));
            const vector2 firsttry = detour;
            if (legcrossespath(r.origin, detour)) {
                r.axis = 1 - r.axis;
                detour = firsttry;
                setcoord(detour, r.axis, pastbox(box, r.axis, r.sign));
                if (legcrossespath(r.origin, detour)) {
                    r.sign = -r.sign;
                    detour = firsttry;
                    setcoord(detour, r.axis, pastbox(box, r.axis, r.sign));
                    if (legcrossespath(r.origin, detour)) {
                        nc.rapidcheckstate = 2;
                        return;
                    }
                }
            }
            addviapoint(r, detour);
            if (nc.rapidcheckstate == 2) return;
            chooselegaxis(r);
            continue;
        }
        if (clip) {
            // Stop short of the first box of an earlier contour that lies on the leg's line.
            const int other = 1 - r.axis;
            const float o = coord(r.origin, r.axis), across = coord(r.origin, other);
            for (int16_t p = 1; p < pth.curpath && p <= core.DWG1.pathcount; ++p) {
                if (processclassofpath(p) != 2) continue;
                const std::array<float, 4> b = getpathextents(p);
                const auto lo = static_cast<std::size_t>(r.axis), hi = static_cast<std::size_t>(r.axis + 2);
                if (across < b[static_cast<std::size_t>(other)] || across > b[static_cast<std::size_t>(other + 2)]) continue;
                const float e = coord(end, r.axis);
                if (e > o && b[lo] > o && b[lo] < e) setcoord(end, r.axis, b[lo] - nc.clearancemargin);
                else if (e < o && b[hi] < o && b[hi] > e) setcoord(end, r.axis, b[hi] + nc.clearancemargin);
            }
        }
        if (legcrossespath(r.origin, end)) {
            nc.rapidcheckstate = 2;
            return;
        }
        if (nc.viacount >= 1 && manhattan(end, {nc.viax[static_cast<std::size_t>(nc.viacount)], nc.viay[static_cast<std::size_t>(nc.viacount)]}) < core.tolerance) {
            nc.rapidcheckstate = 2;
            return;
        }
        addviapoint(r, end);
        return;
    }
}

}  // namespace

bool movecrossespath(vector2 from, vector2 to, int16_t path, bool endtouches) {
    core.answerflag = 0;
    if (!core.DWG1.pathnumberok(path) || rapidroutedistance(from, to) <= core.tolerance) return false;
    const float len = rapidroutedistance(from, to);
    // The contour where the move begins (within the point distance) is no crossing; nor, for a
    // link to the next path, the contour where it ends.
    const float skip = (core.gaptolerance > core.tolerance ? core.gaptolerance : 0.1f) / len;
    const float last = endtouches ? 1 - skip : 2;
    for (int16_t e : pathentitylist(path)) {
        float t[2];
        const int n = crossings(from, to, core.DWG1.entities[e], t);
        for (int k = 0; k < n; ++k)
            if (t[k] > skip && t[k] < last) {
                core.answerflag = 1;
                return true;
            }
    }
    return false;
}

int16_t movehitsbox(vector2 from, vector2 to, const std::array<float, 4>& box, int16_t& firstside) {
    firstside = 0;
    const double dx = to.x - from.x, dy = to.y - from.y;
    const double len = std::hypot(dx, dy);
    if (len <= core.tolerance) return 0;
    const double ahead = core.widetolerance / len;  // a side at the start is not ahead of it
    const double slack = core.widetolerance;
    int16_t count = 0;
    double firstt = 2;
    struct side {
        int16_t code;
        int axis;
        float at;
    };
    const side sides[4] = {{1, 0, box[2]}, {3, 0, box[0]}, {4, 1, box[3]}, {2, 1, box[1]}};
    for (const side& s : sides) {
        const double d = s.axis == 0 ? dx : dy;
        if (std::fabs(d) < 1e-12) continue;
        const double t = (s.at - (s.axis == 0 ? from.x : from.y)) / d;
        if (t <= ahead || t > 1 + 1e-9) continue;
        const double across = s.axis == 0 ? from.y + t * dy : from.x + t * dx;
        const float lo = s.axis == 0 ? box[1] : box[0], hi = s.axis == 0 ? box[3] : box[2];
        if (across < lo - slack || across > hi + slack) continue;
        ++count;
        if (t < firstt) {
            firstt = t;
            firstside = s.code;
        }
    }
    if (count > 2) count = 2;
    if (count < 2) firstside = 0;
    return count;
}

bool legcrossespath(vector2 from, vector2 to) {
    bool crossed = false;
    int16_t side = 0;
    const movespan span(from, to);
    for (int16_t p = 1; p < pth.curpath && p <= core.DWG1.pathcount && !crossed; ++p) {
        const std::array<float, 4> box = getpathextents(p);
        if (span.clearof(box) || processclassofpath(p) != 2) continue;
        if (movehitsbox(from, to, box, side) == 0 && !insidebox(from, box)) continue;
        crossed = movecrossespath(from, to, p);
    }
    core.answerflag = crossed ? 1 : 0;
    return crossed;
}

std::array<float, 4> getpathextents(int16_t path) {
    if (path > core.DWG1.pathcount) return {0, 0, settings.platelength, settings.platewidth};
    if (!core.DWG1.pathnumberok(path)) return {0, 0, 0, 0};
    const float* b = core.DWG1.paths[path].pathbox;
    return {b[0], b[1], b[2], b[3]};
}

int16_t findpathentity() {
    const int16_t first = pathchainstart(pth.curpath);
    if (first == 0) return 0;
    int16_t e = first;
    for (int steps = 0; steps <= core.DWG1.NLS; ++steps) {
        const int16_t back = core.DWG1.entities[e].prev;
        if (!core.DWG1.entitynumberok(back) || back == first || std::abs(core.DWG1.entities[back].path) != pth.curpath) break;
        e = back;
    }
    return e;
}

void checkrapidpath() {
    nc.rapidcheckstate = 0;
    if (!core.DWG1.entitynumberok(core.NL)) return;
    const int16_t current = core.NL;
    core.qntext = msg(25, 19, "Checking rapid path for layer #") + strsingle(static_cast<float>(nc.linkedpath));
    ncnotice(5);
    if (nc.viacapacity < 1) nc.viacapacity = 10;
    if (nc.clearancemargin < core.tolerance) nc.clearancemargin = pth.entrylength + 1 + model().partspacing / 2;
    if (pth.curpath <= 1) return;
    nc.viacount = 0;
    route r;
    r.target = {core.DWG1.entities[current].x1, core.DWG1.entities[current].y1};
    r.origin = nc.ncposition;
    r.last = static_cast<int16_t>(nc.linkedpath - 1);
    setclearance(r.last);
    if (pth.holeavoid == 2) {
        if (legcrossespath(r.origin, r.target)) nc.rapidcheckstate = 2;
        else addviapoint(r, r.target);
    } else if (pth.holeavoid == 1) {
        for (int round = 0; round <= viapointcapacity + 1; ++round) {
            const int16_t report = findcrossedpath(r, r.origin, r.target);
            if (report == 0) {
                if (movecrossespath(r.origin, r.target, r.last)) nc.rapidcheckstate = 2;
                else addviapoint(r, r.target);
                break;
            }
            if (r.attempts == 0) {
                // Leave the box of the contour just cut along the main direction of travel;
                // the next leg goes on along the same line, so this point is not a via point.
                chooselegaxis(r);
                const std::array<float, 4> box = getpathextents(r.last);
                vector2 leg = r.origin;
                setcoord(leg, r.axis, r.sign >= 0 ? box[static_cast<std::size_t>(r.axis + 2)] : box[static_cast<std::size_t>(r.axis)]);
                if (legcrossespath(r.origin, leg)) {
                    nc.rapidcheckstate = 2;
                    break;
                }
                r.origin = leg;
            }
            routerapid(r);
            if (nc.viacount >= nc.viacapacity - 1 || r.gaveup) nc.rapidcheckstate = 2;
            if (nc.rapidcheckstate == 2 || manhattan(r.origin, r.target) <= core.tolerance) break;
            r.axis = 1 - r.axis;
            r.sign = coord(r.target, r.axis) - coord(r.origin, r.axis) >= 0 ? 1 : -1;
        }
        // A route that never reached the target is no route.
        if (nc.rapidcheckstate == 1 && manhattan(r.origin, r.target) > core.tolerance) nc.rapidcheckstate = 2;
    }
    core.NL = current;
}

}  // namespace cnc
