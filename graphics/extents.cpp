/*
 * Finds the bounding box of entities and whole drawings, and draws single entities. measure copies
 * each entity into core.tempentity, and plotentityrec widens the shared box in core.extents, which
 * the first entity starts afresh. plotentity uses the same register but passes the shape on as
 * vectors in preg and qreg. measure and plotentitycopy put the caller's tempentity back; the box
 * stays behind as the result.
 */
#include "graphics/extents.h"

#include <cmath>

#include "core/angles.h"
#include "core/drawing.h"
#include "graphics/plotent.h"
#include "graphics/view.h"
#include "graphics/gioregisters.h"
#include "nctools/nctoolsroutines.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "config/settings.h"

namespace cnc {

namespace {

void take(float x, float y) {
    core.penpos = {x, y};
    if (x < core.extents[0]) core.extents[0] = x;
    if (x > core.extents[2]) core.extents[2] = x;
    if (y < core.extents[1]) core.extents[1] = y;
    if (y > core.extents[3]) core.extents[3] = y;
}

int16_t signof(int16_t v) { return static_cast<int16_t>(v > 0 ? 1 : v < 0 ? -1 : 0); }

// Extents of every entity of `dwg`; its X and Y size.
void measure(drawingrecord& dwg) {
    // Cleared before the empty test, so a drawing without entities measures 0 by 0 while
    // core.extents keeps its former values.
    dwg.partwidth = 0;
    dwg.partheight = 0;
    if (dwg.NLS <= 0) return;
    entityrecord kept = core.tempentity;
    // Entities are numbered from 1, and the count is cut to the array's capacity.
    int last = dwg.NLS < dwg.entities.capacity() ? dwg.NLS : dwg.entities.capacity();
    for (int i = 1; i <= last; ++i) {
        if (&dwg == &core.DWG1) core.NL = static_cast<int16_t>(i);
        core.tempentity = dwg.entities[i];
        plotentityrec(i == 1 ? 0 : 1);
    }
    core.tempentity = kept;
    dwg.partwidth = std::fabs(core.extents[2] - core.extents[0]);
    dwg.partheight = std::fabs(core.extents[3] - core.extents[1]);
}

}  // namespace

void plotentityrec(int16_t flag) {
    const entityrecord& e = core.tempentity;
    int16_t kind = e.kind;
    gfx.entitykind = signof(kind);
    float sx = e.x1, sy = e.y1;
    if (flag == 0) core.extents[0] = core.extents[2] = sx, core.extents[1] = core.extents[3] = sy;
    core.penpos = {sx, sy};
    switch (kind) {
        case 1:
            take(sx, sy);
            take(e.x2, e.y2);
            break;
        case 0:
        case 3: take(sx, sy); break;
        case 2:
        case -2: {
            float cx = e.xc, cy = e.yc, ex = e.x2, ey = e.y2;
            float r = 0, c = 0;
            calcdist(sx - cx, sy - cy, r);
            calcdist(ex - sx, ey - sy, c);
            // When start and end nearly meet the arc counts as a full circle, boxed by the centre
            // plus and minus r.
            if (c < core.coarsetolerance) {
                take(cx - r, cy);
                take(cx + r, cy);
                take(cx, cy + r);
                take(cx, cy - r);
                break;
            }
            core.vectorreg = {sx - cx, sy - cy};
            calcangle(1);
            float a1 = core.anglereg;
            core.vectorreg = {ex - cx, ey - cy};
            calcangle(1);
            float a2 = core.anglereg;
            // The angles are put in order along the sweep. In degrees, a1 = 270 and a2 = 90 first
            // give a2 = 450, then -90 to 90 after a full turn is taken off both.
            if (kind == 2) {
                if (a2 < a1) a2 += core.twopi;
                if (a2 > core.twopi) a1 -= core.twopi, a2 -= core.twopi;
            } else {
                if (a2 > a1) a2 -= core.twopi;
                if (-core.twopi > a2) a1 += core.twopi, a2 += core.twopi;
            }
            // An arc can reach beyond its ends only at multiples of 90 degrees. q tries these from
            // -360 to 360; for a sweep of -90 to 90 the points at -90, 0 and 90 count.
            for (int k = 0; k <= 8; ++k) {
                float q = -core.twopi + static_cast<float>(k) * core.halfpi;
                bool inside = kind == 2 ? (a1 - core.tolerance < q && q < a2 + core.tolerance) : (a2 - core.tolerance < q && q < a1 + core.tolerance);
                if (inside) take(cx + r * std::cos(q), cy + r * std::sin(q));
            }
            take(sx, sy);
            take(ex, ey);
            break;
        }
        default: break;
    }
}

void calcextents() { measure(core.DWG1); }

void calcpreviewextents() { measure(core.previewdwg); }

void windowtoextents() {
    calcextents();
    for (int i = 0; i < 4; ++i) core.viewwindow[i] = core.extents[i];
}

void plotentity() {
    core.tempentity.geomvalid = 0;
    gettempentity();
    const entityrecord& e = core.tempentity;
    core.penpos = {e.x1, e.y1};
    gfx.entitykind = e.kind;
    core.preg = {e.x2, e.y2};
    // Kind -1 passes its end point as it stands; other kinds pass the vector from start to end.
    if (e.kind != -1) core.preg = {e.x2 - e.x1, e.y2 - e.y1};
    switch (e.kind) {
        case 0: selectlayercolour(); break;
        case 1:
        case -1: clipxline(); break;
        case 2:
        case -2:
            core.qreg = {e.xc - e.x1, e.yc - e.y1};
            plotarcmove();
            break;
        case 3: plottext(); break;
        default: break;
    }
}

void plotentitycopy() {
    float keptx = core.entx1, kepty = core.enty1;
    if (gfx.pennumber == 0) gfx.pennumber = settings.pencolours[12];
    setpencolour();
    entityrecord kept = core.tempentity;
    core.tempentity = core.workentity;
    plotentity();
    core.tempentity = kept;
    core.entx1 = keptx;
    core.enty1 = kepty;
}

}  // namespace cnc
