// The plate drawing rebuilt in output order from the stored nest drawing: placement by
// placement in cutting sequence, either entity by entity with a path per chain (NC parts) or
// path by path grouped by process (pathed parts). A path's placement field holds the placement
// number, so the subroutine output finds a placement's paths by the same key everywhere.
#include "nesting/output/nestoutput.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "cad/cadroutines.h"
#include "core/entityedit.h"
#include "ui/qn.h"
#include "nesting/engine/nestrun.h"
#include "nesting/view/nestview.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "nesting/loop/loopstate.h"
#include "nesting/files/filesstate.h"
#include "nesting/view/viewstate.h"
#include "nesting/output/outputstate.h"
#include "paths/pathsstate.h"

namespace cnc {

namespace {


bool placementok(int16_t k) {
    const nestplacementarrays& a = core.nestarrays;
    return k >= 1 && k <= a.nplaced && k <= a.firstent.capacity() && k <= a.lastent.capacity();
}

// The entity range of placement k, clipped to the stored drawing.
void entityrange(int16_t k, int16_t& first, int16_t& last) {
    const drawingrecord& s = outputroom.storednest;
    first = core.nestarrays.firstent[k];
    last = core.nestarrays.lastent[k];
    if (first < 1) first = 1;
    if (last > s.NLS) last = s.NLS;
    if (last > s.entities.capacity()) last = static_cast<int16_t>(s.entities.capacity());
}

}  // namespace

std::vector<int16_t> outputorder() {
    indexsequence();
    const nestplacementarrays& a = core.nestarrays;
    std::vector<int16_t> order(static_cast<std::size_t>(a.nplaced) + 1, 0);
    for (int i = 1; i <= a.nplaced && i <= a.cutorder.capacity(); ++i) order[static_cast<std::size_t>(i)] = a.cutorder[i];
    return order;
}

void orderentitiesbyoutput() {
    if (core.nestarrays.nplaced < 1) return;
    const std::vector<int16_t> order = outputorder();
    const drawingrecord& s = outputroom.storednest;
    drawingrecord& d = core.DWG1;
    int16_t n = 0, paths = 0;
    for (std::size_t i = 1; i < order.size(); ++i) {
        const int16_t k = order[i];
        if (!placementok(k)) continue;
        int16_t first = 0, last = 0;
        entityrange(k, first, last);
        for (int16_t e = first; e <= last; ++e) {
            if (n >= d.entities.capacity()) break;
            const entityrecord& old = s.entities[e];
            const int16_t offset = static_cast<int16_t>(n + 1 - e);
            if (old.prev == 0 && paths < d.paths.capacity()) {
                ++paths;
                d.paths[paths] = pathrecord{};
                d.paths[paths].process = old.process;
                // Holes carry a negative placement field.
                d.paths[paths].placementtag = old.outline == 0 ? static_cast<int16_t>(-k) : k;
            }
            entityrecord& ne = d.entities[++n];
            ne = old;
            if (ne.prev != 0) ne.prev = static_cast<int16_t>(ne.prev + offset);
            if (ne.next != 0) ne.next = static_cast<int16_t>(ne.next + offset);
            ne.path = paths;
        }
    }
    d.NLS = n;
    d.pathcount = paths;
    shownestinfo();
}

void orderpartpathsbyprocess() {
    const drawingrecord& s = outputroom.storednest;
    if (s.pathcount < 1 || core.nestarrays.nplaced < 1) return;
    const std::vector<int16_t> order = outputorder();
    drawingrecord& d = core.DWG1;
    std::vector<char> taken(static_cast<std::size_t>(s.pathcount) + 1, 0);
    int16_t n = 0, paths = 0;
    const int passes = pth.selectedcount > 0 ? pth.selectedcount : 1;
    for (std::size_t i = 1; i < order.size(); ++i) {
        const int16_t k = order[i];
        if (!placementok(k)) continue;
        int16_t first = 0, last = 0;
        entityrange(k, first, last);
        for (int pass = 1; pass <= passes && pass <= selectedcapacity; ++pass) {
            const int16_t process = pth.selectedcount > 0 ? pth.selectedprocesses[static_cast<std::size_t>(pass)] : 0;
            for (;;) {
                // The lowest stored path of this placement not yet taken.
                int16_t chosen = 0;
                for (int16_t e = first; e <= last; ++e) {
                    const int16_t p = s.entities[e].path < 0 ? static_cast<int16_t>(-s.entities[e].path) : s.entities[e].path;
                    if (p < 1 || p > s.pathcount || taken[static_cast<std::size_t>(p)]) continue;
                    if (process != 0 && s.paths[p].process != process) continue;
                    if (chosen == 0 || p < chosen) chosen = p;
                }
                if (chosen == 0 || paths >= d.paths.capacity()) break;
                taken[static_cast<std::size_t>(chosen)] = 1;
                // The chain start: the path's entity without a previous one, else its first.
                int16_t start = 0;
                for (int16_t e = first; e <= last && start == 0; ++e) {
                    const int16_t p = s.entities[e].path < 0 ? static_cast<int16_t>(-s.entities[e].path) : s.entities[e].path;
                    if (p == chosen && s.entities[e].prev == 0) start = e;
                }
                for (int16_t e = first; e <= last && start == 0; ++e) {
                    const int16_t p = s.entities[e].path < 0 ? static_cast<int16_t>(-s.entities[e].path) : s.entities[e].path;
                    if (p == chosen) start = e;
                }
                ++paths;
                d.paths[paths] = s.paths[chosen];
                if (d.paths[paths].placementtag == 0) d.paths[paths].placementtag = k;
                // The chain in chain order; a ring ends where it began. Bounded by the range.
                const int16_t head = static_cast<int16_t>(n + 1);
                int16_t e = start, steps = 0;
                const int16_t limit = static_cast<int16_t>(last - first + 1);
                while (e >= first && e <= last && steps < limit && n < d.entities.capacity()) {
                    entityrecord& ne = d.entities[++n];
                    ne = s.entities[e];
                    ne.path = paths;
                    ne.prev = n > head ? static_cast<int16_t>(n - 1) : 0;
                    ne.next = 0;
                    if (n > head) d.entities[n - 1].next = n;
                    ++steps;
                    e = s.entities[e].next;
                    if (e == start) {
                        // A closed ring stays closed.
                        ne.next = head;
                        d.entities[head].prev = n;
                        break;
                    }
                }
                if (d.paths[paths].firstentity != 0) d.paths[paths].firstentity = head;
                if (d.paths[paths].startentity != 0) d.paths[paths].startentity = head;
                if (d.paths[paths].lastentity != 0) d.paths[paths].lastentity = n;
            }
        }
    }
    d.NLS = n;
    d.pathcount = paths;
}

void prepareoutputorder() {
    outputroom.storednest = core.DWG1;
    if (ncentrieskept()) {
        orderentitiesbyoutput();
    } else if (settings.addentrymode == 1) {
        orderpartpathsbyprocess();
        orderpathsbyprocess();
    }
}

}  // namespace cnc

// ---------------------------------------------------------------- lead-ins and contour order
namespace cnc {

namespace {

drawingrecord& dwg() { return core.DWG1; }
int16_t pathofentity(int16_t e) { return static_cast<int16_t>(std::abs(dwg().entities[e].path)); }

float entitylength(const entityrecord& e) {
    if (std::abs(e.kind) != 2) return std::hypot(e.x2 - e.x1, e.y2 - e.y1);
    const float r = std::hypot(e.x1 - e.xc, e.y1 - e.yc);
    float a1 = std::atan2(e.y1 - e.yc, e.x1 - e.xc), a2 = std::atan2(e.y2 - e.yc, e.x2 - e.xc);
    float sweep = e.kind > 0 ? a2 - a1 : a1 - a2;
    while (sweep <= 0) sweep += 6.2831853f;
    return r * sweep;
}

// First and last entity of path p's chain within first..last (the chain walked from its entity
// without a previous one, or from any of its entities when it is a ring). Bounded.
bool chainends(int16_t p, int16_t lo, int16_t hi, int16_t& head, int16_t& tail) {
    head = tail = 0;
    for (int16_t e = lo; e <= hi && head == 0; ++e)
        if (dwg().entitynumberok(e) && pathofentity(e) == p && dwg().entities[e].prev == 0 && std::lround(dwg().entities[e].role) == 0) head = e;
    for (int16_t e = lo; e <= hi && head == 0; ++e)
        if (dwg().entitynumberok(e) && pathofentity(e) == p && std::lround(dwg().entities[e].role) == 0) head = e;
    if (head == 0) return false;
    int16_t e = head, steps = 0;
    tail = head;
    while (steps++ <= dwg().NLS) {
        const int16_t n = dwg().entities[e].next;
        if (!dwg().entitynumberok(n) || n == head) break;
        tail = e = n;
    }
    return true;
}

// The closed chain of path p restarted at s: a ring made and opened in front of s.
// Returns the chain's new last entity.
int16_t restartat(int16_t s, int16_t head, int16_t tail) {
    if (s == head) return tail;
    dwg().entities[tail].next = head;
    dwg().entities[head].prev = tail;
    const int16_t before = dwg().entities[s].prev;
    if (dwg().entitynumberok(before)) dwg().entities[before].next = 0;
    dwg().entities[s].prev = 0;
    return dwg().entitynumberok(before) ? before : tail;
}

// The point at distance d along entity e from its start.
vector2 pointalong(const entityrecord& e, float d) {
    if (std::abs(e.kind) != 2) {
        const float a = std::atan2(e.y2 - e.y1, e.x2 - e.x1);
        return {e.x1 + d * std::cos(a), e.y1 + d * std::sin(a)};
    }
    const float r = std::hypot(e.x1 - e.xc, e.y1 - e.yc);
    const float b = r < core.tolerance ? 0.0f : std::atan2(e.y1 - e.yc, e.x1 - e.xc) + (e.kind > 0 ? 1.0f : -1.0f) * d / r;
    return {e.xc + r * std::cos(b), e.yc + r * std::sin(b)};
}

// The chain entity from head on which the lead-in's end lies, and the distance along it from
// its start. Bounded by the copy's range.
bool meetingpoint(int16_t head, int16_t lo, int16_t hi, const entityrecord& lead, int16_t& at, float& d) {
    const float px = lead.x2, py = lead.y2, near = core.coarsetolerance;
    int16_t e = head;
    for (int steps = 0; dwg().entitynumberok(e) && e >= lo && e <= hi && steps <= hi - lo; ++steps) {
        const entityrecord& f = dwg().entities[e];
        if (std::hypot(px - f.x1, py - f.y1) < near) {
            at = e, d = 0;
            return true;
        }
        if (std::abs(f.kind) != 2) {
            const float dx = f.x2 - f.x1, dy = f.y2 - f.y1, l = std::hypot(dx, dy);
            if (l > near) {
                const float t = ((px - f.x1) * dx + (py - f.y1) * dy) / l;
                const float off = std::abs((px - f.x1) * dy - (py - f.y1) * dx) / l;
                if (off < near && t > 0 && t < l) {
                    at = e, d = t;
                    return true;
                }
            }
        } else {
            const float r = std::hypot(f.x1 - f.xc, f.y1 - f.yc);
            if (r > near && std::abs(std::hypot(px - f.xc, py - f.yc) - r) < near) {
                // Swept angle from the start to the point, in the arc's sense.
                float a = std::atan2(py - f.yc, px - f.xc) - std::atan2(f.y1 - f.yc, f.x1 - f.xc);
                if (f.kind < 0) a = -a;
                while (a < 0) a += 6.2831853f;
                if (a * r < entitylength(f)) {
                    at = e, d = a * r;
                    return true;
                }
            }
        }
        e = f.next;
        if (e == head) break;
    }
    return false;
}

void linkcopy(int16_t k) {
    const nestplacementarrays& a = core.nestarrays;
    int16_t lo = a.firstent[k], hi = a.lastent[k];
    if (lo < 1) lo = 1;
    if (hi > dwg().NLS) hi = dwg().NLS;
    int16_t low = 0, high = 0;
    for (int16_t e = lo; e <= hi; ++e) {
        const int16_t p = pathofentity(e);
        if (p == 0) continue;
        if (low == 0 || p < low) low = p;
        if (p > high) high = p;
    }
    if (low == 0) {
        core.qntext = "Entries not added";
        qn(7);
        return;
    }
    const int16_t part = a.partno[k];
    const bool x2 = part >= 1 && static_cast<std::size_t>(part) < filesroom.partx2.size() && filesroom.partx2[static_cast<std::size_t>(part)] != 0;
    const float worktol = 0.1f;
    for (int16_t p = low; p <= high; ++p) {
        if (!dwg().pathnumberok(p)) continue;
        const pathrecord& rec = dwg().paths[p];
        int16_t entry = rec.entrylead.leadentity, exitent = rec.exitlead.leadentity;
        if (x2) {
            entry = exitent = 0;
            for (int16_t e = lo; e <= hi; ++e) {
                if (pathofentity(e) != p) continue;
                const long mark = std::lround(dwg().entities[e].role);
                if (mark == 1) entry = e;
                if (mark == 2) exitent = e;
            }
            int16_t head = 0, tail = 0;
            if (!dwg().entitynumberok(entry) || !chainends(p, lo, hi, head, tail)) continue;
            dwg().entities[entry].prev = 0;
            dwg().entities[entry].next = head;
            dwg().entities[head].prev = entry;
            if (dwg().entitynumberok(exitent)) {
                dwg().entities[tail].next = exitent;
                dwg().entities[exitent].prev = tail;
                dwg().entities[exitent].next = 0;
            }
            continue;
        }
        if (!dwg().entitynumberok(entry)) continue;
        int16_t head = 0, tail = 0;
        if (!chainends(p, lo, hi, head, tail)) continue;
        // The lead-in meets the contour at its end: the contour restarts there, whatever start
        // the path record kept from before the part was pathed (holes keep none at all).
        int16_t s = 0;
        float d = 0;
        const bool met = meetingpoint(head, lo, hi, dwg().entities[entry], s, d);
        if (!met) {
            s = rec.startentity;
            d = rec.entrylead.distance;
            if (!dwg().entitynumberok(s) || pathofentity(s) != p) s = head, d = 0;
        }
        tail = restartat(s, head, tail);
        head = s;
        if (entitylength(dwg().entities[head]) - worktol < d) {
            const int16_t n = dwg().entities[head].next;
            if (dwg().entitynumberok(n)) {
                dwg().entities[tail].next = head;
                dwg().entities[head].prev = tail;
                dwg().entities[head].next = 0;
                dwg().entities[n].prev = 0;
                tail = head;
                head = n;
            }
            d = 0;
        }
        if (d > worktol) {
            newentity();
            if (core.statusflag) {
                core.statusflag = 0;
                continue;
            }
            const int16_t n = dwg().NLS;
            entityrecord& f = dwg().entities[head];
            // Split exactly where the lead-in ends, so the cut runs on from it without a step.
            const vector2 at = met ? vector2{dwg().entities[entry].x2, dwg().entities[entry].y2} : pointalong(f, d);
            dwg().entities[n] = f;
            dwg().entities[n].x2 = at.x, dwg().entities[n].y2 = at.y;
            f.x1 = at.x, f.y1 = at.y;
            dwg().entities[tail].next = n;
            dwg().entities[n].prev = tail;
            dwg().entities[n].next = 0;
            tail = n;
        }
        dwg().entities[entry].prev = 0;
        dwg().entities[entry].next = head;
        dwg().entities[head].prev = entry;
        if (dwg().entitynumberok(exitent)) {
            dwg().entities[tail].next = exitent;
            dwg().entities[exitent].prev = tail;
            dwg().entities[exitent].next = 0;
        } else {
            dwg().entities[tail].next = 0;
        }
    }
}


std::vector<char>& excluded = outputroom.outputexcluded;

bool isexcluded(int16_t p) { return p >= 0 && static_cast<std::size_t>(p) < excluded.size() && excluded[static_cast<std::size_t>(p)]; }

int16_t copytag(int16_t p) { return dwg().paths[p].placementtag; }

// The copy's path range: lowest and highest path of its entities tagged with this copy.
void copyrange(int16_t k, int16_t& low, int16_t& high) {
    const nestplacementarrays& a = core.nestarrays;
    low = high = 0;
    int16_t lo = a.firstent[k], hi = a.lastent[k];
    if (lo < 1) lo = 1;
    if (hi > dwg().NLS) hi = dwg().NLS;
    for (int16_t e = lo; e <= hi; ++e) {
        const int16_t p = pathofentity(e);
        if (!dwg().pathnumberok(p) || std::abs(copytag(p)) != k || isexcluded(p)) continue;
        if (low == 0 || p < low) low = p;
        if (p > high) high = p;
    }
}

std::vector<contourrow>& contourlist = outputroom.outputcontours;

void sortrows(float xmin, float ymin, float xmax, float ymax, vector2 start) {
    filesroom.resequencemethod = 2;
    std::vector<contourrow>& rows = contourlist;
    int16_t next = 0;
    const int16_t corner = settings.neststartcorner;
    if (pth.internalsweep == 2) {
        vector2 at = start;
        for (std::size_t n = 0; n < rows.size(); ++n) {
            int best = -1;
            float dist = 0;
            for (std::size_t r = 0; r < rows.size(); ++r) {
                if (rows[r].band == -1) continue;
                const float dd = std::hypot(rows[r].x - at.x, rows[r].y - at.y);
                if (best < 0 || dd < dist) best = static_cast<int>(r), dist = dd;
            }
            if (best < 0) break;
            rows[static_cast<std::size_t>(best)].band = -1;
            rows[static_cast<std::size_t>(best)].order = ++next;
            at = {rows[static_cast<std::size_t>(best)].x, rows[static_cast<std::size_t>(best)].y};
        }
        return;
    }
    const bool columns = pth.internalsweep == 0;
    const float width = columns ? (xmax - xmin) / 100 : (ymax - ymin) / 100;
    bool descending = columns ? (corner == 0 || corner == 3) : (corner == 2 || corner == 3);
    bool took = false;
    for (int b = 1; b <= 100; ++b) {
        if (took) descending = !descending;
        took = false;
        for (contourrow& r : rows)
            if (r.band == 0 && (b == 100 || (columns ? r.x : r.y) < (columns ? xmin : ymin) + b * width)) r.band = static_cast<int16_t>(b);
        for (;;) {
            int best = -1;
            for (std::size_t r = 0; r < rows.size(); ++r) {
                if (rows[r].band != b) continue;
                const float v = columns ? rows[r].y : rows[r].x;
                const float w = best < 0 ? 0 : (columns ? rows[static_cast<std::size_t>(best)].y : rows[static_cast<std::size_t>(best)].x);
                if (best < 0 || (descending ? v > w : v < w)) best = static_cast<int>(r);
            }
            if (best < 0) break;
            rows[static_cast<std::size_t>(best)].band = -1;
            rows[static_cast<std::size_t>(best)].order = ++next;
            took = true;
        }
    }
}

// The entities of every path, for a pass over the copies: built once, and kept as each copy's
// renumbering moves entities from path to path, so that no copy scans the whole table.
struct pathmemberlists {
    std::vector<std::vector<int16_t>> of;  // by path number (magnitude)

    void build() {
        of.assign(static_cast<std::size_t>(std::max<int16_t>(dwg().pathcount, 0)) + 1, {});
        for (int16_t e = 1; e <= dwg().NLS; ++e) {
            const std::size_t p = static_cast<std::size_t>(pathofentity(e));
            if (p == 0) continue;
            if (p >= of.size()) of.resize(p + 1);
            of[p].push_back(e);
        }
    }
    const std::vector<int16_t>* members(int16_t p) const {
        return p >= 1 && static_cast<std::size_t>(p) < of.size() ? &of[static_cast<std::size_t>(p)] : nullptr;
    }
    // The lowest entity of path p, 0 when it has none.
    int16_t firstof(int16_t p) const {
        const std::vector<int16_t>* m = members(p);
        if (m == nullptr || m->empty()) return 0;
        return *std::min_element(m->begin(), m->end());
    }
};

// Renumbers the listed paths of a copy: in sequence order (mode 0, internal contours only) or
// from `low` on in list order (mode 1). Every entity takes the new number of the path it had
// before the call and each new path the record of its old one, as from a copy of the drawing
// kept before the first change; only the rows listed are kept, not the drawing.
void renumberrows(int16_t low, int16_t mode, pathmemberlists* lists) {
    const std::size_t n = contourlist.size();
    std::vector<pathrecord> keptpaths(n);
    for (std::size_t r = 0; r < n; ++r)
        if (dwg().pathnumberok(contourlist[r].path)) keptpaths[r] = dwg().paths[contourlist[r].path];
    std::vector<std::pair<int16_t, int16_t>> moves;  // old path, new path, in row order
    for (std::size_t r = 0; r < n; ++r) {
        const int16_t d = contourlist[r].path;
        if (!dwg().pathnumberok(d) || isexcluded(d)) continue;
        if (mode == 0 && copytag(d) > 0) continue;
        int16_t f = 0;
        if (mode == 0) {
            const int16_t o = contourlist[r].order;
            if (o < 1 || static_cast<std::size_t>(o) > n) continue;
            f = contourlist[static_cast<std::size_t>(o - 1)].path;
        } else {
            f = static_cast<int16_t>(low + static_cast<int16_t>(r));
        }
        if (!dwg().pathnumberok(f)) continue;
        moves.emplace_back(d, f);
        dwg().paths[f] = keptpaths[r];
    }
    if (moves.empty()) return;
    // An old path listed twice goes to the number of its last row.
    int16_t highest = 0;
    for (const auto& m : moves) highest = std::max(highest, m.first);
    std::vector<int16_t> target(static_cast<std::size_t>(highest) + 1, 0);
    for (const auto& m : moves) target[static_cast<std::size_t>(m.first)] = m.second;
    if (lists == nullptr) {
        for (int16_t e = 1; e <= dwg().NLS; ++e) {
            const int16_t p = pathofentity(e);
            if (p <= highest && target[static_cast<std::size_t>(p)] != 0) dwg().entities[e].path = target[static_cast<std::size_t>(p)];
        }
        return;
    }
    std::vector<std::pair<int16_t, std::vector<int16_t>>> moved;
    for (int16_t d = 1; d <= highest; ++d) {
        const int16_t f = target[static_cast<std::size_t>(d)];
        if (f == 0) continue;
        std::vector<int16_t> taken;
        if (static_cast<std::size_t>(d) < lists->of.size()) taken.swap(lists->of[static_cast<std::size_t>(d)]);
        for (int16_t e : taken) dwg().entities[e].path = f;
        moved.emplace_back(f, std::move(taken));
    }
    for (auto& [f, taken] : moved) {
        if (static_cast<std::size_t>(f) >= lists->of.size()) lists->of.resize(static_cast<std::size_t>(f) + 1);
        std::vector<int16_t>& into = lists->of[static_cast<std::size_t>(f)];
        into.insert(into.end(), taken.begin(), taken.end());
    }
}

// The contours of copy k that pass `take`, listed by their entry (or first entity) points.
template <class F>
void listcontours(int16_t low, int16_t high, F take, const pathmemberlists* lists) {
    contourlist.clear();
    for (int16_t p = low; p <= high; ++p) {
        if (!dwg().pathnumberok(p) || isexcluded(p) || !take(p)) continue;
        int16_t e = dwg().paths[p].entrylead.leadentity;
        if (!dwg().entitynumberok(e)) {
            e = 0;
            if (lists != nullptr) {
                e = lists->firstof(p);
            } else {
                for (int16_t q = 1; q <= dwg().NLS && e == 0; ++q)
                    if (pathofentity(q) == p) e = q;
            }
        }
        if (e == 0) break;
        contourlist.push_back({dwg().entities[e].x1, dwg().entities[e].y1, p, 0, 0});
    }
}

// Orders the contours of each copy with at least three paths that pass `take`.
template <class F>
void ordercopies(F take) {
    nestplacementarrays& a = core.nestarrays;
    pathmemberlists lists;
    lists.build();
    for (int16_t i = 1; i <= a.nplaced; ++i) {
        const int16_t k = i;
        prevpartend(i, k);
        int16_t low = 0, high = 0;
        copyrange(k, low, high);
        if (low == 0 || high - low < 2) continue;
        listcontours(low, high, take, &lists);
        sortrows(a.xmin[k], a.ymin[k], a.xmax[k], a.ymax[k], viewroom.rapidstart);
        if (contourlist.size() > 1) renumberrows(low, 0, &lists);
    }
}

// Whether (x, y) lies inside the closed contour of these entities (even-odd rule; arcs as
// chords of at most a few degrees).
bool insideprofile(const std::vector<int16_t>& entities, float x, float y) {
    bool in = false;
    auto edge = [&](float ax, float ay, float bx, float by) {
        if ((ay > y) != (by > y) && x < ax + (y - ay) * (bx - ax) / (by - ay)) in = !in;
    };
    for (const int16_t e : entities) {
        const entityrecord& f = dwg().entities[e];
        if (std::abs(f.kind) != 2) {
            edge(f.x1, f.y1, f.x2, f.y2);
            continue;
        }
        const float r = std::hypot(f.x1 - f.xc, f.y1 - f.yc);
        const float a1 = std::atan2(f.y1 - f.yc, f.x1 - f.xc);
        float sweep = f.kind > 0 ? std::atan2(f.y2 - f.yc, f.x2 - f.xc) - a1 : a1 - std::atan2(f.y2 - f.yc, f.x2 - f.xc);
        while (sweep <= 0) sweep += 6.2831853f;
        const int steps = std::max(4, static_cast<int>(std::ceil(sweep / 0.05f)));
        const float step = (f.kind > 0 ? sweep : -sweep) / static_cast<float>(steps);
        float px = f.x1, py = f.y1;
        for (int i = 1; i <= steps; ++i) {
            const float qx = i == steps ? f.x2 : f.xc + r * std::cos(a1 + step * static_cast<float>(i));
            const float qy = i == steps ? f.y2 : f.yc + r * std::sin(a1 + step * static_cast<float>(i));
            edge(px, py, qx, qy);
            px = qx, py = qy;
        }
    }
    return in;
}

void excludetexts() {
    excluded.assign(static_cast<std::size_t>(dwg().pathcount) + 1, 0);
    for (int16_t p = 1; p <= dwg().pathcount; ++p) {
        const int16_t pr = dwg().paths[p].process;
        if (processexists(pr) && nc.processclass[static_cast<std::size_t>(pr)] == 6) excluded[static_cast<std::size_t>(p)] = 1;
    }
}

}  // namespace

void linkentries() {
    if (settings.addentrymode == 1 && (pth.entrytype != 0 || pth.exittype != 0 || pth.entrytypeinternal != 0 || pth.exittypeinternal != 0))
        for (int16_t k = 1; k <= core.nestarrays.nplaced; ++k) linkcopy(k);
    core.statusflag = 0;
}

void copypathrange() {
    copyrange(core.indexreg, outputroom.subfirstpath, outputroom.sublastpath);
}

void sortcontourlist() {
    const int16_t k = core.indexreg;
    const nestplacementarrays& a = core.nestarrays;
    if (k >= 1 && k <= a.nplaced) sortrows(a.xmin[k], a.ymin[k], a.xmax[k], a.ymax[k], viewroom.rapidstart);
}

void renumbercopypaths(int16_t low, int16_t, int16_t mode) { renumberrows(low, mode, nullptr); }

void orderinternalcontours() {
    if (settings.addentrymode == 1) {
        excludetexts();
        ordercopies([](int16_t p) { return copytag(p) <= 0; });
    }
    core.statusflag = 0;
}

void orderexternalcontours() {
    if (settings.addentrymode == 1) {
        excludetexts();
        ordercopies([](int16_t p) { return copytag(p) > 0; });
    }
    core.statusflag = 0;
}

void internalsfirst() {
    excludetexts();
    nestplacementarrays& a = core.nestarrays;
    pathmemberlists lists;
    lists.build();
    // The profile entities of each path, gathered once: a split piece lies beyond its copy's
    // entity range. Renumbering a copy moves only that copy's paths.
    std::vector<std::vector<int16_t>> profile(static_cast<std::size_t>(std::max<int16_t>(dwg().pathcount, 0)) + 1);
    for (int16_t e = 1; e <= dwg().NLS; ++e) {
        if (!dwg().entitynumberok(e) || std::lround(dwg().entities[e].role) != 0) continue;
        const int16_t p = pathofentity(e);
        if (dwg().pathnumberok(p)) profile[static_cast<std::size_t>(p)].push_back(e);
    }
    for (int16_t k = 1; k <= a.nplaced; ++k) {
        int16_t low = 0, high = 0;
        copyrange(k, low, high);
        if (low == 0 || high - low < 2) continue;
        listcontours(low, high, [](int16_t p) { return copytag(p) < 1; }, &lists);
        std::vector<contourrow> inner = contourlist;
        listcontours(low, high, [](int16_t p) { return copytag(p) >= 1; }, &lists);
        inner.insert(inner.end(), contourlist.begin(), contourlist.end());
        // An island in a hole is an outside contour inside an inside one; the hole around it
        // drops it as a slug. Whatever its kind, a contour inside others goes before them:
        // the deepest first, the order above kept among equals.
        static const std::vector<int16_t> none;
        auto profileof = [&](int16_t p) -> const std::vector<int16_t>& {
            return p >= 0 && static_cast<std::size_t>(p) < profile.size() ? profile[static_cast<std::size_t>(p)] : none;
        };
        std::vector<int> depth(inner.size(), 0);
        for (std::size_t i = 0; i < inner.size(); ++i) {
            const std::vector<int16_t>& own = profileof(inner[i].path);
            if (own.empty()) continue;
            const entityrecord& at = dwg().entities[own.front()];
            for (std::size_t j = 0; j < inner.size(); ++j)
                if (j != i && insideprofile(profileof(inner[j].path), at.x1, at.y1)) ++depth[i];
        }
        std::vector<std::size_t> order(inner.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return depth[x] > depth[y]; });
        contourlist.clear();
        for (const std::size_t i : order) contourlist.push_back(inner[i]);
        renumberrows(low, 1, &lists);
    }
    core.statusflag = 0;
}

}  // namespace cnc
