/*
 * Draws table entities by loading one into shared registers (end points, centre, ic, pen number)
 * and turning it into a start point in penpos with displacements in preg and qreg. From there
 * clipxline, plotarcmove, plottextentity, labelprocess or selectlayercolour take over and hand the
 * movement to plotncmove and plotncmovecontinued, with LT choosing the step. Colours and marks go
 * to the graphics dispatcher gio. Since nearly everything passes through registers, the entity
 * must be loaded and penpos, preg and ic set before a drawing routine is called, and those
 * routines may change them.
 */
#include "core/plotent.h"

#include <cmath>
#include <string>

#include "config/setup.h"
#include "config/statefiles.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "core/pointinput.h"
#include "core/registers.h"
#include "core/view.h"
#include "graphics/extents.h"
#include "graphics/gioregisters.h"
#include "graphics/gioroutines.h"
#include "graphics/preview.h"
#include "graphics/screen.h"
#include "nc/ncregisters.h"
#include "nc/processtable.h"
#include "core/pointinput.h"
#include "nctools/nctoolsregisters.h"
#include "nctools/nctoolsroutines.h"
#include "paths/pathqueries.h"
#include "paths/pathregisters.h"
#include "platform/canvas.h"
#include "ui/analyse.h"
#include "ui/qn.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nctools/nctoolsstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {

namespace {

// Reduces an entity kind to its sign, as the drawing routines test ic for direction or
// unboundedness: kind -2 gives -1, kind 3 gives 1.
int16_t signof(int v) { return static_cast<int16_t>(v > 0 ? 1 : v < 0 ? -1 : 0); }

// A nonzero noplot turns drawing off, but forceplotflag 1 overrides it; forceplot and
// plotwithhighlight rely on that.
bool skipped() { return noplot != 0 && forceplotflag != 1; }

// Path row of an entity's path number, or nullptr when it has none in the table.
const pathrecord* pathof(int16_t path) {
    // Path numbers count from 1, so 0 and negative numbers mean an entity without a path.
    if (path < 1 || path > DWG1.pathcount) return nullptr;
    return DWG1.paths.at(path);
}

// The row carrying the bevel values of `path`, or nullptr.
const bevelrecord* bevelrowof(int16_t path) {
    // A path's bevel row may refer to another row: values[8] holds the number of the row with the
    // actual values. If the row of path 7 holds 3 there, row 3 is returned; 0 means no bevel.
    const bevelrecord* own = DWG1.bevels.at(path);
    if (!own) return nullptr;
    int row = static_cast<int>(own->values[8]);
    if (row == 0) return nullptr;
    return DWG1.bevels.at(row);
}

// An unknown process gets class 0, which matches none of the bevel classes tested by the callers,
// and keeps the class table from being indexed with a bad number.
int16_t classof(int16_t process) { return processexists(process) ? nc.processclass[process] : 0; }

// Text at penpos in the current pen, the pen left where it was.
void labelstep(const std::string& text) {
    // Writing the text can move the pen, so the position is put back and request 1 issued again;
    // otherwise the cut drawn next would start at the label.
    vector2 kept = penpos;
    qntext = text;
    removespaces();
    enttext = qntext;
    gio(4);
    penpos = kept;
    gfx.markerkind = 1;
    gio(1);
}

// For classes 3 and 4, `which` selects the single value shown; other classes ignore it and list
// left and right angle with height, leaving out a side whose angle is within tolerance of zero.
// With ncfactor 2, a left angle of 30 and height of 10 give " AL 30 HL 5" before removespaces
// runs.
void bevellabel(int16_t path, int16_t cls, int which) {
    if (gfx.plotsuppress) return;
    const bevelrecord* row = bevelrowof(path);
    if (!row) return;
    std::string text;
    if (cls == 3 || cls == 4) {
        text = strsingle(row->values[which]);
    } else {
        // Heights are divided by this factor, so one near zero or negative is replaced by 1, and
        // the change stays in the settings.
        if (settings.ncfactor < tolerance) settings.ncfactor = 1;
        float leftangle = row->values[1], rightangle = row->values[2];
        float leftheight = row->values[3], rightheight = row->values[6];
        if (leftangle > tolerance) text += " AL" + strsingle(leftangle) + " HL" + strsingle(leftheight / settings.ncfactor);
        if (rightangle > tolerance) text += " AR" + strsingle(rightangle) + " HR" + strsingle(rightheight / settings.ncfactor);
    }
    labelstep(text);
}

// The layer name at the entity's midpoint in the colour of pen 14.
void layerlabel() {
    int16_t keptpen = gfx.pennumber;
    vector2 kept = penpos;
    // By now ic may hold only a sign, so movekind is tested as well to recognise an arc. Either
    // midpoint routine leaves its result in pth.workpoint.
    if (std::abs(ic) == 2 || nc.movekind == 5) arcmidpoint();
    else linemidpoint();
    gfx.pennumber = settings.pencolours[14];
    setpencolour();
    penpos = pth.workpoint;
    gio(1);
    labelstep(entlayer);
    gfx.pennumber = keptpen;
    setpencolour();
    penpos = kept;
    gio(1);
}

void mark(float x, float y) {
    penpos = {x, y};
    plotcolour12();
}

// Only the pen number is swapped for the mark; it is restored and its colour sent again, so
// drawing that follows keeps its own colour.
void markcolour(int16_t entry) {
    gfx.markerkind = 1;
    int16_t kept = gfx.pennumber;
    gfx.pennumber = settings.pencolours[entry];
    gio(24);
    gfx.pennumber = kept;
    setpencolour();
}

// Entity numbers run from 1 to NLS; the capacity test also guards against a count larger than the
// table's storage.
bool outofrange(int16_t n) { return n < 1 || n > DWG1.NLS || n > DWG1.entities.capacity(); }

// Maps the kind to a movement: lines of either sign become 2, arcs of either sign 5, and
// everything else, points and texts, 0. The sign of ic has to be worked out separately by the
// caller.
void loadentity() {
    indexreg = NL;
    getentity();
    penpos = {entx1, enty1};
    int k = std::abs(ic);
    nc.movekind = static_cast<int16_t>(k == 1 ? 2 : k == 2 ? 5 : 0);
}

}  // namespace

// Draws entity NL with its full appearance: pen, line type, switches and labels are settled first,
// then the shape is drawn according to movekind. A bad NL is reported and sets errorflag without
// drawing.
void plotent() {
    if (outofrange(NL)) {
        qntext = "NL,nls in plot=" + strsingle(NL) + strsingle(DWG1.NLS);
        qn(7);
        errorflag = 1;
        return;
    }
    loadentity();
    const entityrecord& e = DWG1.entities[NL];
    int16_t kind = e.kind;
    ic = signof(kind);
    nc.currentprocess = 0;
    const pathrecord* path = e.path >= 1 ? pathof(e.path) : nullptr;
    if (e.path < 1) {
        if (plotlinetype < 1 || plotlinetype > 4) plotlinetype = 1;
        if (plotlinetype == 1) nctools.plotswitches[1] = 1;
        else nctools.plotswitches[9] = 1;
        gfx.pennumber = settings.pencolours[11];
        if (settings.showdxflayers == 1 && !entlayer.empty()) {
            if (nc.dxflayercount <= 0) {
                layerlabel();
            } else {
                // The count is held to the table's capacity so the search cannot run past its end.
                // A name that is not found leaves the pen chosen above.
                int rows = nc.dxflayercount < dxflayercapacity ? nc.dxflayercount : dxflayercapacity;
                for (int r = 1; r <= rows; ++r) {
                    if (nc.dxflayertable[r].name == entlayer) {
                        int16_t colour = static_cast<int16_t>(nc.dxflayertable[r].colour);
                        // Pen 0 would make setpencolour ask for the default pen, so a layer with
                        // colour 0 is drawn with pen 12 instead.
                        gfx.pennumber = colour == 0 ? 12 : colour;
                        setpencolour();
                        break;
                    }
                }
            }
        } else if (settings.showdxflayers == 0 && nc.dxflayercount > 0) {
            entitypen(NL);
            setpencolour();
        }
    } else {
        // A path number beyond the table still counts as having a path, but gets process 0, hence
        // class 0 and no bevel labels.
        nc.currentprocess = path ? path->process : 0;
        gfx.pennumber = processexists(nc.currentprocess) ? nc.processcolour[nc.currentprocess] : 0;
        setbevelpen();
        setpencolour();
        nctools.plotswitches[1] = nctools.plotswitches[9] = nctools.plotswitches[17] = 0;
    }

    switch (nc.movekind) {
        case 0:
            // Points and texts share movekind 0; ic tells them apart, being 0 for a point and 1
            // for a text after signof.
            if (ic != 0) {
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
            // End and centre are both given relative to the start. An arc from (10, 0) to (0, 10)
            // about (0, 0) gives preg (-10, 10) and qreg (-10, 0).
            preg = {entx2 - entx1, enty2 - enty1};
            qreg = {entxc - entx1, entyc - enty1};
            ic = signof(kind);
            plotarcmove();
            break;
        case 2: {
            // For an unbounded line the second point is already a direction, so the start is not
            // subtracted: start (3, 4) with second point (1, 0) is the horizontal line through y =
            // 4.
            preg = kind < 0 ? vector2{entx2, enty2} : vector2{entx2 - entx1, enty2 - enty1};
            int16_t cls = classof(nc.currentprocess);
            // Class 4 has two bevel values: the first is written at the start of the line and the
            // second after clipxline has drawn it. Classes 3 and 5 get one label.
            if (e.path >= 1 && (cls == 3 || cls == 4 || cls == 5)) bevellabel(e.path, cls, 1);
            nctools.plotswitches[5] = path ? path->kerfside : 0;
            clipxline();
            if (e.path >= 1 && cls == 4) bevellabel(e.path, cls, 2);
            break;
        }
        default: break;
    }
}

// Draws entity NL in the current pen, without plotent's choice of pen, switches and labels. For an
// entity without a path, nc.currentprocess keeps its earlier value.
void plotent2() {
    if (outofrange(NL)) {
        qntext = "*ERROR* IN PLOTENT2.  NL=" + strsingle(NL) + " DWG1.NLS =" + strsingle(DWG1.NLS);
        qn(7);
        errorflag = 1;
        return;
    }
    loadentity();
    const entityrecord& e = DWG1.entities[NL];
    ic = signof(e.kind);
    const pathrecord* path = e.path >= 1 ? pathof(e.path) : nullptr;
    if (path) nc.currentprocess = path->process;
    switch (nc.movekind) {
        case 2:
            preg = e.kind < 0 ? vector2{entx2, enty2} : vector2{entx2 - entx1, enty2 - enty1};
            clipxline();
            break;
        case 5:
            preg = {entx2 - entx1, enty2 - enty1};
            qreg = {entxc - entx1, entyc - enty1};
            plotarcmove();
            break;
        default:
            if (ic != 0) plottextentity();
            else if (e.path >= 1) labelprocess();
            else selectlayercolour();
            break;
    }
}

// Draws from the entity registers as they stand, without reading the table, so the caller fills
// them and sets ic to the full kind, -2 to 3, not just its sign.
void plotelement() {
    penpos = {entx1, enty1};
    switch (ic) {
        case 0: selectlayercolour(); break;
        case 1:
            preg = {entx2 - entx1, enty2 - enty1};
            clipxline();
            break;
        case 2:
        case -2:
            preg = {entx2 - entx1, enty2 - enty1};
            qreg = {entxc - entx1, entyc - enty1};
            // plotarcmove expects the sign alone, which gives the arc's direction, so 2 becomes 1
            // and -2 becomes -1.
            ic = signof(ic);
            nc.movekind = 5;
            plotarcmove();
            break;
        case 3: plottextentity(); break;
        case -1:
            preg = {entx2, enty2};
            clipxline();
            break;
        default: break;
    }
}

// A positive ic is a bounded segment and is passed on whole. Otherwise the line through penpos in
// direction preg is unbounded and is replaced by its stretch across viewwindow.
void clipxline() {
    if (noplot > 0 && forceplotflag != 1) return;
    if (ic > 0) {
        plotdelta();
        return;
    }
    if (gfx.plotsuppress) return;
    float x0 = penpos.x, y0 = penpos.y;
    float xmin = viewwindow[0], ymin = viewwindow[1], xmax = viewwindow[2], ymax = viewwindow[3];
    // Near-vertical and near-horizontal lines are handled apart, because the general case divides
    // by preg.x and then by the slope.
    if (std::fabs(preg.x) < tolerance) {
        penpos = {x0, ymin};
        preg = {0, ymax - ymin};
        plotdelta();
        return;
    }
    if (std::fabs(preg.y) < tolerance) {
        penpos = {xmin, y0};
        preg = {xmax - xmin, 0};
        plotdelta();
        return;
    }
    // The line becomes y = m * x + c and is met with the left, bottom, top and right edges in
    // turn. In a window from (0, 0) to (10, 10), the line through (0, 2) with slope 1 meets the
    // left edge at (0, 2) and the top at (8, 10); the bottom at x = -2 and the right at y = 12
    // fall outside.
    float m = preg.y / preg.x, c = y0 - m * x0;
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
    // Fewer than two crossings mean that no stretch lies across the window, so nothing is drawn.
    if (count < 2) return;
    // The clipped ends also replace the entity's own point and direction in the registers; reload
    // the entity before using those again.
    entx1 = found[0].x;
    enty1 = found[0].y;
    entx2 = found[1].x;
    enty2 = found[1].y;
    penpos = found[0];
    preg = {found[1].x - found[0].x, found[1].y - found[0].y};
    plotdelta();
}

// Draws the straight move preg from penpos in two steps, LT 5 and then LT 1, with nest plotting
// switched off meanwhile and restored afterwards.
void plotdelta() {
    int16_t keptnest = gfx.nestplot;
    gfx.nestplot = 0;
    setpencolour();
    nc.movekind = 2;
    plotlinetype = 1;
    LT = 5;
    plotncmove();
    LT = 1;
    plotncmovecontinued();
    // After an unbounded line in CAD mode, pen and reference point return to the origin instead of
    // staying at the window's edge.
    if (cadmode && ic < 0) {
        penpos = {};
        refpoint = {};
    }
    gfx.nestplot = keptnest;
}

void plotarcmove() {
    if (skipped()) return;
    setpencolour();
    // Both displacements are kept over the first step, which runs as a straight move, and put back
    // so the arc step starts from the caller's values.
    vector2 p = preg, q = qreg;
    nc.movekind = 2;
    plotlinetype = 1;
    LT = 5;
    plotncmove();
    preg = p;
    qreg = q;
    nc.movekind = 5;
    plotlinetype = 1;
    LT = 2;
    plotncmovecontinued();
}

void plottextentity() {
    if (skipped()) return;
    setpencolour();
    LT = 5;
    plotncmove();
    settings.strokecolour = gfx.pennumber;
    LT = 6;
    plotncmove();
}

void labelprocess() {
    LT = 5;
    plotncmove();
    // The point itself needs a mark; the name alone would float beside nothing.
    gfx.markerkind = 1;
    gio(24);
    // A process number outside the name table gives an empty name instead of an out-of-range read.
    enttext = (nc.currentprocess >= 0 && nc.currentprocess <= processtablesize) ? nc.processname[nc.currentprocess] : std::string();
    gfx.markerkind = 0;
    gio(24);
}

void newestasmove() {
    indexreg = DWG1.NLS;
    getentity();
    penpos = {entx1, enty1};
    preg = {entx2 - entx1, enty2 - enty1};
    getentitychecked();
    nc.movekind = 5;
}

void plotcolour12() { markcolour(12); }
void plotcolour14() { markcolour(14); }
void plotcolour9() { markcolour(9); }
void plotcolour10() { markcolour(10); }
void plothilite() { plotcolour12(); }

// Afterwards the flag is 0, not its earlier value, so an enclosing forced plot would lose its
// override.
void forceplot() {
    forceplotflag = 1;
    plothilite();
    forceplotflag = 0;
}

// Marks ends and arc centres of the whole drawing, and with a nonzero flag also the quadrant
// points on arcs. It steps the shared NL, so the caller's entity number is lost.
void markcontrolpoints(int16_t flag, int16_t& unused) {
    (void)unused;
    int keptpointer = gfx.PLOTAREA.mousepointer;
    gfx.PLOTAREA.mousepointer = 11;
    if (DWG1.NLS == 0) {
        qntext = "No entities defined";
        qn(7);
    } else {
        int16_t keptpen = gfx.pennumber;
        gfx.pennumber = settings.pencolours[12];
        setpencolour();
        int16_t last = DWG1.NLS < DWG1.entities.capacity() ? DWG1.NLS : static_cast<int16_t>(DWG1.entities.capacity());
        for (NL = 1; NL <= last; ++NL) {
            indexreg = NL;
            getentity();
            int16_t kind = DWG1.entities[NL].kind;
            switch (kind) {
                case 1:
                    mark(entx1, enty1);
                    mark(entx2, enty2);
                    break;
                case -1:
                case 3: mark(entx1, enty1); break;
                case 0: break;
                case 2:
                case -2: {
                    penpos = {entx1, enty1};
                    calcentityends();
                    float sweep = anglereg;
                    // The arc's values are copied out of the shared registers before marking
                    // begins, as the quadrant loop needs them after several graphics calls.
                    float cx = entxc, cy = entyc, r = radius, a1 = startangle;
                    mark(entx1, enty1);
                    mark(entx2, enty2);
                    penpos = {cx, cy};
                    plotcolour10();
                    if (flag != 0) {
                        for (int k = 1; k <= 4; ++k) {
                            float q = static_cast<float>(k) * halfpi;
                            // d is the angle travelled from the arc's start to the quadrant, in
                            // the direction of the sweep, folded into one turn. Starting at 30
                            // degrees with a sweep of 90, the quadrant at 90 gives 60 and is
                            // marked, while 180 gives 150 and is not. With a sweep of -90, the
                            // quadrant at 360 gives -330, folded to 30, and is marked.
                            float d = sweep >= 0 ? q - a1 : a1 - q;
                            d = static_cast<float>(foldturns(d, 0, twopi, twopi));
                            // A full turn is the start itself, so it counts as 0; otherwise a
                            // quadrant point lying on the start would be missed on a partial arc.
                            if (d >= twopi) d -= twopi;
                            if (d <= std::fabs(sweep) + angletolerance)
                                mark(cx + r * std::cos(q), cy + r * std::sin(q));
                        }
                    }
                    break;
                }
                default:
                    qntext = "Illegal ic value " + strsingle(kind) + " for entity #" + strsingle(NL);
                    qn(7);
                    break;
            }
            // The canvas is refreshed at intervals so marks appear during a long run; the test for
            // a positive interval also prevents a remainder by zero.
            if (plotinterval > 0 && NL % plotinterval == 0) drawingcanvas().refresh();
        }
        gfx.pennumber = keptpen;
        setpencolour();
    }
    gfx.PLOTAREA.mousepointer = keptpointer;
    drawingcanvas().refresh();
}

// Puts marks on control points only; the entities' lines and arcs are not drawn here.
void plotallentities(int16_t flag) {
    int16_t unused = 0;
    markcontrolpoints(flag, unused);
}

void setpencolour() {
    // While measuring, the dispatcher drops both requests before anything sees them. On an
    // unwatched screen the default pen does nothing that the colour request does not redo.
    if (gfx.plotsuppress != 0) {
        // The code of the request that would have come last is still recorded, so giocode reads as
        // it would after a real call.
        giocode = gfx.pennumber != 0 ? 17 : 16;
        return;
    }
    if (gfx.pennumber == 0 || gfx.giotap || gfx.plotdevice != 0) gio(16);
    if (gfx.pennumber != 0) gio(17);
}

void setlayerpen() {
    gfx.pennumber = settings.pencolours[14];
    selectlayercolour();
}

void selectlayercolour() {
    if (skipped()) return;
    if (gfx.pennumber == settings.pencolours[16]) gfx.pennumber = settings.pencolours[14];
    else setpencolour();
    LT = 5;
    plotncmove();
    // The move above also runs while measuring; only the visible mark is left out.
    if (!gfx.plotsuppress) {
        gfx.markerkind = 1;
        gio(24);
    }
}

// Draws entity NL even when noplot is set, by raising the override around plotent.
void plotwithhighlight() {
    forceplotflag = 1;
    plotent();
    forceplotflag = 0;
}

}  // namespace cnc

namespace cnc {

int16_t currentpen() { return gfx.pennumber; }
// Changes the number only; the colour takes effect at the next setpencolour.
void setcurrentpen(int16_t colour) { gfx.pennumber = colour; }

}  // namespace cnc
