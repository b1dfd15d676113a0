// Common-line cutting: the splitting pass and the generator's questions about edges a
// partner has cut already.

#include "paths/commonlinecut.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

#include "cad/cadroutines.h"
#include "config/settings.h"
#include "core/core.h"
#include "core/entityedit.h"
#include "graphics/plotfile.h"
#include "paths/commonlines.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nesting/engine/nestmodel.h"
#include "paths/pathsstate.h"

namespace cnc {

namespace {

linetablerecord& rowat(int i) { return pth.linetable[static_cast<std::size_t>(i)]; }
int16_t entityof(int i) { return static_cast<int16_t>(std::lround(rowat(i).entity)); }

// Fills row r from entity e; false (no row) for a bad or too short entity.
bool fillrow(int r, int16_t e) {
    // Rows are numbered from 1 and used directly as indexes. The table may grow here, which would
    // leave a reference to a row dangling, so callers hold row numbers instead.
    if (static_cast<std::size_t>(r) >= pth.linetable.size()) pth.linetable.resize(static_cast<std::size_t>(r) + 2);
    const int16_t keptnl = core.NL;
    pth.linerow = static_cast<int16_t>(r);
    core.NL = e;
    linetablerow();
    core.NL = keptnl;
    const bool ok = core.statusflag == 0;
    // The status is turned into the return value and cleared, so a refused row does not look like
    // a failure of the pass.
    core.statusflag = 0;
    return ok;
}

// Tries to split entity j of row j at point p; true when it broke there.
bool splitat(int j, vector2 p, double separation) {
    drawingrecord& d = core.DWG1;
    const int16_t ej = entityof(j);
    if (!entityinuse(ej)) return false;
    const vector2 kept = pth.workpoint;
    pth.workpoint = p;
    const int16_t keptnl = core.NL;
    core.NL = ej;
    pointonline();
    core.NL = keptnl;
    const vector2 at = pth.workpoint;
    pth.workpoint = kept;
    if (core.answerflag != 1 && core.answerflag != 2) return false;
    const entityrecord& e = d.entities[ej];
    // A break this close to an end would leave a piece shorter than separation.
    if (std::hypot(at.x - e.x1, at.y - e.y1) < separation || std::hypot(at.x - e.x2, at.y - e.y2) < separation) return false;
    if (d.NLS >= d.entities.capacity()) return false;
    core.breakpoint = at;
    breakatpoint(ej);
    if (core.statusflag != 0 || core.breakresult != 0) {
        core.statusflag = 0;
        return false;
    }
    // ej keeps its number but is now shorter, so row j is filled again; the other piece is the
    // last entity and gets a row of its own at the end.
    fillrow(j, ej);
    // Row numbers are held in 16 bits; at the limit the break stands but gets no new row.
    if (pth.linecount >= 32767) return true;
    if (fillrow(pth.linecount + 1, d.NLS)) ++pth.linecount;
    return true;
}

}  // namespace

// Answers 1 for a point within widetolerance of line NL, 2 for one at either end and 0 otherwise;
// on 1 or 2 it also moves workpoint onto the line or to that end.
void pointonline() {
    core.answerflag = 0;
    const drawingrecord& d = core.DWG1;
    if (!entityinuse(core.NL)) return;
    const entityrecord& e = d.entities[core.NL];
    const double l = std::hypot(static_cast<double>(e.x2) - e.x1, static_cast<double>(e.y2) - e.y1);
    if (e.kind != 1 || l < core.tolerance) return;
    const double w = core.widetolerance;
    const vector2 p = pth.workpoint;
    // This box also keeps the point within the span of the line, which the distance test further
    // down does not check.
    if (p.x < std::min(e.x1, e.x2) - w || p.x > std::max(e.x1, e.x2) + w || p.y < std::min(e.y1, e.y2) - w || p.y > std::max(e.y1, e.y2) + w) return;
    if (std::hypot(p.x - e.x1, p.y - e.y1) < w) {
        pth.workpoint = {e.x1, e.y1};
        core.answerflag = 2;
        return;
    }
    if (std::hypot(p.x - e.x2, p.y - e.y2) < w) {
        pth.workpoint = {e.x2, e.y2};
        core.answerflag = 2;
        return;
    }
    const double ax = p.x - e.x1, ay = p.y - e.y1, bx = p.x - e.x2, by = p.y - e.y2;
    // The cross product over the length is the distance from the line: for (0,0) to (10,0) and the
    // point (4,3) it is 30 / 10 = 3.
    if (std::fabs(ax * by - ay * bx) / l >= w) return;
    const double a = std::atan2(static_cast<double>(e.y2) - e.y1, static_cast<double>(e.x2) - e.x1), r = std::hypot(ax, ay);
    pth.workpoint = {static_cast<float>(e.x1 + r * std::cos(a)), static_cast<float>(e.y1 + r * std::sin(a))};
    core.answerflag = 1;
}

// Breaks edges where an edge lying on the same line begins or ends, so that shared stretches
// become entities of their own. Candidate lines go into a table sorted by intercept, each row is
// compared with the rows near it, and pieces made on the way join the table and are compared in
// turn.
void splitcommonlines() {
    drawingrecord& d = core.DWG1;
    gfx.PLOTAREA.mousepointer = 11;
    // The drawing program's command can be undone.
    if (core.cadmode != 0 && core.nestmode == 0) saveundo();
    pth.linetable.assign(static_cast<std::size_t>(std::max<int>(d.NLS, 0)) + 2, linetablerecord{});
    pth.linecount = 0;
    for (int16_t i = 1; i <= d.NLS; ++i) {
        if (!d.entities.valid(i) || !commonlinecandidate(d.entities[i])) continue;
        if (fillrow(pth.linecount + 1, i)) ++pth.linecount;
    }
    sortlinetable();
    const double s = model().partspacing, h = s / 2;
    // The sorted rows are searched by intercept; rows the pass appends are kept in their own
    // index. Pairs are still visited in row order, as a scan over every row would.
    const int sorted = pth.linecount;
    std::vector<float> keys(static_cast<std::size_t>(sorted));
    for (int i = 1; i <= sorted; ++i) keys[static_cast<std::size_t>(i - 1)] = rowat(i).intercept;
    std::multimap<float, int> appended;
    auto candidates = [&](int i, int above) {
        std::vector<int> out;
        const float c = rowat(i).intercept;
        // The window is slightly wider than the spacing so that rounding to float loses no pair;
        // the strict test in the loop decides.
        const float lo = static_cast<float>(c - s - 1e-3), hi = static_cast<float>(c + s + 1e-3);
        if (above < sorted) {
            auto from = std::lower_bound(keys.begin(), keys.end(), lo);
            for (auto it = from; it != keys.end() && *it <= hi; ++it) {
                const int j = static_cast<int>(it - keys.begin()) + 1;
                if (j > above) out.push_back(j);
            }
        }
        for (auto it = appended.lower_bound(lo); it != appended.end() && it->first <= hi; ++it)
            if (it->second > above) out.push_back(it->second);
        std::sort(out.begin(), out.end());
        return out;
    };
    for (int i = 1; i <= pth.linecount; ++i) {
        int last = 0;
        // Breaks add rows while a list is being worked through, so the search is repeated for rows
        // above last until it finds none.
        for (int rounds = 0; rounds <= 32767; ++rounds) {
            const std::vector<int> list = candidates(i, last);
            if (list.empty()) break;
            for (int j : list) {
                last = j;
                if (j == i) continue;
                const int before = pth.linecount;
                if (!(std::fabs(static_cast<double>(rowat(j).intercept) - rowat(i).intercept) < s)) continue;
                auto ordered = [](int r, double& lo, double& hi, bool& swapped) {
                    // A line may run against the direction in which positions are counted; swapped
                    // then tells that its lower position belongs to x2, y2.
                    lo = rowat(r).startposition, hi = rowat(r).endposition;
                    swapped = lo > hi;
                    if (swapped) std::swap(lo, hi);
                };
                double si, ei, sj, ej;
                bool swi, swj;
                ordered(i, si, ei, swi);
                ordered(j, sj, ej, swj);
                const entityrecord& ie = d.entities[entityof(i)];
                bool broke = false;
                // With spacing 4, edge i from 10 to 30 and edge j from 0 to 50 on the same line,
                // the test passes as 2 < 10 and 48 > 10. j becomes 0 to 10, and the new row 10 to
                // 50 is broken at 30 when its turn comes.
                if (sj + h < si && ej - h > si) {
                    const vector2 p = !swi ? vector2{ie.x1, ie.y1} : vector2{ie.x2, ie.y2};
                    const int16_t ej0 = entityof(j);
                    const vector2 kept = pth.workpoint;
                    pth.workpoint = p;
                    const int16_t keptnl = core.NL;
                    core.NL = ej0;
                    pointonline();
                    core.NL = keptnl;
                    const vector2 at = pth.workpoint;
                    pth.workpoint = kept;
                    if (core.answerflag == 1 || core.answerflag == 2) {
                        const entityrecord& je = d.entities[ej0];
                        if (std::hypot(at.x - je.x1, at.y - je.y1) < s || std::hypot(at.x - je.x2, at.y - je.y2) < s) continue;
                        broke = splitat(j, p, s);
                        if (broke) {
                            ordered(i, si, ei, swi);
                            ordered(j, sj, ej, swj);
                        }
                    }
                }
                const entityrecord& ie2 = d.entities[entityof(i)];
                if (sj + h < ei && ej - h > ei) {
                    const vector2 p = !swi ? vector2{ie2.x2, ie2.y2} : vector2{ie2.x1, ie2.y1};
                    splitat(j, p, s);
                }
                for (int r = before + 1; r <= pth.linecount; ++r) appended.emplace(rowat(r).intercept, r);
            }
        }
    }
    pth.linetable.clear();
    pth.linecount = 0;
    if (core.noplot == 0) plotfile();
    gfx.PLOTAREA.mousepointer = 0;
}

// A negative mark is handed on as the answer itself, so callers must test for nonzero, not for 1.
// A positive one counts only if the partner's path number is lower.
void commonpartnercut() {
    core.answerflag = 0;
    const drawingrecord& d = core.DWG1;
    if (!entityinuse(core.NL)) return;
    const int16_t q = d.entities[core.NL].commonpartner;
    if (q < 0) {
        core.answerflag = q;
        return;
    }
    if (q > 0 && entityinuse(q) && std::abs(d.entities[q].path) < pth.curpath) core.answerflag = 1;
}

// Moves NL along the chain while commonpartnercut answers nonzero and stops on the last such edge,
// not on the first uncut one. For a chain 3, 4, 5 with 3 and 4 cut, NL ends at 4 and answerflag at
// 0; it stays nonzero only if the walk runs out first.
void skipcommoncut() {
    core.answerflag = 0;
    const drawingrecord& d = core.DWG1;
    if (core.nestmode == 0 || settings.commoncutnest == 0 || pth.curpath < 1 || pth.curpath > d.pathcount || core.NL < 1 || core.NL > d.NLS) return;
    commonpartnercut();
    for (int steps = 0; steps < d.NLS && core.answerflag != 0; ++steps) {
        const int16_t next = d.entities[core.NL].next;
        if (!entityinuse(next)) break;
        const int16_t kept = core.NL;
        core.NL = next;
        commonpartnercut();
        if (core.answerflag == 0) {
            core.NL = kept;
            core.answerflag = 0;
            break;
        }
    }
}

// Marks both ends of the stretch as well. If last does not follow first, the marking runs to the
// end of the chain, or round a ring until the step limit.
void markdone(int16_t first, int16_t last) {
    drawingrecord& d = core.DWG1;
    if (first < 1 || first > d.NLS || last < 1 || last > d.NLS || pth.curpath < 1 || pth.curpath > d.pathcount) return;
    int16_t e = first;
    for (int steps = 0; steps < d.NLS && entityinuse(e); ++steps) {
        d.entities[e].workmark = 1;
        if (e == last || d.entities[e].next == 0) break;
        e = d.entities[e].next;
    }
}

}  // namespace cnc
