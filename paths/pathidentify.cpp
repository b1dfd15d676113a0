// Path identification, kerf sides, tags and the entity copy family.

#include "paths/pathidentify.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "config/setup.h"
#include "config/statefiles.h"
#include "core/core.h"
#include "core/entityedit.h"
#include "core/extents.h"
#include "core/intersect.h"
#include "nc/processtable.h"
#include "paths/pathchains.h"
#include "paths/pathjoints.h"
#include "paths/pathmeasure.h"
#include "paths/pathparts.h"
#include "paths/pathqueries.h"
#include "paths/pathregisters.h"
#include "paths/pathsettings.h"
#include "paths/pipelineregisters.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nesting/engine/nestmodel.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "graphics/plotent.h"

namespace cnc {

namespace {


// Lines and arcs of either direction. Entities of other kinds are passed over when a new chain is
// started.
bool pathidentifyisoutline(const entityrecord& e) { return e.kind == 1 || e.kind == 2 || e.kind == -2; }

// First unpathed line or arc from `from` to `to`; 0 none.
int16_t nextunpathed(int from, int to) {
    const drawingrecord& d = core.DWG1;
    // The range is cut to 1..NLS, so callers may pass bounds beyond the drawing.
    for (int i = std::max(from, 1); i <= to && i <= d.NLS; ++i)
        if (d.entities[i].path == 0 && pathidentifyisoutline(d.entities[i])) return static_cast<int16_t>(i);
    return 0;
}

// Chains every unpathed entity of from..to into paths; false when a chain failed. The scan
// goes on from the entity last chained: everything before it already has a path.
bool chainrange(int from, int to, int16_t process) {
    drawingrecord& d = core.DWG1;
    int cursor = from;
    // The loop ends because getpath either puts the found entity on a path or raises a flag. If it
    // did neither, the same entity would be found again without end.
    for (;;) {
        const int16_t found = nextunpathed(cursor, to);
        if (found == 0) return true;
        cursor = found;
        core.NL = found;
        // Kept to tell whether getpath really added a path, since the process is written to new
        // paths and not to one that was there before.
        const int16_t keptcount = d.pathcount;
        pth.quietflag = 1;
        getpath();
        if (core.statusflag != 0 || core.cancelflag != 0) return false;
        if (process != 0 && d.pathcount > keptcount && pth.curpath != 0) d.paths[std::abs(pth.curpath)].process = process;
        // setpathentry copies itembox and pathdirection from the registers, so the path has to be
        // measured first.
        measurepath();
        setpathentry();
    }
}


}  // namespace

// Without part ranges the whole drawing is searched; with them the range already in searchfrom and
// searchto is used. When nothing is left, NL is 0 and cancelflag is 1.
void findunpathed() {
    if (pth.partranges == 0) {
        pth.searchfrom = 1;
        pth.searchto = core.DWG1.NLS;
    }
    core.NL = nextunpathed(pth.searchfrom, pth.searchto);
    core.cancelflag = core.NL == 0 ? 1 : 0;
}

// Reports through cancelflag: 0 when the drawing has paths at the end, 2 when chaining failed or
// there are none.
void identifypaths() {
    if (pth.partranges != 0) {
        identifypartpaths();
        return;
    }
    drawingrecord& d = core.DWG1;
    if (pth.quietflag == 0 && core.noplot == 0) {
        core.qntext = "Identifying paths";
        qn(5);
    }
    // The request for quiet holds for one call, and the message above is decided before it is
    // cleared.
    pth.quietflag = 0;
    for (int i = 1; i <= d.NLS; ++i) {
        entityrecord& e = d.entities[i];
        // Old links on entities without a path would otherwise be left over from an earlier chain.
        if (e.path == 0) e.prev = e.next = 0;
    }
    core.statusflag = 0;
    pathindexpass pass;
    // With the hold flag set, all entities without a path go onto one new path in number order,
    // whether or not their ends meet.
    if (pth.pathholdflag != 0) {
        int k = 0;
        for (int i = 1; i <= d.NLS && k == 0; ++i)
            if (d.entities[i].path == 0) k = i;
        // A single unpathed entity at the very end of the drawing makes no path here and is left
        // to the chaining below.
        if (k > 0 && k < d.NLS) {
            newpathnumber();
            // This return comes before the tolerance and search registers are changed, so there is
            // nothing to restore.
            if (core.statusflag != 0) {
                core.cancelflag = 2;
                return;
            }
            const int16_t p = pth.curpath;
            d.paths[p].process = nc.currentprocess;
            // Only the entities without a path join it, linked from the last back to k.
            int16_t before = 0;
            // Counting down makes the highest number the head of the chain. With 5 and 7 free and
            // 6 already on a path, 7 gets next 5 and 5 gets prev 7.
            for (int l = d.NLS; l >= k; --l) {
                entityrecord& e = d.entities[l];
                if (e.path != 0) continue;
                e.path = p;
                e.role = 0;
                e.prev = before;
                e.next = 0;
                if (before != 0) d.entities[before].next = static_cast<int16_t>(l);
                before = static_cast<int16_t>(l);
                notepathmember(static_cast<int16_t>(l));
                if (core.noplot == 0) {
                    core.NL = static_cast<int16_t>(l);
                    plotent();
                }
            }
        }
    }
    // Contours are chained with their own gap. The old tolerance is put back before the result is
    // examined, so a failure does not leave the wider or narrower gap behind.
    const float keptgap = core.chaintolerance;
    core.chaintolerance = pth.contourgap;
    // Mode 2 is used for drawings below 16000 entities, and 0 from there up.
    core.sortedsearch = d.NLS < 16000 ? 2 : 0;
    chainscanpass scan;
    // Process 0 tells chainrange to leave the process of new paths as it is.
    const bool ok = chainrange(1, d.NLS, 0);
    core.chaintolerance = keptgap;
    clearentityflags();
    // Drop the end-point index of the chain search.
    core.sortedsearch = 0;
    if (!ok) {
        core.cancelflag = 2;
        return;
    }
    // The count covers the whole drawing, so paths that were there before this call also make it a
    // success.
    if (d.pathcount > 0) {
        core.cancelflag = 0;
        core.NL = 1;
    } else {
        core.cancelflag = 2;
    }
}

void identifypartpaths() {
    drawingrecord& d = core.DWG1;
    // The plate's own entities lie before the first placement and keep their links.
    int from = 1;
    // Without a usable first placement the links are cleared from entity 1 on.
    if (pth.placedcount >= 1 && core.nestarrays.firstent.valid(1) && core.nestarrays.firstent[1] >= 1) from = core.nestarrays.firstent[1];
    for (int i = from; i <= d.NLS; ++i) {
        entityrecord& e = d.entities[i];
        if (e.path == 0) e.prev = e.next = 0;
    }
    const float keptgap = core.chaintolerance;
    core.chaintolerance = pth.contourgap;
    core.sortedsearch = d.NLS < 16000 ? 2 : 0;
    pathindexpass pass;
    chainscanpass scan;
    bool failed = false;
    // Each placement is chained over its own entity range, and its new paths get the current
    // process, whereas identifypaths passes 0 to the same routine.
    for (int part = 1; part <= pth.placedcount; ++part) {
        // A placement number outside the arrays ends the loop, and what was chained so far stays.
        if (!core.nestarrays.firstent.valid(part) || !core.nestarrays.lastent.valid(part)) break;
        pth.searchfrom = core.nestarrays.firstent[part];
        pth.searchto = core.nestarrays.lastent[part];
        // A part that fails ends there; the next part is chained afresh.
        core.cancelflag = 0;
        if (!chainrange(pth.searchfrom, pth.searchto, nc.currentprocess)) failed = true;
    }
    core.chaintolerance = keptgap;
    clearentityflags();
    core.sortedsearch = 0;
    // cancelflag is cleared for each part, so an early failure survives in the local flag alone.
    // One failed part gives 2 even when the later ones succeed.
    core.cancelflag = failed ? 2 : 0;
}

// Works on the registers of the path measured last, so it belongs right after measurepath. A
// negative curpath means the same record.
void setpathentry() {
    const int p = std::abs(pth.curpath);
    if (!core.DWG1.paths.valid(p)) return;
    pathrecord& path = core.DWG1.paths[p];
    for (int k = 0; k < 4; ++k) path.pathbox[k] = core.itembox[k];
    path.pathdirection = pth.pathdirection;
    // The path takes the layer of its first entity as label; an empty layer leaves the label as it
    // was.
    if (entityinuse(pth.firstent) && !core.DWG1.entities[pth.firstent].layer.empty()) path.label = core.DWG1.entities[pth.firstent].layer;
}

// The outline is the path with the largest box, provided that box encloses those of all other
// paths from firstnewpath on. Boxes are compared, not contours. removepathno stays 0 when no path
// qualifies.
void findoutlinepath() {
    if (pth.outlinemode == 0) return;
    pth.removepathno = 0;
    drawingrecord& d = core.DWG1;
    const int first = std::max<int>(pth.firstnewpath, 1);
    const int count = std::min<int>(d.pathcount, d.paths.capacity());
    int best = 0;
    // Starting below zero lets a path whose box has no area be chosen when there is nothing
    // larger.
    float bestarea = -1;
    for (int p = first; p <= count; ++p) {
        const float* b = d.paths[p].pathbox;
        const float area = std::fabs((b[3] - b[1]) * (b[2] - b[0]));
        // On equal areas the lower path number stays.
        if (area > bestarea) {
            bestarea = area;
            best = p;
        }
    }
    if (best != 0) {
        const float* o = d.paths[best].pathbox;
        bool encloses = true;
        for (int p = first; p <= count && encloses; ++p) {
            if (p == best) continue;
            const float* b = d.paths[p].pathbox;
            // Shared edges count as enclosed. A box 0,0 to 100,50 encloses one from 0,10 to 30,20,
            // but a box reaching to x = 101 would rule the outline out.
            encloses = b[0] >= o[0] && b[1] >= o[1] && b[2] <= o[2] && b[3] <= o[3];
        }
        if (encloses) {
            pth.removepathno = static_cast<int16_t>(best);
            pth.outlinepath = static_cast<int16_t>(best);
            if (pth.outlinemode == 1 && (core.nestmode == 0 || pth.bridgenest != 0)) dropoutlinepath();
        }
    }
    // A plate length that is already set is kept.
    if (settings.platelength < core.tolerance) plateextents();
}

// The records above move down one, and the entities follow their paths' new numbers.
void dropoutlinepath() {
    // deletepath takes its path from deletepathno, so the caller's value is set aside and put
    // back.
    const int16_t kept = pth.deletepathno;
    pth.deletepathno = pth.removepathno;
    deletepath();
    pth.deletepathno = kept;
}

void plateextents() {
    float box[4] = {};
    // With no box to be had, the plate size stays unchanged.
    if (!pathsbox(pth.firstnewpath, box)) return;
    settings.platelength = box[2] - box[0];
    settings.platewidth = box[3] - box[1];
}

// Gives each cutting path its kerf side and then turns it round if its direction does not suit
// that side. curpath, firstent and lastent are left at the last path looked at.
void setkerfsides() {
    drawingrecord& d = core.DWG1;
    const int first = std::max<int>(pth.firstnewpath, 1);
    pathindexpass pass;
    for (int p = first; p <= d.pathcount && d.paths.valid(p); ++p) {
        pathrecord& path = d.paths[p];
        // The calls below take their path from curpath, so it has to be set first.
        pth.curpath = static_cast<int16_t>(p);
        findpathends();
        checkpathsjoin();
        // A path whose process does not cut is passed over with side and direction unchanged.
        // Process 0 is not asked about and goes on.
        if (path.process != 0) {
            iscutprocess(path.process);
            if (core.answerflag == 0) continue;
        }
        // An open path that is not marked as a part has no inside, so its side is 0 and its
        // direction stays.
        if (pth.joinflag == 0 && path.pathpart <= 0 && nearlyclosed() == 0) {
            path.kerfside = 0;
            continue;
        }
        if (pth.kerfmode != 0) {
            const int process = path.process;
            // A path without a process has no kerf choice of its own: it keeps the side it was given.
            if (pth.drawingnokerf != 0 || process < 0 || process > selectedcapacity) path.kerfside = 0;
            else if (process != 0) path.kerfside = pth.processkerf[static_cast<std::size_t>(process)];
        } else {
            path.kerfside = pth.kerfsidereg;
        }
        // The direction of a path read without one is measured first.
        if (path.pathdirection == 0 && entityinuse(pth.firstent)) {
            // measurepath starts from the entity in NL and leaves the direction in the register.
            core.NL = pth.firstent;
            measurepath();
            path.pathdirection = pth.pathdirection;
        }
        // Side 1 wants direction 1 when pathpart is 0 or more and -1 below that. The other sides
        // want 1 when pathpart is 0 or less and -1 above. With pathpart 0, every side therefore
        // expects 1.
        const int16_t expected = (path.kerfside == 1 && path.pathpart >= 0) || (path.kerfside != 1 && path.pathpart <= 0) ? 1 : -1;
        if (path.pathdirection != expected) reversepath();
    }
}

// tagmode 1 shortens each path, 2 those with a negative pathpart, 3 those with a positive one. An
// invalid curpath counts as pathpart 0, which modes 2 and 3 leave alone.
void applypathendgap() {
    const int16_t kept = pth.curpath;
    core.pickedentity = pth.lastent;
    const int16_t part = core.DWG1.paths.valid(std::abs(pth.curpath)) ? core.DWG1.paths[std::abs(pth.curpath)].pathpart : 0;
    if (pth.tagmode == 1 || (pth.tagmode == 2 && part < 0) || (pth.tagmode == 3 && part > 0)) shortenpathend();
    // shortenpathend sets curpath from the picked entity, so the caller's value is restored.
    pth.curpath = kept;
}

// Takes taglength off the end of the path by walking back from its last entity. Entities no longer
// than the rest are marked for erasing, and the first longer one is cut. With taglength 5, a last
// line of 3 and a line of 10 before it, the 3 goes and the 10 becomes 8.
void shortenpathend() {
    drawingrecord& d = core.DWG1;
    if (pth.taglength < core.tolerance || !entityinuse(core.pickedentity)) return;
    pth.curpath = d.entities[core.pickedentity].path;
    if (pth.curpath == 0) {
        core.qntext = "No path";
        qn(7);
        return;
    }
    findpathends();
    double rest = pth.taglength;
    int16_t e = pth.lastent;
    for (int steps = 0; steps < d.NLS && entityinuse(e) && rest > 0; ++steps) {
        entityrecord& r = d.entities[e];
        if (r.kind == 1) {
            const double length = std::hypot(r.x2 - r.x1, r.y2 - r.y1);
            // When length and rest are equal the whole entity goes, so no line of zero length is
            // left over.
            if (length > rest) {
                const double k = (length - rest) / length;
                r.x2 = static_cast<float>(r.x1 + (r.x2 - r.x1) * k);
                r.y2 = static_cast<float>(r.y1 + (r.y2 - r.y1) * k);
                // The end point has moved, so values worked out from the old geometry no longer
                // hold.
                r.geomvalid = 0;
                core.NL = e;
                plotent();
                break;
            }
            rest -= length;
        } else if (r.kind == 2 || r.kind == -2) {
            const double radius = std::hypot(r.x1 - r.xc, r.y1 - r.yc);
            // Stops before the division by the radius below.
            if (radius < core.tolerance) break;
            core.indexreg = e;
            // Works on the entity in indexreg and leaves the arc's angle in anglereg, from which
            // the arc length follows.
            getentitychecked();
            const double arclength = std::fabs(core.anglereg * radius);
            if (arclength > rest) {
                const int dir = r.kind > 0 ? 1 : -1;
                // The end moves back against the direction of travel by rest / radius: with radius
                // 10 and rest 5, by 0.5 radians.
                const double end = std::atan2(r.y2 - r.yc, r.x2 - r.xc) - dir * rest / radius;
                r.x2 = static_cast<float>(r.xc + radius * std::cos(end));
                r.y2 = static_cast<float>(r.yc + radius * std::sin(end));
                r.geomvalid = 0;
                core.NL = e;
                plotent();
                break;
            }
            rest -= arclength;
        } else {
            break;
        }
        // Reached when the entity is used up entirely. Erasing waits until the walk is over,
        // because the walk still needs the links.
        r.erasemark = 1;
        const int16_t back = r.prev;
        // The tag is as long as the path or longer: all its entities are marked, and lastent stays
        // on the first.
        if (!entityinuse(back)) break;
        pth.lastent = back;
        e = back;
    }
    // With addentrymode 1 the marked entities stay in the drawing with their marks set.
    if (settings.addentrymode != 1) {
        core.quieterase = 1;
        erasemarked();
        for (int i = 1; i <= d.NLS; ++i) {
            entityrecord& r = d.entities[i];
            r.workmark = 0;
            if (r.block == 0 && r.path == 0) r.prev = r.next = 0;
        }
    }
}

// jointcorner works on the joint named by entitya and entityb, so these have to be set before the
// call, as pathstartcorner does.
void getpathkerf() {
    pth.startcorner = 0;
    const int p = std::abs(pth.curpath);
    const int16_t side = core.DWG1.paths.valid(p) ? core.DWG1.paths[p].kerfside : 0;
    jointcorner();
    if (core.statusflag != 0) {
        // A joint without a usable corner is no failure for the caller: the status is cleared and
        // startcorner stays 0.
        core.statusflag = 0;
        return;
    }
    // The corner on the kerf side: a hole's leads go into the scrap, not into the part.
    pth.startcorner = side < 1 ? pth.leftangle : pth.rightangle;
}

// The path starts where its last entity meets its first, so the last one goes in as entitya.
// firstent and lastent must already belong to curpath.
void pathstartcorner() {
    pth.entitya = pth.lastent;
    pth.entityb = pth.firstent;
    getpathkerf();
}

void clearpathmarks() {
    drawingrecord& d = core.DWG1;
    for (int i = 1; i <= d.NLS; ++i) {
        entityrecord& e = d.entities[i];
        // Paths up to keptpathcount stay. The absolute value makes a negative number count as the
        // same path, and entities without a path are skipped too.
        if (std::abs(e.path) <= pth.keptpathcount) continue;
        e.path = e.prev = e.next = 0;
        if (pth.quietflag == 0 && core.noplot == 0) {
            core.NL = static_cast<int16_t>(i);
            plotent();
        }
    }
    d.pathcount = pth.keptpathcount;
    d.paths.create(d.paths.capacity());
    dropmemberindex();
}

// A spacing whose size is below tolerance counts as not set; other values, negative ones included,
// are kept.
void defaultseparation() {
    if (std::fabs(model().partspacing) < core.tolerance) model().partspacing = settings.inchinput != 0 ? 12.7f : 10;
}

// A path without a process answers 0 here, whereas setkerfsides goes on with such a path.
void checkpathop() {
    core.answerflag = 0;
    const int p = std::abs(pth.curpath);
    if (!core.DWG1.paths.valid(p) || core.DWG1.paths[p].process == 0) return;
    iscutprocess(core.DWG1.paths[p].process);
}

// ---------------------------------------------------------------- copy family

namespace {

// Geometry and prev are not copied. Callers set prev themselves, and next as well unless nextlink
// is true.
void copyattributes(const entityrecord& s, entityrecord& t, bool nextlink) {
    t.workmark = s.workmark;
    t.erasemark = s.erasemark;
    t.block = s.block;
    t.path = s.path;
    if (nextlink) t.next = s.next;
    t.layer = s.layer;
    t.weldjoint = s.weldjoint;
    for (int k = 0; k < 5; ++k) t.bevelhead[k] = s.bevelhead[k];
}

// Target inserted before the source, between it and its old predecessor.
void insertbefore(int16_t source, int16_t target) {
    drawingrecord& d = core.DWG1;
    entityrecord& s = d.entities[source];
    entityrecord& t = d.entities[target];
    copyattributes(s, t, false);
    if (s.path == 0) {
        // Without a path there is no chain to join, so the target gets no links.
        s.prev = 0;
        t.prev = t.next = 0;
        return;
    }
    // Read before s.prev is overwritten. With chain 3-4, source 4 and target 9 the result is
    // 3-9-4. If the source was the head, the target becomes the new head with prev 0.
    const int16_t before = s.prev;
    t.prev = entityinuse(before) ? before : 0;
    if (entityinuse(before)) d.entities[before].next = target;
    t.next = source;
    s.prev = target;
    notepathmember(target);
}

}  // namespace

// Copies the weld joint and the five bevel values to the newest entity and leaves path and links
// alone.
void copybevel() {
    drawingrecord& d = core.DWG1;
    if (!entityinuse(core.pickedentity) || !entityinuse(d.NLS)) return;
    const entityrecord& s = d.entities[core.pickedentity];
    entityrecord& t = d.entities[d.NLS];
    t.weldjoint = s.weldjoint;
    for (int k = 0; k < 5; ++k) t.bevelhead[k] = s.bevelhead[k];
}

// The target is the entity at NLS. False means nothing was copied, and callers must not touch the
// links then; the check for target and source being the same keeps an entity from being linked to
// itself.
bool copytonewest(bool nextlink) {
    drawingrecord& d = core.DWG1;
    const int16_t target = d.NLS;
    if (!entityinuse(core.pickedentity) || !entityinuse(target) || target == core.pickedentity) return false;
    copyattributes(d.entities[core.pickedentity], d.entities[target], nextlink);
    return true;
}

void copyentitylinks() {
    if (!copytonewest(true)) return;
    drawingrecord& d = core.DWG1;
    const int16_t target = d.NLS;
    entityrecord& s = d.entities[core.pickedentity];
    entityrecord& t = d.entities[target];
    if (s.path == 0) {
        s.next = 0;
        t.prev = 0;
        return;
    }
    // The old successor is found through s.next, so it is relinked before that is overwritten. The
    // copy already got its next from copytonewest: with chain 3-4-5, source 4 and copy 9, the
    // result is 3-4-9-5.
    if (entityinuse(s.next)) d.entities[s.next].prev = target;
    s.next = target;
    t.prev = core.pickedentity;
    notepathmember(target);
}

void copyentityhead() {
    if (!copytonewest(true)) return;
    drawingrecord& d = core.DWG1;
    const int16_t target = d.NLS;
    entityrecord& s = d.entities[core.pickedentity];
    entityrecord& t = d.entities[target];
    if (s.path == 0) {
        s.prev = 0;
        t.next = 0;
        return;
    }
    // Replaces the next taken over by copytonewest. The copy becomes the head of the chain with
    // prev 0, while copyentity would link it to the source's predecessor.
    t.next = core.pickedentity;
    t.prev = 0;
    s.prev = target;
    notepathmember(target);
}

void copyentity() {
    if (!entityinuse(core.pickedentity) || !entityinuse(core.DWG1.NLS) || core.DWG1.NLS == core.pickedentity) return;
    insertbefore(core.pickedentity, core.DWG1.NLS);
}

// The same insertion as copyentity, but the target comes from targetentity and need not be the
// newest entity.
void copyentityto() {
    if (!entityinuse(core.pickedentity) || !entityinuse(pth.targetentity) || pth.targetentity == core.pickedentity) return;
    insertbefore(core.pickedentity, pth.targetentity);
}

}  // namespace cnc
