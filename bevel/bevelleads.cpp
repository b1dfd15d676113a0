// Leads of the bevel passes: a ramp in along which the head tilts from upright to the pass
// tilt, a ramp out along which it tilts back, transitions between a chain and its neighbour,
// end loops and offset steps. Every lead is a line entity of the path told apart by its marker.
#include <algorithm>
#include <cmath>

#include "bevel/bevel.h"
#include "bevel/bevelgeometry.h"
#include "bevel/bevelstate.h"
#include "core/addentity.h"
#include "core/numbers.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"

namespace cnc {

using namespace bev;

namespace {

double reversestart(const entityrecord& e) { return half(startdir(e) + pi); }
bool touching(vector2 a, vector2 b) { return gap(a, b) < core.endtolerance; }
// Counts the set bits among the lowest three: 5 gives 1 + 0 + 1 = 2.
int16_t faces(int16_t imp) { return static_cast<int16_t>((imp & 1) + (imp & 2) / 2 + (imp & 4) / 4); }

// Last entity of the run of equal start tilts from x.
int16_t sametiltrun(int16_t x) {
    int16_t r = x;
    for (int steps = 0; steps < core.DWG1.NLS; ++steps) {
        const int16_t n = ent(r).next;
        // Each tilt is compared with that of x, not with its neighbour's, so small differences
        // cannot add up along the run. Returning to x ends the run on a closed chain.
        if (!core.DWG1.entitynumberok(n) || n == x || std::fabs(ent(n).bevelhead[0] - ent(x).bevelhead[0]) > core.tolerance) break;
        r = n;
    }
    return r;
}

// Working state that addbevelleads hands from pass to pass. S and E keep points fixed by the first
// pass, from which later passes aim their own ramps. The pointers mode and before refer to the
// caller's arguments, so writing through them changes what the caller sees; after is a plain copy.
struct leadwork {
    int16_t k = 1, count = 1, side = -1, map1 = 1;
    bool reversed = false;
    float K = 0, T = 0;
    vector2 S, E;  // saved start and end points of the first listed pass
    int16_t* mode = nullptr;
    int16_t* before = nullptr;
    int16_t after = 0;
};

// Bridges a gap before N with a line that tilts from the end tilt of the previous entity to the
// start tilt of N. Where the two touch no line is made, yet S is still set to the start of N.
void transitionjoin(leadwork& w, int16_t N) {
    const int16_t B = ent(N).prev;
    if (core.DWG1.entitynumberok(B) && !touching(endof(ent(B)), startof(ent(N)))) {
        const int16_t n = newline(endof(ent(B)), startof(ent(N)), N);
        if (n != 0) {
            ent(n).bevelhead[0] = ent(B).bevelhead[1];
            ent(n).bevelhead[1] = ent(N).bevelhead[0];
            ent(n).role = 6;
            linkbefore(n, N);
        }
    }
    w.S = startof(ent(N));
}

// Join for junction 4, chosen by the sign of N's start tilt. Positive gets a transition, negative
// a stretched or new line from the entity before the run, and upright nothing unless the first of
// two passes came from the second slot. In each case mode becomes 1, so the join before the run
// counts as done.
void tangentjoin(leadwork& w, int16_t N) {
    if (w.k == 1) w.S = startof(ent(N));
    const float s = ent(N).bevelhead[0];
    if (std::fabs(s) < core.tolerance) {
        if (w.count == 2 && w.map1 == 2) transitionjoin(w, N);
        *w.mode = 1;
        return;
    }
    if (s > core.tolerance) {
        transitionjoin(w, N);
        *w.mode = 1;
        return;
    }
    const int16_t B = w.count == 1 ? *w.before : ent(N).prev;
    const int16_t before = *w.before;
    if (core.DWG1.entitynumberok(B) && core.DWG1.entitynumberok(before) && !touching(endof(ent(B)), startof(ent(N)))) {
        // A ramp in that is already there is stretched to N instead of getting a second line
        // behind it.
        if (marker(ent(before)) == 3) {
            ent(before).x2 = ent(N).x1, ent(before).y2 = ent(N).y1;
            ent(before).bevelhead[1] = ent(N).bevelhead[0];
        } else {
            vector2 from = endof(ent(before));
            // With several passes the line starts one kerf to the side: an entity heading along 0
            // degrees has its reverse at 180, and side -1 makes that 90.
            if (w.count > 1) from = along(from, reversestart(ent(before)) + w.side * pi / 2, w.K);
            const int16_t n = newline(from, startof(ent(N)), N);
            if (n != 0) {
                entityrecord& r = ent(n);
                r.bevelhead[0] = ent(before).bevelhead[1];
                r.bevelhead[1] = ent(N).bevelhead[0];
                r.role = 6;
                r.bevelhead[3] = static_cast<float>(turn(startdir(r) + pi));
                linkentities(B, n);
                linkentities(n, N);
            }
        }
    }
    *w.mode = 1;
}

void kerfshift(leadwork& w, int16_t N, int16_t pass2) {
    // Acts while the first pass is handled and not again, so the kerf is applied once however many
    // passes follow.
    if (w.k != 1) return;
    if (w.count == 3) pointalong(pass2, w.K);
    else if (w.count == 2 && w.map1 == 2) trimentityend(sametiltrun(N), w.K);
}

// General lead in; returns whether the pass has its offset step.
bool generalleadin(leadwork& w, int16_t N, float D) {
    // Lays the ramp in before N. The first pass sets its start from an angle and the ramp length,
    // later passes begin at the saved S. The result tells generalleadout whether to make a
    // matching offset step, and it is returned even when the ramp itself could not be made.
    vector2 start, vec;
    const vector2 ns = startof(ent(N));
    const int16_t jb = bevel.junctionbefore;
    if (w.k == 1) {
        if (w.count == 1 && std::fabs(bevel.bevelangle) >= core.tolerance && jb == 4) {
            transitionjoin(w, N);
            *w.mode = 1;
            return false;
        }
        double a = turn(reversestart(ent(N)));
        // The ramp starts behind N on its reverse direction, swung by 135 degrees for junction 3
        // or a reversed path and by 45 for junction 4.
        if (jb == 3 || w.reversed) a += w.side * 3 * pi / 4;
        else if (jb == 4) a += w.side * pi / 4;
        start = along(ns, a, bevel.ramplengthmm);
        vec = {ns.x - start.x, ns.y - start.y};
    } else {
        start = w.S;
        vec = {ns.x - start.x, ns.y - start.y};
        const double len = std::hypot(vec.x, vec.y);
        if (w.K > 0 && len > core.tolerance) {
            const double m = (w.k == 3 && w.count == 3) ? 3 : 2;
            // Later ramps start nearer to their pass: with a kerf of 1.5 the second moves 3 and
            // the third of three 4.5. The limit keeps the start from passing the target.
            const double move = std::min(len, m * w.K);
            start = along(start, std::atan2(vec.y, vec.x), move);
            vec = {ns.x - start.x, ns.y - start.y};
        }
    }
    const bool offsetflag = (jb == 3 || w.reversed) && std::fabs(D) > core.tolerance && !isarc(ent(N));
    vector2 target = ns;
    // The ramp ends beside the start of N at distance D, and a second line at full tilt then steps
    // across to N. The ramp's start stays put, so just the vector is worked out anew.
    if (offsetflag) target = along(ns, turn(reversestart(ent(N)) + w.side * pi / 2), D);
    if (offsetflag) vec = {target.x - start.x, target.y - start.y};
    const int16_t R = newline(start, {start.x + vec.x, start.y + vec.y}, N);
    if (R == 0) return offsetflag;
    ent(R).bevelhead[0] = 0;
    ent(R).bevelhead[1] = ent(N).bevelhead[0];
    ent(R).role = 3;
    linkbefore(R, N);
    // addoxyleads takes the last entity of the table as its ramp and looks at the entity after it,
    // so it runs after the linking and before the next newline.
    if (nc.oxybevel != 0 && core.DWG1.entitynumberok(ent(R).next) && faces(ent(ent(R).next).weldjoint.ImpOpt) > 1) addoxyleads();
    if (offsetflag) {
        const int16_t n = newline(endof(ent(R)), ns, N);
        if (n != 0) {
            ent(n).bevelhead[0] = ent(n).bevelhead[1] = ent(N).bevelhead[0];
            ent(n).role = 3;
            linkbefore(n, N);
        }
    }
    if (w.k == 1) {
        w.S = startof(ent(R));
        const int16_t P = ent(R).prev;
        // An earlier join already left a step and a ramp in here. The step is bent to the new
        // ramp's start and linked straight to it, and the old ramp is passed over. It is merely
        // marked for erasing, so the entity numbers in use here keep their meaning.
        if (markerof(P) == 3 && markerof(ent(P).prev) == 5) {
            const int16_t Q = ent(P).prev;
            ent(Q).x2 = w.S.x, ent(Q).y2 = w.S.y;
            ent(Q).role = 5;
            core.indexreg = Q;
            clearentitybevel();
            drawin(Q, 14, 1);
            ent(P).erasemark = 1;
            linkentities(Q, R);
            *w.before = Q;
            *w.mode = 1;
        }
    }
    return offsetflag;
}

// Closes the pass with a line to the start of w.after on which the tilt falls to zero. The same
// direction is stored for both ends in bevelhead, so it stays constant along the line.
void endloop(leadwork& w, int16_t N, int16_t A) {
    if (!touching(endof(ent(N)), startof(ent(A))) && core.DWG1.entitynumberok(w.after)) {
        const int16_t n = newline(endof(ent(N)), startof(ent(w.after)), N);
        if (n != 0) {
            entityrecord& r = ent(n);
            r.bevelhead[0] = ent(N).bevelhead[1];
            r.bevelhead[1] = 0;
            r.role = 7;
            r.bevelhead[2] = r.bevelhead[3] = static_cast<float>(turn(startdir(r) + pi));
            linkentities(N, n);
            linkentities(n, A);
            *w.mode = static_cast<int16_t>(*w.mode | 2);
        }
    }
    if (w.k == 1) w.E = endof(ent(N));
}

// Lays the ramp out after N. The first pass picks a direction from the junction, where an arc in
// the default case turns off by 45 degrees against its own sense; later passes aim at E.
void generalleadout(leadwork& w, int16_t N, float D, bool offsetflag) {
    vector2 start = endof(ent(N)), vec;
    const int16_t ja = bevel.junctionafter;
    if (w.k == 1) {
        double a = turn(enddir(ent(N)));
        if (ja == 3 || w.reversed) a -= w.side * 3 * pi / 4;
        else if (ja == 4) a -= w.side * pi / 4;
        else if (ja == 2) {
        } else if (isarc(ent(N))) a -= arcsign(ent(N)) * pi / 4;
        vec = {static_cast<float>(bevel.ramplengthmm * std::cos(a)), static_cast<float>(bevel.ramplengthmm * std::sin(a))};
    } else {
        vec = {w.E.x - start.x, w.E.y - start.y};
    }
    // Passes before the last go half the way. With a ramp length of 50, three passes and no step,
    // the first ramp is 25 long, E lies at 50, the second pass covers half its way to E and the
    // third all of it.
    if (w.k != w.count) vec = {vec.x / 2, vec.y / 2};
    int16_t from = N;
    bool stepped = false;
    if (offsetflag && std::fabs(D) >= core.tolerance) {
        const vector2 target{start.x + vec.x, start.y + vec.y};
        const vector2 stepend = along(start, reversestart(ent(N)) + w.side * pi / 2, D);
        const int16_t st = newline(start, stepend, N);
        if (st != 0) {
            ent(st).bevelhead[0] = ent(st).bevelhead[1] = ent(N).bevelhead[1];
            ent(st).role = 4;
            linkafter(st, N);
            from = st;
            stepped = true;
            start = stepend;
            // The ramp still has to end at the target fixed before the step, so its vector is
            // taken again from the step's end.
            vec = {target.x - start.x, target.y - start.y};
        }
    }
    const int16_t r = newline(start, {start.x + vec.x, start.y + vec.y}, from);
    if (r == 0) return;
    ent(r).bevelhead[0] = ent(N).bevelhead[0];
    ent(r).bevelhead[1] = 0;
    // Whatever follows the pass directly has role 4; a ramp behind an offset step gets 5.
    ent(r).role = stepped ? 5 : 4;
    linkafter(r, from);
    if (w.k == 1) {
        w.E = endof(ent(r));
        if (w.count > 1) w.E = {w.E.x + vec.x, w.E.y + vec.y};
    }
}

void leadout(leadwork& w, int16_t N, int16_t A, float D, bool offsetflag) {
    // For junction 4 with an entity following, the start tilt decides: positive makes an end loop,
    // negative a line to A that changes from one tilt to the other, upright adds nothing. Other
    // cases go to the general lead out.
    if (bevel.junctionafter == 4 && core.DWG1.entitynumberok(A)) {
        const float t = ent(N).bevelhead[0];
        if (t > core.tolerance) {
            endloop(w, N, A);
            *w.mode = static_cast<int16_t>(*w.mode | 2);
        } else if (t < -core.tolerance) {
            if (touching(endof(ent(N)), startof(ent(A)))) {
                *w.mode = 1;
                return;
            }
            const int16_t n = newline(endof(ent(N)), startof(ent(A)), N);
            if (n != 0) {
                entityrecord& r = ent(n);
                r.bevelhead[0] = ent(N).bevelhead[1];
                r.bevelhead[1] = ent(A).bevelhead[0];
                r.role = 7;
                r.bevelhead[2] = r.bevelhead[3] = static_cast<float>(turn(startdir(r) + pi));
                linkentities(N, n);
                linkentities(n, A);
            }
            *w.mode = static_cast<int16_t>(*w.mode | 2);
        } else {
            *w.mode = static_cast<int16_t>(*w.mode | 2);
        }
        return;
    }
    generalleadout(w, N, D, offsetflag);
}

}  // namespace

// The length is a percentage of the thickness: 60 thick at 50 percent gives 30, while 12 thick
// gives 6 and is raised to 10. The upper limit keeps the value within 16 bits. An unset percentage
// is stored as 50 for later calls too.
void setramplength() {
    if (nc.oxybevel != 0) {
        bevel.ramplengthmm = 50;
        return;
    }
    if (pth.ramplength < core.tolerance) pth.ramplength = 50;
    const double r = roundhalfeven(core.DWG1.thickness * pth.ramplength / 100.0);
    bevel.ramplengthmm = static_cast<int16_t>(std::max(10.0, std::min(r, 30000.0)));
}

// Order matters: the end of entitya is compared with the start of entityb. An invalid number
// leaves the answer at 0.
void entitiestouch() {
    core.answerflag = 0;
    if (!core.DWG1.entitynumberok(pth.entitya) || !core.DWG1.entitynumberok(pth.entityb)) return;
    if (gap(endof(ent(pth.entitya)), startof(ent(pth.entityb))) < core.endtolerance) core.answerflag = 1;
}

// passcount must equal the number of nonzero passes, otherwise statusflag is set to 1 before any
// entity is touched. The pass arguments are references and may come back shifted to the front.
void addbevelleads(int16_t& /*runcount*/, int16_t& pass1, int16_t& pass2, int16_t& pass3, int16_t& passcount, int16_t& mode,
                   int16_t& before, int16_t& after) {
    core.statusflag = 0;
    mode = 0;
    int16_t map[4] = {0, 1, 2, 3};
    leadwork w;
    w.side = pathside();
    w.reversed = pathisreversed();
    bevel.pathreversed = w.reversed ? 1 : 0;
    w.K = core.DWG1.kerf;
    w.T = core.DWG1.thickness;
    w.mode = &mode;
    w.before = &before;
    w.after = after;
    const int z = (pass1 == 0) + (pass2 == 0) + (pass3 == 0);
    if (passcount != 3 - z || passcount < 1) {
        core.statusflag = 1;
        return;
    }
    // Closes the gaps while map remembers the original slots. Passes 5, 0, 9 become 5, 9 with
    // map[2] = 3; the leftover third value is not used, as the loop ends at passcount.
    if (z > 0) {
        if (pass2 == 0) pass2 = pass3, map[2] = map[3];
        if (pass1 == 0) pass1 = pass2, pass2 = pass3, map[1] = map[2], map[2] = map[3];
        if (pass1 == 0) pass1 = pass2, map[1] = map[2];
    }
    w.count = passcount;
    w.map1 = map[1];
    // A lone first pass pulls its neighbours to its own ends. Lines alone are moved, because
    // shifting one end of an arc would take it off its circle.
    if (passcount == 1 && map[1] == 1 && core.DWG1.entitynumberok(pass1) && passnumberof(ent(pass1)) == 1) {
        if (core.DWG1.entitynumberok(before) && isline(ent(before))) ent(before).x2 = ent(pass1).x1, ent(before).y2 = ent(pass1).y1;
        const int16_t L = sametiltrun(pass1);
        const int16_t n = ent(L).next;
        if (core.DWG1.entitynumberok(n) && isline(ent(n))) ent(n).x1 = ent(L).x2, ent(n).y1 = ent(L).y2;
    }
    const int16_t starts[4] = {0, pass1, pass2, pass3};
    for (int16_t k = 1; k <= passcount; ++k) {
        int16_t N = starts[k];
        const int16_t p = map[k];
        w.k = k;
        if (!core.DWG1.entitynumberok(N)) continue;
        // Set afresh for each pass, since the halving below would otherwise add up: 50, 25, 12.
        setramplength();
        if (w.reversed) bevel.ramplengthmm = static_cast<int16_t>(roundhalfeven(bevel.ramplengthmm / 2.0));
        const float s = ent(N).bevelhead[0], e = ent(N).bevelhead[1];
        if (e < -core.tolerance || s < -core.tolerance) setramplength();
        float D = 0;
        if (w.reversed && p != 2) {
            // For a thickness of 20 and a tilt of 45 degrees this is 20; a kerf of 2 then leaves
            // an offset of 18.
            if (passcount == 1) D = static_cast<float>(std::fabs(w.T * std::tan(e)));
            else if (core.DWG1.entitynumberok(bevel.runfirst)) D = static_cast<float>(gap(startof(ent(bevel.runfirst)), startof(ent(N))));
            if (std::fabs(D) > core.tolerance) D -= std::fabs(w.K);
        }
        bool offsetflag = false;
        if (before > 0 && bevel.junctionbefore == 4) {
            if (passcount > 1) kerfshift(w, N, pass2);
            tangentjoin(w, N);
        } else {
            offsetflag = generalleadin(w, N, D);
        }
        const int16_t number = passnumberof(ent(N));
        int16_t A = 0;
        // Walks to the last entity with the same pass number; A is the one after it, or 0 at the
        // end of the chain. The lead in lies before N and is not met. An entity linked to itself
        // drops the pass, and the count ends the walk on a closed chain.
        for (int steps = 0; steps < core.DWG1.NLS; ++steps) {
            const int16_t n = ent(N).next;
            if (n == N) {
                N = 0;
                break;
            }
            if (!core.DWG1.entitynumberok(n) || passnumberof(ent(n)) != number) {
                A = core.DWG1.entitynumberok(n) ? n : 0;
                break;
            }
            N = n;
        }
        if (N <= 0) continue;
        // A lone pass numbered 1 gets its lead out whatever its tilt. Otherwise the last pass goes
        // without one when the end tilt of its first entity is below 0.1 radian, about 5.7
        // degrees.
        if (passcount == 1 && passnumberof(ent(N)) == 1) leadout(w, N, A, D, offsetflag);
        else if (!(k == passcount && std::fabs(e) < 0.1)) leadout(w, N, A, D, offsetflag);
    }
}

}  // namespace cnc
