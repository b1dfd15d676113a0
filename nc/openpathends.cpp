// Paths read back from an NC program carry no lead markers: a path that runs in along a move,
// round a closed contour and out along another move has its first and last moves marked as
// entry and exit, so the closed tests and the touch tests see the contour as the cut.
#include "nc/openpathends.h"

#include <cstdint>
#include <vector>

#include "core/drawing.h"
#include "paths/pathchains.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "paths/pathsstate.h"

namespace cnc {

namespace {

bool closedbetween(int16_t first, int16_t last) {
    pth.firstent = first;
    pth.lastent = last;
    checkpathsjoin();
    return pth.joinflag != 0;
}

}  // namespace

void markopenpathends() {
    if (settings.inputfiletype != 0) return;
    drawingrecord& d = core.DWG1;
    if (d.pathcount <= 0 || d.NLS <= 0) return;
    // One pass finds each path's chain ends; a ring has neither and is left alone.
    const std::size_t paths = static_cast<std::size_t>(d.pathcount) + 1;
    std::vector<int16_t> firsts(paths, 0), lasts(paths, 0);
    for (int i = 1; i <= d.NLS; ++i) {
        const entityrecord& e = d.entities[i];
        const int p = e.path < 0 ? -e.path : e.path;
        if (p < 1 || p > d.pathcount) continue;
        if (e.prev == 0 && firsts[static_cast<std::size_t>(p)] == 0) firsts[static_cast<std::size_t>(p)] = static_cast<int16_t>(i);
        if (e.next == 0 && lasts[static_cast<std::size_t>(p)] == 0) lasts[static_cast<std::size_t>(p)] = static_cast<int16_t>(i);
    }
    const int16_t keptfirst = pth.firstent, keptlast = pth.lastent, keptjoin = pth.joinflag;
    for (std::size_t p = 1; p < paths; ++p) {
        const int16_t first = firsts[p], last = lasts[p];
        if (first == 0 || last == 0 || first == last) continue;
        if (closedbetween(first, last)) continue;
        entityrecord& a = d.entities[first];
        entityrecord& b = d.entities[last];
        a.role = 1;
        if (last != a.next) b.role = 2;
        if (closedbetween(first, last)) continue;
        b.role = 0;
        if (closedbetween(first, last)) continue;
        a.role = 0;
    }
    pth.firstent = keptfirst;
    pth.lastent = keptlast;
    pth.joinflag = keptjoin;
}

}  // namespace cnc
