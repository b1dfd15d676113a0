// Spline and ellipse fitting: sample the curve, then walk the samples growing one arc at a
// time while the samples stay within the fit tolerance of its circle.

#include "paths/splinepoints.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "config/setup.h"
#include "core/addentity.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "graphics/plotent.h"
#include "core/registers.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {

namespace {

// Turns the marked points, or an ellipse set up in the registers, into a list of samples and then
// covers that list with arcs and lines laid end to end. splinepoints picks the sampler from
// fitmode and hands its samples to fitsamples. The geometry helpers pass their input and results
// through shared fields of core, so values needed later are copied out before the next helper
// runs. Sampling has to finish before fitting starts, because adding entities overwrites the end
// point registers and moves NL and NLS, which the samplers read.
struct samplepoint {
    float x = 0, y = 0;
};

float distance(float dx, float dy) {
    float r;
    calcdist(dx, dy, r);
    return r;
}

// Cubic spline through (s[i], v[i]) with end conditions matched to third divided differences
// (Forsythe, Malcolm and Moler). b, c, d receive the coefficients of each interval.
void fitcubic(const std::vector<float>& s, const std::vector<float>& v, std::vector<float>& b, std::vector<float>& c,
              std::vector<float>& d) {
    const int n = static_cast<int>(s.size());
    b.assign(n, 0);
    c.assign(n, 0);
    d.assign(n, 0);
    if (n < 2) return;
    // Two points give a straight line: both slopes are the chord's slope and c and d stay zero.
    if (n < 3) {
        b[0] = (v[1] - v[0]) / (s[1] - s[0]);
        b[1] = b[0];
        return;
    }
    // While the system is set up and solved, d holds the knot spacings, b the diagonal and c the
    // right-hand side. Knots must rise strictly, since the spacings are divisors.
    d[0] = s[1] - s[0];
    c[1] = (v[1] - v[0]) / d[0];
    for (int i = 1; i < n - 1; ++i) {
        d[i] = s[i + 1] - s[i];
        b[i] = 2 * (d[i - 1] + d[i]);
        c[i + 1] = (v[i + 1] - v[i]) / d[i];
        c[i] = c[i + 1] - c[i];
    }
    b[0] = -d[0];
    b[n - 1] = -d[n - 2];
    c[0] = 0;
    c[n - 1] = 0;
    // The third differences need four points. With three, the zero right-hand sides make all c
    // equal, so the curve is a single parabola.
    if (n > 3) {
        c[0] = c[2] / (s[3] - s[1]) - c[1] / (s[2] - s[0]);
        c[n - 1] = c[n - 2] / (s[n - 1] - s[n - 3]) - c[n - 3] / (s[n - 2] - s[n - 4]);
        c[0] = c[0] * d[0] * d[0] / (s[3] - s[0]);
        c[n - 1] = -c[n - 1] * d[n - 2] * d[n - 2] / (s[n - 1] - s[n - 4]);
    }
    // Forward elimination, then back substitution; afterwards c holds a sixth of the second
    // derivative at each knot.
    for (int i = 1; i < n; ++i) {
        const float t = d[i - 1] / b[i - 1];
        b[i] -= t * d[i - 1];
        c[i] -= t * c[i - 1];
    }
    c[n - 1] /= b[n - 1];
    for (int i = n - 2; i >= 0; --i) c[i] = (c[i] - d[i] * c[i + 1]) / b[i];
    // The end slope needs d[n - 2] as a spacing, so it is computed before the loop below
    // overwrites d with cubic coefficients.
    b[n - 1] = (v[n - 1] - v[n - 2]) / d[n - 2] + d[n - 2] * (c[n - 2] + 2 * c[n - 1]);
    for (int i = 0; i < n - 1; ++i) {
        // The order matters: b needs the spacing still in d[i] and the unscaled c[i], and c[i + 1]
        // must stay unscaled until its own turn.
        b[i] = (v[i + 1] - v[i]) / d[i] - d[i] * (c[i + 1] + 2 * c[i]);
        d[i] = (c[i + 1] - c[i]) / d[i];
        c[i] = 3 * c[i];
    }
    // The last knot gets coefficients too, so a u that rounding pushes just past the end continues
    // the last cubic.
    c[n - 1] = 3 * c[n - 1];
    d[n - 1] = d[n - 2];
}

// Interval of u: the last one when u lies inside it, else found by bisection over the knots.
int findinterval(const std::vector<float>& s, float u, int last) {
    const int n = static_cast<int>(s.size());
    if (last >= 0 && last + 1 < n && u >= s[last] && u <= s[last + 1]) return last;
    int i = 0, j = n;
    while (j > i + 1) {
        const int k = (i + j) / 2;
        if (u < s[k])
            j = k;
        else
            i = k;
    }
    // A u below the first knot gives 0 and one at or beyond the last knot gives n - 1, so the
    // result is a valid index for any non-empty s.
    return i;
}

float evalcubic(const std::vector<float>& v, const std::vector<float>& b, const std::vector<float>& c,
                const std::vector<float>& d, int i, float dx) {
    return v[i] + dx * (b[i] + dx * (c[i] + dx * d[i]));
}

// Spline mode: the marked points, chord-length parameterised, sampled at `samples` points.
bool samplespline(std::vector<samplepoint>& out) {
    core.statusflag = 0;
    int marked = 0;
    for (int i = 1; i <= core.DWG1.NLS; ++i)
        if (core.DWG1.entities[i].erasemark == -1) ++marked;
    core.qntext = strsingle(static_cast<float>(marked)) + msg(171, 1, " points to be splined");
    if (marked < 2) {
        core.qntext = msg(171, 2, "Too few points for spline");
        qn(7);
        return false;
    }
    int samples = splinesamplesdefault;
    // Keeps at least two samples per point: 50 points stay at 100 samples, 51 give 102.
    if (marked > samples / 2) samples = 2 * marked;
    if (marked >= splinepointlimit) {
        ui().messagebox(strsingle(static_cast<float>(marked)) + msg(171, 3, " exceeds limit of ") +
                            strsingle(static_cast<float>(splinepointlimit)),
                        MB_OK);
        // Lowering marked also bounds the walk below: with 7000 marked points, the first 5000 in
        // the chain are used and 10000 samples taken.
        marked = splinepointlimit;
        samples = 2 * marked;
    }

    // Walk the chain; a point on top of the one walked before it is reported and left out.
    std::vector<float> px, py;
    px.reserve(marked);
    py.reserve(marked);
    int dropped = 0;
    int e = core.NL;
    float lastx = 0, lasty = 0;
    // The chain starts at NL and follows next; a link outside 1 to NLS ends the walk early,
    // whatever the marked count.
    for (int k = 1; k <= marked && e >= 1 && e <= core.DWG1.NLS; ++k) {
        const entityrecord& p = core.DWG1.entities[e];
        if (k > 1 && distance(p.x1 - lastx, p.y1 - lasty) < 10 * core.tolerance) {
            core.qntext = msg(171, 4, "Points ") + strsingle(static_cast<float>(k)) + "&" +
                     strsingle(static_cast<float>(k - 1)) + msg(171, 5, " identical");
            qn(7);
            ++dropped;
        } else {
            px.push_back(p.x1);
            py.push_back(p.y1);
        }
        // Updated for dropped points as well, so each point is compared with its neighbour in the
        // chain, not with the last one kept.
        lastx = p.x1;
        lasty = p.y1;
        e = p.next;
    }
    if (dropped > 0) {
        core.qntext = strsingle(static_cast<float>(dropped)) +
                 msg(171, 6, " Identical Points removed. Number of points is now") +
                 strsingle(static_cast<float>(px.size()));
        qn(7);
    }
    const int n = static_cast<int>(px.size());
    if (n < 1) return false;

    std::vector<float> s(n, 0);
    for (int k = 1; k < n; ++k) s[k] = s[k - 1] + distance(px[k] - px[k - 1], py[k] - py[k - 1]);
    const float total = s[n - 1];

    // Every sample starts as the first point, which is the whole result when one point is left.
    out.assign(samples, samplepoint{px[0], py[0]});
    if (n < 2) return true;
    std::vector<float> bx, cx, dx, by, cy, dy;
    fitcubic(s, px, bx, cx, dx);
    fitcubic(s, py, by, cy, dy);
    int interval = 0;
    for (int k = 0; k < samples; ++k) {
        // Even steps along the chord length, both ends included: a total of 198 with 100 samples
        // steps by 2.
        const float u = static_cast<float>(k) * total / static_cast<float>(samples - 1);
        interval = findinterval(s, u, interval);
        const float t = u - s[interval];
        out[k] = {evalcubic(px, bx, cx, dx, interval, t), evalcubic(py, by, cy, dy, interval, t)};
    }
    return true;
}

// Ellipse modes: the axis ends are the current-entity start and end.
void sampleellipse(std::vector<samplepoint>& out, int samples) {
    const float cx = (core.entx1 + core.entx2) / 2, cy = (core.enty1 + core.enty2) / 2;
    // The axis direction must be turned into the rotation here, because the loop below reuses
    // vectorreg for each sample.
    core.vectorreg = {core.entx2 - core.entx1, core.enty2 - core.enty1};
    calcangle(1);
    setrotation();
    float sweep = core.twopi;
    float t = -core.pi;
    if (pth.fitmode == 2) {
        // An end not beyond the start is moved on by one turn, and the new value stays in pth.
        // Start 3 and end 1 become 3 to about 7.28, a sweep of about 4.28 radians.
        if (pth.ellipseend - pth.ellipsestart < core.tolerance) pth.ellipseend += core.twopi;
        sweep = pth.ellipseend - pth.ellipsestart;
        t = pth.ellipsestart;
    }
    // 100 samples span 99 steps, so the last sample falls on the end angle; for a full ellipse it
    // meets the first one again.
    const float step = sweep / static_cast<float>(samples - 1);
    out.resize(samples);
    for (int k = 0; k < samples; ++k) {
        core.vectorreg = {pth.majoraxis / 2 * static_cast<float>(std::cos(t)), pth.minoraxis / 2 * static_cast<float>(std::sin(t))};
        rotatexy();
        out[k] = {cx + core.vectorreg.x, cy + core.vectorreg.y};
        t += step;
    }
}

// The entity just added gets the mark and is drawn. False when nothing was added because
// the drawing is full.
bool marknew(int16_t before) {
    // An unchanged count for any other reason returns true, so the caller carries on with the next
    // piece.
    if (core.DWG1.NLS == before) return !(core.statusflag == 1 && core.DWG1.NLS >= core.DWG1.entities.capacity());
    core.DWG1.entities[core.DWG1.NLS].erasemark = 1;
    core.NL = core.DWG1.NLS;
    plotent();
    return true;
}

bool fitline(const samplepoint& a, const samplepoint& b) {
    // The count must be taken before the add, as marknew detects a new entity by comparing it with
    // NLS.
    const int16_t before = core.DWG1.NLS;
    core.entx1 = a.x;
    core.enty1 = a.y;
    core.entx2 = b.x;
    core.enty2 = b.y;
    core.preg = {b.x - a.x, b.y - a.y};
    core.ic = 1;
    addline();
    return marknew(before);
}

bool fitarc(const samplepoint& a, const samplepoint& b, float cx, float cy, int16_t dir) {
    const int16_t before = core.DWG1.NLS;
    core.entx1 = a.x;
    core.enty1 = a.y;
    core.entx2 = b.x;
    core.enty2 = b.y;
    core.entxc = cx;
    core.entyc = cy;
    core.ic = dir;
    addarc();
    return marknew(before);
}

// Circle through samples a (start), m (through) and b (end): false when collinear or two of
// them coincide.
bool circlethrough(const samplepoint& a, const samplepoint& m, const samplepoint& b) {
    // Overwrites the end point registers. On success the caller finds the circle in entxc, entyc,
    // radiusreg and ic, valid until the next geometry call.
    core.entx1 = a.x;
    core.enty1 = a.y;
    core.entx2 = b.x;
    core.enty2 = b.y;
    core.thirdpoint = {m.x, m.y};
    circle3points();
    return core.statusflag == 0 && core.ic != 0;
}

std::string radiusinunits(float r) {
    if (settings.inchinput != 0) {
        // A unit factor near zero counts as 1, which avoids dividing by zero; a radius of 1200
        // then reads as 100 feet.
        const float f = settings.unitfactor < core.tolerance ? 1 : settings.unitfactor;
        return strsingle(r / (12 * f)) + msg(171, 9, " Ft.");
    }
    return strsingle(r / 1000) + msg(171, 10, " Metres");
}

void fitsamples(const std::vector<samplepoint>& p) {
    const int n = static_cast<int>(p.size());  // samples 0..n-1
    bool found = false;                        // a circle has been found
    float lastradius = 0, lastcx = 0, lastcy = 0;
    int16_t lastdir = 1;
    int k = 0;
    // Each pass covers the samples from k to some later one and restarts there, so consecutive
    // pieces share an end sample.
    while (k < n - 1) {
        // One interval is left, too few samples for a circle of its own.
        if (k == n - 2) {
            // Last piece: continue the last arc's curvature, or a line.
            if (!found || lastradius < core.tolerance) {
                fitline(p[k], p[n - 1]);
            } else {
                core.entx1 = p[k].x;
                core.enty1 = p[k].y;
                core.entx2 = p[n - 1].x;
                core.enty2 = p[n - 1].y;
                core.radius = lastradius;
                // Two points and a radius allow two centres; the previous centre is supplied as
                // the side reference.
                core.sidepoint = {lastcx, lastcy};
                core.arcsign = 1;
                arc2points();
                if (core.statusflag == 0)
                    fitarc(p[k], p[n - 1], core.entxc, core.entyc, lastdir);
                else
                    fitline(p[k], p[n - 1]);
            }
            return;
        }
        int third = k + 2;
        int skipped = 0;
        while (!circlethrough(p[k], p[k + 1], p[third])) {
            ++third;
            ++skipped;
            // Reaching the last sample without a circle ends the fit with one line over all that
            // remains.
            if (third >= n - 1) {
                core.qntext = msg(171, 7, "All points collinear");
                qn(5);
                fitline(p[k], p[n - 1]);
                return;
            }
        }
        if (skipped > 0) {
            // The line stops one sample short of the end of the straight run, so the next pass
            // starts at the bend. With k = 10, failures at 12 and 13 and a circle at 14, the line
            // runs from 10 to 12 and the next pass tries 12, 13 and 14.
            if (!fitline(p[k], p[k + skipped])) return;
            k += skipped;
            continue;
        }
        float cx = core.entxc, cy = core.entyc, r = core.radiusreg;
        int16_t dir = core.ic;
        int last = k + 2;
        // Samples are tested against the first circle, which is not refitted as the arc grows; the
        // first one out of tolerance ends the run.
        for (int j = k + 3; j < n; ++j) {
            if (std::fabs(distance(p[j].x - cx, p[j].y - cy) - std::fabs(r)) >= pth.ellipsetolerance) break;
            last = j;
        }
        bool ok = true;
        if (last > k + 2) {
            // Refitted through the run's last sample so that the arc really ends there; the
            // samples between are not tested again.
            ok = circlethrough(p[k], p[k + 1], p[last]);
            cx = core.entxc;
            cy = core.entyc;
            r = core.radiusreg;
            dir = core.ic;
        }
        if (ok) {
            // Remembered for the closing piece, even when the radius limit below turns this piece
            // into a line.
            found = true;
            lastradius = r;
            lastcx = cx;
            lastcy = cy;
            lastdir = dir;
        }
        bool added;
        if (!ok) {
            added = fitline(p[k], p[last]);
        } else if (std::fabs(r) > settings.maxarcradius) {
            core.qntext = msg(171, 8, "Radius ") + radiusinunits(std::fabs(r)) + msg(171, 11, " > maximum ") +
                     radiusinunits(settings.maxarcradius) + msg(171, 12, " Inserting line.");
            qn(7);
            added = fitline(p[k], p[last]);
        } else {
            added = fitarc(p[k], p[last], cx, cy, dir);
        }
        // The drawing is full, so the remaining samples are left unfitted.
        if (!added) return;
        k = last;
    }
}

}  // namespace

void splinepoints() {
    // A limit near zero counts as not set; the replacement is stored in the settings and stays
    // after this call.
    if (settings.maxarcradius < core.tolerance) settings.maxarcradius = 99000;
    std::vector<samplepoint> samples;
    if (pth.fitmode == 1 || pth.fitmode == 2) {
        sampleellipse(samples, splinesamplesdefault);
        fitsamples(samples);
    } else if (core.statusflag != 0) {
        // A status flag already raised on entry cancels a spline fit and is cleared; the ellipse
        // modes do not look at it.
        core.statusflag = 0;
    } else if (samplespline(samples)) {
        fitsamples(samples);
    }
    // Reset on every path, so the next call is a spline fit unless a mode is set again.
    pth.fitmode = 0;
}

}  // namespace cnc
