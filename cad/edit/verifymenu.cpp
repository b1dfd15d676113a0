// The Verify menu: identifying entities, measuring distances and contours, check dimensions,
// stepping through the entities and the parts.
#include <cmath>
#include <string>

#include "cad/shell/cadmenus.h"
#include "cad/cadroutines.h"
#include "cad/cadstate.h"
#include "cad/edit/listing.h"
#include "cad/edit/verifymenu.h"
#include "cad/shell/trim.h"
#include "config/listpaging.h"
#include "config/settings.h"
#include "core/angles.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/neighbourroutines.h"
#include "core/numbers.h"
#include "core/pointinput.h"
#include "graphics/gioroutines.h"
#include "graphics/graphicsstate.h"
#include "graphics/joblabel.h"
#include "graphics/plotent.h"
#include "graphics/plotfile.h"
#include "graphics/view.h"
#include "nesting/nesting.h"
#include "paths/pathchains.h"
#include "paths/pathidentify.h"
#include "paths/pathmeasure.h"
#include "paths/pathparts.h"
#include "paths/pathsstate.h"
#include "paths/pathupkeep.h"
#include "platform/ui.h"
#include "ui/listwindow.h"
#include "ui/msgtable.h"
#include "ui/numtext.h"
#include "ui/qn.h"
#include "ui/ui.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

constexpr double verifymenupi = 3.14159265358979;

// Millimetres divided by this give the units shown. A factor of zero or less counts as 1, so
// callers can divide by the result without checking it.
float verifymenuunits() { return settings.unitfactor > 0 ? settings.unitfactor : 1.0f; }
bool inch() { return settings.inchinput != 0; }

void hidelist() { ui().hideform(listform()); }
void showlist() { ui().showform(listform()); }
// The list is emptied and hidden together so the user picks on an uncovered drawing; the commands
// call showlist once their lines are ready.
void clearlist() {
    listform().cls();
    hidelist();
}

void emit() { printline(); }

// A field of the Verify lines: label at c, value at c + 19, unit at c + 28; a left field
// starts a fresh line.
void fieldat(bool right, const std::string& label, const std::string& value, const std::string& unit) {
    // A right field starts halfway across: with a width of 100 its label is at column 50, its
    // value at 69 and its unit at 78. A list width of zero or less counts as 100.
    const int16_t base = right ? static_cast<int16_t>((cad.listwidth <= 0 ? 100 : cad.listwidth) / 2) : int16_t{1};
    // Only a left field blanks the line. A right field writes into whatever core.qntext already
    // holds, so a caller without a left field has to fill the line with blanks first.
    if (!right) core.qntext.assign(static_cast<std::size_t>(cad.listwidth <= 0 ? 100 : cad.listwidth), ' ');
    auto put = [](int16_t c, const std::string& text, int16_t w) {
        if (text.empty() && w <= 0) return;
        // placefield takes its text from core.strreg, so whatever the register held before a field
        // is placed is lost.
        core.strreg = text;
        int16_t column = c, width = w > 0 ? w : static_cast<int16_t>(text.size());
        placefield(column, width);
    };
    put(base, label, static_cast<int16_t>(label.size()));
    put(static_cast<int16_t>(base + 19), value, 8);
    put(static_cast<int16_t>(base + 28), unit, static_cast<int16_t>(unit.size()));
}

// The number travels through core.realreg and comes back in core.strreg. It is returned as a copy
// because placing the next field overwrites that register. d is a reference handed on to
// formatreal, so callers set it again before the next number.
std::string formatted(double v, int16_t& d) {
    core.realreg = v;
    formatreal(d);
    return core.strreg;
}

// A length field: millimetres, or inches with their feet-and-inches form.
void lengthfield(bool right, const std::string& label, float mm, int16_t d) {
    // The caller's d applies to whichever unit is in use, which is why many calls choose it with
    // inch(). In inch mode the feet-and-inches form travels in the unit text, after the decimal
    // value.
    if (!inch()) {
        fieldat(right, label, formatted(mm, d), msg(7, 31, " mm"));
        return;
    }
    float inches = mm / verifymenuunits();
    const std::string value = formatted(inches, d);
    fieldat(right, label, value, "\"" + msg(22, 35, "  or  ") + feetinches(inches));
}

std::string snaptext(int16_t kind, bool full) {
    // Arcs are stored with kind 2 or -2, and both signs get the same wording. The full argument
    // matters only for snap kind 4, where an arc kind reads "point on circle" instead of "point on
    // arc". Snap values outside 1 to 5 fall back to the point texts.
    const bool isarc = kind == 2 || kind == -2;
    switch (cad.snapkind) {
        case 1: return isarc ? msg(27, 54, "End of Arc") : msg(27, 55, "End of Line");
        case 2: return isarc ? msg(27, 56, "Start of Arc") : msg(27, 57, "Start of Line");
        case 3:
            return kind == 0 ? msg(27, 58, "Control Point") : isarc ? msg(27, 59, "Center of Arc") : msg(27, 60, "Center of Line");
        case 4:
            return isarc ? msg(27, 61, "point on ") + (full ? msg(27, 63, "circle") : msg(27, 62, "arc")) : msg(27, 64, "Point on line");
        case 5: return msg(27, 65, "Quadrant of circle");
        default: return kind == 0 ? msg(27, 52, "Defined point") : msg(27, 53, "Control point");
    }
}

// ---------------------------------------------------------------- Identify

void measurementlines(int16_t n, bool& full) {
    // Each case leaves its last line in core.qntext without printing it. identify then puts the
    // snap text into the right half of that line and prints it, so a new case must end with its
    // right half free.
    const entityrecord& e = core.DWG1.entities[n];
    full = false;
    switch (e.kind) {
        case 0: core.qntext.assign(100, ' '); break;
        case 1:
        case -1: {
            // Kind 1 holds two end points, so the direction is their difference. Kind -1 holds the
            // direction itself in x2 and y2, and for it only the angle is shown, no length.
            core.vectorreg = e.kind == 1 ? vector2{e.x2 - e.x1, e.y2 - e.y1} : vector2{e.x2, e.y2};
            const float length = std::hypot(core.vectorreg.x, core.vectorreg.y);
            calcangle(1);
            const float degrees = static_cast<float>(core.anglereg * 180 / verifymenupi);
            int16_t d = 3;
            if (e.kind == 1) {
                lengthfield(false, msg(15, 10, "Length "), length, inch() ? 4 : 5);
            } else {
                // There is no length field to start the line here, so it is blanked by hand before
                // the angle goes into the right half.
                core.qntext.assign(100, ' ');
            }
            fieldat(true, msg(27, 42, "Angle"), formatted(degrees, d), msg(27, 16, "deg"));
            emit();
            // The length and angle line is already printed; a new blank one is needed to carry the
            // snap text.
            core.qntext.assign(100, ' ');
            break;
        }
        case 2:
        case -2: {
            core.indexreg = n;
            getentitychecked();
            const float r = core.radius, a1 = core.startangle, a2 = core.endangle;
            int16_t d = 3;
            fieldat(false, msg(27, 43, "Start angle "), formatted(a1 * 180 / verifymenupi, d), msg(27, 12, "Deg"));
            d = 3;
            fieldat(true, msg(27, 44, "End angle "), formatted(a2 * 180 / verifymenupi, d), msg(27, 12, "Deg"));
            emit();
            // The plain difference of the angles is the sweep only when its sign agrees with the
            // arc's kind; otherwise the rest of the circle is meant. From 300 to 30 degrees the
            // difference is 270 with sign -1 for kind 2, so the sweep becomes 360 - 270 = 90. Kind
            // -2 turns the sign to +1 and keeps 270.
            double s = std::fabs(a2 - a1);
            const int sign = (a2 - a1 > 0 ? 1 : a2 - a1 < 0 ? -1 : 0) * (e.kind > 0 ? 1 : -1);
            if (sign == -1) s = 2 * verifymenupi - s;
            // Equal end angles give a sweep of 0 and are shown as a full circle, just as when
            // core.fullcircle is set.
            if (s > core.tolerance && core.fullcircle == 0) {
                lengthfield(false, msg(27, 45, "Radius "), r, 4);
                // The chord is 2 r sin(s / 2): radius 10 with a sweep of 90 degrees gives 14.14,
                // while the arc length below, r times s in radians, gives 15.71.
                lengthfield(true, msg(27, 46, "Chord length "), static_cast<float>(2 * r * std::sin(s / 2)), inch() ? 4 : 3);
                emit();
                lengthfield(false, msg(27, 47, "Arc length "), static_cast<float>(r * s), inch() ? 4 : 3);
                emit();
                lengthfield(false, msg(27, 48, "Diameter "), 2 * r, 4);
            } else {
                full = true;
                lengthfield(false, msg(27, 48, "Diameter"), 2 * r, inch() ? 4 : 3);
                lengthfield(true, msg(27, 49, "Circumference "), static_cast<float>(2 * verifymenupi * r), inch() ? 4 : 3);
                emit();
                int16_t da = 3;
                const double area = verifymenupi * r * r;
                // An area needs the unit factor twice: with 25.4 mm to the unit, 645.16 mm2
                // becomes 1 sq.in.
                if (inch()) fieldat(false, msg(7, 34, "Area "), formatted(area / (verifymenuunits() * verifymenuunits()), da), msg(27, 27, "sq.in"));
                else fieldat(false, msg(7, 34, "Area "), formatted(area, da), msg(27, 28, "mm2"));
            }
            break;
        }
        // For a text the yc field holds the character size, not a centre coordinate.
        case 3: lengthfield(false, msg(27, 50, "Char Size"), e.yc, inch() ? 4 : 2); break;
        default:
            core.qntext = msg(27, 51, "Unknown entity type. ic=") + inttext(e.kind);
            break;
    }
}

void feedline(int16_t n) {
    const drawingrecord& d = core.DWG1;
    const entityrecord& e = d.entities[n];
    const int16_t p = e.path;
    // An entity whose path number is zero, negative or not in the table has no layer feed rate,
    // and the table is not read for it.
    const float layerfeed = p > 0 && p <= d.pathcount && d.paths.valid(p) ? d.paths[p].pathfeed : 0;
    // 100 percent changes nothing, so it is treated like no percentage and not shown. When none of
    // the three values is above the tolerance, no line is printed at all.
    const float percent = e.percent == 100 ? 0 : e.percent;
    if (e.feedrate <= core.tolerance && percent <= core.tolerance && layerfeed <= core.tolerance) return;
    auto feed = [](float v) {
        int16_t dec = 1;
        core.realreg = v / verifymenuunits();
        formatreal(dec);
        return core.strreg + (inch() ? msg(27, 70, "in/min") : msg(27, 71, "mm/min"));
    };
    // The entity's own feed rate hides both the layer's rate and the percentage. Without it the
    // other two share one line, for example the layer rate followed by " Feedrate x80%".
    if (e.feedrate > core.tolerance) {
        core.qntext = msg(27, 66, "Entity Feedrate ") + feed(e.feedrate);
    } else {
        // The percentage is appended, so the line is emptied first in case no layer rate is
        // written.
        core.qntext = std::string();
        if (layerfeed > core.tolerance)
            core.qntext = msg(27, 67, "Layer ") + inttext(p) + msg(27, 68, " Feedrate ") + feed(layerfeed);
        if (percent > core.tolerance) core.qntext += std::string(10, ' ') + msg(27, 69, " Feedrate x") + strsingle(percent) + "%";
    }
    emit();
}

void identify() {
    cad.listprintmode = 0;
    showlistfull();
    for (int guard = 0; guard < 100000; ++guard) {
        clearlist();
        core.statusflag = 0;
        core.pickfilter = 0;
        gpoint(3);
        // A status flag without a cancel means the pick failed: the flag is cleared and the user
        // picks again. A cancel, or an entity number outside 1 to NLS, ends the command.
        if (core.statusflag != 0 && core.cancelflag == 0) {
            core.statusflag = 0;
            continue;
        }
        const int16_t n = core.pickedentity;
        if (core.cancelflag != 0 || n < 1 || n > core.DWG1.NLS) break;
        // The snap feature belongs to this pick, so it is copied before further calls are made;
        // snaptext reads the copy when the last line is completed.
        cad.snapkind = core.snapfeature;
        setcurrentpen(settings.pencolours[14]);
        core.NL = n;
        plotent2();
        listheader();
        // listheader leaves its text in core.strreg, while the printed line is core.qntext, hence
        // the copy.
        core.qntext = core.strreg;
        emit();
        core.indexreg = n;
        getentity();
        const int16_t kind = core.DWG1.entities[n].kind;
        switch (kind) {
            case 0: cad.typetext = msg(27, 3, "Point"); listpoint(); break;
            case 1:
            case -1: cad.typetext = msg(15, 6, "Line"); liststraight(); break;
            case 2:
            case -2: cad.typetext = msg(27, 4, "Arc"); showdirection(); break;
            case 3: cad.typetext = msg(27, 5, "Text"); showangle(); break;
            default: break;
        }
        bool full = false;
        measurementlines(n, full);
        // This fills the right half of the line measurementlines left open, and only then is that
        // line printed.
        fieldat(true, std::string(), "<" + snaptext(kind, full) + ">", std::string());
        emit();
        feedline(n);
        showlist();
        waitlistkey();
    }
    // Cancelling is the usual way out of the loop, so the flag is cleared here and does not look
    // like a cancel to the code that runs next.
    core.cancelflag = 0;
    clearlastkey();
    hidelist();
}

// ---------------------------------------------------------------- Distance

// A control point; false when cancelled.
bool controlpoint(const std::string& support, vector2& p) {
    // A failed pick is asked again with the same prompt. If the passes run out the result is
    // false, the same as a cancel, and p is untouched in both cases.
    for (int guard = 0; guard < 100000; ++guard) {
        uis.strreg2 = support;
        core.pickfilter = 0;
        core.statusflag = 0;
        gpoint(4);
        if (core.cancelflag != 0) return false;
        if (core.statusflag != 0) continue;
        p = core.penpos;
        return true;
    }
    return false;
}

std::string distancevalue(float mm) {
    int16_t d = 2;
    if (!inch()) return formatted(mm, d);
    return formatted(mm / verifymenuunits(), d);
}

void distanceline(const std::string& label, float mm) {
    std::string unit;
    if (!inch()) {
        unit = msg(7, 31, "mm");
    } else {
        // The value is converted here for the feet-and-inches form; distancevalue converts the
        // millimetres separately for the decimal form.
        float inches = mm / verifymenuunits();
        unit = msg(27, 14, "in") + msg(22, 35, " or ") + feetinches(inches) + msg(27, 14, "in");
    }
    core.qntext = label + distancevalue(mm) + " " + unit + std::string(27, ' ');
    emit();
}

void distance() {
    // The entity count is put back at the end, so anything appended while measuring is no longer
    // counted as part of the drawing.
    const int16_t kept = core.DWG1.NLS;
    showlistfull();
    for (int guard = 0; guard < 100000; ++guard) {
        clearlist();
        vector2 p1, p2;
        if (!controlpoint(msg(27, 72, "First control"), p1)) break;
        if (!controlpoint(msg(27, 73, "Second control"), p2)) break;
        const vector2 d{p2.x - p1.x, p2.y - p1.y};
        const float length = std::hypot(d.x, d.y);
        // Two equal points have no direction to take an angle from, so the pair is dropped and
        // both points are asked again.
        if (length < core.tolerance) {
            core.qntext = msg(16, 5, "Points identical");
            qn(5);
            continue;
        }
        core.vectorreg = d;
        calcangle(1);
        // The angle is copied out of the shared register before the drawing and printing calls,
        // because it is shown last.
        const float angle = core.anglereg;
        const int16_t pen = currentpen();
        setcurrentpen(settings.pencolours[4]);
        // plotdelta is given the start in core.penpos and the vector in core.preg. The current pen
        // is kept around the call so that only this line uses the other colour.
        core.penpos = p1;
        core.preg = d;
        plotdelta();
        setcurrentpen(pen);
        // The middle of the measured line is where the distance text goes: from (0, 0) to (100,
        // 40) it is (50, 20).
        core.penpos = {p2.x - d.x / 2, p2.y - d.y / 2};
        distanceline(msg(27, 74, "Total distance "), length);
        core.enttext = distancevalue(length);
        gio(4);
        // X and Y keep their signs, so they show the direction from the first point to the second,
        // unlike the total.
        distanceline(msg(27, 75, "X distance "), d.x);
        distanceline(msg(27, 76, "Y distance "), d.y);
        core.realreg = angle * 180 / verifymenupi;
        int16_t dec = 2;
        formatreal(dec);
        core.qntext = msg(27, 42, "Angle ") + core.strreg + msg(27, 16, " deg") + std::string(27, ' ');
        emit();
        showlist();
        waitlistkey();
    }
    core.DWG1.NLS = kept;
    uis.strreg2.clear();
}

// ---------------------------------------------------------------- Contour

std::string general(float v) { return strsingle(v); }

void contour() {
    showlistfull();
    // This corrects the setting itself, not a local copy, so the factor stays 1 after the command
    // ends.
    if (settings.unitfactor < core.tolerance) settings.unitfactor = 1;
    for (int guard = 0; guard < 100000; ++guard) {
        cad.listprintmode = 0;
        clearlist();
        pickcontourstart();
        showlist();
        const int16_t start = core.pickedentity;
        if (core.cancelflag != 0 || start < 1 || start > core.DWG1.NLS) break;
        // getpath starts from core.NL. If it raises the status or cancel flag, the command ends
        // before anything is printed.
        core.NL = start;
        core.statusflag = 0;
        getpath();
        if (core.statusflag != 0 || core.cancelflag != 0) break;
        const int16_t count = pth.walkedcount;
        fieldat(false, msg(27, 21, "Layer   :"), inttext(std::abs(pth.curpath)), std::string());
        fieldat(true, msg(27, 22, "Entities:"), inttext(count), std::string());
        emit();
        fieldat(false, msg(27, 23, "Start   :"), inttext(start), std::string());
        // measurepath must begin at the picked entity too, so core.NL is set again after the walk
        // and the printing. The length, area and limits are read after this call.
        core.NL = start;
        measurepath();
        const float f = 1 / verifymenuunits();
        const std::string unit = inch() ? msg(27, 14, "in") : msg(7, 31, "mm");
        fieldat(true, msg(27, 24, "Length   :"), general(pth.pathcutlength * f), unit);
        emit();
        const double area = std::fabs(pth.patharea);
        double factor = 1;
        std::string aunit;
        // Areas above 100000 mm2 change to the larger unit: 250000 mm2 is shown as 0.25 sq.m,
        // while exactly 100000 stays in mm2. In inches, f is divided by 12 before squaring to
        // reach square feet.
        if (area > 100000) {
            if (inch()) aunit = msg(27, 25, "sq.ft"), factor = (f / 12.0) * (f / 12.0);
            else aunit = msg(27, 26, "sq.m"), factor = 0.000001;
        } else {
            if (inch()) aunit = msg(27, 27, "sq.in"), factor = f * f;
            else aunit = msg(27, 28, "mm2");
        }
        int16_t d = 3;
        fieldat(false, msg(27, 29, "Area     :"), formatted(area * factor, d), aunit);
        // The direction comes from the sign of the area, which is why the printed area uses its
        // absolute value. A zero area reads as CCW.
        fieldat(true, msg(27, 30, "Direction: "), pth.patharea < 0 ? "CW" : "CCW", std::string());
        emit();
        const bool closed = pth.joinflag != 0;
        // The + binds tighter than the conditional, so the two results are "closed" and "not
        // closed".
        fieldat(false, msg(27, 33, "Path   : "), closed ? msg(27, 31, "closed") : msg(27, 32, "not ") + msg(27, 31, "closed"),
                std::string());
        emit();
        core.qntext = msg(27, 34, "Limits : ") + general(core.itembox[0] * f) + "," + general(core.itembox[1] * f) +
                      msg(27, 35, " to ") + general(core.itembox[2] * f) + "," + general(core.itembox[3] * f);
        emit();
        showlist();
        waitlistkey();
        // The chain is redrawn from its start and the last path removed only after the key, once
        // all the measured values have been printed. Every pass that gets this far does this
        // before the next pick.
        core.NL = start;
        redrawchain();
        removelastpath();
    }
    uis.strreg2.clear();
    hidelist();
}

// ---------------------------------------------------------------- check dimensions

void removedimensions(bool all) {
    drawingrecord& d = core.DWG1;
    if (d.dimcount > 0) {
        // Removing only lowers the count, so the single form takes away the newest dimension. The
        // drawing is plotted again only if there was something to remove; checkpara runs either
        // way.
        d.dimcount = all ? int16_t{0} : static_cast<int16_t>(d.dimcount - 1);
        plotfile();
    }
    checkpara();
}

// ---------------------------------------------------------------- Show entity and Show parts

bool verifymenuasknumber(const std::string& label, int16_t offered, int16_t limit, int16_t& n) {
    for (;;) {
        core.qntext = label;
        core.realreg = offered;
        uis.plainnumber = 1;
        qn(11);
        if (core.cancelflag != 0) return false;
        // The range is tested before rounding, which keeps the result within 0 and the limit. With
        // a limit of 12, 11.6 becomes 12, 12.4 is asked again and 0.3 becomes 0, so callers must
        // cope with 0.
        if (core.realreg < 0 || core.realreg > limit) continue;
        n = static_cast<int16_t>(std::lround(core.realreg));
        return true;
    }
}

void showentity() {
    drawingrecord& d = core.DWG1;
    if (d.NLS < 1) {
        plotfile();
        return;
    }
    for (int guard = 0; guard < 100000; ++guard) {
        // After the last entity the number offered is NLS + 1, which wraps to 1 here. The same
        // test catches a number kept from a drawing with more entities, since cad.verifynext
        // outlives the command.
        if (cad.verifynext < 1 || cad.verifynext > d.NLS) cad.verifynext = 1;
        int16_t n = 0;
        if (!verifymenuasknumber(msg(27, 36, "Entity number"), cad.verifynext, d.NLS, n)) {
            core.cancelflag = 0;
            plotfile();
            return;
        }
        // Plotting the whole drawing again takes away the previous highlight. Entity 0 highlights
        // nothing, and 1 is offered next.
        plotfile();
        if (n >= 1) {
            setcurrentpen(settings.pencolours[13]);
            core.NL = n;
            plotent2();
        }
        waitkey();
        cad.verifynext = static_cast<int16_t>(n + 1);
    }
}

bool drawpart(int16_t n, int16_t entry) {
    const drawingrecord& d = core.DWG1;
    bool drawn = false;
    setcurrentpen(settings.pencolours[entry]);
    // Entities do not name their part; they name a path, and the path names the part. The signs of
    // both numbers are ignored. The result is false when no entity leads to part n, which
    // showparts reports to the user.
    for (int p = 1; p <= d.pathcount && d.paths.valid(p); ++p) {
        if (std::abs(d.paths[p].pathpart) != n) continue;
        for (int i = 1; i <= d.NLS; ++i) {
            if (std::abs(d.entities[i].path) != p) continue;
            core.NL = static_cast<int16_t>(i);
            plotent2();
            drawn = true;
        }
    }
    return drawn;
}

void showparts() {
    // Finding parts works on the live drawing, so a full copy is taken first and put back on
    // leaving.
    const drawingrecord backup = core.DWG1;
    const int16_t keptparts = pth.partsfound;
    const float keptscale = core.viewscale;
    const vector2 keptcentre = core.viewcentre;
    (void)keptparts;
    auto restore = [&] {
        core.DWG1 = backup;
        // The restored drawing no longer goes with the parts that were found, so both counts are
        // zeroed and the next Show parts identifies them again.
        pth.partsfound = 0;
        core.DWG1.partcount = 0;
        core.viewscale = keptscale;
        core.viewcentre = keptcentre;
        setviewwindow();
        plotfile();
    };
    if (pth.partsfound < 1) {
        if (cad.maxcontourgap < core.tolerance) cad.maxcontourgap = 2 * core.gaptolerance;
        setcontourgap();
        // A cancel here comes before the layers are allocated, so it returns without restoring the
        // drawing.
        if (core.cancelflag != 0) {
            core.cancelflag = 0;
            return;
        }
        core.qntext = msg(27, 37, "Allocating layers");
        qn(5);
        // The order matters: layers are allocated first, then their processes set, and only then
        // are parts looked for.
        identifypaths();
        core.qntext = msg(27, 38, "Identify parts");
        qn(5);
        setpathprocesses();
        findpaths();
        if (pth.partsfound < 1) {
            core.qntext = msg(27, 39, "No parts found");
            qn(7);
            return restore();
        }
        // Everything is first drawn in one pen so that the parts chosen below stand out in theirs.
        setcurrentpen(3);
        for (int i = 1; i <= core.DWG1.NLS; ++i) {
            core.NL = static_cast<int16_t>(i);
            plotent2();
        }
    }
    int16_t offered = 1;
    for (int guard = 0; guard < 100000; ++guard) {
        if (offered < 0 || offered > pth.partsfound) offered = 1;
        int16_t n = 0;
        if (!verifymenuasknumber(msg(27, 40, "Part number"), offered, pth.partsfound, n)) {
            core.cancelflag = 0;
            break;
        }
        // The part is drawn in one colour while the user looks at it and in another after the key,
        // so parts already visited remain recognisable.
        if (!drawpart(n, 14)) {
            core.qntext = msg(27, 41, "No entities in part ") + inttext(n);
            qn(7);
        }
        waitkey();
        drawpart(n, 11);
        offered = static_cast<int16_t>(n + 1);
    }
    restore();
}

}  // namespace

void checkdimensions() {
    drawingrecord& d = core.DWG1;
    saveundo();
    const int16_t kept = d.NLS;
    for (int guard = 0; guard < 100000; ++guard) {
        plotallentities(1);
        cad.dimensionsshown = 1;
        vector2 p1, p2;
        int16_t e1 = 0, e2 = 0;
        bool first = true, done = false;
        while (!done) {
            const std::string support = first ? msg(27, 72, "First control") : msg(27, 73, "Second control");
            uis.strreg2 = support;
            core.pickfilter = 0;
            core.statusflag = 0;
            gpoint(4);
            // The jump leaves both loops at once and still passes the clean-up at the label.
            if (core.cancelflag != 0) goto leave;
            // A failed pick starts the pair over: even when the first point was already taken, it
            // is asked for again.
            if (core.statusflag != 0) {
                core.statusflag = 0;
                first = true;
                continue;
            }
            const int16_t picked = core.pickedentity;
            // Picks on a kind -1 entity are ignored and the same point is asked again. A pick
            // without an entity passes the range test and counts by its position alone.
            if (picked >= 1 && picked <= d.NLS && d.entities[picked].kind == -1) continue;
            if (first) {
                p1 = core.penpos, e1 = picked;
                first = false;
            } else {
                p2 = core.penpos, e2 = picked;
                done = true;
            }
        }
        {
            const vector2 dv{p2.x - p1.x, p2.y - p1.y};
            if (std::hypot(dv.x, dv.y) < core.tolerance) {
                core.qntext = msg(16, 5, "Points identical");
                qn(5);
                // This continues the outer loop, so the drawing is plotted again and a new pair is
                // asked for.
                continue;
            }
            // alignxaxis takes the measured direction from core.vectorreg, and the same register
            // then carries the vector to the chosen position for rotatexy. After the rotation its
            // y is the distance from the measured line, stored with the opposite sign: for (0, 0)
            // to (100, 0) with the position at (40, 25), the offset is -25.
            core.vectorreg = dv;
            alignxaxis();
            uis.strreg2 = msg(27, 77, "Approx position");
            waitpoint();
            if (core.cancelflag != 0) break;
            core.vectorreg = {core.penpos.x - p1.x, core.penpos.y - p1.y};
            // This is tested before the rotation, because rotatexy changes the register. A
            // position on the first point gives offset 0, and offsets below the tolerance become
            // exactly 0.
            const bool tiny = std::hypot(core.vectorreg.x, core.vectorreg.y) < core.tolerance;
            rotatexy();
            cad.dimoffsetreg = tiny ? 0 : -core.vectorreg.y;
            if (std::fabs(cad.dimoffsetreg) < core.tolerance) cad.dimoffsetreg = 0;
            cad.dimentity1 = e1, cad.dimentity2 = e2;
            cad.dimpoint1 = p1, cad.dimpoint2 = p2;
            uis.choicereg = 4;
            adddimension();
            // The undo copy is renewed after each dimension, so it includes the one just added.
            saveundo();
            checkpara();
        }
    }
leave:
    // Cancelling at either the points or the position ends here, and the entity count returns to
    // its value at the start. Dimensions have their own count and stay.
    d.NLS = kept;
    uis.strreg2.clear();
    core.ic = 0;
}

void verifymenu() {
    // The blank lines of the Identify command are 100 characters long, so this width has to match
    // them for the right-hand fields to fit.
    cad.listwidth = 100;
    // With no item pending, the first one, Identify, is run.
    cad.verifyitem = core.pendingitem == 0 ? int16_t{1} : core.pendingitem;
    uis.choicereg = cad.verifyitem;
    switch (cad.verifyitem) {
        case 1: identify(); break;
        case 2: distance(); break;
        case 3: contour(); break;
        case 4: checkdimensions(); break;
        case 5: removedimensions(false); break;
        case 6: removedimensions(true); break;
        case 7: showentity(); break;
        case 8: showparts(); break;
        case 9: showcommoncuts(); break;
        default: break;
    }
    // Whichever command ran and however it ended, the list is hidden, the entity flags are cleared
    // and the pick count is zeroed.
    hidelist();
    clearentityflags();
    cad.pickcount = 0;
}

}  // namespace cnc
