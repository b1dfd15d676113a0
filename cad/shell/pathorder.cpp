// Paths put into the order the machine works in: the processes of the cut sequence, one
// after another, with the point-like paths rebuilt from their entities, and the entity table
// reordered so that each path's entities follow one another.
#include "cad/cadregisters.h"
#include "cad/cadroutines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "config/controltraits.h"
#include "core/core.h"
#include "nc/processtable.h"
#include "paths/paths.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"

namespace cnc {

namespace {

// Renumbers the paths and then rewrites the entity table to match. Paths whose process class is
// not selected are dissolved, and so are the point-like ones, which pathmarkprocess makes anew for
// each selected point-like process. Unless work goes part by part, the paths are then numbered in
// the order of the selected processes. renumber applies each old-to-new table, in which 0 means no
// path. When nesting with a drill group mode set, drillgroupedorder does the numbering instead and
// the entity table keeps its order.
bool pointlike(int16_t cls) { return cls == 0 || cls == 6 || cls == 8 || cls == 9; }

// Entities take their path's new number; the path table keeps only numbered paths.
void renumber(const std::vector<int16_t>& newnumber, int16_t given) {
    const int16_t count = core.DWG1.pathcount;
    for (int e = 1; e <= core.DWG1.NLS && e <= core.DWG1.entities.capacity(); ++e) {
        entityrecord& en = core.DWG1.entities[e];
        if (en.path == 0) continue;
        // An entity may carry its path number negated, and the sign survives: -5 becomes -2 when
        // path 5 turns into 2. A number above the path count becomes 0.
        const int old = en.path < 0 ? -en.path : en.path;
        const int16_t n = old <= count ? newnumber[static_cast<std::size_t>(old)] : 0;
        en.path = static_cast<int16_t>(en.path < 0 ? -n : n);
    }
    // Records are moved from a copy because old and new numbers overlap; swapping paths 1 and 2 in
    // place would lose one of them. The empty element 0 keeps the numbering from 1.
    std::vector<pathrecord> copy;
    copy.reserve(static_cast<std::size_t>(count) + 1);
    copy.emplace_back();
    for (int p = 1; p <= count && p <= core.DWG1.paths.capacity(); ++p) copy.push_back(core.DWG1.paths[p]);
    for (int p = 1; p < static_cast<int>(copy.size()); ++p) {
        const int16_t n = newnumber[static_cast<std::size_t>(p)];
        // A path numbered 0 is not copied. If several old paths share a number, the record of the
        // highest old number stays.
        if (n >= 1 && n <= core.DWG1.paths.capacity()) core.DWG1.paths[n] = copy[static_cast<std::size_t>(p)];
    }
    core.DWG1.pathcount = given;
}

// Frees the entities of a path without removing them. It searches by the old number, so it must
// run before renumber.
void dissolve(int16_t p) {
    for (int e = 1; e <= core.DWG1.NLS && e <= core.DWG1.entities.capacity(); ++e) {
        entityrecord& en = core.DWG1.entities[e];
        if (en.path == p || en.path == -p) {
            en.path = 0;
            en.prev = 0;
            en.next = 0;
        }
    }
}

// A drilling machine that drills plate by plate in part groups: paths numbered group by group,
// drill holes of one process, layer and diameter in a row merged into one path.
void drillgroupedorder() {
    const int16_t count = core.DWG1.pathcount;
    const nestplacementarrays& a = core.nestarrays;
    std::vector<int16_t> newnumber(static_cast<std::size_t>(count) + 1, 0);
    int16_t next = 0;
    const int mode = nc.drillgroupmode;
    // A negative mode makes one group per sequence number, up to the path count; a positive one
    // takes its groups from nc.drillgrouplast and stops at the end of that table.
    const int groups = mode < 0 ? count : std::min<int>(mode, static_cast<int>(nc.drillgrouplast.size()) - 1);
    auto sequenceof = [&](int16_t p) -> int {
        const int k = std::abs(core.DWG1.paths[p].placementtag);
        // A tag that matches no placement gives 0, which the first group, starting above 0, does
        // not take.
        return k >= 1 && k <= a.nplaced && k <= a.seqno.capacity() ? a.seqno[k] : 0;
    };
    for (int g = 1; g <= groups; ++g) {
        // A group runs from just above the previous limit up to its own: limits 3 and 5 put
        // sequence numbers 1 to 3 in group 1, and 4 and 5 in group 2.
        const float lowest = mode < 0 ? static_cast<float>(g - 1) : (g == 1 ? 0.0f : nc.drillgrouplast[static_cast<std::size_t>(g - 1)]);
        const float highest = mode < 0 ? static_cast<float>(g) : nc.drillgrouplast[static_cast<std::size_t>(g)];
        auto ingroup = [&](int16_t p) {
            const int s = sequenceof(p);
            return s > lowest && s <= highest;
        };
        // Reset for each group, so holes are not merged across a group boundary.
        int16_t lastprocess = 0, lastpath = 0;
        std::string lastlayer;
        float lastdiameter = -1;
        for (int16_t p = 1; p <= count; ++p) {
            const int16_t cls = processrowclass(core.DWG1.paths[p].process, -1);
            if (!ingroup(p) || (cls != 0 && cls != 8)) continue;
            float diameter = 0;
            std::string layer;
            for (int e = 1; e <= core.DWG1.NLS; ++e) {
                const entityrecord& en = core.DWG1.entities[e];
                if ((en.path == p || en.path == -p) && std::abs(en.kind) == 2) {
                    // The diameter is twice the distance from start point to centre: (13, 4)
                    // around (10, 0) gives 10. Only the first entity of kind 2 or -2 in the path
                    // is measured.
                    diameter = 2 * std::hypot(en.x1 - en.xc, en.y1 - en.yc);
                    layer = en.layer;
                    break;
                }
            }
            // Each hole path is compared with the one taken before it in the group; skipped paths
            // of other classes do not break the row.
            const bool same = lastpath != 0 && core.DWG1.paths[p].process == lastprocess && layer == lastlayer &&
                              std::fabs(diameter - lastdiameter) <= 1000 * core.tolerance;
            // Sharing a number is what merges paths: with equal process and layer, diameters 10,
            // 10, 12, 10 get 1, 1, 2, 3.
            newnumber[static_cast<std::size_t>(p)] = same ? newnumber[static_cast<std::size_t>(lastpath)] : ++next;
            lastprocess = core.DWG1.paths[p].process, lastlayer = layer, lastdiameter = diameter, lastpath = p;
        }
        // The group's remaining paths are numbered after its holes; the test for 0 leaves a number
        // already given alone.
        for (int16_t p = 1; p <= count; ++p) {
            const int16_t cls = processrowclass(core.DWG1.paths[p].process, -1);
            if (ingroup(p) && cls != 0 && cls != 8 && newnumber[static_cast<std::size_t>(p)] == 0) newnumber[static_cast<std::size_t>(p)] = ++next;
        }
    }
    renumber(newnumber, next);
}

}  // namespace

void orderpathsbyprocess() {
    if (pth.selectedcount < 1 || core.DWG1.pathcount < 1) return;
    if (core.nestmode && nc.drillgroupmode != 0) return drillgroupedorder();
    const int16_t count = core.DWG1.pathcount;
    std::vector<int16_t> newnumber(static_cast<std::size_t>(count) + 1, 0);
    int16_t given = 0;
    for (int16_t p = 1; p <= count && p <= core.DWG1.paths.capacity(); ++p) {
        // Class decides here, not process number: a path stays if any selected process has the
        // same class.
        const int16_t cls = processrowclass(core.DWG1.paths[p].process, -1);
        bool wanted = false;
        if (!pointlike(cls)) {
            for (int s = 1; s <= pth.selectedcount && s <= selectedcapacity; ++s)
                if (processrowclass(pth.selectedprocesses[static_cast<std::size_t>(s)], -1) == cls) wanted = true;
        }
        if (wanted) newnumber[static_cast<std::size_t>(p)] = ++given;
        else dissolve(p);
    }
    renumber(newnumber, given);

    // pathmarkprocess takes no argument, so the process is passed in nc.currentprocess, which is
    // restored even when the loop stops early.
    const int16_t keptprocess = nc.currentprocess;
    for (int s = 1; s <= pth.selectedcount && s <= selectedcapacity; ++s) {
        const int16_t process = pth.selectedprocesses[static_cast<std::size_t>(s)];
        if (!pointlike(processrowclass(process, -1))) continue;
        nc.currentprocess = process;
        pathmarkprocess();
        if (core.statusflag) break;
    }
    nc.currentprocess = keptprocess;

    if (!pth.partbypart) {
        const int16_t now = core.DWG1.pathcount;
        std::vector<int16_t> order(static_cast<std::size_t>(now) + 1, 0);
        int16_t next = 0;
        for (int s = 1; s <= pth.selectedcount && s <= selectedcapacity; ++s) {
            const int16_t process = pth.selectedprocesses[static_cast<std::size_t>(s)];
            // For the sequence 7, 3 and paths of process 3, 7, 3 the new numbers are 2, 1, 3. The
            // test for 0 keeps a process selected twice from numbering its paths again. A path
            // matching no selected process number gets 0.
            for (int16_t p = 1; p <= now && p <= core.DWG1.paths.capacity(); ++p)
                if (core.DWG1.paths[p].process == process && order[static_cast<std::size_t>(p)] == 0)
                    order[static_cast<std::size_t>(p)] = ++next;
        }
        renumber(order, next);
    }

    // Entities in path order; those of no path leave the drawing.
    const drawingrecord spare = core.DWG1;
    const int oldcount = spare.NLS;
    // Maps old entity numbers to new ones; 0 marks an entity that left the drawing.
    std::vector<int16_t> newof(static_cast<std::size_t>(oldcount) + 1, 0);
    std::vector<int16_t> oldof(1, 0);
    oldof.reserve(static_cast<std::size_t>(oldcount) + 1);
    std::vector<std::vector<int16_t>> bypath(static_cast<std::size_t>(core.DWG1.pathcount) + 1);
    for (int e = 1; e <= oldcount && e <= spare.entities.capacity(); ++e) {
        const int p = spare.entities[e].path;
        // Only positive path numbers within the count are collected, so entities with 0 or a
        // negative number are dropped.
        if (p >= 1 && p <= core.DWG1.pathcount) bypath[static_cast<std::size_t>(p)].push_back(static_cast<int16_t>(e));
    }
    int16_t n = 0;
    for (int p = 1; p <= core.DWG1.pathcount; ++p) {
        // Within a path the entities keep their old table order. Entities of paths 2, 0, 1, 2 end
        // up as old numbers 3, 1, 4.
        for (int16_t e : bypath[static_cast<std::size_t>(p)]) {
            if (n + 1 > oldcount) break;
            ++n;
            core.DWG1.entities[n] = spare.entities[e];
            newof[static_cast<std::size_t>(e)] = n;
            oldof.push_back(e);
        }
    }
    core.DWG1.NLS = n;
    // Links need a second pass because they may name an entity placed later. A link to a dropped
    // entity becomes 0.
    for (int e = 1; e <= n; ++e) {
        entityrecord& en = core.DWG1.entities[e];
        if (en.prev >= 1 && en.prev <= oldcount) en.prev = newof[static_cast<std::size_t>(en.prev)];
        if (en.next >= 1 && en.next <= oldcount) en.next = newof[static_cast<std::size_t>(en.next)];
    }
    // The path records name entities too (chain ends, entries, exits, leads): they follow
    // their entities, or name none when the entity left the drawing.
    for (int p = 1; p <= core.DWG1.pathcount && p <= core.DWG1.paths.capacity(); ++p) {
        pathrecord& r = core.DWG1.paths[p];
        for (int16_t* ref : {&r.firstentity, &r.lastentity, &r.startentity, &r.entrylead.profileentity, &r.entrylead.leadentity,
                             &r.exitlead.profileentity, &r.exitlead.leadentity})
            if (*ref >= 1 && *ref <= oldcount) *ref = newof[static_cast<std::size_t>(*ref)];
    }
}

}  // namespace cnc
