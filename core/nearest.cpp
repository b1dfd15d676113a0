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
#include "core/plotent.h"
#include "core/registers.h"
#include "core/view.h"
#include "ui/qn.h"

namespace cnc {

namespace {

// Whether `angle` about the centre lies within the sweep of the arc loaded with its arc values.
bool onsweep(float angle) {
    if (fullcircle == 1) return true;
    anglereg = endangle - startangle;
    calcangle(5);
    const float sweep = anglereg;
    anglereg = angle - startangle;
    calcangle(5);
    return ic > 0 ? anglereg < sweep : anglereg > sweep;
}

}  // namespace

void calcradius() {
    getentity();
    radiusreg = distanceof(entxc - entx1, entyc - enty1);
}

void setlinepair() {
    if (!entityinuse(pairentity1) || !entityinuse(pairentity2)) return;
    auto take = [](int16_t n, float& x, float& y, float& angle) {
        const entityrecord& e = DWG1.entities[n];
        x = e.x1;
        y = e.y1;
        vectorreg = e.kind > 0 ? vector2{e.x2 - e.x1, e.y2 - e.y1} : vector2{e.x2, e.y2};
        calcangle(1);
        calcangle(4);
        angle = anglereg;
    };
    take(pairentity1, entx1, enty1, anglepair[0]);
    take(pairentity2, entx2, enty2, anglepair[1]);
}

void lineintersection() {
    if (std::fabs(anglepair[0] - anglepair[1]) < tolerance) {
        if (noplot == 0) {
            qntext = "Lines are parallel. Perhaps you have picked the same line twice.";
            qn(7);
            errorflag = 1;
        }
        statusflag = 1;
        return;
    }
    // Frame in which S1 -> S2 is the +X axis.
    vectorreg = {entx2 - entx1, enty2 - enty1};
    alignxaxis();
    rotatexy();
    const float d = vectorreg.x;
    lengthreg = d;
    anglepair[0] += anglereg;
    anglepair[1] += anglereg;
    const float a0 = anglepair[0], a1 = anglepair[1];
    const bool upright0 = std::fabs(std::fabs(a0) - halfpi) < tolerance;
    const bool upright1 = std::fabs(std::fabs(a1) - halfpi) < tolerance;
    float x, y;
    if (!upright0 && !upright1) {
        const float t0 = static_cast<float>(std::tan(a0)), t1 = static_cast<float>(std::tan(a1));
        x = d * t1 / (t1 - t0);
        y = x * t0;
        ic = y > 0 ? 1 : -1;
    } else if (!upright0) {
        x = d;
        y = d * static_cast<float>(std::tan(a0));
    } else {
        x = 0;
        y = -d * static_cast<float>(std::tan(a1));
    }
    vectorreg = {x, y};
    unrotatexy();
    thirdpoint = {entx1 + vectorreg.x, enty1 + vectorreg.y};
    penpos = thirdpoint;
}

void intersectlines() {
    statusflag = 0;
    if (!entityinuse(pairentity1) || !entityinuse(pairentity2)) {
        statusflag = 1;
        return;
    }
    setlinepair();
    lineintersection();
}

void findnearest(int16_t skip1, int16_t skip2, int16_t skip3, int16_t skippath) {
    const int16_t icbefore = ic;
    const float radiusbefore = radius;
    const vector2 click = penpos;
    int16_t best = 0;           // the entity found so far
    int16_t lasttested = 0;
    bool lastatquadrant = false;
    vector2 quadrantpoint;
    vector2 storedpoint;        // snapped point of an end-point or centre result
    int16_t firsthit = 0, lasthit = 0, hits = 0;

    if (std::fabs(viewscale) < tolerance) {
        qntext = "No scale yet";
        qn(7);
        errorflag = 1;
    } else {
        aperture = 2.5f * viewscale;
        cancelflag = 0;
        pickedentity = 0;
        if (pickfilter == 0) pickfilter = 15;
        sidepoint = click;
        snapfeature = 0;
        float bestdistance = viewwindow[2] - viewwindow[0];
        bool found = false;

        auto record = [&](int i, int16_t feature, vector2 p) {
            snapfeature = feature;
            penpos = p;
            if (nestmode == 0 && noplot == 0) plothilite();
            entityrecord& e = DWG1.entities[i];
            if ((pickselect == 1 || pickselect2 == 1) && e.erasemark == 0) e.erasemark = 1;
            best = static_cast<int16_t>(i);
            found = true;
            if (feature >= 1 && feature <= 3) storedpoint = p;
        };
        // A candidate within the aperture wins ties (within the tolerance): the later one counts.
        auto wins = [&](float d, bool centre) {
            if (d > aperture) return false;
            if (centre && found) return false;
            return !found || d < bestdistance + tolerance;
        };
        auto trypoint = [&](int i, vector2 p, int16_t feature, bool centre = false) {
            const float d = distanceof(p.x - click.x, p.y - click.y);
            if (!wins(d, centre)) return false;
            bestdistance = d;
            record(i, feature, p);
            return true;
        };
        auto hit = [&](int i) {
            if (firsthit == 0) firsthit = static_cast<int16_t>(i);
            lasthit = static_cast<int16_t>(i);
            ++hits;
        };
        // Nearest point of the segment S-E; `boxed` asks for the click within its widened box.
        auto tryline = [&](int i, vector2 s, vector2 e, bool boxed) {
            const vector2 p{e.x - s.x, e.y - s.y};
            const float l = distanceof(p.x, p.y);
            if (l < tolerance) return;
            const float across = std::fabs(p.x * (click.y - e.y) - p.y * (click.x - e.x)) / l;
            if (across > aperture) return;
            vectorreg = p;
            alignxaxis();
            vectorreg = {click.x - e.x, click.y - e.y};
            rotatexy();
            const float side = std::fabs(vectorreg.y) <= tolerance ? 1.0f : (vectorreg.y > 0 ? -1.0f : 1.0f);
            vectorreg = {0, side * across};
            unrotatexy();
            thirdpoint = {click.x + vectorreg.x, click.y + vectorreg.y};
            if (boxed && (click.x < std::min(s.x, e.x) - aperture || click.x > std::max(s.x, e.x) + aperture ||
                          click.y < std::min(s.y, e.y) - aperture || click.y > std::max(s.y, e.y) + aperture))
                return;
            if (ctrlpointmode != 0) {
                hit(i);
                return;
            }
            if (!wins(across, false)) return;
            bestdistance = across;
            record(i, 4, thirdpoint);
        };

        for (int i = 1; i <= DWG1.NLS; ++i) {
            if ((skip1 >= 1 && i == skip1) || (skip2 >= 1 && i == skip2) || (skip3 >= 1 && i == skip3)) continue;
            if (skippath >= 1 && DWG1.entities[i].path == skippath) continue;
            indexreg = static_cast<int16_t>(i);
            getentity();
            lasttested = static_cast<int16_t>(i);
            lastatquadrant = false;
            const int16_t kind = ic;
            const int16_t size = static_cast<int16_t>(kind < 0 ? -kind : kind);
            const vector2 start{entx1, enty1}, end{entx2, enty2};
            bool stop = false;
            switch (size) {
            case 0:
                if ((pickfilter & 4) != 0 && trypoint(i, start, 0)) stop = true;
                break;
            case 3:
                if ((pickfilter & 8) != 0) trypoint(i, start, 0);
                break;
            case 1:
                if ((pickfilter & 1) == 0) break;
                if (kind == 1) {
                    // An end point that snaps takes precedence over the line itself.
                    if (trypoint(i, start, 2) || trypoint(i, end, 1)) break;
                    tryline(i, start, end, true);
                } else {
                    if (trypoint(i, start, 0)) break;
                    const float width = viewwindow[2] - viewwindow[0];
                    vector2 s = start, e{start.x + width * end.x, start.y + width * end.y};
                    if (std::fabs(end.x) < tolerance) {
                        s = {start.x, viewwindow[1]};
                        e = {start.x, viewwindow[3]};
                    } else if (std::fabs(end.y) < tolerance) {
                        s = {viewwindow[0], start.y};
                        e = {viewwindow[2], start.y};
                    }
                    tryline(i, s, e, false);
                }
                break;
            case 2: {
                if ((pickfilter & 2) == 0) break;
                getentitychecked();
                const vector2 centre{entxc, entyc};
                if (trypoint(i, start, 2) || trypoint(i, end, 1) || trypoint(i, centre, 3, true)) break;
                const float r = distanceof(centre.x - start.x, centre.y - start.y);
                radiusreg = r;
                vector2 quadrant;
                float qdistance = 0;
                for (int k = 1; k <= 4; ++k) {
                    const double a = k * static_cast<double>(halfpi);
                    quadrant = {centre.x + r * static_cast<float>(std::cos(a)), centre.y + r * static_cast<float>(std::sin(a))};
                    qdistance = distanceof(quadrant.x - click.x, quadrant.y - click.y);
                    if (qdistance < aperture) break;
                }
                vectorreg = {click.x - centre.x, click.y - centre.y};
                calcangle(1);
                const float clickangle = anglereg;
                const float fromcentre = distanceof(click.x - centre.x, click.y - centre.y);
                const float radial = std::fabs(r - fromcentre);
                float candidate;
                int16_t feature;
                if (ctrlpointmode == 0) {
                    if (qdistance < aperture && onsweep(clickangle)) {
                        lastatquadrant = true;
                        quadrantpoint = quadrant;
                        record(i, 5, quadrant);
                        break;
                    }
                    candidate = radial;
                    feature = 4;
                    radius = fromcentre;
                } else if (qdistance < aperture) {
                    candidate = qdistance;
                    feature = 5;
                } else {
                    candidate = radial;
                    feature = 4;
                    radius = fromcentre;
                }
                if (candidate >= aperture) break;
                const bool wholecircle = distanceof(end.x - start.x, end.y - start.y) < 2 * coarsetolerance;
                const bool onarc = wholecircle || onsweep(clickangle);
                if (ctrlpointmode != 0 && feature == 4) {
                    if (onarc) hit(i);
                    break;
                }
                if (!wins(candidate, false) || !onarc) break;
                bestdistance = candidate;
                vector2 p = quadrant;
                if (feature == 4) {
                    const float scale = fromcentre < tolerance ? 0.0f : r / fromcentre;
                    p = {centre.x + (click.x - centre.x) * scale, centre.y + (click.y - centre.y) * scale};
                }
                record(i, feature, p);
                break;
            }
            default:
                qntext = "Illegal ic at 10855,ic=" + inttext(kind) + "at point " + inttext(i);
                qn(7);
                stop = true;
                break;
            }
            if (stop) break;
        }

        if (ctrlpointmode != 0 && !found && hits >= 2) {
            pairpick1 = click;
            pairpick2 = click;
            noplot = 1;
            intersectpair(firsthit, lasthit);
            if (statusflag != 0)
                statusflag = 0;
            else
                best = firsthit;
        }
        if (lastatquadrant && best == lasttested) {
            indexreg = lasttested;
            getentitychecked();
            penpos = quadrantpoint;
        }
        if (nestmode == 0 && noplot == 0) plothilite();
    }

    pickedentity = best;
    if (best != 0 && snapfeature >= 1 && snapfeature <= 3) penpos = storedpoint;
    if (!(best != 0 && DWG1.entities[best].kind == 2)) radius = radiusbefore;
    ic = icbefore;
    clearlastkey();
    errorflag = 0;
    cancelflag = 0;
    statusflag = 0;
    pickfilter = 0;
    noplot = 0;
}

}  // namespace cnc
