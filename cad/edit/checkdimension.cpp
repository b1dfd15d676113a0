// Parametric of the Constructs menu: the user turns dimensions of the drawing into lettered
// parameters in a small window beside it, types new values and the geometry follows.
#include "cad/edit/checkdimension.h"

#include <cmath>
#include <string>

#include "cad/cadstate.h"
#include "cad/shell/construct.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "core/pointinput.h"
#include "graphics/plotfile.h"
#include "graphics/screen.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// Runs the parameter window as a loop: checkdimension builds the grid, waitbutton takes events
// until a button has set uis.paraaction, and the action is then carried out as 1 for add, 2 for
// remove and 3 for applying a typed value. A dimension's parameter field holds its number, which
// is also its grid row, with 0 for none and row 0 for the headings. cad.paracount is the number of
// such dimensions, and buildparagrid counts it afresh from the drawing. A set core.cancelflag ends
// the loop.
double dimensionlength(const dimensionrecord& r) {
    return std::hypot(static_cast<double>(r.dimvalues[2]) - r.dimvalues[0], static_cast<double>(r.dimvalues[3]) - r.dimvalues[1]);
}

std::string checkdimensionvaluetext(double length) {
    float f = settings.ncfactor;
    // A factor below 1 counts as 1, so lengths are never shown enlarged: 100 with a factor of 10
    // reads as 10, with a factor of 0.5 it stays 100.
    if (f < 1) f = 1;
    return numtext(static_cast<float>(length / f));
}

// The letter of parameter n: "A" for the first, then on through the character set.
std::string letterof(int n) {
    // Parameter 1 gives code 65, "A". Number 191 reaches code 255, the last single character, and
    // from 192 on the text is "?".
    const int code = 64 + n;
    return code <= 255 ? std::string(1, static_cast<char>(code)) : std::string("?");
}

void showcurrentrow() {
    paraform& f = uis.para;
    ui().showform(f);
    // The last row is the newest parameter, so its value stands in the text box ready to be
    // changed.
    f.paragrid.row = f.paragrid.rows() - 1;
    f.paragrid.col = 1;
    uis.paraeditable = 1;
    f.Text1.visible = true;
    f.Text1.text = f.paragrid.cell(f.paragrid.row, 1);
    f.adjframe();
}

void addparameter() {
    setsupportmsg(msg(135, 2, "Indicate check dimension"), true);
    double length = 0;
    const int16_t k = pickdimension(length);
    // A miss or a cancelled pick gives 0, and the null pointer then skips the whole step.
    dimensionrecord* r = k >= 1 ? &core.DWG1.dimensions[k] : nullptr;
    // A dimension that is a parameter already keeps its one number and row.
    if (r != nullptr && core.cancelflag == 0 && r->parameter == 0) {
        const int16_t n = ++cad.paracount;
        paraform& f = uis.para;
        f.paragrid.cell(n, 0) = letterof(n);
        f.paragrid.cell(n, 1) = checkdimensionvaluetext(length);
        r->parameter = n;
        r->dimtext = letterof(n);
    }
    // Kept across the redraw so that the loop in checkdimension sees the outcome of the pick:
    // cancelling it closes the window as well.
    const int16_t cancelled = core.cancelflag;
    plotfile();
    showcurrentrow();
    core.cancelflag = cancelled;
}

void removeparameter() {
    paraform& f = uis.para;
    const int r = f.paragrid.row;
    if (cad.paracount == 0) {
        f.adjframe();
        return;
    }
    // Row 0 holds the headings and removes nothing.
    if (r >= 1) {
        for (int16_t k = 1; k <= core.DWG1.dimcount; ++k) {
            dimensionrecord& d = core.DWG1.dimensions[k];
            // Numbers must stay without gaps because they are grid rows. Removing 2 out of 1 to 4
            // turns 3 and 4 into 2 and 3.
            if (d.parameter == r)
                d.parameter = 0;
            else if (d.parameter > r)
                --d.parameter;
        }
    }
    ui().hideform(f);
    // This also brings paracount up to date, which is why it is not lowered here and is tested
    // again below.
    buildparagrid();
    ui().showform(f);
    plotfile();
    if (cad.paracount == 0) {
        uis.paraeditable = 0;
        f.Text1.visible = false;
    }
}

// Waits for a button of the window; false when the window was closed or nobody answers.
bool waitbutton() {
    // Bounded by the user: every pass takes one event.
    while (uis.paraaction == 0 && core.cancelflag == 0) {
        if (ui().closerequested() || !ui().attended()) {
            uis.para.terminate();
            break;
        }
        const InputEvent e = ui().waitinput();
        const bool escape = e.kind == InputEvent::Kind::Key && e.key == 27;
        if (escape || e.kind == InputEvent::Kind::Close) uis.para.terminate();
    }
    return core.cancelflag == 0;
}

}  // namespace

void placeparawindow() {
    const WindowMetrics m = ui().windowmetrics();
    uis.para.top = 0;
    // The window's right edge meets that of the drawing area: a width of 1000 and a window of 200
    // give 800.
    uis.para.left = m.drawingwidth - uis.para.width;
}

void buildparagrid() {
    drawingrecord& d = core.DWG1;
    // Counted before the return below, so the count is right even for a drawing without
    // dimensions.
    cad.paracount = 0;
    for (int16_t k = 1; k <= d.dimcount; ++k)
        if (d.dimensions[k].parameter != 0) ++cad.paracount;
    if (d.dimcount < 1) return;
    paraform& f = uis.para;
    placeparawindow();
    f.load();
    ui().showform(f);
    // One row more than there are parameters, for the headings.
    f.paragrid.setsize(cad.paracount + 1, 2);
    f.paragrid.cell(0, 0) = msg(135, 3, "Parameter");
    f.paragrid.cell(0, 1) = msg(135, 4, "Value");
    for (int16_t k = 1; k <= d.dimcount; ++k) {
        const dimensionrecord& r = d.dimensions[k];
        // A number from a file beyond the count has no row to show it in.
        if (r.parameter < 1 || r.parameter > cad.paracount) continue;
        f.paragrid.cell(r.parameter, 0) = r.dimtext;
        f.paragrid.cell(r.parameter, 1) = checkdimensionvaluetext(dimensionlength(r));
    }
    f.adjframe();
}

// Gives the number of the dimension nearest to the indicated point, or 0 with length 0 when there
// is none in reach or the user cancels.
int16_t pickdimension(double& length) {
    length = 0;
    const drawingrecord& d = core.DWG1;
    if (d.dimcount < 1) return 0;
    waitpoint();
    if (core.cancelflag != 0) return 0;
    const double px = core.penpos.x, py = core.penpos.y;
    double scale = std::fabs(core.viewscale);
    if (scale < core.tolerance) scale = 1;
    // The reach grows with the view scale: a scale of 4 accepts picks up to 10 drawing units away.
    const double reach = 2.5 * scale;
    int16_t best = 0;
    double bestdistance = 0;
    for (int16_t k = 1; k <= d.dimcount; ++k) {
        const dimensionrecord& r = d.dimensions[k];
        const double x1 = r.dimvalues[0], y1 = r.dimvalues[1], x2 = r.dimvalues[2], y2 = r.dimvalues[3];
        const double l = std::hypot(x2 - x1, y2 - y1);
        // Such a dimension has no direction, and its length is the divisor below.
        if (l < core.tolerance) continue;
        // Distance from the point to the endless line through both ends. For a line from 0,0 to
        // 10,0 and a point at 5,2 it is 20 / 10 = 2.
        const double off = std::fabs((px - x1) * (y2 - y1) - (py - y1) * (x2 - x1)) / l;
        if (off > reach) continue;
        // The distance above knows no ends, so these two tests drop points that lie beyond the
        // dimension itself.
        if (px < std::min(x1, x2) - reach || px > std::max(x1, x2) + reach) continue;
        if (py < std::min(y1, y2) - reach || py > std::max(y1, y2) + reach) continue;
        if (best == 0 || off < bestdistance) {
            best = k;
            bestdistance = off;
        }
    }
    if (best != 0) length = dimensionlength(d.dimensions[best]);
    return best;
}

void checkdimension() {
    // An action left from an earlier use would otherwise run before any button is pressed.
    uis.paraaction = 0;
    if (core.DWG1.NLS < 1) {
        core.qntext = msg(135, 1, "Must have existing drawing");
        qn(7);
    } else {
        if (cad.dimensionsshown == 0) {
            plotdimensions();
            cad.dimensionsshown = 1;
        }
        buildparagrid();
        // Without a dimension there is no window and so nothing to wait for.
        while (core.DWG1.dimcount >= 1 && core.cancelflag == 0 && waitbutton()) {
            const int16_t action = uis.paraaction;
            // Cleared before the work starts, since waitbutton returns at once while an action is
            // set.
            uis.paraaction = 0;
            if (action == 1) {
                addparameter();
            } else if (action == 2) {
                removeparameter();
            } else if (action == 3) {
                cad.dimparam = uis.pararow;
                applydimension();
                // The whole text is selected, so the next typing replaces the value.
                uis.para.Text1.selstart = 0;
                uis.para.Text1.sellength = static_cast<int>(uis.para.Text1.text.size());
            }
        }
    }
    ui().hideform(uis.para);
    uis.para.unload();
    setsupportmsg(std::string(), false);
    plotfile();
    core.statusflag = 0;
    // The cancel that closed the window ends here and is not passed on to the caller.
    core.cancelflag = 0;
}

}  // namespace cnc
