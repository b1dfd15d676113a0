// Entry points: where each closed path of the run starts, re-opening its ring there and, where
// the entry may not sit at a corner, splitting the start entity at its middle or recording the
// distance along it.

#include <cmath>
#include <cstdlib>

#include "config/statefiles.h"
#include "core/core.h"
#include "core/entityedit.h"
#include "paths/pathchains.h"
#include "paths/pathhelpers.h"
#include "paths/pathqueries.h"
#include "paths/pathsettings.h"
#include "paths/pipeline.h"
#include "paths/pipelinegeometry.h"
#include "core/corestate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {

namespace {

// A negative pathpart marks an internal contour. Zero is not inside either, so a path without a
// part needs its own test wherever that matters.
bool insidecontour(const pathrecord& p) { return p.pathpart < 0; }

// A path with pathpart 0 accepts a corner whatever the switches say, so selectentrypoints does not
// split it at the middle. Internal and outer contours each obey their own switch.
bool cornerentryfor(const pathrecord& p) {
    if (p.pathpart == 0) return true;
    return insidecontour(p) ? pth.cornerentryinternal != 0 : pth.cornerentry != 0;
}

// Tells searchstart to measure candidates at their middles instead of their start points, because
// the entry will sit in mid-entity when corners are ruled out.
bool midpointcandidates(const pathrecord& p) {
    if (insidecontour(p)) return pth.breaklongest != 0 || pth.cornerentryinternal == 0;
    return pth.cornerentry == 0;
}

// Maps a position code to a corner or side middle of the box. With b = {0, 0, 100, 50}, code 1
// gives (0, 0), code 5 gives (100, 25), and code 3 or one outside the cases gives (100, 50).
vector2 targetpoint(const float* b, int16_t position) {
    const float mx = (b[0] + b[2]) / 2, my = (b[1] + b[3]) / 2;
    switch (position) {
    case 0: return {b[0], b[3]};
    case 1: return {b[0], b[1]};
    case 2: return {b[2], b[1]};
    case 4: return {mx, b[3]};
    case 5: return {b[2], my};
    case 6: return {mx, b[1]};
    case 7: return {b[0], my};
    default: return {b[2], b[3]};
    }
}

// The middle is measured along the entity, so on an arc it lies on the curve and not on the chord.
vector2 midpointof(const entityrecord& e) { return pipe::pointalongentity(e, pipe::lengthof(e) / 2); }

// The start entity of a closed chain by the part start position or the longest entity.
int16_t searchstart(const pathrecord& path, int16_t position) {
    const drawingrecord& d = core.DWG1;
    // The longest-entity rule applies to internal contours only; other contours are judged by
    // their distance to the target point.
    const bool longest = insidecontour(path) && pth.breaklongest != 0;
    const bool middles = midpointcandidates(path);
    const vector2 target = targetpoint(path.pathbox, position);
    int16_t best = 0;
    double bestmeasure = 0;
    int16_t e = pth.firstent;
    // The step limit ends the walk even if the links loop without coming back to the first entity.
    // When firstent is not in use the loop does not run and the result is 0, which the caller
    // takes as no start found.
    for (int steps = 0; steps <= d.NLS && entityinuse(e); ++steps) {
        const entityrecord& r = d.entities[e];
        if (longest) {
            const double m = e == pth.firstent ? pipe::lengthof(r) : std::hypot(r.x2 - r.x1, r.y2 - r.y1);
            if (best == 0 || m > bestmeasure) best = e, bestmeasure = m;
        } else {
            const vector2 c = middles ? midpointof(r) : vector2{r.x1, r.y1};
            const double m = std::hypot(c.x - target.x, c.y - target.y);
            // The strict comparison keeps the earlier entity on a tie, so equal distances give the
            // same start on every run over the same chain.
            if (best == 0 || m < bestmeasure) best = e, bestmeasure = m;
        }
        if (e == pth.lastent || r.next == pth.firstent) break;
        e = r.next;
    }
    return best;
}

// The start entity split at its middle: the first half becomes a new entity that ends the
// chain, the old entity starts at the middle.
void splitatmiddle(const pathrecord& path) {
    drawingrecord& d = core.DWG1;
    const int16_t s = pth.firstent;
    newentity();
    // Without a free slot nothing has been changed yet, and the status flag stays set for
    // selectentrypoints to see.
    if (core.statusflag != 0) return;
    const int16_t n = d.NLS;
    entityrecord& old = d.entities[s];
    entityrecord& half = d.entities[n];
    // The middle must be taken before old.x1 and old.y1 move. A line from 0 to 10 becomes a half
    // from 0 to 5 and an old entity from 5 to 10.
    const vector2 mid = midpointof(old);
    half.x1 = old.x1;
    half.y1 = old.y1;
    half.x2 = mid.x;
    half.y2 = mid.y;
    // Centre and kind are carried over unchanged, so both pieces of an arc stay on the same circle
    // and run the same way.
    half.xc = old.xc;
    half.yc = old.yc;
    half.kind = old.kind;
    half.path = old.path;
    half.process = old.process;
    half.processclass = old.processclass;
    // A bevel pass keeps the head values and layer of the bevelled entity; otherwise the half
    // carries the path's label as its layer.
    if (settings.weldprepmode > 0) {
        for (int k = 0; k < 5; ++k) half.bevelhead[k] = old.bevelhead[k];
        half.layer = old.layer;
    } else {
        half.layer = path.label.empty() ? old.layer : path.label;
    }
    half.weldjoint = old.weldjoint;
    old.x1 = mid.x;
    old.y1 = mid.y;
    // The start point has moved, so geometry worked out for the whole entity no longer holds.
    old.geomvalid = 0;
    // The half goes behind the last entity. It ends at the middle, exactly where the chain now
    // begins, so the contour still closes.
    half.prev = pth.lastent;
    half.next = 0;
    d.entities[pth.lastent].next = n;
    pth.lastent = n;
    notepathmember(n);
}

}  // namespace

// Expects the chain ends in pth.firstent and the distance in core.realreg. Entry and exit get the
// same entity and distance, since a closed contour is left where it was entered.
void storeentry() {
    drawingrecord& d = core.DWG1;
    const int p = std::abs(pth.curpath);
    if (!d.paths.valid(p)) return;
    pathrecord& path = d.paths[p];
    path.entrylead.profileentity = path.exitlead.profileentity = pth.firstent;
    path.entrylead.distance = path.exitlead.distance = static_cast<float>(core.realreg);
    // Internal values serve everything that is not an outer contour, pathpart 0 included, unless
    // sameasexternal extends the external values to them.
    const bool outside = path.pathpart > 0 || pth.sameasexternal != 0;
    path.entrylead.leadtype = outside ? pth.entrytype : pth.entrytypeinternal;
    path.exitlead.leadtype = outside ? pth.exittype : pth.exittypeinternal;
    path.entrylead.leadlength = outside ? pth.entrylength : pth.entrylengthinternal;
    path.exitlead.leadlength = outside ? pth.exitlength : pth.exitlengthinternal;
    path.entrylead.extension = outside ? pth.extensionlength : pth.extensionlengthinternal;
}

// Takes its entity from core.NL and answers in entx1 and enty1; penpos moves for arcs only. With
// an entity not in use the registers keep their former contents.
void entitymidpoint() {
    if (!entityinuse(core.NL)) return;
    entityrecord& e = core.DWG1.entities[core.NL];
    const vector2 m = midpointof(e);
    if (pipe::isarc(e)) core.penpos = m;
    core.entx1 = m.x;
    core.enty1 = m.y;
}

// The table turns the position codes of targetpoint into multiples of 45 degrees. Code 0, the
// corner at b[0] and b[3], gives 3 and so 135 degrees; code 5 gives 0. A code outside 0 to 7 also
// gives 135 degrees.
void circlestartangle() {
    static const int16_t ks[8] = {3, 5, 7, 1, 2, 0, 6, 4};
    const int16_t k = pth.partstart >= 0 && pth.partstart <= 7 ? ks[pth.partstart] : 3;
    core.indexreg = k;
    core.anglereg = static_cast<float>(k * M_PI / 4);
}

// Answers in pth.workpoint, which is (0, 0) when the path or its entry entity is not valid.
void pathentrypoint() {
    drawingrecord& d = core.DWG1;
    const int p = std::abs(pth.curpath);
    pth.workpoint = {0, 0};
    if (!d.paths.valid(p)) return;
    leadblock& entry = d.paths[p].entrylead;
    if (entry.profileentity < 1 || entry.profileentity > d.NLS) return;
    const entityrecord& e = d.entities[entry.profileentity];
    // A distance beyond the entity is also reset in the path record, so later readers agree with
    // the point. A stored 60 on an entity 50 long becomes 0 and yields its start.
    if (entry.distance > pipe::lengthof(e)) {
        entry.distance = 0;
        pth.workpoint = {e.x1, e.y1};
        return;
    }
    pth.workpoint = pipe::pointalongentity(e, entry.distance);
}

// Answers through answerflag: 1 means x and y hold a crossing on the current path. When the next
// path has no entry yet, the call returns early and leaves x and y untouched.
void nextpathpoint(float& x, float& y) {
    core.answerflag = 0;
    drawingrecord& d = core.DWG1;
    const int p = std::abs(pth.curpath);
    if (p + 1 > d.pathcount || !d.paths.valid(p + 1) || d.paths[p + 1].entrylead.profileentity == 0) return;
    // pathentrypoint works on pth.curpath, so the number is switched to the next path for that one
    // call and put back.
    const int16_t kept = pth.curpath;
    pth.curpath = static_cast<int16_t>(p + 1);
    pathentrypoint();
    pth.curpath = kept;
    const float* b = d.paths[p].pathbox;
    // The move runs from the middle of this path's box to the next path's entry, with t = 0 at the
    // middle and t = 1 at the entry. The initial 2 therefore means no crossing.
    const double ax = (b[0] + b[2]) / 2, ay = (b[1] + b[3]) / 2, bx = pth.workpoint.x, by = pth.workpoint.y;
    // The nearest crossing of the move with the current path's lines and arcs.
    double bestt = 2;
    for (int i = 1; i <= d.NLS; ++i) {
        const entityrecord& e = d.entities[i];
        if (std::abs(e.path) != p || !pipe::isprofile(e)) continue;
        const double dx = bx - ax, dy = by - ay;
        if (pipe::isarc(e)) {
            const double r = pipe::radiusof(e);
            const double fx = ax - e.xc, fy = ay - e.yc;
            // Quadratic for the circle crossings. With radius 10 around the box middle and an
            // entry 40 away, qa = 1600, qb = 0 and qc = -100, giving t = -0.25 and 0.25; only 0.25
            // lies on the move, 10 from the middle.
            const double qa = dx * dx + dy * dy, qb = 2 * (fx * dx + fy * dy), qc = fx * fx + fy * fy - r * r;
            const double disc = qb * qb - 4 * qa * qc;
            // qa is 0 when the entry coincides with the box middle, and dividing by it would fail;
            // a negative disc means the line misses the circle.
            if (qa <= 0 || disc < 0) continue;
            for (int sgn : {-1, 1}) {
                const double t = (-qb + sgn * std::sqrt(disc)) / (2 * qa);
                if (t < 0 || t > 1 || t >= bestt) continue;
                // Only on the arc's sweep.
                const double a = std::atan2(ay + t * dy - e.yc, ax + t * dx - e.xc);
                const double a0 = std::atan2(e.y1 - e.yc, e.x1 - e.xc);
                const double along = pipe::fold(pipe::arcdir(e) * (a - a0));
                if (pipe::isfullcircle(e) || along <= std::fabs(pipe::sweepof(e))) bestt = t;
            }
        } else {
            const double ex = e.x2 - e.x1, ey = e.y2 - e.y1;
            const double den = dx * ey - dy * ex;
            if (std::fabs(den) < 1e-12) continue;
            // t is the position along the move and u the one along the entity. Both must lie in 0
            // to 1, or the crossing falls on an extension of one of them.
            const double t = ((e.x1 - ax) * ey - (e.y1 - ay) * ex) / den;
            const double u = ((e.x1 - ax) * dy - (e.y1 - ay) * dx) / den;
            if (t >= 0 && t <= 1 && u >= 0 && u <= 1 && t < bestt) bestt = t;
        }
    }
    // Without a crossing, workpoint still holds the next path's entry, and x and y receive that
    // point with answerflag 0.
    if (bestt <= 1) {
        core.answerflag = 1;
        pth.workpoint = {static_cast<float>(ax + bestt * (bx - ax)), static_cast<float>(ay + bestt * (by - ay))};
    }
    x = pth.workpoint.x;
    y = pth.workpoint.y;
}

// Makes the recorded entry the real start of the chain: first the ring is restarted at the entry
// entity, then that entity is cut at the entry distance.
void splitatentry() {
    drawingrecord& d = core.DWG1;
    const int p = std::abs(pth.curpath);
    if (!d.paths.valid(p)) return;
    findpathends();
    pathrecord& path = d.paths[p];
    const int16_t entry = path.entrylead.profileentity;
    if (!entityinuse(entry) || !entityinuse(pth.firstent)) return;
    if (pth.firstent != entry) {
        restartchain(entry);
        if (core.statusflag != 0) {
            core.statusflag = 0;
            return;
        }
    }
    // An entry this close to the entity start needs no cut, which would leave a tiny piece.
    if (path.entrylead.distance <= core.gaptolerance) return;
    pathentrypoint();
    newentity();
    if (core.statusflag != 0) return;
    const int16_t n = d.NLS;
    entityrecord& e = d.entities[entry];
    entityrecord& copy = d.entities[n];
    copy = e;
    copy.x2 = pth.workpoint.x;
    copy.y2 = pth.workpoint.y;
    // The copy covers the stretch before the entry and becomes the chain's end. With a line from 0
    // to 100 and distance 30, the copy runs 0 to 30 and the entry entity 30 to 100.
    if (std::hypot(copy.x2 - copy.x1, copy.y2 - copy.y1) > core.tolerance) {
        e.x1 = pth.workpoint.x;
        e.y1 = pth.workpoint.y;
        e.geomvalid = copy.geomvalid = 0;
        copy.prev = pth.lastent;
        copy.next = 0;
        d.entities[pth.lastent].next = n;
        pth.lastent = n;
        notepathmember(n);
        // The entry entity now begins at the entry point, so the old distance would be counted
        // twice if it stayed.
        path.entrylead.distance = path.exitlead.distance = 0;
        path.exitlead.profileentity = n;
    } else {
        // The piece is too short to keep. Its slot is the last one, so lowering NLS gives it back
        // without renumbering.
        copy = entityrecord{};
        --d.NLS;
    }
}

void selectentrypoints(int16_t pass) {
    drawingrecord& d = core.DWG1;
    const int16_t keptstart = pth.partstart;
    // On pass 0 code 8 is replaced by 3, so the stored startentity is not consulted. The caller's
    // code is put back after the loop.
    if (pass == 0 && pth.partstart == 8) pth.partstart = 3;
    pathindexpass index;
    for (int p = std::max<int>(pth.firstnewpath, 1); p <= d.pathcount && d.paths.valid(p); ++p) {
        pathrecord& path = d.paths[p];
        pth.curpath = static_cast<int16_t>(p);
        findpathends();
        if (!entityinuse(pth.firstent) || !entityinuse(pth.lastent)) continue;
        checkpathsjoin();
        // An open chain can only be cut from end to end, so its ends are taken as they are.
        if (pth.joinflag == 0) {
            path.entrylead.profileentity = pth.firstent;
            path.entrylead.distance = 0;
            path.exitlead.profileentity = pth.lastent;
            path.exitlead.distance = 0;
            continue;
        }
        if (pth.firstent == pth.lastent) {
            entityrecord& e = d.entities[pth.firstent];
            if (pipe::isfullcircle(e)) {
                vector2 start{};
                float x = 0, y = 0;
                core.answerflag = 0;
                // Needs the next path's entry, which this ascending loop has not reached yet, so
                // it must stem from an earlier pass.
                if (pass == 1 && pth.alignnextpierce != 0) nextpathpoint(x, y);
                if (core.answerflag == 1) {
                    start = {x, y};
                } else {
                    circlestartangle();
                    const double r = pipe::radiusof(e);
                    start = {static_cast<float>(e.xc + r * std::cos(core.anglereg)), static_cast<float>(e.yc + r * std::sin(core.anglereg))};
                }
                // Both ends move together, which keeps the circle full. Centre (50, 50), radius 10
                // and angle 0 put the start at (60, 50).
                e.x1 = e.x2 = start.x;
                e.y1 = e.y2 = start.y;
                e.geomvalid = 0;
            }
            if (settings.addentrymode == 1) {
                core.realreg = 0;
                storeentry();
            }
            path.entrylead.profileentity = pth.firstent;
            path.exitlead.profileentity = pth.lastent;
            continue;
        }
        int16_t start = 0;
        // The stored start counts only while it still belongs to this path; otherwise the ring
        // would be restarted at a foreign entity.
        if (path.startentity != 0 && pth.partstart == 8 && entityinuse(path.startentity) && std::abs(d.entities[path.startentity].path) == p)
            start = path.startentity;
        else
            start = searchstart(path, pth.partstart);
        if (start != 0) {
            restartchain(start);
            core.statusflag = 0;
            if (cornerentryfor(path)) {
                core.realreg = 0;
                storeentry();
            } else {
                const entityrecord& e = d.entities[pth.firstent];
                if (!pipe::isprofile(e)) continue;
                if (settings.addentrymode == 1) {
                    // Mode 1 leaves the geometry whole and records the middle as a distance, 40 on
                    // an 80 long entity. Skipping the code below keeps the exit at that same
                    // point.
                    core.realreg = pipe::lengthof(e) / 2;
                    storeentry();
                    continue;
                }
                // Entry modes 0 and 2 split the geometry; both take the new slot first.
                splitatmiddle(path);
                // No entity slot was left for this path, so the following ones are not tried.
                if (core.statusflag != 0) break;
            }
        }
        // Corner entries come through here too, which moves the exit from the first entity, where
        // storeentry put it, to the last.
        path.entrylead.profileentity = pth.firstent;
        path.exitlead.profileentity = pth.lastent;
    }
    pth.partstart = keptstart;
    core.statusflag = 0;
    core.cancelflag = 0;
}

}  // namespace cnc
