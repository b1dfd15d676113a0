// The small helpers on the working drawing's tables and the NC totals: one path record emptied,
// the block table emptied, the totals of an NC run stored in the working plate record, and the
// path state kept aside before a plot or a print changes it.
#include <algorithm>
#include <cmath>
#include <variant>

#include "core/drawing.h"
#include "core/numbers.h"
#include "nctools/ncparts.h"
#include "nctools/pathstate.h"
#include "nctools/nctoolsroutines.h"
#include "nesting/costing/costing.h"
#include "paths/pathsettings.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/engine/nestmodel.h"

namespace cnc {

namespace {

// A count kept as a real held in a 16-bit field: a program with more than 32767 holes or
// pierces shows the largest count rather than a wrapped one.
int16_t count16(float v) { return cint16(std::clamp<double>(v, -32768.0, 32767.0)); }

}  // namespace

void clearpart() {
    if (!core.DWG1.paths.valid(nctools.workpath)) return;
    pathrecord& p = core.DWG1.paths[nctools.workpath];
    p.kerfside = 0;
    p.pathpen = 2;
    p.process = 0;
    p.pathfeed = 0;
    p.label.clear();
}

void clearblocks() {
    drawingrecord& d = core.DWG1;
    const int blocks = std::min<int>(d.blockcount, d.blocks.capacity());
    for (int b = 1; b <= blocks; ++b) {
        blockrecord& r = d.blocks[b];
        r.firstentity = 0;
        r.blockname.clear();
        r.entitycount = 0;
    }
    d.blockcount = 0;
    const int entities = std::min<int>(d.NLS, d.entities.capacity());
    for (int i = 1; i <= entities; ++i) d.entities[i].block = 0;
}

void storenctotals() {
    nestrecord& r = model().curnest;
    r.partsarea = std::fabs(core.partarea);
    r.rapid = gfx.rapidlength;
    r.cutlength = core.cutlength;
    r.marklength = core.marklength;
    r.npierces = count16(core.piercecount);
    r.ndrills = count16(gfx.holecount);
    r.ntexts = count16(gfx.textcount);
    float& rapidspeed = nc.controlsettings.rapidfeed;
    if (rapidspeed < core.tolerance) rapidspeed = 4000.0f / 60.0f;
    // The feed is per minute and the rapid speed per second.
    if (nc.feedrate > core.tolerance) r.cuttime = core.cutlength / nc.feedrate * 60 + gfx.rapidlength / rapidspeed;
    nctools.nestbackup = r;
}

void savepathstate() {
    // The totals go into the working plate record and its backup, which the title block reads.
    storenctotals();
    auto& saved = nctools.savedpathstate;
    saved.clear();
    for (const auto* record : {&mainrecordvalues(), &leadrecordvalues(), &bridgerecordvalues()})
        for (const pathvalue& v : *record) std::visit([&saved](auto* p) { saved.emplace_back(*p); }, v);
}

}  // namespace cnc
