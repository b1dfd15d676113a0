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
#include "paths/pierceindex.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {

namespace {

using pipe::fold;

// A temporary test line from p along dir of the given length: does it meet the drawing? The
// line is removed again before the answer is returned.
bool meets(vector2 p, vector2 q, int16_t skip1, int16_t skip2) {
    // The test line has to be a real entity because findtouching takes an entity number. It is
    // appended last and therefore can be dropped by lowering NLS.
    drawingrecord& d = core.DWG1;
    newentity();
    if (core.statusflag != 0) {
        core.statusflag = 0;
        // With no slot for the test line the answer is a hit, so a lead that could not be tested
        // is not accepted.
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
    const bool hit = core.answerflag != 0;
    d.entities[n] = entityrecord{};
    --d.NLS;
    return hit;
}

// The direction is in radians. The sum is done in double and rounded to float once.
vector2 ahead(vector2 p, double dir, double length) {
    return {static_cast<float>(p.x + length * std::cos(dir)), static_cast<float>(p.y + length * std::sin(dir))};
}

// Does entity e lie on a line that a lower-numbered path cuts?
bool cutearlier(const entityrecord& e) {
    // The partner number is checked before it is used as an index; 0 means no shared line. With
    // curpath 5, a partner on path 3 counts as cut earlier and one on path 7 does not.
    return e.commonpartner > 0 && e.commonpartner <= core.DWG1.NLS && core.DWG1.entities.valid(e.commonpartner) &&
           std::abs(core.DWG1.entities[e.commonpartner].path) < pth.curpath;
}

// A part whose shared edges an earlier part cuts is restarted at its first own edge after
// them, so that its lead-in comes from the scrap there instead of the torch piercing on its
// contour. False when the chain is not closed or has no such edge.
bool startaftershared() {
    drawingrecord& d = core.DWG1;
    findpathends();
    if (!entityinuse(pth.firstent) || !entityinuse(pth.lastent)) return false;
    const entityrecord& f = d.entities[pth.firstent];
    const entityrecord& l = d.entities[pth.lastent];
    // Only a ring can be restarted elsewhere; moving the start of an open chain would break it.
    if (std::hypot(f.x1 - l.x2, f.y1 - l.y2) > core.gaptolerance) return false;
    // Starting with the last entity as predecessor lets the first edge qualify too, when the
    // shared stretch ends at the seam.
    int16_t before = pth.lastent, e = pth.firstent;
    for (int steps = 0; steps <= d.NLS && entityinuse(e); ++steps) {
        // Looks for the change from shared to own. In a ring A, B, C, D with A and B cut earlier,
        // C is the first own edge after them and becomes the start.
        if (d.entities[e].commonpartner == 0 && cutearlier(d.entities[before])) {
            const int16_t keptnl = core.NL;
            restartchain(e);
            const bool ok = core.statusflag == 0;
            core.statusflag = 0;
            core.NL = keptnl;
            // The restart changed the ring, so both ends are read again for commoncutentry, which
            // records them right after.
            findpathends();
            return ok;
        }
        if (e == pth.lastent) break;
        before = e;
        e = d.entities[e].next;
    }
    return false;
}

// The common-cut entry made at NC time: entry at the path start, exit at its end. A part
// whose shared edges an earlier part cuts gets its entry after them and no exit (`noexit`):
// it ends on its own edge where the shared cut begins.
bool commoncutentry(pathrecord& path, bool& noexit) {
    // A false result makes addentries pass over the path altogether; noexit has a meaning only
    // with a true one.
    noexit = false;
    // Internal contours get no common-cut entry.
    if (path.pathpart < 0) return false;
    checkpathop();
    if (core.answerflag == 0) return false;
    findpathends();
    core.NL = pth.firstent;
    measurepath();
    // The kerf side follows the measured direction of the contour, replacing whatever side the
    // path had. measurepath receives its start entity through core.NL.
    path.kerfside = pth.pathdirection == 1 ? 1 : -1;
    findpathends();
    findpathmark();
    if (core.answerflag == 1) {
        earlierpartner();
        // An earlier partner exists, so the entry is possible only if leads are switched on and
        // the ring can be restarted beyond the shared edges.
        if (core.answerflag == 1) {
            // Without lead-ins the generator itself starts such a part a kerf clear of the cut.
            if (pth.entrytype == 0 || !startaftershared()) return false;
            noexit = true;
        }
    } else {
        pathstartpoint();
        if (core.answerflag == 1) return false;
    }
    path.entrylead.leadtype = 1;
    path.entrylead.profileentity = pth.firstent;
    path.entrylead.distance = 0;
    path.exitlead.leadtype = 1;
    path.exitlead.profileentity = pth.lastent;
    path.exitlead.distance = 0;
    // This changes the shared setting, not the path; addentries puts the old angle back after its
    // loop.
    pth.entryangle = 90;
    return true;
}

}  // namespace

// Starts from the chain ends, pathside, startcorner and entrylength that addentries has set up.
// The result is a restarted chain, a shorter lead length, or both, with entryshortened telling the
// caller to scale the exit.
void placeentry() {
    drawingrecord& d = core.DWG1;
    pth.entryshortened = 0;
    const int p = std::abs(pth.curpath);
    if (!entityinuse(pth.firstent) || !d.paths.valid(p)) return;
    pathrecord& path = d.paths[p];
    const bool inside = pth.pathside < 0;
    if ((inside ? pth.entrytypeinternal : pth.entrytype) == 4 && (inside ? pth.exittypeinternal : pth.exittype) == 4) return;
    const int k = path.kerfside == 0 ? -1 : path.kerfside;
    // A copy, since breaking the contour below can change the entity while its first shape is
    // still needed for later passes.
    const entityrecord first = d.entities[pth.firstent];
    vector2 point{first.x1, first.y1};
    double theta = 0;
    // Near 90 degrees the lead continues the line backwards. Near 180 degrees that would run along
    // the contour, so it leaves at a right angle on the kerf side: phi = 0 with k = 1 gives -90
    // degrees, with k = -1 it gives 90. Other corners also go backwards.
    if (pipe::isline(first)) {
        const double phi = std::atan2(first.y2 - first.y1, first.x2 - first.x1);
        const double c = std::fabs(pth.startcorner);
        if (c > M_PI / 4 && c < 3 * M_PI / 4) theta = phi + M_PI;
        else if (c > 0.9 * M_PI && c < 1.1 * M_PI) theta = phi - k * M_PI / 2;
        else theta = phi + M_PI;
    } else if (pipe::isarc(first)) {
        // The radius angle plus a quarter turn is the tangent; the second quarter turn points away
        // from the contour. With arcdir 1 and a start at angle 0, k = 1 leads outward at 0 degrees
        // and k = -1 towards the centre at 180.
        theta = std::atan2(first.y1 - first.yc, first.x1 - first.xc) + pipe::arcdir(first) * M_PI / 2 - k * M_PI / 2;
    }
    theta = fold(theta);
    double l = pth.entrylength;
    // Without a lead length there is nothing to fit, and the start stays where it is.
    if (std::fabs(l) < core.tolerance) return;
    int attempts = 0, limit = 5, shortenings = 0;
    double l0 = l;
    const bool small = path.pathkind == 1;
    for (int guard = 0; guard < 64; ++guard) {
        // Test at the current point (step 5), shortening on interference (step 6).
        bool clear = false;
        for (;;) {
            // The path's own ends count too: the touch at the point the lead leaves from is
            // no hit, a crossing of the far side of a small hole is.
            const vector2 far = ahead(point, theta, 2 * l);
            bool hit = meets(point, far, -1, -1);
            // Two slanted lines ending 2 units to either side of the far point turn the test into
            // a narrow fan. Small holes are excused, since they leave little room beside the lead.
            if (!hit && !small) hit = meets(point, ahead(far, theta + M_PI / 2, 2), -1, -1) || meets(point, ahead(far, theta - M_PI / 2, 2), -1, -1);
            if (!hit) {
                clear = true;
                break;
            }
            // The first pass tries up to four reductions at the present start. A length of 10 is
            // tested again at 7.5, 5.63, 4.22 and 3.16 before the contour is walked.
            if (pth.entryshortened == 0) {
                pth.entryshortened = 1;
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
            // With corner entry switched on the reduced length is kept for the walk; otherwise the
            // walk goes back to the stored length.
            if (pth.cornerentry != 1) l = l0;
            break;
        }
        if (clear) {
            // The start itself is clear, so only the length may need storing. With keepentrylength
            // set the settings stay as they were.
            if (pth.entryshortened != 0 && pth.keepentrylength == 0) {
                if (!inside) pth.entrylength = static_cast<float>(l);
                else pth.entrylengthinternal = static_cast<float>(l);
                path.entrylead.leadlength = static_cast<float>(l);
            }
            return;
        }
        // Walk the contour for a position whose lead, and its fan, are clear (step 7).
        int16_t e = pth.firstent;
        for (int steps = 0; steps <= d.NLS && entityinuse(e); ++steps) {
            const entityrecord r = d.entities[e];
            if (!pipe::isprofile(r)) return;
            const double len = pipe::lengthof(r);
            // Arcs are judged by radius and lines by length, because a direction cannot be taken
            // reliably from a smaller one.
            const bool tooshort = pipe::isline(r) ? len < core.tolerance : pipe::radiusof(r) < core.tolerance;
            if (!tooshort) {
                // Number of trial positions. An outer line of 80 is tried every 10, an inside line
                // only at 40 and 80. An entity shorter than the lead also gets two, even if it is
                // a circle. Counting starts at 1 since an entity's start is its predecessor's end.
                int m = 8;
                if (pipe::isfullcircle(r)) m = 16;
                if (len < l) m = 2;
                if (pipe::isline(r) && inside) m = 2;
                for (int j = 1; j <= m; ++j) {
                    double t = 0;
                    const vector2 at = pipe::pointalongentity(r, len * j / m, &t);
                    point = at;
                    // t is the contour's direction at the trial point, turned a quarter towards
                    // the kerf side as at the start.
                    theta = fold(t - k * M_PI / 2);
                    // E itself counts as well: the lead must not cross it again.
                    const int16_t skip = -1;
                    const vector2 far = ahead(at, theta, 2 * l);
                    if (meets(at, far, skip, skip)) continue;
                    // This fan widens with the lead: for l = 10 the straight test reaches 20 out
                    // and its corners lie 5 to either side.
                    if (meets(at, ahead(far, theta + M_PI / 2, l / 2), skip, skip)) continue;
                    if (meets(at, ahead(far, theta - M_PI / 2, l / 2), skip, skip)) continue;
                    // Entry point found: the contour restarts there (step 10).
                    core.breakpoint = at;
                    const int16_t before = d.NLS;
                    breakatpoint(e);
                    int16_t start = e;
                    // The entity was really cut, and the new one starts at the entry. A point
                    // inside an entity has no corner, hence the half turn in startcorner.
                    if (core.breakresult == 0 && d.NLS > before) {
                        start = d.NLS;
                        pth.startcorner = static_cast<float>(M_PI);
                        notepathmember(start);
                        if (pth.lastent == e) pth.lastent = start;
                    } else if (core.breakresult == 1 || core.breakresult == 2) {
                        // The point fell on an existing joint, so the neighbour there becomes the
                        // start. If that number is not in use, the entity itself serves.
                        start = core.breakresult == 1 ? core.pairentity2 : d.entities[e].next;
                        if (!entityinuse(start)) start = e;
                    }
                    core.statusflag = 0;
                    findpathends();
                    // A ring may have been closed by the chain walk: re-open it at the start.
                    restartchain(start);
                    core.statusflag = 0;
                    // The lead was tried at this length here: a longer one may not be clear.
                    if (l < pth.entrylength) {
                        // For an inside contour both lengths are written, because addentries reads
                        // the internal one afterwards while the lead works from the general one.
                        pth.entrylength = static_cast<float>(l);
                        if (inside) pth.entrylengthinternal = static_cast<float>(l);
                        path.entrylead.leadlength = static_cast<float>(l);
                        pth.entryshortened = 1;
                    }
                    path.entrylead.profileentity = pth.firstent;
                    path.entrylead.distance = 0;
                    if (path.exitlead.leadtype != 0) {
                        path.exitlead.profileentity = pth.lastent;
                        // The exit sits at the far end of the last entity, which is the entry
                        // point again on a closed contour.
                        path.exitlead.distance = static_cast<float>(pipe::lengthof(d.entities[pth.lastent]));
                    }
                    return;
                }
            }
            if (e == pth.lastent) break;
            e = r.next;
        }
        // No position fitted: another pass with a shorter lead (step 8).
        ++attempts;
        pth.entryshortened = 1;
        // Giving up clears the flag, so addentries leaves the exit unscaled. A full circle gets
        // three walks in total, since its limit drops to 2 below; other contours get six.
        if (attempts > limit) {
            pth.entryshortened = 0;
            return;
        }
        if (pipe::isfullcircle(first)) {
            limit = 2;
            l = pipe::radiusof(first);
        } else {
            l /= 2;
        }
        // The next pass may again reduce its length four times at the start.
        shortenings = 0;
    }
}

void addentries() {
    drawingrecord& d = core.DWG1;
    resetncstate();
    findstrongsides(0);
    core.qntext = "Adding entries";
    qn(5);
    // Kept for the whole run, as commoncutentry changes the entry angle path by path.
    const int16_t startexittype = pth.exittype;
    const float startentryangle = pth.entryangle;
    pathindexpass index;
    touchindexpass touches;
    pierceindexpass pierces;
    for (int p = std::max<int>(pth.firstnewpath, 1); p <= d.pathcount && d.paths.valid(p); ++p) {
        pathrecord& path = d.paths[p];
        pth.curpath = static_cast<int16_t>(p);
        bool noexit = false;
        // In a bridge nest of type 1 or 2 the leads wait until ncallpaths asks for them.
        if (pth.bridgenest != 0 && (pth.bridgetype == 1 || pth.bridgetype == 2) && pth.ncallpaths == 0) continue;
        if (settings.commoncutnest != 0) {
            // In a common-cut nest the outer contours are passed over until ncentries is set, and
            // then commoncutentry decides for each path.
            if (pth.ncentries != 0) {
                if (!commoncutentry(path, noexit)) continue;
            } else if (path.pathpart > 0) {
                continue;
            }
        }
        if (p % 10 == 0) {
            core.qntext = "Adding entries to path #" + strsingle(static_cast<float>(p));
            qn(5);
        }
        pth.entryshortened = 0;
        path.splitmark = 0;
        if (pth.outlinemode == 2 && p == pth.outlinepath) continue;
        // The path's process is handed to iscutoperation through nc.currentprocess, so it must be
        // set first.
        nc.currentprocess = path.process;
        iscutoperation();
        if (core.answerflag == 0) continue;
        core.answerflag = 0;
        preparepath();
        if (core.answerflag != 0) continue;
        if (settings.commoncutnest != 0 || (pth.opportunities == 1 && pth.dualcut != 0)) alignpathstart();
        findpathends();
        if (settings.weldprepmode > 0) checkpathclosed();
        else checkpathsjoin();
        const bool closed = pth.joinflag != 0;
        const bool outside = path.pathpart > 0;
        const bool inside = path.pathpart < 0;
        // An open chain is led into only on an outer contour.
        if (!outside && !closed) continue;
        breakcircleatstart();
        // Saved before the open-contour branch forces 90 degrees, so that the next path starts
        // with the user's angles.
        const float keptentryangle = pth.entryangle, keptexitangle = pth.exitangleexternal;
        if (!closed) {
            pth.startcorner = 0;
            pth.entryangle = pth.exitangleexternal = 90;
            path.entrylead.leadtype = 1;
            path.entrylead.profileentity = pth.firstent;
            path.entrylead.distance = 0;
            path.exitlead.leadtype = 1;
            path.exitlead.profileentity = pth.lastent;
            // In weld preparation an end that already carries a lead, role 3 for an entry and 4
            // for an exit, is continued straight on.
            if (settings.weldprepmode > 0 && entityinuse(pth.lastent) && entityinuse(pth.firstent) &&
                (std::nearbyint(d.entities[pth.lastent].role) == 4 || std::nearbyint(d.entities[pth.firstent].role) == 3))
                pth.entryangle = pth.exitangleexternal = 0;
        }
        // placeentry reads the side from this register, not from the path.
        pth.pathside = path.pathpart;
        if (closed) {
            // With corner entry off, the start is treated as a point on a straight run, a corner
            // of half a turn.
            if (inside ? pth.cornerentryinternal != 0 : pth.cornerentry != 0) pathstartcorner();
            else pth.startcorner = static_cast<float>(M_PI);
        }
        // Inside contours lead with their own values for this path.
        const float kept[6] = {pth.entrylength, pth.entryangle, pth.exitangleexternal, pth.exitlength, pth.extensionlength, static_cast<float>(pth.extension)};
        // The helpers read the general registers, so the internal values are moved into them for
        // this path and put back at the end of the loop body.
        if (inside) {
            pth.entrylength = pth.entrylengthinternal;
            pth.entryangle = pth.entryangleinternal;
            pth.exitangleexternal = pth.exitangleinternal;
            pth.exitlength = pth.exitlengthinternal;
            pth.extensionlength = pth.extensionlengthinternal;
            pth.extension = pth.extensioninternal;
        }
        // A start corner under 135 degrees on an inside contour is led into along its bisector: 90
        // degrees gives 45.
        if (pth.startcorner < 0.75 * M_PI && inside) pth.entryangle = pth.exitangleexternal = static_cast<float>(pth.startcorner / 2 * 180 / M_PI);
        if (settings.addentrymode == 1) path.entrylead.leadangle = static_cast<float>(pth.entryangle * M_PI / 180);
        // The length before any shortening, later the base for the exit's ratio.
        pth.savedentrylength = outside ? pth.entrylength : pth.entrylengthinternal;
        if (closed && pth.listentries == 0 && (pth.partcommoncut == 0 || inside)) {
            // getpathkerf gets the chain ends through entitya and entityb. These and startcorner
            // are restored afterwards; only the corner test made in between is kept.
            const int16_t ka = pth.entitya, kb = pth.entityb;
            pth.entitya = pth.firstent;
            pth.entityb = pth.lastent;
            const float keptcorner = pth.startcorner;
            getpathkerf();
            const bool cornerstart = std::fabs(std::fabs(pipe::foldsigned(pth.startcorner)) - M_PI) > core.widetolerance;
            pth.startcorner = keptcorner;
            pth.entitya = ka;
            pth.entityb = kb;
            if (pth.bridgenest != 0) {
                path.entrylead.profileentity = pth.firstent;
                path.exitlead.profileentity = pth.lastent;
            }
            // An inside contour of a bridge nest that may not be entered at a corner, but starts
            // at one, is cut in the middle of its first line. A chain S, A, L then runs second
            // half, A, L, first half.
            if (entityinuse(pth.firstent) && pipe::isline(d.entities[pth.firstent]) && pth.firstent != pth.lastent && inside && pth.cornerentryinternal == 0 &&
                cornerstart && pth.bridgenest != 0) {
                core.breakpoint = pipe::pointalongentity(d.entities[pth.firstent], pipe::lengthof(d.entities[pth.firstent]) / 2);
                const int16_t half = pth.firstent, before = d.NLS;
                breakatpoint(half);
                if (core.breakresult == 0 && d.NLS > before) {
                    const int16_t second = d.NLS;
                    notepathmember(second);
                    // The second half starts the chain, the first half ends it.
                    d.entities[pth.lastent].next = half;
                    d.entities[half].prev = pth.lastent;
                    d.entities[half].next = 0;
                    d.entities[second].prev = 0;
                    pth.firstent = second;
                    pth.lastent = half;
                }
                core.statusflag = 0;
            }
            if (outside || (pth.breaklongest == 0 && pth.bridgenest == 0)) {
                // The stored entry distance is turned into a real start first, because placeentry
                // begins its search at the chain's first entity. Common-cut nests keep their start
                // as it was chosen.
                if (path.entrylead.distance > core.tolerance) splitatentry();
                if (settings.commoncutnest == 0) placeentry();
                resetncstate();
            }
        }
        const int16_t sideentry = outside ? pth.entrytype : pth.entrytypeinternal;
        const int16_t sideexit = outside ? pth.exittype : pth.exittypeinternal;
        bool skipleadin = false;
        if (sideentry > 0) {
            // The chain already begins with an entry lead, so a second one is not added.
            if (settings.weldprepmode > 0 && entityinuse(path.entrylead.profileentity) &&
                std::nearbyint(d.entities[path.entrylead.profileentity].role) == 3) {
                skipleadin = true;
            } else {
                findpathends();
                const int16_t before = d.NLS;
                pth.leadisentry = 1;
                addlead();
                // A higher entity count is the sign that a lead was really drawn; only then is
                // there an entity to label and record.
                if (d.NLS > before) {
                    if (settings.weldprepmode > 0) d.entities[d.NLS].role = 3;
                    if (settings.addentrymode == 2 || pth.bridgenest != 0 || settings.commoncutnest != 0) path.entrylead.leadentity = d.NLS;
                    if (settings.weldprepmode > 0 && pth.copyweldjoint != 0 && entityinuse(d.entities[d.NLS].next))
                        d.entities[d.NLS].weldjoint = d.entities[d.entities[d.NLS].next].weldjoint;
                }
            }
        }
        // References, so the scaling below writes to the settings that addlead reads, and each
        // change has to be undone.
        float& sideentrylength = outside ? pth.entrylength : pth.entrylengthinternal;
        float& sideexitlength = outside ? pth.exitlength : pth.exitlengthinternal;
        const float b = sideexitlength;
        if (pth.entryshortened != 0 && !skipleadin) {
            // The exit shrinks in the same ratio as the entry did.
            if (b > 0 && pth.savedentrylength > core.tolerance) sideexitlength = b * sideentrylength / pth.savedentrylength;
            sideentrylength = pth.savedentrylength;
        }
        if (!skipleadin && pth.tagmode > 0 && settings.addentrymode != 1) {
            findpathends();
            applypathendgap();
        }
        // No exit is drawn where the shared cut takes over, or where the chain already ends in a
        // lead of role 4.
        if (!noexit && sideexit > 0 && sideexitlength > core.tolerance &&
            !(settings.weldprepmode > 0 && entityinuse(path.exitlead.profileentity) && std::nearbyint(d.entities[path.exitlead.profileentity].role) == 4)) {
            if (settings.addentrymode != 0) path.exitlead.leadangle = static_cast<float>(pth.exitangleexternal * M_PI / 180);
            findpathends();
            const int16_t before = d.NLS;
            pth.leadisentry = 0;
            addlead();
            if (d.NLS > before && (settings.addentrymode == 2 || pth.bridgenest != 0 || settings.commoncutnest != 0)) path.exitlead.leadentity = d.NLS;
        }
        // Shortening holds for one path; without this the next one would begin with the reduced
        // lengths.
        if (pth.entryshortened != 0) {
            sideentrylength = pth.savedentrylength;
            sideexitlength = b;
        }
        // These angles were saved before the internal values came in, so the same two lines serve
        // inside, outer and open contours.
        pth.entryangle = keptentryangle;
        pth.exitangleexternal = keptexitangle;
        if (inside) {
            pth.entrylength = kept[0];
            pth.exitlength = kept[3];
            pth.extensionlength = kept[4];
            pth.extension = static_cast<int16_t>(kept[5]);
        }
    }
    // The exit type and entry angle return to their values from before the loop.
    if (settings.commoncutnest != 0 && pth.ncentries != 0) {
        pth.exittype = startexittype;
        // The common-cut run's 90-degree entries hold for that run only.
        pth.entryangle = startentryangle;
    }
    // Both requests count for a single run and must be set again before the next.
    pth.ncentries = 0;
    pth.ncallpaths = 0;
}

}  // namespace cnc
