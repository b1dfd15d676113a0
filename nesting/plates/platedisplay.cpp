// The current plate drawn: its rectangle or irregular outline, the start corner and rotated-axes
// markers, the torch strips; the plot window around the plate and the cut start point.
#include <algorithm>
#include <cmath>
#include <string>

#include "config/controltraits.h"
#include "core/numbers.h"
#include "graphics/gioroutines.h"
#include "nctools/nctoolsroutines.h"
#include "nesting/nesting.h"
#include "nesting/engine/nestrun.h"
#include "nesting/shell/neststartup.h"
#include "nesting/plates/plates.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "nesting/plates/platesstate.h"

namespace cnc {

namespace {

// Together with the next test this gives the corner numbers: 0 top left, 1 bottom left, 2 bottom
// right, 3 top right.
bool platedisplayrightcorner() { return settings.neststartcorner == 2 || settings.neststartcorner == 3; }
bool platedisplaytopcorner() { return settings.neststartcorner == 0 || settings.neststartcorner == 3; }
// NC coordinates (origin at the start corner): the kerf-removal tool, or an NC program with a
// NEST header plotted outside the drawing mode.
bool nccoordinates() { return platesroom.kerfremoval != 0 || (platesroom.nestdisplay == 0 && nest.ncnestheader != 0 && core.cadmode == 0); }
// Not the opposite of nccoordinates: both can be true, as with kerf removal in the nesting mode,
// and both can be false. drawrectangle therefore gives the NC case precedence.
bool platecoordinates() { return core.nestmode != 0 || (core.cadmode != 0 && platesroom.kerfremoval == 0); }

// Length by which the markers are scaled, following the view scale. Without a usable scale it is
// 1, so the markers keep a size.
float unit() { return core.viewscale > core.tolerance ? core.viewscale : 1.0f; }

// Takes an absolute position, while cutby takes a displacement from the present one.
void moveto(float x, float y) {
    core.penpos = {x, y};
    core.LT = 5;
    plotncmove();
}

// Solid: the positioning before it selects a rapid's style in the nesting mode.
void cutby(float dx, float dy) {
    gfx.linestyle = 1;
    core.preg = {dx, dy};
    core.LT = 1;
    plotncmove();
}

// The positioning selects a rapid's pen and style; the plate's own pen and style stay.
void positionat(float x, float y) {
    const int16_t pen = gfx.pennumber, style = gfx.linestyle;
    core.penpos = {x, y};
    positionpen();
    gfx.pennumber = pen;
    gfx.linestyle = style;
    gio(7);
}

void usepen(int16_t pen) {
    gfx.pennumber = pen;
    gio(17);
}

void textat(float x, float y, const std::string& text) {
    positionat(x, y);
    core.enttext = text;
    gio(4);
}

// A point exactly on the edge counts as inside.
bool inwindow(float x, float y) {
    const float* v = core.viewwindow;
    return !(x < v[0] || y < v[1] || x > v[2] || y > v[3]);
}

// Width of one torch strip. Where no spacing is set the whole plate width serves: 3000 wide with
// spacing 1000 gives 1000, with spacing 0 it gives 3000.
float nestwidth() { return nest.curnest.torchspacing > core.tolerance ? nest.curnest.torchspacing : nest.curnest.platewidth; }

void drawrectangle(bool ncplot) {
    const float l = nest.curnest.platelength, w = nest.curnest.platewidth;
    nest.curnest.areacut = std::fabs(l * w);
    const int16_t keptpen = gfx.pennumber, keptstyle = gfx.linestyle;
    vector2 origin{0, 0};
    if (!writessections(settings.currentcontrol)) {
        // The origin is the rectangle's lower left corner. In NC coordinates a 6000 by 2000 plate
        // with start corner 3 begins at (-6000, -2000), which puts its top right corner at zero.
        if (nccoordinates()) origin = {platedisplayrightcorner() ? -l : 0.0f, platedisplaytopcorner() ? -w : 0.0f};
        else if (platecoordinates() && platedisplaytopcorner()) origin.y = -(w - nestwidth());
    }
    positionat(origin.x, origin.y);
    selectplatepen();
    cutby(l, 0);
    cutby(0, w);
    cutby(-l, 0);
    cutby(0, -w);
    const int16_t n = nest.curnest.ntorches;
    if (n > 1) {
        const float s = nestwidth();
        const bool plotting = core.cadmode == 0 && platesroom.nestdisplay == 0;
        const float x0 = plotting && platedisplayrightcorner() ? -l : 0.0f;
        // From a top corner the strips are counted downwards, from a bottom corner upwards. With
        // three strips of 1000, a top corner and no NC plotting, y0 is 1000 and the lines fall at
        // 0, -1000 and -2000.
        const float y0 = plotting ? (platedisplaytopcorner() ? w : 0.0f) : (platedisplaytopcorner() ? s : -(w - s));
        const float less = plotting ? w : 0.0f;
        positionat(x0, y0);
        usepen(platesroom.strippen);
        for (int i = 1; i <= n; ++i) {
            positionat(x0, platedisplaytopcorner() ? y0 - i * s - less : i * s);
            cutby(l, 0);
        }
        usepen(platesroom.platelabelpen);
        // The half strip taken off the number centres each label between its lines; in that
        // example they stand at 500, -500 and -1500.
        for (int i = 1; i <= n; ++i)
            textat(x0 + l / 2, platedisplaytopcorner() ? y0 - (i - 0.5f) * s - less : (i - 0.5f) * s, msg(61, 10, "Torch #") + strsingle(static_cast<float>(i)));
    }
    if (ncplot) {
        if (platedisplayrightcorner()) moveto(core.penpos.x + l, core.penpos.y);
        if (platedisplaytopcorner()) moveto(core.penpos.x, core.penpos.y + w);
    }
    gio(13);
    gfx.pennumber = keptpen, gfx.linestyle = keptstyle;
}

}  // namespace

void positionpen() {
    gio(19);
    penmove();
    // Recorded after the move, so that lastpos is the position the pen has now reached.
    nctools.lastpos = core.penpos;
}

void selectplatepen() {
    gfx.pennumber = platesroom.platepen;
    gio(7);
    gio(16);
}

void drawplate() {
    const int16_t keptdrawn = nest.platedrawn, keptcad = core.cadmode;
    nest.platedrawn = 1;
    const bool ncplot = platesroom.nestdisplay == 0 && nest.ncnestheader != 0 && keptcad == 0;
    if (nest.irregular == 0) {
        drawaxismarker();
        drawcornermarker();
        drawrectangle(ncplot);
    } else {
        // The outline comes before the markers because showplate may have to read it, and a failed
        // reading sets nest.irregular to 0, which drawcornermarker then follows.
        showplate();
        drawaxismarker();
        drawcornermarker();
        core.statusflag = 0;
    }
    if (ncplot) core.penpos = {0, 0};
    // The flag is raised for this one positioning only.
    platesroom.plateoutlinedrawn = 1;
    positionpen();
    platesroom.plateoutlinedrawn = 0;
    // Needed because showplate, outside the nesting mode, leaves cadmode at 0.
    core.cadmode = keptcad;
    if (core.nestmode != 0) setplatecontrol();
    nest.platedrawn = keptdrawn;
}

// In the nesting mode the outline is drawn from the entities in DWG1, otherwise from the outline
// table, which is read first if it is still empty.
void showplate() {
    if (core.nestmode != 0) {
        if (nest.outlinecount == 0) return;
        if (!platesroom.recplatefile.empty() && nest.irregular > 0) {
            const entityrecord kept = core.workentity;
            for (int i = 1; i <= nest.outlinecount && i <= core.DWG1.NLS; ++i) {
                core.workentity = core.DWG1.entities[i];
                drawentity(platesroom.platepen);
            }
            core.workentity = kept;
            drawaxismarker();
            drawcornermarker();
            setplatemenu();
        }
        return;
    }
    const int16_t keptcad = core.cadmode, keptpen = gfx.pennumber, keptstyle = gfx.linestyle;
    core.cadmode = 1;
    // Every return after this point has to go through leave, or the drawing mode, pen and style
    // set for the outline would stay in force.
    auto leave = [&] {
        core.cadmode = 0;
        (void)keptcad;
        gfx.pennumber = keptpen, gfx.linestyle = keptstyle;
    };
    if (!nest.curnest.platename.empty() && nest.outlinecount == 0 && nest.irregular == 1) {
        readplatecam();
        if (core.statusflag == 2) core.statusflag = 0;
        if (core.statusflag != 0) {
            nest.outlinecount = 0;
            nest.irregular = 0;
            leave();
            return;
        }
        // A database plate puts its lines in DWG1 and not in the table, so going on would end in
        // the message that no plate is stored.
        if (nest.platesource == 2) {
            leave();
            return;
        }
    }
    if (nest.outlinecount >= 2) {
        positionat(platesroom.outlinex1[1], platesroom.outliney1[1]);
        for (std::size_t k = 1; k <= static_cast<std::size_t>(nest.outlinecount) && k < platesroom.outlinex1.size(); ++k) {
            selectplatepen();
            // Each line is approached from its own start, so a gap between neighbouring lines is
            // not drawn as an edge.
            moveto(platesroom.outlinex1[k], platesroom.outliney1[k]);
            cutby(platesroom.outlinex2[k] - platesroom.outlinex1[k], platesroom.outliney2[k] - platesroom.outliney1[k]);
        }
    } else {
        core.qntext = msg(61, 9, "No plate stored");
        qn(7);
    }
    leave();
}

// Draws two arrows from a point near the plate's top left: the horizontal one is labelled Y and
// the vertical one X, both with a minus sign when rotatedaxes is -1. With a unit of 2 and a height
// of 1000 they start at (6, 994) and end at (26, 994) and (6, 974).
void drawaxismarker() {
    if (nest.rotatedaxes == 0) return;
    const float k = unit(), l = nest.curnest.platelength, h = nestwidth();
    vector2 p{3 * k, h - 3 * k};
    if (!platecoordinates()) {
        // Outside plate coordinates zero lies at the start corner, so the same place on the plate
        // gets other numbers. Corner 1 needs no change, as zero is then the lower left.
        switch (settings.neststartcorner) {
            case 0: p = {3 * k, -3 * k}; break;
            case 2: p = {3 * k - l, h - 3 * k}; break;
            case 3: p = {3 * k - l, -3 * k}; break;
            default: break;
        }
    }
    if (!inwindow(p.x, p.y)) return;
    const int16_t keptpen = gfx.pennumber;
    usepen(platesroom.platepen);
    const bool minus = nest.rotatedaxes == -1;
    positionat(p.x, p.y);
    cutby(10 * k, 0);
    // Kept because the first barb is drawn away from the tip, and the second barb and the label
    // start there again.
    const vector2 tip{p.x + 10 * k, p.y};
    cutby(-3 * k, 2 * k);
    moveto(tip.x, tip.y);
    cutby(-3 * k, -2 * k);
    textat(tip.x, tip.y, minus ? "-Y" : "Y");
    positionat(p.x, p.y);
    cutby(0, -10 * k);
    const vector2 foot{p.x, p.y - 10 * k};
    cutby(-2 * k, 3 * k);
    moveto(foot.x, foot.y);
    cutby(2 * k, 3 * k);
    textat(foot.x, foot.y - 3 * k, minus ? "-X" : "X");
    usepen(keptpen);
}

void drawcornermarker() {
    const int16_t keptpen = gfx.pennumber;
    if (platesroom.eraseflag != 0) usepen(0);
    else usepen(platesroom.platelabelpen);
    // The erase request holds for one drawing only, so the next call draws the marker in its usual
    // pen.
    platesroom.eraseflag = 0;
    const float k = unit(), l = nest.curnest.platelength;
    const float h = nest.curnest.ntorches > 1 ? nestwidth() : nest.curnest.platewidth;
    // Both the side of the marker's square and the distance of its centre from the edges. With a
    // unit of 1 the square reaches from 1.65 to 4.95. On an irregular outline the centre is the
    // found corner itself.
    const float d = 3.3f * k;
    vector2 c;
    if (nest.irregular != 0) {
        c = platesroom.platecorner;
    } else {
        switch (settings.neststartcorner) {
            case 0: c = {d, h - d}; break;
            case 1: c = {d, d}; break;
            case 2: c = {l - d, d}; break;
            default: c = {l - d, h - d}; break;
        }
        const int16_t t = settings.currentcontrol;
        if (core.nestmode == 0 && (core.cadmode == 0 || platesroom.kerfremoval != 0) && settings.neststartcorner <= 1 && !isrouter(t) && !islaserfile(t))
            c.y -= nestwidth();
    }
    if (inwindow(c.x, c.y)) {
        const float s = d / 2;
        // One continuous path from the centre to the lower left, round the square, then both
        // diagonals, joined by a second pass down the right side.
        positionat(c.x, c.y);
        cutby(-s, -s);
        cutby(d, 0);
        cutby(0, d);
        cutby(-d, 0);
        cutby(0, -d);
        cutby(d, d);
        cutby(0, -d);
        cutby(-d, d);
    }
    usepen(keptpen);
}

void setplatewindow() {
    if (core.nestmode == 0 && platesroom.nestdisplay == 0 && nest.irregular != 0 && nest.platesource != 2) return;
    // No current plate (the CAD program's view of the setup's plate): that plate from the origin.
    if (core.nestmode == 0 && std::fabs(nest.curnest.platelength) < core.tolerance && std::fabs(nest.curnest.platewidth) < core.tolerance) {
        core.viewwindow[0] = 0, core.viewwindow[1] = 0;
        core.viewwindow[2] = settings.platelength, core.viewwindow[3] = settings.platewidth;
        setplotwindow();
        return;
    }
    findplatecorner();
    const float l = nest.curnest.platelength, w = nest.curnest.platewidth;
    // Margin of half a percent of the longer side: 30 for a 6000 by 2000 plate.
    const float m = 0.005f * std::max(std::fabs(l), std::fabs(w));
    const int16_t t = settings.currentcontrol;
    float h = w, offset = 0;
    if (islaserfile(t)) {
        h = nestwidth();
    } else if (core.nestmode != 0 && platedisplaytopcorner() && nest.curnest.ntorches > 1) {
        // Matches the rectangle drawn for this case, whose first strip starts at zero and whose
        // other strips lie below it.
        h = nestwidth();
        offset = -(w - nestwidth());
    }
    float* v = core.viewwindow;
    v[0] = -m, v[1] = offset - m, v[2] = l + m, v[3] = h + m;
    const float ww = v[2] - v[0], wh = v[3] - v[1];
    // When the window is taller in proportion than the device, it is widened equally about the
    // middle of the plate. A height of 2000 on an 800 by 400 device needs a width of 4000. The
    // tolerance tests come first and keep the divisions from a zero size.
    if (gfx.devicewidth > core.tolerance && ww > core.tolerance && gfx.deviceheight > core.tolerance &&
        (wh + m) / (ww + m) > gfx.deviceheight / gfx.devicewidth) {
        const float cx = nest.curnest.ntorches > 1 && nest.platelength > core.tolerance ? nest.platelength / 2 : nest.curnest.stocklength / 2;
        const float half = wh * gfx.devicewidth / gfx.deviceheight / 2;
        v[0] = cx - half, v[2] = cx + half;
    }
    // Shifts the window as drawrectangle shifts its origin in NC coordinates. This must follow the
    // widening, which sets the left and right edges anew and would lose the shift.
    if (platesroom.nestdisplay == 0 && nest.ncnestheader != 0 && (core.cadmode == 0 || platesroom.kerfremoval != 0) && !islaserfile(t)) {
        if (platedisplayrightcorner()) v[0] -= l, v[2] -= l;
        if (platedisplaytopcorner()) v[1] -= w, v[3] -= w;
    }
    setplotwindow();
}

// An irregular plate uses the corner stored by findplatecorner, which has to be found beforehand.
// For a rectangle with a top corner, the height is that of one torch strip and not of the whole
// plate.
void setplateref() {
    if (core.nestmode != 0 || core.cadmode == 0) {
        if (nest.irregular != 0) nest.cutstartpoint = {nest.curnest.originx, nest.curnest.originy};
        else nest.cutstartpoint = {platedisplayrightcorner() ? nest.curnest.platelength : 0.0f, platedisplaytopcorner() ? nestwidth() : 0.0f};
        return;
    }
    // In the drawing mode outside nesting, the point is taken from the extents of the drawing, so
    // these must be up to date.
    nest.cutstartpoint = {platedisplayrightcorner() ? core.extents[2] : core.extents[0], platedisplaytopcorner() ? core.extents[3] : core.extents[1]};
}

}  // namespace cnc
