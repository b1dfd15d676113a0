// Path chains. Every walk is bounded by the entity count, so a ring, a self-link or a link
// past the table ends with a message instead of hanging.

#include "paths/pathchains.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/core.h"
#include "core/entityedit.h"
#include "core/extents.h"
#include "config/setup.h"
#include "nc/nc.h"
#include "nc/processtable.h"
#include "paths/pathmeasure.h"
#include "paths/pathregisters.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "graphics/plotent.h"

namespace cnc {

namespace {


// Quiet mode drops the message only. walktolast sets statusflag beside its messages, so a quiet
// caller still learns of a failure there, while walktofirst reports a loop or bad link through
// this text alone.
void acknowledge(const std::string& text) {
    if (pth.quietflag != 0) return;
    core.qntext = text;
    qn(7);
}

void statusline(const char* text) {
    if (pth.quietflag != 0 || core.noplot != 0) return;
    core.qntext = text;
    qn(5);
}

// Visited marks of the forward walk: a stamp per entity, so no walk clears or allocates.
std::vector<uint32_t>& visitstamp = pth.visitstamp;
uint32_t& visitgeneration = pth.visitgeneration;

// Raising the generation makes all older stamps stale at once. The table needs NLS + 1 slots
// because entity numbers start at 1. When the counter wraps to 0 the stamps are wiped, since 0 is
// also what an entity never visited holds.
void newvisit() {
    const std::size_t need = static_cast<std::size_t>(core.DWG1.NLS) + 1;
    if (visitstamp.size() < need) visitstamp.resize(need, 0);
    if (++visitgeneration == 0) {
        std::fill(visitstamp.begin(), visitstamp.end(), 0);
        visitgeneration = 1;
    }
}

// Work marks getpath set, so that the next call clears only those.
std::vector<int16_t>& linkedbygetpath = pth.linkedbygetpath;

void clearlinkedmarks() {
    // An entity may have gone out of use since it was linked, so each number is checked before its
    // mark is touched.
    for (int16_t e : linkedbygetpath)
        if (entityinuse(e)) core.DWG1.entities[e].workmark = 0;
    linkedbygetpath.clear();
}

// First member of every path while an indexed pass is open.
std::vector<int16_t>& firstmember = pth.firstmember;
bool& memberindexvalid = pth.memberindexvalid;
int& passdepth = pth.passdepth;

void buildmemberindex() {
    const drawingrecord& d = core.DWG1;
    // Sized to the highest number any entity carries, so that an entity of a path beyond the
    // count is found as the scan finds it.
    firstmember.assign(static_cast<std::size_t>(std::max(d.pathcount, int16_t{0})) + 2, 0);
    // Running downwards lets the lowest entity number win: with entities 3 and 7 on path 4, 7 is
    // stored first and then overwritten by 3, the same answer scanfirstmember gives.
    for (int i = d.NLS; i >= 1; --i) {
        const int p = std::abs(d.entities[i].path);
        if (p < 1) continue;
        if (static_cast<std::size_t>(p) >= firstmember.size()) firstmember.resize(static_cast<std::size_t>(p) + 1, 0);
        firstmember[static_cast<std::size_t>(p)] = static_cast<int16_t>(i);
    }
    memberindexvalid = true;
}

int16_t scanfirstmember(int p) {
    const drawingrecord& d = core.DWG1;
    for (int i = 1; i <= d.NLS; ++i) {
        const entityrecord& e = d.entities[i];
        if (std::abs(e.path) != p) continue;
        // Path 0 means no path, so only entities of kind 1, 2 or -2 count as its members.
        if (p == 0 && e.kind != 1 && e.kind != 2 && e.kind != -2) continue;
        return static_cast<int16_t>(i);
    }
    return 0;
}

int16_t firstmemberof(int p) {
    if (passdepth == 0 || p == 0) return scanfirstmember(p);
    // The index is made on the first query of a pass, and again when a path number lies beyond it.
    if (!memberindexvalid || static_cast<std::size_t>(p) >= firstmember.size()) buildmemberindex();
    if (static_cast<std::size_t>(p) >= firstmember.size()) return 0;
    int16_t e = firstmember[static_cast<std::size_t>(p)];
    // An entry is checked on use, and a stale one forces a rebuild. An entry of 0 is taken as it
    // is, so code that gives an entity a path inside a pass has to report it through
    // notepathmember or drop the index.
    if (e != 0 && (!entityinuse(e) || std::abs(core.DWG1.entities[e].path) != p)) {
        buildmemberindex();
        e = firstmember[static_cast<std::size_t>(p)];
    }
    return e;
}

bool isfullcircle(const entityrecord& e) {
    if (e.kind != 2 && e.kind != -2) return false;
    return std::hypot(e.x2 - e.x1, e.y2 - e.y1) < core.widetolerance;
}

// Pen colours of the path builder: path, contour-end search, retrace.
int16_t pathpen() { return settings.pencolours[3]; }
int16_t retracepen() { return settings.pencolours[5]; }

// Links entity e after `previous` (0: e starts the chain) into path curpath.
void linkentity(int16_t e, int16_t previous, int16_t pen) {
    entityrecord& r = core.DWG1.entities[e];
    // The old forward link of `previous` is overwritten, and the new entity gets next 0, so the
    // chain has a proper end after each call.
    if (previous != 0) core.DWG1.entities[previous].next = e;
    r.prev = previous;
    r.next = 0;
    r.workmark = 1;
    r.path = pth.curpath;
    linkedbygetpath.push_back(e);
    // Has to follow the assignment of the path, because notepathmember reads the number from the
    // entity itself.
    notepathmember(e);
    ++pth.walkedcount;
    if (pth.quietflag == 0 && core.noplot == 0) {
        setcurrentpen(pen);
        core.NL = e;
        plotent2();
    }
}

// Extends the chain from the end of `from` with connected unlinked entities; the entity
// reached.
int16_t extendchain(int16_t from, int16_t pen) {
    int16_t current = from;
    for (int steps = 0; steps < core.DWG1.NLS; ++steps) {
        // The search talks through shared registers: NL names the entity to continue from, and
        // nextentity and nextforward bring back the answer. NL is set afresh on each step because
        // linking and plotting move it.
        core.NL = current;
        chainnext(0);
        const int16_t found = core.nextentity;
        if (found <= 0 || !entityinuse(found)) break;
        core.NL = found;
        // A neighbour that touches with its far end is turned round before it is linked, so that
        // every link runs from an end point to a start point.
        if (core.nextforward == 0) reverseentity();
        linkentity(found, current, pen);
        current = found;
        // A full circle ends where it starts and offers no free end to go on from.
        if (isfullcircle(core.DWG1.entities[found])) break;
    }
    return current;
}

float entitylength(const entityrecord& e) {
    if (e.kind == 2 || e.kind == -2) {
        const double r = std::hypot(e.x1 - e.xc, e.y1 - e.yc);
        if (isfullcircle(e)) return static_cast<float>(r * 2 * M_PI);
        double a1 = std::atan2(e.y1 - e.yc, e.x1 - e.xc), a2 = std::atan2(e.y2 - e.yc, e.x2 - e.xc);
        // atan2 gives angles within half a turn of zero, so the raw difference may run the wrong
        // way; the sign of kind decides the direction. With radius 10, start at 0 and end at 90
        // degrees, kind 2 keeps 90 degrees (length 15.7), while kind -2 gets 90 - 360 = -270
        // degrees (length 47.1).
        double sweep = a2 - a1;
        if (e.kind > 0 && sweep <= 0) sweep += 2 * M_PI;
        if (e.kind < 0 && sweep >= 0) sweep -= 2 * M_PI;
        return static_cast<float>(r * std::fabs(sweep));
    }
    return std::hypot(e.x2 - e.x1, e.y2 - e.y1);
}

}  // namespace

// `outer` is read before the pass is opened, while the depth still tells whether another pass
// surrounds this one.
pathindexpass::pathindexpass() : outer(passdepth == 0) { openpathindexpass(); }

pathindexpass::~pathindexpass() { closepathindexpass(); }

void openpathindexpass() {
    // Only the outermost open discards the index; nested passes share the one already built.
    if (passdepth++ == 0) memberindexvalid = false;
}

void closepathindexpass() {
    // A close without an open is ignored, so the depth cannot go below zero.
    if (passdepth > 0 && --passdepth == 0) memberindexvalid = false;
}

void notepathmember(int16_t entity) {
    // Without a built index there is nothing to update: the next build reads the entity's path
    // anyway.
    if (passdepth == 0 || !memberindexvalid || !entityinuse(entity)) return;
    const int p = std::abs(core.DWG1.entities[entity].path);
    if (p == 0) return;
    // A path numbered after the index was made has no other member yet.
    if (static_cast<std::size_t>(p) >= firstmember.size()) firstmember.resize(static_cast<std::size_t>(p) + 1, 0);
    // Keeps the lowest number as the first member: if path 5 has 12 and entity 9 joins, the entry
    // becomes 9.
    int16_t& first = firstmember[static_cast<std::size_t>(p)];
    if (first == 0 || entity < first) first = entity;
}

// The depth stays as it is, so the pass remains open and its next query builds a new index.
void dropmemberindex() { memberindexvalid = false; }

// Follows the previous links from NL and leaves the result in both NL and firstent, or 0 in both
// when NL is not in use. It may change links, and it leaves statusflag alone.
void walktofirst() {
    drawingrecord& d = core.DWG1;
    if (!entityinuse(core.NL)) {
        pth.firstent = core.NL = 0;
        return;
    }
    const int16_t start = core.NL;
    int16_t current = core.NL, before = 0;
    for (int steps = 0;; ++steps) {
        const int16_t back = d.entities[current].prev;
        // An entity that names itself as its previous one is taken as the start of the chain.
        if (back == 0 || back == current) break;
        if (!entityinuse(back)) {
            acknowledge("Path error in entity " + strsingle(current));
            break;
        }
        // A loop of previous links: open it in front of `back`, which becomes the first.
        if (back == before || back == start || steps >= d.NLS) {
            // Example: in the ring 4, 5, 6 entered at 5, the walk goes back over 4 to 6 and meets
            // 5 again. Entity 4 loses its next link and 5 its previous one, leaving the open chain
            // 5, 6, 4. The step limit catches rings that do not contain the starting entity.
            const int16_t behind = d.entities[back].prev;
            if (entityinuse(behind)) d.entities[behind].next = 0;
            d.entities[back].prev = 0;
            acknowledge("Loop in NC path");
            current = back;
            break;
        }
        before = current;
        current = back;
    }
    pth.firstent = core.NL = current;
}

// Follows the next links from NL, counting the entity it starts on, so walkedcount is the length
// of the chain only when the walk begins at the first entity. Nothing is repaired here: on a bad
// link or a loop NL stays where the walk stopped and statusflag is 1.
void walktolast() {
    drawingrecord& d = core.DWG1;
    pth.walkedcount = 1;
    core.statusflag = 0;
    newvisit();
    auto check = [&] {
        if (!entityinuse(core.NL)) {
            acknowledge("Path error in entity " + strsingle(core.NL));
            core.statusflag = 1;
        }
    };
    check();
    while (core.statusflag == 0 && d.entities[core.NL].next != 0) {
        ++pth.walkedcount;
        uint32_t& seen = visitstamp[static_cast<std::size_t>(core.NL)];
        if (seen == visitgeneration) {
            acknowledge("Endless loop in path at entity #" + strsingle(core.NL));
            core.statusflag = 1;
            break;
        }
        // Stamped when the walk leaves the entity, so a ring is noticed on the second arrival at
        // any member, a self-link included.
        seen = visitgeneration;
        const int16_t next = d.entities[core.NL].next;
        if (!entityinuse(next)) {
            acknowledge("Path error in entity " + strsingle(next));
            core.statusflag = 1;
            break;
        }
        core.NL = next;
    }
}

void findpathfirst() {
    pth.firstent = 0;
    // The sign is dropped because paths made by getpath carry negative numbers. Any member will
    // do, since walktofirst goes back from it to the start.
    core.NL = firstmemberof(std::abs(pth.curpath));
    if (core.NL == 0) return;
    walktofirst();
}

void findpathlast() {
    const drawingrecord& d = core.DWG1;
    const int p = std::abs(pth.curpath);
    const int16_t keptfirst = pth.firstent;
    int16_t found = 0;
    // A lone lead entity (a marker and no links) is no way into the chain.
    for (int i = firstmemberof(p); i >= 1 && i <= d.NLS; ++i) {
        // The scan goes on past the first member because that one may be a lone lead. When no
        // entity qualifies, NL becomes 0 and firstent is untouched.
        const entityrecord& e = d.entities[i];
        if (std::abs(e.path) != p || (p == 0 && e.kind != 1 && e.kind != 2 && e.kind != -2)) continue;
        if (e.role <= 0 || e.prev != 0 || e.next != 0) {
            found = static_cast<int16_t>(i);
            break;
        }
    }
    core.NL = found;
    if (found == 0) return;
    // A ring read from a file is opened first, so the forward walk has an end.
    walktofirst();
    // walktofirst has overwritten firstent; it is put back because callers of this routine expect
    // only NL to move.
    pth.firstent = keptfirst;
    walktolast();
}

void findpathends() {
    pth.lastent = 0;
    // The order matters: this leaves NL on the first entity, from which walktolast then covers and
    // counts the whole chain.
    findpathfirst();
    if (core.NL == 0) return;
    walktolast();
    pth.lastent = core.NL;
}

void pathfirstpoint() {
    // On failure NL is 0 and entx1 and enty1 keep their former values, so callers have to test NL
    // before using the point.
    if (pth.curpath < 1 || pth.curpath > core.DWG1.pathcount) {
        core.NL = 0;
        return;
    }
    findpathfirst();
    if (!entityinuse(core.NL)) {
        core.NL = 0;
        return;
    }
    core.entx1 = core.DWG1.entities[core.NL].x1;
    core.enty1 = core.DWG1.entities[core.NL].y1;
}

void checkpathchain() {
    if (pth.curpath < 1 || pth.curpath > core.DWG1.pathcount) {
        core.statusflag = 1;
    } else {
        // A loop or dead link already leaves statusflag at 1 through walktolast. A path without
        // members returns before that walk, so it is flagged here.
        findpathlast();
        if (core.NL == 0) core.statusflag = 1;
    }
    core.NL = 0;
}

void clearentityflags() {
    // Without rangeflag the range registers themselves are overwritten with the whole drawing.
    if (pth.rangeflag == 0) {
        pth.rangefirst = 1;
        pth.rangelast = core.DWG1.NLS;
    }
    for (int i = std::max<int>(pth.rangefirst, 1); i <= pth.rangelast && i <= core.DWG1.NLS; ++i) core.DWG1.entities[i].workmark = 0;
    linkedbygetpath.clear();
    pth.walkedcount = 0;
}

void newpathnumber() {
    const int n = core.DWG1.pathcount + 1;
    // The table holds paths 1..capacity; the path count stays below pathcapacity.
    const int limit = std::min<int>(core.pathcapacity, core.DWG1.paths.capacity() + 1);
    // With a pathcapacity of 500 and a table for 400 paths the limit is 401, so number 400 is
    // given out and 401 refused. A refusal leaves pathcount unchanged and curpath at 0.
    if (n < limit) {
        pth.curpath = static_cast<int16_t>(n);
        core.DWG1.pathcount = static_cast<int16_t>(n);
        core.statusflag = 0;
        return;
    }
    acknowledge("Total number of paths cannot exceed " + strsingle(static_cast<float>(limit)));
    core.statusflag = 1;
    pth.curpath = 0;
    core.cancelflag = 0;
}

// An entity that already has a path is only walked to both ends. Otherwise a chain is grown from
// it, first forwards and, if that does not close the contour, from its other end too. On return NL
// is the first entity. quietflag is reset on every exit, so it holds for one call.
void getpath() {
    drawingrecord& d = core.DWG1;
    const int16_t keptcount = d.pathcount;
    if (core.NL < 1 || core.NL > d.NLS) {
        if (core.NL > d.NLS) core.qntext = " Getpath. " + strsingle(core.NL) + " > " + strsingle(d.NLS);
        core.statusflag = 1;
        pth.quietflag = 0;
        return;
    }
    core.statusflag = 0;
    const int16_t keptkind = core.ic;
    const int16_t keptpen = currentpen();
    pth.joinflag = 0;
    clearlinkedmarks();
    pth.walkedcount = 0;
    core.cancelflag = 0;
    pth.firstent = pth.lastent = 0;
    // Kept in a local because the walks, the search and the plotting all move NL.
    const int16_t picked = core.NL;
    pth.curpath = d.entities[picked].path;

    if (pth.curpath != 0 || (d.entities[picked].placement > 0 && settings.inputfiletype == 0 && settings.outputfiletype == 0)) {
        walktofirst();
        walktolast();
        pth.lastent = core.NL;
    } else {
        newpathnumber();
        if (core.statusflag != 0) {
            pth.curpath = 0;
        } else {
            // The entities of a newly built path carry its number negated; the lookups compare
            // absolute values and find them all the same.
            pth.curpath = static_cast<int16_t>(-pth.curpath);
            clearlinkedmarks();
            core.indexreg = picked;
            getentitychecked();
            core.statusflag = 0;
            linkentity(picked, 0, pathpen());
            if (isfullcircle(d.entities[picked])) {
                pth.firstent = pth.lastent = picked;
                checkpathsjoin();
            } else {
                pth.firstent = picked;
                statusline("Locating contour end");
                const int16_t end = extendchain(picked, pathpen());
                pth.lastent = end;
                // Reads firstent and lastent, so both have to be set before the call.
                checkpathsjoin();
                if (pth.joinflag == 0 && end != picked) {
                    // Open at this end: turn the run round so that it ends at the picked
                    // entity, then go on from there the other way.
                    pth.firstent = end;
                    statusline("Retrace");
                    int16_t e = end;
                    for (int steps = 0; steps <= pth.walkedcount && entityinuse(e); ++steps) {
                        entityrecord& r = d.entities[e];
                        // Read before the swap, which turns it into the next link. A run 3, 7, 9
                        // grown from 3 is handled as 9, 7, 3, each entity reversed and its links
                        // exchanged, and becomes 9, 7, 3 with 3 as the end to extend.
                        const int16_t back = r.prev;
                        std::swap(r.prev, r.next);
                        core.NL = e;
                        reverseentity();
                        if (pth.quietflag == 0 && core.noplot == 0) {
                            setcurrentpen(retracepen());
                            plotent2();
                        }
                        if (e == picked) break;
                        e = back;
                    }
                    statusline("Find start");
                    pth.lastent = extendchain(picked, pathpen());
                    statusline("Found start");
                } else if (pth.joinflag == 0) {
                    statusline("Find start");
                    // The picked entity ends the run: look behind its start as well.
                    core.NL = picked;
                    // Turned round, its former start becomes the end from which the chain is
                    // extended; firstent stays on the picked entity.
                    reverseentity();
                    pth.lastent = extendchain(picked, pathpen());
                    statusline("Found start");
                }
            }
        }
    }
    core.ic = keptkind;
    setcurrentpen(keptpen);
    core.NL = pth.firstent;
    // Only a path numbered during this call gets its label, taken from the layer of its first
    // entity. curpath may be negative here, hence the absolute value as table index.
    if (d.pathcount > keptcount && pth.curpath != 0 && entityinuse(pth.firstent)) d.paths[std::abs(pth.curpath)].label = d.entities[pth.firstent].layer;
    pth.quietflag = 0;
}

void flipgasaxeends(int16_t entity) {
    if (!entityinuse(entity)) return;
    // Positions are distances from the entity's start, so after a flip they count from the other
    // end: 30 on a length of 100 becomes 70. Calling this twice for one flip would undo the
    // conversion.
    const float length = entitylength(core.DWG1.entities[entity]);
    for (int k = 1; k <= pth.axecount && k <= axecapacity; ++k) {
        axerow& row = pth.axelist[k];
        // Both ends of a cut can lie on the one entity: each is converted.
        if (row.entitya == entity) {
            row.marka = 1;
            row.positiona = length - row.positiona;
        }
        if (row.entityb == entity) {
            row.markb = 1;
            row.positionb = length - row.positionb;
        }
    }
}

// Walks from the last entity along the old previous links, flipping each entity and exchanging its
// links. The chain 3, 7, 9 becomes 9, 7, 3, and NL ends on 9, the new first entity. If the path
// has no usable entity, nothing changes, the direction included.
void reversepath() {
    drawingrecord& d = core.DWG1;
    findpathlast();
    if (!entityinuse(core.NL)) return;
    const int16_t last = core.NL;
    int16_t e = last, before = 0;
    for (int steps = 0; steps < d.NLS && entityinuse(e); ++steps) {
        entityrecord& r = d.entities[e];
        const int16_t oldprev = r.prev;
        core.NL = e;
        flipentity();
        flipgasaxeends(e);
        r.prev = before;
        // The new next link is set only if the walk will really go on to that entity, so even a
        // chain cut short by the step limit ends with 0.
        const bool more = entityinuse(oldprev) && oldprev != last && steps + 1 < d.NLS;
        r.next = more ? oldprev : 0;
        if (!more) break;
        before = e;
        e = oldprev;
    }
    // The direction lives in a register and in the path table; both are negated, the table only
    // for a positive, valid curpath.
    pth.pathdirection = static_cast<int16_t>(-pth.pathdirection);
    if (pth.curpath > 0 && d.paths.valid(pth.curpath)) d.paths[pth.curpath].pathdirection = static_cast<int16_t>(-d.paths[pth.curpath].pathdirection);
    core.NL = last;
}

void checkpathsjoin() {
    pth.joinflag = 0;
    const drawingrecord& d = core.DWG1;
    if (!entityinuse(pth.firstent) || !entityinuse(pth.lastent)) return;
    int16_t s = pth.firstent, e = pth.lastent;
    const float sm = d.entities[s].role, em = d.entities[e].role;
    // A role other than 0 at an end makes the test step one entity inwards, so that the profile is
    // measured and not its lead. A role above 2 leaves joinflag at 0.
    if (sm != 0) {
        if (sm > 2) return;
        if (entityinuse(d.entities[s].next)) s = d.entities[s].next;
    }
    if (em != 0) {
        if (em > 2) return;
        if (entityinuse(d.entities[e].prev)) e = d.entities[e].prev;
    }
    const entityrecord& a = d.entities[s];
    const entityrecord& b = d.entities[e];
    if (std::hypot(a.x1 - b.x2, a.y1 - b.y2) < core.gaptolerance) pth.joinflag = 1;
}

void checkpathclosed() {
    pth.joinflag = 0;
    const drawingrecord& d = core.DWG1;
    if (!entityinuse(pth.firstent) || !entityinuse(pth.lastent)) return;
    const entityrecord& a = d.entities[pth.firstent];
    const entityrecord& b = d.entities[pth.lastent];
    // Unlike checkpathsjoin, this steps over nothing: a role that does not round to 0 at either
    // end means not closed.
    if (std::nearbyint(a.role) != 0 || std::nearbyint(b.role) != 0) return;
    if (std::hypot(a.x1 - b.x2, a.y1 - b.y2) < core.endtolerance) pth.joinflag = 1;
}

void checkpathsclosed() {
    core.statusflag = 0;
    drawingrecord& d = core.DWG1;
    for (int p = 1; p <= d.pathcount && d.paths.valid(p); ++p) {
        iscutprocess(d.paths[p].process);
        if (core.answerflag == 0) continue;
        pth.curpath = static_cast<int16_t>(p);
        // Sets firstent and lastent, which checkpathclosed compares.
        findpathends();
        if (d.paths[p].pathsign <= 0) continue;
        checkpathclosed();
        if (pth.joinflag == 0) {
            // The search stops at the first open contour and leaves its number in curpath.
            core.statusflag = 1;
            return;
        }
    }
}

}  // namespace cnc
