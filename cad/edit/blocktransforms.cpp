// The block transforms behind Move, Copy, Rotate, Reflect and the arrays, and the swap that
// keeps chains whole while a block is gathered into one run of the table.
#include <cmath>
#include <set>

#include "cad/edit/blocks.h"
#include "cad/cadstate.h"
#include "core/angles.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "graphics/screen.h"
#include "graphics/plotent.h"
#include "paths/blocks.h"
#include "paths/pathsstate.h"
#include "ui/msgtable.h"
#include "ui/qn.h"

namespace cnc {

namespace {

// Each transform walks the block's range of the entity table, loads one entity into the
// current-entity values in core, changes them there, and then draws them, appends them as a new
// entity or writes them back. The angle travels in core.anglereg and the vector being turned in
// core.vectorreg, so both are scratch as well as input: setrotation has to run before any turning,
// and the angle is put back at the end. The copying modes ask blockroom before the first append,
// so a block is not left half copied for want of room. blkswap and clearmarks work on the records
// directly.
constexpr float blocktransformspi = 3.14159265358979f;

// The two limits clip the stored range to rows in use: with NLS at 40, a range of 35 to 60 is
// walked as 35 to 40.
int16_t rangefirst() { return std::max<int16_t>(pth.rangefirst, 1); }
int16_t rangelast() { return std::min<int16_t>(pth.rangelast, core.DWG1.NLS); }

// A copy of entity `source` from the current-entity values, appended; links inside the block
// move with it by `shift`, a link leaving the block is cut.
void appendcopy(int16_t source, bool keepchain, int shift) {
    drawingrecord& d = core.DWG1;
    // Taken by value before the new row is made, so no reference into the table has to outlive
    // freshrow.
    const entityrecord src = d.entities[source];
    const int16_t n = static_cast<int16_t>(d.NLS + 1);
    entityrecord& e = d.entities.freshrow(n);
    d.NLS = n;
    // An arc takes its kind from core.ic because plotrefl flips the sign there; the other kinds
    // keep the source's.
    e.kind = src.kind == 2 || src.kind == -2 ? core.ic : src.kind;
    e.x1 = core.entx1, e.y1 = core.enty1;
    e.x2 = core.entx2, e.y2 = core.enty2;
    e.xc = core.entxc, e.yc = core.entyc;
    if (src.kind == 3) {
        e.x2 = src.x2, e.y2 = src.y2;
        // In a text record xc holds the angle, not a coordinate, so the turned angle goes there
        // and the rest comes from the source.
        e.xc = core.textangle, e.yc = src.yc;
    }
    e.text = src.text;
    e.textno = src.textno;
    e.layer = src.layer;
    for (int k = 0; k < 5; ++k) e.bevelhead[k] = core.entbevel[k];
    if (keepchain) {
        // With a range of 5 to 8 and NLS at 20 the shift is 16: entity 5 is copied to row 21, and
        // its link to 6 becomes 22, the row of that copy. A link to 9 becomes 0.
        auto moved = [&](int16_t link) -> int16_t {
            return link >= pth.rangefirst && link <= pth.rangelast ? static_cast<int16_t>(link + shift) : 0;
        };
        e.path = src.path;
        e.prev = moved(src.prev);
        e.next = moved(src.next);
    }
    e.workmark = 0;
    // NL names the new row because rotateblock and plotrefl call plotent, which takes no argument,
    // straight after the append.
    core.NL = n;
    entitynum();
}

void load(int16_t n) {
    core.indexreg = n;
    getentity();
}

void writeback(int16_t n, bool textangle) {
    entityrecord& e = core.DWG1.entities[n];
    e.x1 = core.entx1, e.y1 = core.enty1;
    if (e.kind == 3) {
        if (textangle) e.xc = core.textangle;
    } else if (e.kind != 0) {
        e.x2 = core.entx2, e.y2 = core.enty2;
        if (e.kind == 2 || e.kind == -2) e.xc = core.entxc, e.yc = core.entyc;
    }
    // The points have changed, so geometry derived from the old ones must not count as valid.
    e.geomvalid = 0;
    for (int k = 0; k < 5; ++k) e.bevelhead[k] = core.entbevel[k];
}

void drawcurrent(int16_t kind) {
    core.ic = kind;
    // plotelement gets the text angle in entxc, matching the record layout.
    if (kind == 3) core.entxc = core.textangle;
    plotelement();
}

// calcangle takes its argument and leaves its result in anglereg, so this overwrites the caller's
// angle. Callers work from a local copy.
float normalised(float a) {
    core.anglereg = a;
    calcangle(5);
    return core.anglereg;
}

}  // namespace

bool blockroom(long count) {
    const drawingrecord& d = core.DWG1;
    // Entity numbers are int16_t, so a larger table still ends at 32767: with NLS at 32760, seven
    // more entities fit and eight are refused.
    const long room = std::min<long>(d.entities.capacity(), 32767) - d.NLS;
    if (count <= room) return true;
    core.qntext = msg(26, 100, "Too many entities. ") + strsingle(static_cast<float>(d.NLS + count)) + ">" +
                  strsingle(static_cast<float>(d.entities.capacity()));
    qn(7);
    // The transforms return nothing, so this flag is what shows that one stopped before copying.
    core.statusflag = 1;
    return false;
}

void transformpoint(float& x, float& y, float dx, float dy) {
    if (std::fabs(core.anglereg) > core.tolerance) {
        core.vectorreg = {x, y};
        rotatexy();
        x = core.vectorreg.x;
        y = core.vectorreg.y;
    }
    x += dx;
    y += dy;
}

void transformblock(float dx, float dy, int16_t mode) {
    const float angle = core.anglereg;
    setrotation();
    const int16_t first = rangefirst(), last = rangelast();
    if (mode != 0 && !blockroom(last - first + 1)) return;
    // Worked out before the first append, because NLS grows with each copy while the distance from
    // source to copy stays the same.
    const int shift = core.DWG1.NLS - pth.rangefirst + 1;
    for (int16_t n = first; n <= last; ++n) {
        load(n);
        const int16_t kind = core.ic;
        transformpoint(core.entx1, core.enty1, dx, dy);
        if (kind == 3) {
            core.textangle = normalised(core.textangle + angle);
        } else if (kind != 0) {
            // The second pair of an infinite line (kind -1) is a direction, so it turns but takes
            // no offset. Moved by (10, 5) without a turn, start (0, 0) becomes (10, 5) and
            // direction (1, 0) stays (1, 0).
            transformpoint(core.entx2, core.enty2, kind == -1 ? 0 : dx, kind == -1 ? 0 : dy);
            if (kind == 2 || kind == -2) transformpoint(core.entxc, core.entyc, dx, dy);
        }
        // transformpoint tests anglereg on each call, so the angle that normalised overwrote must
        // be back before the next entity.
        core.anglereg = angle;
        if (mode == 0) drawcurrent(kind);
        else appendcopy(n, true, shift);
    }
    core.anglereg = angle;
}

void moveblock(float dx, float dy, float angle) {
    core.anglereg = angle;
    setrotation();
    for (int16_t n = rangefirst(); n <= rangelast(); ++n) {
        load(n);
        const int16_t kind = core.ic;
        transformpoint(core.entx1, core.enty1, dx, dy);
        if (kind == 3) {
            core.textangle += angle;
        } else if (kind != 0) {
            transformpoint(core.entx2, core.enty2, kind == -1 ? 0 : dx, kind == -1 ? 0 : dy);
            if (kind == 2 || kind == -2) transformpoint(core.entxc, core.entyc, dx, dy);
        }
        core.anglereg = angle;
        writeback(n, false);
    }
    if (!core.DWG1.blocks.valid(pth.currentblock)) return;
    getblockaxis();
    // Angle and rotation are set again after getblockaxis, so that the block's own points turn
    // exactly as its entities did.
    core.anglereg = angle;
    setrotation();
    blockrecord& b = core.DWG1.blocks[pth.currentblock];
    // The point is changed in pth first and then stored, which keeps the working copy and the
    // block record equal.
    transformpoint(pth.basepoint.x, pth.basepoint.y, dx, dy);
    b.labelx = pth.basepoint.x, b.labely = pth.basepoint.y;
    // A block without a second point keeps none.
    if (b.blockvalues[0] != 0 || b.blockvalues[1] != 0) {
        transformpoint(pth.blockrefpoint.x, pth.blockrefpoint.y, dx, dy);
        b.blockvalues[0] = pth.blockrefpoint.x, b.blockvalues[1] = pth.blockrefpoint.y;
    }
    core.anglereg = angle;
}

void rotateblock(int16_t mode) {
    const float angle = core.anglereg;
    setrotation();
    const int16_t first = rangefirst(), last = rangelast();
    if (mode == 1 && !blockroom(last - first + 1)) return;
    const int shift = core.DWG1.NLS - pth.rangefirst + 1;
    const vector2 centre = pth.basepoint;
    // Takes the point relative to the centre, turns it and adds the centre again: about (10, 10),
    // a half turn takes (12, 10) to (8, 10). It reads no angle, only the rotation set above, so
    // normalised may overwrite anglereg in between.
    auto turn = [&](float& x, float& y) {
        core.vectorreg = {x - centre.x, y - centre.y};
        rotatexy();
        x = centre.x + core.vectorreg.x;
        y = centre.y + core.vectorreg.y;
    };
    for (int16_t n = first; n <= last; ++n) {
        load(n);
        const int16_t kind = core.ic;
        // The bevel head's two rotation values turn with the entity.
        core.entbevel[2] = normalised(core.entbevel[2] + angle);
        core.entbevel[3] = normalised(core.entbevel[3] + angle);
        turn(core.entx1, core.enty1);
        if (kind == 3) {
            core.textangle = normalised(core.textangle + angle);
        } else if (kind == -1) {
            // A direction has no position, so it is turned as it stands, without the centre.
            core.vectorreg = {core.entx2, core.enty2};
            rotatexy();
            core.entx2 = core.vectorreg.x, core.enty2 = core.vectorreg.y;
        } else if (kind != 0) {
            turn(core.entx2, core.enty2);
            if (kind == 2 || kind == -2) turn(core.entxc, core.entyc);
        }
        if (mode == 0) {
            drawcurrent(kind);
        } else if (mode == 1) {
            appendcopy(n, true, shift);
            plotent();
        } else {
            writeback(n, true);
            core.NL = n;
            plotent();
        }
    }
    // Only the turn in place moves the block's stored points; drawing and copying leave the block
    // record alone. A second point of (0, 0) means none and stays so.
    if (mode == 2 && core.DWG1.blocks.valid(pth.currentblock)) {
        blockrecord& b = core.DWG1.blocks[pth.currentblock];
        vector2 base{b.labelx, b.labely};
        turn(base.x, base.y);
        b.labelx = base.x, b.labely = base.y;
        if (b.blockvalues[0] != 0 || b.blockvalues[1] != 0) turn(b.blockvalues[0], b.blockvalues[1]);
    }
    core.anglereg = angle;
}

void plotrefl(int16_t kind, int16_t mode) {
    if (kind < 1 || kind > 3) {
        core.qntext = msg(28, 5, "Error in plotrefl");
        qn(7);
        return;
    }
    const float angle = core.anglereg;
    if (kind == 3) setrotation();
    const vector2 c = pth.basepoint;
    auto reflect = [&](float& x, float& y) {
        if (kind == 1) {
            x = 2 * c.x - x;
        } else if (kind == 2) {
            y = 2 * c.y - y;
        } else {
            // Turning by the angle lays the mirror line on the x axis, where mirroring is a change
            // of sign in y, and unrotatexy turns back. At 45 degrees, (1, 0) from the centre
            // becomes (0.71, 0.71), then (0.71, -0.71), and ends at (0, -1).
            core.vectorreg = {x - c.x, y - c.y};
            rotatexy();
            core.vectorreg.y = -core.vectorreg.y;
            unrotatexy();
            x = c.x + core.vectorreg.x;
            y = c.y + core.vectorreg.y;
        }
    };
    // g is the direction of the mirror line: upright for kind 1, level for kind 2, minus the angle
    // for kind 3.
    const float g = kind == 1 ? blocktransformspi / 2 : kind == 2 ? 0.0f : -angle;
    const int16_t first = rangefirst(), last = rangelast();
    if (mode != 0 && !blockroom(last - first + 1)) return;
    for (int16_t n = first; n <= last; ++n) {
        load(n);
        const int16_t k = core.ic;
        if (k == 3) {
            reflect(core.entx1, core.enty1);
            // Text takes its mirrored direction, 2g minus the old angle, plus a half turn: about
            // the upright line, 30 degrees becomes 330.
            core.textangle = normalised(2 * g + blocktransformspi - core.textangle);
            // A result within rounding of a full turn is stored as 0, so that level text stays
            // level.
            if (std::fabs(core.textangle - 2 * blocktransformspi) < core.angletolerance * 10) core.textangle = 0;
        } else if (k == -1) {
            // The direction of an infinite line mirrors as the step from its start to its tip.
            float tx = core.entx1 + core.entx2, ty = core.enty1 + core.enty2;
            reflect(core.entx1, core.enty1);
            reflect(tx, ty);
            // With the mirror at x = 10, start (2, 3) and direction (1, 0) give the tip (3, 3);
            // they mirror to (18, 3) and (17, 3), so the direction becomes (-1, 0). The tip must
            // be formed before the start is mirrored.
            core.entx2 = tx - core.entx1, core.enty2 = ty - core.enty1;
        } else {
            reflect(core.entx1, core.enty1);
            if (k != 0) {
                reflect(core.entx2, core.enty2);
                if (k == 2 || k == -2) reflect(core.entxc, core.entyc);
            }
        }
        core.entbevel[2] = normalised(core.entbevel[2] + blocktransformspi);
        core.entbevel[3] = normalised(core.entbevel[3] + blocktransformspi);
        // A mirror image runs the other way round, so the arc's sign changes; drawcurrent and
        // appendcopy both take it from core.ic.
        if (k == 2 || k == -2) core.ic = static_cast<int16_t>(-k);
        if (mode == 0) {
            drawcurrent(core.ic);
        } else {
            appendcopy(n, false, 0);
            plotent();
        }
    }
    core.anglereg = angle;
}

void blkswap(int16_t a, int16_t b) {
    drawingrecord& d = core.DWG1;
    auto valid = [&](int16_t n) { return n >= 1 && n <= d.NLS && d.entities.valid(n); };
    const int16_t bad = !valid(a) ? a : !valid(b) ? b : 0;
    if (!valid(a) || !valid(b)) {
        core.qntext = msg(28, 2, "Illegal blkswap value") + strsingle(static_cast<float>(bad));
        qn(7);
        return;
    }
    if (a == b) return;
    auto swapped = [&](int16_t x) -> int16_t { return x == a ? b : x == b ? a : x; };
    // Collected before the swap, and as a set, because a neighbour of both entities must be
    // renamed just once; a second renaming would undo the first. Swapping 4 and 6 in the chain
    // 4-5-6 turns the links of 5 from 4 and 6 into 6 and 4.
    std::set<int16_t> neighbours;
    for (int16_t x : {d.entities[a].prev, d.entities[a].next, d.entities[b].prev, d.entities[b].next})
        if (x != a && x != b && valid(x)) neighbours.insert(x);
    std::swap(d.entities[a], d.entities[b]);
    // When a and b are linked to each other, their own links need renaming too, or each would
    // point at itself.
    for (int16_t x : {a, b}) {
        d.entities[x].prev = swapped(d.entities[x].prev);
        d.entities[x].next = swapped(d.entities[x].next);
    }
    for (int16_t x : neighbours) {
        d.entities[x].prev = swapped(d.entities[x].prev);
        d.entities[x].next = swapped(d.entities[x].next);
    }
}

void clearmarks() {
    drawingrecord& d = core.DWG1;
    for (int n = 1; n <= d.NLS && d.entities.valid(n); ++n) {
        entityrecord& e = d.entities[n];
        e.erasemark = 0;
        // Links of an entity that belongs to a block or a path are a real chain and must survive.
        if (e.block == 0 && e.path == 0) e.prev = e.next = 0;
    }
}

}  // namespace cnc
