#include "graphics/screen.h"

#include <algorithm>
#include <cmath>

#include "config/setup.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "graphics/linewidth.h"
#include "graphics/view.h"
#include "graphics/gioregisters.h"
#include "graphics/gioroutines.h"
#include "graphics/joblabel.h"
#include "graphics/plotfile.h"
#include "graphics/screenpixels.h"
#include "graphics/screenrun.h"
#include "ui/toolbar.h"
#include "nesting/nesting.h"
#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/title.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// Label font: 10 points, drawn 96 pixels to the inch.
constexpr double labelpoints = 10;
constexpr double pixelsperpoint = 96.0 / 72.0;
constexpr double twipsperpixel = 15;  // 1440 twips to the inch at 96 pixels

// What the surface has been told last, so consecutive lines cost one call each.
Canvas*& cachedcanvas = gfx.pencanvas;
unsigned& cachedgeneration = gfx.pengeneration;
int& cachedcolour = gfx.pencolour;
int& cachedstyle = gfx.penstyle;
int& cachedwidth = gfx.penwidth;
bool& cachedxor = gfx.penxor;
int& forecolour = gfx.forecolour;

Canvas& surface() {
    Canvas& c = drawingcanvas();
    if (&c != cachedcanvas || drawingcanvasgeneration() != cachedgeneration) {
        cachedcanvas = &c;
        cachedgeneration = drawingcanvasgeneration();
        cachedcolour = -1;
        cachedstyle = 0;
        cachedwidth = 1;
        cachedxor = false;
    }
    return c;
}

// Line styles 1 solid, 2 dashed, 3 dash-dot, 4 dotted as the surface's dash patterns; any
// other style draws solid.
int canvasstyle(int linestyle) {
    switch (linestyle) {
        case 2: return 1;
        case 3: return 3;
        case 4: return 2;
        default: return 0;
    }
}

// Markers, labels and cursors are solid and one pixel wide whatever the line style and
// width; only lines take them.
void usecolour(Canvas& c, int colour, int style = 0, int width = 1) {
    int rgb = paletteRGB(colour);
    if (rgb != cachedcolour || style != cachedstyle || width != cachedwidth) {
        c.setpen(rgb, width, style);
        cachedcolour = rgb;
        cachedstyle = style;
        cachedwidth = width;
    }
}

// The surface's pen takes the line width at the next line.
int linepenwidth() { return gfx.screenlinewidth; }

void uselinepen(Canvas& c) { usecolour(c, gfx.pennumber, canvasstyle(gfx.linestyleset), linepenwidth()); }

void usexor(Canvas& c, bool on) {
    gfx.PLOTAREA.drawmode = on ? 7 : 13;
    if (on != cachedxor) {
        c.setxor(on);
        cachedxor = on;
    }
}

bool insideview() {
    return core.penpos.x >= core.viewwindow[0] && core.penpos.x <= core.viewwindow[2] && core.penpos.y >= core.viewwindow[1] && core.penpos.y <= core.viewwindow[3];
}

bool insidesurface() { return gfx.ixpos > 0 && gfx.ixpos < gfx.devicewidth && gfx.iypos > 0 && gfx.iypos < gfx.deviceheight; }

// Text whose top left corner is at (x, y) pixels, in the label font.
void labeltext(double x, double y, const std::string& s) {
    Canvas& c = surface();
    usexor(c, false);
    usecolour(c, forecolour);
    double h = labelpoints * pixelsperpoint;
    c.text(x, y + h, s, 0, h);
}

void pencolourstep() {
    if (gfx.highlightmode == 1) gfx.pennumber = settings.pencolours[16];
    else if (gfx.highlightmode == 2) gfx.pennumber = settings.pencolours[5];
    forecolour = gfx.pennumber;
}

void move() {
    toscreen();
    gfx.lastscreenx = gfx.ixpos;
    gfx.lastscreeny = gfx.iypos;
    gfx.picturedrawn = 1;
}

void linestylestep() {
    pencolourstep();
    gfx.linestyleset = gfx.linestyle;
}

// Inlined in both the dispatcher and the single direct line.
[[gnu::always_inline]] inline void line() {
    if (gfx.linestyle != gfx.linestyleset) linestylestep();
    toscreen();
    Canvas& c = surface();
    uselinepen(c);
    if (gfx.ixpos != gfx.lastscreenx || gfx.iypos != gfx.lastscreeny) c.line(gfx.lastscreenx, gfx.lastscreeny, gfx.ixpos, gfx.iypos);
    else c.point(gfx.ixpos, gfx.iypos);
    gfx.lastscreenx = gfx.ixpos;
    gfx.lastscreeny = gfx.iypos;
    gfx.picturedrawn = 1;
}

void dot() {
    move();
    Canvas& c = surface();
    usecolour(c, gfx.pennumber);
    c.point(gfx.ixpos, gfx.iypos);
    gfx.picturedrawn = 1;
}

void clearwindow() {
    Canvas& c = surface();
    if (!gfx.PLOTAREA.persistentredraw) {
        gfx.PLOTAREA.persistentredraw = true;
        c.clear();
        gfx.PLOTAREA.persistentredraw = false;
    } else {
        c.clear();
    }
}

void labeltextcode() {
    if (!insideview()) return;
    toscreen();
    gfx.lastscreenx = gfx.ixpos;
    gfx.lastscreeny = gfx.iypos;
    if (gfx.highlightmode != 0) gfx.pennumber = settings.pencolours[16];
    forecolour = gfx.pennumber;
    labeltext(gfx.ixpos, gfx.iypos - 4, core.enttext);
}

void labelormarker() {
    if (gfx.plotsuppress == 1) return;
    toscreen();
    if (!insidesurface()) return;
    double x = gfx.ixpos, y = gfx.iypos;
    double h = labelpoints / 2;
    pencolourstep();
    if (gfx.markerkind == 1 || gfx.markerkind == 2) {
        core.enttext = gfx.markerkind == 1 ? "+" : "0";
        labeltext(x - 3 - 0.3 * h, y - 1.4 * h, core.enttext);
    } else {
        labeltext(x - 3, y - 4, core.enttext);
    }
}

void crosshair() {
    toscreen();
    Canvas& c = surface();
    usecolour(c, settings.pencolours[5]);
    c.line(gfx.ixpos, gfx.iypos - 100, gfx.ixpos, gfx.iypos + 100);
    c.line(gfx.ixpos - 100, gfx.iypos, gfx.ixpos + 100, gfx.iypos);
}

void rotatedtext() {
    if (!insideview()) return;
    toscreen();
    if (!insidesurface()) return;
    double basex = gfx.ixpos, basey = gfx.iypos;
    int keptfore = forecolour;
    if (core.viewscale < core.tolerance) core.viewscale = 1;
    double points = std::min(2000.0, static_cast<double>(core.textheight) / core.viewscale * 72.0 / 25.4);
    double twips = points * 20;
    // The font draws from its top left corner: the reference point moves one height across.
    double a = core.textangle + core.halfpi;
    gfx.ixpos = static_cast<int16_t>(gfx.ixpos + cint16(twips * std::cos(a) / twipsperpixel));
    gfx.iypos = static_cast<int16_t>(gfx.iypos - cint16(twips * std::sin(a) / twipsperpixel));
    forecolour = gfx.highlightmode != 0 ? 0 : settings.strokecolour;
    // Whole degrees of the reduced angle; the exact turn keeps 3 pi at 180 degrees.
    // Turns below minus one are taken off too, so the escapement fits its 16 bits.
    double angle = std::isfinite(core.textangle) ? foldturns(core.textangle, -2 * M_PI, 2 * M_PI, 2 * M_PI) : 0.0;
    core.textangle = static_cast<float>(angle);
    gfx.textescapement = static_cast<int16_t>(fix16(angle * 180.0 / M_PI + 1e-4) * 10);
    double heightpixels = twips / twipsperpixel;
    if (heightpixels < 1) heightpixels = 1;
    Canvas& c = surface();
    usexor(c, false);
    usecolour(c, forecolour);
    c.text(basex, basey, core.enttext, gfx.textescapement / 10.0 * M_PI / 180.0, heightpixels);
    forecolour = keptfore;
}

// Rectangle through the two-point operand, widened by `grow` pixels on every side.
void operandbox(int colour, int grow) {
    vector2 kept = core.penpos;
    core.penpos = {static_cast<float>(core.realreg), static_cast<float>(uis.realreg2)};
    toscreen();
    int x1 = gfx.ixpos, y1 = gfx.iypos;
    core.penpos = {gfx.realreg3, gfx.realreg4};
    toscreen();
    int x2 = gfx.ixpos, y2 = gfx.iypos;
    core.penpos = kept;
    int left = std::min(x1, x2) - grow, right = std::max(x1, x2) + grow;
    int top = std::min(y1, y2) - grow, bottom = std::max(y1, y2) + grow;
    Canvas& c = surface();
    usexor(c, false);
    usecolour(c, colour);
    c.line(left, top, right, top);
    c.line(right, top, right, bottom);
    c.line(right, bottom, left, bottom);
    c.line(left, bottom, left, top);
}

void boxmarker() {
    int16_t keptpen = gfx.pennumber;
    operandbox(settings.pencolours[11], 5);
    gfx.pennumber = keptpen;
}

void clickwait() {
    gfx.clickbutton = 0;
    gfx.PLOTAREA.mousepointer = 99;
    gfx.PLOTAREA.enabled = true;
    gfx.PLOTAREA.xcoord.visible = gfx.PLOTAREA.ycoord.visible = true;
    if (!uis.strreg2.empty()) setsupportmsg(uis.strreg2, true);
    for (;;) {
        if (gfx.clickbutton != 0) {
            gfx.PLOTAREA.mousepointer = 0;
            gfx.PLOTAREA.xcoord.visible = gfx.PLOTAREA.ycoord.visible = false;
            break;
        }
        if (core.nestmode && (gfx.reseqrequest >= 1 || gfx.pickrequest >= 1 || nest.viewrequest >= 1)) break;
        // Escape only pauses the nesting program: a wait nobody can answer ends as cancelled.
        if (core.nestmode && !core.cadmode && !ui().attended()) {
            core.cancelflag = 1;
            break;
        }
        processwindowevent();
    }
    setusermsg(std::string(), false);
    setsupportmsg(std::string(), false);
    checkscales();
}

void indicatepoint() {
    core.statusflag = 0;
    surface().refresh();
    setusermsg(msg(1, 11, "Indicate point"), true);
    gfx.keyflag = 0;
    clickwait();
}

void indicatetwopoints() {
    setusermsg(std::string(), true);
    disabletoolbar();
    gfx.boxrequested = 1;
    int16_t x0, y0;
    bool cancelled = false;
    if (gfx.rubberkind == 3 || gfx.rubberkind == 4) {
        vector2 kept = core.penpos;
        core.penpos = {core.extents[0], core.extents[1]};
        toscreen();
        core.penpos = kept;
        x0 = gfx.ixpos;
        y0 = gfx.iypos;
    } else {
        setusermsg(msg(5, 11, " Indicate FIRST point"), true);
        gfx.rubberon = 0;
        clickwait();
        cancelled = core.cancelflag != 0;
        x0 = gfx.ixpos;
        y0 = gfx.iypos;
    }
    if (!cancelled) {
        gfx.rubberon = 1;
        gfx.rubberx0 = x0;
        gfx.rubbery0 = y0;
        setusermsg(msg(6, 11, "Indicate SECOND point"), true);
        clickwait();
        if (!core.cancelflag) {
            gfx.rubberon = 0;
            core.extents[2] = core.extents[0];
            core.extents[3] = core.extents[1];
            gfx.ixpos = gfx.rubberx0;
            gfx.iypos = gfx.rubbery0;
            checkscales();
            if (gfx.rubberkind != 1 && gfx.rubberkind != 4) {
                if (core.extents[0] > core.extents[2]) std::swap(core.extents[0], core.extents[2]);
                if (core.extents[1] > core.extents[3]) std::swap(core.extents[1], core.extents[3]);
            }
        }
    }
    setusermsg(std::string(), false);
    gfx.PLOTAREA.persistentredraw = true;
    settoolbardraw();
}

// The arrow outline in units of 4 pixels, turned by `angle` (counter-clockwise on screen).
void drawarrow(double angle) {
    static constexpr double outline[9][2] = {{0, 0}, {0, 2}, {10, 2}, {10, 4}, {14, 0}, {10, -4}, {10, -2}, {0, -2}, {0, 0}};
    double c = 1, s = 0;
    if (angle >= 0.001) {
        c = std::cos(angle);
        s = std::sin(angle);
    }
    Canvas& cv = surface();
    usecolour(cv, gfx.pennumber);
    double px = gfx.lastscreenx, py = gfx.lastscreeny;
    for (int i = 0; i < 8; ++i) {
        double ax = outline[i][0] * 4, ay = outline[i][1] * 4, bx = outline[i + 1][0] * 4, by = outline[i + 1][1] * 4;
        // Screen Y runs down, so a counter-clockwise turn negates the turned Y.
        cv.line(px + ax * c - ay * s, py - (ax * s + ay * c), px + bx * c - by * s, py - (bx * s + by * c));
    }
}

void directionarrow() {
    float a0 = std::isfinite(core.textangle) ? core.textangle : 0.0f;
    move();
    int16_t keptpen = gfx.pennumber;
    gfx.pennumber = settings.pencolours[14];
    Canvas& c = surface();
    usexor(c, true);
    gfx.arrowsense = 1;
    gfx.PLOTAREA.keypreview = true;
    int16_t drawnsense = 0;
    double drawn = 0;
    for (;;) {
        double angle = gfx.arrowsense == -1 ? a0 + M_PI : a0;
        angle = foldturns(angle, 0, 2 * M_PI, 2 * M_PI);
        int quadrant = static_cast<int>(2 * angle / M_PI);
        if (quadrant == 4) quadrant = 0;
        if (gfx.arrowsense != drawnsense) {
            if (drawnsense != 0) drawarrow(drawn);
            drawarrow(angle);
            drawn = angle;
            drawnsense = gfx.arrowsense;
        }
        gfx.inputwait = 1;
        gfx.mousecode = 0;
        gfx.keycode = 0;
        core.cancelflag = 0;
        while (gfx.mousecode == 0 && gfx.keycode == 0) processwindowevent();
        gfx.inputwait = 0;
        int code = gfx.mousecode != 0 ? gfx.mousecode : gfx.keycode;
        if (code == 13 || code == 27) break;
        static constexpr int keeps[4][2] = {{39, 38}, {37, 38}, {37, 40}, {39, 40}};
        if (code != keeps[quadrant][0] && code != keeps[quadrant][1]) gfx.arrowsense = static_cast<int16_t>(-gfx.arrowsense);
    }
    drawarrow(drawn);
    gfx.pennumber = keptpen;
    usexor(surface(), false);
    core.cancelflag = 0;
    core.textangle = a0;
    gfx.inputwait = 0;
    gfx.PLOTAREA.keypreview = true;
}

void initialise() {
    setcolours();
    gfx.displaypixels[0] = settings.pixelwidth;
    gfx.displaypixels[1] = settings.pixelheight;
    gfx.displaysize[0] = settings.screenwidth;
    gfx.displaysize[1] = settings.screenheight;
    surface().clear();
    if (!gfx.cursorloaded) gfx.cursorloaded = 1;
    core.statusflag = 0;
    gfx.screeninitialised = 1;
}

void reset() {
    initialise();
    float w = gfx.displaypixels[0], h = gfx.displaypixels[1];
    if (gfx.displaypixels[0] == 0 || gfx.displaypixels[1] == 0) {
        core.qntext = msg(11, 7, "Resolution error ") + strsingle(gfx.displaypixels[0]) + "x" + strsingle(gfx.displaypixels[1]);
        qn(7);
        w = 800;
        h = 600;
    }
    float mmw = gfx.displaysize[0], mmh = gfx.displaysize[1];
    if (gfx.displaysize[0] == 0 || gfx.displaysize[1] == 0) {
        mmw = 421;
        mmh = 280;
    }
    gfx.devicewidth = w;
    gfx.deviceheight = h;
    gfx.devicesizex = mmw;
    gfx.devicesizey = mmh;
    gfx.deviceoffsetx = gfx.deviceoffsety = 0;
    setdeviceaspect();
}

void printwindow() {
    int keptback = gfx.PLOTAREA.backcolour;
    gfx.PLOTAREA.backcolour = 15;
    Canvas& c = surface();
    c.setbackcolour(paletteRGB(15));
    setusermsg(std::string(), false);
    gfx.PLOTAREA.device.visible = false;
    gfx.PLOTAREA.entities.visible = false;
    gfx.PLOTAREA.label4.visible = false;
    auto redraw = [] {
        if (gfx.nestplot) refreshnestview();
        else plotfile();
        gio(14);
    };
    redraw();
    surface().printpicture();
    gfx.PLOTAREA.backcolour = keptback;
    surface().setbackcolour(paletteRGB(keptback));
    // The count is the CAD program's: the plotting program converts in the drawing mode.
    if (core.cadmode && !core.nestmode && !core.plotmode) gfx.PLOTAREA.entities.visible = true;
    redraw();
    unitstitle();
}

// Full-height (40) or full-width (41) line through penpos until a key, exclusive-or.
void keyboardcursor(bool vertical) {
    toscreen();
    Canvas& c = surface();
    usexor(c, true);
    usecolour(c, settings.pencolours[5]);
    auto draw = [&] {
        if (vertical) c.line(gfx.ixpos, 0, gfx.ixpos, gfx.deviceheight);
        else c.line(0, gfx.iypos, gfx.devicewidth, gfx.iypos);
    };
    draw();
    gfx.inputwait = 1;
    gfx.mousecode = gfx.keycode = 0;
    while (gfx.mousecode == 0 && gfx.keycode == 0) processwindowevent();
    gfx.inputwait = 0;
    draw();
    usexor(c, false);
}

}  // namespace

void setlinewidth(int16_t pixels) { gfx.screenlinewidth = std::max<int16_t>(1, pixels); }
int16_t linewidth() { return gfx.screenlinewidth; }

void giodevscreen() {
    switch (core.giocode) {
        case 1: move(); break;
        case 2: line(); break;
        case 3: dot(); break;
        case 4: labeltextcode(); break;
        case 5: case 13: case 16: case 20: case 33: case 36: case 37: case 38: case 43: break;
        case 6: printwindow(); break;
        case 7: linestylestep(); break;
        case 8: case 23: indicatepoint(); break;
        case 9: indicatetwopoints(); break;
        case 10:
            gfx.rubberkind = 1;
            indicatetwopoints();
            break;
        case 11: reset(); break;
        case 12: initialise(); break;
        case 14: printjobsheet(); break;
        case 15:
            clearwindow();
            giodevprinter();
            break;
        case 17: pencolourstep(); break;
        case 18: clearwindow(); break;
        case 19: checkscale(); break;
        case 21:
            if (!gfx.plotsuppress) gfx.pennumber = settings.pencolours[14];
            labelormarker();
            break;
        case 22: {
            boxmarker();
            vector2 kept = core.penpos;
            core.penpos = {static_cast<float>(core.realreg), static_cast<float>(uis.realreg2)};
            labeltextcode();
            core.penpos = kept;
            break;
        }
        case 24: labelormarker(); break;
        case 25:
            usexor(surface(), true);
            crosshair();
            break;
        case 26:
            crosshair();
            usexor(surface(), false);
            break;
        case 27: break;  // keyboard rubber line of the nest display: no caller here
        case 28: gfx.pennumber = settings.pencolours[11]; break;
        case 29: operandbox(settings.pencolours[5], 5); break;
        case 30: boxmarker(); break;
        case 31: operandbox(settings.pencolours[14], 5); break;
        case 32: operandbox(settings.pencolours[16], 5); break;
        case 34: rotatedtext(); break;
        case 35: directionarrow(); break;
        case 39: {
            Canvas& c = surface();
            vector2 kept = core.penpos;
            core.penpos = {core.extents[0], core.extents[1]};
            toscreen();
            int x1 = gfx.ixpos, y1 = gfx.iypos;
            core.penpos = {core.extents[2], core.extents[3]};
            toscreen();
            core.penpos = kept;
            usecolour(c, settings.pencolours[13]);
            c.line(x1, y1, gfx.ixpos, gfx.iypos);
            break;
        }
        case 40: keyboardcursor(true); break;
        case 41: keyboardcursor(false); break;
        case 42:
            gfx.rubberkind = 1;
            toscreen();
            gfx.rubberx0 = gfx.ixpos;
            gfx.rubbery0 = gfx.iypos;
            break;
        default:
            core.qntext = "GIO #" + strsingle(core.giocode);
            qn(7);
            break;
    }
}

namespace {

// A single line as the dispatcher draws it, without the frame a run needs.
void lineto(vector2 to) {
    core.giocode = 2;
    core.statusflag = 0;
    core.penpos = to;
    line();
}

[[gnu::noinline]] void linerun(const vector2* to, int count) {
    core.giocode = 2;
    core.statusflag = 0;
    // The style, the surface and its pen are the same for every line of the run.
    if (gfx.linestyle != gfx.linestyleset) linestylestep();
    Canvas& c = surface();
    uselinepen(c);
    float x = gfx.lastscreenx, y = gfx.lastscreeny;
    for (int k = 0; k < count; ++k) {
        core.penpos = to[k];
        toscreen();
        if (gfx.ixpos != x || gfx.iypos != y) c.line(x, y, gfx.ixpos, gfx.iypos);
        else c.point(gfx.ixpos, gfx.iypos);
        x = gfx.ixpos;
        y = gfx.iypos;
    }
    gfx.lastscreenx = x;
    gfx.lastscreeny = y;
    gfx.picturedrawn = 1;
}

}  // namespace

void giodevscreenlines(const vector2* to, int count) {
    if (count == 1) lineto(*to);
    else if (count > 1) linerun(to, count);
}

void giodevscreenpath(const screenstep* steps, int count) {
    screenrun run;
    for (int k = 0; k < count; ++k) run.step(steps[k].to, steps[k].line);
    run.finish();
}

void screenrun::begin() {
    // What toscreen does for each point on a screen; its scale repair holds for the rest.
    if (gfx.yscale < core.tolerance && gfx.yscale < 1e-9f) gfx.yscale = 1;
    if (gfx.xscale < core.tolerance && gfx.xscale < 1e-9f) gfx.xscale = 1;
    left = core.viewwindow[0], top = core.viewwindow[3], sx = gfx.xscale, sy = gfx.yscale, w = gfx.devicewidth, h = gfx.deviceheight;
    x = gfx.lastscreenx;
    y = gfx.lastscreeny;
    // A scale that is no number leaves the products' NaN to the compiler's choice of operand
    // order: toscreen's own then gives the positions, so that every bit is as it gives them.
    // With neither scale a number, every finite point has the same position (the window and the
    // scales decide which NaN it is): one conversion serves them all.
    begun = true;
    scaled = sx == sx && sy == sy;
    unscaled = sx != sx && sy != sy;
}

[[gnu::noinline]] void screenrun::convert(vector2 to) {
    core.penpos = to;
    toscreen();
    rx = gfx.rawdevx;
    ry = gfx.rawdevy;
    ix = gfx.ixpos;
    iy = gfx.iypos;
    converted = std::isfinite(to.x) && std::isfinite(to.y);
}

void screenrun::lines(const vector2* to, int count) {
    if (count < 1) return;
    if (!begun) begin();
    if (!scaled) {
        for (int k = 0; k < count; ++k) step(to[k], true);
        return;
    }
    if (!c) c = &linesurface();
    // The run's state kept in hand over the lines: the surface sees nothing else meanwhile.
    Canvas& surface = *c;
    const float l = left, t = top, ax = sx, ay = sy, ww = w, hh = h;
    float px = x, py = y, qx = rx, qy = ry;
    int16_t jx = ix, jy = iy;
    for (int k = 0; k < count; ++k) {
        qx = (to[k].x - l) * ax;
        qy = (t - to[k].y) * ay;
        jx = screenpixel(screenlimit(qx, ww));
        jy = screenpixel(screenlimit(qy, hh));
        if (jx != px || jy != py) surface.line(px, py, jx, jy);
        else surface.point(jx, jy);
        px = jx;
        py = jy;
    }
    x = px;
    y = py;
    rx = qx;
    ry = qy;
    ix = jx;
    iy = jy;
    last = to[count - 1];
    lastline = true;
    steps += count;
}

Canvas& screenrun::linesurface() {
    if (gfx.linestyle != gfx.linestyleset) linestylestep();
    Canvas& c = surface();
    uselinepen(c);
    linepen = gfx.pennumber;
    linestyle = gfx.linestyleset;
    return c;
}

void screenrun::keeppen(int16_t pen) {
    if (pen != linepen || gfx.linestyle != linestyle || gfx.linestyleset != linestyle || linepenwidth() != cachedwidth) c = nullptr;
}

void screenrun::finish() {
    if (!begun) return;
    gfx.rawdevx = rx;
    gfx.rawdevy = ry;
    gfx.ixpos = ix;
    gfx.iypos = iy;
    gfx.lastscreenx = x;
    gfx.lastscreeny = y;
    if (steps == 0) return;
    core.giocode = lastline ? 2 : 1;
    core.statusflag = 0;
    core.penpos = last;
    gfx.picturedrawn = 1;
}

void giodevscreenmove() {
    core.giocode = 1;
    core.statusflag = 0;
    move();
}

void screenxor(bool on) { usexor(surface(), on); }

void screenpen(int colour) { usecolour(surface(), colour); }

void startclock() {
    if (!settings.showclock) return;
    gfx.clockstart = clock().monotonicseconds();
    gfx.clockrunning = 1;
    gfx.PLOTAREA.Timer1.interval = 100;
    gfx.PLOTAREA.Timer1.enabled = true;
    gfx.PLOTAREA.timebox.caption.clear();
    gfx.PLOTAREA.timebox.visible = true;
    gfx.PLOTAREA.enabled = true;
}

void clocktick() {
    if (!gfx.clockrunning) return;
    double running = clock().monotonicseconds() - gfx.clockstart;
    gfx.elapsedsecs = cint32(core.cadmode ? running : gfx.clockbase + running);
    gfx.PLOTAREA.timebox.caption = inttext(gfx.elapsedsecs) + msg(178, 153, " Secs");
}

void stopclock() {
    if (!core.cadmode) gfx.clockbase = gfx.elapsedsecs;
    gfx.clockrunning = 0;
    gfx.PLOTAREA.Timer1.enabled = false;
}

void processwindowevent() { plotareaevent(ui().waitinput()); }

}  // namespace cnc
