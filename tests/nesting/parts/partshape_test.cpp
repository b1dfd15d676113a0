// The shape class, the reference point of a part whose box centre is not material, degenerate
// boxes, and pre-rotation.
#include <gtest/gtest.h>

#include <cmath>

#include "core/drawing.h"
#include "nesting/plates/nestlists.h"
#include "nesting/parts/partstore.h"
#include "../nestfixture.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"
#include "nesting/parts/partsstate.h"

namespace cnc {
namespace {

class Shapes : public PartStore {
protected:
    // Measures as the loader leaves them for a part of box w x h, outer area, net area.
    void measured(int p, float w, float h, float outer, float net) {
        // The part count is set to this part, so p has to be the part added last.
        eng.partcount = static_cast<int16_t>(p);
        core.DWG1.partwidth = w, core.DWG1.partheight = h;
        core.largestarea = outer, core.partarea = net;
        const parttablerecord& t = nest.parttable;
        // The order is x minimum, y minimum, x maximum, y maximum.
        core.extents[0] = t.pxmin[static_cast<std::size_t>(p)], core.extents[1] = t.pymin[static_cast<std::size_t>(p)];
        core.extents[2] = t.pxmax[static_cast<std::size_t>(p)], core.extents[3] = t.pymax[static_cast<std::size_t>(p)];
    }
};

// Two half circles about one centre, right to left and back again, which makes a closed contour.
std::vector<entityrecord> disc(float x, float y, float r) {
    return {arc(2, x + r, y, x - r, y, x, y), arc(2, x - r, y, x + r, y, x, y)};
}

TEST_F(Shapes, TheClassFollowsTheBoxAndTheArea) {
    // Class 2 is a square, 1 a rectangle, 3 a disc and 0 any other shape. A side ratio of 0.96
    // still counts as square and 0.94 does not. The disc and the triangle share the square's box
    // and differ only in area: the disc fills 0.785 of it, the triangle half. A rot of -1 stands
    // for the option set before the call.
    struct row {
        const char* what;
        std::vector<entityrecord> outline;
        float w, h, outer, net;
        float cls;
        int16_t rot;
    } rows[] = {
        {"square", polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}}), 100, 100, 10000, 10000, 2, -1},
        {"100 x 96", polygon({{0, 0}, {100, 0}, {100, 96}, {0, 96}}), 100, 96, 9600, 9600, 2, -1},
        {"100 x 94", polygon({{0, 0}, {100, 0}, {100, 94}, {0, 94}}), 100, 94, 9400, 9400, 1, 2},
        {"disc", disc(50, 50, 50), 100, 100, 7853.98f, 7853.98f, 3, 0},
        {"triangle", polygon({{0, 0}, {100, 0}, {0, 100}}), 100, 100, 5000, 5000, 0, 5},
    };
    for (const row& r : rows) {
        const int p = addpart({r.outline});
        measured(p, r.w, r.h, r.outer, r.net);
        // This is the value a square must carry into the table; the other classes replace it with
        // their own.
        partsroom.rotationoption = 4;
        classifyshape();
        EXPECT_FLOAT_EQ(partsroom.partclassreg, r.cls) << r.what;
        eng.curpart = static_cast<int16_t>(p);
        setpartclass();
        EXPECT_EQ(nest.parttable.rotoption[static_cast<std::size_t>(p)], r.rot == -1 ? 4 : r.rot) << r.what << ": a square keeps the option in force";
    }
}

TEST_F(Shapes, ARingIsReferredToAPointOfItsOuterContour) {
    // The hole of 40 x 40 surrounds the box centre (50, 50) and runs clockwise, against the outer
    // contour. It leaves a net area of 10000 - 1600 = 8400.
    std::vector<entityrecord> hole = polygon({{30, 30}, {30, 70}, {70, 70}, {70, 30}}, 0);
    const int p = addpart({polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}}), hole});
    measured(p, 100, 100, 10000, 8400);
    eng.curpart = static_cast<int16_t>(p);
    setpartclass();
    const parttablerecord& t = nest.parttable;
    // An entity number of 0 means that the box centre itself serves as the reference.
    const int ref = t.anchorent[1];
    ASSERT_NE(ref, 0) << "the box centre lies in the hole";
    EXPECT_EQ(core.DWG2.entities[ref].outline, 1);
    // The offsets run from the box centre, at 50 in both axes, to the start point of the chosen
    // entity.
    EXPECT_FLOAT_EQ(t.anchordx[1], core.DWG2.entities[ref].x1 - 50);
    EXPECT_FLOAT_EQ(t.anchordy[1], core.DWG2.entities[ref].y1 - 50);
    // A solid square needs none.
    const int q = addpart({polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}})});
    measured(q, 100, 100, 10000, 10000);
    eng.curpart = static_cast<int16_t>(q);
    setpartclass();
    EXPECT_EQ(t.anchorent[2], 0);
}

TEST_F(Shapes, AZeroExtentIsWidenedOnceEvenFarFromTheOrigin) {
    // The flat line is placed ever further out because the step between neighbouring floats grows:
    // it is 1 at 1e7 and 256 at 3e9. A small amount added to a coordinate there is rounded away,
    // so the width has to be checked in the table itself.
    struct row {
        float x;
    } rows[] = {{0}, {1.0e7f}, {3.0e9f}};
    for (const row& r : rows) {
        const int p = addpart({{line(r.x, r.x, r.x + 100, r.x)}});
        measured(p, 100, 0, 0, 0);
        eng.curpart = static_cast<int16_t>(p);
        setpartclass();
        const std::size_t i = static_cast<std::size_t>(p);
        EXPECT_GE(nest.parttable.extwidth[i], core.tolerance) << r.x;
        EXPECT_EQ(nest.parttable.rotoption[i], 0) << r.x;
    }
    EXPECT_FLOAT_EQ(nest.parttable.extwidth[1], 100) << "ten separations of 10";
}

TEST_F(Shapes, PreRotationLaysTheLongestEdgeFlat) {
    const float pi = 3.14159265f;
    // A tilt of 3 degrees is left as it is; 30 and -40 degrees are turned.
    struct row {
        float tiltdeg;
        int16_t turned;
    } rows[] = {{3, 0}, {30, 1}, {-40, 1}};
    for (const row& r : rows) {
        const float a = r.tiltdeg * pi / 180;
        const float c = std::cos(a), s = std::sin(a);
        // A 200 x 20 bar tilted by a.
        auto at = [&](float x, float y) { return vector2{x * c - y * s, x * s + y * c}; };
        const int p = addpart({polygon({at(0, 0), at(200, 0), at(200, 20), at(0, 20)})});
        eng.partcount = static_cast<int16_t>(p);
        prerotatepart();
        EXPECT_EQ(partsroom.prerotflag, r.turned) << r.tiltdeg;
        if (!r.turned) continue;
        eng.curpart = static_cast<int16_t>(p);
        // The extents are taken again from the stored entities after the turn. Lying flat, the bar
        // is 20 high; tilted by 30 degrees it would be 200 * 0.5 + 20 * 0.866, about 117.
        storedpartextents();
        EXPECT_NEAR(core.DWG1.partheight, 20, 1e-2) << r.tiltdeg;
        // The turn has to cancel the tilt up to a half turn, so for 30 degrees both -30 and 150
        // are accepted.
        EXPECT_NEAR(std::fabs(std::remainder(partsroom.prerotangle + a, pi)), 0, 1e-4) << r.tiltdeg;
    }
}

}  // namespace
}  // namespace cnc
