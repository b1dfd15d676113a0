/*
 * Turns numbered entities of the drawing into pen moves, labels and marks on the screen. The
 * entity number in core.NL is looked up, its geometry is loaded into shared registers and a pen is
 * chosen; then a line, arc, text or point routine turns the geometry into moves relative to the
 * pen position. Arguments travel almost entirely through core, gfx and nc, so penpos, preg, qreg,
 * ic and pennumber must be set before a drawing routine is called, and many calls leave them
 * changed. A second group of routines puts coloured marks on end points, centres and quadrant
 * points.
 */
#include "graphics/plotent.h"

#include <cmath>
#include <string>

#include "config/setup.h"
#include "config/statefiles.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "core/pointinput.h"
#include "core/registers.h"
#include "graphics/view.h"
#include "graphics/extents.h"
#include "graphics/gioregisters.h"
#include "graphics/gioroutines.h"
#include "graphics/preview.h"
#include "graphics/screen.h"
#include "nc/ncregisters.h"
#include "nc/processtable.h"
#include "core/pointinput.h"
#include "nctools/nctoolsroutines.h"
#include "paths/pathqueries.h"
#include "paths/pathregisters.h"
#include "platform/canvas.h"
#include "ui/analyse.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nctools/nctoolsstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {

namespace {

// Kinds 2 and -2 come out as 1 and -1, so once ic has been through here it no longer tells an arc
// from a line; movekind does.
int16_t signof(int v) { return static_cast<int16_t>(v > 0 ? 1 : v < 0 ? -1 : 0); }

// A forceplotflag of exactly 1 overrides noplot; forceplot and plotwithhighlight set it around a
// single call.
bool skipped() { return core.noplot != 0 && core.forceplotflag != 1; }

// Path row of an entity's path number, or nullptr when it has none in the table.
const pathrecord* pathof(int16_t path) {
    // Path numbers start at 1. An entity can carry a number beyond pathcount, so callers must test
    // the result for nullptr even when e.path is 1 or more.
    if (path < 1 || path > core.DWG1.pathcount) return nullptr;
    return core.DWG1.paths.at(path);
}

// The row carrying the bevel values of `path`, or nullptr.
const bevelrecord* bevelrowof(int16_t path) {
    const bevelrecord* own = core.DWG1.bevels.at(path);
    if (!own) return nullptr;
    // Column 8 of the path's own row holds the number of the row to use, stored as a float and cut
    // to an integer. Zero means the path has no bevel values.
    int row = static_cast<int>(own->values[8]);
    if (row == 0) return nullptr;
    return core.DWG1.bevels.at(row);
}


// Text at penpos in the current pen, the pen left where it was.
void labelstep(const std::string& text) {
    // The text goes through qntext because removespaces works on that register. The position is
    // put back before the closing gio(1), so a line drawn next starts where it would have without
    // the label.
    vector2 kept = core.penpos;
    core.qntext = text;
    removespaces();
    core.enttext = core.qntext;
    gio(4);
    core.penpos = kept;
    gfx.markerkind = 1;
    gio(1);
}

// Classes 3 and 4 show the single value in column `which`. Other classes ignore `which` and list
// both sides: left angle 30, left height 10, right angle 0 and ncfactor 2 give AL 30 and HL 5,
// with nothing for the right side.
void bevellabel(int16_t path, int16_t cls, int which) {
    if (gfx.plotsuppress) return;
    const bevelrecord* row = bevelrowof(path);
    if (!row) return;
    std::string text;
    if (cls == 3 || cls == 4) {
        text = strsingle(row->values[which]);
    } else {
        // Guards the divisions below against a zero factor. The setting itself is changed, so the
        // 1 stays in force after this label.
        if (settings.ncfactor < core.tolerance) settings.ncfactor = 1;
        float leftangle = row->values[1], rightangle = row->values[2];
        float leftheight = row->values[3], rightheight = row->values[6];
        if (leftangle > core.tolerance) text += " AL" + strsingle(leftangle) + " HL" + strsingle(leftheight / settings.ncfactor);
        if (rightangle > core.tolerance) text += " AR" + strsingle(rightangle) + " HR" + strsingle(rightheight / settings.ncfactor);
    }
    labelstep(text);
}

// The layer name at the entity's midpoint in the colour of pen 14.
void layerlabel() {
    // Pen and position are both kept, because plotent goes on to draw the entity itself from
    // penpos in the colour it had already chosen.
    int16_t keptpen = gfx.pennumber;
    vector2 kept = core.penpos;
    // When plotent calls this, ic has been reduced to a sign, so movekind 5 is what picks out an
    // arc. The midpoint is then read from pth.workpoint.
    if (std::abs(core.ic) == 2 || nc.movekind == 5) arcmidpoint();
    else linemidpoint();
    gfx.pennumber = settings.pencolours[14];
    setpencolour();
    core.penpos = pth.workpoint;
    gio(1);
    labelstep(core.entlayer);
    gfx.pennumber = keptpen;
    setpencolour();
    core.penpos = kept;
    gio(1);
}

void mark(float x, float y) {
    core.penpos = {x, y};
    plotcolour12();
}

// `entry` is an index into settings.pencolours, not a colour. The previous pen is selected again
// afterwards, so marks can be placed between other drawing steps.
void markcolour(int16_t entry) {
    gfx.markerkind = 1;
    int16_t kept = gfx.pennumber;
    gfx.pennumber = settings.pencolours[entry];
    gio(24);
    gfx.pennumber = kept;
    setpencolour();
}

bool outofrange(int16_t n) { return n < 1 || n > core.DWG1.NLS || n > core.DWG1.entities.capacity(); }

// Derives movekind from the full kind, so it must run before ic is reduced to a sign: 1 and -1
// give 2 (line), 2 and -2 give 5 (arc), and 0 and 3 give 0 (point or text).
void loadentity() {
    core.indexreg = core.NL;
    getentity();
    core.penpos = {core.entx1, core.enty1};
    int k = std::abs(core.ic);
    nc.movekind = static_cast<int16_t>(k == 1 ? 2 : k == 2 ? 5 : 0);
}

}  // namespace

// The pen depends on the path number. Without a path it comes from pen entry 11, the layer table
// or entitypen; with one it comes from the colour of the path's process. An NL out of range
// reports a message, sets errorflag and draws nothing.
void plotent() {
    if (outofrange(core.NL)) {
        core.qntext = "NL,nls in plot=" + strsingle(core.NL) + strsingle(core.DWG1.NLS);
        qn(7);
        core.errorflag = 1;
        return;
    }
    loadentity();
    const entityrecord& e = core.DWG1.entities[core.NL];
    int16_t kind = e.kind;
    core.ic = signof(kind);
    nc.currentprocess = 0;
    const pathrecord* path = e.path >= 1 ? pathof(e.path) : nullptr;
    if (e.path < 1) {
        if (core.plotlinetype < 1 || core.plotlinetype > 4) core.plotlinetype = 1;
        if (core.plotlinetype == 1) nctools.plotswitches[1] = 1;
        else nctools.plotswitches[9] = 1;
        gfx.pennumber = settings.pencolours[11];
        if (settings.showdxflayers == 1 && !core.entlayer.empty()) {
            // With no layer table the layer name is written beside the entity. With a table the
            // first row of that name supplies the colour, and if no row matches, pen entry 11
            // stays.
            if (nc.dxflayercount <= 0) {
                layerlabel();
            } else {
                int rows = nc.dxflayercount < dxflayercapacity ? nc.dxflayercount : dxflayercapacity;
                for (int r = 1; r <= rows; ++r) {
                    if (nc.dxflayertable[r].name == core.entlayer) {
                        int16_t colour = static_cast<int16_t>(nc.dxflayertable[r].colour);
                        // Pen 0 would make setpencolour leave out its colour request, so layer
                        // colour 0 is replaced by 12.
                        gfx.pennumber = colour == 0 ? 12 : colour;
                        setpencolour();
                        break;
                    }
                }
            }
        } else if (settings.showdxflayers == 0 && nc.dxflayercount > 0) {
            entitypen(core.NL);
            setpencolour();
        }
    } else {
        // A path number that is not in the table counts as process 0, and a process that does not
        // exist gets pen 0.
        nc.currentprocess = path ? path->process : 0;
        gfx.pennumber = processexists(nc.currentprocess) ? nc.processcolour[nc.currentprocess] : 0;
        setbevelpen();
        setpencolour();
        nctools.plotswitches[1] = nctools.plotswitches[9] = nctools.plotswitches[17] = 0;
    }

    switch (nc.movekind) {
        case 0:
            if (core.ic != 0) {
                if (!settings.showdxflayers) gfx.pennumber = settings.pencolours[14];
                plottextentity();
            } else if (e.path < 1) {
                setlayerpen();
            } else {
                gfx.pennumber = path ? path->pathpen : gfx.pennumber;
                labelprocess();
            }
            break;
        case 5:
            // End and centre are both given relative to the start. Start (10,5), end (20,5) and
            // centre (15,5) give preg (10,0) and qreg (5,0).
            core.preg = {core.entx2 - core.entx1, core.enty2 - core.enty1};
            core.qreg = {core.entxc - core.entx1, core.entyc - core.enty1};
            core.ic = signof(kind);
            plotarcmove();
            break;
        case 2: {
            // For a negative kind the second point already holds the direction of an endless line,
            // so the start must not be subtracted from it.
            core.preg = kind < 0 ? vector2{core.entx2, core.enty2} : vector2{core.entx2 - core.entx1, core.enty2 - core.enty1};
            int16_t cls = processclassof(nc.currentprocess, 0);
            if (e.path >= 1 && (cls == 3 || cls == 4 || cls == 5)) bevellabel(e.path, cls, 1);
            nctools.plotswitches[5] = path ? path->kerfside : 0;
            clipxline();
            // Class 4 gets two labels: column 1 before the line is drawn, and column 2 here, at
            // the position the pen holds after it.
            if (e.path >= 1 && cls == 4) bevellabel(e.path, cls, 2);
            break;
        }
        default: break;
    }
}

// Draws lines, arcs and text in the pen the caller has left in pennumber, without plotent's choice
// of colour or its labels on lines. If the path is not found, currentprocess keeps its earlier
// value.
void plotent2() {
    if (outofrange(core.NL)) {
        core.qntext = "*ERROR* IN PLOTENT2.  NL=" + strsingle(core.NL) + " DWG1.NLS =" + strsingle(core.DWG1.NLS);
        qn(7);
        core.errorflag = 1;
        return;
    }
    loadentity();
    const entityrecord& e = core.DWG1.entities[core.NL];
    core.ic = signof(e.kind);
    const pathrecord* path = e.path >= 1 ? pathof(e.path) : nullptr;
    if (path) nc.currentprocess = path->process;
    switch (nc.movekind) {
        case 2:
            core.preg = e.kind < 0 ? vector2{core.entx2, core.enty2} : vector2{core.entx2 - core.entx1, core.enty2 - core.enty1};
            clipxline();
            break;
        case 5:
            core.preg = {core.entx2 - core.entx1, core.enty2 - core.enty1};
            core.qreg = {core.entxc - core.entx1, core.entyc - core.enty1};
            plotarcmove();
            break;
        default:
            if (core.ic != 0) plottextentity();
            else if (e.path >= 1) labelprocess();
            else selectlayercolour();
            break;
    }
}

// Draws from the registers alone, without looking at the drawing, so the caller must fill entx1 to
// entyc as needed. Here ic must hold the full kind, from -2 to 3, not just its sign.
void plotelement() {
    core.penpos = {core.entx1, core.enty1};
    switch (core.ic) {
        case 0: selectlayercolour(); break;
        case 1:
            core.preg = {core.entx2 - core.entx1, core.enty2 - core.enty1};
            clipxline();
            break;
        case 2:
        case -2:
            core.preg = {core.entx2 - core.entx1, core.enty2 - core.enty1};
            core.qreg = {core.entxc - core.entx1, core.entyc - core.enty1};
            core.ic = signof(core.ic);
            nc.movekind = 5;
            plotarcmove();
            break;
        case 3: plottextentity(); break;
        case -1:
            core.preg = {core.entx2, core.enty2};
            clipxline();
            break;
        default: break;
    }
}

// A positive ic is an ordinary segment and goes straight to plotdelta. Otherwise penpos and preg
// describe an endless line, which is replaced by the piece crossing the view window; while
// plotsuppress is set it is left out altogether.
void clipxline() {
    if (core.noplot > 0 && core.forceplotflag != 1) return;
    if (core.ic > 0) {
        plotdelta();
        return;
    }
    if (gfx.plotsuppress) return;
    float x0 = core.penpos.x, y0 = core.penpos.y;
    float xmin = core.viewwindow[0], ymin = core.viewwindow[1], xmax = core.viewwindow[2], ymax = core.viewwindow[3];
    // Vertical and horizontal lines are handled first, since the general case divides by preg.x
    // and then by the slope.
    if (std::fabs(core.preg.x) < core.tolerance) {
        core.penpos = {x0, ymin};
        core.preg = {0, ymax - ymin};
        plotdelta();
        return;
    }
    if (std::fabs(core.preg.y) < core.tolerance) {
        core.penpos = {xmin, y0};
        core.preg = {xmax - xmin, 0};
        plotdelta();
        return;
    }
    // With a window from 0 to 10 both ways, a line through (2,3) with direction (1,1) has m = 1
    // and c = 1. It meets the left edge at (0,1) and the top at (9,10); the bottom at x = -1 and
    // the right at y = 11 are rejected. So penpos becomes (0,1) and preg (9,9).
    float m = core.preg.y / core.preg.x, c = y0 - m * x0;
    vector2 found[2];
    int count = 0;
    auto consider = [&](float x, float y, bool inside) {
        if (inside && count < 2) found[count++] = {x, y};
    };
    float y = c + m * xmin;
    consider(xmin, y, y >= ymin && y <= ymax);
    float x = (ymin - c) / m;
    consider(x, ymin, x >= xmin && x <= xmax);
    x = (ymax - c) / m;
    consider(x, ymax, x >= xmin && x <= xmax);
    y = c + m * xmax;
    consider(xmax, y, y >= ymin && y <= ymax);
    // Fewer than two crossings means the line misses the window, and the registers are still as
    // the caller set them.
    if (count < 2) return;
    // The entity registers now hold the visible piece in place of the line's point and direction;
    // load the entity again if those are needed.
    core.entx1 = found[0].x;
    core.enty1 = found[0].y;
    core.entx2 = found[1].x;
    core.enty2 = found[1].y;
    core.penpos = found[0];
    core.preg = {found[1].x - found[0].x, found[1].y - found[0].y};
    plotdelta();
}

// Draws from penpos by the displacement in preg. Nestplot is switched off for the move and put
// back afterwards, but movekind, plotlinetype and LT keep the values set here.
void plotdelta() {
    int16_t keptnest = gfx.nestplot;
    gfx.nestplot = 0;
    setpencolour();
    nc.movekind = 2;
    core.plotlinetype = 1;
    core.LT = 5;
    plotncmove();
    core.LT = 1;
    plotncmovecontinued();
    // After an endless line in CAD mode the pen and the reference point go back to the origin, so
    // they do not stay at the window's edge.
    if (core.cadmode && core.ic < 0) {
        core.penpos = {};
        core.refpoint = {};
    }
    gfx.nestplot = keptnest;
}

void plotarcmove() {
    if (skipped()) return;
    setpencolour();
    // The displacements are copied and written back after the first plotncmove, so the arc call
    // gets the caller's end and centre whatever that move left in the registers.
    vector2 p = core.preg, q = core.qreg;
    nc.movekind = 2;
    core.plotlinetype = 1;
    core.LT = 5;
    plotncmove();
    core.preg = p;
    core.qreg = q;
    nc.movekind = 5;
    core.plotlinetype = 1;
    core.LT = 2;
    plotncmovecontinued();
}

void plottextentity() {
    if (skipped()) return;
    setpencolour();
    core.LT = 5;
    plotncmove();
    settings.strokecolour = gfx.pennumber;
    core.LT = 6;
    plotncmove();
}

void labelprocess() {
    core.LT = 5;
    plotncmove();
    // The point itself needs a mark; the name alone would float beside nothing.
    gfx.markerkind = 1;
    gio(24);
    // A process number outside the table gives an empty name, so only the mark appears.
    core.enttext = (nc.currentprocess >= 0 && nc.currentprocess <= processtablesize) ? nc.processname[nc.currentprocess] : std::string();
    gfx.markerkind = 0;
    gio(24);
}

// Takes the entity numbered NLS, the highest in the drawing, and leaves its start in penpos and
// its end, relative to that start, in preg.
void newestasmove() {
    core.indexreg = core.DWG1.NLS;
    getentity();
    core.penpos = {core.entx1, core.enty1};
    core.preg = {core.entx2 - core.entx1, core.enty2 - core.enty1};
    getentitychecked();
    nc.movekind = 5;
}

void plotcolour12() { markcolour(12); }
void plotcolour14() { markcolour(14); }
void plotcolour9() { markcolour(9); }
void plotcolour10() { markcolour(10); }
void plothilite() { plotcolour12(); }

void forceplot() {
    core.forceplotflag = 1;
    plothilite();
    core.forceplotflag = 0;
}

// Marks end points in pen entry 12 and arc centres in entry 10; a nonzero flag adds the quadrant
// points lying on each arc. core.NL is the loop counter, so the caller's value is lost unless the
// drawing is empty.
void markcontrolpoints(int16_t flag, int16_t& unused) {
    (void)unused;
    int keptpointer = gfx.PLOTAREA.mousepointer;
    gfx.PLOTAREA.mousepointer = 11;
    if (core.DWG1.NLS == 0) {
        core.qntext = "No entities defined";
        qn(7);
    } else {
        int16_t keptpen = gfx.pennumber;
        gfx.pennumber = settings.pencolours[12];
        setpencolour();
        int16_t last = core.DWG1.NLS < core.DWG1.entities.capacity() ? core.DWG1.NLS : static_cast<int16_t>(core.DWG1.entities.capacity());
        for (core.NL = 1; core.NL <= last; ++core.NL) {
            core.indexreg = core.NL;
            getentity();
            int16_t kind = core.DWG1.entities[core.NL].kind;
            switch (kind) {
                case 1:
                    mark(core.entx1, core.enty1);
                    mark(core.entx2, core.enty2);
                    break;
                case -1:
                case 3: mark(core.entx1, core.enty1); break;
                case 0: break;
                case 2:
                case -2: {
                    core.penpos = {core.entx1, core.enty1};
                    calcentityends();
                    float sweep = core.anglereg;
                    // The arc's values are copied before the first mark, because the quadrant loop
                    // still needs them after several calls that work on shared registers.
                    float cx = core.entxc, cy = core.entyc, r = core.radius, a1 = core.startangle;
                    mark(core.entx1, core.enty1);
                    mark(core.entx2, core.enty2);
                    core.penpos = {cx, cy};
                    plotcolour10();
                    if (flag != 0) {
                        for (int k = 1; k <= 4; ++k) {
                            float q = static_cast<float>(k) * core.halfpi;
                            // d is the angle from the arc's start to the quadrant point, measured
                            // in the direction of the sweep. For a start of 45 degrees and a sweep
                            // of 90, the point at 90 has d = 45 and is marked; the one at 180 has
                            // d = 135 and is not.
                            float d = sweep >= 0 ? q - a1 : a1 - q;
                            d = static_cast<float>(foldturns(d, 0, core.twopi, core.twopi));
                            // A whole turn counts as 0, so an arc starting at angle 0 still gets
                            // its k = 4 point.
                            if (d >= core.twopi) d -= core.twopi;
                            if (d <= std::fabs(sweep) + core.angletolerance)
                                mark(cx + r * std::cos(q), cy + r * std::sin(q));
                        }
                    }
                    break;
                }
                default:
                    core.qntext = "Illegal ic value " + strsingle(kind) + " for entity #" + strsingle(core.NL);
                    qn(7);
                    break;
            }
            // Shows progress on a long drawing. The test for a positive interval also prevents a
            // division by zero; without an interval the picture is refreshed once, at the end.
            if (core.plotinterval > 0 && core.NL % core.plotinterval == 0) drawingcanvas().refresh();
        }
        gfx.pennumber = keptpen;
        setpencolour();
    }
    gfx.PLOTAREA.mousepointer = keptpointer;
    drawingcanvas().refresh();
}

// Marks control points only; the lines, arcs and texts themselves are not drawn here.
void plotallentities(int16_t flag) {
    int16_t unused = 0;
    markcontrolpoints(flag, unused);
}

void setpencolour() {
    // While measuring, the dispatcher drops both requests before anything sees them. On an
    // unwatched screen the default pen does nothing that the colour request does not redo.
    if (gfx.plotsuppress != 0) {
        // giocode still receives the number of the request that would have come last: 17 for a
        // nonzero pen, 16 for pen 0.
        core.giocode = gfx.pennumber != 0 ? 17 : 16;
        return;
    }
    if (gfx.pennumber == 0 || gfx.giotap || gfx.plotdevice != 0) gio(16);
    if (gfx.pennumber != 0) gio(17);
}

void setlayerpen() {
    gfx.pennumber = settings.pencolours[14];
    selectlayercolour();
}

// Besides choosing the colour, this draws the mark of a point entity at penpos. While plotsuppress
// is set the move is still made, but the mark is left out.
void selectlayercolour() {
    if (skipped()) return;
    if (gfx.pennumber == settings.pencolours[16]) gfx.pennumber = settings.pencolours[14];
    else setpencolour();
    core.LT = 5;
    plotncmove();
    if (!gfx.plotsuppress) {
        gfx.markerkind = 1;
        gio(24);
    }
}

// Draws entity NL even when noplot is set. The colours are plotent's usual ones, and forceplotflag
// ends at 0 whatever it was before.
void plotwithhighlight() {
    core.forceplotflag = 1;
    plotent();
    core.forceplotflag = 0;
}

}  // namespace cnc

namespace cnc {

int16_t currentpen() { return gfx.pennumber; }
// Only stores the number; the drawing colour follows at the next setpencolour.
void setcurrentpen(int16_t colour) { gfx.pennumber = colour; }

}  // namespace cnc
