// The crossing of two entities chosen by where they were picked, and the on-entity tests.

#include <cmath>
#include <string>
#include <utility>

#include "core/addentity.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/intersect.h"
#include "core/numbers.h"
#include "core/pointinput.h"
#include "core/registers.h"
#include "core/corestate.h"
#include "core/hooks.h"

namespace cnc {

namespace {

// A failed intersection: the message unless noplot, and statusflag 1.
void refuse(const std::string& text) {
    if (core.noplot == 0) {
        core.qntext = text;
        hooks().qn(7);
    }
    core.statusflag = 1;
}

// Point (x, y) of the current frame back in the drawing, offset by `origin`.
vector2 fromframe(float x, float y, vector2 origin) {
    // The frame is whichever one alignxaxis() set last, so call this after that step and before
    // another alignment. vectorreg carries the point in and the turned point out, and its earlier
    // content is lost.
    core.vectorreg = {x, y};
    unrotatexy();
    return {origin.x + core.vectorreg.x, origin.y + core.vectorreg.y};
}

// Treats both arcs as full circles and leaves the chosen crossing in penpos. It works in a frame
// with its origin at c1 and its x axis towards c2, and statusflag 1 means there is no answer. The
// pair may be exchanged on the way, so each way out must put entry1 and entry2 back.
void arcarc() {
    const int16_t entry1 = core.pairentity1, entry2 = core.pairentity2;
    bool exchanged = false;
    float r1 = 0, r2 = 0;
    vector2 c1, c2;
    // Runs at most twice. With radii 50 and 4, 10 * 4 < 50 exchanges the pair and the second pass
    // reloads r1 = 4 and r2 = 50. `exchanged` prevents a further turn.
    for (;;) {
        core.indexreg = core.pairentity1;
        calcradius();
        r1 = core.radiusreg;
        c1 = {core.entxc, core.entyc};
        if (r1 < core.tolerance) {
            refuse("Entity 1. Zero radius");
            break;
        }
        core.indexreg = core.pairentity2;
        calcradius();
        r2 = core.radiusreg;
        c2 = {core.entxc, core.entyc};
        if (r2 < core.tolerance) {
            refuse("Entity 2. Zero radius");
            break;
        }
        // The smaller circle first, when it is less than a tenth of the other.
        if (10 * r2 < r1 && !exchanged) {
            std::swap(core.pairentity1, core.pairentity2);
            exchanged = true;
            continue;
        }
        break;
    }
    // A refused radius has set statusflag and goes straight to putting the pair back.
    if (core.statusflag == 0) {
        const float d = distanceof(c2.x - c1.x, c2.y - c1.y);
        core.lengthreg = d;
        const float near = 100 * core.tolerance;
        bool done = false;
        // Must come before the test for circles too far apart: d may exceed r1 + r2 by a rounding
        // error, and a touching pair would then be refused. Radii 5 and 3 at d = 8 give the point
        // 5 from c1 towards c2.
        if (std::fabs(d - std::fabs(r1 + r2)) < near) {
            // Touching from outside: the point on the line of centres.
            core.vectorreg = {c2.x - c1.x, c2.y - c1.y};
            alignxaxis();
            core.penpos = fromframe(r1, 0, c1);
            core.pickedentity = 1;
            done = true;
        } else if (d > std::fabs(r1 + r2) || std::fabs(r2 - r1) - near > d) {
            // Covers circles lying apart and one lying inside the other: radii 2 and 10 at d = 3
            // fail because 8 - near > 3. Touching from inside, d = 8, passes on to the cosine
            // step, where the cosine is -1.
            refuse("Circles do not intersect");
            done = true;
        } else if (d < 10 * core.gaptolerance && std::fabs(r2 - r1) < 10 * core.gaptolerance) {
            // Two arcs of one circle meeting end to start: their common point.
            const entityrecord& e1 = core.DWG1.entities[core.pairentity1];
            const entityrecord& e2 = core.DWG1.entities[core.pairentity2];
            // Only the end of the first against the start of the second is compared. If they do
            // not meet, `done` stays false and the general step below decides.
            if (distanceof(e2.x1 - e1.x2, e2.y1 - e1.y2) < 10 * core.gaptolerance) {
                core.penpos = {e1.x2, e1.y2};
                // Returns past checkinterior(), which would reject this point because it is an end
                // of both arcs. The pair is therefore put back here as well.
                core.pairentity1 = entry1;
                core.pairentity2 = entry2;
                return;
            }
        }
        if (!done) {
            // The pick on the first entity tells which side of the line of centres is wanted. The
            // side is measured in the same frame as the result, so exchanging the circles does not
            // alter the choice. A pick exactly on the line counts as the negative side.
            core.sidepoint = core.pairpick1;
            core.vectorreg = {c2.x - c1.x, c2.y - c1.y};
            alignxaxis();
            core.vectorreg = {core.sidepoint.x - c1.x, core.sidepoint.y - c1.y};
            rotatexy();
            const float side = core.vectorreg.y > 0 ? 1.0f : -1.0f;
            if (r1 < core.tolerance) {
                refuse("Illegal zero radius in intersection calculation");
            } else if (d < core.tolerance) {
                refuse("zero distance between circle centres");
            } else {
                // Cosine rule for the angle at c1 between the line of centres and the crossing.
                // Radii 5 and 5 with d = 6 give 36 / 60 = 0.6, hence the point (3, 4) or (3, -4)
                // in the frame.
                core.trigreg = (r1 * r1 + d * d - r2 * r2) / (2 * r1 * d);
                arccosine();
                core.anglereg = core.angleresult;
                calcangle(6);
                const double theta = core.anglereg;
                core.penpos = fromframe(r1 * static_cast<float>(std::cos(theta)), side * r1 * static_cast<float>(std::sin(theta)), c1);
                core.pickedentity = 1;
            }
        }
        // Only the crossing on the picked side is tested; the order of the pair does not matter,
        // as both entities' ends are compared.
        if (core.statusflag == 0 && core.interioronly != 0) checkinterior();
    }
    core.pairentity1 = entry1;
    core.pairentity2 = entry2;
}

// Entity 1 the arc, entity 2 the line.
void linearc() {
    // Radius and centre are copied to locals before the line is loaded through the shared
    // registers.
    core.indexreg = core.pairentity1;
    calcradius();
    const float r = core.radiusreg;
    const vector2 c{core.entxc, core.entyc};
    if (r < core.tolerance) {
        refuse("Entity 1. Zero radius");
        return;
    }
    core.indexreg = core.pairentity2;
    getentity();
    const vector2 s{core.entx1, core.enty1};
    alignxaxis();  // vectorreg holds the line's chord or direction
    // In the line's frame every point of the line has the same y, so its start is enough to give
    // h, the signed distance of the line from the centre.
    core.vectorreg = {s.x - c.x, s.y - c.y};
    rotatexy();
    const float h = core.vectorreg.y;
    core.lengthreg = h;
    const float g = std::fabs(h) - std::fabs(r);
    float sign;
    if (std::fabs(g) < core.tolerance + 0.005f) {
        sign = 0;  // touching: the foot of the perpendicular
    } else if (g > 0) {
        refuse("No intersection! Distance from line to arc " + strsingle(h) + " exceeds radius " + strsingle(r));
        return;
    } else {
        // The two crossings lie either side of the foot of the perpendicular, and the sign of the
        // pick's x chooses between them.
        core.vectorreg = {core.pairpick2.x - c.x, core.pairpick2.y - c.y};
        rotatexy();
        sign = core.vectorreg.x > 0 ? 1.0f : -1.0f;
    }
    // With r = 5 and h = 3 this is 4, giving (4, 3) or (-4, 3) from the centre. In the touching
    // case h may slightly exceed r; without fabs the root would be NaN, and multiplying by a zero
    // sign would not remove it.
    const float along = std::sqrt(std::fabs(r * r - h * h));
    core.penpos = fromframe(sign * along, h, c);
    core.pickedentity = 1;
    if (core.interioronly != 0) {
        checkinterior();
        // The first crossing is an end of one of the entities, so the opposite one is tried and
        // its verdict stands. The frame of the line must still be in force here.
        if (core.statusflag != 0) {
            core.statusflag = 0;
            core.penpos = fromframe(-sign * along, h, c);
            checkinterior();
        }
    }
}

}  // namespace

// Chooses the method by the kinds without their signs: two of kind 1, two of kind 2, or else one
// of each. The crossing is left in penpos and is valid only when statusflag is 0. noplot is
// cleared on every way out, so a caller wanting silence must set it before each call.
void intersect() {
    core.statusflag = 0;
    if (!entityinuse(core.pairentity1) || !entityinuse(core.pairentity2)) {
        core.statusflag = 1;
        core.noplot = 0;
        return;
    }
    const int k1 = std::abs(core.DWG1.entities[core.pairentity1].kind);
    const int k2 = std::abs(core.DWG1.entities[core.pairentity2].kind);
    if (k1 == 1 && k2 == 1) {
        intersectlines();
    } else if (k1 == 2 && k2 == 2) {
        arcarc();
    } else {
        // linearc() needs the arc first; the caller's order is restored straight after.
        const bool exchange = k1 == 1 && k2 == 2;
        if (exchange) std::swap(core.pairentity1, core.pairentity2);
        linearc();
        if (exchange) std::swap(core.pairentity1, core.pairentity2);
    }
    core.noplot = 0;
}

// Only the entities are replaced for the call. pairpick1 and pairpick2 stay as the caller set them
// and still steer which crossing is taken.
void intersectpair(int16_t e1, int16_t e2) {
    const int16_t keep1 = core.pairentity1, keep2 = core.pairentity2;
    core.pairentity1 = e1;
    core.pairentity2 = e2;
    intersect();
    core.pairentity1 = keep1;
    core.pairentity2 = keep2;
}

// Answers 0 as well when there is nothing to compare with. It overwrites tempentity, entx1 and
// enty1, so a caller must not count on them afterwards.
void checkinterior() {
    core.statusflag = 0;
    const vector2 p = core.penpos;
    if (core.DWG1.NLS == 0 || !entityinuse(core.pairentity1)) return;
    auto atend = [&p](int16_t n) {
        core.tempentity = core.DWG1.entities[n];
        core.entx1 = core.tempentity.x1;
        core.enty1 = core.tempentity.y1;
        if (distanceof(p.x - core.entx1, p.y - core.enty1) < core.endtolerance) return true;
        core.entx1 = core.tempentity.x2;
        core.enty1 = core.tempentity.y2;
        return distanceof(p.x - core.entx1, p.y - core.enty1) < core.endtolerance;
    };
    // The second entity is optional: one not in use is skipped.
    if (atend(core.pairentity1) || (entityinuse(core.pairentity2) && atend(core.pairentity2))) {
        core.statusflag = 1;
        return;
    }
    core.penpos = p;
}

// Asks again until a pick yields a direction or the user cancels or picks nothing. The angle goes
// to anglereg and angleresult; penpos and pickedentity are put back, while pairentity1 and
// pairpick1 keep the last pick.
void pickentitydirection() {
    const vector2 pen = core.penpos;
    const int16_t picked = core.pickedentity;
    for (;;) {
        core.qntext = "Select point on entity";
        hooks().qn(5);
        hooks().strreg2() = core.qntext;
        core.pickedentity = 0;
        core.pickfilter = 3;
        core.ctrlpointmode = 0;
        snaptoentity();
        if (core.cancelflag != 0 || !entityinuse(core.pickedentity)) break;
        core.pairentity1 = core.pickedentity;
        core.pairpick1 = core.penpos;
        core.indexreg = core.pickedentity;
        getentity();
        const int16_t kind = core.ic;
        if (kind == -1) {
            // This kind holds a direction in its second point, so there is no end to choose.
            core.vectorreg = {core.entx2, core.enty2};
            calcangle(1);
        } else {
            // The end nearer the pick (the end on a tie): the direction points out of it.
            const vector2 s{core.entx1, core.enty1}, e{core.entx2, core.enty2};
            const bool nearstart = distanceof(core.pairpick1.x - s.x, core.pairpick1.y - s.y) < distanceof(core.pairpick1.x - e.x, core.pairpick1.y - e.y);
            core.penpos = nearstart ? s : e;
            hooks().plothilite();
            if (kind == 1) {
                getentitydirection();
                // At the start, outward is against the run of the line, hence the half turn. A
                // line from (0, 0) to (10, 0) picked at (2, 0) gives a direction towards negative
                // x.
                if (nearstart) core.anglereg += core.pi;
            } else {
                getentitychecked();
                core.anglereg = nearstart ? core.backangle : core.exitangle;
            }
        }
        if (core.statusflag == 0) {
            calcangle(5);
            core.angleresult = core.anglereg;
            break;
        }
        // No direction could be had from this entity; the flag is cleared so that the next pick is
        // judged afresh.
        core.statusflag = 0;
    }
    core.penpos = pen;
    core.pickedentity = picked;
}

namespace {

// Along-line and across-line coordinates of penpos on the line entity loaded.
void lineframe(float& along, float& across) {
    core.vectorreg = {core.entx2 - core.entx1, core.enty2 - core.enty1};
    alignxaxis();
    core.vectorreg = {core.penpos.x - core.entx1, core.penpos.y - core.enty1};
    rotatexy();
    along = core.vectorreg.x;
    across = core.vectorreg.y;
}

// Angle of penpos about the arc loaded, and the arc's angles, in one increasing range.
void arcrange(float& theta, float& lo, float& hi, float margin) {
    core.vectorreg = {core.penpos.x - core.entxc, core.penpos.y - core.entyc};
    calcangle(1);
    theta = core.anglereg;
    lo = core.startangle;
    hi = core.endangle;
    // A negative kind runs the other way round, so its end angle is the lower bound.
    if (core.ic < 0) std::swap(lo, hi);
    // In degrees, an arc from 350 to 20 becomes 350 to 380, and a point at 10 becomes 370, inside
    // it. The margin keeps a point just below `lo` from being lifted a whole turn and missed.
    if (hi < lo) hi += core.twopi;
    if (theta < lo - margin) theta += core.twopi;
}

}  // namespace

// Looks only at the position along the entity, not at the distance from it. The answer is 1 until
// a test succeeds.
void projectpoint() {
    core.statusflag = 1;
    if (!entityinuse(core.pairentity1)) return;
    core.indexreg = core.pairentity1;
    getentity();
    if (core.ic == 1) {
        float along, across;
        lineframe(along, across);
        if (along >= -core.coarsetolerance && along <= core.vectorlength + core.coarsetolerance) core.statusflag = 0;
    } else if (core.ic == 2 || core.ic == -2) {
        getentitychecked();
        // Set again so that whatever getentitychecked() left in the flag is not taken for the
        // answer.
        core.statusflag = 1;
        if (core.fullcircle == 1) {
            core.statusflag = 0;
            return;
        }
        float theta, lo, hi;
        arcrange(theta, lo, hi, core.tolerance);
        if (theta >= lo - core.tolerance && theta <= hi + core.tolerance) core.statusflag = 0;
    } else if (core.ic == -1) {
        core.statusflag = 0;
    }
}

// Stricter than projectpoint(): the point must also lie close to the entity, and kind -1 is never
// accepted.
void pointonentity() {
    core.statusflag = 1;
    if (!entityinuse(core.pairentity1)) return;
    core.indexreg = core.pairentity1;
    getentity();
    if (core.ic == 1) {
        float along, across;
        lineframe(along, across);
        // The start counts but the far end does not: on a length of 10 with a tolerance of 0.001,
        // 10 fails against 9.999. A joint between two lines running on from each other thus
        // belongs to the second.
        if (along >= -core.tolerance && along <= core.vectorlength - core.tolerance && std::fabs(across) <= core.coarsetolerance) core.statusflag = 0;
    } else if (core.ic == 2 || core.ic == -2) {
        getentitychecked();
        core.statusflag = 1;
        const float fromcentre = distanceof(core.penpos.x - core.entxc, core.penpos.y - core.entyc);
        // The length of qreg serves as the arc's radius.
        if (std::fabs(fromcentre - distanceof(core.qreg.x, core.qreg.y)) > core.coarsetolerance) return;
        if (core.fullcircle == 1) {
            core.statusflag = 0;
            return;
        }
        float theta, lo, hi;
        arcrange(theta, lo, hi, 0);
        if (theta >= lo && theta <= hi) core.statusflag = 0;
    }
}

}  // namespace cnc
