// Drawing tidy-up: duplicates, overlaps, zero lengths, far coordinates and blank texts get the
// erase mark; CAD Fix turns tiny arcs into lines and closes small end-point gaps; arcs above the
// machine's maximum radius are replaced by chains of lines.

#include "paths/tidy.h"
#include "config/controltraits.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "config/setup.h"
#include "core/angles.h"
#include "core/addentity.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "ui/helpers.h"
#include "core/numbers.h"
#include "graphics/plotent.h"
#include "core/registers.h"
#include "graphics/view.h"
#include "exchange/exchangeregisters.h"
#include "graphics/gioregisters.h"
#include "graphics/plotarea.h"
#include "nc/ncroutines.h"
#include "nc/processtable.h"
#include "paths/blocks.h"
#include "paths/pathqueries.h"
#include "paths/pathregisters.h"
#include "ui/analyse.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/title.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"
#include "ui/askyes.h"

namespace cnc {

namespace {

// Coordinates beyond this are debris of a broken export, far outside any plate.
constexpr float farcoordinate = 100000000.0f;

// The sign is the turning direction: replacelargearcs steps a full circle by +2 pi for 2 and by -2
// pi for -2.
bool isarc(int16_t kind) { return kind == 2 || kind == -2; }

// Only marks and counts. The entity keeps its number and its links until erasemarked runs, so
// loops over the table and the sorted points stay valid but must skip marked entities.
void givemark(int n) {
    core.DWG1.entities[n].erasemark = 1;
    ++pth.erasecount;
}

void statusline(const std::string& text) {
    core.qntext = text;
    qn(5);
}

// What the scan remembers of an entity it compares.
struct shape {
    int16_t kind = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, xc = 0, yc = 0;
    float length = 0, radius = 0, angle = 0;
    bool full = false;
};

// Works through the shared registers: it overwrites core.indexreg and, depending on the kind, the
// length, radius and angle registers. The values are copied into the shape so that two entities
// can be held side by side. Arcs get length and radius, lines length and angle, and kind 0 only
// its coordinates.
shape loadshape(int n) {
    shape s;
    core.indexreg = static_cast<int16_t>(n);
    const entityrecord& e = core.DWG1.entities[n];
    s.kind = e.kind;
    if (e.kind == 0) {
        getentity();
    } else {
        entitylength();
        s.length = core.vectorlength;
    }
    s.x1 = e.x1, s.y1 = e.y1, s.x2 = e.x2, s.y2 = e.y2, s.xc = e.xc, s.yc = e.yc;
    if (isarc(e.kind)) {
        getentitychecked();
        // The register gets the entity's own kind again after getentitychecked, as entitylength,
        // fullarc and orderedangles also arrange.
        core.ic = e.kind;
        s.radius = core.radius;
        s.full = core.fullcircle == 1;
    } else if (e.kind == 1) {
        core.vectorreg = {e.x2 - e.x1, e.y2 - e.y1};
        calcangle(1);
        calcangle(2);
        s.angle = core.anglereg;
    }
    return s;
}

// Tested per axis, so the reach is a square: two points may be up to about 1.4 gap tolerances
// apart on the diagonal and still match.
bool samepoint(float ax, float ay, float bx, float by) { return std::fabs(ax - bx) < core.gaptolerance && std::fabs(ay - by) < core.gaptolerance; }

// Angles of arc n, start below end.
void orderedangles(int n, float& a0, float& a1) {
    core.NL = core.indexreg = static_cast<int16_t>(n);
    arcangles();
    core.ic = core.DWG1.entities[n].kind;
    a0 = core.startangle;
    a1 = core.endangle;
}

// Tells scanpoints whether the current entity is still there to compare. keepgoing also covers the
// case where the other entity was marked; currentmarked ends the inner loop.
enum class verdict { keepgoing, currentmarked };

// Two arcs of one circle: a full circle swallows the other, an arc inside the other goes.
verdict comparearcs(int c, const shape& sc, int n, const shape& sn) {
    if (distanceof(sc.xc, sc.yc, sn.xc, sn.yc) > core.coarsetolerance || std::fabs(sc.radius - sn.radius) > core.coarsetolerance) return verdict::keepgoing;
    if (sc.full) {
        givemark(n);
        return verdict::keepgoing;
    }
    if (sn.full) {
        givemark(c);
        return verdict::currentmarked;
    }
    float a0, a1, b0, b1;
    orderedangles(c, a0, a1);
    orderedangles(n, b0, b1);
    // Of two equal arcs the current one goes. The later one stays and is compared with the rest
    // when its own turn comes.
    if (std::fabs(b0 - a0) < core.tolerance && std::fabs(b1 - a1) < core.tolerance) {
        givemark(c);
        return verdict::currentmarked;
    }
    // Arc n lies inside arc c: c from 0 to 90 degrees swallows n from 10 to 60. Arcs that only
    // overlap in part, such as 0 to 90 and 45 to 120, fail this test and the next, and both stay.
    if (b0 + core.tolerance > a0 && a1 + core.tolerance > b1) {
        givemark(n);
        return verdict::keepgoing;
    }
    if (a0 + core.tolerance > b0 && b1 + core.tolerance > a1) {
        givemark(c);
        return verdict::currentmarked;
    }
    return verdict::keepgoing;
}

// Two lines sharing an end and running along each other: the shorter goes.
verdict comparelines(int c, const shape& sc, int n, const shape& sn) {
    // True when the lines meet start to start or end to end, so that lines lying on each other
    // must have equal angles; false when a start meets an end, where the angles must differ by pi.
    // (tx, ty) is n's free end.
    bool same = false;
    float tx = 0, ty = 0;
    if (samepoint(sn.x1, sn.y1, sc.x1, sc.y1)) {
        same = true, tx = sn.x2, ty = sn.y2;
    } else if (samepoint(sn.x1, sn.y1, sc.x2, sc.y2)) {
        same = false, tx = sn.x2, ty = sn.y2;
    } else if (samepoint(sn.x2, sn.y2, sc.x1, sc.y1)) {
        same = false, tx = sn.x1, ty = sn.y1;
    } else if (samepoint(sn.x2, sn.y2, sc.x2, sc.y2)) {
        same = true, tx = sn.x1, ty = sn.y1;
    } else {
        return verdict::keepgoing;
    }
    // The free end of n is measured in axes laid along c from c's start, so y is its offset from
    // c's line.
    core.vectorreg = {sc.x2 - sc.x1, sc.y2 - sc.y1};
    alignxaxis();
    core.vectorreg = {tx - sc.x1, ty - sc.y1};
    rotatexy();
    if (core.vectorreg.y > core.gaptolerance) return verdict::keepgoing;
    const float difference = std::fabs(sn.angle - sc.angle);
    if (same) {
        if (difference > core.widetolerance) return verdict::keepgoing;
    } else {
        // For c from (0, 0) to (10, 0) and n from (10, 0) to (4, 0) the angles are 0 and pi, which
        // leaves 0: n doubles back over c. A continuation from (10, 0) to (20, 0) leaves pi and is
        // kept.
        core.anglereg = std::fabs(difference - core.pi);
        calcangle(2);
        if (std::fabs(core.anglereg) > core.widetolerance) return verdict::keepgoing;
    }
    // On equal lengths c is the one marked, so one of two duplicates survives. In the example
    // above, n with length 6 against 10 goes.
    if (sn.length < sc.length) {
        givemark(n);
        return verdict::keepgoing;
    }
    givemark(c);
    return verdict::currentmarked;
}

void zerolength(int c, int16_t& counter, const std::string& text) {
    ++counter;
    if (pth.quietflag == 0) statusline(text + strsingle(counter));
    givemark(c);
}

bool isfar(float v) { return std::fabs(v) > farcoordinate; }

// The duplicate and debris scan over the sorted end points.
void scanpoints() {
    // Relies on buildpointarrays having run and on the points being in rising order of distance.
    // The arrays are read from index 1, and one entity can turn up at more than one point.
    const pointarrays& p = core.sortedpoints;
    const int32_t count = p.count;
    int16_t zerocount = 0;
    int32_t lastshown = -1;
    for (int32_t i = 1; i <= count; ++i) {
        const int32_t percent = static_cast<int32_t>(100LL * i / count);
        // With 1000 points, i from 100 to 109 all give 10 percent; lastshown keeps that to one
        // message.
        if (percent % 10 == 0 && percent != lastshown && pth.quietflag == 0) {
            lastshown = percent;
            statusline(strsingle(static_cast<float>(percent)) + "%");
        }
        const int c = p.entity[i];
        if (core.DWG1.entities[c].erasemark != 0) continue;
        // A stop request leaves the rest unscanned, but marks already given stay. A quiet run
        // never asks.
        if (pth.quietflag == 0 && stoprequested()) return;
        const int16_t kind = core.DWG1.entities[c].kind;
        if (kind == -1 || kind == 3) continue;
        const shape sc = loadshape(c);
        if (kind == 1 && sc.length < core.coarsetolerance) {
            zerolength(c, zerocount, msg(28, 45, "Zero length"));
            continue;
        }
        if (isarc(kind)) {
            const float chord = distanceof(sc.x1, sc.y1, sc.x2, sc.y2);
            // The lower bound lets full circles through, whose chord is near zero though they are
            // not debris. With the coarse tolerance tidydrawing sets, the band runs from 100 to
            // 1000 tolerances.
            if (chord > 100 * core.tolerance && chord < core.coarsetolerance) {
                zerolength(c, zerocount, msg(19, 2, "Zero length arc"));
                continue;
            }
        }
        // An arc is judged by its end point and its centre, since a nearly straight arc can have
        // near ends and a centre far away; other kinds by their first point.
        const bool far = isarc(kind) ? (isfar(sc.x2) || isfar(sc.y2) || isfar(sc.xc) || isfar(sc.yc)) : (isfar(sc.x1) || isfar(sc.y1));
        if (far) {
            givemark(c);
            continue;
        }
        if (isarc(kind) && sc.radius < core.coarsetolerance) {
            zerolength(c, zerocount, msg(28, 45, "Zero length"));
            continue;
        }
        // The rising order allows the loop to stop at the first point beyond the tolerance.
        // Looking forward only is enough, as earlier points had their turn as i.
        for (int32_t j = i + 1; j <= count && p.distance[j] - p.distance[i] <= core.gaptolerance; ++j) {
            const int n = p.entity[j];
            const entityrecord& ne = core.DWG1.entities[n];
            // The absolute kind lets arcs of opposite direction be compared with each other, and n
            // == c is the entity meeting another of its own points.
            if (n == c || ne.erasemark != 0 || std::abs(ne.kind) != std::abs(kind)) continue;
            const shape sn = loadshape(n);
            verdict v = verdict::keepgoing;
            if (isarc(kind)) {
                v = comparearcs(c, sc, n, sn);
            } else if (kind == 0) {
                if (std::fabs(sn.x1 - sc.x1) < core.gaptolerance && std::fabs(sn.y1 - sc.y1) < core.gaptolerance) givemark(n);
            } else {
                v = comparelines(c, sc, n, sn);
            }
            // Once c is marked, further comparisons could mark other entities in favour of one
            // that is itself to be erased.
            if (v == verdict::currentmarked) break;
        }
    }
}

// ---------------------------------------------------------------- CAD Fix

bool outlinekind(int16_t kind) { return kind == 1 || isarc(kind); }

// Arcs so flat or so short that they are lines become their chords.
void tinyarcs() {
    int16_t converted = 0;
    for (int k = 1; k <= core.DWG1.NLS; ++k) {
        entityrecord& e = core.DWG1.entities[k];
        if (!isarc(e.kind)) continue;
        core.indexreg = static_cast<int16_t>(k);
        getentitychecked();
        const float sweep = core.anglereg;
        const bool full = core.fullcircle == 1;
        if (!full && std::fabs(sweep) < 10 * core.degree) {
            const float mx = (e.x1 + e.x2) / 2, my = (e.y1 + e.y2) / 2;
            // The difference is how far the arc's middle stands off its chord. With radius 10 and
            // a sweep of 5 degrees it is 10 * (1 - cos 2.5 degrees), about 0.0095. The centre and
            // ends are stored, so changing the kind to 1 leaves exactly the chord.
            if (std::fabs(distanceof(mx, my, e.xc, e.yc) - core.radius) < core.gaptolerance) {
                ++converted;
                e.kind = 1;
            }
        }
        if (core.radius < core.gaptolerance) e.erasemark = 1;
        const float chord = std::fabs(2 * core.radius * std::sin(sweep / 2));
        // Catches arcs by chord instead of bulge: radius 0.5 with a sweep of 0.08 has a chord of
        // about 0.04. The sweep limit of 0.1 radian keeps small but strongly curved arcs, and full
        // circles are left alone, as their chord is zero.
        if (chord < core.endtolerance && !full && std::fabs(sweep) < 0.1f) {
            ++converted;
            e.kind = 1;
        }
    }
    if (pth.quietflag == 0 && converted > 0) {
        core.qntext = strsingle(converted) + msg(19, 8, " Tiny arcs converted to lines");
        qn(7);
    }
}

// Returns a reference, so closegaps can both read and move an end through it. A pointkind of 1
// means the start and any other value the end, so the caller has to filter out code 3 first.
float& joinx(entityrecord& e, int16_t pointkind) { return pointkind == 1 ? e.x1 : e.x2; }
float& joiny(entityrecord& e, int16_t pointkind) { return pointkind == 1 ? e.y1 : e.y2; }

bool fullarc(int n) {
    if (!isarc(core.DWG1.entities[n].kind)) return false;
    core.indexreg = static_cast<int16_t>(n);
    getentitychecked();
    core.ic = core.DWG1.entities[n].kind;
    return core.fullcircle == 1;
}

// Arc n redrawn from its far end through its old midpoint to (px, py); unchanged when the
// three points make no circle.
void refitarc(int n, int16_t pointkind, float px, float py) {
    entityrecord& e = core.DWG1.entities[n];
    core.indexreg = static_cast<int16_t>(n);
    getentitychecked();
    // Half the signed sweep from the start angle is the middle of the arc in either turning
    // direction.
    const float middle = core.startangle + core.anglereg / 2;
    core.thirdpoint = {e.xc + core.radius * std::cos(middle), e.yc + core.radius * std::sin(middle)};
    const bool startjoins = pointkind == 1;
    // The far end goes in as the first point and the joining point as the last. An arc that joined
    // at its start therefore comes out reversed, with the joint at x2, y2.
    core.entx1 = startjoins ? e.x2 : e.x1;
    core.enty1 = startjoins ? e.y2 : e.y1;
    core.entx2 = px;
    core.enty2 = py;
    const float keptx = core.entx1, kepty = core.enty1;
    circle3points();
    // A failed fit clears the status before leaving, so the gap stays open and later calls do not
    // see an error from here.
    if (core.ic == 0 || core.statusflag != 0) {
        core.statusflag = 0;
        return;
    }
    e.x1 = keptx, e.y1 = kepty, e.x2 = px, e.y2 = py;
    e.xc = core.entxc, e.yc = core.entyc;
    // The direction comes from the new fit, whose sign in core.ic gives kind 2 or -2, and so
    // matches the possibly swapped ends.
    e.kind = static_cast<int16_t>(2 * core.ic);
}

bool onecircle(const entityrecord& a, float ra, const entityrecord& b, float rb) {
    return std::fabs(ra - rb) < core.coarsetolerance && std::fabs(a.xc - b.xc) < core.widetolerance && std::fabs(a.yc - b.yc) < core.tolerance;
}

float arcradius(const entityrecord& e) { return distanceof(e.x1 - e.xc, e.y1 - e.yc); }

// Ends of lines and arcs that nearly meet are made to meet.
void closegaps() {
    const float keptlimit = pth.fixgaptolerance;
    float g = pth.fixgaptolerance;
    for (int k = 1; k <= core.DWG1.NLS; ++k) {
        const entityrecord& e = core.DWG1.entities[k];
        if (!outlinekind(e.kind)) continue;
        const float d = distanceof(e.x1, e.y1, e.x2, e.y2);
        // The limit shrinks to suit the smallest entity, so that closing a gap cannot swallow a
        // short piece. From 0.2, a line of length 0.3 (half is 0.15) brings it down to 0.075.
        // Lengths under the tolerance are ignored, or they would bring the limit to almost
        // nothing.
        if (d / 2 < g && d > core.tolerance) g = d / 4;
        if (isarc(e.kind)) {
            // A radius of 1 likewise lowers a limit of 0.2 to 0.1.
            const float r = arcradius(e);
            if (r / 10 < g && r > core.tolerance) g = r / 10;
        }
    }
    pth.fixgaptolerance = g;
    const pointarrays& p = core.sortedpoints;
    for (int32_t i = 1; i <= p.count; ++i) {
        const int c = p.entity[i];
        const int16_t ki = p.code[i];
        if (core.DWG1.entities[c].erasemark != 0) continue;
        // Leaves the loop rather than the function, so the gap limit is still put back below.
        if (pth.quietflag == 0 && stoprequested()) break;
        const int16_t ckind = core.DWG1.entities[c].kind;
        if (!outlinekind(ckind) || ki == 3) continue;
        core.indexreg = static_cast<int16_t>(c);
        entitylength();
        const float lc = core.vectorlength;
        // A full circle has no free end to join.
        if (fullarc(c)) continue;
        for (int32_t j = i + 1; j <= p.count && p.distance[j] - p.distance[i] <= g; ++j) {
            if (p.entity[j] == p.entity[j - 1]) break;
            const int n = p.entity[j];
            const int16_t kj = p.code[j];
            entityrecord& ce = core.DWG1.entities[c];
            entityrecord& ne = core.DWG1.entities[n];
            if (n == c || ne.erasemark != 0 || !outlinekind(ne.kind) || kj == 3) continue;
            core.indexreg = static_cast<int16_t>(n);
            entitylength();
            const float lo = core.vectorlength;
            if (fullarc(n)) continue;
            // Near distances in the sorted list only make two points candidates; the true gap
            // between the two ends is measured here.
            const float d = distanceof(joinx(ce, ki), joiny(ce, ki), joinx(ne, kj), joiny(ne, kj));
            const bool cline = ce.kind == 1, nline = ne.kind == 1;
            if (cline || nline) {
                if (d >= g) continue;
                // Of two lines the longer moves, because the same shift turns it less: 0.1 across
                // a length of 100 is 0.001 radian, across 10 it is 0.01. On equal lengths n moves.
                // Between a line and an arc the line moves, which leaves the arc's shape
                // untouched.
                const bool movec = (cline && nline && lc > lo) || (cline && !nline);
                entityrecord& mover = movec ? ce : ne;
                entityrecord& other = movec ? ne : ce;
                const int16_t mk = movec ? ki : kj, ok = movec ? kj : ki;
                joinx(mover, mk) = joinx(other, ok);
                joiny(mover, mk) = joiny(other, ok);
            } else if (!onecircle(ce, arcradius(ce), ne, arcradius(ne))) {
                // Arcs of different circles cannot meet by moving an end alone, so n is refitted
                // to c's end. Gaps up to the coarse tolerance are left as they are.
                if (d > core.coarsetolerance && d < g) refitarc(n, kj, joinx(ce, ki), joiny(ce, ki));
            } else if (d < g) {
                // Along the circle: centre and radius stay.
                joinx(ce, ki) = joinx(ne, kj);
                joiny(ce, ki) = joiny(ne, kj);
            }
        }
    }
    pth.fixgaptolerance = keptlimit;
}

// ---------------------------------------------------------------- arcs above the maximum radius

enum class arcoutcome { none, declined, done };

// One arc replaced by n lines (its chord for n below 2), linked into its place in the path.
void replacearc(int k, int n, const entityrecord& arc, float r, float a0, float step) {
    entityrecord& e = core.DWG1.entities[k];
    // The links are saved before they are cleared, so the new lines can take the arc's place while
    // the marked arc no longer points into the path.
    const int16_t before = e.prev, after = e.next, path = e.path;
    e.erasemark = 1;
    e.prev = e.next = e.path = 0;
    core.newlayer = arc.layer;
    float fromx = arc.x1, fromy = arc.y1;
    int16_t last = 0, first = 0;
    const int segments = n > 1 ? n : 1;
    for (int m = 1; m <= segments; ++m) {
        // The last line ends on the arc's stored end point, not on a computed one, so rounding
        // cannot open the contour. For a0 = 0, a quarter turn and n = 4, the inner points lie at
        // 22.5, 45 and 67.5 degrees.
        float tox = arc.x2, toy = arc.y2;
        if (m < segments) {
            const double a = a0 + static_cast<double>(m) * step;
            tox = static_cast<float>(arc.xc + r * std::cos(a));
            toy = static_cast<float>(arc.yc + r * std::sin(a));
        }
        core.penpos = {fromx, fromy};
        // addentity is given the start in penpos and the offset in preg, with core.ic = 1 for a
        // line.
        core.preg = {tox - fromx, toy - fromy};
        core.ic = 1;
        addentity();
        if (core.statusflag != 0) {
            // A segment too short to add: the next one starts where this one would have.
            core.statusflag = 0;
            continue;
        }
        // The new line is the last in the table. Its end is written again from tox and toy, the
        // same values the next line starts from.
        entityrecord& s = core.DWG1.entities[core.DWG1.NLS];
        s.x2 = tox, s.y2 = toy;
        s.path = path;
        s.prev = last;
        if (last != 0) core.DWG1.entities[last].next = core.DWG1.NLS;
        else first = core.DWG1.NLS;
        last = core.DWG1.NLS;
        fromx = tox, fromy = toy;
    }
    if (first == 0) return;
    // The outer links are tied only now, because the first and last lines are not known until the
    // segments that failed have been passed over.
    core.DWG1.entities[first].prev = before;
    core.DWG1.entities[last].next = after;
    if (before != 0 && entityinuse(before)) core.DWG1.entities[before].next = first;
    if (after > 0 && entityinuse(after)) core.DWG1.entities[after].prev = last;
}

// Marks arcs above the machine's radius, asks what to do and replaces them by lines. The outcome
// steers tidydrawing: declined also skips its blank text step, none lets it carry on. Only done
// goes through erasemarked, which also takes in the marks from the earlier scan.
arcoutcome replacelargearcs() {
    int16_t found = 0;
    float largest = 0;
    for (int k = 1; k <= core.DWG1.NLS; ++k) {
        entityrecord& e = core.DWG1.entities[k];
        e.workmark = 0;
        if (!isarc(e.kind)) continue;
        core.indexreg = static_cast<int16_t>(k);
        getentitychecked();
        core.ic = e.kind;
        if (core.radius > settings.maxarcradius) {
            e.workmark = 1;
            if (found < INT16_MAX) ++found;
            if (core.radius > largest) largest = core.radius;
        }
    }
    if (found == 0) return arcoutcome::none;

    if (settings.unitfactor < core.tolerance) settings.unitfactor = 1;
    // Millimetres per foot or per metre, for display and entry: a maximum of 5000 is shown as 5
    // metres, and an entry of 4 becomes 4000.
    const float divisor = settings.inchinput != 0 ? 304.8f : 1000.0f;
    const std::string unit = settings.inchinput != 0 ? msg(22, 39, " Feet") : msg(22, 41, " Metres");
    if (!askyes(msg(27, 45, "Radius ") + strsingle(largest / divisor) + unit + msg(19, 3, " found > machine maximum") +
                     strsingle(settings.maxarcradius / divisor) + msg(19, 4, "  Replace with multiple line segments")))
        return arcoutcome::declined;

    float newmaximum = settings.maxarcradius;
    // Nest mode takes the limit from the settings without asking; the divergence below is handled
    // the same way.
    if (core.nestmode == 0) {
        uis.plainnumber = 1;
        core.qntext = msg(23, 5, "Maximum radius ") + unit;
        core.realreg = settings.maxarcradius / divisor;
        qn(11);
        if (core.cancelflag != 0 || core.realreg < core.tolerance) return arcoutcome::declined;
        newmaximum = static_cast<float>(core.realreg) * divisor;
    }

    bool replace = true;
    if (pth.arcdivergence < core.tolerance) pth.arcdivergence = core.gaptolerance;
    if (core.nestmode == 0) {
        core.qntext = msg(19, 5, "Maximum divergence from true arc ");
        core.realreg = pth.arcdivergence;
        qn(11);
        // Unlike a cancel at the radius question, this one keeps the large arcs but still goes on
        // to erase the marked entities and return done.
        if (core.cancelflag != 0 || core.realreg < core.tolerance) replace = false;
        else pth.arcdivergence = static_cast<float>(core.realreg);
    }

    if (replace) {
        // The table size before any line is added. It keeps the replacing loop off the new lines
        // and later tells which entities to draw and count.
        const int16_t before = core.DWG1.NLS;
        // A chord c on radius R stands off the arc by c * c / (8 * R), solved here for c. With R =
        // 1000 and a divergence of 0.1 the chord is about 28.28; on an arc of radius 2000 the same
        // chord strays by only 0.05.
        const double chord = std::sqrt(8.0 * newmaximum * pth.arcdivergence);
        for (int k = 1; k <= before; ++k) {
            if (core.DWG1.entities[k].workmark == 0) continue;
            // A copy, as replacearc clears the links of the table's own record while it still
            // needs the geometry.
            const entityrecord arc = core.DWG1.entities[k];
            core.indexreg = static_cast<int16_t>(k);
            getentitychecked();
            const float r = core.radius, a0 = core.startangle, sweep = core.anglereg;
            const bool full = core.fullcircle == 1;
            core.ic = arc.kind;
            if (r < core.tolerance || pth.arcdivergence < core.tolerance) break;
            const double length = full ? 2 * M_PI * r : std::fabs(static_cast<double>(r) * sweep);
            double count = roundhalfeven(length / chord);
            // The count is made even: a quarter arc of radius 2000 is 3141.6 long, which at 28.28
            // gives 111 and then 112. An arc of at most half a chord rounds to 0 and becomes a
            // single line.
            if (std::fmod(count, 2.0) != 0) count += 1;
            // A whole circle needs a closed chain; its chord would be a zero-length line.
            if (full && count < 4) count = 4;
            // The arc goes only when all of its lines fit in the table.
            if (count > static_cast<double>(core.entitycapacity - core.DWG1.NLS)) break;
            const int n = static_cast<int>(count);
            // The step carries the turning direction. A full circle takes it from the sign of the
            // kind, other arcs from their signed sweep.
            const double step = n > 1 ? static_cast<double>(full ? (arc.kind > 0 ? core.twopi : -core.twopi) : sweep) / n : 0;
            replacearc(k, n, arc, r, a0, static_cast<float>(step));
        }
        // The new lines are drawn in a colour of their own, after which the previous pen returns.
        const int16_t kept = currentpen();
        setcurrentpen(settings.pencolours[9]);
        setpencolour();
        for (int k = before + 1; k <= core.DWG1.NLS; ++k) {
            core.NL = static_cast<int16_t>(k);
            plotent2();
        }
        setcurrentpen(kept);
        setpencolour();
        // The net change: 2 arcs replaced by 224 lines are reported as 222 added.
        core.qntext = strsingle(static_cast<float>(core.DWG1.NLS - before - found)) + msg(19, 6, " Entities added");
        if (core.nestmode != 0) {
            qn(5);
            waitsecs(1);
        } else {
            uis.msgboxmode = 1;
            qn(7);
        }
    }
    core.quieterase = 1;
    erasemarked();
    return arcoutcome::done;
}

bool blanktext(const std::string& text) {
    // Works on a copy, so trimming never alters the entity's text. An empty string counts as blank
    // too.
    std::string t = text;
    trimspaces(t);
    return t.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

// Takes the entity number from core.indexreg and leaves the length in core.vectorlength. A line's
// length comes from getentity, an arc's is sweep times radius without sign, and other kinds give
// 0. For arcs core.ic is set back to the kind.
void entitylength() {
    getentity();
    const int16_t kind = core.ic;
    if (isarc(kind)) {
        getentitychecked();
        core.vectorlength = std::fabs(core.anglereg * core.radius);
        core.ic = kind;
    } else if (kind != 1) {
        core.vectorlength = 0;
    }
}

// Runs the steps in a fixed order: blocks and paths are dealt with, tiny arcs converted, the
// points sorted, debris marked, gaps closed, large arcs replaced and blank texts marked. A refusal
// or a cancel on the way skips the later steps but still reaches the closing lines. With fewer
// than two entities only the last two steps apply.
void tidydrawing() {
    const bool keptredraw = gfx.PLOTAREA.persistentredraw;
    gfx.PLOTAREA.persistentredraw = false;
    pth.fixgaptolerance = 0.2f;
    pth.cadfixflag = exch.cadfixopt;
    pth.erasecount = 0;
    core.cancelflag = 0;
    // Both tolerances are set here, before the helpers above compare against them.
    core.widetolerance = core.coarsetolerance = 1000 * core.tolerance;

    bool finish = true;  // the steps after the arc replacement run
    if (core.DWG1.NLS >= 2) {
        bool ended = false;
        if (core.DWG1.blockcount > 0) {
            // A quiet run, or a control that allows it, drops the blocks without a question;
            // answering no ends the tidy-up.
            if (pth.quietflag == 0 && !removesblocksquietly(settings.currentcontrol) && !askyes(msg(18, 2, "Remove blocks"))) ended = true;
            else clearlayerpaths();
        }
        if (!ended) {
            gfx.PLOTAREA.mousepointer = 11;
            if (core.DWG1.pathcount > 0) {
                int marking = 0;
                for (int p = 1; p <= core.DWG1.pathcount && core.DWG1.paths.valid(p); ++p) {
                    const int16_t process = core.DWG1.paths[p].process;
                    if (processexists(process) && nc.processclass[static_cast<std::size_t>(process)] == 1) ++marking;
                }
                if (pth.quietflag == 0) {
                    statusline(strsingle(static_cast<float>(marking)) + msg(19, 1, " marking layers found"));
                    waitsecs(0.5f);
                }
                // Paths are deleted only when some are not marking paths and printrun is set. A
                // cancel during this ends the tidy-up.
                if (core.DWG1.pathcount > marking && gfx.printrun != 0) deletepaths();
                if (core.cancelflag != 0) ended = true;
            }
        }
        if (!ended) {
            // Before the points are sorted, so the scan already treats the converted arcs as
            // lines.
            if (pth.cadfixflag != 0) tinyarcs();
            buildpointarrays(0);
            if (core.sortedpoints.count == 0) ended = true;
        }
        if (!ended) {
            scanpoints();
            gfx.PLOTAREA.mousepointer = 0;
            // After the scan, so that duplicates already marked are not pulled onto other ends.
            if (pth.cadfixflag != 0) closegaps();
        }
        if (ended) finish = false;
    }
    // The finish test comes first, so a user who has already cancelled is not asked about the
    // arcs.
    if (finish && replacelargearcs() == arcoutcome::declined) finish = false;
    if (finish) {
        for (int k = 1; k <= core.DWG1.NLS; ++k) {
            entityrecord& e = core.DWG1.entities[k];
            if (e.kind != 3 || e.erasemark != 0 || !blanktext(e.text)) continue;
            core.qntext = msg(19, 7, "Blank text");
            if (pth.quietflag != 0) qn(5);
            givemark(k);
        }
    }

    core.cancelflag = 0;
    gfx.PLOTAREA.mousepointer = 0;
    // The points are rebuilt on every way out, since ends may have moved and entities been added
    // or erased.
    buildpointarrays(1);
    // Quiet mode holds for one call; a caller must set the flag again before the next.
    pth.quietflag = 0;
    gfx.PLOTAREA.persistentredraw = keptredraw;
}

namespace {
}

}  // namespace cnc
