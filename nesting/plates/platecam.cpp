// The current plate's irregular outline: read from its CAM file as a table of lines (arcs as
// chords, loose lines chained into one boundary), or in the nesting loop through the plate
// loader into DWG1; its reference corner, its area and the trim line's areas.
#include <cmath>
#include <fstream>
#include <string>

#include "config/controltraits.h"
#include "core/extents.h"
#include "core/filenames.h"
#include "core/lettercase.h"
#include "core/numbers.h"
#include "exchange/camfile.h"
#include "graphics/gioroutines.h"
#include "nesting/nesting.h"
#include "nesting/plates/nestlists.h"
#include "nesting/engine/nestrun.h"
#include "nesting/shell/neststartup.h"
#include "nesting/dialogs/platedb.h"
#include "nesting/plates/plates.h"
#include "paths/blocks.h"
#include "platform/ui.h"
#include "ui/analyse.h"
#include "ui/helpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "nesting/neststate.h"
#include "nesting/plates/platesstate.h"
#include "paths/pathsstate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

constexpr double twopi = 6.283185307179586;

// State of one reading of the file, made in readentitysection and passed by reference, so that a
// table filled halfway through an arc also ends the loop over the file's lines.
struct outlineread {
    bool full = false;   // the table filled: the rest of the file is not read
    bool first = true;   // the next line taken is the first: it sets the extents alone
};

// Lines are numbered from 1 and slot 0 stays unused, hence the extra element: a limit of 1000
// gives arrays of 1001. The old outline is wiped, but nest.outlinecount is left for the caller to
// reset.
void maketable(int n) {
    const std::size_t size = static_cast<std::size_t>(n) + 1;
    platesroom.outlinex1.assign(size, 0.0f), platesroom.outliney1.assign(size, 0.0f);
    platesroom.outlinex2.assign(size, 0.0f), platesroom.outliney2.assign(size, 0.0f);
}

// Extents are held as xmin, ymin, xmax, ymax. They must already hold a point of this outline,
// which takeline puts there with the first line.
void widen(float x, float y) {
    core.extents[0] = std::min(core.extents[0], x), core.extents[1] = std::min(core.extents[1], y);
    core.extents[2] = std::max(core.extents[2], x), core.extents[3] = std::max(core.extents[3], y);
}

// False once the table is full; the message is shown by the line that found it full.
bool takeline(outlineread& r, float x1, float y1, float x2, float y2) {
    if (r.full) return false;
    if (nest.outlinecount >= platesroom.outlinelimit || nest.outlinecount + 1 >= static_cast<int>(platesroom.outlinex1.size())) {
        r.full = true;
        core.qntext = nest.curnest.platename + msg(61, 6, " Entities > ") + inttext(platesroom.outlinelimit);
        qn(7);
        return false;
    }
    const std::size_t k = static_cast<std::size_t>(++nest.outlinecount);
    platesroom.outlinex1[k] = x1, platesroom.outliney1[k] = y1, platesroom.outlinex2[k] = x2, platesroom.outliney2[k] = y2;
    // Seeding from a point discards the extents left by an earlier drawing; min and max alone
    // would keep them and could enlarge the plate.
    if (r.first) {
        core.extents[0] = core.extents[2] = x1;
        core.extents[1] = core.extents[3] = y1;
        r.first = false;
    } else {
        widen(x1, y1);
        widen(x2, y2);
    }
    return true;
}

// Used twice by arcchords: as the largest difference allowed between the start and end radius of
// an arc, and as the largest gap left between the last chord and the stated end.
float endtolerance() { return widearcend(settings.currentcontrol) ? 1.0f : 0.4f; }

// Angle of a vector in radians, counterclockwise from the X axis, built from the first-quadrant
// angle and the signs. For (-1, -1) the base is an eighth of a turn and the result is half a turn
// plus that, about 3.93. An x within the tolerance counts as vertical, which avoids the division.
double direction(double x, double y) {
    const double base = std::fabs(x) > core.tolerance ? std::atan(std::fabs(y / x)) : twopi / 4;
    if (y < 0) return x < 0 ? twopi / 2 + base : twopi - base;
    return x < 0 ? twopi / 2 - base : base;
}

// Replaces an arc by chords from start to end about the centre (cx, cy); d is 1 for
// counterclockwise and -1 for clockwise. An arc of no radius, or whose end lies off the circle by
// more than the tolerance, adds no lines.
void arcchords(outlineread& r, float sx, float sy, float ex, float ey, float cx, float cy, int d) {
    const double rad = std::hypot(sx - cx, sy - cy);
    if (rad < core.tolerance) {
        uis.strreg2 = msg(61, 7, "Zero radius");
        return;
    }
    const double tol = endtolerance();
    if (std::fabs(std::hypot(ex - cx, ey - cy) - rad) > tol) return;
    const double a0 = direction(sx - cx, sy - cy);
    // Start and end in practically the same place mean a full circle: both angles are made equal,
    // and the adjustment below then turns the zero sweep into a whole turn.
    double a1 = std::hypot(ex - sx, ey - sy) < 100 * core.tolerance ? a0 : direction(ex - cx, ey - cy);
    // The end angle is moved by a turn where needed so that the sweep has the sign of d.
    // Counterclockwise from 270 to 90 degrees becomes 270 to 450; clockwise from 90 to 270 becomes
    // 90 to -90.
    if (d > 0 && a1 <= a0) a1 += twopi;
    if (d < 0 && a1 >= a0) a1 -= twopi;
    // Up to a radius of about 292 the 15 degree limit applies. Beyond it the step shrinks with the
    // square root of the radius, which holds the chord's distance from the arc near 2.5: radius
    // 2000 gives a step of 0.1 radian.
    const double step = std::min(std::sqrt(20 / rad), 15 * twopi / 360);
    // Rounded down, so whole steps may stop short of the end. A sweep of 100 degrees at radius 100
    // gives 6 chords covering 90 degrees, and the closing chord after the loop covers the last 10.
    const long n = static_cast<long>(std::fabs(a1 - a0) / step);
    if (n == 0) {
        takeline(r, sx, sy, ex, ey);
        return;
    }
    float px = sx, py = sy;
    for (long j = 1; j <= n; ++j) {
        // Each angle is worked out from the start angle, so rounding errors do not add up along
        // the arc.
        const double a = a0 + d * j * step;
        const float qx = static_cast<float>(cx + rad * std::cos(a)), qy = static_cast<float>(cy + rad * std::sin(a));
        if (!takeline(r, px, py, qx, qy)) return;
        px = qx, py = qy;
    }
    if (std::hypot(px - ex, py - ey) > tol) takeline(r, px, py, ex, ey);
}

// The entity section of the CAM file; false when it cannot be opened.
bool readentitysection(const std::string& file) {
    std::ifstream in;
    if (!openinput(in, file, std::ios::binary)) return false;
    outlineread r;
    bool entities = false;
    std::string line;
    // Entities count only between a line containing ENTITIES and one containing PATHS, in either
    // letter case. PATHS is tested first, so it ends the reading even if no entity section has
    // begun.
    while (!r.full && readtextline(in, line)) {
        const std::string upper = uppertext(line);
        if (upper.find("PATHS") != std::string::npos) break;
        if (!entities) {
            entities = upper.find("ENTITIES") != std::string::npos;
            continue;
        }
        // The line goes to analyse through core.qntext; field and core.fieldcount then refer to
        // this line until the next call.
        core.qntext = upper;
        analyse();
        if (core.fieldcount < 5) continue;
        // Whole as read, and range-checked first: a value such as 2e34 is no kind.
        const int kind = fix32(val(field(1)));
        const float x1 = static_cast<float>(val(field(2))), y1 = static_cast<float>(val(field(3)));
        const float x2 = static_cast<float>(val(field(4))), y2 = static_cast<float>(val(field(5)));
        // Kind 1 is a straight line, 2 a counterclockwise arc and -2 a clockwise one. An arc needs
        // seven fields, as its centre is in the sixth and seventh; other kinds are passed over.
        if (kind == 1) {
            takeline(r, x1, y1, x2, y2);
        } else if ((kind == 2 || kind == -2) && core.fieldcount >= 7) {
            arcchords(r, x1, y1, x2, y2, static_cast<float>(val(field(6))), static_cast<float>(val(field(7))), kind > 0 ? 1 : -1);
        }
    }
    // True says only that the file was opened. A file without usable entities also ends here, and
    // the caller finds that out from nest.outlinecount.
    return true;
}

void reverseline(std::size_t k) {
    std::swap(platesroom.outlinex1[k], platesroom.outlinex2[k]);
    std::swap(platesroom.outliney1[k], platesroom.outliney2[k]);
}

// Compares each axis on its own, so the match area is a square and not a circle. The tolerance is
// set at the start of readoutsideloop and must be in place before chaining.
bool near(float ax, float ay, float bx, float by) {
    return std::fabs(ax - bx) < platesroom.outlinechaintol && std::fabs(ay - by) < platesroom.outlinechaintol;
}

// Sorts the table so that each line starts where the one before it ends. It begins at the line end
// nearest the origin, so normaliseoutline must have moved the outline there first. Fewer than
// three lines are left as read.
void chainoutline() {
    const int n = nest.outlinecount;
    if (n < 3) return;
    std::size_t start = 1;
    double best = std::hypot(platesroom.outlinex1[1], platesroom.outliney1[1]);
    for (std::size_t k = 1; k <= static_cast<std::size_t>(n); ++k) {
        const double s = std::hypot(platesroom.outlinex1[k], platesroom.outliney1[k]);
        if (s < best) best = s, start = k;
        const double e = std::hypot(platesroom.outlinex2[k], platesroom.outliney2[k]);
        if (e < best) {
            best = e, start = k;
            // Turned round so that the nearest point becomes the start. A line reversed here and
            // later beaten by a nearer one does no harm, because the search below tries both ends.
            reverseline(k);
        }
    }
    std::vector<char> used(static_cast<std::size_t>(n) + 1, 0);
    std::vector<std::size_t> order;
    order.reserve(static_cast<std::size_t>(n));
    std::size_t at = start;
    used[at] = 1;
    order.push_back(at);
    // Each pass adds one unused line or leaves the loop, so n passes are enough even for an
    // outline that closes on itself.
    for (int guard = 0; guard < n; ++guard) {
        const float ex = platesroom.outlinex2[at], ey = platesroom.outliney2[at];
        std::size_t next = 0;
        // Zero can mean none found because lines are numbered from 1. The first match ends the
        // search, so where several lines meet the lowest numbered one is followed.
        for (std::size_t k = 1; k <= static_cast<std::size_t>(n) && next == 0; ++k) {
            if (used[k]) continue;
            if (near(platesroom.outlinex1[k], platesroom.outliney1[k], ex, ey)) {
                next = k;
            } else if (near(platesroom.outlinex2[k], platesroom.outliney2[k], ex, ey)) {
                reverseline(k);
                next = k;
            }
        }
        if (next == 0) break;
        used[next] = 1;
        order.push_back(next);
        at = next;
    }
    const int unused = n - static_cast<int>(order.size());
    if (unused > 0)
        ui().messagebox(msg(61, 3, "*Possible error.") + strsingle(static_cast<float>(unused)) +
                            msg(61, 4, " lines not used in contour.   Check boundary."),
                        MB_OK);
    // The sorted lines are built in separate arrays, since copying within the table would
    // overwrite lines still waiting to be moved.
    std::vector<float> x1(static_cast<std::size_t>(n) + 1, 0.0f), y1 = x1, x2 = x1, y2 = x1;
    for (std::size_t i = 0; i < order.size(); ++i) {
        x1[i + 1] = platesroom.outlinex1[order[i]], y1[i + 1] = platesroom.outliney1[order[i]];
        x2[i + 1] = platesroom.outlinex2[order[i]], y2[i + 1] = platesroom.outliney2[order[i]];
    }
    platesroom.outlinex1 = std::move(x1), platesroom.outliney1 = std::move(y1);
    platesroom.outlinex2 = std::move(x2), platesroom.outliney2 = std::move(y2);
}

// Moves the outline so that its lower left extent is the origin and takes the plate size from the
// extents. Extents of 100, 50 to 1100, 550 give a 1000 by 500 plate and an outlineoffset of (100,
// 50); adding that offset gives back the file's coordinates.
void normaliseoutline() {
    const float xmin = core.extents[0], ymin = core.extents[1];
    const float l = core.extents[2] - xmin, w = core.extents[3] - ymin;
    nest.curnest.stocklength = l, nest.curnest.torchspacing = w;
    nest.curnest.platelength = l, nest.curnest.platewidth = w;
    for (std::size_t k = 1; k <= static_cast<std::size_t>(nest.outlinecount); ++k) {
        platesroom.outlinex1[k] -= xmin, platesroom.outliney1[k] -= ymin;
        platesroom.outlinex2[k] -= xmin, platesroom.outliney2[k] -= ymin;
    }
    core.extents[0] = 0, core.extents[1] = 0, core.extents[2] = l, core.extents[3] = w;
    nest.outlineoffset = {xmin, ymin};
}

// Accepts any name containing .CAM, in either letter case. On refusal it has already shown the
// message, set the status to 1 and cleared nest.irregular, so callers just return.
bool camname() {
    if (uppertext(nest.curnest.platename).find(".CAM") != std::string::npos) return true;
    core.qntext = msg(7, 16, "Plate ") + nest.curnest.platename + msg(61, 1, " Not CAM file");
    qn(7);
    core.statusflag = 1;
    nest.irregular = 0;
    return false;
}

// The plate stock database's drawing of the plate into DWG1, long side along X, at the origin.
void loaddbdrawing(const std::string& text) {
    const int16_t keptnoplot = core.noplot;
    core.noplot = 1;
    core.keepplatevalues = 1;
    camloadtext(text, 6);
    core.keepplatevalues = 0;
    core.noplot = keptnoplot;
    core.cadmode = 0;
    // Turning the plate can change its lower left corner, so the box is measured after this call
    // and the shift to the origin comes last.
    alignplatelong();
    getdrawingbox();
    const float xmin = pth.drawingextents[0], ymin = pth.drawingextents[1];
    for (int i = 1; i <= core.DWG1.NLS; ++i) {
        entityrecord& e = core.DWG1.entities[i];
        // The centre moves along with the end points, otherwise arcs would be bent out of shape.
        // The record's geomvalid is cleared because its coordinates have changed.
        e.x1 -= xmin, e.y1 -= ymin, e.x2 -= xmin, e.y2 -= ymin, e.xc -= xmin, e.yc -= ymin;
        e.geomvalid = 0;
    }
    clearplateflags();
    calcdrawingextents();
    platesroom.outlinelimit = static_cast<int16_t>(core.DWG1.NLS + 1);
}

void fitplatewindow() {
    core.viewwindow[0] = 0, core.viewwindow[1] = 0;
    core.viewwindow[2] = nest.curnest.platelength, core.viewwindow[3] = nest.curnest.platewidth;
    setplotwindow();
}

// Takes the database drawing when the source is 2 and it has entities, and otherwise turns to the
// CAM file. Only the CAM path fills the outline table; the database path leaves its lines in DWG1.
void readoutsideloop() {
    platesroom.outlinechaintol = 1000 * core.tolerance;
    bool drawn = false;
    if (nest.platesource == 2) {
        connectdb();
        if (core.statusflag != 0) {
            if (core.plotmode == 0) nest.platesource = 1;
        } else {
            loaddbdrawing(exch.camtext);
            if (core.DWG1.NLS > 0) {
                nest.irregular = 1;
                calcdrawingextents();
                nest.curnest.platelength = nest.platelength = std::fabs(core.extents[2] - core.extents[0]);
                nest.curnest.platewidth = nest.platewidth = std::fabs(core.extents[3] - core.extents[1]);
                drawn = true;
            }
        }
        // Cleared so that a failed connection is not taken for a failure of the CAM reading that
        // follows.
        core.statusflag = 0;
    }
    if (!drawn) {
        if (!camname()) return;
        if (!fileexists(nest.curnest.platename)) {
            core.statusflag = 1;
            nest.irregular = 0;
            return;
        }
        platesroom.outlinelimit = 1000;
        maketable(platesroom.outlinelimit);
        nest.outlinecount = 0;
        if (nest.platesource == 2) {
            nest.irregular = 0;
        } else if (!fileexists(nest.curnest.platename) || !readentitysection(nest.curnest.platename)) {
            nest.irregular = 0;
            nest.platesource = 0;
            return;
        } else if (nest.outlinecount == 0) {
            core.qntext = msg(61, 2, "No entities in ") + nest.curnest.platename;
            qn(7);
            // With the name empty, calcplatearea and showplate do not try to read the same file
            // again.
            nest.curnest.platename.clear();
            nest.irregular = 0;
            return;
        } else {
            // The order matters: chaining measures from the origin, and the area needs the lines
            // in sequence. nest.irregular must be set before calcplatearea, which would otherwise
            // use length times width. As the count is above zero, that call does not start another
            // reading.
            normaliseoutline();
            chainoutline();
            nest.irregular = 1;
            calcplatearea();
        }
    }
    if (core.plotmode == 0) {
        fitplatewindow();
    } else {
        // core.workentity is shared, and each record is copied into it for drawentity, so the
        // caller's entity is put back afterwards.
        const entityrecord kept = core.workentity;
        for (int i = 1; i <= core.DWG1.NLS; ++i) {
            core.workentity = core.DWG1.entities[i];
            drawentity(platesroom.platepen);
        }
        core.workentity = kept;
    }
    if (nest.platesource != 2) readplatesdat();
}

void readinloop() {
    if (nest.platesource == 2) {
        connectdb();
        if (core.statusflag != 0) nest.platesource = 1;
        core.statusflag = 0;
    } else {
        if (!camname()) return;
        if (!fileexists(nest.curnest.platename)) {
            core.filenamereg = nest.curnest.platename;
            changefilename();
            if (core.statusflag != 0) {
                core.statusflag = 1;
                nest.irregular = 0;
                return;
            }
            nest.curnest.platename = core.filenamereg;
        }
    }
    // Zeroed so that sizes of the previous plate cannot pass for those of this one; the lines
    // after loadplate copy the new values to the other fields.
    nest.curnest.platelength = nest.curnest.platewidth = 0;
    nest.curnest.stocklength = nest.curnest.torchspacing = 0;
    nest.irregular = 1;
    loadplate();
    nest.platelength = nest.curnest.platelength, nest.platewidth = nest.curnest.platewidth;
    nest.curnest.stocklength = nest.curnest.platelength, nest.curnest.torchspacing = nest.curnest.platewidth;
    nest.outlinecount = core.statusflag == 0 ? eng.plateoutlinecount : 0;
    if (core.statusflag == 0) {
        if (nest.outlinecount == 0) {
            core.qntext = msg(61, 2, "No entities in ") + nest.curnest.platename;
            qn(7);
            nest.curnest.platename.clear();
            nest.irregular = 0;
        } else {
            // Forces findplatecorner to search the new outline instead of returning the stored
            // corner of the previous plate.
            platesroom.cornerknown = 0;
            findplatecorner();
            setplatemenu();
            nest.irregular = 1;
        }
    } else {
        nest.irregular = 0;
    }
    fitplatewindow();
    if (nest.platesource == 1) {
        readplatesdat();
        // Assigned after readplatesdat, so for these three fields the values of the loaded drawing
        // are the ones that stay.
        nest.curnest.material = core.DWG1.material;
        nest.curnest.grade = core.DWG1.grade;
        nest.curnest.thickness = core.DWG1.thickness;
    }
}

}  // namespace

// Callers look at core.statusflag afterwards; calcplatearea and showplate both treat 2 as success.
void readplatecam() {
    core.statusflag = 0;
    if (core.nestmode != 0) readinloop();
    else readoutsideloop();
}

void findplatecorner() {
    if (platesroom.cornerknown != 0) {
        platesroom.platecorner = {nest.curnest.originx, nest.curnest.originy};
        return;
    }
    vector2 c{0, 0};
    const int left = settings.neststartcorner <= 1, top = settings.neststartcorner == 0 || settings.neststartcorner == 3;
    const drawingrecord& d = core.DWG1;
    const int n = std::min<int>(nest.outlinecount, d.NLS);
    bool first = true;
    auto offer = [&](float x, float y) {
        if (first) {
            c = {x, y};
            first = false;
            return;
        }
        // A point replaces the present one if it is less than 1 unit worse on both axes, so a
        // small step in the edge does not block a better corner. For the lower left, (10.5, 0)
        // replaces (10, 10), but (0, 12) does not. The outcome can therefore depend on the order
        // of the entities.
        const bool xok = left ? x < c.x + 1 : x > c.x - 1;
        const bool yok = top ? y > c.y - 1 : y < c.y + 1;
        if (xok && yok) c = {x, y};
    };
    for (int i = 1; i <= n && i < d.entities.capacity() + 1; ++i) {
        offer(d.entities[i].x1, d.entities[i].y1);
        offer(d.entities[i].x2, d.entities[i].y2);
    }
    platesroom.platecorner = c;
    nest.curnest.originx = c.x, nest.curnest.originy = c.y;
    platesroom.cornerknown = 1;
}

void calcplatearea() {
    if (core.nestmode != 0) return;
    if (!nest.curnest.platename.empty() && nest.irregular != 0) {
        if (nest.outlinecount == 0) {
            readplatecam();
            if (core.statusflag == 2) core.statusflag = 0;
        }
        if (core.statusflag == 0 && nest.outlinecount > 0) {
            double a = 0;
            const std::size_t n = static_cast<std::size_t>(nest.outlinecount);
            // Half the cross product of the two end points, the signed area of their triangle with
            // the origin. For a 100 by 50 rectangle from the origin, two sides give 0 and two give
            // 2500, together 5000. Clockwise outlines come out negative, hence the fabs below.
            auto term = [](double ax, double ay, double bx, double by) { return (bx * (by - ay) - by * (bx - ax)) / 2; };
            for (std::size_t k = 1; k <= n; ++k)
                a += term(platesroom.outlinex1[k], platesroom.outliney1[k], platesroom.outlinex2[k], platesroom.outliney2[k]);
            // Closes the boundary from the last end to the first start; it adds nothing when the
            // two already meet.
            a += term(platesroom.outlinex2[n], platesroom.outliney2[n], platesroom.outlinex1[1], platesroom.outliney1[1]);
            pth.joinflag = std::hypot(platesroom.outlinex2[n] - platesroom.outlinex1[1], platesroom.outliney2[n] - platesroom.outliney1[1]) < core.chaintolerance ? 1 : 0;
            nest.curnest.areacut = static_cast<float>(std::fabs(a));
            return;
        }
        core.statusflag = 0;
    }
    nest.curnest.areacut = std::fabs(nest.curnest.platelength * nest.curnest.platewidth);
}

void calctrimline() {
    const int16_t placed = placedcount();
    if (placed == 0) inittrimline();
    if (nest.trimsettings.trimtype == 0 || placed == 0 || nest.curplate == 0 || nest.nplates == 0) return;
    inittrimline();
    const int16_t keptcurrent = nest.curnest.curpart;
    double used = 0;
    const nestplacementarrays& a = core.nestarrays;
    for (int16_t k = 1; k <= placed && k <= a.nplaced; ++k) {
        nest.curnest.curpart = k;
        getpartbox();
        const int p = a.partno[k];
        // Each part takes its net area plus a strip of twice the kerf along its cut length: area
        // 1000, kerf 1.5 and length 200 give 1600.
        if (nest.parttable.valid(p) && static_cast<std::size_t>(p) < nest.parttable.netarea.size())
            used += nest.parttable.netarea[static_cast<std::size_t>(p)] + 2.0 * core.DWG1.kerf * nest.parttable.cutlen[static_cast<std::size_t>(p)];
    }
    // getpartbox works on the current part, so the loop moves curpart; it is put back before the
    // trim area is worked out.
    nest.curnest.curpart = keptcurrent;
    calctrimarea();
    if (nest.curnest.ntrim == 2 && platesroom.trimentry != 0 && platesroom.trimentry == platesroom.trimexit) {
        recalcplatetotals();
        shownestinfo();
        return;
    }
    const float n = static_cast<float>(std::max<int16_t>(nest.curnest.ntorches, 1));
    // core.partarea serves two purposes: it is read here as the trimmed area and then overwritten
    // with the area of the parts, so these two lines cannot change places.
    nest.curnest.areacut = n * core.partarea;
    core.partarea = n * static_cast<float>(used);
    nest.curnest.partsarea = core.partarea;
    shownestinfo();
}

}  // namespace cnc
