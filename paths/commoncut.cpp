// Questions about the common-line partner marks of the current path, and the marked lead-in.

#include <cmath>
#include <cstdlib>

#include "core/core.h"
#include "paths/pathchains.h"
#include "paths/pipeline.h"
#include "core/corestate.h"
#include "paths/pathsstate.h"

namespace cnc {

namespace {

// The path asked about is one whose partner marks count: in range, not a hole.
bool askable() {
    const drawingrecord& d = core.DWG1;
    return pth.curpath >= 1 && pth.curpath <= d.pathcount && d.paths.valid(pth.curpath) && d.paths[pth.curpath].pathpart >= 0;
}

// Walks the chain from firstent; true at the first entity for which `test` holds.
template <class F>
bool walkchain(F test) {
    const drawingrecord& d = core.DWG1;
    if (pth.firstent < 1 || pth.firstent > d.NLS) return false;
    int16_t e = pth.firstent;
    // The step count stops a walk whose links form a loop that misses firstent.
    for (int steps = 0; steps <= d.NLS; ++steps) {
        if (test(d.entities[e])) return true;
        const int16_t n = d.entities[e].next;
        if (n <= 0 || n > d.NLS || n == pth.firstent) return false;
        e = n;
    }
    return false;
}

}  // namespace

// Reports in answerflag whether some entity of the current path has a partner mark, negative marks
// included. findpathends runs first so that walkchain has its firstent, and core.NL is put back
// afterwards.
void findpathmark() {
    core.answerflag = 0;
    if (!askable()) return;
    const int16_t kept = core.NL;
    findpathends();
    core.NL = kept;
    core.answerflag = walkchain([](const entityrecord& e) { return e.commonpartner != 0; }) ? 1 : 0;
}

void earlierpartner() {
    core.answerflag = 0;
    if (!askable()) return;
    const int16_t kept = core.NL;
    findpathends();
    core.NL = kept;
    // A lower path number counts as earlier: for path 5 a partner on path 3 or -3 answers yes, one
    // on path 7 no. Negative marks do not count here.
    core.answerflag = walkchain([](const entityrecord& e) {
                     return e.commonpartner > 0 && e.commonpartner <= core.DWG1.NLS &&
                            std::abs(core.DWG1.entities[e.commonpartner].path) < pth.curpath;
                 })
                     ? 1
                     : 0;
}

// Uses firstent as it stands, so it must already belong to this path. The answer is 1 when either
// end of a marked entity other than NL touches the path's start.
void pathstartpoint() {
    core.answerflag = 0;
    if (!askable()) return;
    const drawingrecord& d = core.DWG1;
    if (pth.firstent < 1 || pth.firstent > d.NLS) return;
    const entityrecord& f = d.entities[pth.firstent];
    for (int i = 1; i <= d.NLS; ++i) {
        const entityrecord& e = d.entities[i];
        if (e.path != pth.curpath || i == core.NL || e.commonpartner == 0) continue;
        if (std::hypot(e.x1 - f.x1, e.y1 - f.y1) < core.endtolerance || std::hypot(e.x2 - f.x1, e.y2 - f.y1) < core.endtolerance) {
            core.answerflag = 1;
            return;
        }
    }
}

void findentryentity() {
    pth.entryentity = 0;
    const drawingrecord& d = core.DWG1;
    if (pth.curpath < 1 || pth.curpath > d.pathcount) return;
    for (int i = 1; i <= d.NLS; ++i) {
        // role is rounded before the comparison; the lowest-numbered match wins, and entryentity
        // stays 0 without one.
        if (d.entities[i].path == pth.curpath && std::nearbyint(d.entities[i].role) == 8) {
            pth.entryentity = static_cast<int16_t>(i);
            return;
        }
    }
}

}  // namespace cnc
