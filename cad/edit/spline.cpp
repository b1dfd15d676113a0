// Ellipse and Faired line of the Constructs menu: the user gives the shape, the shared curve
// fitter turns it into arcs and lines, and the result stays only when the user accepts it.
// The new entities carry erase marks until then, so a refusal removes exactly them.
#include "cad/edit/spline.h"

#include <cmath>

#include "cad/cadroutines.h"
#include "cad/cadstate.h"
#include "cad/shell/linecommand.h"
#include "config/settings.h"
#include "core/angles.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/numbers.h"
#include "core/pointinput.h"
#include "graphics/plotent.h"
#include "graphics/plotfile.h"
#include "paths/pathsstate.h"
#include "paths/splinepoints.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

void status(int16_t item, const char* english) {
    core.qntext = msg(28, item, english);
    qn(5);
}

bool question(int16_t group, int16_t item, const char* english, int16_t yesdefault) {
    core.qntext = msg(group, item, english);
    uis.defaultanswer = yesdefault;
    qn(8);
    return core.answerflag != 0 && core.cancelflag == 0;
}

bool tablefilled() { return core.DWG1.NLS >= core.DWG1.entities.capacity(); }

// Runs the fitter with the deviation given; false when the table filled on the way, in which
// case whatever it added is gone again (its own message has said why).
bool fit(int16_t mode, float deviation) {
    const float kepttolerance = pth.ellipsetolerance;
    const int16_t before = core.DWG1.NLS;
    pth.fitmode = mode;
    pth.ellipsetolerance = std::fabs(deviation);
    core.statusflag = 0;
    splinepoints();
    pth.ellipsetolerance = kepttolerance;
    const bool full = core.statusflag != 0 && tablefilled();
    core.statusflag = 0;
    if (!full) return true;
    core.DWG1.NLS = before;
    plotfile();
    return false;
}

bool askaxispoint(int16_t item, const char* english, int16_t labelitem, const char* label) {
    status(item, english);
    return askpointagain(msg(28, labelitem, label));
}

// ---------------------------------------------------------------- faired line

struct pickedcurve {
    int count = 0;
    int16_t first = 0, last = 0, closing = 0;
};

std::vector<int16_t>& marks() { return cad.splinemarks; }

// The marks go back to 0 and the points are drawn again as plain points.
void clearsplinemarks() {
    std::vector<int16_t>& m = marks();
    for (std::size_t i = 1; i < m.size(); ++i) {
        if (m[i] != -1) continue;
        m[i] = 0;
        if (entityinuse(static_cast<int>(i))) {
            core.NL = static_cast<int16_t>(i);
            plotent();
        }
    }
    m.assign(m.size(), 0);
}

// Picks the points in order and chains them; false when nothing was picked.
bool pickpoints(pickedcurve& c) {
    // Bounded by the user: every pass waits for a pick.
    for (;;) {
        core.qntext = msg(28, 48, "Select spline point #") + strsingle(static_cast<float>(c.count + 1));
        qn(5);
        uis.strreg2 = msg(28, 49, "Spline");
        core.pickfilter = 4;
        core.pickedentity = 0;
        gpoint(4);
        core.pickfilter = 0;
        if (core.cancelflag != 0) break;
        if (core.statusflag != 0) {
            core.statusflag = 0;
            continue;
        }
        const int16_t p = core.pickedentity;
        if (!entityinuse(p) || core.DWG1.entities[p].kind != 0) continue;
        // A point already on the curve would tie its chain into a loop: it is not taken twice.
        if (marks()[static_cast<std::size_t>(p)] == -1) continue;
        marks()[static_cast<std::size_t>(p)] = -1;
        entityrecord& e = core.DWG1.entities[p];
        if (c.count == 0) {
            e.prev = 0;
            c.first = p;
        } else {
            core.DWG1.entities[c.last].next = p;
            e.prev = c.last;
        }
        e.next = 0;
        c.last = p;
        ++c.count;
    }
    core.cancelflag = 0;
    return c.count > 0;
}

// The temporary point on top of the first one that closes the curve; false when the table is full.
bool addclosingpoint(pickedcurve& c) {
    const entityrecord& f = core.DWG1.entities[c.first];
    const vector2 kept = core.penpos;
    core.penpos = {f.x1, f.y1};
    addpoint();
    core.penpos = kept;
    if (core.statusflag != 0) {
        core.statusflag = 0;
        return false;
    }
    c.closing = core.DWG1.NLS;
    entityrecord& e = core.DWG1.entities[c.closing];
    e.erasemark = 1;
    if (marks().size() <= static_cast<std::size_t>(c.closing)) marks().resize(static_cast<std::size_t>(c.closing) + 1, 0);
    marks()[static_cast<std::size_t>(c.closing)] = -1;
    core.DWG1.entities[c.last].next = c.closing;
    e.prev = c.last;
    e.next = 0;
    c.last = c.closing;
    return true;
}

// Takes the closing point out again without a trace.
void dropclosingpoint(pickedcurve& c) {
    if (c.closing == 0 || c.closing != core.DWG1.NLS) return;
    const int16_t before = core.DWG1.entities[c.closing].prev;
    if (entityinuse(before)) core.DWG1.entities[before].next = 0;
    core.DWG1.entities[c.closing] = entityrecord{};
    --core.DWG1.NLS;
    marks()[static_cast<std::size_t>(c.closing)] = 0;
    c.closing = 0;
}

// The largest deviation, 1 mm offered; false when cancelled.
bool askdeviation(float& deviation) {
    // Bounded by the user: every pass waits for a number.
    for (;;) {
        core.realreg = 1;
        core.qntext = msg(28, 51, "Maximum deviation in faired curve");
        qn(11);
        if (core.cancelflag != 0) return false;
        deviation = static_cast<float>(core.realreg);
        if (std::fabs(deviation) >= core.tolerance) return true;
    }
}

// The fitter reads the chosen points through the erase mark -1; every other entity keeps its mark.
bool fitpicked(const pickedcurve& c, float deviation) {
    const int16_t before = core.DWG1.NLS;
    for (int16_t i = 1; i <= before; ++i)
        if (marks()[static_cast<std::size_t>(i)] == -1) core.DWG1.entities[i].erasemark = -1;
    core.NL = c.first;
    const bool ok = fit(0, deviation);
    for (int16_t i = 1; i <= before && i <= core.DWG1.NLS; ++i)
        if (marks()[static_cast<std::size_t>(i)] == -1) core.DWG1.entities[i].erasemark = i == c.closing ? 1 : 0;
    return ok;
}

// The fitter steps round the ellipse in single precision, so its last sample misses the first
// by a little: the curve's last end is put on its first start, and an arc keeps both ends on
// one circle by its centre moving onto the new chord's bisector.
void closecurve(int16_t first, int16_t last) {
    if (first >= last || !entityinuse(first) || !entityinuse(last)) return;
    const entityrecord& f = core.DWG1.entities[first];
    entityrecord& e = core.DWG1.entities[last];
    if (distanceof(e.x2, e.y2, f.x1, f.y1) > core.gaptolerance) return;
    e.x2 = f.x1;
    e.y2 = f.y1;
    if (std::abs(e.kind) != 2) return;
    const double mx = (static_cast<double>(e.x1) + e.x2) / 2, my = (static_cast<double>(e.y1) + e.y2) / 2;
    const double dx = static_cast<double>(e.x2) - e.x1, dy = static_cast<double>(e.y2) - e.y1;
    const double chord = std::hypot(dx, dy);
    if (chord < core.tolerance) return;
    const double nx = -dy / chord, ny = dx / chord;
    const double along = (e.xc - mx) * nx + (e.yc - my) * ny;
    e.xc = static_cast<float>(mx + along * nx);
    e.yc = static_cast<float>(my + along * ny);
}

}  // namespace

void drawellipse() {
    // Bounded by the user: every pass waits for the axis points.
    for (;;) {
        if (!askaxispoint(40, "Select a point on ellipse major axis", 41, "Major #1")) break;
        const vector2 a = core.penpos;
        if (!askaxispoint(42, "Select other end of major axis", 43, "Major #2")) break;
        const vector2 b = core.penpos;
        float major = 0;
        calcdist(b.x - a.x, b.y - a.y, major);
        const float unit = settings.unitfactor < core.tolerance ? 1 : settings.unitfactor;
        core.qntext = msg(28, 44, "Major axis is ") + strsingle(major / unit);
        qn(5);
        if (major < core.tolerance) {
            status(45, "Zero length");
            continue;
        }
        float minor = 0;
        bool cancelled = false;
        for (;;) {
            core.realreg = major;
            core.qntext = msg(28, 46, "Minor axis diameter");
            qn(11);
            if (core.cancelflag != 0) {
                cancelled = true;
                break;
            }
            minor = static_cast<float>(core.realreg);
            if (std::fabs(minor) >= core.tolerance) break;
            status(45, "Zero length");
        }
        if (cancelled) break;
        for (;;) {
            askfairdeviation();
            if (core.cancelflag != 0 || std::fabs(cad.fairingdeviation) >= core.tolerance) break;
        }
        if (core.cancelflag != 0) break;
        core.entx1 = a.x, core.enty1 = a.y, core.entx2 = b.x, core.enty2 = b.y;
        pth.majoraxis = major;
        pth.minoraxis = minor;
        const int16_t before = core.DWG1.NLS;
        if (!fit(1, cad.fairingdeviation)) break;
        closecurve(static_cast<int16_t>(before + 1), core.DWG1.NLS);
        if (question(26, 95, "Satisfactory", 1)) {
            clearerasemarks();
            break;
        }
        erasemarked();
        core.cancelflag = 0;
    }
    core.statusflag = 0;
    core.cancelflag = 0;
}

void fairspline() {
    if (core.DWG1.NLS < 1) {
        core.qntext = msg(28, 47, "You must enter some points first with the POINT menu");
        qn(7);
        core.cancelflag = 0;
        return;
    }
    marks().assign(static_cast<std::size_t>(core.DWG1.entities.capacity()) + 1, 0);
    // Bounded by the user: every pass waits for picks.
    for (;;) {
        pickedcurve c;
        if (!pickpoints(c)) break;
        if (question(28, 50, "Close faired curve", 0) && !addclosingpoint(c)) {
            clearsplinemarks();
            break;
        }
        float deviation = 1;
        const bool asked = askdeviation(deviation);
        plotfile();
        if (!asked) {
            dropclosingpoint(c);
            clearsplinemarks();
            break;
        }
        if (!fitpicked(c, deviation)) {
            dropclosingpoint(c);
            clearsplinemarks();
            break;
        }
        if (question(26, 95, "Satisfactory", 1)) {
            for (int16_t i = 1; i <= core.DWG1.NLS; ++i)
                if (i != c.closing) core.DWG1.entities[i].erasemark = 0;
            marks().assign(marks().size(), 0);
            if (c.closing != 0) compactentities();
            break;
        }
        core.quieterase = 1;
        erasemarked();
        clearsplinemarks();
        if (!question(28, 52, "Try again", 1)) break;
    }
    core.statusflag = 0;
    core.cancelflag = 0;
}

}  // namespace cnc
