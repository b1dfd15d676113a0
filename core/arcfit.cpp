// Arc fitting along a chain: runs of short lines on one circle become an arc, runs of
// collinear lines one line, touching arcs of one circle one arc. Absorbed entities leave the
// chain marked for erasure; the table is compacted once at the end.

#include "core/arcfit.h"

#include <cmath>
#include <utility>

#include "core/addentity.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/neighbourroutines.h"
#include "core/registers.h"
#include "core/corestate.h"
#include "core/hooks.h"

namespace cnc {

namespace {

entityrecord& row(int n) { return core.DWG1.entities[n]; }

// The next entity of n along the chain, 0 at its end (or for a link outside the table).
int16_t following(int16_t n) {
    const int16_t next = row(n).next;
    return entityinuse(next) ? next : 0;
}

float linelength(const entityrecord& e) { return distanceof(e.x1, e.y1, e.x2, e.y2); }

// Overwrites indexreg and anglereg, so a caller keeps the returned angle in a local.
float directionof(int16_t n) {
    core.indexreg = n;
    getentitydirection();
    return core.anglereg;
}

// The walk of one phase: the run start E, its moves, and the bound that keeps a ring from
// being walked for ever.
struct walk {
    // Read afresh for each phase. The first entity can only take others in, never be absorbed
    // itself while it is E, so its index stays good from phase to phase.
    int16_t e = core.chainfirst;
    int moves = 0;
    bool over = false;

    explicit walk() {
        if (!entityinuse(e)) over = true;
        core.arcfitworking = 1;
        core.arcfitrun = e;
        core.arcfitcandidate = 0;
    }
    bool tick() {
        // Every step to a new run and every absorption counts. With NLS = 3 the fifth move ends
        // the phase.
        if (++moves > core.DWG1.NLS + 1) over = true;
        return !over;
    }
    // The next run starts at E's next.
    void advance() {
        const int16_t next = following(e);
        // The flags are looked at here and not in restart or absorb, so a cancel takes effect at
        // the next advance.
        if (next == 0 || core.cancelflag != 0 || core.statusflag != 0) {
            over = true;
            return;
        }
        e = next;
        core.arcfitrun = e;
        tick();
    }
    // The next run starts at the candidate n.
    void restart(int16_t n) {
        // In a closed chain the last entity is not taken as a run start, since the run would go on
        // across the closing point into the first entity.
        if (n == core.chainlast && core.chainclosed != 0) {
            over = true;
            return;
        }
        e = n;
        core.arcfitrun = e;
        tick();
    }
    // n leaves the chain; true when the phase goes on with the same E.
    bool absorb(int16_t n) {
        // The link must be read before n is cleared. E's geometry has to be extended by the caller
        // beforehand, because this only relinks. The row itself stays in the table, which keeps
        // all other indices valid during the phases.
        const int16_t m = following(n);
        row(e).next = m;
        if (m != 0) row(m).prev = e;
        entityrecord& gone = row(n);
        gone.erasemark = 1;
        gone.next = 0;
        gone.prev = 0;
        if (following(e) == 0 || (n == core.chainlast && core.chainclosed != 0)) {
            over = true;
            return false;
        }
        return tick();
    }
    // E's next as the candidate; 0 ends the phase (a ring closed on E itself included).
    int16_t candidate() {
        const int16_t n = following(e);
        if (n == 0 || n == e) over = true;
        core.arcfitcandidate = over ? 0 : n;
        return core.arcfitcandidate;
    }
};

bool isline(int16_t n) { return row(n).kind == 1; }
bool isarc(int16_t n) { return row(n).kind == 2 || row(n).kind == -2; }

// Distance of point (x, y) from the circle about c of the signed fitted radius.
float offcircle(float x, float y, vector2 c) { return std::fabs(distanceof(x, y, c.x, c.y) - core.radiusreg); }

// fitcircle through start s, through-point q and end t; the centre into entxc, entyc.
void fit(vector2 s, vector2 q, vector2 t) {
    core.entx1 = s.x;
    core.enty1 = s.y;
    core.entx2 = q.x;
    core.enty2 = q.y;
    core.thirdpoint = t;
    fitcircle();
}

// Grows an arc inside row E: s stays the start of the run, t is its present end and a the
// direction of the line last taken in. E is still a line until the first fit succeeds; from then
// on its kind is 2 or -2 and the other branch below applies.
void arcsfromlines() {
    walk w;
    while (!w.over) {
        const int16_t e = w.e;
        if (!isline(e) || linelength(row(e)) > core.fitmaxlength) {
            w.advance();
            continue;
        }
        const vector2 s{row(e).x1, row(e).y1};
        vector2 t{row(e).x2, row(e).y2};
        float a = directionof(e);
        int16_t sense = 0;
        // c0 keeps the centre of the first fit as the reference for drift, while c follows the
        // latest fit.
        vector2 c0, c;
        for (;;) {
            const int16_t n = w.candidate();
            if (n == 0) break;
            const entityrecord& cand = row(n);
            if (!isline(n) || linelength(cand) > core.fitmaxlength) {
                w.advance();
                break;
            }
            if (distanceof(cand.x1, cand.y1, t.x, t.y) > core.fitdeviation) {
                w.restart(n);
                break;
            }
            const float b = directionof(n);
            const float turn = std::fabs(b - a) / core.degree;
            // Headings on both sides of zero differ by nearly a full turn: 359 and 2 degrees give
            // 357, a true turn of 3, which passes with a limit of 10 because 357 >= 350. The
            // negated form also turns away a NaN.
            if (!(turn <= core.fitanglelimit || turn >= 360 - core.fitanglelimit)) {
                w.restart(n);
                break;
            }
            const vector2 nend{cand.x2, cand.y2};
            if (isline(e)) {
                const float l = linelength(cand);
                // p is where the candidate would end if it kept E's direction; a nearby real end
                // means there is no bend to fit.
                const vector2 p{cand.x1 + l * static_cast<float>(std::cos(a)), cand.y1 + l * static_cast<float>(std::sin(a))};
                if (distanceof(nend.x, nend.y, p.x, p.y) < core.fitdeviation) {  // collinear: left to phase 2
                    w.restart(n);
                    break;
                }
                fit(s, t, nend);
                if (core.ic == 0) {
                    w.restart(n);
                    break;
                }
                sense = core.ic;
                const vector2 centre{core.entxc, core.entyc};
                // Three points not on one line always lie on some circle, so two lines prove
                // nothing. The line after them must also end on the circle; with no further line,
                // the pair is accepted only if it begins the chain.
                const int16_t m = following(n);
                bool ahead;
                if (m == 0)
                    ahead = e == core.chainfirst;
                else
                    ahead = isline(m) && offcircle(row(m).x2, row(m).y2, centre) <= core.fitdeviation;
                if (!ahead) {
                    w.restart(n);
                    break;
                }
                entityrecord& run = row(e);
                // The sign of kind carries the direction of the arc, and changing it here is what
                // makes isline(e) false for the next candidate.
                run.kind = static_cast<int16_t>(2 * sense);
                run.xc = centre.x;
                run.yc = centre.y;
                run.x2 = nend.x;
                run.y2 = nend.y;
                c0 = centre;
                c = centre;
            } else {
                if (offcircle(nend.x, nend.y, c) > core.fitdeviation) {
                    w.restart(n);
                    break;
                }
                // arcangles works on entity NL, so E is lent to it and the former NL put back at
                // once.
                const int16_t keptnl = core.NL;
                core.NL = e;
                hooks().arcangles();
                core.NL = keptnl;
                // The refit runs through the middle of the present arc, so the new circle keeps to
                // the shape already gathered: angles 0.2 and 1.0 give a through-point at 0.6.
                const double mid = (static_cast<double>(core.startangle) + core.endangle) / 2;
                const vector2 q{core.entxc + core.radius * static_cast<float>(std::cos(mid)), core.entyc + core.radius * static_cast<float>(std::sin(mid))};
                fit(s, q, nend);
                entityrecord& run = row(e);
                if (core.ic == 0) {
                    // No circle comes out of the fit, so the centre already stored in E is kept
                    // and only the end moves.
                    if (e == core.chainfirst && n == core.chainlast) {
                        run.x2 = nend.x;  // the chain closes into a full circle
                        run.y2 = nend.y;
                    } else {
                        w.restart(n);
                        break;
                    }
                } else {
                    // A change of sense means the path bends the other way, which one arc cannot
                    // follow.
                    if (core.ic != sense) {
                        w.restart(n);
                        break;
                    }
                    const vector2 centre{core.entxc, core.entyc};
                    // Measured against the first centre, so that many small shifts cannot add up
                    // unnoticed. A run whose end has come back to its start is exempt.
                    if (distanceof(s.x, s.y, nend.x, nend.y) > core.fitdeviation &&
                        distanceof(centre.x, centre.y, c0.x, c0.y) > core.fitdeviation) {
                        w.restart(n);
                        break;
                    }
                    run.xc = centre.x;
                    run.yc = centre.y;
                    run.x2 = nend.x;
                    run.y2 = nend.y;
                    c = centre;
                }
            }
            t = nend;
            if (!w.absorb(n)) break;
            // Each turn is measured from the line just absorbed; against the first line, a long
            // arc would soon exceed the angle limit.
            a = b;
        }
    }
}

void collinearlines() {
    walk w;
    while (!w.over) {
        const int16_t e = w.e;
        // Only the line that starts a run is held to fitmaxlength; the lines joined to it may be
        // longer.
        if (!isline(e) || linelength(row(e)) > core.fitmaxlength) {
            w.advance();
            continue;
        }
        const vector2 s{row(e).x1, row(e).y1};
        vector2 t{row(e).x2, row(e).y2};
        const float a = directionof(e);
        // The rotation is set once per run and must stay in rotmatrix until the run ends. After
        // it, the y of a point relative to s is its distance sideways from the first line.
        core.anglereg = -a;
        setrotation();
        int absorbed = 0;
        for (;;) {
            const int16_t n = w.candidate();
            if (n == 0) break;
            const entityrecord& cand = row(n);
            if (!isline(n)) {
                w.advance();
                break;
            }
            if (distanceof(cand.x1, cand.y1, t.x, t.y) > core.fitdeviation) {
                w.restart(n);
                break;
            }
            const float l = linelength(cand);
            const vector2 p{cand.x1 + l * static_cast<float>(std::cos(a)), cand.y1 + l * static_cast<float>(std::sin(a))};
            if (distanceof(cand.x2, cand.y2, p.x, p.y) > core.fitdeviation) {
                w.restart(n);
                break;
            }
            // Small side steps add up. With a deviation of 0.01, three candidates each 0.004 aside
            // pass the test above, yet the third ends 0.012 off the first line and is refused
            // here.
            if (absorbed >= 2) {
                // The merged line must stay within the deviation of the run's first line.
                core.vectorreg = {cand.x2 - s.x, cand.y2 - s.y};
                rotatexy();
                if (std::fabs(core.vectorreg.y) > core.fitdeviation) {
                    w.restart(n);
                    break;
                }
            }
            row(e).x2 = cand.x2;
            row(e).y2 = cand.y2;
            t = {cand.x2, cand.y2};
            ++absorbed;
            if (!w.absorb(n)) break;
        }
    }
}

// Mid point of arc n and its distance from the circle about c of radius r.
float midoffcircle(int16_t n, vector2 c, float r) {
    const int16_t keptnl = core.NL;
    core.NL = n;
    hooks().arcangles();
    core.NL = keptnl;
    // Ends on the circle do not suffice, as an arc of another radius can share them; its middle
    // gives it away.
    const double mid = (static_cast<double>(core.startangle) + core.endangle) / 2;
    const float x = core.entxc + core.radius * static_cast<float>(std::cos(mid));
    const float y = core.entyc + core.radius * static_cast<float>(std::sin(mid));
    return std::fabs(distanceof(x, y, c.x, c.y) - r);
}

void mergearcs() {
    walk w;
    while (!w.over) {
        const int16_t e = w.e;
        if (!isarc(e)) {
            w.advance();
            continue;
        }
        core.indexreg = e;
        getentitychecked();
        const vector2 s{core.entx1, core.enty1};
        vector2 t{core.entx2, core.enty2};
        vector2 c{core.entxc, core.entyc};
        // r stays that of the first arc for the whole run. The register core.radius does not serve
        // for this, and is loaded again from r before arc2points.
        const float r = core.radius;
        for (;;) {
            const int16_t n = w.candidate();
            if (n == 0) break;
            // Arcs of opposite direction differ in the sign of kind, so they are never joined.
            if (row(n).kind != row(e).kind) {
                w.advance();
                break;
            }
            const entityrecord& cand = row(n);
            const vector2 nend{cand.x2, cand.y2};
            if (distanceof(cand.x1, cand.y1, t.x, t.y) > core.fitdeviation ||
                std::fabs(distanceof(nend.x, nend.y, c.x, c.y) - r) > core.fitdeviation || midoffcircle(n, c, r) > core.fitdeviation) {
                w.restart(n);
                break;
            }
            const float chord = distanceof(nend.x, nend.y, s.x, s.y);
            // No circle of radius r reaches two points further apart than its diameter, so the
            // candidate is flagged and begins the next run.
            if (chord > 2 * r + core.tolerance) {
                core.NL = n;
                flagentity();
                w.restart(n);
                break;
            }
            entityrecord& run = row(e);
            // When the ends practically meet, radius and end points no longer fix a centre, so the
            // old one is kept. Otherwise the centre is worked out anew for the wider chord, with
            // the previous centre handed over as sidepoint.
            if (chord >= core.fitdeviation) {
                core.arcsign = 1;
                core.sidepoint = c;
                core.radius = r;
                core.entx1 = s.x;
                core.enty1 = s.y;
                core.entx2 = nend.x;
                core.enty2 = nend.y;
                arc2points();
                run.xc = core.entxc;
                run.yc = core.entyc;
            }
            run.x2 = nend.x;
            run.y2 = nend.y;
            t = nend;
            c = {run.xc, run.yc};
            if (!w.absorb(n)) break;
        }
    }
}

// A stop ends just the phase it occurred in; flags left set would halt the next phase at its first
// advance.
void endphase() {
    core.cancelflag = 0;
    core.statusflag = 0;
}

}  // namespace

void fitarcs() {
    hooks().resetarcfit();
    arcsfromlines();
    endphase();
    collinearlines();
    endphase();
    // Runs again because the collinear phase has changed the lines, and joined lines can form arcs
    // that the first pass did not find.
    arcsfromlines();
    endphase();
    if (core.fitmergearcs != 0) {
        mergearcs();
        endphase();
    }
    // Erasing waits until the phases are over, as the walks hold row indices. Without cleanup the
    // absorbed rows remain in the table, marked and unlinked.
    if (core.fitcleanup != 0) {
        core.quieterase = 1;
        erasemarked();
        hooks().clearpathmarks();
    }
    core.arcfitworking = 0;
    core.cancelflag = 0;
    core.statusflag = 0;
}

void fitcircle() {
    // circle3points takes the end in entx2/enty2 and the through-point in thirdpoint.
    std::swap(core.entx2, core.thirdpoint.x);
    std::swap(core.enty2, core.thirdpoint.y);
    circle3points();
    // Swapped back so that the caller finds the through-point and the end where it put them.
    std::swap(core.entx2, core.thirdpoint.x);
    std::swap(core.enty2, core.thirdpoint.y);
    if (std::fabs(core.radiusreg) > hooks().maxarcradius()) {
        // ic = 0 is the sign for "no usable circle" that arcsfromlines tests after each fit.
        core.ic = 0;
        core.statusflag = 1;
    }
}

void flagentity() {
    // NL may be stale or 0; then nothing is drawn or marked.
    if (!entityinuse(core.NL)) return;
    hooks().setcurrentpen(hooks().pencolour(15));
    hooks().setpencolour();
    hooks().plotent2();
    row(core.NL).workmark = 1;
}

}  // namespace cnc
