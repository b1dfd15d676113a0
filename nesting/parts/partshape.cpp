// What the nesting engine knows of a stored part: its shape class and the rotation option it
// implies, its box and reference point, its holes and measures, and its pre-rotation.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/drawing.h"
#include "core/neighbourroutines.h"
#include "core/registers.h"
#include "nctools/nctoolsroutines.h"
#include "nesting/nesting.h"
#include "nesting/plates/nestlists.h"
#include "nesting/parts/partstore.h"
#include "ui/msgtable.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"
#include "nesting/parts/partsstate.h"
#include "paths/pathsstate.h"
#include "nesting/engine/nestindex.h"
#include "nesting/engine/trial.h"

namespace cnc {

namespace {

using nestindex::row;

// A spacing below the tolerance counts as 10, so the limits built on it below do not shrink to
// nothing.
float separation() { return nest.partspacing < core.tolerance ? 10.0f : nest.partspacing; }

// The stored entities of part p replaced by their transformation at the trial placement (of
// part p).
void transformstored(int p, const std::vector<entityrecord>& from) {
    // Copy i goes to slot first + i, so `from` must be a copy of this same part. Transforming the
    // copy rather than the stored row keeps repeated turns from adding up.
    const parttablerecord& t = nest.parttable;
    const int first = t.dwgfirst[row(p)];
    for (std::size_t i = 0; i < from.size(); ++i) {
        core.tempentity = from[i];
        transformentity();
        core.DWG2.entities[first + static_cast<int>(i)] = core.tempentity;
    }
}

// The range is cut at NLS, and a part with no entities (dwgfirst below 1) gives an empty copy.
std::vector<entityrecord> storedcopy(int p) {
    const parttablerecord& t = nest.parttable;
    std::vector<entityrecord> v;
    for (int i = t.dwgfirst[row(p)]; i >= 1 && i <= t.dwglast[row(p)] && i <= core.DWG2.NLS; ++i) v.push_back(core.DWG2.entities[i]);
    return v;
}

// Part p turned by angle a about its box centre (from the kept copy); its stored extents.
void turnpart(int p, float a, const std::vector<entityrecord>& kept) {
    // The trial placement, core.extents and the DWG1 part size are all overwritten here; a caller
    // that needs the old values keeps them first.
    settrial(storedtrial(static_cast<int16_t>(p), a));
    transformstored(p, kept);
    storedpartextents(static_cast<int16_t>(p));
}

}  // namespace

// Leaves the class in partclassreg for setpartclass: 0 irregular, 1 rectangular, 2 square, 3
// circular. The first test compares the outer area with the box; the second, for discs, also turns
// the part by 45 degrees.
void classifyshape() {
    const float w = core.DWG1.partwidth, h = core.DWG1.partheight;
    const float outer = core.largestarea, net = core.partarea, sep = separation();
    const float box = w * h;
    const float ratio = box > core.tolerance ? std::fabs(outer / box) : 0;
    float cls = 0;
    // A filled box of 100 by 97 is square, since 3 is under 5 percent of 100; 100 by 80 is
    // rectangular.
    if (ratio > 0.9f) cls = std::fabs(w - h) < 0.05f * w ? 2 : 1;
    const bool roundish = std::fabs(w - h) < 0.05f * w || std::fabs(w - h) < 2.5f * sep || net < core.tolerance;
    // A disc fills pi/4, about 0.785, of its box, inside this band. A part with no net area has no
    // usable ratio, so it passes here and the turn alone decides.
    const bool discratio = (ratio > 0.74f && ratio < 0.8f) || net < core.tolerance;
    const int p = eng.partcount;
    const parttablerecord& t = nest.parttable;
    if (roundish && discratio && t.valid(p) && t.dwgfirst[row(p)] >= 1) {
        // The part's box at 45 degrees: a disc's stays the same.
        float keptextents[4];
        std::copy(core.extents, core.extents + 4, keptextents);
        const float keptcx = t.refx[row(p)], keptcy = t.refy[row(p)];
        // setpartclass has not yet run for a part being loaded, so its reference point is set to
        // the box centre here for the turn and put back afterwards.
        nest.parttable.refx[row(p)] = (core.extents[0] + core.extents[2]) / 2;
        nest.parttable.refy[row(p)] = (core.extents[1] + core.extents[3]) / 2;
        const std::vector<entityrecord> kept = storedcopy(p);
        turnpart(p, core.pi / 4, kept);
        const float w45 = core.extents[2] - core.extents[0], h45 = core.extents[3] - core.extents[1];
        // The 45 degree turn was only a measurement, so the stored entities go back from the copy.
        for (std::size_t i = 0; i < kept.size(); ++i) core.DWG2.entities[t.dwgfirst[row(p)] + static_cast<int>(i)] = kept[i];
        nest.parttable.refx[row(p)] = keptcx, nest.parttable.refy[row(p)] = keptcy;
        std::copy(keptextents, keptextents + 4, core.extents);
        // Both limits must hold. A disc 100 wide still measures about 100 after the turn, while a
        // 100 square grows to about 141 and fails the 5 percent limit of 5.
        const float g = 1.2f * std::max(pth.entrylength, sep);
        if (std::fabs(w45 - w) < g && std::fabs(h45 - h) < g && std::fabs(w45 - w) < 0.05f * w && std::fabs(h45 - h) < 0.05f * h) cls = 3;
    }
    partsroom.partclassreg = cls;
}

void setpartclass() { setpartclass(eng.curpart); }

// Fills the row from partclassreg, core.extents, core.centroid and filenamereg, so those registers
// must already describe part p when this is called.
void setpartclass(int16_t p) {
    parttablerecord& t = nest.parttable;
    if (!t.valid(p)) return;
    const std::size_t r = row(p);
    const int cls = static_cast<int>(partsroom.partclassreg);
    switch (cls) {
        case 0: core.strreg = msg(93, 18, "Irregular"), partsroom.rotationoption = 5; break;
        case 1: core.strreg = msg(146, 5, "Rectangular"), partsroom.rotationoption = 2; break;
        case 2: core.strreg = msg(93, 19, "Square"); break;
        case 3: core.strreg = msg(93, 20, "Circular"), partsroom.rotationoption = 0; break;
        default: break;
    }
    // When the cut list gives the rotation, the option already in the row stands.
    if (partsroom.cutlistrotation == 0) t.rotoption[r] = partsroom.rotationoption;
    t.shapeclass[r] = partsroom.partclassreg;
    t.partfile[r] = core.filenamereg;
    float* x = core.extents;
    t.cgx[r] = core.centroid.x, t.cgy[r] = core.centroid.y;
    // A zero extent is widened once: a widening loop never ends where 10 separations vanish
    // beside a huge coordinate.
    const float sep = separation();
    // A vertical line at x = 0 with the substitute separation of 10 gets a box 100 wide. Its
    // rotation option becomes 0, even over one given by a cut list, because this comes after that
    // choice.
    if (x[2] - x[0] < core.tolerance) {
        x[2] = x[0] + std::max(10 * sep, std::fabs(x[0]) * 1e-6f + core.tolerance * 2);
        t.rotoption[r] = 0;
    }
    if (x[3] - x[1] < core.tolerance) {
        x[3] = x[1] + std::max(10 * sep, std::fabs(x[1]) * 1e-6f + core.tolerance * 2);
        t.rotoption[r] = 0;
    }
    // The box, reference point and sides are taken after the widening, so neither stored side is
    // zero.
    t.pxmin[r] = x[0], t.pymin[r] = x[1], t.pxmax[r] = x[2], t.pymax[r] = x[3];
    t.refx[r] = (x[0] + x[2]) / 2, t.refy[r] = (x[1] + x[3]) / 2;
    t.extlength[r] = x[2] - x[0];
    t.extwidth[r] = x[3] - x[1];
    movetrial(t.refx[r], t.refy[r]);
    // No anchor entity and a zero offset mean the reference point itself; that stays when the box
    // centre lies in the part.
    t.anchorent[r] = 0, t.anchordx[r] = 0, t.anchordy[r] = 0;
    const vector2 keptpoint = core.testpoint;
    // The test point is a shared register, so its value is kept around the question whether the
    // box centre lies in the part.
    core.testpoint = {t.refx[r], t.refy[r]};
    pointinpart(p);
    core.testpoint = keptpoint;
    if (core.answerflag == 0) {
        for (int i = t.dwgfirst[r]; i >= 1 && i <= t.dwglast[r] && i <= core.DWG2.NLS; ++i) {
            const entityrecord& e = core.DWG2.entities[i];
            if (e.outline == 0) continue;
            // The search does not stop at a match: the last outline entity starting within one
            // part length of the box centre becomes the anchor.
            if (std::hypot(e.x1 - t.refx[r], e.y1 - t.refy[r]) < t.extlength[r]) {
                t.anchorent[r] = static_cast<int16_t>(i);
                t.anchordx[r] = e.x1 - t.refx[r];
                t.anchordy[r] = e.y1 - t.refy[r];
            }
        }
    }
    t.bighole[r] = 0;
    if (core.DWG2.pathcount > 0)
        for (int q = t.firstpath[r]; q >= 1 && q < t.firstpath[r] + t.npaths[r] && q <= core.DWG2.pathcount; ++q) {
            const pathrecord& path = core.DWG2.paths[q];
            if (path.pathkind != 1 && path.pathkind != 3) continue;
            // The path's box is measured, not its area: 60 by 50 gives 3000 and counts, 50 by 50
            // gives exactly 2500 and does not.
            if (path.pathwidth * path.pathheight > 2500) t.bighole[r] = 1;
        }
}

// Copies the measuring registers as they stand, for the newest part (partcount), so it must run
// before another part is measured.
void storepartmeasures() {
    const int p = eng.partcount;
    parttablerecord& t = nest.parttable;
    if (!t.valid(p)) return;
    const std::size_t r = row(p);
    t.netarea[r] = core.partarea;
    t.outarea[r] = core.largestarea;
    t.cutlen[r] = core.cutlength;
    t.marklen[r] = core.marklength;
    t.partrapid[r] = 0;
    t.ntext[r] = core.textlength;
    t.npierce[r] = core.piercecount;
    t.ndrillpts[r] = core.pointpathcount;
    t.extwidth[r] = core.DWG1.partheight;
    t.extlength[r] = core.DWG1.partwidth;
}

void storedpartextents() { storedpartextents(eng.curpart); }

// Text (kind 3) does not widen the box, so lettering cannot change a part's size.
void storedpartextents(int16_t p) {
    const parttablerecord& t = nest.parttable;
    float box[4];
    emptybox(box);
    if (t.valid(p))
        for (int i = t.dwgfirst[row(p)]; i >= 1 && i <= t.dwglast[row(p)] && i <= core.DWG2.NLS; ++i)
            if (core.DWG2.entities[i].kind != 3) widenbox(box, core.DWG2.entities[i]);
    // A box still inverted had nothing to widen it, as with an invalid part or one of text only;
    // it becomes all zeros.
    if (box[0] > box[2]) box[0] = box[1] = box[2] = box[3] = 0;
    std::copy(box, box + 4, core.extents);
    core.DWG1.partwidth = std::fabs(box[2] - box[0]);
    core.DWG1.partheight = std::fabs(box[3] - box[1]);
}

// The caller puts the angle in core.anglereg and selects the part first, since this works on
// curpart.
void rotatestoredpart() {
    const int p = eng.curpart;
    const parttablerecord& t = nest.parttable;
    if (!t.valid(p) || t.dwgfirst[row(p)] < 1) return;
    const float kept = eng.anglenest;
    setnestrotation();
    settrial(storedtrial(static_cast<int16_t>(p), core.anglereg));
    // The copy is complete before the first slot is overwritten, so reading and writing the same
    // row do not mix.
    transformstored(p, storedcopy(p));
    // The angle register goes back; the transform stays the turn's.
    trial after = currenttrial();
    after.angle = kept;
    restoretrial(after);
}

void preparepart() { preparepart(eng.curpart); }

// Brings the row up to date after a turn. The trial of that turn must still be in force, because
// the centroid is carried through it.
void preparepart(int16_t p) {
    parttablerecord& t = nest.parttable;
    if (!t.valid(p)) return;
    const std::size_t r = row(p);
    // The row still holds the centroid from before the turn. It is transformed first because
    // setpartclass writes core.centroid back into the row.
    core.centroid = trialpoint(static_cast<int16_t>(p), {t.cgx[r], t.cgy[r]});
    // The offset turns with the part; mirrored by the same flip.
    const matrix2& m = nest.nestmatrix;
    const float dx = t.anchordx[r], dy = t.anchordy[r];
    t.anchordx[r] = dx * m.m11 + dy * m.m12;
    t.anchordy[r] = dx * m.m21 + dy * m.m22;
    // The extents are measured before setpartclass, which takes the box from core.extents.
    storedpartextents(p);
    setpartclass(p);
    movetrial(0, 0);
    sizenestarrays();
    // The flag is up for this one plot call only; loadnestpart may plot the part again afterwards
    // with it down.
    nest.measureonly = 1;
    plotnestedpart();
    nest.measureonly = 0;
}

// Lays a long straight edge level if there is one, otherwise tries angles for the lowest box. The
// result stays in prerotflag and prerotangle, which loadnestpart copies into the row.
void prerotatepart() {
    const int p = eng.partcount;
    parttablerecord& t = nest.parttable;
    partsroom.prerotflag = 0;
    partsroom.prerotangle = 0;
    if (!t.valid(p) || t.dwgfirst[row(p)] < 1) return;
    const std::size_t r = row(p);
    if (t.extlength[r] * t.extwidth[r] < core.tolerance) return;
    const std::vector<entityrecord> kept = storedcopy(p);
    const float heightbefore = t.extwidth[r];
    // Only a line longer than 0.6 of the larger side counts: in a part of 1000 by 400 it must
    // exceed 600. Of equal lines the first wins.
    const float longest = 0.6f * std::max(t.extlength[r], t.extwidth[r]);
    int edge = -1;
    float best = longest;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const entityrecord& e = kept[i];
        if (e.kind != 1) continue;
        const float l = std::hypot(e.x2 - e.x1, e.y2 - e.y1);
        if (l > best) best = l, edge = static_cast<int>(i);
    }
    // Undoes trial turns: the entities return from the copy, and the extents and size are measured
    // again because the turns had overwritten them.
    auto putback = [&] {
        for (std::size_t i = 0; i < kept.size(); ++i) core.DWG2.entities[t.dwgfirst[r] + static_cast<int>(i)] = kept[i];
        turntrial(0);
        storedpartextents(static_cast<int16_t>(p));
        setpartsize();
    };
    if (edge >= 0) {
        const entityrecord& e = kept[static_cast<std::size_t>(edge)];
        const float dx = e.x2 - e.x1, dy = e.y2 - e.y1;
        // A vertical edge would divide by zero, so it gets a quarter turn directly; the arctangent
        // covers the rest, between -90 and 90 degrees.
        float a = std::fabs(dx) < core.tolerance ? (dy >= 0 ? core.halfpi : -core.halfpi) : static_cast<float>(std::atan(dy / dx));
        // An edge within 5 degrees of level leaves the part as it is, without trying the angles
        // below.
        if (std::fabs(a) < 5 * core.pi / 180) return;
        a = -a;
        // The edge's end found at the trial placement with the mirroring in force.
        trial edgeat = storedtrial(static_cast<int16_t>(p), a);
        edgeat.flip = eng.trialflip;
        settrial(edgeat);
        core.tempentity = e;
        transformentity();
        // If the levelled edge starts above the placement centre, half a turn is added to bring it
        // to the lower side: an edge rising at 30 degrees turns by -30, or by 150 in this case.
        if (core.tempentity.y1 - eng.ycd > core.tolerance) {
            core.anglereg = a + core.pi;
            calcangle(2);
            a = core.anglereg;
        }
        partsroom.prerotangle = a;
        turnpart(p, a, kept);
        // A turn that makes the box higher than before is taken back; an equal height keeps the
        // turn.
        if (core.DWG1.partheight > heightbefore) {
            partsroom.prerotangle = 0;
            putback();
        } else {
            partsroom.prerotflag = 1;
        }
        return;
    }
    if (partsroom.layoutv41 != 0) return;
    float bestheight = 0, bestangle = 0;
    bool replaced = false;
    // Steps of 5 degrees from 0 to 180, each turned from the kept copy.
    for (int k = 0; k <= 36; ++k) {
        const float a = k * core.pi / 36;
        turnpart(p, a, kept);
        const float h = core.DWG1.partheight;
        // A new angle must lower the box by more than 1 percent: after 100, a height of 99.5 is
        // passed over and 98 is taken, and the next must then be under 97.02.
        if (k == 0) bestheight = h;
        else if (bestheight * 0.99f > h) bestheight = h, bestangle = a, replaced = true;
    }
    // The loop leaves the part at 180 degrees, so it is either turned to the best angle or put
    // back.
    if (replaced) {
        core.anglereg = bestangle;
        partsroom.prerotangle = bestangle;
        partsroom.prerotflag = 1;
        turnpart(p, bestangle, kept);
    } else {
        putback();
    }
}

// Works from core.extents, which must be current, and unlike storedpartextents also refreshes
// partboxarea.
void setpartsize() {
    core.DWG1.partwidth = std::fabs(core.extents[2] - core.extents[0]);
    core.DWG1.partheight = std::fabs(core.extents[3] - core.extents[1]);
    partsroom.partboxarea = core.DWG1.partwidth * core.DWG1.partheight;
}

}  // namespace cnc
