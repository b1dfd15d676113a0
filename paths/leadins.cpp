// Entries of the run's cutting paths: the start prepared, an entry point found at which the
// lead-in meets no other geometry, then the lead-in, the tag and the lead-out.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "config/setup.h"
#include "config/statefiles.h"
#include "core/core.h"
#include "core/entityedit.h"
#include "core/numbers.h"
#include "exchange/exchangehelpers.h"
#include "nc/ncroutines.h"
#include "nc/processtable.h"
#include "paths/pathchains.h"
#include "paths/pathhelpers.h"
#include "paths/pathidentify.h"
#include "paths/pathjoints.h"
#include "paths/pathmeasure.h"
#include "paths/pathregisters.h"
#include "paths/pathsettings.h"
#include "paths/pipeline.h"
#include "paths/pipelinegeometry.h"
#include "ui/qn.h"

namespace cnc {

namespace {

using pipe::fold;

// A temporary test line from p along dir of the given length: does it meet the drawing? The
// line is removed again before the answer is returned.
bool meets(vector2 p, vector2 q, int16_t skip1, int16_t skip2) {
    drawingrecord& d = DWG1;
    newentity();
    if (statusflag != 0) {
        statusflag = 0;
        return true;
    }
    const int16_t n = d.NLS;
    entityrecord& e = d.entities[n];
    e = entityrecord{};
    e.kind = 1;
    e.x1 = p.x;
    e.y1 = p.y;
    e.x2 = q.x;
    e.y2 = q.y;
    findtouching(n, skip1, skip2, 0, 0);
    const bool hit = answerflag != 0;
    d.entities[n] = entityrecord{};
    --d.NLS;
    return hit;
}

vector2 ahead(vector2 p, double dir, double length) {
    return {static_cast<float>(p.x + length * std::cos(dir)), static_cast<float>(p.y + length * std::sin(dir))};
}

// The common-cut entry made at NC time: entry at the path start, exit at its end.
bool commoncutentry(pathrecord& path) {
    if (path.pathpart < 0) return false;
    checkpathop();
    if (answerflag == 0) return false;
    findpathends();
    NL = firstent;
    measurepath();
    path.kerfside = pathdirection == 1 ? 1 : -1;
    findpathends();
    findpathmark();
    if (answerflag == 1) {
        earlierpartner();
        if (answerflag == 1) return false;
    } else {
        pathstartpoint();
        if (answerflag == 1) return false;
    }
    path.entrylead.leadtype = 1;
    path.entrylead.profileentity = firstent;
    path.entrylead.distance = 0;
    path.exitlead.leadtype = 1;
    path.exitlead.profileentity = lastent;
    path.exitlead.distance = 0;
    entryangle = 90;
    return true;
}

}  // namespace

void placeentry() {
    drawingrecord& d = DWG1;
    entryshortened = 0;
    const int p = std::abs(curpath);
    if (!entityinuse(firstent) || !d.paths.valid(p)) return;
    pathrecord& path = d.paths[p];
    const bool inside = pathside < 0;
    if ((inside ? entrytypeinternal : entrytype) == 4 && (inside ? exittypeinternal : exittype) == 4) return;
    const int k = path.kerfside == 0 ? -1 : path.kerfside;
    const entityrecord first = d.entities[firstent];
    vector2 point{first.x1, first.y1};
    double theta = 0;
    if (pipe::isline(first)) {
        const double phi = std::atan2(first.y2 - first.y1, first.x2 - first.x1);
        const double c = std::fabs(startcorner);
        if (c > M_PI / 4 && c < 3 * M_PI / 4) theta = phi + M_PI;
        else if (c > 0.9 * M_PI && c < 1.1 * M_PI) theta = phi - k * M_PI / 2;
        else theta = phi + M_PI;
    } else if (pipe::isarc(first)) {
        theta = std::atan2(first.y1 - first.yc, first.x1 - first.xc) + pipe::arcdir(first) * M_PI / 2 - k * M_PI / 2;
    }
    theta = fold(theta);
    double l = entrylength;
    if (std::fabs(l) < tolerance) return;
    int attempts = 0, limit = 5, shortenings = 0;
    double l0 = l;
    const bool small = path.pathkind == 1;
    for (int guard = 0; guard < 64; ++guard) {
        // Test at the current point (step 5), shortening on interference (step 6).
        bool clear = false;
        for (;;) {
            const vector2 far = ahead(point, theta, 2 * l);
            bool hit = meets(point, far, firstent, lastent);
            if (!hit && !small) {
                hit = meets(point, ahead(far, theta + M_PI / 2, 2), firstent, lastent) ||
                      meets(point, ahead(far, theta - M_PI / 2, 2), firstent, lastent);
            }
            if (!hit) {
                clear = true;
                break;
            }
            if (entryshortened == 0) {
                entryshortened = 1;
                l0 = l;
                l *= 0.75;
                ++shortenings;
                continue;
            }
            if (shortenings <= 3) {
                l *= 0.75;
                ++shortenings;
                continue;
            }
            if (cornerentry != 1) l = l0;
            break;
        }
        if (clear) {
            if (entryshortened != 0 && keepentrylength == 0) {
                if (!inside) entrylength = static_cast<float>(l);
                else entrylengthinternal = static_cast<float>(l);
                path.entrylead.leadlength = static_cast<float>(l);
            }
            return;
        }
        // Walk the contour for a position whose lead, and its fan, are clear (step 7).
        int16_t e = firstent;
        for (int steps = 0; steps <= d.NLS && entityinuse(e); ++steps) {
            const entityrecord r = d.entities[e];
            if (!pipe::isprofile(r)) return;
            const double len = pipe::lengthof(r);
            const bool tooshort = pipe::isline(r) ? len < tolerance : pipe::radiusof(r) < tolerance;
            if (!tooshort) {
                int m = 8;
                if (pipe::isfullcircle(r)) m = 16;
                if (len < l) m = 2;
                if (pipe::isline(r) && inside) m = 2;
                for (int j = 1; j <= m; ++j) {
                    double t = 0;
                    const vector2 at = pipe::pointalongentity(r, len * j / m, &t);
                    point = at;
                    theta = fold(t - k * M_PI / 2);
                    const int16_t skip = small ? -1 : e;
                    const vector2 far = ahead(at, theta, 2 * l);
                    if (meets(at, far, skip, skip)) continue;
                    if (meets(at, ahead(far, theta + M_PI / 2, l / 2), skip, skip)) continue;
                    if (meets(at, ahead(far, theta - M_PI / 2, l / 2), skip, skip)) continue;
                    // Entry point found: the contour restarts there (step 10).
                    breakpoint = at;
                    const int16_t before = d.NLS;
                    breakatpoint(e);
                    int16_t start = e;
                    if (breakresult == 0 && d.NLS > before) {
                        start = d.NLS;
                        startcorner = static_cast<float>(M_PI);
                        notepathmember(start);
                        if (lastent == e) lastent = start;
                    } else if (breakresult == 1 || breakresult == 2) {
                        start = breakresult == 1 ? pairentity2 : d.entities[e].next;
                        if (!entityinuse(start)) start = e;
                    }
                    statusflag = 0;
                    findpathends();
                    // A ring may have been closed by the chain walk: re-open it at the start.
                    restartchain(start);
                    statusflag = 0;
                    path.entrylead.profileentity = firstent;
                    path.entrylead.distance = 0;
                    if (path.exitlead.leadtype != 0) {
                        path.exitlead.profileentity = lastent;
                        path.exitlead.distance = static_cast<float>(pipe::lengthof(d.entities[lastent]));
                    }
                    return;
                }
            }
            if (e == lastent) break;
            e = r.next;
        }
        // No position fitted: another pass with a shorter lead (step 8).
        ++attempts;
        entryshortened = 1;
        if (attempts > limit) {
            entryshortened = 0;
            return;
        }
        if (pipe::isfullcircle(first)) {
            limit = 2;
            l = pipe::radiusof(first);
        } else {
            l /= 2;
        }
        shortenings = 0;
    }
}

void addentries() {
    drawingrecord& d = DWG1;
    resetncstate();
    findstrongsides(0);
    qntext = "Adding entries";
    qn(5);
    const int16_t startexittype = exittype;
    const float startentryangle = entryangle;
    pathindexpass index;
    touchindexpass touches;
    for (int p = std::max<int>(firstnewpath, 1); p <= d.pathcount && d.paths.valid(p); ++p) {
        pathrecord& path = d.paths[p];
        curpath = static_cast<int16_t>(p);
        if (bridgenest != 0 && (bridgetype == 1 || bridgetype == 2) && ncallpaths == 0) continue;
        if (commoncutnest != 0) {
            if (ncentries != 0) {
                if (!commoncutentry(path)) continue;
            } else if (path.pathpart > 0) {
                continue;
            }
        }
        if (p % 10 == 0) {
            qntext = "Adding entries to path #" + strsingle(static_cast<float>(p));
            qn(5);
        }
        entryshortened = 0;
        path.splitmark = 0;
        if (outlinemode == 2 && p == outlinepath) continue;
        processreg = path.process;
        iscutoperation();
        if (answerflag == 0) continue;
        answerflag = 0;
        preparepath();
        if (answerflag != 0) continue;
        if (commoncutnest != 0 || (opportunities == 1 && dualcut != 0)) alignpathstart();
        findpathends();
        if (weldprepmode > 0) checkpathclosed();
        else checkpathsjoin();
        const bool closed = joinflag != 0;
        const bool outside = path.pathpart > 0;
        const bool inside = path.pathpart < 0;
        if (!outside && !closed) continue;
        breakcircleatstart();
        const float keptentryangle = entryangle, keptexitangle = exitangleexternal;
        if (!closed) {
            startcorner = 0;
            entryangle = exitangleexternal = 90;
            path.entrylead.leadtype = 1;
            path.entrylead.profileentity = firstent;
            path.entrylead.distance = 0;
            path.exitlead.leadtype = 1;
            path.exitlead.profileentity = lastent;
            if (weldprepmode > 0 && entityinuse(lastent) && entityinuse(firstent) &&
                (std::nearbyint(d.entities[lastent].role) == 4 || std::nearbyint(d.entities[firstent].role) == 3))
                entryangle = exitangleexternal = 0;
        }
        pathside = path.pathpart;
        if (closed) {
            if (inside ? cornerentryinternal != 0 : cornerentry != 0) pathstartcorner();
            else startcorner = static_cast<float>(M_PI);
        }
        // Inside contours lead with their own values for this path.
        const float kept[6] = {entrylength, entryangle, exitangleexternal, exitlength, extensionlength, static_cast<float>(extension)};
        if (inside) {
            entrylength = entrylengthinternal;
            entryangle = entryangleinternal;
            exitangleexternal = exitangleinternal;
            exitlength = exitlengthinternal;
            extensionlength = extensionlengthinternal;
            extension = extensioninternal;
        }
        if (startcorner < 0.75 * M_PI && inside) entryangle = exitangleexternal = static_cast<float>(startcorner / 2 * 180 / M_PI);
        if (addentrymode == 1) path.entrylead.leadangle = static_cast<float>(entryangle * M_PI / 180);
        savedentrylength = outside ? entrylength : entrylengthinternal;
        if (closed && listentries == 0 && (partcommoncut == 0 || inside)) {
            const int16_t ka = entitya, kb = entityb;
            entitya = firstent;
            entityb = lastent;
            const float keptcorner = startcorner;
            getpathkerf();
            const bool cornerstart = std::fabs(std::fabs(pipe::foldsigned(startcorner)) - M_PI) > widetolerance;
            startcorner = keptcorner;
            entitya = ka;
            entityb = kb;
            if (bridgenest != 0) {
                path.entrylead.profileentity = firstent;
                path.exitlead.profileentity = lastent;
            }
            if (entityinuse(firstent) && pipe::isline(d.entities[firstent]) && firstent != lastent && inside && cornerentryinternal == 0 &&
                cornerstart && bridgenest != 0) {
                breakpoint = pipe::pointalongentity(d.entities[firstent], pipe::lengthof(d.entities[firstent]) / 2);
                const int16_t half = firstent, before = d.NLS;
                breakatpoint(half);
                if (breakresult == 0 && d.NLS > before) {
                    const int16_t second = d.NLS;
                    notepathmember(second);
                    // The second half starts the chain, the first half ends it.
                    d.entities[lastent].next = half;
                    d.entities[half].prev = lastent;
                    d.entities[half].next = 0;
                    d.entities[second].prev = 0;
                    firstent = second;
                    lastent = half;
                }
                statusflag = 0;
            }
            if (outside || (breaklongest == 0 && bridgenest == 0)) {
                if (path.entrylead.distance > tolerance) splitatentry();
                if (commoncutnest == 0) placeentry();
                resetncstate();
            }
        }
        const int16_t sideentry = outside ? entrytype : entrytypeinternal;
        const int16_t sideexit = outside ? exittype : exittypeinternal;
        bool skipleadin = false;
        if (sideentry > 0) {
            if (weldprepmode > 0 && entityinuse(path.entrylead.profileentity) &&
                std::nearbyint(d.entities[path.entrylead.profileentity].role) == 3) {
                skipleadin = true;
            } else {
                findpathends();
                const int16_t before = d.NLS;
                leadisentry = 1;
                addlead();
                if (d.NLS > before) {
                    if (weldprepmode > 0) d.entities[d.NLS].role = 3;
                    if (addentrymode == 2 || bridgenest != 0 || commoncutnest != 0) path.entrylead.leadentity = d.NLS;
                    if (weldprepmode > 0 && copyweldjoint != 0 && entityinuse(d.entities[d.NLS].next))
                        d.entities[d.NLS].weldjoint = d.entities[d.entities[d.NLS].next].weldjoint;
                }
            }
        }
        float& sideentrylength = outside ? entrylength : entrylengthinternal;
        float& sideexitlength = outside ? exitlength : exitlengthinternal;
        const float b = sideexitlength;
        if (entryshortened != 0 && !skipleadin) {
            // The exit shrinks in the same ratio as the entry did.
            if (b > 0 && savedentrylength > tolerance) sideexitlength = b * sideentrylength / savedentrylength;
            sideentrylength = savedentrylength;
        }
        if (!skipleadin && tagmode > 0 && addentrymode != 1) {
            findpathends();
            applypathendgap();
        }
        if (sideexit > 0 && sideexitlength > tolerance &&
            !(weldprepmode > 0 && entityinuse(path.exitlead.profileentity) && std::nearbyint(d.entities[path.exitlead.profileentity].role) == 4)) {
            if (addentrymode != 0) path.exitlead.leadangle = static_cast<float>(exitangleexternal * M_PI / 180);
            findpathends();
            const int16_t before = d.NLS;
            leadisentry = 0;
            addlead();
            if (d.NLS > before && (addentrymode == 2 || bridgenest != 0 || commoncutnest != 0)) path.exitlead.leadentity = d.NLS;
        }
        if (entryshortened != 0) {
            sideentrylength = savedentrylength;
            sideexitlength = b;
        }
        entryangle = keptentryangle;
        exitangleexternal = keptexitangle;
        if (inside) {
            entrylength = kept[0];
            exitlength = kept[3];
            extensionlength = kept[4];
            extension = static_cast<int16_t>(kept[5]);
        }
    }
    if (commoncutnest != 0 && ncentries != 0) {
        exittype = startexittype;
        // The common-cut run's 90-degree entries hold for that run only.
        entryangle = startentryangle;
    }
    ncentries = 0;
    ncallpaths = 0;
}

}  // namespace cnc
