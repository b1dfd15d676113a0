// DXF curves: LWPOLYLINE and POLYLINE (straight and bulged segments), SPLINE (B-spline or
// NURBS evaluated into short lines, then arc-fitted) and ELLIPSE (handed to the spline fitter).

#include <cmath>
#include <vector>

#include "core/addentity.h"
#include "core/angles.h"
#include "core/arcfit.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "graphics/view.h"
#include "exchange/dxf.h"
#include "exchange/dxfinternal.h"
#include "paths/splinepoints.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "paths/pathsstate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// Group values are double but entity fields are float. A value beyond the float range becomes
// infinite here, and convertorrefuse then drops the rows the entity made.
float fv(double v) { return static_cast<float>(v); }

// One entity from prevvertex to curvertex: a line, or an arc for a bulge.
void segmentstep() {
    // No row means statusflag is set. prevvertex then stays where it was, and the callers stop on
    // the flag.
    entityrecord* e = newdxfentity();
    if (!e) return;
    e->path = exch.pathmarker;
    e->layer = exch.dxflayer;
    e->kind = 1;
    e->x1 = exch.prevvertex.x;
    e->y1 = exch.prevvertex.y;
    e->x2 = exch.curvertex.x;
    e->y2 = exch.curvertex.y;
    const float dx = exch.curvertex.x - exch.prevvertex.x, dy = exch.curvertex.y - exch.prevvertex.y;
    float c;
    calcdist(dx, dy, c);
    // A bulge is the tangent of a quarter of the arc's angle, so 0 is straight and 1 a half
    // circle. A chord no longer than the tolerance stays a line, as it gives no usable radius.
    if (std::fabs(exch.bulgereg) > core.tolerance && c > core.tolerance) {
        const float b = std::fabs(exch.bulgereg);
        // With chord c = 10 and bulge 0.5 this gives r = 1.25 * 10 / 2 = 6.25, and the centre lies
        // sqrt(39.0625 - 25) = 3.75 from the chord. Bulge 2 gives the same radius and distance but
        // the larger arc.
        const float r = (b * b + 1) * c / (4 * b);
        // The centre is found in a frame whose X axis runs along the chord, as (c / 2, y), then
        // turned back and added to the start point.
        core.vectorreg = {dx, dy};
        alignxaxis();
        float y = static_cast<float>(std::sqrt(std::fabs(r * r - c * c / 4)));
        // A positive bulge runs counter-clockwise with its centre left of the chord; a negative
        // one mirrors that. Beyond a half circle (b > 1) the centre changes sides once more, so
        // both signs may flip.
        if (exch.bulgereg < 0) y = -y;
        if (b > 1) y = -y;
        core.vectorreg = {c / 2, y};
        unrotatexy();
        e->xc = exch.prevvertex.x + core.vectorreg.x;
        e->yc = exch.prevvertex.y + core.vectorreg.y;
        e->kind = static_cast<int16_t>(exch.bulgereg > 0 ? 2 : -2);
    }
    // The end becomes the next start, so callers set only curvertex and bulgereg for each further
    // segment.
    exch.prevvertex = exch.curvertex;
}

// Points closer than the tolerance: a segment between them would have no length.
bool samepoint(const vector2& a, const vector2& b) {
    float d;
    calcdist(b.x - a.x, b.y - a.y, d);
    return d < core.tolerance;
}

// Only the first group with this code counts. The ok test keeps a failed conversion from passing
// as -1.
bool flagged(int16_t code) {
    for (int i = 1; i <= exch.dxfgroupcount; ++i) {
        if (core.workarrays.workint[i] != code) continue;
        bool ok = false;
        return cint16(core.workarrays.workreal[i], &ok) == -1 && ok;
    }
    return false;
}

// A whole-number group; a count beyond the 16-bit range reads as the largest one.
int groupint(int16_t code) { return cint16(dxfgroupvalue(code)); }

// Entities made by the current DXF entity carry the marking-layer path number.
void markmade(int16_t before) {
    for (int i = before + 1; i <= core.DWG1.NLS; ++i) core.DWG1.entities[i].path = exch.pathmarker;
}

// Walks the group buffer in file order, because codes 10, 20 and 42 repeat for each vertex and a
// lookup by code could not tell them apart. A segment is drawn when its end vertex arrives, using
// the bulge read after its start vertex.
void convertlwpolyline() {
    dxflayerstep(false);
    if (core.cancelflag) return;
    resetpolyline();
    const int n = groupint(90);
    exch.polyclosed = static_cast<int16_t>(groupint(70) & 1);
    // The marking rule decides the path number; the segments keep the upper-case layer.
    const std::string layer = exch.dxflayer;
    // No row exists yet, so this call only sets pathmarker, which segmentstep copies into each
    // row. Off the marking layer it also overwrites dxflayer with the name as the file spells it,
    // hence the save and restore.
    dxflayerpathstep();
    exch.dxflayer = layer;
    // With the extrusion pointing down, X is mirrored. A mirror turns counter-clockwise arcs
    // clockwise, so the bulge changes sign as well.
    const bool flip = exch.extrusionflip != 0 && flagged(230);
    // The coordinates come straight from the buffer here, so the scale is applied by hand. A scale
    // below the tolerance counts as 1 and does not collapse the outline.
    float scale = exch.dxfscale < core.tolerance ? 1 : exch.dxfscale;
    float bulge = 0;
    bool first = true;
    int segments = 0;
    for (int i = 1; i <= exch.dxfgroupcount; ++i) {
        const int16_t code = core.workarrays.workint[i];
        if (code == 42) {
            bulge = fv(core.workarrays.workreal[i]);
            if (flip) bulge = -bulge;
            continue;
        }
        if (code != 10) continue;
        float x = fv(core.workarrays.workreal[i]) * scale;
        if (flip) x = -x;
        // The Y value must directly follow its X. Segments drawn before the break stay in the
        // drawing, and readdxfentities clears cancelflag and goes on with the next entity.
        if (i + 1 > exch.dxfgroupcount || core.workarrays.workint[i + 1] != 20) {
            dxfnotread(msg(21, 11, "LWPOLYLINE 20 expected"));
            core.cancelflag = 1;
            return;
        }
        const float y = fv(core.workarrays.workreal[++i]) * scale;
        if (first) {
            exch.prevvertex = exch.firstvertex = {x, y};
            first = false;
        } else {
            // Group 90 caps the segments. An open outline of n vertices needs n - 1, so a correct
            // count cuts nothing, while a count of 0 stops at the second vertex.
            if (segments >= n) break;
            exch.curvertex = {x, y};
            exch.bulgereg = bulge;
            segmentstep();
            if (core.statusflag) return;
            ++segments;
        }
        // A vertex without a group 42 starts a straight segment, so the old bulge must not carry
        // over.
        bulge = 0;
    }
    // A last vertex that repeats the first needs no closing segment.
    if (exch.polyclosed && !first && !samepoint(exch.prevvertex, exch.firstvertex)) {
        exch.curvertex = exch.firstvertex;
        // The bulge still held here followed the last vertex and shapes the segment back to the
        // first.
        exch.bulgereg = bulge;
        segmentstep();
    }
    resetpolyline();
}

// Draws nothing itself. It sets the closed and mesh flags that the following VERTEX entities and
// the final SEQEND read, so the three must be converted in file order.
void convertpolyline() {
    resetpolyline();
    const int flags = groupint(70);
    exch.polyclosed = static_cast<int16_t>(flags & 1);
    // Polygon (16) and polyface (64) meshes are surfaces, not outlines.
    exch.polymesh = static_cast<int16_t>((flags & (16 | 64)) ? 1 : 0);
    dxflayerpathstep();
}

// Each VERTEX is an entity of its own, so the outline lives in the exch registers between calls.
// The first vertex only sets the start; each later one draws the segment that ends at it.
void convertvertex() {
    if (exch.polymesh) return;
    if (!dxfcoordcheck(2)) {
        // statusflag makes readdxfentities stop reading altogether, unlike cancelflag, which it
        // clears after each entity.
        core.statusflag = 1;
        return;
    }
    dxflayerstep(false);
    if (core.cancelflag) return;
    dxflayerpathstep();
    // A frame control point of a spline-fitted polyline (48 in a 3D one), or a face record.
    if (groupint(70) & (16 | 128)) return;
    const vector2 v = {fv(dxfgroupvalue(10)), fv(dxfgroupvalue(20))};
    if (exch.vertexcount == 0) {
        exch.prevvertex = exch.firstvertex = v;
    } else {
        exch.curvertex = v;
        segmentstep();
        if (core.statusflag) return;
    }
    // Stored only after segmentstep, because a vertex's bulge shapes the segment that leaves it.
    // With bulge 1 on A and 0 on B, A to B is a half circle and B to C a line.
    exch.bulgereg = fv(dxfgroupvalue(42));
    ++exch.vertexcount;
}

// Closes the outline with the last vertex's bulge, still in bulgereg. A SEQEND can also end the
// attributes of an INSERT; with polyclosed 0 it draws nothing.
void convertseqend() {
    if (exch.polyclosed && exch.vertexcount > 0 && !exch.polymesh && !samepoint(exch.prevvertex, exch.firstvertex)) {
        dxflayerpathstep();
        exch.curvertex = exch.firstvertex;
        segmentstep();
    }
    resetpolyline();
}

// A SPLINE is drawn from its control points; one given by its fit points alone (as many
// writers leave it) draws nothing, and is said so.
void splinewithoutpoints() {
    bool fitpoints = false;
    for (int i = 1; i <= exch.dxfgroupcount && !fitpoints; ++i) fitpoints = core.workarrays.workint[i] == 11;
    dxfnotread(fitpoints ? msg(21, 45, "fit points only, no control points") : msg(21, 46, "no control points"));
}

// Collects points, weights and knots in one pass, lets evalspline draw short lines, and hands a
// long enough run of them to the arc fitter.
void convertspline() {
    dxflayerpathstep();
    int16_t closed = 0, periodic = 0, rational = 0, degree = 0;
    // The count comes from the file and sizes the arrays below, so it is held to the number of
    // groups read.
    const int m = std::min(groupint(73), static_cast<int>(exch.dxfgroupcount));
    if (m <= 0) {
        splinewithoutpoints();
        return;
    }
    // Up to four points beyond group 73 are accepted: a count of 6 takes 10 points, and an
    // eleventh ends the conversion.
    const int pointroom = m + 4;
    std::vector<float> x, y, z;
    x.reserve(pointroom);
    y.reserve(pointroom);
    z.reserve(pointroom);
    // Index 0 is unused, as evalspline expects weights and knots from 1. Points without a group 41
    // keep weight 1.
    std::vector<float> weights(static_cast<std::size_t>(m) + 1, 1.0f);
    std::vector<float> knots(1, 0.0f);
    int knotcount = 0, knotindex = 0, weightindex = 0;
    const float scale = exch.dxfscale < core.tolerance ? 1 : exch.dxfscale;
    for (int i = 1; i <= exch.dxfgroupcount; ++i) {
        const int16_t code = core.workarrays.workint[i];
        const double v = core.workarrays.workreal[i];
        switch (code) {
        case 70: {
            const int flags = groupint(70);
            closed = static_cast<int16_t>(flags & 1);
            periodic = static_cast<int16_t>((flags & 2) ? 1 : 0);
            rational = static_cast<int16_t>((flags & 4) ? 1 : 0);
            break;
        }
        case 71: {
            bool ok = false;
            degree = cint16(v, &ok);
            if (!ok) degree = 0;
            break;
        }
        // The knot count must come before the knots: until it is read there is room for none, and
        // a group 40 is refused.
        case 72: {
            bool ok = false;
            knotcount = cint16(v, &ok);
            // No more knots can follow than there are groups left.
            if (!ok || knotcount < 0) knotcount = 0;
            knotcount = std::min(knotcount, static_cast<int>(exch.dxfgroupcount));
            knots.assign(static_cast<std::size_t>(knotcount) + 1, 0.0f);
            knotindex = 0;
            break;
        }
        case 40:
            if (knotindex >= knotcount) {
                dxfnotread(msg(21, 12, "SPLINE : too many knots defined"));
                core.cancelflag = 1;
                return;
            }
            knots[static_cast<std::size_t>(++knotindex)] = fv(v);
            break;
        case 41:
            if (weightindex >= m) {
                dxfruntimeerror(9, "Subscript out of range: SPLINE weights beyond the" + strsingle(static_cast<float>(m)) +
                                       " control points of group 73");
                return;
            }
            weights[static_cast<std::size_t>(++weightindex)] = fv(v);
            break;
        case 10: {
            if (i + 1 > exch.dxfgroupcount || core.workarrays.workint[i + 1] != 20) {
                dxfnotread(msg(21, 13, "spline 20 expected"));
                core.cancelflag = 1;
                return;
            }
            if (static_cast<int>(x.size()) >= pointroom) {
                dxfruntimeerror(9, "Subscript out of range: SPLINE control points beyond the" +
                                       strsingle(static_cast<float>(m)) + " of group 73");
                return;
            }
            // Only coordinates are scaled. Knots and weights are plain parameters and must stay as
            // read.
            x.push_back(fv(v) * scale);
            y.push_back(fv(core.workarrays.workreal[++i]) * scale);
            z.push_back(0);
            break;
        }
        default:
            break;
        }
    }
    if (x.empty()) {
        splinewithoutpoints();
        return;
    }
    const int16_t before = core.DWG1.NLS;
    int16_t errorbits = 0;
    evalspline(2, static_cast<int>(x.size()), x, y, z, weights, knotcount, knots, closed, periodic, rational, degree, 16,
               errorbits);
    // evalspline checks its input before drawing, so no rows need removing here. Each error bit
    // leads to the same message.
    if (errorbits != 0) {
        dxfnotread(msg(21, 12, "SPLINE : too many knots defined"));
        return;
    }
    // A full drawing keeps statusflag set, which ends the reading. Any other flag left by a single
    // line is cleared.
    if (core.statusflag && core.DWG1.NLS >= core.DWG1.entities.capacity()) return;
    core.statusflag = 0;
    markmade(before);
    const int made = core.DWG1.NLS - before;
    // Curves of fewer than ten lines, and those read for a preview, stay as lines.
    if (made >= 10 && uis.previewbusy == 0) {
        // The spline's lines form one chain for the arc fitter.
        const int first = before + 1;
        // Links the rows by number, with 0 at both ends. Rows 11 to 13 get prev 0, 11, 12 and next
        // 12, 13, 0.
        for (int i = first; i <= core.DWG1.NLS; ++i) {
            core.DWG1.entities[i].prev = static_cast<int16_t>(i > first ? i - 1 : 0);
            core.DWG1.entities[i].next = static_cast<int16_t>(i < core.DWG1.NLS ? i + 1 : 0);
        }
        const entityrecord& e = core.DWG1.entities[first];
        float seglength;
        calcdist(e.x2 - e.x1, e.y2 - e.y1, seglength);
        // These two registers are shared with other code, so their values are put back after the
        // fit.
        const int16_t keptmerge = core.fitmergearcs;
        const int16_t keptpaths = pth.keptpathcount;
        // The fitter's clean-up drops paths above keptpathcount: the drawing's own stay.
        pth.keptpathcount = core.DWG1.pathcount;
        core.chainfirst = static_cast<int16_t>(first);
        core.chainlast = core.DWG1.NLS;
        core.chainclosed = 0;
        core.fitdeviation = 0.2f;
        // The limit follows the size of the curve: a first line of 0.5 gives 500. The length is
        // measured before the fitter changes the rows.
        core.fitmaxlength = 1000 * seglength;
        core.fitmergearcs = 1;
        core.fitcleanup = 1;
        fitarcs();
        core.fitmergearcs = keptmerge;
        pth.keptpathcount = keptpaths;
        // The fitted entities are not a path: no chain is left behind.
        for (int i = first; i <= core.DWG1.NLS; ++i) {
            core.DWG1.entities[i].prev = 0;
            core.DWG1.entities[i].next = 0;
            core.DWG1.entities[i].path = exch.pathmarker;
        }
        core.statusflag = 0;
        core.cancelflag = 0;
    }
}

void convertellipse() {
    if (!dxfcoordcheck(5)) {
        core.statusflag = 1;
        return;
    }
    dxflayerstep(false);
    if (core.cancelflag) return;
    dxflayerpathstep();
    const float cx = fv(dxfgroupvalue(10)), cy = fv(dxfgroupvalue(20));
    const float vx = fv(dxfgroupvalue(11)), vy = fv(dxfgroupvalue(21));
    float length;
    calcdist(vx, vy, length);
    // Guards the division below. The register itself is changed, so the scale stays 1 for later
    // entities too.
    if (exch.dxfscale < core.tolerance) exch.dxfscale = 1;
    // Group 40 is the ratio of the minor to the major axis, and the result is the full minor axis.
    // At scale 1, a ratio of 0.5 and a half major axis of 10 give 10.
    const float minor = fv(dxfgroupvalue(40)) * 2 * length / exch.dxfscale;
    float start = fv(dxfgroupvalue(41));
    float end = fv(dxfgroupvalue(42));
    // Seen from below, the curve runs the other way round. Negating both angles and swapping them
    // makes the range run from start to end again.
    if (exch.extrusionflip != 0 && dxfgroupvalue(230) < -core.tolerance) {
        core.anglereg = -start;
        calcangle(5);
        const float s = core.anglereg;
        core.anglereg = -end;
        calcangle(5);
        start = core.anglereg;
        end = s;
        // A start of 0 has become an end of 0, which would lie before the new start. A full turn
        // names the same point and keeps the range in order.
        if (end < core.tolerance) end = core.twopi;
    }
    dxfellipse(cx, cy, vx, vy, minor, start, end);
}

}  // namespace

// Serves ELLIPSE entities and circles or arcs inserted under unequal scales. (vx, vy) is half the
// major axis, from the centre to its end, whereas minor is the full minor axis. The input goes to
// splinepoints through shared registers.
void dxfellipse(float cx, float cy, float vx, float vy, float minor, float start, float end) {
    float length;
    calcdist(vx, vy, length);
    pth.majoraxis = 2 * length;
    pth.minoraxis = minor;
    pth.ellipsestart = start;
    pth.ellipseend = end;
    if (pth.majoraxis < core.tolerance || pth.minoraxis < core.tolerance) {
        core.qntext = msg(21, 10, "Zero length ellipse");
        dxfreport(7);
        return;
    }
    // The two ends of the major axis: centre (10, 5) with vector (4, 0) gives (6, 5) and (14, 5).
    core.entx1 = cx - vx;
    core.enty1 = cy - vy;
    core.entx2 = cx + vx;
    core.enty2 = cy + vy;
    const bool anew = uis.previewbusy != 0 || core.nestmode != 0;
    // The first ellipse sets the tolerance for those after it, for example 0.05 for a minor axis
    // of 50. In a preview or in nest mode it is set anew for each ellipse.
    if (exch.ellipsetoleranceset == 0 || anew) {
        pth.ellipsetolerance = pth.minoraxis / 1000;
        exch.ellipsetoleranceset = 1;
    }
    // Mode 1 is a whole ellipse from 0 to a full turn; other ranges are drawn as a part in mode 2.
    pth.fitmode = (std::fabs(pth.ellipsestart) < core.tolerance && std::fabs(pth.ellipseend - core.twopi) < core.tolerance) ? 1 : 2;
    const int16_t before = core.DWG1.NLS;
    core.statusflag = 0;
    splinepoints();
    clearerasemarks();
    markmade(before);
    if (!(core.statusflag && core.DWG1.NLS >= core.DWG1.entities.capacity())) core.statusflag = 0;
}

// Keep this list in step with the branches of convertdxfcurve. convertdxfentity asks it only for
// names starting with V or E and picks out the other curves itself.
bool isdxfcurve(const std::string& n) {
    return n == "LWPOLYLINE" || n == "POLYLINE" || n == "VERTEX" || n == "SEQEND" || n == "SPLINE" || n == "ELLIPSE";
}

void convertdxfcurve() {
    const std::string& n = exch.dxfname;
    if (n == "LWPOLYLINE")
        convertlwpolyline();
    else if (n == "POLYLINE")
        convertpolyline();
    else if (n == "VERTEX")
        convertvertex();
    else if (n == "SEQEND")
        convertseqend();
    else if (n == "SPLINE")
        convertspline();
    else if (n == "ELLIPSE")
        convertellipse();
}

void splinebasis(int count, const std::vector<float>& weights, int order, int knotcount, const std::vector<float>& knots,
                 int16_t rational, double u, std::vector<double>& basis) {
    // Sized for the larger count because the end-point rule and the weighting below index up to
    // count.
    basis.assign(static_cast<std::size_t>(std::max(knotcount, count) + 1), 0.0);
    auto knot = [&](int i) { return static_cast<double>(knots[static_cast<std::size_t>(i)]); };
    // Spans are half open, so a u on an inner knot belongs to one span only. For knots 0 0 0 1 1 1
    // and u = 0.5 only basis 3 starts as 1.
    for (int i = 1; i <= knotcount - 1; ++i)
        basis[static_cast<std::size_t>(i)] = (knot(i) <= u && u < knot(i + 1) && knot(i + 1) - knot(i) > core.tolerance) ? 1 : 0;
    for (int c = 2; c <= order; ++c) {
        // The row is raised one order in place. Going upwards matters: entry i + 1 must still hold
        // the lower order when entry i is computed. In the example, order 3 ends with 0.25, 0.5,
        // 0.25.
        for (int i = 1; i <= knotcount - c; ++i) {
            double d = 0, e = 0;
            const double ni = basis[static_cast<std::size_t>(i)], ni1 = basis[static_cast<std::size_t>(i + 1)];
            const double den1 = knot(i + c - 1) - knot(i), den2 = knot(i + c) - knot(i + 1);
            // Repeated knots make a denominator 0; such a term counts as 0 instead of being
            // divided.
            if (std::fabs(ni) >= core.tolerance && std::fabs(den1) >= core.tolerance) d = (u - knot(i)) * ni / den1;
            if (std::fabs(ni1) >= core.tolerance && std::fabs(den2) >= core.tolerance) e = (knot(i + c) - u) * ni1 / den2;
            basis[static_cast<std::size_t>(i)] = d + e;
        }
    }
    // No half-open span contains the last knot, so the basis would be all zero there. Setting the
    // last value to 1 ends the curve in its last control point.
    if (knotcount >= 1 && std::fabs(u - knot(knotcount)) < core.tolerance && count >= 1) basis[static_cast<std::size_t>(count)] = 1;
    if (rational) {
        // Weights 1, 2, 1 on 0.25, 0.5, 0.25 sum to 1.5 and give about 0.167, 0.667, 0.167. A sum
        // near 0 yields zeros.
        double sum = 0;
        for (int j = 1; j <= count; ++j) sum += basis[static_cast<std::size_t>(j)] * weights[static_cast<std::size_t>(j)];
        for (int j = 1; j <= count; ++j)
            basis[static_cast<std::size_t>(j)] =
                std::fabs(sum) < core.tolerance ? 0 : basis[static_cast<std::size_t>(j)] * weights[static_cast<std::size_t>(j)] / sum;
    }
}

void evalspline(int16_t /*dimension*/, int count, const std::vector<float>& x, const std::vector<float>& y,
                const std::vector<float>& /*z*/, const std::vector<float>& weights, int knotcount,
                const std::vector<float>& knots, int16_t closed, int16_t periodic, int16_t rational, int16_t degree,
                int16_t steps, int16_t& errorbits) {
    errorbits = 0;
    const int order = degree + 1;
    // The work polygon, 1-based, with the wrap-around points of a closed curve.
    std::vector<float> px(1, 0.0f), py(1, 0.0f), w(1, 1.0f);
    for (int j = 0; j < count; ++j) {
        px.push_back(x[static_cast<std::size_t>(j)]);
        py.push_back(y[static_cast<std::size_t>(j)]);
        w.push_back(static_cast<std::size_t>(j) + 1 < weights.size() ? weights[static_cast<std::size_t>(j) + 1] : 1.0f);
    }
    const bool coincide = count >= 1 && std::fabs(px[1] - px[static_cast<std::size_t>(count)]) < core.tolerance &&
                          std::fabs(py[1] - py[static_cast<std::size_t>(count)]) < core.tolerance;
    int n = count;
    // A periodic curve repeats its first order - 1 points: 6 points of degree 3 become 9 and need
    // 13 knots. A curve that is merely closed repeats just the first. Nothing is added when the
    // ends already coincide.
    if (closed && periodic) {
        if (!coincide)
            for (int j = 1; j <= order - 1 && j <= count; ++j) {
                px.push_back(px[static_cast<std::size_t>(j)]);
                py.push_back(py[static_cast<std::size_t>(j)]);
                w.push_back(w[static_cast<std::size_t>(j)]);
                ++n;
            }
    } else if (closed) {
        if (!coincide && count >= 1) {
            px.push_back(px[1]);
            py.push_back(py[1]);
            w.push_back(w[1]);
            ++n;
        }
    }
    if (n < 2) errorbits |= 1;
    if (order < 2 || n < order) errorbits |= 2;
    // Counted after the wrap-around points are added. Four points of order 4 need exactly 8 knots,
    // and this match keeps the knot indexes of splinebasis within the array.
    if (n + order != knotcount) errorbits |= 4;
    if (steps <= 0) errorbits |= 8;
    if (errorbits) return;

    // A periodic curve is drawn only where a full set of basis functions is active: with 9 points
    // of order 4, from knot 4 to knot 10.
    const int firstknot = periodic ? order : 1;
    const int lastknot = periodic ? n + 1 : knotcount;
    auto knot = [&](int i) { return static_cast<double>(knots[static_cast<std::size_t>(i)]); };
    std::vector<double> basis;
    auto point = [&](double u, float& ox, float& oy) {
        splinebasis(n, w, order, knotcount, knots, rational, u, basis);
        double sx = 0, sy = 0;
        for (int j = 1; j <= n; ++j) {
            sx += basis[static_cast<std::size_t>(j)] * px[static_cast<std::size_t>(j)];
            sy += basis[static_cast<std::size_t>(j)] * py[static_cast<std::size_t>(j)];
        }
        ox = fv(sx);
        oy = fv(sy);
    };
    float lastx, lasty;
    point(knot(firstknot), lastx, lasty);
    core.ic = 1;
    for (int o = firstknot + 1; o <= lastknot; ++o) {
        // Repeated knots enclose no curve and are passed over.
        if (!(knot(o) - knot(o - 1) > core.tolerance)) continue;
        for (int s = 1; s <= steps; ++s) {
            const double u = ((steps - s) * knot(o - 1) + s * knot(o)) / steps;
            float nx, ny;
            point(u, nx, ny);
            float gap;
            calcdist(nx - lastx, ny - lasty, gap);
            // A point too near the last one kept is skipped, and the next line starts from that
            // kept point. The last step of a span is exempt, so the drawn curve meets the point at
            // each distinct knot.
            if (s != steps && gap <= core.gaptolerance) continue;
            core.penpos = {lastx, lasty};
            core.preg = {nx - lastx, ny - lasty};
            core.ic = 1;
            addentity();
            // Only a full drawing ends the curve. A line that addentity turned down for another
            // reason is left out and the walk goes on.
            if (core.statusflag && core.DWG1.NLS >= core.DWG1.entities.capacity()) return;
            core.statusflag = 0;
            lastx = nx;
            lasty = ny;
        }
    }
}

// The walk's entity numbers of an earlier fitting name rows that its clean-up may have moved.
void resetarcfit() {
    core.statusflag = 0;
    core.arcfitworking = 0;
    core.arcfitrun = 0;
    core.arcfitcandidate = 0;
}

}  // namespace cnc
