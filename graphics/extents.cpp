#include "graphics/extents.h"

#include <cmath>

#include "core/angles.h"
#include "core/drawing.h"
#include "core/plotent.h"
#include "core/view.h"
#include "graphics/gioregisters.h"
#include "nctools/nctoolsroutines.h"
#include "graphics/graphicsstate.h"
#include "config/settings.h"

namespace cnc {

namespace {

void take(float x, float y) {
    penpos = {x, y};
    if (x < gfx.extents[0]) gfx.extents[0] = x;
    if (x > gfx.extents[2]) gfx.extents[2] = x;
    if (y < gfx.extents[1]) gfx.extents[1] = y;
    if (y > gfx.extents[3]) gfx.extents[3] = y;
}

int16_t signof(int16_t v) { return static_cast<int16_t>(v > 0 ? 1 : v < 0 ? -1 : 0); }

// Extents of every entity of `dwg`; its X and Y size.
void measure(drawingrecord& dwg) {
    dwg.partwidth = 0;
    dwg.partheight = 0;
    if (dwg.NLS <= 0) return;
    entityrecord kept = tempentity;
    int last = dwg.NLS < dwg.entities.capacity() ? dwg.NLS : dwg.entities.capacity();
    for (int i = 1; i <= last; ++i) {
        if (&dwg == &DWG1) NL = static_cast<int16_t>(i);
        tempentity = dwg.entities[i];
        plotentityrec(i == 1 ? 0 : 1);
    }
    tempentity = kept;
    dwg.partwidth = std::fabs(gfx.extents[2] - gfx.extents[0]);
    dwg.partheight = std::fabs(gfx.extents[3] - gfx.extents[1]);
}

}  // namespace

void plotentityrec(int16_t flag) {
    const entityrecord& e = tempentity;
    int16_t kind = e.kind;
    gfx.entitykind = signof(kind);
    float sx = e.x1, sy = e.y1;
    if (flag == 0) gfx.extents[0] = gfx.extents[2] = sx, gfx.extents[1] = gfx.extents[3] = sy;
    penpos = {sx, sy};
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
            if (c < coarsetolerance) {
                take(cx - r, cy);
                take(cx + r, cy);
                take(cx, cy + r);
                take(cx, cy - r);
                break;
            }
            vectorreg = {sx - cx, sy - cy};
            calcangle(1);
            float a1 = anglereg;
            vectorreg = {ex - cx, ey - cy};
            calcangle(1);
            float a2 = anglereg;
            if (kind == 2) {
                if (a2 < a1) a2 += twopi;
                if (a2 > twopi) a1 -= twopi, a2 -= twopi;
            } else {
                if (a2 > a1) a2 -= twopi;
                if (-twopi > a2) a1 += twopi, a2 += twopi;
            }
            for (int k = 0; k <= 8; ++k) {
                float q = -twopi + static_cast<float>(k) * halfpi;
                bool inside = kind == 2 ? (a1 - tolerance < q && q < a2 + tolerance) : (a2 - tolerance < q && q < a1 + tolerance);
                if (inside) take(cx + r * std::cos(q), cy + r * std::sin(q));
            }
            take(sx, sy);
            take(ex, ey);
            break;
        }
        default: break;
    }
}

void calcextents() { measure(DWG1); }

void calcpreviewextents() { measure(previewdwg); }

void windowtoextents() {
    calcextents();
    for (int i = 0; i < 4; ++i) viewwindow[i] = gfx.extents[i];
}

void plotentity() {
    tempentity.geomvalid = 0;
    gettempentity();
    const entityrecord& e = tempentity;
    penpos = {e.x1, e.y1};
    gfx.entitykind = e.kind;
    preg = {e.x2, e.y2};
    if (e.kind != -1) preg = {e.x2 - e.x1, e.y2 - e.y1};
    switch (e.kind) {
        case 0: selectlayercolour(); break;
        case 1:
        case -1: clipxline(); break;
        case 2:
        case -2:
            qreg = {e.xc - e.x1, e.yc - e.y1};
            plotarcmove();
            break;
        case 3: plottext(); break;
        default: break;
    }
}

void plotentitycopy() {
    float keptx = entx1, kepty = enty1;
    if (gfx.pennumber == 0) gfx.pennumber = settings.pencolours[12];
    setpencolour();
    entityrecord kept = tempentity;
    tempentity = tempentity2;
    plotentity();
    tempentity = kept;
    entx1 = keptx;
    enty1 = kepty;
}

}  // namespace cnc
