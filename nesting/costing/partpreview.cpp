// The part preview of the parts list: the selected part drawn straight from the part store
// into the list's picture box, fitted to it or at one scale for the whole cut list.
#include <cmath>

#include "core/drawing.h"
#include "core/registers.h"
#include "graphics/gioroutines.h"
#include "nesting/files/nestfiles.h"
#include "nesting/view/nestview.h"
#include "ui/msgtable.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "nesting/costing/costingstate.h"
#include "nesting/view/viewstate.h"
#include "config/settings.h"

namespace cnc {

// Maps x linearly from scaleleft..scaleright onto 0..width. With edges 0 and 200 and a surface 400
// wide, x = 50 gives 100. Equal edges give 0 instead of a division by zero.
double picturebox::pixelx(double x) const {
    const double w = surface ? surface->width() : 0;
    return scaleright == scaleleft ? 0 : (x - scaleleft) * w / (scaleright - scaleleft);
}

// The same mapping from the top edge down. previewscale sets scaletop above scalebottom, which
// turns Y to grow upwards: top 100, bottom 0 and height 200 put y = 75 at pixel 50.
double picturebox::pixely(double y) const {
    const double h = surface ? surface->height() : 0;
    return scalebottom == scaletop ? 0 : (y - scaletop) * h / (scalebottom - scaletop);
}

void picturebox::cls() {
    currentx = currenty = 0;
    if (surface) surface->clear();
}

void picturebox::drawline(double x1, double y1, double x2, double y2, int colour) {
    if (!surface) return;
    surface->setpen(colour, 1, 0);
    surface->line(pixelx(x1), pixely(y1), pixelx(x2), pixely(y2));
}

// The pixel radius is measured along X only, so the circle fits its surroundings only while X and
// Y share one scale, which previewscale arranges by giving the window the box's proportions.
void picturebox::circle(double xc, double yc, double r, int colour) {
    if (!surface) return;
    surface->setpen(colour, 1, 0);
    surface->arc(pixelx(xc), pixely(yc), std::fabs(pixelx(xc + r) - pixelx(xc)), 0, 2 * M_PI);
}

void picturebox::print(const std::string& text) {
    if (!surface) return;
    surface->setpen(forecolour, 1, 0);
    surface->text(pixelx(currentx), pixely(currenty), text);
}

void picturebox::refresh() {
    if (surface) surface->refresh();
}

namespace {

int pencolour(int pen) { return paletteRGB(settings.pencolours[static_cast<std::size_t>(pen)]); }

// The colour of the entity being previewed, 0xRRGGBB.
int& previewcolour = nestcosting.previewcolour;

bool partinlist(int p) {
    const parttablerecord& t = nest.parttable;
    return p >= 1 && p <= eng.partcount && t.valid(p);
}

}  // namespace

// Needs eng.n1 on a listed part; otherwise the old picture stays. The scale is set before anything
// is drawn because each line and text is converted to pixels at once.
void previewpart() {
    const int p = eng.n1;
    if (p == 0 || eng.partcount < 1 || !partinlist(p)) return;
    picturebox& box = viewroom.fulldata.Preview;
    box.cls();
    previewscale();
    const parttablerecord& t = nest.parttable;
    const std::size_t r = static_cast<std::size_t>(p);
    const int first = t.dwgfirst[r], last = t.dwglast[r];
    if (first == 0 || last < first) return;
    const drawingrecord& d = core.DWG2;
    // previewarc overwrites core.workentity for each arc, so the caller's entity is kept here and
    // put back after the loop.
    const entityrecord keptwork = core.workentity;
    for (int i = first; i >= 1 && i <= last && i <= d.NLS && i <= d.entities.capacity(); ++i) {
        const entityrecord& e = d.entities[i];
        // previewentity and previewarc take no arguments: they read the end points, centre, kind
        // and colour from these shared fields, so all must be set before the call.
        core.entx1 = e.x1, core.enty1 = e.y1, core.entx2 = e.x2, core.enty2 = e.y2;
        core.entxc = e.xc, core.entyc = e.yc;
        core.ic = e.kind;
        previewcolour = pencolour(e.outline >= 1 ? 1 : e.outline == 0 ? 2 : 5);
        partpreview::previewentity();
    }
    core.workentity = keptwork;
    box.forecolour = pencolour(3);
    box.currentx = t.refx[r], box.currenty = t.refy[r];
    box.print("+");
    const float gx = t.cgx[r], gy = t.cgy[r];
    // A centre of gravity of 1e6 or more in either axis is not used; the label is then printed at
    // the reference point set above.
    if (std::fabs(gx) < 1e6f && std::fabs(gy) < 1e6f) box.currentx = gx, box.currenty = gy;
    box.print("< C.O.G.");
    box.currentx = 0, box.currenty = 0;
    box.print(msg(5, 114, "-Origin"));
    box.refresh();
}

// Sets the box's four scale edges for part eng.n1; draws nothing itself.
void previewscale() {
    const int p = eng.n1;
    if (!partinlist(p)) return;
    const parttablerecord& t = nest.parttable;
    const std::size_t r = static_cast<std::size_t>(p);
    float xmin = t.pxmin[r], ymin = t.pymin[r], xmax = t.pxmax[r], ymax = t.pymax[r];
    float w = xmax - xmin, h = ymax - ymin;
    if (nestcosting.commonscaleflag != 0) {
        // The largest width and height of the list, about the centre of this part's box.
        w = h = 0;
        for (int q = 1; q <= eng.partcount && t.valid(q); ++q) {
            const std::size_t s = static_cast<std::size_t>(q);
            w = std::fmax(w, t.pxmax[s] - t.pxmin[s]);
            h = std::fmax(h, t.pymax[s] - t.pymin[s]);
        }
        // Only the size changes, not the centre: a part from 0 to 100 in a list whose widest part
        // is 300 gets -100 to 200.
        const float cx = (xmin + xmax) / 2, cy = (ymin + ymax) / 2;
        xmin = cx - w / 2, xmax = cx + w / 2, ymin = cy - h / 2, ymax = cy + h / 2;
    }
    picturebox& box = viewroom.fulldata.Preview;
    float pw = static_cast<float>(box.width), ph = static_cast<float>(box.height);
    const float tol = core.tolerance;
    // Sizes below the tolerance become 1, since both w and pw are divisors below and rp, made from
    // ph, is one too.
    if (w < tol) w = 1;
    if (h < tol) h = 1;
    if (pw < tol) pw = 1;
    if (ph < tol) ph = 1;
    // The flatter of part and box decides which side is stretched. In a 400 x 300 box rp is 0.75;
    // a 200 x 50 part has rb 0.25, so its width fills the box and the window's height becomes 150.
    const float rb = h / w, rp = ph / pw;
    float left = xmin, right = xmin + w, bottom = ymin, top = ymin + h;
    if (rb < rp) {
        const float height = rp * w, cy = t.refy[r];
        bottom = cy - height / 2, top = cy + height / 2;
    } else {
        const float width = h / rp, cx = t.refx[r];
        left = cx - width / 2, right = cx + width / 2;
    }
    // A margin of 2.5% on each side keeps outlines off the box's edge: 5 on either side of a
    // window 200 wide.
    const float mx = (right - left) * 0.025f, my = (top - bottom) * 0.025f;
    box.scaleleft = left - mx, box.scaleright = right + mx;
    box.scaletop = top + my, box.scalebottom = bottom - my;
}

namespace partpreview {

void previewentity() {
    switch (core.ic) {
        case 1: viewroom.fulldata.Preview.drawline(core.entx1, core.enty1, core.entx2, core.enty2, previewcolour); break;
        case 2:
        case -2: previewarc(); break;
        default: break;
    }
}

// The work entity must be filled before getentityrec, as the radius, angles and full circle flag
// are read from core after it.
void previewarc() {
    entityrecord& e = core.workentity;
    e = entityrecord{};
    e.kind = core.ic;
    e.x1 = core.entx1, e.y1 = core.enty1, e.x2 = core.entx2, e.y2 = core.enty2, e.xc = core.entxc, e.yc = core.entyc;
    getentityrec();
    picturebox& box = viewroom.fulldata.Preview;
    if (core.fullcircle != 0) {
        box.circle(e.xc, e.yc, core.radius, previewcolour);
        return;
    }
    // Forty equal chords whatever the sweep; a quarter turn gives steps of 2.25 degrees. A
    // negative sweep simply steps the other way.
    const float step = core.anglereg / 40;
    float a = core.startangle;
    for (int i = 1; i <= 40; ++i, a += step) {
        const float b = a + step;
        box.drawline(e.xc + core.radius * std::cos(a), e.yc + core.radius * std::sin(a), e.xc + core.radius * std::cos(b),
                     e.yc + core.radius * std::sin(b), previewcolour);
    }
}

}  // namespace partpreview

}  // namespace cnc
