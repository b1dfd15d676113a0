// Blocks, control points and drawing extents.

#include "paths/blocks.h"

#include <cmath>
#include <string>
#include <utility>

#include "core/core.h"
#include "graphics/extents.h"
#include "graphics/gio.h"
#include "paths/pathchains.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "graphics/plotent.h"

namespace cnc {

namespace {


// The gio calls are given only a code, so penpos must hold the position before gio(1) and enttext
// the text before gio(4). The pen is put back at the end, but penpos and enttext keep the label's
// values.
void labelat(float x, float y, const std::string& text, int16_t colour) {
    const int16_t kept = currentpen();
    setcurrentpen(colour);
    setpencolour();
    core.penpos = {x, y};
    gio(1);
    core.enttext = text;
    gio(4);
    setcurrentpen(kept);
    setpencolour();
}

// A block name keeps the blanks of its quoted parts only.
std::string withoutouterblanks(const std::string& name) {
    // The quote marks stay in the result, and a quote that is not closed protects the rest of the
    // name. For example, AB "C D" E becomes AB"C D"E.
    std::string out;
    bool quoted = false;
    for (char ch : name) {
        if (ch == '"') quoted = !quoted;
        if (ch != ' ' || quoted) out += ch;
    }
    return out;
}

}  // namespace

// Borrows core.extents and core.tempentity as working registers and restores both, so a caller
// sees a change in drawingextents alone. An empty drawing gives four zeros.
void getdrawingbox() {
    for (float& v : pth.drawingextents) v = 0;
    const drawingrecord& d = core.DWG1;
    if (d.NLS < 1) return;
    float kept[4];
    std::copy(core.extents, core.extents + 4, kept);
    // The box starts from a point of the drawing, not from zero. Otherwise a part lying between
    // (100, 100) and (150, 120) would get a box that reaches back to the origin.
    core.extents[0] = core.extents[2] = d.entities[1].x1;
    core.extents[1] = core.extents[3] = d.entities[1].y1;
    const entityrecord keptentity = core.tempentity;
    for (int i = 1; i <= d.NLS; ++i) {
        core.tempentity = d.entities[i];
        // Cleared on the copy, so the stored entity keeps its own flag.
        core.tempentity.geomvalid = 0;
        addentitybox();
    }
    core.tempentity = keptentity;
    std::copy(core.extents, core.extents + 4, pth.drawingextents);
    std::copy(kept, kept + 4, core.extents);
}

void markkeyentities() {
    // getdrawingbox reads DWG1, so the stored part is swapped in for the whole routine. The swap
    // at the end must be reached on every path, or the two drawings stay exchanged.
    std::swap(core.DWG1, core.DWG2);
    getdrawingbox();
    pth.extentwidth = pth.drawingextents[2] - pth.drawingextents[0];
    pth.extentheight = pth.drawingextents[3] - pth.drawingextents[1];
    drawingrecord& d = core.DWG1;
    // Step between the entities marked regardless of length, which gives about a hundred of them
    // on a large part. With 250 entities, 2.5 rounds to 2 and entities 1, 3, 5 and so on are
    // marked; with 50 or fewer the step becomes 1, every entity is marked and statusflag is set.
    int n = static_cast<int>(roundhalfeven(d.NLS / 100.0));
    if (n == 0) {
        n = 1;
        core.statusflag = 1;
    }
    for (int i = 1; i <= d.NLS; ++i) {
        entityrecord& e = d.entities[i];
        const float chord = std::hypot(e.x2 - e.x1, e.y2 - e.y1);
        if ((e.kind == 1 && chord > pth.extentwidth / 10) || chord > pth.extentheight / 10 || (i - 1) % n == 0) e.nestmarks[0] = 1;
    }
    std::swap(core.DWG1, core.DWG2);
}

void drawcontrolpoint(int16_t k) {
    const drawingrecord& d = core.DWG1;
    if (k < 1 || k > d.pointcount || !d.controlpoints.valid(k)) return;
    const controlpointrecord& c = d.controlpoints[k];
    labelat(c.x, c.y, numtext(static_cast<float>(c.pointno)), settings.pencolours[14]);
}

void plotextras() {
    for (int16_t k = 1; k <= core.DWG1.pointcount; ++k) drawcontrolpoint(k);
    const int16_t kept = currentpen();
    setcurrentpen(settings.pencolours[9]);
    for (int i = 1; i <= core.DWG1.NLS; ++i) {
        if (core.DWG1.entities[i].path != -9999) continue;
        core.NL = static_cast<int16_t>(i);
        plotent2();
    }
    setcurrentpen(kept);
}

void listblocks() {
    const drawingrecord& d = core.DWG1;
    if (d.blockcount <= 0) {
        core.qntext = "No blocks currently defined";
        qn(7);
        return;
    }
    const int16_t kept = currentpen();
    for (int b = 1; b <= d.blockcount && d.blocks.valid(b); ++b) {
        const blockrecord& block = d.blocks[b];
        setcurrentpen(settings.pencolours[7]);
        // The range is also cut off at NLS, so a block record that claims more entities than the
        // drawing holds does not read past the end.
        for (int i = block.firstentity; i < block.firstentity + block.entitycount && i <= d.NLS; ++i) {
            if (!entityinuse(i)) continue;
            core.NL = static_cast<int16_t>(i);
            plotent2();
        }
        if (block.blockname != "Empty") labelat(block.labelx, block.labely, withoutouterblanks(block.blockname), settings.pencolours[7]);
    }
    setcurrentpen(kept);
}

void clearlayerpaths() {
    drawingrecord& d = core.DWG1;
    for (int i = 1; i <= d.NLS; ++i) d.entities[i].block = 0;
    // Clears every slot up to the capacity, not just the first blockcount, so no old record shows
    // up when the count grows again.
    for (int b = 1; b <= d.blocks.capacity(); ++b) d.blocks[b] = blockrecord{};
    d.blockcount = 0;
}

// The axis runs from the label point to the reference point held in blockvalues 0 and 1. calcangle
// reads vectorreg and leaves its result in anglereg, so both registers are overwritten. An invalid
// currentblock leaves the previous axis standing.
void getblockaxis() {
    if (!core.DWG1.blocks.valid(pth.currentblock)) return;
    const blockrecord& b = core.DWG1.blocks[pth.currentblock];
    pth.basepoint = {b.labelx, b.labely};
    pth.blockrefpoint = {b.blockvalues[0], b.blockvalues[1]};
    core.vectorreg = {pth.blockrefpoint.x - pth.basepoint.x, pth.blockrefpoint.y - pth.basepoint.y};
    calcangle(1);
    pth.blockangle = core.anglereg;
}

void scalepoint(float& x, float& y) {
    // With basepoint x at 10 and a factor of 1.5, x = 14 moves to 16.
    x = pth.basepoint.x + (x - pth.basepoint.x) * pth.expansionfactor;
    y = pth.basepoint.y + (y - pth.basepoint.y) * pth.expansionfactor;
}

void rotatepoint(float& x, float& y) {
    core.vectorreg = {x - pth.basepoint.x, y - pth.basepoint.y};
    rotatexy();
    x = pth.basepoint.x + core.vectorreg.x;
    y = pth.basepoint.y + core.vectorreg.y;
}

void storeentitygeometry(int16_t entity) {
    if (!entityinuse(entity)) return;
    entityrecord& e = core.DWG1.entities[entity];
    e.x1 = core.entx1, e.y1 = core.enty1, e.x2 = core.entx2, e.y2 = core.enty2, e.xc = core.entxc, e.yc = core.entyc;
    e.geomvalid = 0;
}

// With store 0 the scaled entities are drawn but the drawing is not changed; otherwise they are
// written back as well. A factor close to zero would collapse the block into its basepoint, so it
// is refused with cancelflag 1 before anything is touched.
void scaleblock(int16_t store) {
    if (std::fabs(pth.expansionfactor) < core.tolerance) {
        core.qntext = "zero expansion factor given";
        qn(7);
        core.cancelflag = 1;
        return;
    }
    const bool scaling = std::fabs(pth.expansionfactor - 1) > core.tolerance;
    for (int i = std::max<int>(pth.rangefirst, 1); i <= pth.rangelast && i <= core.DWG1.NLS; ++i) {
        core.indexreg = static_cast<int16_t>(i);
        getentity();
        if (scaling) {
            scalepoint(core.entx1, core.enty1);
            if (core.ic == 3) {
                core.entyc *= pth.expansionfactor * 0.4f;
            } else {
                scalepoint(core.entx2, core.enty2);
                scalepoint(core.entxc, core.entyc);
            }
        }
        core.NL = static_cast<int16_t>(i);
        if (store != 0) {
            storeentitygeometry(core.NL);
            plotent();
        } else {
            plotelement();
        }
    }
    // The label and the reference point move with the stored entities, so a later getblockaxis
    // still fits the scaled block.
    if (store != 0 && core.DWG1.blocks.valid(pth.currentblock)) {
        blockrecord& b = core.DWG1.blocks[pth.currentblock];
        scalepoint(b.labelx, b.labely);
        scalepoint(b.blockvalues[0], b.blockvalues[1]);
    }
}

}  // namespace cnc
