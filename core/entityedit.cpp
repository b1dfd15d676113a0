// Row-level editing of the entity table. Rows are never removed one by one: callers mark them
// and compactentities closes the gaps once, renumbering links, path rows and dimensions.

#include "core/entityedit.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/addentity.h"
#include "core/angles.h"
#include "core/arcfit.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "core/corestate.h"
#include "core/hooks.h"

namespace cnc {

namespace {

// Redraws the marked entities after a refused or cancelled erasure and clears their marks.
void unmarkandredraw() {
    // Moves core.NL to each entity it redraws, so a caller that needs its own NL must save it.
    for (int i = 1; i <= core.DWG1.NLS; ++i) {
        entityrecord& e = core.DWG1.entities[i];
        if (e.erasemark == 0) continue;
        e.erasemark = 0;
        if (hooks().printrun() == 0) {
            core.NL = static_cast<int16_t>(i);
            hooks().plotent();
        }
    }
}

}  // namespace

// On success the new row is row NLS, which is where the callers look for it. On refusal it reports
// the overflow and sets statusflag to 1, so callers test statusflag before touching the row.
void newentity() {
    if (takenewentity()) return;
    drawingrecord& d = core.DWG1;
    const int capacity = d.entities.capacity();
    // The first refusal reports NLS itself and later ones count on from there: with 500 rows in
    // use the messages show 500, then 501, 502.
    core.overflowcount = core.overflowcount == 0 ? d.NLS : core.overflowcount + 1;
    core.qntext = "Too many entities. " + strsingle(static_cast<float>(core.overflowcount)) + ">" +
             strsingle(static_cast<float>(capacity));
    hooks().msgboxmode() = 1;
    hooks().qn(5);
    core.statusflag = 1;
}

void addpoint() {
    newentity();
    if (core.statusflag != 0) return;
    entityrecord& e = core.DWG1.entities[core.DWG1.NLS];
    e.kind = 0;
    e.x1 = core.penpos.x;
    e.y1 = core.penpos.y;
    initentity();
    hooks().entitynum();
}

// The sign of an arc's kind must change together with its ends. An arc of kind 2 from (10,0) to
// (0,10) becomes kind -2 from (0,10) to (10,0), the same quarter run backwards; with the sign kept
// it would be the other three quarters. Dimensions are not adjusted here, which is what
// reverseentity adds.
void flipentity() {
    if (!entityinuse(core.NL)) return;
    entityrecord& e = core.DWG1.entities[core.NL];
    std::swap(e.x1, e.x2);
    std::swap(e.y1, e.y2);
    if (e.kind == 2 || e.kind == -2) e.kind = static_cast<int16_t>(-e.kind);
}

void reverseentity() {
    if (!entityinuse(core.NL)) return;
    entityrecord& e = core.DWG1.entities[core.NL];
    const bool arc = e.kind == 2 || e.kind == -2;
    if (e.kind != 1 && !arc) return;
    std::swap(e.x1, e.x2);
    std::swap(e.y1, e.y2);
    if (arc) e.kind = static_cast<int16_t>(-e.kind);
    // Dimensions keep measuring the same physical point: start and end codes change places.
    auto swapend = [](int16_t& code) {
        // Codes other than 0 and 1 do not name an end and stay as they are.
        if (code == 0)
            code = 1;
        else if (code == 1)
            code = 0;
    };
    // Both references are tested separately, because one dimension may measure between the two
    // ends of the same entity.
    for (int k = 1; k <= core.DWG1.dimcount; ++k) {
        dimensionrecord& r = core.DWG1.dimensions[k];
        if (r.entity1 == core.NL) swapend(r.point1);
        if (r.entity2 == core.NL) swapend(r.point2);
    }
}

// Clears only the fields in the entity rows; the rows of the paths table keep their references.
void clearentitylinks() {
    for (int i = 1; i <= core.DWG1.NLS; ++i) {
        entityrecord& e = core.DWG1.entities[i];
        e.next = 0;
        e.prev = 0;
        e.path = 0;
    }
}

// Sets errorflag to 1 for an entity in a group but does not clear it otherwise, so the caller must
// reset it beforehand to read the answer. The entity is redrawn in both cases unless noplot is
// set.
void checkentityblock() {
    if (!entityinuse(core.indexreg)) return;
    const int16_t block = core.DWG1.entities[core.indexreg].block;
    if (block != 0) {
        core.qntext = "Element " + inttext(core.indexreg) + " is part of group " + inttext(block);
        hooks().qn(5);
        core.qntext = "Please unblock before attempting deletion";
        core.errorflag = 1;
        hooks().qn(7);
        if (core.DWG1.blockcount > 0) hooks().listblocks();
    }
    if (core.noplot == 0) {
        core.NL = core.indexreg;
        // The caller's flag is saved and put back, so forcing this one plot does not affect later
        // ones.
        const int16_t force = core.forceplotflag;
        core.forceplotflag = 1;
        hooks().plotent();
        core.forceplotflag = force;
    }
}

void replotentity() {
    if (core.noplot != 0 || !entityinuse(core.indexreg)) return;
    core.NL = core.indexreg;
    hooks().plotent();
}

void clearerasemarks() {
    for (int i = 1; i <= core.DWG1.NLS; ++i) core.DWG1.entities[i].erasemark = 0;
}

// Wipes the marked entities from the screen first, then decides. One entity in a group refuses the
// whole erasure, and a refusal or a declined question redraws what was wiped. On every path the
// marks, quieterase and forceplotflag end up cleared.
void erasemarked() {
    const int16_t pen = hooks().currentpen();
    core.forceplotflag = 1;
    int count = 0, blocked = 0;
    for (int i = 1; i <= core.DWG1.NLS; ++i) {
        const entityrecord& e = core.DWG1.entities[i];
        if (e.erasemark == 0) continue;
        ++count;
        if (e.block != 0) ++blocked;
        // Marks of 2 and above count towards the erasure but are not wiped here.
        if (hooks().printrun() == 0 && e.erasemark < 2) {
            core.NL = static_cast<int16_t>(i);
            hooks().plotent2();  // in the caller's pen, which wipes it from the screen
        }
    }
    if (blocked > 0) {
        core.qntext = "Erasure contains " + inttext(blocked) + " blocked elements.  Remove blocking first";
        hooks().qn(7);
        hooks().setcurrentpen(pen);
        hooks().setpencolour();
        unmarkandredraw();
        if (core.DWG1.blockcount > 0) hooks().listblocks();
    } else if (count > 0) {
        // quieterase skips the question for one call only, as it is reset below.
        bool erase = core.quieterase != 0;
        if (!erase) {
            core.qntext = "You will eliminate " + inttext(count) + " entities. Are you sure";
            hooks().defaultanswer() = 1;
            hooks().qn(8);
            erase = core.answerflag != 0 && core.cancelflag == 0;
            if (!erase) {
                hooks().setcurrentpen(pen);
                hooks().setpencolour();
                unmarkandredraw();
                // Lets the caller tell a declined erasure from a completed one.
                core.cancelflag = 1;
            }
        }
        if (erase) compactentities();
    }
    core.quieterase = 0;
    for (int i = 1; i <= core.DWG1.NLS; ++i) {
        entityrecord& e = core.DWG1.entities[i];
        e.workmark = 0;
        e.erasemark = 0;
    }
    core.forceplotflag = 0;
}

// The steps depend on their order: chains are joined under the old numbers, then the map is built,
// rows move down, and finally the references are translated through the map.
void compactentities() {
    drawingrecord& d = core.DWG1;
    const int oldcount = d.NLS;
    if (oldcount <= 0) return;

    // Unlink each marked entity from its chain, so that its neighbours join up.
    for (int i = 1; i <= oldcount; ++i) {
        entityrecord& e = d.entities[i];
        if (e.erasemark == 0) continue;
        // Runs of marked entities work too, since each step sees the links left by the one before.
        // In chain 1-2-3-4 with 2 and 3 marked, the first step joins 1 to 3 and the second joins 1
        // to 4.
        const int p = e.prev, n = e.next;
        if (entityinuse(p)) d.entities[p].next = static_cast<int16_t>(n);
        if (entityinuse(n)) d.entities[n].prev = static_cast<int16_t>(p);
        e.prev = 0;
        e.next = 0;
        e.text.clear();
    }

    // The one renumbering map: old number -> new number, 0 for an erased entity.
    static std::vector<int16_t> newnumber;
    // assign refills the whole map with 0, so nothing from an earlier call remains in the reused
    // storage. With rows 2 and 4 of 5 erased the map becomes 1, 0, 2, 0, 3 and kept is 3.
    newnumber.assign(static_cast<std::size_t>(oldcount) + 1, 0);
    int16_t kept = 0;
    for (int i = 1; i <= oldcount; ++i)
        if (d.entities[i].erasemark == 0) newnumber[static_cast<std::size_t>(i)] = ++kept;
    // A reference outside the old table, or to an erased entity, becomes 0.
    auto renumber = [&](int16_t& ref) {
        if (ref >= 1 && ref <= oldcount) ref = newnumber[static_cast<std::size_t>(ref)];
    };
    // Differs from renumber for a number outside the old table: renumber leaves it unchanged,
    // relink turns it into 0.
    auto relink = [&](int16_t& ref) {
        if (ref == 0) return;
        ref = (ref >= 1 && ref <= oldcount) ? newnumber[static_cast<std::size_t>(ref)] : 0;
    };

    // Ascending order is required. A new number is never above the old one, so the target row has
    // already been moved away or was erased.
    for (int k = 1; k <= oldcount; ++k) {
        const int m = newnumber[static_cast<std::size_t>(k)];
        if (m != 0 && m != k) d.entities[m] = std::move(d.entities[k]);
    }
    for (int m = 1; m <= kept; ++m) {
        entityrecord& e = d.entities[m];
        relink(e.prev);
        relink(e.next);
    }

    for (int p = 1; p <= d.pathcount && p <= d.paths.capacity(); ++p) {
        forpathentities(d.paths[p], renumber);
    }

    if (core.chainentity >= 1 && core.chainentity <= oldcount) renumber(core.chainentity);

    // Dimensions survive only when both their entities do; they keep their order.
    int16_t dims = 0;
    for (int k = 1; k <= d.dimcount && k <= d.dimensions.capacity(); ++k) {
        // Works on a copy because surviving dimensions are packed down in the same table.
        dimensionrecord r = d.dimensions[k];
        const bool in1 = r.entity1 >= 1 && r.entity1 <= oldcount;
        const bool in2 = r.entity2 >= 1 && r.entity2 <= oldcount;
        // Must come before renumber, which would leave an out-of-range number nonzero and let the
        // dimension pass the test for 0 below.
        if (!in1 || !in2) continue;
        renumber(r.entity1);
        renumber(r.entity2);
        if (r.entity1 == 0 || r.entity2 == 0) continue;
        d.dimensions[++dims] = std::move(r);
    }
    d.dimcount = dims;

    // Runs to the old count, so the vacated rows above kept lose their marks as well.
    for (int i = 1; i <= oldcount; ++i) {
        entityrecord& e = d.entities[i];
        e.workmark = 0;
        e.erasemark = 0;
    }
    d.NLS = kept;
    if (core.cadmode != 0) hooks().entitynum();
}

// Splits entity n at core.breakpoint. A split gives breakresult 0 and the new row in pairentity2.
// If the point is already an end, nothing is split: pairentity2 names the entity that touches
// there and breakresult is 1 for its start or 2 for its end. An invalid n or a free end gives -1
// with statusflag 1; a full table gives statusflag 1 with breakresult still 0.
void breakatpoint(int16_t n) {
    core.pairentity2 = 0;
    core.fullcircle = 0;
    core.breakresult = 0;
    if (!entityinuse(n)) {
        core.statusflag = 1;
        core.breakresult = -1;
        return;
    }
    core.indexreg = n;
    getentity();
    vector2 b = core.breakpoint;
    const float d1 = distanceof(b.x, b.y, core.entx1, core.enty1);
    const float d2 = distanceof(b.x, b.y, core.entx2, core.enty2);
    if (d1 < core.endtolerance || d2 < core.endtolerance) {
        const int16_t kind = core.DWG1.entities[n].kind;
        // Only this call can set fullcircle, which was cleared on entry, and it also supplies the
        // radius and startangle used for the opposite point.
        if (kind == 2 || kind == -2) getentitychecked();
        if ((kind == 2 || kind == -2) && core.fullcircle == 1) {
            // A full circle splits into two halves at its start and the opposite point.
            const double a = static_cast<double>(core.startangle) + core.pi;
            // With centre (0,0), radius 10 and start (10,0), the angle is pi and the break point
            // becomes (-10,0).
            b = {core.entxc + core.radius * static_cast<float>(std::cos(a)), core.entyc + core.radius * static_cast<float>(std::sin(a))};
        } else {
            for (int i = 1; i <= core.DWG1.NLS; ++i) {
                if (i == n) continue;
                const entityrecord& e = core.DWG1.entities[i];
                if (e.kind != 1 && e.kind != 2 && e.kind != -2) continue;
                const bool atstart = distanceof(b.x, b.y, e.x1, e.y1) < core.endtolerance;
                const bool atend = distanceof(b.x, b.y, e.x2, e.y2) < core.endtolerance;
                if (!atstart && !atend) continue;
                // The lowest-numbered touching entity is taken, and its end wins when both of its
                // ends lie at the point.
                core.breakresult = atend ? 2 : 1;
                core.pairentity2 = static_cast<int16_t>(i);
                return;
            }
            core.qntext = "Cannot break at single end ";
            hooks().qn(7);
            core.statusflag = 1;
            core.breakresult = -1;
            core.pairentity2 = 0;
            return;
        }
    }

    newentity();
    if (core.statusflag != 0) return;
    const int16_t m = core.DWG1.NLS;
    core.pairentity2 = m;
    // The references are taken after newentity, so they hold even if adding a row moves the table.
    entityrecord& en = core.DWG1.entities[n];
    entityrecord& em = core.DWG1.entities[m];
    // The new row takes the far half, so the old end must be copied before en.x2 and en.y2 are
    // overwritten. A line from (0,0) to (10,0) broken at (4,0) leaves (0,0)-(4,0) in n and puts
    // (4,0)-(10,0) in m.
    em.x2 = en.x2;
    em.y2 = en.y2;
    em.xc = en.xc;
    em.yc = en.yc;
    em.kind = en.kind;
    em.workmark = en.workmark;
    em.path = en.path;
    em.next = en.next;
    em.layer = en.layer;
    for (int k = 0; k < 4; ++k) em.bevelhead[k] = en.bevelhead[k];
    em.weldjoint = en.weldjoint;
    em.zword = en.zword;
    em.passnumber = en.passnumber;
    em.passcount = en.passcount;
    en.x2 = b.x;
    en.y2 = b.y;
    em.x1 = b.x;
    em.y1 = b.y;
    if (en.path == 0) {
        en.next = 0;
        em.prev = 0;
    } else {
        // Inserts m between n and its successor: with n 3, successor 7 and m 12, the chain runs 3,
        // 12, 7. A circle linked to itself has s equal to n, so the last step sets its own prev to
        // m and closes a ring of two.
        const int16_t s = en.next;
        em.next = s;
        en.next = m;
        em.prev = n;
        if (entityinuse(s)) core.DWG1.entities[s].prev = m;
    }
    en.workmark = 0;
    en.erasemark = 0;
    em.workmark = 0;
    em.erasemark = 0;
    // The new half belongs to no group, while row n keeps its own group number.
    em.block = 0;
}

}  // namespace cnc
