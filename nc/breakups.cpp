// Plate-edge breakup strokes: from a point on the plate edge a short cut towards a path's entry
// point, carried on past it by the breakup length.
#include <cmath>

#include "config/config.h"
#include "config/controltraits.h"
#include "core/core.h"
#include "nc/ncregisters.h"
#include "nc/ncroutines.h"
#include "paths/pathsettings.h"
#include "paths/platebreakups.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {

namespace {

// The entry point of path p: the start of its chain.
bool entrypoint(int16_t p, vector2& point) {
    // Numbers outside 1 to pathcount and invalid paths fail here, so `stroke` can index
    // `paths[b.path]` once this has returned true.
    if (p < 1 || p > core.DWG1.pathcount || !core.DWG1.paths.valid(p)) return false;
    const int16_t first = pathentitylist(p).empty() ? 0 : pathentitylist(p).front();
    // The path's own first entity wins; the head of its entity list stands in when that number is
    // out of range or invalid. An empty list gives 0, which fails the second test.
    int16_t start = core.DWG1.paths[p].firstentity;
    if (start < 1 || start > core.DWG1.NLS || !core.DWG1.entities.valid(start)) start = first;
    if (start < 1 || start > core.DWG1.NLS || !core.DWG1.entities.valid(start)) return false;
    point = {core.DWG1.entities[start].x1, core.DWG1.entities[start].y1};
    return true;
}

void stroke(const breakuppoint& b) {
    vector2 entry;
    if (!entrypoint(b.path, entry)) return;
    // Path and process are switched for the stroke and put back at the end, so the caller's loop
    // goes on with its own values.
    const int16_t keptpath = pth.curpath, keptprocess = nc.currentprocess;
    pth.curpath = b.path;
    nc.currentprocess = core.DWG1.paths[b.path].process;
    core.preg = {b.x - nc.ncposition.x, b.y - nc.ncposition.y};
    rapidmove();
    const int16_t keptedge = pth.edgestartpath;
    pth.edgestartpath = b.path;
    pathprocesson();
    // On past the entry point by the breakup length.
    const float length = breaksupbydrawingkerf(settings.currentcontrol) ? core.DWG1.kerf : pth.kerfwidth;
    const float dx = entry.x - b.x, dy = entry.y - b.y, d = std::hypot(dx, dy);
    // With b at (0, 0), entry at (30, 40) and length 5, d is 50 and the cut ends at (33, 44).
    // Within tolerance there is no direction to divide by, so it ends at the entry point.
    const vector2 end = d > core.tolerance ? vector2{entry.x + dx / d * length, entry.y + dy / d * length} : entry;
    straightmove({end.x - nc.ncposition.x, end.y - nc.ncposition.y}, false);
    pathprocessoff();
    pth.edgestartpath = keptedge;
    pth.curpath = keptpath;
    nc.currentprocess = keptprocess;
}

}  // namespace

// `by` is an increment from the current position. A cut takes its process from
// `nc.currentprocess`, which must be set before the call.
void straightmove(vector2 by, bool rapid) {
    core.preg = by;
    nc.movekind = 2;
    nc.motionword = "G";
    nc.motionnumber = rapid ? 0 : 1;
    nc.moveprocess = rapid ? 0 : nc.currentprocess;
    setcuttingflag(!rapid);
    buildnc(3);
}

void cutedgebreakups() {
    const int16_t n = pth.breakupcount < breakupcapacity ? pth.breakupcount : breakupcapacity;
    // Here a nonzero flag is enough, whatever the path; `cutpathbreakups` wants exactly 1 and the
    // current path.
    for (int16_t k = 1; k <= n; ++k)
        if (pth.breakuppoints[static_cast<std::size_t>(k)].flag != 0) stroke(pth.breakuppoints[static_cast<std::size_t>(k)]);
}

void cutpathbreakups() {
    const int16_t n = pth.breakupcount < breakupcapacity ? pth.breakupcount : breakupcapacity;
    for (int16_t k = 1; k <= n; ++k) {
        const breakuppoint& b = pth.breakuppoints[static_cast<std::size_t>(k)];
        if (b.flag == 1 && b.path == pth.curpath) stroke(b);
    }
}

}  // namespace cnc
