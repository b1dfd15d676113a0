/*
 * Draws a stored drawing into a small control, going from drawing units to control units to
 * surface pixels. plotpreview clears the surface, has the scale fitted when asked, then copies the
 * entities one by one into the shared current-entity values in core, picks a pen and passes
 * control on by kind. The drawing routines take no arguments: they read core and the left, top and
 * scale in gfx, so an entity must be loaded and the fit in place before they are called.
 */
#include "graphics/preview.h"

#include <cmath>

#include "config/controltraits.h"
#include "config/setup.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "core/registers.h"
#include "graphics/extents.h"
#include "graphics/gioregisters.h"
#include "graphics/gioroutines.h"
#include "nc/ncregisters.h"
#include "platform/canvas.h"
#include "ui/qn.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

// The share of the control's width is applied to the surface's width: with left 0 and width 1500
// on a 300 pixel surface, 750 gives pixel 150. A missing surface or a zero width gives 0 instead
// of a division by zero.
double previewcontrol::pixelx(double x) const {
    double w = surface ? surface->width() : 0;
    return scalewidth == 0 ? 0 : (x - scaleleft) * w / scalewidth;
}

double previewcontrol::pixely(double y) const {
    double h = surface ? surface->height() : 0;
    // With a negative scaleheight a smaller y lands further down: top 0, height -1000 and 200
    // pixels put y = -500 at pixel 100.
    return scaleheight == 0 ? 0 : (y - scaletop) * h / scaleheight;
}

namespace {

double mapx(float x) { return gfx.previewbox.pixelx((x - gfx.previewleft) * gfx.previewscale); }
double mapy(float y) { return gfx.previewbox.pixely((y - gfx.previewtop) * gfx.previewscale); }

void usepreviewcolour() {
    gfx.previewbox.pencolour = gfx.previewcolour;
    if (gfx.previewbox.surface) gfx.previewbox.surface->setpen(gfx.previewcolour, gfx.previewbox.penwidth, 0);
}

// Entity i of the preview drawing into the current-entity values, with its arc values.
void loadpreviewentity(int i) {
    const entityrecord& e = core.previewdwg.entities[i];
    core.entx1 = e.x1;
    core.enty1 = e.y1;
    core.entx2 = e.x2;
    core.enty2 = e.y2;
    core.entxc = e.xc;
    core.entyc = e.yc;
    core.ic = e.kind;
    core.enttext = e.text;
    core.entlayer = e.layer;
    if (core.ic == 2 || core.ic == -2) {
        core.preg = {core.entx2 - core.entx1, core.enty2 - core.enty1};
        calcdist(core.preg.x, core.preg.y, core.vectorlength);
        calcentityends();
        // The kind is set again after calcentityends, because plotpartitem and the circle
        // direction both depend on the entity's own kind and sign.
        core.ic = e.kind;
    }
}

}  // namespace

void fitpreviewbox() {
    // Each side gets a margin of 2.5 percent, so a drawing 100 wide becomes 105 wide. The extents
    // in core are changed in place, so a second call without fresh extents widens them again.
    float dx = (core.extents[2] - core.extents[0]) * 0.025f, dy = (core.extents[3] - core.extents[1]) * 0.025f;
    core.extents[0] -= dx;
    core.extents[2] += dx;
    core.extents[1] -= dy;
    core.extents[3] += dy;
    float w = core.extents[2] - core.extents[0], h = core.extents[3] - core.extents[1];
    float W = gfx.previewbox.surface ? static_cast<float>(gfx.previewbox.surface->width()) : 0;
    float H = gfx.previewbox.surface ? static_cast<float>(gfx.previewbox.surface->height()) : 0;
    // These sizes are divisors below. A lone horizontal line has height 0 and ends here too, with
    // the earlier left, top and scale untouched.
    if (w < core.tolerance || h < core.tolerance || W < core.tolerance || H < core.tolerance) {
        core.statusflag = 1;
        return;
    }
    core.statusflag = 0;
    float left, right, top, bottom;
    // The drawing is taller in proportion than the surface, so its height decides. A drawing 100
    // wide and 200 high on 300 by 150 pixels needs a span of 400, centred: x from 0 to 100 is
    // shown as -150 to 250.
    if (h / w >= H / W) {
        top = core.extents[3] + h / 100;
        bottom = core.extents[1] - h / 100;
        float span = h * W / H;
        left = (core.extents[0] + core.extents[2]) / 2 - span / 2;
        right = left + span;
    } else {
        left = core.extents[0];
        right = core.extents[2];
        // Here the width decides: 400 wide on the same 300 by 150 surface gives a vertical span of
        // 200 about the middle of the drawing.
        float span = w * H / W;
        top = (core.extents[1] + core.extents[3]) / 2 + span / 2;
        bottom = top - span;
    }
    gfx.previewleft = left;
    gfx.previewtop = top;
    gfx.previewbox.scaleleft = 0;
    gfx.previewbox.scaletop = 0;
    float F = right - left;
    gfx.previewscale = 1;
    // The control's width is held between 1500 and 25000 units, and previewscale carries the
    // difference: a width of 300 gets scale 5 and becomes 1500. mapx and mapy apply the same
    // factor to each coordinate.
    if (std::fabs(F) < 1500) {
        gfx.previewscale = 1500 / F;
        F = std::copysign(1500.0f, F);
    } else if (std::fabs(F) > 25000) {
        gfx.previewscale = 25000 / F;
        F = std::copysign(25000.0f, F);
    }
    gfx.previewbox.scalewidth = F;
    // bottom lies below top, so the height comes out negative and Y grows upwards. It takes the
    // same factor as the width: -150 with a width of 300 stretched to 1500 gives -750.
    float height = (bottom - top) * F / std::fabs(right - left);
    if (height > 32000) height = 32000;
    if (height < -32000) height = -32000;
    gfx.previewbox.scaleheight = height;
}

void plotpreview(int16_t keep) {
    if (gfx.previewbox.surface) gfx.previewbox.surface->clear();
    if (keep == 0) {
        calcpreviewextents();
        fitpreviewbox();
    }
    if (core.statusflag == 1) {
        // The flag is used up here: it is cleared and msgboxmode is raised in its place, and no
        // entity is drawn.
        core.statusflag = 0;
        uis.msgboxmode = 1;
    } else if (core.previewdwg.NLS >= 1) {
        gfx.previewbox.penwidth = 1;
        // Entities are numbered from 1, and the count is held to the table's capacity so that the
        // loop cannot run past it.
        int last = core.previewdwg.NLS < core.previewdwg.entities.capacity() ? core.previewdwg.NLS : core.previewdwg.entities.capacity();
        for (int i = 1; i <= last; ++i) {
            loadpreviewentity(i);
            // The pen goes back to the default for each entity because entitypen changes it only
            // when a bevel or layer rule applies; otherwise the previous entity's pen would carry
            // over.
            gfx.pennumber = settings.pencolours[1];
            entitypen(static_cast<int16_t>(i));
            if (gfx.pennumber == settings.pencolours[9]) gfx.pennumber = settings.pencolours[10];
            gfx.previewcolour = paletteRGB(gfx.pennumber);
            plotpartitem();
        }
    }
    if (gfx.previewbox.surface) gfx.previewbox.surface->refresh();
}

void entitypen(int16_t n) {
    // The working drawing's entity of that number: no entity there, no bevel or layer pen.
    if (n < 1 || n > core.DWG1.NLS || n > core.DWG1.entities.capacity()) return;
    const entityrecord& e = core.DWG1.entities[n];
    if (cfg.bevelcolours) {
        // Later rules win: the second bevel head overrides the first, and a cut layer below
        // overrides both.
        if (e.bevelhead[0] > core.tolerance) gfx.pennumber = settings.pencolours[12];
        if (e.bevelhead[1] > core.tolerance) gfx.pennumber = settings.pencolours[9];
    }
    if (hascutlayercolours(settings.currentcontrol) && nc.dxflayercount > 0) {
        const std::string& layer = e.layer;
        if (layer.empty()) return;
        // The match is case-sensitive and may sit anywhere in the name: "CUT-1" takes pen 12,
        // "CUT12" takes pen 9, and "CUT1", with only four characters, keeps the pen it had.
        if (layer.find("CUT-") != std::string::npos) gfx.pennumber = settings.pencolours[12];
        else if (layer.size() > 4 && layer.find("CUT") != std::string::npos) gfx.pennumber = settings.pencolours[9];
    }
}

void plotpartitem() {
    switch (core.ic) {
        case 0: previewpoint(); break;
        case 1: previewline(); break;
        case 2:
        case -2: previewarc(); break;
        case 3: previewtext(); break;
        default: break;
    }
}

void previewline() {
    usepreviewcolour();
    if (gfx.previewbox.surface) gfx.previewbox.surface->line(mapx(core.entx1), mapy(core.enty1), mapx(core.entx2), mapy(core.enty2));
}

void previewarc() {
    if (!gfx.previewbox.surface) return;
    Canvas& c = *gfx.previewbox.surface;
    if (core.fullcircle) {
        usepreviewcolour();
        // The radius is the distance between two mapped points, so the control's left edge cancels
        // out and only the scale remains.
        double r = std::fabs(gfx.previewbox.pixelx(core.radius * gfx.previewscale) - gfx.previewbox.pixelx(0));
        c.arc(mapx(core.entxc), mapy(core.entyc), r, 0, core.ic < 0 ? -2 * M_PI : 2 * M_PI);
        return;
    }
    // An arc is drawn as ten chords, so a quarter turn of 1.571 radians advances 0.157 a chord.
    // Each chord starts at the angle where the last one ended, which leaves no gaps.
    float a = core.startangle, step = core.anglereg / 10;
    for (int i = 1; i <= 10; ++i) {
        float x1 = core.entxc + core.radius * std::cos(a), y1 = core.entyc + core.radius * std::sin(a);
        a += step;
        float x2 = core.entxc + core.radius * std::cos(a), y2 = core.entyc + core.radius * std::sin(a);
        usepreviewcolour();
        c.line(mapx(x1), mapy(y1), mapx(x2), mapy(y2));
    }
}

void previewpoint() {
    usepreviewcolour();
    gfx.previewbox.currentx = (core.entx1 - gfx.previewleft) * gfx.previewscale;
}

void previewtext() {
    gfx.previewbox.currentx = core.entx1;
    gfx.previewbox.currenty = core.enty1;
}

}  // namespace cnc
