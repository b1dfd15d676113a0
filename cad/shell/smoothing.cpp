// Path smoothing: chains of short lines become chains through their midpoints; long lines and
// sharp corners stay.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "cad/cadroutines.h"
#include "cad/cadstate.h"
#include "cad/shell/utilities.h"
#include "core/addentity.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "graphics/plotfile.h"
#include "paths/pathidentify.h"
#include "paths/pathjoints.h"
#include "paths/pathsstate.h"
#include "ui/msgtable.h"
#include "ui/qn.h"

namespace cnc {

namespace {

constexpr double smoothingonepi = 3.141592653589793;

const entityrecord& smoothingat(int n) { return core.DWG1.entities[n]; }
bool isline(int n) { return smoothingat(n).kind == 1; }
vector2 smoothingstartof(int n) { return {smoothingat(n).x1, smoothingat(n).y1}; }
vector2 smoothingendof(int n) { return {smoothingat(n).x2, smoothingat(n).y2}; }
vector2 midof(int n) { return {(smoothingat(n).x1 + smoothingat(n).x2) / 2, (smoothingat(n).y1 + smoothingat(n).y2) / 2}; }
// Lines and arcs alike by their chord.
double chordof(int n) { return distanceof(smoothingat(n).x2 - smoothingat(n).x1, smoothingat(n).y2 - smoothingat(n).y1); }
double smoothingdirectionof(int n) { return std::atan2(smoothingat(n).y2 - smoothingat(n).y1, smoothingat(n).x2 - smoothingat(n).x1); }

double smoothinglengthof(int n) {
    const entityrecord& e = smoothingat(n);
    if (std::abs(e.kind) != 2) return chordof(n);
    const double r = distanceof(e.x1 - e.xc, e.y1 - e.yc);
    double sweep = std::atan2(e.y2 - e.yc, e.x2 - e.xc) - std::atan2(e.y1 - e.yc, e.x1 - e.xc);
    if (e.kind < 0) sweep = -sweep;
    while (sweep <= 0) sweep += 2 * smoothingonepi;
    if (chordof(n) < 100 * core.tolerance) sweep = 2 * smoothingonepi;
    return r * sweep;
}

// Difference of two directions folded into [0, pi].
double turnof(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 2 * smoothingonepi);
    return d > smoothingonepi ? 2 * smoothingonepi - d : d;
}

// The chain of path p from its first entity, each entity once.
std::vector<int> chainof(int16_t p, bool& closed) {
    std::vector<int> chain;
    closed = false;
    int first = 0;
    for (int i = 1; i <= core.DWG1.NLS && first == 0; ++i)
        if (smoothingat(i).path == p && smoothingat(i).prev == 0) first = i;
    if (first == 0) {
        for (int i = 1; i <= core.DWG1.NLS && first == 0; ++i)
            if (smoothingat(i).path == p) first = i;
    }
    if (first == 0) return chain;
    for (int n = first; entityinuse(n) && chain.size() <= static_cast<std::size_t>(core.DWG1.NLS);) {
        chain.push_back(n);
        const int next = smoothingat(n).next;
        if (next == first) {
            closed = true;
            break;
        }
        if (next == 0 || smoothingat(next).path != p) break;
        n = next;
    }
    // A chain whose links stop where it began is closed all the same.
    if (!closed && chain.size() >= 3) {
        const int last = chain.back();
        closed = distanceof(smoothingat(last).x2 - smoothingat(first).x1, smoothingat(last).y2 - smoothingat(first).y1) < 1000 * core.tolerance;
    }
    return chain;
}

// The new lines of one path.
struct emitter {
    vector2 s;
    int16_t path = 0;
    int layerfrom = 0;
    bool failed = false;

    void to(vector2 t) {
        if (failed) return;
        if (std::fabs(t.x - s.x) <= core.tolerance && std::fabs(t.y - s.y) <= core.tolerance) {
            s = t;
            return;
        }
        core.ic = 1;
        core.penpos = s;
        core.preg = {t.x - s.x, t.y - s.y};
        addentity();
        if (core.statusflag != 0) {
            failed = true;
            return;
        }
        entityrecord& e = core.DWG1.entities[core.DWG1.NLS];
        e.layer = smoothingat(layerfrom).layer;
        e.path = path;
        s = t;
    }
};

// The new lines of path p; false when the table could not take them all.
bool smoothone(int16_t p) {
    bool closed = false;
    const std::vector<int> chain = chainof(p, closed);
    const std::size_t n = chain.size();
    if (n < 3) return true;
    double total = 0;
    for (int e : chain) total += smoothinglengthof(e);
    if (total < core.tolerance) return true;
    const double a = total / static_cast<double>(n);
    const int first = chain[0];
    emitter out;
    double previous = 0;
    bool started = false;
    // A closed chain starts and ends at the midpoint of its first line, so it closes on itself.
    const bool frommiddle = closed && isline(first) && smoothinglengthof(first) <= 5 * a;
    auto corner = [&](int e) {
        return smoothinglengthof(e) > 10 * a || (smoothinglengthof(e) > 2 * a && turnof(smoothingdirectionof(e), previous) > 70 * smoothingonepi / 180);
    };
    bool closedout = false;
    std::size_t k = 0;
    while (k < n && !out.failed) {
        const int e = chain[k];
        out.layerfrom = e;
        // Arcs are passed over; the walk's state goes on unchanged.
        if (!isline(e)) {
            ++k;
            continue;
        }
        if (!started) {
            previous = smoothingdirectionof(e);
            out.path = smoothingat(e).path;
            if (k == 0 && frommiddle) {
                out.s = midof(e);
            } else {
                out.s = smoothingstartof(e);
                if (smoothinglengthof(e) > 5 * a) {
                    out.to(smoothingendof(e));
                    ++k;
                    continue;
                }
                out.to(midof(e));
            }
            started = true;
        }
        if (k + 1 >= n) {
            if (!closed) {
                out.to(smoothingendof(e));
            } else if (frommiddle) {
                if (corner(first)) out.to(smoothingstartof(first));
                out.to(midof(first));
            } else {
                out.to(smoothingstartof(first));
            }
            closedout = true;
            break;
        }
        const int next = chain[k + 1];
        out.path = smoothingat(next).path;
        out.layerfrom = next;
        if (corner(next)) {
            out.to(smoothingstartof(next));
            out.to(smoothingendof(next));
            started = false;
            previous = smoothingdirectionof(next);
            k += 2;
            continue;
        }
        out.to(midof(next));
        previous = smoothingdirectionof(next);
        ++k;
    }
    // A closed walk that ended past a corner still owes the first half of its first line.
    if (!out.failed && closed && frommiddle && !closedout) {
        out.s = smoothingstartof(first);
        out.to(midof(first));
    }
    return !out.failed;
}

}  // namespace

void smoothpath() {
    core.qntext = msg(33, 84, "Smoothing path");
    qn(5);
    const int16_t p0 = pth.firstnewpath;
    for (int16_t p = static_cast<int16_t>(p0 + 1); p <= core.DWG1.pathcount && p > 0; ++p) {
        const int16_t before = core.DWG1.NLS;
        if (!smoothone(p)) {
            // A path whose new lines are not all stored keeps its old ones and loses the new.
            core.DWG1.NLS = before;
            break;
        }
        if (core.DWG1.NLS == before) continue;
        for (int i = 1; i <= cad.smoothcount && i <= before; ++i) {
            entityrecord& e = core.DWG1.entities[i];
            if (e.path == p && e.kind == 1) e.path = static_cast<int16_t>(-p);
        }
    }
    core.statusflag = 0;
}

void erasenegativepaths() {
    for (int i = 1; i <= core.DWG1.NLS; ++i) {
        entityrecord& e = core.DWG1.entities[i];
        e.erasemark = i <= cad.smoothcount && e.path < 0 ? 1 : 0;
    }
    core.quieterase = 1;
    erasemarked();
    plotfile();
}

void smoothdrawing() {
    const int16_t p0 = core.DWG1.pathcount;
    if (core.cancelflag != 0) return;
    identifypaths();
    if (core.statusflag != 0 || core.cancelflag != 0) {
        for (int i = 1; i <= core.DWG1.NLS; ++i) {
            entityrecord& e = core.DWG1.entities[i];
            if (e.path > p0) e.path = e.prev = e.next = 0;
        }
        core.DWG1.pathcount = p0;
        core.statusflag = 0;
        core.cancelflag = 0;
        return;
    }
    // The new paths come numbered negative; only the lines a chain replaces are to be so.
    for (int i = 1; i <= core.DWG1.NLS; ++i) {
        entityrecord& e = core.DWG1.entities[i];
        if (e.path < -p0) e.path = static_cast<int16_t>(-e.path);
    }
    cad.smoothcount = core.DWG1.NLS;
    pth.firstnewpath = p0;
    smoothpath();
    erasenegativepaths();
    pth.firstnewpath = p0;
    validatepathnums();
    core.statusflag = 0;
    clearusermsg();
    core.DWG1.pathcount = p0;
    plotfile();
    saveundo();
}

}  // namespace cnc
