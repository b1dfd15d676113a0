// Pairing of the lines that two parts share, so that the shared edge is cut once.
#include "paths/commonlines.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "core/core.h"
#include "nc/processtable.h"
#include "paths/pathsettings.h"
#include "core/corestate.h"
#include "paths/pathsstate.h"

namespace cnc {

namespace {

// Finds pairs of lines that lie almost on top of each other and writes each one's partner into its
// entity record. paircommonlines clears the old marks, has buildlinetable turn the candidate lines
// into rows sorted by intercept, and then compares only rows that are close in that order. The
// rows sit in pth.linetable from index 1, and the table is emptied once the marks are written.
// linetablerow takes its input from core.NL and pth.linerow and reports through core.statusflag;
// when it refuses a line, buildlinetable takes the count back, so the next line reuses the row.
void buildlinetable() {
    const drawingrecord& d = core.DWG1;
    pth.linetable.assign(static_cast<std::size_t>(std::max<int>(d.NLS, 0)) + 2, linetablerecord{});
    pth.linecount = 0;
    const int16_t keptnl = core.NL;
    for (int16_t i = 1; i <= d.NLS; ++i) {
        if (!d.entities.valid(i) || !commonlinecandidate(d.entities[i])) continue;
        ++pth.linecount;
        pth.linerow = pth.linecount;
        core.NL = i;
        linetablerow();
        if (core.statusflag != 0) --pth.linecount;
    }
    core.NL = keptnl;
    core.statusflag = 0;
    sortlinetable();
}

}  // namespace

// A line of a cutting path on a part's outside, or any line while nothing is pathed.
bool commonlinecandidate(const entityrecord& e) {
    // The sign of the path number is ignored, and a line with path 0 passes even when other lines
    // are pathed. iscutprocess answers through core.answerflag, so a call can overwrite that flag.
    const drawingrecord& d = core.DWG1;
    if (e.kind != 1) return false;
    if (d.pathcount <= 0 || e.path == 0) return true;
    const int p = std::abs(e.path);
    if (p > d.pathcount || !d.paths.valid(p)) return false;
    iscutprocess(d.paths[p].process);
    return core.answerflag != 0 && d.paths[p].pathpart >= 0;
}

void linetablerow() {
    const drawingrecord& d = core.DWG1;
    // Failure is set first and cleared on the last line, so each early return leaves the row
    // unwritten and the flag at 1.
    core.statusflag = 1;
    if (core.NL < 1 || core.NL > d.NLS || !d.entities.valid(core.NL) || pth.linerow < 1 || static_cast<std::size_t>(pth.linerow) >= pth.linetable.size()) return;
    const entityrecord& e = d.entities[core.NL];
    const double x1 = e.x1, y1 = e.y1, x2 = e.x2, y2 = e.y2;
    if (std::hypot(x2 - x1, y2 - y1) < core.tolerance) return;
    // The direction folded into [-pi/2, pi/2]: a line and its reverse share one carrier.
    double a = std::atan2(y2 - y1, x2 - x1);
    // A line from (10,10) to (0,0) has -135 degrees and becomes 45, like its reverse. Exactly 90
    // and -90 both stay, so verticals drawn in opposite directions differ by pi.
    if (a > M_PI / 2) a -= M_PI;
    if (a < -M_PI / 2) a += M_PI;
    linetablerecord& r = pth.linetable[static_cast<std::size_t>(pth.linerow)];
    r.direction = static_cast<float>(a);
    const double t = std::tan(a);
    // Shallow lines are measured from the Y axis and steep ones from the X axis, which keeps the
    // intercept finite and the divisor t away from zero. The line (2,5) to (6,5) gives intercept
    // 5, start 2 and end 6.
    if (std::fabs(a) <= M_PI / 4 - core.widetolerance) {
        const double c = y1 - x1 * t;
        r.intercept = static_cast<float>(c);
        r.startposition = static_cast<float>(std::copysign(std::hypot(x1, y1 - c), x1 < 0 ? -1.0 : 1.0));
        r.endposition = static_cast<float>(std::copysign(std::hypot(x2, y2 - c), x2 < 0 ? -1.0 : 1.0));
        r.axis = 1;
    } else {
        const double c = x1 - y1 / t;
        r.intercept = static_cast<float>(c);
        r.startposition = static_cast<float>(std::copysign(std::hypot(x1 - c, y1), y1 < 0 ? -1.0 : 1.0));
        r.endposition = static_cast<float>(std::copysign(std::hypot(x2 - c, y2), y2 < 0 ? -1.0 : 1.0));
        r.axis = 0;
    }
    r.entity = static_cast<float>(core.NL);
    core.statusflag = 0;
}

void sortlinetable() {
    // Shell sort with bubble passes: ten rows are compared at gaps 5, 2 and 1. A pass without a
    // swap ends the gap. Steep and shallow rows end up mixed, as the axis takes no part.
    const int n = std::min<int>(pth.linecount, static_cast<int>(pth.linetable.size()) - 1);
    for (int gap = n / 2; gap > 0; gap /= 2) {
        int limit = n - gap;
        for (int passes = 0; passes <= n; ++passes) {
            int last = 0;
            for (int k = 1; k <= limit; ++k) {
                auto& a = pth.linetable[static_cast<std::size_t>(k)];
                auto& b = pth.linetable[static_cast<std::size_t>(k + gap)];
                if (a.intercept > b.intercept) {
                    std::swap(a, b);
                    last = k;
                }
            }
            if (last == 0) break;
            limit = last - gap;
        }
    }
}

void paircommonlines() {
    drawingrecord& d = core.DWG1;
    for (int16_t i = 1; i <= d.NLS; ++i)
        if (d.entities.valid(i)) d.entities[i].commonpartner = 0;
    buildlinetable();
    // With a kerf of 2.5 the window w is 10. A kerf of 0 pairs nothing, because dc >= w then holds
    // for every row.
    const double k = pth.currentkerf, w = 4 * k;
    const double degree = M_PI / 180;
    for (int i = 1; i <= pth.linecount; ++i) {
        const linetablerecord& a = pth.linetable[static_cast<std::size_t>(i)];
        const double si = std::min(a.startposition, a.endposition), ei = std::max(a.startposition, a.endposition);
        // The rows are sorted by intercept: only those within w of this one can pair, and they
        // are visited in the same order as a scan over every row.
        int j = 1;
        for (int lo = 1, hi = pth.linecount; lo <= hi;) {
            const int mid = (lo + hi) / 2;
            if (static_cast<double>(pth.linetable[static_cast<std::size_t>(mid)].intercept) < a.intercept - w - 1e-3) lo = j = mid + 1;
            else hi = mid - 1;
        }
        for (; j <= pth.linecount; ++j) {
            if (j == i) continue;
            const linetablerecord& b = pth.linetable[static_cast<std::size_t>(j)];
            if (static_cast<double>(b.intercept) > a.intercept + w + 1e-3) break;
            if (a.axis != b.axis) continue;
            const double dc = std::fabs(static_cast<double>(b.intercept) - a.intercept);
            if (dc >= w) continue;
            const double sj = std::min(b.startposition, b.endposition), ej = std::max(b.startposition, b.endposition);
            const double ds = std::fabs(si - sj), de = std::fabs(ei - ej);
            if (ds >= w || de >= w) continue;
            const double turn = std::fabs(static_cast<double>(a.direction) - b.direction);
            // The second test joins verticals folded to 90 and -90 degrees.
            if (!(turn < degree || std::fabs(turn - M_PI) < degree)) continue;
            // Lines near the axes must lie within the kerf of each other, not four times it.
            const double slope = std::fabs(a.direction);
            if ((slope < 10 * degree || slope > 70 * degree) && (!(ds <= k || de <= k) || dc > k)) continue;
            const int16_t ea = static_cast<int16_t>(std::lround(a.entity)), eb = static_cast<int16_t>(std::lround(b.entity));
            // A line that matches several rows keeps the partner written last.
            d.entities[ea].commonpartner = eb;
            d.entities[eb].commonpartner = ea;
        }
    }
    pth.linetable.clear();
    pth.linecount = 0;
}

}  // namespace cnc
