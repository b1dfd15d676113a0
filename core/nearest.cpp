// Where two lines cross, and the nearest-entity search behind every pick.

#include <cmath>
#include <string>

#include "core/addentity.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/intersect.h"
#include "core/neighbourroutines.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "core/corestate.h"
#include "core/hooks.h"

namespace cnc {

namespace {

// Whether `angle` about the centre lies within the sweep of the arc loaded with its arc values.
bool onsweep(float angle) {
    if (core.fullcircle == 1) return true;
    // Sweep and angle are both measured from the start angle and put through the same
    // calcangle(5). The sweep is copied out first because anglereg is used again for the angle.
    core.anglereg = core.endangle - core.startangle;
    calcangle(5);
    const float sweep = core.anglereg;
    core.anglereg = angle - core.startangle;
    calcangle(5);
    // The comparison follows the direction: with ic above 0 a sweep of 1.5 takes in 1.0 but not
    // 2.0, and otherwise a sweep of -1.5 takes in -1.0 but not -2.0. An angle equal to the sweep
    // is outside.
    return core.ic > 0 ? core.anglereg < sweep : core.anglereg > sweep;
}

}  // namespace

// The radius is the distance from the centre to the first point of the entity getentity loads, so
// that entity must be one with a centre.
void calcradius() {
    getentity();
    core.radiusreg = distanceof(core.entxc - core.entx1, core.entyc - core.enty1);
}

// Loads a start point and an angle for each line of the pair, ready for lineintersection. Here
// entx2, enty2 is the start of the second line, not the end of the first. If either entity is not
// in use the registers stay as they were and no flag is raised, so intersectlines makes the same
// test beforehand.
void setlinepair() {
    if (!entityinuse(core.pairentity1) || !entityinuse(core.pairentity2)) return;
    auto take = [](int16_t n, float& x, float& y, float& angle) {
        const entityrecord& e = core.DWG1.entities[n];
        x = e.x1;
        y = e.y1;
        // A kind above 0 stores its end point, so (2,1) to (5,5) gives the vector (3,4); otherwise
        // x2, y2 is already the direction.
        core.vectorreg = e.kind > 0 ? vector2{e.x2 - e.x1, e.y2 - e.y1} : vector2{e.x2, e.y2};
        calcangle(1);
        calcangle(4);
        angle = core.anglereg;
    };
    take(core.pairentity1, core.entx1, core.enty1, core.anglepair[0]);
    take(core.pairentity2, core.entx2, core.enty2, core.anglepair[1]);
}

// Needs the registers setlinepair fills. The crossing goes to thirdpoint and penpos; parallel
// lines leave both alone and set statusflag to 1, with a message and errorflag only while noplot
// is 0.
void lineintersection() {
    if (std::fabs(core.anglepair[0] - core.anglepair[1]) < core.tolerance) {
        if (core.noplot == 0) {
            core.qntext = "Lines are parallel. Perhaps you have picked the same line twice.";
            hooks().qn(7);
            core.errorflag = 1;
        }
        core.statusflag = 1;
        return;
    }
    // Frame in which S1 -> S2 is the +X axis.
    core.vectorreg = {core.entx2 - core.entx1, core.enty2 - core.enty1};
    // The turn that alignxaxis leaves in anglereg is added to both line angles below, so they are
    // measured in the same frame as d.
    alignxaxis();
    rotatexy();
    const float d = core.vectorreg.x;
    core.lengthreg = d;
    core.anglepair[0] += core.anglereg;
    core.anglepair[1] += core.anglereg;
    const float a0 = core.anglepair[0], a1 = core.anglepair[1];
    // The tangent grows without limit near a right angle, so an upright line gets a branch of its
    // own.
    const bool upright0 = std::fabs(std::fabs(a0) - core.halfpi) < core.tolerance;
    const bool upright1 = std::fabs(std::fabs(a1) - core.halfpi) < core.tolerance;
    float x, y;
    if (!upright0 && !upright1) {
        const float t0 = static_cast<float>(std::tan(a0)), t1 = static_cast<float>(std::tan(a1));
        // The lines are y = x * t0 and y = (x - d) * t1. With d = 10, t0 = 1 and t1 = -1 they meet
        // at x = -10 / -2 = 5, y = 5.
        x = d * t1 / (t1 - t0);
        y = x * t0;
        core.ic = y > 0 ? 1 : -1;
    } else if (!upright0) {
        // The second line stands upright through S2, so the first is read off at x = d.
        x = d;
        y = d * static_cast<float>(std::tan(a0));
    } else {
        // The first line stands upright through S1, so the second is read off at x = 0: with d =
        // 10 and t1 = -1, y is 10.
        x = 0;
        y = -d * static_cast<float>(std::tan(a1));
    }
    // Back to the drawing: the turn is undone first, then S1, the origin of the frame, is added.
    core.vectorreg = {x, y};
    unrotatexy();
    core.thirdpoint = {core.entx1 + core.vectorreg.x, core.enty1 + core.vectorreg.y};
    core.penpos = core.thirdpoint;
}

// The crossing counts only if statusflag is 0 afterwards; it is 1 for an entity not in use or for
// parallel lines.
void intersectlines() {
    core.statusflag = 0;
    if (!entityinuse(core.pairentity1) || !entityinuse(core.pairentity2)) {
        core.statusflag = 1;
        return;
    }
    setlinepair();
    lineintersection();
}

// Searches the entities for the one the click in penpos means, and leaves its number in
// pickedentity, 0 for none, and the snapped point in penpos. Skip values below 1 skip nothing.
// Callers judge by pickedentity, since the error, cancel and status flags are cleared on the way
// out. The pick filter and noplot are cleared too, so they hold for one search and are set again
// before the next.
void findnearest(int16_t skip1, int16_t skip2, int16_t skip3, int16_t skippath) {
    const int16_t icbefore = core.ic;
    const float radiusbefore = core.radius;
    const vector2 click = core.penpos;
    int16_t best = 0;           // the entity found so far
    int16_t lasttested = 0;
    bool lastatquadrant = false;
    vector2 quadrantpoint;
    vector2 storedpoint;        // snapped point of an end-point or centre result
    int16_t firsthit = 0, lasthit = 0, hits = 0;

    if (std::fabs(core.viewscale) < core.tolerance) {
        core.qntext = "No scale yet";
        hooks().qn(7);
        core.errorflag = 1;
    } else {
        // The reach of a pick follows the view: a scale of 2 gives 5 drawing units.
        core.aperture = 2.5f * core.viewscale;
        core.cancelflag = 0;
        core.pickedentity = 0;
        // The bits choose by size of kind: 1 for size 1, 2 for size 2, 4 for size 0 and 8 for size
        // 3. No filter means all four.
        if (core.pickfilter == 0) core.pickfilter = 15;
        core.sidepoint = click;
        core.snapfeature = 0;
        float bestdistance = core.viewwindow[2] - core.viewwindow[0];
        bool found = false;

        // Features are 1 for the end point, 2 for the start, 3 for a centre, 4 for the nearest
        // point on a line or arc, 5 for a quadrant and 0 for an entity's own point. An entity
        // marked here keeps its erase mark even if a later one is picked instead.
        auto record = [&](int i, int16_t feature, vector2 p) {
            core.snapfeature = feature;
            core.penpos = p;
            if (core.nestmode == 0 && core.noplot == 0) hooks().plothilite();
            entityrecord& e = core.DWG1.entities[i];
            if ((core.pickselect == 1 || core.pickselect2 == 1) && e.erasemark == 0) e.erasemark = 1;
            best = static_cast<int16_t>(i);
            found = true;
            if (feature >= 1 && feature <= 3) storedpoint = p;
        };
        // A candidate within the aperture wins ties (within the tolerance): the later one counts.
        auto wins = [&](float d, bool centre) {
            if (d > core.aperture) return false;
            // A centre counts only while nothing else has been found, however near it is.
            if (centre && found) return false;
            return !found || d < bestdistance + core.tolerance;
        };
        auto trypoint = [&](int i, vector2 p, int16_t feature, bool centre = false) {
            const float d = distanceof(p.x - click.x, p.y - click.y);
            if (!wins(d, centre)) return false;
            bestdistance = d;
            record(i, feature, p);
            return true;
        };
        // Only the first and last hits are kept: of entities 4, 9 and 12, the pair is 4 and 12.
        auto hit = [&](int i) {
            if (firsthit == 0) firsthit = static_cast<int16_t>(i);
            lasthit = static_cast<int16_t>(i);
            ++hits;
        };
        // Nearest point of the segment S-E; `boxed` asks for the click within its widened box.
        auto tryline = [&](int i, vector2 s, vector2 e, bool boxed) {
            const vector2 p{e.x - s.x, e.y - s.y};
            const float l = distanceof(p.x, p.y);
            // A segment this short has no usable direction, and its length is the divisor below.
            if (l < core.tolerance) return;
            // The cross product over the length is the distance square to the line: for (0,0) to
            // (10,0) and a click at (4,3) it is 30 / 10 = 3.
            const float across = std::fabs(p.x * (click.y - e.y) - p.y * (click.x - e.x)) / l;
            if (across > core.aperture) return;
            core.vectorreg = p;
            alignxaxis();
            core.vectorreg = {click.x - e.x, click.y - e.y};
            rotatexy();
            // With the line turned level, a click above it must step down and one below it up. In
            // the same example the step is (0,-3) and the foot is (4,0).
            const float side = std::fabs(core.vectorreg.y) <= core.tolerance ? 1.0f : (core.vectorreg.y > 0 ? -1.0f : 1.0f);
            core.vectorreg = {0, side * across};
            unrotatexy();
            core.thirdpoint = {click.x + core.vectorreg.x, click.y + core.vectorreg.y};
            // The distance alone is to the endless line, so this box drops clicks beyond the ends:
            // with an aperture of 5, a segment ending at x = 10 takes clicks up to x = 15.
            if (boxed && (click.x < std::min(s.x, e.x) - core.aperture || click.x > std::max(s.x, e.x) + core.aperture ||
                          click.y < std::min(s.y, e.y) - core.aperture || click.y > std::max(s.y, e.y) + core.aperture))
                return;
            // In this mode lines are not picked but gathered, for the crossing worked out after
            // the loop.
            if (core.ctrlpointmode != 0) {
                hit(i);
                return;
            }
            if (!wins(across, false)) return;
            bestdistance = across;
            record(i, 4, core.thirdpoint);
        };

        for (int i = 1; i <= core.DWG1.NLS; ++i) {
            if ((skip1 >= 1 && i == skip1) || (skip2 >= 1 && i == skip2) || (skip3 >= 1 && i == skip3)) continue;
            if (skippath >= 1 && core.DWG1.entities[i].path == skippath) continue;
            core.indexreg = static_cast<int16_t>(i);
            getentity();
            lasttested = static_cast<int16_t>(i);
            lastatquadrant = false;
            const int16_t kind = core.ic;
            // The size chooses the branch; the sign stays in kind, where it tells a line with two
            // ends from one given by point and direction.
            const int16_t size = static_cast<int16_t>(kind < 0 ? -kind : kind);
            const vector2 start{core.entx1, core.enty1}, end{core.entx2, core.enty2};
            bool stop = false;
            switch (size) {
            case 0:
                // An entity of size 0 that wins ends the whole search, while one of size 3 lets
                // later entities compete.
                if ((core.pickfilter & 4) != 0 && trypoint(i, start, 0)) stop = true;
                break;
            case 3:
                if ((core.pickfilter & 8) != 0) trypoint(i, start, 0);
                break;
            case 1:
                if ((core.pickfilter & 1) == 0) break;
                if (kind == 1) {
                    // An end point that snaps takes precedence over the line itself.
                    if (trypoint(i, start, 2) || trypoint(i, end, 1)) break;
                    tryline(i, start, end, true);
                } else {
                    if (trypoint(i, start, 0)) break;
                    const float width = core.viewwindow[2] - core.viewwindow[0];
                    // The end values are a direction here: from (100,50) along (0.6,0.8) with a
                    // window 1000 wide, the second point is (700,850). The line has no ends, so
                    // tryline is called without the box test.
                    vector2 s = start, e{start.x + width * end.x, start.y + width * end.y};
                    if (std::fabs(end.x) < core.tolerance) {
                        s = {start.x, core.viewwindow[1]};
                        e = {start.x, core.viewwindow[3]};
                    } else if (std::fabs(end.y) < core.tolerance) {
                        s = {core.viewwindow[0], start.y};
                        e = {core.viewwindow[2], start.y};
                    }
                    tryline(i, s, e, false);
                }
                break;
            case 2: {
                if ((core.pickfilter & 2) == 0) break;
                getentitychecked();
                const vector2 centre{core.entxc, core.entyc};
                // The first of start, end and centre to win settles this arc, and its curve is not
                // tried.
                if (trypoint(i, start, 2) || trypoint(i, end, 1) || trypoint(i, centre, 3, true)) break;
                const float r = distanceof(centre.x - start.x, centre.y - start.y);
                core.radiusreg = r;
                vector2 quadrant;
                float qdistance = 0;
                // Tries the points at 90, 180, 270 and 360 degrees and stops at the first within
                // reach. If none is, qdistance is left at the value for 360 degrees, which is not
                // below the aperture, so the later tests see no quadrant.
                for (int k = 1; k <= 4; ++k) {
                    const double a = k * static_cast<double>(core.halfpi);
                    quadrant = {centre.x + r * static_cast<float>(std::cos(a)), centre.y + r * static_cast<float>(std::sin(a))};
                    qdistance = distanceof(quadrant.x - click.x, quadrant.y - click.y);
                    if (qdistance < core.aperture) break;
                }
                core.vectorreg = {click.x - centre.x, click.y - centre.y};
                calcangle(1);
                const float clickangle = core.anglereg;
                const float fromcentre = distanceof(click.x - centre.x, click.y - centre.y);
                // How far the click lies from the curve, inside or outside: 12 from the centre of
                // a radius of 10 gives 2.
                const float radial = std::fabs(r - fromcentre);
                float candidate;
                int16_t feature;
                if (core.ctrlpointmode == 0) {
                    if (qdistance < core.aperture && onsweep(clickangle)) {
                        lastatquadrant = true;
                        quadrantpoint = quadrant;
                        record(i, 5, quadrant);
                        break;
                    }
                    candidate = radial;
                    feature = 4;
                    core.radius = fromcentre;
                } else if (qdistance < core.aperture) {
                    candidate = qdistance;
                    feature = 5;
                } else {
                    candidate = radial;
                    feature = 4;
                    core.radius = fromcentre;
                }
                if (candidate >= core.aperture) break;
                // When start and end nearly meet, the arc is taken as a whole circle and its sweep
                // is not asked for.
                const bool wholecircle = distanceof(end.x - start.x, end.y - start.y) < 2 * core.coarsetolerance;
                const bool onarc = wholecircle || onsweep(clickangle);
                if (core.ctrlpointmode != 0 && feature == 4) {
                    if (onarc) hit(i);
                    break;
                }
                if (!wins(candidate, false) || !onarc) break;
                bestdistance = candidate;
                vector2 p = quadrant;
                if (feature == 4) {
                    // A click on the centre has no direction, so the scale is 0 and the division
                    // is avoided. Otherwise the click is moved along its ray onto the arc: at 12
                    // from the centre with a radius of 10, the factor is 10 / 12.
                    const float scale = fromcentre < core.tolerance ? 0.0f : r / fromcentre;
                    p = {centre.x + (click.x - centre.x) * scale, centre.y + (click.y - centre.y) * scale};
                }
                record(i, feature, p);
                break;
            }
            default:
                core.qntext = "Illegal ic at 10855,ic=" + inttext(kind) + "at point " + inttext(i);
                hooks().qn(7);
                stop = true;
                break;
            }
            if (stop) break;
        }

        // No point snapped but two or more curves passed under the click, so their crossing is
        // tried, with the click as the pick on both. Success picks the first of the two; failure
        // clears the status and leaves no entity picked.
        if (core.ctrlpointmode != 0 && !found && hits >= 2) {
            core.pairpick1 = click;
            core.pairpick2 = click;
            core.noplot = 1;
            intersectpair(firsthit, lasthit);
            if (core.statusflag != 0)
                core.statusflag = 0;
            else
                best = firsthit;
        }
        if (lastatquadrant && best == lasttested) {
            // The entity is loaded again so that the registers match the pick, and penpos is set
            // after that.
            core.indexreg = lasttested;
            getentitychecked();
            core.penpos = quadrantpoint;
        }
        if (core.nestmode == 0 && core.noplot == 0) hooks().plothilite();
    }

    core.pickedentity = best;
    // For an end, start or centre the stored point is put back, whatever has used penpos since.
    if (best != 0 && core.snapfeature >= 1 && core.snapfeature <= 3) core.penpos = storedpoint;
    // The search overwrites the radius with the click's distance from an arc's centre; that value
    // stays only when the picked entity is of kind 2.
    if (!(best != 0 && core.DWG1.entities[best].kind == 2)) core.radius = radiusbefore;
    core.ic = icbefore;
    clearlastkey();
    core.errorflag = 0;
    core.cancelflag = 0;
    core.statusflag = 0;
    core.pickfilter = 0;
    core.noplot = 0;
}

}  // namespace cnc
